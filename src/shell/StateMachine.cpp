// The screen state machine: dispatch tables, the frame tick, and the pieces of a frame
// that several screens share.
#include "shell/Form.h"
#include "shell/ScreenSprites.h"

namespace {
using THandler = void (TForm1::*)();
// The member order must match the order inside each kHandlers row. Rows are found by position:
// gsPlaying is code 9, so a row inserted above it would send play to the wrong handlers.
struct TStateHandlers {
  THandler Enter, Leave, Tick;
};

// Indexed by TGameState; the unused codes 8, 13 and 15 have no handlers.
constexpr std::array<TStateHandlers, kStateCount> kHandlers = {{
    {&TForm1::EnterQuitLevel, &TForm1::LeaveQuitLevel, &TForm1::TickQuitLevel},
    {&TForm1::EnterLogo, &TForm1::LeaveLogo, &TForm1::TickLogo},
    {&TForm1::EnterMainMenu, &TForm1::LeaveMainMenu, &TForm1::TickMainMenu},
    {&TForm1::EnterHelp, &TForm1::LeaveHelp, &TForm1::TickHelp},
    {&TForm1::EnterOptions, &TForm1::LeaveOptions, &TForm1::TickOptions},
    {&TForm1::EnterHighScores, &TForm1::LeaveHighScores, &TForm1::TickHighScores},
    {&TForm1::EnterClearHighScores, &TForm1::LeaveClearHighScores, &TForm1::TickClearHighScores},
    {&TForm1::EnterExitGame, &TForm1::LeaveExitGame, &TForm1::TickExitGame},
    {nullptr, nullptr, nullptr},
    {&TForm1::EnterPlaying, &TForm1::LeavePlaying, &TForm1::TickPlaying},
    {&TForm1::EnterGameOver, &TForm1::LeaveGameOver, &TForm1::TickGameOver},
    {&TForm1::EnterLevelIntro, &TForm1::LeaveLevelIntro, &TForm1::TickLevelIntro},
    {&TForm1::EnterLevelComplete, &TForm1::LeaveLevelComplete, &TForm1::TickLevelComplete},
    {nullptr, nullptr, nullptr},
    {&TForm1::EnterPause, &TForm1::LeavePause, &TForm1::TickPause},
    {nullptr, nullptr, nullptr},
    {&TForm1::EnterNameEntry, &TForm1::LeaveNameEntry, &TForm1::TickNameEntry},
    {&TForm1::EnterChoosePlayer, &TForm1::LeaveChoosePlayer, &TForm1::TickChoosePlayer},
    {&TForm1::EnterAddPlayer, &TForm1::LeaveAddPlayer, &TForm1::TickAddPlayer},
    {&TForm1::EnterDeletePlayer, &TForm1::LeaveDeletePlayer, &TForm1::TickDeletePlayer},
    {&TForm1::EnterSelectLevel, &TForm1::LeaveSelectLevel, &TForm1::TickSelectLevel},
    {&TForm1::EnterEndGame, &TForm1::LeaveEndGame, &TForm1::TickEndGame},
}};

// `which` selects the column. A code beyond the table or an empty slot does nothing, so a tick in
// state 8 is simply skipped.
void Dispatch(TForm1& form, TGameState state, THandler TStateHandlers::*which) {
  const size_t code = static_cast<size_t>(state);
  if (code >= kHandlers.size()) return;
  if (const THandler handler = kHandlers[code].*which) (form.*handler)();
}
}  // namespace

// Neither leaves the old screen nor sets GameState: handlers such as EnterPlaying set it
// themselves. Callers replacing a page call LeaveState first, while TickPlaying omits it for a
// pause so that the level survives underneath.
void TForm1::EnterState(TGameState state) { Dispatch(*this, state, &TStateHandlers::Enter); }
void TForm1::LeaveState(TGameState state) { Dispatch(*this, state, &TStateHandlers::Leave); }
void TForm1::TickState(TGameState state) { Dispatch(*this, state, &TStateHandlers::Tick); }

// The state is read once per timer event. When TickLevelIntro hands over to EnterPlaying at tick
// 400, TickPlaying first runs on the next event.
void TForm1::OmegaTimer1Timer() { TickState(GameState); }

void TForm1::DrawMenuBack() {
  if (TImageListItem* back = OmegaImageList1.Find("mainback")) back->Draw(0, 0, 0);
  if (TImageListItem* logo = OmegaImageList1.Find("b_logo")) logo->Draw(550, 450, 0);
}

// Moves only the pointer and its bubbles, leaving the other sprites where they are.
void TForm1::PointerStep() {
  if (GameCursor) GameCursor->DoMove(0);
  // Read after the pointer's move, which may have just created a bubble.
  const int count = OmegaSprite1.Count();
  for (int i = 0; i < count; ++i) {
    TSprite* s = OmegaSprite1.Items(i);
    if (s->Name == "cursorballon") s->DoMove(0);
  }
}

// TickSelectLevel calls this last, because its locked pictures are drawn after the sprites and
// would otherwise cover the pointer.
void TForm1::DrawPointer() {
  if (GameCursor && GameCursor->Visible) GameCursor->Draw();
}

void TForm1::PlaySound(const std::string& key) {
  if (TSoundListItem* sound = Sound3D.Sounds.Find(key)) sound->Play();
}

// Does not look at MusicOn or stop another tune. StartNewGame checks the flag and stops the menu
// music before calling this.
void TForm1::PlayMusic(const std::string& key) {
  if (TModListItem* mod = Sound3D.Mods.Find(key)) mod->Play();
}

void TForm1::StopMusic(const std::string& key) {
  if (TModListItem* mod = Sound3D.Mods.Find(key)) mod->Stop();
}

// Clears the release latches but not KeysHeld. Screens call it on entry so that an Esc released on
// the previous screen does not act on the new one.
void TForm1::ClearReleased() { KeysReleased.fill(false); }
