// Player profiles and the choose-player page.
#include "records/Profiles.h"

#include "records/Config.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

namespace {

// Indices that leave the ten slots (only a corrupted state could make one) fall back to 0.
int Slot(int index) { return index >= 0 && index < 10 ? index : 0; }

// PlayerName and GroupsOpen are copies of the current slot's values, so this has to run whenever
// CurrentPlayer or the slots beneath it change. An index outside the slots is itself set to 0, not
// just read as 0.
void TakeCurrent(TForm1& f) {
  f.CurrentPlayer = Slot(f.CurrentPlayer);
  PlayerName = f.Players[f.CurrentPlayer].Name;
  f.GroupsOpen = f.Players[f.CurrentPlayer].UnlockedGroups;
}

struct TButtonSpec {
  const char* Picture;
  int Left, Top;
  void (TForm1::*Click)();
};
// The order is fixed: a row's index is also its place in Buttons and the case number in
// ChooseButtonUsable.
constexpr TButtonSpec kChooseButtons[6] = {
    {"b_up", 531, 239, &TForm1::ChoosePlayerUpClick},
    {"b_down", 531, 328, &TForm1::ChoosePlayerDownClick},
    {"b_add", 289, 420, &TForm1::ChoosePlayerAddClick},
    {"b_delete", 407, 420, &TForm1::ChoosePlayerDeleteClick},
    {"b_back2", 171, 420, &TForm1::ChoosePlayerBackClick},
    {"b_select", 525, 420, &TForm1::ChoosePlayerSelectClick},
};

// Moving needs two profiles, adding needs a free slot, the rest need one profile. With none only
// add is usable, with one up and down are locked, and with ten add is locked.
bool ChooseButtonUsable(const TForm1& f, int i) {
  switch (i) {
    case 0:
    case 1:
      return f.PlayerCount >= 2;
    case 2:
      return f.PlayerCount <= 9;
    default:
      return f.PlayerCount >= 1;
  }
}

}  // namespace

// Only spaces at the two ends go: in "  Al B " the first other character is at 2 and the last at
// 5, so 5 - 2 + 1 = 4 characters remain, "Al B".
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CreateFirstProfile(TForm1& f, const std::string& name) {
  f.Players[0].Name = name;
  f.PlayerCount = 1;
  f.CurrentPlayer = 0;
  PlayerName = name;
}

// Adds a profile, makes it current and then runs the store callback, if there is one. Answers
// false, with nothing changed, when the ten slots are full.
bool AddProfile(TForm1& f, const std::string& name, const std::function<void()>& store) {
  if (f.PlayerCount < 0 || f.PlayerCount >= 10) return false;
  // Copies of everything changed below, taken before the first change, so a failing store can be
  // undone completely.
  const auto players = f.Players;
  const int32_t count = f.PlayerCount, current = f.CurrentPlayer, groups = f.GroupsOpen;
  const std::string playerName = PlayerName;
  // The count is also the index of the first free slot: with 3 profiles in slots 0 to 2, the new
  // one goes into slot 3.
  f.Players[f.PlayerCount].Name = name;
  ++f.PlayerCount;
  f.CurrentPlayer = f.PlayerCount - 1;
  PlayerName = name;
  f.GroupsOpen = f.Players[f.CurrentPlayer].UnlockedGroups;
  if (!store) return true;
  try {
    store();
  } catch (...) {
    // Everything goes back to the copies before the exception travels on, so the caller sees the
    // failure with the profiles as they were.
    f.Players = players;
    f.PlayerCount = count;
    f.CurrentPlayer = current;
    f.GroupsOpen = groups;
    PlayerName = playerName;
    throw;
  }
  return true;
}

void SelectProfile(TForm1& f) {
  f.CurrentPlayer = f.SelectedPlayer;
  TakeCurrent(f);
}

// Removes the selected slot and keeps the profiles without gaps. With 4 profiles, slot 1 selected
// and slot 3 current, slots 2 and 3 move down to 1 and 2, the current index becomes 2 and the
// count 3. If the deleted profile was current and not the last, the one that moves into its slot
// becomes current.
void DeleteProfile(TForm1& f) {
  const int n = f.PlayerCount;
  const int s = f.SelectedPlayer;
  if (n < 1 || n > 10 || s < 0 || s >= n) return;
  int c = f.CurrentPlayer;
  if (s == n - 1) {
    if (n > 1 && c == s) --c;  // the previous profile becomes current
  } else {
    if (s < c) --c;  // the same player stays current, one place up
    for (int i = s + 1; i < n; ++i) f.Players[i - 1] = f.Players[i];
  }
  // The freed slot is emptied because AddProfile writes only the name there: a new player would
  // otherwise inherit the old one's UnlockedGroups.
  f.Players[n - 1] = TPlayerProfile{};
  f.PlayerCount = n - 1;
  f.CurrentPlayer = c;
  // Needed even when the current index has not changed, since another profile may now be in that
  // slot. After the last deletion this takes over the emptied slot 0.
  TakeCurrent(f);
}

