/*
 * Stores a frame's local matrix per key by value and picks one by clamped index or by time, giving
 * the identity without keys.
 */
#include "scene3d/matrix_track.h"

#include "scene3d/key_select.h"
#include "scene3d/scene_defaults.h"

int MatrixTrack::Add(const D3DXMATRIX& matrix) {
    keys_.push_back(matrix);
    return GetCount() - 1;
}

const D3DXMATRIX* MatrixTrack::GetKey(int index) const {
    int k = KeyByIndex(index, keys_.size());
    return k < 0 ? &SceneIdentityMatrix() : &keys_[k];
}

const D3DXMATRIX* MatrixTrack::GetKeyAtTime(float t) const {
    int k = KeyAtTime(t, keys_.size());
    return k < 0 ? &SceneIdentityMatrix() : &keys_[k];
}
