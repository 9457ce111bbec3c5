// Drives the game headless, tick by tick, in a fresh working directory per test.
//
//   THarness h;                          // fixture pictures, the built game's sounds, no
//                                        // Config.cfg: the logo leads to name entry
//   THarnessOptions o;
//   o.PlayerNames = {"Ann"};             // Config.cfg with one profile (written by SaveConfig)
//   THarness m(o);
//   m.SkipLogo();                        // 650 ticks: now on the main menu
//   m.Key(vk::Escape);                   // key down, then up
//   m.Tick();                            // one frame
//   EXPECT_EQ(GameState, gsExitGame);
//   m.ClickButton(0);                    // clicks the middle of Form().Buttons[0]
//
// What it does:
//  - makes a temporary directory with Data/ and Sounds/ (each file a symlink to the chosen
//    source; extra files may be added), an optional Config.cfg, and chdir()s into it;
//  - SDL's offscreen video and dummy audio, SetRandSeed(Seed), ResetGlobals(), a new TForm1
//    in Form1 (it does not reseed from the clock), FormCreate and FormShow; no message loop;
//  - on destruction FormDestroy (unless Destroy() already ran it), the form is freed, the
//    working directory restored and the temporary one removed (kept when KV_KEEP_TEMP is set).
// PlatformLog() is cleared when the harness starts: it then holds what this game did.
// Every program that links the harness runs as a test run (harness/run/TestRun.cpp): the
// desktop's opener never starts; PlatformLog().Opened holds what the game asked it to open.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/TempDir.h"
#include "platform/Keys.h"
#include "platform/Log.h"
#include "shell/Form.h"

struct THarnessOptions {
  // Folder whose files are linked into Data/; empty: the fixture pictures (Fixture.h).
  // THarness::GameDataDir() is the built game's own Data/.
  std::string DataDir;
  // Folder whose files are linked into Sounds/; empty: the built game's Sounds/.
  std::string SoundsDir;
  // Profiles written to Config.cfg by the game's own SaveConfig (current player: the first).
  std::vector<std::string> PlayerNames;
  // Sets stored values (options, profiles, scores) on a form that holds a first start's
  // defaults; Config.cfg is then written from them by SaveConfig. Runs after PlayerNames.
  std::function<void(TForm1&)> Settings;
  // Config.cfg byte for byte (wins over PlayerNames and Settings).
  std::optional<std::string> ConfigText;
  // More files, relative to the working directory ("Data/data1.vdata", "play.url"), written
  // after the links (replacing a link of the same name).
  std::vector<std::pair<std::string, std::string>> Files;
  // Runs in the working directory once the files above are there, before the form is made:
  // for a test that takes rights away from them (the form reads Config.cfg when it starts).
  std::function<void(const std::string& dir)> BeforeCreate;
  uint32_t Seed = 12345;
  bool CaptureFrames = false;  // keep each presented frame's pixels (LastFrame)
  bool Show = true;            // run FormShow (the timer starts, the logo is entered);
                               // without it Tick() runs nothing
};

class THarness {
 public:
  explicit THarness(THarnessOptions options = {});
  ~THarness();
  THarness(const THarness&) = delete;
  THarness& operator=(const THarness&) = delete;

  TForm1& Form() { return *form_; }
  TGameState State() const { return GameState; }
  const std::string& Dir() const { return dir_; }  // the working directory
  TPlatformLog& Log() { return PlatformLog(); }

  // Runs n frame ticks (each through Application().Guarded, as the timer does), then lets
  // the GUI free detached pages. Stops early once the timer is released or the form closes.
  // Answers the ticks run.
  int Tick(int n = 1);
  // Ticks until GameState is `state` (at most `limit` ticks); answers whether it got there.
  bool TickUntil(TGameState state, int limit = 2000);
  // The logo's 650 ticks.
  void SkipLogo() { Tick(650); }

  void KeyDown(int vk);
  void KeyUp(int vk);
  void Key(int vk);              // down, then up
  void MouseMove(int x, int y);  // frame coordinates
  void Click(int x, int y);      // move there, left button down and up
  // Clicks the middle of Form().Buttons[i]; false when there is no such active button.
  bool ClickButton(int i);
  void Type(const std::string& text);

  // Pixels of the last presented frame (needs CaptureFrames), ARGB8888, 800 x 600.
  const std::vector<uint32_t>& Frame() const;
  uint32_t Pixel(int x, int y) const;
  bool SaveFramePng(const std::string& path) const;

  // FormDestroy now (the destructor then only frees the form).
  void Destroy();

  static std::string GameDir();      // the built game folder
  static std::string GameDataDir();  // its Data/
  // A file of the working directory as text ("" when it does not exist).
  std::string ReadFile(const std::string& name) const;

 private:
  std::unique_ptr<TForm1> form_;
  kvtest::TTempDir tmp_{"kvtest"};  // removed after the destructor has left it
  std::string dir_ = tmp_.String(), oldCwd_;
  bool destroyed_ = false;
};
