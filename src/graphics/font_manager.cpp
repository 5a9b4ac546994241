/*
 * Keeps fonts as owned pointers in a vector whose position is the font's index. Indexes therefore
 * stay fixed as fonts are added, and only Clear removes them. Lookups go through GetFont, which
 * turns an out-of-range index into null; measures then give 0, and draws and saves give E_FAIL.
 * Draws first pass through the red substitution, and device-object calls reach every font in index
 * order.
 */
#include "graphics/font_manager.h"

#include "graphics/game_fonts.h"

FontManager::FontManager() {
    // Each font lives in its own allocation, so pointers from GetFont stay valid even if the
    // vector grows.
    fonts_.reserve(1000);
}

FontManager::~FontManager() {
    Clear();
}

int32_t FontManager::AddFont(const char* name, const char* descriptionFile) {
    fonts_.push_back(std::make_unique<BitmapFont>(name, descriptionFile));
    // The new font sits in the last slot, so the first AddFont on an empty manager returns 0.
    return GetCount() - 1;
}

int32_t FontManager::AddGdiFont(const char* faceName, int32_t styleFlags, int32_t pointSize, int32_t margin) {
    fonts_.push_back(std::make_unique<BitmapFont>(faceName, styleFlags, pointSize, margin));
    return GetCount() - 1;
}

void FontManager::AddGameFonts() {
    // On an empty manager this yields the GameFontIndex values; on a non-empty one they are
    // shifted.
    for (const GameFont& font : kGameFonts) AddFont(font.name, font.file);
}

BitmapFont* FontManager::GetFont(int32_t index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return fonts_[index].get();
}

int32_t FontManager::GetMaxAdvance(int32_t font) const {
    BitmapFont* f = GetFont(font);
    return f ? f->GetMaxAdvance() : 0;
}

int32_t FontManager::GetTextWidth(int32_t font, const char* text) const {
    BitmapFont* f = GetFont(font);
    return f ? f->GetTextWidth(text) : 0;
}

int32_t FontManager::GetTextHeight(int32_t font, const char* text) const {
    BitmapFont* f = GetFont(font);
    return f ? f->GetTextHeight(text) : 0;
}

void FontManager::SubstituteFont(int32_t* font, uint32_t* colour) {
    const uint32_t red = *colour & 0xFF;
    const uint32_t green = (*colour >> 8) & 0xFF;
    const uint32_t blue = (*colour >> 16) & 0xFF;
    // Example: colour 0x0000FF (red 255, green 0, blue 0) on font 3 becomes font 4 in 0xFFFFFF;
    // 0xFF0000FF also matches, because the top byte is ignored.
    if (*font == kFont08 && red == 255 && green == 0 && blue == 0) {
        *font = kFont09;
        *colour = 0xFFFFFF;
    }
}

HRESULT FontManager::DrawText(int32_t font, int32_t stateBlock, float x, float y, const char* text,
                              uint32_t colour, float alpha, int32_t hAlign, int32_t vAlign, float scale) {
    SubstituteFont(&font, &colour);
    BitmapFont* f = GetFont(font);
    if (!f) return E_FAIL;
    return f->DrawText(stateBlock, x, y, text, colour, alpha, hAlign, vAlign, scale);
}

HRESULT FontManager::DrawTextUnrounded(int32_t font, int32_t stateBlock, float x, float y, const char* text,
                                       uint32_t colour, float alpha, int32_t hAlign, int32_t vAlign,
                                       float scale) {
    SubstituteFont(&font, &colour);
    BitmapFont* f = GetFont(font);
    if (!f) return E_FAIL;
    return f->DrawTextUnrounded(stateBlock, x, y, text, colour, alpha, hAlign, vAlign, scale);
}

void FontManager::InitDeviceObjects() {
    for (auto& f : fonts_) f->InitDeviceObjects();
}

void FontManager::EnsureDeviceObjects() {
    for (auto& f : fonts_) f->EnsureDeviceObjects();
}

void FontManager::InvalidateDeviceObjects() {
    for (auto& f : fonts_) f->InvalidateDeviceObjects();
}

void FontManager::RestoreDeviceObjects() {
    for (auto& f : fonts_) f->RestoreDeviceObjects();
}

void FontManager::UpdateColorKeys() {
    for (auto& f : fonts_) f->UpdateColorKey();
}

HRESULT FontManager::SaveFont(int32_t font, const char* descriptionFile, const char* imageFile) {
    BitmapFont* f = GetFont(font);
    if (!f) return E_FAIL;
    return f->Save(descriptionFile, imageFile);
}

void FontManager::Clear() {
    // Every font's device objects are invalidated before the fonts are destroyed; the destructor
    // runs this too.
    InvalidateDeviceObjects();
    fonts_.clear();
}
