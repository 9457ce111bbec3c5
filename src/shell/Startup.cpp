// Start-up, the form's components and events, and the shutdown.
#include <exception>

#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "records/Config.h"
#include "records/GoToLink.h"
#include "records/HighScores.h"
#include "shell/Form.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

TForm1::TForm1() {
  Caption = "Kelvaroon";
  OmegaScreen1.Width = 800;
  OmegaScreen1.Height = 600;
  OmegaScreen1.Windowed = true;
  OmegaScreen1.Caption = Caption;

  OmegaTimer1.Enabled = false;
  OmegaTimer1.MaxFPS = 120;
  OmegaTimer1.OnTimer = [this] { OmegaTimer1Timer(); };
  AnimTimer.Enabled = false;
  AnimTimer.OnTimer = [this] { AnimTimerTimer(); };

  OmegaGUI1.Font = &OmegaBitmapFont1;

  // The stored volumes are replaced at start-up from SoundVolume.
  Sound3D.Sounds.Add("check1", "Sounds\\s1.wav", 80);
  Sound3D.Sounds.Add("check2", "Sounds\\s2.wav", 90);
  Sound3D.Sounds.Add("coin", "Sounds\\s3.wav", 100);
  Sound3D.Sounds.Add("levcompl", "Sounds\\s4.wav", 100);
  Sound3D.Sounds.Add("begin", "Sounds\\s5.wav", 100);
  Sound3D.Sounds.Add("bite", "Sounds\\s6.wav", 100);
  Sound3D.Sounds.Add("back", "Sounds\\s7.wav", 100);
  Sound3D.Mods.Add("menumusic", "Sounds\\1.xm", 70);
  Sound3D.Mods.Add("gamemusic", "Sounds\\2.xm", 100);
  Sound3D.Mods.Add("losemusic", "Sounds\\3.xm", 100);
}

TForm1::~TForm1() {
  // The sprites go before the pictures they point at; the pointer global must not dangle.
  OmegaSprite1.Clear();
  GameCursor = nullptr;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  // One game at a time in a folder: two would write the same settings file and its
  // temporary and kept files over each other. A second one ends before it reads or writes
  // any of them. Where the folder cannot be locked at all, the game runs without.
  if (RunLock.Take() == TFolderLock::HeldElsewhere) {
    ShowErrorBox(
        "The game is already running from this folder.\n"
        "Only one copy at a time can use its settings.\n"
        "This copy ends now, without reading or writing them.");
    Application().Terminate();
    return;
  }
  if (SeedFromClock) Randomize();
  FullScreenOption = false;
  SoundVolume = 6;
  AppliedFullScreen = FullScreenOption;
  MusicOn = true;
  AddInfo.clear();
  ResetHighScores();
  PlayerCount = 0;
  CurrentPlayer = 0;
  for (TPlayerProfile& p : Players) p = TPlayerProfile{};
  Caption = "Kelvaroon";
  ClearReleased();
  OmegaImageList1.LoadFromFile("Data\\data1.oil");
  OmegaGUI1.Activate();
  OmegaScreen1.Caption = Caption;
  OmegaScreen1.Width = 800;
  OmegaScreen1.Height = 600;
  OmegaScreen1.Initialize();  // a device that cannot be made is reported there, and ends the game
  OmegaImageList1.CreateTextures();
  EditActive = false;
  Score = 0;
  OmegaFont1.SetFont("verdana", 10, fsNone);
  OmegaFont1.SetColor(ColorRGBA(255, 255, 255, 255));
  // Nearest-texel filtering is the screen's only mode.
  GameCursor = new TCursor(&OmegaSprite1);

  // A settings file that fails to read leaves the values read so far; the steps after it
  // still run, since sounds and the first game rely on them, and the error is shown once.
  std::string configError;
  try {
    LoadConfig();
  } catch (const std::exception& e) {
    configError = e.what();
  }
  ScreenTicks = 0;
  Sound3D.CreateAudioPaths();
  GameImagesPending = true;
  if (CurrentPlayer < 0 || CurrentPlayer >= static_cast<int>(Players.size())) CurrentPlayer = 0;
  PlayerName = Players[CurrentPlayer].Name;
  GroupsOpen = Players[CurrentPlayer].UnlockedGroups;
  ApplySoundVolume();
  if (!configError.empty()) ShowErrorBox(configError);
}

void TForm1::ApplySoundVolume() {
  for (int i = 0; i < Sound3D.Sounds.Count(); ++i)
    Sound3D.Sounds.Items(i)->Volume = Round(SoundVolume / 6.0 * 25 + 75);
}

void TForm1::FormShow() {
  OmegaTimer1.SetEnabled(true);
  PlayMusic("menumusic");
  if (!MusicOn) StopMusic("menumusic");
  EnterState(gsLogo);
}

void TForm1::FormDestroy() {
  for (const char* key : {"losemusic", "gamemusic", "menumusic"}) {
    if (TModListItem* mod = Sound3D.Mods.Find(key)) {
      mod->Play();
      mod->Unload();
    }
  }
  OpenPlayUrl(nullptr);
}

void TForm1::FormKeyDown(uint16_t key) {
  if (key < KeysHeld.size()) KeysHeld[key] = true;
}

void TForm1::FormKeyUp(uint16_t key) {
  if (key >= KeysReleased.size()) return;
  KeysReleased[key] = true;
  KeysHeld[key] = false;
}

void TForm1::ExitGameYesClick() {
  OmegaTimer1.Release();
  OmegaGUI1.Release();
  const int count = OmegaSprite1.Count();
  for (int i = 0; i < count; ++i) OmegaSprite1.Items(i)->Dead();
  OmegaSprite1.Dead();
  // Everything the form pointed at is gone now.
  GameCursor = nullptr;
  MenuLights.fill(nullptr);
  HelpButtons.fill(nullptr);
  MenuScreen = ConfirmScreen = nullptr;
  GamePanel = nullptr;
  ChooseLine = nullptr;
  Player = nullptr;
  Close();
}
