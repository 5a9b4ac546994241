// The sound calls of the GUI backend, apart from the device headers.
#include "app/app_gui_backend.h"
#include "audio/sound_cue_table.h"
#include "audio/sound_instance.h"
#include "audio/sound_system.h"

void AppGuiBackend::PlaySoundAt(int32_t wave, float x, float y, float z) {
    if (!sound_) return;
    const int32_t id = sound_->Play(wave, 0, -1, nullptr);
    if (SoundInstance* sound = sound_->GetSound(id)) sound->SetPosition(x, y, z);
}

int32_t AppGuiBackend::GetCueSoundId(int32_t cue, int32_t tag, int32_t strict) {
    return cues_ ? cues_->GetCueSoundId(cue, tag, strict) : -1;
}
