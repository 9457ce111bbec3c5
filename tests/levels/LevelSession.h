// Plays one of the shipped levels headless: the built game's Data/, a profile, the logo
// skipped, a new game started at the level, its intro run, and play entered through the
// game's own EnterPlaying.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "LevelSource.h"

#include "harness/Harness.h"

constexpr int kShippedLevels = 27;

struct TLevelSessionOptions {
  int Level = 1;
  bool WithoutFish = false;  // the level file with its fish table emptied
  bool CaptureFrames = false;
  // Changes the level before play loads it (the file is rewritten in the test's Data/).
  std::function<void(levels::Level&)> Edit;
};

// The shipped level file "Data/dataN.vdata" of the built game, byte for byte.
std::string ShippedLevelBytes(int level);
// Its name line.
std::string ShippedLevelName(int level);

// A harness in gsPlaying at the given level; fails the current test (and answers null)
// when play cannot be entered.
std::unique_ptr<THarness> StartLevel(const TLevelSessionOptions& options);

// "level07", for file names and messages.
std::string LevelTag(int level);
