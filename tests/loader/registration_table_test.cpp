/*
 * Checks the fixed registration list that ForEachRegistration yields and how WalkRegistrations
 * hands it to a sink. The tests cover counts per kind, run numbering and sizes, first and last
 * names of runs, adjacency, the arguments of chosen entries, name safety and uniqueness, and the
 * global slot each returned id is written to. RecordingSink logs every request and answers with
 * consecutive ids from a chosen start, so a stored id can be matched to the call that produced it.
 * A walk writes global sprite ids and g_envTextureCount, so the fixture resets them before and
 * after each test.
 */
#include "loader/registration_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/stored_sprite_ids.h"

namespace {

// One call the list made, with every argument it passed.
struct Call {
    RegistrationKind kind;
    std::string name;
    int32_t frameCount = 0;
    int32_t preload = 0;
    int32_t stateTag = 0;
    int32_t partKind = 0;
    int32_t mipLevels = 0;
    int32_t pow2 = 0;
    int32_t nearest = 0;
    bool hasFileName = false;
    int32_t useFile = 0;
    int32_t width = 0;
    int32_t height = 0;
    TextureFill fill = TextureFill::None;
    int32_t renderTarget = 0;
    int32_t envCountSeen = 0;  // g_envTextureCount at the time of the call
    int32_t id = 0;
};

// Records every call and answers with increasing ids, unique across both managers.
class RecordingSink : public RegistrationSink {
public:
    // Ids start at firstId and rise by one per call, across animations and textures alike.
    explicit RecordingSink(int32_t firstId) : nextId_(firstId) {}

    // The sink interface registers through const methods, so the log and the counter are mutable.
    int32_t RegisterAnimation(const AnimationRequest& a) const override {
        Call c{RegistrationKind::Animation, a.name};
        c.frameCount = a.frameCount;
        c.preload = a.preload;
        c.stateTag = a.stateTag;
        c.partKind = a.partKind;
        c.mipLevels = a.mipLevels;
        c.pow2 = a.pow2;
        c.nearest = a.nearest;
        return Record(c);
    }

    int32_t RegisterTexture(const TextureRequest& t) const override {
        // The texture kind is taken from the request, so alpha and plain textures stay
        // distinguishable in the log.
        Call c{t.kind, t.name};
        c.preload = t.preload;
        c.stateTag = t.stateTag;
        // Only whether a file name was passed is logged; WalkPassesTheFixedArguments expects none.
        c.hasFileName = t.fileName != nullptr;
        c.useFile = t.useFile;
        c.mipLevels = t.mipLevels;
        c.width = t.width;
        c.height = t.height;
        c.fill = t.fill;
        c.pow2 = t.pow2;
        c.renderTarget = t.renderTarget;
        c.nearest = t.nearest;
        return Record(c);
    }

    std::vector<Call>& Calls() const { return calls_; }

    // Returns the first call with the name; names are unique in the list, as
    // EveryNameIsSafeAndUnique checks.
    const Call* Find(const std::string& name) const {
        for (const Call& c : calls_) {
            if (c.name == name) return &c;
        }
        return nullptr;
    }

