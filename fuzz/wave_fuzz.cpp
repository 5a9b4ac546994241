// libFuzzer entry for the WAVE reader.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckWave(data, size);
    return 0;
}
