/*
 * Builds the shop game's catalogue from constant tables: the object types, the customer types,
 * three catalogue tabs and the name and phrase tables, which WriteObjectsFile serialises as
 * "objects.dat". An object type's position in kTypes becomes its id and the objectType_ of its
 * catalogue leaf, so the table order fixes both. MakeType, WhatItDoes, TabOf and KeyOf derive
 * every flag, price-based figure, description, tab and grouping key from a row's category, slots
 * and placing, with category numbers doubling as indexes into kCategoryWords and as inputs to
 * GroupOfWish. Customer rows become CharacterTypes whose thought lines are indexed by category
 * plus three. FootprintOf, IsFemaleCharacter and CategoryWord answer lookups against the same
 * tables.
 */
#include "mkdata/catalog_files.h"

#include <cmath>
#include <iterator>
#include <string>

namespace mkdata {
namespace {

// The placing decides the floor and wall flags in MakeType and the tab and key a row gets in the
// catalogue.
enum class Placing : uint8_t { Device, FloorCovering, FloorObject, WallCovering, WallObject };

// Rows are brace-initialised. Short rows leave the trailing members at their defaults, which makes
// them uncoloured devices.
struct TypeRow {
    const char* base;  // sprite base name, without its ".png"
    const char* name;
    // This is an index into kCategoryWords and the number passed to GroupOfWish.
    int8_t category;
    int16_t price;
    int8_t level;  // required level
    int8_t width;
    int8_t depth;
    // A negative value makes the row count as decoration in WhatItDoes and gives it no service
    // fields in MakeType.
    int8_t slots;  // customers served at once; -1 none
    Placing placing = Placing::Device;
    bool colourable = false;
    // Copied to colourIndex_, and set even for rows that are not colourable, such as the flower
    // pots.
    int8_t colour = 0;
};

// These are short names for the table; kFloor is a floor covering and kCarpet a floor object.
constexpr Placing kDevice = Placing::Device;
constexpr Placing kFloor = Placing::FloorCovering;
constexpr Placing kCarpet = Placing::FloorObject;
constexpr Placing kWallpaper = Placing::WallCovering;
constexpr Placing kWallItem = Placing::WallObject;

// The object types in catalogue order. Positions 23, 31, 32 and 37 to 42 are floor coverings.
constexpr TypeRow kTypes[] = {
    {"cash_desk01", "Cash desk", 3, 400, 0, 2, 1, 2},                                  // 0
    {"store_clothes01", "Clothes rail", 1, 300, 0, 2, 1, 2},                           // 1
    {"fit_clothes01", "Fitting room", 2, 250, 0, 1, 1, 1, kDevice, true},              // 2
    {"store_boot01", "Shoe shelf", 9, 320, 1, 2, 1, 2},                                // 3
    {"fit_boot01", "Shoe bench", 10, 200, 1, 1, 1, 1, kDevice, true, 4},               // 4
    {"store_hat01", "Hat stand", 11, 280, 2, 1, 1, 2},                                 // 5
    {"fit_hat01", "Hat mirror", 12, 180, 2, 1, 1, 1},                                  // 6
    {"tvset01", "Television", 20, 350, 0, 1, 1, 3},                                    // 7
    {"soda01", "Soda machine", 8, 220, 0, 1, 1, 1},                                    // 8
    {"cofe01", "Coffee machine", 13, 260, 1, 1, 1, 1},                                 // 9
    {"stereo01", "Stereo", 24, 240, 1, 1, 1, 2},                                       // 10
    {"store_book01", "Book shelf", 15, 260, 0, 2, 1, 2},                               // 11
    {"store_toy01", "Toy shelf", 16, 300, 1, 2, 1, 2},                                 // 12
    {"store_sport01", "Sports rack", 18, 340, 2, 2, 1, 2},                             // 13
    {"store_fashion01", "Fashion rail", 17, 420, 2, 2, 1, 2},                          // 14
    {"sunglass01", "Sunglasses stand", 21, 260, 3, 1, 1, 2},                           // 15
    {"store_diamond01", "Jewel counter", 25, 900, 3, 2, 2, 2},                         // 16
    {"suitcase01", "Suitcase stand", 26, 380, 3, 2, 1, 2},                             // 17
    {"music01", "Record shelf", 27, 300, 2, 2, 1, 2},                                  // 18
    {"store_clock01", "Clock counter", 28, 640, 3, 2, 2, 2},                           // 19
    {"outdoor01", "Outdoor rack", 29, 360, 4, 2, 1, 2},                                // 20
    {"bycicle01", "Bicycle stand", 30, 480, 4, 2, 2, 1},                               // 21
    {"flower01", "Flower pot", 4, 60, 0, 1, 1, -1, kDevice, false, 3},                 // 22
    {"floor01", "Stone floor", 14, 10, 0, 1, 1, -1, kFloor, true, 0},                  // 23
    {"statue01", "Statue", 5, 150, 1, 1, 1, -1},                                       // 24
    {"fountain01", "Small fountain", 6, 200, 1, 1, 1, -1},                             // 25
    {"tree01", "Potted tree", 7, 90, 0, 1, 1, -1},                                     // 26
    {"picture01", "Picture stand", 19, 80, 1, 1, 1, -1},                               // 27
    {"aqua01", "Aquarium", 22, 260, 2, 2, 1, -1},                                      // 28
    {"fountain02", "Fountain", 23, 420, 3, 2, 2, -1},                                  // 29
    {"seat01", "Seat", 36, 70, 0, 1, 1, -1},                                           // 30
    {"floor02", "Wooden floor", 14, 12, 0, 1, 1, -1, kFloor, true, 1},                 // 31
    {"floor03", "Tiled floor", 14, 14, 1, 1, 1, -1, kFloor, true, 4},                  // 32
    {"juke_box01", "Juke box", 31, 380, 2, 1, 1, 1},                                   // 33
    {"gum01", "Gum machine", 32, 90, 0, 1, 1, 1},                                      // 34
    {"water_cooler01", "Water cooler", 33, 120, 1, 1, 1, 1},                           // 35
    {"ice_cream01", "Ice cream counter", 34, 450, 2, 2, 1, 2},                         // 36
    {"floor11", "Light stone floor", 14, 10, 0, 1, 1, -1, kFloor, true, 0},            // 37
    {"floor12", "Dark stone floor", 14, 10, 0, 1, 1, -1, kFloor, true, 0},             // 38
    {"floor13", "Light wooden floor", 14, 12, 0, 1, 1, -1, kFloor, true, 1},           // 39
    {"floor14", "Dark wooden floor", 14, 12, 0, 1, 1, -1, kFloor, true, 1},            // 40
    {"floor15", "Light tiled floor", 14, 14, 1, 1, 1, -1, kFloor, true, 4},            // 41
    {"floor16", "Dark tiled floor", 14, 14, 1, 1, 1, -1, kFloor, true, 4},             // 42
    {"game01", "Game machine", 35, 520, 3, 1, 1, 1},                                   // 43
    {"magazine01", "Magazine stand", 37, 110, 1, 1, 1, 1},                             // 44
    {"donut01", "Donut counter", 8, 380, 2, 2, 1, 2},                                  // 45
    {"floor04", "Marble floor", 14, 20, 2, 1, 1, -1, kFloor, true, 6},                 // 46
    {"floor17", "Carpet floor", 14, 18, 2, 1, 1, -1, kFloor, true, 7},                 // 47
    {"carpet01", "Round rug", 14, 40, 0, 1, 1, -1, kCarpet, true, 1},                  // 48
    {"carpet02", "Long rug", 14, 50, 1, 2, 1, -1, kCarpet, true, 2},                   // 49
    {"carpet03", "Square rug", 14, 45, 1, 1, 1, -1, kCarpet, true, 3},                 // 50
    {"carpet04", "Runner", 14, 55, 2, 2, 1, -1, kCarpet, true, 5},                     // 51
    {"carpet05", "Big rug", 14, 70, 2, 2, 2, -1, kCarpet, true, 6},                    // 52
    {"wallpaper01", "Plain wallpaper", 14, 8, 0, 1, 1, -1, kWallpaper, true, 2},       // 53
    {"wallpaper02", "Striped wallpaper", 14, 9, 0, 1, 1, -1, kWallpaper, true, 4},     // 54
    {"wallpaper03", "Dotted wallpaper", 14, 9, 1, 1, 1, -1, kWallpaper, true, 6},      // 55
    {"wallpaper04", "Checked wallpaper", 14, 10, 1, 1, 1, -1, kWallpaper, true, 9},    // 56
    {"wallpaper05", "Flowered wallpaper", 14, 11, 2, 1, 1, -1, kWallpaper, true, 11},  // 57
    {"wallpaper06", "Wood panels", 14, 12, 2, 1, 1, -1, kWallpaper, true, 15},         // 58
    {"wallpaper07", "Brick wall", 14, 12, 3, 1, 1, -1, kWallpaper, true, 16},          // 59
    {"wallpaper08", "Tiled wall", 14, 13, 3, 1, 1, -1, kWallpaper, true, 18},          // 60
    {"wallpaper09", "Gold wallpaper", 14, 20, 4, 1, 1, -1, kWallpaper, true, 23},      // 61
    {"window02", "Window", 14, 80, 0, 1, 1, -1, kWallItem},                            // 62
    {"window03", "Arched window", 14, 95, 1, 1, 1, -1, kWallItem},                     // 63
    {"window04", "Shop window", 14, 120, 2, 1, 1, -1, kWallItem, true, 12},            // 64
    {"window05", "Round window", 14, 100, 3, 1, 1, -1, kWallItem},                     // 65
    {"painting01", "Landscape", 14, 60, 0, 1, 1, -1, kWallItem},                       // 66
    {"painting02", "Portrait", 14, 70, 1, 1, 1, -1, kWallItem},                        // 67
    {"painting03", "Still life", 14, 90, 2, 1, 1, -1, kWallItem},                      // 68
    {"light01", "Wall lamp", 14, 40, 0, 1, 1, -1, kWallItem},                          // 69
    {"light02", "Spot light", 14, 55, 1, 1, 1, -1, kWallItem},                         // 70
    {"light03", "Chandelier", 14, 90, 2, 1, 1, -1, kWallItem},                         // 71
    {"store_clothes02", "Long clothes rail", 1, 520, 2, 3, 1, 3},                      // 72
    {"store_clothes03", "Tall clothes rail", 1, 780, 4, 3, 1, 3},                      // 73
    {"store_boot02", "Wide shoe shelf", 9, 540, 2, 2, 1, 3},                           // 74
    {"store_boot03", "Shoe wall", 9, 760, 4, 3, 1, 3},                                 // 75
    {"store_hat02", "Hat shelf", 11, 460, 3, 2, 1, 3},                                 // 76
    {"store_hat03", "Hat wall", 11, 700, 4, 3, 1, 3},                                  // 77
    {"store_book02", "Book case", 15, 440, 2, 2, 1, 3},                                // 78
    {"store_book03", "Book wall", 15, 690, 4, 3, 1, 3},                                // 79
    {"tvset02", "Big television", 20, 620, 3, 1, 1, 4},                                // 80
    {"stereo02", "Hi-fi tower", 24, 420, 3, 1, 1, 3},                                  // 81
    {"stereo03", "Sound system", 24, 640, 4, 1, 1, 4},                                 // 82
    {"flower02", "Flower box", 4, 90, 1, 1, 1, -1, kDevice, false, 9},                 // 83
    {"flower03", "Palm", 4, 130, 2, 1, 1, -1},                                         // 84
    {"statue02", "Bust", 5, 220, 2, 1, 1, -1},                                         // 85
    {"statue03", "Golden statue", 5, 480, 4, 1, 1, -1},                                // 86
    {"tree02", "Tall tree", 7, 140, 2, 1, 1, -1},                                      // 87
    {"tree03", "Lemon tree", 7, 190, 3, 1, 1, -1},                                     // 88
    {"store_toy02", "Wide toy shelf", 16, 480, 3, 2, 1, 3},                            // 89
    {"store_toy03", "Toy wall", 16, 720, 4, 3, 1, 3},                                  // 90
    {"store_sport02", "Sports wall", 18, 520, 3, 2, 1, 3},                             // 91
    {"store_sport03", "Sports corner", 18, 760, 4, 3, 1, 3},                           // 92
    {"store_fashion02", "Designer rail", 17, 640, 3, 2, 1, 3},                         // 93
    {"store_fashion03", "Couture rail", 17, 900, 4, 3, 1, 3},                          // 94
    {"suitcase02", "Luggage shelf", 26, 560, 4, 2, 1, 3},                              // 95
    {"suitcase03", "Luggage wall", 26, 820, 4, 3, 1, 3},                               // 96
    {"music02", "Record rack", 27, 460, 3, 2, 1, 3},                                   // 97
    {"music03", "Music corner", 27, 680, 4, 3, 1, 3},                                  // 98
    {"store_clock02", "Watch counter", 28, 820, 4, 2, 2, 2},                           // 99
    {"store_clock03", "Clock tower", 28, 980, 4, 2, 2, 3},                             // 100
    {"aqua02", "Fish tank", 22, 360, 3, 2, 1, -1},                                     // 101
    {"aqua03", "Reef tank", 22, 520, 4, 2, 1, -1},                                     // 102
    {"fountain03", "Grand fountain", 23, 640, 4, 2, 2, -1},                            // 103
    {"picture02", "Poster stand", 19, 110, 2, 1, 1, -1},                               // 104
    {"picture03", "Art stand", 19, 160, 3, 1, 1, -1},                                  // 105
    {"tv03", "Video wall", 20, 880, 4, 2, 1, 5},                                       // 106
};
// This bounds every loop over the types and the positions that MakeLeaf and KeyOf accept.
constexpr int kTypeCount = static_cast<int>(std::size(kTypes));

}  // namespace

// A linear search compares base names without ".png" and takes the first match; for "carpet05" it
// gives 2 by 2. On a miss the outputs are left untouched.
bool FootprintOf(std::string_view base, int* width, int* depth) {
    for (const TypeRow& row : kTypes)
        if (base == row.base) {
            *width = row.width;
            *depth = row.depth;
            return true;
        }
    return false;
}

namespace {

constexpr const char* kCategoryWords[kCategoryCount] = {
    "nothing",    "clothes",      "a fitting room", "the cash desk",
    "flowers",    "statues",      "fountains",      "trees",
    "a soda",     "shoes",        "a shoe bench",   "hats",
    "a mirror",   "a coffee",     "decoration",     "books",
    "toys",       "fashion",      "sports goods",   "pictures",
    "television", "sunglasses",   "fish",           "water",
    "music",      "jewels",       "suitcases",      "records",
    "clocks",     "outdoor gear", "bicycles",       "a juke box",
    "gum",        "cool water",   "ice cream",      "games",
    "a seat",     "magazines",
};

bool IsTryOnGoods(int c) {
    return GroupOfWish(c) == WishGroup::kTryOn;
}
bool IsFitting(int c) {
    return GroupOfWish(c) == WishGroup::kFitting;
}
bool IsImpulse(int c) {
    return GroupOfWish(c) == WishGroup::kImpulse;
}
bool IsDirectGoods(int c) {
    return GroupOfWish(c) == WishGroup::kDirect;
}

// What an object does for the shop, as its info window and the catalogue's tooltip say it.
std::string WhatItDoes(const TypeRow& row) {
    // The order of the tests matters. A row without slots is decoration whatever its category, so
    // the flower pot in category 4 never reaches "For flowers."
    const int c = row.category;
    if (row.slots < 0) return "Decoration: makes the shop finer.";
    if (c == kCashDeskCategory) return "Customers pay here.";
    if (IsFitting(c)) return "Customers try things on here.";
    if (IsTryOnGoods(c) || IsDirectGoods(c)) return std::string("Sells ") + kCategoryWords[c] + ".";
    if (IsImpulse(c)) return "Customers stop here on their way.";
    return std::string("For ") + kCategoryWords[c] + ".";
}

std::unique_ptr<ObjectType> MakeType(int position, const TypeRow& row) {
    auto t = std::make_unique<ObjectType>();
    const int c = row.category;
    // The id is the table position, so inserting a row shifts every later id.
    t->id_ = position;
    t->name_ = row.name;
    t->spriteBaseName_ = std::string(row.base) + ".png";
    t->width_ = row.width;
    t->depth_ = row.depth;
    t->price_ = row.price;
    t->requiredLevel_ = row.level;
    t->category_ = c;
    t->serviceSlots_ = row.slots;
    t->colourIndex_ = row.colour;
    t->colourable_ = row.colourable ? 1 : 0;
    // Rugs count as floor coverings as well, and floorObject_ tells them apart from the plain
    // floors.
    t->floorCovering_ = row.placing == Placing::FloorCovering || row.placing == Placing::FloorObject;
    t->floorObject_ = row.placing == Placing::FloorObject;
    t->wallCovering_ = row.placing == Placing::WallCovering;
    // Only plain floors costing at least 18 sparkle, which in this table means the marble floor at
    // 20 and the carpet floor at 18.
    t->sparkle_ = row.placing == Placing::FloorCovering && row.price >= 18 ? 1 : 0;
    // Decoration earns price/10 + 1, so a statue at 150 gives 16, while service objects earn
    // price/40, so a cash desk at 400 gives 10.
    t->shopPoints_ = c == kDecorCategory || row.slots < 0 ? row.price / 10 + 1 : row.price / 40;
    // A jewel counter at 900 gets a quality of 1.9.
    t->quality_ = 1.0f + static_cast<float>(row.price) / 1000.0f;

    // Only serving objects get a service time: 6 for fitting rooms, 3 for the cash desk and 4
    // otherwise. Fields not set here keep whatever a new ObjectType starts with.
    if (row.slots > 0) {
        t->serviceTime_ = IsFitting(c) ? 6.0f : c == kCashDeskCategory ? 3.0f : 4.0f;
        // Fitting rooms get −1, categories 20, 24, 31 and 35 get 1, and everything else gets 0.
        t->customerAction_ = IsFitting(c) ? -1 : c == 20 || c == 24 || c == 31 || c == 35 ? 1 : 0;
        t->hidesUser_ = IsFitting(c) ? 1 : 0;
        t->buildTime_ = 2.0f;
    } else {
        t->customerAction_ = -1;
    }
    // For goods, this build time of 3 overrides the 2 set just above. A clothes rail with 2 slots
    // stocks 10 + 10 = 20 items and sells them at 300/8 = 37.
    if (IsTryOnGoods(c) || IsDirectGoods(c)) {
        t->buildTime_ = 3.0f;
        t->restockTime_ = 1.5f;
        t->stockSize_ = 10 + row.slots * 5;
        t->salePrice_ = row.price / 8;
    } else if (IsImpulse(c)) {
        // Impulse objects sell at a twentieth of their price, so a soda machine at 220 sells at
        // 11.
        t->salePrice_ = row.price / 20;
    }

    // Line one is the role, line two the slot count for serving objects only, and line three the
    // colour note for colourable rows.
    t->description_.push_back(WhatItDoes(row));
    if (row.slots > 0)
        t->description_.push_back("Serves " + std::to_string(row.slots) +
                                  (row.slots == 1 ? " customer at once." : " customers at once."));
    if (row.colourable) t->description_.push_back("Comes in several colours.");
    return t;
}

// ---------------------------------------------------------------------------------------------------------
// Customers.

struct CharacterRow {
    // The arrays are fixed-size; elements not written in a row are zero, so each list ends at the
    // first 0 or at the array's end.
    const char* base;
    const char* name;
    bool female;
    int8_t firstLevel;
    float spend;
    int8_t wishes[6];  // categories, 0 ends the list
    int8_t impulses[4];
};

// A row's position is the character index that IsFemaleCharacter checks, and the order matches
// characterTypes_.
constexpr CharacterRow kCharacters[] = {
    {"woman_black01", "Shopper", true, 0, 1.0f, {1, 9, 11, 0}, {8, 20, 0}},
    {"businessman01", "Businessman", false, 0, 1.4f, {1, 15, 28, 0}, {13, 37, 0}},
    {"cheerleader01", "Cheerleader", true, 0, 0.8f, {11, 16, 17, 34, 0}, {8, 32, 24, 0}},
    {"worker01", "Worker", false, 1, 0.7f, {9, 18, 30, 0}, {13, 33, 0}},
    {"businesswoman01", "Businesswoman", true, 1, 1.5f, {1, 25, 26, 28, 0}, {13, 37, 0}},
    {"sportsman01", "Sportsman", false, 1, 1.0f, {18, 9, 29, 30, 0}, {33, 8, 0}},
    {"model01", "Model", true, 2, 1.8f, {17, 21, 25, 11, 0}, {20, 24, 0}},
    {"asia01", "Tourist", false, 2, 1.2f, {26, 21, 16, 15, 0}, {34, 35, 0}},
    {"oldwomam01", "Grandmother", true, 2, 0.9f, {15, 11, 28, 0}, {13, 20, 0}},
    {"biker01", "Biker", false, 3, 1.0f, {30, 29, 27, 0}, {31, 8, 0}},
    {"scientist01", "Scientist", false, 3, 1.1f, {15, 28, 16, 0}, {13, 35, 0}},
    {"womanwite01", "Student", true, 3, 0.7f, {1, 27, 21, 15, 0}, {32, 31, 0}},
    {"soldier01", "Soldier", false, 4, 0.9f, {29, 9, 18, 0}, {33, 20, 0}},
    {"man_white01", "Father", false, 4, 1.0f, {16, 18, 1, 0}, {34, 8, 0}},
    {"police01", "Police officer", false, 4, 1.0f, {9, 28, 26, 0}, {13, 33, 0}},
};
constexpr int kCharacterCount = static_cast<int>(std::size(kCharacters));

// What a customer type pays for an item, the usual (sale) price times its spend factor, in a player's words.
std::string HowItPays(float spend) {
    const int percent = static_cast<int>(std::lround((spend - 1.0f) * 100.0f));
    if (percent == 0) return "Pays the usual price.";
    if (percent > 0) return "Pays " + std::to_string(percent) + "% above the usual price.";
    return "Pays " + std::to_string(-percent) + "% below the usual price.";
}

std::unique_ptr<CharacterType> MakeCharacter(const CharacterRow& row) {
    auto t = std::make_unique<CharacterType>();
    t->name_ = row.name;
    t->description_ = {std::string("A ") + (row.female ? "woman" : "man") + " out shopping.", HowItPays(row.spend)};
    t->quotes_ = {"What a lovely shop!", "I will come back soon.", "Just what I was looking for."};
    // Thoughts by reaction icon + 3: -3 nothing, -2 angry, -1 waiting, then the categories.
    t->thoughts_.push_back("");
    t->thoughts_.push_back("This is taking far too long!");
    t->thoughts_.push_back("I am waiting...");
    t->thoughts_.push_back("");
    for (int c = 1; c < kCategoryCount; ++c)
        t->thoughts_.push_back(std::string("I want ") + kCategoryWords[c] + ".");
    t->spriteBaseName_ = std::string(row.base) + ".png";
    t->secondText_ = row.female ? "She" : "He";
    // Wishes get a weight of 1.0 and impulses 0.5; each list stops at its first zero category.
    for (int8_t c : row.wishes) {
        if (c == 0) break;
        t->wishList_.push_back(CategoryWeight{c, 1.0f});
    }
    for (int8_t c : row.impulses) {
        if (c == 0) break;
        t->impulseList_.push_back(CategoryWeight{c, 0.5f});
    }
    t->sex_ = row.female ? 1 : 0;
    t->firstLevel_ = row.firstLevel;
    t->spendFactor_ = row.spend;
    // Women walk at 0.9 to 1.1 and men at 1.0 to 1.2.
    t->minimumPace_ = row.female ? 0.9f : 1.0f;
    t->maximumPace_ = row.female ? 1.1f : 1.2f;
    return t;
}

// ---------------------------------------------------------------------------------------------------------
// Build catalogue: a tab of devices, a tab of decoration and floors, a tab of walls.

std::unique_ptr<CatalogNode> MakeLeaf(CatalogNode* parent, int position, int32_t key) {
    // The leaf's name is the sprite file, and its objectType_ is the table position, which is the
    // same as the object type's id.
    auto leaf = std::make_unique<CatalogNode>(parent);
    const TypeRow& row = kTypes[position];
    leaf->name_ = std::string(row.base) + ".png";
    leaf->objectType_ = position;
    leaf->key_ = key;
    leaf->lines_ = {row.name, WhatItDoes(row)};
    return leaf;
}

enum class Tab : uint8_t { Devices, Decoration, Walls };

Tab TabOf(const TypeRow& row) {
    // The wall placings are tested first, so wallpapers and wall items in category 14 never land
    // on the decoration tab.
    if (row.placing == Placing::WallCovering || row.placing == Placing::WallObject) return Tab::Walls;
    if (row.category == kDecorCategory) return Tab::Decoration;
    // These categories (flowers, statues, fountains, trees, pictures, fish, water and seats) go to
    // the decoration tab, and every other category goes to the devices tab.
    switch (row.category) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 19:
        case 22:
        case 23:
        case 36:
            return Tab::Decoration;
        default:
            return Tab::Devices;
    }
}

// Leaves with equal keys are grouped together: one key per category, and the floor coverings of a family
// share theirs.
int32_t KeyOf(int position) {
    // Plain floors key as 100 plus the position of their family's base floor, so 23, 37 and 38
    // share 123, while 46 and 47 each stand alone. Rugs share 200, wallpapers 300 and wall items
    // 301. Every other row keys by its category, and all of those are below 100 in this table.
    const TypeRow& row = kTypes[position];
    if (row.placing == Placing::FloorCovering) {
        static constexpr int kFamilyOf[][2] = {{37, 23}, {38, 23}, {39, 31}, {40, 31}, {41, 32}, {42, 32}};
        for (const auto& pair : kFamilyOf)
            if (pair[0] == position) return 100 + pair[1];
        return 100 + position;
    }
    if (row.placing == Placing::FloorObject) return 200;
    if (row.placing == Placing::WallCovering) return 300;
    if (row.placing == Placing::WallObject) return 301;
    return row.category;
}

std::unique_ptr<CatalogNode> MakeTab(Tab tab, const char* picture, const char* title) {
    // The root has no parent, and a key of −1 keeps it apart from every leaf key.
    auto root = std::make_unique<CatalogNode>(nullptr);
    root->name_ = picture;
    root->lines_ = {title};
    root->key_ = -1;
    // Leaves ordered by key, then by position, so that groups stay together.
    std::vector<int> positions;
    for (int i = 0; i < kTypeCount; ++i)
        if (TabOf(kTypes[i]) == tab) positions.push_back(i);
    // This is an insertion sort, which is stable, so leaves with equal keys stay in table order;
    // for example, the stone floors come out as 23, 37, 38. KeyOf is recomputed for each
    // comparison.
    for (size_t a = 1; a < positions.size(); ++a)
        for (size_t b = a; b > 0 && KeyOf(positions[b - 1]) > KeyOf(positions[b]); --b)
            std::swap(positions[b - 1], positions[b]);
    // Leaves point to the root as their parent. That pointer stays valid after the unique_ptr is
    // returned, because the node itself does not move.
    for (int p : positions) root->children_.push_back(MakeLeaf(root.get(), p, KeyOf(p)));
    return root;
}

// ---------------------------------------------------------------------------------------------------------
// Names and phrases.

constexpr const char* kWomenNames[] = {
    "Anna",  "Bella", "Clara", "Dora",  "Emma", "Fiona", "Grace", "Helen", "Iris", "Julia", "Kate",   "Laura",
    "Maria", "Nina",  "Olga",  "Paula", "Rosa", "Sara",  "Tina",  "Una",   "Vera", "Wendy", "Yvette", "Zoe",
};
constexpr const char* kMenNames[] = {
    "Adam",    "Boris", "Carl", "David", "Eric",   "Frank",  "George", "Henry",
    "Ivan",    "John",  "Karl", "Leo",   "Mark",   "Nick",   "Oscar",  "Peter",
    "Quentin", "Rob",   "Sam",  "Tom",   "Victor", "Walter", "Xavier", "Yuri",
};
constexpr const char* kSurnames[] = {
    "Baker",  "Carter", "Dawson", "Ellis",  "Fisher", "Gordon", "Harper", "Irving", "Jensen", "Keller",
    "Lawson", "Miller", "Norton", "Olsen",  "Parker", "Quinn",  "Reed",   "Stone",  "Turner", "Upton",
    "Vance",  "Walker", "Young",  "Zimmer", "Archer", "Brooks", "Cole",   "Drake",  "Evans",  "Foster",
};

NameTables MakeNameTables() {
    NameTables t;
    t.generalPhrases_ = {"Just looking around.", "That was a good buy!", "I have had enough of this shop."};
    // firstNames1_ holds the women's names and firstNames2_ the men's.
    t.firstNames1_.assign(std::begin(kWomenNames), std::end(kWomenNames));
    t.firstNames2_.assign(std::begin(kMenNames), std::end(kMenNames));
    t.surnames_.assign(std::begin(kSurnames), std::end(kSurnames));
    // One list per wish: searching, heading for the object, queued, served.
    for (int c = 0; c < kCategoryCount; ++c) {
        std::string what = kCategoryWords[c];
        t.phraseLists_.push_back({"Where can I find " + what + "?", "There it is: " + what + ".",
                                  "I hope the queue moves soon.", "Lovely, " + what + "!"});
    }
    return t;
}

}  // namespace

