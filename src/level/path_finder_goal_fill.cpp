// The fill of the goal's part of the map, which ends a search whose goal the start cannot reach.
#include <bit>
#include <cstdint>

#include "level/path_finder.h"

// Kept out of the search loop: it runs once in kPathClockInterval expansions.
[[gnu::noinline]] bool PathFinder::GoalWalledOff() {
    const uint8_t* const map = map_;
    const int32_t blocked = blockedValue_;
    if (goalFill_ == GoalFill::kWaiting) {
        goalFill_ = GoalFill::kFilling;
        const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        fillSeen_.assign((cells + 63) / 64, 0);
        fillStack_.clear();
        fillSeen_[static_cast<size_t>(goalIndex_) >> 6] |= uint64_t{1} << (goalIndex_ & 63);
        fillStack_.push_back(goalIndex_);
    }
    uint64_t* const seen = fillSeen_.data();
    for (uint32_t left = kGoalFillStep; left != 0; --left) {
        if (fillStack_.empty()) {
            goalFill_ = GoalFill::kOff;
            return true;
        }
        const int32_t here = fillStack_.back();
        fillStack_.pop_back();
        const int32_t y = RowOf(here);
        const int32_t x = here - y * width_;
        const PlainMoves& moves = plainMoves_[plainTableOfParity_[y & 1]];
        for (uint32_t inside = InsideMoves(moves, x, y); inside != 0; inside &= inside - 1) {
            const int32_t index = here + moves.offset[std::countr_zero(inside)];
            uint64_t& word = seen[static_cast<size_t>(index) >> 6];
            const uint64_t bit = uint64_t{1} << (index & 63);
            if ((word & bit) != 0 || map[index] == blocked) continue;
            if (index == startIndex_) {
                // The goal is in the start's part: the search goes on alone.
                goalFill_ = GoalFill::kOff;
                return false;
            }
            word |= bit;
            fillStack_.push_back(index);
        }
    }
    return false;
}
