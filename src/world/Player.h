// The diver: reads the keys, swims within the play area, breathes, lets out gas, and
// carries a level's life cycle (spare heart, blinking, death, float up, return).
#pragma once
#include <array>
#include <cstdint>

#include "platform/Sprite.h"
#include "world/GameProcedures.h"

class TBallon;
class THeart;

enum TPlayerPose : uint8_t {
  psSwimLeft = 0,
  psSwimRight = 1,
  psUpRight = 2,
  psUpLeft = 3,
  psDownRight = 4,
  psDownLeft = 5,
  psDanceRight = 6,
  psDanceLeft = 7,
};
// True for the poses in which the diver faces right (1, 2, 4, 6).
bool PoseFacesRight(TPlayerPose pose);

class TPlayer : public TSprite {
 public:
  // Centred on (x, y); makes its eleven breath bubbles and its heart icon.
  TPlayer(TOmegaSprite* engine, double x, double y);
  void DoMove(float delta) override;
  // A bite; ignored while the diver is dead.
  void Hit();

  void UpdateShape();
  void ReadInput();
  void MoveLeft(double v);
  void MoveRight(double v);
  void MoveVertical(double d);

  int32_t FAnimTicks = 0;
  double FVX = 0;
  double FVY = 0;
  TPlayerPose FPose = psSwimRight;
  double FBuoyancy = -0.5;
  int32_t FDirX = 0;
  int32_t FDirY = 0;
  bool FMoving = false;
  int32_t FIdleTicks = 0;
  TQuad FShape{};
  std::array<TBallon*, 11> FBubbles{};
  double FMouthX = 0, FMouthY = 0;
  bool FBreathing = false;
  int32_t FBreathPeriod = 100;
  int32_t FBreathTicks = 0;
  double FGasX = 0, FGasY = 0;
  int32_t FBlinkTicks = 1;
  int32_t FBlinkPeriod = 200;
  bool FHasHeart = true;
  int32_t FGasTicks = 0;
  THeart* FHeart = nullptr;

 private:
  void StepAlive();
  void StepDead();
  void Animate();
  void Blink();
};
