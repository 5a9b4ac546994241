// What the fuzz targets of the playing game do with one input: the MP3 player opening, mixing and seeking
// a file; a shop layout file read into a real level that is started, built and played through its tutorial
// step by step; and the mapping of player names to save files. Shared by the libFuzzer programs and the unit
// test that runs their seeds.
#pragma once

#include <cmath>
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
#include "game/save_names.h"
#include "game/settings_file.h"
#include "level/level.h"
#include "mkdata/catalog_files.h"
#include "mkdata/data_set.h"
#include "mkdata/level_files.h"
#include "platform/mp3/mp3_player.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sound/sound_mixer.h"
#include "reader_fuzz_checks.h"
#include "world/tutorial_queue.h"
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

// Data files served from memory.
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
    int FileExists(const char* name) override { return files.count(name ? name : "") ? 1 : 0; }
};

// The generated catalogue and level lists, and the generated layout of the first campaign level, made once.
struct LevelWorld {
    GameData data;
    PlayerData players;
    PlayerProfile& player;  // the current one of players
    std::vector<uint8_t> ownLayout;
    LevelWorld() : player(*players.GetPlayer(players.AddPlayer("ann"))) {
        players.SelectPlayer(0);
        data.GetCatalog() = mkdata::BuildCatalog();
        mkdata::DataSet generated;
        mkdata::AddLevelFiles(generated, data.GetCatalog());
        const std::string first = mkdata::CampaignLevels().front().layout + ".qvn";
        if (const mkdata::DataFile* file = generated.Find(first)) ownLayout = file->bytes;
    }
};

// The first byte chooses the start: even, the input is the level's own layout and the level is played as a
// campaign level with its tutorial; odd, it is one of the player's saved shops: with bit 1 clear the campaign
// shop opened from the view-level list, with it set the free-play shop continued. The level is then run for a
// bounded number of frames, each step of the tutorial answered as it is shown.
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
    if (review) files.files[CampaignSavePath(world->player.name_, 0)] = input;
    if (freePlay) files.files[FreePlaySavePath(world->player.name_, 0)] = input;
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
    services.files = oldFiles;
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

// The input is two names, split where the first word says; two different names never share a save.
inline void CheckSaveNames(const uint8_t* data, size_t size) {
    const reader_fuzz::TwoFiles names = reader_fuzz::SplitTwo(data, size);
    const std::string a(names.first.begin(), names.first.end());
    const std::string b(names.second.begin(), names.second.end());
    const int32_t level = size > 0 ? data[size - 1] % 40 : 0;
    std::vector<std::string> pathsOfA, pathsOfB;
    for (int32_t n : {0, level, 12}) {
        pathsOfA.push_back(CampaignSavePath(a, n));
        pathsOfA.push_back(FreePlaySavePath(a, n));
        pathsOfB.push_back(CampaignSavePath(b, n));
        pathsOfB.push_back(FreePlaySavePath(b, n));
    }
    for (const std::string& path : pathsOfA) RequireOneFileInSaves(path);
    for (const std::string& path : pathsOfB) RequireOneFileInSaves(path);
    Require(SafeFileStem(a) == SafeFileStem(std::string(a)));
    if (a == b) return;
    for (const std::string& pathA : pathsOfA)
        for (const std::string& pathB : pathsOfB) Require(Folded(pathA) != Folded(pathB));
}

}  // namespace play_fuzz
