// A player who leaves the game running: the title screen and the main menu idle for a while, then a
// free-play shop played day after day at the fast speed, each day's result screen answered as the player
// answers it. The whole game runs headless on a fake clock that only the frames move (40 ms each), and the
// sound device's mixer is pulled for exactly that much sound each frame, so the music advances with the
// fake clock too.
//
//   soak_bench [days] [idle-minutes]      (50 days and 60 minutes by default)
//
// Printed: for the idle menus every ten minutes, and for the street at day 1, day 10 and every tenth day,
// the heap in use, the resident memory, the wall time per frame (mean and slowest of that day), and the lists
// that could grow: sound voices, music streams (and how many tracks have started), textures, customers,
// effects, hints, tooltip requests; and the figures that could drift: money, the running day income and
// sales. At the end the shop is saved at the last day's end as the settings save does, loaded into a fresh
// game through the free-play menu, and compared as the player sees it: the money and every object. Last, the
// shop is left through the in-game menu and opened again 30 times (a level made and deleted each time).
// SOAK_TRACE=1 prints a line for every day; SOAK_PRESENT=1 sends every frame through the window's presenter
// (into the dummy driver's window) as a shown game does; SOAK_START_TICK=N starts the fake clock at N ms
// (0xFFF00000 runs the street across the 32-bit tick count's wrap, as a game left running for 49 days).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "audio/music_scheduler.h"
#include "audio/sound_system.h"
#include "bench_game.h"
#include "graphics/texture_manager.h"
#include "level/level_test_access.h"
#include "platform/sound/direct_sound.h"
#include "platform/sound/sound_mixer.h"
#include "world/build_menu_node.h"
#include "world/placed_object.h"

namespace {

using Clock = std::chrono::steady_clock;

double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    return 0;
}

// The frames of one stretch: their count, total and slowest wall time.
struct Stretch {
    int frames = 0;
    double total = 0, slowest = 0;
    void Add(double seconds) {
        ++frames;
        total += seconds;
        slowest = std::max(slowest, seconds);
    }
    double MeanMs() const { return frames ? total * 1e3 / frames : 0; }
};

// What the player sees of a saved shop: its money and each object's type, place, turn and colour.
struct ShopView {
    int64_t money = 0;
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, float, float, float>> objects;
    bool operator==(const ShopView&) const = default;

    static ShopView Of(Level& level) {
        ShopView view;
        view.money = static_cast<int64_t>(std::trunc(level.GetMoney()));
        for (int32_t id = level.MinDeviceId(); id <= level.MaxDeviceId(); ++id) {
            const PlacedObject* found = level.FindDevice(id);
            if (!found) continue;
            const PlacedObject& d = *found;
            view.objects.emplace_back(d.typeId_, d.tileX_, d.tileY_, d.orientation_, d.red_, d.green_, d.blue_);
        }
        std::sort(view.objects.begin(), view.objects.end());
        return view;
    }
};

struct Soak {
    std::unique_ptr<bench::RunningGame> game;
    std::string folder;
    int tracksStarted = 0;
    int32_t lastTrack = -1;

