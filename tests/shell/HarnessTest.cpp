// The harness itself: what other suites rely on when they build the game headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "harness/Fixture.h"
#include "harness/Harness.h"
#include "platform/Random.h"

namespace fs = std::filesystem;

TEST(Harness, WorksInAFreshFolderAndCleansUp) {
  const fs::path before = fs::current_path();
  std::string dir;
  {
    // The inner block ends the harness's life before the last checks, which read what its
    // destructor leaves behind.
    THarnessOptions o;
    o.Files = {{"Data/data7.vdata", "level"}, {"play.url", "x"}};
    THarness h(o);
    dir = h.Dir();
    EXPECT_EQ(fs::current_path(), fs::path(dir));
    EXPECT_TRUE(fs::is_symlink("Data/data1.oil"));
    EXPECT_TRUE(fs::exists("Data/data2.oil"));
    EXPECT_EQ(h.ReadFile("Data/data7.vdata"), "level");
    EXPECT_FALSE(fs::exists("Config.cfg"));
    EXPECT_EQ(Form1, &h.Form());
    EXPECT_EQ(h.Form().OmegaImageList1.Count(), static_cast<int>(kvfix::MenuPictureSpecs().size()));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(GameCursor, nullptr);
}

TEST(Harness, FixturePicturesHaveTheirTileSizes) {
  THarnessOptions o;
  o.Show = false;
  THarness h(o);
  for (const auto* specs : {&kvfix::MenuPictureSpecs(), &kvfix::GamePictureSpecs()}) {
    TOmegaImageList list;
    ASSERT_TRUE(
        list.LoadFromFile(specs == &kvfix::MenuPictureSpecs() ? "Data\\data1.oil" : "Data\\data2.oil"));
    for (const kvfix::TPictureSpec& s : *specs) {
      TImageListItem* item = list.Find(s.Key);
      ASSERT_NE(item, nullptr) << s.Key;
      EXPECT_EQ(item->TileWidth(), s.TileW) << s.Key;
      EXPECT_EQ(item->TileHeight(), s.TileH) << s.Key;
      EXPECT_EQ(item->PatternCount(), s.Tiles) << s.Key;
    }
  }
  // The loop above checks only what the lists name, so these sizes catch an entry dropped from a
  // list.
  EXPECT_EQ(kvfix::MenuPictureSpecs().size(), 65u);
  EXPECT_EQ(kvfix::GamePictureSpecs().size(), 43u);
}

TEST(Harness, SameSeedSameRun) {
  // Each run builds its own harness and destroys it on return, so the games never overlap and the
  // seed is the only input that differs. The 700 ticks outlast the 650-frame logo, so the
  // comparison reaches the sprites of the menu too.
  auto run = [](uint32_t seed) {
    THarnessOptions o;
    o.Seed = seed;
    o.PlayerNames = {"Ann"};
    THarness h(o);
    h.Tick(700);
    std::vector<float> out;
    for (int i = 0; i < h.Form().OmegaSprite1.Count(); ++i) {
      const TSprite* s = h.Form().OmegaSprite1.Items(i);
      out.insert(out.end(), {s->X, s->Y, float(s->Alpha)});
    }
    // The generator's state goes in last, so a different number of draws can show even where the
    // sprites agree.
    out.push_back(float(GetRandSeed()));
    return out;
  };
  const auto first = run(7);
  EXPECT_EQ(first, run(7));
  // Without a second seed, a run that ignored its seed altogether would pass as well.
  EXPECT_NE(first, run(8));
}
