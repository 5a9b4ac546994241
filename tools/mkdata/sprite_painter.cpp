#include "mkdata/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/palettes.h"
#include "mkdata/face.h"
#include "mkdata/file_names.h"
#include "mkdata/level_files.h"

namespace mkdata {
namespace {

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
    {"fit_", LookKind::FittingRoom, 0xFF20A0A0, "fit"},
    {"door", LookKind::Door, 0xFF8A5A30, "door"},
    {"tvset", LookKind::Device, 0xFF505860, "tv"},
    {"tv0", LookKind::Device, 0xFF505860, "tv"},
    {"stereo", LookKind::Device, 0xFF283880, "music"},
    {"music", LookKind::Device, 0xFF283880, "music"},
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
    {"menu_tutor_panel01", 700, 96},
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
    {"menu_woman01", 160, 240},
    {"menu_woman02", 160, 240},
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

// The catalogue tabs are drawn at 152 x 50 and hit-tested texel for texel at the click's offset. Side by
// side they overlap (113 apart for the first two, 118 for the later ones), so each is opaque only in its
// middle, far enough from the sides that a click belongs to one tab alone.
constexpr int kTabWidth = 152, kTabHeight = 50, kTabClearSide = 20;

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

uint32_t Tint(uint32_t colour, LookState state) {
    switch (state) {
        case LookState::Hover:
            return Shade(colour, 340);
        case LookState::Disabled: {
            uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
            uint32_t grey = (r + g + b) / 3 / 2 + 40;
            return 0xFF000000u | (grey << 16) | (grey << 8) | grey;
        }
        case LookState::Pressed:
            return Shade(colour, 170);
        case LookState::Mask:
            return 0xFFFFFFFFu;
        default:
            return colour;
    }
}


// Menu button plates: the middle, which the button stretches, and the two end pieces.
struct PlatePiece {
    const char* name;
    int variant;
};
constexpr PlatePiece kPlatePieces[] = {
    {"menu_button01_01", 1}, {"menu_button01_02", 0}, {"menu_button01_03", 2},
    {"menu_button02_01", 1}, {"menu_button02_02", 0}, {"menu_button02_03", 2},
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

// The catalogue's tabs and the names on them.
constexpr const char* kTabNames[] = {"Shop fittings", "Decoration & floors", "Walls"};

// Backgrounds shown under texts of the game's dark body colour.
constexpr const char* kLightBackgrounds[] = {"back06", "back07"};
// Where the intro writes its light "Go!" on its light background: a dark patch under it.
constexpr int kGoPatch[4] = {450, 186, 95, 40};  // the text's box is 450, 181, 95 x 48

// Light panels: under the game's dark body texts (the map's board, the advisor's bubbles), and a customer's
// wish bubble, whose small picture of the wanted object is often dark or blue.
constexpr const char* kLightPanels[] = {"menu_map_panel02", "menu_map_panel03", "menu_tutor_bubble01",
                                        "menu_tutor_bubble02", "want_panel01"};
// Lists and the name field write white names (over black drop shadows), the selected line yellow: dark
// fields under them.
constexpr const char* kFieldPanels[] = {"menu_list_box01", "menu_list_box02", "menu_panel_edit01"};
// The free-play list's background writes the chosen shop's address in the dark body colour here.
constexpr int kAddressBox[4] = {515, 330, 200, 175};

void ClassifyInterface(const std::string& base, SpriteLook& look) {
    for (const PlatePiece& p : kPlatePieces)
        if (base == p.name) {
            look.kind = LookKind::Plate;
            look.variant = p.variant;
        }
    if (StartsWith(base, "menu_tutor_button05")) {
        look.kind = LookKind::Plate;
        look.variant = 3;  // a whole button
    }
    // The buttons of the selection panel show what they do: the game writes no caption on them. Four stand
    // 55 pixels apart, so each is a little narrower.
    if (StartsWith(base, "menu_sel_button0") && base.size() == 17) {
        static constexpr const char* kSelectionSymbols[] = {"info", "sell", "move", "use", "close"};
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
    if (StartsWith(base, "cloud")) look.kind = LookKind::Cloud;
    for (const char* panel : kLightPanels)
        if (base == panel) look.variant = 1;
    for (const char* panel : kFieldPanels)
        if (base == panel) look.variant = 3;
    if (base == "menu_selection_lb01") look.variant = 2;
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
    if (base == "menu_woman01" || base == "menu_woman02") {
        look.kind = LookKind::Portrait;
        look.variant = 1;  // a figure standing on the window's edge, clear around
        look.female = true;
        look.colour = 0xFFC05070u;
    }
}

// A picture's file name, painted only when the tool is asked for names.
void NameLabel(Canvas& c, const Area& box, std::string_view label, uint32_t argb) {
    if (PaintFileNames() && !label.empty()) DrawLabel(c, box, label, argb);
}

}  // namespace

SpriteLook LookFor(std::string_view name) {
    SpriteLook look;
    std::string s = Trimmed(name);

    // Customers: <character>_<action>_<dir>, <character>_menu[_h], <character>_picture.
    for (const Character& c : kCharacters) {
        if (!StartsWith(s, c.name)) continue;
        std::string rest = s.substr(std::string_view(c.name).size());
        look.colour = c.colour;
        look.female = c.female;
        look.label = ShortLabel(c.name);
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
        }
        return look;
    }

    if (StartsWith(s, "bag")) {
        look.kind = LookKind::Bag;
        look.direction = DirectionOf(s);
        look.colour = 0xFFE0C080u + static_cast<uint32_t>((s.size() > 4 ? s[4] - '0' : 0) * 0x10);
        look.width = 16;
        look.height = 20;
        return look;
    }

    if (s == "mouse01") {
        look.kind = LookKind::Cursor;
        look.width = look.height = 24;
        return look;
    }
    if (s == "mouse02") {  // the sell tool's price tag beside the cursor; the game writes the price on it
        look.kind = LookKind::Interface;
        look.colour = 0xFF203048u;
        look.width = 110;
        look.height = 24;
        return look;
    }

    if (s == "black01" || s == "black02") {
        look.kind = LookKind::Black;
        look.width = look.height = 32;
        return look;
    }

    if (StartsWith(s, "back0") || s == "loading" || s == "menu_ornament01") {
        if (s == "back05") look.variant = 3;
        look.kind = s == "back04" ? LookKind::StreetPlan : LookKind::Background;
        look.width = 800;
        look.height = 600;
        look.colour = 0xFF000000u | static_cast<uint32_t>(0x203050 + (s.back() - '0') * 0x0A0C04);
        for (const char* light : kLightBackgrounds)
            if (s == light) look.variant = 1;
        if (s == "menu_ornament01") look.variant = 2;
        look.label = ShortLabel(s);
        return look;
    }

    if (StartsWith(s, "env_")) {
        look.kind = LookKind::Environment;
        look.label = ShortLabel(s.substr(4));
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
        return look;
    }

    if (StartsWith(s, "effect_") || StartsWith(s, "flare") || StartsWith(s, "light_flare") ||
        StartsWith(s, "thunder") || StartsWith(s, "heart") || StartsWith(s, "water0")) {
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
        if (StartsWith(s, "water0")) look.width = 116, look.height = 100;
        return look;
    }

    if (StartsWith(s, "menu_digit")) {
        look.kind = LookKind::Digit;
        bool small = StartsWith(s, "menu_digit_small");
        look.width = small ? 12 : 20;
        look.height = small ? 16 : 28;
        look.colour = 0xFFFFFFFFu;
        int n = std::atoi(s.c_str() + s.size() - 2);
        static constexpr const char* kSigns[] = {"0", "1", "2", "3", "4", "5", "6",
                                                 "7", "8", "9", "$", "+", "-"};
        look.label = n >= 0 && n < 13 ? kSigns[n] : "?";
        return look;
    }

    // Shop objects in one of their views: the family, the view and an optional colour mask.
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
        look.label = f ? f->label : ShortLabel(family);
        return look;
    }

    // Wall elements of a wall covering: wallpaperNN_VV[_color].
    if (StartsWith(s, "wallpaper") && s.size() >= 14 && s[11] == '_') {
        look.kind = LookKind::WallCovering;
        look.colour = 0xFFB0C8E0u;
        look.state = EndsWith(s, "_color") ? LookState::Mask : LookState::Normal;
        look.width = 58;
        look.height = 108;
        look.label = s.substr(12, 2);
        return look;
    }

    // Catalogue icons and their states: family NN plus _h, _e, _c.
    std::string base = s;
    LookState state = StateOf(base);
    if (const Family* f = FamilyOf(base); f != nullptr && base.size() <= 16) {
        look.kind = LookKind::Icon;
        look.state = state;
        look.colour = f->colour;
        look.width = look.height = 64;
        look.label = f->label;
        look.symbol = f->prefix;  // the icon shows the object itself, in its first view
        return look;
    }

    if (base == "menu_color_panel03") {
        look.kind = LookKind::ColourTag;
        look.width = 28;
        look.height = 24;
        return look;
    }

    // Everything else is an interface piece.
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
    }
    if (StartsWith(base, "cloud")) look.width = 128, look.height = 64, look.colour = 0xC0FFFFFFu;
    ClassifyInterface(base, look);
    return look;
}