    // Position in call order, or -1 when absent; used to look at the call that comes right after a
    // given one.
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < calls_.size(); ++i) {
            if (calls_[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

private:
    int32_t Record(Call c) const {
        // The count is read as it stands when the call arrives, which shows at what point the walk
        // sets it.
        c.envCountSeen = g_envTextureCount;
        c.id = nextId_++;
        calls_.push_back(c);
        return c.id;
    }

    mutable int32_t nextId_;
    mutable std::vector<Call> calls_;
};

// Copies each entry and keeps its name as a string in names. The entries are repointed at those
// strings only after the loop, because pushing into names can reallocate and move the strings, and
// a short string's c_str() moves with it. names must not grow afterwards.
std::vector<RegistrationEntry> AllEntries(std::vector<std::string>* names) {
    std::vector<RegistrationEntry> entries;
    ForEachRegistration([&](const RegistrationEntry& e) {
        entries.push_back(e);
        names->push_back(e.name);
    });
    for (size_t i = 0; i < entries.size(); ++i) entries[i].name = (*names)[i].c_str();
    return entries;
}

class RegistrationTableTest : public ::testing::Test {
protected:
    // Resetting first leaves every stored slot at -1 and the environment count at 0, which
    // StoredIdsLandInTheirVariables checks before its walk. TearDown resets again so ids written
    // by a walk do not reach the next test.
    void SetUp() override {
        ResetStoredSpriteIds();
        entries_ = AllEntries(&names_);
    }
    void TearDown() override { ResetStoredSpriteIds(); }

    // Entries of one run, as pointers into entries_, in list order.
    std::vector<const RegistrationEntry*> Run(int run) const {
        std::vector<const RegistrationEntry*> out;
        for (const RegistrationEntry& e : entries_) {
            if (e.run == run) out.push_back(&e);
        }
        return out;
    }

    const RegistrationEntry* Entry(const std::string& name) const {
        for (const RegistrationEntry& e : entries_) {
            if (name == e.name) return &e;
        }
        return nullptr;
    }

    std::vector<std::string> names_;
    std::vector<RegistrationEntry> entries_;
};

// Short names for the three kinds, used throughout the tables below; kM is the alpha texture kind.
constexpr RegistrationKind kA = RegistrationKind::Animation;
constexpr RegistrationKind kM = RegistrationKind::AlphaTexture;
constexpr RegistrationKind kT = RegistrationKind::PlainTexture;

// 895 animations, 771 alpha textures and 10 plain textures make 1676 entries. Run 36 is the
// environment run: all 119 of its entries are preloaded alpha textures with a slot, leaving 652
// alpha textures outside it. Slot counts are kept apart for run 36: 234 + 119 gives the 353 slots
// counted in EveryKeptIdIsTheOneItsRegistrationReturned.
TEST_F(RegistrationTableTest, TotalsByKindPreloadAndStoredIds) {
    int animations = 0, alpha = 0, plain = 0, env = 0;
    int fixedPreloaded = 0, animationsPreloaded = 0, fixedStored = 0, envStored = 0;
    for (const RegistrationEntry& e : entries_) {
        const bool isEnv = e.run == 36;
        env += isEnv;
        animations += e.kind == kA;
        alpha += e.kind == kM;
        plain += e.kind == kT;
        if (!isEnv) {
            fixedPreloaded += e.preload == 1;
            fixedStored += e.idSlot != nullptr;
        } else {
            envStored += e.idSlot != nullptr;
            EXPECT_EQ(e.kind, kM);
            EXPECT_EQ(e.preload, 1);
        }
        if (e.kind == kA) animationsPreloaded += e.preload == 1;
        EXPECT_TRUE(e.preload == 0 || e.preload == 1) << e.name;
    }
    EXPECT_EQ(entries_.size(), 1676u);
    EXPECT_EQ(animations, 895);
    EXPECT_EQ(alpha, 652 + 119);
    EXPECT_EQ(plain, 10);
    EXPECT_EQ(env, 119);
    EXPECT_EQ(fixedPreloaded, 679);
    EXPECT_EQ(animationsPreloaded, 368);
    EXPECT_EQ(fixedStored, 234);
    EXPECT_EQ(envStored, 119);
}

// Run numbers never decrease along the list. The smallest is 1, the largest is
// kRegistrationRunCount, and there are kRegistrationRunCount distinct values, so every run from 1
// to the count occurs.
TEST_F(RegistrationTableTest, RunsComeInOrderWithTheirSizes) {
    int last = 0;
    std::set<int> seen;
    for (const RegistrationEntry& e : entries_) {
        EXPECT_GE(e.run, last) << e.name;
        last = e.run;
        seen.insert(e.run);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kRegistrationRunCount));
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), kRegistrationRunCount);

    // Sizes of some runs; for example, run 36 holds the 119 environment textures and run 52 only
    // BackgroundTexture01.
    const std::map<int, size_t> sizes = {
        {3, 15},   {8, 12},  {9, 12},  {11, 7},  {15, 16}, {17, 66},  {18, 47}, {19, 21}, {20, 21},  {21, 12},
        {22, 336}, {24, 61}, {25, 61}, {26, 62}, {27, 28}, {28, 108}, {34, 26}, {35, 12}, {36, 119}, {37, 38},
        {39, 24},  {44, 11}, {45, 21}, {47, 16}, {48, 45}, {49, 300}, {50, 60}, {51, 8},  {52, 1}};
    for (const auto& [run, size] : sizes) EXPECT_EQ(Run(run).size(), size) << "run " << run;
}

