// Small helpers for the records tests: the settings file as decoded values.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
