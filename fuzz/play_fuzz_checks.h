// What the fuzz targets of the playing game do with one input: the MP3 player opening, mixing and seeking
// a file; a shop layout file read into a real level that is started, built and played through its tutorial
// step by step; a catalogue file whose object and customer types furnish a shop that customers then visit;
// and the mapping of player names to save files. Shared by the libFuzzer programs and the unit test that
// runs their seeds.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_source.h"
#include "base/services.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/player_profile.h"
#include "base/file_problems.h"
#include "game/save_names.h"
#include "game/settings_file.h"
#include "temp_folder.h"
#include "game/objects_file.h"
#include "level/customer_arrival.h"
#include "level/draw_phases.h"
#include "level/floor_tile_record.h"
#include "level/layout_codec.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "level/level_test_access.h"
#include "mkdata/catalog_files.h"
#include "mkdata/data_set.h"
#include "mkdata/level_files.h"
#include "platform/mp3/mp3_player.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sound/sound_mixer.h"
#include "reader_fuzz_checks.h"
#include "world/tutorial_queue.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/tutorial_step.h"

namespace play_fuzz {

using reader_fuzz::Require;

// ---- The MP3 player ----

// The first four bytes steer (where to seek, the volume, how much to mix); the rest is the file.
inline void CheckMp3Player(const uint8_t* data, size_t size) {
    constexpr size_t kSteering = 4;
    constexpr size_t kMixFrames = 1024;
    if (size < kSteering) return;
    static reader_fuzz::MemoryFile file;
    if (!file.Put(data + kSteering, size - kSteering)) return;
    auto mixer = std::make_shared<SoundMixer>();
    Mp3Player player(mixer);
    if (!player.Open(file.Path())) {
        Require(!player.IsOpen() && mixer->VoiceCount() == 0);
        return;
    }
    const double duration = player.GetDuration();
    Require(std::isfinite(duration) && duration > 0.0 && player.SampleRate() > 0);
    const auto positionInRange = [&] {
        const double at = player.GetPosition();
        return std::isfinite(at) && at >= 0.0 && at <= duration + 1e-6;
    };
    std::vector<int16_t> out(2 * kMixFrames);
    const auto mix = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            mixer->Mix(out.data(), kMixFrames);
            Require(positionInRange());
        }
    };
    player.SetVolume(-40 * static_cast<int32_t>(data[1]));
    player.Run();
    mix(1 + data[2] % 8);
    player.SetPosition(duration * data[0] / 255.0);
    Require(positionInRange());
    mix(1 + data[3] % 8);
    player.Pause();
    mix(1);
    for (double at : {-1.0, duration, duration * 2.0, std::numeric_limits<double>::quiet_NaN(), 0.0}) {
        player.SetPosition(at);
        Require(positionInRange());
    }
    player.Run();
    mix(2);
    player.Stop();
    Require(player.GetState() == Mp3Player::State::kStopped);
    mix(1);
}

// ---- A shop layout file in a real level ----

// Data files served from memory; the player's saves are files of the program folder, as in the game.
class MemoryFiles : public FileSource {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    bool ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) override {
        const auto it = files.find(name ? name : "");
        if (it == files.end()) {
            bytes->clear();
            return false;
        }
        *bytes = it->second;
        return true;
    }
    int FileExists(const char* name) override {
        return files.count(name ? name : "") || (name && *name && os::ResolveFile(name)) ? 1 : 0;
    }
};

// The generated catalogue and level lists, and the generated layout of the first campaign level, made once;
// a program folder of its own, where the saves and the kept copies of damaged ones go.
struct LevelWorld {
    GameData data;
    PlayerData players;
    PlayerProfile& player;  // the current one of players
    std::vector<uint8_t> ownLayout;
    ShopLayout own;  // what ownLayout holds
    LevelScenario ownScenario;
    std::filesystem::path folder;
    LevelWorld() : player(*players.GetPlayer(players.AddPlayer("ann"))) {
        players.SelectPlayer(0);
        data.GetCatalog() = mkdata::BuildCatalog();
        mkdata::DataSet generated;
        mkdata::AddLevelFiles(generated, data.GetCatalog());
        const std::string first = mkdata::CampaignLevels().front().layout + ".qvn";
        if (const mkdata::DataFile* file = generated.Find(first)) ownLayout = file->bytes;
        DecodeLayout(ownLayout, &own, &ownScenario);
        folder = MakeTempFolderOrStop("quindle-fuzz-");
        static std::filesystem::path* const made = new std::filesystem::path(folder);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(*made, error);
        });
    }
    void PutSave(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
        os::ForgetListings();
    }
    // An empty saves folder, as a new player's.
    void EmptySaves() const {
        std::error_code error;
        std::filesystem::remove_all(folder / "saves", error);
        std::filesystem::create_directories(folder / "saves", error);
        os::ForgetListings();
    }
};

