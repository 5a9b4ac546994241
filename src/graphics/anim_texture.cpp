/*
 * Builds animated textures from a frame table and numbered part images, and answers frame,
 * texture, hit and loading queries for them. The constructor derives the table's name from the
 * image name and reads the table through the animated-texture host. It then registers a texture
 * for each part, keeping only the first part's index; every later lookup adds a frame's part
 * number to that index. Frames are picked by clamped index or by time fraction. Every texture
 * query goes through FrameTexture or FrameD3DTexture, which give null while no first part was
 * registered or no frame exists.
 */
#include "graphics/anim_texture.h"

#include <cmath>
#include <cstdio>

#include "graphics/anim_texture_host.h"
#include "graphics/frame_rect.h"
#include "platform/byte_io.h"

namespace {

// List order decides, not position in the name: "A.BMP.PNG" yields ".PNG", because ".PNG" is tried
// before ".BMP".
constexpr const char* kImageExtensions[] = {".JPG", ".JPEG", ".GIF", ".PNG", ".TGA", ".PCX", ".BMP"};

}  // namespace

// Byte by byte: only 'a' to 'z' change, and every other byte, including non-ASCII, is kept as it
// is.
std::string AnimTexture::UpperAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

size_t AnimTexture::FindImageExtension(const std::string& upper, std::string* extension) {
    for (const char* ext : kImageExtensions) {
        size_t at = upper.find(ext);
        if (at != std::string::npos) {
            if (extension) *extension = ext;
            return at;
        }
    }
    if (extension) extension->clear();
    return std::string::npos;
}

// Example: "Fx.Anim.bmp" upper-cases to "FX.ANIM.BMP"; ".BMP" is found at 7, so the table is
// "FX.ANIM.DAT". Both the upper-cased name and the table name must stay below kNameBufferSize, so
// at most 259 characters.
std::string AnimTexture::FrameTableName(const char* name) {
    if (!name) return {};
    std::string upper = UpperAscii(name);
    std::string extension;
    size_t at = FindImageExtension(upper, &extension);
    if (at == std::string::npos) return {};
    std::string table = upper.substr(0, at) + ".DAT";
    if (upper.size() >= kNameBufferSize || table.size() >= kNameBufferSize) return {};
    return table;
}

// %02i pads to at least two digits: part 7 gives "_part07", and part 123 gives "_part123".
std::string AnimTexture::PartFileName(const std::string& base, int32_t part, const std::string& extension) {
    char suffix[32];
    std::snprintf(suffix, sizeof(suffix), "_part%02i", part);
    return base + suffix + extension;
}

int AnimTexture::unknownCounter_ = 0;

void AnimTexture::ResetUnknownCounter() {
    unknownCounter_ = 0;
}

// The counter is shared by all instances and advances only when no name is given, so named
// textures leave the numbering unchanged.
std::string AnimTexture::MakeName(const char* name) {
    if (name) return name;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "UnknownAnimTexture%03i", unknownCounter_);
    ++unknownCounter_;
    return buffer;
}

// Callers check that n is above 0 before calling, so the result is a valid index.
int32_t AnimTexture::ClampFrameIndex(int32_t index, int32_t n) {
    if (index < 0) return 0;
    if (index >= n) return n - 1;
    return index;
}

// Example: n = 7 and t = 0.5 gives 3.5, truncated to 3; t = 1 gives 7, which is then lowered to 6.
// A NaN fails the t >= 0 test and becomes 0.
int32_t AnimTexture::FrameIndexAtTime(float t, int32_t n) {
    if (!(t >= 0.0f)) t = 0.0f;  // below 0 or not a number
    if (t > 1.0f) t = 1.0f;
    int32_t index = static_cast<int32_t>(static_cast<float>(n) * t);
    if (index >= n) index = n - 1;
    return index;
}

AnimTexture::AnimTexture(NoFrameTable, const char* name) : name_(MakeName(name)) {
    frames_.reserve(10);
}

// Without a known extension, a derivable table name or a readable table, partCount_ stays 0: no
// part is registered, firstPart_ stays -1, and every frame-texture query gives null.
AnimTexture::AnimTexture(const char* name, int32_t /*frameCount*/, int32_t preload, int32_t stateTag,
                         int32_t kind, int32_t /*mipLevels*/, int32_t pow2, int32_t nearest)
    : AnimTexture(NoFrameTable{}, name) {
    std::string upper = UpperAscii(name_);
    std::string extension;
    size_t at = FindImageExtension(upper, &extension);
    if (at == std::string::npos) return;
    std::string base = upper.substr(0, at);
    std::string table = FrameTableName(name_.c_str());
    if (table.empty()) return;  // the derived names would not fit

    AnimTextureHost* host = GetAnimTextureHost();
    std::vector<uint8_t> bytes;
    if (host->ReadFile(table.c_str(), &bytes)) ReadFrameTable(bytes);

    // A part whose file name is too long, or whose kind is none of the three, gets index -1; when
    // that happens to part 0, the whole texture has no first part.
    for (int32_t p = 0; p < partCount_; ++p) {
        std::string part = PartFileName(base, p, extension);
        int32_t index = -1;
        if (part.size() < kNameBufferSize) {
            if (kind == kTexturePlain || kind == kTextureMipMap) {
                index = host->AddTexture(part.c_str(), preload, stateTag, pow2, nearest);
            } else if (kind == kTextureMipMapAlpha) {
                index = host->AddMipMapAlphaTexture(part.c_str(), 1, preload, stateTag, nearest);
            }
        }
        // Only part 0's index is stored; later parts are reached as firstPart_ + p, which relies
        // on the host giving consecutive indexes.
        if (p == 0) firstPart_ = index;
    }
}

