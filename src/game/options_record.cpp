#include "game/options_record.h"

#include <cmath>

#include "game/data_hooks.h"
#include "game/record_io.h"

OptionsRecord g_options;

namespace {
float SaneVolume(float v) {
    if (std::isnan(v)) return 1.0f;
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

// What the game stores as its display choice: nothing yet (all four -1), or the choice it runs with:
// fullscreen 0 or 1, an adapter and a mode by their index, and the device by its type's place (the hardware
// device first, then the reference one).
bool GameWritesDisplayChoice(int32_t fullscreen, int32_t adapter, int32_t device, int32_t mode) {
    if (fullscreen == -1 && adapter == -1 && device == -1 && mode == -1) return true;
    return (fullscreen == 0 || fullscreen == 1) && adapter >= 0 && (device == 0 || device == 1) && mode >= 0;
}
}  // namespace

OptionsRecord::OptionsRecord() {
    GetDataHooks().showSystemCursor(0);
}

HRESULT OptionsRecord::Write(ByteWriter* writer) const {
    if (!writer) return S_OK;
    writer->I32(fullscreen_);
    writer->I32(adapter_);
    writer->I32(device_);
    writer->I32(mode_);
    writer->F32(musicVolume_);
    writer->F32(soundVolume_);
    writer->I32(customCursor_);
    writer->I32(extraFlag_);
    return S_OK;
}

HRESULT OptionsRecord::Read(ByteReader* reader) {
    if (reader) {
        ByteReader& r = *reader;
        bool display = record_io::ReadInto(r, fullscreen_);
        display = record_io::ReadInto(r, adapter_) && display;
        display = record_io::ReadInto(r, device_) && display;
        display = record_io::ReadInto(r, mode_) && display;
        // Another choice, or one cut short, reads as none made: the game then chooses the display as on a
        // first start. (A cut record has marked its reader already.)
        if (!GameWritesDisplayChoice(fullscreen_, adapter_, device_, mode_)) {
            if (display) r.NoteBadValue();
            fullscreen_ = adapter_ = device_ = mode_ = -1;
        }
        record_io::ReadInto(r, musicVolume_);
        record_io::ReadInto(r, soundVolume_);
        record_io::ReadFlag(r, customCursor_);
        record_io::ReadFlag(r, extraFlag_);
        if (!(musicVolume_ >= 0.0f && musicVolume_ <= 1.0f && soundVolume_ >= 0.0f && soundVolume_ <= 1.0f))
            r.NoteBadValue();
        musicVolume_ = SaneVolume(musicVolume_);
        soundVolume_ = SaneVolume(soundVolume_);
    }
    GetDataHooks().showSystemCursor(customCursor_ != 0 ? 0 : 1);
    return S_OK;
}

HRESULT OptionsRecord::StoreDisplayChoice() {
    if (GetServices().displayChoice.get) GetServices().displayChoice.get(&fullscreen_, &adapter_, &device_, &mode_);
    return S_OK;
}

int32_t GetSoftwareCursorOption() {
    return g_options.customCursor_;
}
