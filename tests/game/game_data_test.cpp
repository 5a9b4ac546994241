/*
 * Tests for the game data loader. Each test serves named data files to a DataScope, calls one of
 * its load steps and checks through the getters what was kept, shifted, capped or refused. Level
 * lists, map points and the options file are loaded on their own first. LoadData is then checked
 * for the order in which it reads files and calls its step callbacks. The remaining tests cover
 * catalog lookup, the idle-load preload queue and which tables Cleanup keeps, with globals preset
 * or cleared where a test depends on them.
 */
#include "game/game_data.h"

#include <gtest/gtest.h>

#include "data_test_support.h"
#include "game/game.h"
#include "game/settings_file.h"
#include "game/stored_sprite_ids.h"
#include "temp_folder.h"

namespace {

// Encodes the strings as a text list file, the format in which every level list file here is
// served.
std::vector<uint8_t> Texts(std::vector<std::string> texts) {
    return WriteTextListFile(texts);
}

// Gives the raw bytes of the text with no terminator, as the INI reader receives them from a
// served file.
std::vector<uint8_t> Ini(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

TEST(LevelLists, CampaignIsCappedAtAHundredLevels) {
    DataScope scope;
    std::vector<std::string> names;
    // 120 names overshoot the cap of 100 by 20.
    for (int i = 0; i < 120; ++i) names.push_back("lvl" + std::to_string(i));
    scope.ServeFiles(
        {{"level_list.dat", Texts(names)}, {"level_address_list.dat", Texts({"Main St 1", "Main St 2"})}});
    // Only the campaign files are served, so the free lists load empty and the free count below is
    // 0.
    scope.data.LoadLevelLists();
    EXPECT_EQ(scope.data.GetCampaignLevelCount(), 100);
    // Index 99 is the last kept entry; 100 and -1 fall outside and read as null rather than
    // failing.
    EXPECT_STREQ(scope.data.GetLevelLayoutName(99), "lvl99");
    EXPECT_EQ(scope.data.GetLevelLayoutName(100), nullptr);
    EXPECT_EQ(scope.data.GetLevelLayoutName(-1), nullptr);
    EXPECT_STREQ(scope.data.GetLevelAddress(1), "Main St 2");
    EXPECT_EQ(scope.data.GetLevelAddress(2), nullptr);  // shorter list
    EXPECT_EQ(scope.data.GetFreeLevelCount(), 0);
    EXPECT_EQ(scope.data.GetFreeLevelName(0), nullptr);
}

TEST(LevelLists, EmptyEntriesShiftAndUnsafeLayoutNamesAreRefused) {
    DataScope scope;
    // The layout list has six entries, and only a plain name and a relative subfolder name are
    // kept; the name list has an empty second entry.
    scope.ServeFiles({
        {"level_list_free.dat",
         Texts({"free0", "../../etc/passwd", "/abs", "ok/sub", "c:\\x", "a\\..\\..\\b"})},
        {"level_name_list_free.dat", Texts({"First", "", "Second", "Third"})},
        {"level_address_list_free.dat", Texts({"Addr"})},
    });
    scope.data.LoadLevelLists();
    // The count follows the layout list even though four of its names are refused.
    EXPECT_EQ(scope.data.GetFreeLevelCount(), 6);
    // The empty name is dropped and later names move down, so index 1 reads "Second" and the list
    // ends after index 2.
    EXPECT_STREQ(scope.data.GetFreeLevelName(1), "Second");
    EXPECT_STREQ(scope.data.GetFreeLevelName(2), "Third");
    EXPECT_EQ(scope.data.GetFreeLevelName(3), nullptr);
    // Parent-directory steps with either slash, absolute paths and drive letters all read as null,
    // while "ok/sub" is kept.
    const char* want[6] = {"free0", nullptr, nullptr, "ok/sub", nullptr, nullptr};
    for (int i = 0; i < 6; ++i) {
        const char* got = scope.data.GetFreeLevelLayoutName(i);
        if (want[i])
            EXPECT_STREQ(got, want[i]) << i;
        else
            EXPECT_EQ(got, nullptr) << i;
    }
}

TEST(LevelLists, MapPoints) {
    DataScope scope;
    // Before any file is loaded, the start point reads (10, 10).
    EXPECT_EQ(scope.data.GetMapPoint(-1), (GridPoint{10, 10}));
    // start (5, 6), three points, the last cut after its x
    std::vector<uint8_t> bytes = WriteMapPointFile({5, 6}, {{1, 2}, {3, 4}, {7, 8}});
    // Drops the last 4 bytes, one 32-bit coordinate: the y of (7, 8).
    bytes.resize(bytes.size() - 4);
    scope.ServeFiles({{"map_point_list.dat", bytes}});
    scope.data.LoadMapPoints();
    EXPECT_EQ(scope.data.GetMapPointCount(), 3);
    EXPECT_EQ(scope.data.GetMapPoint(1), (GridPoint{3, 4}));
    // The cut point keeps its x of 7, and its y reads 10 rather than 8.
    EXPECT_EQ(scope.data.GetMapPoint(2), (GridPoint{7, 10}));
    // Index -1 and any index past the count both return the start point.
    EXPECT_EQ(scope.data.GetMapPoint(-1), (GridPoint{5, 6}));
    EXPECT_EQ(scope.data.GetMapPoint(3), (GridPoint{5, 6}));

    // A file that ends inside the start point keeps the rest of it.
    GridPoint start{1, 1};
    std::vector<GridPoint> points{{9, 9}};
    // One little-endian 32-bit value, 42, then the end, which is enough for the start's x only.
    std::vector<uint8_t> cut = {42, 0, 0, 0};
    ReadMapPointFile(cut.data(), cut.size(), start, points);
    EXPECT_EQ(start, (GridPoint{42, 1}));
    // The list is cleared even though no point was read.
    EXPECT_TRUE(points.empty());
}

TEST(LevelLists, OptionsIniSettings) {
    // Case 2 shows section and key matched in any case, spaces around '=' and CRLF line ends. Case
    // 3 shows keys outside [Options] ignored. Case 4 shows an empty number leaving the format
    // alone while a non-numeric pan gives 0. Case 5 shows leading digits read and the pan scaled
    // from 0-100 to 0-1, so 50 gives 0.5.
    struct Case {
        const char* text;
        int32_t format;
        float pan;
    } cases[] = {
        {"[Options]\nText type index=1\nSound pan factor(0-100)=50\n", 1, 0.5f},
        {"[OPTIONS]\r\ntext TYPE index = 7\r\n", 7, -1.0f},
        {"[Other]\nText type index=2\n", 3, -1.0f},
        {"[Options]\nText type index=\nSound pan factor(0-100)=abc\n", 3, 0.0f},
        {"[Options]\nText type index=2x\nSound pan factor(0-100)=100\n", 2, 1.0f},
    };
    for (const Case& c : cases) {
        DataScope scope;
        // LoadOptions writes globals that outlive the scope, so each case presets them; a result
        // of 3 or -1.0 means that line was missing or not applied.
        g_numberFormat = 3;
        g_soundPanFactor = -1.0f;
        scope.ServeFiles({{"options.ini", Ini(c.text)}});
        scope.data.LoadOptions();
        EXPECT_EQ(g_numberFormat, c.format) << c.text;
        EXPECT_EQ(g_soundPanFactor, c.pan) << c.text;
    }
}

TEST(LevelLists, OptionsIniIsFoundInAnyCase) {
    DataScope scope;
    TempFolder folder;
    // The file name is in mixed case and the section in lower case, and both are still found.
    folder.Put("OpTions.INI", "[options]\nText type index=2\n");
    scope.UseProgramFolder(folder.Path());
    scope.data.LoadOptions();
    EXPECT_EQ(g_numberFormat, 2);
}

TEST(GameData, LoadDataRunsItsStepsInOrder) {
    DataScope scope;
    CatalogWorld world;
    std::vector<std::string> order;
    std::vector<uint8_t> objects(32, 0);
    objects[0] = 1;  // one object type, then the file ends: a default type
    scope.ServeFiles({{"objects.dat", objects},
                      {"level_list.dat", Texts({"a", "b"})},
                      {"options.ini", Ini("[Options]\nText type index=2\n")}});
    auto readFile = GetDataHooks().readFile;
    // Wraps the file hook so every file read is logged in the same list as the step callbacks,
    // giving one sequence to compare.
    GetDataHooks().readFile = [&](const std::string& name) {
        order.push_back(name);
        return readFile(name);
    };
    GameData::LoadSteps steps;
    steps.cleanupGame = [&] { order.push_back("cleanup"); };
    steps.pushLoadedScreen = [&] {
        order.push_back("screen 24");
        // The loaded flag is already set by the time the loaded screen is pushed.
        EXPECT_EQ(scope.data.IsDataLoaded(), 1);
    };
    steps.fillLevelRecords = [&] {
        order.push_back("records");
        // Records are filled only after the level lists are in, so both campaign names are counted
        // here.
        EXPECT_EQ(scope.data.GetCampaignLevelCount(), 2);
    };
    EXPECT_EQ(scope.data.LoadData(steps), S_OK);
    // Options are read before the cleanup callback, map points before objects, and the records
    // callback comes after the last free list.
    EXPECT_EQ(order, (std::vector<std::string>{"options.ini", "cleanup", "screen 24", "map_point_list.dat",
                                               "objects.dat", "level_address_list.dat", "level_list.dat",
                                               "level_idle_load_list.dat", "level_address_list_free.dat",
                                               "level_name_list_free.dat", "level_list_free.dat",
                                               "level_idle_load_list_free.dat", "records"}));
    EXPECT_EQ(g_numberFormat, 2);
    EXPECT_EQ(scope.data.GetObjectTypeCount(), 1);
    EXPECT_EQ(scope.data.GetObjectType(0)->price_, 0);  // the zeros of the file
    EXPECT_EQ(scope.data.GetObjectType(1), nullptr);
    EXPECT_EQ(scope.data.IndexOfObjectType(scope.data.GetObjectType(0)), 0);
    // A null pointer is not in the table and gives -1.
    EXPECT_EQ(scope.data.IndexOfObjectType(nullptr), -1);

    // A second load starts from empty lists.
    scope.data.LoadData({});
    EXPECT_EQ(scope.data.GetObjectTypeCount(), 1);
}

TEST(GameData, FindCatalogNodeSearchesEveryRoot) {
    DataScope scope;
    auto& roots = scope.data.GetCatalog().roots_;
    // Two parentless roots, and only the second gets a child, so the search has to pass the first
    // root and go into children.
    roots.push_back(std::make_unique<CatalogNode>(nullptr));
    roots.push_back(std::make_unique<CatalogNode>(nullptr));
    auto child = std::make_unique<CatalogNode>(roots[1].get());
    CatalogNode* wanted = child.get();
    roots[1]->children_.push_back(std::move(child));
    EXPECT_EQ(scope.data.FindCatalogNode(wanted->id_), wanted);
    EXPECT_EQ(scope.data.FindCatalogNode(wanted->id_ + 1000), nullptr);
    // With two roots, index 2 is out of range and gives null.
    EXPECT_EQ(scope.data.GetCatalogRoot(2), nullptr);
}

TEST(GameData, PreloadQueueLoadsSpritesThenTextures) {
    DataScope scope;
    CatalogWorld world;
    int32_t still = world.AddSprite("shelf_standart.png");
    int32_t picture = world.AddTexture("shelf.png");
    int32_t walk = world.AddSprite("man_walk_ru.png");
    int32_t environment = world.AddTexture("env.png");
    // Environment image slot 3 is a global, so it is cleared at the end of the test.
    g_envTextureIds[3] = environment;

    Catalog source;
    auto type = std::make_unique<ObjectType>();
    type->spriteBaseName_ = "shelf.png";
    source.objectTypes_.push_back(std::move(type));
    auto man = std::make_unique<CharacterType>();
    man->spriteBaseName_ = "man.png";
    source.characterTypes_.push_back(std::move(man));
    IdleLoadRecord record;
    // Character type 5, object type -1 and env images 119 and -1 add nothing to the queue, as the
    // total of 7 below shows.
    record.characterTypes_ = {0, 5};
    record.objectTypes_ = {0, -1};
    record.envImages_ = {3, 119, -1};
    scope.ServeFiles({{"objects.dat", WriteObjectsFile(source)},
                      {"level_list.dat", Texts({"l0", "l1"})},
                      {"level_idle_load_list.dat", WriteIdleLoadFile({record})}});
    scope.data.LoadData({});

    struct Case {
        int32_t level, free;
        uint32_t total;
    } empty[] = {{1, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {0, 1, 0}};
    for (const Case& c : empty) {
        scope.data.PreparePreload(c.level, c.free);
        EXPECT_EQ(scope.data.GetPreloadTotal(), c.total) << c.level;
        EXPECT_EQ(scope.data.GetPreloadDone(), 0u);
    }

    scope.data.PreparePreload(0, 0);
    uint32_t total = scope.data.GetPreloadTotal();
    ASSERT_EQ(total, 1u + 4u + 1u + 1u);  // walk, four stills, picture, environment image
    // What is loaded after each step: the walk, the still four times, the picture, the environment image.
    auto loaded = [&] {
        return std::vector<bool>{world.SpriteLoaded(walk), world.SpriteLoaded(still),
                                 world.TextureLoaded(picture), world.TextureLoaded(environment)};
    };
    // Steps 2 to 5 all queue the same still, so only the first of them changes anything; steps 8
    // and 9 run past the total and change nothing.
    const std::vector<std::vector<bool>> afterStep = {
        {true, false, false, false}, {true, true, false, false}, {true, true, false, false},
        {true, true, false, false},  {true, true, false, false}, {true, true, true, false},
        {true, true, true, true},    {true, true, true, true},   {true, true, true, true}};
    EXPECT_EQ(loaded(), (std::vector<bool>{false, false, false, false}));
    for (uint32_t i = 0; i < total + 2; ++i) {
        scope.data.PreloadStep();
        EXPECT_EQ(loaded(), afterStep[i]) << "after step " << i + 1;
    }
    // The done count stops at the total despite the two extra steps.
    EXPECT_EQ(scope.data.GetPreloadDone(), total);

    auto unload = [&] {
        world.SpriteSheet(walk)->Release();
        world.SpriteSheet(still)->Release();
        world.textures.GetTexture(picture)->Release();
        world.textures.GetTexture(environment)->Release();
    };
    // Releases everything so PreloadAll can be seen loading it again.
    unload();
    // Without a running level the game's current player's level counter names what is preloaded.
    Game game;
    PlayerData players;
    // The assert checks that the new Game became the global g_game, through which PreloadAll finds
    // the player.
    game.SetPlayerData(&players);
    ASSERT_EQ(g_game, &game);
    scope.data.PreloadAll();  // no current player
    EXPECT_EQ(loaded(), (std::vector<bool>{false, false, false, false}));
    players.SelectPlayer(players.AddPlayer("Ann"));
    // Level counter 0 names the one level that has a record.
    players.GetCurrentPlayer()->levelCounter_ = 0;
    scope.data.PreloadAll();
    EXPECT_EQ(loaded(), (std::vector<bool>{true, true, true, true}));
    // Clears the global slot so later tests do not see this texture id.
    g_envTextureIds[3] = -1;
}

TEST(GameData, CleanupKeepsNameTablesAndMapPoints) {
    DataScope scope;
    Catalog catalog;
    catalog.objectTypes_.push_back(std::make_unique<ObjectType>());
    catalog.nameTables_.surnames_ = {"Smith", "Jones"};
    scope.ServeFiles({{"objects.dat", WriteObjectsFile(catalog)},
                      {"map_point_list.dat", WriteMapPointFile({5, 6}, {{1, 2}})},
                      {"level_list.dat", Texts({"a"})}});
    scope.data.LoadData({});
    ASSERT_EQ(scope.data.GetObjectTypeCount(), 1);

    // Cleanup empties object types and level lists but not the name tables or map points.
    scope.data.Cleanup();
    EXPECT_EQ(scope.data.GetObjectTypeCount(), 0);
    EXPECT_EQ(scope.data.GetCampaignLevelCount(), 0);
    EXPECT_EQ(scope.data.GetNameTables()->surnames_.size(), 2u);
    EXPECT_EQ(scope.data.GetMapPointCount(), 1);

    // A later load without those files leaves them as they were.
    scope.ServeFiles({});
    // No files are served, so the earlier name tables and map points stay.
    scope.data.LoadData({});
    EXPECT_EQ(scope.data.GetNameTables()->surnames_, (std::vector<std::string>{"Smith", "Jones"}));
    EXPECT_EQ(scope.data.GetMapPoint(0), (GridPoint{1, 2}));
    EXPECT_EQ(scope.data.GetMapPoint(-1), (GridPoint{5, 6}));
}
