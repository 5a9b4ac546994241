// Bounded little-endian reading and writing of the game's data files.
//
// Every reader of a file goes through ByteReader: it never reads past the end, and it answers whether a
// count of records of a given size can still be held by the bytes that are left, so a damaged file can
// never make a reader allocate or loop past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit ByteReader(std::span<const uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}

    size_t Size() const { return size_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    // True once any read asked for more bytes than were left.
    bool Overrun() const { return overrun_; }
    // A reader that finds a value its format does not allow (and reads it as an allowed one) notes it here,
    // so whoever asked for the read can tell that the bytes did not read back as they were.
    void NoteBadValue() { badValue_ = true; }
    bool HadBadValue() const { return badValue_; }

    // Whether entry `i` of a list of `count` entries is still to be read: true while i < count and bytes are
    // left. An entry the list names past the end of the bytes marks the reader overrun, as reading it would,
    // so a list cut at an entry's end reads as cut too.
    bool HoldsEntry(int64_t i, int64_t count) {
        if (i >= count) return false;
        if (!AtEnd()) return true;
        overrun_ = true;
        return false;
    }

    // True when `count` records of `recordSize` bytes each fit in what is left.
    bool CanHold(uint64_t count, uint64_t recordSize) const {
        if (recordSize == 0) return true;
        return count <= Remaining() / recordSize;
    }

    // Copies up to n bytes; the part past the end reads as zeros. Returns the bytes really read.
    size_t Read(void* out, size_t n) {
        size_t got = n <= Remaining() ? n : Remaining();
        if (got) std::memcpy(out, data_ + pos_, got);
        if (got < n) {
            std::memset(static_cast<uint8_t*>(out) + got, 0, n - got);
            overrun_ = true;
        }
        pos_ += got;
        return got;
    }

    bool Skip(size_t n) {
        if (n > Remaining()) {
            pos_ = size_;
            overrun_ = true;
            return false;
        }
        pos_ += n;
        return true;
    }
    void Seek(size_t pos) { pos_ = pos <= size_ ? pos : size_; }

    uint8_t U8() {
        uint8_t b = 0;
        Read(&b, 1);
        return b;
    }
    uint16_t U16() {
        uint8_t b[2] = {};
        Read(b, 2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    uint32_t U32() {
        uint8_t b[4] = {};
        Read(b, 4);
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }

    // A string stored as a signed 32-bit length and that many bytes. A length of 0 or less is no string;
    // a length larger than what is left reads what is left and marks the reader overrun.
    std::string String() {
        int32_t len = I32();
        if (len <= 0) return {};
        size_t n = static_cast<size_t>(len) <= Remaining() ? static_cast<size_t>(len) : Remaining();
        if (n < static_cast<size_t>(len)) overrun_ = true;
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool overrun_ = false;
    bool badValue_ = false;
};

class ByteWriter {
public:
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }
    size_t Size() const { return bytes_.size(); }

    void Write(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        U32(u);
    }
    // Length-prefixed string; an empty string is written with length 0.
    void String(const std::string& s) {
        I32(static_cast<int32_t>(s.size()));
        Write(s.data(), s.size());
    }

private:
    std::vector<uint8_t> bytes_;
};
