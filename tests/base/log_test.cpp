/*
 * Checks the Log writer against log.txt in a temporary program folder. A fixed clock makes every
 * session header the same, and Text reads the whole file back. Write calls return 1 when they
 * write and 0 on a closed log, null text, or an unknown code or format. Open writes a header once
 * per session and appends to earlier sessions, and Close ends each session with a line. The static
 * tables that name error codes, formats and resource types are checked directly, and so is the
 * program-wide log pointer.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os.h"
#include "temp_folder.h"

namespace {

// Packs the four characters with the first in the lowest byte; the fifth array element, the
// terminator, is not used.
constexpr uint32_t FourCC(const char (&s)[5]) {
    return static_cast<uint32_t>(s[0]) | (static_cast<uint32_t>(s[1]) << 8) |
           (static_cast<uint32_t>(s[2]) << 16) | (static_cast<uint32_t>(s[3]) << 24);
}

// Two empty lines, the session line, and the fixed clock's time in day.month.year and
// hour:minute.second form.
const char kHeader[] = "\n\nStart new session\nDate - 05.03.2008     Time - 14:07.09\n";

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open with no path writes log.txt in the program folder; TearDown resets the folder so
        // later tests do not use a removed one.
        os::SetProgramFolderForTest(dir_.Path());
        log_.SetClock([] { return LogTime{2008, 3, 5, 14, 7, 9}; });
    }
    void TearDown() override {
        // Closing here ends the session even when an assertion stopped the test early.
        log_.Close();
        os::SetProgramFolderForTest("");
    }
    std::string Text() const { return dir_.Get("log.txt"); }

    TempFolder dir_;
    Log log_;
};

// A closed log writes nothing and creates no text, yet Close on it still returns 1.
TEST_F(LogTest, ClosedLogWritesNothing) {
    EXPECT_EQ(log_.IsOpen(), 0);
    EXPECT_EQ(log_.WriteString("x"), 0);
    EXPECT_EQ(log_.WriteIntLine(5), 0);
    EXPECT_EQ(log_.WriteError(0), 0);
    EXPECT_EQ(log_.WriteSurfaceDesc(1, 2, 21, 3), 0);
    EXPECT_EQ(log_.WriteNewline(), 0);
    EXPECT_EQ(log_.Close(), 1);
    EXPECT_EQ(Text(), "");
}

TEST_F(LogTest, SessionHeaderEntriesAndClose) {
    ASSERT_EQ(log_.Open(), 1);
    EXPECT_EQ(log_.IsOpen(), 1);
    // A second Open while open returns 1 and adds no second header.
    EXPECT_EQ(log_.Open(), 1);  // no second header
    EXPECT_EQ(log_.WriteString(nullptr), 0);
    EXPECT_EQ(log_.WriteString("len="), 1);
    EXPECT_EQ(log_.WriteIntLine(-42), 1);
    // Floats are written with two decimals.
    EXPECT_EQ(log_.WriteFloatLine(2.345f), 1);
    EXPECT_EQ(log_.WriteDateLine(LogTime{1999, 12, 31, 23, 59, 58}), 1);
    EXPECT_EQ(log_.Close(), 1);
    EXPECT_EQ(log_.IsOpen(), 0);
    EXPECT_EQ(Text(),
              std::string(kHeader) + "len=-42\n2.35\nDate - 31.12.1999     Time - 23:59.58\nClose session\n");

    // The next session appends.
    ASSERT_EQ(log_.Open(), 1);
    log_.Close();
    // The second session's header follows the first session's close line.
    EXPECT_EQ(Text(), std::string(kHeader) +
                          "len=-42\n2.35\nDate - 31.12.1999     Time - 23:59.58\nClose session\n" + kHeader +
                          "Close session\n");
}

TEST_F(LogTest, OpenFailsWhereNoFileCanBeMade) {
    // A path in a folder that does not exist fails and leaves the log closed; a later Open with a
    // good path still works.
    EXPECT_EQ(log_.Open((dir_ / "no/such/folder/log.txt").c_str()), 0);
    EXPECT_EQ(log_.IsOpen(), 0);
    ASSERT_EQ(log_.Open((dir_ / "other.txt").c_str()), 1);
    log_.Close();
    EXPECT_EQ(dir_.Get("other.txt"), std::string(kHeader) + "Close session\n");
}

TEST_F(LogTest, ErrorTexts) {
    struct Case {
        int32_t code;
        const char* text;
        int result;
    };
    // Known codes are written as lower-case hex followed by a bracketed text and return 1. The
    // unknown code writes the prefix and an open bracket, ends the line, and returns 0.
    const Case cases[] = {
        {0, "ErrorCode: 0x0 [No error occurred.]", 1},
        {static_cast<int32_t>(0x88760868u),
         "ErrorCode: 0x88760868 [The device is lost and cannot be restored at the current time, so rendering "
         "is not "
         "possible.]",
         1},
        {static_cast<int32_t>(0x88780096u),
         "ErrorCode: 0x88780096 [The buffer memory has been lost and must be restored.]", 1},
        {static_cast<int32_t>(0x80004005u),
         "ErrorCode: 0x80004005 [An undetermined error occurred inside the Direct3D subsystem.]", 1},
        {static_cast<int32_t>(0x8007000Eu),
         "ErrorCode: 0x8007000e [DirectX could not allocate sufficient memory to complete the call.]", 1},
        {0x12ABCD, "ErrorCode: 0x12abcd [", 0},
    };
    ASSERT_EQ(log_.Open(), 1);
    std::string expected = kHeader;
    for (const Case& c : cases) {
        EXPECT_EQ(log_.WriteErrorLine(c.code), c.result) << c.text;
        expected += std::string(c.text) + "\n";
    }
    EXPECT_EQ(Text(), expected);

    // Every known code has a one-sentence text closing the bracket.
    const uint32_t known[] = {0x00000000, 0x0878000A, 0x08780014, 0x88760818, 0x88760819, 0x8876081A,
                              0x8876081B, 0x8876081C, 0x8876081D, 0x8876081E, 0x8876081F, 0x88760821,
                              0x88760822, 0x88760826, 0x88760827, 0x88760866, 0x88760867, 0x88760868,
                              0x88760869, 0x8876086A, 0x8876086B, 0x8876086C, 0x8876017C, 0x8878000A,
                              0x8878001E, 0x88780046, 0x88780064, 0x88780078, 0x88780082, 0x88780096,
                              0x887800A0, 0x887800AA, 0x887800B4, 0x887800BE, 0x88781161, 0x80004001,
                              0x80004002, 0x80004005, 0x80040110, 0x80070005, 0x8007000E, 0x80070057};
    static_assert(sizeof known / sizeof known[0] == 42);
    for (uint32_t code : known) {
        const char* text = Log::ErrorText(static_cast<int32_t>(code));
        ASSERT_NE(text, nullptr) << std::hex << code;
        std::string s = text;
        EXPECT_EQ(s.back(), ']') << std::hex << code;
        EXPECT_EQ(s.find(']'), s.size() - 1) << std::hex << code;
    }
}

TEST_F(LogTest, FormatAndResourceNames) {
    struct Case {
        uint32_t value;
        const char* format;
        const char* resource;
    };
    // One value can name a format, a resource type, both (0x7FFFFFFF) or neither (31 and 8); a
    // missing name is null.
    const Case cases[] = {
        {0, "[Unknown]", nullptr},
        {1, nullptr, "Surface resource"},
        {3, nullptr, "Texture resource"},
        {7, nullptr, "Index buffer resource"},
        {20, "[24-bit R8G8B8]", nullptr},
        {23, "[16-bit R5G6B5]", nullptr},
        {61, "[16-bit L6V5U5(bump-map with luminance)]", nullptr},
        {79, "[32-bit z-buffer with stencil D24X4S4]", nullptr},
        {102, "[32-bit index buffer bit depth]", nullptr},
        {FourCC("UYVY"), "[UYVY format]", nullptr},
        {FourCC("YUY2"), "[YUY2 format]", nullptr},
        {FourCC("DXT1"), "[DXT1 compression texture format]", nullptr},
        {FourCC("DXT5"), "[DXT5 compression texture format]", nullptr},
        {0x7FFFFFFF, "[Not used]", "This value is not used"},
        {31, nullptr, nullptr},
        {8, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* f = Log::FormatName(c.value);
        const char* r = Log::ResourceTypeName(c.value);
        EXPECT_EQ(f ? std::string(f) : "(none)", c.format ? std::string(c.format) : "(none)") << c.value;
        EXPECT_EQ(r ? std::string(r) : "(none)", c.resource ? std::string(c.resource) : "(none)") << c.value;
    }
    ASSERT_EQ(log_.Open(), 1);
    // An unknown format writes nothing and returns 0, as the final text shows.
    EXPECT_EQ(log_.WriteFormatName(31), 0);
    EXPECT_EQ(log_.WriteResourceTypeLine(3), 1);
    // A local struct with Format, Type, Width and Height fields is enough for
    // WriteSurfaceDescLine; format 21 is written as A8R8G8B8.
    struct Desc {
        uint32_t Format;
        uint32_t Type;
        unsigned Width, Height;
    };
    EXPECT_EQ(log_.WriteSurfaceDescLine(Desc{21, 3, 256, 128}), 1);
    EXPECT_EQ(Text(),
              std::string(kHeader) +
                  "Texture resource\n"
                  "SurfaceDesc: Width - 256; Height - 128; Format - [32-bit A8R8G8B8]; ResourceType - "
                  "Texture resource;\n");
}

// Another Log built or destroyed leaves g_log on the program's log, which these tests never open.
TEST(LogGlobal, FirstLogIsTheProgramLog) {
    ASSERT_NE(g_log, nullptr);  // the program's own log exists before any test runs
    Log* program = g_log;
    {
        Log another;
        EXPECT_EQ(g_log, program);
    }
    EXPECT_EQ(g_log, program);
    EXPECT_EQ(g_log->IsOpen(), 0);
}

}  // namespace
