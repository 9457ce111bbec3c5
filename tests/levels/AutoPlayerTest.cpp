// Every shipped level is played to its end by the automated player: the game's own level
// loading, building, diver and cells, with the fish left out (this proves the geometry:
// every bonus can be taken by steering the diver with its keys).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "AutoDiver.h"
#include "LevelSession.h"
#include "world/GameClasses.h"

namespace {

constexpr int kTickLimit = 20000;

std::vector<TBonusSpot> BonusesLeft(TForm1& form) {
  std::vector<TBonusSpot> spots;
  for (int i = 0; i < form.OmegaSprite1.Count(); ++i) {
    const TSprite* s = form.OmegaSprite1.Items(i);
    if (s->Name == "bonus" && !s->IsDead())
      spots.push_back({s->X, s->Y, double(s->Width ? s->Width : 25), double(s->Height ? s->Height : 25)});
  }
  return spots;
}

bool Solid(int32_t code) { return (code >= 1 && code <= 3) || (code >= 10 && code <= 15); }

void Hold(THarness& h, int key, bool want, bool& held) {
  if (want == held) return;
  if (want)
    h.KeyDown(key);
  else
    h.KeyUp(key);
  held = want;
}

class AutoPlayer : public ::testing::TestWithParam<int> {};

TEST_P(AutoPlayer, TakesEveryBonus) {
  const int level = GetParam();
  auto h = StartLevel({level, true, false, nullptr});
  ASSERT_TRUE(h);
  TForm1& form = h->Form();
  ASSERT_GT(form.BonusTotal, 0) << LevelTag(level) << " has no bonus";
  ASSERT_EQ(FishCount, 0);

  TAutoDiver diver(form.LastCol + 1, form.LastRow + 1, form.CellW, form.CellH,
                   [&](int c, int r) { return Solid(form.GroundLayer[c][r]); });
  bool left = false, right = false, up = false, down = false;
  // KV_AUTOPLAY_TRACE=n prints the diver every n ticks, for a level designer's look.
  const char* traceEnv = std::getenv("KV_AUTOPLAY_TRACE");
  const int trace = traceEnv ? std::atoi(traceEnv) : 0;
  int ticks = 0;
  while (form.BonusTaken < form.BonusTotal && ticks < kTickLimit && !form.PlayerDead) {
    const TAutoKeys k = diver.Step(form.Player->X, form.Player->Y, BonusesLeft(form));
    Hold(*h, vk::Left, k.Left, left);
    Hold(*h, vk::Right, k.Right, right);
    Hold(*h, vk::Up, k.Up, up);
    Hold(*h, vk::Down, k.Down, down);
    if (trace && ticks % trace == 0)
      std::printf("  tick %d: diver %.1f,%.1f pose %d keys %c%c%c%c bonuses %d/%d\n", ticks, form.Player->X,
                  form.Player->Y, int(form.Player->FPose), k.Left ? 'L' : '.', k.Right ? 'R' : '.', k.Up ? 'U' : '.',
                  k.Down ? 'D' : '.', form.BonusTaken, form.BonusTotal);
    // The play frame's own steps, without the drawing that a headless frame spends most
    // of its time on and that changes nothing the level reads: the dead pass, then the
    // move pass (cells, bonuses, then the diver, in the order of their Z).
    form.OmegaSprite1.Dead();
    form.OmegaSprite1.Move(0);
    ++ticks;
  }
  const std::string name = ShippedLevelName(level);
  if (form.BonusTaken < form.BonusTotal) {
    std::ostringstream left;
    for (const TBonusSpot& b : BonusesLeft(form))
      left << " (column " << int(b.X) / form.CellW << ", row " << int(b.Y) / form.CellH << ")";
    FAIL() << LevelTag(level) << " \"" << name << "\": " << form.BonusTotal - form.BonusTaken << " of "
           << form.BonusTotal << " bonuses left after " << ticks << " ticks:" << left.str()
           << "; diver at " << form.Player->X << "," << form.Player->Y;
  }
  std::printf("[ autoplay ] %s \"%s\": %d bonuses in %d ticks\n", LevelTag(level).c_str(), name.c_str(),
              form.BonusTotal, ticks);
  // The game itself sees the level done on its next frame.
  EXPECT_TRUE(h->TickUntil(gsLevelComplete, 1)) << LevelTag(level);
  EXPECT_EQ(Score, 30 * form.BonusTotal) << LevelTag(level);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoPlayer, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return LevelTag(info.param); });

}  // namespace
