// The street's still picture, painted once into the background texture whenever it (re)loads: the base
// picture, the scenario's background pieces and the borders around the shop floor. Positions are given in
// the texture's logical 800 x 600 space and mapped into the part of its surface that holds the image.
#include <cmath>

#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "graphics/texture.h"
#include "level/level.h"
#include "level/level_draw_helpers.h"
#include "world/floor_tile.h"

using namespace level_draw;

namespace {

// The base picture: the second of the registered background pictures ("back02.jpg").
constexpr size_t kStreetBackground = 1;

// Outer border piece (77 x 51) and inner border piece (69 x 43) around a border tile's centre.
constexpr float kOuterHalfWidth = 39.0f, kOuterHalfHeight = 26.0f;
constexpr float kInnerHalfWidth = 35.0f, kInnerHalfHeight = 22.0f;

int32_t MapCoordinate(float v, int32_t used, int32_t logical) {
    if (logical <= 0) return 0;
    return static_cast<int32_t>(RoundNearest(v * static_cast<float>(used) / static_cast<float>(logical)));
}

// A rectangle of a texture's logical space in its surface.
RECT MapRect(const Texture& t, float left, float top, float right, float bottom) {
    return RECT{MapCoordinate(left, t.GetUsedWidth(), t.GetWidth()),
                MapCoordinate(top, t.GetUsedHeight(), t.GetHeight()),
                MapCoordinate(right, t.GetUsedWidth(), t.GetWidth()),
                MapCoordinate(bottom, t.GetUsedHeight(), t.GetHeight())};
}

RECT WholeUsedArea(const Texture& t) {
    return RECT{0, 0, t.GetUsedWidth(), t.GetUsedHeight()};
}

bool IsBorderTile(const FloorTile& tile) {
    return (tile.kind_ == kTileFloor || tile.kind_ == kTileDoor) && !tile.IsInterior();
}

// The scenario's background pieces, each stretched over its place at its picture's size.
void PaintBackgroundPieces(const LevelScenario& scenario, Texture& texture) {
    for (const auto& piece : scenario.backgroundPieces_) {
        if (!piece || piece->picture < 0 || piece->picture >= g_envTextureCount ||
            piece->picture >= static_cast<int32_t>(g_envTextureIds.size()))
            continue;
        Texture* picture = TextureOf(g_envTextureIds[static_cast<size_t>(piece->picture)]);
        if (!picture || picture->EnsureLoaded() < 0) continue;
        const int32_t w = picture->GetWidth(), h = picture->GetHeight();
        const float left = static_cast<float>(piece->x - w / 2), top = static_cast<float>(piece->y - h / 2);
        RECT dest = MapRect(texture, left, top, left + static_cast<float>(w), top + static_cast<float>(h));
        RECT source = WholeUsedArea(*picture);
        texture.StretchBlitFrom(&dest, picture, &source);
    }
}

// The borders around the shop floor: the outer piece over every border tile, then the inner one.
void PaintShopBorders(const Level& level, Texture& texture) {
    auto eachBorderTile = [&](auto&& paint) {
        for (int32_t x = 0; x < level.GetColumns(); ++x)
            for (int32_t y = 0; y < level.GetRows(); ++y) {
                const FloorTile* tile = level.TileAt(x, y);
                if (!tile || !IsBorderTile(*tile)) continue;
                const D3DXVECTOR3 centre = level.TileToWorld(x, y);
                paint(centre.x, centre.y);
            }
    };
    Texture* outer = TextureOf(GetServices().sprites.fieldBorder02);
    if (outer && outer->EnsureLoaded() >= 0)
        eachBorderTile([&](float cx, float cy) {
            RECT dest = MapRect(texture, std::trunc(cx - kOuterHalfWidth + 1.0f),
                                std::trunc(cy - kOuterHalfHeight + 1.0f), std::trunc(cx + kOuterHalfWidth),
                                std::trunc(cy + kOuterHalfHeight));
            RECT source = WholeUsedArea(*outer);
            texture.StretchBlitFrom(&dest, outer, &source);
        });
    AnimTextureManager* animations = GetServices().animations;
    int32_t frameRect[4] = {0, 0, 0, 0};
    Texture* inner = animations && GetServices().sprites.fieldBorder01 >= 0
                         ? animations->GetFrameTexture(GetServices().sprites.fieldBorder01, 0, frameRect)
                         : nullptr;
    if (inner && inner->EnsureLoaded() >= 0)
        eachBorderTile([&](float cx, float cy) {
            RECT dest = MapRect(texture, std::trunc(cx - kInnerHalfWidth + 1.0f),
                                std::trunc(cy - kInnerHalfHeight + 1.0f), std::trunc(cx + kInnerHalfWidth),
                                std::trunc(cy + kInnerHalfHeight));
            RECT source = MapRect(*inner, static_cast<float>(frameRect[0]), static_cast<float>(frameRect[1]),
                                  static_cast<float>(frameRect[2]), static_cast<float>(frameRect[3]));
            texture.StretchBlitFrom(&dest, inner, &source);
        });
}

}  // namespace

// Paints the street's still picture into the texture: the base picture, the scenario's background
// pieces and the borders around the shop. E_FAIL for a null texture or a missing base picture.
int32_t Level::RenderBackgroundTexture(Texture* texture) {
    if (!texture) return E_FAIL;
    Texture* base = TextureOf(GetServices().sprites.back[kStreetBackground]);
    if (!base) return E_FAIL;
    base->EnsureLoaded();
    texture->BlitFrom(0, 0, base, nullptr, 0);
    PaintBackgroundPieces(scenario_, *texture);
    PaintShopBorders(*this, *texture);
    return 0;
}
