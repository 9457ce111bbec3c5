// The level's scenery: the tiled background, corals and swaying grass, and every bubble
// of the world (grass bubbles, the diver's breath and its gas bursts).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/Sprite.h"

class TTreeBallon;

class TBackgroundAbstract : public TSprite {
 public:
  explicit TBackgroundAbstract(TOmegaSprite* engine);
  // Prepares the sprite as a background tiled over the 800 x 600 frame.
  void Setup(const std::string& imageName, int z, float x, float y, uint8_t alpha, bool centred);
  void DoMove(float delta) override;
  void Draw() override;
  // Per-tick hook of a moving background; this one stands still.
  virtual void DoScroll() {}

  int32_t FTilesX = 0;
  int32_t FTilesY = 0;
};

class TBackground : public TBackgroundAbstract {
 public:
  explicit TBackground(TOmegaSprite* engine);
};

class TMPaint : public TSprite {
 public:
  // Kind 0 and 1 corals, 2 to 4 grass (which owns four bubbles).
  TMPaint(TOmegaSprite* engine, double x, double y, int kind);
  void DoMove(float delta) override;

  int32_t FKind = 0;
  int32_t FTicks = 1;
  int32_t FDelay = 0;
  bool FAnimating = false;
  int32_t FBubbleTicks = 1;
  int32_t FBubblePeriod = 200;
  std::array<TTreeBallon*, 4> FBubbles{};
  bool FBubblesOn = true;
};

class TTreeBallon : public TSprite {
 public:
  explicit TTreeBallon(TOmegaSprite* engine);
  void DoMove(float delta) override;
};

class TBallon : public TSprite {
 public:
  explicit TBallon(TOmegaSprite* engine);
  void DoMove(float delta) override;
};

class TGazBallon : public TSprite {
 public:
  TGazBallon(TOmegaSprite* engine, double x, double y);
  void DoMove(float delta) override;

  double FDrift = 0;
  double FDriftStep = 0;
};
