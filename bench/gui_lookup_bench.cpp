// Cost of the GUI manager's per-event work on an interface of the game's size (about forty panels of
// twenty-five controls): the state-id lookups that every mouse event makes, and a mouse move routed
// through the whole tree.
#include <benchmark/benchmark.h>

#include <vector>

#include "gui/gui_control.h"
#include "gui/gui_image_button.h"
#include "gui/gui_manager.h"
#include "gui/gui_panel.h"

namespace {

struct Interface {
    explicit Interface(int panels, int perPanel) {
        SetGuiManager(&manager);
        for (int p = 0; p < panels; ++p) {
            GuiControlDesc desc(nullptr);
            desc.width = 800;
            desc.height = 600;
            auto* panel = new GuiPanel(&desc);
            for (int c = 0; c < perPanel; ++c) {
                desc.Reset(nullptr);
                desc.x = (c % 5) * 150;
                desc.y = (c / 5) * 100;
                desc.width = 120;
                desc.height = 80;
                auto* button = new GuiImageButton(&desc);
                panel->AddChild(button);
                serials.push_back(button->GetSerial());
            }
            manager.AddTopLevel(panel);
            panel->Layout();
        }
    }
    ~Interface() {
        manager.Clear();
        SetGuiManager(nullptr);
    }
    GuiManager manager;
    std::vector<int32_t> serials;
};

void BM_FindBySerial(benchmark::State& state) {
    Interface gui(static_cast<int>(state.range(0)), 25);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gui.manager.FindBySerial(gui.serials[i]));
        i = (i + 7919) % gui.serials.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindBySerial)->Arg(4)->Arg(40);

void BM_MouseMoveThroughTree(benchmark::State& state) {
    Interface gui(static_cast<int>(state.range(0)), 25);
    int32_t x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gui.manager.OnMouseMove(x, 300));
        x = (x + 37) % 800;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseMoveThroughTree)->Arg(4)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
