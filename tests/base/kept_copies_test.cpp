// Keeping a damaged file beside itself: under the first free name, once for the same bytes, and never over
// a file that appears under a name between the look and the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_problems.h"
#include "platform/os.h"
#include "temp_folder.h"

namespace {

class KeptCopies : public testing::Test {
protected:
    void SetUp() override {
        os::SetProgramFolderForTest(folder_.Path());
        os::ForgetListings();
        folder_.Put(kSave, kDamaged);
    }
    void TearDown() override {
        SetKeptCopyHookForTest(nullptr);
        os::SetProgramFolderForTest("");
        os::ForgetListings();
    }

    static constexpr const char* kSave = "saves/ann_free_0.qvn";
    const std::string kDamaged = std::string("damaged\0shop", 12);
    TempFolder folder_;
};

}  // namespace

TEST_F(KeptCopies, AFileThatAppearsUnderTheNameBeforeTheCopyIsNeverReplaced) {
    const std::vector<std::string> names = KeptCopyNames(kSave);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), std::string(kSave) + ".bak");
    EXPECT_EQ(names.back(), std::string(kSave) + ".5.bak");
    int looks = 0;
    SetKeptCopyHookForTest([&](const std::string& name) {
        ++looks;
        if (name == names[0]) folder_.Put(name, "another game's copy");  // came there after the look
    });
    const KeptCopy kept = KeepDamagedCopy(kSave);
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(kept.outcome, KeepOutcome::kKept);
    EXPECT_EQ(kept.name, names[1]);
    EXPECT_EQ(folder_.Get(names[0]), "another game's copy");
    EXPECT_EQ(folder_.Get(names[1]), kDamaged);

    // The same bytes again: kept once.
    const KeptCopy again = KeepDamagedCopy(kSave);
    EXPECT_EQ(again.outcome, KeepOutcome::kAlreadyKept);
    EXPECT_EQ(again.name, names[1]);
    EXPECT_TRUE(again.Kept());
    EXPECT_EQ(looks, 2) << "no name looked for";
}

// Only a regular file of its own holding the same bytes counts as kept: a link in a copy's place (to the file
// itself, or to a copy) and a second name of the file are left as they are, and the copy goes to the next
// name.
TEST_F(KeptCopies, ALinkOrASecondNameInACopysPlaceIsNoCopy) {
    const std::vector<std::string> names = KeptCopyNames(kSave);
    const std::string save = folder_ / kSave;
    const std::string first = folder_ / names[0];
    folder_.Put("elsewhere/copy", kDamaged);
    const struct {
        const char* what;
        void (*put)(const std::string& save, const std::string& copy, const std::string& elsewhere);
    } cases[] = {
        {"a link to the file", [](const std::string& file, const std::string& copy,
                                  const std::string&) { std::filesystem::create_symlink(file, copy); }},
        {"a link to a copy elsewhere",
         [](const std::string&, const std::string& copy, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, copy);
         }},
        {"a second name of the file",
         [](const std::string& file, const std::string& copy, const std::string&) {
             std::filesystem::create_hard_link(file, copy);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : names) std::filesystem::remove(folder_ / name);
        c.put(save, first, folder_ / "elsewhere/copy");
        const auto firstType = std::filesystem::symlink_status(first).type();
        os::ForgetListings();
        const KeptCopy kept = KeepDamagedCopy(kSave);
        EXPECT_EQ(kept.outcome, KeepOutcome::kKept);
        EXPECT_EQ(kept.name, names[1]);
        EXPECT_EQ(std::filesystem::symlink_status(first).type(), firstType) << "left as it was";
        // The copy holds the bytes even once the file is replaced (as a save replaces it) or written over.
        std::filesystem::remove(save);
        folder_.Put(kSave, "the next save");
        EXPECT_EQ(folder_.Get(names[1]), kDamaged);
        folder_.Put(kSave, kDamaged);
    }
}

TEST_F(KeptCopies, WhenEveryNameIsTakenNoneIsTouched) {
    const std::vector<std::string> names = KeptCopyNames(kSave);
    // Taken before the look, or each one just after it.
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "taken before" : "taken after the look");
        for (const std::string& name : names) std::filesystem::remove(folder_ / name);
        os::ForgetListings();
        if (before)
            for (const std::string& name : names) folder_.Put(name, "older " + name);
        else
            SetKeptCopyHookForTest([&](const std::string& name) { folder_.Put(name, "older " + name); });
        const KeptCopy kept = KeepDamagedCopy(kSave);
        SetKeptCopyHookForTest(nullptr);
        EXPECT_EQ(kept.outcome, KeepOutcome::kAllNamesTaken);
        EXPECT_FALSE(kept.Kept());
        for (const std::string& name : names) EXPECT_EQ(folder_.Get(name), "older " + name);
        EXPECT_EQ(folder_.Get(kSave), kDamaged);
    }
}

TEST_F(KeptCopies, WhatCannotBeKeptSaysWhy) {
    std::filesystem::remove(folder_ / kSave);
    os::ForgetListings();
    const KeptCopy gone = KeepDamagedCopy(kSave);
    EXPECT_EQ(gone.outcome, KeepOutcome::kCannotRead);
    EXPECT_EQ(gone.whyNot, "No such file or directory");

    ASSERT_EQ(mkfifo((folder_ / kSave).c_str(), 0644), 0);
    os::ForgetListings();
    EXPECT_EQ(KeepDamagedCopy(kSave).outcome, KeepOutcome::kCannotRead);
    EXPECT_FALSE(std::filesystem::exists(folder_ / (std::string(kSave) + ".bak")));
}

// A helper that cannot make its folder stops the run, rather than working in the current or a real folder.
TEST(TempFolderDeathTest, NoTemporaryFolderStopsTheRun) {
    // The system's temporary folder missing, and one in which no folder can be made (root included).
    for (const char* system : {"/nonexistent-quindle-folder", "/proc"}) {
        SCOPED_TRACE(system);
        EXPECT_DEATH(
            {
                setenv("TMPDIR", system, 1);
                MakeTempFolderOrStop("quindle_test_");
            },
            "No temporary folder could be made as [^ ]*quindle_test_");
    }
}

// A file the helper cannot write stops the test that asked for it, rather than leaving the folder without it.
TEST(TempFolder, APutThatCannotWriteThrows) {
    TempFolder folder;
    folder.Put("file", "a regular file");
    EXPECT_THROW(folder.Put("file/inside", "x"), std::runtime_error);
    EXPECT_EQ(folder.Get("file"), "a regular file");
}
