// Texture creation per megapixel: decoding a PNG or JPEG file held in memory and converting it into a
// texture's texels, a palette PNG filled from its indexes beside the same file decoded first, the pixel
// conversion alone at 32 and 16 bits, resampling, and the "_fast" cache path.
// The device is an in-memory one: this measures the texture code, not a driver.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench_picture.h"
#include "graphics/texel_fill.h"
#include "graphics/texture.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"

namespace {

struct MemoryTexture {
    std::vector<uint8_t> bytes;
    int pitch = 0;
    UINT width = 0, height = 0;
    uint32_t format = 0;
};

class MemoryHost : public TextureHost {
public:
    explicit MemoryHost(uint32_t format) : format_(format) { SetTextureHost(this); }
    ~MemoryHost() override { SetTextureHost(nullptr); }

    bool HasDevice() override { return true; }
    TextureDeviceCaps GetCaps() override { return {kTexCapsNonPow2Conditional, 4096, 4096}; }
    HRESULT CheckDeviceFormat(uint32_t format, DWORD) override { return format == format_ ? 0 : E_FAIL; }
    HRESULT CreateTexture(UINT w, UINT h, UINT, DWORD, uint32_t format, uint32_t,
                          IDirect3DTexture8** out) override {
        auto* t = new MemoryTexture;
        int bytes =
            format == kTexFmtA8R8G8B8 || format == kTexFmtX8R8G8B8 ? 4 : (format == kTexFmtR8G8B8 ? 3 : 2);
        t->pitch = static_cast<int>(w) * bytes;
        t->bytes.assign(static_cast<size_t>(t->pitch) * h, 0);
        t->width = w, t->height = h, t->format = format;
        *out = reinterpret_cast<IDirect3DTexture8*>(t);
        return 0;
    }
    HRESULT LockTexture(IDirect3DTexture8* texture, UINT, const RECT*, LockedSurface* out) override {
        auto* t = reinterpret_cast<MemoryTexture*>(texture);
        out->bits = t->bytes.data();
        out->pitch = t->pitch;
        return 0;
    }
    HRESULT UnlockTexture(IDirect3DTexture8*, UINT) override { return 0; }
    HRESULT GetLevelDesc(IDirect3DTexture8* texture, UINT, TextureLevelDesc* out) override {
        auto* t = reinterpret_cast<MemoryTexture*>(texture);
        *out = {t->format, t->width, t->height};
        return 0;
    }
    UINT GetLevelCount(IDirect3DTexture8*) override { return 1; }
    void ReleaseTexture(IDirect3DTexture8* texture) override {
        delete reinterpret_cast<MemoryTexture*>(texture);
    }
    std::optional<TextureImage> LoadImage(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return DecodeTextureImage(it->second, name);
    }
    bool ReadFile(const std::string& name, std::vector<uint8_t>* bytes) override {
        auto it = files.find(name);
        if (it == files.end()) return false;
        *bytes = it->second;
        return true;
    }
    bool FileExists(const std::string& name) override { return files.count(name) != 0; }

