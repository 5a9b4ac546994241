// One advisor hint: its type, the ids it names, its target and its timers. The level owns its hints.
#pragma once

#include <cstdint>
#include <vector>

// The twelve kinds of advisor hint.
enum AdvisorHintType : int32_t {
    kHintRestock = 1,          // devices ran empty
    kHintMissingGoods = 2,     // customers want goods the shop lacks
    kHintMissingCellUse = 3,   // the same for a cell-use object
    kHintImpulse = 4,          // unhappy customers would like an impulse object
    kHintDecoration = 5,       // decorations raise the shop class
    kHintSecondDevice = 6,     // a long queue: a second device of the type
    kHintUpgrade = 7,          // a dearer type of a placed object is affordable
    kHintMissingCategory = 8,  // the shop lacks a demanded category it can afford
    kHintSellToAfford = 9,     // selling objects would pay for a missing category
    kHintFiller = 10,          // the advisor has nothing to say
    kHintRotate = 11,          // objects can be rotated
    kHintGoals = 12,           // the goals are still open
};

// The build menu's tab that holds the decorations, which the decoration hint points at.
constexpr int32_t kDecorationTab = 2;

class AdvisorHint {
public:
    AdvisorHint() { ids.reserve(10); }
    virtual ~AdvisorHint() = default;
    AdvisorHint(const AdvisorHint&) = delete;
    AdvisorHint& operator=(const AdvisorHint&) = delete;

    // Copies what the blink predicates read: type, ids and target.
    void CopyShownFrom(const AdvisorHint& other) {
        type = other.type;
        ids = other.ids;
        target = other.target;
    }

    int32_t type = 0;
    std::vector<int32_t> ids;   // device, customer or object type ids, by type
    float delay = 0.0f;         // seconds of game time before it may show
    float remaining = 0.0f;     // display time left while shown
    float total = 0.0f;         // display time given when its text was built
    int32_t priority = 0;       // higher first in the pending list
    int32_t target = -1;        // object type id, or device id for type 6
    int32_t secondTarget = -1;  // a second object type id (types 8 and 9)
};
