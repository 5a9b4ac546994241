// The list of recorded device state blocks; a configuration is named by its index in the list, so the order
// of recording never changes. A block whose creation fails keeps its index with an invalid handle.
#pragma once

#include <vector>

#include "platform/gfx/d3d_types.h"

class IDirect3DDevice8;

class StateBlockManager {
public:
    StateBlockManager() { handles_.reserve(1000); }
    virtual ~StateBlockManager() = default;

    int Create(int kind);  // 0 all states, 1 pixel states, 2 vertex states (other: all)
    int Begin();
    int End();
    HRESULT Apply(int index);
    HRESULT Capture(int index);
    HRESULT Delete(int index);
    HRESULT DeleteAll();
    HRESULT Refresh();
    HRESULT RefreshForRecreate() { return Refresh(); }  // the recreate-device-objects path
    HRESULT Release();

    int Count() const { return static_cast<int>(handles_.size()); }
    int RecordingIndex() const { return recordingIndex_; }
    DWORD Handle(int index) const { return handles_[index]; }

private:
    void EndOpenRecording();
    bool Valid(int index) const { return index >= 0 && index < Count() && handles_[index] != 0; }

    int recordingIndex_ = -1;
    std::vector<DWORD> handles_;  // 0: a block that could not be made or was deleted
};

// The four sprite configurations the game records, in index order: 0 alpha-blended linear-filtered, 1 point
// filtered (as 0 on a square-only device), 2 unblended, 3 additive with texture alpha.
constexpr int kStateBlockDefault = 0;
constexpr int kStateBlockPoint = 1;
constexpr int kStateBlockOpaque = 2;
constexpr int kStateBlockAdditive = 3;

// Sets the render and texture-stage states shared by the four configurations (ambient as given).
void SetDefaultSpriteStates(IDirect3DDevice8* device, DWORD ambient);

// Records the four configurations (after StateBlockManager::DeleteAll and the default states); the device is
// left in block 3's state.
void RecordSpriteStateBlocks(StateBlockManager* manager, IDirect3DDevice8* device, DWORD textureCaps);
