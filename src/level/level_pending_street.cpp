// Stand-ins for what the hover and drawing passes ask of a customer before the customer's drawing exists:
// they answer as for a plain, always visible customer that draws and hits nothing.
#include "world/customer.h"
#include "world/customer_calls.h"

float CustomerAlpha(const Customer& /*customer*/) {
    return 1.0f;
}

int32_t RenderCustomerOnStreet(Customer& /*customer*/, uint32_t /*time*/, IDirect3DDevice8* /*device*/) {
    return 0;
}

int32_t RenderCustomerInObject(Customer& /*customer*/, const D3DXVECTOR3& /*at*/, uint32_t /*time*/,
                               IDirect3DDevice8* /*device*/) {
    return 0;
}

int32_t HitTestCustomerOnStreet(Customer& /*customer*/) {
    return 0;
}

int32_t HitTestCustomerInObject(Customer& /*customer*/, const D3DXVECTOR3& /*at*/) {
    return 0;
}
