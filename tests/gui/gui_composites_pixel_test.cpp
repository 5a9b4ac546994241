// Draws a panel holding one of each composite control through the software device, with small generated
// images and a block font, and compares the frame with the reference picture kept beside the tests. Built
// once the device is part of the tree. Set QUINDLE_REWRITE_REFERENCES=1 to write the reference again after
// a deliberate change of the drawing.
#if __has_include("platform/gfx/d3d_device.h")

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/services.h"
#include "graphics/device_texture_host.h"
#include "graphics/quad_queue.h"
#include "graphics/texture_manager.h"
#include "gui/gui_backend.h"
#include "gui/gui_manager.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "gui/gui_progress_bar.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_select_list.h"
#include "gui/gui_spinner.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/image/image.h"
#include "software_device.h"

namespace {

// The frame size. SetUp creates the device at this size, and the test reads back and compares
// exactly this many pixels, so the reference picture must also be 200 x 160.
constexpr int kScreenWidth = 200;
constexpr int kScreenHeight = 160;
// The vertex format that CreateQuadBuffer gives the controls' quad buffers when it creates them.
constexpr uint32_t kQuadFvf = 0x144;
// The block font's metrics. DrawText steps each character by kGlyphAdvance times the scale, and
// GetTextWidth and GetTextHeight report the same numbers. At scale 1 a four-letter word is 24
// pixels wide and 8 high.
constexpr int kGlyphAdvance = 6;
constexpr int kGlyphHeight = 8;

// A test picture: its size and the ARGB colour of each pixel.
struct TestPicture {
    int width;
    int height;
    // Called with x in 0..width-1 and y in 0..height-1. A result whose top byte is zero is a
    // transparent pixel, which is what IsOpaqueAt tests for.
    std::function<uint32_t(int, int)> pixel;
};

// Sets the alpha byte so the colour is fully opaque, e.g. 0x203040 gives 0xFF203040.
uint32_t Solid(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// The pictures the controls name, drawn in flat colours with a few transparent pixels.
std::map<std::string, TestPicture> Pictures() {
    // Every key is upper case because each lookup goes through Upper, so a control naming
    // "panel.png" finds "PANEL.PNG". Each call builds a fresh map, so the host and the backend
    // each hold their own copy.
    std::map<std::string, TestPicture> p;
    // A checkerboard of 20-pixel squares. (x/20 + y/20) alternates between odd and even from
    // square to square; pixel (25,5) gives 1 + 0 = 1 and takes the first colour.
    p["PANEL.PNG"] = {200, 160,
                      [](int x, int y) { return Solid(((x / 20 + y / 20) % 2) ? 0x203040 : 0x283848); }};
    // Caps with a transparent outer column and corners.
    p["BTN_01.PNG"] = {
        8, 32, [](int x, int y) { return (x == 0 || ((y < 2 || y > 29) && x < 3)) ? 0u : Solid(0xC03030); }};
    // The middle piece: rows 0..15 take one green and rows 16..31 a darker one.
    p["BTN_02.PNG"] = {32, 32, [](int, int y) { return Solid(y < 16 ? 0x30A030 : 0x208020); }};
    p["BTN_03.PNG"] = {
        8, 32, [](int x, int y) { return (x == 7 || ((y < 2 || y > 29) && x > 4)) ? 0u : Solid(0xC03030); }};
    p["LISTBACK.PNG"] = {128, 64, [](int, int) { return Solid(0x404040); }};
    p["LISTBAR.PNG"] = {32, 16, [](int x, int) { return Solid(x < 16 ? 0xD0B020 : 0xB09010); }};
    // Only the one-pixel frame around the edge is opaque white; the inside is fully transparent.
    p["LISTBAR_F.PNG"] = {
        32, 16, [](int x, int y) { return (x == 0 || y == 0 || x == 31 || y == 15) ? Solid(0xFFFFFF) : 0u; }};
    // A pixel is light when y lies below both x/2 and 15 - x/2. At x=0 and x=30 that is rows
    // 16..31; at x=16 it widens to rows 9..31.
    p["UP.PNG"] = {
        32, 32, [](int x, int y) { return y > x / 2 && y > 15 - x / 2 ? Solid(0x8080F0) : Solid(0x303070); }};
    // The same shape turned over. A pixel is light when y < 31 - x/2 and y < 16 + x/2, so at x=0
    // rows 0..15 are light and at x=16 rows 0..22.
    p["DOWN.PNG"] = {32, 32, [](int x, int y) {
                         return y < 31 - x / 2 && y < 16 + x / 2 ? Solid(0x8080F0) : Solid(0x303070);
                     }};
    p["TRACK.PNG"] = {32, 32, [](int x, int) { return Solid(x % 4 == 0 ? 0x505050 : 0x606060); }};
    // Every pixel has alpha byte 0x80, so with blending this picture mixes with what lies beneath
    // rather than covering it.
    p["TRACKHL.PNG"] = {32, 32, [](int, int) { return 0x80F0F060u; }};
    p["THUMB.PNG"] = {16, 16, [](int x, int y) { return (x + y) % 2 ? Solid(0xF0F0F0) : Solid(0xA0A0A0); }};
    // Columns 6 and 7 of each 8-pixel picture are transparent.
    p["SEG.PNG"] = {8, 8, [](int x, int) { return x < 6 ? Solid(0x20E0E0) : 0u; }};
    // The 1 x 1 white texture that the backend registers first and that DrawText binds under every
    // glyph block.
    p["WHITE"] = {1, 1, [](int, int) { return 0xFFFFFFFFu; }};
    return p;
}

// Copies the text with ASCII a-z made upper case; a null pointer gives an empty string. Every name
// comparison in this file goes through this function, which makes the comparisons
// case-insensitive.
std::string Upper(const char* text) {
    std::string out(text != nullptr ? text : "");
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Returns the smallest power of two not below n, or 1 for n <= 1. For example 200 gives 256 and 8
// stays 8. AcquireTexture sizes its device textures with it.
int PowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// The texture manager's side of the same pictures, on the real device.
class PictureTextureHost : public DeviceTextureHost {
public:
    explicit PictureTextureHost(IDirect3DDevice8* device) : device_(device), pictures_(Pictures()) {}

    bool HasDevice() override { return true; }
    TextureDeviceCaps GetCaps() override {
        D3DCAPS8 caps;
        // If the caps query fails, a value-initialised caps record is returned.
        if (FAILED(device_->GetDeviceCaps(&caps))) return {};
        return {caps.TextureCaps, caps.MaxTextureWidth, caps.MaxTextureHeight};
    }
    HRESULT CheckDeviceFormat(uint32_t format, DWORD) override {
        // Only A8R8G8B8 is accepted, reported as 0; every other format gets E_FAIL.
        return format == D3DFMT_A8R8G8B8 ? 0 : E_FAIL;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, uint32_t format, uint32_t pool,
                          IDirect3DTexture8** out) override {
        return device_->CreateTexture(width, height, levels, usage, format, pool, out);
    }
    int GetAppState() override { return 0; }
    // Looks the name up case-insensitively, and an unknown name gives no image. Pixels are
    // appended row by row, four bytes each, in the shift order 16, 8, 0, 24. So ARGB 0xFF203040
    // becomes the bytes 0x20, 0x30, 0x40, 0xFF, which is RGBA order.
    std::optional<TextureImage> LoadImage(const std::string& name) override {
        auto it = pictures_.find(Upper(name.c_str()));
        if (it == pictures_.end()) return std::nullopt;
        const TestPicture& picture = it->second;
        TextureImage image;
        image.width = picture.width;
        image.height = picture.height;
        // Every picture supplies its own alpha byte, so the alpha is marked valid.
        image.alphaValid = true;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const uint32_t argb = picture.pixel(x, y);
                for (int shift : {16, 8, 0, 24}) image.rgba.push_back(static_cast<uint8_t>(argb >> shift));
            }
        }
        return image;
    }

private:
    IDirect3DDevice8* device_;
    std::map<std::string, TestPicture> pictures_;
};

// Textures, buffers, a block font and the drawing shortcuts' quads, all on the real device. Every quad is
// drawn as soon as it is queued, which keeps the queue's order: the shortcuts' quads wait in the quad queue
// until the next drawing of the backend (or the end of the frame) draws them. Every texture is registered in
// the texture manager too, at the same index.
class DeviceBackend : public GuiBackend {
public:
    // WHITE is registered while the table is still empty, so it takes index 0 both here and in the
    // texture manager.
    DeviceBackend(IDirect3DDevice8* device, TextureManager* textures, const QuadQueue* quads)
        : device_(device), pictures_(Pictures()), textureManager_(textures), quads_(quads) {
        white_ = AddTexture("WHITE", 1, -1, 0, 0);
    }
    // Releases only the device textures that AcquireTexture created; quad buffers come back
    // through ReleaseQuadBuffer.
    ~DeviceBackend() override {
        for (Entry& e : textures_) {
            if (e.texture) e.texture->Release();
        }
    }

