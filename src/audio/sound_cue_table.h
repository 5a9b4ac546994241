// The 64 named sound cues and the variants that the sound table file assigns to them; playing a cue
// picks one of its variants (by tag, or at random) and plays its bank wave at a screen position.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class SoundSystem;

constexpr int32_t kSoundCueCount = 64;
constexpr const char* kSoundTableFile = "sound\\quarrick_sounds.csv";

class CueVariant {
public:
    virtual ~CueVariant() = default;

    int32_t loop = 0;
    int32_t tag = -1;
    std::string file;  // "sound\" + the file column; empty when the row gave none
    bool hasFile = false;
    float pan = 0.0f;
    float volumeFactor = 1.0f;
    int32_t positional = 1;
    int32_t waveIndex = -1;

    const char* FileOrNull() const { return hasFile ? file.c_str() : nullptr; }
};

class SoundCue {
public:
    SoundCue() { variants.reserve(10); }
    virtual ~SoundCue() = default;

    // A random index among the variants with this tag, or -1 when none has it.
    int32_t PickVariantByTag(int32_t tag) const;

    int32_t id = -1;
    std::vector<std::unique_ptr<CueVariant>> variants;
};

class SoundCueTable {
public:
    explicit SoundCueTable(SoundSystem& system);

    // Called first by LoadSoundTable: puts the music scheduling back to its first-start values. The
    // application installs it; without one nothing is reset.
    using MusicResetHook = void (*)();
    static void SetMusicResetHook(MusicResetHook hook);

    int32_t LoadSoundTable();
    static int32_t CueIdFromName(const char* name);
    static const char* CueName(int32_t id);
    SoundCue* GetCue(int32_t id) const;
    int32_t GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) const;
    int32_t PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag, int32_t strict);
    int32_t PickMusicVariant(int32_t gameFlag, int32_t previous) const;
    const char* GetMusicVariantFile(int32_t gameFlag, int32_t variant) const;
    float GetMusicVariantVolume(int32_t gameFlag, int32_t variant) const;

    size_t CueCount() const { return cues_.size(); }

private:
    const CueVariant* ChooseVariant(int32_t cue, int32_t tag, int32_t strict) const;
    void ReadTable(std::span<const uint8_t> bytes);
    const CueVariant* MusicVariant(int32_t gameFlag, int32_t variant) const;

    SoundSystem& system_;
    std::vector<std::unique_ptr<SoundCue>> cues_;
    std::array<int32_t, kSoundCueCount> cueIndex_;

private:
    // Set by SetMusicResetHook; null: nothing is reset.
    static MusicResetHook musicResetHook_;
};
