// Platform tests run without a display: SDL's offscreen video and dummy audio, set before
// anything starts SDL (ctest sets them too; a test run by hand may not).
#pragma once
#include <cstdlib>

#include "platform/Screen.h"

inline void UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}
