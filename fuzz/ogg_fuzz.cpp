// libFuzzer entry for the Ogg reader.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckOgg(data, size);
    return 0;
}
