// The game's one form: its components, the state every screen shares, and every
// screen's enter, leave and per-frame handlers, page builders and click handlers.
// The member functions live in the file of their screen family (named beside each group).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/Gui.h"
#include "platform/Http.h"
#include "platform/ImageList.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "records/SafeFiles.h"

class TMenuScreen;
class TGameMenuScreen;
class TCursor;
class TMenuLight;
class TPlayer;
class TChooseLine;
class THelpButton;

// Screen codes; 8, 13 and 15 are unused and the dispatch ignores codes above 21.
enum TGameState : uint8_t {
  gsQuitLevel = 0,
  gsLogo = 1,
  gsMainMenu = 2,
  gsHelp = 3,
  gsOptions = 4,
  gsHighScores = 5,
  gsClearHighScores = 6,
  gsExitGame = 7,
  gsPlaying = 9,
  gsGameOver = 10,
  gsLevelIntro = 11,
  gsLevelComplete = 12,
  gsPause = 14,
  gsNameEntry = 16,
  gsChoosePlayer = 17,
  gsAddPlayer = 18,
  gsDeletePlayer = 19,
  gsSelectLevel = 20,
  gsEndGame = 21,
};
constexpr int kStateCount = 22;

struct TPlayerProfile {
  std::string Name;            // at most 12 characters 32..126, no leading or trailing blank
  int32_t UnlockedGroups = 1;  // 1..10
};

struct THighScoreRow {
  std::string Place, Name, Score;
};

constexpr int kGridSize = 41;  // level layers hold 41 x 41 cells, indexed [column][row]
using TLayer = std::array<std::array<int32_t, kGridSize>, kGridSize>;

class TForm1 : public TForm {
 public:
  TForm1();
  ~TForm1() override;

  // Components, in declaration order.
  TOmegaScreen OmegaScreen1;
  TOmegaFont OmegaFont1;
  TOmegaTimer OmegaTimer1;
  TOmegaSprite OmegaSprite1;
  TOmegaGUI OmegaGUI1;
  TOmegaBitmapFont OmegaBitmapFont1;
  TIdHTTP IdHTTP1;
  TOmegaTimer AnimTimer;  // never enabled
  TOmegaSound3D Sound3D;
  TOmegaImageList OmegaImageList1;  // menu pictures, "Data\data1.oil"
  TOmegaImageList GameImageList;    // game pictures, "Data\data2.oil", loaded on the first game

  // Fields several screens share.
  int HelpPage = 0;
  TOmegaGUIList* GuiList = nullptr;
  std::array<TOmegaButton*, 10> Buttons{};
  TOmegaEdit* PageEdit = nullptr;
  TOmegaScrollBar* VolumeBar = nullptr;
  bool EditActive = false;
  TMenuScreen* MenuScreen = nullptr;
  TMenuScreen* ConfirmScreen = nullptr;
  TGameMenuScreen* GamePanel = nullptr;
  std::array<TMenuLight*, 2> MenuLights{};
  TPlayer* Player = nullptr;
  int32_t LastCol = 0, LastRow = 0, StartX = 0, StartY = 0, CellW = 0, CellH = 0;
  TLayer GroundLayer{}, PaintLayer{}, BonusLayer{};
  bool GameImagesPending = true;
  int32_t BonusTotal = 0, BonusTaken = 0;
  bool PlayerDead = false, LevelDone = false, GameOver = false;
  int32_t PlayerCount = 0, CurrentPlayer = 0, SelectedPlayer = 0;
  std::array<TPlayerProfile, 10> Players{};
  TChooseLine* ChooseLine = nullptr;
  int32_t GroupsOpen = 1;
  std::array<THelpButton*, 4> HelpButtons{};
  // Options page copies, restored by cancel and Esc.
  int32_t SavedVolume = 6;
  bool SavedMusicOn = true;
  std::string SavedAddInfo;

  // A settings file that could not be read whole stood at its name and could not be kept
  // aside: no save may replace what stands there until it has been (records/Config.cpp).
  bool UnkeptConfig = false;
  // Held from start-up to the end: one running game per folder (records/SafeFiles.h).
  TFolderLock RunLock;

  // FormCreate seeds the random generator from the clock; a test that fixes the seed
  // clears this first.
  bool SeedFromClock = true;

