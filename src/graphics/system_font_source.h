// Fonts installed on the system, as a font built from a face name needs them: a screen-compatible context's
// vertical resolution, creating and deleting a font, per-character ABC widths and extents, and drawing one
// character in white into a 32-bit pixel buffer. Nothing is installed by default, so a font built from a
// face name gets no font object and stays empty; a program or a test that can rasterise installs one.
#pragma once

#include <cstdint>
#include <string>

struct SystemFontSpec {
    std::string faceName;
    int32_t height = 0;  // negative: the character height in pixels
    int32_t weight = 400;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t charSet = 1;
};

using SystemFontHandle = void*;

class SystemFontSource {
public:
    virtual ~SystemFontSource() = default;

    // Pixels per logical inch along the height of a context compatible with the screen.
    virtual int32_t GetLogPixelsY() = 0;
    // Null when no such font can be made.
    virtual SystemFontHandle CreateFont(const SystemFontSpec& spec) = 0;
    virtual void DeleteFont(SystemFontHandle font) = 0;
    // False when the font has no ABC widths for the code.
    virtual bool GetCharAbcWidths(SystemFontHandle font, uint8_t code, int32_t* a, int32_t* b,
                                  int32_t* c) = 0;
    // Width and height of the one-character text.
    virtual void GetTextExtent(SystemFontHandle font, uint8_t code, int32_t* width, int32_t* height) = 0;
    // Draws the character in white with its cell's top-left at (x, y) into rows of 0x00RRGGBB pixels from the
    // top; pixels outside the buffer are left alone.
    struct PixelRows {
        uint32_t* pixels;
        int32_t width, height;
    };
    virtual void DrawChar(SystemFontHandle font, uint8_t code, int32_t x, int32_t y,
                          const PixelRows& into) = 0;

private:
    // The one SetSystemFontSource installed; null while the default answers.
    static SystemFontSource* installed_;
    friend SystemFontSource* GetSystemFontSource();
    friend void SetSystemFontSource(SystemFontSource* source);
};

// The installed source, or null.
SystemFontSource* GetSystemFontSource();
void SetSystemFontSource(SystemFontSource* source);