    // The generated data set goes with the run.
    ~Soak() {
        game.reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    bool Create() {
        game.reset();  // one game at a time: the old one's clock hook and program folder go first
        game = std::make_unique<bench::RunningGame>();
        game->presentFrames = std::getenv("SOAK_PRESENT") != nullptr;
        if (const char* start = std::getenv("SOAK_START_TICK")) game->now = static_cast<uint32_t>(std::strtoul(start, nullptr, 0));
        return game->Create(folder);
    }

    // One frame, 40 ms of fake time, and 40 ms of sound pulled from the mixer as an output would.
    bool Frame(Stretch* stretch = nullptr) {
        const Clock::time_point start = Clock::now();
        const bool ok = game->Frame() == 0;
        if (SoundSystem* sound = GetServices().sound)
            if (IDirectSound8* device = sound->GetDirectSound()) {
                const std::shared_ptr<SoundMixer>& mixer = device->Mixer();
                std::vector<int16_t> out(static_cast<size_t>(mixer->OutputRate()) * 40 / 1000 * 2);
                mixer->Mix(out.data(), out.size() / 2);
            }
        if (stretch) stretch->Add(std::chrono::duration<double>(Clock::now() - start).count());
        if (const MusicScheduler* music = GetServices().music)
            if (music->GetCurrentStream() != lastTrack) {
                lastTrack = music->GetCurrentStream();
                tracksStarted += lastTrack >= 0 ? 1 : 0;
            }
        return ok;
    }
    void Frames(int n) {
        for (int f = 0; f < n; ++f) Frame();
    }

    int32_t TopScreen() const {
        const int32_t n = game->game->GetScreenCount();
        return n > 0 ? game->game->GetScreen(n - 1)->GetScreenId() : -1;
    }
    // The top screen answered as the player answers it; false when it is none the soak knows.
    bool Answer() {
        static constexpr bench::ScreenAnswer kAnswers[] = {
            {kScreenEnableTabs, "EnableTab2And3MenuPanel01", "Button01"},
            {kScreenLostDayFreePlay, "LostDayFreePlayMenuPanel01", "Button01"},
            {kScreenStartNewFreeShop, "StartNewFreeShopMenuPanel01", "Button01"}};
        const bench::ScreenAnswer* answer = bench::AnswerFor(TopScreen(), kAnswers);
        GuiControl* button = answer ? bench::AnswerButton(*game->app, *answer) : nullptr;
        if (!button) return false;
        button->SimulateClick();
        return true;
    }
    // From the main menu to the free-play street; a saved shop is continued.
    bool OpenStreet() {
        return bench::OpenFreePlayStreet(*game->app, *game->game, [&] {
            if (TopScreen() == kScreenStartNewFreeShop) Answer();
            return Frame();
        });
    }

    Level* Street() { return dynamic_cast<Level*>(game->game->GetLevel()); }

    void PrintLine(const char* when, const Stretch& s) {
        SoundSystem* sound = GetServices().sound;
        std::printf("%-9s heap %5.1f MB  resident %5.1f MB  frame %4.2f ms (slowest %4.1f)  sounds %zu  music %zu"
                    " (%d tracks)  voices %zu  textures %d\n",
                    when, HeapInUseMb(), ResidentMb(), s.MeanMs(), s.slowest * 1e3, sound ? sound->SoundCount() : 0,
                    sound ? sound->MusicCount() : 0, tracksStarted,
                    sound && sound->GetDirectSound() ? sound->GetDirectSound()->Mixer()->VoiceCount() : 0,
                    GetServices().textures ? GetServices().textures->GetCount() : 0);
        if (Level* level = Street())
            std::printf("          customers %d  effects %d/%zu  hints %d  tooltips %d  money %.2f  income %.2f"
                        "  sales %d  shop class %d\n",
                        level->GetCustomerCount(), level->GetEffectCount(),
                        LevelTestAccess(*level).SecondEffectCount(), level->GetHintCount(),
                        level->GetTooltipRequestCount(), level->GetMoney(), level->GetDayIncome(),
                        level->GetSalesCount(), level->GetShopClass());
        std::fflush(stdout);
    }

    // Every device type the build menu offers, placed once where it fits (money enough for all of them), a few
    // frames apart as a player's clicks are: the object takes its tiles in the frames after the click.
    int FurnishShop(Level& level) {
        level.SetStartMoney(100000.0f);
        const GameData& data = *GetServices().gameData;
        int placed = 0;
        for (const auto& root : level.BuildMenuRoots())
            for (int32_t i = 0; i < root->GetChildCount(); ++i) {
                const ObjectType* type = root->GetChild(i)->GetOfferedType();
                if (!type || type->serviceSlots_ < 0) continue;
                int32_t typeId = 0;
                while (typeId < data.GetObjectTypeCount() && data.GetObjectType(typeId) != type) ++typeId;
                bool done = false;
                for (int32_t x = 0; x < level.GetColumns() && !done; ++x)
                    for (int32_t y = 0; y < level.GetRows() && !done; ++y)
                        if (level.CanPlaceDevice(x, y, type) && level.CountBlockingDevices(-1) == 0) {
                            done = level.PlaceDevice(x, y, typeId) >= 0;
                            placed += done ? 1 : 0;
                            Frames(5);
                        }
            }
        return placed;
    }

    // One day at the fast speed up to its result screen; a notice that opens in the day is read and closed.
    // False when the day does not end within `limit` frames or a screen has no answer.
    bool PlayDay(Stretch* s, int limit) {
        Level* level = Street();
        LevelTestAccess(*level).SetSpeedMode(kSpeedFast);
        for (;;) {
            while (game->game->GetScreenCount() == 0) {
                if (!Frame(s) || s->frames > limit) return false;
            }
            if (TopScreen() == kScreenLostDayFreePlay) return true;
            Frames(40);
            if (!Answer()) return false;
            Frames(40);
            LevelTestAccess(*level).SetSpeedMode(kSpeedFast);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int idleMinutes = argc > 2 ? std::max(0, std::atoi(argv[2])) : 60;
    Soak soak;
    soak.folder = bench::MakeGeneratedDataSet("soak");
    if (soak.folder.empty() || !bench::WriteOnePlayerSettings(soak.folder)) {
        std::fprintf(stderr, "could not make the data set\n");
        return 2;
    }
    if (!soak.Create()) {
        std::fprintf(stderr, "the game did not reach the running state\n");
        return 1;
    }

    // ---- The title screen, then the main menu, idle ----
    constexpr int kFramesPerMinute = 60 * 1000 / 40;
    for (int minute = 0; minute < idleMinutes; minute += 10) {
        const int minutes = std::min(10, idleMinutes - minute);
        Stretch s;
        for (int f = 0; f < minutes * kFramesPerMinute; ++f)
            if (!soak.Frame(&s)) return 1;
        char when[32];
        std::snprintf(when, sizeof when, "idle %dm", minute + minutes);
        soak.PrintLine(when, s);
    }

    // ---- The free-play shop, day after day ----
    if (!soak.OpenStreet()) {
        std::fprintf(stderr, "the free-play street could not be opened\n");
        return 1;
    }
    std::printf("placed %d objects\n", soak.FurnishShop(*soak.Street()));
    constexpr int kDayFrameLimit = 20000;  // a fast day takes about 2200 frames
    for (int day = 1; day <= days; ++day) {
        Stretch s;
        if (!soak.PlayDay(&s, kDayFrameLimit)) {
            std::fprintf(stderr, "day %d did not come to its result screen (%d frames, %d customers left)\n", day,
                         s.frames, soak.Street()->GetCustomerCount());
            return 1;
        }
        if (std::getenv("SOAK_TRACE"))
            std::printf("day %d: %d frames, %d customers served\n", day, s.frames,
                        soak.Street()->GetCustomersServed());
        if (day == 1 || day % 10 == 0 || day == days) {
            char when[32];
            std::snprintf(when, sizeof when, "day %d", day);
            soak.PrintLine(when, s);
        }
        if (day == days) break;
        soak.Frames(40);  // the result screen looked at, then its button
        if (!soak.Answer()) return 1;
        soak.Frames(40);
    }

    // ---- Saved at the last day's end, loaded into a fresh game ----
    const ShopView before = ShopView::Of(*soak.Street());
    soak.Street()->SaveFreePlayShop();
    if (!soak.Create() || !soak.OpenStreet()) {
        std::fprintf(stderr, "the saved shop could not be opened again\n");
        return 1;
    }
    const ShopView after = ShopView::Of(*soak.Street());
    std::printf("saved and loaded: money %lld -> %lld, %zu -> %zu objects: %s\n",
                static_cast<long long>(before.money), static_cast<long long>(after.money), before.objects.size(),
                after.objects.size(), before == after ? "the same" : "DIFFERENT");
    if (!(before == after)) return 1;

    // ---- The shop left through the in-game menu and opened again, many times ----
    constexpr int kVisits = 30;
    for (int visit = 1; visit <= kVisits; ++visit) {
        Stretch s;
        for (int f = 0; f < 250; ++f) soak.Frame(&s);  // ten seconds in the street
        soak.game->game->PushScreen(kScreenInGameMenu, nullptr);
        soak.Frames(40);
        GuiControl* panel = soak.game->app->GetGuiManager().FindByName("EndLevelMenuPanel01");
        GuiControl* leave = panel ? panel->FindChild("Button06") : nullptr;
        if (!leave) return 1;
        leave->SimulateClick();
        soak.Frames(80);
        if (!soak.OpenStreet()) {
            std::fprintf(stderr, "visit %d: the shop could not be opened again\n", visit);
            return 1;
        }
        if (visit == 1 || visit % 10 == 0) {
            char when[32];
            std::snprintf(when, sizeof when, "visit %d", visit);
            soak.PrintLine(when, s);
        }
    }
    return 0;
}
