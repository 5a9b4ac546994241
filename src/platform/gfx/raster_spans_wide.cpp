// The span kernels eight pixels at a time in 256-bit registers, for processors with AVX2. They are built
// for that instruction set alone (the rest of the program keeps to the baseline) and chosen at run time;
// every lane does exactly the arithmetic of the 128-bit kernels, so the pixels do not depend on the choice.
#include <immintrin.h>

#include "platform/gfx/raster_spans.h"

namespace raster {

namespace {

int g_widestAllowed = 512;

#define QUINDLE_WIDE __attribute__((target("avx2")))

// Exact division by 255 with rounding of 16-bit lanes holding at most 255 * 255:
// (x + 128 + ((x + 128) >> 8)) >> 8, which equals ((x + 128) * 257) >> 16.
QUINDLE_WIDE inline __m256i Div255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The tint a kernel is built for: none, the alpha alone (a white colour that fades), or every channel.
enum class Tint { kNone, kAlphaOnly, kFull };

// Eight pixels shaded in two halves, without unpacking: the even bytes of each pixel (blue, red) and the odd
// ones (green, alpha) each sit in the low byte of a 16-bit lane, so no lane ever needs a shuffle across bytes
// but the alpha's, and the two halves join again with one shift. The arithmetic per channel is that of
// Rasterizer::ShadePixel: tint s c / 255, then s a + d (255 - a) / 255 or d + s a / 255 saturated.
template <Tint kTint, BlendKind kBlend>
QUINDLE_WIDE inline __m256i ShadeEight(__m256i s, __m256i d, __m256i colourEven, __m256i colourOdd) {
    const __m256i evenMask = _mm256_set1_epi32(0x00FF00FF);
    __m256i se = _mm256_and_si256(s, evenMask), so = _mm256_srli_epi16(s, 8);
    if constexpr (kTint == Tint::kFull) se = Div255(_mm256_mullo_epi16(se, colourEven));
    if constexpr (kTint != Tint::kNone) so = Div255(_mm256_mullo_epi16(so, colourOdd));
    if constexpr (kBlend == BlendKind::kOpaque) return _mm256_or_si256(se, _mm256_slli_epi16(so, 8));
    // The alpha (the high half of each odd word) in both halves.
    const __m256i alphaBytes = _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15, 2, 3,
                                                2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15);
    const __m256i a = _mm256_shuffle_epi8(so, alphaBytes);
    if constexpr (kBlend == BlendKind::kAlpha) {
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
        const __m256i de = _mm256_and_si256(d, evenMask), dodd = _mm256_srli_epi16(d, 8);
        const __m256i oe = Div255(_mm256_add_epi16(_mm256_mullo_epi16(se, a), _mm256_mullo_epi16(de, ia)));
        const __m256i oo = Div255(_mm256_add_epi16(_mm256_mullo_epi16(so, a), _mm256_mullo_epi16(dodd, ia)));
        return _mm256_or_si256(oe, _mm256_slli_epi16(oo, 8));
    } else {
        const __m256i pe = Div255(_mm256_mullo_epi16(se, a)), po = Div255(_mm256_mullo_epi16(so, a));
        return _mm256_adds_epu8(d, _mm256_or_si256(pe, _mm256_slli_epi16(po, 8)));
    }
}

// A block of rows, eight pixels at a time; a row's last one to seven pixels are read and written under a
// mask.
template <Tint kTint, BlendKind kBlend>
QUINDLE_WIDE void BlockOf(const SpanShader& shader, const SpanRows& block) {
    uint32_t* dst = block.dst;
    const uint32_t* texels = block.texels;
    const ptrdiff_t dstPitch = block.dstPitch, texelPitch = block.texelPitch;
    const int n = block.n, rows = block.rows;
    const uint32_t orMask = block.orMask;
    const __m256i colourEven = _mm256_set1_epi32(static_cast<int>(shader.colourEven));
    const __m256i colourOdd = _mm256_set1_epi32(static_cast<int>(shader.colourOdd));
    const __m256i orv = _mm256_set1_epi32(static_cast<int>(orMask));
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const int body = n & ~7, tail = n - body;
    const __m256i tailMask =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(tail), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (int r = 0; r < rows; ++r, dst += dstPitch, texels += texelPitch) {
        for (int i = 0; i < body; i += 8) {
            const __m256i s =
                _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i)), orv);
            if constexpr (kBlend != BlendKind::kOpaque) {
                // Sprites are mostly clear or solid: a clear texel leaves its pixel as it is, and an untinted
                // solid one over the destination is itself (s 255 + d 0, divided by 255).
                if (_mm256_testz_si256(s, alphaMask)) continue;
                if constexpr (kTint == Tint::kNone && kBlend == BlendKind::kAlpha) {
                    const __m256i alpha = _mm256_and_si256(s, alphaMask);
                    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
                        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
                        continue;
                    }
                }
            }
            __m256i d = _mm256_setzero_si256();
            if constexpr (kBlend != BlendKind::kOpaque)
                d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                ShadeEight<kTint, kBlend>(s, d, colourEven, colourOdd));
        }
        if (tail) {
            const __m256i s = _mm256_or_si256(
                _mm256_maskload_epi32(reinterpret_cast<const int*>(texels + body), tailMask), orv);
            __m256i d = _mm256_setzero_si256();
            if constexpr (kBlend != BlendKind::kOpaque)
                d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + body), tailMask);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + body), tailMask,
                                   ShadeEight<kTint, kBlend>(s, d, colourEven, colourOdd));
        }
    }
}

