// Placeholder bodies until this screen family is written.
#include "shell/Form.h"

void TForm1::EnterOptions() {}
void TForm1::TickOptions() {}
void TForm1::LeaveOptions() {}
void TForm1::BuildOptionsGui() {}
void TForm1::OptionsApplyClick() {}
void TForm1::OptionsCancelClick() {}
void TForm1::FullScreenToggleClick() {}
void TForm1::VolumeDownClick() {}
void TForm1::VolumeUpClick() {}
void TForm1::MusicToggleClick() {}
