// What the game does and says when a file of the player's is damaged or cannot be saved: the damaged bytes
// are kept beside the file under a name of their own, and the player is told in a message box whose line also
// reaches standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// How many copies of one file's damaged versions are kept at most.
inline constexpr int kMaxKeptCopies = 5;

// The names the damaged versions of `name` are kept under, in the order they are taken: "NAME.bak", then
// "NAME.2.bak" up to "NAME.5.bak".
std::vector<std::string> KeptCopyNames(const std::string& name);

// A copy that holds a damaged file's bytes: its name, and whether it was written now (not found already).
struct KeptCopy {
    std::string name;
    bool written = false;
};

// Keeps `bytes`, the damaged contents of the program-folder file `name`, beside it: under the first of its
// kept-copy names that is free, or not at all when one of them holds these very bytes already. A kept copy
// is never written over. The copy that holds the bytes, or nothing when every name is taken or the copy
// cannot be written (then the file itself must stay as it is).
std::optional<KeptCopy> KeepDamagedCopy(const std::string& name, std::span<const uint8_t> bytes);

// The game's message box with `text`, its line on standard error included.
void TellPlayer(const std::string& text);
// One line on standard error for whoever started the game, "Quindle: text".
void SayOnStandardError(const std::string& text);
