/*
 * Checks the platform layer that provides Windows-style calls on this system: the tick and
 * performance clocks with their test hooks, how the program folder is found, file name lookup that
 * ignores case, writes through a temporary file, folder, temp-file and delete helpers, INI reading
 * and the message box hook. Each test that changes shared state (a hook, the program folder
 * override or QUINDLE_HOME) puts it back before it ends. OsFilesTest points the program folder at
 * a fresh TempFolder, so lookups run against a tree the test knows.
 */
#include "platform/os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

namespace {

// The hook starts 16 below the top of 32 bits, so adding 0x20 gives 0x1_00000010, which truncates
// to 0x10. After nullptr clears the hook, the real clock must read at least 1 and must not go
// backwards between two reads.
TEST(OsClock, TickHookReplacesTheClockAndNullRestoresIt) {
    uint32_t fake = 0xFFFFFFF0u;
    os::SetTickHook([&] { return fake; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    fake += 0x20;  // wraps like the 32-bit tick
    EXPECT_EQ(GetTickCount(), 0x10u);
    os::SetTickHook(nullptr);
    uint32_t a = GetTickCount();
    uint32_t b = GetTickCount();
    EXPECT_GE(a, 1u);
    EXPECT_GE(b, a);
}

// The frequency is fixed at 1e9, so counter values are nanoseconds. The hook's value is passed
// through unchanged, and a null output pointer makes the call return false.
TEST(OsClock, PerformanceCounterInNanoseconds) {
    int64_t freq = 0, t = 0;
    EXPECT_TRUE(QueryPerformanceFrequency(&freq));
    EXPECT_EQ(freq, 1000000000);
    os::SetPerformanceCounterHook([] { return int64_t{123456789}; });
    EXPECT_TRUE(QueryPerformanceCounter(&t));
    EXPECT_EQ(t, 123456789);
    os::SetPerformanceCounterHook(nullptr);
    int64_t t1 = 0, t2 = 0;
    QueryPerformanceCounter(&t1);
    QueryPerformanceCounter(&t2);
    EXPECT_GE(t2, t1);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

// With the override cleared and QUINDLE_HOME unset, ProgramFolder falls back to the folder of the
// running executable. The value is copied into savedValue because the pointer from getenv may not
// survive the setenv and unsetenv calls below.
TEST(OsFolder, EnvironmentOverridesTheExecutableFolder) {
    os::SetProgramFolderForTest("");
    const char* saved = std::getenv("QUINDLE_HOME");
    std::string savedValue = saved ? saved : "";
    unsetenv("QUINDLE_HOME");
    EXPECT_EQ(os::ProgramFolder(), std::filesystem::canonical("/proc/self/exe").parent_path().string());

    struct Case {
        const char* env;
        std::string expected;
    };
    // A trailing slash is dropped. A relative value is taken against the working folder, so "data"
    // becomes current_path()/"data".
    const Case cases[] = {{"/opt/shop/", "/opt/shop"},
                          {"/opt/shop", "/opt/shop"},
                          {"data", (std::filesystem::current_path() / "data").string()}};
    for (const Case& c : cases) {
        setenv("QUINDLE_HOME", c.env, 1);
        EXPECT_EQ(os::ProgramFolder(), c.expected) << c.env;
    }
    // The override wins over QUINDLE_HOME, which is still "data" from the last case, and it also
    // loses its trailing slash.
    os::SetProgramFolderForTest("/tmp/override/");
    EXPECT_EQ(os::ProgramFolder(), "/tmp/override");
    os::SetProgramFolderForTest("");
    if (saved)
        setenv("QUINDLE_HOME", savedValue.c_str(), 1);
    else
        unsetenv("QUINDLE_HOME");
}

// Each test gets its own program folder. It holds mixed-case names at several depths, a.txt and
// A.TXT that differ only in case, and an empty Saves folder. TearDown clears the override so later
// tests see the real folder.
class OsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetProgramFolderForTest(dir_.Path());
        dir_.Put("font05_MM00.png", "f");
        dir_.Put("sound/X.WAV", "w");
        dir_.Put("Data/Sub/file.DAT", "d");
        dir_.Put("a.txt", "lower");
        dir_.Put("A.TXT", "upper");
        dir_.Put("Settings.DAT", "old");
        std::filesystem::create_directories(dir_ / "Saves");
    }
    void TearDown() override { os::SetProgramFolderForTest(""); }

    TempFolder dir_;
};

// Backslashes, slashes, doubled separators and "." parts are all accepted, and each part is
// matched on disk regardless of case. The lookup fails when any part is missing or when a file is
// used as a folder. An empty name gives the folder itself, and an absolute path inside the folder
// is resolved the same way.
TEST_F(OsFilesTest, ResolvesEveryComponentWithoutRegardToCase) {
    struct Case {
        std::string name;
        std::optional<std::string> expected;  // relative to the folder
    };
    const Case cases[] = {
        {"FONT05_mm00.PNG", "font05_MM00.png"},
        {"sound\\x.wav", "sound/X.WAV"},
        {"SOUND/x.WAV", "sound/X.WAV"},
        {"data\\sub\\FILE.dat", "Data/Sub/file.DAT"},
        {"data\\\\sub\\.\\file.dat", "Data/Sub/file.DAT"},
        {"a.txt", "a.txt"},  // an exact match wins over a case-only match
        {"A.TXT", "A.TXT"},
        {"saves", "Saves"},
        {"missing.png", std::nullopt},
        {"sound\\missing.wav", std::nullopt},
        {"font05_mm00.png\\inside", std::nullopt},
        {"nofolder\\x.wav", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = os::ResolveFile(c.name);
        if (!c.expected) {
            EXPECT_FALSE(got.has_value()) << c.name << " -> " << got.value_or("");
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_EQ(*got, dir_ / *c.expected) << c.name;
    }
    EXPECT_EQ(os::ResolveFile(""), dir_.Path());
    EXPECT_EQ(os::ResolveFile(dir_ / "SOUND\\x.wav"), dir_ / "sound/X.WAV");
}

// Empty, absolute, drive or colon names and any whole ".." part are refused. A ".." inside a
// longer part, as in "..dots.png" and "x..", is allowed. The last case is 6 bytes with a NUL after
// "a", so a reader that stopped at the NUL would see only "a".
TEST(OsNames, OnlyRelativeNamesWithoutParentPartsStayInTheProgramFolder) {
    const struct {
        std::string_view name;
        bool stays;
    } cases[] = {
        {"sound\\buy.wav", true},
        {"a/./b.ogg", true},
        {"..dots.png", true},
        {"x..", true},
        {"", false},
        {"..", false},
        {"..\\secret.txt", false},
        {"fonts/../../x.png", false},
        {"sound\\..", false},
        {"/etc/passwd", false},
        {"\\share\\x", false},
        {"C:\\x.wav", false},
        {"a:b", false},
        {std::string_view("a\0/../b", 6), false},
    };
    for (const auto& c : cases) EXPECT_EQ(os::StaysInProgramFolder(c.name), c.stays) << c.name;
}

// A failed lookup must not be remembered: files created afterwards are found, and a removed file
// stops being found.
TEST_F(OsFilesTest, SeesFilesMadeBehindItsBack) {
    ASSERT_FALSE(os::ResolveFile("late.txt").has_value());
    ASSERT_FALSE(os::ResolveFile("sound/LATE.wav").has_value());
    dir_.Put("LATE.TXT", "x");
    dir_.Put("sound/late.WAV", "x");
    EXPECT_EQ(os::ResolveFile("late.txt"), dir_ / "LATE.TXT");
    EXPECT_EQ(os::ResolveFile("sound/LATE.wav"), dir_ / "sound/late.WAV");
    std::filesystem::remove(dir_ / "LATE.TXT");
    EXPECT_FALSE(os::ResolveFile("late.txt").has_value());
}

// Each existing part takes its spelling on disk (settings.dat becomes Settings.DAT, SOUND becomes
// sound). Parts that do not exist keep the caller's spelling.
TEST_F(OsFilesTest, PathForWriteReusesWhatExists) {
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {"settings.dat", "Settings.DAT"},
        {"saves\\Anna_3.qvn", "Saves/Anna_3.qvn"},
        {"SOUND\\new.wav", "sound/new.wav"},
        {"nope\\deeper\\x.txt", "nope/deeper/x.txt"},
        {"log.txt", "log.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(os::PathForWrite(c.name), dir_ / c.expected) << c.name;
}

TEST_F(OsFilesTest, AtomicWritesReplaceOrLeaveTheOldFile) {
    std::vector<uint8_t> bytes = {'n', 'e', 'w', 0, 1};
    std::string target = os::PathForWrite("settings.dat");
    ASSERT_TRUE(os::WriteFileAtomic(target, bytes));
    EXPECT_EQ(os::ReadFile(target, os::kDataFileReadLimit), bytes);
    std::vector<uint8_t> empty;
    ASSERT_TRUE(os::WriteFileAtomic(dir_ / "empty.bin", empty));
    EXPECT_EQ(os::ReadFile(dir_ / "empty.bin", os::kDataFileReadLimit), empty);
    EXPECT_EQ(os::ResolveFile("EMPTY.BIN"), dir_ / "empty.bin");  // our own write is seen at once

    // A folder in the way: the rename fails, the folder stays and no temporary file is left behind.
    EXPECT_FALSE(os::WriteFileAtomic(dir_ / "Saves", bytes));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "Saves"));
    // A missing parent folder also fails, because the write creates no folders.
    EXPECT_FALSE(os::WriteFileAtomic(dir_ / "nofolder/x.bin", bytes));
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        ++files;
    }
    // The eight entries are font05_MM00.png, a.txt, A.TXT, Settings.DAT, empty.bin and the sound,
    // Data and Saves folders. Any other entry would be a leftover from a failed write.
    EXPECT_EQ(files, 8u);
    EXPECT_FALSE(os::ReadFile(dir_ / "missing", os::kDataFileReadLimit).has_value());
}

// CreateFolder succeeds on an existing folder but fails when a file has that name or the parent is
// missing. MakeTempFile returns distinct real files named folder/prefix…, or "" for a missing
// folder. A second DeleteFile of the same file fails.
TEST_F(OsFilesTest, FoldersTempFilesAndDeletes) {
    std::string saves = dir_ / "Saves";
    EXPECT_TRUE(os::CreateFolder(saves));  // already there
    EXPECT_TRUE(os::CreateFolder(dir_ / "fresh"));
    EXPECT_EQ(os::ResolveFile("FRESH"), dir_ / "fresh");
    EXPECT_FALSE(os::CreateFolder(dir_ / "a.txt"));
    EXPECT_FALSE(os::CreateFolder(dir_ / "no/such"));

    std::string t1 = os::MakeTempFile(dir_.Path(), "ru");
    std::string t2 = os::MakeTempFile(dir_.Path(), "ru");
    ASSERT_FALSE(t1.empty());
    EXPECT_NE(t1, t2);
    EXPECT_EQ(t1.rfind(dir_ / "ru", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(t1));
    EXPECT_EQ(os::MakeTempFile(dir_ / "no/such", "ru"), "");

    EXPECT_TRUE(os::DeleteFile(t1));
    EXPECT_FALSE(os::DeleteFile(t1));
    EXPECT_FALSE(std::filesystem::exists(t1));
    EXPECT_TRUE(os::DeleteFile(*os::ResolveFile("font05_mm00.png")));
    EXPECT_FALSE(os::ResolveFile("FONT05_MM00.PNG").has_value());
}

// The INI text has a UTF-8 byte order mark, CRLF line ends, comments, quotes and padding, a
// 300-character value, and a repeated key. The Options section opens again later with different
// case, a bare LF and no final newline.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text =
            "\xEF\xBB\xBF; options of the shop\r\n"
            "[Options]\r\n"
            "Text type index = 2 \r\n"
            "Sound pan factor(0-100)=  \"75\"  \r\n"
            "Quoted='single'\r\n"
            "Mismatch=\"abc'\r\n"
            "Inner=a \"b\" c\r\n"
            "Empty=\r\n"
            "NoValue\r\n"
            "Long=" +
            std::string(300, 'x') +
            "\r\n"
            "  ;Commented=5\r\n"
            "Twice=first\r\n"
            "Twice=second\r\n"
            "[ other ]\r\n"
            "Key=other value\r\n"
            "[OPTIONS]\n"
            "Later=9";
        dir_.Put("options.ini", text);
        path_ = dir_ / "options.ini";
    }

    TempFolder dir_;
    std::string path_;
};

// Section and key names match regardless of case, and spaces around keys and values are trimmed.
// Only a matching pair of outer quotes is removed. Values are cut to 255 characters and comment
// lines are skipped. The first of two equal keys wins, and a section opened again is still
// searched. The default loses its trailing spaces and, for a missing file, is also cut to 255.
TEST_F(IniTest, ReadsLikeTheWindowsReader) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        std::string expected;
    };
    const Case cases[] = {
        {"Options", "Text type index", "", "2"},
        {"options", "TEXT TYPE INDEX", "d", "2"},
        {"Options", "Sound pan factor(0-100)", "", "75"},
        {"Options", "Quoted", "", "single"},
        {"Options", "Mismatch", "", "\"abc'"},
        {"Options", "Inner", "", "a \"b\" c"},
        {"Options", "Empty", "dflt", ""},
        {"Options", "NoValue", "dflt", ""},
        {"Options", "Long", "", std::string(255, 'x')},
        {"Options", "Commented", "dflt", "dflt"},
        {"Options", ";Commented", "dflt", "dflt"},
        {"Options", "Twice", "", "first"},
        {"Other", "key", "", "other value"},
        {"Options", "Later", "", "9"},
        {"Options", "Key", "dflt", "dflt"},
        {"Options", "Missing", "dflt  ", "dflt"},
        {"Options", "Missing", "", ""},
        {"Nowhere", "Text type index", "none", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::GetPrivateProfileString(c.section, c.key, c.def, path_), c.expected)
            << "[" << c.section << "] " << c.key;
    EXPECT_EQ(os::GetPrivateProfileString("Options", "Text type index", "gone", dir_ / "missing.ini"),
              "gone");
    EXPECT_EQ(os::GetPrivateProfileString("Options", "Text type index", std::string(300, 'd'),
                                          dir_ / "missing.ini"),
              std::string(255, 'd'));
}

// The handler receives the title and text in place of a real box. The user name varies by machine,
// so only the absence of NUL bytes is checked.
TEST(OsMisc, MessageBoxHandlerAndUserName) {
    std::vector<std::string> shown;
    os::SetMessageBoxHandler(
        [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
    os::ShowMessageBox("Quindle", "Can't start");
    os::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Quindle|Can't start"});
    std::string user = os::UserName();
    EXPECT_EQ(user.find('\0'), std::string::npos);
}

}  // namespace