// Runs 1 and 52 begin and end with the same name. Run 52 has size 1, so BackgroundTexture01 is
// both that whole run and the list's last entry.
TEST_F(RegistrationTableTest, FirstAndLastEntriesOfRuns) {
    struct Case {
        int run;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {1, "black01.bmp", "black01.bmp"},
        {3, "menu_sel_button01.bmp", "menu_sel_button05_e.bmp"},
        {8, "button_down02.bmp", "button_up01_e.bmp"},
        {9, "check_box01.bmp", "check_box04_e.bmp"},
        {11, "back01.jpg", "back07.jpg"},
        {15, "cloud01.png", "default_floor07.bmp"},
        {17, "cash_desk01_standart.png", "store_book03_standart.png"},
        {18, "cash_desk01_rotated.png", "store_book03_rotated.png"},
        {19, "cash_desk01_stand2.png", "store_hat03_stand2.png"},
        {20, "cash_desk01_rot2.png", "store_hat03_rot2.png"},
        {21, "cash_desk01_anim01_standart.png", "cash_desk01_anim03_rot2.png"},
        {22, "store_toy01_standart.png", "aqua03_e.png"},
        {24, "cash_desk01.png", "store_book03.png"},
        {26, "cash_desk01_e.png", "store_book03_e.png"},
        {27, "fit_boot01_c.png", "wallpaper09_c.png"},
        {28, "wallpaper01_01.png", "wallpaper09_10_color.png"},
        {34, "menu_tutor_arrow01.bmp", "shadow01.bmp"},
        {35, "menu_tab01.bmp", "menu_tab03_back.bmp"},
        {36, "env_shadow01.png", "env_tree42.png"},
        {37, "menu_border_sel00.bmp", "menu_digit_small12.bmp"},
        {39, "menu_rotate01_h.bmp", "menu_sel_screen01.bmp"},
        {44, "menu_tutor_button05.bmp", "menu_tutor_button01_03_h.bmp"},
        {45, "menu_button01_01.bmp", "menu_dialog_line01.png"},
        {47, "bag01_ru.png", "bag04_lu.png"},
        {48, "asia01_menu.png", "womanwite01_picture.png"},
        {49, "asia01_walk_rd.png", "womanwite01_action1_lu.png"},
        {50, "asia01_action2_rd.png", "womanwite01_action2_lu.png"},
        {51, "model01_action8_rd.png", "oldwomam01_action8_lu.png"},
        {52, "BackgroundTexture01", "BackgroundTexture01"},
    };
    for (const Case& c : cases) {
        auto run = Run(c.run);
        ASSERT_FALSE(run.empty()) << "run " << c.run;
        EXPECT_STREQ(run.front()->name, c.first) << "run " << c.run;
        EXPECT_STREQ(run.back()->name, c.last) << "run " << c.run;
    }
    EXPECT_STREQ(entries_.front().name, "black01.bmp");
    EXPECT_STREQ(entries_.back().name, "BackgroundTexture01");
}

// The pairs cover seams inside runs and seams between runs. For example, shadow01.bmp ends run 34
// and menu_tab01.bmp opens run 35, and menu_tab03_back.bmp ends run 35 just before
// env_shadow01.png opens run 36.
TEST_F(RegistrationTableTest, OrderWithinNestedRuns) {
    // Each pair: the first name comes immediately before the second.
    const std::pair<const char*, const char*> adjacent[] = {
        {"menu_sel_button05.bmp", "menu_sel_button01_h.bmp"},
        {"fit_clothes01_standart.png", "fit_clothes01_standart_color.png"},
        {"carpet05_standart_color.png", "floor01_standart_color.png"},
        {"carpet02_rotated_color.png", "carpet04_rotated.png"},
        {"store_hat02_rotated.png", "carpet01_rotated.png"},
        {"cash_desk01_anim01_rot2.png", "cash_desk01_anim02_standart.png"},
        {"fountain01_rotated.png", "fountain01.png"},
        {"store_diamond01_e.png", "store_diamond01_sec01_standart.png"},
        {"store_diamond01_sec04_rot2.png", "statue01_standart.png"},
        {"floor17_e.png", "window01_e.png"},
        {"window01_e.png", "wallpaper01_e.png"},
        {"wallpaper01_01_color.png", "wallpaper01_02.png"},
        {"menu_border09.bmp", "menu_woman01.bmp"},
        {"menu_tab01_back.bmp", "menu_tab02.bmp"},
        {"shadow01.bmp", "menu_tab01.bmp"},
        {"menu_tab03_back.bmp", "env_shadow01.png"},
        {"env_tree42.png", "menu_border_sel00.bmp"},
        {"menu_target_type02.png", "menu_target_type04.png"},
        {"menu_tutor_button01_03.bmp", "menu_tutor_button01_01_h.bmp"},
        {"menu_button01_03_e.bmp", "menu_button02_01.bmp"},
        {"bag01_lu.png", "bag02_ru.png"},
        {"womanwite01_walk_rd.png", "asia01_walk_ru.png"},
        {"womanwite01_walk_lu.png", "asia01_stand1_rd.png"},
        {"womanwite01_action2_rd.png", "asia01_action2_ru.png"},
        {"model01_action8_rd.png", "oldwomam01_action8_rd.png"},
    };
    for (const auto& [before, after] : adjacent) {
        auto it = std::find(names_.begin(), names_.end(), before);
        ASSERT_NE(it, names_.end()) << before;
        // Stops before dereferencing past the end when the first name is the list's last.
        ASSERT_NE(it + 1, names_.end()) << before;
        EXPECT_EQ(*(it + 1), after) << "after " << before;
    }
}

