// libFuzzer entry for the image decoders.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckImages(data, size);
    return 0;
}
