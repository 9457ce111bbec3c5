// The help pages' little state machine, the exit question and the shutdown.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

namespace {
// With a profile present the logo leads to the main menu; with none it would lead to the name
// entry page, and the button numbers used below would mean something else.
THarnessOptions WithPlayer() {
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  return o;
}

// What a player can tell about the help page at one moment, kept as plain values so a table row
// can hold the expected view.
struct THelpView {
  int page;
  std::string picture;
  bool icons;
};

// Finds the picture by comparing the page's image with each of the three known ones; the name
// stays empty if none matches, which fails any comparison with a real key.
THelpView View(TForm1& f) {
  std::string picture;
  for (const char* key : {"scr_help", "scr_help2", "scr_help3"})
    if (f.MenuScreen->Image == f.OmegaImageList1.Find(key)) picture = key;
  // Both flags start true and each icon clears one of them, so after the loop exactly one is left
  // if the icons agree. A mixed set clears both and trips the check below.
  bool shown = true, hidden = true;
  for (THelpButton* icon : f.HelpButtons) {
    shown = shown && icon->Visible;
    hidden = hidden && !icon->Visible;
  }
  EXPECT_TRUE(shown || hidden) << "the four icons differ";
  return {f.HelpPage, picture, shown};
}
}  // namespace

TEST(Help, EnteringBuildsPageOneWithHiddenIcons) {
  THarness h(WithPlayer());
  h.SkipLogo();
  ASSERT_TRUE(h.ClickButton(3));
  ASSERT_EQ(GameState, gsHelp);
  TForm1& f = h.Form();
  ASSERT_NE(f.MenuScreen, nullptr);
  EXPECT_EQ(f.MenuScreen->Name, "scr_Help");
  EXPECT_EQ(f.MenuScreen->X, 143);
  EXPECT_EQ(f.MenuScreen->Y, 130);
  EXPECT_EQ(f.MenuScreen->Z(), 20);
  // Back, next and previous, which are buttons 0, 1 and 2 in the cases below.
  EXPECT_EQ(f.GuiList->Count(), 3);
  const struct {
    double cx, cy;
    const char* picture;
  } icons[] = {{241, 265, "bm_arrows"}, {353, 265, "bm_words"}, {301, 363, "bm_esc"}, {301, 325, "bm_enter"}};
  for (int i = 0; i < 4; ++i) {
    THelpButton* icon = f.HelpButtons[i];
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Image, f.OmegaImageList1.Find(icons[i].picture));
    // The table gives centres, so the expected places hold whatever size the icon pictures have.
    EXPECT_FLOAT_EQ(icon->X + icon->Width / 2.0f, icons[i].cx) << i;
    EXPECT_FLOAT_EQ(icon->Y + icon->Height / 2.0f, icons[i].cy) << i;
    EXPECT_EQ(icon->Z(), 55);
    EXPECT_FALSE(icon->Visible);
  }
  const THelpView v = View(f);
  EXPECT_EQ(v.page, 1);
  EXPECT_EQ(v.picture, "scr_help");
}

TEST(Help, NextAndPreviousWalkThePages) {
  // Each row: the button pressed (1 next, 2 previous), then what shows.
  const struct {
    int button;
    THelpView after;
  } walk[] = {
      {2, {1, "scr_help", false}},  // previous on page 1 stays
      {1, {2, "scr_help2", true}},  {1, {3, "scr_help3", false}},
      {1, {3, "scr_help3", false}},  // next on page 3 stays
      {2, {2, "scr_help2", true}},  {2, {1, "scr_help", false}},
  };
  THarness h(WithPlayer());
  h.SkipLogo();
  h.Form().MainHelpClick();
  // Opening the page may log sounds of its own; clearing here leaves one entry for each press in
  // the walk.
  h.Log().Sounds.clear();
  for (size_t i = 0; i < std::size(walk); ++i) {
    ASSERT_TRUE(h.ClickButton(walk[i].button));
    h.Tick();
    const THelpView v = View(h.Form());
    EXPECT_EQ(v.page, walk[i].after.page) << "step " << i;
    EXPECT_EQ(v.picture, walk[i].after.picture) << "step " << i;
    EXPECT_EQ(v.icons, walk[i].after.icons) << "step " << i;
  }
  // Every press sounds, even when the page stays.
  EXPECT_EQ(h.Log().Sounds, std::vector<std::string>(std::size(walk), "check1"));
  EXPECT_EQ(GameState, gsHelp);
}

// Goes to page 3 first, so that a page number surviving the round trip through the menu would show
// as a wrong picture on reopening.
TEST(Help, LeavingFreesThePageAndReopeningStartsOnPageOne) {
  THarness h(WithPlayer());
  h.SkipLogo();
  TForm1& f = h.Form();
  const int menuSprites = f.OmegaSprite1.Count();
  f.MainHelpClick();
  f.HelpNextClick();
  f.HelpNextClick();
  ASSERT_EQ(f.HelpPage, 3);
  h.Log().Sounds.clear();
  ASSERT_TRUE(h.ClickButton(0));  // back
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(h.Log().Sounds, std::vector<std::string>{"check1"});
  int helpSprites = 0;
  // Sprites are looked up by name because the total alone can't prove the page is gone: new
  // bubbles may arrive while it is being left.
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
    const std::string& n = f.OmegaSprite1.Items(i)->Name;
    helpSprites += n == "help_button" || n == "scr_Help";
  }
  EXPECT_EQ(helpSprites, 0);
  EXPECT_LE(f.OmegaSprite1.Count(), menuSprites + 3);  // at most a few new pointer bubbles
  f.MainHelpClick();
  const THelpView v = View(f);
  EXPECT_EQ(v.page, 1);
  EXPECT_EQ(v.picture, "scr_help");
  EXPECT_FALSE(v.icons);
}

