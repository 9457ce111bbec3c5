/*
 * Runs the diver: keys, swimming, animation, blinking, gas, bites and the return after death.
 * DoMove chooses StepAlive or StepDead by Form1->PlayerDead, which Hit sets and StepDead clears
 * once the diver has floated off the top with lives left. A living tick reads the keys into a
 * direction and pose, derives the collision shape from them, then moves. Fish and cells test
 * contact against that shape, so it must be refreshed whenever the diver is placed anew.
 */
#include "world/Player.h"

#include "platform/Random.h"
#include "shell/Form.h"
#include "world/Decorations.h"
#include "world/GameConstants.h"
#include "world/Scenery.h"

bool PoseFacesRight(TPlayerPose pose) {
  return pose == psSwimRight || pose == psUpRight || pose == psDownRight || pose == psDanceRight;
}

namespace {

// Corners run in boundary order, as the overlap test needs. The cells' pushes also read corner 0
// as the top, 1 as the left, 2 as the bottom and 3 as the right, so a changed row must keep those
// roles.
struct TPoseShape {
  double pts[4][2];
  double mouth[2];
  double gas[2];
};

// Collision corners, mouth and gas point of each pose, from the sprite's top-left.
constexpr TPoseShape kPoseShapes[8] = {
    {{{12, 40}, {16, 83}, {84, 85}, {82, 45}}, {54, 23}, {87, 62}},   // swim left
    {{{87, 41}, {15, 41}, {15, 83}, {85, 85}}, {45, 23}, {12, 62}},   // swim right
    {{{70, 10}, {26, 58}, {48, 85}, {92, 29}}, {30, 21}, {28, 73}},   // up right
    {{{31, 10}, {7, 28}, {55, 85}, {73, 60}}, {67, 21}, {68, 73}},    // up left
    {{{37, 23}, {19, 39}, {62, 85}, {88, 66}}, {71, 25}, {22, 32}},   // down right
    {{{64, 24}, {11, 61}, {36, 85}, {79, 44}}, {26, 25}, {77, 32}},   // down left
    {{{74, 29}, {33, 73}, {55, 112}, {92, 48}}, {41, 20}, {37, 84}},  // dance right
    {{{26, 29}, {6, 48}, {51, 115}, {66, 74}}, {57, 20}, {64, 84}},   // dance left
};

bool AnyHeld(const uint8_t (&keys)[3]) { return KeysHeld[keys[0]] || KeysHeld[keys[1]] || KeysHeld[keys[2]]; }

// Clears the group's release latches; true when one of them was set.
bool TakeReleased(const uint8_t (&keys)[3]) {
  const bool released = KeysReleased[keys[0]] || KeysReleased[keys[1]] || KeysReleased[keys[2]];
  if (released)
    for (uint8_t k : keys) KeysReleased[k] = false;
  return released;
}

}  // namespace

TPlayer::TPlayer(TOmegaSprite* engine, double x, double y) : TSprite(engine) {
  SetGamePicture(*this, "vodolaz_str");
  Name = "player";
  PatternIndex = 0;
  Collide = true;
  PixelCheck = true;
  X = static_cast<float>(x - Width / 2);
  Y = static_cast<float>(y - Height / 2);
  FAnimTicks = 0;
  SetZ(kv::kZPlayer);
  FPose = psSwimRight;
  // Negative buoyancy sinks: MoveVertical subtracts its argument from Y, so an idle diver drops
  // half a pixel a tick.
  FBuoyancy = -0.5;
  FDirX = FDirY = 0;
  FMoving = false;
  FIdleTicks = 0;
  for (TBallon*& b : FBubbles) b = new TBallon(engine);
  FBreathPeriod = kv::kBreathPeriod;
  FBreathTicks = 0;
  FBreathing = false;
  FBlinkTicks = 1;
  FBlinkPeriod = kv::kBlinkPeriod;
  FHasHeart = true;
  FGasTicks = 0;
  FHeart = new THeart(engine, kv::kHeartX, kv::kHeartY);
}

