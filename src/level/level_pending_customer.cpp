// What the customers ask of the level whose real answer lands with the customer drawing.
// Until then every customer can be selected.
#include "level/level.h"

int32_t Level::IsCustomerSelectable() const {
    return 1;
}


