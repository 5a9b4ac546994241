// The textured span kernels sixteen pixels at a time in 512-bit registers, for processors with AVX-512BW.
// Built for that instruction set alone and chosen at run time like the 256-bit kernels; each lane does
// their arithmetic (see ShadeEight), so the pixels do not depend on the choice. A row's last pixels are
// read and written under a mask register.
#include <immintrin.h>

#include "platform/gfx/raster_spans.h"

namespace raster {

namespace {

#define QUINDLE_WIDEST __attribute__((target("avx512f,avx512bw")))

enum class Tint { kNone, kAlphaOnly, kFull };

QUINDLE_WIDEST inline __m512i Div255(__m512i x) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}

template <Tint kTint, BlendKind kBlend>
QUINDLE_WIDEST inline __m512i ShadeSixteen(__m512i s, __m512i d, __m512i colourEven, __m512i colourOdd,
                                           __m512i alphaBytes) {
    const __m512i evenMask = _mm512_set1_epi32(0x00FF00FF);
    __m512i se = _mm512_and_si512(s, evenMask), so = _mm512_srli_epi16(s, 8);
    if constexpr (kTint == Tint::kFull) se = Div255(_mm512_mullo_epi16(se, colourEven));
    if constexpr (kTint != Tint::kNone) so = Div255(_mm512_mullo_epi16(so, colourOdd));
    if constexpr (kBlend == BlendKind::kOpaque) return _mm512_or_si512(se, _mm512_slli_epi16(so, 8));
    const __m512i a = _mm512_shuffle_epi8(so, alphaBytes);
    if constexpr (kBlend == BlendKind::kAlpha) {
        const __m512i ia = _mm512_sub_epi16(_mm512_set1_epi16(255), a);
        const __m512i de = _mm512_and_si512(d, evenMask), dodd = _mm512_srli_epi16(d, 8);
        const __m512i oe = Div255(_mm512_add_epi16(_mm512_mullo_epi16(se, a), _mm512_mullo_epi16(de, ia)));
        const __m512i oo = Div255(_mm512_add_epi16(_mm512_mullo_epi16(so, a), _mm512_mullo_epi16(dodd, ia)));
        return _mm512_or_si512(oe, _mm512_slli_epi16(oo, 8));
    } else {
        const __m512i pe = Div255(_mm512_mullo_epi16(se, a)), po = Div255(_mm512_mullo_epi16(so, a));
        return _mm512_adds_epu8(d, _mm512_or_si512(pe, _mm512_slli_epi16(po, 8)));
    }
}

// A sprite's rows lie a pitch apart, so the processor's prefetcher does not see them coming: ask for the
// texels and the destination a few rows ahead while this row is shaded. Longer rows stream on their own.
constexpr int kAhead = 3, kPrefetchedSpan = 256;
inline void PrefetchRow(const uint32_t* dst, const uint32_t* texels, int n) {
    for (int i = 0; i < n; i += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(dst + i), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(texels + i), _MM_HINT_T0);
    }
    _mm_prefetch(reinterpret_cast<const char*>(dst + n - 1), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(texels + n - 1), _MM_HINT_T0);
}

