/*
 * Puts pictures from the form's image lists on sprites and runs the mouse pointer. The two page
 * sprite classes share InitPageSprite and differ only in the list they pass it. TCursor reads the
 * mouse in DoMove and adds trail bubbles to Form1->OmegaSprite1. Form1 must therefore be set
 * before these sprites are built or moved.
 */
#include "shell/ScreenSprites.h"

#include "platform/Application.h"
#include "platform/Random.h"
#include "shell/Form.h"
#include "world/Decorations.h"

void SetSpritePicture(TSprite& sprite, const TOmegaImageList& list, const std::string& key) {
  TImageListItem* item = list.Find(key);
  sprite.SetImage(item);
  sprite.SetWidth(item ? item->TileWidth() : 0);
  sprite.SetHeight(item ? item->TileHeight() : 0);
}

namespace {
void InitPageSprite(TSprite& s, const TOmegaImageList& list, double x, double y, int z,
                    const std::string& picture, const std::string& name, int alpha, bool visible) {
  s.X = static_cast<float>(x);
  s.Y = static_cast<float>(y);
  s.SetZ(z);
  SetSpritePicture(s, list, picture);
  s.SetAlpha(alpha);
  s.Visible = visible;
  s.Name = name;
}
}  // namespace

TMenuScreen::TMenuScreen(TOmegaSprite* engine, double x, double y, int z, const std::string& picture,
                         const std::string& name, int alpha, bool visible)
    : TSprite(engine) {
  InitPageSprite(*this, Form1->OmegaImageList1, x, y, z, picture, name, alpha, visible);
}

TGameMenuScreen::TGameMenuScreen(TOmegaSprite* engine, double x, double y, int z, const std::string& picture,
                                 const std::string& name, int alpha, bool visible)
    : TSprite(engine) {
  InitPageSprite(*this, Form1->GameImageList, x, y, z, picture, name, alpha, visible);
}

TCursor::TCursor(TOmegaSprite* engine) : TSprite(engine) {
  SetSpritePicture(*this, Form1->OmegaImageList1, "mousecursor");
  // LeavePlaying spares the sprite of this name, so GameCursor stays valid from one level to the
  // next.
  Name = "cursor";
  PatternIndex = 0;
  Collide = true;
  PixelCheck = true;
  const TPoint mouse = MouseCursorPos();
  X = static_cast<float>(mouse.X);
  Y = static_cast<float>(mouse.Y);
  SetZ(9000);
}

void TCursor::DoMove(float /*delta*/) {
  const TPoint mouse = MouseCursorPos();
  const TOmegaScreen& screen = Form1->OmegaScreen1;
  if (screen.FullScreen()) {
    X = static_cast<float>(mouse.X);
    Y = static_cast<float>(mouse.Y - 12);
  } else {
    // The mouse position is in desktop coordinates, so a windowed game subtracts the window's
    // corner.
    X = static_cast<float>(mouse.X - screen.WindowLeft());
    Y = static_cast<float>(mouse.Y - screen.WindowTop() - Height / 2.0 - 10);
  }
  // The reset to 1 is followed by the increment below, so the first frame change comes on call 10
  // and later ones every 9 calls.
  if (FAnimTicks % 10 == 0) {
    PatternIndex = PatternIndex >= 7 ? 0 : PatternIndex + 1;
    FAnimTicks = 1;
  }
  // A visible pointer drops a bubble on its first call, then on calls 5, 9, 13. The counter runs
  // on while the pointer is hidden.
  if (Visible && FTrailTicks % 5 == 0) {
    const int a = Random(10);
    const int b = Random(10);
    new TCursorBallon(&Form1->OmegaSprite1, Round(a + Width + double(X) - 20.0),
                      Round(b + Height + double(Y) - 20.0), 100);
    FTrailTicks = 1;
  }
  ++FAnimTicks;
  ++FTrailTicks;
}
