#include "world/Cells.h"

#include <cmath>

#include "platform/Random.h"
#include "shell/Form.h"
#include "world/GameConstants.h"
#include "world/GameProcedures.h"
#include "world/Player.h"

namespace {

// The unit vector from the cell's centre towards the centre of the diver's quad, when the
// push may happen: false when the centres coincide (no direction) or when the diver,
// moved twice that vector, would leave the guard range.
bool PushDirection(const TSprite& cell, const TPlayer& p, double& ux, double& uy) {
  const double cx = cell.X + cell.Width / 2.0;
  const double cy = cell.Y + cell.Height / 2.0;
  const double dx = (p.FShape[0].x + p.FShape[1].x + p.FShape[2].x + p.FShape[3].x) / 4 - cx;
  const double dy = (p.FShape[0].y + p.FShape[1].y + p.FShape[2].y + p.FShape[3].y) / 4 - cy;
  const double dist = std::sqrt(dx * dx + dy * dy);
  if (!(dist > 0)) return false;
  ux = dx / dist;
  uy = dy / dist;
  const double gy = p.Y + 2 * uy;
  const double gx = p.X + 2 * ux;
  return gy > kv::kPlayTop && gy < kv::kPushBottom && gx > kv::kPlayLeft && gx < kv::kPlayRight;
}

bool TouchesPlayer(const TSprite& cell) {
  const TPlayer* p = Form1->Player;
  return p && QuadsOverlap(SpriteRect(cell), p->FShape) && !Form1->PlayerDead;
}

void SetupCell(TSprite& s, const char* picture, int frame, double x, double y) {
  SetGamePicture(s, picture);
  s.Name = "block";
  s.PatternIndex = frame;
  s.X = static_cast<float>(x);
  s.Y = static_cast<float>(y);
  s.SetZ(kv::kZCell);
}

}  // namespace

TMGround::TMGround(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  SetupCell(*this, "ground", kind - 1, x, y);
}

void TMGround::DoMove(float) { CheckPlayer(); }

void TMGround::CheckPlayer() {
  if (TouchesPlayer(*this)) PushPlayer();
}

void TMGround::PushPlayer() {
  TPlayer& p = *Form1->Player;
  double ux, uy;
  if (!PushDirection(*this, p, ux, uy)) return;
  // Sideways only while the cell's top edge lies well between the diver's top and bottom.
  if (p.FShape[2].y - Y > 1 && Y - p.FShape[0].y > 1) p.X = static_cast<float>(p.X + Round(ux));
  if (p.FDirY == 0)
    p.Y = static_cast<float>(p.Y + Round(uy) * 0.5);
  else
    p.Y = static_cast<float>(p.Y + Round(uy));
}

TMBlock::TMBlock(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  SetupCell(*this, "kirpichi", kind % 10, x, y);
}

void TMBlock::DoMove(float) { CheckPlayer(); }

void TMBlock::CheckPlayer() {
  if (TouchesPlayer(*this)) PushPlayer();
}

void TMBlock::PushPlayer() {
  TPlayer& p = *Form1->Player;
  double ux, uy;
  if (!PushDirection(*this, p, ux, uy)) return;
  const int s = ux > 0.5 ? 1 : (ux < -0.5 ? -1 : 0);
  p.X = static_cast<float>(p.X + s);
  // Vertically only near the bottom, and only while the diver lies across the brick.
  if (p.FShape[3].x - X > 2 && X + Width - p.FShape[1].x > 2 && p.Y > kv::kBrickVerticalLine) {
    if (p.FDirY == 0) p.Y = static_cast<float>(p.Y + 0.5 * uy);
    p.Y = static_cast<float>(p.Y + 1.5 * uy);
  }
}
