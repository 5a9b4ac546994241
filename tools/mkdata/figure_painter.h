// The people of the game: a customer's figure walking or standing in the shop, and the portraits of the
// customers and the advisor. Each character has a look of its own (skin, hair, a hat or glasses, a tie or a
// coat) that its figure and its portrait share, so that the customers a briefing shows can be found in the
// shop by more than the colour of their clothes.
#pragma once

#include <string_view>

#include "mkdata/canvas.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {

// What a customer's animation shows, kept in its look's variant.
enum FigureAction : int {
    kFigureWalks = 0,
    kFigureBreathes = 1,  // stands still, its chest rising
    kFigureLooksAround = 2,
    kFigureThinks = 3,   // a hand at its chin
    kFigureReaches = 4,  // a hand stretched out towards what it takes or pays at
};

// The action of an animation's name part ("walk", "stand1" ... "action8").
FigureAction FigureActionOf(std::string_view action);

// A customer in the shop, `look.symbol` its character, `look.variant` its action.
void PaintCustomerFigure(Canvas& c, const SpriteLook& look, int frame, int frameCount);

// A character's head and shoulders on a ground of its colour; `look.symbol` the character. Animated, it
// talks.
void PaintCharacterPortrait(Canvas& c, const SpriteLook& look, int frame, int frameCount);

}  // namespace mkdata
