/*
 * Parses a chunked binary model into a frame tree under a given root. Each chunk starts with a
 * 32-bit id and a 32-bit length counted from the length field. ReadChunkHeader reports kEnd for a
 * truncated header or a chunk that runs past the file, and the readers stop at kEnd. Only a
 * leading file-header chunk makes Read continue, and its count sets how many top-level chunks are
 * read. Scene chunks hold an optional material list and a counted list of frame chunks. Each frame
 * carries a name, a 4×3 matrix, optional mesh or track data, then its own counted children.
 */
#include "scene3d/model_reader.h"

#include <memory>

#include "render/buffer_managers.h"
#include "scene3d/camera_frame.h"
#include "scene3d/frame.h"
#include "scene3d/group_frame.h"
#include "scene3d/material_manager.h"
#include "scene3d/model_manager.h"
#include "scene3d/path_frame.h"
#include "scene3d/path_mesh.h"
#include "base/services.h"
#include "scene3d/scene_defaults.h"
#include "scene3d/track_frame2.h"

namespace {

constexpr uint32_t kChunkHeaderBytes = 8;
// The length includes its own 4 bytes. With the id at offset 100 and the length at 104, a length
// of 20 ends the chunk at 124, and a length of 4 means an empty payload.
constexpr uint32_t kLengthFieldBytes = 4;
// Four rows of three floats; the fourth column keeps its identity values.
constexpr uint64_t kMatrixFloats = 12;
// Ambient, diffuse and specular colours, each as r, g, b, a.
constexpr uint64_t kColorFloats = 12;
constexpr uint64_t kTrackKeyValues = 3;
// The seven mesh array chunks use ids 20 through 26, and ReadKeyMesh expects them in slot order.
constexpr uint32_t kFirstMeshSlotId = 20;
constexpr int kMeshSlots = 7;

// Relies on the frame chunk ids forming one contiguous range in ModelChunk, from group frame to
// path frame.
bool IsFrameChunk(uint32_t id) {
    return id >= static_cast<uint32_t>(ModelChunk::kGroupFrame) &&
           id <= static_cast<uint32_t>(ModelChunk::kPathFrame);
}

bool Is(uint32_t id, ModelChunk chunk) {
    return id == static_cast<uint32_t>(chunk);
}

Frame* MakeFrame(uint32_t id, const std::string& name) {
    Frame* frame = nullptr;
    switch (static_cast<ModelChunk>(id)) {
        case ModelChunk::kGroupFrame:
            frame = new GroupFrame(name.c_str());
            break;
        case ModelChunk::kTrackFrame:
            frame = new TrackFrame(name.c_str());
            break;
        case ModelChunk::kTrackFrame2:
            frame = new TrackFrame2(name.c_str());
            break;
        case ModelChunk::kCameraFrame:
            frame = new CameraFrame(name.c_str());
            break;
        case ModelChunk::kPathFrame:
            frame = new PathFrame(name.c_str());
            break;
        // Frame ids in the range without their own class, such as mesh frames, become plain
        // frames.
        default:
            frame = new Frame(name.c_str());
            break;
    }
    frame->SetName(std::string_view(name));  // keeps any bytes past an embedded zero
    return frame;
}

// A material index of the file made absolute; -1 when it leaves the range of indexes.
int32_t AbsoluteMaterial(int64_t base, int32_t relative) {
    // The sum is taken in 64 bits so it cannot overflow. With base 5, relative -1 gives 4, and
    // relative -6 gives -1.
    int64_t index = base + relative;
    return index >= 0 && index <= INT32_MAX ? static_cast<int32_t>(index) : -1;
}

// Gives a key mesh its own buffers, or the previous key mesh's when both hold the same data.
void AssignBuffers(Mesh* mesh, const Mesh* previous) {
    // The first key has no previous mesh, and MeshesEqual returns 0 for a null mesh, so the first
    // key always gets its own buffers.
    if (ModelManager::MeshesEqual(previous, mesh)) {
        mesh->SetVertexBufferSlot(previous->GetVertexBufferSlot());
        mesh->SetIndexBufferSlot(previous->GetIndexBufferSlot());
        // A mesh that shares buffers has its own-buffer flags cleared; only the mesh that created
        // the buffers keeps them set.
        mesh->SetOwnsVertexBuffer(0);
        mesh->SetOwnsIndexBuffer(0);
        return;
    }
    mesh->SetOwnsVertexBuffer(1);
    mesh->SetOwnsIndexBuffer(1);
    mesh->CreateVertexBuffer();
    mesh->CreateIndexBuffer();
    const Services& context = GetServices();
    // When creation left a slot at -1, a temporary slot is added through the buffer managers, if
    // the services provide them.
    if (mesh->GetIndexBufferSlot() == -1 && context.indexBuffers)
        mesh->SetIndexBufferSlot(context.indexBuffers->AddTemporary(0, 1, 1, -1, nullptr));
    if (mesh->GetVertexBufferSlot() == -1 && context.vertexBuffers)
        mesh->SetVertexBufferSlot(context.vertexBuffers->AddTemporary(0, 0, 1, -1, nullptr));
}

}  // namespace

