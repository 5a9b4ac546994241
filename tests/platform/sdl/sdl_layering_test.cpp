/*
 * Walks each regular file under src, skips paths starting with src/platform/sdl, and fails once
 * per line holding both #include and <SDL or "SDL, naming the file and the line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// SDL stays inside platform/sdl: the game and the rest of the platform build and test without it.
TEST(SdlLayering, NoSdlHeaderOutsideThePlatformSdlFolder) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(QUINDLE_SOURCE_DIR) / "src";
    const fs::path sdlDir = src / "platform" / "sdl";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        // rfind from position 0 can only match at the start, so this checks whether the path
        // string begins with the sdl folder's path.
        if (path.string().rfind(sdlDir.string(), 0) == 0) continue;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const bool includesSdl =
                line.find("#include") != std::string::npos &&
                (line.find("<SDL") != std::string::npos || line.find("\"SDL") != std::string::npos);
            EXPECT_FALSE(includesSdl) << path << ": " << line;
        }
    }
}
