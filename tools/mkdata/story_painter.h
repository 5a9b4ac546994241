// The story pictures of the front end: the intro's street of empty shops, with light cards where the intro
// writes its lines.
#pragma once

#include "mkdata/canvas.h"

namespace mkdata {

// Where the intro writes (the game's text boxes): the first line, the right-hand column, the last line and
// the small sign with "Go!" in light letters. The white "click" line goes on the dark band from y 545.
inline constexpr Area kIntroFirstLine{172, 22, 221, 143};
inline constexpr Area kIntroColumn{641, 64, 140, 206};
inline constexpr Area kIntroLastLine{275, 487, 474, 58};
inline constexpr Area kIntroGoSign{450, 186, 95, 40};  // the text's box is 450, 181, 95 x 48
inline constexpr int kIntroDarkBandTop = 545;

// The intro's background (800 x 600): a sky, a row of four empty shops on a pavement, the shopkeeper
// pointing at them, a sign on a pole, light cards under the story's lines and the dark band at the bottom.
void PaintIntroStory(Canvas& c);

}  // namespace mkdata
