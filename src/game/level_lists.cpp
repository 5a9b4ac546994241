/*
 * Turns the bytes of the level list files into vectors and back, and pulls single values out of
 * ini text. Each list is written as a 32-bit count followed by its items. The index and point
 * readers stop when the data ends, even if the count promised more, so a short file gives a
 * shorter list instead of a failure. Each writer emits the layout its reader expects.
 */
#include "game/level_lists.h"

#include <strings.h>

#include "game/record_io.h"
#include "platform/byte_io.h"
#include "platform/os.h"

using record_io::ReadInto;

// Starts at 0, kNumberFormatPlain, so numbers have no digit grouping until this is set.
int32_t g_numberFormat = 0;

std::vector<std::string> ReadTextListFile(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    return record_io::ReadStringList(r);
}

std::vector<uint8_t> WriteTextListFile(const std::vector<std::string>& texts) {
    ByteWriter w;
    record_io::WriteStringList(w, texts);
    return std::move(w.Bytes());
}

namespace {
std::vector<int32_t> ReadIndexes(ByteReader& r) {
    std::vector<int32_t> list;
    int32_t count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        int32_t v = 0;
        ReadInto(r, v);
        list.push_back(v);
    }
    return list;
}

void WriteIndexes(ByteWriter& w, const std::vector<int32_t>& list) {
    w.I32(static_cast<int32_t>(list.size()));
    for (int32_t v : list) w.I32(v);
}
}  // namespace

// Each record holds three index lists in a fixed order: character types, object types, then
// environment images. WriteIdleLoadFile writes them in that same order.
std::vector<IdleLoadRecord> ReadIdleLoadFile(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    std::vector<IdleLoadRecord> records;
    int32_t count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        IdleLoadRecord record;
        record.characterTypes_ = ReadIndexes(r);
        record.objectTypes_ = ReadIndexes(r);
        record.envImages_ = ReadIndexes(r);
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<uint8_t> WriteIdleLoadFile(const std::vector<IdleLoadRecord>& records) {
    ByteWriter w;
    w.I32(static_cast<int32_t>(records.size()));
    for (const IdleLoadRecord& record : records) {
        WriteIndexes(w, record.characterTypes_);
        WriteIndexes(w, record.objectTypes_);
        WriteIndexes(w, record.envImages_);
    }
    return std::move(w.Bytes());
}

// The layout is start x and y, a count, then x and y for each point. `points` is emptied even when
// the file holds none.
void ReadMapPointFile(const uint8_t* data, size_t size, GridPoint& start, std::vector<GridPoint>& points) {
    ByteReader r(data, size);
    ReadInto(r, start.x);
    ReadInto(r, start.y);
    points.clear();
    int32_t count = record_io::ReadCount(r);
    for (int32_t i = 0; i < count && !r.AtEnd(); ++i) {
        GridPoint p;  // (10, 10)
        ReadInto(r, p.x);
        ReadInto(r, p.y);
        points.push_back(p);
    }
}

std::vector<uint8_t> WriteMapPointFile(const GridPoint& start, const std::vector<GridPoint>& points) {
    ByteWriter w;
    w.I32(start.x);
    w.I32(start.y);
    w.I32(static_cast<int32_t>(points.size()));
    for (const GridPoint& p : points) {
        w.I32(p.x);
        w.I32(p.y);
    }
    return std::move(w.Bytes());
}

bool IsSafeLayoutName(const std::string& name) {
    return os::StaysInProgramFolder(name);
}

namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

// Lines are read one at a time. A "[name]" line decides whether the following keys count; its name
// is trimmed, and when "]" is missing the rest of the line is used. The first matching key wins,
// and a pair of matching quotes is removed, so `Name = "Ann"` gives Ann.
std::string IniValue(const uint8_t* data, size_t size, const std::string& section, const std::string& key) {
    std::string text(reinterpret_cast<const char*>(data), size);
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            std::string name =
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = strcasecmp(name.c_str(), section.c_str()) == 0;
            continue;
        }
        if (!inSection) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (strcasecmp(Trim(line.substr(0, eq)).c_str(), key.c_str()) != 0) continue;
        std::string value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (value.size() > 255) value.resize(255);
        return value;
    }
    return "";
}

// The running value is held at 2^31 while digits are read, so long inputs cannot overflow.
// "-99999999999" gives -2147483648 and "99999999999" gives 2147483647, and a lone sign gives 0.
int32_t AtoiLike(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) value = 2147483648LL;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}
