// In-memory stand-ins for the application behind animated textures, fonts and the cursor: a file map, a
// texture registry that records how each texture was registered, an atlas list, a quad log and a vertex
// buffer store. Texture pointers handed out are addresses of FakeTexture records.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/anim_texture_host.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/bitmap_font.h"
#include "graphics/bitmap_font_host.h"
#include "graphics/mouse_cursor_host.h"

// The record behind every Texture pointer this fake hands out: how it was registered, whether it
// can load and did, and each query made on it.
struct FakeTexture {
    std::string name;
    int kind = 0;  // 0 plain, 1 mip-mapped, 2 mip-mapped alpha
    int mipLevels = 1;
    int preload = 0, stateTag = 0, pow2 = 0, nearest = 0;
    // Copied into loaded by every load attempt, so false makes every load fail.
    bool loadable = true;
    bool loaded = false;
    int width = 256, height = 256;
    // Load attempts are counted whether or not they succeed.
    int loads = 0, releases = 0;
    int d3dTag = 0;  // its address stands for the device texture
    // One (x, y) entry per IsOpaqueAt call; hitAsks and hitBounds get one entry per HitTest, with
    // empty bounds when none are given.
    std::vector<std::vector<int>> opaqueAsks;
    std::vector<std::vector<float>> hitAsks;
    std::vector<std::vector<int>> hitBounds;
};

// Texture is only a handle here; these casts map it to and from the fake record.
inline Texture* AsTexture(FakeTexture* t) {
    return reinterpret_cast<Texture*>(t);
}
inline FakeTexture* AsFake(Texture* t) {
    return reinterpret_cast<FakeTexture*>(t);
}
// The device pointer is the address of d3dTag, so a record always yields the same device pointer,
// distinct from its Texture pointer.
inline IDirect3DTexture8* AsD3D(FakeTexture* t) {
    return reinterpret_cast<IDirect3DTexture8*>(&t->d3dTag);
}

// One QueueTextureRect call, with the source rectangle copied in.
struct QueuedRect {
    int stateBlock;
    float x, y, w, h;
    FakeTexture* texture;
    int rect[4];
    uint32_t colour;
    float alpha;
};

struct QueuedBufferQuad {
    IDirect3DTexture8* texture;
    IDirect3DVertexBuffer8* buffer;
    uint32_t primitiveType, primitiveCount;
    int stateBlock;
};

// Bytes of one vertex buffer, zeroed at creation, plus a write count and whether it was released.
struct FakeVertexBuffer {
    std::vector<uint8_t> bytes;
    int writes = 0;
    bool released = false;
};

class FakeGraphicsHosts : public AnimTextureHost, public BitmapFontHost, public MouseCursorHost {
public:
    // Installs this object as all three hosts and resets both unknown-name counters, so generated
    // names start afresh for each fake.
    FakeGraphicsHosts() {
        SetAnimTextureHost(this);
        SetBitmapFontHost(this);
        SetMouseCursorHost(this);
        AnimTexture::ResetUnknownCounter();
        BitmapFont::ResetUnknownCounter();
    }
    // Clears the hosts but leaves the counters as they are.
    ~FakeGraphicsHosts() override {
        SetAnimTextureHost(nullptr);
        SetBitmapFontHost(nullptr);
        SetMouseCursorHost(nullptr);
    }

