// Small sprites that give the screens their life: the status panel and heart of play,
// the menu lights, the pointer's bubbles, the choose-player highlight, the help icons.
#pragma once
#include <cstdint>

#include "platform/Sprite.h"

class TPanel : public TSprite {
 public:
  TPanel(TOmegaSprite* engine, double x, double y);
};

class THeart : public TSprite {
 public:
  THeart(TOmegaSprite* engine, double x, double y);
  void DoMove(float delta) override;
};

class TMenuLight : public TSprite {
 public:
  TMenuLight(TOmegaSprite* engine, double x, double y, int kind);
  void DoMove(float delta) override;
  int32_t FStep = 1;
  bool FActive = true;
};

class TCursorBallon : public TSprite {
 public:
  TCursorBallon(TOmegaSprite* engine, int x, int y, int lifeTime);
  void DoMove(float delta) override;
  int32_t FAge = 1;
  int32_t FLifeTime = 0;
};

class TChooseLine : public TSprite {
 public:
  TChooseLine(TOmegaSprite* engine, double x, double y);
  void DoMove(float delta) override;
  int32_t FStep = 5;
};

class THelpButton : public TSprite {
 public:
  THelpButton(TOmegaSprite* engine, double x, double y, int kind);
  void DoMove(float delta) override;
  int32_t FTicks = 1;
};
