// Decoding speed of the image kit, per megapixel, on pictures made and encoded here.
#include <benchmark/benchmark.h>

#include "platform/image/image.h"

namespace {

// A 1024 x 768 picture with smooth gradients and some detail, like a sprite sheet or a background.
Image MakePicture(bool withAlpha) {
    Image image = Image::Blank(1024, 768);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t detail = static_cast<uint8_t>(((x / 8) ^ (y / 8)) & 1 ? 40 : 0);
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 3),
                            static_cast<uint8_t>(((x + y) / 8 + detail) & 0xFF),
                            static_cast<uint8_t>(withAlpha ? (x * y) & 0xFF : 255)});
        }
    }
    image.hasAlpha = withAlpha;
    return image;
}

void DecodeBench(benchmark::State& state, ImageType type, bool withAlpha) {
    const Image picture = MakePicture(withAlpha);
    const std::vector<uint8_t> bytes = EncodeImage(picture, type).value();
    int64_t checksum = 0;
    for (auto _ : state) {
        std::optional<Image> image = DecodeImage(bytes, type);
        checksum += image->rgba[image->rgba.size() / 2];
        benchmark::DoNotOptimize(checksum);
    }
    const int64_t pixels = static_cast<int64_t>(picture.width) * picture.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file KiB"] = static_cast<double>(bytes.size()) / 1024.0;
}

}  // namespace

BENCHMARK_CAPTURE(DecodeBench, PngRgb, ImageType::Png, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, PngRgba, ImageType::Png, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, Jpeg, ImageType::Jpeg, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, Bmp, ImageType::Bmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeBench, Tga, ImageType::Tga, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