namespace {

void PaintFigure(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    int w = c.Width(), h = c.Height();
    int bob = frameCount > 1 ? (frame * 4 / std::max(frameCount, 1)) % 2 : 0;
    int cx = w / 2;
    uint32_t skin = 0xFFF0C8A0u;
    // Shadow, legs, body, head.
    c.FillEllipse(cx, h - 4, w / 3, 3, 0x60000000u);
    int swing = frameCount > 1 ? ((frame % 8) < 4 ? 3 : -3) : 0;
    c.FillRect(cx - 6 + swing, h * 6 / 10, 5, h * 4 / 10 - 5, 0xFF303030u);
    c.FillRect(cx + 1 - swing, h * 6 / 10, 5, h * 4 / 10 - 5, 0xFF303030u);
    if (look.female)
        c.FillTriangle({cx, h * 3 / 10 - bob}, {cx - 13, h * 7 / 10 - bob}, {cx + 13, h * 7 / 10 - bob},
                       look.colour);
    else
        c.FillRect(cx - 9, h * 3 / 10 - bob, 18, h * 36 / 100, look.colour);
    c.FillEllipse(cx, h * 2 / 10 - bob, 7, 8, skin);
    // The direction the figure faces: a small arrow on the chest.
    if (look.direction >= 0) {
        int dx = (look.direction == 0 || look.direction == 1) ? 5 : -5;
        int dy = (look.direction == 0 || look.direction == 2) ? 4 : -4;
        int y0 = h * 45 / 100 - bob;
        c.Line(cx - dx, y0 - dy, cx + dx, y0 + dy, 0xFFFFFFFFu);
        c.FillEllipse(cx + dx, y0 + dy, 2, 2, 0xFFFFFFFFu);
    }
}

// The distinct pictures of an animated object, and which of them a frame shows.
int ObjectAnimationSteps(int frameCount) {
    return std::clamp(frameCount, 1, 4);
}
int ObjectAnimationStep(int frame, int frameCount) {
    return frame * ObjectAnimationSteps(frameCount) / std::max(frameCount, 1);
}

void PaintObject(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    int w = c.Width(), h = c.Height();
    uint32_t col = look.colour;
    uint32_t dark = Shade(col, 150);
    uint32_t light = Shade(col, 320);
    // Footprint diamond at the bottom, then the body by kind.
    int tileH = 36;
    int baseY = h - tileH;
    c.FillDiamond(0, baseY, w, tileH, 0x50000000u);
    int bodyW = w * 6 / 10, bodyX = (w - bodyW) / 2;
    int glintY = -1;  // the top of the body, where an animated object shimmers
    switch (look.kind) {
        case LookKind::Shelf: {
            int top = h / 6;
            glintY = top;
            c.FillRect(bodyX, top, bodyW, baseY + tileH / 2 - top, col);
            for (int y = top + 10; y < baseY + tileH / 2 - 4; y += 14) {
                c.FillRect(bodyX + 3, y, bodyW - 6, 3, dark);
                for (int x = bodyX + 6; x < bodyX + bodyW - 8; x += 9) c.FillRect(x, y - 7, 6, 7, light);
            }
            break;
        }
        case LookKind::Rack: {
            int top = h / 5;
            glintY = top;
            c.FillRect(bodyX, top, bodyW, 4, dark);
            c.FillRect(bodyX, top, 4, baseY + tileH / 2 - top, dark);
            c.FillRect(bodyX + bodyW - 4, top, 4, baseY + tileH / 2 - top, dark);
            for (int x = bodyX + 8; x < bodyX + bodyW - 10; x += 10)
                c.FillTriangle({x + 4, top + 4}, {x - 2, top + 40}, {x + 10, top + 40}, col);
            break;
        }
        case LookKind::Desk: {
            int top = baseY - 10;
            glintY = top;
            c.FillRect(bodyX - 10, top, bodyW + 20, tileH / 2 + 10, col);
            c.FillRect(bodyX - 10, top, bodyW + 20, 5, light);
            c.FillRect(bodyX + bodyW - 24, top - 16, 18, 16, 0xFF404040u);
            break;
        }
        case LookKind::FittingRoom: {
            int top = h / 8;
            glintY = top;
            c.FillRect(bodyX, top, bodyW, baseY + tileH / 2 - top, dark);
            c.FillRect(bodyX + 4, top + 6, bodyW - 8, baseY + tileH / 2 - top - 8, col);
            for (int x = bodyX + 8; x < bodyX + bodyW - 6; x += 6)
                c.FillRect(x, top + 6, 2, baseY + tileH / 2 - top - 8, light);
            break;
        }
        case LookKind::Device: {
            int top = h / 3;
            glintY = top;
            c.FillRect(bodyX + 6, top, bodyW - 12, baseY + tileH / 2 - top, col);
            c.FillRect(bodyX + 12, top + 6, bodyW - 24, 20,
                       frameCount > 1 && ObjectAnimationStep(frame, frameCount) % 2 ? light : 0xFF102030u);
            break;
        }
        case LookKind::FloorCovering:
            c.FillDiamond(0, 0, w, h, col);
            c.FillDiamond(w / 4, h / 4, w / 2, h / 2, light);
            break;
        case LookKind::WallCovering:
            c.FillTriangle({0, h - 18}, {w - 1, h - 36}, {w - 1, 0}, col);
            c.FillTriangle({0, h - 18}, {0, 18}, {w - 1, 0}, col);
            c.FillRect(w / 2 - 8, h / 3, 16, 20, light);
            break;
        default: {  // decorations
            glintY = h / 2 - 2;
            c.FillRect(w / 2 - 4, h / 2, 8, baseY + tileH / 2 - h / 2, dark);
            c.FillEllipse(w / 2, h / 2, w / 5, h / 5, col);
            c.FillEllipse(w / 2 - 4, h / 2 - 4, w / 12, h / 12, light);
            break;
        }
    }
    // Which of the four views this is: a light spot on the footprint, below the body, so that turning an
    // object shows: views 0 and 2 in the middle of the front edge on the right or left, 1 and 3 at the
    // right or left corner.
    if (look.direction >= 0 && look.kind != LookKind::FloorCovering && look.kind != LookKind::WallCovering) {
        const bool right = look.direction == 0 || look.direction == 1;
        const bool corner = look.direction == 1 || look.direction == 3;
        const int mx = corner ? (right ? w - 14 : 2) : (right ? w * 3 / 4 - 6 : w / 4 - 6);
        const int my = corner ? baseY + tileH / 2 - 3 : baseY + tileH * 3 / 4 - 3;
        c.FillDiamond(mx, my, 12, 7, 0xD0F4ECD8u);
    }
    // Animated objects shimmer: a glint runs along the top of the body in a few steps, so frames that look
    // alike share one picture of the sheet and a long animation of a large object stays a small sheet.
    if (frameCount > 1 && glintY >= 0) {
        const int steps = std::max(ObjectAnimationSteps(frameCount) - 1, 1);
        const int x = bodyX + 2 + (bodyW - 14) * ObjectAnimationStep(frame, frameCount) / steps;
        c.FillRect(x, glintY, 10, 3, 0xFFFFFFF0u);
    }
    if (look.kind != LookKind::FloorCovering && h >= 60) NameLabel(c, {0, 0, w, 16}, look.label, 0xFFFFFFFFu);
}

// The colour mask of an object, which the game draws in the player's chosen colour over the object: the
// parts painted in the object's own colour (a little below white, so the chosen colour keeps some shade)
// and their light details (white). Frames, boards, screens and the floor shadow stay the object's own.
void PaintObjectMask(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    SpriteLook normal = look;
    normal.state = LookState::Normal;
    Canvas object(c.Width(), c.Height());
    PaintObject(object, normal, frame, frameCount);
    const uint32_t own = look.colour | 0xFF000000u, light = Shade(own, 320);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const uint32_t p = object.At(x, y);
            if (p == light)
                c.Set(x, y, 0xFFFFFFFFu);
            else if (p == own)
                c.Set(x, y, 0xFFC8C8C8u);
        }
}

// ---- Interface colours ----
// Where the dark band of the light backgrounds starts, and how high a standing figure is.
constexpr int kDarkBandTop = 545;
constexpr int kStandingFigureHeight = 110;
// Plates carry white captions: a dark face. Panels under the game's dark body text are light.
constexpr uint32_t kPlateFace = 0xFF24385Cu;
constexpr uint32_t kPlateRim = 0xFF7FA6D9u;
constexpr uint32_t kHoverFace = 0xFF2F4B7Au;
constexpr uint32_t kHoverRim = 0xFFFFD86Au;
constexpr uint32_t kPressedFace = 0xFF111C30u;
constexpr uint32_t kPressedRim = 0xFFE0E8F4u;
constexpr uint32_t kDisabledFace = 0xFF505458u;
constexpr uint32_t kDisabledRim = 0xFF8A8E94u;
constexpr uint32_t kWindowFace = 0xFF1E2E4Cu;
// The framed window's face. The game writes white labels and titles, dark blue body texts and dark red
// goals on the same parts of it (one screen's label stands where another's body text does), so no face reads
// at 4.5 : 1 under all three: a slate of relative luminance 0.26 carries each at 3.4 : 1 or more.
constexpr uint32_t kFramedWindowFace = 0xFF798DAAu;
constexpr uint32_t kLightPanel = 0xFFF4ECD8u;
constexpr uint32_t kFieldFace = 0xFF0E1A2Eu;
constexpr uint32_t kSelectionFace = 0xFF34507Eu;  // yellow on it reads at 6 : 1
// The tooltip's rule: dark enough for the white and yellow texts the rule's band crosses.
constexpr uint32_t kRuleColour = 0xFF46648Fu;
constexpr uint32_t kInk = 0xFF1A2A44u;

struct PlateColours {
    uint32_t face;
    uint32_t rim;
};
PlateColours PlateFor(LookState state) {
    switch (state) {
        case LookState::Hover:
        case LookState::Focus:
            return {kHoverFace, kHoverRim};
        case LookState::Pressed:
            return {kPressedFace, kPressedRim};
        case LookState::Disabled:
            return {kDisabledFace, kDisabledRim};
        case LookState::Mask:
            return {0xFFFFFFFFu, 0xFFFFFFFFu};
        default:
            return {kPlateFace, kPlateRim};
    }
}

// A rounded end: clears the corners of the given side outside a quarter circle of radius r.
void RoundCorners(Canvas& c, bool left, bool right, int r) {
    const int w = c.Width(), h = c.Height();
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x) {
            const int dx = r - x, dy = r - y;
            if (dx * dx + dy * dy <= r * r) continue;
            if (left) c.Set(x, y, kTransparent), c.Set(x, h - 1 - y, kTransparent);
            if (right) c.Set(w - 1 - x, y, kTransparent), c.Set(w - 1 - x, h - 1 - y, kTransparent);
        }
}

// A button's plate: a flat face inside a rim. The middle piece, which the button stretches between its
// end pieces, has no rim at its sides; a pressed plate shows a light rim around a dark, sunken face.
void PaintPlate(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const PlateColours p = PlateFor(look.state);
    const int rim = std::max(2, h / 16);
    const bool leftRim = look.variant == 1 || look.variant == 3;
    const bool rightRim = look.variant == 2 || look.variant == 3;
    c.Fill(p.rim);
    const int x0 = leftRim ? rim : 0;
    const int x1 = rightRim ? w - rim : w;
    c.FillRect(x0, rim, x1 - x0, h - 2 * rim, p.face);
    if (look.state == LookState::Pressed)
        c.FillRect(x0, rim, x1 - x0, rim, 0xFF000000u);  // the sunken face's shaded top
    else if (look.state != LookState::Mask)
        c.FillRect(x0, rim, x1 - x0, 1, Shade(p.face, 340));
    RoundCorners(c, leftRim, rightRim, std::min(h / 3, w / 2));
}