template <Tint kTint, BlendKind kBlend>
QUINDLE_WIDEST void BlockOf(const SpanShader& shader, const SpanRows& block) {
    uint32_t* dst = block.dst;
    const uint32_t* texels = block.texels;
    const ptrdiff_t dstPitch = block.dstPitch, texelPitch = block.texelPitch;
    const int n = block.n, rows = block.rows;
    const uint32_t orMask = block.orMask;
    const __m512i colourEven = _mm512_set1_epi32(static_cast<int>(shader.colourEven));
    const __m512i colourOdd = _mm512_set1_epi32(static_cast<int>(shader.colourOdd));
    const __m512i orv = _mm512_set1_epi32(static_cast<int>(orMask));
    // The alpha (the high half of each odd word) in both halves.
    const __m512i alphaBytes = _mm512_set4_epi32(0x0F0E0F0E, 0x0B0A0B0A, 0x07060706, 0x03020302);
    const __m512i alphaMask = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const int body = n & ~15;
    const __mmask16 tail = static_cast<__mmask16>((1u << (n - body)) - 1);
    for (int r = 0; r < rows; ++r, dst += dstPitch, texels += texelPitch) {
        if (r + kAhead < rows && n <= kPrefetchedSpan)
            PrefetchRow(dst + kAhead * dstPitch, texels + kAhead * texelPitch, n);
        for (int i = 0; i < body; i += 16) {
            const __m512i s = _mm512_or_si512(_mm512_loadu_si512(texels + i), orv);
            if constexpr (kBlend != BlendKind::kOpaque) {
                // Sprites are mostly clear or solid: a clear texel leaves its pixel as it is, and an untinted
                // solid one over the destination is itself (s 255 + d 0, divided by 255).
                const __mmask16 clear = _mm512_testn_epi32_mask(s, alphaMask);
                if (clear == 0xFFFF) continue;
                if constexpr (kTint == Tint::kNone && kBlend == BlendKind::kAlpha) {
                    if (_mm512_cmpeq_epi32_mask(_mm512_and_si512(s, alphaMask), alphaMask) == 0xFFFF) {
                        _mm512_storeu_si512(dst + i, s);
                        continue;
                    }
                }
            }
            __m512i d = _mm512_setzero_si512();
            if constexpr (kBlend != BlendKind::kOpaque) d = _mm512_loadu_si512(dst + i);
            _mm512_storeu_si512(dst + i,
                                ShadeSixteen<kTint, kBlend>(s, d, colourEven, colourOdd, alphaBytes));
        }
        if (tail) {
            const __m512i s = _mm512_or_si512(_mm512_maskz_loadu_epi32(tail, texels + body), orv);
            __m512i d = _mm512_setzero_si512();
            if constexpr (kBlend != BlendKind::kOpaque) d = _mm512_maskz_loadu_epi32(tail, dst + body);
            _mm512_mask_storeu_epi32(dst + body, tail,
                                     ShadeSixteen<kTint, kBlend>(s, d, colourEven, colourOdd, alphaBytes));
        }
    }
}

template <BlendKind kBlend>
WideKernel BlockFor(bool white, bool alphaOnly) {
    if (white) return &BlockOf<Tint::kNone, kBlend>;
    return alphaOnly ? &BlockOf<Tint::kAlphaOnly, kBlend> : &BlockOf<Tint::kFull, kBlend>;
}

}  // namespace