// The bytes of a program-folder file; empty when it is not there.
inline std::vector<uint8_t> ProgramFileBytes(const std::string& name) {
    const std::optional<std::string> path = os::ResolveFile(name);
    const std::optional<std::vector<uint8_t>> bytes = path ? os::ReadFile(*path, kMaxLayoutBytes) : std::nullopt;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// The first byte chooses the start: even, the input is the level's own layout and the level is played as a
// campaign level with its tutorial; odd, it is one of the player's saved shops: with bit 1 clear the campaign
// shop opened from the view-level list, with it set the free-play shop continued. The level is then run for a
// bounded number of frames, each step of the tutorial answered as it is shown. A saved shop that does not
// read back whole never reaches play: the level's own street opens, with its own money, the player is told,
// and the damaged bytes are kept in the program folder byte for byte.
inline void CheckShopInLevel(const uint8_t* data, size_t size) {
    constexpr char kOwnLayout[] = "fuzz_level";
    constexpr uint32_t kFrameMs = 40;
    constexpr int kFrames = 100;
    if (size < 1) return;
    static LevelWorld* world = new LevelWorld;
    const bool saved = (data[0] & 1) != 0;
    const bool freePlay = saved && (data[0] & 2) != 0;
    const bool review = saved && !freePlay;
    const std::vector<uint8_t> input(data + 1, data + size);

    MemoryFiles files;
    files.files[std::string(kOwnLayout) + ".qvn"] = saved ? world->ownLayout : input;
    const std::string save =
        review ? CampaignSavePath(world->player.name_, 0) : FreePlaySavePath(world->player.name_, 0);
    const bool damagedSave = saved && !ReadBackLayout(input).shopWhole;
    os::SetProgramFolderForTest(world->folder.string());
    world->EmptySaves();
    // A saved shop is the player's file in the program folder.
    if (saved) world->PutSave(save, input);
    // Each input is a run of its own: nothing has been said to the player yet.
    ForgetAllFailures();
    int told = 0;
    os::SetMessageBoxHandler([&told](const std::string&, const std::string&) { ++told; });
    Services& services = GetServices();
    FileSource* const oldFiles = services.files;
    services.files = &files;
    uint32_t now = 1000;
    os::SetTickHook([&now] { return now; });
    SRand(5);
    world->data.SetCampaignLayoutNames({kOwnLayout});
    world->data.SetFreeLayoutNames({kOwnLayout});
    GetServices().gameData = &world->data;
    world->player.levelCounter_ = 0;
    world->player.reviewLevel_ = 0;
    world->player.freePlaySlot_ = 0;
    // The level reads the current player through the game object.
    std::unique_ptr<Game> ownGame = g_game ? nullptr : std::make_unique<Game>();
    PlayerData* const oldPlayers = g_game->GetPlayerData();
    g_game->SetPlayerData(&world->players);
    g_freePlayMode = freePlay ? 1 : 0;
    g_freePlayRestart = 0;
    g_reviewMode = review ? 1 : 0;
    g_currentLevel = 0;
    g_startMoneyBonus = -1.0f;
    {
        Level level;
        level.Start();
        Require(level.GetColumns() >= 0 && level.GetColumns() <= kMaxStreetColumns);
        Require(level.GetRows() >= 0 && level.GetRows() <= kMaxStreetRows);
        if (damagedSave) {
            Require(told == 1);
            Require(ProgramFileBytes(KeptCopyNames(save).front()) == input);
            Require(level.GetColumns() == world->own.columns && level.GetRows() == world->own.rows);
            for (const auto& record : world->own.records) {
                const FloorTile* tile = level.TileAt(record->x, record->y);
                Require(tile && tile->kind_ == record->kind);
            }
            if (freePlay) Require(level.GetMoney() == static_cast<float>(world->ownScenario.startMoney_));
        }
        TutorialQueue& tutorial = level.GetTutorial();
        for (int frame = 0; frame < kFrames; ++frame) {
            level.Update(now += kFrameMs, nullptr);
            const TutorialStep* head = tutorial.GetHead();
            if (head && tutorial.IsTextShown()) level.TryAction(head->kind, head->param, head->SecondParam());
        }
    }
    g_game->SetPlayerData(oldPlayers);
    ownGame.reset();
    GetServices().gameData = nullptr;
    g_reviewMode = g_freePlayMode = 0;
    os::SetTickHook(nullptr);
    os::SetMessageBoxHandler(nullptr);
    os::SetProgramFolderForTest("");
    os::ForgetListings();
    services.files = oldFiles;
}

// ---- A catalogue file in a running shop ----

// The input is objects.dat. Its object types furnish a small street, each placed once where its footprint
// and its front row are free floor, and its customer types arrive at the door in turn, at fast speed,
// until the frames run out. The simulation must survive every number the file holds: customers stay
// where the street is, and the money and every customer's mood stay numbers.
inline void CheckCatalogueInShop(const uint8_t* data, size_t size) {
    constexpr int32_t kColumns = 12, kRows = 16;
    constexpr int32_t kArrivals = 16;
    constexpr int32_t kFrames = 400;
    constexpr uint32_t kFrameMs = 60;  // the longest step a level tick takes
    constexpr float kDayLength = 300.0f;
    constexpr int32_t kStartMoney = 100000;
    GameData gameData;
    ReadObjectsFile(data, size, gameData.GetCatalog());
    const int32_t types = gameData.GetObjectTypeCount();
    const int32_t characters = gameData.GetCharacterTypeCount();

    uint32_t now = 1000;
    os::SetTickHook([&now] { return now; });
    SRand(7);
    g_drawPhases = DrawPhases{};
    g_currentLevel = 0;
    g_reviewMode = g_freePlayMode = 0;
    GetServices().gameData = &gameData;
    {
        Level level;
        level.SetGridSize(kColumns, kRows);
        for (int32_t x = 0; x < kColumns; ++x)
            for (int32_t y = 0; y < kRows; ++y) {
                auto record = std::make_unique<FloorTileRecord>(x, y);
                record->kind = x == 0 && y == kRows / 2 ? kTileDoor : kTileFloor;
                level.LayoutRecords().push_back(std::move(record));
            }
        level.BuildStreet();
        LevelScenario& scenario = *level.GetScenario();
        scenario.objectAvailability_.assign(static_cast<size_t>(types), 1);
        scenario.characterAvailability_.assign(static_cast<size_t>(characters), 1);
        for (int32_t c = 0; c < kCategoryCount; ++c) scenario.categoryWeights_.push_back(CategoryWeight{c, 1.0f});
        scenario.dayLength_ = kDayLength;
        scenario.startMoney_ = kStartMoney;
        level.ApplyScenario();
        for (int32_t c = 0; c < kCategoryCount; ++c)
            if (gameData.HasTypeForCategory(c, g_currentLevel)) LevelTestAccess(level).UnlockCategory(c);
        level.SetStartMoney(static_cast<float>(kStartMoney));

        // The types in turn, in rows three tiles apart whose fronts face the aisle below them, each where its
        // footprint and its front row are free floor, so nothing is displaced and customers reach them.
        const auto freeFloor = [&level](const std::vector<TilePos>& tiles) {
            for (const TilePos& p : tiles) {
                const FloorTile* tile = level.TileAt(p.x, p.y);
                if (!tile || tile->kind_ != kTileFloor || tile->entrance_ || tile->deviceId_ >= 0 ||
                    !tile->frontDeviceIds_.empty())
                    return false;
            }
            return true;
        };
        constexpr int32_t kRowPitch = 4;
        const TilePos corner{kColumns / 2, kRows - 1};
        int32_t next = 0;
        for (int32_t a = 2; a < kRows && types > 0; a += kRowPitch) {
            const TilePos rowStart = level.StepCoords(corner, kUpLeft, a);
            for (int32_t b = 0; b < kRows; ++b) {
                const int32_t t = next % types;
                const ObjectType& type = *gameData.GetObjectType(t);
                const TilePos at = level.StepCoords(rowStart, kUpRight, b);
                if (!level.CanPlaceDevice(at.x, at.y, &type) ||
                    !freeFloor(level.FootprintCoords(at.x, at.y, type.width_, type.depth_)) ||
                    !freeFloor(level.FrontRowCoords(at.x, at.y, type.width_, type.depth_, 0)))
                    continue;
                level.PlaceDevice(at.x, at.y, t);
                ++next;
            }
        }
        level.BuildPathMaps();
        level.BuildCategoryDemand();
        LevelTestAccess(level).SetClock(0.0f, kDayLength);
        LevelTestAccess(level).SetSpeedMode(kSpeedFast);
        for (int32_t k = 0; k < kArrivals && characters > 0; ++k) {
            auto arrival = std::make_unique<CustomerArrival>();
            arrival->time = 0.5f * static_cast<float>(k);
            arrival->characterType = k % characters;
            level.AppendArrival(std::move(arrival));
        }

        for (int32_t frame = 0; frame < kFrames; ++frame) {
            level.Update(now += kFrameMs, nullptr);
            Require(std::isfinite(level.GetMoney()));
            Require(level.GetCustomerCount() <= kArrivals);
            for (int32_t i = 0; i < level.GetCustomerCount(); ++i) {
                const Customer* customer = level.GetCustomer(i);
                Require(customer && std::isfinite(customer->mood_));
                Require(std::isfinite(customer->position_.x) && std::isfinite(customer->position_.y));
            }
        }
    }
    GetServices().gameData = nullptr;
    os::SetTickHook(nullptr);
}

// ---- Player names as save files ----

// Lower-case ASCII, as the file look-up compares names.
inline std::string Folded(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Every save of the name is one file directly inside saves/, with a name the file system takes.
inline void RequireOneFileInSaves(const std::string& path) {
    constexpr std::string_view kFolder = "saves/";
    constexpr size_t kFileNameLimit = 255;
    Require(path.compare(0, kFolder.size(), kFolder) == 0);
    const std::string_view file = std::string_view(path).substr(kFolder.size());
    Require(!file.empty() && file.size() <= kFileNameLimit && file != "." && file != "..");
    Require(file.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos);
    Require(os::StaysInProgramFolder(path));
}

// The input is two names, split where the first word says; two different names never share a save or a
// kept copy of one.
inline void CheckSaveNames(const uint8_t* data, size_t size) {
    const reader_fuzz::TwoFiles names = reader_fuzz::SplitTwo(data, size);
    const std::string a(names.first.begin(), names.first.end());
    const std::string b(names.second.begin(), names.second.end());
    const int32_t level = size > 0 ? data[size - 1] % 40 : 0;
    std::vector<std::string> pathsOfA, pathsOfB;
    // Each save with the copies kept of it when it was found damaged: those are the player's files too.
    for (int32_t n : {0, level, 12}) {
        for (const std::string& save : {CampaignSavePath(a, n), FreePlaySavePath(a, n)}) {
            pathsOfA.push_back(save);
            for (const std::string& kept : KeptCopyNames(save)) pathsOfA.push_back(kept);
        }
        for (const std::string& save : {CampaignSavePath(b, n), FreePlaySavePath(b, n)}) {
            pathsOfB.push_back(save);
            for (const std::string& kept : KeptCopyNames(save)) pathsOfB.push_back(kept);
        }
    }
    for (const std::string& path : pathsOfA) RequireOneFileInSaves(path);
    for (const std::string& path : pathsOfB) RequireOneFileInSaves(path);
    Require(SafeFileStem(a) == SafeFileStem(std::string(a)));
    if (a == b) return;
    for (const std::string& pathA : pathsOfA)
        for (const std::string& pathB : pathsOfB) Require(Folded(pathA) != Folded(pathB));
}

}  // namespace play_fuzz
