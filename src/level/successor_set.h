// A set of whole numbers below a fixed bound that answers "the smallest member at or above v" (and "the
// largest at or below v") in a few word operations: a tree of 64-bit words in which each bit of a level says
// whether the word below it holds any member. All levels live in one block, the leaves first. The words are
// zeroed once; clearing members one by one keeps a large set cheap to reuse.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class SuccessorSet {
public:
    SuccessorSet() = default;
    // Members are below `bound` (rounded up to whole words).
    explicit SuccessorSet(uint32_t bound) { Reset(bound); }
    // The levels point into the block: moving keeps them, copying would not.
    SuccessorSet(const SuccessorSet&) = delete;
    SuccessorSet& operator=(const SuccessorSet&) = delete;
    SuccessorSet(SuccessorSet&&) = default;
    SuccessorSet& operator=(SuccessorSet&&) = default;

    // Empties the set and makes room for members below `bound`.
    void Reset(uint32_t bound) {
        size_t total = 0;
        size_t sizes[kMaxDepth] = {};
        uint64_t words = (static_cast<uint64_t>(bound) + 63) / 64;
        depth_ = 0;
        for (;;) {
            sizes[depth_++] = words == 0 ? 1 : static_cast<size_t>(words);
            total += sizes[depth_ - 1];
            if (words <= 1) break;
            words = (words + 63) / 64;
        }
        words_.assign(total, 0);
        size_t at = 0;
        for (int32_t d = 0; d < depth_; ++d) {
            level_[d] = words_.data() + at;
            levelWords_[d] = sizes[d];
            at += sizes[d];
        }
        bound_ = static_cast<uint32_t>(levelWords_[0] * 64);
    }

    uint32_t Bound() const { return bound_; }

    void Insert(uint32_t key) {
        // Mostly the leaf word holds a member already, and the levels above know of it.
        uint64_t& leaf = level_[0][key >> 6];
        const uint64_t was = leaf;
        leaf = was | uint64_t{1} << (key & 63);
        if (was != 0) return;
        for (int32_t d = 1; d < depth_; ++d) {
            key >>= 6;
            uint64_t& word = level_[d][key >> 6];
            const uint64_t above = word;
            word = above | uint64_t{1} << (key & 63);
            if (above != 0) return;
        }
    }

    void Erase(uint32_t key) { EraseIf(key, true); }

    // Erases `key` when `erase` holds, with no branch on it (a member that stays keeps its leaf word
    // non-empty, so the levels above are looked at only when the word empties).
    void EraseIf(uint32_t key, bool erase) {
        uint64_t& leaf = level_[0][key >> 6];
        leaf &= ~(uint64_t{erase} << (key & 63));
        if (leaf != 0) return;
        for (int32_t d = 1; d < depth_; ++d) {
            key >>= 6;
            uint64_t& word = level_[d][key >> 6];
            word &= ~(uint64_t{1} << (key & 63));
            if (word != 0) return;
        }
    }

    // Erases the member `key`, the smallest of the set, when `erase` holds (with no branch on it), and returns
    // the smallest member left when it shares the key's leaf word: `key` itself when it stays, else the next
    // member, or -1 when the next, if any, lies further up.
    int64_t EraseSmallestIf(uint32_t key, bool erase) {
        uint64_t& word = level_[0][key >> 6];
        const uint64_t rest = word & ~(uint64_t{erase} << (key & 63));
        word = rest;
        if (rest == 0) [[unlikely]] {
            Erase(key);  // the levels above learn of it
            return -1;
        }
        return static_cast<int64_t>((key & ~63u) | static_cast<uint32_t>(std::countr_zero(rest)));
    }

    bool Contains(uint32_t key) const { return (level_[0][key >> 6] >> (key & 63)) & 1; }

    // The smallest member at or above `key`, or -1.
    int64_t Successor(uint32_t key) const {
        if (key >= bound_) return -1;
        // Most questions are answered by the leaf word itself.
        const uint64_t leaf = level_[0][key >> 6] & (~uint64_t{0} << (key & 63));
        if (leaf != 0)
            return static_cast<int64_t>((key & ~63u) | static_cast<uint32_t>(std::countr_zero(leaf)));
        int32_t depth = 0;
        uint64_t index = key;
        for (;;) {
            const uint64_t w = index >> 6;
            if (w >= levelWords_[depth]) return -1;
            const uint64_t bits = level_[depth][w] & (~uint64_t{0} << (index & 63));
            if (bits != 0) {
                index = (w << 6) | static_cast<uint64_t>(std::countr_zero(bits));
                break;
            }
            if (depth + 1 == depth_) return -1;
            ++depth;
            index = w + 1;
        }
        while (depth > 0) {
            --depth;
            index = (index << 6) | static_cast<uint64_t>(std::countr_zero(level_[depth][index]));
        }
        return static_cast<int64_t>(index);
    }

    // The largest member at or below `key`, or -1.
    int64_t Predecessor(uint32_t key) const {
        if (key >= bound_) key = bound_ - 1;
        int32_t depth = 0;
        uint64_t index = key;
        for (;;) {
            const uint64_t w = index >> 6;
            const uint64_t bits = level_[depth][w] & (~uint64_t{0} >> (63 - (index & 63)));
            if (bits != 0) {
                index = (w << 6) | static_cast<uint64_t>(63 - std::countl_zero(bits));
                break;
            }
            if (w == 0 || depth + 1 == depth_) return -1;
            ++depth;
            index = w - 1;
        }
        while (depth > 0) {
            --depth;
            index = (index << 6) | static_cast<uint64_t>(63 - std::countl_zero(level_[depth][index]));
        }
        return static_cast<int64_t>(index);
    }

private:
    // 64^6 words cover every 32-bit key.
    static constexpr int32_t kMaxDepth = 6;
    std::vector<uint64_t> words_;
    uint64_t* level_[kMaxDepth] = {};
    size_t levelWords_[kMaxDepth] = {};
    int32_t depth_ = 0;
    uint32_t bound_ = 0;
};
