// Every picture file the game's loaders will look for: one walk of the shared registration list, plus the
// few pictures registered elsewhere (the cursor, the panels' blank picture, the state variants that image
// buttons register on their own).
#pragma once

#include <string>
#include <vector>

#include "mkdata/data_set.h"

namespace mkdata {

// Images of image buttons, whose missing "_e" and "_p" variants the buttons register as plain textures by
// file name. Kept here until the panel declarations can be walked like the registration list.
const std::vector<std::string>& ButtonImages();

// The files one registration needs, by name, in the order they are added. Pure: no pictures are painted.
struct RegistrationFiles {
    std::vector<std::string> names;
};

// Paints and adds one animation: its frame table and its part sheets. Frames that look alike share one cell
// of a single sheet when the different pictures fit in one.
void AddAnimation(DataSet& data, const std::string& name, int frameCount, int partKind);

// Paints and adds every picture of the registration list and the extra pictures.
void AddSpriteFiles(DataSet& data);

// The names of every file AddSpriteFiles writes for the list's entries with the given preload flag (any
// flag when `preload` is negative), each in the case the loader builds it.
std::vector<std::string> ExpectedSpriteFiles(int preload);

}  // namespace mkdata
