/*
 * Keeps copies of damaged player files and words save failures for the player. KeepDamagedCopy
 * walks the kept-copy names in order and stops at the first one that already holds the same bytes
 * or that takes a new copy; FailureOfKeeping turns a failed keep into the SaveFailure that
 * SaySaveFailed then words. Two pieces of state are shared: the count of live ClosingSaves, which
 * switches message endings from going on to closing, and the set of (path, key) failures already
 * shown in a box, which TellPlayerOnce consults and the Forget functions clear.
 */
#include "base/file_problems.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "base/log.h"
#include "platform/file_keeping.h"
#include "platform/game_name.h"
#include "platform/os.h"
#include "platform/window.h"

namespace {

constexpr const char* kKeptSuffix = ".bak";

// How many ClosingSaves live.
int g_closingSaves = 0;
// The failures said in a box in this run: the file's real path and the failure's key.
std::set<std::pair<std::string, std::string>> g_saidFailures;

// The last part of a program-folder name, as it stands in its folder.
std::string FilePart(const std::string& name) {
    // Both separators count, so "saves\slot.dat" and "saves/slot.dat" both give "slot.dat".
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// What a save that could not be written left at the file's place, in the player's words.
std::string WhatIsThere(const std::string& name) {
    // Only a resolved regular file gets the first wording; a status check that fails sets the
    // error and reads as something other than a file.
    const std::optional<std::string> path = os::ResolveFile(name);
    if (!path) return "Nothing was written there";
    std::error_code error;
    return std::filesystem::is_regular_file(*path, error) ? "The file already there is left as it was"
                                                          : "What stands there is left as it was";
}

// A function-local static is created on first use, so the hook exists whenever it is called; an
// empty function means no hook.
std::function<void(const std::string&)>& KeptCopyHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

}  // namespace

std::vector<std::string> KeptCopyNames(const std::string& name) {
    // Example: "save.dat" gives save.dat.bak, then save.dat.2.bak through save.dat.5.bak, five
    // names while kMaxKeptCopies is 5.
    std::vector<std::string> names{name + kKeptSuffix};
    for (int i = 2; i <= kMaxKeptCopies; ++i) names.push_back(name + "." + std::to_string(i) + kKeptSuffix);
    return names;
}

KeptCopy KeepDamagedCopy(const std::string& name) {
    const std::optional<std::string> file = os::ResolveFile(name);
    // A file that does not resolve is reported as unreadable with the system words for ENOENT, and
    // the caller leaves its place as it is.
    if (!file) return {KeepOutcome::kCannotRead, "", std::strerror(ENOENT)};
    for (const std::string& copy : KeptCopyNames(name)) {
        if (const std::optional<std::string> existing = os::ResolveFile(copy)) {
            // The bytes decide: a name that holds the same content ends the search, and one
            // holding other content is passed over, never written.
            if (os::IsCopyOf(*existing, *file)) return {KeepOutcome::kAlreadyKept, copy, ""};
            continue;  // another damaged version, or something the game cannot read: left as it is
        }
        // The hook runs after the name was found free and before the write, the moment in which
        // another file can still appear there.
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
    // Reached only when every name held other content or was taken during the attempt; nothing was
    // written.
    return {KeepOutcome::kAllNamesTaken, "", ""};
}

void SetKeptCopyHookForTest(std::function<void(const std::string& name)> hook) {
    KeptCopyHook() = std::move(hook);
}

SaveFailure FailureOfKeeping(const KeptCopy& copy) {
    // An unreadable file keeps no system words, so SaveFailedMessage describes its place afresh
    // with WhyNotReadable; any other outcome becomes kNoCopyKept with whyNot, which is empty for
    // kAllNamesTaken.
    if (copy.outcome == KeepOutcome::kCannotRead) return {SaveFailure::Kind::kUnreadable, {}};
    return {SaveFailure::Kind::kNoCopyKept, copy.whyNot};
}

// Nested objects stack: the count stays above zero until the last one is destroyed.
ClosingSaves::ClosingSaves() { ++g_closingSaves; }
ClosingSaves::~ClosingSaves() { --g_closingSaves; }

std::string ShownPath(const std::string& name) {
    const std::optional<std::string> path = os::ResolveFile(name);
    // Falls back to the write path when nothing resolves, so a path can be shown even for a file
    // never written.
    return path ? *path : os::PathForWrite(name);
}

std::string NoCopyKeptWords(const std::string& name, const std::string& systemWords) {
    // While the game closes there is no next save.
    if (!systemWords.empty())
        return "No copy of it could be written: " + systemWords + "." +
               (g_closingSaves > 0 ? "" : " The next save tries again.");
    // Empty system words come from kAllNamesTaken, so the sentence lists every kept-copy name to
    // move.
    const std::vector<std::string> copies = KeptCopyNames(name);
    std::string text = "Every name for a copy beside it is taken: ";
    for (size_t i = 0; i < copies.size(); ++i)
        text += (i == 0 ? "" : i + 1 == copies.size() ? " and " : ", ") + FilePart(copies[i]);
    return text + ". Moving one of those files out of the folder frees its name for the copy.";
}

namespace {

// A kind of thing in a file's place, in the player's words.
std::string KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a named pipe";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "something other than a file";
    }
}

}  // namespace

