/*
 * Keeps a camera's view and projection matrices and the six planes of its view frustum, and
 * answers visibility and picking questions against them. Update takes eye, target and up from the
 * selected key, or from the position callback when no key is selected. It may pass them to the
 * listener hooks, then rebuilds the view, its inverse and the planes. The planes come from the
 * eight view-space frustum corners that only SetProjection computes. Keys are found by id, and the
 * selection stores an id, so it survives keys being overwritten or appended.
 */
#include "render/camera.h"

#include <cmath>

#include "platform/gfx/d3d_device.h"
#include "render/render_hooks.h"

// This fallback key has its eye 100 units along -z, looks at the origin with y up, and does not
// use its first argument.
void DefaultCameraKey(uint32_t, CameraKey* key) {
    if (!key) return;
    key->at = D3DXVECTOR3(0, 0, 0);
    key->eye = D3DXVECTOR3(0, 0, -100);
    key->up = D3DXVECTOR3(0, 1, 0);
}

Camera::Camera(CameraCallback positionCallback, CameraCallback keyCallback)
    : positionCallback_(positionCallback), keyCallback_(keyCallback) {
    // All six planes hold (1, 1, 1, 1) until the first Update rebuilds them.
    for (auto& plane : planes_)
        for (float& v : plane) v = 1.0f;
    keys_.reserve(1000);
    D3DXMatrixLookAtLH(&view_, &eye_, &at_, &up_);
    D3DXMatrixPerspectiveFovLH(&projection_, fov_, aspect_, near_, far_);
}

// Negative ids never match, which lets -1 stand for no key.
int Camera::IndexOfKey(int id) const {
    if (id < 0) return -1;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].id == id) return static_cast<int>(i);
    return -1;
}

// A key whose id already exists is overwritten in place; any other key is appended. The return
// value is the key's index.
int Camera::SetKey(const CameraKey& key) {
    int index = IndexOfKey(key.id);
    if (index >= 0) {
        keys_[index] = key;
        return index;
    }
    keys_.push_back(key);
    return static_cast<int>(keys_.size()) - 1;
}

HRESULT Camera::ClearKeys() {
    keys_.clear();
    return S_OK;
}

HRESULT Camera::SelectKeyByIndex(int index) {
    // An out-of-range index clears the selection to -1.
    currentKey_ = (index >= 0 && index < KeyCount()) ? keys_[index].id : -1;
    return S_OK;
}

HRESULT Camera::SelectKey(int id) {
    return SelectKeyByIndex(IndexOfKey(id));
}

// With no selection, Next goes to the first key. From the last key it falls off the end: with 3
// keys and index 2 selected it asks for index 3 and gets -1.
HRESULT Camera::SelectNextKey() {
    int index = IndexOfKey(currentKey_);
    return SelectKeyByIndex(index >= 0 ? index + 1 : 0);
}

// With no selection, Previous goes to the last key. From index 0 it asks for -1, which clears the
// selection.
HRESULT Camera::SelectPreviousKey() {
    int index = IndexOfKey(currentKey_);
    return SelectKeyByIndex(index >= 0 ? index - 1 : KeyCount() - 1);
}

HRESULT Camera::Update(uint32_t time, IDirect3DDevice8* device) {
    int index = IndexOfKey(currentKey_);
    // If the selected id is no longer among the keys, for example after ClearKeys, the selection
    // is cleared and the callback path is used.
    if (currentKey_ >= 0 && index >= 0) {
        // Changes the key callback makes here are stored in keys_ and persist.
        if (keyCallback_) keyCallback_(time, &keys_[index]);
        at_ = keys_[index].at, eye_ = keys_[index].eye, up_ = keys_[index].up;
    } else {
        currentKey_ = -1;
        if (!positionCallback_) {
            at_ = D3DXVECTOR3(0, 0, 0), eye_ = D3DXVECTOR3(0, 0, -100), up_ = D3DXVECTOR3(0, 1, 0);
        } else {
            CameraKey key;
            positionCallback_(time, &key);
            // Here the key callback changes only a temporary key.
            if (keyCallback_) keyCallback_(time, &key);
            at_ = key.at, eye_ = key.eye, up_ = key.up;
        }
    }
    if (listenerFlag_) {
        const RenderHooks& hooks = GetRenderHooks();
        // Front and up are normalised before they reach the listener hooks; the eye position is
        // passed as it is.
        D3DXVECTOR3 front = at_ - eye_, top = up_;
        D3DXVec3Normalize(&front, &front);
        D3DXVec3Normalize(&top, &top);
        if (hooks.setListenerPosition) hooks.setListenerPosition(eye_.x, eye_.y, eye_.z);
        if (hooks.setListenerOrientation)
            hooks.setListenerOrientation(front.x, front.y, front.z, top.x, top.y, top.z);
    }
    D3DXMatrixLookAtLH(&view_, &eye_, &at_, &up_);
    // The inverse view carries the view-space corners and pick points into world space.
    D3DXMatrixInverse(&inverseView_, nullptr, &view_);
    RebuildPlanes();
    // Without a device the matrices and planes are still updated; only the device transform is
    // skipped, and E_FAIL is returned.
    if (!device) return E_FAIL;
    return device->SetTransform(D3DTS_VIEW, &view_);
}

