#include "platform/gfx/d3d_resources.h"

IDirect3DTexture8::IDirect3DTexture8(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                     D3DPOOL pool)
    : format_(format), usage_(usage), pool_(pool) {
    UINT w = width, h = height;
    UINT maxLevels = 1;
    for (UINT a = w, b = h; a > 1 || b > 1; a = a > 1 ? a / 2 : 1, b = b > 1 ? b / 2 : 1) ++maxLevels;
    if (levels == 0 || levels > maxLevels) levels = maxLevels;
    int bytes = GfxFormatBytes(format);
    for (UINT i = 0; i < levels; ++i) {
        GfxTextureLevel level;
        level.width = w;
        level.height = h;
        level.pitch = static_cast<int32_t>(w) * bytes;
        level.bits.resize(static_cast<size_t>(level.pitch) * h);  // zero bytes from the allocator
        levels_.push_back(std::move(level));
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    locked_.assign(levels_.size(), false);
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
    if (!desc || level >= levels_.size()) return D3DERR_INVALIDCALL;
    const GfxTextureLevel& l = levels_[level];
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = usage_;
    desc->Pool = pool_;
    desc->Size = static_cast<UINT>(l.bits.size());
    desc->MultiSampleType = 0;
    desc->Width = l.width;
    desc->Height = l.height;
    return S_OK;
}

HRESULT IDirect3DTexture8::LockArea(UINT level, D3DLOCKED_RECT* out, bool part, LONG left, LONG top,
                                    LONG right, LONG bottom, DWORD) {
    if (!out || level >= levels_.size() || locked_[level]) return D3DERR_INVALIDCALL;
    GfxTextureLevel& l = levels_[level];
    if (part) {
        if (left < 0 || top < 0 || left >= right || top >= bottom || static_cast<UINT>(right) > l.width ||
            static_cast<UINT>(bottom) > l.height)
            return D3DERR_INVALIDCALL;
    } else {
        left = top = 0;
    }
    out->Pitch = l.pitch;
    out->pBits = l.bits.data() + static_cast<size_t>(top) * l.pitch +
                 static_cast<size_t>(left) * GfxFormatBytes(format_);
    locked_[level] = true;
    return S_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
    if (level >= levels_.size() || !locked_[level]) return D3DERR_INVALIDCALL;
    locked_[level] = false;
    return S_OK;
}

HRESULT GfxBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    if (!data || locked_) return D3DERR_INVALIDCALL;
    if (offset > bytes_.size() || (size != 0 && size > bytes_.size() - offset)) return D3DERR_INVALIDCALL;
    *data = bytes_.data() + offset;
    locked_ = true;
    return S_OK;
}

HRESULT GfxBuffer::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    return S_OK;
}
