// A new game, the level intro, play and the heads-up display.
#include <exception>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"
#include "world/GameClasses.h"

void TForm1::StartNewGame() {
  ClearReleased();
  if (MusicOn) {
    StopMusic("menumusic");
    PlayMusic("gamemusic");
  }
  // No lights while a game runs; the screens that end play make fresh ones.
  for (TMenuLight*& light : MenuLights) {
    if (light) light->Dead();
    light = nullptr;
  }
  OmegaSprite1.Dead();
  Lives = 3;
  Score = 0;
  if (GameImagesPending) {
    // The game pictures load once per run; the "loading" frame stays up meanwhile.
    OmegaScreen1.Clear(0, 0, 0, 0);
    OmegaScreen1.BeginScene();
    if (TImageListItem* loading = OmegaImageList1.Find("loading"))
      loading->DrawEx(0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, 1, 0);
    OmegaScreen1.EndScene();
    // A file that cannot be loaded is reported by the list itself; play then goes on
    // without those pictures.
    GameImageList.LoadFromFile("Data\\data2.oil");
    GameImageList.CreateTextures();
    GameImagesPending = false;
  }
}

void TForm1::SpawnStars(int count, double x, double y) {
  // count + 1 stars, all from one point: a bonus asks for 30 and bursts into 31.
  for (int i = 0; i <= count; ++i) new TStar(&OmegaSprite1, x, y, kv::kStarLife, kv::kStarFadeAt);
}

void TForm1::DrawHud() {
  const std::string level = IntToStr(CurrentLevel);
  const std::string score = IntToStr(Score);
  OmegaFont1.TextOut(163 - OmegaFont1.TextWidth(level) / 2, 545, level);
  OmegaFont1.TextOut(366 - OmegaFont1.TextWidth(score) / 2, 545, score);
  OmegaFont1.TextOut(633, 545, IntToStr(Lives));
}

void TForm1::EnterLevelIntro() {
  GameState = gsLevelIntro;
  OmegaFont1.SetFont("BinnerD", 35, fsNone);
  OmegaFont1.SetColor(ColorRGBA(255, 252, 128, 255));
  IntroTicks = 0;
  ClearReleased();
}

void TForm1::TickLevelIntro() {
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaSprite1.Dead();
  if (TImageListItem* back = GameImageList.Find("background")) back->Draw(0, 0, 0);
  OmegaSprite1.Draw();
  OmegaSprite1.Move(0);
  if (IntroTicks == 130) PlaySound("begin");
  if (IntroTicks > 130 && IntroTicks < 400) OmegaFont1.TextOut(300, 250, "Level " + IntToStr(CurrentLevel));
  OmegaScreen1.EndScene();
  ++IntroTicks;
  if (IntroTicks == 400) {
    LeaveState(gsLevelIntro);
    EnterState(gsPlaying);
  }
}

void TForm1::LeaveLevelIntro() {}

namespace {
// A level that cannot be loaded or built: show why once, take down whatever of it was
// made, and go back to the main menu as the quit-level question would. The profile, the
// options and the scores are untouched.
void AbandonBrokenLevel(TForm1& f, const std::string& why) {
  ShowErrorBox(why);
  if (MusicOn) {
    f.StopMusic("gamemusic");
    f.PlayMusic("menumusic");
  }
  f.LeavePlaying();
  f.EnterState(gsMainMenu);
  if (GameCursor) GameCursor->Visible = true;
  f.CreateMenuLights();
}
}  // namespace

void TForm1::EnterPlaying() {
  ClearReleased();
  GameState = gsPlaying;
  OmegaFont1.SetFont("BinnerD", 18, fsNone);
  OmegaFont1.SetColor(ColorRGBA(255, 255, 140, 255));
  Player = nullptr;
  try {
    LoadLevelFile("Data\\data" + IntToStr(CurrentLevel) + ".vdata");
    BuildLevel(0, 0);
    Player = new TPlayer(&OmegaSprite1, StartX, StartY);
    // A fish whose kind has no picture is left out rather than swimming invisibly.
    for (int i = 0; i < FishCount; ++i) CreateFish(&OmegaSprite1, i);
    new TPanel(&OmegaSprite1, 0, 525);
  } catch (const std::exception& e) {
    AbandonBrokenLevel(*this, e.what());
    return;
  }
  Invulnerable = false;
  PlayerDead = false;
  LevelDone = false;
  GameOver = false;
  if (GameCursor) GameCursor->Visible = false;
}

void TForm1::TickPlaying() {
  if (BonusTaken == BonusTotal) {
    // The level stays alive under the next screen; play is not left here.
    LevelDone = true;
    if (Player) {
      Player->FMoving = false;
      Player->PatternIndex = 0;
    }
    if (CurrentLevel < 27) {
      EnterState(gsLevelComplete);
    } else if (GroupsOpen == 10) {
      // Every group was open already: the game simply ends.
      GameOver = true;
      EnterState(gsGameOver);
    } else {
      EnterState(gsLevelComplete);
    }
    return;
  }
  if (GameOver) {
    EnterState(gsGameOver);
    return;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaSprite1.Dead();
  OmegaScreen1.BeginScene();
  OmegaSprite1.Draw();
  OmegaSprite1.Move(0);
  DrawHud();
  OmegaScreen1.EndScene();

  // Esc wins over a pause released in the same tick: entering the question clears the
  // other latches, so only one panel ever lies over the level.
  if (KeysReleased[27]) {
    PlaySound("back");
    KeysReleased[27] = false;
    EnterState(gsQuitLevel);
    return;
  }
  if (KeysReleased[80] || KeysReleased[112]) {
    KeysReleased[80] = false;
    KeysReleased[112] = false;
    PlaySound("back");
    EnterState(gsPause);
  }
}

void TForm1::LeavePlaying() {
  const int count = OmegaSprite1.Count();
  for (int i = 0; i < count; ++i) {
    TSprite* s = OmegaSprite1.Items(i);
    if (s->Name != "cursor" && s->Name != "player" && s->Name != "heart") s->Dead();
  }
  if (Player) {
    if (Player->FHeart) Player->FHeart->Dead();
    Player->Dead();
  }
  OmegaSprite1.Dead();
  // Only the pointer is left: nothing the form points at may dangle.
  Player = nullptr;
  GamePanel = nullptr;
  MenuLights.fill(nullptr);
}
