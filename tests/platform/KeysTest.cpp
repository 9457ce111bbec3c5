/*
 * Checks three small helpers against fixed tables and worked numbers: the translation of SDL key
 * codes, the rounding of doubles and a seeded number generator. The first two are plain mappings
 * from input to wanted result. The generator keeps its seed between calls, so its test sets the
 * seed before each sequence it compares.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "platform/Random.h"

namespace {

TEST(Keys, SdlKeysMapToTheGamesVirtualKeyCodes) {
  // Letters map to their capital's code, so SDLK_a (0x61) gives 0x41. Several keys may share one
  // code: both Enter keys give 13 and both Shift keys 16.
  const std::pair<int, int> table[] = {
      {SDLK_a, 0x41},
      {SDLK_p, 80},
      {SDLK_z, 0x5A},
      {SDLK_0, 0x30},
      {SDLK_9, 0x39},
      {SDLK_ESCAPE, 27},
      {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_SPACE, 32},
      {SDLK_LEFT, 0x25},
      {SDLK_UP, 38},
      {SDLK_RIGHT, 0x27},
      {SDLK_DOWN, 40},
      {SDLK_F1, 112},
      {SDLK_F12, 0x7B},
      {SDLK_KP_0, 0x60},
      {SDLK_KP_1, 0x61},
      {SDLK_KP_4, 0x64},
      {SDLK_KP_7, 0x67},
      {SDLK_KP_9, 0x69},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},
      {SDLK_RALT, 18},
      {SDLK_INSERT, 0x2D},
      {SDLK_DELETE, 0x2E},
      {SDLK_HOME, 36},
      {SDLK_END, 35},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      {SDLK_COMMA, 0xBC},
      {SDLK_PERIOD, 0xBE},
      {SDLK_MINUS, 0xBD},
      {SDLK_SLASH, 0xBF},
      {SDLK_SEMICOLON, 0xBA},
      {SDLK_QUOTE, 0xDE},
      {SDLK_LEFTBRACKET, 0xDB},
      // Keys the game has no code for are ignored.
      {SDLK_AUDIOPLAY, 0},
      {SDLK_BRIGHTNESSUP, 0},
      {0, 0},
  };
  for (const auto& [sdlKey, code] : table)
    EXPECT_EQ(VirtualKeyFromSdl(sdlKey), code) << SDL_GetKeyName(sdlKey);
}

TEST(Round, HalvesGoToTheEvenNeighbour) {
  // Ties in both directions are needed: 87.5 goes up to 88 but 86.5 down to 86, which rounding
  // halves upwards would get wrong.
  const std::pair<double, int> table[] = {{87.5, 88}, {86.5, 86}, {0.5, 0},   {1.5, 2},
                                          {2.5, 2},   {-0.5, 0},  {-1.5, -2}, {2.4, 2},
                                          {2.6, 3},   {-2.6, -3}, {75.0, 75}, {99.99, 100}};
  for (const auto& [x, want] : table) EXPECT_EQ(Round(x), want) << x;
}

TEST(Random, IsTheSeededLinearCongruentialSequence) {
  SetRandSeed(0);
  // seed 1 after the first draw: (1 * 10) >> 32 = 0; then 134775814 -> 134775814*10 >> 32 = 0.
  EXPECT_EQ(Random(10), 0);
  EXPECT_EQ(GetRandSeed(), 1u);
  SetRandSeed(0xFFFFFFFFu);
  // The unsigned product wraps at 32 bits, giving 4160191484. Scaled to 100 in 64 bits, that draws
  // 96.
  const uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(Random(100), int((uint64_t(next) * 100) >> 32));
  SetRandSeed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(Random(6));
  SetRandSeed(42);
  for (int i = 0; i < 50; ++i) b.push_back(Random(6));
  EXPECT_EQ(a, b);
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 6);
  // An empty range gives 0, as scaling by zero does.
  EXPECT_EQ(Random(0), 0);
}

}  // namespace