// In the chosen rows, kT and kM textures have zero frames and part kind 0, while animations give
// their frame counts, such as 58 for thunder01.bmp and 72 for cash_desk01_anim03_rot2.png.
TEST_F(RegistrationTableTest, ArgumentsOfChosenEntries) {
    struct Case {
        const char* name;
        RegistrationKind kind;
        int32_t frames;
        int32_t preload;
        int32_t partKind;
    };
    const Case cases[] = {
        {"black01.bmp", kT, 0, 1, 0},
        {"heart01.bmp", kA, 1, 1, 2},
        {"thunder01.bmp", kA, 58, 1, 2},
        {"flare02.bmp", kA, 37, 1, 0},
        {"clock_done01.bmp", kA, 20, 1, 0},
        {"effect_star01.bmp", kA, 55, 1, 0},
        {"cash_desk01_standart.png", kA, 1, 1, 2},
        {"cash_desk01_rot2.png", kA, 1, 1, 2},
        {"store_clothes01_standart.png", kA, 11, 0, 2},
        {"tvset01_standart.png", kA, 50, 0, 2},
        {"tvset02_rotated.png", kA, 50, 0, 2},
        {"tvset01_stand2.png", kA, 1, 0, 2},
        {"fit_clothes01_standart_color.png", kA, 11, 0, 2},
        {"fit_clothes01_rotated.png", kA, 1, 0, 2},
        {"fit_clothes01_rot2_color.png", kA, 1, 0, 2},
        {"store_clothes02_stand2.png", kA, 8, 0, 2},
        {"store_hat03_rot2.png", kA, 11, 0, 2},
        {"store_book02_rotated.png", kA, 8, 0, 2},
        {"cash_desk01_anim02_stand2.png", kA, 28, 1, 2},
        {"cash_desk01_anim03_rot2.png", kA, 72, 1, 2},
        {"store_diamond01_rot2.png", kA, 6, 0, 2},
        {"store_diamond01_sec01_standart.png", kA, 1, 0, 2},
        {"store_diamond01_sec04_stand2.png", kA, 72, 0, 2},
        {"tv03_rotated.png", kA, 51, 0, 2},
        {"tv03_stand2.png", kA, 1, 0, 2},
        {"aqua02_rot2.png", kA, 20, 0, 2},
        {"aqua02_h.png", kM, 0, 0, 0},
        {"water01.png", kA, 30, 0, 2},
        {"cash_desk01.png", kM, 0, 1, 0},
        {"cash_desk01_h.png", kM, 0, 1, 0},
        {"store_clothes01_h.png", kM, 0, 0, 0},
        {"window01_e.png", kM, 0, 0, 0},
        {"back05.jpg", kT, 0, 1, 0},
        {"back06.jpg", kT, 0, 0, 0},
        {"back07.jpg", kT, 0, 0, 0},
        {"wallpaper05_08_color.png", kA, 1, 0, 2},
        {"field_border_01.bmp", kA, 1, 1, 2},
        {"money_text_pict04.bmp", kA, 20, 1, 2},
        {"door01_rotated.bmp", kA, 23, 1, 2},
        {"menu_clock01.bmp", kA, 61, 1, 2},
        {"menu_sel_panel01_for_review.bmp", kM, 0, 0, 0},
        {"menu_day_panel01_for_review.bmp", kM, 0, 0, 0},
        {"menu_tutor01.bmp", kA, 40, 1, 2},
        {"menu_tutor06.bmp", kA, 5, 1, 2},
        {"menu_tutor14.bmp", kA, 25, 1, 2},
        {"effect_salute01.bmp", kA, 30, 1, 2},
        {"light_flare01.bmp", kT, 0, 1, 0},
        {"mouse02.bmp", kA, 1, 1, 2},
        {"bag03_ld.png", kA, 30, 1, 2},
        {"scientist01_picture.png", kM, 0, 1, 0},
        {"asia01_walk_rd.png", kA, 30, 1, 2},
        {"police01_stand1_ld.png", kA, 11, 1, 2},
        {"worker01_stand2_ru.png", kA, 10, 1, 2},
        {"biker01_stand3_lu.png", kA, 20, 1, 2},
        {"womanwite01_action1_rd.png", kA, 25, 1, 2},
        {"model01_action2_ld.png", kA, 1, 0, 2},
        {"oldwomam01_action8_ru.png", kA, 1, 0, 2},
        {"BackgroundTexture01", kT, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const RegistrationEntry* e = Entry(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->kind, c.kind) << c.name;
        EXPECT_EQ(e->frameCount, c.frames) << c.name;
        EXPECT_EQ(e->preload, c.preload) << c.name;
        EXPECT_EQ(e->partKind, c.partKind) << c.name;
    }
}

// Every other animation uses kPartsAsAlphaTextures; the three found are the rows with part kind 0
// in ArgumentsOfChosenEntries.
TEST_F(RegistrationTableTest, OnlyThreeAnimationsUsePlainParts) {
    std::vector<std::string> plainParts;
    for (const RegistrationEntry& e : entries_) {
        if (e.kind == kA && e.partKind != kPartsAsAlphaTextures) plainParts.push_back(e.name);
    }
    EXPECT_EQ(plainParts, (std::vector<std::string>{"flare02.bmp", "clock_done01.bmp", "effect_star01.bmp"}));
}

// Lookups match names exactly as registered. Each absent name must return null, so a near
// spelling, or a view that is not listed, never finds an entry.
TEST_F(RegistrationTableTest, ExactSpellingsAndNamesThatAreNotRegistered) {
    const char* present[] = {
        "cofe01_standart.png",
        "cofe01_rot2.png",
        "cofe01_e.png",
        "oldwomam01_menu_h.png",
        "womanwite01_walk_lu.png",
        "bycicle01_rot2.png",
        "enabled_tab_2_3.bmp",
        "field_border_01.bmp",
        "field_border_02.png",
        "store_clothes01_standart.png",
        "floor17_standart_color.png",
        "menu_map_panel03.png",
        "bar01_back.bmp",
        "juke_box01_standart.png",
        "water_cooler01_e.png",
        "menu_target_type06.png",
        "env_playground01.png",
        "menu_button02_03_e.bmp",
    };
    for (const char* name : present) EXPECT_NE(Entry(name), nullptr) << name;

    const char* absent[] = {
        "coffee01_standart.png",
        "oldwoman01_menu.png",
        "womanwhite01_walk_lu.png",
        "fountain01_stand2.png",
        "fountain01_rot2.png",
        "carpet03_rotated.png",
        "carpet03_rotated_color.png",
        "floor01_standart.png",
        "floor01_rotated_color.png",
        "floor05.png",
        "selected_wall03.bmp",
        "menu_target_type03.png",
        "store_diamond01_sec01.png",
        "cash_desk01_c.png",
        "window01.png",
        "tvset01_standart_color.png",
        "model01_action8_rd.bmp",
    };
    for (const char* name : absent) EXPECT_EQ(Entry(name), nullptr) << name;
}

TEST_F(RegistrationTableTest, DerivedViewRunsFollowTheirSources) {
    // The rotated run is the standard run renamed, without carpet03 and the floors.
    std::vector<std::string> expected;
    for (const RegistrationEntry* e : Run(17)) {
        std::string n = e->name;
        // Run 17 has 66 entries and run 18 has 47, so the names starting with carpet03 or floor
        // that are skipped here number 19.
        if (n.rfind("carpet03", 0) == 0 || n.rfind("floor", 0) == 0) continue;
        // Every kept name must contain _standart (9 characters); otherwise find returns npos and
        // replace throws std::out_of_range. For example, cash_desk01_standart.png becomes
        // cash_desk01_rotated.png.
        n.replace(n.find("_standart"), 9, "_rotated");
        expected.push_back(n);
    }
    std::vector<std::string> rotated;
    for (const RegistrationEntry* e : Run(18)) rotated.push_back(e->name);
    EXPECT_EQ(rotated, expected);

    // The second diagonal pair of views: same objects, same frame counts.
    auto stand2 = Run(19);
    auto rot2 = Run(20);
    ASSERT_EQ(stand2.size(), rot2.size());
    // Runs 19 and 20 have 21 entries each and pair up by position: _stand2 (7 characters) becomes
    // _rot2, and the frame counts must match.
    for (size_t i = 0; i < stand2.size(); ++i) {
        std::string n = stand2[i]->name;
        n.replace(n.find("_stand2"), 7, "_rot2");
        EXPECT_EQ(rot2[i]->name, n);
        EXPECT_EQ(rot2[i]->frameCount, stand2[i]->frameCount) << n;
    }
}

// Uniqueness is tested on the upper-cased name, so two names differing only in letter case count
// as registered twice.
TEST_F(RegistrationTableTest, EveryNameIsSafeAndUnique) {
    std::set<std::string> upper;
    for (const std::string& n : names_) {
        EXPECT_FALSE(n.empty());
        EXPECT_LT(n.size(), static_cast<size_t>(kRegistrationNameSize - 1)) << n;  // never truncated
        EXPECT_EQ(n.find_first_of("/\\:%"), std::string::npos) << n;
        EXPECT_EQ(n.find(".."), std::string::npos) << n;
        // Only letters, digits, underscore and dot may appear, which also rules out spaces.
        for (unsigned char ch : n) EXPECT_TRUE(std::isalnum(ch) || ch == '_' || ch == '.') << n;
        const bool image = n.ends_with(".bmp") || n.ends_with(".png") || n.ends_with(".jpg");
        EXPECT_TRUE(image || n == "BackgroundTexture01") << n;
        std::string key = n;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char ch) { return std::toupper(ch); });
        EXPECT_TRUE(upper.insert(key).second) << "registered twice: " << n;
    }
}

