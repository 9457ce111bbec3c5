// Bonuses are taken once for 30 points; rings pulse and turn; stars fly and fade; prizes
// only go in the collision pass.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "WorldFixture.h"
#include "platform/ImageList.h"

namespace kvworld {
namespace {

// Drives bonuses, rings, stars and prizes one move or one contact test at a time, or through whole
// frames, and reads their fields back. New sprites are handed to Engine() and looked up in
// F().OmegaSprite1; a taken sprite is first marked dead and leaves that list when Dead() runs.
// Contact needs a diver, so DiverOver or MakePlayer comes before CheckPlayer or Frame. DiverOver
// writes the diver's quad by hand, which lets a contact test run without a frame. Score, Lives and
// the flags in F() are shared with the sprites, so tests set them before the step they examine.
class Bonuses : public WorldTest {
 protected:
  // A diver whose quad covers the box (x, y)..(x + 40, y + 40).
  TPlayer* DiverOver(double x, double y) {
    TPlayer* p = MakePlayer(400, 300);
    // The corners must go round the box in order, since the contact test adds up the angles
    // between neighbouring corners.
    p->FShape = TQuad{TPointD{x + 40, y}, TPointD{x, y}, TPointD{x, y + 40}, TPointD{x + 40, y + 40}};
    return p;
  }
};

TEST_F(Bonuses, KindsPicturesAndRings) {
  // Picture, pattern and ring values differ from one crystal to the next, so many are made and
  // checked against ranges.
  for (int i = 0; i < 30; ++i) {
    auto* b = new TMBonus(Engine(), 100, 200, 0);
    const std::string name = b->Image->Name;
    EXPECT_EQ(name.substr(0, 7), "kristal");
    EXPECT_GE(name[7], '1');
    EXPECT_LE(name[7], '6');
    EXPECT_EQ(name.size(), 8u);
    EXPECT_GE(b->PatternIndex, 0);
    EXPECT_LE(b->PatternIndex, 5);
    // A crystal's ring is centred at (cx - 1, cy - 3).
    EXPECT_DOUBLE_EQ(b->FRing->X + 20, 112.5 - 1);
    // Adding 20 turns the ring's corner into its centre: 212.5 - 3 = 209.5, so the ring itself
    // lies at y 189.5.
    EXPECT_DOUBLE_EQ(b->FRing->Y + 20, 212.5 - 3);
    EXPECT_GE(b->FRing->Alpha, 30);
    EXPECT_LE(b->FRing->Alpha, 59);
    EXPECT_TRUE(b->FRing->FStep == 1 || b->FRing->FStep == -1);
    EXPECT_LT(b->FRing->Angle, 180);
  }
  auto* coin = new TMBonus(Engine(), 100, 200, 1);
  EXPECT_EQ(coin->Image->Name, "money1");
  EXPECT_DOUBLE_EQ(coin->FRing->Y + 20, 212.5 + 2);  // a coin's ring: (cx - 1, cy + 2)
  EXPECT_EQ((new TMBonus(Engine(), 0, 0, 2))->Image->Name, "money2");
  EXPECT_EQ(coin->Z(), 100);
  EXPECT_EQ(coin->FRing->Z(), 110);
  EXPECT_EQ(coin->Name, "bonus");
  EXPECT_EQ(coin->FRing->Name, "ring");
}

TEST_F(Bonuses, AnimationEverySevenMovesAfterTheFirstEight) {
  auto* b = new TMBonus(Engine(), 0, 0, 1);
  // Starting on the last pattern makes the first change show the wrap from 5 to 0 as well.
  b->PatternIndex = 5;
  for (int i = 0; i < 7; ++i) b->DoMove(0);
  EXPECT_EQ(b->PatternIndex, 5);
  b->DoMove(0);
  EXPECT_EQ(b->PatternIndex, 0);
  for (int i = 0; i < 7; ++i) b->DoMove(0);
  EXPECT_EQ(b->PatternIndex, 1);
}

TEST_F(Bonuses, TakenOnceForThirtyPoints) {
  auto* b = new TMBonus(Engine(), 100, 100, 1);
  TRing* ring = b->FRing;
  // The diver's top-left corner (105, 105) falls inside the bonus's 25 pixel square, which starts
  // at (100, 100).
  DiverOver(105, 105);
  F().BonusTotal = 1;
  // A start other than 0 shows that the 30 points are added to the score, not stored over it.
  Score = 70;
  b->CheckPlayer();
  EXPECT_EQ(Score, 100);
  EXPECT_EQ(F().BonusTaken, 1);
  EXPECT_TRUE(b->FTaken);
  EXPECT_TRUE(b->IsDead());
  EXPECT_TRUE(ring->IsDead());
  EXPECT_EQ(PlatformLog().Sounds, std::vector<std::string>{"coin"});
  // 31 stars from the bonus's own centre.
  EXPECT_EQ(CountOf<TStar>(), 31);
  for (int i = 0; i < F().OmegaSprite1.Count(); ++i)
    if (auto* star = dynamic_cast<TStar*>(F().OmegaSprite1.Items(i))) {
      EXPECT_FLOAT_EQ(star->X, 112.5f);
      EXPECT_FLOAT_EQ(star->Y, 112.5f);
    }
  // CheckPlayer has only marked bonus and ring; this call takes them off the list, so neither
  // pointer may be used afterwards.
  F().OmegaSprite1.Dead();
  EXPECT_EQ(CountOf<TMBonus>(), 0);
  EXPECT_EQ(CountOf<TRing>(), 0);
  Frame(5);
  EXPECT_EQ(Score, 100);
  EXPECT_EQ(F().BonusTaken, 1);
}

TEST_F(Bonuses, NotTakenByADeadDiverOrAfterGameOver) {
  auto* b = new TMBonus(Engine(), 100, 100, 2);
  DiverOver(105, 105);
  F().PlayerDead = true;
  b->CheckPlayer();
  // Cleared before GameOver is set, so that each flag has to stop the bonus on its own.
  F().PlayerDead = false;
  F().GameOver = true;
  b->CheckPlayer();
  EXPECT_EQ(Score, 0);
  EXPECT_FALSE(b->IsDead());
  // Out of reach: nothing either.
  F().GameOver = false;
  Form1->Player->FShape = TQuad{};
  b->CheckPlayer();
  EXPECT_FALSE(b->IsDead());
}

TEST_F(Bonuses, TakenInTheFrameTheDiverDies) {
  // The bonus steps before the fish that kills, so it sees a living diver.
  F().StartX = 400;
  F().StartY = 300;
  TPlayer* p = MakePlayer(400, 300);
  // Without a heart the first bite kills; with one, it would just cost the heart.
  p->FHasHeart = false;
  Lives = 3;
  Frame();  // the diver's quad is set
  // Bonus and fish are added after the diver's quad exists, so both touch the diver in the same
  // coming frame.
  new TMBonus(Engine(), 380, 300, 1);
  FishTable[0] = TFishRecord{};
  FishTable[0].Kind = 1;
  FishTable[0].StartX = 400;
  FishTable[0].StartY = 313;
  new TFish(Engine(), 0);
  Frame();
  // Had the fish gone first, PlayerDead would have blocked the bonus and left the score at 0.
  EXPECT_EQ(Score, 30);
  EXPECT_TRUE(F().PlayerDead);
}

TEST_F(Bonuses, RingPulseAndTurn) {
  auto* r = new TRing(Engine(), 0, 0);
  r->Alpha = 59;
  r->FStep = 1;
  for (int i = 0; i < 61; ++i) r->DoMove(0);
  EXPECT_EQ(r->Alpha, 120);
  // At either limit one move is spent on reversing the step, so Alpha keeps its value for that
  // move.
  r->DoMove(0);
  EXPECT_EQ(r->Alpha, 120);  // the step turns
  r->DoMove(0);
  EXPECT_EQ(r->Alpha, 119);
  r->Alpha = 30;
  r->FStep = -1;
  for (int i = 0; i < 30; ++i) r->DoMove(0);
  EXPECT_EQ(r->Alpha, 0);
  r->DoMove(0);
  EXPECT_EQ(r->Alpha, 0);
  EXPECT_EQ(r->FStep, 1);
  r->Angle = 359;
  r->DoMove(0);
  EXPECT_FLOAT_EQ(r->Angle, 360);
  r->DoMove(0);
  EXPECT_FLOAT_EQ(r->Angle, 0);
}

TEST_F(Bonuses, StarFlightAndLife) {
  auto* s = new TStar(Engine(), 100, 50, 90, 30);
  EXPECT_EQ(s->Z(), 570);
  EXPECT_EQ(s->Alpha, 155);
  // The random values are replaced to make the path exact: 30 moves of 0.9 carry the star from 100
  // to 127.
  s->FSpeed = 0.9;
  s->FDir = 0;
  s->FLifeTime = 45;
  for (int i = 0; i < 30; ++i) s->DoMove(0);
  EXPECT_NEAR(s->X, 127, 1e-4);
  EXPECT_FLOAT_EQ(s->Y, 50);
  EXPECT_EQ(s->Alpha, 5);
  EXPECT_TRUE(s->FFading);
  // Moves 31 to 44: flight and fading have both stopped, but the lifetime still runs.
  for (int i = 0; i < 14; ++i) s->DoMove(0);
  EXPECT_NEAR(s->X, 127, 1e-4);
  EXPECT_EQ(s->Alpha, 5);
  EXPECT_FALSE(s->IsDead());
  s->DoMove(0);  // the 45th move
  EXPECT_TRUE(s->IsDead());
  // 90 degrees runs down the screen.
  auto* d = new TStar(Engine(), 0, 0, 90, 30);
  d->FDir = 90;
  d->FSpeed = 0.5;
  d->DoMove(0);
  EXPECT_NEAR(d->Y, 0.5, 1e-6);
  EXPECT_NEAR(d->X, 0, 1e-6);
}

TEST_F(Bonuses, StarRandomRanges) {
  std::set<double> speeds;
  // The starting values lie outside the expected ranges, so the first star replaces them.
  int minLife = 1000, maxLife = 0, minDir = 1000, maxDir = -1;
  for (int i = 0; i < 2000; ++i) {
    auto* s = new TStar(Engine(), 0, 0, 90, 30);
    speeds.insert(s->FSpeed);
    minLife = std::min(minLife, s->FLifeTime);
    maxLife = std::max(maxLife, s->FLifeTime);
    minDir = std::min(minDir, s->FDir);
    maxDir = std::max(maxDir, s->FDir);
  }
  EXPECT_EQ(speeds, (std::set<double>{0.5, 0.6, 0.7, 0.8, 0.9}));
  EXPECT_EQ(minLife, 45);
  EXPECT_EQ(maxLife, 89);
  EXPECT_EQ(minDir, 0);
  EXPECT_EQ(maxDir, 359);
}

TEST_F(Bonuses, PrizeGoesOnlyInTheCollisionPass) {
  auto* priz = new TPriz(Engine(), 380, 300, 1);
  EXPECT_EQ(priz->PatternIndex, 1);
  EXPECT_TRUE(priz->Collide);
  EXPECT_EQ(priz->Z(), 300);
  MakePlayer(400, 320);
  Frame(10);  // play: the diver swims over it
  EXPECT_FALSE(priz->IsDead());
  // Another colliding sprite does not remove it.
  priz->DoCollision(new TSprite(Engine()), 0, 0);
  EXPECT_FALSE(priz->IsDead());
  // The diver still overlaps the prize; what differs from the ten frames before is this pass.
  F().OmegaSprite1.Collision();  // the game-over screen's pass
  EXPECT_TRUE(priz->IsDead());
  F().OmegaSprite1.Dead();
  EXPECT_EQ(CountOf<TPriz>(), 0);
}

}  // namespace
}  // namespace kvworld
