// One advisor hint: its type, the ids it names and its timers.
//
// Only what the level's object and its street need so far; the rest of the advisor arrives with its own work.
#pragma once

class AdvisorHint {
public:
    AdvisorHint() = default;
    virtual ~AdvisorHint() = default;
    AdvisorHint(const AdvisorHint&) = delete;
    AdvisorHint& operator=(const AdvisorHint&) = delete;
};