    // ---- Device ----
    IDirect3DDevice8* GetDevice() override { return device_; }
    // Creates a write-only, default-pool buffer of kGuiQuadBufferBytes. On failure it returns null
    // rather than an error code.
    IDirect3DVertexBuffer8* CreateQuadBuffer(IDirect3DDevice8* device) override {
        IDirect3DVertexBuffer8* buffer = nullptr;
        if (FAILED(device->CreateVertexBuffer(kGuiQuadBufferBytes, D3DUSAGE_WRITEONLY, kQuadFvf,
                                              D3DPOOL_DEFAULT, &buffer)))
            return nullptr;
        return buffer;
    }
    void ReleaseQuadBuffer(IDirect3DVertexBuffer8* buffer) override {
        if (buffer) buffer->Release();
    }
    // Locks the whole buffer (offset and size 0) and overwrites its start with the four vertices;
    // sizeof on the array reference is 4 * sizeof(GuiVertex). If the lock fails, it returns E_FAIL
    // and writes nothing.
    HRESULT WriteQuad(IDirect3DVertexBuffer8* buffer, const GuiVertex (&vertices)[4]) override {
        BYTE* data = nullptr;
        if (FAILED(buffer->Lock(0, 0, &data, 0))) return E_FAIL;
        std::memcpy(data, vertices, sizeof(vertices));
        return buffer->Unlock();
    }
    // A fixed value, not the device caps that PictureTextureHost::GetCaps reads.
    uint32_t GetMaxTextureWidth() override { return 2048; }
    void SetVertexFormat(IDirect3DDevice8* device, uint32_t fvf) override { device->SetVertexShader(fvf); }