    // ---- Files ----
    std::map<std::string, std::vector<uint8_t>> files;
    // Every requested name is logged, found or not.
    std::vector<std::string> reads;
    // A missing name returns false and leaves bytes untouched.
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        reads.push_back(name);
        auto it = files.find(name);
        if (it == files.end()) return false;
        *bytes = it->second;
        return true;
    }
    // Replaces any earlier content and always succeeds.
    HRESULT WriteFile(const char* name, const std::vector<uint8_t>& bytes) override {
        files[name] = bytes;
        return 0;
    }

    // ---- Textures ----
    std::vector<std::unique_ptr<FakeTexture>> textures;
    // Other textures already registered before the test's own.
    void AddOtherTextures(int n) {
        // Pads the registry so the test's own textures get indices above 0.
        for (int i = 0; i < n; ++i) Register("OTHER", 0);
    }
    // The returned index is the texture's position in textures, starting at 0.
    int32_t Register(const char* name, int kind) {
        textures.push_back(std::make_unique<FakeTexture>());
        textures.back()->name = name;
        textures.back()->kind = kind;
        return static_cast<int32_t>(textures.size()) - 1;
    }
    // Kind 0; the flags are stored only so tests can read them back.
    int32_t AddTexture(const char* name, int32_t preload, int32_t stateTag, int32_t pow2,
                       int32_t nearest) override {
        int32_t i = Register(name, 0);
        auto& t = *textures[i];
        t.preload = preload, t.stateTag = stateTag, t.pow2 = pow2, t.nearest = nearest;
        return i;
    }
    int32_t AddMipMapTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                             int32_t nearest) override {
        // Kind 1, with the requested mip level count.
        int32_t i = Register(name, 1);
        auto& t = *textures[i];
        t.mipLevels = mipLevels, t.preload = preload, t.stateTag = stateTag, t.nearest = nearest;
        return i;
    }
    int32_t AddMipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                                  int32_t nearest) override {
        // Kind 2, otherwise filled like the plain mip-mapped case.
        int32_t i = Register(name, 2);
        auto& t = *textures[i];
        t.mipLevels = mipLevels, t.preload = preload, t.stateTag = stateTag, t.nearest = nearest;
        return i;
    }
    // Negative or out-of-range indices give null.
    FakeTexture* Fake(int32_t index) {
        return index >= 0 && index < static_cast<int32_t>(textures.size()) ? textures[index].get() : nullptr;
    }
    Texture* GetTexture(int32_t index) override {
        FakeTexture* t = Fake(index);
        return t ? AsTexture(t) : nullptr;
    }
    // Loads on demand and returns null when the texture cannot load, so a failing texture is
    // retried on each call.
    IDirect3DTexture8* GetD3DTexture(int32_t index) override {
        FakeTexture* t = Fake(index);
        if (!t) return nullptr;
        if (!t->loaded) Load(t);
        return t->loaded ? AsD3D(t) : nullptr;
    }
    // Logs the query and always answers yes.
    bool IsOpaqueAt(Texture* texture, int32_t x, int32_t y) override {
        AsFake(texture)->opaqueAsks.push_back({x, y});
        return true;
    }
    bool HitTest(Texture* texture, float x, float y, float radius, const int32_t* bounds) override {
        FakeTexture* t = AsFake(texture);
        t->hitAsks.push_back({x, y, radius});
        t->hitBounds.push_back(bounds ? std::vector<int>(bounds, bounds + 4) : std::vector<int>{});
        return true;
    }
    // Counts the attempt even when it fails.
    void Load(FakeTexture* t) {
        ++t->loads;
        t->loaded = t->loadable;
    }
    // Returns 0 even when the load failed; callers see the outcome through IsLoaded.
    HRESULT EnsureLoaded(Texture* texture) override {
        if (!AsFake(texture)->loaded) Load(AsFake(texture));
        return 0;
    }
    HRESULT Release(Texture* texture) override {
        ++AsFake(texture)->releases;
        AsFake(texture)->loaded = false;
        return 0;
    }
    bool IsLoaded(Texture* texture) override { return AsFake(texture)->loaded; }
    int32_t GetTextureWidth(Texture* texture) override { return AsFake(texture)->width; }
    int32_t GetTextureHeight(Texture* texture) override { return AsFake(texture)->height; }

    // ---- Font atlases ----
    std::vector<std::unique_ptr<FakeTexture>> atlases;
    int atlasesDeleted = 0;
    bool atlasesLoadable = true;
    // The atlas takes atlasesLoadable as it stands now; changing the flag later leaves existing
    // atlases alone.
    Texture* CreateAtlas(const char* name) override {
        atlases.push_back(std::make_unique<FakeTexture>());
        atlases.back()->name = name;
        atlases.back()->kind = 2;
        atlases.back()->loadable = atlasesLoadable;
        return AsTexture(atlases.back().get());
    }
    // Only counts; the record stays in atlases so tests can still inspect it.
    void DeleteAtlas(Texture*) override { ++atlasesDeleted; }
    // Each call makes a new load attempt, even when already loaded, and returns E_FAIL if the
    // atlas cannot load.
    HRESULT LoadAtlas(Texture* atlas) override {
        Load(AsFake(atlas));
        return AsFake(atlas)->loaded ? 0 : E_FAIL;
    }
    // Shares Release, so atlases count releases and drop their loaded flag the same way textures
    // do.
    HRESULT ReleaseAtlas(Texture* atlas) override { return Release(atlas); }
    bool IsAtlasLoaded(Texture* atlas) override { return AsFake(atlas)->loaded; }

    std::vector<QueuedRect> rects;
    HRESULT QueueTextureRect(int32_t stateBlock, float x, float y, float w, float h, Texture* texture,
                             const int32_t* sourceRect, uint32_t colour, float alpha) override {
        QueuedRect q{stateBlock, x, y, w, h, AsFake(texture), {}, colour, alpha};
        // Copies four ints from sourceRect, so a source rectangle must be passed.
        std::memcpy(q.rect, sourceRect, sizeof(q.rect));
        rects.push_back(q);
        return 0;
    }

    // ---- Cursor ----
    bool hasCursorPos = true;
    int32_t cursorX = 0, cursorY = 0;
    // Writes the position even when hasCursorPos reports failure.
    bool GetCursorPos(int32_t* x, int32_t* y) override {
        *x = cursorX;
        *y = cursorY;
        return hasCursorPos;
    }
    bool device = true;
    bool failBufferCreation = false;
    std::vector<std::unique_ptr<FakeVertexBuffer>> buffers;
    bool HasDevice() override { return device; }
    // With failBufferCreation set, nothing is created and null is returned; otherwise the buffer
    // pointer is the address of a FakeVertexBuffer holding length zero bytes.
    IDirect3DVertexBuffer8* CreateVertexBuffer(uint32_t length) override {
        if (failBufferCreation) return nullptr;
        buffers.push_back(std::make_unique<FakeVertexBuffer>());
        buffers.back()->bytes.assign(length, 0);
        return reinterpret_cast<IDirect3DVertexBuffer8*>(buffers.back().get());
    }
    static FakeVertexBuffer* Buffer(IDirect3DVertexBuffer8* b) {
        return reinterpret_cast<FakeVertexBuffer*>(b);
    }
    void ReleaseVertexBuffer(IDirect3DVertexBuffer8* buffer) override { Buffer(buffer)->released = true; }
    // Copies size bytes over the start of the buffer and counts the write.
    HRESULT WriteVertexBuffer(IDirect3DVertexBuffer8* buffer, const void* data, uint32_t size) override {
        FakeVertexBuffer* b = Buffer(buffer);
        ++b->writes;
        std::memcpy(b->bytes.data(), data, size);
        return 0;
    }
    std::vector<QueuedBufferQuad> bufferQuads;
    HRESULT QueueBufferQuad(IDirect3DTexture8* texture, IDirect3DVertexBuffer8* buffer,
                            uint32_t primitiveType, uint32_t primitiveCount, int32_t stateBlock) override {
        bufferQuads.push_back({texture, buffer, primitiveType, primitiveCount, stateBlock});
        return 0;
    }
    // Owned here, so the manager lives exactly as long as the hosts.
    AnimTextureManager anims;
    AnimTextureManager* GetAnimTextureManager() override { return &anims; }
};

// Little-endian 32-bit words, as the game's tables store them.
inline std::vector<uint8_t> Words(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> out;
    // Each word goes out low byte first; negatives use their two's-complement pattern, so -1 gives
    // four 0xFF bytes.
    for (int32_t w : words) {
        uint32_t u = static_cast<uint32_t>(w);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return out;
}
