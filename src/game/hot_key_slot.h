// One hot-key slot: a key or mouse button and whether it is held.
#pragma once

#include <array>
#include <cstdint>

struct HotKeySlot {
    uint32_t pressed = 0;
    uint32_t mouse = 0;   // 1: bound to a mouse button; 0: bound to a key
    uint32_t button = 0;  // 0 left, 1 middle, 2 right
    uint16_t key = 0;     // virtual-key code
};

constexpr int32_t kHotKeySlotCount = 18;
using HotKeySlots = std::array<HotKeySlot, kHotKeySlotCount>;

// Key codes a hot-key edit control reports for the mouse buttons.
constexpr uint16_t kHotKeyLeftButton = 0xFF00;
constexpr uint16_t kHotKeyMiddleButton = 0xFF01;
constexpr uint16_t kHotKeyRightButton = 0xFF02;
