#include "platform/gfx/raster_sampler.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace raster {

namespace {

// The low 32 bits of each 64-bit lane, in the two low 32-bit lanes.
inline __m128i Low32(__m128d m) {
    return _mm_shuffle_epi32(_mm_castpd_si128(m), _MM_SHUFFLE(3, 3, 2, 0));
}

// 1/q for pixels x .. x + count - 1 (count even); 1 where q is 0.
void Reciprocals(const Plane& q, double x, double y, int count, double* inv) {
    const __m128d base = _mm_set1_pd(q.base), dx = _mm_set1_pd(q.dx), dyy = _mm_set1_pd(q.dy * y);
    const __m128d one = _mm_set1_pd(1.0), two = _mm_set1_pd(2.0), zero = _mm_setzero_pd();
    __m128d xs = _mm_setr_pd(x, x + 1);
    for (int i = 0; i < count; i += 2, xs = _mm_add_pd(xs, two)) {
        __m128d qq = _mm_add_pd(_mm_add_pd(base, _mm_mul_pd(dx, xs)), dyy);
        __m128d isZero = _mm_cmpeq_pd(qq, zero);
        __m128d r = _mm_div_pd(one, _mm_or_pd(_mm_andnot_pd(isZero, qq), _mm_and_pd(isZero, one)));
        _mm_storeu_pd(inv + i, r);
    }
}

// Texel positions along one axis for pixels x .. x + count - 1 (count a multiple of 4): the position snapped
// to 1/256 texel, halves up (bilinear), or the texel index (point). Coordinates outside +-1e9 read as 0, as
// in Rasterizer::Sample. Positions are held within [-1, size] texels: every position beyond that range
// clamps to the same texels, and the weight between two equal texels does not matter. kChecked false
// leaves out the cut-off and the holding, for rows known to need neither.
// One axis of a run of pixels: the coordinate's plane, the reciprocals of q per pixel (null without
// perspective), the first pixel, the texture's size along the axis and where the positions go.
struct AxisRun {
    const Plane& p;
    const double* inv;
    double x, y;
    int size;
    int32_t* out;
};

template <bool kLinear, bool kChecked>
void AxisPositions(const AxisRun& run, int count) {
    const Plane& p = run.p;
    const double* inv = run.inv;
    const double x = run.x, y = run.y;
    const int size = run.size;
    int32_t* const out = run.out;
    const __m128d base = _mm_set1_pd(p.base), dx = _mm_set1_pd(p.dx), dyy = _mm_set1_pd(p.dy * y);
    const __m128d lo = _mm_set1_pd(-1e9), hi = _mm_set1_pd(1e9);
    const __m128d half = _mm_set1_pd(0.5), k256 = _mm_set1_pd(256.0), one = _mm_set1_pd(1.0);
    const __m128d minV = _mm_set1_pd(kLinear ? -256.0 : -1.0),
                  maxV = _mm_set1_pd(kLinear ? 256.0 * size : static_cast<double>(size));
    const __m128d four = _mm_set1_pd(4.0), magic = _mm_set1_pd(6755399441055744.0);
    // Two chains of x positions, so that no step waits on the one before.
    auto pair = [&](__m128d xs, int i) {
        __m128d s = _mm_add_pd(_mm_add_pd(base, _mm_mul_pd(dx, xs)), dyy);
        if (inv) s = _mm_mul_pd(s, _mm_loadu_pd(inv + i));
        if (kChecked) s = _mm_and_pd(s, _mm_and_pd(_mm_cmpgt_pd(s, lo), _mm_cmplt_pd(s, hi)));
        if (kLinear) s = _mm_mul_pd(_mm_sub_pd(s, half), k256);
        if (kChecked) s = _mm_min_pd(_mm_max_pd(s, minV), maxV);
        // Nearest integer with ties to even: adding 1.5 x 2^52 leaves the integer in the low bits (the value
        // is held well inside +-2^31). Then the snap with halves up (bilinear) or the floor (point).
        __m128d t = _mm_add_pd(s, magic);
        __m128d nearest = _mm_sub_pd(t, magic);
        if (kLinear)
            t = _mm_add_pd(t, _mm_and_pd(_mm_cmpeq_pd(_mm_sub_pd(s, nearest), half), one));
        else
            t = _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(nearest, s), one));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), Low32(t));
    };
    __m128d xa = _mm_setr_pd(x, x + 1), xb = _mm_setr_pd(x + 2, x + 3);
    for (int i = 0; i < count; i += 4, xa = _mm_add_pd(xa, four), xb = _mm_add_pd(xb, four)) {
        pair(xa, i);
        pair(xb, i + 2);
    }
}

