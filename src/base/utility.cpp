/*
 * Implements the shared helpers declared in the header, most of them standalone. MemAlloc, MemFree
 * and MemLiveBlocks share one process-wide set of live blocks guarded by a mutex, which is how a
 * repeated or foreign release is recognised. Surface pixel access picks a 32-, 24- or 16-bit path
 * from bitsPerPixel and sends 16-bit pixels through the format-specific packing. The colour blends
 * share one float-to-byte conversion.
 */
#include "base/utility.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/os.h"
#include "platform/random.h"

namespace {

// Every live block, so that a second release (or a stray pointer) is recognised without touching memory
// that has gone back to the system.
struct BlockRegistry {
    std::mutex lock;
    std::unordered_set<void*> live;
};

BlockRegistry& Registry() {
    static BlockRegistry* registry = new BlockRegistry();  // lives to the very end of the process
    return *registry;
}

// Truncates, so only the full field reaches 255: a 5-bit field of 16 gives 16 / 31 * 255 = 131.6,
// stored as 131.
BYTE ScaleField(unsigned field, unsigned maxValue) {
    return static_cast<BYTE>(static_cast<int>(static_cast<double>(field) / maxValue * 255.0));
}

// A blended channel 0..1 (capped at 1) as a byte; below 0 gives 0.
BYTE ChannelToByte(float c) {
    if (c > 1.0f) c = 1.0f;
    int v = static_cast<int>(c * 255.0f);
    return static_cast<BYTE>(v < 0 ? 0 : v);
}

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

void* MemAlloc(size_t size) {
    // calloc supplies the zero fill, and a zero size is raised to 1 so each call gets its own
    // non-null block.
    void* block = std::calloc(1, size == 0 ? 1 : size);
    if (!block) return nullptr;
    BlockRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.live.insert(block);
    return block;
}

void MemFree(void* block) {
    if (!block) return;
    BlockRegistry& r = Registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        // The entry is removed under the lock and the memory is freed after the lock is released,
        // so a second MemFree of the same pointer, even from another thread, finds no entry and
        // returns without freeing.
        if (r.live.erase(block) == 0) return;
    }
    std::free(block);
}

size_t MemLiveBlocks() {
    BlockRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.live.size();
}

