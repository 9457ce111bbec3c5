// The shipped menu pictures ("Data\data1.oil"): every key the menus look up, with the tiles
// the code draws and the sizes its layout depends on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/ImageList.h"
#include "platform/ImageListFile.h"

namespace {

const std::string kMenuList = std::string(KV_GAME_DIR) + "/Data/data1.oil";

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

const std::vector<TImageListEntry>& Entries() {
  static const std::vector<TImageListEntry> entries = ParseImageList(ReadAll(kMenuList));
  return entries;
}

const TImageListEntry* FindEntry(const std::string& key) {
  for (const auto& e : Entries())
    if (e.Key == key) return &e;
  return nullptr;
}

// exact: the size is fixed by the layout; otherwise w and h are upper bounds (0: free), the
// room the picture has before it overlaps its neighbours or leaves the frame.
struct KeySpec {
  const char* key;
  uint32_t tiles;
  uint32_t w, h;
  bool exact;
};

const KeySpec kMenuKeys[] = {
    {"logo", 1, 800, 600, false},
    {"mainback", 2, 800, 600, true},
    {"loading", 2, 800, 600, true},
    {"scr_select", 1, 800, 600, true},
    {"scr_help", 1, 800, 600, false},
    {"scr_help2", 1, 800, 600, false},
    {"scr_help3", 1, 800, 600, false},
    {"scr_ExitTheGame", 1, 657, 470, false},
    {"scr_opt", 1, 657, 470, false},
    {"scr_hiscr", 1, 657, 470, false},
    {"scr_clearhiscr", 1, 657, 470, false},
    {"scr_change", 1, 657, 470, false},
    {"scr_entername", 1, 657, 470, false},
    {"scr_add", 1, 657, 470, false},
    {"scr_delete", 1, 657, 470, false},
    // Its trail bubbles come out 11-20 px in from the bottom-right, so it needs some size.
    {"mousecursor", 8, 64, 64, false},
    {"ballon", 1, 16, 16, false},
    {"light1", 1, 390, 380, false},
    {"light2", 1, 0, 0, false},
    {"chooseline", 1, 284, 18, true},
    {"bm_arrows", 8, 112, 0, false},
    {"bm_words", 8, 112, 0, false},
    {"bm_enter", 8, 0, 38, false},
    {"bm_esc", 8, 0, 38, false},
    {"Edit", 1, 230, 76, false},
    {"e_name", 1, 0, 100, false},
    {"bar", 2, 140, 30, true},
    {"b_stgame", 2, 270, 43, false},
    {"b_opt", 2, 270, 43, false},
    {"b_help", 2, 270, 43, false},
    {"b_hiscr", 2, 270, 43, false},
    {"b_visit", 2, 270, 43, false},
    {"b_exit", 2, 270, 43, false},
    {"b_logo", 2, 250, 150, false},
    {"b_presshere", 2, 0, 44, false},
    {"b_back2", 3, 118, 50, false},
    {"b1", 3, 228, 147, false},
    {"b2", 3, 228, 147, false},
    {"b3", 3, 228, 147, false},
    {"b4", 3, 228, 147, false},
    {"b5", 3, 228, 147, false},
    {"b6", 3, 228, 147, false},
    {"b7", 3, 228, 147, false},
    {"b8", 3, 228, 147, false},
    {"b9", 3, 228, 147, false},
    {"b_back1", 2, 149, 0, false},
    {"b_next", 2, 149, 0, false},
    {"b_prev", 2, 149, 0, false},
    {"b_yes", 2, 182, 0, false},
    {"b_no", 2, 182, 0, false},
    {"b_apply", 2, 229, 0, false},
    {"b_cancel", 2, 229, 0, false},
    {"b_on", 2, 183, 38, false},
    {"b_off", 2, 183, 38, false},
    {"b_menuleft", 2, 28, 0, false},
    {"b_menuright", 2, 0, 0, false},
    {"b_clrhiscr", 2, 260, 0, false},
    {"b_viewwhiscr", 2, 0, 31, false},
    {"b_back", 2, 200, 0, false},
    {"b_up", 3, 126, 89, false},
    {"b_down", 3, 126, 89, false},
    {"b_add", 3, 118, 0, false},
    {"b_delete", 3, 118, 0, false},
    {"b_select", 3, 118, 0, false},
    {"b_ok", 3, 118, 0, false},
};

TEST(MenuArt, EveryKeyHasItsTilesAndFitsItsPlace) {
  for (const auto& s : kMenuKeys) {
    SCOPED_TRACE(s.key);
    const auto* e = FindEntry(s.key);
    ASSERT_NE(e, nullptr) << "missing from " << kMenuList;
    EXPECT_GE(e->TileCount, s.tiles);
    if (s.exact) {
      EXPECT_EQ(e->TileWidth, s.w);
      EXPECT_EQ(e->TileHeight, s.h);
    } else {
      if (s.w) {
        EXPECT_LE(e->TileWidth, s.w);
      }
      if (s.h) {
        EXPECT_LE(e->TileHeight, s.h);
      }
    }
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSizeIfWhole(e->Png, w, h));
    EXPECT_EQ(w % e->TileWidth, 0u) << "sheet " << w << "x" << h;
    EXPECT_EQ(h % e->TileHeight, 0u) << "sheet " << w << "x" << h;
    EXPECT_GE((w / e->TileWidth) * (h / e->TileHeight), e->TileCount);
  }
}

