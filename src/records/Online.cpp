// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::SendScoreOnline() {}
void TForm1::ViewWorldScoresClick() {}
void TForm1::OpenUrl(const std::string& /*url*/) {}
