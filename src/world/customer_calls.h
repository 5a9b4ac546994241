// What the street's drawing and hover passes ask of a customer: its opacity, its drawing on the street
// and inside the object serving it, and the matching hover tests. The tiles and objects reach a customer
// only through these, so they need nothing of its behaviour.
#pragma once

#include <cstdint>

#include "platform/d3dmath.h"

class Customer;
class IDirect3DDevice8;

// 0 or less: invisible (neither drawn nor hit).
float CustomerAlpha(const Customer& customer);
int32_t RenderCustomerOnStreet(Customer& customer, uint32_t time, IDirect3DDevice8* device);
int32_t RenderCustomerInObject(Customer& customer, const D3DXVECTOR3& at, uint32_t time,
                               IDirect3DDevice8* device);
int32_t HitTestCustomerOnStreet(Customer& customer);
int32_t HitTestCustomerInObject(Customer& customer, const D3DXVECTOR3& at);
