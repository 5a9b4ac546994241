// The rectangle path of the rasterizer: sprites drawn as axis-aligned quads. Every span goes through the same
// arithmetic as Rasterizer::ShadePixel; the vector kernels only do it four pixels at a time.
#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gfx/pixel_math.h"
#include "platform/gfx/raster_spans.h"
#include "platform/gfx/rasterizer.h"

using namespace pixel;

namespace raster {

bool IsDiffuse(DWORD arg) {
    return arg == D3DTA_DIFFUSE || arg == D3DTA_CURRENT;
}

// The stage-0 set-ups with a fast path: colour = diffuse x texture, alpha = diffuse.a x texture.a or
// texture.a.
AlphaKind ClassifyStage(const PixelSetup& s) {
    bool colourMod =
        s.colorOp == D3DTOP_MODULATE && ((IsDiffuse(s.colorArg1) && s.colorArg2 == D3DTA_TEXTURE) ||
                                         (s.colorArg1 == D3DTA_TEXTURE && IsDiffuse(s.colorArg2)));
    if (!colourMod) return AlphaKind::kOther;
    if (s.alphaOp == D3DTOP_MODULATE && ((IsDiffuse(s.alphaArg1) && s.alphaArg2 == D3DTA_TEXTURE) ||
                                         (s.alphaArg1 == D3DTA_TEXTURE && IsDiffuse(s.alphaArg2))))
        return AlphaKind::kModulate;
    if ((s.alphaOp == D3DTOP_SELECTARG2 && s.alphaArg2 == D3DTA_TEXTURE) ||
        (s.alphaOp == D3DTOP_SELECTARG1 && s.alphaArg1 == D3DTA_TEXTURE))
        return AlphaKind::kTexture;
    return AlphaKind::kOther;
}

BlendKind ClassifyBlend(const PixelSetup& s) {
    if (s.alphaTest &&
        !(s.alphaFunc == D3DCMP_ALWAYS || (s.alphaFunc == D3DCMP_GREATEREQUAL && s.alphaRef == 0)))
        return BlendKind::kOther;
    if (!s.blend) return BlendKind::kOpaque;
    if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_INVSRCALPHA) return BlendKind::kAlpha;
    if (s.srcBlend == D3DBLEND_SRCALPHA && s.destBlend == D3DBLEND_ONE) return BlendKind::kAdd;
    return BlendKind::kOther;
}

// Exact division by 255 with rounding of 16-bit lanes holding at most 255 * 255.
// (x + 128 + ((x + 128) >> 8)) >> 8 is ((x + 128) * 257) >> 16 for every such x: one multiply.
inline __m128i Div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Multiplies 8 channel lanes by the colour lanes (already per channel).
inline __m128i Modulate(__m128i src, __m128i colour16) {
    __m128i zero = _mm_setzero_si128();
    __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), colour16));
    __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), colour16));
    return _mm_packus_epi16(lo, hi);
}

inline __m128i AlphaLanes(__m128i s16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
}

inline __m128i BlendAlpha(__m128i src, __m128i dst) {
    __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
    __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
    __m128i alo = AlphaLanes(slo), ahi = AlphaLanes(shi);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(slo, alo), _mm_mullo_epi16(dlo, _mm_sub_epi16(full, alo)));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(shi, ahi), _mm_mullo_epi16(dhi, _mm_sub_epi16(full, ahi)));
    return _mm_packus_epi16(Div255x8(lo), Div255x8(hi));
}

// Modulate then BlendAlpha without packing between them: the modulated channels stay in their 16-bit
// lanes (they are at most 255, so the pack and unpack in between changed nothing).
inline __m128i ModulateBlendAlpha(__m128i src, __m128i dst, __m128i colour16) {
    __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    __m128i slo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), colour16));
    __m128i shi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), colour16));
    __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
    __m128i alo = AlphaLanes(slo), ahi = AlphaLanes(shi);
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(slo, alo), _mm_mullo_epi16(dlo, _mm_sub_epi16(full, alo)));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(shi, ahi), _mm_mullo_epi16(dhi, _mm_sub_epi16(full, ahi)));
    return _mm_packus_epi16(Div255x8(lo), Div255x8(hi));
}

inline __m128i BlendAdd(__m128i src, __m128i dst) {
    __m128i zero = _mm_setzero_si128();
    __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
    __m128i lo = Div255x8(_mm_mullo_epi16(slo, AlphaLanes(slo)));
    __m128i hi = Div255x8(_mm_mullo_epi16(shi, AlphaLanes(shi)));
    return _mm_adds_epu8(dst, _mm_packus_epi16(lo, hi));
}

namespace {

// A small sprite's rows lie a back-buffer pitch apart, so the processor's prefetcher does not see them
// coming: ask for the destination of the next two rows (a blend reads it) while this one is shaded. `left`
// counts the rows from this one to the end. Longer spans stream and are prefetched by the processor itself.
constexpr int kPrefetchedSpan = 256;
inline void PrefetchRowsAhead(const uint32_t* dst, int64_t pitch, int n, int64_t left) {
    for (int64_t ahead = 1; ahead <= 2 && ahead < left; ++ahead) {
        const uint32_t* row = dst + ahead * pitch;
        for (int i = 0; i < n; i += 16) _mm_prefetch(reinterpret_cast<const char*>(row + i), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row + n - 1), _MM_HINT_T0);
    }
}

}  // namespace

// Scalar twin of the vector kernels for the tails of a span.
inline uint32_t ShadeOne(uint32_t texel, uint32_t colour, bool white, AlphaKind ak, BlendKind bk,
                         uint32_t dst) {
    uint32_t src = texel;
    if (!white) {
        uint32_t a = ak == AlphaKind::kModulate ? Mul(A(texel), A(colour)) : A(texel);
        src = Pack(a, Mul(R(texel), R(colour)), Mul(G(texel), G(colour)), Mul(B(texel), B(colour)));
    }
    if (bk == BlendKind::kOpaque) return src;
    uint32_t sa = A(src), out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
        uint32_t v = bk == BlendKind::kAlpha ? Div255(sc * sa + dc * (255 - sa))
                                             : std::min<uint32_t>(255, dc + Mul(sc, sa));
        out |= v << shift;
    }
    return out;
}