    // ---- Textures ----
    int32_t FindTexture(const char* name) override {
        // Searches linearly with upper-cased names and returns the first matching index, or -1. If
        // a name is registered twice, only its first index is ever returned.
        for (size_t i = 0; i < textures_.size(); ++i) {
            if (textures_[i].name == Upper(name)) return static_cast<int32_t>(i);
        }
        return -1;
    }
    // The two middle arguments are ignored. When width and height are both zero, the picture's own
    // size is used; otherwise both are kept as given. So ("btn_01.png", 0, 0) gives 8 x 32. A name
    // with no picture still gets an entry, with a null picture and size 0 x 0 unless one is given,
    // and AcquireTexture later fails for it.
    int32_t AddTexture(const char* name, int32_t, int32_t, int32_t width, int32_t height) override {
        Entry e;
        e.name = Upper(name);
        auto it = pictures_.find(e.name);
        e.picture = it != pictures_.end() ? &it->second : nullptr;
        e.width = width != 0 || height != 0 ? width : (e.picture ? e.picture->width : 0);
        e.height = width != 0 || height != 0 ? height : (e.picture ? e.picture->height : 0);
        textures_.push_back(e);
        // Passes the name as the caller wrote it, not upper-cased; every other argument is a
        // constant.
        textureManager_->AddTexture(name, 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
        return static_cast<int32_t>(textures_.size()) - 1;
    }
    bool TextureExists(int32_t index) override {
        return index >= 0 && index < static_cast<int32_t>(textures_.size());
    }
    bool GetTextureSize(int32_t index, int32_t* width, int32_t* height) override {
        if (!TextureExists(index)) return false;
        *width = textures_[static_cast<size_t>(index)].width;
        *height = textures_[static_cast<size_t>(index)].height;
        return true;
    }
    // Creates the device texture on first use and returns true at once after that. The texture is
    // padded to powers of two: the 200 x 160 panel goes into 256 x 256. Only the picture's own
    // pixels are written. It fails for an index out of range or an entry with no picture.
    bool AcquireTexture(int32_t index) override {
        if (!TextureExists(index)) return false;
        Entry& e = textures_[static_cast<size_t>(index)];
        if (e.texture) return true;
        if (!e.picture) return false;
        const int w = PowerOfTwo(e.picture->width);
        const int h = PowerOfTwo(e.picture->height);
        if (FAILED(device_->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &e.texture)))
            return false;
        D3DLOCKED_RECT locked;
        if (FAILED(e.texture->LockRect(0, &locked, nullptr, 0))) return false;
        for (int y = 0; y < e.picture->height; ++y) {
            // Rows are Pitch bytes apart, which can be more than width * 4, so the row start is
            // computed in bytes before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (int x = 0; x < e.picture->width; ++x) row[x] = e.picture->pixel(x, y);
        }
        e.texture->UnlockRect(0);
        // These padded sizes are what PixelToU and PixelToV divide by.
        e.textureWidth = w;
        e.textureHeight = h;
        return true;
    }
    bool IsTextureLoaded(int32_t index) override {
        return TextureExists(index) && textures_[static_cast<size_t>(index)].texture != nullptr;
    }
    void EnsureLoaded(int32_t index) override { AcquireTexture(index); }
    // Loads the texture if needed and divides by its padded width. For example, x=200 on the
    // 256-wide panel texture gives 0.78125. If the texture cannot be loaded, the result is 0.
    float PixelToU(int32_t index, int32_t x) override {
        const Entry* e = Loaded(index);
        return e ? static_cast<float>(x) / static_cast<float>(e->textureWidth) : 0.0f;
    }
    float PixelToV(int32_t index, int32_t y) override {
        const Entry* e = Loaded(index);
        return e ? static_cast<float>(y) / static_cast<float>(e->textureHeight) : 0.0f;
    }
    // Reads the alpha of the generated picture, not of the device texture. A point outside the
    // picture, or on a texture that cannot be loaded, counts as transparent.
    bool IsOpaqueAt(int32_t index, int32_t x, int32_t y) override {
        const Entry* e = Loaded(index);
        if (!e || x < 0 || y < 0 || x >= e->picture->width || y >= e->picture->height) return false;
        return (e->picture->pixel(x, y) >> 24) != 0;
    }
    // Draws at once. Pending shortcut quads go first so they stay ahead of this one; then the
    // buffer's four vertices are drawn as a two-triangle strip. If the texture cannot be loaded,
    // nothing is bound. The last argument is ignored.
    void QueueQuad(int32_t textureIndex, IDirect3DVertexBuffer8* buffer, int32_t) override {
        DrawShellQuads();
        const Entry* e = Loaded(textureIndex);
        device_->SetTexture(0, e ? e->texture : nullptr);
        device_->SetStreamSource(0, buffer, sizeof(GuiVertex));
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }

