// libFuzzer entry for a catalogue file whose types furnish a running shop that its customers visit.
#include "play_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    play_fuzz::CheckCatalogueInShop(data, size);
    return 0;
}
