// Text drawing: a screen of text (80 columns x 30 lines) through the font manager, counted in quads a second.
// The host builds the four vertices of each quad as the quad queue does, so the figure covers the layout
// and the quad set-up, not the rasterizer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/bitmap_font_host.h"
#include "graphics/font_manager.h"

namespace {

// One vertex as the host builds it: screen position with a fixed z of 10 and rhw of 1, a packed
// colour, and atlas coordinates.
struct BenchVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

class BenchHost : public BitmapFontHost {
public:
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<BenchVertex> vertices;
    int atlas = 0;
    bool loaded = false;

    // Hands out a copy of the stored bytes; a name not in `files` reads as missing.
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        auto it = files.find(name);
        if (it == files.end()) return false;
        *bytes = it->second;
        return true;
    }
    // The handle is the address of the `atlas` field.
    Texture* CreateAtlas(const char*) override { return reinterpret_cast<Texture*>(&atlas); }
    HRESULT LoadAtlas(Texture*) override {
        loaded = true;
        return 0;
    }
    bool IsAtlasLoaded(Texture*) override { return loaded; }
    HRESULT QueueTextureRect(int32_t, float x, float y, float w, float h, Texture*, const int32_t* r,
                             uint32_t colour, float alpha) override {
        const float inv = 1.0f / 256.0f;
        // Alpha 0.5 gives int(127.5) = 127 = 0x7F.
        const uint32_t a = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) & 0xFF;
        // Red and blue swap places under the alpha byte, so colour 0x123456 at alpha 0.5 packs to
        // 0x7F563412.
        const uint32_t c = (a << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
        // Atlas pixel edges are scaled by 1/256, so an edge at 128 becomes 0.5.
        const float ul = r[0] * inv, ur = r[2] * inv, vt = r[1] * inv, vb = r[3] * inv;
        vertices.push_back({x, y, 10, 1, c, ul, vt});
        vertices.push_back({x, y + h, 10, 1, c, ul, vb});
        vertices.push_back({x + w, y, 10, 1, c, ur, vt});
        vertices.push_back({x + w, y + h, 10, 1, c, ur, vb});
        return 0;
    }
};

std::vector<uint8_t> BenchFontFile() {
    BitmapFont font("maker", "none.dat");
    font.SetCellHeight(16);
    font.SetMargin(1);
    // Glyph 17 gets a = 1, atlasX 16 and atlasY 18.
    for (int i = 0; i < BitmapFont::kGlyphCount; ++i) {
        FontGlyph& g = font.MutableGlyph(i);
        g.a = (i % 3) - 1, g.b = 7, g.c = 1, g.advance = 9;
        g.atlasX = (i % 16) * 16, g.atlasY = (i / 16) * 18;
    }
    return font.EncodeDescription("bench.png");
}

void BM_DrawScreenOfText(benchmark::State& state) {
    BenchHost host;
    SetBitmapFontHost(&host);
    // The font file must be stored before AddFont, which reads it through the host.
    host.files["font05.dat"] = BenchFontFile();
    {
        FontManager fonts;
        fonts.AddFont("Font05", "font05.dat");
        std::vector<std::string> lines(30);
        for (int l = 0; l < 30; ++l) {
            // Printable characters 33 to 126 cycle across the screen, 94 of them.
            for (int c = 0; c < 80; ++c) lines[l].push_back(static_cast<char>(33 + (l * 80 + c) % 94));
        }
        // 2400 characters of four vertices each, so the push_backs in the loop do not reallocate.
        host.vertices.reserve(80 * 30 * 4);
        for (auto _ : state) {
            host.vertices.clear();
            for (int l = 0; l < 30; ++l) {
                fonts.DrawText(0, 0, 0.0f, 20.0f * l, lines[l].c_str(), 0xFFFFFF, 1.0f, 0, 0, 1.0f);
            }
            benchmark::DoNotOptimize(host.vertices.back().x);
        }
        // Items are characters, 2400 per iteration.
        state.SetItemsProcessed(state.iterations() * 80 * 30);
    }
    // The host is cleared only after the block has destroyed the font manager.
    SetBitmapFontHost(nullptr);
}
BENCHMARK(BM_DrawScreenOfText);

}  // namespace

BENCHMARK_MAIN();
