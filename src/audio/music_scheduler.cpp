/*
 * Schedules music one frame at a time through the MusicPlayback interface. Step decides whether
 * game or menu music is wanted and starts a track when no stream is live. Track counts the passes
 * of the current game track and launches the next one near its end, and RampStreams and
 * StepKindFade then set the volumes. A stream id of -1 means no stream, and Exists also asks the
 * playback whether the id is still live. OnStateChange handles application state changes on its
 * own by stopping music and pausing or resuming sounds.
 */
#include "audio/music_scheduler.h"

#include "base/app_state.h"

namespace {

// The very first track stays silent this long, then ramps up as a cross-fade does.
constexpr float kFirstStartSilence = 2.0f;
// How much of the fade between the game's and the menu's music one frame at the normal rate takes.
constexpr float kKindFadeStep = 0.04f;

}  // namespace

void ResetMusicForFirstStart() {
    // Does nothing while no scheduler is installed.
    if (GetServices().music) GetServices().music->FirstStartReset();
}

MusicScheduler::MusicScheduler(MusicPlayback& playback) : playback_(playback) {}

MusicScheduler::~MusicScheduler() {
    // Clears the service only if it still points here, so a scheduler installed later is left in
    // place.
    if (GetServices().music == this) GetServices().music = nullptr;
}

// kind_ is left unchanged, so the next Step sees no change of kind and starts no fade.
void MusicScheduler::FirstStartReset() {
    fading_ = 0;
    fadeFactor_ = 1.0f;
    firstStartRamp_ = 1;
    switchRamp_ = 0;
    cueSelector_ = -1;
    variant_ = -1;
    currentStream_ = -1;
    currentLoops_ = 0;
    currentFactor_ = 1.0f;
    currentPosition_ = 0.0f;
    nextStream_ = -1;
    nextLoops_ = 0;
    nextFactor_ = 1.0f;
    nextPosition_ = 0.0f;
}

void MusicScheduler::SwitchReset() {
    FirstStartReset();
    firstStartRamp_ = 0;
    switchRamp_ = 1;
}

void MusicScheduler::ForgetStreams() {
    currentStream_ = -1;
    nextStream_ = -1;
}

void MusicScheduler::UseFirstStartRamp() {
    firstStartRamp_ = 1;
    switchRamp_ = 0;
}

void MusicScheduler::FadeAgainst(float alpha) {
    const float volume = static_cast<float>(playback_.GetMusicVolume());
    // With music volume 100, a factor of 0.8 and alpha 0.25, the stream gets 60.
    if (Exists(currentStream_))
        playback_.SetVolume(currentStream_, static_cast<int32_t>(volume * currentFactor_ * (1.0f - alpha)));
    if (Exists(nextStream_))
        playback_.SetVolume(nextStream_, static_cast<int32_t>(volume * nextFactor_ * (1.0f - alpha)));
}

void MusicScheduler::StopEverything() {
    playback_.StopAllSounds();
    playback_.StopAllMusic();
    ForgetStreams();
}

int32_t MusicScheduler::MusicClassOf(int32_t state) {
    switch (state) {
        case kStateNone:
        case kStateLogo:
        case kStateLoading:
        case kStateReloading:
            return kSilentClass;
        case kStateRunning:
            return kGameClass;
        default:
            return kMenuClass;
    }
}

void MusicScheduler::OnStateChange(int32_t oldState, int32_t newState) {
    const int32_t newClass = MusicClassOf(newState);
    if (newClass == kSilentClass) {
        playback_.StopAllSounds();
        playback_.StopAllMusic();
        ForgetStreams();
        return;
    }
    // A change within the same class leaves the playing music alone.
    if (newClass == MusicClassOf(oldState)) return;
    playback_.StopAllMusic();
    ForgetStreams();
    // Entering the running state resumes the sounds that were paused when a menu state was
    // entered.
    if (newClass == kGameClass) {
        playback_.ResumeAllSounds();
        return;
    }
    playback_.PauseAllSounds();
    // The menu track's id is not kept, so the scheduler's own stream ids stay -1 after this.
    if (playback_.IsMusicEnabled() && playback_.GetMusicVolume() > 0) playback_.PlayMusic(kMenuMusicFile);
}

