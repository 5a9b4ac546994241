// How the audio code reaches its files. The application's file access (archive first, then the program
// folder) installs itself here; until then sounds are read from the program folder directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a whole named file (a game name such as "sound\click.wav"); false when it cannot be read or is
// empty.
using SoundFileReader = bool (*)(const char* name, std::vector<uint8_t>* out);
// Gives the real path of a local file in the program folder, or "" when there is none.
using SoundPathResolver = std::string (*)(const char* name);

void SetSoundFileReader(SoundFileReader reader);        // null restores the plain reader
void SetSoundPathResolver(SoundPathResolver resolver);  // null restores the plain resolver

bool ReadSoundFile(const char* name, std::vector<uint8_t>* out);
std::string ResolveSoundPath(const char* name);

// The folder the plain reader and resolver look in: QUINDLE_HOME when set, else the current folder.
void SetSoundProgramFolder(const std::string& folder);
std::string SoundProgramFolder();

// Turns a game file name into a relative path with '/' separators; "" for names that would leave the
// program folder (absolute names, ".." parts) or are empty.
std::string SafeRelativeSoundPath(const char* name);
