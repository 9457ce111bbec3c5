// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::StartNewGame() {}
void TForm1::SpawnStars(double /*x*/, double /*y*/) {}
void TForm1::DrawHud() {}
void TForm1::EnterLevelIntro() {}
void TForm1::TickLevelIntro() {}
void TForm1::LeaveLevelIntro() {}
void TForm1::EnterPlaying() {}
void TForm1::TickPlaying() {}
void TForm1::LeavePlaying() {}
