// Renders every shipped level as play shows it in its second frame, fish included, to
// ${build}/level-preview/levelNN.png for the level designer to look at, and checks that the
// picture shows the level's layout: every ground and brick cell is drawn where the level
// file puts it (the same level with its ground and paint layers cleared looks different
// there).
#include <gtest/gtest.h>

#include <filesystem>

#include "LevelSession.h"

namespace {

bool Solid(int32_t code) { return (code >= 1 && code <= 3) || (code >= 10 && code <= 15); }

class LevelPreview : public ::testing::TestWithParam<int> {};

TEST_P(LevelPreview, ShowsEveryCellOfTheLayout) {
  const int level = GetParam();
  {
    auto shown = StartLevel({level, false, true, nullptr});
    ASSERT_TRUE(shown);
    shown->Tick(2);
    const std::filesystem::path dir = std::filesystem::path(KV_BINARY_DIR) / "level-preview";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / (LevelTag(level) + ".png")).string();
    ASSERT_TRUE(shown->SaveFramePng(file)) << file;
  }

  // Without fish, so that nothing but the cleared layers differs between the two frames.
  auto full = StartLevel({level, true, true, nullptr});
  ASSERT_TRUE(full);
  full->Tick(2);
  auto bare = StartLevel({level, true, true, [](levels::Level& l) {
                            for (auto* layer : {&l.Ground, &l.Paint})
                              for (auto& row : *layer) std::fill(row.begin(), row.end(), 0);
                          }});
  ASSERT_TRUE(bare);
  bare->Tick(2);

  const TForm1& form = full->Form();
  const double dx0 = form.StartX - 50, dy0 = form.StartY - 50;  // the diver's sprite
  int checked = 0, same = 0;
  std::string where;
  for (int r = 0; r <= form.LastRow; ++r)
    for (int c = 0; c <= form.LastCol; ++c) {
      if (!Solid(form.GroundLayer[c][r])) continue;
      const int x = c * form.CellW + form.CellW / 2, y = r * form.CellH + form.CellH / 2;
      if (x >= dx0 && x < dx0 + 100 && y >= dy0 && y < dy0 + 100) continue;
      // Bonuses pick their pictures at random, and their rings reach the next cells.
      bool nearBonus = false;
      for (int br = std::max(0, r - 1); br <= std::min(form.LastRow, r + 1); ++br)
        for (int bc = std::max(0, c - 1); bc <= std::min(form.LastCol, c + 1); ++bc)
          if (form.BonusLayer[bc][br] > 0) nearBonus = true;
      if (nearBonus) continue;
      ++checked;
      if ((full->Pixel(x, y) & 0xFFFFFF) == (bare->Pixel(x, y) & 0xFFFFFF)) {
        ++same;
        if (where.size() < 200) where += " (" + std::to_string(c) + "," + std::to_string(r) + ")";
      }
    }
  EXPECT_GT(checked, 20) << LevelTag(level);
  EXPECT_EQ(same, 0) << LevelTag(level) << ": cells drawn like open water at" << where;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPreview, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return LevelTag(info.param); });

}  // namespace
