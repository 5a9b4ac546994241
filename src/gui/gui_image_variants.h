// Names of an image's state variants: the upper-case name cut at its extension, the suffix, then the
// extension ("button01.bmp" with "_h" gives "BUTTON01_H.BMP").
#pragma once

#include <string>

// False when the name has none of the image extensions; no variant is then looked for.
bool MakeImageVariantName(const char* imageName, const char* suffix, std::string* out);

// Finds the variant by name, or registers it (whether or not such a file exists).
int MakeVariantFindOrRegister(const std::string& name, int preload, int stateTag, int width, int height);
// When the file exists: found or registered; otherwise found by name, else fallback.
int MakeVariantIfFileExists(const std::string& name, int preload, int stateTag, int width, int height,
                            int fallback);