  // Start-up and shutdown (Startup.cpp).
  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  void FormKeyDown(uint16_t key) override;
  void FormKeyUp(uint16_t key) override;
  void AnimTimerTimer() {}
  void ExitGameYesClick();
  // Sets every sound's volume from SoundVolume.
  void ApplySoundVolume();

  // The state machine (StateMachine.cpp).
  void EnterState(TGameState state);
  void LeaveState(TGameState state);
  void TickState(TGameState state);
  void OmegaTimer1Timer();
  // Common frame pieces.
  void DrawMenuBack();  // "mainback" pattern 0, then "b_logo" at (550, 450)
  void PointerStep();   // GameCursor and every "cursorballon" one step
  void DrawPointer();   // GameCursor drawn once more, over the GUI
  void PlaySound(const std::string& key);
  // Play and stop whatever MusicOn says: callers that follow the option check it themselves.
  void PlayMusic(const std::string& key);
  void StopMusic(const std::string& key);
  void ClearReleased();  // all 256 release latches
  // Page convention (Pages.cpp). A page builder:
  //   NewPage();                                   // GuiList := a new "GUI2", in front
  //   AddPageButton(0, OmegaImageList1, "b_yes", 251, 365, &TForm1::ExitGameYesClick);
  //   ...                                          // Buttons[i] in build order
  //   AddPageEdit(20, "e_name", 271, 290, "");     // pages with an edit, after the buttons
  // Pages over play pass GameImageList. A button takes its picture's tile size (0 x 0 when the
  // key is missing: it then draws nothing and cannot be clicked), pattern 0 normally and 1
  // under the mouse, an empty caption; it starts active. The click handler plays its own sound.
  // A leave handler calls FreePage() (safe inside the page's own click: the list is detached at
  // once and destroyed after the event), marks its picture sprite dead and runs
  // OmegaSprite1.Dead(). A locked button: Buttons[i]->SetActive(false) and, after the GUI is
  // drawn, DrawLocked(list, picture, left, top) draws pattern 2 in its place.
  TOmegaGUIList* NewPage();
  TOmegaButton* AddPageButton(int index, TOmegaImageList& list, const std::string& picture, int left, int top,
                              void (TForm1::*click)());
  // Rebuilds OmegaBitmapFont1 ("BinnerD" 32..126 at fontSize, tint 250) and makes PageEdit:
  // caret ".", named after its picture (from OmegaImageList1), 12 characters, margin 3,
  // OnClick EditClick.
  TOmegaEdit* AddPageEdit(int fontSize, const std::string& picture, int left, int top,
                          const std::string& text);
  void DrawLocked(TOmegaImageList& list, const std::string& picture, int left, int top);
  // At the start of an edit page's tick: caret upkeep (skipped when `caret` is false, as on
  // the options page before its edit is clicked), then Backspace, which always acts.
  void EditCaretStep(bool caret = true);
  void EditClick();
  void FreePage();  // frees GuiList and forgets Buttons, PageEdit and VolumeBar
  // The menu lights (MainMenu.cpp): both created as after the logo; the others act only on
  // lights that exist.
  void CreateMenuLights();
  void SetMenuLightsActive(bool active);
  void SetMenuLightsVisible(bool visible);

  // Logo and main menu (MainMenu.cpp).
  void EnterLogo();
  void TickLogo();
  void LeaveLogo();
  void EnterMainMenu();
  void TickMainMenu();
  void LeaveMainMenu();
  void BuildMainMenuGui();
  void MainStartClick();
  void MainOptionsClick();
  void MainHighScoresClick();
  void MainHelpClick();
  void VisitSiteClick();
  void MainExitClick();
  void PressHereClick();

  // Help and the exit question (Help.cpp).
  void EnterHelp();
  void TickHelp();
  void LeaveHelp();
  void BuildHelpGui();
  void HelpBackClick();
  void HelpNextClick();
  void HelpPrevClick();
  void EnterExitGame();
  void TickExitGame();
  void LeaveExitGame();
  void BuildExitGameGui();
  void ExitGameNoClick();

  // New game, intro, play, heads-up display (Play.cpp).
  void StartNewGame();
  void SpawnStars(int count, double x, double y);
  void DrawHud();
  void EnterLevelIntro();
  void TickLevelIntro();
  void LeaveLevelIntro();
  void EnterPlaying();
  void TickPlaying();
  void LeavePlaying();