SpanShader PrepareSpan(uint32_t colour, AlphaKind ak, BlendKind bk) {
    SpanShader shader;
    shader.colour = colour;
    shader.ak = ak;
    shader.bk = bk;
    shader.white = (ak == AlphaKind::kModulate ? colour : (colour | 0xFF000000u)) == 0xFFFFFFFFu;
    shader.alphaLane = ak == AlphaKind::kModulate ? A(colour) : 255;
    for (int i = 0; i < 16; i += 4) {
        shader.colour16[i] = static_cast<uint16_t>(B(colour));
        shader.colour16[i + 1] = static_cast<uint16_t>(G(colour));
        shader.colour16[i + 2] = static_cast<uint16_t>(R(colour));
        shader.colour16[i + 3] = static_cast<uint16_t>(shader.alphaLane);
    }
    shader.alphaOnly = !shader.white && (colour & 0x00FFFFFFu) == 0x00FFFFFFu;
    shader.colourEven = B(colour) | (R(colour) << 16);
    shader.colourOdd = G(colour) | (shader.alphaLane << 16);
    shader.wide = ChooseWideKernel(shader.white, shader.alphaOnly, bk);
    return shader;
}

// One span of a sprite: texels (or a constant when `texels` is null) modulated by one colour, then blended.
void Span(const SpanShader& shader, uint32_t* dst, const uint32_t* texels, int n, uint32_t orMask) {
    const uint32_t colour = shader.colour;
    const AlphaKind ak = shader.ak;
    const BlendKind bk = shader.bk;
    const bool white = shader.white;
    if (!texels) {
        // A constant source: shade it once, then fill or blend.
        uint32_t src = ShadeOne(0xFFFFFFFFu, colour, white, ak, BlendKind::kOpaque, 0);
        if (bk == BlendKind::kOpaque) {
            std::fill(dst, dst + n, src);
            return;
        }
        __m128i s = _mm_set1_epi32(static_cast<int>(src));
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            d = bk == BlendKind::kAlpha ? BlendAlpha(s, d) : BlendAdd(s, d);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), d);
        }
        for (; i < n; ++i) dst[i] = ShadeOne(src, 0xFFFFFFFFu, true, ak, bk, dst[i]);
        return;
    }
    int i = 0;
    if (bk == BlendKind::kOpaque && white) {
        if (!orMask) {
            std::memcpy(dst, texels, static_cast<size_t>(n) * sizeof(uint32_t));
            return;
        }
        for (; i < n; ++i) dst[i] = texels[i] | orMask;
        return;
    }
    if (shader.wide) return shader.wide(shader, SpanRows{dst, 0, texels, 0, n, 1, orMask});
    const __m128i colour16 = _mm_load_si128(reinterpret_cast<const __m128i*>(shader.colour16));
    const __m128i orv = _mm_set1_epi32(static_cast<int>(orMask));
    if (bk == BlendKind::kAlpha && !white) {
        // The tinted, blended sprite: the commonest faded or coloured case, in one pass.
        for (; i + 4 <= n; i += 4) {
            __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)), orv);
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), ModulateBlendAlpha(s, d, colour16));
        }
    }
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)), orv);
        if (!white) s = Modulate(s, colour16);
        if (bk != BlendKind::kOpaque) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            s = bk == BlendKind::kAlpha ? BlendAlpha(s, d) : BlendAdd(s, d);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
    }
    for (; i < n; ++i) dst[i] = ShadeOne(texels[i] | orMask, colour, white, ak, bk, dst[i]);
}

void SpanBlock(const SpanShader& shader, const SpanRows& block) {
    if (shader.wide) return shader.wide(shader, block);
    uint32_t* dst = block.dst;
    const uint32_t* texels = block.texels;
    const ptrdiff_t dstPitch = block.dstPitch;
    const int n = block.n, rows = block.rows;
    for (int r = 0; r < rows; ++r, dst += dstPitch, texels += block.texelPitch) {
        if (shader.bk != BlendKind::kOpaque && n <= kPrefetchedSpan)
            PrefetchRowsAhead(dst, dstPitch, n, rows - r);
        Span(shader, dst, texels, n, block.orMask);
    }
}

// One bilinear row: every texel column between colMin and colMax mixed vertically, then each pixel's two
// columns mixed horizontally. Bilinear rows mix vertically first, per texel column: the per-channel sum
// c00 (256 - wx)(256 - wy) + c10 wx (256 - wy) + c01 (256 - wx) wy + c11 wx wy is the same either way. A
// column's vertical mix c0 (256 - wy) + c1 wy fits 16 bits per channel (at most 255 x 256), four channels to
// a 64-bit word; the horizontal mix widens to 32 bits.
void FilterRow(const FilterRowJob& job) {
    const __m128i orv = _mm_set1_epi32(static_cast<int>(job.orMask)), zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi32(32768);
    const __m128i iy16 = _mm_set1_epi16(static_cast<int16_t>(256 - job.wy)),
                  wy16 = _mm_set1_epi16(static_cast<int16_t>(job.wy));
    const uint32_t *r0 = job.top, *r1 = job.bottom;
    uint64_t* mixed = job.mixed;
    const int colMin = job.colMin, colMax = job.colMax;
    int c = colMin;
    for (; c + 4 <= colMax + 1; c += 4) {
        const __m128i top = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c)), orv);
        const __m128i bottom = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c)), orv);
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), iy16),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wy16));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), iy16),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(bottom, zero), wy16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + (c - colMin)), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + (c - colMin) + 2), hi);
    }
    for (; c <= colMax; ++c) {
        const __m128i top = _mm_cvtsi32_si128(static_cast<int>(r0[c] | job.orMask));
        const __m128i bottom = _mm_cvtsi32_si128(static_cast<int>(r1[c] | job.orMask));
        const __m128i mix = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), iy16),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wy16));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed + (c - colMin)), mix);
    }
    mixed[colMax - colMin + 1] = mixed[0];
    // One pixel: its two slots side by side (one load), times their weights, the halves summed.
    const auto* weights = static_cast<const __m128i*>(job.weights);
    auto pixel = [&](int i) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + job.pair[i]));
        const __m128i lo = _mm_mullo_epi16(pair, weights[i]), hi = _mm_mulhi_epu16(pair, weights[i]);
        const __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
        return _mm_srli_epi32(_mm_add_epi32(sum, round), 16);
    };
    const int n = job.n;
    uint32_t* row = job.out;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p01 = _mm_packs_epi32(pixel(i), pixel(i + 1));
        const __m128i p23 = _mm_packs_epi32(pixel(i + 2), pixel(i + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(p01, p23));
    }
    for (; i < n; ++i) {
        const __m128i p = _mm_packs_epi32(pixel(i), zero);
        row[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, zero)));
    }
}

}  // namespace raster

