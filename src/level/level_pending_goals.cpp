// Answers of operations that other work fills, as an empty level gives them until it lands.
#include "level/level.h"
#include "world/customer.h"

const char* Level::TooltipSeparatorLine() {
    return "\x01";
}

int32_t Level::IsDemandCategory(int32_t category) const {
    switch (category) {
        case 8:
        case 13:
        case 20:
        case 24:
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 37:
            return 1;
        default:
            return 0;
    }
}

int32_t Level::ResetPlacement() {
    return 0;
}
