// Two builders make the quads, an axis-aligned one and a rotated one; the other functions choose the texture
// and the part of it and call one of them.
#include "graphics/sprite_drawing.h"

#include <cmath>
#include <limits>
#include <memory>

#include "base/services.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/frame_rect.h"
#include "graphics/quad_queue.h"
#include "graphics/texture.h"
#include "graphics/textured_quad.h"

namespace {

constexpr int32_t kAdditiveBlock = 3;
constexpr float kQuadZ = 10.0f;
constexpr float kQuadRhw = 1.0f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kSqrt2 = 1.4142135f;

// Float to int as the processor truncates it; a value outside the int range (or NaN) gives the
// processor's "integer indefinite" value instead of undefined behaviour.
int32_t Trunc(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Texture coordinates of a quad: left, top, right, bottom.
struct UvBox {
    float uL = 0.0f;
    float vT = 0.0f;
    float uR = 0.0f;
    float vB = 0.0f;
};

// Hands a quad to the frame's quad queue, which owns it from then on; without a queue it is dropped.
void QueueOnFrame(TexturedQuad* quad) {
    if (QuadQueue* quads = GetServices().quads)
        quads->QueueQuad(quad);
    else
        delete quad;
}

// The texture of an animation's frame at a time, or by its index, with the frame's texel rectangle;
// null when the index names no animation.
Texture* FrameTextureAtTime(int32_t sprite, float t, int32_t* rect) {
    const AnimTextureManager* animations = GetServices().animations;
    return animations ? animations->GetFrameTextureAtTime(sprite, t, rect) : nullptr;
}

Texture* FrameTexture(int32_t sprite, int32_t frame, int32_t* rect) {
    const AnimTextureManager* animations = GetServices().animations;
    return animations ? animations->GetFrameTexture(sprite, frame, rect) : nullptr;
}

// Which part of the texture an axis-aligned quad shows.
enum class Part { kRect, kWhole, kPartial, kSection, kRemainder };

// How a quad looks whatever its shape: the texture, the state block, the colour and the opacity.
struct QuadLook {
    Texture* texture = nullptr;
    int32_t stateBlock = 0;
    int32_t r = 255, g = 255, b = 255;
    float alpha = 1.0f;
};

// The steps shared by both builders: the texture made ready, additive colour scaled by the opacity, the
// vertex colour. False when there is nothing to draw with.
bool PrepareQuad(const QuadLook& look, TexturedQuad* quad) {
    Texture* texture = look.texture;
    if (!texture) return false;
    if (!texture->IsLoaded()) texture->Load();
    IDirect3DTexture8* d3dTexture = texture->GetD3DTexture();
    if (!d3dTexture) return false;
    const int32_t stateBlock = look.stateBlock;
    const float alpha = look.alpha;
    int32_t r = look.r, g = look.g, b = look.b;
    quad->texture = d3dTexture;
    quad->stateBlock = stateBlock;
    if (stateBlock == kAdditiveBlock) {
        r = Trunc(static_cast<float>(r) * alpha);
        g = Trunc(static_cast<float>(g) * alpha);
        b = Trunc(static_cast<float>(b) * alpha);
    }
    const uint32_t a = static_cast<uint32_t>(Trunc(static_cast<double>(alpha) * 255.0)) & 0xFFu;
    const uint32_t color = (a << 24) | ((static_cast<uint32_t>(r) & 0xFFu) << 16) |
                           ((static_cast<uint32_t>(g) & 0xFFu) << 8) | (static_cast<uint32_t>(b) & 0xFFu);
    for (QuadVertex& v : quad->vertices) {
        v.z = kQuadZ;
        v.rhw = kQuadRhw;
        v.colour = color;
    }
    return true;
}

UvBox RectUv(Texture* texture, const int32_t* rect) {
    UvBox uv;
    if (rect) {
        uv.uL = texture->PixelToU(rect[0]);
        uv.uR = texture->PixelToU(rect[2]);
        uv.vT = texture->PixelToV(rect[1]);
        uv.vB = texture->PixelToV(rect[3]);
    } else {
        uv.uR = texture->PixelToU(texture->GetWidth());
        uv.vB = texture->PixelToV(texture->GetHeight());
    }
    return uv;
}

// Fractions of the texture's size, from (fu0, fv0) to (fu1, fv1).
UvBox FractionUv(Texture* texture, Part part, float fu0, float fv0, float fu1, float fv1) {
    const int32_t width = texture->GetWidth();
    const int32_t height = texture->GetHeight();
    const auto u = [&](float f) { return texture->PixelToU(Trunc(static_cast<float>(width) * f)); };
    const auto v = [&](float f) { return texture->PixelToV(Trunc(static_cast<float>(height) * f)); };
    UvBox uv;
    switch (part) {
        case Part::kPartial:
            uv = {texture->PixelToU(0), texture->PixelToV(0), u(fu1), v(fv1)};
            break;
        case Part::kSection:
            uv = {u(fu0), v(fv0), u(fu1), v(fv1)};
            break;
        case Part::kRemainder:
            uv = {u(fu0), v(fv0), texture->PixelToU(width), texture->PixelToV(height)};
            break;
        default:
            break;
    }
    return uv;
}

void ApplyFlags(UvBox* uv, int32_t flags) {
    if (flags & 1) std::swap(uv->uL, uv->uR);
    if (flags & 2) std::swap(uv->vT, uv->vB);
}

void SetCorner(QuadVertex* v, float x, float y, float u, float tv) {
    v->x = x;
    v->y = y;
    v->u = u;
    v->v = tv;
}

// One axis-aligned quad: where it goes, which part of the texture it shows (the rectangle for kRect, the
// fractions (fu0, fv0) to (fu1, fv1) for the fraction parts) and how it looks.
struct AxisQuad {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    Part part = Part::kWhole;
    const int32_t* rect = nullptr;
    float fu0 = 0.0f, fv0 = 0.0f, fu1 = 0.0f, fv1 = 0.0f;
    QuadLook look;
    int32_t flags = 0;
};

// The axis-aligned builder for every choice of texture part.
HRESULT QueueAxisQuad(const AxisQuad& q) {
    auto quad = std::make_unique<TexturedQuad>();
    if (!PrepareQuad(q.look, quad.get())) return E_FAIL;
    Texture* texture = q.look.texture;
    UvBox uv = (q.part == Part::kRect || q.part == Part::kWhole)
                   ? RectUv(texture, q.part == Part::kRect ? q.rect : nullptr)
                   : FractionUv(texture, q.part, q.fu0, q.fv0, q.fu1, q.fv1);
    ApplyFlags(&uv, q.flags);
    // Texel centres fall on pixel centres.
    const float x = q.x - 0.5f;
    const float y = q.y - 0.5f;
    const float w = q.w;
    const float h = q.h;
    SetCorner(&quad->vertices[0], x, y, uv.uL, uv.vT);
    SetCorner(&quad->vertices[1], x, y + h, uv.uL, uv.vB);
    SetCorner(&quad->vertices[2], x + w, y, uv.uR, uv.vT);
    SetCorner(&quad->vertices[3], x + w, y + h, uv.uR, uv.vB);
    QueueOnFrame(quad.release());
    return 0;
}

// Where an axis-aligned quad goes on the screen.
struct ScreenBox {
    float x, y, w, h;
};

// The fractions of the texture's size a fraction part reads: the partial one only (fu1, fv1), the
// remainder only (fu0, fv0), the section all four.
struct Fractions {
    float fu0, fv0, fu1, fv1;
};

// The builder for the three parts given as fractions of the texture.
HRESULT QueueFractionQuad(const ScreenBox& at, Part part, const Fractions& f, const QuadLook& look) {
    AxisQuad q;
    q.x = at.x, q.y = at.y, q.w = at.w, q.h = at.h;
    q.part = part;
    q.fu0 = f.fu0, q.fv0 = f.fv0, q.fu1 = f.fu1, q.fv1 = f.fv1;
    q.look = look;
    return QueueAxisQuad(q);
}

// The texture and texel rectangle (left, top, right, bottom) of one animation frame.
struct SpriteFrame {
    Texture* texture = nullptr;
    int32_t rect[4] = {0, 0, 0, 0};
};

struct Point {
    float x;
    float y;
};

// Half sizes that fit a w x h picture into a square of half side `size`.
void FitHalfSizes(float w, float h, float size, float* halfWidth, float* halfHeight) {
    const float m = w > h ? w : h;
    *halfWidth = size;
    *halfHeight = size;
    if (m > 0.00001f) {
        *halfWidth = size * w / m;
        *halfHeight = size * h / m;
    }
}

}  // namespace

HRESULT DrawTextureRect(IDirect3DDevice8* /*device*/, int32_t stateBlock, float x, float y, float w, float h,
                        Texture* texture, const int32_t* rect, int32_t r, int32_t g, int32_t b, float alpha,
                        int32_t flags) {
    AxisQuad q;
    q.x = x, q.y = y, q.w = w, q.h = h;
    q.part = rect ? Part::kRect : Part::kWhole;
    q.rect = rect;
    q.look = {texture, stateBlock, r, g, b, alpha};
    q.flags = flags;
    return QueueAxisQuad(q);
}

HRESULT DrawTexture(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                    Texture* texture, int32_t r, int32_t g, int32_t b, float alpha, int32_t flags) {
    return DrawTextureRect(device, stateBlock, x, y, w, h, texture, nullptr, r, g, b, alpha, flags);
}

HRESULT DrawSpriteFrame(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                        int32_t sprite, float t, int32_t r, int32_t g, int32_t b, float alpha,
                        int32_t flags) {
    SpriteFrame frame;
    frame.texture = FrameTextureAtTime(sprite, t, frame.rect);
    if (!frame.texture) return E_FAIL;
    return DrawTextureRect(device, stateBlock, x, y, w, h, frame.texture, frame.rect, r, g, b, alpha, flags);
}

HRESULT DrawTexturePartial(IDirect3DDevice8* /*device*/, int32_t stateBlock, float fu, float fv, float x,
                           float y, float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b,
                           float alpha) {
    return QueueFractionQuad({x, y, w, h}, Part::kPartial, {0.0f, 0.0f, fu, fv},
                             {texture, stateBlock, r, g, b, alpha});
}

HRESULT DrawTextureSection(IDirect3DDevice8* /*device*/, int32_t stateBlock, float fu0, float fv0, float fu1,
                           float fv1, float x, float y, float w, float h, Texture* texture, int32_t r,
                           int32_t g, int32_t b, float alpha) {
    return QueueFractionQuad({x, y, w, h}, Part::kSection, {fu0, fv0, fu1, fv1},
                             {texture, stateBlock, r, g, b, alpha});
}

HRESULT DrawTextureRemainder(IDirect3DDevice8* /*device*/, int32_t stateBlock, float fu, float fv, float x,
                             float y, float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b,
                             float alpha) {
    return QueueFractionQuad({x, y, w, h}, Part::kRemainder, {fu, fv, 0.0f, 0.0f},
                             {texture, stateBlock, r, g, b, alpha});
}

HRESULT DrawTextureRectRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                               float halfWidth, float halfHeight, float angle, Texture* texture,
                               const int32_t* rect, int32_t r, int32_t g, int32_t b, int32_t flags,
                               float alpha) {
    if (!device) return E_FAIL;
    auto quad = std::make_unique<TexturedQuad>();
    if (!PrepareQuad({texture, stateBlock, r, g, b, alpha}, quad.get())) return E_FAIL;
    UvBox uv = RectUv(texture, rect);
    ApplyFlags(&uv, flags);

    cx -= 0.5f;
    cy -= 0.5f;
    const float a = halfWidth;
    const float radius = a * kSqrt2;
    const auto corner = [&](float phi) {
        return Point{cx + radius * std::cos(phi), cy + radius * std::sin(phi)};
    };
    Point tl = corner(angle + 5.0f * kQuarterPi);
    Point bl = corner(angle + 3.0f * kQuarterPi);
    Point tr = corner(angle + 7.0f * kQuarterPi);
    Point br = corner(angle + kQuarterPi);
    // The four right angles get exact corners so that those sprites stay pixel-aligned.
    const float threeHalfPi = kHalfPi + kPi;
    if (angle == 0.0f) {
        tl = {cx - a, cy - a}, bl = {cx - a, cy + a}, tr = {cx + a, cy - a}, br = {cx + a, cy + a};
    } else if (angle == kHalfPi) {
        tl = {cx + a, cy - a}, bl = {cx - a, cy - a}, tr = {cx + a, cy + a}, br = {cx - a, cy + a};
    } else if (angle == kPi) {
        tl = {cx + a, cy + a}, bl = {cx + a, cy - a}, tr = {cx - a, cy + a}, br = {cx - a, cy - a};
    } else if (angle == threeHalfPi) {
        tl = {cx - a, cy + a}, bl = {cx + a, cy + a}, tr = {cx - a, cy - a}, br = {cx + a, cy - a};
    }
    // Stretch the square to the rectangle along the turned vertical axis.
    const float stretch = halfHeight - a;
    const float ex = stretch * std::cos(angle + kHalfPi);
    const float ey = stretch * std::sin(angle + kHalfPi);
    tl = {tl.x - ex, tl.y - ey};
    tr = {tr.x - ex, tr.y - ey};
    bl = {bl.x + ex, bl.y + ey};
    br = {br.x + ex, br.y + ey};

    SetCorner(&quad->vertices[0], tl.x, tl.y, uv.uL, uv.vT);
    SetCorner(&quad->vertices[1], bl.x, bl.y, uv.uL, uv.vB);
    SetCorner(&quad->vertices[2], tr.x, tr.y, uv.uR, uv.vT);
    SetCorner(&quad->vertices[3], br.x, br.y, uv.uR, uv.vB);
    QueueOnFrame(quad.release());
    return 0;
}

