// The level-group choice: nine groups of three levels, opened group by group.
#include <string>

#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {
struct TGroupButton {
  int Left, Top;
};
// Group k's button, row by row from the top left; index 0 is unused.
constexpr TGroupButton kGroupButtons[10] = {{0, 0},     {86, 101},  {317, 101}, {545, 101}, {86, 249},
                                            {317, 249}, {545, 249}, {86, 403},  {317, 403}, {545, 403}};
// GCC 12's false positive at -O3 (its bug 105651): no overlap in prepending a literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string GroupPicture(int k) { return "b" + std::to_string(k); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
// Group k may be started once the player has opened it; group 1 always may.
bool GroupOpen(int k, int groupsOpen) { return k == 1 || groupsOpen >= k; }
}  // namespace

void TForm1::EnterSelectLevel() {
  ClearReleased();
  GameState = gsSelectLevel;
  BuildSelectLevelGui();
  // The lights keep pulsing unseen; the main menu shows them again.
  SetMenuLightsVisible(false);
}

void TForm1::BuildSelectLevelGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_back2", 352, 550, &TForm1::SelectLevelBackClick);
  void (TForm1::*const clicks[10])() = {nullptr,
                                        &TForm1::LevelGroup1Click,
                                        &TForm1::LevelGroup2Click,
                                        &TForm1::LevelGroup3Click,
                                        &TForm1::LevelGroup4Click,
                                        &TForm1::LevelGroup5Click,
                                        &TForm1::LevelGroup6Click,
                                        &TForm1::LevelGroup7Click,
                                        &TForm1::LevelGroup8Click,
                                        &TForm1::LevelGroup9Click};
  for (int k = 1; k <= 9; ++k)
    AddPageButton(k, OmegaImageList1, GroupPicture(k), kGroupButtons[k].Left, kGroupButtons[k].Top,
                  clicks[k]);
}

void TForm1::TickSelectLevel() {
  if (KeysReleased[27]) {
    PlaySound("back");
    KeysReleased[27] = false;
    LeaveState(gsSelectLevel);
    EnterState(gsMainMenu);
    return;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaImageList1.BeginDraw();
  if (TImageListItem* back = OmegaImageList1.Find("scr_select"))
    back->DrawEx(0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, 0, 0);
  OmegaGUI1.Draw();
  OmegaSprite1.Dead();
  OmegaSprite1.Move(0);
  OmegaSprite1.Draw();
  // The GUI was drawn already: a lock set here shows from the next frame, and this
  // frame's locked pictures lie over the normal ones.
  for (int k = 2; k <= 9; ++k)
    if (Buttons[k]) Buttons[k]->SetActive(GroupOpen(k, GroupsOpen));
  for (int k = 2; k <= 9; ++k)
    if (!GroupOpen(k, GroupsOpen))
      DrawLocked(OmegaImageList1, GroupPicture(k), kGroupButtons[k].Left, kGroupButtons[k].Top);
  DrawPointer();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

void TForm1::LeaveSelectLevel() { FreePage(); }

void TForm1::SelectLevelBackClick() {
  LeaveState(gsSelectLevel);
  PlaySound("check1");
  EnterState(gsMainMenu);
}

// The buttons are locked only from the page's first frame on, so a click that reaches the
// page before it (a fast double click from the menu) must find a locked group closed here too.
void TForm1::LevelGroupClick(int group) {
  if (!GroupOpen(group, GroupsOpen)) return;
  CurrentLevel = 3 * group - 2;
  PlaySound("check1");
  LeaveState(gsSelectLevel);
  StartNewGame();
  EnterState(gsLevelIntro);
}

void TForm1::LevelGroup1Click() { LevelGroupClick(1); }
void TForm1::LevelGroup2Click() { LevelGroupClick(2); }
void TForm1::LevelGroup3Click() { LevelGroupClick(3); }
void TForm1::LevelGroup4Click() { LevelGroupClick(4); }
void TForm1::LevelGroup5Click() { LevelGroupClick(5); }
void TForm1::LevelGroup6Click() { LevelGroupClick(6); }
void TForm1::LevelGroup7Click() { LevelGroupClick(7); }
void TForm1::LevelGroup8Click() { LevelGroupClick(8); }
void TForm1::LevelGroup9Click() { LevelGroupClick(9); }
