/*
 * Runs the collectable bonuses of a level and the effects around them. A TMBonus creates its own
 * TRing and tests for contact with Form1->Player at the end of its move. A hit raises Score and
 * BonusTaken, bursts stars through SpawnStars and marks bonus and ring dead; TickPlaying compares
 * BonusTaken with BonusTotal to end the level. A TPriz instead waits for a collision callback.
 */
#include "world/Bonuses.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/Random.h"
#include "shell/Form.h"
#include "world/GameConstants.h"
#include "world/GameProcedures.h"
#include "world/Player.h"

TMBonus::TMBonus(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  FKind = kind;
  Name = "bonus";
  PatternIndex = 0;
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  SetZ(kv::kZCell);
  FAnimTicks = 1;
  FTaken = false;
  double ringY = y;
  if (kind == 0) {
    const int n = Random(6);
    SetGamePicture(*this, "kristal" + std::to_string(n + 1));
    PatternIndex = Random(6);
    ringY = y - 5;  // the crystal's halo sits a little higher
  } else if (kind == 1) {
    SetGamePicture(*this, "money1");
    PatternIndex = Random(6);
  } else if (kind == 2) {
    SetGamePicture(*this, "money2");
    PatternIndex = Random(6);
  }
  // Width and Height are needed here, so the picture is chosen first. A 40 by 40 crystal at (100,
  // 200) passes the centre (120, 215).
  FRing = new TRing(engine, x + Width / 2.0, ringY + Height / 2.0);
}

void TMBonus::DoMove(float) {
  if (FAnimTicks % 8 == 0) {
    PatternIndex = PatternIndex == 5 ? 0 : PatternIndex + 1;
    FAnimTicks = 1;
  }
  ++FAnimTicks;
  CheckPlayer();
}

void TMBonus::CheckPlayer() {
  const TPlayer* p = Form1->Player;
  // Player is null while a level is being built and after LeavePlaying.
  if (!p || !QuadsOverlap(SpriteRect(*this), p->FShape)) return;
  if (Form1->PlayerDead || Form1->GameOver) return;
  Score += kv::kBonusScore;
  // BonusTaken must rise once per bonus, since TickPlaying tests for exact equality with
  // BonusTotal and an extra count could step past it.
  if (!FTaken) {
    FTaken = true;
    Form1->PlaySound("coin");
    Form1->SpawnStars(kv::kStarBurst, X + Width / 2.0, Y + Height / 2.0);
    ++Form1->BonusTaken;
  }
  // Both go in the next dead pass, which always comes before the next move pass.
  if (FRing) FRing->Dead();
  Dead();
}

TRing::TRing(TOmegaSprite* engine, double cx, double cy) : TSprite(engine) {
  SetGamePicture(*this, "ring");
  Name = "ring";
  PatternIndex = 0;
  X = static_cast<float>(cx - Width / 2.0 - 1);
  Y = static_cast<float>(cy - Height / 2.0 + 2);
  SetZ(kv::kZRing);
  Angle = static_cast<float>(Random(180));
  Alpha = 30 + Random(30);
  FStep = Random(10) > 5 ? 1 : -1;
  CenterX = 0.5f;
  CenterY = 0.5f;
}

void TRing::DoMove(float) {
  // The pulse runs between 0 and 120; the tick on which it turns keeps its alpha.
  if (FStep > 0) {
    if (Alpha >= 120)
      FStep = -1;
    else
      Alpha += FStep;
  } else {
    if (Alpha <= 0)
      FStep = 1;
    else
      Alpha += FStep;
  }
  // 360 looks the same as 0, so the ring rests for one tick at each full turn.
  if (Angle >= 360)
    Angle = 0;
  else
    Angle += 1;
}

TStar::TStar(TOmegaSprite* engine, double x, double y, int life, int fadeAt) : TSprite(engine) {
  SetGamePicture(*this, "bonusstar");
  Name = "bonusstar";
  PatternIndex = 0;
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  SetZ(kv::kZStar);
  Alpha = 155;
  FTicks = 0;
  FSpeed = (Random(5) + 5) / 10.0;
  // The lifetime is random within the upper half of `life`: 100 gives 50 to 99 ticks.
  const int half = life / 2;
  FLifeTime = half + Random(half);
  FDir = Random(360);
  FFadeAt = fadeAt;
  FFading = false;
}

void TStar::DoMove(float) {
  ++FTicks;
  // Alpha falls from 155 to 5 in 30 ticks, and motion stops with it, so a star at speed 0.5
  // travels at most 15 pixels.
  if (Alpha > 5) {
    if (!FFading) {
      const double rad = FDir * std::numbers::pi / 180.0;
      X = static_cast<float>(X + std::cos(rad) * FSpeed);
      Y = static_cast<float>(Y + std::sin(rad) * FSpeed);
    }
    Alpha -= 5;
  }
  // FFading stops the motion, not the alpha loss. It is set after the move, so a star with FFadeAt
  // 20 still moves on tick 20.
  if (FTicks == FFadeAt) FFading = true;
  if (FTicks >= FLifeTime) Dead();
}

TPriz::TPriz(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  SetGamePicture(*this, "prizi");
  Name = "priz";
  PatternIndex = kind;
  Collide = true;
  PixelCheck = true;
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  SetZ(kv::kZPrize);
}

// Contact with anything but a TPlayer leaves the prize in place.
void TPriz::DoCollision(TSprite* other, int, int) {
  if (dynamic_cast<TPlayer*>(other)) Dead();
}
