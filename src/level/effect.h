// A short-lived visual effect (rising texts and sparkles over the street, a salute on a screen), owned by
// the list that holds it (the level's, or a screen's): the owner updates and draws its effects each frame
// and deletes those that report themselves finished.
//
// This is the part the owners rely on; the effects themselves (position, motion, animation and drawing)
// build on it.
#pragma once

#include <cstdint>

class IDirect3DDevice8;

class Effect {
public:
    Effect() = default;
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // One step of the effect at time `now` (milliseconds). Returns 0.
    virtual int32_t Update(uint32_t /*now*/, IDirect3DDevice8* /*device*/) { return 0; }
    // Queues the effect's picture. Returns 0.
    virtual int32_t Draw(uint32_t /*now*/, IDirect3DDevice8* /*device*/) { return 0; }

    // The effect's place in its owner's list; the owner sets it before each update.
    int32_t GetListIndex() const { return listIndex_; }
    void SetListIndex(int32_t index) { listIndex_ = index; }
    // Once set, the owner deletes the effect after its update.
    bool IsFinished() const { return finished_; }
    void SetFinished(bool finished) { finished_ = finished; }

protected:
    int32_t listIndex_ = -1;
    bool finished_ = false;
};
