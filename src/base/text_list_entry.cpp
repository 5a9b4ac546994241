#include "base/text_list_entry.h"

#include "platform/byte_io.h"

namespace {

// A length-prefixed string; a length of 0 or less is no string. False when the bytes run out.
bool ReadText(ByteReader& reader, std::optional<std::string>& out) {
    out.reset();
    if (!reader.CanHold(1, 4)) return false;
    int32_t length = reader.I32();
    if (length <= 0) return true;
    if (static_cast<uint32_t>(length) > reader.Remaining()) return false;
    std::string s(static_cast<size_t>(length), '\0');
    reader.Read(s.data(), s.size());
    out = std::move(s);
    return true;
}

void WriteText(ByteWriter& writer, const std::optional<std::string>& s) {
    if (!s || s->empty()) {
        writer.I32(0);
        return;
    }
    writer.String(*s);
}

}  // namespace

bool TextListEntry::Read(ByteReader& reader) {
    key.reset();
    text.reset();
    strings.clear();
    if (!ReadText(reader, key) || !ReadText(reader, text)) return false;
    if (!reader.CanHold(1, 4)) return false;
    int32_t count = reader.I32();
    // Every string needs at least its 4-byte length, and the id and the kind follow.
    if (count > 0 && !reader.CanHold(static_cast<uint64_t>(count), 4)) return false;
    for (int32_t i = 0; i < count; ++i) {
        std::optional<std::string> s;
        if (!ReadText(reader, s)) return false;
        if (s) strings.push_back(std::move(*s));
    }
    if (!reader.CanHold(2, 4)) return false;
    id = reader.I32();
    kind = reader.I32();
    return true;
}

void TextListEntry::Write(ByteWriter& writer) const {
    WriteText(writer, key);
    WriteText(writer, text);
    writer.I32(static_cast<int32_t>(strings.size()));
    for (const std::string& s : strings) writer.String(s);
    writer.I32(id);
    writer.I32(kind);
}
