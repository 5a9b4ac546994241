// Every test runs with the program folder in a temporary folder of its own, so that nothing a test
// writes without naming a folder (settings.dat, log.txt, the saves folder) lands beside the test binary.
// Tests that need a particular folder still set it themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace {

class TemporaryProgramHome : public testing::Environment {
public:
    void SetUp() override {
        path_ = MakeTempFolderOrStop("quindle_home_");
        setenv("QUINDLE_HOME", path_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

[[maybe_unused]] testing::Environment* const g_temporaryProgramHome =
    testing::AddGlobalTestEnvironment(new TemporaryProgramHome);

}  // namespace