// Calls arrive in list order, so call i matches entry i by name. Every call passes stateTag -1,
// one mip level, pow2 0, nearest 0 and no file name. Animations also pass their frame count and
// part kind; file textures pass useFile 1, size 0 by 0, no fill and no render target.
TEST_F(RegistrationTableTest, WalkPassesTheFixedArguments) {
    RecordingSink sink(100);
    WalkRegistrations(sink);
    const auto& calls = sink.Calls();
    ASSERT_EQ(calls.size(), entries_.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        const RegistrationEntry& e = entries_[i];
        // Asserted rather than expected, so a misaligned walk stops at its first mismatch instead
        // of reporting every later pair.
        ASSERT_EQ(c.name, e.name);
        EXPECT_EQ(c.kind, e.kind) << c.name;
        EXPECT_EQ(c.preload, e.preload) << c.name;
        EXPECT_EQ(c.stateTag, -1) << c.name;
        EXPECT_EQ(c.mipLevels, 1) << c.name;
        EXPECT_EQ(c.pow2, 0) << c.name;
        EXPECT_EQ(c.nearest, 0) << c.name;
        EXPECT_FALSE(c.hasFileName) << c.name;
        if (c.kind == kA) {
            EXPECT_EQ(c.frameCount, e.frameCount) << c.name;
            EXPECT_EQ(c.partKind, e.partKind) << c.name;
        } else if (c.name != "BackgroundTexture01") {
            EXPECT_EQ(c.useFile, 1) << c.name;
            EXPECT_EQ(c.width, 0) << c.name;
            EXPECT_EQ(c.height, 0) << c.name;
            EXPECT_EQ(c.fill, TextureFill::None) << c.name;
            EXPECT_EQ(c.renderTarget, 0) << c.name;
        }
    }
    // The last call, BackgroundTexture01, is the one texture left out of the checks above: it has
    // no file, is 800 by 600, is filled with the level background, and is preloaded.
    const Call& back = calls.back();
    EXPECT_EQ(back.name, "BackgroundTexture01");
    EXPECT_EQ(back.kind, kT);
    EXPECT_EQ(back.preload, 1);
    EXPECT_EQ(back.useFile, 0);
    EXPECT_EQ(back.width, 800);
    EXPECT_EQ(back.height, 600);
    EXPECT_EQ(back.fill, TextureFill::LevelBackground);
    EXPECT_EQ(back.renderTarget, 0);
}

