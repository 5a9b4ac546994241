// What the player reads when a save fails: whose file it is, where, why, what became of the file already
// there, what to do when no copy of a damaged file can be kept, and whether the game goes on or closes; the
// game's own words converted from Windows-1252, the path as the system gives it; and each failure of a file
// said in a box once a run, until a save of that file works again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/file_problems.h"
#include "platform/os.h"
#include "said_to_player.h"
#include "temp_folder.h"

namespace {

using Kind = SaveFailure::Kind;

class SaveMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A program folder whose path is UTF-8 already, as a home folder "zoë" is.
        home_ = temp_ / "zo\xC3\xAB";
        std::filesystem::create_directories(home_ + "/saves");
        temp_.Put("zo\xC3\xAB/saves/there.qvn", "a shop");
        os::SetProgramFolderForTest(home_);
        os::ForgetListings();
    }
    void TearDown() override {
        os::SetProgramFolderForTest("");
        os::ForgetListings();
    }

    TempFolder temp_;
    std::string home_;
};

TEST_F(SaveMessagesTest, EachCaseSaysWhatIsTrue) {
    // "Zoë" as the game's name entry writes it, in Windows-1252.
    const std::string whose = "Zo\xEB's free-play shop";
    const std::string head = "Zo\xC3\xAB's free-play shop could not be saved to " + home_ + "/saves/";
    const struct {
        const char* what;
        const char* name;
        SaveFailure failure;
        bool closing;
        std::string said;
    } cases[] = {
        {"mid-game", "saves/there.qvn", {Kind::kNotWritten, "No space left on device"}, false,
         head + "there.qvn: No space left on device. The file already there is left as it was; the game goes on."},
        {"at closing", "saves/there.qvn", {Kind::kNotWritten, "No space left on device"}, true,
         head + "there.qvn: No space left on device. The file already there is left as it was; the game closes "
                "without this save."},
        {"no file there", "saves/new.qvn", {Kind::kNotWritten, "Not a directory"}, false,
         head + "new.qvn: Not a directory. Nothing was written there; the game goes on."},
        {"a folder there", "saves", {Kind::kNotWritten, "Is a directory"}, false,
         "Zo\xC3\xAB's free-play shop could not be saved to " + home_ +
             "/saves: Is a directory. What stands there is left as it was; the game goes on."},
        {"a file that cannot be read", "saves/there.qvn", {Kind::kUnreadable, ""}, false,
         head + "there.qvn: the file already there cannot be read, so no copy of it can be kept before it is "
                "replaced. It is left as it was; the game goes on."},
        {"all kept names taken", "saves/there.qvn", {Kind::kNoCopyKept, ""}, false,
         head + "there.qvn: the file already there is damaged, and it is replaced only once a copy of it is kept. "
                "Every name for a copy beside it is taken: there.qvn.bak, there.qvn.2.bak, there.qvn.3.bak, "
                "there.qvn.4.bak and there.qvn.5.bak. Moving one of those files out of the folder frees its name "
                "for the copy. Until then the file is left as it was; the game goes on."},
        {"a copy that cannot be written", "saves/there.qvn", {Kind::kNoCopyKept, "Read-only file system"}, true,
         head + "there.qvn: the file already there is damaged, and it is replaced only once a copy of it is kept. "
                "No copy of it could be written: Read-only file system. Until then the file is left as it was; "
                "the game closes without this save."},
        {"mid-game, a copy that cannot be written", "saves/there.qvn", {Kind::kNoCopyKept, "Read-only file system"},
         false,
         head + "there.qvn: the file already there is damaged, and it is replaced only once a copy of it is kept. "
                "No copy of it could be written: Read-only file system. The next save tries again. Until then the "
                "file is left as it was; the game goes on."},
        {"a folder where the file should be", "saves", {Kind::kUnreadable, ""}, false,
         "Zo\xC3\xAB's free-play shop could not be saved to " + home_ +
             "/saves: what stands there is a folder, not a file, so no copy of it can be kept before it is "
             "replaced. It is left as it was; the game goes on."},
        {"a file found unreadable at the start", "saves/there.qvn",
         {Kind::kUnreadable, "cannot be read: Input/output error"}, true,
         head + "there.qvn: what stood there at the start (it cannot be read: Input/output error) is left as it "
                "is, and this run's progress is not saved over it; the game closes without this save."},
    };
    for (const auto& c : cases) {
        std::optional<ClosingSaves> closing;
        if (c.closing) closing.emplace();
        EXPECT_EQ(SaveFailedMessage(whose, c.name, c.failure), c.said) << c.what;
    }
}

// The box and the line on standard error say the same words; a repeat of the same failure of the same file
// reaches standard error only, also when it comes as the game closes; another failure or another file has a
// box of its own; a save that works clears its file's failures, and only its file's.
TEST_F(SaveMessagesTest, AFailureOfAFileIsSaidInABoxOnceUntilASaveOfItWorks) {
    const SaveFailure full{Kind::kNotWritten, "No space left on device"};
    const SaveFailure readOnly{Kind::kNotWritten, "Read-only file system"};
    const std::string progress = "The players' progress";
    SaidToPlayer said;
    SaySaveFailed(progress, "settings.dat", full);
    ASSERT_EQ(said.Boxes().size(), 1u);
    const std::string first = said.Boxes()[0];
    SaySaveFailed(progress, "settings.dat", full);
    std::string atClosing;
    {
        const ClosingSaves closing;
        SaySaveFailed(progress, "settings.dat", full);
        atClosing = SaveFailedMessage(progress, "settings.dat", full);
    }
    EXPECT_EQ(said.Boxes().size(), 1u) << "repeats";
    SaySaveFailed(progress, "settings.dat", readOnly);
    EXPECT_EQ(said.Boxes().size(), 2u) << "another failure";
    SaySaveFailed("ann's free-play shop", "saves/there.qvn", full);
    EXPECT_EQ(said.Boxes().size(), 3u) << "another file";

    ForgetFailuresOf("saves/there.qvn");
    SaySaveFailed(progress, "settings.dat", full);
    EXPECT_EQ(said.Boxes().size(), 3u) << "another file's save cleared nothing of this one";
    ForgetFailuresOf("settings.dat");
    SaySaveFailed(progress, "settings.dat", full);
    ASSERT_EQ(said.Boxes().size(), 4u) << "said again after a save that worked";
    EXPECT_EQ(said.Boxes()[3], first);

    const std::string& err = said.StandardError();
    const std::string line = "Quindle: " + first + "\n";
    size_t lines = 0;
    for (size_t at = err.find(line); at != std::string::npos; at = err.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 4u) << "every time, box or not:\n" << err;
    EXPECT_NE(err.find("Quindle: " + atClosing + "\n"), std::string::npos) << err;
}

}  // namespace