// A box: light inside a dark frame; a ticked box holds a thick tick.
void PaintCheckBox(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const PlateColours p = PlateFor(look.state);
    c.Fill(p.rim);
    c.FillRect(3, 3, w - 6, h - 6, look.state == LookState::Disabled ? 0xFFB8B8B8u : 0xFF0E1A2Eu);
    c.FillRect(5, 5, w - 10, h - 10, look.state == LookState::Pressed ? 0xFFC8D4E4u : 0xFFF4F4EEu);
    if (look.variant == 1) {
        const uint32_t tick = look.state == LookState::Disabled ? 0xFF707070u : 0xFF1F8A3Au;
        for (int t = -3; t <= 3; ++t) {
            c.Line(w * 2 / 10, h / 2 + t, w * 4 / 10, h * 75 / 100 + t, tick);
            c.Line(w * 4 / 10, h * 75 / 100 + t, w * 8 / 10, h * 2 / 10 + t, tick);
        }
    }
}

// The window's frame: corners, edges and the centre, each 50 x 50, stretched between the corners. Piece
// numbers run clockwise from the top-left corner (1) to the left edge (8); 9 is the centre.
void PaintWindowPiece(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kFramedWindowFace);
    const int v = look.variant;
    const bool top = v == 1 || v == 2 || v == 3, bottom = v == 5 || v == 6 || v == 7;
    const bool left = v == 1 || v == 7 || v == 8, right = v == 3 || v == 4 || v == 5;
    struct Band {
        int from, to;
        uint32_t colour;
    };
    // From the outer edge inwards: a dark line, the light rim, a mid band.
    constexpr Band kBands[] = {
        {0, 3, 0xFF0A1424u}, {3, 6, 0xFF3A5686u}, {6, 9, 0xFF9FC0E8u}, {9, 14, 0xFF2A4270u}};
    for (const Band& b : kBands) {
        if (top) c.FillRect(left ? b.from : 0, b.from, w - (left ? b.from : 0) - (right ? b.from : 0), b.to - b.from, b.colour);
        if (bottom) c.FillRect(left ? b.from : 0, h - b.to, w - (left ? b.from : 0) - (right ? b.from : 0), b.to - b.from, b.colour);
        if (left) c.FillRect(b.from, top ? b.from : 0, b.to - b.from, h - (top ? b.from : 0) - (bottom ? b.from : 0), b.colour);
        if (right) c.FillRect(w - b.to, top ? b.from : 0, b.to - b.from, h - (top ? b.from : 0) - (bottom ? b.from : 0), b.colour);
    }
}

// A tooltip's frame, drawn 20 pixels a piece around its texts: a face near black throughout, so that the
// pure red the game writes a blocking object's name and a price out of reach in reads at 4.5 : 1 beside
// the white texts, and a thin light rim along the outer sides only, so the pieces join without lines across
// the texts.
void PaintTooltipPiece(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(0xFF0B1220u);
    const int v = look.variant;
    const bool top = v == 1 || v == 2 || v == 3, bottom = v == 5 || v == 6 || v == 7;
    const bool left = v == 1 || v == 7 || v == 8, right = v == 3 || v == 4 || v == 5;
    if (top) c.FillRect(0, 0, w, 2, kPlateRim), c.FillRect(0, 0, w, 1, 0xFF0A1424u);
    if (bottom) c.FillRect(0, h - 2, w, 2, kPlateRim), c.FillRect(0, h - 1, w, 1, 0xFF0A1424u);
    if (left) c.FillRect(0, 0, 2, h, kPlateRim), c.FillRect(0, 0, 1, h, 0xFF0A1424u);
    if (right) c.FillRect(w - 2, 0, 2, h, kPlateRim), c.FillRect(w - 1, 0, 1, h, 0xFF0A1424u);
}

// The rule between a tooltip's sections, stretched to 32 pixels high: one line across the middle.
void PaintTooltipRule(Canvas& c) {
    c.Fill(kTransparent);
    c.FillRect(0, c.Height() / 2 - 1, c.Width(), 1, kRuleColour);
}

// The notice's picture of the catalogue's two new tabs: both plates with their names, each marked new.
void PaintTabsNotice(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kWindowFace);
    c.FrameRect(0, 0, w, h, 2, kPlateRim);
    for (int i = 0; i < 2; ++i) {
        const int y = 22 + i * 62;
        Canvas plate(w - 24, 44);
        plate.Fill(kHoverRim);
        plate.FillRect(3, 3, plate.Width() - 6, plate.Height() - 6, kHoverFace);
        DrawCaption(plate, {6, 5, plate.Width() - 12, plate.Height() - 10}, kTabNames[i + 1], 0xFFFFFFFFu);
        c.Paste(plate, 12, y);
        // A star on the plate's corner: the tab is new.
        const int sx = w - 18, sy = y;
        c.FillTriangle({sx, sy - 9}, {sx - 8, sy + 6}, {sx + 8, sy + 6}, 0xFFFFD040u);
        c.FillTriangle({sx, sy + 10}, {sx - 8, sy - 4}, {sx + 8, sy - 4}, 0xFFFFD040u);
    }
}

// The word mark the start-up screens show: the name large and white on a plum plate with a gold rule under
// it, so the first screen a player meets says which game this is.
void PaintLogo(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.FillRect(0, 0, w, h, kPlateRim);
    c.Gradient(3, 3, w - 6, h - 6, Shade(look.colour, 300), Shade(look.colour, 170));
    const int ruleY = h - h / 4;
    c.FillRect(w / 6, ruleY, w - w / 3, 3, 0xFFFFD040u);
    const Area word{8, 6, w - 16, ruleY - 10};
    for (int size = word.h; size >= 12; size -= 2) {
        const Face* face = LabelFace(size);
        if (face == nullptr) return;
        const int tw = face->TextWidth(look.symbol);
        const int th = face->Ascender() + face->Descender();
        if (tw > word.w || th > word.h + 6) continue;
        const int tx = word.x + (word.w - tw) / 2, ty = word.y + (word.h - th) / 2;
        face->DrawText(c, tx + 2, ty + 2, look.symbol, 0xC0100818u);
        face->DrawText(c, tx, ty, look.symbol, 0xFFFFFFFFu);
        return;
    }
}

// A catalogue tab: the catalogue's name on a plate, opaque over its whole rectangle so that a click
// anywhere on it finds it. The back panel behind the icons is a plain dark panel.
void PaintTab(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.variant == 3) {
        c.Fill(0xFF7FA6D9u);
        c.FillRect(3, 3, w - 6, h - 3, kWindowFace);
        return;
    }
    // Neighbouring tabs overlap by their sides, so a tab's face leaves its sides clear: a click there
    // belongs to the tab beside it.
    const PlateColours p = look.state == LookState::Pressed ? PlateColours{0xFF3A5A8Cu, kHoverRim}
                                                            : PlateFor(look.state);
    const int side = w == kTabWidth ? kTabClearSide : 0;
    Canvas face(w - 2 * side, h);
    face.Fill(p.rim);
    face.FillRect(3, 3, face.Width() - 6, h - 3, p.face);
    const uint32_t ink = look.state == LookState::Disabled ? 0xFFB0B0B0u : 0xFFFFFFFFu;
    DrawCaption(face, {5, 4, face.Width() - 10, h - 8}, look.symbol, ink);
    c.Paste(face, side, 0);
}

// The symbol of a HUD button, in `ink`, centred in a box.
void PaintSymbol(Canvas& c, const std::string& symbol, const Area& box, uint32_t ink) {
    const int x = box.x, y = box.y, w = box.w, h = box.h;
    const int cx = x + w / 2, cy = y + h / 2;
    const int r = std::min(w, h) * 3 / 10;
    if (symbol == "pause") {
        c.FillRect(cx - r, cy - r, r * 2 / 3 + 1, 2 * r, ink);
        c.FillRect(cx + r / 3, cy - r, r * 2 / 3 + 1, 2 * r, ink);
    } else if (symbol == "play") {
        c.FillTriangle({cx - r * 2 / 3, cy - r}, {cx - r * 2 / 3, cy + r}, {cx + r, cy}, ink);
    } else if (symbol == "fastplay") {
        c.FillTriangle({cx - r, cy - r}, {cx - r, cy + r}, {cx, cy}, ink);
        c.FillTriangle({cx, cy - r}, {cx, cy + r}, {cx + r, cy}, ink);
    } else if (symbol == "prev" || symbol == "next") {
        const int d = symbol == "next" ? 1 : -1;
        c.FillTriangle({cx - d * r / 2, cy - r}, {cx - d * r / 2, cy + r}, {cx + d * r / 2, cy}, ink);
    } else if (symbol == "discard") {
        for (int t = -2; t <= 2; ++t) {
            c.Line(cx - r + t, cy - r, cx + r + t, cy + r, ink);
            c.Line(cx + r + t, cy - r, cx - r + t, cy + r, ink);
        }
    } else if (symbol == "rotate") {
        for (int a = 0; a < 270; a += 3) {
            const double rad = a * 3.14159265 / 180.0;
            const int px = cx + static_cast<int>(r * std::cos(rad)), py = cy - static_cast<int>(r * std::sin(rad));
            c.FillRect(px - 2, py - 2, 4, 4, ink);
        }
        c.FillTriangle({cx + r - 7, cy + 2}, {cx + r + 7, cy + 2}, {cx + r, cy + 10}, ink);
    } else if (symbol == "hammer") {
        c.FillRect(cx - r, cy - r, 2 * r, r * 2 / 3, ink);
        c.FillRect(cx - 3, cy - r, 6, 2 * r, ink);
    } else if (symbol == "close") {
        for (int t = -1; t <= 1; ++t) {
            c.Line(cx - r + t, cy - r, cx + r + t, cy + r, ink);
            c.Line(cx + r + t, cy - r, cx - r + t, cy + r, ink);
        }
    } else if (symbol == "info") {
        c.FillEllipse(cx, cy - r, 2, 2, ink);
        c.FillRect(cx - 2, cy - r / 3, 4, r * 4 / 3 + 1, ink);
        c.FillRect(cx - 4, cy + r - 1, 9, 2, ink);
    } else if (symbol == "sell") {  // a price tag with its hole
        c.FillTriangle({cx - r - 4, cy}, {cx - r / 3, cy - r}, {cx - r / 3, cy + r}, ink);
        c.FillRect(cx - r / 3, cy - r, r * 4 / 3 + 4, 2 * r + 1, ink);
        c.FillEllipse(cx - r / 3, cy, 2, 2, kPlateFace);
    } else if (symbol == "move") {  // arrows to all four sides
        const int a = r + 3;
        c.FillRect(cx - a + 2, cy - 1, 2 * a - 3, 2, ink);
        c.FillRect(cx - 1, cy - a + 2, 2, 2 * a - 3, ink);
        c.FillTriangle({cx - a, cy}, {cx - a + 4, cy - 4}, {cx - a + 4, cy + 4}, ink);
        c.FillTriangle({cx + a, cy}, {cx + a - 4, cy - 4}, {cx + a - 4, cy + 4}, ink);
        c.FillTriangle({cx, cy - a}, {cx - 4, cy - a + 4}, {cx + 4, cy - a + 4}, ink);
        c.FillTriangle({cx, cy + a}, {cx - 4, cy + a - 4}, {cx + 4, cy + a - 4}, ink);
    } else if (symbol == "use") {  // the power sign: a ring open at the top, a bar through the gap
        for (int a = 50; a <= 310; a += 2) {
            const double rad = a * M_PI / 180.0;
            const int px = cx + static_cast<int>(std::lround(r * std::sin(rad)));
            const int py = cy - static_cast<int>(std::lround(r * std::cos(rad)));
            c.FillRect(px - 1, py - 1, 3, 3, ink);
        }
        c.FillRect(cx - 1, cy - r - 2, 3, r + 2, ink);
    } else if (symbol == "exit") {
        c.FrameRect(cx - r, cy - r, r + 2, 2 * r, 3, ink);
        c.FillTriangle({cx, cy - r / 2}, {cx, cy + r / 2}, {cx + r, cy}, ink);
        c.FillRect(cx - r / 2, cy - 2, r / 2 + 1, 5, ink);
    }
}