    // ---- A block font: every visible character is a 5 x 7 block on a 6-pixel advance ----
    HRESULT DrawText(int32_t, int32_t, float x, float y, const char* text, int32_t colour, float opacity,
                     int32_t hAlign, int32_t vAlign, float scale) override {
        // An alignment of 1 treats x or y as the centre, and 2 treats it as the right or bottom
        // edge; any other value leaves it as the top-left. For example, "Play" at scale 1 is 24
        // wide, so centring it on x=90 starts it at 78.
        const float advance = kGlyphAdvance * scale;
        const float width = advance * static_cast<float>(std::strlen(text));
        const float height = kGlyphHeight * scale;
        if (hAlign == 1) x -= width / 2.0f;
        if (hAlign == 2) x -= width;
        if (vAlign == 1) y -= height / 2.0f;
        if (vAlign == 2) y -= height;
        // Opacity is scaled to 255 and truncated, so 0.5 gives 127.
        const uint32_t alpha = static_cast<uint32_t>(static_cast<int>(opacity * 255.0f)) & 0xFF;
        const uint32_t c = static_cast<uint32_t>(colour);
        // The colour arrives with red in its low byte, and swapping the low and third bytes makes
        // the ARGB value. At full opacity 0x0000FF becomes 0xFFFF0000, while a grey such as
        // 0xB4B4B4 keeps its colour bytes.
        const uint32_t argb = (alpha << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        // Queued shortcut quads are drawn before the text, and the white texture is loaded once,
        // before the loop.
        DrawShellQuads();
        AcquireTexture(white_);
        for (size_t i = 0; text[i] != '\0'; ++i) {
            // A space draws nothing but still takes its advance, because each block's position
            // comes from the index i.
            if (text[i] == ' ') continue;
            // Each block is truncated to whole pixels and moved up and left by half a pixel. At
            // scale 1 the block is 5 x 7 inside a 6 x 8 cell, which leaves one empty column and
            // row.
            const float left =
                static_cast<float>(static_cast<int>(x + advance * static_cast<float>(i))) - 0.5f;
            const float top = static_cast<float>(static_cast<int>(y)) - 0.5f;
            const float right = left + static_cast<float>(static_cast<int>(5 * scale));
            const float bottom = top + static_cast<float>(static_cast<int>(7 * scale));
            // The block is drawn from user memory rather than a buffer, with z 10 and rhw 1. Its
            // vertex colour carries the text colour and opacity, and its texture coordinates span
            // the whole white texture.
            const GuiVertex v[4] = {{left, top, 10, 1, argb, 0, 0},
                                    {left, bottom, 10, 1, argb, 0, 1},
                                    {right, top, 10, 1, argb, 1, 0},
                                    {right, bottom, 10, 1, argb, 1, 1}};
            device_->SetTexture(0, textures_[static_cast<size_t>(white_)].texture);
            device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(GuiVertex));
        }
        return 0;
    }
    int32_t GetMaxAdvance(int32_t) override { return kGlyphAdvance; }
    // Counts every character, spaces included, at 6 pixels, and ignores the font and any scale.
    int32_t GetTextWidth(int32_t, const char* text) override {
        return kGlyphAdvance * static_cast<int32_t>(std::strlen(text));
    }
    // Returns 8 for any non-empty text and 0 for null or empty text.
    int32_t GetTextHeight(int32_t, const char* text) override { return text && text[0] ? kGlyphHeight : 0; }

