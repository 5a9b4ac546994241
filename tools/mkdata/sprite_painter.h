// What each placeholder picture looks like: a kind, a colour, a size and a short label chosen from the
// picture's registered name, and the painter that draws one frame of it.
//
// Shop objects get shapes by what they are (each family of shelves, racks, devices and decorations its
// own, desks, fitting rooms, floor and wall coverings), customers a figure dressed as their character,
// turned the way they face, interface pictures framed boxes with their role written on them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mkdata/canvas.h"

namespace mkdata {

enum class LookKind : uint8_t {
    Interface,      // panels, buttons, bars and other interface pieces
    CatalogTab,     // a build-menu tab: an interface piece with clear sides where its neighbours overlap it
    Background,     // full-screen pictures
    Digit,          // a number drawn large
    Customer,       // a walking or standing figure
    Portrait,       // a character's face
    Shelf,          // goods on shelves
    Rack,           // clothes on a rail
    Desk,           // the cash desk
    FittingRoom,    // a place to try things on: a booth with a curtain, a shoe bench, a hat mirror
    Decoration,     // plants, statues, fountains and other things to look at
    Device,         // televisions, music, impulse machines
    FloorCovering,  // a flat diamond
    WallCovering,   // an upright wall piece
    Icon,           // a catalogue icon
    Effect,         // sparkles, flares and other additive pictures
    Environment,    // trees, lamps, benches and roads of the street
    Bag,            // a shopping bag
    Black,          // plain black
    Cursor,         // the mouse pointer: an arrow whose tip is the hot spot (2, 2)
    LowerHud,       // the lower HUD panel: a band along the bottom, higher at both ends, clear above
    UpperHud,       // the upper HUD panel: a band along the top and the advisor's box, clear below
    Plate,          // a button's plate, or its left or right end piece; the game writes the caption on it
    CheckBox,       // a box, ticked or clear
    WindowPiece,    // one of the nine pieces of the menu window's frame
    Tab,            // a catalogue tab with its catalogue's name, or the panel behind the tab's icons
    HudButton,      // a HUD button: a plate with a symbol of what it does
    Cloud,          // a soft cloud drifting over the map
    GoalMark,       // a goal's tick or cross, or the symbol of a goal's kind, on a clear ground
    MapPawn,        // the player's marker on the map: a pin whose tip is the frame's centre
    MapPoint,       // a level's point on the map
    StreetPlan,     // the map: streets and blocks seen from above, with the levels' points
    Door,           // the shop's door in its wall
    TooltipPiece,   // one of the nine pieces of a tooltip's frame
    TooltipRule,    // the rule between a tooltip's sections: a thin line, clear above and below
    TabsNotice,     // the notice's picture of the two catalogue tabs that have just opened
    Logo,           // the game's name as a word mark, its word in the look's symbol
    ColourTag,      // the tag on a catalogue icon whose object takes a colour: a strip of paint colours
    WarningPiece,   // left, middle or right piece (variant 1-3) of the box under a refusal's red text
    PointerArrow,   // the tutorial's pointer: an arrow pointing up (the game turns it towards its target)
    ScrollArrow,    // an arrow button at a scroll bar's end: variant 0 up, 1 down, 2 left, 3 right
    SliderThumb,    // a scroll bar's thumb: variant 0 moves up and down, 1 left and right
    ScrollTrack,    // a scroll bar's track: a dark groove, or (pressed) its filled part up to the thumb
    MoodBar,        // a customer's mood bar: variant 0 its dark back, 1 its light fill (the game tints it)
    MoodFace,       // the face at the mood bar's end: variant 0 content, 1 neutral, 2 angry
    ShopSign,       // the shop's sign over the clock, its word in the look's symbol: variant 0 closed, 1 open
    ClockDial,      // the day clock's dial, its frames filling with the part of the day gone
    ClockHand,      // the day clock's hand: a needle from the picture's centre up to its top
    ProgressClock,  // a stopwatch over an object filling as it is built (variant 0) or restocked (1)
    DoneFlash,      // the burst over an object when its work is done: a ring opening and fading (added light)
    StockSign,      // the sign of an empty object: a red disc with an exclamation mark; variant 1 lit
    WordSign,       // a small sign with a word (the look's symbol) in the look's colour: the fitting room's
                    // "Free" and "Busy" (variant 1 the lit blink frame), the selection panel's REC light
    ScreenGlare,    // the sheen over the selection panel's and the advisor's pictures: a soft light band
    FieldBorder,    // a tile-shaped piece around the shop's floor: variant 0 the outer, 1 the inner
    SoftShadow,     // a dark shade behind the main menu's buttons, its edges feathered
    GroupBorder,    // the glowing frame around a hovered group of catalogue icons, open on the sides where
                    // the group goes on (variant: the game's border code 0-11)
    StandingFigure, // the shopkeeper standing full length, for the in-game menu's side (drawn at the corner)
    ReviewPanel,    // the panel of a finished shop's review in the catalogue's place: what the player may do there
    ColourPanel,    // the paint chooser: the palette's swatches where the game looks for them; variant 1 the
                    // floor coverings' muted palette
    CounterSection,  // the goods of a counter's section, drawn over jewel, clock, donut and ice-cream
                     // counters as they sell: twinkles on a clear ground
    PriceTag,        // the sell tool's tag beside the pointer: a coin at its pointed end, the price after it
};

// Interface state of a picture, from its suffix.
enum class LookState : uint8_t { Normal, Hover, Disabled, Pressed, Focus, Mask };

struct SpriteLook {
    LookKind kind = LookKind::Interface;
    LookState state = LookState::Normal;
    uint32_t colour = 0xFF808080u;
    int width = 64;  // of one frame
    int height = 32;
    int direction = -1;  // 0 rd, 1 ru, 2 ld, 3 lu for customers and bags; view 0..3 for shop objects
    bool female = false;
    // Plate: 0 middle, 1 left end, 2 right end; CheckBox: 1 ticked; Tab: 0..2, 3 the back; shop objects:
    // the object's number in its family (1 the plain one, 3 the grand one); Customer: its FigureAction.
    int variant = 0;
    // HudButton: what it does; Tab: the catalogue's name; Logo: the word; shop objects: their family's name
    // prefix, which picks its painter; Icon: the object it shows; customers and portraits: the character.
    std::string symbol;
    std::string label;   // the file name, painted only when file names are asked for
    // Shop objects of the catalogue: their footprint in tiles (width along the up-left axis, depth along the
    // up-right one, before the view's turn); 0 for pictures of no catalogue object.
    int footprintWidth = 0, footprintDepth = 0;
};

// A plate whose face fills the upper part of its picture, over a rim of shade, clear below: for buttons
// whose captions are written above their middle.
inline constexpr const char* kHighFacePlate = "high face";

// The look of a picture from its registered name (any case, with or without extension).
SpriteLook LookFor(std::string_view name);

// Paints frame `frame` of `frameCount` at the look's size. Transparent pixels have alpha 0.
Canvas PaintFrame(const SpriteLook& look, int frame, int frameCount);

}  // namespace mkdata
