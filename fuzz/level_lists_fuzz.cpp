// libFuzzer entry for the level lists reader.
#include "data_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    data_fuzz::CheckLevelLists(data, size);
    return 0;
}
