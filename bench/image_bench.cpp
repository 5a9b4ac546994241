// Decoding speed of the image kit, per megapixel, on pictures made and encoded here.
#include <benchmark/benchmark.h>

#include "bench_picture.h"
#include "platform/image/image.h"

namespace {

// Encodes one generated picture once, outside the timed loop, so each iteration measures decoding
// of the same bytes alone.
void DecodeBench(benchmark::State& state, ImageType type, bool withAlpha) {
    const Image picture = bench::MakePicture(withAlpha);
    const std::vector<uint8_t> bytes = EncodeImage(picture, type).value();
    int64_t checksum = 0;
    for (auto _ : state) {
        std::optional<Image> image = DecodeImage(bytes, type);
        // Adding the middle RGBA byte of each decode to a running sum keeps the decoder's output
        // in use, so the call cannot be optimized away.
        checksum += image->rgba[image->rgba.size() / 2];
        benchmark::DoNotOptimize(checksum);
    }
    const int64_t pixels = static_cast<int64_t>(picture.width) * picture.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    // As an iteration-invariant rate, the megapixel count is multiplied by the iterations and
    // divided by the elapsed time, giving megapixels per second.
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file KiB"] = static_cast<double>(bytes.size()) / 1024.0;
}

}  // namespace

// Only PNG and TGA are measured with an alpha channel.
BENCHMARK_CAPTURE(DecodeBench, PngRgb, ImageType::Png, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, PngRgba, ImageType::Png, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, Jpeg, ImageType::Jpeg, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, Bmp, ImageType::Bmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, Tga, ImageType::Tga, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