HRESULT DrawSpriteFrameRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                               float halfWidth, float halfHeight, float angle, int32_t sprite, float t,
                               int32_t r, int32_t g, int32_t b, int32_t flags, float alpha) {
    SpriteFrame frame;
    frame.texture = FrameTextureAtTime(sprite, t, frame.rect);
    if (!frame.texture) return E_FAIL;
    return DrawTextureRectRotated(device, stateBlock, cx, cy, halfWidth, halfHeight, angle, frame.texture,
                                  frame.rect, r, g, b, flags, alpha);
}

namespace {

// A sprite's frame fitted into a square of half side `size` and turned about its centre.
HRESULT DrawFrameFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                        float angle, const SpriteFrame& frame, int32_t r, int32_t g, int32_t b, int32_t flags,
                        float alpha) {
    float halfWidth = 0.0f, halfHeight = 0.0f;
    FitHalfSizes(static_cast<float>(FrameRectWidth(frame.rect)),
                 static_cast<float>(FrameRectHeight(frame.rect)), size, &halfWidth, &halfHeight);
    return DrawTextureRectRotated(device, stateBlock, cx, cy, halfWidth, halfHeight, angle, frame.texture,
                                  frame.rect, r, g, b, flags, alpha);
}

}  // namespace

HRESULT DrawSpriteFrameFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                              float angle, int32_t sprite, float t, int32_t r, int32_t g, int32_t b,
                              int32_t flags, float alpha) {
    SpriteFrame frame;
    frame.texture = FrameTextureAtTime(sprite, t, frame.rect);
    if (!frame.texture) return E_FAIL;
    return DrawFrameFitted(device, stateBlock, cx, cy, size, angle, frame, r, g, b, flags, alpha);
}

HRESULT DrawSpriteFrameIndexFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                   float size, float angle, int32_t sprite, int32_t frameIndex, int32_t r,
                                   int32_t g, int32_t b, int32_t flags, float alpha) {
    SpriteFrame frame;
    frame.texture = FrameTexture(sprite, frameIndex, frame.rect);
    if (!frame.texture) return E_FAIL;
    return DrawFrameFitted(device, stateBlock, cx, cy, size, angle, frame, r, g, b, flags, alpha);
}

HRESULT DrawTextureFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                          float angle, Texture* texture, int32_t r, int32_t g, int32_t b, int32_t flags,
                          float alpha) {
    float w = 1.0f, h = 1.0f;
    if (texture) {
        w = static_cast<float>(texture->GetWidth());
        h = static_cast<float>(texture->GetHeight());
    }
    float halfWidth = 0.0f, halfHeight = 0.0f;
    FitHalfSizes(w, h, size, &halfWidth, &halfHeight);
    return DrawTextureRectRotated(device, stateBlock, cx, cy, halfWidth, halfHeight, angle, texture, nullptr,
                                  r, g, b, flags, alpha);
}
