// Field helpers shared by the catalogue and player-data readers and writers.
//
// A field the file cannot supply keeps the value it had before the read; a count that the bytes left
// cannot hold only reads what the file does hold (loops stop at the end of the bytes). Either way the reader
// is marked overrun, so a file that ends before its last field reads as cut wherever it ends.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_io.h"

namespace record_io {

// Reads a 32-bit word into `field` only when four bytes are left; otherwise the field keeps its value and
// the reader is left at its end, marked overrun.
inline bool ReadInto(ByteReader& r, int32_t& field) {
    if (r.Remaining() < 4) return r.Skip(4);  // past the end: false, the reader at its end and overrun
    field = r.I32();
    return true;
}

inline bool ReadInto(ByteReader& r, float& field) {
    if (r.Remaining() < 4) return r.Skip(4);
    field = r.F32();
    return true;
}

// The ranges the catalogue's records share: a time in the level's clock units, a factor or weight, and the
// opacity factor of a highlight pass.
constexpr float kMaxRecordTime = 10000.0f;
constexpr float kMaxRecordFactor = 1000.0f;
constexpr float kMaxHighlightStrength = 4.0f;

// A number the running game only makes sense of inside [low, high] (a time, a speed, a chance, a size):
// a value outside it reads as the nearer end (an infinity too), and NaN reads as `fallback`, the value the
// field held before, which is inside. Sets `changed` when the value read is not the value kept.
inline float HeldInRange(float value, float low, float high, float fallback, bool* changed) {
    const float held = std::isnan(value) ? fallback : value < low ? low : value > high ? high : value;
    if (changed && !(held == value)) *changed = true;
    return held;
}

// The next number held to [low, high], NaN reading as `value`; a number that had to change is noted on the
// reader.
inline float ReadHeld(ByteReader& r, float low, float high, float value) {
    bool changed = false;
    const float held = HeldInRange(r.F32(), low, high, value, &changed);
    if (changed) r.NoteBadValue();
    return held;
}

// Reads such a number into `field`. Like ReadInto, the field keeps its value when the file ends first.
inline bool ReadInRange(ByteReader& r, float& field, float low, float high) {
    if (r.Remaining() < 4) return ReadInto(r, field);
    field = ReadHeld(r, low, high, field);
    return true;
}

inline bool ReadInRange(ByteReader& r, int32_t& field, int32_t low, int32_t high) {
    int32_t word = field;
    if (!ReadInto(r, word)) return false;
    if (word < low || word > high) r.NoteBadValue();
    field = word < low ? low : word > high ? high : word;
    return true;
}

// A flag word the format defines as 0 or 1: any other non-zero value reads as 1 and is noted on the reader.
// Like ReadInto, the field keeps its value when the file ends first.
inline bool ReadFlag(ByteReader& r, int32_t& field) {
    int32_t word = field;
    if (!ReadInto(r, word)) return false;
    if (word != 0 && word != 1) r.NoteBadValue();
    field = word != 0 ? 1 : 0;
    return true;
}

// A count word; 0 when the file ends before it, and a negative count reads as no entries.
inline int32_t ReadCount(ByteReader& r) {
    int32_t count = 0;
    ReadInto(r, count);
    return count > 0 ? count : 0;
}

// A string field: length <= 0 is no string (empty). A string cut by the end of the file keeps what is there.
inline std::string ReadString(ByteReader& r) {
    return r.String();
}

// A string list: entries of length <= 0 are dropped, or kept as empty strings when `keepEmpty`.
inline std::vector<std::string> ReadStringList(ByteReader& r, bool keepEmpty = false) {
    std::vector<std::string> list;
    int32_t count = ReadCount(r);
    for (int32_t i = 0; r.HoldsEntry(i, count); ++i) {
        std::string s = r.String();
        if (!s.empty() || keepEmpty) list.push_back(std::move(s));
    }
    return list;
}

inline void WriteStringList(ByteWriter& w, const std::vector<std::string>& list) {
    w.I32(static_cast<int32_t>(list.size()));
    for (const std::string& s : list) w.String(s);
}

inline void WriteZeros(ByteWriter& w, int words) {
    for (int i = 0; i < words; ++i) w.U32(0);
}

}  // namespace record_io