    // ---- Cursor, sound, system ----
    void SetCursor(int32_t) override {}
    // Puts the cursor far outside the 200 x 160 frame.
    int32_t GetCursorX() override { return -1000; }
    int32_t GetCursorY() override { return -1000; }
    void PlaySoundAt(int32_t, float, float, float) override {}
    int32_t GetCueSoundId(int32_t, int32_t, int32_t) override { return -1; }
    // Only the generated pictures exist as files, compared case-insensitively.
    bool FileExists(const char* name) override { return pictures_.count(Upper(name)) != 0; }
    uint32_t GetCaretBlinkTime() override { return 500; }

    // Draws the shortcuts' quads queued since the last call.
    void DrawShellQuads() {
        // shellQuadsDrawn_ counts how many entries of the queue's current list are already drawn.
        // That way each quad is drawn once, even though QueueQuad, DrawText and the test all call
        // this.
        for (; shellQuadsDrawn_ < quads_->Current().size(); ++shellQuadsDrawn_) {
            const TexturedQuad& quad = *quads_->Current()[shellQuadsDrawn_];
            device_->SetTexture(0, quad.texture);
            device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.vertices, sizeof(QuadVertex));
        }
    }

private:
    // One registered texture: its upper-cased name, the generated picture (null if the name is
    // unknown), the size the GUI sees, and, once loaded, the device texture with its padded size.
    struct Entry {
        std::string name;
        const TestPicture* picture = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        IDirect3DTexture8* texture = nullptr;
        int textureWidth = 0;
        int textureHeight = 0;
    };
    // Hands back the entry only after AcquireTexture succeeds. A texture is only ever created for
    // an entry with a picture, so callers can read picture and the padded sizes.
    const Entry* Loaded(int32_t index) {
        if (!AcquireTexture(index)) return nullptr;
        return &textures_[static_cast<size_t>(index)];
    }

