// One entry of a day's arrival schedule: who comes and when.
//
// Only what the level's object and its street need so far; the rest of the schedule arrives with its own
// work.
#pragma once

class CustomerArrival {
public:
    CustomerArrival() = default;
    virtual ~CustomerArrival() = default;
    CustomerArrival(const CustomerArrival&) = delete;
    CustomerArrival& operator=(const CustomerArrival&) = delete;
};
