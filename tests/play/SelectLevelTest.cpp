// The level-group page: its buttons, the locks by the player's open groups, and the way
// into a new game.
#include <gtest/gtest.h>

#include "PlayTestUtil.h"
#include "harness/Fixture.h"
#include "harness/TestImages.h"
#include "world/Decorations.h"

using namespace kvplay;

namespace {
// On the group page, before its first frame.
void OpenGroupPage(THarness& h) {
  h.SkipLogo();
  h.MouseMove(790, 590);
  ASSERT_TRUE(h.ClickButton(0));
  ASSERT_EQ(GameState, gsSelectLevel);
}

uint32_t Argb(kvtest::Rgba c) {
  return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}
}  // namespace

TEST(SelectLevel, PageHoldsTheBackButtonAndNineGroups) {
  THarness h(Game({}));
  OpenGroupPage(h);
  TForm1& f = h.Form();
  ASSERT_NE(f.GuiList, nullptr);
  EXPECT_EQ(f.GuiList->Name, "GUI2");
  EXPECT_EQ(f.GuiList->Count(), 10);
  const struct {
    const char* picture;
    int left, top;
  } expected[] = {{"b_back2", 352, 550}, {"b1", 86, 101},  {"b2", 317, 101}, {"b3", 545, 101},
                  {"b4", 86, 249},       {"b5", 317, 249}, {"b6", 545, 249}, {"b7", 86, 403},
                  {"b8", 317, 403},      {"b9", 545, 403}};
  for (int i = 0; i < 10; ++i) {
    TOmegaButton* b = f.Buttons[i];
    ASSERT_NE(b, nullptr);
    TImageListItem* picture = f.OmegaImageList1.Find(expected[i].picture);
    ASSERT_NE(picture, nullptr) << expected[i].picture;
    EXPECT_EQ(b->States[gsNormal].Image, picture) << i;
    EXPECT_EQ(b->States[gsOver].Pattern, 1) << i;
    EXPECT_EQ(b->Left, expected[i].left) << i;
    EXPECT_EQ(b->Top, expected[i].top) << i;
    EXPECT_EQ(b->Width, picture->TileWidth()) << i;
    EXPECT_TRUE(b->Active()) << i;  // until the first frame sets the locks
  }
  for (TMenuLight* light : f.MenuLights) {
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->Visible);
    EXPECT_TRUE(light->FActive);
  }
}

TEST(SelectLevel, GroupsOpenSetsTheLocks) {
  for (int groups : {1, 2, 5, 9, 10}) {
    THarness h(Game({}, groups));
    OpenGroupPage(h);
    h.Tick();
    TForm1& f = h.Form();
    EXPECT_TRUE(f.Buttons[0]->Active());
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(f.Buttons[k]->Active(), k <= groups) << groups << " " << k;
    // A click on a locked group does nothing.
    if (groups < 9) {
      TOmegaButton* locked = f.Buttons[9];
      h.Click(locked->Left + locked->Width / 2, locked->Top + locked->Height / 2);
      h.Tick();
      EXPECT_EQ(GameState, gsSelectLevel) << groups;
    }
  }
}

TEST(SelectLevel, FirstFrameDrawsTheLockedPicturesOverTheNormalOnes) {
  // "b2" with an olive normal tile and a see-through locked tile: on the first frame the GUI
  // still draws the olive button under the lock; from the second only the page shows there.
  const kvtest::Rgba olive{120, 140, 30, 255};
  std::vector<TImageListEntry> menu = kvfix::MenuPictures();
  for (TImageListEntry& e : menu)
    if (e.Key == "b2") e = kvtest::Picture("b2", 166, 130, 3, {olive, kvtest::kGreen, kvtest::kClear});
  const std::vector<uint8_t> bytes = kvtest::ImageListBytes(menu);
  THarnessOptions o = Game({});
  o.Files.emplace_back("Data/data1.oil", std::string(bytes.begin(), bytes.end()));
  o.CaptureFrames = true;
  THarness h(o);
  OpenGroupPage(h);
  h.Tick();
  const int x = 317 + 83, y = 101 + 65;
  EXPECT_EQ(h.Pixel(x, y), Argb(olive));
  h.Tick();
  EXPECT_EQ(h.Pixel(x, y), Argb(kvtest::TileColour(0)));  // "scr_select" pattern 0
  h.Tick();
  EXPECT_EQ(h.Pixel(x, y), Argb(kvtest::TileColour(0)));
}

