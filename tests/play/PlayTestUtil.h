// Small fixture levels written as level source text, and the steps that lead a headless
// game from the main menu into play.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LevelSource.h"
#include "harness/Harness.h"

// Screen codes print as numbers in failure messages.
inline void PrintTo(TGameState s, std::ostream* os) { *os << static_cast<int>(s); }

namespace kvplay {

// Level file bytes of a level source.
inline std::string LevelBytes(const std::string& source) {
  const std::vector<uint8_t> bytes = levels::WriteLevelFile(levels::ParseSource(source, "fixture"));
  return std::string(bytes.begin(), bytes.end());
}

// A 16 x 12 level of open water with the diver's centre at (start), a coin in each of the
// given cells (column, row), any further source lines (fish) and prizes in the given cells.
inline std::string OpenWater(int startX, int startY, const std::vector<std::pair<int, int>>& coins,
                             const std::string& more = "",
                             const std::vector<std::pair<int, int>>& prizes = {}) {
  constexpr int kCols = 16, kRows = 12;
  std::string text = "start " + std::to_string(startX) + " " + std::to_string(startY) + "\n";
  const std::string empty(kCols, '.');
  text += "ground\n";
  for (int r = 0; r < kRows; ++r) {
    std::string row = empty;
    for (const auto& [c, rr] : prizes)
      if (rr == r) row[c] = 'P';
    text += row + "\n";
  }
  text += "\npaint\n";
  for (int r = 0; r < kRows; ++r) text += empty + "\n";
  text += "\nbonus\n";
  for (int r = 0; r < kRows; ++r) {
    std::string row = empty;
    for (const auto& [c, rr] : coins)
      if (rr == r) row[c] = '$';
    text += row + "\n";
  }
  text += "\n" + more;
  return LevelBytes(text);
}

// The diver starts at (200, 150); the cells (7, 5) and (8, 6) touch its middle, so both
// coins are taken on the first play frame.
inline std::string CoinsAtStart() { return OpenWater(200, 150, {{7, 5}, {8, 6}}); }
// No bonus at all: the level is complete on its first play tick.
inline std::string Empty() { return OpenWater(200, 150, {}); }
// A coin far from the diver, who does nothing: the level goes on until the keys say so.
inline std::string FarCoin() { return OpenWater(200, 150, {{15, 0}}); }

inline std::string LevelName(int level) { return "Data/data" + std::to_string(level) + ".vdata"; }

// Options for a harness with one profile ("Ann", `groups` open) and these level files.
inline THarnessOptions Game(const std::vector<std::pair<int, std::string>>& levelFiles, int groups = 1) {
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  o.Settings = [groups](TForm1& f) { f.Players[0].UnlockedGroups = groups; };
  for (const auto& [n, bytes] : levelFiles) o.Files.emplace_back(LevelName(n), bytes);
  return o;
}

// From the start: logo, main menu, "b_stgame", one frame of the group page (which sets the
// locks), then group k's button. The game's intro is then showing.
inline void StartGroup(THarness& h, int group) {
  h.SkipLogo();
  ASSERT_EQ(GameState, gsMainMenu);
  h.MouseMove(5, 5);
  ASSERT_TRUE(h.ClickButton(0));
  ASSERT_EQ(GameState, gsSelectLevel);
  h.Tick();
  ASSERT_TRUE(h.ClickButton(group));
  ASSERT_EQ(GameState, gsLevelIntro);
}

// The whole intro: play is entered on its 400th tick.
inline void PassIntro(THarness& h) {
  h.Tick(400);
  ASSERT_EQ(GameState, gsPlaying);
}

inline int CountNamed(TForm1& f, const std::string& name) {
  int n = 0;
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i)
    if (f.OmegaSprite1.Items(i)->Name == name && !f.OmegaSprite1.Items(i)->IsDead()) ++n;
  return n;
}

}  // namespace kvplay
