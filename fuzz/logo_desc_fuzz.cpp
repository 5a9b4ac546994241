// libFuzzer entry for the logo_desc.dat reader.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckLogoDesc(data, size);
    return 0;
}
