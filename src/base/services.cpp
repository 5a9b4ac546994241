#include "base/services.h"

#include <cstdio>

#include "base/file_source.h"
#include "base/program_paths.h"
#include "base/text_table.h"

FileSource FileSource::programFolder;

bool FileSource::ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) {
    std::vector<uint8_t> read;
    bool present = false;
    if (name && *name) {
        if (auto path = ResolveProgramFile(name)) {
            present = true;
            if (FILE* stream = fopen(path->c_str(), "rb")) {
                long long size = StreamFileSize(stream);
                if (size > 0) {
                    read.resize(static_cast<size_t>(size));
                    read.resize(fread(read.data(), 1, read.size(), stream));
                }
                fclose(stream);
            }
        }
    }
    if (bytes) *bytes = std::move(read);
    return present;
}

int FileSource::FileExists(const char* name) {
    return name && *name && ResolveProgramFile(name) ? 1 : 0;
}

Services& GetServices() {
    // Made on first use, so that references bound into it while the program starts see a built object, and
    // never destroyed, so that objects taken down at exit still find it.
    static Services* const services = new Services;
    return *services;
}

void ResetServices() {
    GetServices() = Services{};
}

const char* GetServiceText(int32_t id) {
    const TextTable* texts = GetServices().texts;
    return texts ? texts->GetText(id) : nullptr;
}
