#include "LevelSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>


std::string LevelTag(int level) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "level%02d", level);
  return tag;
}

std::string ShippedLevelBytes(int level) {
  const std::string path = THarness::GameDataDir() + "/data" + std::to_string(level) + ".vdata";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ShippedLevelName(int level) {
  try {
    // The name is not in the level file; the source beside the build holds it.
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/assets/levels/" + LevelTag(level) + ".txt");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return levels::ParseSource(text, LevelTag(level)).Name;
  } catch (const std::exception&) {
    return "";
  }
}

std::unique_ptr<THarness> StartLevel(const TLevelSessionOptions& o) {
  THarnessOptions h;
  h.DataDir = THarness::GameDataDir();
  h.PlayerNames = {"Tester"};
  h.CaptureFrames = o.CaptureFrames;
  if (o.WithoutFish || o.Edit) {
    const std::string bytes = ShippedLevelBytes(o.Level);
    if (bytes.empty()) {
      ADD_FAILURE() << LevelTag(o.Level) << ": no level file in " << THarness::GameDataDir();
      return nullptr;
    }
    levels::Level level = levels::ReadLevelFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), LevelTag(o.Level));
    if (o.WithoutFish) level.FishList.clear();
    if (o.Edit) o.Edit(level);
    const std::vector<uint8_t> out = levels::WriteLevelFile(level);
    h.Files.push_back({"Data/data" + std::to_string(o.Level) + ".vdata", std::string(out.begin(), out.end())});
  }
  auto harness = std::make_unique<THarness>(h);
  // Straight from the logo into a new game at the level, as a level-group button starts
  // one, and into play without the intro's 400 ticks: EnterPlaying loads and builds it.
  TForm1& form = harness->Form();
  form.LeaveState(GameState);
  form.StartNewGame();
  CurrentLevel = o.Level;
  form.EnterState(gsPlaying);
  if (GameState != gsPlaying || !form.Player) {
    ADD_FAILURE() << LevelTag(o.Level) << ": play did not start";
    return nullptr;
  }
  return harness;
}
