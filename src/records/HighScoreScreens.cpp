// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterHighScores() {}
void TForm1::TickHighScores() {}
void TForm1::LeaveHighScores() {}
void TForm1::BuildHighScoresGui() {}
void TForm1::DrawHighScores() {}
void TForm1::HighScoresBackClick() {}
void TForm1::HighScoresClearClick() {}
void TForm1::EnterClearHighScores() {}
void TForm1::TickClearHighScores() {}
void TForm1::LeaveClearHighScores() {}
void TForm1::BuildClearHighScoresGui() {}
void TForm1::ClearHighScoresYesClick() {}
void TForm1::ClearHighScoresNoClick() {}
void TForm1::GameOverNoClick() {}
void TForm1::GameOverYesClick() {}