void TForm1::EnterChoosePlayer() {
  ClearReleased();
  GameState = gsChoosePlayer;
  BuildChoosePlayerGui();
  ChooseLine = new TChooseLine(&OmegaSprite1, 236, 200);
  SelectedPlayer = CurrentPlayer;
  MenuScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 20, "scr_change", "scr_change", 255, true);
  OmegaSprite1.Move(0);
}

void TForm1::BuildChoosePlayerGui() {
  NewPage();
  for (int i = 0; i < 6; ++i) {
    const TButtonSpec& b = kChooseButtons[i];
    // Locked from the start too, so no click can reach a button before the first frame locks it.
    AddPageButton(i, OmegaImageList1, b.Picture, b.Left, b.Top, b.Click)
        ->SetActive(ChooseButtonUsable(*this, i));
  }
}

void TForm1::TickChoosePlayer() {
  if (KeysReleased[27]) {
    KeysReleased[27] = false;
    if (PlayerCount == 0) return;  // no way back without a profile
    PlaySound("back");
    // Set before the state is left, so that the save in LeaveChoosePlayer already sees the current
    // profile's name.
    PlayerName = Players[Slot(CurrentPlayer)].Name;
    LeaveState(gsChoosePlayer);
    EnterState(gsMainMenu);
    return;
  }
  if (KeysReleased[13]) {
    PlaySound("check2");
    KeysReleased[13] = false;
    ChoosePlayerSelectClick();
    return;
  }
  if (KeysReleased[38]) {
    // The extra sound plays only when the selection can move; the click handler called below plays
    // its own either way.
    if (SelectedPlayer > 0) PlaySound("check2");
    KeysReleased[38] = false;
    ChoosePlayerUpClick();
    return;
  }
  if (KeysReleased[40]) {
    if (SelectedPlayer < PlayerCount - 1) PlaySound("check2");
    KeysReleased[40] = false;
    ChoosePlayerDownClick();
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
  // The locks are renewed each frame from PlayerCount, with the locked picture drawn over the
  // button at the table's own position.
  for (int i = 0; i < 6; ++i) {
    if (!Buttons[i]) continue;
    const bool usable = ChooseButtonUsable(*this, i);
    Buttons[i]->SetActive(usable);
    if (!usable)
      DrawLocked(OmegaImageList1, kChooseButtons[i].Picture, kChooseButtons[i].Left, kChooseButtons[i].Top);
  }
  DrawPlayerList();
  DrawPointer();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

void TForm1::DrawPlayerList() {
  OmegaFont1.SetFont("BinnerD", 13, fsNone);
  // Never reads past the ten slots, whatever the count says. Rows are 18 apart, from 201 for the
  // first to 363 for the tenth.
  const int count = PlayerCount < 10 ? PlayerCount : 10;
  for (int i = 0; i < count; ++i) {
    // The red name is the current profile, not the selected one; the two differ until
    // ChoosePlayerSelectClick runs.
    OmegaFont1.SetColor(i == CurrentPlayer ? ColorRGBA(255, 86, 86, 255) : ColorRGBA(250, 250, 250, 255));
    const std::string& name = Players[i].Name;
    OmegaFont1.TextOut(378 - OmegaFont1.TextWidth(name) / 2, 201 + 18 * i, name);
  }
}

void TForm1::LeaveChoosePlayer() {
  // Saved before anything is torn down, so a save that raises leaves the page whole.
  SaveConfig(*this);
  FreePage();
  if (MenuScreen) MenuScreen->Dead();
  MenuScreen = nullptr;
  if (ChooseLine) ChooseLine->Dead();
  ChooseLine = nullptr;
  OmegaSprite1.Dead();
}

void TForm1::ChoosePlayerUpClick() {
  PlaySound("check1");
  if (SelectedPlayer > 0) --SelectedPlayer;
}

void TForm1::ChoosePlayerDownClick() {
  PlaySound("check1");
  // With no profiles the limit is -1, so the selection stays where it is.
  if (SelectedPlayer < PlayerCount - 1) ++SelectedPlayer;
}

// Makes the selected profile current but stays on the page; the choice is stored when the page is
// left.
void TForm1::ChoosePlayerSelectClick() {
  SelectProfile(*this);
  PlaySound("check1");
}

void TForm1::ChoosePlayerAddClick() {
  if (PlayerCount >= 10) return;
  LeaveState(gsChoosePlayer);
  PlaySound("check1");
  EnterState(gsAddPlayer);
}

// SelectedPlayer is left as it is, because the delete page reads it to know whom to ask about.
void TForm1::ChoosePlayerDeleteClick() {
  if (PlayerCount <= 0) return;
  LeaveState(gsChoosePlayer);
  PlaySound("check1");
  EnterState(gsDeletePlayer);
}

void TForm1::ChoosePlayerBackClick() {
  PlaySound("check1");
  PlayerName = Players[Slot(CurrentPlayer)].Name;
  LeaveState(gsChoosePlayer);
  EnterState(gsMainMenu);
}
