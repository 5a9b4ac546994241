// Cost of walking the whole start-up registration list through a sink that only counts: the list runs
// inside one loading frame, so formatting its names must stay far below a frame's time.
#include <benchmark/benchmark.h>

#include "loader/registration_table.h"
#include "game/stored_sprite_ids.h"

namespace {

class CountingSink : public RegistrationSink {
public:
    int32_t RegisterAnimation(const char* name, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t) const override {
        benchmark::DoNotOptimize(name);
        return next_++;
    }
    int32_t RegisterTexture(RegistrationKind, const char* name, int32_t, int32_t, const char*, int32_t,
                            int32_t, int32_t, int32_t, TextureFill, int32_t, int32_t,
                            int32_t) const override {
        benchmark::DoNotOptimize(name);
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
