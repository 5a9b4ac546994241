/*
 * Thin forwarders that the street's drawing and hover passes call on a customer. Each one passes
 * its arguments straight on, casting the frame time to int32_t and splitting the object's customer
 * point into x, y and z.
 */
#include "world/customer_calls.h"

#include "world/customer.h"

float CustomerAlpha(const Customer& customer) {
    return customer.GetAlpha();
}

int32_t RenderCustomerOnStreet(Customer& customer, uint32_t time, IDirect3DDevice8* device) {
    return customer.Render(static_cast<int32_t>(time), device);
}

int32_t RenderCustomerInObject(Customer& customer, const D3DXVECTOR3& at, uint32_t time,
                               IDirect3DDevice8* device) {
    return customer.RenderInObject(at.x, at.y, at.z, static_cast<int32_t>(time), device);
}

int32_t HitTestCustomerOnStreet(Customer& customer) {
    return customer.HitTest();
}

int32_t HitTestCustomerInObject(Customer& customer, const D3DXVECTOR3& at) {
    return customer.HitTestInObject(at.x, at.y, at.z);
}
