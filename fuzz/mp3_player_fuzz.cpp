// libFuzzer entry for the MP3 player: opening a file, mixing it and seeking in it.
#include "play_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play_fuzz::CheckMp3Player(data, size);
    return 0;
}