// The fixture's reset leaves the slots at -1 and the environment count at 0 before the walk.
// Afterwards, each slot must hold the id the sink returned for its name.
TEST_F(RegistrationTableTest, StoredIdsLandInTheirVariables) {
    EXPECT_EQ(GetServices().sprites.heart01, -1);
    EXPECT_EQ(g_envTextureCount, 0);
    EXPECT_EQ(g_envTextureIds[0], -1);
    EXPECT_EQ(g_backgroundTexture, -1);

    RecordingSink sink(100);
    WalkRegistrations(sink);

    struct Case {
        const int32_t* slot;
        const char* name;
    };
    // g_backgroundTexture receives back01.jpg's id, not BackgroundTexture01's. Bag slots come four
    // per bag, with bag n starting at index 4 * (n - 1): bag02_ru.png sits at 4 and bag04_lu.png
    // at 15.
    const Case cases[] = {
        {&GetServices().sprites.black01, "black01.bmp"},
        {&GetServices().sprites.black02, "black02.bmp"},
        {&GetServices().sprites.freeBusy[1], "free02.png"},
        {&GetServices().sprites.freeBusy[2], "busy01.png"},
        {&GetServices().sprites.menuSelectionLb01, "menu_selection_lb01.bmp"},
        {&g_backgroundTexture, "back01.jpg"},
        {&GetServices().sprites.back[5], "back06.jpg"},
        {&GetServices().sprites.back[6], "back07.jpg"},
        {&GetServices().sprites.heart01, "heart01.bmp"},
        {&GetServices().sprites.thunder01, "thunder01.bmp"},
        {&GetServices().sprites.reload[2], "reload03.bmp"},
        {&GetServices().sprites.smallFace[0], "small_face01.bmp"},
        {&GetServices().sprites.menuMap[2], "menu_map03.bmp"},
        {&GetServices().sprites.flare02, "flare02.bmp"},
        {&GetServices().sprites.cloud[3], "cloud04.png"},
        {&GetServices().sprites.wantPanel01, "want_panel01.bmp"},
        {&GetServices().sprites.defaultFloor[6], "default_floor07.bmp"},
        {&GetServices().sprites.clockDone01, "clock_done01.bmp"},
        {&GetServices().sprites.water01, "water01.png"},
        {&GetServices().sprites.water02, "water02.png"},
        {&GetServices().sprites.fieldBorder01, "field_border_01.bmp"},
        {&GetServices().sprites.fieldBorder02, "field_border_02.png"},
        {&GetServices().sprites.moneyTextPict[5], "money_text_pict06.bmp"},
        {&GetServices().sprites.door01Rotated, "door01_rotated.bmp"},
        {&GetServices().sprites.selectedWall[0], "selected_wall01.bmp"},
        {&GetServices().sprites.selectedWall[1], "selected_wall02.bmp"},
        {&GetServices().sprites.selectedWall[6], "selected_wall07.bmp"},
        {&GetServices().sprites.selectedWall[9], "selected_wall10.bmp"},
        {&GetServices().sprites.wall[9], "wall10.bmp"},
        {&GetServices().sprites.menuTutorArrow01, "menu_tutor_arrow01.bmp"},
        {&GetServices().sprites.menuBorder[8], "menu_border09.bmp"},
        {&GetServices().sprites.menuWoman02, "menu_woman02.bmp"},
        {&GetServices().sprites.hintBorder[0], "hint_border01.bmp"},
        {&GetServices().sprites.hintBorderRed[2], "hint_border_red03.bmp"},
        {&GetServices().sprites.menuOrnament01, "menu_ornament01.png"},
        {&GetServices().sprites.shadow01, "shadow01.bmp"},
        {&g_envTextureIds[0], "env_shadow01.png"},
        {&g_envTextureIds[21], "env_playground01.png"},
        {&g_envTextureIds[56], "env_road35.png"},
        {&g_envTextureIds[118], "env_tree42.png"},
        {&GetServices().sprites.menuBorderSel[0], "menu_border_sel00.bmp"},
        {&GetServices().sprites.menuDigit[12], "menu_digit12.bmp"},
        {&GetServices().sprites.menuDigitSmall[0], "menu_digit_small00.bmp"},
        {&GetServices().sprites.menuSelRec01, "menu_sel_rec01.bmp"},
        {&GetServices().sprites.menuDay[6], "menu_day07.bmp"},
        {&GetServices().sprites.menuRotate01H, "menu_rotate01_h.bmp"},
        {&GetServices().sprites.menuFastplay01P, "menu_fastplay01_p.bmp"},
        {&GetServices().sprites.menuColorPanel03, "menu_color_panel03.bmp"},
        {&GetServices().sprites.menuNext01E, "menu_next01_e.bmp"},
        {&GetServices().sprites.menuSelScreen01, "menu_sel_screen01.bmp"},
        {&GetServices().sprites.menuClock01, "menu_clock01.bmp"},
        {&GetServices().sprites.menuExpert01, "menu_expert01.bmp"},
        {&GetServices().sprites.menuDayPanel01ForReview, "menu_day_panel01_for_review.bmp"},
        {&GetServices().sprites.menuTargetBack01, "menu_target_back01.png"},
        {&GetServices().sprites.goalKindIcon[0], "menu_target_type01.png"},
        {&GetServices().sprites.goalKindIcon[1], "menu_target_type02.png"},
        {&GetServices().sprites.goalKindIcon[3], "menu_target_type04.png"},
        {&GetServices().sprites.goalKindIcon[5], "menu_target_type06.png"},
        {&GetServices().sprites.menuTargetNo01, "menu_target_no01.png"},
        {&GetServices().sprites.menuTutor[13], "menu_tutor14.bmp"},
        {&GetServices().sprites.menuTutorBubble02, "menu_tutor_bubble02.bmp"},
        {&GetServices().sprites.menuTutorButton01[2], "menu_tutor_button01_03.bmp"},
        {&GetServices().sprites.menuTutorButton01[3], "menu_tutor_button01_01_h.bmp"},
        {&GetServices().sprites.menuNewSign01, "menu_new_sign01.bmp"},
        {&GetServices().sprites.menuDialogLine01, "menu_dialog_line01.png"},
        {&GetServices().sprites.effectStar01, "effect_star01.bmp"},
        {&GetServices().sprites.effectSalute01, "effect_salute01.bmp"},
        {&GetServices().sprites.lightFlare01, "light_flare01.bmp"},
        {&GetServices().sprites.mouse02, "mouse02.bmp"},
        {&GetServices().sprites.bag[0], "bag01_ru.png"},
        {&GetServices().sprites.bag[1], "bag01_rd.png"},
        {&GetServices().sprites.bag[1 * 4 + 0], "bag02_ru.png"},
        {&GetServices().sprites.bag[3 * 4 + 3], "bag04_lu.png"},
    };
    for (const Case& c : cases) {
        const Call* call = sink.Find(c.name);
        ASSERT_NE(call, nullptr) << c.name;
        EXPECT_EQ(*c.slot, call->id) << c.name;
    }
    // bag03_ld.png's id must come back from BagSpriteId(2, 2); bag 4 or view -1 gives -1.
    EXPECT_EQ(BagSpriteId(2, 2), sink.Find("bag03_ld.png")->id);
    EXPECT_EQ(BagSpriteId(4, 0), -1);
    EXPECT_EQ(BagSpriteId(0, -1), -1);

    // Positions nothing registers keep -1.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(GetServices().sprites.selectedWall[i], -1) << i;
    // menu_target_type03.png is not registered, so goalKindIcon[2] stays -1 while icons 0, 1, 3
    // and 5 are filled.
    EXPECT_EQ(GetServices().sprites.goalKindIcon[2], -1);
    EXPECT_EQ(g_envTextureCount, kEnvTextureNameCount);
}

