// libFuzzer entry for the options record.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckOptionsRecord(data, size);
    return 0;
}