bool IsFemaleCharacter(int32_t characterIndex) {
    // An index outside the table gives false instead of reading past kCharacters.
    return characterIndex >= 0 && characterIndex < kCharacterCount && kCharacters[characterIndex].female;
}

const char* CategoryWord(int32_t category) {
    // An out-of-range category gives an empty string, never a null pointer.
    return category >= 0 && category < kCategoryCount ? kCategoryWords[category] : "";
}

Catalog BuildCatalog() {
    Catalog catalog;
    // Types are added in table order, so objectTypes_[i] has id i.
    for (int i = 0; i < kTypeCount; ++i) catalog.objectTypes_.push_back(MakeType(i, kTypes[i]));
    for (const CharacterRow& row : kCharacters) catalog.characterTypes_.push_back(MakeCharacter(row));
    // The tabs are stored in the order devices, decoration, walls.
    catalog.roots_.push_back(MakeTab(Tab::Devices, "menu_tab01.bmp", "Shop fittings"));
    catalog.roots_.push_back(MakeTab(Tab::Decoration, "menu_tab02.bmp", "Decoration and floors"));
    catalog.roots_.push_back(MakeTab(Tab::Walls, "menu_tab03.bmp", "Walls"));
    catalog.nameTables_ = MakeNameTables();
    return catalog;
}

void AddCatalogFile(DataSet& data) {
    // The whole catalogue is rebuilt from the tables on each call and stored under "objects.dat".
    data.Add("objects.dat", WriteObjectsFile(BuildCatalog()));
}

}  // namespace mkdata
