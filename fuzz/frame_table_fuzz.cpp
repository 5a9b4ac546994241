// libFuzzer entry for the animated textures' frame tables.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckFrameTable(data, size);
    return 0;
}