void TPlayer::UpdateShape() {
  // The mask keeps the index within the eight rows, whose order must match the values of the
  // poses.
  const TPoseShape& s = kPoseShapes[FPose & 7];
  // Corners become frame positions, while the mouth and gas points below stay relative to the
  // sprite.
  for (int i = 0; i < 4; ++i) FShape[i] = TPointD{X + s.pts[i][0], Y + s.pts[i][1]};
  FMouthX = s.mouth[0];
  FMouthY = s.mouth[1];
  FGasX = s.gas[0];
  FGasY = s.gas[1];
}

void TPlayer::ReadInput() {
  FVX = 0;
  FVY = 0;
  FDirX = 0;
  FDirY = 0;

  // Gas fires when the key is let go, not when it is pressed. Both latches are cleared together,
  // so releasing both keys in one tick gives one burst.
  if (KeysReleased[kv::kKeysGas[0]] || KeysReleased[kv::kKeysGas[1]]) {
    KeysReleased[kv::kKeysGas[0]] = false;
    KeysReleased[kv::kKeysGas[1]] = false;
    // A release before the reload is over is used up without effect.
    if (FGasTicks >= kv::kGasReload) {
      for (int i = 0; i < kv::kGasBubbles; ++i) {
        // FGasX and FGasY still belong to the previous tick's pose, since UpdateShape runs after
        // ReadInput.
        const double gx = X + FGasX - 3 + Random(7);
        const double gy = Y + FGasY - 3 + Random(7);
        new TGazBallon(Engine(), gx, gy);
      }
      FGasTicks = 0;
    }
  }

  // A release of one group stops the animation even while another group is held; a later
  // group's held step starts it again in the same tick.
  auto released = [this](const uint8_t(&keys)[3]) {
    // TakeReleased stands first so that the latch is cleared even while another key of the group
    // is held; in that case the animation goes on.
    if (TakeReleased(keys) && !AnyHeld(keys)) {
      PatternIndex = 0;
      FMoving = false;
    }
  };
  if (AnyHeld(kv::kKeysLeft)) {
    FPose = psSwimLeft;
    SetGamePicture(*this, "vodolaz_str");
    MirrorX = true;
    FDirX = -1;
    FMoving = true;
    FIdleTicks = 0;
  }
  released(kv::kKeysLeft);
  // Later groups overwrite earlier ones: with left and right both held the diver goes right, and
  // with up and down both held he goes down.
  if (AnyHeld(kv::kKeysRight)) {
    FPose = psSwimRight;
    SetGamePicture(*this, "vodolaz_str");
    MirrorX = false;
    FDirX = 1;
    FMoving = true;
    FIdleTicks = 0;
  }
  released(kv::kKeysRight);
  if (AnyHeld(kv::kKeysUp)) {
    // Replaces the swim picture chosen above but leaves MirrorX alone, so the diver keeps facing
    // the way he last swam.
    SetGamePicture(*this, "vodolaz_up");
    // Here 1 means up, although Y grows downwards.
    FDirY = 1;
    FMoving = true;
    FIdleTicks = 0;
  }
  released(kv::kKeysUp);
  if (AnyHeld(kv::kKeysDown)) {
    SetGamePicture(*this, "vodolaz_down");
    FDirY = -1;
    FMoving = true;
    FIdleTicks = 0;
  }
  released(kv::kKeysDown);

  // Vertical keys alone give no side, so it is taken from the pose held so far: up alone after
  // swimming left gives psUpLeft.
  const bool right = PoseFacesRight(FPose);
  if (FDirY == 1)
    FPose = FDirX == 1 ? psUpRight : FDirX == -1 ? psUpLeft : (right ? psUpRight : psUpLeft);
  else if (FDirY == -1)
    FPose = FDirX == 1 ? psDownRight : FDirX == -1 ? psDownLeft : (right ? psDownRight : psDownLeft);
  else if (FDirX == 1)
    FPose = psSwimRight;
  else if (FDirX == -1)
    FPose = psSwimLeft;

  if (FDirX == 0 && FDirY == 0) ++FIdleTicks;
  // The count passes this value once per idle spell, so the hop happens once; the dance starts on
  // the next tick.
  if (FIdleTicks == kv::kIdleJump) Y -= 10;  // a little hop before the dance, unbounded
  if (FIdleTicks > kv::kIdleJump) {
    SetGamePicture(*this, "vodolaz_dance");
    FMoving = true;
    FPose = PoseFacesRight(FPose) ? psDanceRight : psDanceLeft;
  }
}