using namespace raster;

namespace {

struct RectCorners {
    int64_t x0, x1, y0, y1;  // snapped edges, x0 < x1, y0 < y1
    double u0, u1, v0, v1;   // texture coordinates (texel units) at those edges
};

// Recognises four strip vertices as an axis-aligned rectangle with axis-following texture coordinates.
bool AsRect(const RasterVertex* v, double tw, double th, RectCorners* r) {
    if (v[1].color != v[0].color || v[2].color != v[0].color || v[3].color != v[0].color) return false;
    if (v[1].rhw != v[0].rhw || v[2].rhw != v[0].rhw || v[3].rhw != v[0].rhw) return false;
    // Vertices 0 and 3 are opposite corners, and so are 1 and 2.
    const RasterVertex &a = v[0], &d = v[3];
    const RasterVertex *sameX, *sameY;  // corner sharing x with 0 (and y with 3), corner sharing y with 0
    if (v[1].x == a.x && v[1].y == d.y && v[2].x == d.x && v[2].y == a.y)
        sameX = &v[1], sameY = &v[2];
    else if (v[2].x == a.x && v[2].y == d.y && v[1].x == d.x && v[1].y == a.y)
        sameX = &v[2], sameY = &v[1];
    else
        return false;
    if (sameX->u != a.u || sameY->u != d.u || sameY->v != a.v || sameX->v != d.v) return false;
    int64_t ax = RasterSnap(a.x), dx = RasterSnap(d.x), ay = RasterSnap(a.y), dy = RasterSnap(d.y);
    if (ax == dx || ay == dy) return false;
    bool flipX = ax > dx, flipY = ay > dy;
    r->x0 = flipX ? dx : ax, r->x1 = flipX ? ax : dx;
    r->y0 = flipY ? dy : ay, r->y1 = flipY ? ay : dy;
    r->u0 = (flipX ? d.u : a.u) * tw, r->u1 = (flipX ? a.u : d.u) * tw;
    r->v0 = (flipY ? d.v : a.v) * th, r->v1 = (flipY ? a.v : d.v) * th;
    return true;
}

}  // namespace

