// A visual effect over the street (rising texts, sparkles); the level owns its effects.
//
// Only what the level's object and its street need so far; the rest of the effect arrives with its own work.
#pragma once

class Effect {
public:
    Effect() = default;
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
};