// Positions along one axis, choosing the unchecked loop when the row needs no cut-off and no holding.
// Without perspective a coordinate is a rounded sum of rounded products, each step monotonic in x, so the
// two ends of the row bound every value in between. The lanes past n, there only to fill the last group
// of four, may then hold any integer; the caller clamps or ignores them.
template <bool kLinear>
void AxisRow(const AxisRun& run, int n) {
    const int count = (n + 3) & ~3;
    if (!run.inv) {
        bool inRange = true;
        for (double end : {run.p.At(run.x, run.y), run.p.At(run.x + (n - 1), run.y)}) {
            double v = kLinear ? (end - 0.5) * 256.0 : end;
            double lowest = kLinear ? -256.0 : -1.0, highest = kLinear ? 256.0 * run.size : run.size;
            inRange &= end > -1e9 && end < 1e9 && v >= lowest && v <= highest;
        }
        if (inRange) return AxisPositions<kLinear, false>(run, count);
    }
    AxisPositions<kLinear, true>(run, count);
}

inline uint32_t Load(const uint8_t* row, int x) {
    uint32_t v;
    std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
    return v;
}

// The bilinear mix of one pixel, channels in 32-bit lanes. `top` holds texels c00 and c10 in its low 64
// bits, `bottom` c01 and c11; `iy` and `wy` hold the vertical weights in every 16-bit lane, `xw` the
// horizontal weights 256 - wx in the low four lanes and wx in the high four. Per channel
// ((c00 (256 - wy) + c01 wy) (256 - wx) + (c10 (256 - wy) + c11 wy) wx + 32768) >> 16, the same sum as
// pixel::Bilinear mixes in the other order. The vertical mix stays within 16 bits (at most 255 x 256).
inline __m128i Mix(__m128i top, __m128i bottom, __m128i iy, __m128i wy, __m128i xw) {
    const __m128i zero = _mm_setzero_si128();
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), iy),
                              _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wy));
    __m128i lo = _mm_mullo_epi16(v, xw), hi = _mm_mulhi_epu16(v, xw);
    __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
    return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
}

// Each 32-bit lane's low 16 bits copied into its high 16 bits (values below 65536).
inline __m128i Twice16(__m128i v) {
    return _mm_or_si128(v, _mm_slli_epi32(v, 16));
}

}  // namespace

bool CanSampleRow(const GfxTextureLevel& level) {
    constexpr UINT kMaxSize = 1u << 16;
    return (level.width > 0 && level.height > 0 && level.width <= kMaxSize && level.height <= kMaxSize &&
            level.pitch >= static_cast<int32_t>(level.width) * 4 &&
            level.bits.size() >= static_cast<size_t>(level.pitch) * level.height);
}

