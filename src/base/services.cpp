#include "base/services.h"

#include <cstdio>

#include "base/file_source.h"
#include "base/program_paths.h"
#include "base/text_table.h"

namespace {

FileSource g_programFolderFiles;

Services MakeEmpty() {
    Services services;
    services.files = &g_programFolderFiles;
    return services;
}

Services g_services = MakeEmpty();

}  // namespace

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
    return g_services;
}

void ResetServices() {
    g_services = MakeEmpty();
}

const char* GetServiceText(int32_t id) {
    return g_services.texts ? g_services.texts->GetText(id) : nullptr;
}
