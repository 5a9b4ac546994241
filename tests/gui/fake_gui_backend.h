// A recording stand-in for the device, texture manager, fonts, cursor and sound that the controls use:
// tests read back the quads and texts queued, the sounds played and the cursor changes, and describe the
// image files that exist with their sizes and transparent texels.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/gui_backend.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"

// Describes an image file that the tests declare to exist. Its width and height are what a loaded
// texture of that name reports.
struct FakeGuiImage {
    int32_t width = 0;
    int32_t height = 0;
    // Opaque texel test; null means fully opaque.
    std::function<bool(int32_t, int32_t)> opaque;
};

// One registered texture. A zero width and height mean the size comes from its image once it is
// loaded.
struct FakeGuiTexture {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    bool loaded = false;
};

// One queued draw: a quad from QueueQuad or a text from DrawText. Fields belonging to the other
// kind keep their defaults.
struct GuiDrawCall {
    enum Kind { kQuad, kText } kind = kQuad;
    int32_t texture = -1;  // quads
    IDirect3DVertexBuffer8* buffer = nullptr;
    int32_t stateBlock = 0;
    int32_t font = 0;  // texts
    float x = 0.0f;
    float y = 0.0f;
    std::string text;
    int32_t colour = 0;
    float opacity = 0.0f;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    float scale = 0.0f;
};

struct GuiSoundCall {
    int32_t wave = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Upper-cases byte by byte so that texture and file names match without regard to case. The cast
// to unsigned char keeps bytes above 127 valid for toupper.
inline std::string FakeGuiUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The backend's calls record into the public vectors and fields below or answer from them; tests
// set these before acting and read them afterwards.
class FakeGuiBackend : public GuiBackend {
public:
    // ---- Set-up ----
    void AddImageFile(const std::string& name, int32_t width, int32_t height,
                      std::function<bool(int32_t, int32_t)> opaque = nullptr) {
        images[FakeGuiUpper(name)] = FakeGuiImage{width, height, std::move(opaque)};
    }
    // Registers a texture as the loader would and returns its index.
    int32_t Register(const std::string& name, int32_t width = 0, int32_t height = 0) {
        // Goes through the same AddTexture the controls use, so FindTexture finds the texture and
        // it is counted like any other.
        return AddTexture(name.c_str(), 1, -1, width, height);
    }

    // ---- Device ----
    IDirect3DDevice8* GetDevice() override { return hasDevice ? Device() : nullptr; }
    // A non-null pointer shared by all backends. It points at an int, so it is only good for
    // comparing.
    static IDirect3DDevice8* Device() {
        static int dummy = 0;
        return reinterpret_cast<IDirect3DDevice8*>(&dummy);
    }
    // The buffers vector owns each buffer until the backend is destroyed; liveBuffers counts
    // buffers created minus buffers released.
    IDirect3DVertexBuffer8* CreateQuadBuffer(IDirect3DDevice8*) override {
        if (failBufferCreation) return nullptr;
        buffers.emplace_back(new Buffer());
        ++liveBuffers;
        return reinterpret_cast<IDirect3DVertexBuffer8*>(buffers.back().get());
    }
    void ReleaseQuadBuffer(IDirect3DVertexBuffer8* buffer) override {
        // Only the count changes and the memory stays, so Vertices can still read a released
        // buffer.
        if (buffer != nullptr) --liveBuffers;
    }
    HRESULT WriteQuad(IDirect3DVertexBuffer8* buffer, const GuiVertex (&vertices)[4]) override {
        // With failLock set, the buffer keeps its old vertices and its write count.
        if (failLock) return E_FAIL;
        Buffer* b = reinterpret_cast<Buffer*>(buffer);
        for (int i = 0; i < 4; ++i) b->vertices[i] = vertices[i];
        ++b->writes;
        return 0;
    }
    uint32_t GetMaxTextureWidth() override { return maxTextureWidth; }
    void SetVertexFormat(IDirect3DDevice8*, uint32_t fvf) override { vertexFormat = fvf; }

