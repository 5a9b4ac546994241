// libFuzzer entry for a shop layout file read into a real level, started and played through its tutorial.
#include "play_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play_fuzz::CheckShopInLevel(data, size);
    return 0;
}
