// The first-name page, the add-player page and the delete-player question.
#include "records/Config.h"
#include "records/Profiles.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {

// Only the space counts as blank, exactly as in TrimBlanks, so a text that passes here still has
// at least one character after trimming. An empty text and one of spaces alone both fail.
bool HasNonBlank(const std::string& text) { return text.find_first_not_of(' ') != std::string::npos; }

// The two name pages share their frame; only the add page reads Esc.
void TickNamePage(TForm1& f, TGameState own, const char* confirmPicture, void (TForm1::*confirm)()) {
  f.EditCaretStep(true);
  if (KeysReleased[13]) {
    KeysReleased[13] = false;
    // Enter runs the same handler as the confirm button, under the same condition that unlocks the
    // button. With a blank name the key is used up and nothing else happens.
    if (f.PageEdit && HasNonBlank(f.PageEdit->Text)) (f.*confirm)();
    return;
  }
  if (own == gsAddPlayer && KeysReleased[27]) {
    f.PlaySound("back");
    KeysReleased[27] = false;
    // Leaving this way still runs LeaveAddPlayer and so saves the settings, but no profile has
    // been added at this point.
    f.LeaveState(gsAddPlayer);
    f.EnterState(gsChoosePlayer);
    return;
  }
  f.OmegaScreen1.Clear(0, 0, 0, 0);
  f.OmegaScreen1.BeginScene();
  f.OmegaImageList1.BeginDraw();
  f.DrawMenuBack();
  // No dead pass here: what dies meanwhile goes at the leave handler's.
  f.OmegaSprite1.Move(0);
  f.OmegaSprite1.Draw();
  f.OmegaGUI1.Draw();
  const bool usable = f.PageEdit && HasNonBlank(f.PageEdit->Text);
  // Worked out anew each frame, so the lock follows the typing. The locked picture goes over the
  // button after the GUI is drawn; its position, 343 by 390, must match the one both build methods
  // give button 0.
  if (f.Buttons[0]) f.Buttons[0]->SetActive(usable);
  if (!usable) f.DrawLocked(f.OmegaImageList1, confirmPicture, 343, 390);
  f.DrawPointer();
  f.OmegaImageList1.EndDraw();
  f.OmegaScreen1.EndScene();
}

void LeaveNamePage(TForm1& f) {
  // The save comes first because it can raise: the edit, the page and its sprite are then all
  // still in place, and the page can go on running.
  SaveConfig(f);
  if (f.PageEdit) f.PageEdit->ClearFocus();
  f.FreePage();
  if (f.MenuScreen) f.MenuScreen->Dead();
  f.MenuScreen = nullptr;
  f.OmegaSprite1.Dead();
}

// Shared entry of both name pages. The state picks the build method, which must run before the
// click on the edit, since it is what creates the edit.
void EnterNamePage(TForm1& f, TGameState own, const char* picture, const char* spriteName) {
  f.ClearReleased();
  GameState = own;
  if (own == gsNameEntry)
    f.BuildNameEntryGui();
  else
    f.BuildAddPlayerGui();
  // Typed characters go to the edit at once.
  if (f.PageEdit) f.PageEdit->Click();
  f.MenuScreen = new TMenuScreen(&f.OmegaSprite1, 143, 130, 20, picture, spriteName, 255, true);
  f.OmegaSprite1.Move(0);
}

}  // namespace

void TForm1::EnterNameEntry() { EnterNamePage(*this, gsNameEntry, "scr_entername", "scr_NAMEenter"); }

// Trailing percent signs are cut from PlayerName itself, not from a copy, before it becomes the
// edit's first text: "Bob%%" turns into "Bob". If nothing remains, the page starts with its button
// locked.
void TForm1::BuildNameEntryGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_ok", 343, 390, &TForm1::NameEntryOkClick);
  while (!PlayerName.empty() && PlayerName.back() == '%') PlayerName.pop_back();
  AddPageEdit(20, "e_name", 271, 290, PlayerName);
}

void TForm1::TickNameEntry() { TickNamePage(*this, gsNameEntry, "b_ok", &TForm1::NameEntryOkClick); }

void TForm1::LeaveNameEntry() { LeaveNamePage(*this); }