    // ---- Textures ----
    int32_t FindTexture(const char* name) override {
        // A linear search without regard to case where the first match wins, so a duplicate name
        // resolves to the earlier index.
        for (size_t i = 0; i < textures.size(); ++i) {
            if (FakeGuiUpper(textures[i].name) == FakeGuiUpper(name)) return static_cast<int32_t>(i);
        }
        return -1;
    }
    int32_t AddTexture(const char* name, int32_t, int32_t, int32_t width, int32_t height) override {
        // Names are not checked for duplicates. The two unnamed ints are ignored, and the texture
        // starts unloaded.
        textures.push_back(FakeGuiTexture{name, width, height, false});
        return static_cast<int32_t>(textures.size()) - 1;
    }
    bool TextureExists(int32_t index) override {
        return index >= 0 && index < static_cast<int32_t>(textures.size());
    }
    const FakeGuiImage* ImageOf(int32_t index) {
        if (!TextureExists(index)) return nullptr;
        auto it = images.find(FakeGuiUpper(textures[static_cast<size_t>(index)].name));
        return it != images.end() ? &it->second : nullptr;
    }
    bool GetTextureSize(int32_t index, int32_t* width, int32_t* height) override {
        if (!TextureExists(index)) return false;
        const FakeGuiTexture& t = textures[static_cast<size_t>(index)];
        const FakeGuiImage* image = ImageOf(index);
        // A size given at registration always wins. Otherwise the image size shows only once the
        // texture is loaded. For example, a texture registered as 0 x 0 with a 64 x 32 image
        // reports 0 x 0 until AcquireTexture, then 64 x 32.
        bool registeredSize = t.width != 0 || t.height != 0;
        *width = registeredSize ? t.width : (t.loaded && image ? image->width : 0);
        *height = registeredSize ? t.height : (t.loaded && image ? image->height : 0);
        return true;
    }
    bool AcquireTexture(int32_t index) override {
        // Loading succeeds only for names added with AddImageFile; ImageOf also rejects
        // out-of-range indexes.
        if (ImageOf(index) == nullptr) return false;
        textures[static_cast<size_t>(index)].loaded = true;
        return true;
    }
    bool IsTextureLoaded(int32_t index) override {
        return TextureExists(index) && textures[static_cast<size_t>(index)].loaded;
    }
    // The result is dropped, so a missing image leaves the texture unloaded.
    void EnsureLoaded(int32_t index) override { AcquireTexture(index); }
    // Every texture is treated as 256 texels across whatever its size, so x = 64 gives 0.25.
    float PixelToU(int32_t, int32_t x) override { return static_cast<float>(x) / 256.0f; }
    float PixelToV(int32_t, int32_t y) override { return static_cast<float>(y) / 256.0f; }
    bool IsOpaqueAt(int32_t index, int32_t x, int32_t y) override {
        const FakeGuiImage* image = ImageOf(index);
        if (image == nullptr) return false;
        // A null predicate means every texel is opaque, and a texture with no image is never
        // opaque.
        return !image->opaque || image->opaque(x, y);
    }
    void QueueQuad(int32_t textureIndex, IDirect3DVertexBuffer8* buffer, int32_t stateBlock) override {
        GuiDrawCall call;
        call.kind = GuiDrawCall::kQuad;
        call.texture = textureIndex;
        call.buffer = buffer;
        call.stateBlock = stateBlock;
        draws.push_back(call);
    }

    // ---- Fonts: every printable byte is glyphWidth wide ----
    HRESULT DrawText(int32_t font, int32_t stateBlock, float x, float y, const char* text, int32_t colour,
                     float opacity, int32_t hAlign, int32_t vAlign, float scale) override {
        GuiDrawCall call;
        call.kind = GuiDrawCall::kText;
        call.font = font;
        call.stateBlock = stateBlock;
        call.x = x;
        call.y = y;
        call.text = text != nullptr ? text : "";
        call.colour = colour;
        call.opacity = opacity;
        call.hAlign = hAlign;
        call.vAlign = vAlign;
        call.scale = scale;
        draws.push_back(call);
        return 0;
    }
    int32_t GetMaxAdvance(int32_t) override { return maxAdvance; }
    int32_t GetTextWidth(int32_t, const char* text) override {
        int32_t width = 0;
        // Only bytes 32 and above take glyphWidth, so control characters add nothing: two letters
        // and a newline measure 16 by default.
        for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
            if (static_cast<unsigned char>(*p) >= 32) width += glyphWidth;
        }
        return width;
    }
    int32_t GetTextHeight(int32_t, const char* text) override {
        // Any non-empty text is one lineHeight tall, newlines included.
        return text != nullptr && text[0] != '\0' ? lineHeight : 0;
    }

    // ---- Cursor, sound, system ----
    void SetCursor(int32_t cursorId) override { cursors.push_back(cursorId); }
    int32_t GetCursorX() override { return cursorX; }
    int32_t GetCursorY() override { return cursorY; }
    // The fourth argument is not recorded.
    void PlaySoundAt(int32_t wave, float x, float y, float) override {
        sounds.push_back(GuiSoundCall{wave, x, y});
    }
    int32_t GetCueSoundId(int32_t cue, int32_t, int32_t) override {
        cueDraws.push_back(cue);
        // Adds the number of cue lookups made so far, so repeated calls differ: cue 3 asked first
        // gives 301, and asked again gives 302.
        return cue * 100 + static_cast<int32_t>(cueDraws.size());
    }
    bool FileExists(const char* name) override { return images.count(FakeGuiUpper(name)) != 0; }
    uint32_t GetCaretBlinkTime() override { return caretBlinkTime; }

