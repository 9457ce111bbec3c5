// The diver: keys and poses, bounds, sinking, idling, gas, bites, death and return.
#include <gtest/gtest.h>

#include <initializer_list>

#include "WorldFixture.h"
#include "harness/TestImages.h"
#include "platform/ImageList.h"

namespace kvworld {
namespace {

class Diver : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    F().StartX = 400;
    F().StartY = 300;
    p_ = MakePlayer(400, 300);
  }
  static void Hold(std::initializer_list<int> keys) {
    for (int k : keys) KeysHeld[k] = true;
  }
  static void Release(std::initializer_list<int> keys) {
    for (int k : keys) {
      KeysHeld[k] = false;
      KeysReleased[k] = true;
    }
  }
  static void ReleaseAll() {
    for (int k = 0; k < 256; ++k)
      if (KeysHeld[k]) Release({k});
  }
  std::string Picture() const { return p_->Image ? p_->Image->Name : ""; }
  // Frames until the condition holds (at most `limit`); answers the frames run.
  template <class Pred>
  int FramesUntil(Pred pred, int limit = 2000) {
    int n = 0;
    while (!pred() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  TPlayer* p_ = nullptr;
};

TEST_F(Diver, Construction) {
  EXPECT_FLOAT_EQ(p_->X, 350);  // centred on the start point: 100 x 100 swim picture
  EXPECT_FLOAT_EQ(p_->Y, 250);
  EXPECT_EQ(p_->Z(), 500);
  EXPECT_EQ(p_->Name, "player");
  EXPECT_EQ(Picture(), "vodolaz_str");
  EXPECT_TRUE(p_->Collide);
  EXPECT_TRUE(p_->PixelCheck);
  EXPECT_EQ(p_->FPose, psSwimRight);
  EXPECT_FALSE(p_->MirrorX);
  EXPECT_TRUE(p_->FHasHeart);
  EXPECT_EQ(CountOf<TBallon>(), 11);
  ASSERT_NE(p_->FHeart, nullptr);
  EXPECT_FLOAT_EQ(p_->FHeart->X, 672);
  EXPECT_FLOAT_EQ(p_->FHeart->Y, 575);
  // Until its first step, whatever moves before it meets a quad of four (0, 0) corners.
  for (const TPointD& c : p_->FShape) {
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
  }
}

TEST_F(Diver, KeysChoosePoseAndStep) {
  struct Case {
    std::vector<int> keys;
    TPlayerPose pose;
    const char* picture;
    bool mirror;
    float dx, dy;
  };
  const Case cases[] = {
      {{}, psSwimRight, "vodolaz_str", false, 0, 0.5f},
      {{0x25}, psSwimLeft, "vodolaz_str", true, -1, 0.5f},
      {{0x41}, psSwimLeft, "vodolaz_str", true, -1, 0.5f},
      {{0x61}, psSwimLeft, "vodolaz_str", true, -1, 0.5f},
      {{0x27}, psSwimRight, "vodolaz_str", false, 1, 0.5f},
      {{0x64}, psSwimRight, "vodolaz_str", false, 1, 0.5f},
      {{0x25, 0x27}, psSwimRight, "vodolaz_str", false, 1, 0.5f},  // right wins
      {{0x26}, psUpRight, "vodolaz_up", false, 0, -1},
      {{0x77}, psUpRight, "vodolaz_up", false, 0, -1},
      {{0x28}, psDownRight, "vodolaz_down", false, 0, 1},
      {{0x73}, psDownRight, "vodolaz_down", false, 0, 1},
      {{0x26, 0x28}, psDownRight, "vodolaz_down", false, 0, 1},  // down wins
      {{0x25, 0x26}, psUpLeft, "vodolaz_up", true, -1, -1},
      {{0x41, 0x53}, psDownLeft, "vodolaz_down", true, -1, 1},
      {{0x44, 0x57}, psUpRight, "vodolaz_up", false, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    KeysHeld.fill(false);
    p_->FPose = psSwimRight;
    p_->MirrorX = false;
    SetGamePicture(*p_, "vodolaz_str");
    p_->X = 350;
    p_->Y = 250;
    for (int k : c.keys) KeysHeld[k] = true;
    Frame();
    EXPECT_EQ(p_->FPose, c.pose);
    EXPECT_EQ(Picture(), c.picture);
    EXPECT_EQ(p_->MirrorX, c.mirror);
    EXPECT_FLOAT_EQ(p_->X - 350, c.dx);
    EXPECT_FLOAT_EQ(p_->Y - 250, c.dy);
  }
}

TEST_F(Diver, VerticalKeyKeepsTheFacing) {
  Hold({0x25});
  Frame();
  Release({0x25});
  Hold({0x26});
  Frame();
  EXPECT_EQ(p_->FPose, psUpLeft);
  EXPECT_TRUE(p_->MirrorX);
  // The shape follows the pose chosen in the same step.
  EXPECT_DOUBLE_EQ(p_->FShape[1].x - 350 + 1, 7);  // up-left P1 (7, 28), from before the step
}

TEST_F(Diver, ReleasingOneOfTwoHeldKeysKeepsSwimming) {
  Hold({0x25, 0x41});
  Frame(20);
  const int pattern = p_->PatternIndex;
  ASSERT_NE(pattern, 0);
  Release({0x41});
  Frame();
  EXPECT_TRUE(p_->FMoving);
  EXPECT_EQ(p_->PatternIndex, pattern);
  EXPECT_FALSE(KeysReleased[0x41]);  // used up
  Release({0x25});
  Frame();
  EXPECT_FALSE(p_->FMoving);
  EXPECT_EQ(p_->PatternIndex, 0);
}

TEST_F(Diver, BoundsRefuseAWholeStep) {
  struct Case {
    int key;
    float x, y;
    float wantX, wantY;
  };
  const Case cases[] = {
      {0x25, -9.5f, 200, -9.5f, 200.5f},  // -10.5 is not above -10
      {0x25, -9, 200, -9, 200.5f},        // -10 is not above -10 either
      {0x25, -8.5f, 200, -9.5f, 200.5f},
      {0x27, 709, 200, 709, 200.5f},  // 710 is not below 710
      {0x27, 708.5f, 200, 709.5f, 200.5f},
      {0, 300, 439.7f, 300, 439.7f},  // sinking to 440.2 is refused
      {0, 300, 439.4f, 300, 439.9f},
      {0x26, 300, -9, 300, -9},  // rising to -10 is refused
      {0x26, 300, -8.5f, 300, -9.5f},
      {0x28, 300, 439, 300, 439},  // sinking a whole pixel to 440 is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    KeysHeld.fill(false);
    if (c.key) KeysHeld[c.key] = true;
    p_->X = c.x;
    p_->Y = c.y;
    Frame();
    EXPECT_FLOAT_EQ(p_->X, c.wantX);
    EXPECT_FLOAT_EQ(p_->Y, c.wantY);
  }
}

TEST_F(Diver, AnimationRhythm) {
  Hold({0x27});
  std::vector<int> changes;
  int last = p_->PatternIndex;
  for (int t = 1; t <= 60; ++t) {
    Frame();
    if (p_->PatternIndex != last) changes.push_back(t);
    last = p_->PatternIndex;
  }
  EXPECT_EQ(changes, (std::vector<int>{15, 29, 43, 57}));
  EXPECT_EQ(p_->PatternIndex, 0);  // 3 wraps to 0
}

TEST_F(Diver, IdleJumpThenDance) {
  p_->Y = 50;
  Frame(399);
  EXPECT_FLOAT_EQ(p_->Y, 50 + 0.5f * 399);
  EXPECT_EQ(Picture(), "vodolaz_str");
  Frame();  // the 400th idle tick: a hop of 10 pixels, then the usual sinking
  EXPECT_FLOAT_EQ(p_->Y, 50 + 0.5f * 400 - 10);
  EXPECT_EQ(p_->FPose, psSwimRight);
  Frame();
  EXPECT_EQ(p_->FPose, psDanceRight);
  EXPECT_EQ(Picture(), "vodolaz_dance");
  EXPECT_EQ(p_->Height, 120);  // the size follows the picture
  EXPECT_TRUE(p_->FMoving);
  // Dancing changes frame every 29 ticks: the counter started at the dance's first tick.
  std::vector<int> changes;
  int last = p_->PatternIndex;
  for (int t = 402; t <= 470; ++t) {
    Frame();
    if (p_->PatternIndex != last) changes.push_back(t);
    last = p_->PatternIndex;
  }
  EXPECT_EQ(changes, (std::vector<int>{430, 459}));
  // A vertical key ends the dance in the up pose of the same facing.
  Hold({0x26});
  Frame();
  EXPECT_EQ(p_->FPose, psUpRight);
  EXPECT_EQ(Picture(), "vodolaz_up");
  EXPECT_EQ(p_->FIdleTicks, 0);
}

TEST_F(Diver, DanceFacingLeft) {
  Hold({0x25});
  Frame();
  Release({0x25});
  p_->Y = 0;
  Frame(401);
  EXPECT_EQ(p_->FPose, psDanceLeft);
  EXPECT_TRUE(p_->MirrorX);
}

TEST_F(Diver, GasNeedsThreeHundredTicks) {
  Frame(299);
  EXPECT_EQ(p_->FGasTicks, 299);
  Release({0x47});
  Frame();
  EXPECT_EQ(CountOf<TGazBallon>(), 0);
  EXPECT_FALSE(KeysReleased[0x47]);  // used up, not remembered
  EXPECT_EQ(p_->FGasTicks, 300);
  Frame(5);
  EXPECT_EQ(p_->FGasTicks, 300);  // counts no further
  const double gx = p_->X + p_->FGasX, gy = p_->Y + p_->FGasY;
  Release({0x67});
  Frame();
  ASSERT_EQ(CountOf<TGazBallon>(), 11);
  for (int i = 0; i < F().OmegaSprite1.Count(); ++i)
    if (auto* b = dynamic_cast<TGazBallon*>(F().OmegaSprite1.Items(i))) {
      EXPECT_GE(b->X, gx - 3);
      EXPECT_LE(b->X, gx + 3);
      EXPECT_GE(b->Y, gy - 3);
      EXPECT_LE(b->Y, gy + 3);
    }
  EXPECT_EQ(p_->FGasTicks, 1);
}

TEST_F(Diver, BiteWithHeartThenBlinking) {
  Frame();
  p_->Hit();
  EXPECT_FALSE(p_->Visible);
  EXPECT_TRUE(Invulnerable);
  EXPECT_FALSE(p_->FHasHeart);
  EXPECT_FALSE(F().PlayerDead);
  EXPECT_EQ(PlatformLog().Sounds, std::vector<std::string>{"bite"});
  // The bite's own frame counts as the first of 200.
  std::vector<int> flips;
  bool vis = p_->Visible;
  for (int t = 1; t <= 199; ++t) {
    Frame();
    if (p_->Visible != vis) flips.push_back(t);
    vis = p_->Visible;
    // Without its heart the icon stays until the first flip, then blinks with the diver.
    if (t < 15)
      ASSERT_TRUE(p_->FHeart->Visible) << t;
    else
      ASSERT_EQ(p_->FHeart->Visible, p_->Visible) << t;
  }
  EXPECT_EQ(flips.front(), 15);
  EXPECT_EQ(flips[1], 30);
  EXPECT_EQ(flips.size(), 13u);
  EXPECT_TRUE(Invulnerable);
  Frame();
  EXPECT_FALSE(Invulnerable);
  EXPECT_TRUE(p_->Visible);
  EXPECT_FALSE(p_->FHeart->Visible);  // the heart is gone until the next life
  EXPECT_EQ(p_->FBlinkTicks, 1);
}

TEST_F(Diver, DeathFloatAndReturn) {
  Lives = 3;
  p_->FHasHeart = false;
  p_->Y = 300;
  p_->X = 100;
  p_->Hit();
  EXPECT_TRUE(F().PlayerDead);
  EXPECT_EQ(Picture(), "vodolaz_dead");
  EXPECT_EQ(Lives, 2);
  p_->Hit();  // a dead diver is not bitten again
  EXPECT_EQ(Lives, 2);
  EXPECT_EQ(PlatformLog().Sounds.size(), 1u);
  const int breath = p_->FBreathTicks, gas = p_->FGasTicks;
  Hold({0x27});
  Frame(400);  // counting the bite's frame as the first
  EXPECT_FLOAT_EQ(p_->Y, -100);
  EXPECT_FLOAT_EQ(p_->X, 100);  // no keys while dead
  EXPECT_TRUE(F().PlayerDead);
  EXPECT_EQ(p_->FBreathTicks, breath);
  EXPECT_EQ(p_->FGasTicks, gas);
  EXPECT_DOUBLE_EQ(p_->FShape[0].y, -100 + 41);  // the shape rises with it
  KeysHeld.fill(false);
  Frame();  // the 401st: back at the start point
  EXPECT_FALSE(F().PlayerDead);
  EXPECT_TRUE(Invulnerable);
  EXPECT_TRUE(p_->FHasHeart);
  EXPECT_TRUE(p_->Visible);
  EXPECT_TRUE(p_->FHeart->Visible);
  EXPECT_EQ(Picture(), "vodolaz_str");
  EXPECT_EQ(p_->FPose, psSwimRight);
  EXPECT_FALSE(p_->MirrorX);
  EXPECT_FLOAT_EQ(p_->X, 350);
  EXPECT_FLOAT_EQ(p_->Y, 250);
  EXPECT_DOUBLE_EQ(p_->FShape[0].x, 350 + 87);
  Frame(14);
  EXPECT_TRUE(p_->Visible);
  Frame();
  EXPECT_FALSE(p_->Visible);  // first gone at the 15th frame after the return
}

TEST_F(Diver, ThreeLivesEndAtTheSixthBite) {
  Lives = 3;
  int bites = 0;
  while (!F().GameOver && bites < 20) {
    FramesUntil([&] { return !Invulnerable && !F().PlayerDead; });
    p_->Hit();
    ++bites;
  }
  EXPECT_EQ(bites, 6);
  EXPECT_EQ(Lives, 1);
  // Gone: it rises to -100 and stays there.
  Frame(1000);
  EXPECT_FLOAT_EQ(p_->Y, -100);
  EXPECT_TRUE(F().PlayerDead);
}

TEST_F(Diver, LastLifeSetsGameOver) {
  Lives = 1;
  p_->FHasHeart = false;
  p_->Hit();
  EXPECT_TRUE(F().GameOver);
  EXPECT_EQ(Lives, 1);
}

TEST_F(Diver, LevelDoneKeepsTheDriftWithoutKeys) {
  p_->Y = 20;
  Hold({0x26});
  Frame();
  EXPECT_FLOAT_EQ(p_->Y, 19);
  F().LevelDone = true;
  Hold({0x27, 0x25});
  Frame(20);
  EXPECT_FLOAT_EQ(p_->X, 350);  // no keys read
  EXPECT_FLOAT_EQ(p_->Y, -1);   // still rising a pixel a tick
  Frame(20);
  EXPECT_FLOAT_EQ(p_->Y, -9);  // until the next step would reach -10
}

TEST_F(Diver, MissingPicturesDoNotCrash) {
  ReplaceGamePictures({});
  TPlayer* q = MakePlayer(400, 300);
  EXPECT_FLOAT_EQ(q->X, 400);
  Hold({0x26});
  Frame(3);
  q->FHasHeart = false;
  q->Hit();
  Frame(3);
  F().OmegaSprite1.Draw();
  EXPECT_TRUE(F().PlayerDead);
}

}  // namespace
}  // namespace kvworld
