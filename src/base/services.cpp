#include "base/services.h"

#include <utility>

#include "base/file_source.h"
#include "base/program_paths.h"
#include "base/text_table.h"
#include "platform/os.h"

FileSource FileSource::programFolder;

bool FileSource::ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) {
    std::vector<uint8_t> read;
    bool present = false;
    if (name && *name) {
        if (auto path = ResolveProgramFile(name)) {
            present = true;
            // Only a regular file, opened without waiting and read no further than a data file can reach.
            if (auto bytes = os::ReadFile(*path, os::kDataFileReadLimit)) read = std::move(*bytes);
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
