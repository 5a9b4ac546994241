/*
 * Rand advances one shared state that SRand resets, unless a test stub is set, which then supplies
 * every value.
 */
#include "platform/random.h"

#include <utility>

namespace {

uint32_t g_state = 1;
std::function<int()> g_stub;

}  // namespace

int Rand() {
    if (g_stub) return g_stub();
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

void SRand(uint32_t seed) {
    g_state = seed;
}

void SetRandStubForTest(std::function<int()> stub) {
    g_stub = std::move(stub);
}