// No two entries share a slot, and the 234 fixed and 119 environment slots make 353. With ids
// starting at 5000, entry i's slot must equal call i's id, which rests on the calls coming in list
// order. Resetting then puts every slot back to -1 and the count to 0.
TEST_F(RegistrationTableTest, EveryKeptIdIsTheOneItsRegistrationReturned) {
    std::set<const int32_t*> slots;
    for (const RegistrationEntry& e : entries_) {
        if (e.idSlot != nullptr) {
            EXPECT_TRUE(slots.insert(e.idSlot).second) << "slot shared: " << e.name;
        }
    }
    EXPECT_EQ(slots.size(), 234u + 119u);

    RecordingSink sink(5000);
    WalkRegistrations(sink);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].idSlot != nullptr) {
            EXPECT_EQ(*entries_[i].idSlot, sink.Calls()[i].id) << entries_[i].name;
        }
    }

    ResetStoredSpriteIds();
    for (const int32_t* slot : slots) EXPECT_EQ(*slot, -1);
    EXPECT_EQ(g_envTextureCount, 0);
}

// env_tree42.png, the last environment texture, still sees count 0, and the next call sees the
// full count. The count is therefore set once after the run; had it grown per entry,
// env_tree42.png would have seen 118.
TEST_F(RegistrationTableTest, EnvironmentCountIsSetRightAfterTheEnvironmentTextures) {
    RecordingSink sink(0);
    WalkRegistrations(sink);
    const int lastEnv = sink.IndexOf("env_tree42.png");
    ASSERT_GE(lastEnv, 0);
    EXPECT_EQ(sink.Calls()[lastEnv].envCountSeen, 0);
    EXPECT_EQ(sink.Calls()[lastEnv + 1].name, "menu_border_sel00.bmp");
    EXPECT_EQ(sink.Calls()[lastEnv + 1].envCountSeen, kEnvTextureNameCount);
}

