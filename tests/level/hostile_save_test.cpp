// A saved shop that would hold the game up or eat its memory: a named pipe or a link to an endless device in
// its place is refused at once, and a save followed by 300 MB of zeros is kept without being read whole.
// The suite runs under a time limit (its name starts with "Hostile"), so a read that waits fails it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_problems.h"
#include "level/level_start_support.h"
#include "said_to_player.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kFreeSave = "saves/ann_free_0.qvn";

long PeakMemoryKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

class HostileShopSaves : public LevelStartTest {
protected:
    // A free-play shop started from its own layout: its size.
    std::pair<int32_t, int32_t> StartOwnFreePlayShop() {
        g_freePlayMode = 1;
        player_->freePlaySlot_ = 0;
        level_->Start();
        return {level_->GetColumns(), level_->GetRows()};
    }
};

TEST_F(HostileShopSaves, APipeOrAnEndlessDeviceInASavesPlaceIsRefusedAtOnceAndLeftInPlace) {
    const auto own = StartOwnFreePlayShop();
    ASSERT_GT(own.first, 0);
    const std::filesystem::path file = folder_ / kFreeSave;
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a link to /dev/zero");
        std::filesystem::remove(file);
        if (pipe)
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink("/dev/zero", file);
        os::ForgetListings();

        SaidToPlayer said;
        level_->Start();  // "Continue"
        EXPECT_EQ(std::make_pair(level_->GetColumns(), level_->GetRows()), own) << "the level's own shop";
        EXPECT_EQ(level_->SaveFreePlayShop(), E_FAIL);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(),
                  pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
        for (const std::string& name : KeptCopyNames(kFreeSave))
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder_ / name))) << name;
        ASSERT_FALSE(said.Boxes().empty());
        EXPECT_THAT(said.Boxes()[0], HasSubstr("ann's free-play shop could not be read: " + (folder_ / kFreeSave) +
                                               " cannot be opened."));
    }
}

TEST_F(HostileShopSaves, AHugeDamagedSaveIsKeptWithoutBeingReadWhole) {
    constexpr uintmax_t kZeros = uintmax_t{300} << 20;
    const auto own = StartOwnFreePlayShop();
    ASSERT_EQ(level_->SaveFreePlayShop(), 0);
    const std::filesystem::path file = folder_ / kFreeSave;
    const std::string save = folder_.Get(kFreeSave);
    ASSERT_FALSE(save.empty());
    std::filesystem::resize_file(file, save.size() + kZeros);  // zeros that take no disk
    os::ForgetListings();

    const long peakBefore = PeakMemoryKib();
    SaidToPlayer said;
    level_->Start();  // "Continue"
    EXPECT_LT(PeakMemoryKib() - peakBefore, 100L * 1024) << "KiB more at the peak";
    EXPECT_EQ(std::make_pair(level_->GetColumns(), level_->GetRows()), own) << "the level's own shop";
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_THAT(said.Boxes()[0], HasSubstr(" is damaged. A copy of it is kept as " + (folder_ / kFreeSave) +
                                           ".bak."));

    // The copy is the damaged file byte for byte: the save, then the zeros (read here in pieces).
    const std::filesystem::path copy = folder_ / (std::string(kFreeSave) + ".bak");
    ASSERT_EQ(std::filesystem::file_size(copy), save.size() + kZeros);
    std::ifstream in(copy, std::ios::binary);
    std::string head(save.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, save);
    std::vector<char> piece(1 << 20);
    const std::vector<char> none(piece.size(), 0);
    uintmax_t zeros = 0;
    for (std::streamsize n; (n = in.read(piece.data(), static_cast<std::streamsize>(piece.size())).gcount()) > 0;) {
        if (std::memcmp(piece.data(), none.data(), static_cast<size_t>(n)) != 0) break;
        zeros += static_cast<uintmax_t>(n);
    }
    EXPECT_EQ(zeros, kZeros);
}
