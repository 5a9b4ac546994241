// Small helpers for the image kit's tests: a scratch folder, whole-file reads and writes, and running the
// system's picture converter to make reference files and read them back as raw RGBA.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "temp_folder.h"

namespace image_test {

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The converter binary itself, or empty when it is not installed.
inline std::string ConverterPath() {
    for (const char* candidate : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"}) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

// Runs a shell command and gives its standard output, or nullopt when it fails.
inline std::optional<std::vector<uint8_t>> RunCapture(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
    if (pclose(pipe) != 0) return std::nullopt;
    return out;
}

class ScratchFolder {
public:
    ScratchFolder() : path_(MakeTempFolderOrStop("quindle-image-")) {}
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A small picture with every channel varying, and a stripe of partial alpha when asked.
inline Image Gradient(int width, int height, bool withAlpha) {
    Image image = Image::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1)),
                            static_cast<uint8_t>(y * 255 / (height > 1 ? height - 1 : 1)),
                            static_cast<uint8_t>((x * 3 + y * 5) & 0xFF),
                            static_cast<uint8_t>(withAlpha ? ((x + y * width) * 37 + 128) & 0xFF : 255)});
        }
    }
    image.hasAlpha = withAlpha;
    return image;
}

}  // namespace image_test
