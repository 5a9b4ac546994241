// Saves 32-bit ARGB pixels (such as the device's back buffer) as an RGB PNG file.
#pragma once

#include <cstdint>
#include <string>

class IDirect3DDevice8;

bool SaveArgbPng(const std::string& path, const uint32_t* pixels, int width, int height, int pitchPixels);
bool SaveBackBufferPng(const IDirect3DDevice8& device, const std::string& path);