// A goal's mark: its symbol in colour with a dark outline, on a clear ground so the goal's box shows around it.
// A symbol ending in '-' is a loss: the mark with a red minus on its corner.
void PaintGoalMark(Canvas& c, const SpriteLook& original) {
    SpriteLook look = original;
    const bool loss = !look.symbol.empty() && look.symbol.back() == '-';
    if (loss) {
        look.symbol.pop_back();
        PaintGoalMark(c, look);
        const int w = c.Width(), h = c.Height();
        c.FillRect(w / 2 - 1, h - h / 4 - 3, w / 2, h / 5 + 2, 0xFF202020u);
        c.FillRect(w / 2 + 1, h - h / 4 - 1, w / 2 - 4, h / 5 - 2, 0xFFE03A30u);
        return;
    }
    const int w = c.Width(), h = c.Height();
    c.Fill(0x00000000u);
    const int cx = w / 2, cy = h / 2;
    const int r = std::min(w, h) * 2 / 5;
    const auto thick = [&](int x0, int y0, int x1, int y1, int t, uint32_t ink) {
        for (int dy = -t; dy <= t; ++dy)
            for (int dx = -t; dx <= t; ++dx)
                if (dx * dx + dy * dy <= t * t) c.Line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, ink);
    };
    const uint32_t outline = 0xFF202020u;
    if (look.symbol == "tick") {
        for (const auto& [t, ink] : {std::pair{5, outline}, std::pair{3, 0xFF38C040u}}) {
            thick(cx - r, cy, cx - r / 3, cy + r * 2 / 3, t, ink);
            thick(cx - r / 3, cy + r * 2 / 3, cx + r, cy - r * 3 / 4, t, ink);
        }
    } else if (look.symbol == "cross") {
        for (const auto& [t, ink] : {std::pair{5, outline}, std::pair{3, 0xFFE03A30u}}) {
            thick(cx - r * 3 / 4, cy - r * 3 / 4, cx + r * 3 / 4, cy + r * 3 / 4, t, ink);
            thick(cx + r * 3 / 4, cy - r * 3 / 4, cx - r * 3 / 4, cy + r * 3 / 4, t, ink);
        }
    } else if (look.symbol == "coin") {
        c.FillEllipse(cx, cy, r + 2, r + 2, outline);
        c.FillEllipse(cx, cy, r, r, 0xFFF0C030u);
        c.FillEllipse(cx, cy, r * 2 / 3, r * 2 / 3, 0xFFD8A020u);
        c.FillRect(cx - 2, cy - r / 2, 5, r, 0xFFFFE890u);
    } else if (look.symbol == "gem") {
        c.FillDiamond(cx - r - 2, cy - r - 2, 2 * r + 5, 2 * r + 5, outline);
        c.FillDiamond(cx - r, cy - r, 2 * r + 1, 2 * r + 1, 0xFF50C8F0u);
        c.FillDiamond(cx - r / 2, cy - r / 2, r + 1, r / 2 + 1, 0xFFB8F0FFu);
    } else if (look.symbol == "star") {
        const auto point = [&](double a, int radius) {
            const double rad = (a - 90.0) * 3.14159265 / 180.0;
            return std::pair{cx + static_cast<int>(radius * std::cos(rad)), cy + static_cast<int>(radius * std::sin(rad))};
        };
        for (const auto& [grow, ink] : {std::pair{2, outline}, std::pair{0, 0xFFF8D040u}})
            for (int k = 0; k < 5; ++k) {
                const auto [x0, y0] = point(k * 72.0, r + grow);
                const auto [x1, y1] = point(k * 72.0 + 144.0, r + grow);
                c.FillTriangle({cx, cy}, {x0, y0}, {x1, y1}, ink);
            }
    } else if (look.symbol == "bag") {
        c.FillRect(cx - r * 3 / 4 - 2, cy - r / 3 - 2, r * 3 / 2 + 5, r * 4 / 3 + 4, outline);
        c.FillRect(cx - r * 3 / 4, cy - r / 3, r * 3 / 2 + 1, r * 4 / 3, 0xFFE08040u);
        c.FrameRect(cx - r / 3, cy - r, r * 2 / 3 + 1, r * 2 / 3 + 2, 3, outline);
    } else if (look.symbol == "new") {  // a burst with the word on it
        const auto point = [&](double a, int radius) {
            const double rad = a * 3.14159265 / 180.0;
            return std::pair{cx + static_cast<int>(radius * std::cos(rad)),
                             cy + static_cast<int>(radius * 0.85 * std::sin(rad))};
        };
        for (const auto& [grow, ink] : {std::pair{2, outline}, std::pair{0, 0xFFF8D040u}})
            for (int k = 0; k < 12; ++k) {
                const auto [x0, y0] = point(k * 30.0, w / 2 - 1 + grow - 2);
                const auto [x1, y1] = point(k * 30.0 + 60.0, w / 2 - 1 + grow - 2);
                c.FillTriangle({cx, cy}, {x0, y0}, {x1, y1}, ink);
            }
        DrawCaption(c, {4, cy - 7, w - 8, 14}, "NEW", 0xFFB02020u);
    } else if (look.symbol == "walkout") {  // a customer leaving: a figure and an arrow out
        c.FillEllipse(cx - r / 2, cy - r * 2 / 3, r / 4 + 2, r / 4 + 2, outline);
        c.FillEllipse(cx - r / 2, cy - r * 2 / 3, r / 4, r / 4, 0xFFF0C8A0u);
        c.FillRect(cx - r / 2 - r / 4 - 2, cy - r / 3, r / 2 + 5, r + 2, outline);
        c.FillRect(cx - r / 2 - r / 4, cy - r / 3 + 2, r / 2 + 1, r - 2, 0xFF5080D0u);
        for (const auto& [t, ink] : {std::pair{3, outline}, std::pair{1, 0xFFE03A30u}}) {
            thick(cx, cy, cx + r, cy, t, ink);
            thick(cx + r, cy, cx + r / 2, cy - r / 2, t, ink);
            thick(cx + r, cy, cx + r / 2, cy + r / 2, t, ink);
        }
    }
}

// A HUD button: a round-cornered plate with its symbol; hover lights the rim, pressed sinks the face.
void PaintHudButton(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const PlateColours p = PlateFor(look.state);
    c.Fill(p.rim);
    const int rim = std::max(2, std::min(w, h) / 12);
    c.FillRect(rim, rim, w - 2 * rim, h - 2 * rim, p.face);
    const uint32_t ink = look.state == LookState::Disabled ? 0xFF9A9A9Au
                         : look.state == LookState::Hover  ? 0xFFFFE08Au
                         : look.state == LookState::Mask   ? 0xFFFFFFFFu
                                                           : 0xFFF0F4FAu;
    const int sink = look.state == LookState::Pressed ? 2 : 0;
    PaintSymbol(c, look.symbol, {rim + sink, rim + sink, w - 2 * rim, h - 2 * rim}, ink);
    RoundCorners(c, true, true, std::min(w, h) / 5);
}

void PaintCloud(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const uint32_t soft = 0x70FFFFFFu, body = 0xB0FFFFFFu;
    c.FillEllipse(w / 2, h * 6 / 10, w * 45 / 100, h * 3 / 10, soft);
    c.FillEllipse(w * 35 / 100, h / 2, w / 5, h * 3 / 10, body);
    c.FillEllipse(w * 6 / 10, h * 4 / 10, w / 4, h * 35 / 100, body);
    c.FillEllipse(w / 2, h * 65 / 100, w * 38 / 100, h / 5, body);
}

// The map pin: its tip at the frame's centre, its head above.
void PaintMapPawn(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const int cx = w / 2, tip = h / 2;
    c.FillEllipse(cx, tip + 1, w / 10, h / 40 + 1, 0x60000000u);
    c.FillTriangle({cx - w / 8, tip - h * 28 / 100}, {cx + w / 8, tip - h * 28 / 100}, {cx, tip},
                   0xFFB02020u);
    c.FillEllipse(cx, tip - h * 32 / 100, w / 7, w / 7, 0xFFD03030u);
    c.FillEllipse(cx, tip - h * 32 / 100, w / 18, w / 18, 0xFFFFFFFFu);
}

void PaintMapPoint(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.variant == 1) {  // the band between points
        c.FillEllipse(w / 2, h / 2, w / 6, h / 6, 0xC0F0E0A0u);
        return;
    }
    c.FillEllipse(w / 2, h / 2, w * 45 / 100, h * 45 / 100, 0xFF3A2A10u);
    c.FillEllipse(w / 2, h / 2, w * 38 / 100, h * 38 / 100, 0xFFF0C030u);
    c.FillEllipse(w / 2, h / 2, w / 6, h / 6, 0xFFFFF4C0u);
}

