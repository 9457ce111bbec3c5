// Replays: a whole game's input written down tick by tick, played headless through the
// harness, and a text dump of what the game did with it.
//
// A replay is readable text; "#" starts a comment (outside quotes), blank lines are ignored.
// First the setup, then the input, in the order it happens:
//
//   seed 12345                 the random seed (default 12345)
//   data game                  Data/ of the built game (default); "data fixture": the fixture
//                              pictures, which carry no levels
//   profile Ann 9              Config.cfg with this profile and its open groups, written by the
//                              game's own SaveConfig; repeat for more (the first is current)
//   current 1                  the current profile's index
//   option music off           also: fullscreen on|off, volume 0..6, text "abc"
//   score 3 "Bob" 5000         high-score row 1..10 (the others keep the default table)
//   file Data/x.bin path       a file copied from `path` (relative to the replay's folder);
//                              "file Config.cfg path" gives a settings file byte for byte
//   level 27 levels/bonus.txt  a level source compiled into Data/data27.vdata
//   No profile, option, score or current line: no Config.cfg (the logo leads to name entry).
//
//   tick 650                   run 650 frame ticks (tick alone: one)
//   key Esc                    key down, then up; also: down Left, up Left
//                              keys by name (Esc Enter Back Tab Space Left Up Right Down F1..F12
//                              Shift Control Pause), by letter or digit (A, 7: that digit's
//                              key), or by a number of two or more digits (27, 0x25)
//   move 400 300               the mouse, in frame coordinates
//   click 400 300              move there, left button down and up
//   press 400 300              move there, left button down; release 500 300: move, button up
//   button 2                   click the middle of Form().Buttons[2]
//   type "Ann"                 typed text (\" \\ and \xNN inside the quotes)
//   until gsPlaying 2000       tick until that screen, at most 2000 ticks
//   settings                   the settings file as it stands now, into the dump (after the
//                              first time, only the lines that changed)
//
// Input between two tick lines reaches the game between those two frames, as a real event
// loop delivers it.
//
// The dump: a line per screen change with the tick it was seen at and score, lives, level and
// open groups; message boxes, music switched, addresses opened and requested as they happen;
// the replay's own failures (an until not reached, a button not there); the form closing; at
// the end the form's destruction (as when the program ends) and the settings file, each line
// decoded.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/Harness.h"

namespace kvreplay {

struct TReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TReplayStep {
  enum TKind { Tick, KeyDown, KeyUp, Key, Move, Click, Press, Release, Button, Type, Until, Settings };
  TKind Kind = Tick;
  int A = 0, B = 0;  // ticks, key, x and y, button index, state and limit
  std::string Text;  // typed text
  int Line = 0;      // in the replay file
};

struct TReplay {
  std::string Name;  // the file name without folder and ".replay"
  uint32_t Seed = 12345;
  bool FixtureData = false;
  // The Config.cfg to write (empty Profiles and no other setting: none).
  bool WriteConfig = false;
  std::vector<TPlayerProfile> Profiles;
  int CurrentPlayer = 0;
  int MusicOn = -1, FullScreen = -1, Volume = -1;  // -1: the default
  bool HasText = false;
  std::string Text;
  struct TScoreRow {
    int Row;
    std::string Name, Score;
  };
  std::vector<TScoreRow> Scores;
  // Files of the working directory: relative name, source path (absolute), and whether the
  // source is a level to compile.
  struct TFile {
    std::string Name, Source;
    bool Level = false;
  };
  std::vector<TFile> Files;
  std::vector<TReplayStep> Steps;
};

// Turns a level source text into level file bytes; `where` names it in messages.
using TLevelCompiler = std::function<std::string(const std::string& source, const std::string& where)>;

// Parses replay text; `baseDir` resolves file and level paths, `where` names it in errors
// ("options.replay:12: unknown key 'Foo'"). Raises TReplayError.
TReplay ParseReplay(const std::string& text, const std::string& baseDir, const std::string& where);
TReplay LoadReplay(const std::string& path);

// The harness options of a replay's setup (files read and levels compiled now).
THarnessOptions ReplayOptions(const TReplay& replay, const TLevelCompiler& compile);
// Plays a replay on a fresh harness and answers its dump.
std::string RunReplay(const TReplay& replay, const TLevelCompiler& compile);

// Names: "gsMainMenu" for 2, "state 8" for a code without a name; and back (-1 when unknown).
std::string StateName(int state);
int StateFromName(const std::string& name);
// Key names: "Esc", "A", "F1", or the code in hexadecimal ("0x05"); and back (-1 when unknown).
std::string KeyName(int vk);
int KeyFromName(const std::string& name);
// Printable text: quotes, and \xNN for bytes outside 32..126 (\\ and \" inside).
std::string Quote(const std::string& text);

// The decoded lines of a settings file's text ("" when the text is empty).
std::vector<std::string> DecodedConfigLines(const std::string& fileText);

// The first line where two dumps differ (1-based; 0 when they are the same).
struct TDumpDiff {
  int Line = 0;
  std::string Expected, Actual;  // "(end of file)" past the last line
};
TDumpDiff CompareDumps(const std::string& expected, const std::string& actual);

// Writes replay text as input arrives: a recorder for a game played by hand. Call Tick once
// per frame tick, the input functions as events come; Text() is the replay so far.
class TReplayRecorder {
 public:
  // `header`: the setup lines (seed, profiles, ...), written first.
  explicit TReplayRecorder(std::string header);
  void Tick();
  void KeyDown(int vk);
  void KeyUp(int vk);
  void MouseMove(int x, int y);  // repeated moves between two ticks keep only the last
  void MouseButton(bool down, int x, int y);
  void TypeText(const std::string& utf8);
  std::string Text() const;

 private:
  void FlushTicks();
  void FlushMove();
  void FlushPress();
  void Put(const std::string& line);
  std::string text_;
  int pendingTicks_ = 0;
  bool movePending_ = false;
  int moveX_ = 0, moveY_ = 0;
  int pressX_ = -1, pressY_ = -1;
  std::string pressLine_;  // a press not yet written: a release at the same place makes it a click
};

}  // namespace kvreplay
