/*
 * Times summing 1024 int32 values that ByteWriter wrote, with a new ByteReader over the same bytes
 * in each iteration.
 */
#include <benchmark/benchmark.h>

#include "platform/byte_io.h"

static void BM_ByteReaderI32(benchmark::State& state) {
    ByteWriter w;
    for (int i = 0; i < 1024; ++i) w.I32(i);
    for (auto _ : state) {
        ByteReader r(w.Bytes());
        int32_t sum = 0;
        while (!r.AtEnd()) sum += r.I32();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_ByteReaderI32);
BENCHMARK_MAIN();
