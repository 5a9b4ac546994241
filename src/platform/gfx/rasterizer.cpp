/*
 * Rasterizes triangles and lines into a 32-bit target, shading them like a fixed-function texture
 * stage followed by a blend. DrawTriangle has SetUpTriangle snap, cull and clip the corners and
 * build edge functions and attribute planes. For each row, RowRun then finds the one covered run.
 * A flat-coloured triangle with a classified stage and blend, and either no texture or a clamped
 * 32-bit one, is sampled a chunk at a time and handed to raster::Span. Every other run goes
 * through ShadeRunPerPixel, which calls Sample and then ShadePixel. UsePlainPaths switches every
 * triangle to DrawTrianglePerPixel, which tests each pixel's edge functions directly.
 */
#include "platform/gfx/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/pixel_math.h"
#include "platform/gfx/raster_sampler.h"
#include "platform/gfx/raster_spans.h"

using namespace pixel;

// Converts to 24.8 fixed point, rounding halves up: 1.3f gives 332.8 units and returns 333. A
// position of -1 - 0.5/256 gives -256.5, which floors to -257 and rounds back up to -256.
int64_t RasterSnap(float value) {
    // Far-off positions are held at +-262144 pixels so edge products stay well inside 64 bits.
    constexpr double kLimit = 262144.0 * 256.0;
    double v = static_cast<double>(value) * 256.0;
    // A NaN also fails the comparison; v != v catches it and returns 0, while a true far-negative
    // value is clamped.
    if (!(v > -kLimit)) return v != v ? 0 : -static_cast<int64_t>(kLimit);
    if (!(v < kLimit)) return static_cast<int64_t>(kLimit);
    double f = std::floor(v);
    return static_cast<int64_t>(f) + ((v - f) >= 0.5 ? 1 : 0);
}

namespace {

// The nearest whole number, halves going up.
double RoundHalfUp(double v) {
    double f = std::floor(v);
    return (v - f) >= 0.5 ? f + 1 : f;
}

// The low four bits choose the source, and anything unrecognised falls back to diffuse. Bit 0x20
// copies the alpha byte into all three colour bytes and keeps the alpha, so 0x80123456 becomes
// 0x80808080. Bit 0x10 then inverts every bit of the result.
uint32_t Argument(DWORD arg, uint32_t diffuse, uint32_t texel, uint32_t factor) {
    uint32_t v;
    switch (arg & 0x0F) {
        case D3DTA_TEXTURE:
            v = texel;
            break;
        case D3DTA_TFACTOR:
            v = factor;
            break;
        default:
            v = diffuse;
            break;  // diffuse, and the current colour of stage 0
    }
    if (arg & 0x20) v = (v & 0xFF000000u) | ((v >> 24) * 0x010101u);  // alpha replicate
    if (arg & 0x10) v = ~v;                                           // complement
    return v;
}

// Works on one channel in 0..255, so a * b is at most 65025. D3DTOP_MODULATE and every op not
// listed take the plain product. The doubled, quadrupled and added results clamp at 255; for
// example, 2 * Div255(200 * 200) exceeds 255 and gives 255.
uint32_t Operate(DWORD op, uint32_t a, uint32_t b) {
    switch (op) {
        case D3DTOP_SELECTARG1:
            return a;
        case D3DTOP_SELECTARG2:
            return b;
        case D3DTOP_MODULATE2X:
            return std::min<uint32_t>(255, 2 * Div255(a * b));
        case D3DTOP_MODULATE4X:
            return std::min<uint32_t>(255, 4 * Div255(a * b));
        case D3DTOP_ADD:
            return std::min<uint32_t>(255, a + b);
        default:
            return Div255(a * b);
    }
}

// Returns a weight on the 0..255 scale. For the alpha channel the caller passes the alphas as sc
// and dc, so SRCCOLOR then means source alpha. Unknown factors weigh like ONE.
uint32_t Factor(DWORD f, uint32_t sc, uint32_t sa, uint32_t dc, uint32_t da) {
    switch (f) {
        case D3DBLEND_ZERO:
            return 0;
        case D3DBLEND_ONE:
            return 255;
        case D3DBLEND_SRCCOLOR:
            return sc;
        case D3DBLEND_INVSRCCOLOR:
            return 255 - sc;
        case D3DBLEND_SRCALPHA:
            return sa;
        case D3DBLEND_INVSRCALPHA:
            return 255 - sa;
        case D3DBLEND_DESTALPHA:
            return da;
        case D3DBLEND_INVDESTALPHA:
            return 255 - da;
        case D3DBLEND_DESTCOLOR:
            return dc;
        case D3DBLEND_INVDESTCOLOR:
            return 255 - dc;
        default:
            return 255;
    }
}

bool Outside(int i, int size) {
    return i < 0 || i >= size;
}

}  // namespace