// The map: a town seen from above, green between the blocks, a road from the start through every level's
// point in the order the level list places them.
void PaintStreetPlan(Canvas& c, const std::vector<std::pair<int, int>>& points) {
    const int w = c.Width(), h = c.Height();
    c.Fill(0xFF86B06Eu);
    for (int by = 10; by < h; by += 90)
        for (int bx = 10; bx < w; bx += 120) {
            c.FillRect(bx, by, 96, 66, 0xFFD8CBB0u);
            c.FillRect(bx + 6, by + 6, 40, 24, 0xFFB86A50u);
            c.FillRect(bx + 52, by + 6, 38, 24, 0xFF8A98A8u);
            c.FillRect(bx + 6, by + 36, 84, 24, 0xFFC09060u);
        }
    for (int y = 0; y < h; y += 90) c.FillRect(0, y, w, 10, 0xFF9A9A9Au);
    for (int x = 0; x < w; x += 120) c.FillRect(x, 0, 10, h, 0xFF9A9A9Au);
    for (size_t i = 1; i < points.size(); ++i) {
        const auto [x0, y0] = points[i - 1];
        const auto [x1, y1] = points[i];
        for (int t = -6; t <= 6; ++t) {
            c.Line(x0 + t, y0, x1 + t, y1, 0xFF5A5A5Au);
            c.Line(x0, y0 + t, x1, y1 + t, 0xFF5A5A5Au);
        }
        c.Line(x0, y0, x1, y1, 0xFFFFFFFFu);
    }
    for (const auto& [x, y] : points) {
        c.FillEllipse(x, y, 16, 16, 0xFF5A5A5Au);
        c.FillEllipse(x, y, 11, 11, 0xFFE8E0C8u);
    }
}

// The shop's door: a wall piece with a door in it.
void PaintDoor(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.FillRect(w / 4, h / 6, w / 2, h * 2 / 3, 0xFFC0B090u);
    c.FillRect(w / 4 + 8, h / 6 + 8, w / 2 - 16, h * 2 / 3 - 8, 0xFF6A4020u);
    c.FillRect(w / 4 + 12, h / 6 + 12, w / 2 - 24, h * 2 / 3 - 16, 0xFF8A5A30u);
    c.FillEllipse(w / 2 + w / 8, h / 2, 3, 3, 0xFFE0C040u);
}

void PaintInterface(Canvas& c, const SpriteLook& look) {
    int w = c.Width(), h = c.Height();
    if (w <= 8 || h <= 8) {
        c.Fill(Shade(Tint(look.colour, look.state), 360));
        return;
    }
    // The selected line of a list, whose name is written yellow: a lighter blue than the field, without a
    // rim, which would cross the name's top and bottom.
    if (look.variant == 2) {
        c.Fill(kSelectionFace);
        return;
    }
    // A flat face inside a rim: dark under the game's white texts, light under its dark body texts
    // (variant 1), darker still in the lists and the name field (variant 3).
    const PlateColours p = PlateFor(look.state);
    c.Fill(p.rim);
    const int border = std::min(3, std::max(1, std::min(w, h) / 16));
    const uint32_t face = look.variant == 1   ? kLightPanel
                          : look.variant == 3 ? kFieldFace
                          : look.state == LookState::Normal ? kWindowFace
                                                            : p.face;
    c.FillRect(border, border, w - 2 * border, h - 2 * border, face);
    NameLabel(c, {2, 1, w - 4, h - 2}, look.label, 0xFFFFFFFFu);
}

// The HUD panels stand over the street at their screen size (800 x 240 at the bottom, 800 x 118 at the
// top): opaque only where the HUD's pieces lie, so the street shows, and takes clicks, in between.
void PaintHudPanel(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    struct Block {
        int x0, x1, y0, y1;
    };
    // Lower: a band from y 430 of the screen (the shop sign slides down behind it) and the HUD buttons'
    // column on the left from y 375. Upper: a 40-pixel band and the advisor's box.
    const std::vector<Block> blocks = look.kind == LookKind::LowerHud
                                          ? std::vector<Block>{{0, 110, 15, h}, {110, w, 70, h}}
                                          : std::vector<Block>{{0, 110, 0, h}, {110, w, 0, 40}};
    const uint32_t rim = Shade(look.colour, 420);
    for (const Block& b : blocks) {
        c.Gradient(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, Shade(look.colour, 330), Shade(look.colour, 200));
        c.FillRect(b.x0, b.y0, b.x1 - b.x0, 3, rim);
    }
    NameLabel(c, {300, look.kind == LookKind::LowerHud ? 72 : 2, 200, 30}, look.label, 0xFFFFFFFFu);
    // The shop-class bar at its full length (screen 665, 565, 108 x 22): the game covers the part of it
    // not yet reached, so the gold grows as the shop points do.
    if (look.kind == LookKind::LowerHud) {
        const int x = 665, y = 565 - (600 - h), bw = 108, bh = 22;
        c.FillRect(x - 1, y - 1, bw + 2, bh + 2, kPlateRim);
        c.Gradient(x, y, bw, bh, 0xFFF6D063u, 0xFFC98A1Eu);
        c.FillRect(x, y, bw, 2, 0xFFFFEFB0u);
    }
    // The HUD buttons have no picture of their own at rest: the panel shows them (screen rectangles).
    struct Plate {
        int x, y, w, h;
        const char* label;
    };
    static constexpr Plate kLowerPlates[] = {
        {13, 379, 56, 56, "discard"}, {14, 444, 62, 62, "rotate"}, {14, 518, 68, 68, "hammer"},
        {624, 447, 28, 30, "pause"},  {650, 439, 44, 46, "play"},  {692, 447, 28, 30, "fastplay"},
        {96, 514, 20, 56, "prev"},    {596, 514, 20, 56, "next"}};
    static constexpr Plate kUpperPlates[] = {{733, 12, 56, 56, "exit"}};
    const bool lowerPanel = look.kind == LookKind::LowerHud;
    const int top = lowerPanel ? 600 - h : 0;
    for (const Plate& p : lowerPanel ? std::vector<Plate>(std::begin(kLowerPlates), std::end(kLowerPlates))
                                     : std::vector<Plate>(std::begin(kUpperPlates), std::end(kUpperPlates))) {
        SpriteLook button;
        button.kind = LookKind::HudButton;
        button.symbol = p.label;
        Canvas plate(p.w, p.h);
        PaintHudButton(plate, button);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) c.Blend(p.x + x, p.y - top + y, plate.At(x, y));
    }
}

// Shrinks `src` into the box, keeping its shape and centring it, and blends it over the canvas. Each
// pixel averages the source pixels it covers, weighted by their opacity, so thin edges stay smooth.
void PasteShrunk(Canvas& c, const Canvas& src, const Area& box) {
    const double scale = std::min(static_cast<double>(box.w) / src.Width(), static_cast<double>(box.h) / src.Height());
    const int w = std::max(1, static_cast<int>(src.Width() * scale));
    const int h = std::max(1, static_cast<int>(src.Height() * scale));
    const int left = box.x + (box.w - w) / 2, top = box.y + (box.h - h) / 2;
    for (int y = 0; y < h; ++y) {
        const int sy0 = y * src.Height() / h, sy1 = std::max(sy0 + 1, (y + 1) * src.Height() / h);
        for (int x = 0; x < w; ++x) {
            const int sx0 = x * src.Width() / w, sx1 = std::max(sx0 + 1, (x + 1) * src.Width() / w);
            uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint32_t p = src.At(sx, sy), a = p >> 24;
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                    ++count;
                }
            if (alpha == 0) continue;
            const auto channel = [&](uint64_t sum) { return static_cast<uint32_t>(sum / alpha); };
            const uint32_t a = static_cast<uint32_t>(alpha / count);
            c.Blend(left + x, top + y, a << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue));
        }
    }
}

// A piece of the box a refusal rises in ("Not enough money!"): the game writes pure red on it, which reads
// only on near black, so the box is black with a red rim; the left and right pieces close its ends.
void PaintWarningPiece(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    constexpr uint32_t kRed = 0xFFE02020u;
    c.Fill(kRed);
    const int left = look.variant == 1 ? 2 : 0, right = look.variant == 3 ? 2 : 0;
    c.FillRect(left, 2, w - left - right, h - 4, 0xFF100808u);
}

// The tutorial's pointer, pointing up: a yellow arrow with a dark edge, which reads on the street and on
// the panels alike.
void PaintPointerArrow(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const auto arrow = [&](int grow, uint32_t colour) {
        c.FillTriangle({w / 2, 1 - grow + 2}, {2 - grow, h / 2 + grow}, {w - 3 + grow, h / 2 + grow}, colour);
        c.FillRect(w / 2 - 5 - grow, h / 2 - 1, 10 + 2 * grow, h / 2 - 1 + grow, colour);
    };
    arrow(1, 0xFF302008u);
    arrow(-1, 0xFFFFD040u);
}

// An arrow button at the end of a scroll bar: a plate with a light triangle pointing where it scrolls.
void PaintScrollArrow(Canvas& c, const SpriteLook& look) {
    SpriteLook plate = look;
    plate.variant = 3;  // a whole button
    PaintPlate(c, plate);
    const int w = c.Width(), h = c.Height();
    const uint32_t ink = look.state == LookState::Disabled ? 0xFF8A8E94u
                         : look.state == LookState::Hover  ? kHoverRim
                                                           : 0xFFE8F0FFu;
    // The tip and the two ends of the base, in a box a quarter in from every side.
    const int near = w / 4, far = w - 1 - w / 4, top = h / 4, bottom = h - 1 - h / 4;
    const int midX = w / 2, midY = h / 2;
    switch (look.variant) {
        case 0:
            c.FillTriangle({midX, top}, {near, bottom - 2}, {far, bottom - 2}, ink);
            break;
        case 1:
            c.FillTriangle({midX, bottom}, {near, top + 2}, {far, top + 2}, ink);
            break;
        case 2:
            c.FillTriangle({near, midY}, {far - 2, top}, {far - 2, bottom}, ink);
            break;
        default:
            c.FillTriangle({far, midY}, {near + 2, top}, {near + 2, bottom}, ink);
            break;
    }
}

// A scroll bar's thumb: a light, raised knob with three grip lines across the way it moves, so it stands
// out from the dark track it slides on. Held, it lights up; disabled, it is grey.
void PaintSliderThumb(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const uint32_t face = look.state == LookState::Disabled  ? kDisabledRim
                          : look.state == LookState::Pressed ? 0xFFE0E8F4u
                          : look.state == LookState::Hover   ? 0xFFA8C6EEu
                                                             : kPlateRim;
    c.Fill(kFieldFace);
    c.FillRect(1, 1, w - 2, h - 2, face);
    c.FillRect(1, 1, w - 2, 2, Shade(face, 330));  // the lit top edge
    c.FillRect(1, h - 3, w - 2, 2, Shade(face, 170));
    const uint32_t grip = Shade(face, 140);
    for (int k = -1; k <= 1; ++k) {
        if (look.variant == 1)
            c.FillRect(w / 2 + 4 * k - 1, h / 3, 2, h / 3, grip);
        else
            c.FillRect(w / 4, h / 2 + 4 * k - 1, w / 2, 2, grip);
    }
    RoundCorners(c, true, true, 3);
}