void TPlayer::MoveLeft(double v) {
  // A step that would reach the bound is dropped whole, not shortened: at X = -9 a step of -1
  // leaves the diver at -9.
  if (X + v > kv::kPlayLeft) X = static_cast<float>(X + v);
}

void TPlayer::MoveRight(double v) {
  if (X + v < kv::kPlayRight) X = static_cast<float>(X + v);
}

void TPlayer::MoveVertical(double d) {
  if (Y - d > kv::kPlayTop && Y - d < kv::kPlayBottom) Y = static_cast<float>(Y - d);
}

void TPlayer::Animate() {
  if (!FMoving) return;
  ++FAnimTicks;
  if (FAnimTicks % 15 != 0) return;
  // A swimming diver changes frame every 14 ticks, a dancing one every 29.
  if (FDirX != 0 || FDirY != 0 || FAnimTicks % 30 == 0) {
    PatternIndex = PatternIndex == 3 ? 0 : PatternIndex + 1;
    // Restarting at 1 rather than 0 is what makes the periods 14 and 29.
    FAnimTicks = 1;
  }
}

void TPlayer::Blink() {
  if (!Invulnerable) return;
  if (FBlinkTicks % kv::kBlinkFlip == 0) {
    Visible = !Visible;
    if (!FHasHeart && FHeart) FHeart->Visible = Visible;
  }
  // A full blink takes 200 ticks with 13 flips, at 15, 30 and so on to 195. An odd number of flips
  // would leave a diver who began visible hidden, hence the forced Visible at the end.
  if (FBlinkTicks < FBlinkPeriod) {
    ++FBlinkTicks;
  } else {
    FBlinkTicks = 1;
    Invulnerable = false;
    Visible = true;
  }
}

void TPlayer::StepAlive() {
  if (Form1->LevelDone) {
    FDirX = 0;
    FDirY = 0;
  } else {
    ReadInput();
  }
  UpdateShape();
  Animate();
  FVX = FDirX;
  if (FVX < 0)
    MoveLeft(FVX);
  else if (FVX > 0)
    MoveRight(FVX);
  if (FDirY == -1)
    FVY = -0.5;
  else if (FDirY == 1)
    FVY = 1.5;
  // Buoyancy is part of both speeds: up gives 1.5 - 0.5 = 1 pixel and down gives -0.5 - 0.5 = -1,
  // so both run at one pixel a tick.
  MoveVertical(FBuoyancy + FVY);
  ++FBreathTicks;
  Blink();
  // Stops at the reload value, so a ready burst waits for as long as the player likes.
  if (FGasTicks < kv::kGasReload) ++FGasTicks;
}

void TPlayer::StepDead() {
  if (Y > kv::kDeadTop) {
    // Changes Y directly, because MoveVertical would stop the body at the top of the play area.
    Y -= 1;
    UpdateShape();
    FMoving = false;
    FDirX = 0;
    FDirY = 0;
    return;
  }
  if (Form1->GameOver) return;  // the last life: the diver stays above the screen
  SetGamePicture(*this, "vodolaz_str");
  PatternIndex = 0;
  FIdleTicks = 0;
  X = static_cast<float>(int64_t{Form1->StartX} - Width / 2);
  Y = static_cast<float>(int64_t{Form1->StartY} - Height / 2);
  Form1->PlayerDead = false;
  Invulnerable = true;
  FHasHeart = true;
  FMoving = false;
  FDirY = 0;
  MirrorX = false;
  FPose = psSwimRight;
  // PlayerDead is already false, so contact tests later in this tick must find the shape at the
  // start point, not above the screen.
  UpdateShape();
}

void TPlayer::DoMove(float) {
  if (Form1->PlayerDead)
    StepDead();
  else
    StepAlive();
}

void TPlayer::Hit() {
  if (Form1->PlayerDead) return;
  Form1->PlaySound("bite");
  if (FHasHeart) {
    Visible = false;
    Invulnerable = true;
    FHasHeart = false;
    return;
  }
  SetGamePicture(*this, "vodolaz_dead");
  Form1->PlayerDead = true;
  // The last life is not subtracted: from 3 lives, two deaths leave 1, and the third sets GameOver
  // with Lives still 1.
  if (Lives <= 1)
    Form1->GameOver = true;
  else
    --Lives;
}
