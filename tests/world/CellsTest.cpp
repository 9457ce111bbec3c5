// Ground and bricks push an overlapping diver a small step away from themselves.
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace kvworld {
namespace {

// The diver's quad as a box: P0 top-right, P1 top-left, P2 bottom-left, P3 bottom-right,
// the order of its swimming poses.
void SetBox(TPlayer& p, double cx, double cy, double halfW, double halfH) {
  p.FShape = TQuad{TPointD{cx + halfW, cy - halfH}, TPointD{cx - halfW, cy - halfH},
                   TPointD{cx - halfW, cy + halfH}, TPointD{cx + halfW, cy + halfH}};
}

// A unit vector of exactly (+-0.5, -0.866...): the quad centre this far from the cell centre.
constexpr double kHalfDx = 2.921875, kHalfDy = 5.060835953365313;

struct PushCase {
  const char* why;
  double dcx, dcy;  // quad centre minus cell centre
  double halfH;     // the quad's half height (half width is 16)
  float px, py;     // the diver's sprite position
  int dirY;         // FDirY
  bool dead;
  float wantDx, wantDy;
};

class Cells : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    player_ = MakePlayer(0, 0);
  }
  template <class Cell>
  void Run(const PushCase& c, double cellX, double cellY) {
    SCOPED_TRACE(c.why);
    Cell* cell = new Cell(Engine(), cellX, cellY, 1);
    const double cx = cellX + 12.5, cy = cellY + 12.5;
    player_->X = c.px;
    player_->Y = c.py;
    player_->FDirY = c.dirY;
    F().PlayerDead = c.dead;
    SetBox(*player_, cx + c.dcx, cy + c.dcy, 16, c.halfH);
    cell->CheckPlayer();
    // The diver's position is single precision: a few ulps of 440 are lost.
    EXPECT_NEAR(player_->X - c.px, c.wantDx, 1e-4);
    EXPECT_NEAR(player_->Y - c.py, c.wantDy, 1e-4);
    cell->Dead();
    F().OmegaSprite1.Dead();
  }
  TPlayer* player_ = nullptr;
};

TEST_F(Cells, GroundPushes) {
  // Cell at (100, 300): its top edge is y 300, its centre (112.5, 312.5).
  const PushCase cases[] = {
      {"right of the cell, across its top edge", 17.5, -12.5, 20, 100, 250, 0, false, 1, -0.5f},
      {"the same with a vertical key: whole steps", 17.5, -12.5, 20, 100, 250, 1, false, 1, -1},
      {"45 degrees, no key", 20, -20, 16, 100, 250, 0, false, 1, -0.5f},
      {"45 degrees, down key", 20, -20, 16, 100, 250, -1, false, 1, -1},
      {"resting on top: bottom 1 pixel below the edge, no sideways", 17.5, -28.5, 16, 100, 250, 0, false, 0,
       -0.5f},
      {"wholly below the top edge: no sideways, uy rounds to 0", 17.5, 6, 5, 100, 250, 0, false, 0, 0},
      {"ux exactly +0.5 rounds to even: no sideways step", kHalfDx, -kHalfDy, 16, 100, 250, 0, false, 0,
       -0.5f},
      {"ux exactly -0.5 likewise", -kHalfDx, -kHalfDy, 16, 100, 250, 1, false, 0, -1},
      {"centres coincide: no direction, no push", 0, 0, 16, 100, 250, 0, false, 0, 0},
      {"dead diver is never pushed", 17.5, -12.5, 20, 100, 250, 0, true, 0, 0},
      {"guard: X + 2ux reaches 710", 17.5, -12.5, 20, 709, 250, 0, false, 0, 0},
      {"guard: X + 2ux reaches -10", -17.5, -12.5, 20, -8.5f, 250, 0, false, 0, 0},
      {"guard: Y + 2uy reaches -10", 17.5, -12.5, 20, 100, -9, 0, false, 0, 0},
      {"guard: Y + 2uy reaches 500 (not 440)", 17.5, 12.5, 20, 100, 499, 0, false, 0, 0},
      {"below 440 still pushed", 17.5, 12.5, 20, 100, 460, 0, false, 0, 0.5f},
  };
  for (const PushCase& c : cases) Run<TMGround>(c, 100, 300);
}

TEST_F(Cells, BrickPushes) {
  // Cell at (100, 450): centre (112.5, 462.5). The diver's sprite must be below y 430 for
  // a vertical push, and lie across the brick (P3 right of its left edge + 2, P1 left of
  // its right edge - 2).
  const PushCase cases[] = {
      {"straight above, no key: 0.5 + 1.5", 0, -20, 16, 100, 440, 0, false, 0, -2},
      {"straight above, up key: 1.5", 0, -20, 16, 100, 440, 1, false, 0, -1.5f},
      {"45 degrees, no key: about 1.41", 20, -20, 16, 100, 440, 0, false, 1, -1.4142135f},
      {"45 degrees, down key: about 1.06", -20, -20, 16, 100, 440, -1, false, -1, -1.0606601f},
      {"ux exactly 0.5: no sideways step", kHalfDx, -kHalfDy, 16, 100, 440, 1, false, 0, -1.299038f},
      {"diver at y 430 exactly: sideways only", 20, -20, 16, 100, 430, 0, false, 1, 0},
      {"P3 only 2 pixels into the brick: no vertical", -26.5, -20, 16, 100, 440, 0, false, -1, 0},
      {"P1 only 2 pixels from its right edge: no vertical", 26.5, -20, 16, 100, 440, 0, false, 1, 0},
      {"dead diver is never pushed", 0, -20, 16, 100, 440, 0, true, 0, 0},
      {"guard: Y + 2uy reaches 500", 0, 20, 16, 100, 498.5f, 0, false, 0, 0},
  };
  for (const PushCase& c : cases) Run<TMBlock>(c, 100, 450);
}

TEST_F(Cells, PushesIgnoreInvulnerabilityAndTheLevelsEnd) {
  Invulnerable = true;
  F().LevelDone = true;
  Run<TMGround>({"", 17.5, -12.5, 20, 100, 250, 0, false, 1, -0.5f}, 100, 300);
}

TEST_F(Cells, OverlappingCellsAddUpBeforeTheDiverSteps) {
  // A floor of ground under a diver that holds no key: the diver sinks 0.5 a tick, each
  // touching cell lifts it before its own step, so it never sinks into the floor.
  F().StartX = 400;
  F().StartY = 300;
  player_->X = 350;
  player_->Y = 250;
  for (int i = 0; i < 6; ++i) new TMGround(Engine(), 337.5 + 25 * i, 340, 1);
  float lowest = player_->Y;
  for (int t = 0; t < 300; ++t) {
    Frame();
    lowest = std::max(lowest, player_->Y);
  }
  // The swim pose's bottom is dy 85: it hovers within a pixel or two of the floor's top.
  EXPECT_LT(lowest + 85, 343);
  EXPECT_GT(player_->Y + 85, 336);
}

}  // namespace
}  // namespace kvworld
