/*
 * Owns frames through unique_ptr and passes each operation to every frame in list order, and each
 * frame passes it on to its own child list, so one call on a root list reaches the whole tree.
 * Render and update calls funnel into an at-time or at-key variant, with the untimed forms meaning
 * time 0. Queries combine per-frame answers: radii and key counts take the largest, searches
 * return the first match in list order, and segment tests stop at the first hit. Clear empties the
 * list before destroying the frames.
 */
#include "scene3d/frame_list.h"

#include <cstring>

#include "scene3d/frame.h"

FrameList::FrameList() = default;

FrameList::~FrameList() {
    // The qualified call runs this class's Clear directly rather than through virtual dispatch.
    FrameList::Clear();
}

int FrameList::Add(Frame* frame) {
    // Returns the new frame's index; a null frame leaves the list unchanged.
    if (!frame) return -1;
    frames_.emplace_back(frame);
    return GetCount() - 1;
}

Frame* FrameList::Get(int index) const {
    // Out-of-range indices give null; the list keeps ownership of the returned frame.
    if (index < 0 || index >= GetCount()) return nullptr;
    return frames_[index].get();
}

int FrameList::Clear() {
    // Emptied before the frames go, so nothing reaches a half-deleted list through them.
    std::vector<std::unique_ptr<Frame>> frames;
    frames.swap(frames_);
    frames.clear();
    return 0;
}

// Per-frame results are ignored; the call always returns 0.
HRESULT FrameList::InitDeviceObjects() {
    for (auto& f : frames_) f->InitDeviceObjects();
    return 0;
}
HRESULT FrameList::InvalidateDeviceObjects() {
    for (auto& f : frames_) f->InvalidateDeviceObjects();
    return 0;
}
HRESULT FrameList::RestoreDeviceObjects() {
    for (auto& f : frames_) f->RestoreDeviceObjects();
    return 0;
}

HRESULT FrameList::RenderBlended(uint32_t context, SceneDevice* device, const D3DXMATRIX* parent, float blend,
                                 int pass, int twoSided) {
    // The untimed render is the render at time 0.
    return RenderAtTimeBlended(0.0f, context, device, parent, blend, pass, twoSided);
}
HRESULT FrameList::Render(uint32_t context, SceneDevice* device, const D3DXMATRIX* parent, int pass,
                          int twoSided) {
    return RenderAtTime(0.0f, context, device, parent, pass, twoSided);
}
HRESULT FrameList::RenderAtTimeBlended(float t, uint32_t context, SceneDevice* device,
                                       const D3DXMATRIX* parent, float blend, int pass, int twoSided) {
    for (auto& f : frames_) f->RenderAtTimeBlended(t, context, device, parent, blend, pass, twoSided);
    return 0;
}
HRESULT FrameList::RenderKeyBlended(int key, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                    float blend, int pass, int twoSided) {
    for (auto& f : frames_) f->RenderKeyBlended(key, context, device, parent, blend, pass, twoSided);
    return 0;
}
HRESULT FrameList::RenderAtTime(float t, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                                int pass, int twoSided) {
    for (auto& f : frames_) f->RenderAtTime(t, context, device, parent, pass, twoSided);
    return 0;
}
HRESULT FrameList::RenderKey(int key, uint32_t context, SceneDevice* device, const D3DXMATRIX* parent,
                             int pass, int twoSided) {
    for (auto& f : frames_) f->RenderKey(key, context, device, parent, pass, twoSided);
    return 0;
}

HRESULT FrameList::RenderPass(const FrameRenderPass& pass, const D3DXMATRIX* parent) {
    const FrameKey& key = pass.key;
    // Picks one of four variants from the blended flag and the key kind; each then calls the same
    // variant on every frame.
    if (pass.blended) {
        return key.atTime ? RenderAtTimeBlended(key.t, pass.context, pass.device, parent, pass.blend,
                                                pass.pass, pass.twoSided)
                          : RenderKeyBlended(key.index, pass.context, pass.device, parent, pass.blend,
                                             pass.pass, pass.twoSided);
    }
    return key.atTime ? RenderAtTime(key.t, pass.context, pass.device, parent, pass.pass, pass.twoSided)
                      : RenderKey(key.index, pass.context, pass.device, parent, pass.pass, pass.twoSided);
}

HRESULT FrameList::Update(uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    // The untimed update is the update at time 0.
    return UpdateAtTime(0.0f, contextA, contextB, parent);
}
HRESULT FrameList::UpdateAtTime(float t, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    for (auto& f : frames_) f->UpdateAtTime(t, contextA, contextB, parent);
    return 0;
}
HRESULT FrameList::UpdateKey(int key, uint32_t contextA, uint32_t contextB, const D3DXMATRIX* parent) {
    for (auto& f : frames_) f->UpdateKey(key, contextA, contextB, parent);
    return 0;
}
HRESULT FrameList::UpdatePass(const FrameKey& key, const FrameUpdateContext& context,
                              const D3DXMATRIX* parent) {
    return key.atTime ? UpdateAtTime(key.t, context.a, context.b, parent)
                      : UpdateKey(key.index, context.a, context.b, parent);
}

