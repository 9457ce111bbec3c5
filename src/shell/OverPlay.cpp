// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterPause() {}
void TForm1::TickPause() {}
void TForm1::LeavePause() {}
void TForm1::EnterQuitLevel() {}
void TForm1::TickQuitLevel() {}
void TForm1::LeaveQuitLevel() {}
void TForm1::BuildQuitLevelGui() {}
void TForm1::QuitLevelNoClick() {}
void TForm1::QuitLevelYesClick() {}
void TForm1::EnterLevelComplete() {}
void TForm1::TickLevelComplete() {}
void TForm1::LeaveLevelComplete() {}