// The header, then per part its frame count and that many frames of (unused, left, top). A record cut short
// by the end of the file reads as zeros; records wholly past the end are not made, whatever the counts say.
void AnimTexture::ReadFrameTable(const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    frameWidth_ = reader.I32();
    frameHeight_ = reader.I32();
    // partsRead counts only the parts whose frame count was actually read, so a table that
    // declares 5 parts but ends after 2 sets partCount_ to 2.
    int32_t parts = reader.I32();
    int32_t partsRead = 0;
    for (int32_t p = 0; p < parts && !reader.AtEnd(); ++p) {
        int32_t count = reader.I32();
        ++partsRead;
        for (int32_t i = 0; i < count && !reader.AtEnd(); ++i) {
            reader.I32();  // not used
            auto frame = std::make_unique<AnimFrame>();
            frame->left = reader.I32();
            frame->top = reader.I32();
            // right and bottom are the corner plus the frame size, added with WrapAdd32.
            frame->right = WrapAdd32(frame->left, frameWidth_);
            frame->bottom = WrapAdd32(frame->top, frameHeight_);
            frame->part = p;
            frames_.push_back(std::move(frame));
        }
    }
    partCount_ = partsRead;
}

AnimTexture::~AnimTexture() = default;

// Null for an empty table; otherwise an out-of-range index is clamped to the first or last frame
// instead of failing.
AnimFrame* AnimTexture::GetFrame(int32_t index) {
    int32_t n = static_cast<int32_t>(frames_.size());
    if (n == 0) return nullptr;
    return frames_[ClampFrameIndex(index, n)].get();
}

AnimFrame* AnimTexture::GetFrameAtTime(float t) {
    int32_t n = static_cast<int32_t>(frames_.size());
    if (n == 0) return nullptr;
    return frames_[FrameIndexAtTime(t, n)].get();
}

// rect is filled from the frame before the part texture is looked up, so it holds the frame's
// corners even when the host gives no texture.
Texture* AnimTexture::FrameTexture(AnimFrame* frame, int32_t* rect) {
    if (firstPart_ < 0 || !frame) return nullptr;
    if (rect) {
        rect[0] = frame->left;
        rect[1] = frame->top;
        rect[2] = frame->right;
        rect[3] = frame->bottom;
    }
    return GetAnimTextureHost()->GetTexture(firstPart_ + frame->part);
}

IDirect3DTexture8* AnimTexture::FrameD3DTexture(AnimFrame* frame) {
    if (firstPart_ < 0 || !frame) return nullptr;
    return GetAnimTextureHost()->GetD3DTexture(firstPart_ + frame->part);
}

Texture* AnimTexture::GetFrameTexture(int32_t index, int32_t* rect) {
    return FrameTexture(GetFrame(index), rect);
}

Texture* AnimTexture::GetFrameTextureAtTime(float t, int32_t* rect) {
    return FrameTexture(GetFrameAtTime(t), rect);
}

IDirect3DTexture8* AnimTexture::GetD3DTexture(int32_t frame) {
    return FrameD3DTexture(GetFrame(frame));
}

IDirect3DTexture8* AnimTexture::GetD3DTextureAtTime(float t) {
    return FrameD3DTexture(GetFrameAtTime(t));
}

Texture* AnimTexture::GetTexture(int32_t /*frame*/) {
    return nullptr;
}

Texture* AnimTexture::GetTextureAtTime(float /*t*/) {
    return nullptr;
}

// x and y are relative to the frame: they must lie inside its width and height, and they are
// shifted by its left and top into the part image.
bool AnimTexture::IsOpaqueAt(float t, int32_t x, int32_t y) {
    int32_t rect[4];
    Texture* texture = GetFrameTextureAtTime(t, rect);
    if (!texture) return false;
    if (x < 0 || x >= FrameRectWidth(rect) || y < 0 || y >= FrameRectHeight(rect)) return false;
    return GetAnimTextureHost()->IsOpaqueAt(texture, WrapAdd32(rect[0], x), WrapAdd32(rect[1], y));
}

// Unlike IsOpaqueAt, there is no bounds check here; the shifted point, the radius and the frame's
// rectangle all go to the host.
bool AnimTexture::HitTest(float t, float x, float y, float radius) {
    int32_t rect[4];
    Texture* texture = GetFrameTextureAtTime(t, rect);
    if (!texture) return false;
    return GetAnimTextureHost()->HitTest(texture, static_cast<float>(rect[0]) + x,
                                         static_cast<float>(rect[1]) + y, radius, rect);
}

// Walks every part from firstPart_, skipping any index for which the host has no texture.
void AnimTexture::EnsureLoaded() {
    if (firstPart_ < 0) return;
    AnimTextureHost* host = GetAnimTextureHost();
    for (int32_t p = 0; p < partCount_; ++p) {
        if (Texture* texture = host->GetTexture(firstPart_ + p)) host->EnsureLoaded(texture);
    }
}

void AnimTexture::Release() {
    if (firstPart_ < 0) return;
    AnimTextureHost* host = GetAnimTextureHost();
    for (int32_t p = 0; p < partCount_; ++p) {
        if (Texture* texture = host->GetTexture(firstPart_ + p)) host->Release(texture);
    }
}

// The number of frames read from the table; the constructor's frameCount argument plays no part in
// it.
int32_t AnimTexture::GetFrameCount() {
    return static_cast<int32_t>(frames_.size());
}