// -7 lands in animation slots and -9 in texture slots, environment slots included. The environment
// count is set even though every registration failed.
TEST_F(RegistrationTableTest, WhateverTheSinkReturnsIsStored) {
    // A sink that fails every registration: the failure value is stored as it came.
    class FailingSink : public RecordingSink {
    public:
        FailingSink() : RecordingSink(0) {}
        int32_t RegisterAnimation(const AnimationRequest&) const override { return -7; }
        int32_t RegisterTexture(const TextureRequest&) const override { return -9; }
    };
    WalkRegistrations(FailingSink{});
    EXPECT_EQ(GetServices().sprites.heart01, -7);
    EXPECT_EQ(GetServices().sprites.black01, -9);
    EXPECT_EQ(g_envTextureIds[5], -9);
    EXPECT_EQ(g_envTextureCount, kEnvTextureNameCount);
}

// The checked names mark group boundaries: shadow 0, benches 1-8, bins 9-11, fences 12-15, lamps
// 16-20, playground 21, roads 22-56, statues 57-76 and trees 77-118. That gives
// 1+8+3+4+5+1+35+20+42 = 119.
TEST(EnvTextureNames, TableHoldsTheFixedOrder) {
    const std::pair<int, const char*> cases[] = {
        {0, "env_shadow01.png"},      {1, "env_bench01.png"},   {8, "env_bench08.png"},
        {9, "env_bin01.png"},         {11, "env_bin03.png"},    {12, "env_fence01.png"},
        {15, "env_fence04.png"},      {16, "env_lamp01.png"},   {20, "env_lamp05.png"},
        {21, "env_playground01.png"}, {22, "env_road01.png"},   {56, "env_road35.png"},
        {57, "env_statue01.png"},     {76, "env_statue20.png"}, {77, "env_tree01.png"},
        {118, "env_tree42.png"},
    };
    // The table size is fixed at compile time, so adding or dropping a name breaks the build here.
    static_assert(kEnvTextureNameCount == 119);
    for (const auto& [index, name] : cases) EXPECT_STREQ(g_envTextureNames[index], name) << index;
}

}  // namespace
