// A set of whole numbers below a fixed bound that answers "the smallest member at or above v" (and "the
// largest at or below v") in a few word operations: a tree of 64-bit words in which each bit of a level says whether the word below it holds any
// member. The words are zeroed once; clearing members one by one keeps a large set cheap to reuse.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class SuccessorSet {
public:
    // Members are below `bound` (rounded up to whole words).
    explicit SuccessorSet(uint32_t bound) {
        uint32_t words = (bound + 63) / 64;
        for (;;) {
            levels_.emplace_back(words == 0 ? 1 : words, 0);
            if (words <= 1) break;
            words = (words + 63) / 64;
        }
        bound_ = static_cast<uint32_t>(levels_[0].size() * 64);
    }

    uint32_t Bound() const { return bound_; }

    void Insert(uint32_t key) {
        for (auto& level : levels_) {
            uint64_t& word = level[key >> 6];
            const bool wasEmpty = word == 0;
            word |= uint64_t{1} << (key & 63);
            if (!wasEmpty) return;
            key >>= 6;
        }
    }

    void Erase(uint32_t key) {
        for (auto& level : levels_) {
            uint64_t& word = level[key >> 6];
            word &= ~(uint64_t{1} << (key & 63));
            if (word != 0) return;
            key >>= 6;
        }
    }

    bool Contains(uint32_t key) const { return (levels_[0][key >> 6] >> (key & 63)) & 1; }

    // The smallest member at or above `key`, or -1.
    int64_t Successor(uint32_t key) const {
        if (key >= bound_) return -1;
        size_t depth = 0;
        uint64_t index = key;
        for (;;) {
            const std::vector<uint64_t>& level = levels_[depth];
            const uint64_t w = index >> 6;
            if (w >= level.size()) return -1;
            const uint64_t bits = level[w] & (~uint64_t{0} << (index & 63));
            if (bits != 0) {
                index = (w << 6) | static_cast<uint64_t>(std::countr_zero(bits));
                break;
            }
            if (depth + 1 == levels_.size()) return -1;
            ++depth;
            index = w + 1;
        }
        while (depth > 0) {
            --depth;
            index = (index << 6) | static_cast<uint64_t>(std::countr_zero(levels_[depth][index]));
        }
        return static_cast<int64_t>(index);
    }

    // The largest member at or below `key`, or -1.
    int64_t Predecessor(uint32_t key) const {
        if (key >= bound_) key = bound_ - 1;
        size_t depth = 0;
        uint64_t index = key;
        for (;;) {
            const std::vector<uint64_t>& level = levels_[depth];
            const uint64_t w = index >> 6;
            const uint64_t bits = level[w] & (~uint64_t{0} >> (63 - (index & 63)));
            if (bits != 0) {
                index = (w << 6) | static_cast<uint64_t>(63 - std::countl_zero(bits));
                break;
            }
            if (w == 0 || depth + 1 == levels_.size()) return -1;
            ++depth;
            index = w - 1;
        }
        while (depth > 0) {
            --depth;
            index = (index << 6) | static_cast<uint64_t>(63 - std::countl_zero(levels_[depth][index]));
        }
        return static_cast<int64_t>(index);
    }

private:
    std::vector<std::vector<uint64_t>> levels_;
    uint32_t bound_ = 0;
};
