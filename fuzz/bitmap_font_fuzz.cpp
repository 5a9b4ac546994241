// libFuzzer entry for the bitmap font description and shift files.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckBitmapFont(data, size);
    return 0;
}
