// Names looked up without regard to ASCII case (a-z match A-Z, nothing else changes) in constant time, each
// naming the index it was first filed with: a later index under the same name is not kept, so a look-up
// finds the first registration, as the first-letter lists of the managers and the archive always did.
//
// An open-addressed table of hashes and indexes with the upper-cased names side by side in one block, so a
// look-up touches a slot and a name and copies nothing, however many names there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameIndex {
public:
    // Files `index` under `name` unless the name is filed already; false then.
    bool Add(std::string_view name, int32_t index);
    // The index first filed under the name, -1 when there is none (and for an empty name).
    int32_t Find(std::string_view name) const;
    void Clear();
    void Reserve(size_t names);
    size_t Size() const { return count_; }

private:
    struct Slot {
        uint32_t hash = 0;
        int32_t index = -1;  // -1: empty
        uint32_t nameAt = 0;
        uint32_t nameLength = 0;
    };

    static uint32_t HashOf(std::string_view name);
    bool NameAtIs(const Slot& slot, std::string_view name) const;
    size_t SlotOf(std::string_view name, uint32_t hash) const;  // the name's slot or the empty one ending it
    void Grow(size_t slots);

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::string names_;        // every filed name, upper-cased, one after another
    size_t count_ = 0;
};
