/*
 * Swims the level's fish along their way-points and bites the diver on contact. Each fish keeps an
 * index into FishTable and reads its route and speed there while it swims, so changing the table
 * changes living fish. A tick moves the fish, steps the animation, rebuilds the collision quad at
 * the new position and only then tests the bite.
 */
#include "world/Fish.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/Form.h"
#include "world/GameConstants.h"
#include "world/Player.h"

TQuad FishQuadOffsets(int kind) {
  auto q = [](double a, double b, double c, double d, double e, double f, double g, double h) {
    return TQuad{TPointD{a, b}, TPointD{c, d}, TPointD{e, f}, TPointD{g, h}};
  };
  switch (kind) {
    case 1:
    case 2:
    case 5:
      return q(0, 2, 0, 28, 44, 28, 44, 2);
    case 3:
      return q(1, 12, 21, 43, 50, 29, 29, 2);
    case 4:
      return q(0, 7, 4, 24, 44, 43, 51, 7);
    case 6:
      return q(12, 1, 2, 41, 48, 43, 40, 1);
    case 7:
      return q(3, 15, 44, 57, 175, 57, 189, 21);
    default:
      // All four corners fall on one point: nothing can lie inside it, yet the point itself can
      // lie inside the diver's shape.
      return TQuad{};
  }
}

TFish::TFish(TOmegaSprite* engine, int index) : TSprite(engine), FIndex(index) {
  Name = "fish";
  PatternIndex = 0;
  SetZ(kv::kZFish);
  FPathPos = 0;
  if (index < 0 || index >= kv::kMaxFish) {
    Dead();
    return;
  }
  const TFishRecord& rec = FishTable[index];
  // The picture comes first because it sets Width and Height, which the start position needs.
  SetGamePicture(*this, "fish" + std::to_string(rec.Kind));
  if (!Image) {
    // No picture for this kind: no fish. The level goes on without it.
    Dead();
    return;
  }
  // Integer halves, in 64 bits: a start point from the file cannot overflow.
  X = static_cast<float>(int64_t{rec.StartX} - Width / 2);
  Y = static_cast<float>(int64_t{rec.StartY} - Height / 2);
  FQuadOffsets = FishQuadOffsets(rec.Kind);
  for (int i = 0; i < 4; ++i) FQuad[i] = TPointD{X + FQuadOffsets[i].x, Y + FQuadOffsets[i].y};
}

TFish* CreateFish(TOmegaSprite* engine, int index) {
  if (index < 0 || index >= kv::kMaxFish || !GamePicture("fish" + std::to_string(FishTable[index].Kind)))
    return nullptr;
  return new TFish(engine, index);
}

void TFish::DoMove(float) {
  // A fish that failed to build may hold an index outside FishTable, so this test must precede the
  // table reads.
  if (IsDead()) return;
  // With no way-points FollowPath would still steer towards Points[0].
  if (FishTable[FIndex].PointCount > 0) FollowPath();
  if (FAnimTicks % 10 == 0) PatternIndex = PatternIndex == 8 ? 0 : PatternIndex + 1;
  ++FAnimTicks;
  UpdateQuad();
  CheckBite();
}

void TFish::FollowPath() {
  const TFishRecord& rec = FishTable[FIndex];
  // The loader refuses more than ten way-points; the clamp keeps a hand-set table inside.
  const int count = std::min<int32_t>(rec.PointCount, kv::kMaxPoints);
  if (FPathPos < 0 || FPathPos >= count) FPathPos = 0;
  const TFishPoint& t = rec.Points[FPathPos];
  const double cx = X + Width / 2.0, cy = Y + Height / 2.0;
  const double dx = t.X - cx, dy = t.Y - cy;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Within 5 pixels counts as arrived, which also keeps d from being zero in the division. The
  // arriving tick only picks the next point and does not move.
  if (d > 5.0) {
    const double ux = dx / d, uy = dy / d;
    MirrorX = ux > 0;
    X = static_cast<float>(X + rec.Speed * ux);
    Y = static_cast<float>(Y + rec.Speed * uy);
  } else {
    FPathPos = FPathPos + 1 == count ? 0 : FPathPos + 1;
  }
}

void TFish::UpdateQuad() {
  for (int i = 0; i < 4; ++i) {
    FQuad[i].y = Y + FQuadOffsets[i].y;
    // Mirroring reverses the corner order, which is harmless because PointInQuad adds up unsigned
    // angles.
    FQuad[i].x = MirrorX ? X + Width - FQuadOffsets[i].x : X + FQuadOffsets[i].x;
  }
}

void TFish::CheckBite() {
  TPlayer* p = Form1->Player;
  if (p && QuadsOverlap(FQuad, p->FShape) && !Form1->LevelDone && !Invulnerable) p->Hit();
}
