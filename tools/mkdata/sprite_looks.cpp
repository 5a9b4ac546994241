// What each picture looks like, from its registered name: customers and their portraits by character,
// shop objects by family and view, catalogue icons and their states, backgrounds, effects, the street's
// pieces, and the interface pieces with their known sizes, plates, boxes, frames, HUD buttons, tabs, signs
// and marks. Nothing is painted here; the look says what the painters draw.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mkdata/catalog_files.h"
#include "mkdata/figure_painter.h"
#include "mkdata/file_names.h"
#include "mkdata/interface_painter.h"
#include "mkdata/paint_kit.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {
namespace {

// The wall side of a wall piece numbered by its element kind + 1 (wall01 is kind 0): kinds 1, 7 and 9 stand
// on side 1, along the wall that runs up-left; the others on side 0, along the wall that runs up-right.
int WallSideOfNumber(int number) {
    return number == 2 || number == 8 || number == 10 ? 1 : 0;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool EndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

struct Character {
    const char* name;
    bool female;
    uint32_t colour;
};
constexpr Character kCharacters[] = {
    {"asia01", false, 0xFFE0B020},       {"biker01", false, 0xFF404040},
    {"sportsman01", false, 0xFF20A040},  {"businessman01", false, 0xFF303080},
    {"scientist01", false, 0xFFE0E0E0},  {"soldier01", false, 0xFF607030},
    {"man_white01", false, 0xFFC0C0A0},  {"worker01", false, 0xFFE08020},
    {"woman_black01", true, 0xFF802040}, {"businesswoman01", true, 0xFF504090},
    {"cheerleader01", true, 0xFFFF4080}, {"model01", true, 0xFFD040D0},
    {"oldwomam01", true, 0xFF9080A0},    {"police01", true, 0xFF2050C0},
    {"womanwite01", true, 0xFFF0A0C0},
};

constexpr const char* kDirections[] = {"_rd", "_ru", "_ld", "_lu"};

int DirectionOf(std::string_view s) {
    for (int d = 0; d < 4; ++d)
        if (EndsWith(s, kDirections[d])) return d;
    return -1;
}

// Colours and kinds of shop-object families, matched by prefix.
struct Family {
    const char* prefix;
    LookKind kind;
    uint32_t colour;
    const char* label;
};
constexpr Family kFamilies[] = {
    {"cash_desk", LookKind::Desk, 0xFFD4A017, "cash"},
    {"store_clothes", LookKind::Rack, 0xFF3060D0, "clothes"},
    {"store_fashion", LookKind::Rack, 0xFFC03090, "fashion"},
    {"store_boot", LookKind::Shelf, 0xFF8B5A2B, "shoes"},
    {"store_hat", LookKind::Shelf, 0xFF8040C0, "hats"},
    {"store_book", LookKind::Shelf, 0xFF708030, "books"},
    {"store_toy", LookKind::Shelf, 0xFFF08030, "toys"},
    {"store_sport", LookKind::Shelf, 0xFF30A060, "sport"},
    {"store_clock", LookKind::Shelf, 0xFF607080, "clocks"},
    {"store_diamond", LookKind::Shelf, 0xFF40D0E0, "jewels"},
    {"fit_boot", LookKind::FittingRoom, 0xFFC0503Cu, "bench"},
    {"fit_hat", LookKind::FittingRoom, 0xFF8040C0u, "mirror"},
    {"fit_", LookKind::FittingRoom, 0xFF20A0A0, "fit"},
    {"door", LookKind::Door, 0xFF8A5A30, "door"},
    {"tvset", LookKind::Device, 0xFF505860, "tv"},
    {"tv0", LookKind::Device, 0xFF505860, "tv"},
    {"stereo", LookKind::Device, 0xFF283880, "music"},
    {"music", LookKind::Shelf, 0xFF283880, "music"},
    {"juke_box", LookKind::Device, 0xFFB03030, "juke"},
    {"soda", LookKind::Device, 0xFFE04060, "soda"},
    {"cofe", LookKind::Device, 0xFF6F4E37, "cafe"},
    {"donut", LookKind::Device, 0xFFE090B0, "donut"},
    {"gum", LookKind::Device, 0xFFFF80C0, "gum"},
    {"ice_cream", LookKind::Device, 0xFFF0E0B0, "ice"},
    {"water_cooler", LookKind::Device, 0xFF80C0F0, "water"},
    {"game", LookKind::Device, 0xFF9040F0, "game"},
    {"magazine", LookKind::Shelf, 0xFFC0A040, "mags"},
    {"sunglass", LookKind::Shelf, 0xFF202020, "shades"},
    {"suitcase", LookKind::Shelf, 0xFF805020, "bags"},
    {"bycicle", LookKind::Decoration, 0xFF30B0B0, "bike"},
    {"outdoor", LookKind::Shelf, 0xFF508030, "camp"},
    {"flower", LookKind::Decoration, 0xFF30B030, "flower"},
    {"tree", LookKind::Decoration, 0xFF208020, "tree"},
    {"statue", LookKind::Decoration, 0xFFB0B0B0, "statue"},
    {"fountain", LookKind::Decoration, 0xFF4090F0, "fount"},
    {"aqua", LookKind::Decoration, 0xFF2080C0, "aqua"},
    {"seat", LookKind::Decoration, 0xFFA06040, "seat"},
    {"picture", LookKind::Decoration, 0xFFE09030, "pic"},
    {"carpet", LookKind::FloorCovering, 0xFFC03030, "carpet"},
    {"floor", LookKind::FloorCovering, 0xFFD8C8A0, "floor"},
    {"wallpaper", LookKind::WallCovering, 0xFFB0C8E0, "wall"},
    {"window", LookKind::WallCovering, 0xFF80D0F0, "window"},
    {"painting", LookKind::WallCovering, 0xFFE0A040, "paint"},
    {"light", LookKind::WallCovering, 0xFFF0E060, "light"},
};

const Family* FamilyOf(std::string_view s) {
    for (const Family& f : kFamilies)
        if (StartsWith(s, f.prefix)) return &f;
    return nullptr;
}

// Known sizes of interface pictures, by name without extension.
struct KnownSize {
    const char* name;
    int width;
    int height;
};
constexpr KnownSize kSizes[] = {
    {"menu_line01", 432, 6},
    {"menu_list_box01", 302, 174},
    {"menu_list_box02", 452, 174},
    {"menu_panel_edit01", 282, 40},
    {"menu_black_shadow01", 500, 460},
    {"menu_ornament01", 800, 600},
    {"menu_map01", 800, 600},
    {"menu_map02", 800, 600},
    {"menu_map03", 800, 600},
    {"menu_button01_01", 24, 52},
    {"menu_button01_02", 52, 52},
    {"menu_button01_03", 24, 52},
    {"menu_button02_01", 40, 80},
    {"menu_button02_02", 80, 80},
    {"menu_button02_03", 40, 80},
    {"menu_selection_lb01", 256, 20},
    {"bar02", 280, 20},
    {"bar03", 20, 200},
    {"slider02", 20, 28},
    {"slider01", 20, 28},
    {"button_down02", 24, 24},
    {"button_up02", 24, 24},
    {"button_down01", 20, 20},
    {"button_up01", 20, 20},
    {"check_box01", 32, 32},
    {"check_box02", 32, 32},
    {"check_box03", 32, 32},
    {"check_box04", 32, 32},
    {"enabled_tab_2_3", 150, 150},
    {"clock_build01", 36, 41},
    {"clock_reload01", 36, 41},
    {"clock_done01", 84, 84},
    {"light_flare01", 30, 30},
    {"reload01", 20, 20},
    {"reload02", 20, 20},
    {"reload03", 20, 20},
    // Stands in for the advisor's portrait (80 x 92 at (14, 14)) while the hints are off, and is that
    // portrait's click mask: no wider or taller than the portrait, or it hid the top HUD with a blank board.
    {"menu_tutor_panel01", 80, 92},
    {"menu_tutor_bubble01", 520, 80},
    {"menu_tutor_bubble02", 520, 80},
    {"want_panel01", 120, 40},
    {"menu_panel01", 800, 240},
    {"menu_panel02", 800, 118},
    {"menu_shop_bar01", 200, 16},
    {"bar01", 120, 12},
    {"bar01_back", 120, 12},
    {"menu_target_back01", 360, 40},
    {"menu_sel_screen01", 400, 300},
    {"menu_tutor_screen01", 400, 300},
    {"menu_dialog_line01", 400, 6},
    {"menu_map_panel02", 300, 200},
    {"menu_map_panel03", 300, 200},
    {"shadow01", 58, 36},
    {"black01", 32, 32},
    {"black02", 32, 32},
    {"mouse01", 24, 24},
    {"blank", 32, 32},
    {"menu_woman01", 200, 240},
    {"menu_woman02", 240, 600},
    {"menu_sel_panel01", 260, 90},
    {"menu_color_panel01", 234, 110},
    {"menu_color_panel04", 158, 110},
    {"menu_clock01", 64, 64},
    // The HUD buttons' states at their screen size: the hover picture is also the button's hit mask.
    {"menu_discard01", 56, 56},
    {"menu_rotate01", 62, 62},
    {"menu_hammer01", 68, 68},
    {"menu_pause01", 28, 30},
    {"menu_play01", 44, 46},
    {"menu_fastplay01", 28, 30},
    {"menu_prev01", 20, 56},
    {"menu_next01", 20, 56},
    {"menu_exit01", 56, 56},
    // A catalogue tab's back panel, drawn at 532 x 110 under the open tab's icons.
    {"menu_tab01_back", 532, 110},
    {"menu_tab02_back", 532, 110},
    {"menu_tab03_back", 532, 110},
};

bool IsCatalogTab(std::string_view base) {
    return base == "menu_tab01" || base == "menu_tab02" || base == "menu_tab03";
}

std::string Trimmed(std::string_view name) {
    std::string lower = ToLower(name);
    SplitName split = SplitImageName(lower);
    if (split.Valid()) lower = ToLower(split.base);
    return lower;
}

LookState StateOf(std::string& s) {
    struct Suffix {
        const char* text;
        LookState state;
    };
    static constexpr Suffix kSuffixes[] = {{"_h", LookState::Hover},   {"_e", LookState::Disabled},
                                           {"_p", LookState::Pressed}, {"_f", LookState::Focus},
                                           {"_c", LookState::Mask},    {"_color", LookState::Mask}};
    for (const Suffix& x : kSuffixes)
        if (EndsWith(s, x.text)) {
            s.resize(s.size() - std::string_view(x.text).size());
            return x.state;
        }
    return LookState::Normal;
}

// Short label: the name with its trailing digits and underscores cut to what fits.
std::string ShortLabel(std::string_view s) {
    std::string out;
    for (char c : s) out += c == '_' ? ' ' : c;
    if (out.size() > 14) out.resize(14);
    return out;
}

// Menu button plates: the middle, which the button stretches, and the two end pieces.
struct PlatePiece {
    const char* name;
    int variant;
};
constexpr PlatePiece kPlatePieces[] = {
    {"menu_button01_01", 1},       {"menu_button01_02", 0},       {"menu_button01_03", 2},
    {"menu_button02_01", 1},       {"menu_button02_02", 0},       {"menu_button02_03", 2},
    {"menu_tutor_button01_01", 1}, {"menu_tutor_button01_02", 0}, {"menu_tutor_button01_03", 2},
};

// Check boxes: which of them shows the box ticked.
struct Box {
    const char* name;
    bool ticked;
};
constexpr Box kBoxes[] = {
    {"check_box01", false}, {"check_box02", true}, {"check_box03", true}, {"check_box04", false}};

// The HUD's buttons and what their symbols show.
constexpr const char* kHudButtons[] = {"menu_discard01", "menu_rotate01", "menu_hammer01",
                                       "menu_pause01",   "menu_play01",   "menu_fastplay01",
                                       "menu_prev01",    "menu_next01",   "menu_exit01"};

// Backgrounds shown under texts of the game's dark body colour.
constexpr const char* kLightBackgrounds[] = {"back06", "back07"};

// Light panels: under the game's dark body texts (the map's board, the advisor's bubbles), and a customer's
// wish bubble, whose small picture of the wanted object is often dark or blue.
constexpr const char* kLightPanels[] = {"menu_map_panel02", "menu_map_panel03", "menu_tutor_bubble01",
                                        "menu_tutor_bubble02", "want_panel01"};
// Lists and the name field write white names (over black drop shadows), the selected line yellow: dark
// fields under them.
constexpr const char* kFieldPanels[] = {"menu_list_box01", "menu_list_box02", "menu_panel_edit01"};

// Plates, check boxes, window borders, the HUD's and the selection panel's buttons, and the tabs.
void ButtonAndFrameLook(const std::string& base, SpriteLook& look) {
    for (const PlatePiece& p : kPlatePieces)
        if (base == p.name) {
            look.kind = LookKind::Plate;
            look.variant = p.variant;
            // The advisor's buttons write their captions 7 of their 38 pixels above the middle: their face
            // is the picture's upper part.
            if (StartsWith(base, "menu_tutor_button01")) look.symbol = kHighFacePlate;
        }
    // The button that switches the hints on again stands at (8, 12) in the portrait's place and has no
    // caption: it shows the advisor's speech bubble.
    if (StartsWith(base, "menu_tutor_button05")) {
        look.kind = LookKind::HudButton;
        look.symbol = "hints";
        look.width = look.height = 64;
    }
    // The buttons of the selection panel show what they do: the game writes no caption on them. Four stand
    // 55 pixels apart, so each is a little narrower.
    if (StartsWith(base, "menu_sel_button0") && base.size() == 17) {
        static constexpr const char* kSelectionSymbols[] = {"info", "sell", "move", "restock", "close"};
        look.kind = LookKind::HudButton;
        look.symbol = kSelectionSymbols[std::clamp(base[16] - '1', 0, 4)];
        look.width = 50;
        look.height = 32;
    }
    for (const Box& b : kBoxes)
        if (base == b.name) {
            look.kind = LookKind::CheckBox;
            look.variant = b.ticked ? 1 : 0;
        }
    if (StartsWith(base, "menu_border") && base.size() == 13) {
        look.kind = LookKind::WindowPiece;
        look.variant = std::atoi(base.c_str() + 11);
        look.width = look.height = 50;
    }
    for (const char* hud : kHudButtons)
        if (base == hud) {
            look.kind = LookKind::HudButton;
            look.symbol = std::string(hud).substr(5, std::string(hud).size() - 7);
        }
    if (StartsWith(base, "menu_tab0") && base.size() >= 10) {
        look.kind = LookKind::Tab;
        const int index = std::clamp(base[9] - '1', 0, 2);
        const bool back = EndsWith(base, "_back");
        look.variant = back ? 3 : index;
        look.symbol = back ? std::string() : kTabNames[index];
        look.width = back ? 532 : 152;
        look.height = back ? 110 : 50;
        if (back) look.state = LookState::Normal;
    }
}

// Clouds, and the shades of the light, field, picture and selection panels.
void PanelShadeLook(const std::string& base, SpriteLook& look) {
    if (StartsWith(base, "cloud")) look.kind = LookKind::Cloud;
    for (const char* panel : kLightPanels)
        if (base == panel) look.variant = kPanelLight;
    if (base == "want_panel01") look.variant = kPanelWishBubble;  // light too, no wider than its picture
    for (const char* panel : kFieldPanels)
        if (base == panel) look.variant = kPanelField;
    if (base == "menu_selection_lb01") look.variant = kPanelSelectedLine;
    // The selection panel writes a customer's thought in red beside white lines: red reads at 4.5 : 1 only on
    // near black.
    if (base == "menu_sel_panel01") look.variant = kPanelSelection;
}

// Tooltip and warning borders, the HUD's signs and clock, the marks over objects, the group borders, the
// colour panels and the mood faces.
void SignAndMarkLook(const std::string& base, SpriteLook& look) {
    if (StartsWith(base, "hint_border0") && base.size() == 13) {
        look.kind = LookKind::TooltipPiece;
        look.variant = std::atoi(base.c_str() + 11);
    }
    if (StartsWith(base, "hint_border_red0") && base.size() == 17) {
        look.kind = LookKind::WarningPiece;
        look.variant = std::atoi(base.c_str() + 15);
    }
    if (base == "menu_tutor_arrow01") look.kind = LookKind::PointerArrow, look.width = look.height = 32;
    // The HUD's day clock: the sign that turns from closed to open, the dial and its hand (turned by the
    // game).
    if (base == "menu_open_close01" || base == "menu_open_close02") {
        look.kind = LookKind::ShopSign;
        look.variant = base.back() == '2' ? 1 : 0;
        look.symbol = look.variant == 1 ? "Open" : "Closed";
        look.width = 76;
        look.height = 48;
    }
    if (base == "menu_clock01") look.kind = LookKind::ClockDial;
    // Over the objects: the build and restock stopwatches, the flash when the work is done and the sign of
    // an empty object (lit while hovered).
    if (base == "clock_build01" || base == "clock_reload01") {
        look.kind = LookKind::ProgressClock;
        look.variant = base == "clock_reload01" ? 1 : 0;
    }
    if (base == "clock_done01") look.kind = LookKind::DoneFlash;
    // The fitting room's sign, drawn 48 x 18, in two blink frames.
    if (base == "free01" || base == "free02" || base == "busy01" || base == "busy02") {
        look.kind = LookKind::WordSign;
        const bool free = StartsWith(base, "free");
        look.symbol = free ? "Free" : "Busy";
        look.colour = free ? 0xFF2EA84Au : 0xFFD03030u;
        look.variant = base.back() == '2' ? 1 : 0;
        look.width = 48;
        look.height = 18;
    }
    // The selection panel is a monitor: its REC light (drawn 36 x 14, blinking) and the sheen on its screen;
    // the advisor's picture has the same sheen.
    if (base == "menu_sel_rec01") {
        look.kind = LookKind::WordSign;
        look.symbol = "REC";
        look.colour = 0xFFE02828u;
        look.variant = 2;
        look.width = 36;
        look.height = 14;
    }
    if (base == "menu_sel_screen01" || base == "menu_tutor_screen01") look.kind = LookKind::ScreenGlare;
    // The plate beside the day clock (drawn 36 x 12) names it.
    if (base == "menu_day_panel01_for_review") {
        look.kind = LookKind::WordSign;
        look.symbol = "Day";
        look.colour = kLightPanel;
        look.width = 72;
        look.height = 24;
    }
    // A finished shop shows this panel where the catalogue stands while playing (drawn 564 x 164).
    if (base == "menu_sel_panel01_for_review") {
        look.kind = LookKind::ReviewPanel;
        look.width = 564;
        look.height = 164;
    }
    if (base == "menu_black_shadow01") look.kind = LookKind::SoftShadow;
    // Drawn 56 x 52 over a catalogue icon whose group is hovered.
    if (StartsWith(base, "menu_border_sel") && base.size() == 17) {
        look.kind = LookKind::GroupBorder;
        look.variant = std::clamp(std::atoi(base.c_str() + 15), 0, 11);
        look.width = 56;
        look.height = 52;
    }
    if (base == "menu_color_panel01" || base == "menu_color_panel04") {
        look.kind = LookKind::ColourPanel;
        look.variant = base == "menu_color_panel04" ? 1 : 0;
    }
    // Drawn stretched over 77 x 51 and 69 x 43 around each tile on the floor's edge: tile-shaped, so the
    // pieces join into a kerb around the floor.
    if (base == "field_border_02" || base == "field_border_01") {
        look.kind = LookKind::FieldBorder;
        look.variant = base == "field_border_01" ? 1 : 0;
        look.width = 78;
        look.height = 52;
    }
    if (base == "reload01" || base == "reload02" || base == "reload03") {
        look.kind = LookKind::StockSign;
        look.variant = base == "reload02" ? 1 : 0;
    }
    if (base == "menu_arrow01") look.kind = LookKind::ClockHand, look.width = look.height = 32;
    // The mood faces, drawn at their size over the left end of a customer's mood bar.
    if (StartsWith(base, "small_face0") && base.size() == 12) {
        look.kind = LookKind::MoodFace;
        look.variant = std::clamp(base[11] - '1', 0, 2);
        look.width = look.height = 14;
    }
}

// Scroll-bar and mood-bar pieces, the map's pawn and points, the ornament and the standing figures.
void BarMapAndFigureLook(const std::string& base, SpriteLook& look) {
    // A scroll bar's pieces: the lists scroll up and down, the volume sliders left (less) and right (more).
    struct ScrollPiece {
        const char* name;
        LookKind kind;
        int variant;
    };
    static constexpr ScrollPiece kScrollPieces[] = {{"button_up01", LookKind::ScrollArrow, 0},
                                                    {"button_down01", LookKind::ScrollArrow, 1},
                                                    {"button_down02", LookKind::ScrollArrow, 2},
                                                    {"button_up02", LookKind::ScrollArrow, 3},
                                                    {"slider01", LookKind::SliderThumb, 0},
                                                    {"slider02", LookKind::SliderThumb, 1},
                                                    {"bar03", LookKind::ScrollTrack, 0},
                                                    {"bar02", LookKind::ScrollTrack, 1},
                                                    {"bar01_back", LookKind::MoodBar, 0},
                                                    {"bar01", LookKind::MoodBar, 1},
                                                    // The shop-class bar's cover: the game draws the part of
                                                    // it not yet reached over the lower HUD panel's full bar.
                                                    {"menu_shop_bar01", LookKind::ScrollTrack, 0}};
    for (const ScrollPiece& piece : kScrollPieces)
        if (base == piece.name) {
            look.kind = piece.kind;
            look.variant = piece.variant;
        }
    if (base == "menu_dialog_line01") look.kind = LookKind::TooltipRule;
    if (base == "enabled_tab_2_3") look.kind = LookKind::TabsNotice;
    if (base == "menu_map01") look.kind = LookKind::MapPawn, look.width = look.height = 128;
    if (base == "menu_map02") look.kind = LookKind::MapPoint, look.width = look.height = 64;
    if (base == "menu_map03") look.kind = LookKind::MapPoint, look.width = look.height = 64, look.variant = 1;
    if (base == "menu_ornament01") look.kind = LookKind::Background;
    if (base == "menu_woman02") {
        look.kind = LookKind::StandingFigure;
        return;
    }
    if (base == "menu_woman01") {
        look.kind = LookKind::Portrait;
        look.variant = 1;  // a figure standing on the window's edge, clear around
        look.female = true;
        look.colour = 0xFFC05070u;
    }
}

// The interface pieces' own kinds, sizes and shades, in this order: a later rule overrides an earlier one.
void ClassifyInterface(const std::string& base, SpriteLook& look) {
    ButtonAndFrameLook(base, look);
    PanelShadeLook(base, look);
    SignAndMarkLook(base, look);
    BarMapAndFigureLook(base, look);
}

// Customers: <character>_<action>_<dir>, <character>_menu[_h], <character>_picture.
bool CustomerLook(const std::string& s, SpriteLook& look) {
    for (const Character& c : kCharacters) {
        if (!StartsWith(s, c.name)) continue;
        std::string rest = s.substr(std::string_view(c.name).size());
        look.colour = c.colour;
        look.female = c.female;
        look.label = ShortLabel(c.name);
        look.symbol = c.name;
        if (rest == "_picture" || StartsWith(rest, "_menu")) {
            look.kind = LookKind::Portrait;
            look.state = rest == "_menu_h" ? LookState::Hover : LookState::Normal;
            look.width = look.height = 100;
        } else {
            look.kind = LookKind::Customer;
            look.direction = DirectionOf(rest);
            look.width = 40;
            look.height = 72;
            look.label = rest.size() > 1 ? rest.substr(1, rest.size() - 4) : rest;
            look.variant = FigureActionOf(look.label);
        }
        return true;
    }
    return false;
}

// What a customer carries, drawn in a 52 x 40 box from the figure's waist down: bags 01 and 03 the
// first and second garment taken to try on, 02 and 04 the first and second bought, in a shopping bag.
bool BagLook(const std::string& s, SpriteLook& look) {
    if (!StartsWith(s, "bag")) return false;
    look.kind = LookKind::Bag;
    look.direction = DirectionOf(s);
    look.variant = s.size() > 4 ? std::clamp(s[4] - '0', 1, 4) : 1;
    look.width = 52;
    look.height = 40;
    return true;
}

// The cursor and the sell tool's price tag beside it.
bool CursorLook(const std::string& s, SpriteLook& look) {
    if (s == "mouse01") {
        look.kind = LookKind::Cursor;
        look.width = look.height = 24;
        return true;
    }
    if (s == "mouse02") {  // the sell tool's price tag beside the cursor; the game writes the price on it
        look.kind = LookKind::PriceTag;
        look.colour = 0xFF203048u;
        look.width = 110;
        look.height = 24;
        return true;
    }
    return false;
}

// Plain black, the full-screen backgrounds and the street plan.
bool BackgroundLook(const std::string& s, SpriteLook& look) {
    if (s == "black01" || s == "black02") {
        look.kind = LookKind::Black;
        look.width = look.height = 32;
        return true;
    }

    if (StartsWith(s, "back0") || s == "loading" || s == "menu_ornament01") {
        if (s == "back05") look.variant = 3;
        if (s == "back02") look.variant = 4;  // the street's ground
        look.kind = s == "back04" ? LookKind::StreetPlan : LookKind::Background;
        look.width = 800;
        look.height = 600;
        look.colour = 0xFF000000u | static_cast<uint32_t>(0x203050 + (s.back() - '0') * 0x0A0C04);
        for (const char* light : kLightBackgrounds)
            if (s == light) look.variant = 1;
        if (s == "menu_ornament01") look.variant = 2;
        look.label = ShortLabel(s);
        return true;
    }
    return false;
}

// The street's pieces: trees, lamps, road, statues, fences, benches, shadows.
bool EnvironmentLook(const std::string& s, SpriteLook& look) {
    if (!StartsWith(s, "env_")) return false;
    look.kind = LookKind::Environment;
    look.label = ShortLabel(s.substr(4));
    look.symbol = s;  // the painter tells the pieces apart by name and number
    look.width = 64;
    look.height = 64;
    look.colour = 0xFF909090u;
    if (StartsWith(s, "env_tree")) look.height = 96, look.colour = 0xFF2E8B2E;
    if (StartsWith(s, "env_lamp")) look.width = 32, look.height = 96, look.colour = 0xFFE0D060;
    if (StartsWith(s, "env_road")) look.width = 58, look.height = 36, look.colour = 0xFF505050;
    if (StartsWith(s, "env_statue")) look.height = 80, look.colour = 0xFFB8B8C0;
    if (StartsWith(s, "env_fence")) look.colour = 0xFF8B6B3B;
    if (StartsWith(s, "env_bench")) look.colour = 0xFFA0703B;
    if (StartsWith(s, "env_shadow")) look.colour = 0x80000000u;
    return true;
}

// The effects' sprites: salutes, stars, hearts, thunder, water, flares and the rest of the effect_ pictures.
bool EffectLook(const std::string& s, SpriteLook& look) {
    if (!(StartsWith(s, "effect_") || StartsWith(s, "flare") || StartsWith(s, "light_flare") ||
          StartsWith(s, "thunder") || StartsWith(s, "heart") || StartsWith(s, "water0")))
        return false;
    look.kind = LookKind::Effect;
    look.width = look.height = 48;
    look.colour = StartsWith(s, "heart")     ? 0xFFFF3050u
                  : StartsWith(s, "thunder") ? 0xFFFFE040u
                  : StartsWith(s, "water")   ? 0xFF60A0FFu
                                             : 0xFFFFF0A0u;
    if (s == "light_flare01") look.width = look.height = 30;
    if (StartsWith(s, "effect_salute")) look.symbol = "salute";
    if (StartsWith(s, "effect_star")) look.symbol = "star";
    if (StartsWith(s, "heart")) look.symbol = "heart";
    if (StartsWith(s, "thunder")) look.symbol = "thunder";
    if (StartsWith(s, "water0")) look.symbol = "water", look.width = 116, look.height = 100;
    if (StartsWith(s, "flare")) look.symbol = "flare", look.width = look.height = 96;
    if (s == "light_flare01") look.symbol = "flare";  // the twinkle over a shining decoration
    return true;
}

// The digit pictures and digit-group marks, large and small.
bool DigitLook(const std::string& s, SpriteLook& look) {
    if (!StartsWith(s, "menu_digit")) return false;
    look.kind = LookKind::Digit;
    bool small = StartsWith(s, "menu_digit_small");
    look.width = small ? 12 : 20;
    look.height = small ? 16 : 28;
    look.colour = 0xFFFFFFFFu;
    int n = std::atoi(s.c_str() + s.size() - 2);
    // The digits, then the digit-group marks the game picks by the separator: comma, blank, point.
    static constexpr const char* kSigns[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ",", " ", "."};
    look.label = n >= 0 && n < 13 ? kSigns[n] : "?";
    return true;
}

// Shop objects in one of their views: the family, the view and an optional colour mask.
bool ObjectViewLook(const std::string& s, SpriteLook& look) {
    static constexpr const char* kViews[] = {"_standart", "_rotated", "_stand2", "_rot2"};
    for (int v = 0; v < 4; ++v) {
        size_t at = s.find(kViews[v]);
        if (at == std::string::npos) continue;
        std::string family = s.substr(0, at);
        const Family* f = FamilyOf(family);
        look.kind = f ? f->kind : LookKind::Decoration;
        look.colour = f ? f->colour : 0xFF909090u;
        look.direction = v;
        look.state = EndsWith(s, "_color") ? LookState::Mask : LookState::Normal;
        look.width = 116;
        look.height = 100;
        if (look.kind == LookKind::FloorCovering) look.width = 58, look.height = 36;
        if (look.kind == LookKind::WallCovering) look.width = 58, look.height = 108;
        // The sections of the jewel counter are drawn over every counter with sections, not on their own.
        if (family.find("_sec") != std::string::npos) look.kind = LookKind::CounterSection;
        // The game lines an object's frame up with its footprint's left corner, so a catalogue object's frame
        // is as wide as its footprint: half a tile (29 pixels) for each tile of width and of depth.
        if (look.kind != LookKind::FloorCovering && look.kind != LookKind::CounterSection &&
            FootprintOf(family.substr(0, family.find("_anim")), &look.footprintWidth, &look.footprintDepth))
            look.width = kHalfTileWidth * (look.footprintWidth + look.footprintDepth);
        // A rug lies flat on its whole footprint: the game stands its picture on the footprint's bottom
        // corner at the picture's own size, so a rug of one tile's picture covered one tile of a long one.
        if (f && std::string_view(f->prefix) == "carpet" &&
            FootprintOf(family, &look.footprintWidth, &look.footprintDepth)) {
            look.width = kHalfTileWidth * (look.footprintWidth + look.footprintDepth);
            look.height = kHalfTileHeight * (look.footprintWidth + look.footprintDepth);
        }
        look.label = f ? f->label : ShortLabel(family);
        // The painter draws the family's own shape, the bigger objects of a family (02, 03) grander.
        look.symbol = f ? f->prefix : "";
        if (f) look.variant = std::max(std::atoi(family.c_str() + std::string_view(f->prefix).size()), 1);
        return true;
    }
    return false;
}

// Wall elements of a wall covering: wallpaperNN_VV[_color].
bool WallElementLook(const std::string& s, SpriteLook& look) {
    if (!(StartsWith(s, "wallpaper") && s.size() >= 14 && s[11] == '_')) return false;
    look.kind = LookKind::WallCovering;
    look.colour = 0xFFB0C8E0u;
    look.state = EndsWith(s, "_color") ? LookState::Mask : LookState::Normal;
    look.width = 58;
    look.height = 108;
    look.label = s.substr(12, 2);
    look.direction = WallSideOfNumber(std::atoi(s.c_str() + 12));
    look.symbol = "wallpaper";  // its pattern by its number, as on its catalogue icon
    look.variant = std::atoi(s.c_str() + 9);
    return true;
}

// Catalogue icons and their states (family NN plus _h, _e, _c, the state already taken off), and the
// colour tag.
bool IconLook(const std::string& base, LookState state, SpriteLook& look) {
    if (const Family* f = FamilyOf(base); f != nullptr && base.size() <= 16) {
        look.kind = LookKind::Icon;
        look.state = state;
        look.colour = f->colour;
        look.width = look.height = 64;
        look.label = f->label;
        look.symbol = base;  // the icon shows the object itself, in its first view
        return true;
    }

    if (base == "menu_color_panel03") {
        look.kind = LookKind::ColourTag;
        look.width = 28;
        look.height = 24;
        return true;
    }
    return false;
}

// Everything else is an interface piece.
void InterfaceLook(const std::string& base, LookState state, SpriteLook& look) {
    look.kind = LookKind::Interface;
    look.state = state;
    look.colour = 0xFF3A5A8Cu;
    const std::string piece = StartsWith(base, "menu_") ? base.substr(5) : base;
    // Buttons, fields, sliders, the advisor's bubbles and the wish bubbles carry the game's own text or
    // pictures: a name painted under them only blurs them.
    const bool carriesText = StartsWith(piece, "button") || StartsWith(piece, "panel_edit") ||
                             StartsWith(piece, "edit") || StartsWith(piece, "slider") ||
                             StartsWith(piece, "check") || StartsWith(piece, "radio") ||
                             StartsWith(piece, "tutor_bubble") || StartsWith(piece, "want_panel");
    look.label = carriesText ? std::string() : ShortLabel(piece);
    for (const KnownSize& k : kSizes)
        if (base == k.name) {
            look.width = k.width;
            look.height = k.height;
        }
    if (IsCatalogTab(base)) {
        look.kind = LookKind::CatalogTab;
        look.width = kTabWidth;
        look.height = kTabHeight;
    }
    if (base == "menu_panel01") look.kind = LookKind::LowerHud;
    if (base == "menu_panel02") look.kind = LookKind::UpperHud;
    if (StartsWith(base, "menu_border") || StartsWith(base, "hint_border")) look.width = look.height = 16;
    if (StartsWith(base, "menu_day0")) look.width = 64, look.height = 24;
    // The goal list draws a goal's kind at 50 x 46 and its tick or cross at 54 x 36.
    if (StartsWith(base, "menu_target_type") && base.size() == 18) {
        static constexpr const char* kKindSymbols[] = {"walkout", "star", "", "gem", "coin", "bag"};
        const int kind = std::clamp(std::atoi(base.c_str() + 16) - 1, 0, 5);
        look.kind = LookKind::GoalMark;
        look.symbol = kKindSymbols[kind];
        look.width = 50;
        look.height = 46;
    }
    // The sign on a customer type new to the briefing, drawn 42 x 38 over the portrait's corner.
    if (base == "menu_new_sign01") {
        look.kind = LookKind::GoalMark;
        look.symbol = "new";
        look.width = 42;
        look.height = 38;
    }
    if (StartsWith(base, "menu_target_yes") || StartsWith(base, "menu_target_no")) {
        look.kind = LookKind::GoalMark;
        look.symbol = StartsWith(base, "menu_target_yes") ? "tick" : "cross";
        look.width = 54;
        look.height = 36;
    }
    // The icons beside a rising money text: money (a coin), shop points (a star) and score (a gem), then the
    // same for a loss, with a red minus.
    if (StartsWith(base, "money_text_pict") && base.size() == 17) {
        static constexpr const char* kLineSymbols[] = {"coin", "star", "gem"};
        const int line = std::clamp(std::atoi(base.c_str() + 15) - 1, 0, 5);
        look.kind = LookKind::GoalMark;
        look.symbol = std::string(kLineSymbols[line % 3]) + (line >= 3 ? "-" : "");
        look.width = look.height = 32;
    }
    if (StartsWith(base, "menu_tutor") && base.size() == 12) {  // the advisor's animations
        look.kind = LookKind::Portrait;
        look.colour = 0xFFE07050u;
        look.female = true;
        look.symbol = "advisor";
        look.width = look.height = 100;
    }
    if (StartsWith(base, "default_floor") || base == "shadow01") {
        look.kind = LookKind::FloorCovering;
        look.colour = base == "shadow01" ? 0x80000000u : 0xFFB0A080u;
        look.width = 58;
        look.height = 36;
    }
    if (StartsWith(base, "wall") || StartsWith(base, "selected_wall")) {
        look.kind = LookKind::WallCovering;
        look.colour = StartsWith(base, "selected") ? 0xFF60FF60u : 0xFFC0B090u;
        look.width = 58;
        look.height = 108;
        const size_t digits = base.find_first_of("0123456789");
        look.direction = WallSideOfNumber(digits == std::string::npos ? 0 : std::atoi(base.c_str() + digits));
    }
    if (StartsWith(base, "cloud")) look.width = 128, look.height = 64, look.colour = 0xC0FFFFFFu;
    ClassifyInterface(base, look);
}

}  // namespace

SpriteLook LookFor(std::string_view name) {
    SpriteLook look;
    const std::string s = Trimmed(name);
    if (CustomerLook(s, look) || BagLook(s, look) || CursorLook(s, look) || BackgroundLook(s, look) ||
        EnvironmentLook(s, look) || EffectLook(s, look) || DigitLook(s, look) || ObjectViewLook(s, look) ||
        WallElementLook(s, look))
        return look;
    std::string base = s;
    const LookState state = StateOf(base);
    if (!IconLook(base, state, look)) InterfaceLook(base, state, look);
    return look;
}

}  // namespace mkdata
