// Small helpers for the records tests: the settings file as decoded values.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "harness/TempDir.h"
#include "records/HighScores.h"
#include "records/TextCodec.h"
#include "shell/Form.h"
#include "world/Decorations.h"

namespace kvrec {

// Every line of a settings file's text, decoded, with trailing "%" padding removed.
inline std::vector<std::string> DecodedValues(const std::string& fileText) {
  std::vector<std::string> out;
  std::istringstream in(fileText);
  for (std::string line; std::getline(in, line);) {
    std::string v = DecodeText(line);
    while (!v.empty() && v.back() == '%') v.pop_back();
    out.push_back(v);
  }
  return out;
}

inline int Count(const std::vector<std::string>& log, const std::string& key) {
  int n = 0;
  for (const std::string& s : log) n += s == key;
  return n;
}

// The logo's end without its 650 frames: the same leave and enter as its last tick.
inline void EndLogo(TForm1& f) {
  f.LeaveState(gsLogo);
  f.EnterState(f.PlayerCount == 0 ? gsNameEntry : gsMainMenu);
}

// A first start past the logo: the name typed on the name page and confirmed. Answers
// whether the page was left for the main menu.
inline bool EnterFirstName(THarness& h, const std::string& name) {
  EndLogo(h.Form());
  EXPECT_EQ(GameState, gsNameEntry);
  h.Tick();
  h.Type(name);
  h.Key(vk::Return);
  h.Tick();
  return GameState == gsMainMenu;
}

// A fresh working directory of the test's own and a form with the start-up defaults,
// without a window: what the settings reader and writer meet at start-up.
class TSettingsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = tmp_.Path();
    std::filesystem::current_path(dir_);
    Restart();
  }
  void TearDown() override {
    Form1 = nullptr;
    form_.reset();
    std::filesystem::current_path(old_);
  }
  // A form with the start-up defaults, as the next start of the game has.
  void Restart() {
    ResetGlobals();
    ResetHighScores();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
  }

  kvtest::TTempDir tmp_{"kv_config"};
  std::filesystem::path old_, dir_;
  std::unique_ptr<TForm1> form_;
};

// The message of the error that `call` raises; "" when it raises none.
inline std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace kvrec

namespace kvrec {

// The game-over page as play leaves it: no menu page, no menu lights (the game removed
// them), GameState on the score screen, the finished game's score in Score.
inline void FakeGameOver(TForm1& f, int32_t score) {
  f.LeaveState(GameState);
  for (auto*& light : f.MenuLights) {
    if (light) light->Dead();
    light = nullptr;
  }
  f.OmegaSprite1.Dead();
  GameState = gsGameOver;
  Score = score;
}

}  // namespace kvrec

namespace kvrec {

// A real game of the first level group, lost at once: answers whether the game-over
// page's buttons are showing. Needs the built game's level files.
inline bool LoseAGame(TForm1& f, int32_t score, const std::function<void(int)>& tick) {
  f.MainStartClick();
  f.LevelGroup1Click();
  if (GameState != gsLevelIntro) return false;
  f.LeaveState(gsLevelIntro);  // the intro's 400 frames show nothing these tests read
  f.EnterState(gsPlaying);
  if (GameState != gsPlaying) return false;
  tick(1);
  Score = score;
  f.GameOver = true;
  tick(1);
  if (GameState != gsGameOver) return false;
  tick(201);
  return f.Buttons[0] && f.Buttons[0]->Active() && f.Buttons[1] && f.Buttons[1]->Active();
}

}  // namespace kvrec