template <BlendKind kBlend>
WideKernel BlockFor(bool white, bool alphaOnly) {
    if (white) return &BlockOf<Tint::kNone, kBlend>;
    return alphaOnly ? &BlockOf<Tint::kAlphaOnly, kBlend> : &BlockOf<Tint::kFull, kBlend>;
}

QUINDLE_WIDE inline __m128i MixedPair(const FilterRowJob& job, int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(job.mixed + job.pair[i]));
}

// Pixels i and i + 1 of a bilinear row, one to a lane: each pixel's two slots times their weights, the
// halves summed to four 32-bit channels, rounded.
QUINDLE_WIDE inline __m256i PixelPair(const FilterRowJob& job, int i) {
    const __m256i pair =
        _mm256_inserti128_si256(_mm256_castsi128_si256(MixedPair(job, i)), MixedPair(job, i + 1), 1);
    const __m256i w =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(static_cast<const __m128i*>(job.weights) + i));
    const __m256i lo = _mm256_mullo_epi16(pair, w), hi = _mm256_mulhi_epu16(pair, w);
    const __m256i sum = _mm256_add_epi32(_mm256_unpacklo_epi16(lo, hi), _mm256_unpackhi_epi16(lo, hi));
    return _mm256_srli_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(32768)), 16);
}

QUINDLE_WIDE void FilterRowWide(const FilterRowJob& job) {
    const __m256i orv = _mm256_set1_epi32(static_cast<int>(job.orMask)), zero = _mm256_setzero_si256();
    const __m256i iy16 = _mm256_set1_epi16(static_cast<int16_t>(256 - job.wy)),
                  wy16 = _mm256_set1_epi16(static_cast<int16_t>(job.wy));
    const uint32_t *r0 = job.top, *r1 = job.bottom;
    uint64_t* mixed = job.mixed;
    const int colMin = job.colMin, colMax = job.colMax;
    int c = colMin;
    // Eight columns at a time; the in-lane unpacks give columns 0-1 and 4-5 (low) and 2-3 and 6-7 (high),
    // put back in order as they are stored.
    for (; c + 8 <= colMax + 1; c += 8) {
        const __m256i top =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + c)), orv);
        const __m256i bottom =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + c)), orv);
        const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(top, zero), iy16),
                                            _mm256_mullo_epi16(_mm256_unpacklo_epi8(bottom, zero), wy16));
        const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(top, zero), iy16),
                                            _mm256_mullo_epi16(_mm256_unpackhi_epi8(bottom, zero), wy16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + (c - colMin)),
                            _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + (c - colMin) + 4),
                            _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    const __m128i zero128 = _mm_setzero_si128();
    const __m128i iy8 = _mm256_castsi256_si128(iy16), wy8 = _mm256_castsi256_si128(wy16);
    for (; c <= colMax; ++c) {
        const __m128i top = _mm_cvtsi32_si128(static_cast<int>(r0[c] | job.orMask));
        const __m128i bottom = _mm_cvtsi32_si128(static_cast<int>(r1[c] | job.orMask));
        const __m128i mix = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero128), iy8),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero128), wy8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + (c - colMin)), mix);
    }
    mixed[colMax - colMin + 1] = mixed[0];
    const auto* weights = static_cast<const __m128i*>(job.weights);
    const __m256i round = _mm256_set1_epi32(32768);
    const int n = job.n;
    uint32_t* row = job.out;
    // The packs work within lanes: pixels come out as i, i+2, i+4, i+6 | i+1, i+3, i+5, i+7.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p0 = _mm256_packs_epi32(PixelPair(job, i), PixelPair(job, i + 2));
        const __m256i p1 = _mm256_packs_epi32(PixelPair(job, i + 4), PixelPair(job, i + 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i),
                            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(p0, p1), order));
    }
    for (; i < n; ++i) {
        const __m128i pair = MixedPair(job, i);
        const __m128i lo = _mm_mullo_epi16(pair, weights[i]), hi = _mm_mulhi_epu16(pair, weights[i]);
        const __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
        const __m128i p = _mm_srli_epi32(_mm_add_epi32(sum, _mm256_castsi256_si128(round)), 16);
        const __m128i packed = _mm_packs_epi32(p, zero128);
        row[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, zero128)));
    }
}

bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace

void AllowWideSpans(bool allowed) {
    g_widestAllowed = allowed ? 512 : 128;
}

void LimitSpanWidth(int bits) {
    g_widestAllowed = bits;
}

bool WideSpansInUse() {
    return g_widestAllowed >= 256 && CpuHasAvx2();
}

FilterRowKernel ChooseWideFilterRow() {
    if (!WideSpansInUse()) return nullptr;
    return g_widestAllowed >= 512 && CpuHasAvx512() ? &FilterRowWidest : &FilterRowWide;
}

WideKernel ChooseWideKernel(bool white, bool alphaOnly, BlendKind bk) {
    if (!WideSpansInUse()) return nullptr;
    if (g_widestAllowed >= 512 && CpuHasAvx512()) return ChooseWidestKernel(white, alphaOnly, bk);
    switch (bk) {
        case BlendKind::kAlpha:
            return BlockFor<BlendKind::kAlpha>(white, alphaOnly);
        case BlendKind::kAdd:
            return BlockFor<BlendKind::kAdd>(white, alphaOnly);
        case BlendKind::kOpaque:
            return white ? nullptr : BlockFor<BlendKind::kOpaque>(white, alphaOnly);
        default:
            return nullptr;
    }
}

}  // namespace raster
