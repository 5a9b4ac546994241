#include "mkdata/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "mkdata/face.h"
#include "mkdata/file_names.h"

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
    {"enabled_tab_2_3", 474, 6},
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
    {"menu_color_panel01", 200, 60},
    {"menu_color_panel03", 200, 60},
    {"menu_color_panel04", 200, 60},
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

    if (StartsWith(s, "back0") || s == "loading" || StartsWith(s, "menu_map0") || s == "menu_ornament01") {
        look.kind = LookKind::Background;
        look.width = 800;
        look.height = 600;
        look.colour = 0xFF000000u | static_cast<uint32_t>(0x203050 + (s.back() - '0') * 0x0A0C04);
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
    if (StartsWith(base, "menu_target_type") || StartsWith(base, "menu_target_yes") ||
        StartsWith(base, "menu_target_no"))
        look.width = look.height = 32;
    if (StartsWith(base, "money_text_pict")) look.width = 32, look.height = 32;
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
    if (StartsWith(base, "free0") || StartsWith(base, "busy0")) {
        look.width = look.height = 24;
        look.colour = StartsWith(base, "free") ? 0xFF30C030u : 0xFFD03030u;
    }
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
        c.FillTriangle(cx, h * 3 / 10 - bob, cx - 13, h * 7 / 10 - bob, cx + 13, h * 7 / 10 - bob,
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
    switch (look.kind) {
        case LookKind::Shelf: {
            int top = h / 6;
            c.FillRect(bodyX, top, bodyW, baseY + tileH / 2 - top, col);
            for (int y = top + 10; y < baseY + tileH / 2 - 4; y += 14) {
                c.FillRect(bodyX + 3, y, bodyW - 6, 3, dark);
                for (int x = bodyX + 6; x < bodyX + bodyW - 8; x += 9) c.FillRect(x, y - 7, 6, 7, light);
            }
            break;
        }
        case LookKind::Rack: {
            int top = h / 5;
            c.FillRect(bodyX, top, bodyW, 4, dark);
            c.FillRect(bodyX, top, 4, baseY + tileH / 2 - top, dark);
            c.FillRect(bodyX + bodyW - 4, top, 4, baseY + tileH / 2 - top, dark);
            for (int x = bodyX + 8; x < bodyX + bodyW - 10; x += 10)
                c.FillTriangle(x + 4, top + 4, x - 2, top + 40, x + 10, top + 40, col);
            break;
        }
        case LookKind::Desk: {
            int top = baseY - 10;
            c.FillRect(bodyX - 10, top, bodyW + 20, tileH / 2 + 10, col);
            c.FillRect(bodyX - 10, top, bodyW + 20, 5, light);
            c.FillRect(bodyX + bodyW - 24, top - 16, 18, 16, 0xFF404040u);
            break;
        }
        case LookKind::FittingRoom: {
            int top = h / 8;
            c.FillRect(bodyX, top, bodyW, baseY + tileH / 2 - top, dark);
            c.FillRect(bodyX + 4, top + 6, bodyW - 8, baseY + tileH / 2 - top - 8, col);
            for (int x = bodyX + 8; x < bodyX + bodyW - 6; x += 6)
                c.FillRect(x, top + 6, 2, baseY + tileH / 2 - top - 8, light);
            break;
        }
        case LookKind::Device: {
            int top = h / 3;
            c.FillRect(bodyX + 6, top, bodyW - 12, baseY + tileH / 2 - top, col);
            c.FillRect(bodyX + 12, top + 6, bodyW - 24, 20,
                       frameCount > 1 && frame % 2 ? light : 0xFF102030u);
            break;
        }
        case LookKind::FloorCovering:
            c.FillDiamond(0, 0, w, h, col);
            c.FillDiamond(w / 4, h / 4, w / 2, h / 2, light);
            break;
        case LookKind::WallCovering:
            c.FillTriangle(0, h - 18, w - 1, h - 36, w - 1, 0, col);
            c.FillTriangle(0, h - 18, 0, 18, w - 1, 0, col);
            c.FillRect(w / 2 - 8, h / 3, 16, 20, light);
            break;
        default: {  // decorations
            c.FillRect(w / 2 - 4, h / 2, 8, baseY + tileH / 2 - h / 2, dark);
            c.FillEllipse(w / 2, h / 2, w / 5, h / 5, col);
            c.FillEllipse(w / 2 - 4, h / 2 - 4, w / 12, h / 12, light);
            break;
        }
    }
    // Which of the four views this is: a bright corner mark.
    if (look.direction >= 0 && look.kind != LookKind::FloorCovering && look.kind != LookKind::WallCovering) {
        int mx = (look.direction == 0 || look.direction == 2) ? 4 : w - 12;
        int my = look.direction < 2 ? 4 : 14;
        c.FillRect(mx, my, 8, 8, 0xFFFFFFFFu);
    }
    // Animated objects move a marker along the bottom.
    if (frameCount > 1) {
        int x = (w - 8) * frame / std::max(frameCount - 1, 1);
        c.FillRect(x, h - 6, 8, 4, 0xFFFFFF00u);
    }
    if (!look.label.empty() && look.kind != LookKind::FloorCovering && h >= 60)
        DrawLabel(c, 0, 0, w, 16, look.label, 0xFFFFFFFFu);
}

void PaintInterface(Canvas& c, const SpriteLook& look) {
    int w = c.Width(), h = c.Height();
    uint32_t col = Tint(look.colour, look.state);
    if (w <= 8 || h <= 8) {
        c.Fill(Shade(col, 360));
        return;
    }
    c.Gradient(0, 0, w, h, Shade(col, 330), Shade(col, 200));
    int border = std::max(1, std::min(w, h) / 16);
    c.FrameRect(0, 0, w, h, std::min(border, 3), Shade(col, 420));
    if (look.state == LookState::Focus) c.FrameRect(0, 0, w, h, 2, 0xFFFFFF00u);
    if (h >= 12 && w >= 24 && !look.label.empty()) DrawLabel(c, 2, 1, w - 4, h - 2, look.label, 0xFFFFFFFFu);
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
    DrawLabel(c, 300, look.kind == LookKind::LowerHud ? 72 : 2, 200, 30, look.label, 0xFFFFFFFFu);
    // The HUD buttons have no picture of their own at rest: the panel shows them (screen rectangles).
    struct Plate {
        int x, y, w, h;
        const char* label;
    };
    static constexpr Plate kLowerPlates[] = {
        {13, 379, 56, 56, "discard"}, {14, 444, 62, 62, "rotate"}, {14, 518, 68, 68, "hammer"},
        {624, 447, 28, 30, "pause"},  {650, 439, 44, 46, "play"},  {692, 447, 28, 30, "fast"},
        {96, 514, 20, 56, "prev"},    {596, 514, 20, 56, "next"}};
    static constexpr Plate kUpperPlates[] = {{733, 12, 56, 56, "exit"}};
    const bool lowerPanel = look.kind == LookKind::LowerHud;
    const int top = lowerPanel ? 600 - h : 0;
    for (const Plate& p : lowerPanel ? std::vector<Plate>(std::begin(kLowerPlates), std::end(kLowerPlates))
                                     : std::vector<Plate>(std::begin(kUpperPlates), std::end(kUpperPlates))) {
        const uint32_t face = Shade(look.colour, 260);
        c.FillRect(p.x, p.y - top, p.w, p.h, face);
        c.FrameRect(p.x, p.y - top, p.w, p.h, 2, rim);
        DrawLabel(c, p.x + 2, p.y - top + 2, p.w - 4, p.h - 4, p.label, 0xFFD0D8E0u);
    }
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
            c.FillTriangle(1, 1, 1, 19, 14, 14, 0xFF101010u);
            c.FillRect(6, 13, 4, 9, 0xFF101010u);
            c.FillTriangle(2, 2, 2, 17, 12, 13, 0xFFFFFFFFu);
            c.FillRect(7, 14, 2, 7, 0xFFFFFFFFu);
            break;
        case LookKind::Background: {
            c.Gradient(0, 0, w, h, Shade(look.colour, 300), Shade(look.colour, 120));
            for (int y = 0; y < h; y += 50) c.FillRect(0, y, w, 1, 0x20FFFFFFu);
            for (int x = 0; x < w; x += 50) c.FillRect(x, 0, 1, h, 0x20FFFFFFu);
            // A faint name in the top corner, clear of the loading text along the bottom.
            DrawLabel(c, 6, 4, 120, 18, look.label, 0x60FFFFFFu);
            break;
        }
        case LookKind::Digit: {
            DrawLabel(c, 0, 0, w, h, look.label, 0xFFFFFFFFu);
            break;
        }
        case LookKind::Customer:
            PaintFigure(c, look, frame, frameCount);
            break;
        case LookKind::Portrait: {
            uint32_t col = Tint(look.colour, look.state);
            c.Fill(Shade(col, 120) | 0xFF000000u);
            c.FillEllipse(w / 2, h + h / 8, w * 4 / 10, h / 2, col);
            c.FillEllipse(w / 2, h * 4 / 10, w / 5, h / 4, 0xFFF0C8A0u);
            c.FillRect(w / 2 - w / 10, h * 36 / 100, w / 20, h / 20, 0xFF202020u);
            c.FillRect(w / 2 + w / 20, h * 36 / 100, w / 20, h / 20, 0xFF202020u);
            if (frameCount > 1 && frame % 4 >= 2)
                c.FillRect(w / 2 - w / 14, h * 52 / 100, w / 7, h / 30 + 1, 0xFF802020u);
            c.FrameRect(0, 0, w, h, 2, 0xFFFFFFFFu);
            DrawLabel(c, 2, h - 18, w - 4, 16, look.label, 0xFFFFFFFFu);
            break;
        }
        case LookKind::Icon: {
            uint32_t col = Tint(look.colour, look.state);
            if (look.state == LookState::Mask) {
                c.FillEllipse(w / 2, h / 2, w / 3, h / 3, 0xFFFFFFFFu);
                break;
            }
            c.FillRect(2, 2, w - 4, h - 4, Shade(col, 140));
            c.FillEllipse(w / 2, h / 2 - 4, w / 3, h / 3, col);
            c.FrameRect(0, 0, w, h, 2, look.state == LookState::Hover ? 0xFFFFFF80u : 0xFFC0C0C0u);
            DrawLabel(c, 2, h - 18, w - 4, 16, look.label, 0xFFFFFFFFu);
            break;
        }
        case LookKind::Effect: {
            int r = std::max(2, (w / 2 - 2) * (frameCount > 1 ? (frame % 10 + 5) : 10) / 15);
            c.FillEllipse(w / 2, h / 2, r, r, (look.colour & 0x00FFFFFFu) | 0x60000000u);
            c.FillEllipse(w / 2, h / 2, r / 2, r / 2, look.colour);
            break;
        }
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
        default: {
            SpriteLook l = look;
            if (look.state == LookState::Mask) l.colour = 0xFFFFFFFFu;
            PaintObject(c, l, frame, frameCount);
            break;
        }
    }
    return c;
}

}  // namespace mkdata
