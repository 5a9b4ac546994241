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

// Texel positions along one axis for pixels x .. x + count - 1 (count even): the position snapped to
// 1/256 texel, halves up (bilinear), or the texel index (point). Coordinates outside +-1e9 read as 0, as
// in Rasterizer::Sample. Positions are held within [-1, size] texels: every position beyond that range
// clamps to the same texels, and the weight between two equal texels does not matter.
template <bool kLinear>
void AxisPositions(const Plane& p, const double* inv, double x, double y, int count, int size, int32_t* out) {
    const __m128d base = _mm_set1_pd(p.base), dx = _mm_set1_pd(p.dx), dyy = _mm_set1_pd(p.dy * y);
    const __m128d lo = _mm_set1_pd(-1e9), hi = _mm_set1_pd(1e9);
    const __m128d half = _mm_set1_pd(0.5), k256 = _mm_set1_pd(256.0), one = _mm_set1_pd(1.0);
    const __m128d minV = _mm_set1_pd(kLinear ? -256.0 : -1.0),
                  maxV = _mm_set1_pd(kLinear ? 256.0 * size : static_cast<double>(size));
    const __m128d two = _mm_set1_pd(2.0);
    __m128d xs = _mm_setr_pd(x, x + 1);
    for (int i = 0; i < count; i += 2, xs = _mm_add_pd(xs, two)) {
        __m128d s = _mm_add_pd(_mm_add_pd(base, _mm_mul_pd(dx, xs)), dyy);
        if (inv) s = _mm_mul_pd(s, _mm_loadu_pd(inv + i));
        s = _mm_and_pd(s, _mm_and_pd(_mm_cmpgt_pd(s, lo), _mm_cmplt_pd(s, hi)));
        if (kLinear) s = _mm_mul_pd(_mm_sub_pd(s, half), k256);
        s = _mm_min_pd(_mm_max_pd(s, minV), maxV);
        // Floor: truncate, then step down where truncation went up.
        __m128i t = _mm_cvttpd_epi32(s);
        __m128d tf = _mm_cvtepi32_pd(t);
        __m128d above = _mm_cmpgt_pd(tf, s);
        __m128i r = _mm_add_epi32(t, Low32(above));
        if (kLinear) {
            __m128d floored = _mm_sub_pd(tf, _mm_and_pd(above, one));
            r = _mm_sub_epi32(r, Low32(_mm_cmpge_pd(_mm_sub_pd(s, floored), half)));
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), r);
    }
}

inline uint32_t Load(const uint8_t* row, int x) {
    uint32_t v;
    std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
    return v;
}

// The bilinear mix of one pixel's four texels, channels in 32-bit lanes: per channel
// ((c00 (256 - wy) + c01 wy) (256 - wx) + (c10 (256 - wy) + c11 wy) wx + 32768) >> 16, the same sum as
// pixel::Bilinear mixes in the other order. The vertical mix stays within 16 bits (at most 255 x 256).
inline __m128i Mix(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, int wx, int wy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c00)),
                                                       _mm_cvtsi32_si128(static_cast<int>(c10))),
                                    zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c01)),
                                                          _mm_cvtsi32_si128(static_cast<int>(c11))),
                                       zero);
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<int16_t>(256 - wy))),
                              _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<int16_t>(wy))));
    __m128i w = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>(256 - wx)),
                                   _mm_set1_epi16(static_cast<int16_t>(wx)));
    __m128i lo = _mm_mullo_epi16(v, w), hi = _mm_mulhi_epu16(v, w);
    __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
    return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
}

}  // namespace

bool CanSampleRow(const GfxTextureLevel& level) {
    constexpr UINT kMaxSize = 1u << 16;
    return (level.width > 0 && level.height > 0 && level.width <= kMaxSize && level.height <= kMaxSize &&
            level.pitch >= static_cast<int32_t>(level.width) * 4 &&
            level.bits.size() >= static_cast<size_t>(level.pitch) * level.height);
}

void SampleRowClamped(const GfxTextureLevel& level, const TexturePlanes& planes, bool linear, int64_t x,
                      int64_t y, int n, uint32_t* out) {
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
        AxisPositions<false>(planes.u, q, fx, fy, count, w, su);
        AxisPositions<false>(planes.v, q, fx, fy, count, h, sv);
        for (int i = 0; i < n; ++i) out[i] = Load(row(sv[i]), clampX(su[i]));
        return;
    }
    AxisPositions<true>(planes.u, q, fx, fy, count, w, su);
    AxisPositions<true>(planes.v, q, fx, fy, count, h, sv);
    for (int i = 0; i < n; i += 4) {
        __m128i mixed[4];
        for (int k = 0; k < 4; ++k) {
            const int tx = su[i + k] >> 8, ty = sv[i + k] >> 8;
            const int x0 = clampX(tx), x1 = clampX(tx + 1);
            const uint8_t *r0 = row(ty), *r1 = row(ty + 1);
            mixed[k] =
                Mix(Load(r0, x0), Load(r0, x1), Load(r1, x0), Load(r1, x1), su[i + k] & 255, sv[i + k] & 255);
        }
        __m128i packed =
            _mm_packus_epi16(_mm_packs_epi32(mixed[0], mixed[1]), _mm_packs_epi32(mixed[2], mixed[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
}

}  // namespace raster
