// The local matrix of each key of a frame, looked up by key index or by time; the identity without keys.
#pragma once

#include <vector>

#include "platform/d3dmath.h"

class MatrixTrack {
public:
    MatrixTrack() = default;
    virtual ~MatrixTrack() = default;

    // Appends a copy; returns its index.
    int Add(const D3DXMATRIX& matrix);
    // Valid until the next Add.
    const D3DXMATRIX* GetKey(int index) const;
    const D3DXMATRIX* GetKeyAtTime(float t) const;
    int GetCount() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<D3DXMATRIX> keys_;
};
