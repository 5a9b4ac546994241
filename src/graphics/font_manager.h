// The font manager owns the bitmap fonts and is the only way the program measures and draws text. Fonts are
// named by their index; the application registers five at start-up (AddGameFonts) so that these indexes
// hold everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/bitmap_font.h"

enum GameFontIndex : int32_t {
    kFont05 = 0,
    kFont04 = 1,
    kFont06 = 2,
    kFont08 = 3,
    kFont09 = 4,
};

class FontManager {
public:
    FontManager();
    virtual ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    int32_t AddFont(const char* name, const char* descriptionFile);
    int32_t AddGdiFont(const char* faceName, int32_t styleFlags, int32_t pointSize, int32_t margin);
    // The five fonts of the game in their fixed order: Font05, Font04, Font06, Font08, Font09.
    void AddGameFonts();
    BitmapFont* GetFont(int32_t index) const;
    int32_t GetCount() const { return static_cast<int32_t>(fonts_.size()); }

    int32_t GetMaxAdvance(int32_t font) const;
    static bool IsPrintable(int32_t c) { return BitmapFont::IsPrintable(c); }
    int32_t GetTextWidth(int32_t font, const char* text) const;
    int32_t GetTextHeight(int32_t font, const char* text) const;
    // Font 3 in pure red draws as font 4 in white. 0, or E_FAIL.
    HRESULT DrawText(int32_t font, int32_t stateBlock, float x, float y, const char* text, uint32_t colour,
                     float alpha, int32_t hAlign, int32_t vAlign, float scale);
    HRESULT DrawTextUnrounded(int32_t font, int32_t stateBlock, float x, float y, const char* text,
                              uint32_t colour, float alpha, int32_t hAlign, int32_t vAlign, float scale);

    // Every font's atlas loaded (again when it is loaded already).
    void InitDeviceObjects();
    // The atlas of every font that holds none loaded; loaded ones are kept.
    void EnsureDeviceObjects();
    void InvalidateDeviceObjects();
    void RestoreDeviceObjects();
    void UpdateColorKeys();
    HRESULT SaveFont(int32_t font, const char* descriptionFile, const char* imageFile);
    // Releases and deletes every font.
    void Clear();

    // The font and colour a draw really uses (the red substitution).
    static void SubstituteFont(int32_t* font, uint32_t* colour);

private:
    std::vector<std::unique_ptr<BitmapFont>> fonts_;
};
