/*
 * Builds one cloud with a random opacity, picture, size, height and speed, starting just off the
 * left edge. Each update moves it right by its velocity scaled by the elapsed step. It is marked
 * finished once its x passes the screen width plus its size. Drawing multiplies the cloud's
 * opacity by the screen's and by a fade that is zero near the anchor.
 */
#include "menus/map_drift_effect.h"

#include <cmath>

#include "base/services.h"
#include "base/utility.h"
#include "game/stored_sprite_ids.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_manager.h"

namespace {

constexpr float kStartSize = 10.0f;
constexpr float kBaseAlphaMin = 0.45f;
constexpr float kBaseAlphaRange = 0.45f;
constexpr float kSizeMin = 60.0f;
constexpr float kSizeRange = 80.0f;
// Clouds keep clear of the top strip and of the board at the bottom.
constexpr float kTopMargin = 34.0f;
// Example: on a 600-pixel-high screen the start y is 34 plus a random value of up to 600 - 134 =
// 466.
constexpr float kHeightTaken = 134.0f;
constexpr float kSpeedMin = 0.5f;
constexpr float kSpeedRange = 1.0f;
constexpr float kClearInner = 150.0f;
constexpr float kClearOuter = 250.0f;

}  // namespace

MapDriftEffect::MapDriftEffect(float panelAlpha, const D3DXVECTOR3& anchor)
    : Effect(anchor.x, anchor.y, anchor.z, kStartSize, false), anchor_(anchor), panelAlpha_(panelAlpha) {
    baseAlpha_ = kBaseAlphaMin + static_cast<float>(RandomFloat(kBaseAlphaRange));
    // The picture is chosen at random from the shared cloud sprite list.
    texture_ = GetServices().sprites.cloud[static_cast<size_t>(RandomInt(static_cast<int>(GetServices().sprites.cloud.size())))];
    size_ = kSizeMin + static_cast<float>(RandomFloat(kSizeRange));
    const float height = static_cast<float>(GetServices().clock.height);
    position_ =
        D3DXVECTOR3(-size_, static_cast<float>(RandomFloat(height - kHeightTaken)) + kTopMargin, 0.0f);
    velocity_ = D3DXVECTOR3(kSpeedMin + static_cast<float>(RandomFloat(kSpeedRange)), 0.0f, 0.0f);
    sizeFactor_ = 1.0f;
    angle_ = 0.0f;
    normalBlend_ = 1;
}

int32_t MapDriftEffect::Update(uint32_t now, IDirect3DDevice8* /*device*/) {
    const float dt = TakeStep(now);
    position_ += velocity_ * dt;
    // Finished only once its x is a full size past the right edge, so it drifts out before the map
    // drops it.
    if (position_.x >= static_cast<float>(GetServices().clock.width) + size_) finished_ = true;
    return 0;
}

float MapDriftEffect::ClearanceFade(float distance) {
    if (distance <= kClearInner) return 0.0f;
    if (distance >= kClearOuter) return 1.0f;
    // Linear between the two radii: at a distance of 200 the fade is 1 - 50 / 100 = 0.5.
    return 1.0f - (kClearOuter - distance) / (kClearOuter - kClearInner);
}

float MapDriftEffect::DrawAlpha() const {
    const D3DXVECTOR3 d = anchor_ - position_;
    // The distance is taken in 3D, though both the cloud and the pawn's place have z 0.
    return baseAlpha_ * panelAlpha_ * ClearanceFade(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
}

int32_t MapDriftEffect::Draw(uint32_t /*now*/, IDirect3DDevice8* device) {
    if (finished_ || !device) return E_FAIL;
    const TextureManager* textures = GetServices().textures;
    DrawTextureFitted(device, kEffectModeNormal, position_.x, position_.y, size_ * sizeFactor_, 0.0f,
                      textures ? textures->GetTexture(texture_) : nullptr, 255, 255, 255, 0, DrawAlpha());
    return 0;
}
