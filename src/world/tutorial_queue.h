// The tutorial steps of a level, which gate the player's actions and can slow the clock.
//
// Empty so far: an empty queue allows every action and leaves the clock's pace alone.
#pragma once

#include <cstdint>

class TutorialQueue {
public:
    TutorialQueue() = default;
    virtual ~TutorialQueue() = default;
    TutorialQueue(const TutorialQueue&) = delete;
    TutorialQueue& operator=(const TutorialQueue&) = delete;

    int32_t GetStepCount() const { return 0; }
    // Factor on the pace of the clock and of the doors.
    float GetTimeFactor() const { return 1.0f; }
};
