// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// Makes a new folder under the system's temporary folder, named `prefix` and six letters or digits, and
// returns its path. When none can be made the whole run stops with a message: a test never falls back to
// the current folder or a real one, where its clean-up would delete what is not its own.
inline std::string MakeTempFolderOrStop(std::string_view prefix) {
    std::error_code error;
    const std::filesystem::path system = std::filesystem::temp_directory_path(error);
    std::string pattern = (system / (std::string(prefix) + "XXXXXX")).string();
    if (error || !mkdtemp(pattern.data())) {
        std::fprintf(stderr, "No temporary folder could be made as %s: %s\n", pattern.c_str(),
                     error ? error.message().c_str() : std::strerror(errno));
        std::fflush(stderr);
        std::abort();
    }
    return pattern;
}

// Puts at `file` a link that leads through the regular file "notes.txt" of `folder`: a name that is listed but
// that no user, root included, can open (the link's target can never exist). Returns where the link points.
inline std::filesystem::path PutLinkThroughARegularFile(const std::filesystem::path& folder,
                                                       const std::filesystem::path& file) {
    const std::filesystem::path notes = folder / "notes.txt";
    if (FILE* f = std::fopen(notes.c_str(), "wb")) {
        std::fputs("a regular file", f);
        std::fclose(f);
    }
    const std::filesystem::path target = notes / file.filename();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::filesystem::create_symlink(target, file);
    return target;
}

class TempFolder {
public:
    TempFolder() : path_(MakeTempFolderOrStop("quindle_test_")) {}
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Writes a file (making its folders) straight through the C library. A file that cannot be written
    // whole throws, so a test never goes on from a folder that does not hold what it put there.
    void Put(std::string_view name, std::string_view content) const {
        std::filesystem::path p = *this / name;
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
        errno = 0;
        FILE* f = std::fopen(p.c_str(), "wb");
        bool whole = f && std::fwrite(content.data(), 1, content.size(), f) == content.size();
        if (f && std::fclose(f) != 0) whole = false;
        if (!whole)
            throw std::runtime_error("TempFolder::Put could not write " + p.string() + ": " + std::strerror(errno));
    }
    std::string Get(std::string_view name) const {
        std::string out;
        FILE* f = std::fopen((*this / name).c_str(), "rb");
        if (!f) return out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
        return out;
    }

private:
    std::string path_;
};
