// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterSelectLevel() {}
void TForm1::TickSelectLevel() {}
void TForm1::LeaveSelectLevel() {}
void TForm1::BuildSelectLevelGui() {}
void TForm1::SelectLevelBackClick() {}
void TForm1::LevelGroupClick(int /*group*/) {}
void TForm1::LevelGroup1Click() {}
void TForm1::LevelGroup2Click() {}
void TForm1::LevelGroup3Click() {}
void TForm1::LevelGroup4Click() {}
void TForm1::LevelGroup5Click() {}
void TForm1::LevelGroup6Click() {}
void TForm1::LevelGroup7Click() {}
void TForm1::LevelGroup8Click() {}
void TForm1::LevelGroup9Click() {}
