// The three help pages and the exit question.
#include "shell/Form.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

namespace {
struct THelpIcon {
  int Kind;
  double X, Y;  // centre
};
constexpr THelpIcon kHelpIcons[4] = {{0, 241, 265}, {1, 353, 265}, {2, 301, 363}, {3, 301, 325}};
// The empty entry at 0 lets page numbers 1 to 3 index the array directly.
constexpr const char* kHelpPictures[4] = {"", "scr_help", "scr_help2", "scr_help3"};
}  // namespace

void TForm1::EnterHelp() {
  // Drops releases latched on the page before, so that an old Esc cannot close this one on its
  // first tick.
  ClearReleased();
  HelpPage = 1;
  GameState = gsHelp;
  BuildHelpGui();
  for (int i = 0; i < 4; ++i)
    HelpButtons[i] = new THelpButton(&OmegaSprite1, kHelpIcons[i].X, kHelpIcons[i].Y, kHelpIcons[i].Kind);
  MenuScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 20, "scr_help", "scr_Help", 255, true);
  OmegaSprite1.Move(0.00001f);
  SetMenuLightsActive(false);
}

// Help and the exit question share their frame: Esc back to the menu, else the page.
static void TickMenuPage(TForm1& f, TGameState own) {
  if (KeysReleased[27]) {
    f.PlaySound("back");
    KeysReleased[27] = false;
    f.LeaveState(own);
    f.EnterState(gsMainMenu);
    // The page has been left by now, so the rest of its frame must not run.
    return;
  }
  f.OmegaScreen1.Clear(0, 0, 0, 0);
  f.OmegaScreen1.BeginScene();
  f.DrawMenuBack();
  f.OmegaSprite1.Dead();
  f.OmegaSprite1.Move(0);
  f.OmegaSprite1.Draw();
  // The buttons are drawn over the sprites and would cover the pointer, hence its second drawing
  // below.
  f.OmegaGUI1.Draw();
  f.DrawPointer();
  f.OmegaScreen1.EndScene();
}

void TForm1::TickHelp() { TickMenuPage(*this, gsHelp); }

void TForm1::LeaveHelp() {
  FreePage();
  // Taken by reference, so the loop sets the slots in HelpButtons themselves to null and no
  // pointer to a dying icon stays behind.
  for (THelpButton*& icon : HelpButtons) {
    if (icon) icon->Dead();
    icon = nullptr;
  }
  if (MenuScreen) MenuScreen->Dead();
  MenuScreen = nullptr;
  OmegaSprite1.Dead();
}

void TForm1::BuildHelpGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_back1", 344, 423, &TForm1::HelpBackClick);
  AddPageButton(1, OmegaImageList1, "b_next", 493, 423, &TForm1::HelpNextClick);
  AddPageButton(2, OmegaImageList1, "b_prev", 191, 423, &TForm1::HelpPrevClick);
}

void TForm1::HelpBackClick() {
  // Leaving comes first because both pages share GuiList and Buttons: in the other order FreePage
  // would drop the menu's new buttons.
  LeaveState(gsHelp);
  PlaySound("check1");
  EnterState(gsMainMenu);
}

namespace {
// Turns to `page`: its picture in place, the icons only on page 2.
void ShowHelpPage(TForm1& f, int page) {
  // The same sprite gets another picture, so LeaveHelp has just one to mark dead, whichever page
  // is open.
  if (f.MenuScreen) SetSpritePicture(*f.MenuScreen, f.OmegaImageList1, kHelpPictures[page]);
  for (THelpButton* icon : f.HelpButtons)
    if (icon) icon->Visible = page == 2;
  f.HelpPage = page;
}
}  // namespace

void TForm1::HelpNextClick() {
  PlaySound("check1");
  // Next on page 1 shows page 2 with the icons; on page 3 it only plays the sound.
  if (HelpPage >= 1 && HelpPage < 3) ShowHelpPage(*this, HelpPage + 1);
}

void TForm1::HelpPrevClick() {
  PlaySound("check1");
  // The mirror of Next: from page 3 the icons come back, and page 1 stays put.
  if (HelpPage > 1 && HelpPage <= 3) ShowHelpPage(*this, HelpPage - 1);
}

void TForm1::EnterExitGame() {
  ClearReleased();
  GameState = gsExitGame;
  BuildExitGameGui();
  // MenuScreen is shared with the help page, so that page must have been left before the pointer
  // is overwritten here.
  MenuScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 20, "scr_ExitTheGame", "exitthegame", 255, true);
  OmegaSprite1.Move(0.00001f);
  SetMenuLightsActive(false);
}

void TForm1::TickExitGame() { TickMenuPage(*this, gsExitGame); }

void TForm1::LeaveExitGame() {
  FreePage();
  if (MenuScreen) MenuScreen->Dead();
  MenuScreen = nullptr;
  OmegaSprite1.Dead();
}

void TForm1::BuildExitGameGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_yes", 251, 365, &TForm1::ExitGameYesClick);
  AddPageButton(1, OmegaImageList1, "b_no", 433, 365, &TForm1::ExitGameNoClick);
}

// Goes back to the menu as Esc does, but with the "check1" sound instead of "back".
void TForm1::ExitGameNoClick() {
  LeaveState(gsExitGame);
  PlaySound("check1");
  EnterState(gsMainMenu);
}