// Volume 100, fade factor 0.5, factor 0.8 and ramp 0.25 give 10; the cast truncates toward zero.
int32_t MusicScheduler::Scaled(int32_t volume, float factor, float ramp) const {
    return static_cast<int32_t>(static_cast<float>(volume) * fadeFactor_ * factor * ramp);
}

void MusicScheduler::StartTrack(int32_t kind) {
    const bool menu = kind == kMenuKind;
    nextLoops_ = 0;
    nextStream_ = -1;
    nextPosition_ = 0.0f;
    cueSelector_ = menu ? kCueMenuMusic : kCueGameMusic;
    variant_ = playback_.PickVariant(cueSelector_, -1);
    // RandomInt(2) gives 0 or 1, so a game track wraps that many extra times and a menu track
    // starts at 1 or 2.
    currentLoops_ = playback_.RandomInt(2) + (menu ? 1 : 0);
    currentFactor_ = playback_.VariantVolume(cueSelector_, variant_);
    currentStream_ = playback_.PlayMusic(playback_.VariantFile(cueSelector_, variant_));
    currentPosition_ = 0.0f;
    if (Exists(currentStream_)) {
        // Under the first-start ramp the stream starts silent, so nothing is heard before
        // RampStreams sets its volume.
        if (firstStartRamp_) playback_.SetVolume(currentStream_, 0);
        currentPosition_ = playback_.GetPosition(currentStream_);
    }
}

void MusicScheduler::Track(float* length) {
    const bool game = kind_ == kGameKind;
    const float position = playback_.GetPosition(currentStream_);
    const float len = playback_.GetLength(currentStream_);
    // A position lower than the last one means the looping stream wrapped, which uses up one pass.
    if (game && position < currentPosition_) --currentLoops_;
    // The next track starts only on the last pass, in the frame the position crosses 4 seconds
    // before the end. With a length of 120, a last position of 115.9 and a new one of 116.1, it
    // starts.
    if (game && currentLoops_ == 0 && currentPosition_ < len - kCrossFadeSeconds &&
        position >= len - kCrossFadeSeconds) {
        cueSelector_ = kCueGameMusic;
        variant_ = playback_.PickVariant(kCueGameMusic, variant_);
        nextFactor_ = playback_.VariantVolume(kCueGameMusic, variant_);
        nextLoops_ = playback_.RandomInt(2);
        nextStream_ = playback_.PlayMusic(playback_.VariantFile(kCueGameMusic, variant_));
        nextPosition_ = Exists(nextStream_) ? playback_.GetPosition(nextStream_) : 0.0f;
    }
    currentPosition_ = position;
    *length = len;
    // The count drops below zero only when the last pass wraps. The current stream is then stopped
    // and the cross-faded next stream takes its place, with its own loop count and factor.
    if (game && currentLoops_ < 0) {
        playback_.StopMusic(currentStream_);
        currentStream_ = nextStream_;
        currentLoops_ = nextLoops_;
        currentPosition_ = nextPosition_;
        currentFactor_ = nextFactor_;
        nextStream_ = -1;
        nextLoops_ = 0;
        nextPosition_ = 0.0f;
        *length = Exists(currentStream_) ? playback_.GetLength(currentStream_) : 0.0f;
    }
}

