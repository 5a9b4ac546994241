// Every include in src/ points down the layers (or stays in its own layer), as the libraries link. The
// build itself refuses most upward includes at link time; this test names the file and the include even
// when the header alone would have compiled.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A layer: the folders of src/ it holds and the layers it may include, itself always allowed.
struct Layer {
    std::string_view name;
    std::vector<std::string_view> folders;
    std::vector<std::string_view> below;  // every layer reachable through its links
};

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        {.name = "platform", .folders = {"platform"}, .below = {}},
        {.name = "platform_sdl", .folders = {"platform/sdl"}, .below = {"platform"}},
        {.name = "base", .folders = {"base"}, .below = {"platform"}},
        {.name = "render", .folders = {"render"}, .below = {"base", "platform"}},
        {.name = "graphics", .folders = {"graphics"}, .below = {"render", "base", "platform"}},
        {.name = "gui", .folders = {"gui"}, .below = {"graphics", "render", "base", "platform"}},
        {.name = "audio", .folders = {"audio"}, .below = {"base", "platform"}},
        {.name = "scene3d", .folders = {"scene3d"}, .below = {"graphics", "render", "base", "platform"}},
        {.name = "game",
         .folders = {"game"},
         .below = {"gui", "audio", "graphics", "render", "base", "platform"}},
        {.name = "level",
         .folders = {"level", "world"},
         .below = {"game", "gui", "audio", "graphics", "render", "base", "platform"}},
        {.name = "menus",
         .folders = {"menus"},
         .below = {"level", "game", "gui", "audio", "graphics", "render", "base", "platform"}},
        {.name = "loader",
         .folders = {"loader"},
         .below = {"menus", "level", "game", "gui", "audio", "graphics", "render", "base", "platform"}},
        {.name = "app",
         .folders = {"app"},
         .below = {"loader", "menus", "level", "game", "gui", "audio", "scene3d", "graphics", "render", "base",
                   "platform"}},
        {.name = "main",
         .folders = {""},
         .below = {"app", "loader", "menus", "level", "game", "gui", "audio", "scene3d", "graphics", "render",
                   "base", "platform", "platform_sdl"}},
    };
    return layers;
}

// The layer of a path relative to src/ ("game/game.h", "main.cpp"): the one with the longest folder prefix.
const Layer* LayerOf(std::string_view path) {
    const Layer* best = nullptr;
    size_t bestLength = 0;
    for (const Layer& layer : Layers()) {
        for (std::string_view folder : layer.folders) {
            const bool matches = folder.empty() ? path.find('/') == std::string_view::npos
                                                : path.size() > folder.size() && path.starts_with(folder) &&
                                                      path[folder.size()] == '/';
            if (matches && (best == nullptr || folder.size() >= bestLength)) {
                best = &layer;
                bestLength = folder.size();
            }
        }
    }
    return best;
}

// The quoted path of an #include line, or nothing for a system include or another line.
std::optional<std::string> IncludedPath(std::string_view line) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || !line.substr(hash).starts_with("#include")) return std::nullopt;
    const size_t open = line.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(open + 1, close - open - 1));
}

// Why a file of src/ may not include a path, or an empty text when it may. Includes that name no layer
// (a neighbour header in the same folder) are allowed.
std::string UpwardInclude(std::string_view file, std::string_view included) {
    const Layer* from = LayerOf(file);
    const Layer* to = LayerOf(included);
    if (from == nullptr || to == nullptr || from == to) return {};
    if (std::find(from->below.begin(), from->below.end(), to->name) != from->below.end()) return {};
    return std::string(file) + " (" + std::string(from->name) + ") includes \"" + std::string(included) +
           "\" (" + std::string(to->name) + ")";
}

struct IncludeCase {
    const char* file;
    const char* line;
    bool allowed;
};

constexpr IncludeCase kCases[] = {
    {.file = "game/game.cpp", .line = "#include \"gui/gui_control.h\"", .allowed = true},
    {.file = "game/game.cpp", .line = "#include \"game/game.h\"", .allowed = true},
    {.file = "level/level.cpp", .line = "#include \"world/floor_tile.h\"", .allowed = true},
    {.file = "world/floor_tile.cpp", .line = "#include \"level/level.h\"", .allowed = true},
    {.file = "main.cpp", .line = "#include \"platform/sdl/sdl_window.h\"", .allowed = true},
    {.file = "graphics/texture.cpp", .line = "#include <vector>", .allowed = true},
    {.file = "gui/gui_menu_button.cpp", .line = "#include \"game/game.h\"", .allowed = false},
    {.file = "graphics/texel_fill.h", .line = "  #include \"app/utility.h\"", .allowed = false},
    {.file = "game/game.cpp", .line = "#include \"level/level.h\"", .allowed = false},
    {.file = "game/game.cpp", .line = "#include \"menus/menu_panel.h\"", .allowed = false},
    {.file = "audio/sound_system.cpp", .line = "#include \"gui/gui_control.h\"", .allowed = false},
    {.file = "gui/gui_control.cpp", .line = "#include \"audio/sound_system.h\"", .allowed = false},
    {.file = "platform/os.cpp", .line = "#include \"platform/sdl/sdl_window.h\"", .allowed = false},
    {.file = "app/game_app.cpp", .line = "#include \"platform/sdl/sdl_window.h\"", .allowed = false},
    {.file = "base/utility.cpp", .line = "#include \"render/camera.h\"", .allowed = false},
};

TEST(Layering, TheRuleTellsDownwardFromUpwardIncludes) {
    for (const IncludeCase& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        std::optional<std::string> included = IncludedPath(c.line);
        const std::string why = included ? UpwardInclude(c.file, *included) : std::string();
        EXPECT_EQ(why.empty(), c.allowed) << why;
    }
}

TEST(Layering, NoFileOfTheGameIncludesALayerAboveIt) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(QUINDLE_SOURCE_DIR) / "src";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        ASSERT_NE(LayerOf(relative), nullptr) << relative << " lies in no layer";
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (std::optional<std::string> included = IncludedPath(line)) {
                EXPECT_EQ(UpwardInclude(relative, *included), "");
            }
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
