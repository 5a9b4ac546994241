// The game's random numbers: the classic C runtime generator with RAND_MAX 32767, independent of the
// host's C library so that a seed gives the same sequence everywhere.
#pragma once

#include <cstdint>
#include <functional>

constexpr int kRandMax = 32767;

// Next value 0..kRandMax: state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF.
int Rand();
// Restarts the sequence; the state before the first SRand is 1.
void SRand(uint32_t seed);
// Makes Rand return the stub's values instead (for tests); null restores the generator.
void SetRandStubForTest(std::function<int()> stub);