ModelReader::ModelReader(const uint8_t* data, size_t size, Frame* root) : file_(data, size), root_(root) {
    const MaterialManager* materials = GetServices().materials;
    // File material indexes are offset by the count of materials already loaded. With 10 existing
    // materials, file material 2 becomes 12.
    materialBase_ = materials ? materials->GetCount() : 0;
}

uint32_t ModelReader::ReadChunkHeader(uint64_t* end) {
    *end = 0;
    // With fewer than 8 bytes left, the reader seeks to the end so later reads come up short, and
    // reports kEnd.
    if (file_.Remaining() < kChunkHeaderBytes) {
        file_.Seek(file_.Size());
        return static_cast<uint32_t>(ModelChunk::kEnd);
    }
    uint32_t id = file_.U32();
    uint64_t lengthAt = file_.Position();
    uint32_t length = file_.U32();
    // The end is computed in 64 bits, so a large length cannot wrap past the file-size check.
    uint64_t chunkEnd = lengthAt + length;
    // A chunk shorter than its own length field, or reaching past the file, cannot be skipped forward.
    if (length < kLengthFieldBytes || chunkEnd > file_.Size()) return static_cast<uint32_t>(ModelChunk::kEnd);
    *end = chunkEnd;
    return id;
}

void ModelReader::Read() {
    uint64_t end = 0;
    uint32_t id = ReadChunkHeader(&end);
    int32_t count = 0;
    if (Is(id, ModelChunk::kFileHeader)) {
        count = file_.I32();
        if (Short()) return;
    } else if (Is(id, ModelChunk::kEnd)) {
        return;
    } else {
        // Any other first chunk is skipped and the count stays 0, so nothing more is read.
        Skip(end);
    }
    for (int32_t i = 0; i < count; ++i) {
        id = ReadChunkHeader(&end);
        if (Is(id, ModelChunk::kScene) || Is(id, ModelChunk::kSceneAlt)) {
            if (!ParseChunk(id, end, root_, nullptr, 0)) return;
        } else if (Is(id, ModelChunk::kEnd)) {
            return;
        } else {
            Skip(end);
        }
    }
}

int ModelReader::ParseChunk(uint32_t id, uint64_t end, Frame* parent, Mesh* mesh, int depth) {
    // ReadScene always reads into root_, not into parent; parent only has to be non-null.
    if (Is(id, ModelChunk::kScene) || Is(id, ModelChunk::kSceneAlt)) return parent && ReadScene() ? 1 : 0;
    if (Is(id, ModelChunk::kMaterialList)) return ReadMaterialList() ? 1 : 0;
    if (IsFrameChunk(id)) return ReadFrame(id, parent, depth) ? 1 : 0;
    // A mesh array chunk at a level with no mesh makes ReadMeshArray fail, which stops reading.
    if (id >= kFirstMeshSlotId && id < kFirstMeshSlotId + kMeshSlots) return ReadMeshArray(id, mesh) ? 1 : 0;
    if (Is(id, ModelChunk::kEnd)) return 0;
    Skip(end);
    return 1;
}

bool ModelReader::ReadScene() {
    uint64_t end = 0;
    uint32_t id = ReadChunkHeader(&end);
    // Only a material list is expected first; any other chunk there is skipped before the child
    // count is read.
    if (Is(id, ModelChunk::kMaterialList)) {
        if (!ReadMaterialList()) return false;
    } else if (Is(id, ModelChunk::kEnd)) {
        return false;
    } else {
        Skip(end);
    }
    return ReadChildren(root_, 1);
}

bool ModelReader::ReadChildren(Frame* parent, int depth) {
    // A zero or negative count reads no children.
    int32_t count = file_.I32();
    if (Short()) return false;
    for (int32_t i = 0; i < count; ++i) {
        uint64_t end = 0;
        uint32_t id = ReadChunkHeader(&end);
        if (IsFrameChunk(id)) {
            if (!ReadFrame(id, parent, depth)) return false;
        } else if (Is(id, ModelChunk::kEnd)) {
            return false;
        } else {
            Skip(end);
        }
    }
    return true;
}

