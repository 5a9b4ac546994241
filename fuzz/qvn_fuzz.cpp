// libFuzzer entry for the shop layout reader.
#include "data_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    data_fuzz::CheckLayoutFile(data, size);
    return 0;
}
