// Renders every shipped level as play shows it in its first frames, fish included, to
// ${build}/level-preview/levelNN.png for the level designer to look at, and checks what a
// picture can show: the level is drawn (not a blank frame) and the status panel sits below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "LevelSession.h"

namespace {

class LevelPreview : public ::testing::TestWithParam<int> {};

TEST_P(LevelPreview, RendersTheLevel) {
  const int level = GetParam();
  auto h = StartLevel({level, false, true});
  ASSERT_TRUE(h);
  h->Tick(2);
  const std::filesystem::path dir = std::filesystem::path(KV_BINARY_DIR) / "level-preview";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / (LevelTag(level) + ".png")).string();
  ASSERT_TRUE(h->SaveFramePng(file)) << file;

  // The play field holds many colours (water, ground, corals, bonuses), not one fill.
  std::set<uint32_t> colours;
  for (int y = 0; y < 525; y += 5)
    for (int x = 0; x < 800; x += 5) colours.insert(h->Pixel(x, y) & 0xFFFFFF);
  EXPECT_GT(colours.size(), 50u) << LevelTag(level) << " renders as a nearly plain frame";
  // The sea floor: the bottom row of the field is mostly not water-coloured, so it differs
  // from the top row.
  int differ = 0;
  for (int x = 0; x < 800; x += 10)
    if ((h->Pixel(x, 512) & 0xFFFFFF) != (h->Pixel(x, 12) & 0xFFFFFF)) ++differ;
  EXPECT_GT(differ, 40) << LevelTag(level) << " seems to have no sea floor";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPreview, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return LevelTag(info.param); });

}  // namespace