// Returns false only when the alpha test rejects the pixel; *out is then left unwritten and the
// caller keeps the destination.
bool Rasterizer::ShadePixel(const PixelSetup& s, uint32_t diffuse, uint32_t texel, uint32_t dest,
                            uint32_t* out) {
    uint32_t src;
    // Colour channels.
    if (s.colorOp == D3DTOP_DISABLE) {
        src = diffuse & 0x00FFFFFFu;
    } else {
        uint32_t a1 = Argument(s.colorArg1, diffuse, texel, s.textureFactor);
        uint32_t a2 = Argument(s.colorArg2, diffuse, texel, s.textureFactor);
        src = Pack(0, Operate(s.colorOp, R(a1), R(a2)), Operate(s.colorOp, G(a1), G(a2)),
                   Operate(s.colorOp, B(a1), B(a2)));
    }
    uint32_t alpha;
    // A disabled colour op disables the whole stage, alpha included, so the alpha comes straight
    // from the diffuse colour.
    if (s.alphaOp == D3DTOP_DISABLE || s.colorOp == D3DTOP_DISABLE) {
        alpha = A(diffuse);
    } else {
        uint32_t a1 = A(Argument(s.alphaArg1, diffuse, texel, s.textureFactor));
        uint32_t a2 = A(Argument(s.alphaArg2, diffuse, texel, s.textureFactor));
        alpha = Operate(s.alphaOp, a1, a2);
    }
    src |= alpha << 24;
    if (s.alphaTest) {
        // Only the low byte of the reference is compared.
        uint32_t ref = s.alphaRef & 0xFF;
        bool pass;
        switch (s.alphaFunc) {
            case D3DCMP_NEVER:
                pass = false;
                break;
            case D3DCMP_LESS:
                pass = alpha < ref;
                break;
            case D3DCMP_EQUAL:
                pass = alpha == ref;
                break;
            case D3DCMP_LESSEQUAL:
                pass = alpha <= ref;
                break;
            case D3DCMP_GREATER:
                pass = alpha > ref;
                break;
            case D3DCMP_NOTEQUAL:
                pass = alpha != ref;
                break;
            case D3DCMP_GREATEREQUAL:
                pass = alpha >= ref;
                break;
            default:
                pass = true;
                break;
        }
        if (!pass) return false;
    }
    // Without blending the shaded colour replaces the destination, whose value is never read.
    if (!s.blend) {
        *out = src;
        return true;
    }
    uint32_t sa = alpha, da = A(dest);
    uint32_t result = 0;
    // Blends each byte on its own, blue first and alpha last. The clamp matters for additive
    // factors: sc 200, fs 255, dc 100 and fd 255 give Div255(76500), about 300, which is stored as
    // 255.
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sc = (src >> shift) & 0xFF, dc = (dest >> shift) & 0xFF;
        bool isAlpha = shift == 24;
        uint32_t fs = Factor(s.srcBlend, isAlpha ? sa : sc, sa, isAlpha ? da : dc, da);
        uint32_t fd = Factor(s.destBlend, isAlpha ? sa : sc, sa, isAlpha ? da : dc, da);
        result |= std::min<uint32_t>(255, Div255(sc * fs + dc * fd)) << shift;
    }
    *out = result;
    return true;
}

