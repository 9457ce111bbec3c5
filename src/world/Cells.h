// The solid cells of a level: ground and bricks push the diver back out of themselves.
#pragma once
#include "platform/Sprite.h"

class TMGround : public TSprite {
 public:
  TMGround(TOmegaSprite* engine, double x, double y, int kind);
  void DoMove(float delta) override;
  void CheckPlayer();
  void PushPlayer();
};

class TMBlock : public TSprite {
 public:
  TMBlock(TOmegaSprite* engine, double x, double y, int kind);
  void DoMove(float delta) override;
  void CheckPlayer();
  void PushPlayer();
};
