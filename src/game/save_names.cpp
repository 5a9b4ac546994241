/*
 * Turns a player's name into a file stem by escaping bytes one at a time. An over-long stem is cut
 * and given a hash of the full name, and the campaign and free-play save paths are built from that
 * stem.
 */
#include "game/save_names.h"

#include <cstdio>

// Standard 64-bit FNV-1a: each byte is xored in, then the hash is multiplied by the FNV prime.
uint64_t Fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string SafeFileStem(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (name.empty()) return kEmptyNameStem;
    std::string stem;
    stem.reserve(name.size());
    for (unsigned char c : name) {
        // Upper-case letters are escaped too: the file look-up ignores case, and "Bob" and "bob" are two
        // players with saves of their own.
        bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
        if (keep) {
            stem.push_back(static_cast<char>(c));
        } else {
            stem.push_back('%');
            // High nibble first, so '_' (0x5F) becomes "%5F".
            stem.push_back(kHex[c >> 4]);
            stem.push_back(kHex[c & 15]);
        }
    }
    // The hash is taken over the name, not the stem, so a 200-byte stem becomes 160 bytes plus '~'
    // and 16 hex digits, 177 in all.
    if (stem.size() > 180) {
        char hash[20];
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(Fnv1a64(name)));
        stem.resize(160);
        stem += hash;
    }
    return stem;
}

std::string CampaignSavePath(std::string_view playerName, int32_t level) {
    // A player "Bob" at level 2 gives "saves/%42ob_2.qvn".
    return "saves/" + SafeFileStem(playerName) + "_" + std::to_string(level) + ".qvn";
}

std::string FreePlaySavePath(std::string_view playerName, int32_t slot) {
    return "saves/" + SafeFileStem(playerName) + "_free_" + std::to_string(slot) + ".qvn";
}
