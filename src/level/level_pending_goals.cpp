// Answers of operations that other work fills, as an empty level gives them until it lands.
#include "level/level.h"
#include "world/customer.h"

int32_t Level::ResetPlacement() {
    return 0;
}