// Esc and the back button both end on the menu, but Esc logs "back" where the button logs
// "check1". The log is cleared after the five ticks, so only the key's own sound remains.
TEST(Help, EscReturnsWithTheBackSound) {
  THarness h(WithPlayer());
  h.SkipLogo();
  h.Form().MainHelpClick();
  h.Tick(5);
  h.Log().Sounds.clear();
  h.Key(vk::Escape);
  h.Tick();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(h.Log().Sounds, std::vector<std::string>{"back"});
}

// An icon changes picture on its tenth move. Entering counts as move 1, eight ticks bring it to 9
// with the picture unchanged, and the ninth tick makes the tenth. The remainder by 8 covers a
// start on the last pattern, where 7 goes back to 0.
TEST(Help, IconsAnimateWhileHidden) {
  THarness h(WithPlayer());
  h.SkipLogo();
  h.Form().MainHelpClick();
  THelpButton* icon = h.Form().HelpButtons[0];
  ASSERT_FALSE(icon->Visible);
  // The enter handler's own move pass was the first move; nine more make ten.
  const int start = icon->PatternIndex;
  h.Tick(8);
  EXPECT_EQ(icon->PatternIndex, start);
  h.Tick();
  EXPECT_EQ(icon->PatternIndex, (start + 1) % 8);
}

TEST(ExitQuestion, NoAndEscReturnToTheMenu) {
  const struct {
    bool useEsc;
    const char* sound;
  } cases[] = {{false, "check1"}, {true, "back"}};
  for (const auto& c : cases) {
    // A new harness for each way out, so the second case also starts from the menu with a clean
    // log.
    THarness h(WithPlayer());
    h.SkipLogo();
    h.Key(vk::Escape);
    h.Tick();
    ASSERT_EQ(GameState, gsExitGame);
    TForm1& f = h.Form();
    ASSERT_NE(f.MenuScreen, nullptr);
    EXPECT_EQ(f.MenuScreen->Name, "exitthegame");
    EXPECT_EQ(f.MenuScreen->Image, f.OmegaImageList1.Find("scr_ExitTheGame"));
    EXPECT_EQ(f.Buttons[0]->Left, 251);
    EXPECT_EQ(f.Buttons[1]->Left, 433);
    h.Log().Sounds.clear();
    if (c.useEsc) {
      h.Key(vk::Escape);
      h.Tick();
    } else {
      // Button 1 is No; button 0, which really ends the game, has its own case below.
      ASSERT_TRUE(h.ClickButton(1));
    }
    EXPECT_EQ(GameState, gsMainMenu) << c.sound;
    EXPECT_EQ(h.Log().Sounds, std::vector<std::string>{c.sound});
    int pages = 0;
    for (int i = 0; i < f.OmegaSprite1.Count(); ++i) pages += f.OmegaSprite1.Items(i)->Name == "exitthegame";
    EXPECT_EQ(pages, 0);
  }
}

// Shutdown has two stages: the click on Yes stops the timer, the GUI and the sprites, and
// destroying the form finishes the rest. The checks before Destroy look at a form that is closing
// but still exists, so its members can still be read.
TEST(ExitQuestion, YesShutsEverythingDownSilently) {
  THarnessOptions o = WithPlayer();
  o.Files = {{"play.url", "[InternetShortcut]\nURL=https://example.org/\n"}};
  THarness h(o);
  h.SkipLogo();
  h.Key(vk::Escape);
  h.Tick();
  h.Log().Sounds.clear();
  h.Log().Music.clear();
  ASSERT_TRUE(h.ClickButton(0));
  TForm1& f = h.Form();
  EXPECT_TRUE(h.Log().Sounds.empty());
  EXPECT_TRUE(f.OmegaTimer1.Released());
  EXPECT_FALSE(f.OmegaGUI1.Activated());
  EXPECT_EQ(f.OmegaSprite1.Count(), 0);
  EXPECT_TRUE(f.Closing());
  // Tick answers how many ticks really ran, so 0 out of the 5 asked for shows that the released
  // timer stays stopped.
  EXPECT_EQ(h.Tick(5), 0);  // no further tick runs
  // Clicks no longer reach any page.
  h.Click(300, 380);
  EXPECT_TRUE(h.Log().Boxes.empty());

  // Cleared only now, so the single entry expected at the end must come from the destruction and
  // not from the click.
  h.Log().Opened.clear();
  h.Destroy();
  // The music log was cleared before the click, so this list covers both stages. Each track is
  // started and then unloaded, and the order is part of the expectation.
  EXPECT_EQ(h.Log().Music,
            (std::vector<std::string>{"play losemusic", "unload losemusic", "play gamemusic",
                                      "unload gamemusic", "play menumusic", "unload menumusic"}));
  EXPECT_EQ(h.Log().Opened.size(), 1u);
}

// The counterpart of the case above: with no play.url in the folder the same destruction must
// leave the log of opened files empty.
TEST(ExitQuestion, ShutdownWithoutALinkFileOpensNothing) {
  THarness h(WithPlayer());
  h.Tick(3);
  h.Log().Opened.clear();
  h.Destroy();
  EXPECT_TRUE(h.Log().Opened.empty());
}
