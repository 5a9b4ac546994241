// What the game does and says when a file of the player's is damaged or cannot be saved: the damaged bytes
// are kept beside the file under a name of their own, and the player is told in a message box whose line also
// reaches standard error.
#pragma once

#include <functional>
#include <string>
#include <vector>

// How many copies of one file's damaged versions are kept at most.
inline constexpr int kMaxKeptCopies = 5;

// The names the damaged versions of `name` are kept under, in the order they are taken: "NAME.bak", then
// "NAME.2.bak" up to "NAME.5.bak".
std::vector<std::string> KeptCopyNames(const std::string& name);

// What became of keeping a damaged file.
enum class KeepOutcome {
    kKept,           // a copy was made now, under `name`
    kAlreadyKept,    // `name` holds these very bytes already
    kAllNamesTaken,  // every kept-copy name holds another file (or a folder): none was touched
    kCannotRead,     // the file itself cannot be opened as a regular file (`whyNot`)
    kNotWritten,     // the copy could not be written (`whyNot`: the system's words)
};

struct KeptCopy {
    KeepOutcome outcome = KeepOutcome::kNotWritten;
    std::string name;    // the copy's program-folder name, when kept now or before
    std::string whyNot;  // the system's words, for kCannotRead and kNotWritten
    // True when a copy holds the bytes, made now or before: only then may the file be replaced.
    bool Kept() const { return outcome == KeepOutcome::kKept || outcome == KeepOutcome::kAlreadyKept; }
};

// Keeps the program-folder file `name`, found damaged, beside itself as it stands on disk, without reading it
// whole: under the first of its kept-copy names that is free, or not at all when one of them holds these
// very bytes already (compared in bounded pieces). A kept copy is never written over, not even one that
// appears under its name after the look: the copy goes on to the next name. Unless the result is Kept(),
// the file itself must stay as it is.
KeptCopy KeepDamagedCopy(const std::string& name);
// Called with each kept-copy name after it was found free and before the copy is made there, so a test
// can put a file there at that moment; null removes it.
void SetKeptCopyHookForTest(std::function<void(const std::string& name)> hook);

// The game's message box with `text`, its line on standard error included.
void TellPlayer(const std::string& text);
// One line on standard error for whoever started the game, "Quindle: text".
void SayOnStandardError(const std::string& text);
