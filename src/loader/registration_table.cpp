// The registration list as data, and the walker that expands it.
//
// A group is one printf-style name pattern with up to three nested placeholders (outermost first), or one
// of the shop-object shapes whose names follow the object grammar. Each %s of a pattern takes the current
// item of the axis whose argPos names it; numbered axes give two-digit numbers. A run of the list may take
// several groups where its arguments or its stored-id table change part way.
#include "loader/registration_table.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "game/stored_sprite_ids.h"

namespace {

using Kind = RegistrationKind;

// One placeholder of a pattern: a word list, or the numbers first..last as two digits.
struct Axis {
    // A word axis sets words and count and leaves first and last at their defaults; a number axis
    // leaves words null and uses first..last inclusive. Token chooses between them by whether
    // words is null.
    const char* const* words = nullptr;
    int16_t count = 0;
    int16_t first = 0;
    int16_t last = -1;
    int8_t argPos = -1;  // -1: unused

    constexpr bool Used() const { return argPos >= 0; }
    // The number of items this axis contributes to its loop. An unused axis counts as 1, so the
    // nested loops of ExpandPattern still run once through it; Nums(1, 5) gives 5 - 1 + 1 = 5, and
    // a Slice gives its end minus begin.
    constexpr int Size() const {
        if (!Used()) return 1;
        return words != nullptr ? count : last - first + 1;
    }
};

// argPos is the pattern field the number fills, counting the pattern's %s from 0, so Nums(1, 5, 0)
// with Words(kStateHE, 1) makes the number the first %s and the state the second.
constexpr Axis Nums(int first, int last, int argPos = 0) {
    return Axis{nullptr, 0, static_cast<int16_t>(first), static_cast<int16_t>(last),
                static_cast<int8_t>(argPos)};
}

// Takes the count from the array's own length, so adding a word to a list needs no other change.
template <std::size_t N>
constexpr Axis Words(const char* const (&words)[N], int argPos = 0) {
    return Axis{words, static_cast<int16_t>(N), 0, -1, static_cast<int8_t>(argPos)};
}

// Points at a sub-range of a word list without copying it: Slice(kIcons, 1, kIconCount) starts at
// store_clothes01 and has 61 - 1 = 60 items, leaving cash_desk01 to its own One entry.
constexpr Axis Slice(const char* const* words, int begin, int end, int argPos = 0) {
    return Axis{words + begin, static_cast<int16_t>(end - begin), 0, -1, static_cast<int8_t>(argPos)};
}

// A shop object in a view run: OBJ_VIEW.png, then its colour companion OBJ_VIEW_color.png.
struct ShopView {
    const char* object;
    int16_t frames = 1;       // 0: only the colour sprite exists in this view
    int16_t colorFrames = 0;  // 0: no colour companion
    // Copied into both the base and the colour entry of the object; cash_desk01 is the only object
    // that sets it, in either view list.
    int8_t preload = 0;
    bool rotated = true;  // also has a _rotated view
};

// A shop object of the second series: its views, then its three catalogue icons.
struct SeriesObject {
    const char* object;
    int16_t frames;    // of _standart and _rotated
    int16_t frames2;   // of _stand2 and _rot2
    int8_t views = 4;  // 2: only _standart and _rotated
};

// Selects which Expander routine turns a group into entries; only Pattern uses pattern, axes and
// ids, while ShopViews and Series take their names from views or series, and Environment from the
// global environment name table.
enum class Shape : uint8_t { Pattern, ShopViews, Series, Environment };

struct Group {
    uint8_t run = 0;
    Kind kind = Kind::AlphaTexture;
    Shape shape = Shape::Pattern;
    const char* pattern = nullptr;
    Axis axes[3] = {};
    int16_t frames = 1;
    // When set, an entry's frameCount comes from outerFrames[i], where i is the outermost loop's
    // index, and only for animation groups; the array must have at least axes[0].Size() items. For
    // run 49, i runs over kActions, so every walk sprite gets 30 frames and every action1 sprite
    // 25.
    const int16_t* outerFrames = nullptr;  // frame count per item of the outermost axis
    int8_t preload = 1;
    int8_t partKind = kPartsAsAlphaTextures;
    int32_t* ids = nullptr;  // entry i of the group stores its id at ids[i]
    // ShopViews and Series shapes.
    const ShopView* views = nullptr;
    const SeriesObject* series = nullptr;
    int16_t objectCount = 0;
    const char* viewSuffix = nullptr;
    bool rotatedOnly = false;  // ShopViews: skip the objects without a _rotated view
    // Blank plain texture.
    int16_t width = 0;
    int16_t height = 0;
    // These reach only RegisterTexture; BackgroundTexture is the only group that changes them, to
    // useFile 0, 800 by 600 and the LevelBackground fill.
    int8_t useFile = 1;
    TextureFill fill = TextureFill::None;
};

// How the entries of a group load: preloaded or not, their frame count and, for animations cut into
// parts, what kind of texture each part becomes.
struct Load {
    // Built positionally at the call sites: {1, 58} is preloaded with 58 frames, {0} is not
    // preloaded and has one frame, and {1, 37, kPartsAsPlainTextures} also changes the part kind.
    int preload = 1;
    int frames = 1;
    int partKind = kPartsAsAlphaTextures;
};

// A single name, optionally kept in one id variable.
constexpr Group One(int run, Kind kind, const char* name, int32_t* id = nullptr, const Load& load = {}) {
    // One leaves every axis unused, so ExpandPattern runs once and formats the name with three
    // empty arguments; a name without a % comes out unchanged, and with id set the single entry
    // stores its id at id[0].
    const int preload = load.preload, frames = load.frames, partKind = load.partKind;
    Group g;
    g.run = static_cast<uint8_t>(run);
    g.kind = kind;
    g.pattern = name;
    g.ids = id;
    g.preload = static_cast<int8_t>(preload);
    g.frames = static_cast<int16_t>(frames);
    g.partKind = static_cast<int8_t>(partKind);
    return g;
}

// The axes of a pattern's names, in the order of the pattern's own fields.
struct Axes {
    Axis a;
    Axis b = {};
    Axis c = {};
};

// Where a group keeps its ids (entry i at ids[i]), whether it is preloaded and its frame count.
struct Keep {
    // Unlike Load, Keep has no part kind, so Many groups always keep the default
    // kPartsAsAlphaTextures; {nullptr, 0} registers the entries without preloading and without
    // storing ids.
    int32_t* ids = nullptr;
    int preload = 1;
    int frames = 1;
};

// Copies the three axes in the order given; axes left out stay unused (argPos -1) and contribute a
// single pass.
constexpr Group Many(int run, Kind kind, const char* pattern, const Axes& axes, const Keep& keep = {}) {
    const Axis a = axes.a, b = axes.b, c = axes.c;
    int32_t* ids = keep.ids;
    const int preload = keep.preload, frames = keep.frames;
    Group g;
    g.run = static_cast<uint8_t>(run);
    g.kind = kind;
    g.pattern = pattern;
    g.axes[0] = a;
    g.axes[1] = b;
    g.axes[2] = c;
    g.ids = ids;
    g.preload = static_cast<int8_t>(preload);
    g.frames = static_cast<int16_t>(frames);
    return g;
}

// Attaches per-outer-item frame counts after Many, since Keep carries only one frame count for the
// whole group.
constexpr Group WithOuterFrames(Group g, const int16_t* outerFrames) {
    g.outerFrames = outerFrames;
    return g;
}

// Every ShopViews group is an animation group; the view suffix follows each object name, and with
// rotatedOnly set the objects whose rotated flag is false are skipped.
template <std::size_t N>
constexpr Group Views(int run, const ShopView (&views)[N], const char* suffix, bool rotatedOnly) {
    Group g;
    g.run = static_cast<uint8_t>(run);
    g.kind = Kind::Animation;
    g.shape = Shape::ShopViews;
    g.views = views;
    g.objectCount = static_cast<int16_t>(N);
    g.viewSuffix = suffix;
    g.rotatedOnly = rotatedOnly;
    return g;
}

// Covers objects[begin] up to but not including objects[end]; preload is 0, so every view and icon
// of the slice is registered without preloading.
constexpr Group SeriesSlice(int run, const SeriesObject* objects, int begin, int end) {
    Group g;
    g.run = static_cast<uint8_t>(run);
    g.kind = Kind::Animation;
    g.shape = Shape::Series;
    g.series = objects + begin;
    g.objectCount = static_cast<int16_t>(end - begin);
    g.preload = 0;
    return g;
}

// ---------------------------------------------------------------------------------------------------------
// Word lists.

constexpr const char* kStateHE[] = {"", "_h", "_e"};
// Each state list starts with an empty string, so the first item of the axis yields the plain
// name: run 8 makes button_down02.bmp, then button_down02_p.bmp and button_down02_e.bmp.
constexpr const char* kStatePE[] = {"", "_p", "_e"};
constexpr const char* kStateH[] = {"", "_h"};
constexpr const char* kTabStates[] = {"", "_p", "_e", "_back"};
constexpr const char* kColorSuffix[] = {"", "_color"};
constexpr const char* kAllViews[] = {"standart", "rotated", "stand2", "rot2"};
constexpr const char* kDirsBag[] = {"ru", "rd", "ld", "lu"};
constexpr const char* kDirs[] = {"rd", "ru", "ld", "lu"};
// A word list rather than Nums, since the sequence leaves out 03 to 06; run 28 makes
// wallpaper01_01.png, wallpaper01_01_color.png, wallpaper01_02.png and so on, 9 × 6 × 2 = 108
// entries.
constexpr const char* kWallNumbers[] = {"01", "02", "07", "08", "09", "10"};

constexpr const char* kFreeBusy[] = {"free01.png", "free02.png", "busy01.png", "busy02.png"};
constexpr const char* kListBoxes[] = {"menu_list_box01.png", "menu_list_box02.png", "menu_panel_edit01.png"};
constexpr const char* kBars[] = {"bar02.bmp", "bar02_p.bmp", "bar03.bmp", "bar03_p.bmp"};
constexpr const char* kArrowButtons[] = {"button_down02", "button_up02", "button_down01", "button_up01"};
constexpr const char* kSliders[] = {"slider02.bmp",   "slider02_p.bmp",      "slider02_e.bmp", "slider01.bmp",
                                    "slider01_p.bmp", "enabled_tab_2_3.bmp", "menu_line01.bmp"};
constexpr const char* kMenuTabs[] = {"menu_tab01", "menu_tab02", "menu_tab03"};
constexpr const char* kTutorButtons05[] = {"menu_tutor_button05.bmp", "menu_tutor_button05_h.bmp"};

// Catalogue icons of the first series of shop objects.
constexpr const char* kIcons[] = {
    "cash_desk01",     "store_clothes01", "store_boot01", "store_hat01", "fit_clothes01", "fit_boot01",
    "fit_hat01",       "tvset01",         "tvset02",      "flower01",    "flower02",      "flower03",
    "picture01",       "stereo01",        "stereo02",     "soda01",      "cofe01",        "store_clothes02",
    "store_clothes03", "store_boot02",    "store_boot03", "store_hat02", "store_hat03",   "carpet01",
    "carpet02",        "carpet03",        "carpet04",     "carpet05",    "floor01",       "floor02",
    "floor03",         "floor04",         "floor11",      "floor12",     "floor13",       "floor14",
    "floor15",         "floor16",         "floor17",      "wallpaper01", "wallpaper02",   "wallpaper03",
    "wallpaper04",     "wallpaper05",     "wallpaper06",  "wallpaper07", "wallpaper08",   "wallpaper09",
    "window02",        "window03",        "window04",     "window05",    "painting01",    "painting02",
    "painting03",      "light01",         "light02",      "light03",     "store_book01",  "store_book02",
    "store_book03",
};
// kIconCount bounds the Slices of runs 24 to 26; a change to the list's length fails to compile at
// the static_assert below.
constexpr int kIconCount = static_cast<int>(std::size(kIcons));
// 39 is the index of wallpaper01, so run 26 gives the _e icons of items 1 to 38, then
// window01_e.png, then items 39 to 60.
constexpr int kFirstWallpaperIcon = 39;  // "window01_e.png" goes in before the wallpaper icons' _e
static_assert(kIconCount == 61);

constexpr const char* kColorIcons[] = {
    "fit_boot01",  "fit_clothes01", "carpet01",    "carpet02",    "carpet03",    "carpet04",    "carpet05",
    "window04",    "floor01",       "floor02",     "floor03",     "floor04",     "floor11",     "floor12",
    "floor13",     "floor14",       "floor15",     "floor16",     "floor17",     "wallpaper01", "wallpaper02",
    "wallpaper03", "wallpaper04",   "wallpaper05", "wallpaper06", "wallpaper07", "wallpaper08", "wallpaper09",
};

constexpr const char* kCharacters[] = {
    "asia01",        "biker01",     "sportsman01", "businessman01", "scientist01",
    "soldier01",     "man_white01", "worker01",    "woman_black01", "businesswoman01",
    "cheerleader01", "model01",     "oldwomam01",  "police01",      "womanwite01",
};
constexpr const char* kCharacterMenus[] = {"_menu", "_menu_h", "_picture"};
constexpr const char* kActions[] = {"walk", "stand1", "stand2", "stand3", "action1"};
// Parallel to kActions and indexed by the outer axis of run 49: 5 counts for 5 actions.
constexpr int16_t kActionFrames[] = {30, 11, 10, 20, 25};
constexpr const char* kAction8Characters[] = {"model01", "oldwomam01"};

// One count per outer item of its group: three for cash_desk01_anim01 to 03, four for the diamond
// sections 01 to 04 (the first a single frame), and fourteen for menu_tutor01 to 14.
constexpr int16_t kCashDeskAnimFrames[] = {27, 28, 72};
constexpr int16_t kDiamondSectionFrames[] = {1, 27, 28, 72};
constexpr int16_t kTutorFrames[] = {40, 25, 20, 10, 10, 5, 10, 15, 25, 10, 10, 10, 15, 25};

// Shop objects in the _standart and _rotated views, in list order.
constexpr ShopView kFirstViews[] = {
    {.object = "cash_desk01", .preload = 1},
    {.object = "store_clothes01", .frames = 11},
    {.object = "store_boot01", .frames = 7},
    {.object = "store_hat01", .frames = 7},
    {.object = "fit_clothes01", .colorFrames = 11},
    {.object = "fit_boot01", .colorFrames = 1},
    {.object = "fit_hat01"},
    {.object = "tvset01", .frames = 50},
    {.object = "tvset02", .frames = 50},
    {.object = "flower01"},
    {.object = "flower02"},
    {.object = "flower03"},
    {.object = "picture01"},
    {.object = "stereo01"},
    {.object = "stereo02"},
    {.object = "soda01"},
    {.object = "cofe01"},
    {.object = "store_clothes03", .frames = 5},
    {.object = "store_clothes02", .frames = 8},
    {.object = "store_boot03", .frames = 4},
    {.object = "store_boot02", .frames = 10},
    {.object = "store_hat03", .frames = 11},
    {.object = "store_hat02", .frames = 4},
    {.object = "carpet01", .colorFrames = 1},
    {.object = "carpet02", .colorFrames = 1},
    {.object = "carpet03", .colorFrames = 1, .rotated = false},
    {.object = "carpet04", .colorFrames = 1},
    {.object = "carpet05", .colorFrames = 1},
    {.object = "floor01", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor02", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor03", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor04", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor05", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor06", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor07", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor08", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor09", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor10", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor11", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor12", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor13", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor14", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor15", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor16", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "floor17", .frames = 0, .colorFrames = 1, .rotated = false},
    {.object = "window02"},
    {.object = "window03"},
    {.object = "window04", .colorFrames = 1},
    {.object = "window05"},
    {.object = "painting01"},
    {.object = "painting02"},
    {.object = "painting03"},
    {.object = "light01"},
    {.object = "light02"},
    {.object = "light03"},
    {.object = "store_book01", .frames = 5},
    {.object = "store_book02", .frames = 8},
    {.object = "store_book03", .frames = 11},
};

// Shop objects in the _stand2 and _rot2 views, in list order.
constexpr ShopView kSecondViews[] = {
    {.object = "cash_desk01", .preload = 1},
    {.object = "store_clothes02", .frames = 8},
    {.object = "flower01"},
    {.object = "flower02"},
    {.object = "flower03"},
    {.object = "fit_clothes01", .colorFrames = 1},
    {.object = "fit_boot01", .colorFrames = 1},
    {.object = "fit_hat01"},
    {.object = "tvset01"},
    {.object = "tvset02"},
    {.object = "picture01"},
    {.object = "stereo01"},
    {.object = "stereo02"},
    {.object = "soda01"},
    {.object = "cofe01"},
    {.object = "store_boot01", .frames = 7},
    {.object = "store_boot02", .frames = 10},
    {.object = "store_boot03", .frames = 4},
    {.object = "store_hat03", .frames = 11},
};

// The second series of shop objects; the sections of store_diamond01 follow its icons.
constexpr SeriesObject kSeries[] = {
    {"store_toy01", 5, 5},     {"store_toy02", 8, 8},     {"store_toy03", 11, 11},
    {"store_sport01", 4, 4},   {"store_sport02", 6, 6},   {"store_sport03", 8, 8},
    {"store_fashion01", 3, 3}, {"store_fashion02", 5, 5}, {"store_fashion03", 7, 7},
    {"fountain01", 1, 1, 2},   {"fountain02", 20, 20},    {"fountain03", 20, 20},
    {"juke_box01", 1, 1},      {"store_diamond01", 6, 6}, {"statue01", 1, 1},
    {"statue02", 1, 1},        {"statue03", 1, 1},        {"tree01", 1, 1},
    {"tree02", 1, 1},          {"tree03", 1, 1},          {"magazine01", 1, 1},
    {"suitcase01", 4, 4},      {"suitcase02", 6, 6},      {"suitcase03", 9, 9},
    {"bycicle01", 4, 4},       {"outdoor01", 6, 6},       {"music01", 4, 4},
    {"music02", 6, 6},         {"music03", 8, 8},         {"picture02", 1, 1},
    {"picture03", 1, 1},       {"sunglass01", 7, 7},      {"store_clock01", 6, 6},
    {"store_clock02", 8, 8},   {"store_clock03", 10, 10}, {"tv03", 51, 1},
    {"stereo03", 1, 1},        {"donut01", 1, 1},         {"gum01", 1, 1},
    {"seat01", 1, 1},          {"water_cooler01", 1, 1},  {"ice_cream01", 1, 1},
    {"game01", 1, 1},          {"aqua01", 20, 20},        {"aqua02", 20, 20},
    {"aqua03", 20, 20},
};
// kSeries is split at kAfterDiamond = 14, the index just past store_diamond01 (index 13), so the
// first SeriesSlice ends with store_diamond01's views and icons, its section group follows, and
// the second slice resumes at statue01.
constexpr int kSeriesCount = static_cast<int>(std::size(kSeries));
constexpr int kAfterDiamond = 14;  // the objects after store_diamond01 and its sections
static_assert(kSeriesCount == 46);

// One-letter kind names that keep the rows of kGroups short.
constexpr Kind A = Kind::Animation;
constexpr Kind M = Kind::AlphaTexture;
constexpr Kind T = Kind::PlainTexture;

// A plain texture with useFile 0, 800 by 600 and the LevelBackground fill; as a One group it runs
// once and its name has no %, so its single entry is named BackgroundTexture01 and keeps no id.
constexpr Group BackgroundTexture() {
    Group g = One(52, T, "BackgroundTexture01");
    g.useFile = 0;
    g.width = 800;
    g.height = 600;
    g.fill = TextureFill::LevelBackground;
    return g;
}

// Only run and kind matter here; ExpandEnvironment ignores pattern, axes and ids and takes its
// names and id slots from the global environment tables instead.
constexpr Group Environment() {
    Group g;
    g.run = 36;
    g.kind = M;
    g.shape = Shape::Environment;
    return g;
}

// ---------------------------------------------------------------------------------------------------------
// The list.

// Not constexpr: the kept ids point into the services object, which is made when the program starts.
const Group kGroups[] = {
    // Interface textures.
    One(1, T, "black01.bmp", &GetServices().sprites.black01),
    One(2, M, "black02.bmp", &GetServices().sprites.black02),
    Many(3, M, "menu_sel_button%s%s.bmp", {Words(kStateHE, 1), Nums(1, 5, 0)}),
    Many(4, M, "%s", {Words(kFreeBusy)}, {GetServices().sprites.freeBusy.data()}),
    One(5, M, "menu_selection_lb01.bmp", &GetServices().sprites.menuSelectionLb01),
    Many(6, M, "%s", {Words(kListBoxes)}),
    Many(7, M, "%s", {Words(kBars)}),
    Many(8, M, "%s%s.bmp", {Words(kArrowButtons, 0), Words(kStatePE, 1)}),
    Many(9, M, "check_box%s%s.bmp", {Nums(1, 4, 0), Words(kStateHE, 1)}),
    Many(10, M, "%s", {Words(kSliders)}),
    Many(11, T, "back%s.jpg", {Nums(1, 5)}, {GetServices().sprites.back.data()}),
    Many(11, T, "back%s.jpg", {Nums(6, 7)}, {GetServices().sprites.back.data() + 5, 0}),

    // Game interface sprites.
    One(12, A, "heart01.bmp", &GetServices().sprites.heart01),
    One(12, A, "thunder01.bmp", &GetServices().sprites.thunder01, {1, 58}),
    Many(13, M, "reload%s.bmp", {Nums(1, 3)}, {GetServices().sprites.reload.data()}),
    Many(13, M, "small_face%s.bmp", {Nums(1, 3)}, {GetServices().sprites.smallFace.data()}),
    Many(14, A, "menu_map%s.bmp", {Nums(1, 3)}, {GetServices().sprites.menuMap.data()}),
    One(14, A, "flare02.bmp", &GetServices().sprites.flare02, {1, 37, kPartsAsPlainTextures}),
    Many(15, M, "cloud%s.png", {Nums(1, 4)}, {GetServices().sprites.cloud.data()}),
    One(15, M, "menu_map_panel02.png", &GetServices().sprites.menuMapPanel02),
    One(15, M, "menu_map_panel03.png", &GetServices().sprites.menuMapPanel03),
    One(15, M, "bar01_back.bmp", &GetServices().sprites.bar01Back),
    One(15, M, "bar01.bmp", &GetServices().sprites.bar01),
    One(15, M, "want_panel01.bmp", &GetServices().sprites.wantPanel01),
    Many(15, M, "default_floor%s.bmp", {Nums(1, 7)}, {GetServices().sprites.defaultFloor.data()}),
    One(16, A, "clock_build01.bmp", &GetServices().sprites.clockBuild01, {1, 45}),
    One(16, A, "clock_reload01.bmp", &GetServices().sprites.clockReload01, {1, 45}),
    One(16, A, "clock_done01.bmp", &GetServices().sprites.clockDone01, {1, 20, kPartsAsPlainTextures}),

    // Shop objects, first series: views.
    Views(17, kFirstViews, "_standart", false),
    Views(18, kFirstViews, "_rotated", true),
    Views(19, kSecondViews, "_stand2", false),
    Views(20, kSecondViews, "_rot2", false),
    WithOuterFrames(Many(21, A, "cash_desk01_anim%s_%s.png", {Nums(1, 3, 0), Words(kAllViews, 1)}),
                    kCashDeskAnimFrames),

    // Shop objects, second series.
    SeriesSlice(22, kSeries, 0, kAfterDiamond),
    WithOuterFrames(
        Many(22, A, "store_diamond01_sec%s_%s.png", {Nums(1, 4, 0), Words(kAllViews, 1)}, {nullptr, 0}),
        kDiamondSectionFrames),
    SeriesSlice(22, kSeries, kAfterDiamond, kSeriesCount),
    One(23, A, "water01.png", &GetServices().sprites.water01, {0, 30}),
    One(23, A, "water02.png", &GetServices().sprites.water02, {0, 30}),

    // Icons of the first series.
    One(24, M, "cash_desk01.png"),
    Many(24, M, "%s.png", {Slice(kIcons, 1, kIconCount)}, {nullptr, 0}),
    One(25, M, "cash_desk01_h.png"),
    Many(25, M, "%s_h.png", {Slice(kIcons, 1, kIconCount)}, {nullptr, 0}),
    One(26, M, "cash_desk01_e.png"),
    Many(26, M, "%s_e.png", {Slice(kIcons, 1, kFirstWallpaperIcon)}, {nullptr, 0}),
    One(26, M, "window01_e.png", nullptr, {0}),
    Many(26, M, "%s_e.png", {Slice(kIcons, kFirstWallpaperIcon, kIconCount)}, {nullptr, 0}),
    Many(27, M, "%s_c.png", {Words(kColorIcons)}, {nullptr, 0}),

    // Wall pieces.
    Many(28, A, "wallpaper%s_%s%s.png", {Nums(1, 9, 0), Words(kWallNumbers, 1), Words(kColorSuffix, 2)},
         {nullptr, 0}),

    // Level and menu interface sprites.
    One(29, A, "field_border_01.bmp", &GetServices().sprites.fieldBorder01),
    One(29, M, "field_border_02.png", &GetServices().sprites.fieldBorder02),
    Many(30, A, "money_text_pict%s.bmp", {Nums(1, 6)}, {GetServices().sprites.moneyTextPict.data(), 1, 20}),
    One(31, A, "door01_standart.bmp", &GetServices().sprites.door01Standart, {1, 23}),
    One(31, A, "door01_rotated.bmp", &GetServices().sprites.door01Rotated, {1, 23}),
    Many(32, M, "selected_wall%s.bmp", {Nums(1, 2)}, {GetServices().sprites.selectedWall.data()}),
    Many(32, M, "selected_wall%s.bmp", {Nums(7, 10)}, {GetServices().sprites.selectedWall.data() + 6}),
    Many(33, M, "wall%s.bmp", {Nums(1, 10)}, {GetServices().sprites.wall.data()}),
    One(34, M, "menu_tutor_arrow01.bmp", &GetServices().sprites.menuTutorArrow01),
    Many(34, M, "menu_border%s.bmp", {Nums(1, 9)}, {GetServices().sprites.menuBorder.data()}),
    One(34, M, "menu_woman01.bmp", &GetServices().sprites.menuWoman01),
    One(34, M, "menu_woman02.bmp", &GetServices().sprites.menuWoman02),
    Many(34, M, "hint_border%s.bmp", {Nums(1, 9)}, {GetServices().sprites.hintBorder.data()}),
    Many(34, M, "hint_border_red%s.bmp", {Nums(1, 3)}, {GetServices().sprites.hintBorderRed.data()}),
    One(34, M, "menu_ornament01.png", &GetServices().sprites.menuOrnament01),
    One(34, M, "shadow01.bmp", &GetServices().sprites.shadow01),
    Many(35, M, "%s%s.bmp", {Words(kMenuTabs, 0), Words(kTabStates, 1)}),
    Environment(),
    Many(37, M, "menu_border_sel%s.bmp", {Nums(0, 11)}, {GetServices().sprites.menuBorderSel.data()}),
    Many(37, M, "menu_digit%s.bmp", {Nums(0, 12)}, {GetServices().sprites.menuDigit.data()}),
    Many(37, M, "menu_digit_small%s.bmp", {Nums(0, 12)}, {GetServices().sprites.menuDigitSmall.data()}),
    One(38, M, "menu_panel01.bmp", &GetServices().sprites.menuPanel01),
    One(38, M, "menu_arrow01.bmp", &GetServices().sprites.menuArrow01),
    One(38, M, "menu_shop_bar01.bmp", &GetServices().sprites.menuShopBar01),
    One(38, M, "menu_sel_rec01.bmp", &GetServices().sprites.menuSelRec01),
    Many(38, M, "menu_day%s.bmp", {Nums(1, 7)}, {GetServices().sprites.menuDay.data()}),
    One(39, M, "menu_rotate01_h.bmp", &GetServices().sprites.menuRotate01H),
    One(39, M, "menu_rotate01_e.bmp", &GetServices().sprites.menuRotate01E),
    One(39, M, "menu_hammer01_h.bmp", &GetServices().sprites.menuHammer01H),
    One(39, M, "menu_hammer01_e.bmp", &GetServices().sprites.menuHammer01E),
    One(39, M, "menu_pause01_h.bmp", &GetServices().sprites.menuPause01H),
    One(39, M, "menu_pause01_p.bmp", &GetServices().sprites.menuPause01P),
    One(39, M, "menu_play01_h.bmp", &GetServices().sprites.menuPlay01H),
    One(39, M, "menu_play01_p.bmp", &GetServices().sprites.menuPlay01P),
    One(39, M, "menu_fastplay01_h.bmp", &GetServices().sprites.menuFastplay01H),
    One(39, M, "menu_fastplay01_p.bmp", &GetServices().sprites.menuFastplay01P),
    One(39, M, "menu_color_panel03.bmp", &GetServices().sprites.menuColorPanel03),
    One(39, M, "menu_color_panel01.bmp", &GetServices().sprites.menuColorPanel01),
    One(39, M, "menu_color_panel04.bmp", &GetServices().sprites.menuColorPanel04),
    One(39, M, "menu_sel_panel01.bmp", &GetServices().sprites.menuSelPanel01),
    One(39, M, "menu_prev01.bmp", &GetServices().sprites.menuPrev01),
    One(39, M, "menu_prev01_h.bmp", &GetServices().sprites.menuPrev01H),
    One(39, M, "menu_prev01_e.bmp", &GetServices().sprites.menuPrev01E),
    One(39, M, "menu_next01.bmp", &GetServices().sprites.menuNext01),
    One(39, M, "menu_next01_h.bmp", &GetServices().sprites.menuNext01H),
    One(39, M, "menu_next01_e.bmp", &GetServices().sprites.menuNext01E),
    One(39, M, "menu_panel02.bmp", &GetServices().sprites.menuPanel02),
    One(39, M, "menu_discard01_h.bmp", &GetServices().sprites.menuDiscard01H),
    One(39, M, "menu_discard01_e.bmp", &GetServices().sprites.menuDiscard01E),
    One(39, M, "menu_sel_screen01.bmp", &GetServices().sprites.menuSelScreen01),
    One(40, A, "menu_clock01.bmp", &GetServices().sprites.menuClock01, {1, 61}),
    One(41, M, "menu_open_close01.bmp", &GetServices().sprites.menuOpenClose01),
    One(41, M, "menu_open_close02.bmp", &GetServices().sprites.menuOpenClose02),
    One(41, M, "menu_tutor_screen01.bmp", &GetServices().sprites.menuTutorScreen01),
    One(41, M, "menu_exit01_h.bmp", &GetServices().sprites.menuExit01H),
    One(41, M, "menu_exit01_e.bmp", &GetServices().sprites.menuExit01E),
    One(41, M, "menu_expert01.bmp", &GetServices().sprites.menuExpert01),
    One(41, M, "menu_sel_panel01_for_review.bmp", &GetServices().sprites.menuSelPanel01ForReview, {0}),
    One(41, M, "menu_day_panel01_for_review.bmp", &GetServices().sprites.menuDayPanel01ForReview, {0}),
    One(42, M, "menu_target_back01.png", &GetServices().sprites.menuTargetBack01),
    Many(42, M, "menu_target_type%s.png", {Nums(1, 2)}, {GetServices().sprites.goalKindIcon.data()}),
    Many(42, M, "menu_target_type%s.png", {Nums(4, 6)}, {GetServices().sprites.goalKindIcon.data() + 3}),
    One(42, M, "menu_target_yes01.png", &GetServices().sprites.menuTargetYes01),
    One(42, M, "menu_target_no01.png", &GetServices().sprites.menuTargetNo01),
    WithOuterFrames(Many(43, A, "menu_tutor%s.bmp", {Nums(1, 14)}, {GetServices().sprites.menuTutor.data()}), kTutorFrames),
    Many(44, M, "%s", {Words(kTutorButtons05)}),
    One(44, M, "menu_tutor_panel01.bmp", &GetServices().sprites.menuTutorPanel01),
    One(44, M, "menu_tutor_bubble01.bmp", &GetServices().sprites.menuTutorBubble01),
    One(44, M, "menu_tutor_bubble02.bmp", &GetServices().sprites.menuTutorBubble02),
    Many(44, M, "menu_tutor_button01_%s%s.bmp", {Words(kStateH, 1), Nums(1, 3, 0)},
         {GetServices().sprites.menuTutorButton01.data()}),
    Many(45, M, "menu_button%s_%s%s.bmp", {Nums(1, 2, 0), Words(kStateHE, 2), Nums(1, 3, 1)}),
    One(45, M, "menu_black_shadow01.png"),
    One(45, M, "menu_new_sign01.bmp", &GetServices().sprites.menuNewSign01),
    One(45, M, "menu_dialog_line01.png", &GetServices().sprites.menuDialogLine01),
    One(46, A, "effect_star01.bmp", &GetServices().sprites.effectStar01, {1, 55, kPartsAsPlainTextures}),
    One(46, A, "effect_salute01.bmp", &GetServices().sprites.effectSalute01, {1, 30}),
    One(46, T, "light_flare01.bmp", &GetServices().sprites.lightFlare01),
    One(46, A, "mouse02.bmp", &GetServices().sprites.mouse02),
    Many(47, A, "bag%s_%s.png", {Nums(1, 4, 0), Words(kDirsBag, 1)}, {GetServices().sprites.bag.data(), 1, 30}),

    // Customer characters.
    Many(48, M, "%s%s.png", {Words(kCharacterMenus, 1), Words(kCharacters, 0)}),
    WithOuterFrames(Many(49, A, "%s_%s_%s.png", {Words(kActions, 1), Words(kDirs, 2), Words(kCharacters, 0)}),
                    kActionFrames),
    Many(50, A, "%s_action2_%s.png", {Words(kDirs, 1), Words(kCharacters, 0)}, {nullptr, 0}),
    Many(51, A, "%s_action8_%s.png", {Words(kDirs, 1), Words(kAction8Characters, 0)}, {nullptr, 0}),

    // The level's background, drawn into a blank texture.
    BackgroundTexture(),
};

// ---------------------------------------------------------------------------------------------------------
// Expansion.

class Expander {
public:
    // visit is called once per entry, synchronously and in the same order on every walk, which
    // lets ResetStoredSpriteIds reach the same id slots that WalkRegistrations fills.
    explicit Expander(std::function<void(const RegistrationEntry&)> visit) : visit_(std::move(visit)) {}

    void Expand(const Group& g) {
        switch (g.shape) {
            case Shape::Pattern:
                ExpandPattern(g);
                break;
            case Shape::ShopViews:
                ExpandViews(g);
                break;
            case Shape::Series:
                ExpandSeries(g);
                break;
            case Shape::Environment:
                ExpandEnvironment(g);
                break;
        }
    }

private:
    // Fills the fields shared by all entries of a group from the current name buffer.
    // Non-animation entries get frameCount 0 and partKind 0, so those fields mean something only
    // for animations; the shape routines then overwrite frameCount, preload or kind as needed.
    RegistrationEntry Base(const Group& g) const {
        RegistrationEntry e;
        e.run = g.run;
        e.kind = g.kind;
        e.name = name_;
        const bool animation = g.kind == Kind::Animation;
        e.frameCount = animation ? g.frames : 0;
        e.preload = g.preload;
        e.partKind = animation ? g.partKind : 0;
        e.useFile = g.useFile;
        e.width = g.width;
        e.height = g.height;
        e.fill = g.fill;
        return e;
    }

    // Formats into the name buffer; the format always gets three string arguments, unused ones ignored.
    void Format(const char* pattern, const char* a, const char* b = "", const char* c = "") {
        // Any arguments beyond the pattern's own %s are evaluated and ignored, as printf-style
        // formatting allows. A name longer than the buffer is cut to fit with its terminator kept;
        // a negative result, an encoding error, leaves the name empty.
        int n = std::snprintf(name_, sizeof name_, pattern, a, b, c);
        if (n < 0) name_[0] = '\0';
    }

    void Emit(RegistrationEntry e) { visit_(e); }

    // A word axis passes its item straight through; a number axis writes first + i with at least
    // two digits into numberBuf, so Nums(0, 12) gives 00 to 12 and Nums(7, 10) gives 07 to 10.
    // Each axis has its own buffer, so three number axes can all stay live for one Format call.
    static void Token(const Axis& axis, int i, char (&numberBuf)[8], const char** out) {
        if (axis.words != nullptr) {
            *out = axis.words[i];
        } else {
            std::snprintf(numberBuf, sizeof numberBuf, "%02d", axis.first + i);
            *out = numberBuf;
        }
    }

    // Expands axes[0] outermost and axes[2] innermost, whichever %s each one fills. Run 3,
    // menu_sel_button%s%s.bmp with Words(kStateHE, 1) and then Nums(1, 5, 0), loops states outside
    // and numbers inside: menu_sel_button01.bmp to 05.bmp, then 01_h to 05_h, then 01_e to 05_e,
    // 15 entries in all.
    void ExpandPattern(const Group& g) {
        const Axis& a0 = g.axes[0];
        const Axis& a1 = g.axes[1];
        const Axis& a2 = g.axes[2];
        char numbers[3][8] = {};
        int index = 0;
        for (int i = 0; i < a0.Size(); ++i) {
            for (int j = 0; j < a1.Size(); ++j) {
                for (int k = 0; k < a2.Size(); ++k) {
                    // Positions that no axis fills stay empty strings, so Format always gets three
                    // valid arguments.
                    const char* args[3] = {"", "", ""};
                    if (a0.Used()) Token(a0, i, numbers[0], &args[a0.argPos]);
                    if (a1.Used()) Token(a1, j, numbers[1], &args[a1.argPos]);
                    if (a2.Used()) Token(a2, k, numbers[2], &args[a2.argPos]);
                    Format(g.pattern, args[0], args[1], args[2]);
                    RegistrationEntry e = Base(g);
                    if (g.outerFrames != nullptr && g.kind == Kind::Animation)
                        e.frameCount = g.outerFrames[i];
                    // index counts entries across all loops, so slot i of ids gets the i-th name.
                    // Split groups continue a shared array by offsetting ids: back01 to 05 fill
                    // back[0] to back[4], back06 and back07 fill back[5] and back[6];
                    // menu_target_type01 and 02 fill goalKindIcon[0] and [1], 04 to 06 fill [3] to
                    // [5], and no entry writes [2].
                    if (g.ids != nullptr) e.idSlot = g.ids + index;
                    Emit(e);
                    ++index;
                }
            }
        }
    }

    // Each object gives up to two entries with the group's suffix: fit_clothes01 in run 17 yields
    // fit_clothes01_standart.png with 1 frame and fit_clothes01_standart_color.png with 11;
    // floor01, with frames 0, yields only floor01_standart_color.png. In run 18 rotatedOnly drops
    // carpet03 and every floor, whose rotated flag is false.
    void ExpandViews(const Group& g) {
        for (int i = 0; i < g.objectCount; ++i) {
            const ShopView& v = g.views[i];
            if (g.rotatedOnly && !v.rotated) continue;
            RegistrationEntry e = Base(g);
            // Preload comes from the object, not the group, so cash_desk01 is the only object
            // preloaded here; the colour entry gets the same value, since e is reused.
            e.preload = v.preload;
            if (v.frames > 0) {
                Format("%s%s.png", v.object, g.viewSuffix);
                e.frameCount = v.frames;
                Emit(e);
            }
            if (v.colorFrames > 0) {
                Format("%s%s_color.png", v.object, g.viewSuffix);
                e.frameCount = v.colorFrames;
                Emit(e);
            }
        }
    }

    // For each object, emits its view animations in kAllViews order, the first two with frames and
    // any others with frames2, then three icons. tv03 gives tv03_standart.png and tv03_rotated.png
    // with 51 frames, tv03_stand2.png and tv03_rot2.png with 1, then tv03.png, tv03_h.png and
    // tv03_e.png; fountain01, with views 2, stops after rotated.
    void ExpandSeries(const Group& g) {
        static constexpr const char* kIconPatterns[] = {"%s.png", "%s_h.png", "%s_e.png"};
        for (int i = 0; i < g.objectCount; ++i) {
            const SeriesObject& obj = g.series[i];
            RegistrationEntry e = Base(g);
            for (int v = 0; v < obj.views; ++v) {
                Format("%s_%s.png", obj.object, kAllViews[v]);
                e.frameCount = v < 2 ? obj.frames : obj.frames2;
                Emit(e);
            }
            // The icons reuse the entry but become alpha textures, so frameCount and partKind are
            // cleared to match what Base gives non-animations; preload stays the group's.
            e.kind = Kind::AlphaTexture;
            e.frameCount = 0;
            e.partKind = 0;
            for (const char* pattern : kIconPatterns) {
                Format(pattern, obj.object);
                Emit(e);
            }
        }
    }

    // Passes each name through %s, so a % inside a name is copied, not interpreted, and points
    // entry i at g_envTextureIds[i]; the count of entries is kEnvTextureNameCount, whatever the
    // group holds.
    void ExpandEnvironment(const Group& g) {
        for (int i = 0; i < kEnvTextureNameCount; ++i) {
            Format("%s", g_envTextureNames[i]);
            RegistrationEntry e = Base(g);
            e.idSlot = &g_envTextureIds[i];
            Emit(e);
        }
    }

    std::function<void(const RegistrationEntry&)> visit_;
    // One buffer reused for every entry: each Format overwrites the previous name before the next
    // visit.
    char name_[kRegistrationNameSize] = {};
};

}  // namespace

// Expands the whole list in order and hands each entry to visit without registering anything.
void ForEachRegistration(const std::function<void(const RegistrationEntry&)>& visit) {
    Expander expander(visit);
    for (const Group& g : kGroups) expander.Expand(g);
}

// Registers every entry with the sink in list order, animations through RegisterAnimation and both
// texture kinds through RegisterTexture, and writes each returned id into the entry's slot. The
// remaining arguments are the same constants for every entry.
void WalkRegistrations(const RegistrationSink& sink) {
    auto registerOne = [&sink](const RegistrationEntry& e) {
        int32_t id;
        if (e.kind == Kind::Animation) {
            id = sink.RegisterAnimation({e.name, e.frameCount, e.preload, kRegistrationStateTag, e.partKind,
                                         kRegistrationMipLevels, kRegistrationPow2, kRegistrationNearest});
        } else {
            id = sink.RegisterTexture({e.kind, e.name, e.preload, kRegistrationStateTag, nullptr, e.useFile,
                                       kRegistrationMipLevels, e.width, e.height, e.fill, kRegistrationPow2,
                                       kRegistrationRenderTarget, kRegistrationNearest});
        }
        // Entries without a slot are still registered, but their ids are dropped.
        if (e.idSlot != nullptr) *e.idSlot = id;
    };
    Expander expander(registerOne);
    for (const Group& g : kGroups) {
        expander.Expand(g);
        // g_envTextureCount is set only after the environment entries have been registered, so it
        // reports the full count only once their ids are stored.
        if (g.shape == Shape::Environment) g_envTextureCount = kEnvTextureNameCount;
    }
}

// Sets every slot that WalkRegistrations writes to -1, finding them through the same expansion;
// slots no entry points at, such as goalKindIcon[2] or selectedWall[2] to [5], keep their values.
// The environment count then drops to 0.
void ResetStoredSpriteIds() {
    ForEachRegistration([](const RegistrationEntry& entry) {
        if (entry.idSlot != nullptr) *entry.idSlot = -1;
    });
    g_envTextureCount = 0;
}
