/*
 * Tiles the background over the frame and drives the grass and the bubbles, which move by fixed
 * steps per DoMove call and ignore the delta passed in. Grass places its four bubbles in bursts;
 * they then rise, grow and fade on their own and wait, spent, for the next burst. Breath bubbles
 * return to the diver's mouth in a similar way and also switch the diver's FBreathing, reached
 * through Form1->Player. Gas bubbles read the diver's pose once, when made, and call Dead() on
 * themselves once faded.
 */
#include "world/Scenery.h"

#include "platform/ImageList.h"
#include "platform/Random.h"
#include "shell/Form.h"
#include "world/GameConstants.h"
#include "world/GameProcedures.h"
#include "world/Player.h"

namespace {

// x - 1 + Random(3): a wobble of -1, 0 or +1 pixel.
float Wobble(float x) { return static_cast<float>(static_cast<double>(x) - 1 + Random(3)); }

void Grow(TSprite& s, double by) {
  s.ScaleX = static_cast<float>(s.ScaleX + by);
  s.ScaleY = static_cast<float>(s.ScaleY + by);
}

}  // namespace

TBackgroundAbstract::TBackgroundAbstract(TOmegaSprite* engine) : TSprite(engine) {}

void TBackgroundAbstract::Setup(const std::string& imageName, int z, float x, float y, uint8_t alpha,
                                bool centred) {
  // A background is one tile, so the tile is the whole picture.
  SetGamePicture(*this, imageName);
  if (centred) {
    // Needs Width and Height, so the picture must be set first; x and y are ignored here.
    X = static_cast<float>(400 - Width / 2);
    Y = static_cast<float>(300 - Height / 2);
  } else {
    X = x;
    Y = y;
  }
  SetZ(z);
  PatternIndex = 0;
  Alpha = alpha;
  CenterX = 0.5f;
  CenterY = 0.5f;
  Angle = 0;
  // Without a picture there is nothing to tile (and no size to divide by).
  FTilesX = Width > 0 ? 800 / Width + 1 : 0;
  // The fraction is dropped, and Draw counts up to and including this number. A height of 256
  // gives 3, so four rows cover 1024 pixels, enough even when Y is near -256.
  FTilesY = Height > 0 ? 600 / Height + 1 : 0;
}

void TBackgroundAbstract::DoMove(float) { DoScroll(); }

void TBackgroundAbstract::Draw() {
  if (!Image || Width <= 0 || Height <= 0) return;
  // At most one wrap per axis and tick: enough for a background slower than its size.
  if (X > 0)
    X -= static_cast<float>(Width);
  else if (X < -Width)
    X += static_cast<float>(Width);
  if (Y > 0)
    Y -= static_cast<float>(Height);
  else if (Y < -Height)
    Y += static_cast<float>(Height);
  for (int c = 0; c <= FTilesX; ++c)
    for (int r = 0; r <= FTilesY; ++r)
      Image->Draw(Round(static_cast<double>(c) * Width + X), Round(static_cast<double>(r) * Height + Y),
                  PatternIndex);
}

TBackground::TBackground(TOmegaSprite* engine) : TBackgroundAbstract(engine) {
  Setup("background", kv::kZBackground, 0, 0, 255, false);
  Collide = false;
  Red = Green = Blue = 255;
  ScaleX = ScaleY = 1;
  Additive = false;
}

TMPaint::TMPaint(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  Name = "paint";
  PatternIndex = 0;
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  SetZ(kv::kZPaint);
  FKind = kind;
  // A random first pause of 0 to 199 ticks keeps neighbouring clumps from swaying in step.
  FDelay = Random(200);
  FTicks = 1;
  Alpha = 250;
  static const char* const kPictures[5] = {"koral1", "koral2", "grass1", "grass2", "grass3"};
  if (kind >= 0 && kind <= 4) SetGamePicture(*this, kPictures[kind]);
  if (kind == 0 || kind == 1) Alpha = 110;
  if (kind > 1)
    for (TTreeBallon*& b : FBubbles) b = new TTreeBallon(engine);
  FBubblePeriod = 200;
  FBubbleTicks = 1;
  FBubblesOn = true;
}