namespace {

// A rectangle's covered pixels and its texture coordinates: texel-space u at the centre of pixel px0 + i is
// uStart + i ku, v of row py0 + j is vStart + j kv.
struct RectSpans {
    int64_t px0, px1, py0, py1;
    double ku, kv, uStart, vStart;
    bool linear;
};

// Works out a rectangle's spans; false when it covers no pixel.
bool MakeRectSpans(const RasterTarget& t, const PixelSetup& s, const RectCorners& r, RectSpans* q) {
    // Covered pixel centres: x0 <= x < x1 and y0 <= y < y1 (left and top edges in, right and bottom out).
    q->px0 = std::max<int64_t>(t.clipX0, (r.x0 + 255) >> 8),
    q->px1 = std::min<int64_t>(t.clipX1, (r.x1 + 255) >> 8);
    q->py0 = std::max<int64_t>(t.clipY0, (r.y0 + 255) >> 8),
    q->py1 = std::min<int64_t>(t.clipY1, (r.y1 + 255) >> 8);
    if (q->px0 >= q->px1 || q->py0 >= q->py1) return false;
    q->ku = (r.u1 - r.u0) * 256.0 / static_cast<double>(r.x1 - r.x0);
    q->kv = (r.v1 - r.v0) * 256.0 / static_cast<double>(r.y1 - r.y0);
    q->uStart = r.u0 + (static_cast<double>(q->px0) - r.x0 / 256.0) * q->ku;
    q->vStart = r.v0 + (static_cast<double>(q->py0) - r.y0 / 256.0) * q->kv;
    q->linear =
        ((std::fabs(q->ku) > 1.0 || std::fabs(q->kv) > 1.0) ? s.minFilter : s.magFilter) == D3DTEXF_LINEAR;
    return true;
}

// Every pixel on its own: Sample, then ShadePixel.
void ShadeRectPerPixel(const RasterTarget& t, const PixelSetup& s, const RectSpans& q, uint32_t colour) {
    const int n = static_cast<int>(q.px1 - q.px0);
    for (int64_t y = q.py0; y < q.py1; ++y) {
        double sv = q.vStart + static_cast<double>(y - q.py0) * q.kv;
        uint32_t* dst = t.pixels + y * t.pitch + q.px0;
        for (int i = 0; i < n; ++i) {
            uint32_t texel = Rasterizer::Sample(s, q.uStart + i * q.ku, sv, q.linear);
            uint32_t out;
            if (Rasterizer::ShadePixel(s, colour, texel, dst[i], &out)) dst[i] = out;
        }
    }
}

constexpr int kMaxScaledSpan = 4096;

// Each bilinear pixel's two texel columns as two adjacent slots of a mixed row (see FilterRowJob): columns
// c and c + 1 are slots c - colMin and the next; a column mixed with itself takes all the weight on its own
// slot; a mirrored pair (c + 1, c) swaps the weights; the wrapped pair (colMax, colMin) uses the slot after
// colMax, which holds colMin. The sums are those of the two columns in their own order. False for any other
// pair (no addressing mode makes one).
struct ColumnPairs {
    const uint16_t* col0;  // each pixel's first texel column
    const uint16_t* col1;  // and its second
    const uint8_t* colW;   // the second's weight (0-255)
    int n, colMin, colMax;
};
bool PairColumns(const ColumnPairs& columns, uint16_t* pair, __m128i* weights) {
    const int colMin = columns.colMin, colMax = columns.colMax;
    for (int i = 0; i < columns.n; ++i) {
        const int c0 = columns.col0[i], c1 = columns.col1[i];
        const int16_t wx = columns.colW[i];
        int16_t first = static_cast<int16_t>(256 - wx), second = wx;
        int slot = c0 - colMin;
        if (c1 == c0) {
            first = 256, second = 0;
        } else if (c0 == c1 + 1) {
            slot = c1 - colMin;
            std::swap(first, second);
        } else if (c1 != c0 + 1 && !(c0 == colMax && c1 == colMin)) {
            return false;
        }
        pair[i] = static_cast<uint16_t>(slot);
        weights[i] = _mm_setr_epi16(first, first, first, first, second, second, second, second);
    }
    return true;
}

// The 512-bit bilinear row's blocks of eight pixels (see FilterRowJob): where each block's pairs lie within
// sixteen slots, the first of them and each pixel's first slot from there; -1 where they spread wider. Each
// pixel's two weights apart, four times over each.
struct RowBlocks {
    int32_t* blockBase;
    uint8_t* blockSlot;
    uint64_t* firstWeight;
    uint64_t* secondWeight;
};
void PlaceBlocks(const uint16_t* pair, const __m128i* weights, int n, const RowBlocks& out) {
    int32_t* const blockBase = out.blockBase;
    uint8_t* const blockSlot = out.blockSlot;
    uint64_t* const firstWeight = out.firstWeight;
    uint64_t* const secondWeight = out.secondWeight;
    for (int i = 0; i < n; ++i) {
        firstWeight[i] = static_cast<uint64_t>(_mm_cvtsi128_si64(weights[i]));
        secondWeight[i] =
            static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(weights[i], weights[i])));
    }
    for (int b = 0; b + 8 <= n; b += 8) {
        const int lo = *std::min_element(pair + b, pair + b + 8),
                  hi = *std::max_element(pair + b, pair + b + 8);
        blockBase[b / 8] = hi - lo <= 14 ? lo : -1;
        for (int k = 0; k < 8; ++k) blockSlot[b + k] = static_cast<uint8_t>(pair[b + k] - lo);
    }
}

// Each pixel row's bilinear position, worked out once for a sprite (the prefetches, the up-front reads and
// the rows themselves all ask for it): the first of the two texel rows it mixes (unaddressed) and the
// second's weight.
struct RowCoords {
    const int* top;
    const uint32_t* weight;
};
RowCoords MakeRowCoords(const RectSpans& q) {
    static thread_local std::vector<int> top;
    static thread_local std::vector<uint32_t> weight;
    const size_t rows = static_cast<size_t>(q.py1 - q.py0);
    if (top.size() < rows) top.resize(rows), weight.resize(rows);
    for (size_t j = 0; j < rows; ++j) {
        double sv = q.vStart + static_cast<double>(j) * q.kv;
        if (!(sv > -1e9 && sv < 1e9)) sv = 0;
        LinearCoord(sv, &top[j], &weight[j]);
    }
    return RowCoords{top.data(), weight.data()};
}

// What the prefetches of a bilinear sprite look at: its rectangle, where its texel rows lie (rowAt gives the
// addressed row, rows each pixel row's first texel row) and the texel columns every row reads.
template <typename RowAt>
struct TexelReads {
    const RectSpans& q;
    const RowAt& rowAt;
    int colMin, colMax;
    const int* rows;
};

// The first of the two texel rows that pixel row y mixes.
template <typename RowAt>
inline int TopTexelRow(const TexelReads<RowAt>& reads, int64_t y) {
    return reads.rows[y - reads.q.py0];
}

// Texel rows are a texture's pitch apart, too far for the processor to see the next ones coming: ask for the
// two a bilinear row will mix while this one is filtered.
template <typename RowAt>
void PrefetchTexelRows(const TexelReads<RowAt>& reads, int64_t y) {
    if (y >= reads.q.py1) return;
    const int ty = TopTexelRow(reads, y);
    for (int r = ty; r <= ty + 1; ++r) {
        const uint32_t* texels = reads.rowAt(r);
        for (int c = reads.colMin; c <= reads.colMax; c += 16)
            _mm_prefetch(reinterpret_cast<const char*>(texels + c), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(texels + reads.colMax), _MM_HINT_T0);
    }
}

// The most cache lines TouchTexelsUpFront reads: a part of the first-level cache.
constexpr int64_t kUpFrontLines = 384;

