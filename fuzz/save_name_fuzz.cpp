// libFuzzer entry for the mapping of player names to save files.
#include "play_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play_fuzz::CheckSaveNames(data, size);
    return 0;
}