// A bilinear row (see FilterRowJob), the columns mixed eight at a time, then eight pixels at a time: each
// block's sixteen slots loaded at once, every pixel's two slots picked out of them, times the weights, the
// 32-bit sums rounded and narrowed back to bytes in pixel order. Blocks whose pairs spread wider, and a
// row's last pixels, are worked one pixel at a time with the same sums. A block whose sixteen slots are all
// clear gives clear pixels; when those draw nothing (clearIsNothing) it is left zero unmixed.
QUINDLE_WIDEST void FilterRowWidest(const FilterRowJob& job) {
    const __m256i orv = _mm256_set1_epi32(static_cast<int>(job.orMask));
    const __m512i iy16 = _mm512_set1_epi16(static_cast<int16_t>(256 - job.wy)),
                  wy16 = _mm512_set1_epi16(static_cast<int16_t>(job.wy));
    const uint32_t *r0 = job.top, *r1 = job.bottom;
    uint64_t* mixed = job.mixed;
    const int colMin = job.colMin, colMax = job.colMax;
    int c = colMin;
    for (; c + 8 <= colMax + 1; c += 8) {
        const __m256i top =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + c)), orv);
        const __m256i bottom =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + c)), orv);
        _mm512_storeu_si512(mixed + (c - colMin),
                            _mm512_add_epi16(_mm512_mullo_epi16(_mm512_cvtepu8_epi16(top), iy16),
                                             _mm512_mullo_epi16(_mm512_cvtepu8_epi16(bottom), wy16)));
    }
    const __m128i zero128 = _mm_setzero_si128();
    const __m128i iy8 = _mm_set1_epi16(static_cast<int16_t>(256 - job.wy)),
                  wy8 = _mm_set1_epi16(static_cast<int16_t>(job.wy));
    for (; c <= colMax; ++c) {
        const __m128i top = _mm_cvtsi32_si128(static_cast<int>(r0[c] | job.orMask));
        const __m128i bottom = _mm_cvtsi32_si128(static_cast<int>(r1[c] | job.orMask));
        const __m128i mix = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero128), iy8),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero128), wy8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + (c - colMin)), mix);
    }
    mixed[colMax - colMin + 1] = mixed[0];
    const auto* weights = static_cast<const __m128i*>(job.weights);
    auto onePixel = [&](int i) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + job.pair[i]));
        const __m128i lo = _mm_mullo_epi16(pair, weights[i]), hi = _mm_mulhi_epu16(pair, weights[i]);
        const __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
        const __m128i p = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
        const __m128i packed = _mm_packs_epi32(p, zero128);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, zero128)));
    };
    const __m512i round = _mm512_set1_epi32(32768), one = _mm512_set1_epi64(1);
    const __m512i alphaSlots = _mm512_set1_epi64(static_cast<int64_t>(0xFFFF000000000000ull));
    const int n = job.n;
    uint32_t* row = job.out;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const int32_t base = job.blockBase[i / 8];
        if (base < 0) {
            for (int k = 0; k < 8; ++k) row[i + k] = onePixel(i + k);
            continue;
        }
        const __m512i lower = _mm512_loadu_si512(mixed + base), upper = _mm512_loadu_si512(mixed + base + 8);
        if (job.clearIsNothing && _mm512_test_epi64_mask(_mm512_or_si512(lower, upper), alphaSlots) == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_setzero_si256());
            continue;
        }
        const __m512i firstSlot = _mm512_maskz_cvtepu8_epi64(
            0xFF, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(job.blockSlot + i)));
        const __m512i first = _mm512_permutex2var_epi64(lower, firstSlot, upper);
        const __m512i second = _mm512_permutex2var_epi64(lower, _mm512_add_epi64(firstSlot, one), upper);
        const __m512i w0 = _mm512_loadu_si512(job.firstWeight + i),
                      w1 = _mm512_loadu_si512(job.secondWeight + i);
        const __m512i lo0 = _mm512_mullo_epi16(first, w0), hi0 = _mm512_mulhi_epu16(first, w0);
        const __m512i lo1 = _mm512_mullo_epi16(second, w1), hi1 = _mm512_mulhi_epu16(second, w1);
        // Even pixels from the low halves of each 128-bit lane, odd ones from the high halves.
        const __m512i even = _mm512_maskz_srli_epi32(
            0xFFFF,
            _mm512_add_epi32(
                _mm512_add_epi32(_mm512_unpacklo_epi16(lo0, hi0), _mm512_unpacklo_epi16(lo1, hi1)), round),
            16);
        const __m512i odd = _mm512_maskz_srli_epi32(
            0xFFFF,
            _mm512_add_epi32(
                _mm512_add_epi32(_mm512_unpackhi_epi16(lo0, hi0), _mm512_unpackhi_epi16(lo1, hi1)), round),
            16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i),
                            _mm512_maskz_cvtepi16_epi8(~0u, _mm512_packus_epi32(even, odd)));
    }
    for (; i < n; ++i) row[i] = onePixel(i);
}