void SampleRowClamped(const GfxTextureLevel& level, const TexturePlanes& planes, bool linear,
                      const SampleRun& run, uint32_t* out) {
    const int64_t x = run.x, y = run.y;
    const int n = run.n;
    alignas(16) int32_t su[kSampleChunk + 4], sv[kSampleChunk + 4];
    alignas(16) double inv[kSampleChunk + 4];
    const int count = (n + 3) & ~3;
    const int w = static_cast<int>(level.width), h = static_cast<int>(level.height);
    const double fx = static_cast<double>(x), fy = static_cast<double>(y);
    const double* q = nullptr;
    if (planes.perspective) {
        Reciprocals(planes.q, fx, fy, count, inv);
        q = inv;
    }
    const uint8_t* bits = level.bits.data();
    const size_t pitch = static_cast<size_t>(level.pitch);
    auto clampX = [w](int i) { return std::min(std::max(i, 0), w - 1); };
    auto row = [&](int i) { return bits + static_cast<size_t>(std::min(std::max(i, 0), h - 1)) * pitch; };
    if (!linear) {
        AxisRow<false>(AxisRun{planes.u, q, fx, fy, w, su}, n);
        AxisRow<false>(AxisRun{planes.v, q, fx, fy, h, sv}, n);
        for (int i = 0; i < n; ++i) out[i] = Load(row(sv[i]), clampX(su[i]));
        return;
    }
    AxisRow<true>(AxisRun{planes.u, q, fx, fy, w, su}, n);
    AxisRow<true>(AxisRun{planes.v, q, fx, fy, h, sv}, n);
    const __m128i mask = _mm_set1_epi32(255), full = _mm_set1_epi32(256);
    // The texel pairs of one pixel: two 64-bit loads inside the texture, clamped texels at its edges.
    auto texels = [&](int i, __m128i* top, __m128i* bottom) {
        const int tx = su[i] >> 8, ty = sv[i] >> 8;
        if (static_cast<unsigned>(tx) < static_cast<unsigned>(w - 1) &&
            static_cast<unsigned>(ty) < static_cast<unsigned>(h - 1)) {
            const uint8_t* p = bits + static_cast<size_t>(ty) * pitch + static_cast<size_t>(tx) * 4;
            *top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            *bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch));
            return;
        }
        const int x0 = clampX(tx), x1 = clampX(tx + 1);
        const uint8_t *r0 = row(ty), *r1 = row(ty + 1);
        auto two = [](uint32_t a, uint32_t b) {
            return _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)),
                                      _mm_cvtsi32_si128(static_cast<int>(b)));
        };
        *top = two(Load(r0, x0), Load(r0, x1));
        *bottom = two(Load(r1, x0), Load(r1, x1));
    };
    for (int i = 0; i < n; i += 4) {
        const __m128i u4 = _mm_load_si128(reinterpret_cast<const __m128i*>(su + i)),
                      v4 = _mm_load_si128(reinterpret_cast<const __m128i*>(sv + i));
        const __m128i wx = _mm_and_si128(u4, mask), wy = _mm_and_si128(v4, mask);
        const __m128i wy2 = Twice16(wy), iy2 = Twice16(_mm_sub_epi32(full, wy));
        const __m128i ix2 = Twice16(_mm_sub_epi32(full, wx)), wx2 = Twice16(wx);
        const __m128i xwLo = _mm_unpacklo_epi32(ix2, wx2), xwHi = _mm_unpackhi_epi32(ix2, wx2);
        __m128i top, bottom, mixed[4];
        texels(i, &top, &bottom);
        mixed[0] = Mix(top, bottom, _mm_shuffle_epi32(iy2, 0x00), _mm_shuffle_epi32(wy2, 0x00),
                       _mm_shuffle_epi32(xwLo, _MM_SHUFFLE(1, 1, 0, 0)));
        texels(i + 1, &top, &bottom);
        mixed[1] = Mix(top, bottom, _mm_shuffle_epi32(iy2, 0x55), _mm_shuffle_epi32(wy2, 0x55),
                       _mm_shuffle_epi32(xwLo, _MM_SHUFFLE(3, 3, 2, 2)));
        texels(i + 2, &top, &bottom);
        mixed[2] = Mix(top, bottom, _mm_shuffle_epi32(iy2, 0xAA), _mm_shuffle_epi32(wy2, 0xAA),
                       _mm_shuffle_epi32(xwHi, _MM_SHUFFLE(1, 1, 0, 0)));
        texels(i + 3, &top, &bottom);
        mixed[3] = Mix(top, bottom, _mm_shuffle_epi32(iy2, 0xFF), _mm_shuffle_epi32(wy2, 0xFF),
                       _mm_shuffle_epi32(xwHi, _MM_SHUFFLE(3, 3, 2, 2)));
        __m128i packed =
            _mm_packus_epi16(_mm_packs_epi32(mixed[0], mixed[1]), _mm_packs_epi32(mixed[2], mixed[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
}

}  // namespace raster