// With no texture, or a level with no texels, this gives opaque white, so a modulating stage
// passes the diffuse colour through unchanged. su and sv are in texel units.
uint32_t Rasterizer::Sample(const PixelSetup& s, double su, double sv, bool linear) {
    if (!s.texture) return 0xFFFFFFFFu;
    const GfxTextureLevel& level = s.texture->Level(0);
    int w = static_cast<int>(level.width), h = static_cast<int>(level.height);
    if (w <= 0 || h <= 0) return 0xFFFFFFFFu;
    D3DFORMAT format = s.texture->Format();
    auto fetch = [&](int x, int y) -> uint32_t {
        if ((s.addressU == D3DTADDRESS_BORDER && Outside(x, w)) ||
            (s.addressV == D3DTADDRESS_BORDER && Outside(y, h)))
            return s.borderColor;
        return FetchTexel(format, level, Address(x, w, s.addressU), Address(y, h, s.addressV));
    };
    // Non-finite or huge coordinates are set to 0 before floor converts them to int.
    if (!(su > -1e9 && su < 1e9)) su = 0;
    if (!(sv > -1e9 && sv < 1e9)) sv = 0;
    if (!linear) return fetch(static_cast<int>(std::floor(su)), static_cast<int>(std::floor(sv)));
    int x0, y0;
    uint32_t wx, wy;
    LinearCoord(su, &x0, &wx);
    LinearCoord(sv, &y0, &wy);
    uint32_t c00 = fetch(x0, y0);
    // With both weights zero the sample lies exactly on c00, and the other three fetches are
    // skipped.
    if (wx == 0 && wy == 0) return c00;
    uint32_t out = Bilinear(c00, fetch(x0 + 1, y0), fetch(x0, y0 + 1), fetch(x0 + 1, y0 + 1), wx, wy);
    return out;
}

namespace {

using raster::Plane;

// A triangle's corners in pixels and twice its signed area, from which its attribute planes are made.
struct PlaneCorners {
    double x0, y0, x1, y1, x2, y2;
    double denom;
};

// The plane through the attribute's values a0, a1 and a2 at the three corners.
Plane MakePlane(double a0, double a1, double a2, const PlaneCorners& c) {
    const double x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, denom = c.denom;
    Plane p;
    // Solves a = base + dx x + dy y through the three corners. For example, a0 = 0 at (0,0), a1 =
    // 1 at (1,0) and a2 = 0 at (0,1) give denom 1, dx 1, dy 0 and base 0.
    p.dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) / denom;
    p.dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) / denom;
    p.base = a0 - p.dx * x0 - p.dy * y0;
    return p;
}

// Negatives and NaN give 0 and values of 255 or more give 255; the rest round half up.
inline uint32_t ToByte(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v + 0.5);
}

// Everything about one triangle that does not change from pixel to pixel.
struct TriangleSetup {
    const RasterVertex* v[3];
    int64_t px0, px1, py0, py1;   // pixels to look at: [px0, px1) x [py0, py1)
    int64_t ex[3], ey[3], e0[3];  // edge functions: change per step in x and y, value at (px0, py0)
    raster::TexturePlanes tex;    // texture coordinates in texel units
    Plane pc[4];                  // colour channels (blue, green, red, alpha) unless flat
    // pc is filled only when flat is false; flat triangles take their colour from v[0].
    bool flat = true, linear = false;
};