std::optional<std::string> ModelReader::ReadName(bool* cutShort) {
    int32_t length = file_.I32();
    *cutShort = Short() || (length > 0 && !file_.CanHold(static_cast<uint64_t>(length), 1));
    if (*cutShort || length <= 0) return std::nullopt;
    std::string name(static_cast<size_t>(length), '\0');
    file_.Read(name.data(), name.size());
    return name;
}

bool ModelReader::ReadMaterialList() {
    int32_t count = file_.I32();
    if (Short()) return false;
    for (int32_t i = 0; i < count; ++i)
        if (!ReadMaterialRecord(i)) return false;
    return true;
}

bool ModelReader::ReadMaterialRecord(int index) {
    bool cutShort = false;
    std::optional<std::string> name = ReadName(&cutShort);
    // A record needs its name field and 12 floats; a short record stops the material list.
    if (cutShort || !file_.CanHold(kColorFloats, 4)) return false;
    MaterialManager* materials = GetServices().materials;
    const int64_t slot = materialBase_ + index;
    while (materials && materials->GetCount() <= slot) materials->Add(name ? name->c_str() : nullptr);
    // Fields the file does not set, such as Power, come from the scene default until overwritten.
    auto key = std::make_unique<D3DMATERIAL8>(SceneDefaultMaterial());
    for (D3DCOLORVALUE* c : {&key->Ambient, &key->Diffuse, &key->Specular}) {
        c->r = file_.F32(), c->g = file_.F32(), c->b = file_.F32(), c->a = file_.F32();
    }
    // Any positive specular component sets Power to 1.
    if (key->Specular.r > 0 || key->Specular.g > 0 || key->Specular.b > 0) key->Power = 1.0f;
    // A slot beyond INT32_MAX, or a missing material manager, discards the key when it goes out of
    // scope.
    Material* material =
        materials && slot <= INT32_MAX ? materials->GetMaterial(static_cast<int>(slot)) : nullptr;
    if (material) material->AddKey(key.release());
    return true;
}

bool ModelReader::ReadFrame(uint32_t id, Frame* parent, int depth) {
    // The depth limit stops runaway nesting. A missing or empty name also stops reading, because
    // ReadName returns no value for both.
    if (!parent || depth > kMaxFrameDepth) return false;
    bool cutShort = false;
    std::optional<std::string> name = ReadName(&cutShort);
    if (!name) return false;
    // An existing child with the same name is reused, so repeated chunks for one frame append keys
    // (matrices, meshes) to it.
    Frame* frame = parent->FindChildNamed(*name);
    if (!frame) {
        frame = MakeFrame(id, *name);
        // The parent did not take the frame, so it is deleted here.
        if (parent->AddChild(frame) < 0) {
            delete frame;
            return false;
        }
    }
    if (!file_.CanHold(kMatrixFloats, 4)) return false;
    D3DXMATRIX matrix = SceneIdentityMatrix();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) matrix.m[row][col] = file_.F32();
    frame->Matrices().Add(matrix);
    if (Is(id, ModelChunk::kMeshFrame) || Is(id, ModelChunk::kPathFrame)) {
        if (!ReadMeshFields(id, frame)) return false;
    } else if (Is(id, ModelChunk::kTrackFrame) || Is(id, ModelChunk::kTrackFrame2)) {
        if (!ReadTrackKeys(id, frame)) return false;
    }
    // Children are read after the frame's own data, one level deeper.
    return ReadChildren(frame, depth + 1);
}

bool ModelReader::ReadMeshFields(uint32_t id, Frame* frame) {
    int32_t drawMode = file_.I32();
    // A negative draw mode signals four bound floats, followed by the real draw mode.
    if (drawMode < 0) {
        float a = file_.F32(), b = file_.F32(), c = file_.F32(), d = file_.F32();
        if (Short()) return false;
        frame->AddKeyBounds(a, b, c, d);
        drawMode = file_.I32();
    }
    int32_t material = file_.I32();
    int32_t hasMesh = file_.I32();
    int32_t complete = file_.I32();
    if (Short()) return false;
    if (hasMesh) {
        const int count = frame->Meshes().GetCount();
        // The previous key is taken before the new mesh is added, so it is the last existing key.
        const Mesh* previous = count > 0 ? frame->Meshes().GetKey(count - 1) : nullptr;
        Mesh* mesh = Is(id, ModelChunk::kPathFrame) ? new PathMesh(nullptr) : new Mesh(nullptr);
        // The mesh is added before its arrays are read, so ReadKeyMesh finds it as the last key.
        // On failure it stays in the sequence, partly filled.
        frame->Meshes().Add(mesh);
        if (!ReadKeyMesh(id, frame)) return false;
        if (complete) mesh->CompleteArrays();
        // Buffers are assigned only after all arrays are read and completed, because sharing
        // depends on comparing the data.
        AssignBuffers(mesh, previous);
    }
    // The draw mode and material are set even when the chunk carries no mesh.
    frame->SetOwnMeshDrawMode(drawMode);
    frame->SetMaterial(AbsoluteMaterial(materialBase_, material));
    return true;
}

