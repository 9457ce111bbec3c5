// The logo, the main menu and the menu lights' lifecycle.
#include "records/Config.h"
#include "records/GoToLink.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

void TForm1::CreateMenuLights() {
  MenuLights[0] = new TMenuLight(&OmegaSprite1, 8, 8, 1);
  MenuLights[1] = new TMenuLight(&OmegaSprite1, 140, 130, 0);
}

void TForm1::SetMenuLightsActive(bool active) {
  for (TMenuLight* light : MenuLights)
    if (light) light->FActive = active;
}

void TForm1::SetMenuLightsVisible(bool visible) {
  for (TMenuLight* light : MenuLights)
    if (light) light->Visible = visible;
}

// The one enter handler that keeps the key latches: nothing reads them here, and the next
// page's enter handler clears them.
void TForm1::EnterLogo() {
  GameState = gsLogo;
  new TMenuScreen(&OmegaSprite1, 220, 170, 20, "logo", "logo", 0, true);
  OmegaSprite1.Move(0.00001f);
}

void TForm1::TickLogo() {
  const int t = ScreenTicks;
  // The logo is the lowest sprite while it shows: only the pointer and its bubbles join it.
  if (OmegaSprite1.Count() > 0) {
    TSprite* logo = OmegaSprite1.Items(0);
    if (t > 30 && t < 285) logo->SetAlpha(logo->Alpha + 1);
    if (t > 500 && t < 627) logo->SetAlpha(logo->Alpha - 2);
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaImageList1.BeginDraw();
  OmegaSprite1.Dead();
  OmegaSprite1.Move(0);
  OmegaSprite1.Draw();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
  ScreenTicks = t + 1;
  if (ScreenTicks == 650) {
    LeaveState(gsLogo);
    EnterState(PlayerCount == 0 ? gsNameEntry : gsMainMenu);
  }
}

void TForm1::LeaveLogo() {
  for (int i = 0; i < OmegaSprite1.Count(); ++i) {
    TSprite* s = OmegaSprite1.Items(i);
    if (s->Name == "logo") {
      s->Dead();
      break;
    }
  }
  OmegaSprite1.Dead();
  CreateMenuLights();
}

void TForm1::EnterMainMenu() {
  OmegaFont1.SetFont("BinnerD", 20, fsNone);
  OmegaFont1.SetColor(ColorRGBA(255, 252, 128, 255));
  GameState = gsMainMenu;
  OmegaSprite1.Move(0);
  ClearReleased();
  BuildMainMenuGui();
  CurrentLevel = 1;
  Score = 0;
  Lives = 3;
  SetMenuLightsActive(true);
  SetMenuLightsVisible(true);
}

void TForm1::TickMainMenu() {
  if (KeysReleased[27]) {
    // Esc asks without saving; the exit button saves first.
    PlaySound("back");
    KeysReleased[27] = false;
    LeaveState(gsMainMenu);
    EnterState(gsExitGame);
    return;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaImageList1.BeginDraw();
  if (TImageListItem* back = OmegaImageList1.Find("mainback"))
    back->DrawEx(0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, 1, 0);
  OmegaGUI1.Draw();
  OmegaSprite1.Dead();
  OmegaSprite1.Move(0);
  const std::string greeting = "Hello, " + PlayerName + "!";
  OmegaFont1.TextOut(184 - OmegaFont1.TextWidth(greeting) / 2, 511, greeting);
  for (int i = 0; i < 8; ++i)
    if (Buttons[i]) Buttons[i]->SetActive(true);
  // Drawn after the GUI: the lights and the pointer lie over the buttons.
  OmegaSprite1.Draw();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

void TForm1::LeaveMainMenu() { FreePage(); }

void TForm1::BuildMainMenuGui() {
  NewPage();
  // Built in this order; on screen "b_help" stands above "b_hiscr".
  AddPageButton(0, OmegaImageList1, "b_stgame", 530, 151, &TForm1::MainStartClick);
  AddPageButton(1, OmegaImageList1, "b_opt", 530, 194, &TForm1::MainOptionsClick);
  AddPageButton(2, OmegaImageList1, "b_hiscr", 530, 280, &TForm1::MainHighScoresClick);
  AddPageButton(3, OmegaImageList1, "b_help", 530, 237, &TForm1::MainHelpClick);
  AddPageButton(4, OmegaImageList1, "b_visit", 530, 323, &TForm1::VisitSiteClick);
  AddPageButton(5, OmegaImageList1, "b_exit", 530, 366, &TForm1::MainExitClick);
  AddPageButton(6, OmegaImageList1, "b_logo", 550, 450, &TForm1::VisitSiteClick);
  AddPageButton(7, OmegaImageList1, "b_presshere", 76, 556, &TForm1::PressHereClick);
}

void TForm1::MainStartClick() {
  ClearReleased();
  PlaySound("check1");
  LeaveState(gsMainMenu);
  EnterState(gsSelectLevel);
}

void TForm1::MainOptionsClick() {
  LeaveState(gsMainMenu);
  PlaySound("check1");
  EnterState(gsOptions);
}

void TForm1::MainHighScoresClick() {
  LeaveState(gsMainMenu);
  PlaySound("check1");
  EnterState(gsHighScores);
}

void TForm1::MainHelpClick() {
  LeaveState(gsMainMenu);
  PlaySound("check1");
  EnterState(gsHelp);
}

void TForm1::VisitSiteClick() { OpenPlayUrl(nullptr); }

void TForm1::MainExitClick() {
  // A failed save raises here: the error is shown and the menu stays.
  SaveConfig();
  LeaveState(gsMainMenu);
  PlaySound("check1");
  EnterState(gsExitGame);
}

void TForm1::PressHereClick() {
  PlaySound("check1");
  LeaveState(gsMainMenu);
  EnterState(gsChoosePlayer);
}
