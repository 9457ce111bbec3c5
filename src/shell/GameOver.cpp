// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterGameOver() {}
void TForm1::TickGameOver() {}
void TForm1::LeaveGameOver() {}
void TForm1::BuildGameOverGui() {}
void TForm1::EnterEndGame() {}
void TForm1::TickEndGame() {}
void TForm1::LeaveEndGame() {}