QUINDLE_WIDEST void MixAcrossWidest(const uint32_t* texels, int n, uint32_t orMask, uint32_t wx,
                                    void* mixedRow) {
    const __m512i orv = _mm512_set1_epi32(static_cast<int>(orMask)), evenMask = _mm512_set1_epi32(0x00FF00FF);
    const __m512i ix16 = _mm512_set1_epi16(static_cast<int16_t>(256 - wx)),
                  wx16 = _mm512_set1_epi16(static_cast<int16_t>(wx));
    auto* out = static_cast<__m512i*>(mixedRow);
    for (int i = 0; i < n; i += 16, out += 2) {
        // Texels i .. i + 16 are there (n + 1 in all); the loads stop at the last.
        const __mmask16 here = n + 1 - i >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (n + 1 - i)) - 1);
        const __mmask16 next = n - i >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i a = _mm512_or_si512(_mm512_maskz_loadu_epi32(here, texels + i), orv);
        const __m512i b = _mm512_or_si512(_mm512_maskz_loadu_epi32(next, texels + i + 1), orv);
        const __m512i even = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(a, evenMask), ix16),
                                              _mm512_mullo_epi16(_mm512_and_si512(b, evenMask), wx16));
        const __m512i odd = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(a, 8), ix16),
                                             _mm512_mullo_epi16(_mm512_srli_epi16(b, 8), wx16));
        _mm512_store_si512(out, even);
        _mm512_store_si512(out + 1, odd);
    }
}

namespace {

// (top (256 - wy) + bottom wy + 32768) >> 16 of 16-bit lanes: the high halves of the two products summed,
// plus the carries out of the low halves and the rounding half.
QUINDLE_WIDEST inline __m512i MixDown(__m512i top, __m512i bottom, __m512i iy16, __m512i wy16) {
    const __m512i lowTop = _mm512_mullo_epi16(top, iy16);
    const __m512i low = _mm512_add_epi16(lowTop, _mm512_mullo_epi16(bottom, wy16));
    const __m512i high = _mm512_add_epi16(_mm512_mulhi_epu16(top, iy16), _mm512_mulhi_epu16(bottom, wy16));
    const __mmask32 carry = _mm512_cmplt_epu16_mask(low, lowTop);
    const __m512i rounded = _mm512_add_epi16(high, _mm512_srli_epi16(low, 15));
    return _mm512_mask_add_epi16(rounded, carry, rounded, _mm512_set1_epi16(1));
}

}  // namespace

QUINDLE_WIDEST void MixDownWidest(const void* top, const void* bottom, int n, uint32_t wy,
                                  bool clearIsNothing, uint32_t* out) {
    const __m512i iy16 = _mm512_set1_epi16(static_cast<int16_t>(256 - wy)),
                  wy16 = _mm512_set1_epi16(static_cast<int16_t>(wy));
    const __m512i alphaLanes = _mm512_set1_epi32(static_cast<int>(0xFFFF0000u));
    const auto* t = static_cast<const __m512i*>(top);
    const auto* b = static_cast<const __m512i*>(bottom);
    for (int i = 0; i < n; i += 16, t += 2, b += 2) {
        const __mmask16 here = n - i >= 16 ? 0xFFFF : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i oddTop = _mm512_load_si512(t + 1), oddBottom = _mm512_load_si512(b + 1);
        __m512i pixels = _mm512_setzero_si512();
        // Pixels mixed from clear texels alone are clear; where a clear pixel is drawn as nothing, it is
        // left clear without being mixed.
        if (!clearIsNothing || _mm512_test_epi32_mask(_mm512_or_si512(oddTop, oddBottom), alphaLanes) != 0) {
            const __m512i even = MixDown(_mm512_load_si512(t), _mm512_load_si512(b), iy16, wy16);
            const __m512i odd = MixDown(oddTop, oddBottom, iy16, wy16);
            pixels = _mm512_or_si512(even, _mm512_slli_epi16(odd, 8));
        }
        _mm512_mask_storeu_epi32(out + i, here, pixels);
    }
}

bool CpuHasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}

WideKernel ChooseWidestKernel(bool white, bool alphaOnly, BlendKind bk) {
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
