// libFuzzer entry for picture files loaded into textures.
#include "reader_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader_fuzz::CheckPictureTexture(data, size);
    return 0;
}