// A scroll bar's track: a dark groove; its highlighted part, which the bar stretches from the track's start
// to the thumb's middle, is filled with light, brightest on the volume sliders where it shows the level.
void PaintScrollTrack(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.state == LookState::Pressed) {
        const uint32_t fill = look.variant == 1 ? 0xFF5E9BE0u : kSelectionFace;
        c.Fill(kPlateRim);
        c.FillRect(2, 2, w - 4, h - 4, fill);
        c.FillRect(2, 2, w - 4, std::max(1, h / 6), Shade(fill, 330));
        return;
    }
    c.Fill(kPlateRim);
    c.FillRect(2, 2, w - 4, h - 4, kFieldFace);
    c.FillRect(2, 2, w - 4, 2, 0xFF050A14u);  // the groove's shaded top
}

// A customer's mood bar: a dark back, and a fill the game tints with the mood's colour, so it is near white
// (the tint shows at full strength) with a lit top.
void PaintMoodBar(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    if (look.variant == 0) {
        c.Fill(0xFF0A1424u);
        c.FillRect(1, 1, w - 2, h - 2, 0xFF2A3A56u);
        return;
    }
    c.Fill(kTransparent);
    c.FillRect(1, 2, w - 2, h - 4, 0xFFE8E8E8u);
    c.FillRect(1, 2, w - 2, 2, 0xFFFFFFFFu);
    c.FillRect(1, h - 3, w - 2, 1, 0xFFB8B8B8u);
}

// A round face of the mood's colour: content smiles (green), neutral looks straight (yellow), angry frowns
// under lowered brows (red).
void PaintMoodFace(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    static constexpr uint32_t kFace[] = {0xFF40C040u, 0xFFF0C830u, 0xFFE04030u};
    const int mood = std::clamp(look.variant, 0, 2);
    const int cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    c.Fill(kTransparent);
    c.FillEllipse(cx, cy, r + 1, r + 1, 0xFF202020u);
    c.FillEllipse(cx, cy, r, r, kFace[mood]);
    constexpr uint32_t kInkDark = 0xFF202020u;
    c.FillRect(cx - r / 2 - 1, cy - r / 3 - 1, 2, 2, kInkDark);
    c.FillRect(cx + r / 2 - 1, cy - r / 3 - 1, 2, 2, kInkDark);
    const int mouthY = cy + r / 3;
    if (mood == 0) {
        c.Line(cx - r / 2, mouthY - 1, cx - r / 4, mouthY + 1, kInkDark);
        c.Line(cx - r / 4, mouthY + 1, cx + r / 4, mouthY + 1, kInkDark);
        c.Line(cx + r / 4, mouthY + 1, cx + r / 2, mouthY - 1, kInkDark);
    } else if (mood == 1) {
        c.Line(cx - r / 2, mouthY, cx + r / 2, mouthY, kInkDark);
    } else {
        c.Line(cx - r / 2, mouthY + 1, cx - r / 4, mouthY - 1, kInkDark);
        c.Line(cx - r / 4, mouthY - 1, cx + r / 4, mouthY - 1, kInkDark);
        c.Line(cx + r / 4, mouthY - 1, cx + r / 2, mouthY + 1, kInkDark);
        c.Line(cx - r / 2 - 1, cy - r / 2 - 1, cx - 1, cy - r / 3, kInkDark);
        c.Line(cx + r / 2 + 1, cy - r / 2 - 1, cx + 1, cy - r / 3, kInkDark);
    }
}

// The shop's sign: a light board hung from two cords, "Open" in green or "Closed" in red.
void PaintShopSign(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    constexpr uint32_t kCord = 0xFF3A3020u, kWood = 0xFF6A4424u, kBoard = 0xFFF4ECD8u;
    c.FillRect(w / 4 - 1, 0, 2, 9, kCord);
    c.FillRect(w * 3 / 4 - 1, 0, 2, 9, kCord);
    c.FillRect(1, 8, w - 2, h - 9, kWood);
    c.FillRect(4, 11, w - 8, h - 15, kBoard);
    const uint32_t ink = look.variant == 1 ? 0xFF1F7A34u : 0xFFB01C1Cu;
    const Area word{6, 12, w - 12, h - 17};
    for (int size = word.h; size >= 8; --size) {
        const Face* face = LabelFace(size);
        if (face == nullptr) return;
        const int tw = face->TextWidth(look.symbol);
        const int th = face->Ascender() + face->Descender();
        if (tw > word.w || th > word.h + 4) continue;
        face->DrawText(c, word.x + (word.w - tw) / 2, word.y + (word.h - th) / 2, look.symbol, ink);
        return;
    }
}

// The day clock's dial: a light face with twelve marks, on which the part of the day gone fills in warm
// yellow from the top, clockwise, frame by frame.
void PaintClockDial(Canvas& c, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    c.Fill(kTransparent);
    c.FillEllipse(cx, cy, r + 1, r + 1, 0xFF0A1424u);
    c.FillEllipse(cx, cy, r - 1, r - 1, 0xFFF4ECD8u);
    const double gone = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > (r - 3) * (r - 3)) continue;
            double angle = std::atan2(dx, -dy);
            if (angle < 0) angle += 2.0 * M_PI;
            if (angle < gone * 2.0 * M_PI) c.Set(x, y, 0xFFF2C454u);
        }
    for (int mark = 0; mark < 12; ++mark) {
        const double a = mark * M_PI / 6.0;
        const int inner = mark % 3 == 0 ? r - 8 : r - 5;
        c.Line(cx + static_cast<int>(std::lround(std::sin(a) * inner)),
               cy - static_cast<int>(std::lround(std::cos(a) * inner)),
               cx + static_cast<int>(std::lround(std::sin(a) * (r - 2))),
               cy - static_cast<int>(std::lround(std::cos(a) * (r - 2))), 0xFF1A2A44u);
    }
}

// A stopwatch over an object at work: a crown on top, a light dial on which the part done fills clockwise
// from the top (orange while it is built, green while it is restocked), and a hand at the edge of the part.
void PaintProgressClock(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height();
    const int crown = std::max(3, h / 8);
    const int cx = w / 2, cy = crown + (h - crown) / 2, r = std::min(w, h - crown) / 2 - 1;
    constexpr uint32_t kRim = 0xFF1A2A44u;
    c.Fill(kTransparent);
    c.FillRect(cx - 3, 0, 7, crown + 1, kRim);
    c.FillRect(cx - 2, 1, 5, crown - 1, 0xFFB8C4D4u);
    c.FillEllipse(cx, cy, r, r, kRim);
    c.FillEllipse(cx, cy, r - 2, r - 2, 0xFFF4ECD8u);
    const double done = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    const uint32_t fill = look.variant == 1 ? 0xFF3CB85Au : 0xFFF09A2Cu;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > (r - 3) * (r - 3)) continue;
            double angle = std::atan2(dx, -dy);
            if (angle < 0) angle += 2.0 * M_PI;
            if (angle < done * 2.0 * M_PI) c.Set(x, y, fill);
        }
    const double a = done * 2.0 * M_PI;
    c.Line(cx, cy, cx + static_cast<int>(std::lround(std::sin(a) * (r - 3))),
           cy - static_cast<int>(std::lround(std::cos(a) * (r - 3))), kRim);
    c.FillEllipse(cx, cy, 2, 2, kRim);
}

// The flash over an object whose work is done, drawn as added light: a gold ring that opens from the middle
// and fades, with short rays outside it.
void PaintDoneFlash(Canvas& c, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    c.Fill(kTransparent);
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.5;
    const double radius = 6.0 + t * (std::min(w, h) / 2 - 10), fade = 1.0 - t;
    const auto light = [](double strength) {
        return static_cast<uint32_t>(std::clamp(strength, 0.0, 1.0) * 255.0) << 24 | 0x00FFDC78u;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - cx, y - cy), off = std::abs(d - radius);
            if (off < 3.0) c.Set(x, y, light(fade * (1.0 - off / 3.0)));
        }
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * M_PI / 4.0 + M_PI / 8.0;
        const double from = radius + 4.0, to = radius + 4.0 + 8.0 * fade;
        c.Line(cx + static_cast<int>(std::lround(std::cos(a) * from)),
               cy + static_cast<int>(std::lround(std::sin(a) * from)),
               cx + static_cast<int>(std::lround(std::cos(a) * to)),
               cy + static_cast<int>(std::lround(std::sin(a) * to)), light(fade));
    }
}

// The sign over an object that has run empty: a red disc with a white exclamation mark, ringed in gold while
// lit.
void PaintStockSign(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    c.Fill(kTransparent);
    c.FillEllipse(cx, cy, r, r, look.variant == 1 ? 0xFFFFD040u : 0xFF202020u);
    c.FillEllipse(cx, cy, r - 2, r - 2, look.variant == 1 ? 0xFFF03A30u : 0xFFD02A24u);
    c.FillRect(cx - 1, cy - r + 3, 3, r - 2, 0xFFFFFFFFu);
    c.FillRect(cx - 1, cy + r - 5, 3, 2, 0xFFFFFFFFu);
}

// A small sign: a dark plate with the word in the sign's colour, and a lamp before it on the REC light. The
// lit blink frame of the fitting room's sign turns the plate to the colour and the word white.
void PaintWordSign(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const bool lit = look.variant == 1;
    c.Fill(0xFF0A1424u);
    c.FillRect(1, 1, w - 2, h - 2, lit ? look.colour : 0xFF1A2434u);
    int left = 2;
    if (look.variant == 2) {  // the REC lamp
        c.FillEllipse(h / 2, h / 2, h / 2 - 3, h / 2 - 3, look.colour);
        left = h - 2;
    }
    const uint32_t ink = lit ? 0xFFFFFFFFu : look.variant == 2 ? 0xFFF0F0F0u : look.colour;
    const Area word{left, 1, w - left - 2, h - 2};
    for (int size = word.h + 2; size >= 6; --size) {
        const Face* face = LabelFace(size);
        if (face == nullptr) return;
        const int tw = face->TextWidth(look.symbol);
        const int th = face->Ascender() + face->Descender();
        if (tw > word.w || th > word.h + 3) continue;
        face->DrawText(c, word.x + (word.w - tw) / 2, word.y + (word.h - th) / 2, look.symbol, ink);
        return;
    }
}

// The sheen on the selection panel's screen, drawn over the picture: clear but for a soft diagonal band of
// light across the upper left and the screen's faint edge.
void PaintScreenGlare(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = (static_cast<double>(x) / w + static_cast<double>(y) / h) - 0.55;
            const double band = std::max(0.0, 1.0 - std::abs(d) / 0.18);
            if (band > 0.0) c.Set(x, y, static_cast<uint32_t>(band * 70.0) << 24 | 0x00FFFFFFu);
        }
    c.FrameRect(0, 0, w, h, std::max(1, w / 120), 0x50B0C8F0u);  // the screen's faint edge
}

