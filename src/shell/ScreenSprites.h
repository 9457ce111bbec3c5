// The page picture sprites and the mouse pointer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ImageList.h"
#include "platform/Sprite.h"

// Gives a sprite a picture of `list` and the picture's tile size. A key that is not in
// the list leaves the sprite without a picture and with size 0: it draws nothing.
void SetSpritePicture(TSprite& sprite, const TOmegaImageList& list, const std::string& key);

// The picture of a menu page, from the menu pictures (OmegaImageList1).
class TMenuScreen : public TSprite {
 public:
  TMenuScreen(TOmegaSprite* engine, double x, double y, int z, const std::string& picture,
              const std::string& name, int alpha, bool visible);
};

// The panel of a page that lies over play, from the game pictures (GameImageList).
class TGameMenuScreen : public TSprite {
 public:
  TGameMenuScreen(TOmegaSprite* engine, double x, double y, int z, const std::string& picture,
                  const std::string& name, int alpha, bool visible);
};

// The mouse pointer: follows the mouse, cycles its eight frames and trails bubbles.
class TCursor : public TSprite {
 public:
  explicit TCursor(TOmegaSprite* engine);
  void DoMove(float delta) override;
  int32_t FAnimTicks = 1;   // animation counter
  int32_t FTrailTicks = 0;  // bubble-trail counter
};
