// A level from its file to its end, tick by tick: load, build, diver and fish, swim.
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace kvworld {
namespace {

using LevelPlay = WorldTest;

TEST_F(LevelPlay, SwimToTheOnlyCoinAndTheLevelIsComplete) {
  // 19 x 13 cells of 25: a brick wall down column 0, a grass tuft, a coin at column 18,
  // row 12 (x 450, y 300), and one fish patrolling far above the diver.
  const int cols = 19, rows = 13;
  TLevelBytes b;
  b.Header(cols - 1, rows - 1, 400, 300, 25, 25);
  for (int layer = 0; layer < 3; ++layer)
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) {
        int32_t code = 0;
        if (layer == 0 && col == 0) code = 12;
        if (layer == 1 && col == 5 && row == 12) code = 22;
        if (layer == 2 && col == 18 && row == 12) code = 44;
        b.Record({code});
      }
  TFishRecord fish;
  fish.Kind = 6;
  fish.StartX = 100;
  fish.StartY = 60;
  fish.PointCount = 2;
  fish.Points[0] = {100, 60};
  fish.Points[1] = {300, 60};
  fish.Speed = 1;
  b.Record({1}).Fish(fish);
  LoadLevelFile(WriteLevel("data1.vdata", b.Bytes()));
  BuildLevel(0, 0);
  EXPECT_EQ(F().BonusTotal, 1);
  EXPECT_EQ(CountOf<TMBlock>(), rows);
  TPlayer* p = MakePlayer(F().StartX, F().StartY);
  for (int i = 0; i < FishCount; ++i) ASSERT_NE(CreateFish(Engine(), i), nullptr);

  KeysHeld[0x27] = true;
  int ticks = 0;
  while (F().BonusTaken < F().BonusTotal && ticks < 500) {
    Frame();
    ++ticks;
  }
  EXPECT_EQ(F().BonusTaken, 1);
  EXPECT_EQ(Score, 30);
  EXPECT_LT(ticks, 60);
  EXPECT_EQ(PlatformLog().Sounds, std::vector<std::string>{"coin"});
  EXPECT_FALSE(F().PlayerDead);
  EXPECT_TRUE(p->FHasHeart);
  Frame();  // the dead pass takes the coin and its ring
  EXPECT_EQ(CountOf<TMBonus>(), 0);
  EXPECT_EQ(CountOf<TRing>(), 0);
  EXPECT_EQ(CountOf<TStar>(), 31);
  Frame(90);  // every star has ended by its lifetime
  EXPECT_EQ(CountOf<TStar>(), 0);
}

TEST_F(LevelPlay, SameSeedSameRun) {
  // Two runs of one level with one seed and one input end in the same state.
  auto run = [this] {
    F().OmegaSprite1.Clear();
    F().Player = nullptr;
    SetRandSeed(99);
    Score = 0;
    F().LastCol = 7;
    F().LastRow = 3;
    F().CellW = F().CellH = 25;
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 4; ++r) {
        F().GroundLayer[c][r] = r == 3 ? 1 : 0;
        F().PaintLayer[c][r] = 20 + (c + r) % 5;
        F().BonusLayer[c][r] = r == 1 ? 40 : 0;
      }
    BuildLevel(0, 0);
    TPlayer* p = MakePlayer(100, 60);
    std::vector<float> trace;
    for (int t = 0; t < 600; ++t) {
      KeysHeld[0x27] = t % 200 < 120;
      KeysHeld[0x26] = t % 90 < 20;
      if (t == 350) KeysReleased[0x47] = true;
      Frame();
      trace.push_back(p->X);
      trace.push_back(p->Y);
    }
    for (int i = 0; i < F().OmegaSprite1.Count(); ++i) {
      TSprite* s = F().OmegaSprite1.Items(i);
      trace.push_back(s->X + s->Y * 3 + s->Alpha * 7 + s->PatternIndex);
    }
    trace.push_back(static_cast<float>(Score));
    trace.push_back(static_cast<float>(GetRandSeed()));
    return trace;
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace kvworld