// Snaps, culls and clips one triangle and works out its edge functions and attribute planes. False when
// nothing of it is drawn.
bool SetUpTriangle(const RasterTarget& t, const PixelSetup& s, const RasterVertex& va, const RasterVertex& vb,
                   const RasterVertex& vc, TriangleSetup* ts) {
    const RasterVertex** v = ts->v;
    v[0] = &va, v[1] = &vb, v[2] = &vc;
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) X[i] = RasterSnap(v[i]->x), Y[i] = RasterSnap(v[i]->y);
    // Twice the signed area in 1/65536 pixel units. Corners are clamped to ±2^26 units, so each
    // product stays near 2^54, within 64 bits. A zero area is degenerate and draws nothing.
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return false;
    // Positive area is clockwise on screen (y grows downward).
    if (s.cullMode == D3DCULL_CW && area > 0) return false;
    if (s.cullMode == D3DCULL_CCW && area < 0) return false;
    // Swapping two corners gives every triangle the same winding, so the edge functions are
    // non-negative inside whichever way it was drawn.
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
    }
    int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    // (minX + 255) >> 8 rounds up to whole pixels. For example, minX 300 (1.17 px) starts at
    // column 2, and maxX 700 (2.73 px) ends before column 3; both are then clipped to the target.
    ts->px0 = std::max<int64_t>(t.clipX0, (minX + 255) >> 8);
    ts->px1 = std::min<int64_t>(t.clipX1, (maxX >> 8) + 1);
    ts->py0 = std::max<int64_t>(t.clipY0, (minY + 255) >> 8);
    ts->py1 = std::min<int64_t>(t.clipY1, (maxY >> 8) + 1);
    if (ts->px0 >= ts->px1 || ts->py0 >= ts->py1) return false;

    // Attribute planes over snapped positions in pixels.
    double fx[3], fy[3];
    for (int i = 0; i < 3; ++i) fx[i] = X[i] / 256.0, fy[i] = Y[i] / 256.0;
    double denom = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
    double tw = 1, th = 1;
    if (s.texture) tw = s.texture->Level(0).width, th = s.texture->Level(0).height;
    // Perspective is used only when the rhw values differ and all are positive. The attributes are
    // then multiplied by rhw here and divided by the interpolated q per pixel.
    bool perspective = !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw) && v[0]->rhw > 0 &&
                       v[1]->rhw > 0 && v[2]->rhw > 0;
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = perspective ? v[i]->rhw : 1.0;
    const PlaneCorners corners{fx[0], fy[0], fx[1], fy[1], fx[2], fy[2], denom};
    auto plane = [&](auto get) {
        return MakePlane(get(*v[0]) * q[0], get(*v[1]) * q[1], get(*v[2]) * q[2], corners);
    };
    ts->tex.perspective = perspective;
    // Scaled by the level size into texel units; with no texture the scale is 1.
    ts->tex.u = plane([&](const RasterVertex& r) { return r.u * tw; });
    ts->tex.v = plane([&](const RasterVertex& r) { return r.v * th; });
    ts->tex.q = MakePlane(q[0], q[1], q[2], corners);
    ts->flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    for (int c = 0; c < 4 && !ts->flat; ++c)
        ts->pc[c] =
            plane([&](const RasterVertex& r) { return static_cast<double>((r.color >> (8 * c)) & 0xFF); });
    const Plane &pu = ts->tex.u, &pv = ts->tex.v;
    // The largest change in the u or v plane per pixel step; above one texel, minFilter applies,
    // otherwise magFilter.
    double scale = std::max({std::fabs(pu.dx), std::fabs(pu.dy), std::fabs(pv.dx), std::fabs(pv.dy)});
    ts->linear = (scale > 1.0 ? s.minFilter : s.magFilter) == D3DTEXF_LINEAR;

    // Edge functions, evaluated at pixel centres; inside when E > 0, or E == 0 on a top or left edge.
    for (int i = 0; i < 3; ++i) {
        int a = i, b = (i + 1) % 3;
        // An edge is top-left when it runs horizontally to the right or goes upward. The other
        // edges take a -1 bias: E is a whole number, so E > 0 equals E - 1 >= 0, and one test of
        // >= 0 covers both cases.
        bool topLeft = (Y[a] == Y[b] && X[b] > X[a]) || (Y[b] < Y[a]);
        // One pixel step is 256 sub-pixel units, hence the factor of 256.
        ts->ex[i] = -(Y[b] - Y[a]) * 256;  // change per pixel step in x
        ts->ey[i] = (X[b] - X[a]) * 256;   // change per pixel step in y
        ts->e0[i] = (X[b] - X[a]) * (ts->py0 * 256 - Y[a]) - (Y[b] - Y[a]) * (ts->px0 * 256 - X[a]) +
                    (topLeft ? 0 : -1);
    }
    return true;
}