    IDirect3DDevice8* device_;
    // The backend's own copy of the pictures. Entry::picture points into it, and std::map never
    // moves its nodes, so those pointers stay valid while the backend lives.
    std::map<std::string, TestPicture> pictures_;
    std::vector<Entry> textures_;
    // The index of the white texture that DrawText draws its blocks with.
    int32_t white_ = -1;
    TextureManager* textureManager_;
    const QuadQueue* quads_;
    size_t shellQuadsDrawn_ = 0;
};

class GuiCompositesPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the device cannot be made, the assertion stops the test before anything uses the
        // device.
        ASSERT_TRUE(test_device::Create(kScreenWidth, kScreenHeight, &d3d_, &device_));
        textureHost_ = std::make_unique<PictureTextureHost>(device_);
        // The texture host is installed before the backend is built, because the backend's
        // constructor already registers WHITE in the texture manager.
        SetTextureHost(textureHost_.get());
        backend_ = std::make_unique<DeviceBackend>(device_, &textures_, &quads_);
        SetGuiBackend(backend_.get());
        SetGuiManager(&manager_);
        // The services point at the same texture manager and quad queue the backend holds, so
        // DrawShellQuads reads the queue the shortcuts fill.
        GetServices().textures = &textures_;
        GetServices().quads = &quads_;
        // As the state blocks leave the device: no culling, alpha blending, point sampling.
        test_device::SetSpriteState(device_, D3DTEXF_POINT);
        // Only the U address mode is set to wrap here.
        device_->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
        // Each test starts on an opaque black frame.
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    }
    void TearDown() override {
        // Tears down in reverse. The controls go first, so their buffers go back through the live
        // backend. The backend goes before the queue and texture manager it points at. The device
        // goes last, after everything made on it.
        manager_.Clear();
        ResetServices();
        SetGuiManager(nullptr);
        SetGuiBackend(nullptr);
        backend_.reset();
        quads_.DeleteAll();
        textures_.Clear();
        SetTextureHost(nullptr);
        textureHost_.reset();
        test_device::Release(d3d_, device_);
    }

    // Starts the description of the next control at (x, y), w x h.
    static void Describe(GuiControlDesc& d, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
        // Reset puts every other field back to its default, so settings from the previous control
        // do not carry over when the one record is reused.
        d.Reset(name);
        d.x = x;
        d.y = y;
        d.width = w;
        d.height = h;
    }
    // The arrows, thumb and track a scrolling control draws.
    static void ScrollPictures(GuiControlDesc& d) {
        d.prevImage = "up.png";
        d.nextImage = "down.png";
        d.thumbImage = "thumb.png";
        d.trackImage = "track.png";
        d.trackHighlightImage = "trackhl.png";
    }

    // The panel: a sliced menu button, a select list, a horizontal scroll bar, a spinner and a segment bar.
    void BuildPanel() {
        // The single record d is refilled for each control after the previous constructor has
        // taken it.
        GuiControlDesc d("Panel");
        d.width = kScreenWidth;
        d.height = kScreenHeight;
        d.imageName = "panel.png";
        auto* panel = new GuiPanel(&d);

        // The loader registers a sliced image's three pieces one after the other.
        for (const char* piece : {"btn_01.png", "btn_02.png", "btn_03.png"})
            backend_->AddTexture(piece, 1, -1, 0, 0);
        Describe(d, "Button01", 60, 14, 60, 16);
        d.imageName = "btn_01.png";
        d.text = "Play";
        auto* button = new GuiMenuButton(&d);
        button->SetSliceMetrics(8, 32, 16, 2);
        panel->AddChild(button);

        Describe(d, "ListBox01", 8, 44, 154, 48);
        d.imageName = "listback.png";
        d.selectionImage = "listbar.png";
        ScrollPictures(d);
        d.marginLeft = 8;
        d.marginTop = 4;
        d.marginBottom = 4;
        auto* list = new GuiSelectList(&d);
        // The long line has 32 characters, which at 6 pixels each is 192 pixels, wider than the
        // 154-pixel list.
        const char* lines[] = {"Ann", "Bob", "Cleo", "Dan", "Eve", "a name far too long for the list", "Gus"};
        for (const char* line : lines) list->AddItem(line);
        panel->AddChild(list);

        Describe(d, "SoundScrollBar01", 8, 120, 120, 16);
        // 0 makes the bar horizontal; a reset record has 1.
        d.vertical = 0;
        ScrollPictures(d);
        d.range = 100;
        d.position = 40;
        auto* slider = new GuiScrollBar(&d);
        panel->AddChild(slider);

        Describe(d, "Spinner01", 172, 50, 20, 40);
        // The spinner swaps the arrows compared with ScrollPictures: prev is down and next is up.
        d.prevImage = "down.png";
        d.nextImage = "up.png";
        auto* spinner = new GuiSpinner(&d);
        panel->AddChild(spinner);

        Describe(d, "Bar01", 140, 144, 50, 8);
        d.imageName = "seg.png";
        d.segments = 5;
        auto* bar = new GuiSegmentBar(&d);
        // Five segments, with the value set to 60.
        bar->SetValue(60);
        panel->AddChild(bar);

        manager_.AddTopLevel(panel);
        manager_.InitDeviceObjects();
        // Selection and focus are set only once the panel is registered and its device objects
        // exist.
        list->SetSelection(5);
        list->SetFocus(1);
    }

    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    std::unique_ptr<PictureTextureHost> textureHost_;
    TextureManager textures_;
    QuadQueue quads_;
    std::unique_ptr<DeviceBackend> backend_;
    GuiManager manager_;
};

