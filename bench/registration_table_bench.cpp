// Cost of walking the whole start-up registration list through a sink that only counts: the list runs
// inside one loading frame, so formatting its names must stay far below a frame's time.
#include <benchmark/benchmark.h>

#include "loader/registration_table.h"
#include "game/stored_sprite_ids.h"

namespace {

class CountingSink : public RegistrationSink {
public:
    int32_t RegisterAnimation(const AnimationRequest& a) const override {
        benchmark::DoNotOptimize(a.name);
        return next_++;
    }
    int32_t RegisterTexture(const TextureRequest& t) const override {
        benchmark::DoNotOptimize(t.name);
        return next_++;
    }

private:
    mutable int32_t next_ = 0;
};

void BM_WalkRegistrations(benchmark::State& state) {
    for (auto _ : state) {
        CountingSink sink;
        WalkRegistrations(sink);
        benchmark::ClobberMemory();
    }
    ResetStoredSpriteIds();
}
BENCHMARK(BM_WalkRegistrations);

}  // namespace

BENCHMARK_MAIN();