// The covered pixels of a row, given the edge values at its first column: one run [start, end), since the
// triangle is convex. Each edge bounds the run on one side; the bounds are worked out by division.
bool RowRun(const TriangleSetup& ts, const int64_t* e, int64_t* start, int64_t* end) {
    // lo and hi count steps from px0.
    int64_t lo = 0, hi = ts.px1 - ts.px0;
    for (int i = 0; i < 3; ++i) {
        const int64_t ex = ts.ex[i], ei = e[i];
        if (ex > 0) {
            // This is the ceiling of -ei / ex. For ex = 5 and ei = -7 it gives 11 / 5 = 2: step 1
            // leaves -2, and step 2 reaches 3.
            if (ei < 0) lo = std::max(lo, (ex - 1 - ei) / ex);  // first step with ei + k ex >= 0
        } else if (ex < 0) {
            // This edge only falls along the row, so a row that starts outside it has no covered
            // pixels.
            if (ei < 0) return false;
            // For ei = 7 and ex = -3 this gives 3: step 2 leaves 1, and step 3 would leave -2.
            hi = std::min(hi, ei / -ex + 1);  // past the last step with ei + k ex >= 0
        } else if (ei < 0) {
            return false;
        }
    }
    if (lo >= hi) return false;
    *start = ts.px0 + lo, *end = ts.px0 + hi;
    return true;
}

// Shades pixels [x0, x1) of row y one by one: Sample, then ShadePixel.
void ShadeRunPerPixel(const RasterTarget& t, const PixelSetup& s, const TriangleSetup& ts, int64_t y,
                      int64_t x0, int64_t x1) {
    uint32_t* row = t.pixels + y * t.pitch;
    const raster::TexturePlanes& tex = ts.tex;
    for (int64_t x = x0; x < x1; ++x) {
        double qq = tex.q.At(x, y);
        // Divides the rhw-weighted attributes by the interpolated q to recover them; a zero q
        // leaves them undivided.
        double inv = tex.perspective && qq != 0 ? 1.0 / qq : 1.0;
        uint32_t diffuse = ts.v[0]->color;
        if (!ts.flat)
            diffuse = Pack(ToByte(ts.pc[3].At(x, y) * inv), ToByte(ts.pc[2].At(x, y) * inv),
                           ToByte(ts.pc[1].At(x, y) * inv), ToByte(ts.pc[0].At(x, y) * inv));
        uint32_t texel = Rasterizer::Sample(s, tex.u.At(x, y) * inv, tex.v.At(x, y) * inv, ts.linear);
        uint32_t out;
        if (Rasterizer::ShadePixel(s, diffuse, texel, row[x], &out)) row[x] = out;
    }
}

}  // namespace

// Evaluates all three edge functions afresh at every pixel instead of using RowRun's division, and
// shades each covered pixel as a run of one.
void Rasterizer::DrawTrianglePerPixel(const RasterTarget& t, const PixelSetup& s, const RasterVertex& a,
                                      const RasterVertex& b, const RasterVertex& c) {
    TriangleSetup ts;
    if (!SetUpTriangle(t, s, a, b, c, &ts)) return;
    for (int64_t y = ts.py0; y < ts.py1; ++y) {
        const int64_t k = y - ts.py0;
        for (int64_t x = ts.px0; x < ts.px1; ++x) {
            bool inside = true;
            for (int i = 0; i < 3; ++i) inside &= ts.e0[i] + k * ts.ey[i] + (x - ts.px0) * ts.ex[i] >= 0;
            if (inside) ShadeRunPerPixel(t, s, ts, y, x, x + 1);
        }
    }
}

namespace {
// A process-wide switch read by every DrawTriangle call.
bool g_plainPaths = false;
}  // namespace

void Rasterizer::UsePlainPaths(bool plain) {
    g_plainPaths = plain;
}

bool Rasterizer::PlainPaths() {
    return g_plainPaths;
}