HRESULT Camera::SetProjection(float fov, float aspect, float zn, float zf, IDirect3DDevice8* device) {
    fov_ = fov, aspect_ = aspect, near_ = zn, far_ = zf;
    // Worked example: a fov of pi/2 gives t = 1. With zn = 1, zf = 100 and aspect 4/3, the near
    // rectangle is ±1.33 by ±1 and the far one ±133 by ±100. Each rectangle lists bottom-left,
    // top-left, top-right, bottom-right, near corners first.
    float t = std::tan(fov / 2);
    float hn = t * zn, wn = hn * aspect, hf = t * zf, wf = hf * aspect;
    const float c[8][3] = {{-wn, -hn, zn}, {-wn, hn, zn}, {wn, hn, zn}, {wn, -hn, zn},
                           {-wf, -hf, zf}, {-wf, hf, zf}, {wf, hf, zf}, {wf, -hf, zf}};
    for (int i = 0; i < 8; ++i) corners_[i] = D3DXVECTOR3(c[i][0], c[i][1], c[i][2]);
    D3DXMatrixPerspectiveFovLH(&projection_, fov, aspect, zn, zf);
    if (!device) return E_FAIL;
    return device->SetTransform(D3DTS_PROJECTION, &projection_);
}

void Camera::RebuildPlanes() {
    D3DXVECTOR3 world[8];
    D3DXVECTOR3 centre(0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        D3DXVECTOR4 v;
        D3DXVec3Transform(&v, &corners_[i], &inverseView_);
        world[i] = D3DXVECTOR3(v.x, v.y, v.z);
        centre += world[i];
    }
    centre *= 0.125f;
    // Faces: near, far, left, right, bottom, top; each as a shared corner and its two neighbours.
    const int faces[6][3] = {{0, 1, 3}, {4, 5, 7}, {0, 1, 4}, {3, 2, 7}, {0, 3, 4}, {1, 2, 5}};
    for (int p = 0; p < 6; ++p) {
        const D3DXVECTOR3& a = world[faces[p][0]];
        D3DXVECTOR3 e1 = world[faces[p][1]] - a, e2 = world[faces[p][2]] - a, n;
        D3DXVec3Cross(&n, &e1, &e2);
        float len = D3DXVec3Length(&n);
        // A zero-area face leaves its normal unnormalised.
        if (len > 0.00001f) n *= 1.0f / len;
        float d = -D3DXVec3Dot(&n, &a);
        // The normal is flipped whenever the frustum's centre lies on its positive side, so the
        // face winding does not matter and a positive distance always means outside.
        if (D3DXVec3Dot(&n, &centre) + d > 0) n *= -1.0f, d = -d;  // point out of the frustum
        planes_[p][0] = n.x, planes_[p][1] = n.y, planes_[p][2] = n.z, planes_[p][3] = d;
    }
}

D3DXVECTOR3 Camera::ToWorld(float x, float y, float z, int useWorld) const {
    D3DXVECTOR3 p(x, y, z);
    // When useWorld is zero the coordinates are taken as world space already.
    if (!useWorld) return p;
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    IDirect3DDevice8* device = RenderDevice();
    // With no device, or a world transform that cannot be read, the identity is used.
    if (device && FAILED(device->GetTransform(D3DTS_WORLD, &world))) D3DXMatrixIdentity(&world);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &world);
    return out;
}

float Camera::Distance(int plane, const D3DXVECTOR3& p) const {
    return planes_[plane][0] * p.x + planes_[plane][1] * p.y + planes_[plane][2] * p.z + planes_[plane][3];
}

int Camera::IsPointVisible(float x, float y, float z, int useWorld) const {
    D3DXVECTOR3 p = ToWorld(x, y, z, useWorld);
    for (int i = 0; i < 6; ++i)
        if (Distance(i, p) > 0) return 0;
    return 1;
}

int Camera::IsSphereVisible(float x, float y, float z, float radius, int useWorld) const {
    D3DXVECTOR3 c = ToWorld(x, y, z, useWorld);
    for (int i = 0; i < 6; ++i)
        if (Distance(i, c) > radius) return 0;
    return 1;
}

int Camera::IsBoxVisible(const D3DXVECTOR3 corners[8], int useWorld) const {
    D3DXVECTOR3 p[8];
    for (int k = 0; k < 8; ++k) p[k] = ToWorld(corners[k].x, corners[k].y, corners[k].z, useWorld);
    for (int i = 0; i < 6; ++i) {
        bool anyInside = false;
        // A box is culled only when all eight corners are outside the same plane, so a box that
        // spans an edge or corner can pass.
        for (int k = 0; k < 8 && !anyInside; ++k) anyInside = Distance(i, p[k]) <= 0;
        if (!anyInside) return 0;
    }
    return 1;
}

HRESULT Camera::PickRay(float x, float y, D3DXVECTOR3* direction, D3DXVECTOR3* point) {
    if (!direction) return E_FAIL;
    int w = 800, h = 600;
    const RenderHooks& hooks = GetRenderHooks();
    // The screen size is 800 x 600 unless the back-buffer hook reports another.
    if (hooks.backBufferSize) hooks.backBufferSize(&w, &h);
    // Pixels are mapped to the -1..1 range, with y flipped because screen y grows downward: (400,
    // 150) on 800 x 600 gives nx = 0, ny = 0.5.
    float nx = x / (w / 2.0f) - 1.0f, ny = 1.0f - y / (h / 2.0f);
    float ty = std::tan(fov_ / 2) * near_, tx = ty * aspect_;
    // This is the matching point on the near plane in view space.
    D3DXVECTOR3 viewPoint(nx * tx, ny * ty, near_), world;
    D3DXVec3TransformCoord(&world, &viewPoint, &inverseView_);
    *direction = world - eye_;
    if (point) *point = world;
    return S_OK;
}
