// The span kernels eight pixels at a time in 256-bit registers, for processors with AVX2. They are built
// for that instruction set alone (the rest of the program keeps to the baseline) and chosen at run time;
// every lane does exactly the arithmetic of the 128-bit kernels, so the pixels do not depend on the choice.
#include <immintrin.h>

#include "platform/gfx/raster_spans.h"

namespace raster {

namespace {

bool g_wideAllowed = true;

#define QUINDLE_WIDE __attribute__((target("avx2")))

// Exact division by 255 with rounding of 16-bit lanes holding at most 255 * 255:
// (x + 128 + ((x + 128) >> 8)) >> 8, which equals ((x + 128) * 257) >> 16.
QUINDLE_WIDE inline __m256i Div255(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

QUINDLE_WIDE inline __m256i AlphaLanes(__m256i s16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
}

// s a + d (255 - a) / 255 per channel of 16-bit lanes, a the lanes' own alpha.
QUINDLE_WIDE inline __m256i Over(__m256i s16, __m256i d16) {
    const __m256i a = AlphaLanes(s16);
    return Div255(_mm256_add_epi16(_mm256_mullo_epi16(s16, a),
                                   _mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

// d + s a / 255 per channel, saturated, on 16-bit lanes; the result packed.
QUINDLE_WIDE inline __m256i AddLanes(__m256i slo, __m256i shi, __m256i dst) {
    const __m256i lo = Div255(_mm256_mullo_epi16(slo, AlphaLanes(slo)));
    const __m256i hi = Div255(_mm256_mullo_epi16(shi, AlphaLanes(shi)));
    return _mm256_adds_epu8(dst, _mm256_packus_epi16(lo, hi));
}

template <bool kWhite, BlendKind kBlend>
QUINDLE_WIDE int SpanOf(uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask,
                        const uint16_t* colour) {
    const __m256i colour16 = _mm256_load_si256(reinterpret_cast<const __m256i*>(colour));
    const __m256i zero = _mm256_setzero_si256(), orv = _mm256_set1_epi32(static_cast<int>(orMask));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i)), orv);
        __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
        if constexpr (!kWhite) {
            slo = Div255(_mm256_mullo_epi16(slo, colour16));
            shi = Div255(_mm256_mullo_epi16(shi, colour16));
        }
        __m256i out;
        if constexpr (kBlend == BlendKind::kOpaque) {
            out = _mm256_packus_epi16(slo, shi);
        } else {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            if constexpr (kBlend == BlendKind::kAlpha) {
                out = _mm256_packus_epi16(Over(slo, _mm256_unpacklo_epi8(d, zero)),
                                          Over(shi, _mm256_unpackhi_epi8(d, zero)));
            } else {
                out = AddLanes(slo, shi, d);
            }
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    return i;
}

bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace

void AllowWideSpans(bool allowed) {
    g_wideAllowed = allowed;
}

bool WideSpansInUse() {
    return g_wideAllowed && CpuHasAvx2();
}

SpanShader::WideKernel ChooseWideKernel(bool white, BlendKind bk) {
    if (!WideSpansInUse()) return nullptr;
    switch (bk) {
        case BlendKind::kAlpha:
            return white ? &SpanOf<true, BlendKind::kAlpha> : &SpanOf<false, BlendKind::kAlpha>;
        case BlendKind::kAdd:
            return white ? &SpanOf<true, BlendKind::kAdd> : &SpanOf<false, BlendKind::kAdd>;
        case BlendKind::kOpaque:
            return white ? nullptr : &SpanOf<false, BlendKind::kOpaque>;
        default:
            return nullptr;
    }
}

}  // namespace raster