int FrameList::RayIntersect(D3DXVECTOR3* target, D3DXVECTOR3* start, float radius, const D3DXMATRIX* parent,
                            float t, D3DXVECTOR3* push) {
    int result = 0;
    for (auto& f : frames_) {
        result |= f->RayIntersect(target, start, radius, parent, t, push);
        // Without push, the first frame reporting a correction ends the loop with 1; with push,
        // every frame runs and each sees the start and target already moved by earlier frames.
        if (result && !push) return 1;
    }
    return result;
}

int FrameList::RayHit(const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXMATRIX* parent, float t,
                      float* fraction) {
    // The first frame in list order that reports a hit wins, and its test leaves fraction; later
    // frames are not tested, so this need not be the nearest hit.
    for (auto& f : frames_)
        if (f->RayHit(a, b, parent, t, fraction)) return 1;
    return 0;
}

int FrameList::ComputeBounds() {
    // Each frame refreshes its own subtree; the result is always 0.
    for (auto& f : frames_) f->ComputeBounds();
    return 0;
}
int FrameList::FadeMaterial(const FrameKey& key, float f, float r, float g, float b) {
    for (auto& frame : frames_) frame->FadeMaterial(key, f, r, g, b);
    return 0;
}
int FrameList::FadeMaterialKey(int key, float f, float r, float g, float b) {
    // The key index and time forms only wrap their argument in a FrameKey.
    return FadeMaterial(FrameKey::Index(key), f, r, g, b);
}
int FrameList::FadeMaterialAtTime(float t, float f, float r, float g, float b) {
    return FadeMaterial(FrameKey::Time(t), f, r, g, b);
}
int FrameList::ClearMaterialFade() {
    for (auto& f : frames_) f->ClearMaterialFade();
    return 0;
}
int FrameList::SetMeshDrawMode(int32_t mode) {
    for (auto& f : frames_) f->SetMeshDrawMode(mode);
    return 0;
}
int FrameList::SetMeshUnlit(int32_t flag) {
    for (auto& f : frames_) f->SetMeshUnlit(flag);
    return 0;
}
int FrameList::SetTagRecursive(uint32_t value) {
    for (auto& f : frames_) f->SetTagRecursive(value);
    return 0;
}

int FrameList::GetTotalKeyCount() const {
    // Gives the largest count of any frame, and 0 for an empty list.
    int largest = 0;
    for (auto& f : frames_) {
        int n = f->GetTotalKeyCount();
        if (n > largest) largest = n;
    }
    return largest;
}

float FrameList::GetRadiusKey(int key, const D3DXMATRIX* parent) const {
    // Gives the largest radius of any frame under the same parent; an empty list, or radii that
    // are all non-positive, give 0.
    float largest = 0.0f;
    for (auto& f : frames_) {
        float r = f->GetRadiusKey(key, parent);
        if (r > largest) largest = r;
    }
    return largest;
}

float FrameList::GetRadiusAtTime(float t, const D3DXMATRIX* parent) const {
    float largest = 0.0f;
    for (auto& f : frames_) {
        float r = f->GetRadiusAtTime(t, parent);
        if (r > largest) largest = r;
    }
    return largest;
}

Frame* FrameList::FindChild(const char* name) const {
    // A null name finds nothing; otherwise this is the same search as FindChildNamed.
    return name ? FindChildNamed(name) : nullptr;
}

Frame* FrameList::FindChildNamed(std::string_view name) const {
    // An empty name never matches.
    if (name.empty()) return nullptr;
    for (auto& f : frames_)
        if (Frame* found = f->FindChildNamed(name)) return found;
    return nullptr;
}

Frame* FrameList::FindChildContaining(const char* text) const {
    // A null or empty text finds nothing.
    if (!text || !*text) return nullptr;
    for (auto& f : frames_)
        if (Frame* found = f->FindChildContaining(text)) return found;
    return nullptr;
}

Frame* FrameList::FindById(int32_t id) const {
    // Negative ids are never searched for.
    if (id < 0) return nullptr;
    for (auto& f : frames_)
        if (Frame* found = f->FindById(id)) return found;
    return nullptr;
}

int FrameList::FindPositionKey(const char* name, int key, const D3DXMATRIX* parent, D3DXVECTOR3* out) const {
    return FindPosition(name, FrameKey::Index(key), parent, out);
}
int FrameList::FindPositionAtTime(const char* name, float t, const D3DXMATRIX* parent,
                                  D3DXVECTOR3* out) const {
    return FindPosition(name, FrameKey::Time(t), parent, out);
}
int FrameList::FindPosition(const char* name, const FrameKey& key, const D3DXMATRIX* parent,
                            D3DXVECTOR3* out) const {
    // Needs a non-empty name and an output; the first frame that finds the name ends the search
    // with 1.
    if (!name || !*name || !out) return 0;
    for (auto& f : frames_)
        if (f->FindPosition(name, key, parent, out)) return 1;
    return 0;
}

int FrameList::IndexOf(const char* name) const {
    // Compares exactly with strcmp; frames without a name are skipped, and -1 means no match or an
    // invalid name.
    if (!name || !*name) return -1;
    for (int i = 0; i < GetCount(); ++i) {
        const char* own = frames_[i]->GetName();
        if (own && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}
