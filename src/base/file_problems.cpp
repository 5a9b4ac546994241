#include "base/file_problems.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/file_keeping.h"
#include "platform/os.h"

namespace {

constexpr const char* kGameName = "Quindle";
constexpr const char* kKeptSuffix = ".bak";

std::function<void(const std::string&)>& KeptCopyHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

std::vector<std::string> KeptCopyNames(const std::string& name) {
    std::vector<std::string> names{name + kKeptSuffix};
    for (int i = 2; i <= kMaxKeptCopies; ++i) names.push_back(name + "." + std::to_string(i) + kKeptSuffix);
    return names;
}

KeptCopy KeepDamagedCopy(const std::string& name) {
    const std::optional<std::string> file = os::ResolveFile(name);
    if (!file) return {KeepOutcome::kCannotRead, "", std::strerror(ENOENT)};
    for (const std::string& copy : KeptCopyNames(name)) {
        if (const std::optional<std::string> existing = os::ResolveFile(copy)) {
            if (os::SameFileBytes(*file, *existing)) return {KeepOutcome::kAlreadyKept, copy, ""};
            continue;  // another damaged version, or something the game cannot read: left as it is
        }
        if (KeptCopyHook()) KeptCopyHook()(copy);
        const os::KeepAttempt attempt = os::KeepFileAs(*file, os::PathForWrite(copy));
        switch (attempt.step) {
            case os::KeepStep::kKept:
                return {KeepOutcome::kKept, copy, ""};
            case os::KeepStep::kNameTaken:
                continue;  // it came there after the look: the next name
            case os::KeepStep::kCannotRead:
                return {KeepOutcome::kCannotRead, "", std::strerror(attempt.error)};
            case os::KeepStep::kNotWritten:
                return {KeepOutcome::kNotWritten, "", std::strerror(attempt.error)};
        }
    }
    return {KeepOutcome::kAllNamesTaken, "", ""};
}

void SetKeptCopyHookForTest(std::function<void(const std::string& name)> hook) {
    KeptCopyHook() = std::move(hook);
}

void TellPlayer(const std::string& text) { os::ShowMessageBox(kGameName, text); }

void SayOnStandardError(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kGameName, text.c_str());
    std::fflush(stderr);
}