std::string ReferencePath() {
    // QUINDLE_SOURCE_DIR comes from the build, so the reference is read from and written to the
    // source tree.
    return std::string(QUINDLE_SOURCE_DIR) + "/tests/gui/data/composite_panel.png";
}

TEST_F(GuiCompositesPixelTest, PanelOfCompositeControlsMatchesItsReference) {
    BuildPanel();
    // All drawing happens between BeginScene and EndScene, and BeginScene must succeed.
    ASSERT_EQ(device_->BeginScene(), S_OK);
    manager_.Render(1000, device_);
    // Draws any shortcut quads queued after the backend's last drawing call.
    backend_->DrawShellQuads();
    EXPECT_EQ(quads_.Current().size(), 3u) << "the sliced button's three pieces";
    device_->EndScene();

    Image frame = Image::Blank(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // Pixel returns ARGB. The red, green and blue bytes are taken and the alpha byte is
            // dropped.
            const uint32_t p = device_->Pixel(x, y);
            frame.SetPixel(x, y,
                           ImageColor{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                      static_cast<uint8_t>(p), 255});
        }
    }
    const char* rewrite = std::getenv("QUINDLE_REWRITE_REFERENCES");
    // Only the exact value "1" rewrites the reference. The test then skips rather than comparing
    // against what it just wrote.
    if (rewrite != nullptr && std::string(rewrite) == "1") {
        const std::vector<uint8_t> png = EncodePng(frame);
        std::ofstream(ReferencePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        GTEST_SKIP() << "reference written to " << ReferencePath();
    }

    std::ifstream in(ReferencePath(), std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing reference " << ReferencePath();
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Image> reference = DecodeImage(bytes, ImageType::Png);
    ASSERT_TRUE(reference.has_value());
    ASSERT_EQ(reference->width, kScreenWidth);
    ASSERT_EQ(reference->height, kScreenHeight);
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            ImageColor want = reference->Pixel(x, y);
            ImageColor got = frame.Pixel(x, y);
            // Alpha takes no part in the comparison.
            want.a = got.a = 255;
            if (!(want == got)) {
                // Every differing pixel is counted, but only the first one's position is kept.
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (differing != 0) {
        // On a mismatch the frame is written to the build directory, and ADD_FAILURE fails the
        // test without stopping it.
        const std::string actual = std::string(QUINDLE_BINARY_DIR) + "/composite_panel_actual.png";
        const std::vector<uint8_t> png = EncodePng(frame);
        std::ofstream(actual, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ADD_FAILURE() << differing << " pixels differ, the first at " << firstX << "," << firstY
                      << "; the frame is in " << actual;
    }
}

}  // namespace

#endif
