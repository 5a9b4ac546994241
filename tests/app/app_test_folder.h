// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

// Wraps a folder made by MakeTempFolderOrStop with a fixed prefix. Paths inside it are built by
// joining with a forward slash, and files there are written, read back byte by byte and listed.
// The destructor deletes the whole tree.
class AppTestFolder {
public:
    AppTestFolder() : path_(MakeTempFolderOrStop("quindle-app-")) {}
    ~AppTestFolder() {
        // The error_code overload keeps remove_all from throwing out of the destructor; any
        // failure is ignored.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        Write(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        FILE* f = fopen(File(name).c_str(), "wb");
        // A file that cannot be opened is skipped silently, so a failed write only shows when a
        // read comes back empty.
        if (!f) return;
        // Empty bytes still leave an empty file, since opening with "wb" creates or truncates it.
        if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    std::vector<uint8_t> Read(const std::string& name) const {
        std::vector<uint8_t> out;
        FILE* f = fopen(File(name).c_str(), "rb");
        // A missing file reads as an empty vector, the same as an empty file.
        if (!f) return out;
        int c;
        while ((c = fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
        fclose(f);
        return out;
    }
    // Names of the files in the folder.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        // The directory iterator gives no set order, and subfolders are listed along with files.
        for (auto& e : std::filesystem::directory_iterator(path_))
            names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::string path_;
};