// The seven mesh chunks of the newest key mesh, slot by slot; a chunk of another kind leaves its array empty.
bool ModelReader::ReadKeyMesh(uint32_t /*id*/, Frame* frame) {
    // The key being read is always the one ReadMeshFields has just added.
    Mesh* mesh = frame->Meshes().GetKey(frame->Meshes().GetCount() - 1);
    for (int slot = 0; slot < kMeshSlots; ++slot) {
        uint64_t end = 0;
        uint32_t chunk = ReadChunkHeader(&end);
        // A chunk with another id in this slot is skipped and leaves the slot's array empty; kEnd
        // stops reading.
        if (chunk == kFirstMeshSlotId + static_cast<uint32_t>(slot)) {
            if (!ReadMeshArray(chunk, mesh)) return false;
        } else if (Is(chunk, ModelChunk::kEnd)) {
            return false;
        } else {
            Skip(end);
        }
    }
    return true;
}

bool ModelReader::ReadTrackKeys(uint32_t id, Frame* frame) {
    const int keys = Is(id, ModelChunk::kTrackFrame2) ? 2 : 1;
    // Track-frame-2 chunks hold two keys (6 values), others one key (3 values).
    if (!file_.CanHold(kTrackKeyValues * keys, 4)) return false;
    uint32_t a[3], b[3];
    for (uint32_t& v : a) v = file_.U32();
    if (keys == 2)
        for (uint32_t& v : b) v = file_.U32();
    // Values are read whatever the frame's type, so the stream position stays right even when the
    // frame cannot take the keys.
    FrameType type = frame->GetType();
    if (type == FrameType::kTrackFrame || type == FrameType::kTrackFrame2) {
        auto* key = new FrameTrackAKey;
        for (int i = 0; i < 3; ++i) key->values[i] = a[i];
        static_cast<TrackFrame*>(frame)->TrackA().Add(key);
    }
    if (keys == 2 && type == FrameType::kTrackFrame2) {
        auto* key = new FrameTrackBKey;
        for (int i = 0; i < 3; ++i) key->values[i] = b[i];
        static_cast<TrackFrame2*>(frame)->TrackB().Add(key);
    }
    return true;
}

bool ModelReader::ReadMeshArray(uint32_t id, Mesh* mesh) {
    if (!mesh) return false;
    int32_t count = file_.I32();
    if (Short()) return false;
    // A negative count is treated as 0 and gives an empty array.
    const uint64_t n = count > 0 ? static_cast<uint64_t>(count) : 0;
    auto readVectors = [&](std::vector<D3DXVECTOR3>& out) {
        out.clear();
        // CanHold checks n × 12 bytes against what remains before reserving, so a huge count fails
        // instead of allocating.
        if (!file_.CanHold(n, 12)) return false;
        out.reserve(n);
        for (uint64_t i = 0; i < n; ++i) {
            float x = file_.F32(), y = file_.F32(), z = file_.F32();
            out.emplace_back(x, y, z);
        }
        return true;
    };
    auto readFloats = [&](std::vector<float>& out) {
        out.clear();
        if (!file_.CanHold(n, 4)) return false;
        out.reserve(n);
        for (uint64_t i = 0; i < n; ++i) out.push_back(file_.F32());
        return true;
    };
    auto readInts = [&](std::vector<int32_t>& out) {
        out.clear();
        if (!file_.CanHold(n, 4)) return false;
        out.reserve(n);
        for (uint64_t i = 0; i < n; ++i) out.push_back(file_.I32());
        return true;
    };
    switch (static_cast<ModelChunk>(id)) {
        case ModelChunk::kPositions:
            return readVectors(mesh->positions);
        case ModelChunk::kVertexTexCoords:
            return readFloats(mesh->vertexTexCoords);
        case ModelChunk::kVertexNormals:
            return readVectors(mesh->vertexNormals);
        case ModelChunk::kCorners:
            return readInts(mesh->corners);
        case ModelChunk::kTexCoordPool:
            return readFloats(mesh->texCoordPool);
        case ModelChunk::kCornerTexIndices:
            return readInts(mesh->cornerTexIndices);
        case ModelChunk::kFaceNormals:
            return readVectors(mesh->faceNormals);
        // An id in the mesh range with no array kind fails and stops reading.
        default:
            return false;
    }
}
