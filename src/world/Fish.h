// A fish: swims its closed route of way-points, flaps, and bites the diver on contact.
#pragma once
#include <cstdint>

#include "platform/Sprite.h"
#include "world/GameProcedures.h"

class TFish : public TSprite {
 public:
  // The fish of FishTable[index]. A kind without a picture in the game list (or an index
  // outside the table) gives no fish: the sprite marks itself dead at once and never acts.
  TFish(TOmegaSprite* engine, int index);
  void DoMove(float delta) override;
  void FollowPath();
  void UpdateQuad();
  void CheckBite();

  TQuad FQuad{};
  TQuad FQuadOffsets{};
  int32_t FIndex = 0;
  int32_t FPathPos = 0;
  int32_t FAnimTicks = 0;
};

// Makes the fish of FishTable[index], or nothing (nullptr) when its kind has no picture
// in the game list or the index lies outside the table.
TFish* CreateFish(TOmegaSprite* engine, int index);
// The collision quad offsets of a fish kind (all zero for an unknown kind).
TQuad FishQuadOffsets(int kind);
