// The screens that lie over a running level: pause, the quit-level question and level
// complete. None of them leaves play on entry, so the level stays under their panels.
#include "records/Config.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {
void DropPanel(TForm1& f) {
  if (f.GamePanel) f.GamePanel->Dead();
  f.GamePanel = nullptr;
  f.OmegaSprite1.Dead();
}

// The frozen frame of the pause and the question: the level is drawn but never moved;
// only the pointer and its bubbles step. The question draws its buttons under the pointer.
void DrawFrozenFrame(TForm1& f, bool guiAfterPointerStep) {
  f.OmegaScreen1.Clear(0, 0, 0, 0);
  f.OmegaScreen1.BeginScene();
  f.OmegaSprite1.Draw();
  f.OmegaSprite1.Dead();
  if (!guiAfterPointerStep) f.OmegaGUI1.Draw();
  f.PointerStep();
  if (guiAfterPointerStep) f.OmegaGUI1.Draw();
  f.DrawPointer();
  f.DrawHud();
  f.OmegaScreen1.EndScene();
}
}  // namespace

void TForm1::EnterPause() {
  ClearReleased();
  GameState = gsPause;
  GamePanel = new TGameMenuScreen(&OmegaSprite1, 226, 256, 2000, "scr_pause", "menupause", 255, true);
  if (GameCursor) GameCursor->Visible = true;
}

void TForm1::TickPause() {
  if (KeysReleased[27] || KeysReleased[112] || KeysReleased[80]) {
    PlaySound("back");
    KeysReleased[27] = false;
    KeysReleased[112] = false;
    KeysReleased[80] = false;
    LeaveState(gsPause);
    GameState = gsPlaying;
    return;
  }
  DrawFrozenFrame(*this, false);
}

void TForm1::LeavePause() {
  DropPanel(*this);
  if (GameCursor) GameCursor->Visible = false;
}

void TForm1::EnterQuitLevel() {
  ClearReleased();
  GameState = gsQuitLevel;
  BuildQuitLevelGui();
  GamePanel = new TGameMenuScreen(&OmegaSprite1, 225, 180, 2000, "scr_exitgame", "menuexitgame", 255, true);
  if (GameCursor) GameCursor->Visible = true;
}

void TForm1::BuildQuitLevelGui() {
  NewPage();
  AddPageButton(0, GameImageList, "b_no1", 419, 335, &TForm1::QuitLevelNoClick);
  AddPageButton(1, GameImageList, "b_yes1", 276, 335, &TForm1::QuitLevelYesClick);
}

void TForm1::TickQuitLevel() {
  // P and F1 are not read here: a pause asked for now opens once play resumes.
  if (KeysReleased[27]) {
    KeysReleased[27] = false;
    PlaySound("back");
    LeaveState(gsQuitLevel);
    GameState = gsPlaying;
    return;
  }
  DrawFrozenFrame(*this, true);
}

void TForm1::LeaveQuitLevel() {
  DropPanel(*this);
  if (GameCursor) GameCursor->Visible = false;
  FreePage();
  OmegaBitmapFont1.BuildFromFont("BinnerD", 32, 126, 14, fsNone);
}

void TForm1::QuitLevelNoClick() {
  LeaveState(gsQuitLevel);
  PlaySound("check1");
  GameState = gsPlaying;
}

void TForm1::QuitLevelYesClick() {
  if (MusicOn) {
    StopMusic("gamemusic");
    PlayMusic("menumusic");
  }
  PlaySound("check1");
  LeaveState(gsQuitLevel);
  LeaveState(gsPlaying);
  // The main menu resets the game's values: an abandoned game's score goes nowhere.
  EnterState(gsMainMenu);
  if (GameCursor) GameCursor->Visible = true;
  CreateMenuLights();
}

void TForm1::EnterLevelComplete() {
  ClearReleased();
  GameState = gsLevelComplete;
  // Whatever is held now must not steer the next level.
  KeysHeld.fill(false);
  PlaySound("levcompl");
  GamePanel = new TGameMenuScreen(&OmegaSprite1, 225, 180, 2000, "scr_levcompl", "levelcompl", 255, true);
  ScreenTicks = 0;
  // The last level of a group opens the next one for this player (27 records the end).
  if (CurrentLevel % 3 == 0) {
    const int32_t k = CurrentLevel / 3 + 1;
    if (GroupsOpen < k) GroupsOpen = k;
    if (CurrentPlayer >= 0 && CurrentPlayer < static_cast<int32_t>(Players.size()))
      Players[CurrentPlayer].UnlockedGroups = GroupsOpen;
    // Last, so a failed save (shown as an error) leaves the screen running as usual.
    SaveConfig();
  }
}

void TForm1::TickLevelComplete() {
  OmegaSprite1.Dead();
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaSprite1.Draw();
  OmegaScreen1.EndScene();
  OmegaSprite1.Move(0);
  ++ScreenTicks;
  // The panel shows for 300 frames; the 301st shows the level alone and moves on.
  if (ScreenTicks == 300) LeaveState(gsLevelComplete);
  if (ScreenTicks > 300) {
    if (CurrentLevel < 27) {
      LeaveState(gsPlaying);
      ++CurrentLevel;
      EnterState(gsLevelIntro);
    } else {
      EnterState(gsEndGame);
    }
  }
}

void TForm1::LeaveLevelComplete() { DropPanel(*this); }
