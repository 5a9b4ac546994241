/*
 * Keeps names in an open-addressed table with linear probing. Add hashes the upper-cased name,
 * probes from hash & mask to the name's slot or the first empty one, and appends the upper-cased
 * bytes to names_; Find runs the same probe. Grow doubles the table before an add would fill more
 * than half of it. Clear empties everything, and the next Add starts again at 16 slots.
 */
#include "base/name_index.h"

namespace {

constexpr char UpperAsciiChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr size_t kFirstSlots = 16;

}  // namespace

uint32_t NameIndex::HashOf(std::string_view name) {
    // FNV-1a over the upper-cased bytes, folded to 32 bits.
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(UpperAsciiChar(c));
        hash *= 1099511628211ull;
    }
    // Folding xors the high half into the low half, so all 64 bits of the state affect the low
    // bits that pick the slot.
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// The stored bytes are already upper-cased, so only the probed name is converted; a length
// mismatch rejects before any byte is compared.
bool NameIndex::NameAtIs(const Slot& slot, std::string_view name) const {
    if (slot.nameLength != name.size()) return false;
    const char* stored = names_.data() + slot.nameAt;
    for (size_t i = 0; i < name.size(); ++i)
        if (stored[i] != UpperAsciiChar(name[i])) return false;
    return true;
}

size_t NameIndex::SlotOf(std::string_view name, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    // The wrap by mask needs a power-of-two slot count, and the loop always ends because at most
    // half the slots are ever in use.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.index < 0 || (slot.hash == hash && NameAtIs(slot, name))) return at;
    }
}

// Reinserts by stored hash alone: names_ is untouched, so nameAt and nameLength stay valid, and no
// names are compared since each is filed once.
void NameIndex::Grow(size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    const size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.index < 0) continue;
        size_t at = slot.hash & mask;
        while (slots_[at].index >= 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void NameIndex::Reserve(size_t names) {
    size_t slots = kFirstSlots;
    while (slots / 2 < names) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
}

bool NameIndex::Add(std::string_view name, int32_t index) {
    // Negative indexes are refused because -1 marks an empty slot; the other tests keep offset and
    // length within the 32-bit Slot fields.
    if (index < 0 || name.size() > UINT32_MAX || names_.size() > UINT32_MAX - name.size()) return false;
    // Growing first keeps count_ + 1 at most half the slots: the ninth name in 16 slots doubles
    // the table to 32.
    if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    const uint32_t hash = HashOf(name);
    Slot& slot = slots_[SlotOf(name, hash)];
    // An occupied slot here already holds this name, so the first index stays.
    if (slot.index >= 0) return false;
    slot.hash = hash;
    slot.index = index;
    slot.nameAt = static_cast<uint32_t>(names_.size());
    slot.nameLength = static_cast<uint32_t>(name.size());
    for (char c : name) names_.push_back(UpperAsciiChar(c));
    ++count_;
    return true;
}

int32_t NameIndex::Find(std::string_view name) const {
    // slots_ may be empty when count_ is 0, and SlotOf needs at least one slot.
    if (name.empty() || count_ == 0) return -1;
    return slots_[SlotOf(name, HashOf(name))].index;
}

void NameIndex::Clear() {
    slots_.clear();
    names_.clear();
    count_ = 0;
}
