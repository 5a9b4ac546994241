#include "level/successor_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>

#include "platform/random.h"

namespace {

int64_t Above(const std::set<uint32_t>& set, uint32_t key) {
    const auto it = set.lower_bound(key);
    return it == set.end() ? -1 : static_cast<int64_t>(*it);
}

int64_t Below(const std::set<uint32_t>& set, uint32_t key) {
    const auto it = set.upper_bound(key);
    return it == set.begin() ? -1 : static_cast<int64_t>(*std::prev(it));
}

// Random inserts and erases over bounds of one to four levels; every answer is checked against std::set,
// with keys and questions crowded into a few words so that empty and full words both occur.
TEST(SuccessorSet, AnswersAsAnOrderedSetDoes) {
    SRand(7);
    for (const uint32_t bound : {1u, 64u, 65u, 4096u, 4097u, 300000u}) {
        SuccessorSet set(bound);
        std::set<uint32_t> reference;
        const uint32_t spread = set.Bound() < 512 ? set.Bound() : 512;
        for (int32_t i = 0; i < 4000; ++i) {
            const auto base = static_cast<uint32_t>(Rand() % 4) * (set.Bound() / 4);
            const uint32_t key = (base + static_cast<uint32_t>(Rand()) % spread) % set.Bound();
            if (Rand() % 3 != 0) {
                set.Insert(key);
                reference.insert(key);
            } else {
                set.Erase(key);
                reference.erase(key);
            }
            const uint32_t ask = (base + static_cast<uint32_t>(Rand()) % spread) % set.Bound();
            ASSERT_EQ(set.Successor(ask), Above(reference, ask)) << "bound " << bound << " ask " << ask;
            ASSERT_EQ(set.Predecessor(ask), Below(reference, ask)) << "bound " << bound << " ask " << ask;
            ASSERT_EQ(set.Contains(ask), reference.count(ask) == 1);
        }
        // Past the bound: no successor, and the predecessor of the last key.
        EXPECT_EQ(set.Successor(set.Bound()), -1);
        EXPECT_EQ(set.Predecessor(set.Bound() + 5), Below(reference, set.Bound() - 1));
    }
}

}  // namespace
