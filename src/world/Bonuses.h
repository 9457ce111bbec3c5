// What the diver collects (crystals and coins), their halos and star bursts, and prizes.
#pragma once
#include <cstdint>

#include "platform/Sprite.h"

class TRing;

class TMBonus : public TSprite {
 public:
  // Kind 0 crystal (one of six pictures at random), 1 and 2 coins.
  TMBonus(TOmegaSprite* engine, double x, double y, int kind);
  void DoMove(float delta) override;
  void CheckPlayer();

  int32_t FKind = 0;
  int32_t FAnimTicks = 1;
  TRing* FRing = nullptr;
  bool FTaken = false;
};

class TRing : public TSprite {
 public:
  // Centred 1 pixel left of and 2 pixels below (cx, cy).
  TRing(TOmegaSprite* engine, double cx, double cy);
  void DoMove(float delta) override;

  int32_t FStep = 1;
};

class TStar : public TSprite {
 public:
  TStar(TOmegaSprite* engine, double x, double y, int life, int fadeAt);
  void DoMove(float delta) override;

  int32_t FDir = 0;  // degrees, clockwise on screen
  int32_t FTicks = 0;
  int32_t FLifeTime = 0;
  int32_t FFadeAt = 0;
  bool FFading = false;
  double FSpeed = 0;
};

class TPriz : public TSprite {
 public:
  TPriz(TOmegaSprite* engine, double x, double y, int kind);
  // Touched by the diver (only the game-over and end screens run collisions): gone.
  void DoCollision(TSprite* other, int x, int y) override;
};