std::string WhyNotReadable(const std::string& name, int error) {
    namespace fs = std::filesystem;
    const std::string path = ShownPath(name);
    // Error 0 adds no reason, so the plain answer is exactly "cannot be read", the text
    // SaveFailedMessage compares against.
    const std::string reason = error != 0 ? std::string(": ") + std::strerror(error) : std::string();
    std::error_code ignored;
    // symlink_status looks at the link itself and status below follows it; a failed check yields
    // none or not_found, handled like a missing target.
    const fs::file_type own = fs::symlink_status(path, ignored).type();
    if (own == fs::file_type::symlink) {
        // If the link's target cannot be read, read_symlink returns an empty path and the target
        // shows as empty.
        const std::string text = "is a symbolic link to " + fs::read_symlink(path, ignored).string();
        const fs::file_type to = fs::status(path, ignored).type();
        if (to == fs::file_type::regular) return text + ", which cannot be read" + reason;
        if (to == fs::file_type::not_found || to == fs::file_type::none)
            return text + ", which leads to nothing";
        return text + ", " + KindOf(to) + ", not a file";
    }
    // A missing file, or one whose type could not be found, gets the same plain wording as a
    // regular file.
    if (own == fs::file_type::regular || own == fs::file_type::not_found || own == fs::file_type::none)
        return "cannot be read" + reason;
    return "is " + KindOf(own) + ", not a file";
}

std::string FailureKey(const SaveFailure& failure) {
    // Example: kNoCopyKept (value 2) with "Permission denied" gives "2:Permission denied"; the
    // same kind with other words is a separate failure and gets its own box.
    return std::to_string(static_cast<int>(failure.kind)) + ":" + failure.systemWords;
}

std::string SaveFailedMessage(const std::string& whose, const std::string& name, const SaveFailure& failure) {
    std::string text = Windows1252ToUtf8(whose) + " could not be saved to " + ShownPath(name) + ": ";
    switch (failure.kind) {
        case SaveFailure::Kind::kNotWritten:
            text += failure.systemWords + ". ";
            text += WhatIsThere(name);
            break;
        case SaveFailure::Kind::kUnreadable:
            // What stands there is said as what it is: a file that cannot be read, or a folder, a link...
            if (failure.systemWords.empty()) {
                const std::string there = WhyNotReadable(name, 0);
                // Only the plain unreadable wording is rephrased; a folder reads "what stands
                // there is a folder, not a file".
                text += there == "cannot be read" ? "the file already there cannot be read"
                                                  : "what stands there " + there;
                text += ", so no copy of it can be kept before it is replaced. It is left as it was";
            } else {
                // Said as found at the start: it may read by now, and is still not replaced.
                text += "what stood there at the start (it " + failure.systemWords +
                        ") is left as it is, and this run's progress is not saved over it";
            }
            break;
        case SaveFailure::Kind::kNoCopyKept:
            text += "the file already there is damaged, and it is replaced only once a copy of it is kept. " +
                    NoCopyKeptWords(name, failure.systemWords) + " Until then the file is left as it was";
            break;
    }
    // The ending depends on whether a ClosingSaves lives at the moment the message is built.
    return text + (g_closingSaves > 0 ? "; the game closes without this save." : "; the game goes on.");
}

void SaySaveFailed(const std::string& whose, const std::string& name, const SaveFailure& failure) {
    const std::string text = SaveFailedMessage(whose, name, failure);
    // The log line is written every time, even when TellPlayerOnce only writes to standard error.
    if (g_log) g_log->WriteStringLine(text.c_str());
    TellPlayerOnce(name, FailureKey(failure), text);
}

void TellPlayer(const std::string& text) { os::ShowMessageBox(kGameName, text); }

void TellPlayerOnce(const std::string& name, const std::string& failure, const std::string& text) {
    // emplace reports a new entry only for a (path, key) pair not seen this run; only that first
    // time opens the box.
    if (g_saidFailures.emplace(ShownPath(name), failure).second)
        TellPlayer(text);
    else
        SayOnStandardError(text);
}

void ForgetFailuresOf(const std::string& name) {
    const std::string path = ShownPath(name);
    // Removes every failure key for that path, whatever its kind.
    std::erase_if(g_saidFailures, [&](const auto& said) { return said.first == path; });
}

void ForgetAllFailures() { g_saidFailures.clear(); }

void SayOnStandardError(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kGameName, text.c_str());
    // Flushed at once so the line is out even if the game stops right after.
    std::fflush(stderr);
}
