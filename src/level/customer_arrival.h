// One entry of a day's arrival schedule: from which clock value a customer of which type arrives, and
// the category it wishes for first. The schedule is consumed from its front, so it lists entries in time
// order.
#pragma once

#include <cstdint>

class CustomerArrival {
public:
    CustomerArrival() = default;
    virtual ~CustomerArrival() = default;
    CustomerArrival(const CustomerArrival&) = default;
    CustomerArrival& operator=(const CustomerArrival&) = default;

    int32_t wishCategory = -1;  // -1 none
    float time = 0.0f;
    int32_t characterType = 0;
};
