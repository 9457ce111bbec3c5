// The background's tiling, grass sway and bubbles, the diver's breath and gas bubbles.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "harness/TestImages.h"
#include "platform/ImageList.h"

namespace kvworld {
namespace {

using Scenery = WorldTest;

TEST_F(Scenery, BackgroundTileCounts) {
  struct Case {
    int w, h, tilesX, tilesY;
  };
  // Whole-number division plus one: 800 / 256 is 3, so 4 tiles across, and 600 / 256 is 2, so 3
  // down. An 801-pixel picture divides to 0 and still gets its one tile.
  const Case cases[] = {{800, 600, 2, 2}, {256, 256, 4, 3}, {801, 601, 1, 1}, {1, 1, 801, 601}};
  for (const Case& c : cases) {
    ReplaceGamePictures({kvtest::Picture("background", c.w, c.h, 1)});
    auto* b = new TBackground(Engine());
    EXPECT_EQ(b->FTilesX, c.tilesX) << c.w;
    EXPECT_EQ(b->FTilesY, c.tilesY) << c.h;
    EXPECT_EQ(b->Width, c.w);
    EXPECT_EQ(b->Z(), 0);
    EXPECT_EQ(b->X, 0);
  }
}

TEST_F(Scenery, BackgroundWrapsOneStepPerDraw) {
  auto* b = new TBackground(Engine());
  struct Case {
    float x, want;
  };
  // A draw shifts the offset by one picture size at most. Above 0 it drops by 800, so 0.5 becomes
  // -799.5; below -800 it gains 800, so -2000 gets only to -1200. The ends 0 and -800 stay.
  const Case cases[] = {{0.5f, 0.5f - 800}, {0, 0}, {-800, -800}, {-2000, -1200}, {-800.5f, -0.5f}};
  for (const Case& c : cases) {
    b->X = c.x;
    b->Draw();
    EXPECT_FLOAT_EQ(b->X, c.want) << c.x;
  }
  b->Y = 1;
  b->Draw();
  EXPECT_FLOAT_EQ(b->Y, -599);
  b->DoMove(0);  // it never moves by itself
  EXPECT_FLOAT_EQ(b->Y, -599);
}

TEST_F(Scenery, CentredSetupAndMissingPicture) {
  auto* b = new TBackground(Engine());
  b->Setup("koral1", 5, 10, 20, 99, true);
  // Centring on the 800 x 600 screen overrides the 10 and 20 passed in; 25 is half of the 50-pixel
  // picture.
  EXPECT_FLOAT_EQ(b->X, 400 - 25);
  EXPECT_FLOAT_EQ(b->Y, 300 - 25);
  EXPECT_EQ(b->Alpha, 99);
  EXPECT_EQ(b->Z(), 5);
  b->Setup("no such picture", 0, 0, 0, 255, false);
  EXPECT_EQ(b->FTilesX, 0);
  b->Draw();  // nothing to draw, nothing to divide by
}

TEST_F(Scenery, CoralsStandStillAndDrawNoNumbers) {
  auto* c = new TMPaint(Engine(), 50, 60, 1);
  EXPECT_EQ(c->Alpha, 110);
  EXPECT_EQ(c->Image->Name, "koral2");
  EXPECT_EQ(c->Z(), 70);
  EXPECT_EQ(CountOf<TTreeBallon>(), 0);
  // An extra draw here would shift the random numbers that later sprites get, and so change a
  // seeded run.
  const uint32_t seed = GetRandSeed();
  for (int i = 0; i < 100; ++i) c->DoMove(0);
  EXPECT_EQ(GetRandSeed(), seed);
  EXPECT_EQ(c->PatternIndex, 0);
}

TEST_F(Scenery, GrassSwayTimings) {
  struct Case {
    int delay;
    std::vector<std::pair<int, int>> changes;  // (move, new pattern)
  };
  const Case cases[] = {
      {0, {{20, 1}, {40, 2}, {60, 0}}},
      {199, {{220, 1}, {240, 2}, {260, 0}}},  // sways from FTicks 200, first change at FTicks 220
  };
  for (const Case& c : cases) {
    auto* g = new TMPaint(Engine(), 0, 0, 2);
    EXPECT_EQ(g->Alpha, 250);
    g->FDelay = c.delay;
    std::vector<std::pair<int, int>> got;
    int last = 0;
    for (int m = 1; m <= c.changes.back().first; ++m) {
      g->DoMove(0);
      if (g->PatternIndex != last) got.emplace_back(m, g->PatternIndex);
      last = g->PatternIndex;
    }
    // The loop stops on the move that brings pattern 0 back. By then the sway has ended and the
    // next delay is set; in the first case it must be a new one, since that case began with 0.
    EXPECT_EQ(got, c.changes) << c.delay;
    EXPECT_FALSE(g->FAnimating);
    EXPECT_GE(g->FDelay, 10);
    EXPECT_LE(g->FDelay, 209);
  }
}

TEST_F(Scenery, GrassBubblesSpells) {
  auto* g = new TMPaint(Engine(), 100, 200, 4);
  ASSERT_EQ(CountOf<TTreeBallon>(), 4);
  for (TTreeBallon* b : g->FBubbles) {
    EXPECT_FLOAT_EQ(b->X, -30);
    EXPECT_EQ(b->Alpha, 0);
  }
  int placed = 0, lastToggle = 0, toggles = 0;
  bool on = g->FBubblesOn;
  for (int t = 1; t <= 5000; ++t) {
    g->DoMove(0);
    // Bubbles are checked after the grass's move and before their own. A placed bubble has alpha
    // 120 only until it moves, so each placement counts once; moving them first would leave 118
    // and hide it.
    for (TTreeBallon* b : g->FBubbles) {
      if (b->Alpha == 120) {
        ++placed;
        EXPECT_GE(b->X, 100);
        EXPECT_LT(b->X, 130);
        EXPECT_GE(b->Y, 220);
        EXPECT_LT(b->Y, 260);
        EXPECT_FLOAT_EQ(b->ScaleX, 1);
      }
      b->DoMove(0);
    }
    if (g->FBubblesOn != on) {
      EXPECT_GE(t - lastToggle, 200) << t;
      lastToggle = t;
      ++toggles;
      on = g->FBubblesOn;
    }
  }
  EXPECT_GT(placed, 0);
  EXPECT_GE(toggles, 4);
}

TEST_F(Scenery, TreeBubbleRisesFiftyEightTicks) {
  auto* b = new TTreeBallon(Engine());
  b->DoMove(0);  // never placed: stays
  EXPECT_FLOAT_EQ(b->Y, -30);
  b->X = 100;
  b->Y = 100;
  b->Alpha = 120;
  // Each move takes 2 from alpha and 1 from Y and adds 0.01 to the scale, so alpha ends at 120 - 2
  // * 58 = 4. There the bubble stops, and one more move leaves Y alone.
  for (int i = 0; i < 58; ++i) b->DoMove(0);
  EXPECT_EQ(b->Alpha, 4);
  EXPECT_FLOAT_EQ(b->Y, 42);
  EXPECT_NEAR(b->ScaleX, 1.58, 1e-4);
  EXPECT_NEAR(b->X, 100, 58);
  b->DoMove(0);
  EXPECT_FLOAT_EQ(b->Y, 42);
}

TEST_F(Scenery, BreathRhythmAndBubbles) {
  TPlayer* p = MakePlayer(400, 200);
  p->FBuoyancy = 0;
  std::vector<int> toggles;
  bool breathing = p->FBreathing;
  int placed = 0;
  for (int t = 1; t <= 3000; ++t) {
    Frame();
    if (p->FBreathing != breathing) toggles.push_back(t);
    breathing = p->FBreathing;
    for (TBallon* b : p->FBubbles)
      if (b->Alpha == 250 && b->Y > 0) {  // just placed (not the 255 -> 250 of a new bubble)
        ++placed;
        EXPECT_GE(b->X, p->X + p->FMouthX - 4);
        EXPECT_LE(b->X, p->X + p->FMouthX + 5);
      }
  }
  ASSERT_GE(toggles.size(), 6u);
  EXPECT_GE(toggles[0], 100);  // starts holding its breath
  for (size_t i = 1; i < toggles.size(); ++i) EXPECT_GE(toggles[i] - toggles[i - 1], 100);
  EXPECT_GT(placed, 0);
  // Dead: the next breath step stops the breathing, and it stays stopped.
  p->FBreathing = true;
  F().PlayerDead = true;
  p->Y = 1e6f;  // far below: it floats up for the whole test
  Frame(200);
  EXPECT_FALSE(p->FBreathing);
}

TEST_F(Scenery, BreathBubbleFadesToFiveAndKeepsRising) {
  auto* b = new TBallon(Engine());
  EXPECT_EQ(b->Z(), 610);
  b->Alpha = 250;
  b->Y = 0;
  int rising = 0;
  while (b->Alpha > 5 && rising < 1000) {
    const float y = b->Y;
    b->DoMove(0);
    if (b->Y < y) ++rising;
  }
  // Alpha falls by 5 a move, and (250 - 5) / 5 = 49. Only moves that lower Y are counted, so the
  // bubble rose on every one of them.
  EXPECT_EQ(rising, 49);
  for (int i = 0; i < 100; ++i) b->DoMove(0);
  EXPECT_EQ(b->Alpha, 5);
  EXPECT_LT(b->Y, -49);
}

TEST_F(Scenery, GasDrift) {
  for (bool right : {true, false}) {
    TPlayer* p = MakePlayer(400, 300);
    // The pose must be set before the bubble is made: the constructor takes the diver's facing and
    // starts the drift at 4 pixels against it.
    p->FPose = right ? psSwimRight : psUpLeft;
    auto* g = new TGazBallon(Engine(), 200, 200);
    EXPECT_EQ(g->Alpha, 150);
    EXPECT_EQ(g->Z(), 75);
    const double sign = right ? 1 : -1;
    EXPECT_DOUBLE_EQ(g->FDrift, -4 * sign);
    int moves = 0;
    while (!g->IsDead() && moves < 200) {
      // Read before the move, which adds this drift to X and only then changes it. What is left
      // over is the wobble of -1, 0 or 1.
      const double x = g->X, drift = g->FDrift;
      g->DoMove(0);
      ++moves;
      if (g->IsDead()) break;
      const double wobble = g->X - x - drift;
      EXPECT_NEAR(wobble, std::round(wobble), 1e-4);
      EXPECT_LE(std::abs(wobble), 1.0 + 1e-4);
      // The drift gains 0.3 a move towards the facing side until -4 + 14 * 0.3 = 0.2, and stays
      // there.
      if (moves == 14) {
        EXPECT_NEAR(g->FDrift, 0.2 * sign, 1e-9);
      } else if (moves < 14) {
        EXPECT_NEAR(g->FDrift, (-4 + 0.3 * moves) * sign, 1e-9);
      }
    }
    // Alpha loses 2 a move: 150 - 2 * 73 = 4. The dead bubble can still be read below, because no
    // Frame() has run its dead pass.
    EXPECT_EQ(moves, 74);  // 73 moves to alpha 4, gone on the 74th
    EXPECT_NEAR(g->FDrift, 0.2 * sign, 1e-9);
    EXPECT_NEAR(g->ScaleX, 1 + 73 * 0.005, 1e-4);
  }
}

}  // namespace
}  // namespace kvworld