    // ---- Read-back helpers ----
    std::vector<GuiDrawCall> Texts() const {
        std::vector<GuiDrawCall> out;
        for (const GuiDrawCall& d : draws) {
            if (d.kind == GuiDrawCall::kText) out.push_back(d);
        }
        return out;
    }
    std::vector<int32_t> QuadTextures() const {
        std::vector<int32_t> out;
        for (const GuiDrawCall& d : draws) {
            if (d.kind == GuiDrawCall::kQuad) out.push_back(d.texture);
        }
        return out;
    }
    static const GuiVertex* Vertices(IDirect3DVertexBuffer8* buffer) {
        return reinterpret_cast<Buffer*>(buffer)->vertices;
    }

    bool hasDevice = true;
    bool failBufferCreation = false;
    bool failLock = false;
    uint32_t maxTextureWidth = 2048;
    uint32_t vertexFormat = 0;
    int32_t maxAdvance = 12;
    int32_t glyphWidth = 8;
    int32_t lineHeight = 16;
    int32_t cursorX = -100;
    int32_t cursorY = -100;
    uint32_t caretBlinkTime = 500;
    int liveBuffers = 0;
    std::map<std::string, FakeGuiImage> images;
    std::vector<FakeGuiTexture> textures;
    std::vector<GuiDrawCall> draws;
    std::vector<GuiSoundCall> sounds;
    std::vector<int32_t> cursors;
    std::vector<int32_t> cueDraws;

private:
    struct Buffer {
        GuiVertex vertices[4];
        int writes = 0;
    };
    std::vector<std::unique_ptr<Buffer>> buffers;
};

// Installs a fresh backend and manager for each test, and records callbacks in one event log.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetGuiBackend(&backend);
        SetGuiManager(&manager);
        // The log is a function-local static so the static callbacks can reach it. Clearing it
        // here keeps one test's events out of the next.
        Events().clear();
    }
    void TearDown() override {
        // Clears the manager while both the manager and the backend are still installed, and only
        // then detaches them.
        manager.Clear();
        SetGuiManager(nullptr);
        SetGuiBackend(nullptr);
    }

    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    static void Log(const std::string& what, GuiControl* control) {
        Events().push_back(what + ":" + control->GetName());
    }

    // Callbacks that log "<event>:<name>".
    static int32_t OnClickLog(GuiControl* c) {
        Log("click", c);
        return 0;
    }
    static int32_t OnDownLog(GuiControl* c, int32_t, int32_t, int32_t) {
        Log("down", c);
        return 0;
    }
    static int32_t OnUpLog(GuiControl* c, int32_t, int32_t, int32_t) {
        Log("up", c);
        return 0;
    }
    static int32_t OnKeyDownLog(GuiControl* c, uint16_t key) {
        Log("keydown" + std::to_string(key), c);
        return 0;
    }
    static int32_t OnKeyUpLog(GuiControl* c, uint16_t key) {
        Log("keyup" + std::to_string(key), c);
        return 0;
    }
    static int32_t OnKeyRefuse(GuiControl* c, uint16_t key) {
        Log("refused" + std::to_string(key), c);
        // Returns -1 where the other callbacks return 0.
        return -1;
    }
    static int32_t OnTextChangedLog(GuiControl* c) {
        Log("changed", c);
        return 0;
    }
    static int32_t OnCharLog(GuiControl* c, uint8_t ch) {
        Log("char" + std::to_string(ch), c);
        return 0;
    }

    // A descriptor with the usual fields of a test control.
    static GuiControlDesc Desc(const char* name, int32_t x, int32_t y, int32_t w, int32_t h,
                               const char* image = nullptr) {
        // Every descriptor gets click, mouse-down and mouse-up logging; the test must set any key
        // or text callbacks itself.
        GuiControlDesc desc(name);
        desc.x = x;
        desc.y = y;
        desc.width = w;
        desc.height = h;
        desc.imageName = image;
        desc.onClick = OnClickLog;
        desc.onMouseDown = OnDownLog;
        desc.onMouseUp = OnUpLog;
        return desc;
    }

    // Creates device objects and lays the whole tree out, then forgets what that drew.
    void Prepare() {
        manager.InitDeviceObjects();
        for (int32_t i = 0; i < manager.GetTopLevelCount(); ++i) manager.GetTopLevel(i)->Layout();
        // Drops the draws made during set-up and layout, so a test sees only the draws it triggers
        // itself.
        backend.draws.clear();
    }

    // Members are destroyed in reverse order of declaration, so manager is destroyed before
    // backend.
    FakeGuiBackend backend;
    GuiManager manager;
};