    std::map<std::string, std::vector<uint8_t>> files;

private:
    uint32_t format_;
};

void SetRate(benchmark::State& state, int64_t pixels) {
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["Mpx/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Decode and convert: what one texture load costs from its image file.
void LoadFromFile(benchmark::State& state, ImageType type, const char* name, bool withAlpha) {
    MemoryHost host(kTexFmtA8R8G8B8);
    Image picture = bench::MakePicture(withAlpha);
    host.files[name] = EncodeImage(picture, type).value();
    Texture texture("bench", 0, -1, name, 1, 0, 0, nullptr, 0, 0, 0, 0);
    int64_t checksum = 0;
    for (auto _ : state) {
        if (texture.Load() != 0) state.SkipWithError("load failed");
        checksum += texture.IsOpaqueAt(500, 300);
        benchmark::DoNotOptimize(checksum);
    }
    SetRate(state, int64_t{picture.width} * picture.height);
}

void BM_TextureFromPng(benchmark::State& state) {
    LoadFromFile(state, ImageType::Png, "bench.png", true);
}
void BM_TextureFromJpeg(benchmark::State& state) {
    LoadFromFile(state, ImageType::Jpeg, "bench.jpg", false);
}

// A picture of plain shapes in 16 colours with see-through parts, stored as a palette PNG the way the data
// set stores its sprites, filled into a 32-bit level: straight from its packed indexes (held), or decoded
// to R, G, B, A first and converted (decoded), the way such a file was loaded before.
void BM_TextureFromPalettePng(benchmark::State& state) {
    const bool held = state.range(0) == 0;
    Image picture = Image::Blank(1024, 768);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int shape = ((x / 37) + (y / 29) * 3) % 16;
            picture.SetPixel(x, y,
                             {static_cast<uint8_t>(shape * 16), static_cast<uint8_t>(255 - shape * 9),
                              static_cast<uint8_t>(shape * 5), static_cast<uint8_t>(shape == 0 ? 0 : 255)});
        }
    picture.hasAlpha = true;
    const std::vector<uint8_t> file = EncodePngFewColours(picture);
    TexelTarget target;
    target.width = picture.width;
    target.height = picture.height;
    target.format = kTexFmtA8R8G8B8;
    target.bitsPerPixel = 32;
    target.keyPixel = 0x00FF00FFu;
    std::vector<uint8_t> texels(static_cast<size_t>(target.width) * target.height * 4);
    target.locked.bits = texels.data();
    target.locked.pitch = target.width * 4;
    for (auto _ : state) {
        TexturePicture source;
        if (held) {
            source.png = file;
        } else {
            source.image = DecodeTextureImage(file, "bench.png");
        }
        if (!FillTexelsFromPicture(target, source, false, false)) state.SkipWithError("fill failed");
        benchmark::DoNotOptimize(texels[texels.size() / 2]);
    }
    SetRate(state, int64_t{target.width} * target.height);
}

// The pixel conversion alone, unscaled or resampled, at a 32- and a 16-bit format.
void Convert(benchmark::State& state, uint32_t format, bool resample) {
    Image picture = bench::MakePicture(true);
    TextureImage image = TextureImageFromImage(std::move(picture));
    int bits = BitsPerPixel(static_cast<int>(format));
    TexelTarget target;
    target.width = resample ? 512 : 1024;
    target.height = resample ? 512 : 768;
    target.format = format;
    target.bitsPerPixel = bits;
    target.keyPixel = bits == 32 ? 0x00FF00FFu : PackColor16(0, 255, 0, 255, static_cast<int>(format));
    std::vector<uint8_t> texels(static_cast<size_t>(target.width) * target.height * TexelBytes(bits));
    target.locked.bits = texels.data();
    target.locked.pitch = target.width * TexelBytes(bits);
    for (auto _ : state) {
        FillTexelsFromImage(target, image, resample, resample);
        benchmark::DoNotOptimize(texels[texels.size() / 2]);
    }
    SetRate(state, int64_t{target.width} * target.height);
}

void BM_ConvertArgb8(benchmark::State& state) {
    Convert(state, kTexFmtA8R8G8B8, false);
}
void BM_ConvertArgb4(benchmark::State& state) {
    Convert(state, kTexFmtA4R4G4B4, false);
}
void BM_ConvertResampled(benchmark::State& state) {
    Convert(state, kTexFmtA8R8G8B8, true);
}

// A texture from its "_fast" cache at the texture's own size: no decoding, a straight copy at 32 bits.
void BM_TextureFromFastCache(benchmark::State& state) {
    MemoryHost host(kTexFmtA8R8G8B8);
    ByteWriter cache;
    cache.I32(1024);
    cache.I32(768);
    cache.I32(1024);
    cache.I32(768);
    for (int i = 0; i < 1024 * 768; ++i) cache.U32(0xFF000000u | static_cast<uint32_t>(i));
    host.files["fast.png_fast"] = cache.Bytes();
    Texture texture("fast", 0, -1, "fast.png", 1, 0, 0, nullptr, 0, 0, 0, 0);
    for (auto _ : state) {
        if (texture.Load() != 0) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(texture.GetD3DTexture());
    }
    SetRate(state, 1024 * 768);
}

BENCHMARK(BM_TextureFromPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureFromJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureFromPalettePng)->ArgName("decoded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertArgb8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertArgb4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertResampled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureFromFastCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