// A piece of the kerb around the shop's floor: a tile-shaped diamond, the outer one dark, the inner one the
// kerb's light stone.
void PaintFieldBorder(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    c.Fill(kTransparent);
    if (look.variant == 0)
        c.FillDiamond(0, 0, w, h, 0xFF141E30u);
    else
        c.FillDiamond(0, 0, w, h, 0xFF56657Eu);
}

// A shade behind the main menu's buttons (the game draws it at 0.6): black, fading out over its outer 30
// pixels.
void PaintSoftShadow(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    constexpr double kFeather = 30.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double edge = std::min(std::min(x + 0.5, w - x - 0.5), std::min(y + 0.5, h - y - 0.5));
            const double a = std::clamp(edge / kFeather, 0.0, 1.0);
            c.Set(x, y, static_cast<uint32_t>(a * a * (3.0 - 2.0 * a) * 255.0) << 24 | 0x00060A12u);
        }
}

// The frame the game draws around each icon of a hovered group: gold along the sides where no icon of the
// group lies beside it, open where one does, so the pieces join into one outline around the whole group.
// The border code says which neighbours the icon has: 1 left, 2 above, 3 right, 4 below, 5 left and right,
// 6 left and above, 7 above and right, 8 right and below, 9 left and below, 10 left, right and below,
// 11 left, above and right; 0 none.
void PaintGroupBorder(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height(), code = look.variant;
    const auto any = [code](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    const bool left = any({1, 5, 6, 9, 10, 11}), above = any({2, 6, 7, 11}),
               right = any({3, 5, 7, 8, 10, 11}), below = any({4, 8, 9, 10});
    c.Fill(kTransparent);
    constexpr int kLine = 3;
    constexpr uint32_t kGold = 0xFFFFD040u, kGlow = 0x70FFD040u;
    // Each closed side: a gold line on the edge and a softer one inside it.
    if (!above) c.FillRect(0, 0, w, kLine, kGold), c.FillRect(0, kLine, w, 1, kGlow);
    if (!below) c.FillRect(0, h - kLine, w, kLine, kGold), c.FillRect(0, h - kLine - 1, w, 1, kGlow);
    if (!left) c.FillRect(0, 0, kLine, h, kGold), c.FillRect(kLine, 0, 1, h, kGlow);
    if (!right) c.FillRect(w - kLine, 0, kLine, h, kGold), c.FillRect(w - kLine - 1, 0, 1, h, kGlow);
}

// The paint chooser shown beside a colourable object's card: the game finds the swatch under the pointer in a
// grid of 16-pixel cells (7 x 4 of the bright palette from (72, 19), 2 x 4 of the floor coverings' muted one
// from (75, 19)), so each cell shows its palette colour; the word "Colour" stands to the left.
void PaintColourPanel(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    const bool muted = look.variant == 1;
    c.Fill(kPlateRim);
    c.FillRect(2, 2, w - 4, h - 4, 0xFF0B1220u);
    const int columns = muted ? kMutedPaletteSize / 4 : kBrightPaletteSize / 4, left = muted ? 75 : 72,
              top = 19;
    constexpr int kCell = 16;
    c.FillRect(left - 1, top - 1, columns * kCell + 1, 4 * kCell + 1, 0xFF000000u);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < columns; ++column) {
            const PaletteColour p = PaletteColourFor(column + columns * row, muted);
            const auto channel = [](float v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            c.FillRect(left + column * kCell, top + row * kCell, kCell - 1, kCell - 1,
                       0xFF000000u | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b));
        }
    const Area word{6, top, left - 12, 4 * kCell};
    for (int size = 16; size >= 8; --size) {
        const Face* face = LabelFace(size);
        if (face == nullptr) return;
        const int tw = face->TextWidth("Colour");
        if (tw > word.w) continue;
        const int th = face->Ascender() + face->Descender();
        face->DrawText(c, word.x + (word.w - tw) / 2, word.y + (word.h - th) / 2, "Colour", 0xFFF0F4FAu);
        return;
    }
}

// The clock's hand: a dark needle from the centre, where the game turns it, to the top, on a red hub.
void PaintClockHand(Canvas& c) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    c.Fill(kTransparent);
    c.FillTriangle({cx, 1}, {cx - 3, cy}, {cx + 3, cy}, 0xFF1A1A1Au);
    c.FillEllipse(cx, cy, 4, 4, 0xFFC02020u);
}

// The pictures of the effects over the street, by what they show: a firework's burst opening and fading
// over its frames, a four-pointed sparkle that swells and shrinks, a heart over a pleased customer, a
// flickering lightning bolt over an angry one; flares and water are soft glows.
void PaintEffect(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const int w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.5;
    const auto withAlpha = [](uint32_t rgb, double a) {
        return static_cast<uint32_t>(std::clamp(a, 0.0, 1.0) * 255.0) << 24 | (rgb & 0x00FFFFFFu);
    };
    if (look.symbol == "salute") {
        const double reach = 4.0 + t * (w / 2 - 6);
        const double fade = 1.0 - 0.75 * t;
        for (int ray = 0; ray < 12; ++ray) {
            const double a = ray * 2.0 * M_PI / 12.0;
            for (int k = 0; k < 3; ++k) {
                const double r = reach * (1.0 - 0.22 * k);
                const int size = std::max(1, 3 - k);
                c.FillEllipse(cx + static_cast<int>(std::lround(std::cos(a) * r)),
                              cy + static_cast<int>(std::lround(std::sin(a) * r)), size, size,
                              withAlpha(look.colour, fade * (1.0 - 0.3 * k)));
            }
        }
        if (t < 0.3) c.FillEllipse(cx, cy, 4, 4, withAlpha(0xFFFFFF, 1.0 - t * 3.0));
        return;
    }
    if (look.symbol == "star") {
        const double pulse = 0.775 + 0.225 * std::cos(t * 4.0 * M_PI);  // full, small, full, small, full
        // Trails of them are drawn adding light: a gold a little short of white keeps its colour where they
        // overlap.
        constexpr uint32_t kGold = 0xFFF0B030u;
        const int arm = std::max(3, static_cast<int>(pulse * (w / 3)));
        const int waist = std::max(2, arm / 4);
        c.FillEllipse(cx, cy, waist * 2, waist * 2, withAlpha(kGold, 0.3));
        c.FillTriangle({cx, cy - arm}, {cx - waist, cy}, {cx + waist, cy}, kGold);
        c.FillTriangle({cx, cy + arm}, {cx - waist, cy}, {cx + waist, cy}, kGold);
        c.FillTriangle({cx - arm, cy}, {cx, cy - waist}, {cx, cy + waist}, kGold);
        c.FillTriangle({cx + arm, cy}, {cx, cy - waist}, {cx, cy + waist}, kGold);
        c.FillEllipse(cx, cy, waist, waist, 0xFFFFF0C0u);
        return;
    }
    if (look.symbol == "heart") {
        const int r = w / 5;
        c.FillEllipse(cx - r + 1, cy - r / 2, r, r, look.colour);
        c.FillEllipse(cx + r - 1, cy - r / 2, r, r, look.colour);
        c.FillTriangle({cx - 2 * r + 1, cy - r / 4}, {cx + 2 * r - 1, cy - r / 4}, {cx, cy + 2 * r}, look.colour);
        c.FillEllipse(cx - r, cy - r / 2 - r / 3, r / 3, r / 3, 0xC0FFFFFFu);
        return;
    }
    if (look.symbol == "thunder") {
        const uint32_t colour = frameCount > 1 && frame % 4 >= 2 ? 0xFFFFF4B0u : look.colour;
        const Point top{cx + w / 6, 2}, elbowLeft{cx - w / 8, cy + 2}, elbowRight{cx + w / 10, cy - 2},
            tip{cx - w / 6, h - 3};
        c.FillTriangle(top, {cx - w / 5, cy + 2}, elbowRight, 0xFF403000u);
        c.FillTriangle(top, elbowLeft, elbowRight, colour);
        c.FillTriangle(elbowLeft, {cx + w / 5, cy - 2}, tip, colour);
        return;
    }
    const int r = std::max(2, (w / 2 - 2) * (frameCount > 1 ? (frame % 10 + 5) : 10) / 15);
    c.FillEllipse(cx, cy, r, r, (look.colour & 0x00FFFFFFu) | 0x60000000u);
    c.FillEllipse(cx, cy, r / 2, r / 2, look.colour);
}

// Where an icon shows its object.
constexpr Area kIconPicture{4, 4, 56, 56};

// The tag of a colourable object's icon: three stripes of paint on a light rim.
void PaintColourTag(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Fill(0xFFF4ECD8u);
    constexpr uint32_t kPaints[] = {0xFFE04040u, 0xFFF0C030u, 0xFF3080E0u};
    const int inner = w - 4, stripe = inner / 3;
    for (int i = 0; i < 3; ++i) c.FillRect(2 + i * stripe, 2, i == 2 ? inner - 2 * stripe : stripe, h - 4, kPaints[i]);
}

// A catalogue icon: the object it stands for, shrunk onto a plate of its family's colour. Hovered icons
// are lighter with a yellow rim, greyed ones (too dear, not yet open) are veiled grey.
void PaintIcon(Canvas& c, const SpriteLook& look) {
    const int w = c.Width(), h = c.Height();
    // The colour mask: the object's own mask, shrunk as the object is on the icon.
    if (look.state == LookState::Mask) {
        SpriteLook object = LookFor(look.symbol + "_standart_color");
        PasteShrunk(c, PaintFrame(object, 0, 1), kIconPicture);
        return;
    }
    const uint32_t col = Tint(look.colour, look.state);
    c.Gradient(2, 2, w - 4, h - 4, Shade(col, 120), Shade(col, 70));
    SpriteLook object = LookFor(look.symbol + "_standart");
    object.state = LookState::Normal;
    PasteShrunk(c, PaintFrame(object, 0, 1), kIconPicture);
    if (look.state == LookState::Disabled) c.FillRect(2, 2, w - 4, h - 4, 0x90505458u);
    c.FrameRect(0, 0, w, h, 2, look.state == LookState::Hover ? 0xFFFFFF80u : 0xFFC0C0C0u);
    NameLabel(c, {2, h - 18, w - 4, 16}, look.label, 0xFFFFFFFFu);
}

}  // namespace

