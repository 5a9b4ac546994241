// The application's single view and projection: view matrix and its inverse, projection, the view frustum,
// and a list of named camera positions (keys). Each update rebuilds the view from the selected key or the
// default position, hands it to the device and moves the sound listener to the eye.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3dmath.h"
#include "platform/types.h"

class IDirect3DDevice8;

struct CameraKey {
    int32_t id = -1;
    D3DXVECTOR3 at;
    D3DXVECTOR3 eye;
    D3DXVECTOR3 up;
};

using CameraCallback = void (*)(uint32_t time, CameraKey* key);

// Fills a key with the default position: at (0, 0, 0), eye (0, 0, -100), up (0, 1, 0).
void DefaultCameraKey(uint32_t time, CameraKey* key);

class Camera {
public:
    Camera(CameraCallback positionCallback, CameraCallback keyCallback);
    virtual ~Camera() = default;

    virtual HRESULT PickRay(float x, float y, D3DXVECTOR3* direction, D3DXVECTOR3* point);
    virtual HRESULT ClearKeys();
    virtual HRESULT Update(uint32_t time, IDirect3DDevice8* device);
    virtual HRESULT SetProjection(float fov, float aspect, float zn, float zf, IDirect3DDevice8* device);
    virtual HRESULT SelectKeyByIndex(int index);
    virtual HRESULT SelectKey(int id);
    virtual HRESULT SelectNextKey();
    virtual HRESULT SelectPreviousKey();

    int IndexOfKey(int id) const;
    int SetKey(const CameraKey& key);
    int IsPointVisible(float x, float y, float z, int useWorld) const;
    int IsSphereVisible(float x, float y, float z, float radius, int useWorld) const;
    int IsBoxVisible(const D3DXVECTOR3 corners[8], int useWorld) const;

    const D3DXMATRIX& View() const { return view_; }
    const D3DXMATRIX& InverseView() const { return inverseView_; }
    const D3DXMATRIX& Projection() const { return projection_; }
    const D3DXVECTOR3& At() const { return at_; }
    const D3DXVECTOR3& Eye() const { return eye_; }
    const D3DXVECTOR3& Up() const { return up_; }
    int CurrentKey() const { return currentKey_; }
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    void SetPositionCallback(CameraCallback callback) { positionCallback_ = callback; }
    void SetListenerFlag(int flag) { listenerFlag_ = flag; }

private:
    void RebuildPlanes();
    D3DXVECTOR3 ToWorld(float x, float y, float z, int useWorld) const;
    float Distance(int plane, const D3DXVECTOR3& p) const;

    D3DXMATRIX view_;
    D3DXMATRIX inverseView_;
    D3DXMATRIX projection_;
    D3DXVECTOR3 at_{0, 0, 0};
    D3DXVECTOR3 eye_{0, 0, -100};
    D3DXVECTOR3 up_{0, 1, 0};
    float planes_[6][4];
    D3DXVECTOR3 corners_[8];
    float near_ = 2.0f;
    float far_ = 10000.0f;
    float fov_ = 0.7853982f;
    float aspect_ = 1.3333334f;
    int32_t currentKey_ = -1;
    std::vector<CameraKey> keys_;
    int32_t listenerFlag_ = 1;
    CameraCallback positionCallback_;
    CameraCallback keyCallback_;
};
