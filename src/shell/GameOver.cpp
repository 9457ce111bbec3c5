// The two screens that end a game: game over and the end of the game. Both lie over the
// finished level, which goes on moving (and colliding) under them until a button is used.
#include <string>

#include "platform/Errors.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {
// Both screens open the same way; only the state, the panel picture and its visibility differ.
void EnterEndScreen(TForm1& f, TGameState state, const char* picture, bool panelVisible) {
  f.ClearReleased();
  if (GameCursor) GameCursor->Visible = true;
  f.OmegaFont1.SetFont("BinnerD", 17, fsNone);
  f.OmegaFont1.SetRGB(250, 250, 250);
  if (MusicOn) {
    f.StopMusic("gamemusic");
    f.PlayMusic("losemusic");
  }
  // The table and the score report get the name without its trailing '%' marks.
  while (!PlayerName.empty() && PlayerName.back() == '%') PlayerName.pop_back();
  GameState = state;
  CaretTicks = 0;
  ScreenTicks = 0;
  f.BuildGameOverGui();
  f.GamePanel = new TGameMenuScreen(&f.OmegaSprite1, 225, 180, 2000, picture, "yourscoreis", 255, true);
  f.GamePanel->Visible = panelVisible;
  f.OmegaSprite1.Move(0);
}

void RevealButtons(TForm1& f) {
  for (int i = 0; i < 2; ++i)
    if (f.Buttons[i]) f.Buttons[i]->SetActive(true);
}

void DrawFinalScore(TForm1& f) {
  const std::string s = IntToStr(Score);
  f.OmegaFont1.TextOut(397 - f.OmegaFont1.TextWidth(s) / 2, 230, s);
}
}  // namespace

void TForm1::BuildGameOverGui() {
  NewPage();
  AddPageButton(0, GameImageList, "b_yes1", 278, 360, &TForm1::GameOverYesClick);
  AddPageButton(1, GameImageList, "b_no1", 419, 360, &TForm1::GameOverNoClick);
  // Hidden and unclickable through the lead-in.
  Buttons[0]->SetActive(false);
  Buttons[1]->SetActive(false);
}

void TForm1::EnterGameOver() { EnterEndScreen(*this, gsGameOver, "scr_gameover", true); }

void TForm1::TickGameOver() {
  if (ScreenTicks >= 0 && ScreenTicks < 200) ++ScreenTicks;
  if (ScreenTicks == 200) {
    if (GamePanel) SetSpritePicture(*GamePanel, GameImageList, "scr_youlose");
    RevealButtons(*this);
    ScreenTicks = 201;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaSprite1.Dead();
  OmegaSprite1.Draw();
  OmegaSprite1.Move(0);
  OmegaSprite1.Collision();
  OmegaGUI1.Draw();
  DrawPointer();
  if (ScreenTicks >= 200) DrawFinalScore(*this);
  DrawHud();
  OmegaScreen1.EndScene();
}

void TForm1::LeaveGameOver() { FreePage(); }

void TForm1::EnterEndGame() { EnterEndScreen(*this, gsEndGame, "scr_youlose", false); }

void TForm1::TickEndGame() {
  if (ScreenTicks >= 0 && ScreenTicks < 300) ++ScreenTicks;
  if (ScreenTicks == 300) {
    if (GamePanel) GamePanel->Visible = true;
    RevealButtons(*this);
    ScreenTicks = 301;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaSprite1.Dead();
  OmegaSprite1.Draw();
  if (TImageListItem* end = GameImageList.Find("scr_endgame"))
    end->DrawEx(0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, 0, 0);
  // The panel and the pointer's bubbles lie above the picture.
  if (GamePanel && GamePanel->Visible) GamePanel->Draw();
  const int count = OmegaSprite1.Count();
  for (int i = 0; i < count; ++i) {
    TSprite* s = OmegaSprite1.Items(i);
    if (s->Name == "cursorballon" && s->Visible) s->Draw();
  }
  OmegaSprite1.Move(0);
  OmegaSprite1.Collision();
  OmegaGUI1.Draw();
  DrawPointer();
  if (ScreenTicks >= 300) DrawFinalScore(*this);
  OmegaScreen1.EndScene();
}

// Never reached in practice: both buttons leave through the game-over handler.
void TForm1::LeaveEndGame() { FreePage(); }
