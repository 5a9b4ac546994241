// What the game does and says when a file of the player's is damaged or cannot be saved: the damaged bytes
// are kept beside the file under a name of their own, and the player is told in a message box whose line also
// reaches standard error. A failure of one file is said in a box once a run; its repeats reach standard error
// only, until a save of that file works again.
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
    kAlreadyKept,    // `name` is a copy of its own holding these very bytes already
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

// Why a save left the file already there as it was.
struct SaveFailure {
    enum class Kind {
        kNotWritten,  // the write failed; `systemWords` say why
        kUnreadable,  // the file already there cannot be read, so no copy of it can be kept first; with
                      // `systemWords` (WhyNotReadable) it was so at the start and stays as it is all the run
        kNoCopyKept,  // the file already there is damaged and no copy of it could be kept first;
                      // `systemWords` say why, empty when every name for a copy is taken
    };
    Kind kind = Kind::kNotWritten;
    std::string systemWords;
};

// Why a damaged file could not be kept, as the failure of the save that must then leave it as it is.
SaveFailure FailureOfKeeping(const KeptCopy& copy);

// While one of these lives, the game is closing: a save that fails says the game closes without it, not
// that it goes on.
class ClosingSaves {
public:
    ClosingSaves();
    ~ClosingSaves();
    ClosingSaves(const ClosingSaves&) = delete;
    ClosingSaves& operator=(const ClosingSaves&) = delete;
};

// The real path of a program-folder file as the system gives it: where it is, or where it would be written.
std::string ShownPath(const std::string& name);

// The message of a failed save of the program-folder file `name`, in the player's words (UTF-8): whose
// file it is (`whose`, the game's own Windows-1252 words, e.g. "Ann's free-play shop"), where, why, what
// became of the file already there, what to do when a copy could not be kept, and whether the game goes on
// or closes without it.
std::string SaveFailedMessage(const std::string& whose, const std::string& name, const SaveFailure& failure);
// Says that message (TellPlayerOnce) and writes it in the log.
void SaySaveFailed(const std::string& whose, const std::string& name, const SaveFailure& failure);
// Why no copy of the damaged file `name` could be kept, and what to do about it: the kept-copy names to move
// away when every one is taken, else the system's words. One sentence or two, each ending in '.'.
std::string NoCopyKeptWords(const std::string& name, const std::string& systemWords);
// Why the program-folder file `name`, which is there, could not be read (`error` the system's reason, 0 for
// none), to follow "The file PATH": "cannot be read: REASON", or what stands there instead: "is a folder, not
// a file", "is a named pipe, not a file", "is a symbolic link to TARGET, which leads to nothing"...
std::string WhyNotReadable(const std::string& name, int error);
// The key under which a failure is said once: its kind and the system's words.
std::string FailureKey(const SaveFailure& failure);

// The game's message box with `text` (UTF-8), its line on standard error included.
void TellPlayer(const std::string& text);
// The box the first time `failure` of the program-folder file `name` is met in this run; each repeat is
// only a line on standard error.
void TellPlayerOnce(const std::string& name, const std::string& failure, const std::string& text);
// A save of `name` worked: its failures are said in a box again when they come back.
void ForgetFailuresOf(const std::string& name);
// Nothing said yet, as at the start of a run.
void ForgetAllFailures();
// One line on standard error for whoever started the game, "Quindle: text".
void SayOnStandardError(const std::string& text);