void Rasterizer::DrawTriangle(const RasterTarget& t, const PixelSetup& s, const RasterVertex& va,
                              const RasterVertex& vb, const RasterVertex& vc) {
    if (g_plainPaths) return DrawTrianglePerPixel(t, s, va, vb, vc);
    TriangleSetup ts;
    if (!SetUpTriangle(t, s, va, vb, vc, &ts)) return;
    // One colour, a set-up with a span kernel and a clamped 32-bit texture (or none): sample the covered run
    // of each row a chunk at a time and shade it with the span kernels.
    raster::AlphaKind ak = raster::ClassifyStage(s);
    raster::BlendKind bk = raster::ClassifyBlend(s);
    const GfxTextureLevel* level = s.texture ? &s.texture->Level(0) : nullptr;
    D3DFORMAT format = s.texture ? s.texture->Format() : 0;
    // When there is no texture, level is null and format is 0, so the format test fails before
    // CanSampleRow is reached.
    bool texel32 = (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) && raster::CanSampleRow(*level);
    bool spans =
        ts.flat && ak != raster::AlphaKind::kOther && bk != raster::BlendKind::kOther &&
        (!s.texture || (texel32 && s.addressU == D3DTADDRESS_CLAMP && s.addressV == D3DTADDRESS_CLAMP));
    // The top byte of an X8R8G8B8 texel is not alpha, so the kernels force it to 255.
    uint32_t orMask = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    const uint32_t colour = ts.v[0]->color;
    const raster::SpanShader shader = spans ? raster::PrepareSpan(colour, ak, bk) : raster::SpanShader{};
    alignas(16) uint32_t texels[raster::kSampleChunk + 4];
    int64_t e[3] = {ts.e0[0], ts.e0[1], ts.e0[2]};
    // The edge values are advanced by one row step each time, so RowRun always sees them at column
    // px0.
    for (int64_t y = ts.py0; y < ts.py1; ++y, e[0] += ts.ey[0], e[1] += ts.ey[1], e[2] += ts.ey[2]) {
        int64_t start, end;
        if (!RowRun(ts, e, &start, &end)) continue;
        if (!spans) {
            ShadeRunPerPixel(t, s, ts, y, start, end);
            continue;
        }
        uint32_t* row = t.pixels + y * t.pitch;
        if (!s.texture) {
            raster::Span(shader, row + start, nullptr, static_cast<int>(end - start), 0);
            continue;
        }
        // Samples at most kSampleChunk texels per call. For example, a run of kSampleChunk + 3
        // pixels is sampled and shaded in two calls, the second with n = 3.
        for (int64_t x = start; x < end; x += raster::kSampleChunk) {
            const int n = static_cast<int>(std::min<int64_t>(raster::kSampleChunk, end - x));
            raster::SampleRowClamped(*level, ts.tex, ts.linear, raster::SampleRun{x, y, n}, texels);
            raster::Span(shader, row + x, texels, n, orMask);
        }
    }
}

void Rasterizer::DrawLine(const RasterTarget& t, const PixelSetup& s, const RasterVertex& a,
                          const RasterVertex& b) {
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::max(std::fabs(dx), std::fabs(dy));
    // Nothing is drawn for a line shorter than half a pixel, for NaN ends, or for a line longer
    // than 1e6 pixels.
    if (!(len >= 0.5) || len > 1e6) return;
    // Steps along the longer axis, and the end point b itself is never drawn. For example, (0,0)
    // to (3,1) gives 3 steps, at f = 0, 1/3 and 2/3, which light (0,0), (1,0) and (2,1).
    int steps = static_cast<int>(RoundHalfUp(len));
    double tw = 1, th = 1;
    if (s.texture) tw = s.texture->Level(0).width, th = s.texture->Level(0).height;
    for (int i = 0; i < steps; ++i) {
        double f = i / static_cast<double>(steps);
        // Clipped while still in double: a far-off point must not be turned into an int.
        double px = RoundHalfUp(x0 + dx * f), py = RoundHalfUp(y0 + dy * f);
        if (!(px >= t.clipX0 && px < t.clipX1 && py >= t.clipY0 && py < t.clipY1)) continue;
        int x = static_cast<int>(px), y = static_cast<int>(py);
        uint32_t diffuse = 0;
        // Each colour byte is interpolated linearly, without perspective.
        for (int c = 0; c < 32; c += 8) {
            double ca = (a.color >> c) & 0xFF, cb = (b.color >> c) & 0xFF;
            diffuse |= ToByte(ca + (cb - ca) * f) << c;
        }
        // Lines pick the filter from magFilter alone.
        uint32_t texel = Sample(s, (a.u + (b.u - a.u) * f) * tw, (a.v + (b.v - a.v) * f) * th,
                                s.magFilter == D3DTEXF_LINEAR);
        uint32_t* p = t.pixels + static_cast<int64_t>(y) * t.pitch + x;
        uint32_t out;
        if (ShadePixel(s, diffuse, texel, *p, &out)) *p = out;
    }
}
