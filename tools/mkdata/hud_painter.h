// The painters of the HUD and the signs over the street: the HUD's panels and buttons, scroll bars, mood
// bars and faces, the shop's sign and the day clock, the stopwatches, flashes and signs over the shop's
// objects, and the smaller pieces beside them (screen sheen, floor kerb, soft shade, group frame, paint
// chooser).
#pragma once

#include "mkdata/canvas.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {

void PaintHudButton(Canvas& c, const SpriteLook& look);
// The lower or upper HUD panel (the look's kind), with the HUD buttons it shows at rest.
void PaintHudPanel(Canvas& c, const SpriteLook& look);
// The catalogue's two scroll buttons at rest, as the lower HUD panel shows them, on a picture whose top
// left corner stands at (left, top) of the screen.
void PaintScrollButtonsAtRest(Canvas& c, int left, int top);
void PaintScrollArrow(Canvas& c, const SpriteLook& look);
void PaintSliderThumb(Canvas& c, const SpriteLook& look);
void PaintScrollTrack(Canvas& c, const SpriteLook& look);
void PaintMoodBar(Canvas& c, const SpriteLook& look);
void PaintMoodFace(Canvas& c, const SpriteLook& look);
void PaintShopSign(Canvas& c, const SpriteLook& look);
void PaintClockDial(Canvas& c, int frame, int frameCount);
void PaintProgressClock(Canvas& c, const SpriteLook& look, int frame, int frameCount);
void PaintDoneFlash(Canvas& c, int frame, int frameCount);
void PaintStockSign(Canvas& c, const SpriteLook& look);
void PaintWordSign(Canvas& c, const SpriteLook& look);
void PaintScreenGlare(Canvas& c);
void PaintReviewPanel(Canvas& c);
void PaintFieldBorder(Canvas& c, const SpriteLook& look);
void PaintSoftShadow(Canvas& c);
void PaintGroupBorder(Canvas& c, const SpriteLook& look);
void PaintColourPanel(Canvas& c, const SpriteLook& look);
void PaintClockHand(Canvas& c);

}  // namespace mkdata
