// A pure grouping node: it keeps its world matrix and passes every render and device call to its children,
// drawing nothing itself.
#pragma once

#include "scene3d/frame.h"

class GroupFrame : public Frame {
public:
    explicit GroupFrame(const char* name);

    HRESULT InitDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT RestoreDeviceObjects() override;
    HRESULT RenderPass(const FrameRenderPass& pass, const D3DXMATRIX* parent) override;
};
