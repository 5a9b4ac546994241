// The picture the image and texture benchmarks work on.
#pragma once

#include <cstdint>

#include "platform/image/image.h"

namespace bench {

// A 1024 x 768 picture with smooth gradients and some detail, like a sprite sheet or a background.
inline Image MakePicture(bool withAlpha) {
    Image image = Image::Blank(1024, 768);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t detail = static_cast<uint8_t>(((x / 8) ^ (y / 8)) & 1 ? 40 : 0);
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 3),
                            static_cast<uint8_t>(((x + y) / 8 + detail) & 0xFF),
                            static_cast<uint8_t>(withAlpha ? (x * y) & 0xFF : 255)});
        }
    }
    image.hasAlpha = withAlpha;
    return image;
}

}  // namespace bench
