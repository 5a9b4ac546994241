#include "base/file_problems.h"

#include <algorithm>
#include <cstdio>

#include "platform/os.h"

namespace {

constexpr const char* kGameName = "Quindle";
constexpr const char* kKeptSuffix = ".bak";

}  // namespace

std::vector<std::string> KeptCopyNames(const std::string& name) {
    std::vector<std::string> names{name + kKeptSuffix};
    for (int i = 2; i <= kMaxKeptCopies; ++i) names.push_back(name + "." + std::to_string(i) + kKeptSuffix);
    return names;
}

std::optional<KeptCopy> KeepDamagedCopy(const std::string& name, std::span<const uint8_t> bytes) {
    for (const std::string& copy : KeptCopyNames(name)) {
        if (const std::optional<std::string> existing = os::ResolveFile(copy)) {
            const std::optional<std::vector<uint8_t>> kept = os::ReadFile(*existing);
            if (kept && std::equal(kept->begin(), kept->end(), bytes.begin(), bytes.end()))
                return KeptCopy{copy, false};
            continue;  // another damaged version, or something the game cannot read: left as it is
        }
        if (os::WriteFileAtomic(os::PathForWrite(copy), bytes)) return KeptCopy{copy, true};
        return std::nullopt;
    }
    return std::nullopt;
}

void TellPlayer(const std::string& text) { os::ShowMessageBox(kGameName, text); }

void SayOnStandardError(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kGameName, text.c_str());
    std::fflush(stderr);
}
