// The five fonts of the game in their fixed order (their indexes hold everywhere): name and file.
#pragma once

struct GameFont {
    const char* name;
    const char* file;
};

inline constexpr GameFont kGameFonts[] = {{"Font05", "font05.dat"},
                                          {"Font04", "font04.dat"},
                                          {"Font06", "font06.dat"},
                                          {"Font08", "font08.dat"},
                                          {"Font09", "font09.dat"}};
