// libFuzzer entry for the textures' "_fast" caches.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckFastCache(data, size);
    return 0;
}
