// The high-score page, the clear-scores question, and the entry of a finished game's score.
#include "records/HighScores.h"
#include "records/Online.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {

// The width comes from the font as it is set at that moment, so the caller must have chosen the
// font first: a text 60 wide around centre 228 starts at 198.
void CentredText(TOmegaFont& font, int centre, int top, const std::string& text) {
  font.TextOut(centre - font.TextWidth(text) / 2, top, text);
}

// The two buttons of the game-over and end screens; only the yes button reports.
void FinishGame(TForm1& f, bool report) {
  // Entering the main menu resets Score, so the report keeps the finished game's own.
  const int32_t finished = Score;
  if (MusicOn) {
    f.StopMusic("losemusic");
    f.PlayMusic("menumusic");
  }
  f.PlaySound("check1");
  f.LeaveState(gsGameOver);
  f.LeaveState(gsPlaying);
  // The score goes into the table before the next state is entered, because the answer picks that
  // state: a placed score leads to the table with its new row, any other score to the main menu.
  const bool placed = InsertHighScore(PlayerName, finished);
  f.EnterState(placed ? gsHighScores : gsMainMenu);
  if (report) {
    // SendScoreOnline reads ReportScore and takes no argument, so it has to be set first. The call
    // can hold the game for up to the client's time limit, and by then the finished game has been
    // left and its score entered.
    ReportScore = finished;
    f.SendScoreOnline();
  }
  f.CreateMenuLights();
}

}  // namespace

void TForm1::GameOverNoClick() { FinishGame(*this, false); }
void TForm1::GameOverYesClick() { FinishGame(*this, true); }

// The other way in, besides the main menu, is FinishGame, right after a score has been placed.
void TForm1::EnterHighScores() {
  ClearReleased();
  GameState = gsHighScores;
  BuildHighScoresGui();
  MenuScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 20, "scr_hiscr", "scrHiscr", 255, true);
  OmegaSprite1.Move(0.00001f);
  SetMenuLightsActive(false);
}

void TForm1::BuildHighScoresGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_clrhiscr", 397, 425, &TForm1::HighScoresClearClick);
  AddPageButton(1, OmegaImageList1, "b_viewwhiscr", 340, 394, &TForm1::ViewWorldScoresClick);
  AddPageButton(2, OmegaImageList1, "b_back", 197, 426, &TForm1::HighScoresBackClick);
}

// One frame of the page. Esc is handled before any drawing and ends the frame at once, since
// LeaveHighScores has by then freed the page that the rest would draw.
void TForm1::TickHighScores() {
  if (KeysReleased[27]) {
    PlaySound("back");
    // Cleared by hand, so that one release of Esc is not acted on a second time by a later tick.
    KeysReleased[27] = false;
    LeaveState(gsHighScores);
    EnterState(gsMainMenu);
    return;
  }
  OmegaScreen1.Clear(0, 0, 0, 0);
  OmegaScreen1.BeginScene();
  OmegaImageList1.BeginDraw();
  DrawMenuBack();
  OmegaSprite1.Draw();
  OmegaSprite1.Dead();
  OmegaSprite1.Move(0);
  OmegaGUI1.Draw();
  DrawHighScores();
  DrawPointer();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

void TForm1::DrawHighScores() {
  OmegaFont1.SetFont("BinnerD", 12, fsNone);
  OmegaFont1.SetColor(ColorRGBA(250, 250, 250, 255));
  for (int i = 1; i <= 10; ++i) {
    // The table counts from 1, so the first row is drawn at 198 + 16 = 214 and the tenth at 358.
    const int top = 198 + 16 * i;
    CentredText(OmegaFont1, 228, top, HighScores[i].Place);
    CentredText(OmegaFont1, 358, top, HighScores[i].Name);
    CentredText(OmegaFont1, 521, top, HighScores[i].Score);
  }
}

void TForm1::LeaveHighScores() {
  FreePage();
  // The sprite is marked dead and the pointer dropped before the engine's own dead pass below, so
  // MenuScreen does not outlive what it points to.
  if (MenuScreen) MenuScreen->Dead();
  MenuScreen = nullptr;
  OmegaSprite1.Dead();
}

// Only opens the question; the table is untouched until ClearHighScoresYesClick.
void TForm1::HighScoresClearClick() {
  PlaySound("check1");
  LeaveState(gsHighScores);
  EnterState(gsClearHighScores);
}

void TForm1::HighScoresBackClick() {
  LeaveState(gsHighScores);
  PlaySound("check1");
  EnterState(gsMainMenu);
}

void TForm1::EnterClearHighScores() {
  ClearReleased();
  GameState = gsClearHighScores;
  BuildClearHighScoresGui();
  // Held in ConfirmScreen, not in MenuScreen as on the table page, so LeaveClearHighScores has to
  // drop that pointer.
  ConfirmScreen = new TMenuScreen(&OmegaSprite1, 143, 130, 22, "scr_clearhiscr", "clearhiscr", 255, true);
}

void TForm1::BuildClearHighScoresGui() {
  NewPage();
  AddPageButton(0, OmegaImageList1, "b_no", 433, 370, &TForm1::ClearHighScoresNoClick);
  AddPageButton(1, OmegaImageList1, "b_yes", 251, 370, &TForm1::ClearHighScoresYesClick);
}

void TForm1::TickClearHighScores() {
  // Esc answers like the no button: back to the table with nothing cleared.
  if (KeysReleased[27]) {
    PlaySound("back");
    KeysReleased[27] = false;
    LeaveState(gsClearHighScores);
    EnterState(gsHighScores);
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
  DrawPointer();
  OmegaImageList1.EndDraw();
  OmegaScreen1.EndScene();
}

void TForm1::LeaveClearHighScores() {
  if (ConfirmScreen) ConfirmScreen->Dead();
  ConfirmScreen = nullptr;
  OmegaSprite1.Dead();
  FreePage();
}

void TForm1::ClearHighScoresNoClick() {
  LeaveState(gsClearHighScores);
  PlaySound("check1");
  EnterState(gsHighScores);
}

// The table goes back to its defaults in memory only; the next save point stores it.
void TForm1::ClearHighScoresYesClick() {
  // Reset before the table page is entered again, so it shows the defaults from its first frame:
  // 1000 points in row 1 down to 100 in row 10.
  ResetHighScores();
  LeaveState(gsClearHighScores);
  PlaySound("check1");
  EnterState(gsHighScores);
}
