// The kinds of texture the texture manager makes: a plain one, a mip-mapped one, and a mip-mapped one whose
// alpha may come from a companion picture. An animated texture is given the kind it makes its parts or
// frames as.
#pragma once

#include <cstdint>

inline constexpr int32_t kTexturePlain = 0;
inline constexpr int32_t kTextureMipMap = 1;
inline constexpr int32_t kTextureMipMapAlpha = 2;
