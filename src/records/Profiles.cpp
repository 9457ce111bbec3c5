// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterChoosePlayer() {}
void TForm1::TickChoosePlayer() {}
void TForm1::LeaveChoosePlayer() {}
void TForm1::BuildChoosePlayerGui() {}
void TForm1::DrawPlayerList() {}
void TForm1::ChoosePlayerAddClick() {}
void TForm1::ChoosePlayerDeleteClick() {}
void TForm1::ChoosePlayerBackClick() {}
void TForm1::ChoosePlayerSelectClick() {}
void TForm1::ChoosePlayerUpClick() {}
void TForm1::ChoosePlayerDownClick() {}