void MusicScheduler::Step(const MusicFrame& frame) {
    if (frame.appState != kStateRunning || !frame.windowActive || !playback_.IsMusicEnabled()) return;

    const int32_t volume = playback_.GetMusicVolume();
    // At zero volume the switch ramp is set, so a track started once the volume returns ramps up
    // from silence.
    if (volume <= 0) {
        SwitchReset();
        playback_.StopAllMusic();
        return;
    }

    const int32_t kind = frame.menuScreenOpen ? kMenuKind : kGameKind;
    if (kind != kind_) {
        // The first kind chosen (kind_ still -1) starts no fade.
        if (kind_ >= 0) fading_ = 1;
        kind_ = kind;
    }

    if (!frame.startBlocked && !Exists(currentStream_) && !Exists(nextStream_)) StartTrack(kind);

    float length = 0.0f;
    if (Exists(currentStream_)) Track(&length);

    // Ramps and cross-fade. A stream keeps the volume it was given last.
    bool currentSet = false;
    bool nextSet = false;
    RampStreams(volume, length, &currentSet, &nextSet);
    StepKindFade(frame, volume, currentSet, nextSet);
}

void MusicScheduler::RampStreams(int32_t volume, float length, bool* currentSet, bool* nextSet) {
    if (Exists(currentStream_)) {
        const float p = currentPosition_;
        // The stream is silent for 2 seconds and then ramps over the next 4. At p = 4 the ramp is
        // (4 - 2) / 4 = 0.5.
        if (firstStartRamp_) {
            if (p <= kFirstStartSilence) {
                playback_.SetVolume(currentStream_, 0);
                *currentSet = true;
            } else if (p <= kFirstStartSilence + kCrossFadeSeconds) {
                playback_.SetVolume(currentStream_, Scaled(volume, currentFactor_,
                                                           (p - kFirstStartSilence) / kCrossFadeSeconds));
                *currentSet = true;
            } else {
                firstStartRamp_ = 0;
            }
        }
        if (switchRamp_) {
            if (p <= kCrossFadeSeconds) {
                playback_.SetVolume(currentStream_, Scaled(volume, currentFactor_, p / kCrossFadeSeconds));
                *currentSet = true;
            } else {
                switchRamp_ = 0;
            }
        }
        // Only game tracks reach zero loops, because Track counts passes only for the game kind.
        // This closing ramp is set after the opening ramps, so its volume wins. With length 120
        // and p = 118, the ramp is 0.5.
        if (currentLoops_ == 0 && p >= length - kCrossFadeSeconds) {
            playback_.SetVolume(currentStream_,
                                Scaled(volume, currentFactor_, (length - p) / kCrossFadeSeconds));
            *currentSet = true;
        }
    }
    if (Exists(nextStream_)) {
        // The next stream ramps up over its first 4 seconds while the current one ramps down,
        // which makes the cross-fade.
        nextPosition_ = playback_.GetPosition(nextStream_);
        if (nextPosition_ <= kCrossFadeSeconds) {
            playback_.SetVolume(nextStream_, Scaled(volume, nextFactor_, nextPosition_ / kCrossFadeSeconds));
            *nextSet = true;
        }
    }
}

void MusicScheduler::StepKindFade(const MusicFrame& frame, int32_t volume, bool currentSet, bool nextSet) {
    if (!fading_) {
        fadeFactor_ = 1.0f;
        return;
    }
    // At a frame scale of 1 (40 ms), the factor falls by 0.04 a frame and runs out after about 25
    // frames, or 1 second. fading_ is cleared only through SwitchReset.
    fadeFactor_ -= kKindFadeStep * frame.frameScale;
    if (fadeFactor_ < 0.0f) {
        // The faded streams are stopped at once; the next frame starts the new kind's track.
        SwitchReset();
        playback_.StopAllMusic();
        return;
    }
    // Ramped streams already got fadeFactor_ through Scaled; the other streams get the fading
    // volume here.
    if (!currentSet && Exists(currentStream_))
        playback_.SetVolume(currentStream_, Scaled(volume, currentFactor_, 1.0f));
    if (!nextSet && Exists(nextStream_)) playback_.SetVolume(nextStream_, Scaled(volume, nextFactor_, 1.0f));
}
