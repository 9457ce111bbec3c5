// One program-wide random generator, Round with halves to even.
#pragma once
#include <cstdint>

// Seeds the generator from the clock (once per run, at start-up).
void Randomize();
// Sets or reads the seed directly: tests and replays fix it for a deterministic run.
void SetRandSeed(uint32_t seed);
uint32_t GetRandSeed();
// A uniform integer 0..n-1; 0 when n <= 0. The generator is a 32-bit linear
// congruential one (seed * 134775813 + 1), result = (seed * n) >> 32.
int Random(int n);
// Nearest integer, halves to the even neighbour (86.5 -> 86, 87.5 -> 88).
int Round(double x);