TEST(MenuArt, ListHoldsEachKeyOnceAndNothingElse) {
  std::set<std::string> wanted, seen;
  for (const auto& s : kMenuKeys) wanted.insert(s.key);
  for (const auto& e : Entries()) EXPECT_TRUE(seen.insert(e.Key).second) << e.Key << " twice";
  EXPECT_EQ(seen, wanted);
}

TEST(MenuArt, KeysWithCapitalsAreSpelledExactly) {
  EXPECT_NE(FindEntry("Edit"), nullptr);
  EXPECT_NE(FindEntry("scr_ExitTheGame"), nullptr);
  EXPECT_EQ(FindEntry("edit"), nullptr);
  EXPECT_EQ(FindEntry("scr_exitthegame"), nullptr);
}

// Pictures that swap in place take the new picture's size, so these must agree.
TEST(MenuArt, PicturesThatSwapInPlaceShareTheirSize) {
  const std::vector<std::vector<std::string>> groups = {
      {"scr_help", "scr_help2", "scr_help3"},
      {"b_on", "b_off"},
      {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"},
      // The main-menu column is one stack of equal buttons.
      {"b_stgame", "b_opt", "b_help", "b_hiscr", "b_visit", "b_exit"},
  };
  for (const auto& g : groups) {
    const auto* first = FindEntry(g[0]);
    ASSERT_NE(first, nullptr) << g[0];
    for (const auto& key : g) {
      const auto* e = FindEntry(key);
      ASSERT_NE(e, nullptr) << key;
      EXPECT_EQ(e->TileWidth, first->TileWidth) << key << " vs " << g[0];
      EXPECT_EQ(e->TileHeight, first->TileHeight) << key << " vs " << g[0];
    }
  }
}

// Sprites are blended and pixel-tested by alpha: outside the drawn shape they must be clear.
// Full-frame pictures are drawn unblended over nothing and must be solid.
TEST(MenuArt, SpritesAreClearAtTheirCornersAndBackdropsSolid) {
  TOmegaImageList list;
  ASSERT_TRUE(list.LoadFromBytes(ReadAll(kMenuList)));
  const std::set<std::string> fullFrame = {"mainback", "loading", "scr_select"};
  for (const auto& s : kMenuKeys) {
    SCOPED_TRACE(s.key);
    TImageListItem* item = list.Find(s.key);
    ASSERT_NE(item, nullptr);
    const int w = item->TileWidth(), h = item->TileHeight();
    for (int t = 0; t < item->PatternCount(); ++t) {
      SCOPED_TRACE("tile " + std::to_string(t));
      if (fullFrame.count(s.key)) {
        for (int y = 0; y < h; y += 37)
          for (int x = 0; x < w; x += 41) ASSERT_TRUE(item->Opaque(t, x, y)) << x << "," << y;
        continue;
      }
      const bool pointer = std::string(s.key) == "mousecursor";
      // The pointer's tip is its hot spot, at the tile's top-left.
      EXPECT_EQ(item->Opaque(t, 0, 0), pointer);
      EXPECT_FALSE(item->Opaque(t, w - 1, 0));
      EXPECT_FALSE(item->Opaque(t, 0, h - 1));
      EXPECT_FALSE(item->Opaque(t, w - 1, h - 1));
      // And a picture that is clear all over would be a broken render.
      bool any = false;
      for (int y = 0; y < h && !any; ++y)
        for (int x = 0; x < w && !any; ++x) any = item->Opaque(t, x, y);
      EXPECT_TRUE(any);
    }
  }
}

}  // namespace
