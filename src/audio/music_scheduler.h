// Which music plays while the game runs: menu music behind the front-end screens, game music otherwise.
// Tracks are drawn at random from the variants of the two music cues; a game track plays once or twice
// and cross-fades into another over its last 4 seconds; a change of kind fades everything out over about
// a second; a newly started track ramps its volume up. Stepped once per frame by the application's render
// step, just before the sound system's update.
#pragma once

#include <cstdint>

#include "base/cue_ids.h"
#include "base/services.h"  // GetServices().music

// What the scheduling asks of the sound system, the sound cue table and the random numbers. The
// application plugs in SoundSystemMusicPlayback; tests plug in a fake whose streams follow a fake clock.
class MusicPlayback {
public:
    virtual ~MusicPlayback() = default;

    virtual int32_t GetMusicVolume() = 0;
    virtual int32_t IsMusicEnabled() = 0;
    // Starts a music stream looping at the music volume, without end callback; its id or -1.
    virtual int32_t PlayMusic(const char* file) = 0;
    // True while the id names a live music stream.
    virtual bool StreamExists(int32_t id) = 0;
    // Length and position of a live stream in seconds.
    virtual float GetLength(int32_t id) = 0;
    virtual float GetPosition(int32_t id) = 0;
    virtual void SetVolume(int32_t id, int32_t volume) = 0;
    virtual void StopMusic(int32_t id) = 0;
    virtual void StopAllMusic() = 0;
    virtual void StopAllSounds() = 0;
    virtual void PauseAllSounds() = 0;
    virtual void ResumeAllSounds() = 0;

    // The music cue variants: the selector is kCueMenuMusic or kCueGameMusic.
    virtual int32_t PickVariant(int32_t selector, int32_t previous) = 0;
    virtual const char* VariantFile(int32_t selector, int32_t variant) = 0;
    virtual float VariantVolume(int32_t selector, int32_t variant) = 0;

    // A draw 0..n-1 from the program's random numbers.
    virtual int32_t RandomInt(int32_t n) = 0;
};

// What the frame knows when the scheduling runs.
struct MusicFrame {
    int32_t appState = -1;        // the application state; music is scheduled only in the running state
    bool windowActive = true;     // nothing runs while the window is inactive
    bool menuScreenOpen = false;  // one of the front-end screens is on the stack
    bool startBlocked = false;    // the idle-loading screen is open in a loading phase
    float frameScale = 0.0f;      // elapsed ms / 40, at most 1.5
};

class MusicScheduler {
public:
    static constexpr float kCrossFadeSeconds = 4.0f;
    static constexpr const char* kMenuMusicFile = "music01.ogg";
    // What plays while the game runs (GetKind): the game's music, or the menu's behind a front-end screen.
    static constexpr int32_t kGameKind = 0;
    static constexpr int32_t kMenuKind = 1;
    // What an application state plays (MusicClassOf).
    enum MusicClass : int32_t { kSilentClass = 0, kGameClass = 1, kMenuClass = 2 };

    explicit MusicScheduler(MusicPlayback& playback);
    virtual ~MusicScheduler();
    MusicScheduler(const MusicScheduler&) = delete;
    MusicScheduler& operator=(const MusicScheduler&) = delete;

    // One frame of scheduling.
    void Step(const MusicFrame& frame);

    // Every value but the kind back to its first-start value (the sound table's loading does this).
    void FirstStartReset();
    // The same, with the switch ramp in place of the first-start ramp.
    void SwitchReset();
    // Forgets the current and the next stream (their music has been stopped elsewhere).
    void ForgetStreams();
    // After a reload: the next track ramps up as the very first one did.
    void UseFirstStartRamp();
    // A loading screen fading in: the current and the next stream at the music volume x their own
    // factor x (1 - alpha).
    void FadeAgainst(float alpha);
    // Stops every sound and every music stream and forgets the streams.
    void StopEverything();

    // The music side of an application state change.
    void OnStateChange(int32_t oldState, int32_t newState);
    // Silent for no state, the logo and the loading and reloading states; the game's music while running;
    // the menu's in every other state.
    static int32_t MusicClassOf(int32_t state);

    int32_t GetKind() const { return kind_; }
    int32_t IsFading() const { return fading_; }
    float GetFadeFactor() const { return fadeFactor_; }
    int32_t HasFirstStartRamp() const { return firstStartRamp_; }
    int32_t HasSwitchRamp() const { return switchRamp_; }
    int32_t GetVariant() const { return variant_; }
    int32_t GetCurrentStream() const { return currentStream_; }
    int32_t GetCurrentLoops() const { return currentLoops_; }
    int32_t GetNextStream() const { return nextStream_; }
    int32_t GetNextLoops() const { return nextLoops_; }

private:
    bool Exists(int32_t id) { return id != -1 && playback_.StreamExists(id); }
    void StartTrack(int32_t kind);
    void Track(float* length);
    // The current stream's first-start, switch and closing ramps and the next stream's opening one; each
    // flag says whether that stream's volume was set.
    void RampStreams(int32_t volume, float length, bool* currentSet, bool* nextSet);
    // The fade between the game's and the menu's music: the streams not ramped keep the fading volume, and
    // a finished fade stops them.
    void StepKindFade(const MusicFrame& frame, int32_t volume, bool currentSet, bool nextSet);
    int32_t Scaled(int32_t volume, float factor, float ramp) const;

    MusicPlayback& playback_;
    int32_t kind_ = -1;
    int32_t fading_ = 0;
    float fadeFactor_ = 1.0f;
    int32_t firstStartRamp_ = 1;
    int32_t switchRamp_ = 0;
    int32_t cueSelector_ = -1;
    int32_t variant_ = -1;
    int32_t currentStream_ = -1;
    int32_t currentLoops_ = 0;
    float currentFactor_ = 1.0f;
    float currentPosition_ = 0.0f;
    int32_t nextStream_ = -1;
    int32_t nextLoops_ = 0;
    float nextFactor_ = 1.0f;
    float nextPosition_ = 0.0f;
};

// The scheduling the application runs (GetServices().music), null until it installs one. The sound table's
// loading reaches it through ResetMusicForFirstStart.
void ResetMusicForFirstStart();