void TForm1::NameEntryOkClick() {
  const std::string name = TrimBlanks(PageEdit ? PageEdit->Text : std::string());
  if (name.empty()) return;
  // The profile is created before the state is left, because leaving is what saves it. Should that
  // save raise, the page stays open, and a second try simply writes slot 0 again with a count of
  // 1.
  CreateFirstProfile(*this, name);
  PlaySound("check2");
  LeaveState(gsNameEntry);
  EnterState(gsMainMenu);
}

void TForm1::EnterAddPlayer() { EnterNamePage(*this, gsAddPlayer, "scr_add", "scr_Add"); }

void TForm1::BuildAddPlayerGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_add", 343, 390, &TForm1::AddPlayerOkClick);
  AddPageEdit(20, "e_name", 271, 290, "");
}

void TForm1::TickAddPlayer() { TickNamePage(*this, gsAddPlayer, "b_add", &TForm1::AddPlayerOkClick); }

void TForm1::LeaveAddPlayer() { LeaveNamePage(*this); }

// AddProfile adds the profile, then runs the callback, whose LeaveState saves the settings with
// the new profile in them. When all ten slots are taken it answers false without running the
// callback, so the page stays open. When the save raises, the lines below are skipped.
void TForm1::AddPlayerOkClick() {
  const std::string name = TrimBlanks(PageEdit ? PageEdit->Text : std::string());
  if (name.empty()) return;
  // Should the save on leaving fail, the page stays with the profiles as they were, so
  // the player can try again.
  if (!AddProfile(*this, name, [this] { LeaveState(gsAddPlayer); })) return;
  PlaySound("check2");
  EnterState(gsChoosePlayer);
}

void TForm1::EnterDeletePlayer() {
  ClearReleased();
  GameState = gsDeletePlayer;
  // Font and colour are set once here, and TickDeletePlayer draws the name without setting them
  // again. Code that changes either while the page is open would change how the name looks.
  OmegaFont1.SetFont("BinnerD", 28, fsNone);
  OmegaFont1.SetColor(ColorRGBA(255, 252, 128, 255));
  BuildDeletePlayerGui();
  MenuScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 20, "scr_delete", "scr_Delete", 255, true);
  OmegaSprite1.Move(0);
}

void TForm1::BuildDeletePlayerGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_yes", 251, 365, &TForm1::DeletePlayerYesClick);
  AddPageButton(1, OmegaImageList1, "b_no", 433, 365, &TForm1::DeletePlayerNoClick);
}

void TForm1::TickDeletePlayer() {
  if (KeysReleased[27]) {
    PlaySound("back");
    KeysReleased[27] = false;
    LeaveState(gsDeletePlayer);
    EnterState(gsChoosePlayer);
    return;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaImageList1.BeginDraw();
  DrawMenuBack();
  OmegaSprite1.Dead();
  OmegaSprite1.Move(0);
  OmegaSprite1.Draw();
  OmegaGUI1.Draw();
  // Guards the index into the ten slots; outside them the question is drawn without a name. The
  // name is centred on 391, so one 100 wide starts at 341.
  if (SelectedPlayer >= 0 && SelectedPlayer < 10) {
    const std::string& name = Players[SelectedPlayer].Name;
    OmegaFont1.TextOut(391 - OmegaFont1.TextWidth(name) / 2, 200, name);
  }
  DrawPointer();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

// The deletion is stored when the choose-player page is next left.
void TForm1::LeaveDeletePlayer() {
  FreePage();
  if (MenuScreen) MenuScreen->Dead();
  MenuScreen = nullptr;
  OmegaSprite1.Dead();
}

void TForm1::DeletePlayerYesClick() {
  // Must run before the choose-player page is entered: DeleteProfile works on SelectedPlayer,
  // which EnterChoosePlayer sets back to the current player.
  DeleteProfile(*this);
  LeaveState(gsDeletePlayer);
  PlaySound("check1");
  EnterState(gsChoosePlayer);
}

// No profile changes, but the choose-player page reopens with its selection on the current player,
// not on the one the question was about.
void TForm1::DeletePlayerNoClick() {
  LeaveState(gsDeletePlayer);
  PlaySound("check1");
  EnterState(gsChoosePlayer);
}
