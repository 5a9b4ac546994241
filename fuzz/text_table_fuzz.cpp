// libFuzzer entry for the text table.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckTextTable(data, size);
    return 0;
}