WORD PackColor16(BYTE a, BYTE r, BYTE g, BYTE b, int format) {
    switch (format) {
        // 23 is 5-6-5 RGB with no alpha; 24 and 25 put one alpha bit above 5-5-5; 26 and 30 use
        // four bits per channel; 29 keeps eight alpha bits over 3-3-2. For example, r = 255, g =
        // 128, b = 0 in format 23 gives (31 << 11) | (32 << 5) = 0xFC00.
        case 23:
            return static_cast<WORD>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        case 24:
        case 25:
            return static_cast<WORD>(((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        case 26:
        case 30:
            return static_cast<WORD>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
        case 29:
            return static_cast<WORD>((a << 8) | ((r >> 5) << 5) | ((g >> 5) << 2) | (b >> 6));
        default:
            return 0;
    }
}

void UnpackColor16(WORD pixel, BYTE* a, BYTE* r, BYTE* g, BYTE* b, int format) {
    // Each field is widened back to 0..255 by ScaleField, and format 23 reports alpha 255. An
    // unknown format leaves all four outputs unwritten.
    unsigned p = pixel;
    switch (format) {
        case 23:
            *a = 255;
            *r = ScaleField((p >> 11) & 0x1F, 31);
            *g = ScaleField((p >> 5) & 0x3F, 63);
            *b = ScaleField(p & 0x1F, 31);
            break;
        case 24:
        case 25:
            *a = static_cast<BYTE>(((p >> 15) & 1) * 255);
            *r = ScaleField((p >> 10) & 0x1F, 31);
            *g = ScaleField((p >> 5) & 0x1F, 31);
            *b = ScaleField(p & 0x1F, 31);
            break;
        case 26:
        case 30:
            *a = ScaleField((p >> 12) & 0xF, 15);
            *r = ScaleField((p >> 8) & 0xF, 15);
            *g = ScaleField((p >> 4) & 0xF, 15);
            *b = ScaleField(p & 0xF, 15);
            break;
        case 29:
            *a = static_cast<BYTE>(p >> 8);
            *r = ScaleField((p >> 5) & 0x7, 7);
            *g = ScaleField((p >> 2) & 0x7, 7);
            *b = ScaleField(p & 0x3, 3);
            break;
        default:
            break;
    }
}

DWORD PackRGB(BYTE /*a*/, BYTE r, BYTE g, BYTE b) {
    return (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | b;
}

DWORD PackARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | b;
}

void UnpackRGB(DWORD color, BYTE* a, BYTE* r, BYTE* g, BYTE* b) {
    *a = 255;
    *r = static_cast<BYTE>(color >> 16);
    *g = static_cast<BYTE>(color >> 8);
    *b = static_cast<BYTE>(color);
}

void UnpackARGB(DWORD color, BYTE* a, BYTE* r, BYTE* g, BYTE* b) {
    *a = static_cast<BYTE>(color >> 24);
    *r = static_cast<BYTE>(color >> 16);
    *g = static_cast<BYTE>(color >> 8);
    *b = static_cast<BYTE>(color);
}

int BitsPerPixel(int format) {
    switch (format) {
        case 20:
            return 24;
        case 21:
        case 22:
        case 62:
        case 63:
        case 64:
        case 65:
        case 71:
        case 75:
        case 77:
        case 79:
        case 102:
            return 32;
        case 23:
        case 24:
        case 25:
        case 26:
        case 29:
        case 30:
        case 40:
        case 51:
        case 61:
        case 70:
        case 73:
        case 80:
        case 101:
            return 16;
        case 27:
        case 28:
        case 41:
        case 50:
        case 52:
        case 60:
            return 8;
        default:
            return 0;
    }
}

namespace {

// The power-of-two interval [low, high] holding n, found by at most 18 doublings from [1, 2]. False when
// n lies beyond 2^19.
bool PowerInterval(int n, int* low, int* high) {
    *low = 1;
    *high = 2;
    // Example: n = 3 fails [1, 2] and holds in [2, 4]. Both ends are inclusive, so n = 1, 2 stop
    // at [1, 2] and n = 4 at [2, 4].
    for (int i = 0;; ++i) {
        if (n >= *low && n <= *high) return true;
        if (i == 18) return false;
        *low = *high;
        *high *= 2;
    }
}

}  // namespace

int NextPowerOfTwo(int n) {
    if (n < 1) return 0;
    int low, high;
    // Above 2^19 the result is capped at 524288 rather than failing.
    if (!PowerInterval(n, &low, &high)) return 524288;
    return high;
}

int NearestPowerOfTwo(int n) {
    if (n < 1) return 0;
    int low, high;
    if (!PowerInterval(n, &low, &high)) return 524288;
    // Ties go to the lower power: n = 6 lies 2 from each end of [4, 8] and gives 4, while n = 7
    // gives 8.
    return n - low > high - n ? high : low;
}

double Vec3Length(float x, float y, float z) {
    return std::sqrt(static_cast<double>(x * x + y * y + z * z));
}

D3DXVECTOR3* Vec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* in) {
    double len = Vec3Length(in->x, in->y, in->z);
    // Vectors shorter than 0.00001 give the zero vector instead of dividing by a near-zero length.
    // out may be the same object as in, because all three quotients are computed before *out is
    // assigned.
    if (len <= 0.00001) {
        *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        return out;
    }
    *out = D3DXVECTOR3(static_cast<float>(in->x / len), static_cast<float>(in->y / len),
                       static_cast<float>(in->z / len));
    return out;
}

double Vec3Dot(float x1, float y1, float z1, float x2, float y2, float z2) {
    return x1 * x2 + y1 * y2 + z1 * z2;
}

D3DXVECTOR3* Vec3Cross(D3DXVECTOR3* out, float x1, float y1, float z1, float x2, float y2, float z2) {
    *out = D3DXVECTOR3(y1 * z2 - z1 * y2, z1 * x2 - x1 * z2, x1 * y2 - y1 * x2);
    return out;
}

float RoundNearest(float x) {
    double fl = std::floor(static_cast<double>(x));
    double frac = static_cast<double>(x) - fl;  // exact in double
    return static_cast<float>(frac >= 0.5 ? std::ceil(static_cast<double>(x)) : fl);
}

double RandomFloat(float max) {
    return Rand() / 32767.0 * max;
}

int RandomInt(int n) {
    double v = Rand() / 32767.0 * n;
    // An empty range still takes its draw, so the sequence stays the same, but never gives -1.
    if (n < 1) return 0;
    int r = static_cast<int>(v);
    // v reaches n only when the draw is 32767, and that value is folded into n - 1 so the result
    // stays below n.
    if (r == n) r = n - 1;
    return r;
}

int GetProgramFolder(char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::string folder = os::ProgramFolder();
    // With size 10 and a 15-character folder, 9 characters are copied, buffer[9] is set to zero
    // and 15 is returned, so a result of size or more means the text was cut.
    size_t n = folder.size() < static_cast<size_t>(size) ? folder.size() : static_cast<size_t>(size) - 1;
    std::memcpy(buffer, folder.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(folder.size());
}

std::string GetProgramFolder() {
    return os::ProgramFolder();
}

namespace {

uint8_t* PixelAddress(int x, int y, const LockedSurface& surface, int bitsPerPixel) {
    // The byte step per x is bitsPerPixel / 8, so a 16-bit surface steps 2 bytes per column and
    // pitch bytes per row.
    return static_cast<uint8_t*>(surface.bits) + static_cast<ptrdiff_t>(surface.pitch) * y +
           static_cast<ptrdiff_t>(bitsPerPixel / 8) * x;
}

}  // namespace

void ReadSurfacePixel(int x, int y, const LockedSurface& surface, int format, int bitsPerPixel, BYTE* a,
                      BYTE* r, BYTE* g, BYTE* b) {
    const uint8_t* p = PixelAddress(x, y, surface, bitsPerPixel);
    if (bitsPerPixel == 32) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        UnpackARGB(v, a, r, g, b);
    } else if (bitsPerPixel == 24) {
        *r = p[0];
        *g = p[1];
        *b = p[2];
        *a = 255;
    } else {
        uint16_t v;
        std::memcpy(&v, p, 2);
        UnpackColor16(v, a, r, g, b, format);
    }
}

void WriteSurfacePixel(int x, int y, const LockedSurface& surface, int format, int bitsPerPixel, BYTE a,
                       BYTE r, BYTE g, BYTE b) {
    uint8_t* p = PixelAddress(x, y, surface, bitsPerPixel);
    if (bitsPerPixel == 32) {
        uint32_t v = PackARGB(a, r, g, b);
        std::memcpy(p, &v, 4);
    } else if (bitsPerPixel == 24) {
        // 24-bit pixels are stored as red, green, blue in that byte order, matching
        // ReadSurfacePixel, and alpha is not stored.
        p[0] = r;
        p[1] = g;
        p[2] = b;
    } else {
        uint16_t v = PackColor16(a, r, g, b, format);
        std::memcpy(p, &v, 2);
    }
}

void LerpColor(float t, BYTE /*a1*/, BYTE r1, BYTE g1, BYTE b1, BYTE /*a2*/, BYTE r2, BYTE g2, BYTE b2,
               BYTE* a, BYTE* r, BYTE* g, BYTE* b) {
    // Both input alphas are ignored and the output alpha is always 255. Example: t = 0.5 between
    // red 0 and 255 gives 127.5, truncated to 127.
    auto mix = [t](BYTE c1, BYTE c2) { return ChannelToByte(c1 / 255.0f * (1.0f - t) + c2 / 255.0f * t); };
    *r = mix(r1, r2);
    *g = mix(g1, g2);
    *b = mix(b1, b2);
    *a = 255;
}

void BlendColor4(float u, float v, BYTE a1, BYTE r1, BYTE g1, BYTE b1, BYTE a2, BYTE r2, BYTE g2, BYTE b2,
                 BYTE a3, BYTE r3, BYTE g3, BYTE b3, BYTE a4, BYTE r4, BYTE g4, BYTE b4, BYTE* a, BYTE* r,
                 BYTE* g, BYTE* b) {
    // These bilinear weights sum to 1: at u = v = 0.5 each corner counts a quarter, and at u = 1,
    // v = 0 only the second corner counts.
    float w1 = (1.0f - u) * (1.0f - v);
    float w2 = u * (1.0f - v);
    float w3 = (1.0f - u) * v;
    float w4 = u * v;
    auto mix = [&](BYTE c1, BYTE c2, BYTE c3, BYTE c4) {
        return ChannelToByte(c1 / 255.0f * w1 + c2 / 255.0f * w2 + c3 / 255.0f * w3 + c4 / 255.0f * w4);
    };
    *a = mix(a1, a2, a3, a4);
    *r = mix(r1, r2, r3, r4);
    *g = mix(g1, g2, g3, g4);
    *b = mix(b1, b2, b3, b4);
}

void ScaleBrightness(float t, BYTE /*a*/, BYTE r, BYTE g, BYTE b, BYTE* outA, BYTE* outR, BYTE* outG,
                     BYTE* outB, int limit) {
    int m = r > g ? r : g;
    if (b > m) m = b;
    // When the brightest channel is already at or below limit, the function returns without
    // writing any output.
    if (m <= limit) return;
    float factor = 1.0f - t;
    float byLimit = static_cast<float>(limit) / static_cast<float>(m);
    // The factor never drops below limit / m, so darkening stops with the brightest channel at
    // limit. Example: 200, 100, 50 with limit 100 and t = 0.8 raises 0.2 to 0.5, giving 100, 50,
    // 25.
    if (byLimit > factor) factor = byLimit;
    if (factor < 0.0f) factor = 0.0f;
    if (factor > 1.0f) factor = 1.0f;
    *outA = 255;
    *outR = static_cast<BYTE>(static_cast<int>(r * factor));
    *outG = static_cast<BYTE>(static_cast<int>(g * factor));
    *outB = static_cast<BYTE>(static_cast<int>(b * factor));
}

void RgbToHsl(int r, int g, int b, int* h, int* s, int* l) {
    int mx = r > g ? r : g;
    if (b > mx) mx = b;
    int mn = r < g ? r : g;
    if (b < mn) mn = b;
    int lightness = (mx + mn) / 2;
    int hue, sat;
    if (mx == mn) {
        hue = 255;
        sat = 0;
    } else {
        // Adding half the divisor rounds the quotient. Example: pure red 255, 0, 0 gives lightness
        // 127, saturation (65025 + 127) / 255 = 255 and hue 0.
        if (lightness <= 128)
            sat = ((mx - mn) * 255 + (mx + mn) / 2) / (mx + mn);
        else
            sat = ((mx - mn) * 255 + (510 - mx - mn) / 2) / (510 - mx - mn);
        auto d = [&](int c) { return ((mx - c) * 21.25 + (mx + mn) / 2.0) / (mx - mn); };
        // Red sits at hue 0, green at 85 and blue at 170, and results outside 0..255 are wrapped
        // by 255.
        if (r == mx)
            hue = static_cast<int>(std::floor(d(b) - d(g)));
        else if (g == mx)
            hue = static_cast<int>(std::floor(85 + d(r) - d(b)));
        else
            hue = static_cast<int>(std::floor(170 + d(g) - d(r)));
        if (hue < 0) hue += 255;
        if (hue > 255) hue -= 255;
    }
    *h = hue;
    *s = Clamp255(sat);
    *l = Clamp255(lightness);
}

float HueToChannel(float m1, float m2, float hue) {
    if (hue < 0.0f) hue += 255.0f;
    if (hue > 255.0f) hue -= 255.0f;
    // The hue circle is cut into sixths of 42.5: the value rises from m1 towards m2 on the first
    // sixth, stays at m2 up to 128, falls back until 170, and is m1 beyond that.
    if (hue < 42.5f) return static_cast<float>(m1 + ((m2 - m1) * hue + 21.25) / 42.5);
    if (hue < 128.0f) return m2;
    if (hue < 170.0f) return static_cast<float>(m1 + ((m2 - m1) * (170.0f - hue) + 21.25) / 42.5);
    return m1;
}

void HslToRgb(int h, int s, int l, int* r, int* g, int* b) {
    if (s == 0) {
        *r = *g = *b = l;
        return;
    }
    // Example: hue 0, saturation 255, lightness 127 gives m2 = 254 and m1 = 0, so red =
    // HueToChannel(85) = 254, green is 0.5 floored to 0, and blue is 0.
    float m2 =
        l > 128 ? static_cast<float>(l + s - l * s / 255.0) : static_cast<float>(l * (s + 255) / 255.0);
    float m1 = 2.0f * l - m2;
    auto channel = [&](int hue) {
        return Clamp255(static_cast<int>(std::floor(HueToChannel(m1, m2, static_cast<float>(hue)))));
    };
    *r = channel(h + 85);
    *g = channel(h);
    *b = channel(h - 85);
}

void BoxCorners::Reset() {
    for (auto& c : corners) c = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}