// Reads one word of every cache line of the texel rows a sprite mixes (both rows of each pair, each row
// once), up to kUpFrontLines lines, before its first row is drawn. A character's picture has mostly left the
// caches since it was last drawn (every character has one of its own); these loads do not depend on one
// another, so their misses overlap, where the rows-ahead prefetch keeps only a few rows' in flight and the
// mixing waits on them row after row. Measured on the busy street, software prefetches issued all at once
// did not do the same: they were slower than none.
template <typename RowAt>
void TouchTexelsUpFront(const TexelReads<RowAt>& reads) {
    const int64_t perRow = (reads.colMax - reads.colMin) / 16 + 2;
    int64_t lines = 0;
    int next = INT_MIN;  // the first texel row not read yet
    uint32_t sum = 0;
    for (int64_t y = reads.q.py0; y < reads.q.py1 && lines + 2 * perRow <= kUpFrontLines; ++y) {
        const int ty = TopTexelRow(reads, y);
        for (int r = std::max(ty, next); r <= ty + 1; ++r, lines += perRow) {
            const uint32_t* row = reads.rowAt(r);
            for (int c = reads.colMin; c <= reads.colMax; c += 16) sum += row[c];
            sum += row[reads.colMax];
        }
        next = ty + 2;
    }
    // The sum goes nowhere, but the loads must stay.
    asm volatile("" ::"r"(sum));
}

// Filtered texels of sprites, kept from one draw to the next. A sprite drawn smaller than its picture reads
// several texels for every pixel, from pictures too big to stay in the processor's caches, while the
// filtered result is small; and the same picture at the same size and the same fraction of a pixel (a
// character's frame at the street's zoom) comes back in the same frame and the next ones. Such a sprite is
// kept from its first draw. Any other filtered sprite is kept from its second draw at the same place: what
// stands still (the shop's objects, a panel's pictures) is filtered once, while what moves (a walking
// customer, whose fraction of a pixel changes every frame) is not copied into the store for nothing. Kept
// are the texels the filter gives (before the colour and the blend), under everything they depend on: the
// texture's serial, the texture coordinates of the first pixel, their steps, the size and the addressing.
struct FilteredKey {
    uint64_t serial;
    double uStart, vStart, ku, kv;
    int32_t n, rows;
    uint32_t orMask;
    uint32_t address;  // addressing of u and v
    uintptr_t kernel;  // the row filter (the kernels give the same texels, and tests compare them)
    bool operator==(const FilteredKey& o) const {
        return serial == o.serial && kernel == o.kernel && n == o.n && rows == o.rows && orMask == o.orMask &&
               address == o.address && std::memcmp(&uStart, &o.uStart, sizeof(double)) == 0 &&
               std::memcmp(&vStart, &o.vStart, sizeof(double)) == 0 &&
               std::memcmp(&ku, &o.ku, sizeof(double)) == 0 && std::memcmp(&kv, &o.kv, sizeof(double)) == 0;
    }
};

struct FilteredKeyHash {
    size_t operator()(const FilteredKey& k) const {
        auto bits = [](double d) {
            uint64_t b;
            std::memcpy(&b, &d, sizeof b);
            return b;
        };
        uint64_t h = k.serial * 0x9E3779B97F4A7C15ull;
        const uint64_t size =
            (static_cast<uint64_t>(static_cast<uint32_t>(k.n)) << 32) | static_cast<uint32_t>(k.rows);
        const uint64_t modes = (static_cast<uint64_t>(k.orMask) << 32) | k.address;
        for (uint64_t v : {bits(k.uStart), bits(k.vStart), bits(k.ku), bits(k.kv), size, modes,
                           static_cast<uint64_t>(k.kernel)})
            h = (h ^ v) * 0xFF51AFD7ED558CCDull, h ^= h >> 29;
        return static_cast<size_t>(h);
    }
};

class FilteredSprites {
public:
    // Sprites that read at least this many texels a pixel are kept from their first draw, up to this many
    // pixels each; others from their second, up to kMostRepeatedPixels.
    static constexpr double kTexelsPerPixel = 4.0;
    static constexpr int64_t kMostPixels = 128 * 128;
    static constexpr int64_t kMostRepeatedPixels = 256 * 256;

    // Whether a key was asked about before, as far as the record of keys seen holds it (it keeps the last
    // key of each of its slots: a key is forgotten when another takes its slot); the key is recorded. Two
    // keys of one hash count as one: the worst is a sprite kept that did not repeat.
    bool SeenBefore(const FilteredKey& key) {
        const uint64_t hash = FilteredKeyHash{}(key) | 1;  // 0 marks an empty slot
        uint64_t& slot = seen_[(hash >> 7) % kSeenSlots];
        const bool before = slot == hash;
        slot = hash;
        return before;
    }
    // What the kept texels may take in all; past it the longest unused go.
    static constexpr size_t kBudgetTexels = (2u << 20) / sizeof(uint32_t);

    // The kept texels of a key (n x rows, rows n apart), or null.
    const uint32_t* Find(const FilteredKey& key) {
        const int32_t at = Lookup(key, HashOf(key));
        if (at < 0) return nullptr;
        Entry& e = entries_[static_cast<size_t>(at)];
        e.lastUse = ++clock_;
        return e.texels.data();
    }
    // Room for a key's texels, to be filled by the caller before the next Find or Make.
    uint32_t* Make(const FilteredKey& key) {
        const size_t size = static_cast<size_t>(key.n) * static_cast<size_t>(key.rows);
        if (held_ + size > kBudgetTexels) Shrink(size);
        const uint64_t hash = HashOf(key);
        int32_t at = Lookup(key, hash);
        if (at < 0) {
            at = static_cast<int32_t>(entries_.size());
            entries_.push_back(Entry{key, {}, 0});
            if (entries_.size() * 2 > slots_.size())
                Reindex();
            else
                Place(hash, at);
        }
        Entry& e = entries_[static_cast<size_t>(at)];
        held_ += size - e.texels.size();
        e.texels.resize(size);
        e.lastUse = ++clock_;
        return e.texels.data();
    }

private:
    struct Entry {
        FilteredKey key;
        std::vector<uint32_t> texels;
        uint64_t lastUse = 0;
    };
    // A slot of the index: a key's hash (0 for an empty slot) and where its entry is. Every draw of a
    // filtered sprite asks the index, and most asks miss (a walking customer's sprite is at a new fraction
    // of a pixel every frame): the hashes side by side answer a miss from the index alone, without a look at
    // any entry.
    struct Slot {
        uint64_t hash = 0;
        int32_t entry = -1;
    };

