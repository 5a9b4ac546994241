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

template <Tint kTint, BlendKind kBlend>
QUINDLE_WIDEST void BlockOf(const SpanShader& shader, uint32_t* dst, ptrdiff_t dstPitch,
                            const uint32_t* texels, ptrdiff_t texelPitch, int n, int rows, uint32_t orMask) {
    const __m512i colourEven = _mm512_set1_epi32(static_cast<int>(shader.colourEven));
    const __m512i colourOdd = _mm512_set1_epi32(static_cast<int>(shader.colourOdd));
    const __m512i orv = _mm512_set1_epi32(static_cast<int>(orMask));
    // The alpha (the high half of each odd word) in both halves.
    const __m512i alphaBytes = _mm512_set4_epi32(0x0F0E0F0E, 0x0B0A0B0A, 0x07060706, 0x03020302);
    const int body = n & ~15;
    const __mmask16 tail = static_cast<__mmask16>((1u << (n - body)) - 1);
    for (int r = 0; r < rows; ++r, dst += dstPitch, texels += texelPitch) {
        for (int i = 0; i < body; i += 16) {
            const __m512i s = _mm512_or_si512(_mm512_loadu_si512(texels + i), orv);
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
