// libFuzzer entry for the resource archive.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckArchive(data, size);
    return 0;
}
