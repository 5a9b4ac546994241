// The extra key tracks of track frames: each key is three 4-byte values stored as the model file gives them.
// Nothing reads them beyond counting them; they are kept whole so a file's data is not lost.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene3d/key_select.h"

struct FrameTrackAKey {
    uint32_t values[3] = {};
};

struct FrameTrackBKey {
    uint32_t values[3] = {};
};

// An owning list of heap keys looked up by key index or by time; null without keys.
template <class Key>
class OwnedKeyTrack {
public:
    virtual ~OwnedKeyTrack() = default;

    // Takes ownership; -1 for null.
    int Add(Key* key) {
        if (!key) return -1;
        keys_.emplace_back(key);
        return GetCount() - 1;
    }
    Key* GetKey(int index) const {
        int k = KeyByIndex(index, keys_.size());
        return k < 0 ? nullptr : keys_[k].get();
    }
    Key* GetKeyAtTime(float t) const {
        int k = KeyAtTime(t, keys_.size());
        return k < 0 ? nullptr : keys_[k].get();
    }
    int GetCount() const { return static_cast<int>(keys_.size()); }
    virtual int Clear() {
        keys_.clear();
        return 0;
    }

private:
    std::vector<std::unique_ptr<Key>> keys_;
};

class FrameTrackA : public OwnedKeyTrack<FrameTrackAKey> {};
class FrameTrackB : public OwnedKeyTrack<FrameTrackBKey> {};
