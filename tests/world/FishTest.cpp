// Fish: routes, facing, flapping and bites.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "platform/ImageList.h"

namespace kvworld {
namespace {

class FishTest : public WorldTest {
 protected:
  TFish* Make(int kind, int sx, int sy, std::vector<TFishPoint> pts, double speed, int index = 0) {
    TFishRecord& r = FishTable[index];
    r = TFishRecord{};
    r.Kind = kind;
    r.StartX = sx;
    r.StartY = sy;
    r.PointCount = static_cast<int32_t>(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) r.Points[i] = pts[i];
    r.Speed = speed;
    return new TFish(Engine(), index);
  }
  static double CentreX(const TFish& f) { return f.X + f.Width / 2.0; }
  static double CentreY(const TFish& f) { return f.Y + f.Height / 2.0; }
};

TEST_F(FishTest, CreatedCentredOnItsStart) {
  TFish* f = Make(1, 100, 100, {}, 1);
  EXPECT_EQ(f->Name, "fish");
  EXPECT_EQ(f->Z(), 490);
  EXPECT_EQ(f->Image->Name, "fish1");
  EXPECT_FLOAT_EQ(f->X, 100 - 45 / 2);  // integer halves of 45 x 30
  EXPECT_FLOAT_EQ(f->Y, 100 - 15);
  EXPECT_FALSE(f->MirrorX);
  EXPECT_FALSE(f->Collide);
  EXPECT_DOUBLE_EQ(f->FQuad[2].x, 78 + 44);
  EXPECT_DOUBLE_EQ(f->FQuad[2].y, 85 + 28);
}

TEST_F(FishTest, QuadOffsetsByKind) {
  EXPECT_DOUBLE_EQ(FishQuadOffsets(5)[3].x, 44);
  EXPECT_DOUBLE_EQ(FishQuadOffsets(3)[1].y, 43);
  EXPECT_DOUBLE_EQ(FishQuadOffsets(4)[3].x, 51);
  EXPECT_DOUBLE_EQ(FishQuadOffsets(6)[0].x, 12);
  EXPECT_DOUBLE_EQ(FishQuadOffsets(7)[3].x, 189);  // the large fish
  for (const TPointD& c : FishQuadOffsets(9)) EXPECT_EQ(c.x + c.y, 0);
}

TEST_F(FishTest, KindWithoutPictureMakesNoFish) {
  EXPECT_EQ(CreateFish(Engine(), -1), nullptr);
  EXPECT_EQ(CreateFish(Engine(), 11), nullptr);
  FishTable[0].Kind = 8;
  EXPECT_EQ(CreateFish(Engine(), 0), nullptr);
  // Made directly, such a fish takes itself out before it could act.
  TFish* f = Make(0, 100, 100, {{300, 300}}, 1);
  EXPECT_TRUE(f->IsDead());
  MakePlayer(100, 100);
  Frame(2);
  EXPECT_EQ(CountOf<TFish>(), 0);
  FishTable[1].Kind = 3;
  EXPECT_NE(CreateFish(Engine(), 1), nullptr);
}

TEST_F(FishTest, SwimsItsRouteAndFacesItsWay) {
  // Two points: it shuttles, turning at each end.
  TFish* f = Make(1, 100, 100, {{300, 100}, {100, 100}}, 2);
  std::vector<std::pair<int, bool>> turns;  // (tick, mirror) whenever MirrorX changes
  bool mirror = f->MirrorX;
  double lastX = f->X;
  for (int t = 1; t <= 400; ++t) {
    f->FollowPath();
    if (f->MirrorX != mirror) turns.emplace_back(t, f->MirrorX);
    mirror = f->MirrorX;
    EXPECT_LE(std::abs(f->X - lastX), 2.0 + 1e-4);
    lastX = f->X;
  }
  ASSERT_GE(turns.size(), 3u);
  EXPECT_EQ(turns[0], std::make_pair(1, true));  // swimming right: mirrored
  EXPECT_FALSE(turns[1].second);
  // Centre 100.5 -> 300: 98 ticks of 2 pixels bring it within 5, the 99th picks the next
  // point without moving, the 100th swims back.
  EXPECT_EQ(turns[1].first, 100);
}

TEST_F(FishTest, FivePixelRule) {
  TFish* f = Make(1, 100, 100, {{106, 100}, {500, 100}}, 1);
  f->X = static_cast<float>(106 - 5.0 - 22.5);  // centre exactly 5.0 from the point
  const float x0 = f->X;
  f->FollowPath();
  EXPECT_EQ(f->FPathPos, 1);
  EXPECT_FLOAT_EQ(f->X, x0);  // no move on the tick the point is reached
  f->FPathPos = 0;
  f->X = static_cast<float>(106 - 5.01 - 22.5);
  const float x1 = f->X;
  f->FollowPath();
  EXPECT_EQ(f->FPathPos, 0);
  EXPECT_GT(f->X, x1);
}

TEST_F(FishTest, OnePointAndNoPoints) {
  TFish* one = Make(2, 100, 100, {{150, 100}}, 3, 0);
  TFish* none = Make(2, 400, 300, {}, 3, 1);
  FishTable[1].PointCount = -4;
  const float nx = none->X, ny = none->Y;
  for (int t = 0; t < 100; ++t) {
    one->DoMove(0);
    none->DoMove(0);
  }
  EXPECT_NEAR(CentreX(*one), 150, 5.0);
  EXPECT_EQ(one->FPathPos, 0);
  const float ox = one->X;
  one->DoMove(0);
  EXPECT_FLOAT_EQ(one->X, ox);
  EXPECT_FLOAT_EQ(none->X, nx);
  EXPECT_FLOAT_EQ(none->Y, ny);
  EXPECT_FALSE(none->MirrorX);
  EXPECT_NE(none->PatternIndex, 0);  // still flapping
}

TEST_F(FishTest, TooFastToReachAPointSwingsAroundIt) {
  // Centre 100.5, point 102.5 away: steps of 12 stop 6.5 short and 5.5 past, for ever.
  TFish* f = Make(1, 100, 100, {{203, 100}, {100, 300}}, 12);
  for (int t = 0; t < 200; ++t) f->FollowPath();
  EXPECT_EQ(f->FPathPos, 0);
  EXPECT_NEAR(CentreX(*f), 203, 7);
}

TEST_F(FishTest, FlapsEveryTenTicks) {
  TFish* f = Make(1, 100, 100, {}, 0);
  std::vector<int> changes;
  int last = f->PatternIndex;
  for (int t = 1; t <= 90; ++t) {
    f->DoMove(0);
    if (f->PatternIndex != last) changes.push_back(t);
    last = f->PatternIndex;
  }
  ASSERT_EQ(changes.size(), 9u);
  EXPECT_EQ(changes[0], 1);  // at once, then every tenth tick
  EXPECT_EQ(changes[1], 11);
  EXPECT_EQ(changes[8], 81);
  EXPECT_EQ(f->PatternIndex, 0);  // 8 wraps to 0
}

TEST_F(FishTest, MirroredQuadFlipsWithinTheWidth) {
  TFish* f = Make(7, 300, 300, {{600, 300}}, 1);
  f->DoMove(0);
  ASSERT_TRUE(f->MirrorX);
  EXPECT_DOUBLE_EQ(f->FQuad[3].x, f->X + 192 - 189);
  EXPECT_DOUBLE_EQ(f->FQuad[3].y, f->Y + 21);
  f->MirrorX = false;
  f->UpdateQuad();
  EXPECT_DOUBLE_EQ(f->FQuad[3].x, f->X + 189);
}

TEST_F(FishTest, BitesOnlyWhenAllowed) {
  F().StartX = 400;
  F().StartY = 300;
  TPlayer* p = MakePlayer(400, 300);
  Lives = 3;
  // A still fish on the diver's body: the swim pose's quad is x 365..437, y 291..335.
  Make(1, 400, 313, {}, 0);
  Frame();  // the diver's quad is still four (0, 0) corners: no bite
  EXPECT_TRUE(p->FHasHeart);
  F().LevelDone = true;
  Frame(5);
  EXPECT_TRUE(p->FHasHeart);
  F().LevelDone = false;
  p->FBuoyancy = 0;  // keep the diver in place for the test
  Frame();
  EXPECT_FALSE(p->FHasHeart);
  EXPECT_TRUE(Invulnerable);
  // No bite however long the contact while it blinks.
  Frame(199);
  EXPECT_FALSE(F().PlayerDead);
  EXPECT_EQ(PlatformLog().Sounds.size(), 1u);
  // Blinking over: the next tick of contact kills.
  Frame();
  EXPECT_TRUE(F().PlayerDead);
  EXPECT_EQ(Lives, 2);
  // The fish keeps trying while the diver is dead; Hit ignores it.
  Frame(10);
  EXPECT_EQ(PlatformLog().Sounds.size(), 2u);
}

}  // namespace
}  // namespace kvworld
