// The reader of a model file: a chunked little-endian file describing a tree of named frames with matrices,
// meshes, materials and track keys, once per top-level scene. A frame described again by name gains one more
// key. Every count and name is checked against the bytes left before anything is made; a chunk cut short, or
// one whose length does not fit the file, ends the reading as an end chunk does, and what was built stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/byte_io.h"

class Frame;
class Mesh;

enum class ModelChunk : uint32_t {
    kFileHeader = 0,
    kScene = 1,
    kSceneAlt = 2,
    kMaterialList = 4,
    kGroupFrame = 10,
    kMeshFrame = 11,
    kTrackFrame = 12,
    kTrackFrame2 = 13,
    kCameraFrame = 14,
    kPathFrame = 15,
    kPositions = 20,
    kVertexTexCoords = 21,
    kVertexNormals = 22,
    kCorners = 23,
    kTexCoordPool = 24,
    kCornerTexIndices = 25,
    kFaceNormals = 26,
    kEnd = 255
};

class ModelReader {
public:
    // Frames nested deeper than this fail their chunk: the reader recurses once per level.
    static constexpr int kMaxFrameDepth = 64;

    // The model's materials are numbered from the material manager's count at construction.
    ModelReader(const uint8_t* data, size_t size, Frame* root);

    // Reads the whole file into the root.
    void Read();

    // The next chunk's id and end offset; kEnd (end 0) when no whole header is left, or when the chunk's
    // length is below 4 or runs past the file.
    uint32_t ReadChunkHeader(uint64_t* end);
    // Reads the body of a chunk whose header was just read. 1 on success (a skipped chunk too), 0 on failure.
    int ParseChunk(uint32_t id, uint64_t end, Frame* parent, Mesh* mesh, int depth);

private:
    bool ReadScene();
    bool ReadMaterialList();
    bool ReadMaterialRecord(int index);
    bool ReadChildren(Frame* parent, int depth);
    bool ReadFrame(uint32_t id, Frame* parent, int depth);
    bool ReadMeshFields(uint32_t id, Frame* frame);
    bool ReadKeyMesh(uint32_t id, Frame* frame);
    bool ReadTrackKeys(uint32_t id, Frame* frame);
    bool ReadMeshArray(uint32_t id, Mesh* mesh);
    // A name of at least one byte; nullopt when its length is 0 or less or runs past the file.
    std::optional<std::string> ReadName(bool* cutShort);
    void Skip(uint64_t end) { file_.Seek(static_cast<size_t>(end)); }
    bool Short() const { return file_.Overrun(); }

    ByteReader file_;
    Frame* root_;
    int64_t materialBase_;
};