    static uint64_t HashOf(const FilteredKey& key) { return FilteredKeyHash{}(key) | 1; }

    // The entry of a key, or -1. Slots are probed one after the other from the hash's own, up to an empty
    // one (the index is never more than half full, and entries leave it only through Reindex).
    int32_t Lookup(const FilteredKey& key, uint64_t hash) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.hash == 0) return -1;
            if (slot.hash == hash && entries_[static_cast<size_t>(slot.entry)].key == key) return slot.entry;
        }
    }
    void Place(uint64_t hash, int32_t entry) {
        const size_t mask = slots_.size() - 1;
        size_t i = static_cast<size_t>(hash) & mask;
        while (slots_[i].hash != 0) i = (i + 1) & mask;
        slots_[i] = Slot{hash, entry};
    }
    // The index made anew for the entries as they are: at least four slots an entry, a power of two.
    void Reindex() {
        size_t size = 64;
        while (size < entries_.size() * 4) size *= 2;
        slots_.assign(size, Slot{});
        for (size_t k = 0; k < entries_.size(); ++k) Place(HashOf(entries_[k].key), static_cast<int32_t>(k));
    }
    // Drops the longest unused entries until the budget holds three quarters of itself and `room` more.
    void Shrink(size_t room) {
        std::vector<std::pair<uint64_t, size_t>> order;
        order.reserve(entries_.size());
        for (size_t k = 0; k < entries_.size(); ++k) order.emplace_back(entries_[k].lastUse, k);
        std::sort(order.begin(), order.end());
        std::vector<bool> gone(entries_.size(), false);
        size_t held = held_;
        for (const auto& [use, k] : order) {
            if (held + room <= kBudgetTexels / 4 * 3) break;
            held -= entries_[k].texels.size();
            gone[k] = true;
        }
        size_t kept = 0;
        for (size_t k = 0; k < entries_.size(); ++k)
            if (!gone[k]) {
                if (kept != k) entries_[kept] = std::move(entries_[k]);
                ++kept;
            }
        entries_.resize(kept);
        held_ = held;
        Reindex();
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    static constexpr size_t kSeenSlots = 4096;
    std::vector<uint64_t> seen_ = std::vector<uint64_t>(kSeenSlots);
    size_t held_ = 0;
    uint64_t clock_ = 0;
};

// Asks for what the rows a few ahead of row y read: their two texel rows (from the first row on, the first
// three rows' too) and, for a blend, the destination of the next two rows.
template <typename RowAt>
void PrefetchAhead(const RasterTarget& t, const TexelReads<RowAt>& reads, int64_t y,
                   const SpanShader& shader) {
    const RectSpans& q = reads.q;
    if (y == q.py0)
        for (int64_t ahead = 1; ahead < 3; ++ahead) PrefetchTexelRows(reads, y + ahead);
    PrefetchTexelRows(reads, y + 3);
    const int n = static_cast<int>(q.px1 - q.px0);
    if (shader.bk != BlendKind::kOpaque && n <= kPrefetchedSpan)
        PrefetchRowsAhead(t.pixels + y * t.pitch + q.px0, t.pitch, n, q.py1 - y);
}

// A sprite drawn at its picture's size but shifted by a fraction of a pixel (see MixAcrossWidest): every
// pixel i mixes texels tx0 + i and tx0 + i + 1 with weight wx; colMin to colMax are the columns read.
struct ShiftedSprite {
    int tx0;
    uint32_t wx;
    int colMin, colMax;
    uint32_t orMask;
};

// A shifted sprite: each texel row mixed across once, kept while the next pixel row uses it too.
void ShadeShiftedRect(const RasterTarget& t, const PixelSetup& s, const RectSpans& q,
                      const SpanShader& shader, const ShiftedSprite& sprite) {
    const GfxTextureLevel& level = s.texture->Level(0);
    const int n = static_cast<int>(q.px1 - q.px0), tx0 = sprite.tx0;
    const uint32_t orMask = sprite.orMask;
    const int w = static_cast<int>(level.width), h = static_cast<int>(level.height);
    alignas(64) static thread_local uint8_t mixedRows[2][(kMaxScaledSpan / 16 + 1) * kMixedBlockBytes];
    static thread_local uint32_t padded[kMaxScaledSpan + 1];
    uint32_t rowBuffer[kMaxScaledSpan];
    auto rowAt = [&](int ty) {
        return reinterpret_cast<const uint32_t*>(level.bits.data() + static_cast<size_t>(ty) * level.pitch);
    };
    auto addressedRowAt = [&](int ty) { return rowAt(Address(ty, h, s.addressV)); };
    const bool inside = tx0 >= 0 && tx0 + n < w;
    int mixedOf[2] = {-1, -1};  // the texel row each mixed row holds
    // The mixed row of texel row `ty` (addressed), made in the slot other than `keep` when not held.
    auto slotOf = [&](int ty, int keep) {
        for (int k = 0; k < 2; ++k)
            if (mixedOf[k] == ty) return k;
        const int k = keep == 0 ? 1 : 0;
        const uint32_t* texels = rowAt(ty);
        if (inside) {
            texels += tx0;
        } else {
            // The texels inside the texture copied, those past its edges addressed.
            const int from = std::clamp(-tx0, 0, n + 1), to = std::clamp(w - tx0, from, n + 1);
            for (int i = 0; i < from; ++i) padded[i] = texels[Address(tx0 + i, w, s.addressU)];
            if (to > from)
                std::memcpy(padded + from, texels + tx0 + from,
                            static_cast<size_t>(to - from) * sizeof(uint32_t));
            for (int i = to; i <= n; ++i) padded[i] = texels[Address(tx0 + i, w, s.addressU)];
            texels = padded;
        }
        MixAcrossWidest(texels, n, orMask, sprite.wx, mixedRows[k]);
        mixedOf[k] = ty;
        return k;
    };
    const bool clearIsNothing = shader.bk != BlendKind::kOpaque;
    const RowCoords coords = MakeRowCoords(q);
    const TexelReads<decltype(addressedRowAt)> reads{q, addressedRowAt, sprite.colMin, sprite.colMax,
                                                     coords.top};
    TouchTexelsUpFront(reads);
    for (int64_t y = q.py0; y < q.py1; ++y) {
        const int ty = coords.top[y - q.py0];
        const uint32_t wy = coords.weight[y - q.py0];
        PrefetchAhead(t, reads, y, shader);
        const int topRow = Address(ty, h, s.addressV), bottomRow = Address(ty + 1, h, s.addressV);
        const int top = slotOf(topRow, mixedOf[0] == bottomRow ? 0 : mixedOf[1] == bottomRow ? 1 : -1);
        const int bottom = slotOf(bottomRow, top);
        MixDownWidest(mixedRows[top], mixedRows[bottom], n, wy, clearIsNothing, rowBuffer);
        Span(shader, t.pixels + y * t.pitch + q.px0, rowBuffer, n, 0);
    }
}

