/*
 * A single seed drives Random and advances on each call, so the same seed and sequence of calls
 * repeat the same numbers.
 */
#include "platform/Random.h"

#include <chrono>
#include <cmath>

namespace {
uint32_t gSeed = 0;
}

void Randomize() {
  gSeed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
void SetRandSeed(uint32_t seed) { gSeed = seed; }
uint32_t GetRandSeed() { return gSeed; }

int Random(int n) {
  gSeed = gSeed * 134775813u + 1u;
  // The seed has already advanced, so even a call that returns 0 here shifts later results.
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(gSeed) * static_cast<uint64_t>(n)) >> 32);
}

int Round(double x) { return static_cast<int>(std::nearbyint(x)); }
