// The level list files: layout names, addresses and names, idle-load records and world-map points, plus
// the two settings of options.ini. Readers take the file's bytes; writers give them (the data tool).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t g_maxCampaignLevels = 100;
constexpr int32_t g_maxFreeLevels = 10;
// Digit-group separator of displayed numbers: none, a point, a comma, or (any other value) a blank.
extern int32_t g_numberFormat;
constexpr int32_t kNumberFormatPlain = 0;
constexpr int32_t kNumberFormatPoints = 1;
constexpr int32_t kNumberFormatCommas = 2;

struct GridPoint {
    int32_t x = 10;
    int32_t y = 10;
    bool operator==(const GridPoint&) const = default;
};

class IdleLoadRecord {
public:
    IdleLoadRecord() {
        characterTypes_.reserve(10);
        objectTypes_.reserve(50);
        envImages_.reserve(50);
    }
    virtual ~IdleLoadRecord() = default;
    std::vector<int32_t> characterTypes_;
    std::vector<int32_t> objectTypes_;
    std::vector<int32_t> envImages_;
};

// A list of texts: entries of length <= 0 are dropped, so later entries move up.
std::vector<std::string> ReadTextListFile(const uint8_t* data, size_t size);
std::vector<uint8_t> WriteTextListFile(const std::vector<std::string>& texts);

std::vector<IdleLoadRecord> ReadIdleLoadFile(const uint8_t* data, size_t size);
std::vector<uint8_t> WriteIdleLoadFile(const std::vector<IdleLoadRecord>& records);

// Reads the start point (fields the file lacks keep their value) and replaces `points`; every point
// starts at (10, 10) before its values are read.
void ReadMapPointFile(const uint8_t* data, size_t size, GridPoint& start, std::vector<GridPoint>& points);
std::vector<uint8_t> WriteMapPointFile(const GridPoint& start, const std::vector<GridPoint>& points);

// A layout name is opened as "<name>.qvn" below the program folder; names that would leave it (absolute
// paths, drive letters, ".." parts) are refused.
bool IsSafeLayoutName(const std::string& name);

// The value of `key` in `section` of ini text, found without regard to case and trimmed, at most 255
// characters; "" when missing.
std::string IniValue(const uint8_t* data, size_t size, const std::string& section, const std::string& key);
// The C runtime's atoi: optional blanks and sign, then digits; 0 without leading digits. Saturates.
int32_t AtoiLike(const std::string& text);