TEST(SelectLevel, EscAndBackReturnToTheMenu) {
  for (bool esc : {true, false}) {
    THarness h(Game({}));
    OpenGroupPage(h);
    h.Tick(3);
    TForm1& f = h.Form();
    h.Log().Sounds.clear();
    const uint64_t frames = f.OmegaScreen1.PresentedFrames();
    if (esc) {
      h.Key(vk::Escape);
      h.Tick();
      EXPECT_EQ(f.OmegaScreen1.PresentedFrames(), frames);  // that tick draws nothing
    } else {
      ASSERT_TRUE(h.ClickButton(0));
    }
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_EQ(h.Log().Sounds, (std::vector<std::string>{esc ? "back" : "check1"}));
    for (TMenuLight* light : f.MenuLights) EXPECT_TRUE(light->Visible);
  }
}

TEST(SelectLevel, AGroupStartsAFreshGameAtItsFirstLevel) {
  THarness h(Game({{10, FarCoin()}}, 4));
  OpenGroupPage(h);
  h.Tick();
  TForm1& f = h.Form();
  Score = 500;
  Lives = 1;
  h.Log().Sounds.clear();
  ASSERT_TRUE(h.ClickButton(4));
  EXPECT_EQ(GameState, gsLevelIntro);
  EXPECT_EQ(CurrentLevel, 10);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(h.Log().Sounds, (std::vector<std::string>{"check1"}));
  EXPECT_EQ(f.GuiList, nullptr);
  EXPECT_EQ(CountNamed(f, "menulight"), 0);
  EXPECT_EQ(f.MenuLights[0], nullptr);
  PassIntro(h);
  EXPECT_EQ(f.BonusTotal, 1);  // data10.vdata was loaded
}

TEST(SelectLevel, ALockedGroupCannotBeStartedBeforeThePageFirstDraws) {
  // The menu's "b_stgame" and group 3's button overlap: two clicks that reach the game in
  // one tick land on the new page before its first frame has locked anything.
  THarness h(Game({{1, FarCoin()}, {7, FarCoin()}}));
  h.SkipLogo();
  ASSERT_EQ(GameState, gsMainMenu);
  h.Log().Sounds.clear();
  h.Click(600, 170);
  ASSERT_EQ(GameState, gsSelectLevel);
  h.Click(600, 170);
  EXPECT_EQ(GameState, gsSelectLevel);
  EXPECT_EQ(h.Log().Sounds, (std::vector<std::string>{"check1"}));  // the menu's click only
  h.Tick();
  EXPECT_FALSE(h.Form().Buttons[3]->Active());
  // Group 1 is always open, also before the first frame.
  THarness g(Game({{1, FarCoin()}}));
  OpenGroupPage(g);  // no frame yet
  ASSERT_TRUE(g.ClickButton(1));
  EXPECT_EQ(GameState, gsLevelIntro);
  EXPECT_EQ(CurrentLevel, 1);
}

TEST(SelectLevel, BeforeTheFirstFrameOnlyTheOpenGroupsStart) {
  // The buttons are all still active then: the click alone must hold the line between the
  // last open group and the next one.
  for (int groups : {1, 4, 8}) {
    SCOPED_TRACE(groups);
    const int first = 3 * groups - 2;
    {
      THarness h(Game({{first, FarCoin()}, {first + 3, FarCoin()}}, groups));
      OpenGroupPage(h);
      h.Log().Sounds.clear();
      const int level = CurrentLevel;
      ASSERT_TRUE(h.ClickButton(groups + 1));
      EXPECT_EQ(GameState, gsSelectLevel);
      EXPECT_EQ(CurrentLevel, level);
      EXPECT_NE(h.Form().GuiList, nullptr);
      EXPECT_TRUE(h.Log().Sounds.empty());
      EXPECT_EQ(CountNamed(h.Form(), "menulight"), 2);
    }
    {
      THarness h(Game({{first, FarCoin()}}, groups));
      OpenGroupPage(h);
      h.Log().Sounds.clear();
      ASSERT_TRUE(h.ClickButton(groups));
      EXPECT_EQ(GameState, gsLevelIntro);
      EXPECT_EQ(CurrentLevel, first);
      EXPECT_EQ(h.Log().Sounds, (std::vector<std::string>{"check1"}));
    }
  }
}