// Scaled sprites: each row's texels sampled (point, or bilinear from two texel rows with per-column weights)
// into a row buffer, then shaded with the span kernels. Texel columns, and texel rows, are addressed
// (clamped, wrapped or mirrored) when their positions are worked out, so no texel read inside a span is
// checked.
void ShadeScaledRect(const RasterTarget& t, const PixelSetup& s, const RectSpans& q, const SpanShader& shader,
                     uint32_t orMask) {
    const GfxTextureLevel* level = &s.texture->Level(0);
    const int n = static_cast<int>(q.px1 - q.px0), rows = static_cast<int>(q.py1 - q.py0);
    uint32_t* const first = t.pixels + q.py0 * t.pitch + q.px0;
    // A filtered sprite drawn before as it is now: its kept texels shaded as an unscaled sprite's.
    static thread_local FilteredSprites kept;
    const int64_t pixels = static_cast<int64_t>(n) * rows;
    const bool shrunk =
        std::fabs(q.ku * q.kv) >= FilteredSprites::kTexelsPerPixel && pixels <= FilteredSprites::kMostPixels;
    const bool keepable = q.linear && (shrunk || pixels <= FilteredSprites::kMostRepeatedPixels);
    const FilteredKey key{s.texture->Serial(),
                          q.uStart,
                          q.vStart,
                          q.ku,
                          q.kv,
                          n,
                          rows,
                          orMask,
                          (s.addressU << 16) | s.addressV,
                          reinterpret_cast<uintptr_t>(ChooseWideFilterRow())};
    if (keepable)
        if (const uint32_t* texels = kept.Find(key))
            return SpanBlock(shader, SpanRows{first, t.pitch, texels, n, n, rows, 0});
    const bool keeping = keepable && (shrunk || kept.SeenBefore(key));
    uint32_t rowBuffer[kMaxScaledSpan];
    const int w = static_cast<int>(level->width), h = static_cast<int>(level->height);
    auto rowAt = [&](int ty) {
        return reinterpret_cast<const uint32_t*>(
            level->bits.data() + static_cast<size_t>(Address(ty, h, s.addressV)) * level->pitch);
    };
    // The columns' texels and weights are the same on every row: work them out once.
    static thread_local uint16_t col0[kMaxScaledSpan], col1[kMaxScaledSpan];
    static thread_local uint8_t colW[kMaxScaledSpan];
    int colMin = w, colMax = 0;
    // Whether every pixel mixes texels tx0 + i and the next with the same weight wx0 (a sprite shifted by a
    // fraction of a pixel).
    bool shifted = q.linear && q.ku == 1.0;
    int tx0 = 0;
    uint32_t wx0 = 0;
    for (int i = 0; i < n; ++i) {
        double su = q.uStart + i * q.ku;
        if (!(su > -1e9 && su < 1e9)) su = 0;
        int tx;
        uint32_t wx = 0;
        if (q.linear)
            LinearCoord(su, &tx, &wx);
        else
            tx = static_cast<int>(FloorToInt(su));
        if (i == 0) tx0 = tx, wx0 = wx;
        shifted = shifted && tx == tx0 + i && wx == wx0;
        col0[i] = static_cast<uint16_t>(Address(tx, w, s.addressU));
        col1[i] = static_cast<uint16_t>(Address(tx + 1, w, s.addressU));
        colW[i] = static_cast<uint8_t>(wx);
        colMin = std::min<int>(colMin, std::min(col0[i], col1[i]));
        colMax = std::max<int>(colMax, std::max(col0[i], col1[i]));
    }
    if (shifted && !keeping && ChooseWideFilterRow() == &FilterRowWidest)
        return ShadeShiftedRect(t, s, q, shader, ShiftedSprite{tx0, wx0, colMin, colMax, orMask});
    // A bilinear row's columns mixed vertically (see FilterRow), and each pixel's two adjacent slots and
    // their weights.
    // Room for the sixteen slots a 512-bit block loads from its first slot on.
    static thread_local uint64_t mixed[kMaxScaledSpan + 18];
    static thread_local uint16_t pair[kMaxScaledSpan];
    static thread_local __m128i weights[kMaxScaledSpan];  // the first slot's weight four times, the second's
    if (q.linear && !PairColumns(ColumnPairs{col0, col1, colW, n, colMin, colMax}, pair, weights))
        return ShadeRectPerPixel(t, s, q, shader.colour);
    uint32_t* const keep = keeping ? kept.Make(key) : nullptr;
    FilterRowKernel filterRow = q.linear ? ChooseWideFilterRow() : nullptr;
    if (!filterRow) filterRow = &FilterRow;
    static thread_local int32_t blockBase[kMaxScaledSpan / 8];
    static thread_local uint8_t blockSlot[kMaxScaledSpan];
    static thread_local uint64_t firstWeight[kMaxScaledSpan], secondWeight[kMaxScaledSpan];
    if (filterRow == &FilterRowWidest)
        PlaceBlocks(pair, weights, n, RowBlocks{blockBase, blockSlot, firstWeight, secondWeight});
    const RowCoords coords = q.linear ? MakeRowCoords(q) : RowCoords{nullptr, nullptr};
    const TexelReads<decltype(rowAt)> reads{q, rowAt, colMin, colMax, coords.top};
    if (q.linear) TouchTexelsUpFront(reads);
    for (int64_t y = q.py0; y < q.py1; ++y) {
        uint32_t* const row = keep ? keep + (y - q.py0) * n : rowBuffer;
        if (q.linear) {
            const int ty = coords.top[y - q.py0];
            const uint32_t wy = coords.weight[y - q.py0];
            PrefetchAhead(t, reads, y, shader);
            const FilterRowJob job{rowAt(ty), rowAt(ty + 1), colMin,    colMax,      orMask,
                                   wy,        mixed,         pair,      weights,     n,
                                   row,       blockBase,     blockSlot, firstWeight, secondWeight,
                                   !keep && shader.bk != BlendKind::kOpaque};
            filterRow(job);
        } else {
            double sv = q.vStart + static_cast<double>(y - q.py0) * q.kv;
            if (!(sv > -1e9 && sv < 1e9)) sv = 0;
            const uint32_t* r0 = rowAt(static_cast<int>(FloorToInt(sv)));
            for (int i = 0; i < n; ++i) row[i] = r0[col0[i]] | orMask;
        }
        Span(shader, t.pixels + y * t.pitch + q.px0, row, n, 0);
    }
}

