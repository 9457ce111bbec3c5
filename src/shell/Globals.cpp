// The unit-level values every screen shares, and their start values.
#include "shell/Form.h"

TForm1* Form1 = nullptr;

TGameState GameState = gsLogo;
int32_t ScreenTicks = 0;
std::array<bool, 256> KeysHeld{};
std::array<bool, 256> KeysReleased{};
TCursor* GameCursor = nullptr;
int32_t CaretTicks = 0;
int32_t Score = 0, Lives = 0, CurrentLevel = 0;
int32_t IntroTicks = 0;
bool Invulnerable = false;

bool FullScreenOption = false, AppliedFullScreen = false, MusicOn = true;
int32_t SoundVolume = 6;
std::string AddInfo;
std::string PlayerName;
std::array<THighScoreRow, 11> HighScores{};

// Repeats the initialisers above, so a new start value must be changed in both places. Form1 is
// left as it is, since whoever builds the form sets it; GameCursor is set to null without being
// freed.
void ResetGlobals() {
  GameState = gsLogo;
  ScreenTicks = 0;
  KeysHeld.fill(false);
  KeysReleased.fill(false);
  GameCursor = nullptr;
  CaretTicks = 0;
  Score = Lives = CurrentLevel = 0;
  IntroTicks = 0;
  Invulnerable = false;
  FullScreenOption = AppliedFullScreen = false;
  MusicOn = true;
  SoundVolume = 6;
  AddInfo.clear();
  PlayerName.clear();
  // Empties all 11 rows, the unused index 0 included.
  HighScores.fill(THighScoreRow{});
}
