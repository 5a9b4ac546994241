// The software rasterizer behind the device: triangles, axis-aligned rectangles and lines into a 32-bit
// ARGB target, with pixel centres on integer coordinates and the top-left fill rule. Vertex positions are
// snapped to 1/256 pixel; axis-aligned rectangles and general triangles cover exactly the same pixels.
#pragma once

#include <cstdint>

#include "platform/gfx/d3d_resources.h"

// A vertex after transformation: screen position, 1/w, colour 0xAARRGGBB and texture coordinates (0..1).
struct RasterVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};

struct RasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;                                       // in pixels
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // drawable pixels [x0, x1) x [y0, y1)
};

// What one draw needs of the device's state, already decoded.
struct PixelSetup {
    const IDirect3DTexture8* texture = nullptr;       // level 0 is sampled; null samples as opaque white
    DWORD colorOp = 4, colorArg1 = 2, colorArg2 = 1;  // stage 0: MODULATE(TEXTURE, CURRENT)
    DWORD alphaOp = 2, alphaArg1 = 2, alphaArg2 = 1;  // stage 0: SELECTARG1(TEXTURE)
    uint32_t textureFactor = 0xFFFFFFFF;
    DWORD magFilter = 1, minFilter = 1;
    DWORD addressU = 1, addressV = 1;
    uint32_t borderColor = 0;
    bool alphaTest = false;
    DWORD alphaFunc = 8;
    uint32_t alphaRef = 0;
    bool blend = false;
    DWORD srcBlend = 2, destBlend = 1;
    DWORD cullMode = 3;
};

class Rasterizer {
public:
    // Draws one triangle; culling by winding follows the setup's cull mode.
    static void DrawTriangle(const RasterTarget& target, const PixelSetup& setup, const RasterVertex& a,
                             const RasterVertex& b, const RasterVertex& c);

    // Draws one triangle the plain way: every pixel of its bounding box tested against the edges, then
    // Sample and ShadePixel. DrawTriangle gives the same pixels faster; this is the yardstick it is held to.
    static void DrawTrianglePerPixel(const RasterTarget& target, const PixelSetup& setup,
                                     const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

    // Draws four vertices in triangle-strip order (two triangles sharing the 1-2 edge). When they form an
    // axis-aligned rectangle with texture coordinates that follow the axes and one colour, the rectangle
    // path fills it span by span (with copy, constant-colour and blend fast paths); otherwise two triangles.
    static void DrawQuadStrip(const RasterTarget& target, const PixelSetup& setup, const RasterVertex* v);

    // Draws four strip vertices the plain way: a rectangle pixel by pixel through Sample and ShadePixel, any
    // other quad as two DrawTrianglePerPixel triangles. DrawQuadStrip gives the same pixels faster.
    static void DrawQuadStripPerPixel(const RasterTarget& target, const PixelSetup& setup,
                                      const RasterVertex* v);

    // Sends DrawTriangle and DrawQuadStrip to their plain twins, so that a whole frame can be drawn both ways
    // and compared (tests).
    static void UsePlainPaths(bool plain);
    static bool PlainPaths();

    // Draws a one-pixel line from a to b (the last pixel left out).
    static void DrawLine(const RasterTarget& target, const PixelSetup& setup, const RasterVertex& a,
                         const RasterVertex& b);

    // The colour one pixel gets: stage 0 combine of the diffuse colour and the texel, alpha test, then the
    // blend with the destination. Returns false when the alpha test rejects the pixel.
    static bool ShadePixel(const PixelSetup& setup, uint32_t diffuse, uint32_t texel, uint32_t dest,
                           uint32_t* out);

    // Samples the texture at texel-space coordinates (u * width, v * height).
    static uint32_t Sample(const PixelSetup& setup, double su, double sv, bool linear);
};

// Snaps a screen coordinate to 1/256 pixel, halves going up.
int64_t RasterSnap(float value);
