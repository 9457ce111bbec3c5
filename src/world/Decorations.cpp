/*
 * Builds the small sprites of play and the menus and steps the animated ones through DoMove. The
 * constructors share Place for picture, name, frame, position and depth, then override what
 * differs, such as alpha or the first frame. The animations count calls and ignore the time delta,
 * so their pace follows the tick rate. Outside state comes through Form1: the diver's heart and
 * the selected player.
 */
#include "world/Decorations.h"

#include "platform/Random.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"
#include "world/GameClasses.h"

namespace {
void Place(TSprite& s, const TOmegaImageList& list, const std::string& picture, const std::string& name,
           double x, double y, int z) {
  SetSpritePicture(s, list, picture);
  s.Name = name;
  s.PatternIndex = 0;
  s.X = static_cast<float>(x);
  s.Y = static_cast<float>(y);
  s.SetZ(z);
}

bool PlayerHasHeart() { return Form1->Player != nullptr && Form1->Player->FHasHeart; }
}  // namespace

TPanel::TPanel(TOmegaSprite* engine, double x, double y) : TSprite(engine) {
  Place(*this, Form1->GameImageList, "panel", "panel", x, y, 500);
}

THeart::THeart(TOmegaSprite* engine, double x, double y) : TSprite(engine) {
  Place(*this, Form1->GameImageList, "heart", "heart", x, y, 510);
}

// Polls the diver's flag on each call, so a heart given back at a restart shows again without any
// message to this sprite.
void THeart::DoMove(float /*delta*/) {
  if (PlayerHasHeart())
    Visible = true;
  else if (!Invulnerable)
    Visible = false;
  // Otherwise the diver's blink owns the visibility.
}

TMenuLight::TMenuLight(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  const char* picture = kind == 0 ? "light1" : kind == 1 ? "light2" : "";
  Place(*this, Form1->OmegaImageList1, picture, "menulight", x, y, 15);
  Alpha = Random(255);
  FStep = Random(10) < 5 ? -1 : 1;
  FActive = true;
}

void TMenuLight::DoMove(float /*delta*/) {
  if (!FActive) return;
  // The turning frame leaves the alpha as it is, so a full pulse lasts 512 frames.
  if (FStep > 0) {
    if (Alpha < 255)
      Alpha += FStep;
    else
      FStep = -1;
  } else {
    if (Alpha > 0)
      Alpha += FStep;
    else
      FStep = 1;
  }
}

TCursorBallon::TCursorBallon(TOmegaSprite* engine, int x, int y, int lifeTime) : TSprite(engine) {
  Place(*this, Form1->OmegaImageList1, "ballon", "cursorballon", x, y, 8000);
  FAge = 1;
  FLifeTime = lifeTime;
}

void TCursorBallon::DoMove(float /*delta*/) {
  Y = static_cast<float>(Y + 3.0 / 7.0);
  ++FAge;
  // Below this limit the drift and growth stop together with the fading. The last step goes from
  // 6..9 to 2..5, so Alpha cannot turn negative; from 255 it ends at 3.
  if (Alpha > 5) {
    X = static_cast<float>(X + (Random(6) - 1) / 3.0);
    ScaleX = static_cast<float>(ScaleX + 0.01);
    ScaleY = static_cast<float>(ScaleY + 0.01);
    Alpha -= 4;
  }
  // FAge starts at 1 and is raised before this test, so a life time of 10 ends on the ninth call.
  if (FAge >= FLifeTime) Dead();
}

TChooseLine::TChooseLine(TOmegaSprite* engine, double x, double y) : TSprite(engine) {
  Place(*this, Form1->OmegaImageList1, "chooseline", "chooseline", x, y, 610);
  Alpha = 100 + Random(100);
  FStep = 5;
}

void TChooseLine::DoMove(float /*delta*/) {
  // Rows are 18 pixels apart, so selection 3 gives 254; the constructor's y lasts only until the
  // first call.
  Y = static_cast<float>(Form1->SelectedPlayer * 18 + 200);
  if (FStep > 0) {
    // The limits can be overshot by up to 4: a start of 101 climbs to 251, then falls to 96.
    if (Alpha < 250)
      Alpha += FStep;
    else
      FStep = -5;
  } else {
    if (Alpha > 100)
      Alpha += FStep;
    else
      FStep = 5;
  }
}

THelpButton::THelpButton(TOmegaSprite* engine, double x, double y, int kind) : TSprite(engine) {
  static const char* const kPictures[] = {"bm_arrows", "bm_words", "bm_esc", "bm_enter"};
  const char* picture = kind >= 0 && kind < 4 ? kPictures[kind] : "";
  Place(*this, Form1->OmegaImageList1, picture, "help_button", x, y, 55);
  // Centred on its point, to the exact half pixel.
  X = static_cast<float>(x - Width / 2.0);
  Y = static_cast<float>(y - Height / 2.0);
  Visible = false;
  PatternIndex = Random(8);
  FTicks = 1;
}

void THelpButton::DoMove(float /*delta*/) {
  if (FTicks % 10 == 0) {
    PatternIndex = PatternIndex >= 7 ? 0 : PatternIndex + 1;
    FTicks = 0;
  }
  ++FTicks;
}