Canvas PaintFrame(const SpriteLook& look, int frame, int frameCount) {
    Canvas c(look.width, look.height);
    int w = look.width, h = look.height;
    switch (look.kind) {
        case LookKind::Black:
            c.Fill(0xFF000000u);
            break;
        case LookKind::Cursor:
            // A white arrow with a dark outline; its tip sits on the cursor's hot spot (2, 2).
            c.FillTriangle({1, 1}, {1, 19}, {14, 14}, 0xFF101010u);
            c.FillRect(6, 13, 4, 9, 0xFF101010u);
            c.FillTriangle({2, 2}, {2, 17}, {12, 13}, 0xFFFFFFFFu);
            c.FillRect(7, 14, 2, 7, 0xFFFFFFFFu);
            break;
        case LookKind::Background: {
            if (look.variant == 2) break;  // the ornament over the window: clear, the window shows
            if (look.variant == 1) {
                // Light, under the game's dark body texts, with a dark band along the bottom for the white
                // "click" line.
                c.Gradient(0, 0, w, h, 0xFFF2EAD6u, 0xFFDCCFB0u);
                for (int y = 0; y < h; y += 50) c.FillRect(0, y, w, 1, 0x18000000u);
                for (int x = 0; x < w; x += 50) c.FillRect(x, 0, 1, h, 0x18000000u);
                c.FillRect(0, kDarkBandTop, w, h - kDarkBandTop, 0xFF1E2E4Cu);
                c.FillRect(0, kDarkBandTop, w, 3, 0xFF7FA6D9u);
                if (look.label == "back06") {
                    c.FillRect(kGoPatch[0], kGoPatch[1], kGoPatch[2], kGoPatch[3], 0xFF1E2E4Cu);
                    c.FrameRect(kGoPatch[0], kGoPatch[1], kGoPatch[2], kGoPatch[3], 2, 0xFF7FA6D9u);
                }
            } else {
                c.Gradient(0, 0, w, h, Shade(look.colour, 200), Shade(look.colour, 110));
                for (int y = 0; y < h; y += 50) c.FillRect(0, y, w, 1, 0x18FFFFFFu);
                for (int x = 0; x < w; x += 50) c.FillRect(x, 0, 1, h, 0x18FFFFFFu);
                if (look.variant == 3) {
                    c.FillRect(kAddressBox[0], kAddressBox[1], kAddressBox[2], kAddressBox[3], 0xFF7FA6D9u);
                    c.FillRect(kAddressBox[0] + 3, kAddressBox[1] + 3, kAddressBox[2] - 6, kAddressBox[3] - 6,
                               kLightPanel);
                }
            }
            NameLabel(c, {6, 4, 120, 18}, look.label, 0x60FFFFFFu);
            break;
        }
        case LookKind::StreetPlan: {
            std::vector<std::pair<int, int>> points{{MapStartPoint().x, MapStartPoint().y}};
            for (const LevelInfo& level : CampaignLevels()) points.push_back({level.mapPoint.x, level.mapPoint.y});
            PaintStreetPlan(c, points);
            NameLabel(c, {6, 4, 120, 18}, look.label, 0x60FFFFFFu);
            break;
        }
        case LookKind::Digit: {
            DrawCaption(c, {0, 0, w, h}, look.label, 0xFFFFFFFFu);
            break;
        }
        case LookKind::Customer:
            PaintFigure(c, look, frame, frameCount);
            break;
        case LookKind::Portrait: {
            uint32_t col = Tint(look.colour, look.state);
            if (look.variant == 1) {
                // A figure standing on the window's top edge, shown to the waist: clear above and around,
                // so that it hides little of what lies behind.
                const int top = h - kStandingFigureHeight;
                constexpr uint32_t kHairColour = 0xFF5A3018u;
                c.FillEllipse(w / 2, h, w * 3 / 10, kStandingFigureHeight * 55 / 100, col);
                // Her hair falls behind her head to her shoulders, with a fringe over the brow.
                if (look.female) {
                    const int headY = top + kStandingFigureHeight * 30 / 100, side = w / 9 + 4;
                    c.FillEllipse(w / 2, headY, side, kStandingFigureHeight / 5 + 3, kHairColour);
                    c.FillRect(w / 2 - side, headY, 8, kStandingFigureHeight / 4, kHairColour);
                    c.FillRect(w / 2 + side - 8, headY, 8, kStandingFigureHeight / 4, kHairColour);
                }
                c.FillEllipse(w / 2, top + kStandingFigureHeight * 30 / 100, w / 9, kStandingFigureHeight / 5, 0xFFF0C8A0u);
                c.FillEllipse(w / 2, top + kStandingFigureHeight * 14 / 100, w / 8, kStandingFigureHeight / 9,
                              kHairColour);
                const int eyeY = top + kStandingFigureHeight * 30 / 100;
                c.FillRect(w / 2 - w / 20 - 2, eyeY, 3, 3, 0xFF202020u);
                c.FillRect(w / 2 + w / 20 - 1, eyeY, 3, 3, 0xFF202020u);
                c.Line(w / 2 - 4, eyeY + 9, w / 2 + 4, eyeY + 9, 0xFF9A3030u);
                break;
            }
            c.Fill(Shade(col, 120) | 0xFF000000u);
            c.FillEllipse(w / 2, h + h / 8, w * 4 / 10, h / 2, col);
            // Hair of a colour of its own for each character: long behind the head for a woman, a short
            // crop over the top of it for a man.
            static constexpr uint32_t kHair[] = {0xFF3A2414u, 0xFF6B3A1Eu, 0xFF1E1A18u, 0xFFB8862Eu,
                                                 0xFF8E3B1Bu};
            const uint32_t hair = kHair[((look.colour >> 3) ^ (look.colour >> 13) ^ (look.colour >> 19)) % 5];
            if (look.female)
                c.FillEllipse(w / 2, h * 42 / 100, w * 27 / 100, h * 31 / 100, hair);
            else
                c.FillEllipse(w / 2, h * 33 / 100, w / 5 + 2, h / 4 + 2, hair);
            c.FillEllipse(w / 2, h * 4 / 10, w / 5, h / 4, 0xFFF0C8A0u);
            if (look.female) c.FillEllipse(w / 2, h * 21 / 100, w * 19 / 100, h * 8 / 100, hair);
            c.FillRect(w / 2 - w / 10, h * 36 / 100, w / 20, h / 20, 0xFF202020u);
            c.FillRect(w / 2 + w / 20, h * 36 / 100, w / 20, h / 20, 0xFF202020u);
            if (frameCount > 1 && frame % 4 >= 2)
                c.FillRect(w / 2 - w / 14, h * 52 / 100, w / 7, h / 30 + 1, 0xFF802020u);
            c.FrameRect(0, 0, w, h, 2, 0xFFFFFFFFu);
            NameLabel(c, {2, h - 18, w - 4, 16}, look.label, 0xFFFFFFFFu);
            break;
        }
        case LookKind::Icon:
            PaintIcon(c, look);
            break;
        case LookKind::Effect:
            PaintEffect(c, look, frame, frameCount);
            break;
        case LookKind::Environment: {
            if (look.width == 58 && look.height == 36) {
                c.FillDiamond(0, 0, w, h, look.colour);
                c.FillRect(w / 2 - 8, h / 2 - 1, 16, 2, 0xFFE0E0E0u);
            } else {
                c.FillEllipse(w / 2, h - 6, w / 3, 5, 0x50000000u);
                c.FillRect(w / 2 - 3, h / 2, 6, h / 2 - 6, Shade(look.colour, 130));
                c.FillEllipse(w / 2, h / 3, w / 2 - 4, h / 3 - 2, look.colour);
            }
            break;
        }
        case LookKind::Bag: {
            c.FillRect(2, 6, w - 4, h - 7, look.colour);
            c.FrameRect(5, 1, w - 10, 7, 2, Shade(look.colour, 140));
            break;
        }
        case LookKind::Interface:
            PaintInterface(c, look);
            break;
        case LookKind::CatalogTab: {
            Canvas face(w - 2 * kTabClearSide, h);
            PaintInterface(face, look);
            c.Paste(face, kTabClearSide, 0);
            break;
        }
        case LookKind::LowerHud:
        case LookKind::UpperHud:
            PaintHudPanel(c, look);
            break;
        case LookKind::Plate:
            PaintPlate(c, look);
            break;
        case LookKind::CheckBox:
            PaintCheckBox(c, look);
            break;
        case LookKind::WindowPiece:
            PaintWindowPiece(c, look);
            break;
        case LookKind::Tab:
            PaintTab(c, look);
            break;
        case LookKind::HudButton:
            PaintHudButton(c, look);
            break;
        case LookKind::GoalMark:
            PaintGoalMark(c, look);
            break;
        case LookKind::Cloud:
            PaintCloud(c);
            break;
        case LookKind::MapPawn:
            PaintMapPawn(c);
            break;
        case LookKind::MapPoint:
            PaintMapPoint(c, look);
            break;
        case LookKind::Door:
            PaintDoor(c);
            break;
        case LookKind::TooltipPiece:
            PaintTooltipPiece(c, look);
            break;
        case LookKind::TooltipRule:
            PaintTooltipRule(c);
            break;
        case LookKind::TabsNotice:
            PaintTabsNotice(c);
            break;
        case LookKind::Logo:
            PaintLogo(c, look);
            break;
        case LookKind::ColourTag:
            PaintColourTag(c);
            break;
        case LookKind::WarningPiece:
            PaintWarningPiece(c, look);
            break;
        case LookKind::PointerArrow:
            PaintPointerArrow(c);
            break;
        case LookKind::ScrollArrow:
            PaintScrollArrow(c, look);
            break;
        case LookKind::SliderThumb:
            PaintSliderThumb(c, look);
            break;
        case LookKind::ScrollTrack:
            PaintScrollTrack(c, look);
            break;
        case LookKind::MoodBar:
            PaintMoodBar(c, look);
            break;
        case LookKind::MoodFace:
            PaintMoodFace(c, look);
            break;
        case LookKind::ShopSign:
            PaintShopSign(c, look);
            break;
        case LookKind::ClockDial:
            PaintClockDial(c, frame, frameCount);
            break;
        case LookKind::ClockHand:
            PaintClockHand(c);
            break;
        case LookKind::ProgressClock:
            PaintProgressClock(c, look, frame, frameCount);
            break;
        case LookKind::DoneFlash:
            PaintDoneFlash(c, frame, frameCount);
            break;
        case LookKind::StockSign:
            PaintStockSign(c, look);
            break;
        case LookKind::WordSign:
            PaintWordSign(c, look);
            break;
        case LookKind::ScreenGlare:
            PaintScreenGlare(c);
            break;
        case LookKind::FieldBorder:
            PaintFieldBorder(c, look);
            break;
        case LookKind::ColourPanel:
            PaintColourPanel(c, look);
            break;
        case LookKind::GroupBorder:
            PaintGroupBorder(c, look);
            break;
        case LookKind::SoftShadow:
            PaintSoftShadow(c);
            break;
        default:
            if (look.state == LookState::Mask)
                PaintObjectMask(c, look, frame, frameCount);
            else
                PaintObject(c, look, frame, frameCount);
            break;
    }
    return c;
}

}  // namespace mkdata