void TMPaint::DoMove(float) {
  if (FKind <= 1) return;  // corals stand still and draw nothing
  if (FAnimating) {
    // With FDelay 45 the sway starts at tick 46, shows picture 1 at tick 60, picture 2 at 80, and
    // at 100 returns to 0 for a new pause.
    if (FTicks % 20 == 0) {
      if (PatternIndex == 2) {
        FDelay = Random(200) + 10;
        FAnimating = false;
        FTicks = 0;
        PatternIndex = 0;
      } else {
        ++PatternIndex;
      }
    }
  } else if (FTicks > FDelay) {
    FAnimating = true;
  }
  ++FTicks;

  if (Random(1000) < 20) {
    if (FBubblesOn) {
      // A burst takes back all four bubbles, even those still rising.
      for (TTreeBallon* b : FBubbles) {
        if (!b) continue;
        const int dx = Random(Width);
        b->X = static_cast<float>(static_cast<double>(X) + dx);
        const int dy = Random(40);
        b->Y = static_cast<float>(static_cast<double>(Y) + 20 + dy);
        b->ScaleX = b->ScaleY = 1;
        b->Alpha = 120;
      }
    }
    // Tested only on the 2% of ticks that may place bubbles, so a phase outlasts FBubblePeriod
    // until the next such tick.
    if (FBubbleTicks >= FBubblePeriod) {
      FBubblesOn = !FBubblesOn;
      FBubbleTicks = 0;
    }
  }
  ++FBubbleTicks;
}

TTreeBallon::TTreeBallon(TOmegaSprite* engine) : TSprite(engine) {
  SetGamePicture(*this, "treeballon");
  Name = "ballon";
  PatternIndex = 0;
  SetZ(kv::kZTreeBubble);
  // Starts out spent, so DoMove leaves it off screen until grass places it.
  Alpha = 0;
  X = -30;
  Y = -30;
}

void TTreeBallon::DoMove(float) {
  if (Alpha <= 5) return;  // spent: waits where it is until its grass places it again
  X = Wobble(X);
  Y -= 1;
  Grow(*this, 0.01);
  // From 120 this stops at 4 after 58 ticks; the test above keeps it from going below zero.
  Alpha -= 2;
}

TBallon::TBallon(TOmegaSprite* engine) : TSprite(engine) {
  SetGamePicture(*this, "ballon");
  Name = "ballon";
  PatternIndex = 0;
  SetZ(kv::kZBreathBubble);
  Alpha = 255;
  X = -30;
  Y = -30;
}

void TBallon::DoMove(float) {
  if (Random(1000) >= 20) {
    X = Wobble(X);
    Y -= 1;
    Grow(*this, 0.01);
    // Stops at 5 rather than ending the bubble, which is used again for later breaths.
    if (Alpha > 5) Alpha -= 5;
    return;
  }
  // The breath step: these bubbles also keep the diver's breathing rhythm.
  TPlayer* p = Form1->Player;
  if (!p) return;
  if (p->FBreathing) {
    const int dx = Random(10);
    X = static_cast<float>(static_cast<double>(p->X) + p->FMouthX + 5 - dx);
    const int dy = Random(10);
    Y = static_cast<float>(static_cast<double>(p->Y) + p->FMouthY + 5 - dy);
    ScaleX = ScaleY = 1;
    Alpha = 250;
  }
  if (Form1->PlayerDead) {
    p->FBreathing = false;
  } else if (p->FBreathTicks >= p->FBreathPeriod) {
    p->FBreathing = !p->FBreathing;
    // The reset stops the diver's other bubbles from switching FBreathing straight back in the
    // same period.
    p->FBreathTicks = 0;
  }
}

TGazBallon::TGazBallon(TOmegaSprite* engine, double x, double y) : TSprite(engine) {
  SetGamePicture(*this, "treeballon");
  Name = "ballon";
  PatternIndex = 0;
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  SetZ(kv::kZTreeBubble);
  Alpha = 150;
  // The gas leaves the diver backwards.
  const TPlayer* p = Form1->Player;
  if (p && PoseFacesRight(p->FPose)) {
    FDrift = -4.0;
    FDriftStep = 0.3;
  } else {
    FDrift = 4.0;
    FDriftStep = -0.3;
  }
}

void TGazBallon::DoMove(float) {
  if (Alpha <= 5) {
    // Returns at once, so a finished bubble is not moved any further.
    Dead();
    return;
  }
  X = Wobble(X);
  X = static_cast<float>(X + FDrift);
  // The drift slows until it crosses zero, then holds: -4.0 becomes about 0.2 after 14 ticks.
  if ((FDriftStep < 0 && FDrift > 0) || (FDriftStep >= 0 && FDrift < 0)) FDrift += FDriftStep;
  Y -= 1;
  Grow(*this, 0.005);
  Alpha -= 2;
}
