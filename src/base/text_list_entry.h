// One record of the text table text_list.dat: a single text (kind 0) or a list of strings (any other kind).
#pragma once

#include <optional>
#include <string>
#include <vector>

class ByteReader;
class ByteWriter;

class TextListEntry {
public:
    TextListEntry() { strings.reserve(2); }
    virtual ~TextListEntry() = default;

    // Replaces the contents with the next record. False when the record is cut short or holds a count that
    // the bytes left cannot hold; the entry is then incomplete and must not be used.
    bool Read(ByteReader& reader);
    void Write(ByteWriter& writer) const;

    int id = -1;
    int kind = 0;
    std::optional<std::string> key;    // no value for a length of 0
    std::optional<std::string> text;   // no value for a length of 0
    std::vector<std::string> strings;  // empty strings are never kept
};