// Whether an addressing mode reads texels only (the border mode reads the border colour).
bool AddressesTexels(DWORD mode) {
    return mode != D3DTADDRESS_BORDER;
}

}  // namespace

void Rasterizer::DrawQuadStripPerPixel(const RasterTarget& t, const PixelSetup& s, const RasterVertex* v) {
    double tw = 1, th = 1;
    if (s.texture) tw = s.texture->Level(0).width, th = s.texture->Level(0).height;
    RectCorners r;
    RectSpans q;
    if (s.cullMode != D3DCULL_NONE || !AsRect(v, tw, th, &r)) {
        DrawTrianglePerPixel(t, s, v[0], v[1], v[2]);
        DrawTrianglePerPixel(t, s, v[2], v[1], v[3]);
        return;
    }
    if (MakeRectSpans(t, s, r, &q)) ShadeRectPerPixel(t, s, q, v[0].color);
}

void Rasterizer::DrawQuadStrip(const RasterTarget& t, const PixelSetup& s, const RasterVertex* v) {
    if (PlainPaths()) return DrawQuadStripPerPixel(t, s, v);
    double tw = 1, th = 1;
    if (s.texture) tw = s.texture->Level(0).width, th = s.texture->Level(0).height;
    RectCorners r;
    if (s.cullMode != D3DCULL_NONE || !AsRect(v, tw, th, &r)) {
        DrawTriangle(t, s, v[0], v[1], v[2]);
        DrawTriangle(t, s, v[2], v[1], v[3]);
        return;
    }
    RectSpans q;
    if (!MakeRectSpans(t, s, r, &q)) return;
    const int n = static_cast<int>(q.px1 - q.px0), rows = static_cast<int>(q.py1 - q.py0);
    const uint32_t colour = v[0].color;

    AlphaKind ak = ClassifyStage(s);
    BlendKind bk = ClassifyBlend(s);
    bool fast = ak != AlphaKind::kOther && bk != BlendKind::kOther;
    const GfxTextureLevel* level = s.texture ? &s.texture->Level(0) : nullptr;
    D3DFORMAT format = s.texture ? s.texture->Format() : 0;
    bool texel32 = (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) && level->width > 0 &&
                   level->height > 0 && level->pitch % 4 == 0;
    uint32_t orMask = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    if (!fast) return ShadeRectPerPixel(t, s, q, colour);

    const SpanShader shader = PrepareSpan(colour, ak, bk);
    uint32_t* const first = t.pixels + q.py0 * t.pitch + q.px0;
    if (!s.texture) {
        for (int y = 0; y < rows; ++y) Span(shader, first + y * t.pitch, nullptr, n, 0);
        return;
    }
    // Unscaled: one texel per pixel, sampled exactly at texel centres (bilinear) or anywhere in them (point).
    if (texel32 && q.ku == 1.0 && q.kv == 1.0) {
        double su = q.linear ? q.uStart - 0.5 : q.uStart, sv = q.linear ? q.vStart - 0.5 : q.vStart;
        double fu = std::floor(su), fv = std::floor(sv);
        bool centred = !q.linear || (su == fu && sv == fv);
        int tx0 = static_cast<int>(fu), ty0 = static_cast<int>(fv);
        int w = static_cast<int>(level->width), h = static_cast<int>(level->height);
        if (centred && tx0 >= 0 && tx0 + n <= w && ty0 >= 0 && ty0 + rows <= h) {
            const uint32_t* src = reinterpret_cast<const uint32_t*>(level->bits.data() +
                                                                    static_cast<size_t>(ty0) * level->pitch) +
                                  tx0;
            SpanBlock(shader, SpanRows{first, t.pitch, src, level->pitch / 4, n, rows, orMask});
            return;
        }
    }
    if (texel32 && AddressesTexels(s.addressU) && AddressesTexels(s.addressV) && n <= kMaxScaledSpan &&
        level->width <= kMaxScaledSpan)
        return ShadeScaledRect(t, s, q, shader, orMask);
    ShadeRectPerPixel(t, s, q, colour);
}
