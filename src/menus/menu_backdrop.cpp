// The backdrop of a screen: the dim layer over the whole screen, then either the framed window (nine
// border pieces, the ornament and the decorations) or the background picture.
#include <algorithm>

#include "base/services.h"
#include "base/utility.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "menus/menu_panel.h"

namespace {

constexpr int32_t kBlockDefault = 0;  // bilinear: the dim layer and the background picture
constexpr int32_t kBlockPoint = 1;    // point filtering: the window
constexpr float kDimOpacity = 0.6f;
constexpr float kOrnamentOpacity = 0.5f;
// The window's border: its outer size is the inner size plus twice 34; corners are 50 x 50.
constexpr float kBorderGrowth = 68.0f;
constexpr float kCorner = 50.0f;
// The ornament covers the window but for a 22-pixel rim (21 on the far sides) and shows the centre of
// its 800 x 600 picture at one texel per pixel.
constexpr float kOrnamentInset = 22.0f;
constexpr float kOrnamentShrink = 43.0f;
constexpr float kOrnamentWidth = 800.0f;
constexpr float kOrnamentHeight = 600.0f;
// The decoration that stands on the frame's top edge sinks 23 pixels into it.
constexpr float kStandingSink = 23.0f;

// The border pieces by their place in the window, in drawing order.
enum class Cell { kTopLeft, kTop, kTopRight, kLeft, kCentre, kRight, kBottomLeft, kBottom, kBottomRight };

struct BorderPiece {
    const char* image;
    Cell cell;
};

constexpr BorderPiece kBorder[] = {
    {"menu_border01.bmp", Cell::kTopLeft},    {"menu_border02.bmp", Cell::kTop},
    {"menu_border03.bmp", Cell::kTopRight},   {"menu_border08.bmp", Cell::kLeft},
    {"menu_border09.bmp", Cell::kCentre},     {"menu_border04.bmp", Cell::kRight},
    {"menu_border07.bmp", Cell::kBottomLeft}, {"menu_border06.bmp", Cell::kBottom},
    {"menu_border05.bmp", Cell::kBottomRight},
};

// Column and row of a cell: 0 the near edge, 1 the stretched middle, 2 the far edge.
int Column(Cell cell) {
    return static_cast<int>(cell) % 3;
}
int Row(Cell cell) {
    return static_cast<int>(cell) / 3;
}

// Start and length along one axis of column or row k of a window that starts at origin and is size long.
void Span(int k, float origin, float size, float* start, float* length) {
    if (k == 0) {
        *start = origin;
        *length = kCorner;
    } else if (k == 1) {
        *start = origin + kCorner;
        *length = size - 2.0f * kCorner;
    } else {
        *start = origin + size - kCorner;
        *length = kCorner;
    }
}

float Clamp01(float v) {
    return std::max(0.0f, std::min(v, 1.0f));
}

}  // namespace

std::vector<BackdropPiece> MenuPanel::LayoutBackdrop() const {
    std::vector<BackdropPiece> pieces;
    const Services& services = GetServices();
    const TextureManager* textures = services.textures;
    if (!textures) return pieces;
    if (dimmed_ && textures->GetTexture(dimTexture_)) {
        pieces.push_back({.texture = dimTexture_,
                          .w = static_cast<float>(services.clock.width),
                          .h = static_cast<float>(services.clock.height),
                          .alpha = alpha_ * kDimOpacity,
                          .stateBlock = kBlockDefault});
    }
    if (framed_) {
        LayoutWindow(&pieces);
    } else if (backgroundTexture_ >= 0 && textures->GetTexture(backgroundTexture_)) {
        const float px = centre_.x + offset_.x;
        const float py = centre_.y + offset_.y;
        pieces.push_back({.texture = backgroundTexture_,
                          .x = px - width_ * 0.5f,
                          .y = py - height_ * 0.5f,
                          .w = width_,
                          .h = height_,
                          .alpha = alpha_,
                          .stateBlock = kBlockDefault});
    }
    return pieces;
}

void MenuPanel::LayoutWindow(std::vector<BackdropPiece>* pieces) const {
    const TextureManager* textures = GetServices().textures;
    const float w = width_ + kBorderGrowth;
    const float h = height_ + kBorderGrowth;
    const float x0 = RoundNearest(centre_.x + offset_.x - w / 2.0f);
    const float y0 = RoundNearest(centre_.y + offset_.y - h / 2.0f);

    for (const BorderPiece& border : kBorder) {
        const int32_t texture = textures->FindTexture(border.image);
        if (texture < 0) continue;
        BackdropPiece piece{.texture = texture, .alpha = alpha_, .stateBlock = kBlockPoint};
        Span(Column(border.cell), x0, w, &piece.x, &piece.w);
        Span(Row(border.cell), y0, h, &piece.y, &piece.h);
        pieces->push_back(piece);
    }

    const int32_t ornament = textures->FindTexture("menu_ornament01.png");
    if (ornament >= 0) {
        const float su = (w - kOrnamentShrink) / kOrnamentWidth;
        const float sv = (h - kOrnamentShrink) / kOrnamentHeight;
        const float left = (1.0f - su) / 2.0f;
        const float top = (1.0f - sv) / 2.0f;
        pieces->push_back({.texture = ornament,
                           .x = x0 + kOrnamentInset,
                           .y = y0 + kOrnamentInset,
                           .w = w - kOrnamentShrink,
                           .h = h - kOrnamentShrink,
                           .alpha = alpha_ * kOrnamentOpacity,
                           .stateBlock = kBlockPoint,
                           .section = true,
                           .u0 = Clamp01(left),
                           .v0 = Clamp01(top),
                           .u1 = Clamp01(left + su),
                           .v1 = Clamp01(top + sv)});
    }

    const int32_t standing = textures->FindTexture("menu_woman01.bmp");
    for (int32_t decoration : decorations_) {
        Texture* picture = textures->GetTexture(decoration);
        if (!picture) continue;
        picture->EnsureLoaded();
        const float iw = static_cast<float>(picture->GetWidth());
        const float ih = static_cast<float>(picture->GetHeight());
        BackdropPiece piece{.texture = decoration, .w = iw, .h = ih, .alpha = alpha_, .stateBlock = kBlockPoint};
        if (decoration == standing) {
            // Stands on the frame's top edge, centred.
            piece.x = RoundNearest(x0 + w / 2.0f - iw / 2.0f);
            piece.y = RoundNearest(y0 - ih + kStandingSink);
        }
        pieces->push_back(piece);
    }
}