  // Level-group choice (SelectLevel.cpp).
  void EnterSelectLevel();
  void TickSelectLevel();
  void LeaveSelectLevel();
  void BuildSelectLevelGui();
  void SelectLevelBackClick();
  void LevelGroupClick(int group);
  void LevelGroup1Click();
  void LevelGroup2Click();
  void LevelGroup3Click();
  void LevelGroup4Click();
  void LevelGroup5Click();
  void LevelGroup6Click();
  void LevelGroup7Click();
  void LevelGroup8Click();
  void LevelGroup9Click();

  // Pause, quit-level question, level complete (OverPlay.cpp).
  void EnterPause();
  void TickPause();
  void LeavePause();
  void EnterQuitLevel();
  void TickQuitLevel();
  void LeaveQuitLevel();
  void BuildQuitLevelGui();
  void QuitLevelNoClick();
  void QuitLevelYesClick();
  void EnterLevelComplete();
  void TickLevelComplete();
  void LeaveLevelComplete();

  // Game over and the end of the game (GameOver.cpp).
  void EnterGameOver();
  void TickGameOver();
  void LeaveGameOver();
  void BuildGameOverGui();
  void EnterEndGame();
  void TickEndGame();
  void LeaveEndGame();

  // Options (records/Options.cpp).
  void EnterOptions();
  void TickOptions();
  void LeaveOptions();
  void BuildOptionsGui();
  void OptionsApplyClick();
  void OptionsCancelClick();
  void FullScreenToggleClick();
  void VolumeDownClick();
  void VolumeUpClick();
  void MusicToggleClick();

  // High scores (records/HighScoreScreens.cpp).
  void EnterHighScores();
  void TickHighScores();
  void LeaveHighScores();
  void BuildHighScoresGui();
  void DrawHighScores();
  void HighScoresBackClick();
  void HighScoresClearClick();
  void EnterClearHighScores();
  void TickClearHighScores();
  void LeaveClearHighScores();
  void BuildClearHighScoresGui();
  void ClearHighScoresYesClick();
  void ClearHighScoresNoClick();
  void GameOverNoClick();
  void GameOverYesClick();

  // Profiles (records/Profiles.cpp, records/NameScreens.cpp).
  void EnterChoosePlayer();
  void TickChoosePlayer();
  void LeaveChoosePlayer();
  void BuildChoosePlayerGui();
  void DrawPlayerList();
  void ChoosePlayerAddClick();
  void ChoosePlayerDeleteClick();
  void ChoosePlayerBackClick();
  void ChoosePlayerSelectClick();
  void ChoosePlayerUpClick();
  void ChoosePlayerDownClick();
  void EnterNameEntry();
  void TickNameEntry();
  void LeaveNameEntry();
  void BuildNameEntryGui();
  void NameEntryOkClick();
  void EnterAddPlayer();
  void TickAddPlayer();
  void LeaveAddPlayer();
  void BuildAddPlayerGui();
  void AddPlayerOkClick();
  void EnterDeletePlayer();
  void TickDeletePlayer();
  void LeaveDeletePlayer();
  void BuildDeletePlayerGui();
  void DeletePlayerYesClick();
  void DeletePlayerNoClick();

  // Online services (records/Online.cpp).
  void SendScoreOnline();
  void ViewWorldScoresClick();
  void OpenUrl(const std::string& url);
};

// The one form, set by the program entry (or the test harness).
extern TForm1* Form1;

// Unit-level values shared by several screens.
extern TGameState GameState;
extern int32_t ScreenTicks;
extern std::array<bool, 256> KeysHeld;
extern std::array<bool, 256> KeysReleased;
extern TCursor* GameCursor;
extern int32_t CaretTicks;
extern int32_t Score, Lives, CurrentLevel;
extern int32_t IntroTicks;
extern bool Invulnerable;
// Options (records/).
extern bool FullScreenOption, AppliedFullScreen, MusicOn;
extern int32_t SoundVolume;
extern std::string AddInfo;
extern std::string PlayerName;
extern std::array<THighScoreRow, 11> HighScores;  // rows 1..10; index 0 unused

// Resets every shared value to its start (the harness builds several forms in one run).
void ResetGlobals();
