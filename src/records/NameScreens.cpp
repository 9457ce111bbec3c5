// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterNameEntry() {}
void TForm1::TickNameEntry() {}
void TForm1::LeaveNameEntry() {}
void TForm1::BuildNameEntryGui() {}
void TForm1::NameEntryOkClick() {}
void TForm1::EnterAddPlayer() {}
void TForm1::TickAddPlayer() {}
void TForm1::LeaveAddPlayer() {}
void TForm1::BuildAddPlayerGui() {}
void TForm1::AddPlayerOkClick() {}
void TForm1::EnterDeletePlayer() {}
void TForm1::TickDeletePlayer() {}
void TForm1::LeaveDeletePlayer() {}
void TForm1::BuildDeletePlayerGui() {}
void TForm1::DeletePlayerYesClick() {}
void TForm1::DeletePlayerNoClick() {}
