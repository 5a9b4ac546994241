// The story pictures of the front end: the intro's street of empty shops, the won campaign's street of busy
// ones, with light cards where the screens write their lines, and the main menu's street by night.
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

// Where the won campaign's screen writes: its story, its title, and the white last line on the dark band.
inline constexpr Area kWonStory{482, 26, 271, 182};
inline constexpr Area kWonTitle{53, 457, 673, 81};
inline constexpr int kWonDarkBandTop = 542;

// The won campaign's background (800 x 600): the same street at dusk, every shop lit and full of goods,
// bunting across it, customers carrying their bags and fireworks over the roofs.
void PaintWonStory(Canvas& c);

// The shopkeeper standing with her feet at (cx, feet), about 230 pixels tall, pointing up to her left.
void PaintShopkeeper(Canvas& c, int cx, int feet);
// The in-game menu's figure (drawn at the screen's top-left corner at its own size, beside the window the
// menu shifts to the right): the shopkeeper standing at the bottom of the picture, pointing at the menu.
void PaintStandingShopkeeper(Canvas& c);

// The main menu's background (800 x 600): the street by night under the moon, its shop windows still lit,
// dark enough that the menu's white captions stand out over any part of it.
void PaintNightStreet(Canvas& c);

// The free-play list's background writes its white "This shop" heading over the awnings of the night
// street, whose stripes ran through the letters: a plain dark board stands behind it here, above the light
// card that carries the chosen shop's description.
inline constexpr Area kFreePlayHeadingBoard{515, 254, 200, 42};

}  // namespace mkdata
