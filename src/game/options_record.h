// The user's options: display choice, cursor choice, a further flag and the two volumes.
#pragma once

#include <cstdint>

#include "base/services.h"  // GetServices().displayChoice
#include "platform/byte_io.h"
#include "platform/types.h"

class OptionsRecord {
public:
    static constexpr int kFileSize = 32;

    // Hides the system cursor, then takes the defaults.
    OptionsRecord();

    // Writes the 32-byte record; nothing without a writer. Returns 0.
    HRESULT Write(ByteWriter* writer) const;
    // Reads the record when a reader is given (volumes kept within 0..1, a NaN volume reads as 1.0, a
    // non-zero cursor or extra flag as 1, a display choice the game does not store (fullscreen other than 0
    // or 1, a negative index, a third device) as none; such values are noted on the reader), then shows or
    // hides the system cursor by the custom-cursor field.
    HRESULT Read(ByteReader* reader);
    // Copies the application's display choice into the first four fields (wired by the application).
    HRESULT StoreDisplayChoice();

    int32_t fullscreen_ = -1;
    int32_t adapter_ = -1;
    int32_t device_ = -1;
    int32_t mode_ = -1;
    int32_t customCursor_ = 1;
    int32_t extraFlag_ = 1;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
};

// The application's current display choice is GetServices().displayChoice (base/services.h).

extern OptionsRecord g_options;

// The software-cursor choice of g_options (1 drawn by the game, 0 the system cursor).
int32_t GetSoftwareCursorOption();
