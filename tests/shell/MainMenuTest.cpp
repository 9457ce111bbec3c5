// The main menu: its page, its buttons and Esc, and the menu lights' lifecycle.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/Harness.h"
#include "world/Decorations.h"

namespace {
// The name matters little to most cases; what counts is that one profile exists, since the logo
// then ends on the main menu.
THarnessOptions WithPlayer(const std::string& name = "Ann") {
  THarnessOptions o;
  o.PlayerNames = {name};
  return o;
}
}  // namespace

TEST(MainMenu, PageHasEightButtonsInBuildOrder) {
  THarness h(WithPlayer());
  h.SkipLogo();
  ASSERT_EQ(GameState, gsMainMenu);
  TForm1& f = h.Form();
  ASSERT_NE(f.GuiList, nullptr);
  EXPECT_EQ(f.GuiList->Name, "GUI2");
  EXPECT_EQ(f.GuiList->Count(), 8);
  // Rows follow the button index, not the order on screen: index 2 sits at top 280, below index 3
  // at 237. Handlers and clicks go by index, so sorting this table by position would pair pictures
  // with the wrong buttons.
  const struct {
    const char* picture;
    int left, top, w, h;
  } expected[] = {{"b_stgame", 530, 151, 220, 38}, {"b_opt", 530, 194, 220, 38},
                  {"b_hiscr", 530, 280, 220, 38},  {"b_help", 530, 237, 220, 38},
                  {"b_visit", 530, 323, 220, 38},  {"b_exit", 530, 366, 220, 38},
                  {"b_logo", 550, 450, 200, 120},  {"b_presshere", 76, 556, 216, 40}};
  for (int i = 0; i < 8; ++i) {
    TOmegaButton* b = f.Buttons[i];
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->States[gsNormal].Image, f.OmegaImageList1.Find(expected[i].picture)) << i;
    EXPECT_EQ(b->States[gsNormal].Pattern, 0);
    EXPECT_EQ(b->States[gsOver].Pattern, 1);
    // No picture of its own for the pressed state, so only the normal and over states carry a
    // pattern here.
    EXPECT_EQ(b->States[gsPressed].Image, nullptr);
    EXPECT_EQ(b->Left, expected[i].left) << i;
    EXPECT_EQ(b->Top, expected[i].top) << i;
    EXPECT_EQ(b->Width, expected[i].w) << i;
    EXPECT_EQ(b->Height, expected[i].h) << i;
    EXPECT_TRUE(b->Caption.empty());
    EXPECT_TRUE(b->Active());
  }
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 3);
}

TEST(MainMenu, EveryEntryResetsTheGameCounters) {
  THarness h(WithPlayer());
  h.SkipLogo();
  h.Form().MainHelpClick();
  // Values a game in progress could leave behind, each different from its starting value, so a
  // counter that entry forgets to reset can't pass by luck.
  CurrentLevel = 14;
  Score = 990;
  Lives = 1;
  h.Form().HelpBackClick();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 3);
}

// One row per button: the page it leads to, the sounds the click must begin with, and whether it
// writes the settings file. Only the exit button saves; the two that stay on the menu, 4 and 6,
// make no sound.
TEST(MainMenu, ButtonsLeadToTheirPagesWithTheirSounds) {
  const struct {
    int button;
    TGameState to;
    std::vector<std::string> sounds;
    bool saves;
  } cases[] = {
      {0, gsSelectLevel, {"check1"}, false},
      {1, gsOptions, {"check1"}, false},
      {2, gsHighScores, {"check1"}, false},
      {3, gsHelp, {"check1"}, false},
      {4, gsMainMenu, {}, false},
      {5, gsExitGame, {"check1"}, true},
      {6, gsMainMenu, {}, false},
      {7, gsChoosePlayer, {"check1"}, false},
  };
  for (const auto& c : cases) {
    THarness h(WithPlayer());
    h.SkipLogo();
    // The harness has already written a settings file for its profile. Removing it turns the
    // file's later existence into proof that the click saved.
    std::filesystem::remove("Config.cfg");
    h.Log().Sounds.clear();
    ASSERT_TRUE(h.ClickButton(c.button)) << c.button;
    EXPECT_EQ(int(GameState), int(c.to)) << c.button;
    // Later screens may play sounds of their own on entry; the click's come first.
    ASSERT_GE(h.Log().Sounds.size(), c.sounds.size()) << c.button;
    // Compares only the first entries, as many as the row lists; a row with no sounds therefore
    // accepts whatever was logged.
    EXPECT_EQ(std::vector<std::string>(h.Log().Sounds.begin(), h.Log().Sounds.begin() + c.sounds.size()),
              c.sounds)
        << c.button;
    EXPECT_EQ(std::filesystem::exists("Config.cfg"), c.saves) << c.button;
    h.Tick(3);
    EXPECT_TRUE(h.Log().Boxes.empty()) << c.button;
  }
}

// Buttons 4 and 6 share one effect, so two clicks must log two openings, without a sound and
// without leaving the page.
TEST(MainMenu, VisitButtonsOpenTheLinkFileAndStay) {
  THarnessOptions o = WithPlayer();
  o.Files = {{"play.url", "[InternetShortcut]\nURL=https://example.org/more\n"}};
  THarness h(o);
  h.SkipLogo();
  h.Log().Opened.clear();
  ASSERT_TRUE(h.ClickButton(4));
  ASSERT_TRUE(h.ClickButton(6));
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(h.Log().Opened.size(), 2u);
  EXPECT_TRUE(h.Log().Sounds.empty());
}

TEST(MainMenu, EscAsksWithoutSavingAndDrawsNothingThatTick) {
  THarness h(WithPlayer());
  h.SkipLogo();
  std::filesystem::remove("Config.cfg");
  h.Form().OmegaScreen1.CaptureFrames = true;
  // One ordinary tick goes by before the count is taken, so the number compared below belongs to a
  // menu that has been running.
  h.Tick();
  const uint64_t frames = h.Form().OmegaScreen1.PresentedFrames();
  h.Key(vk::Escape);
  h.Tick();
  // The tick that handles Esc changes the page and presents no frame, so the count must stand
  // still across it.
  EXPECT_EQ(h.Form().OmegaScreen1.PresentedFrames(), frames);
  EXPECT_EQ(GameState, gsExitGame);
  EXPECT_EQ(h.Log().Sounds, std::vector<std::string>{"back"});
  EXPECT_FALSE(std::filesystem::exists("Config.cfg"));
  // The release flag must be used up by this tick; left set, it would count as a second Esc on the
  // question page, where Esc leads straight back to the menu.
  EXPECT_FALSE(KeysReleased[vk::Escape]);
}

// The exit button saves before it changes the page. When the save fails the page stays, one
// message box appears and the click sound is missing, so the player can try again.
TEST(MainMenu, AFailedSaveKeepsTheMenuAndShowsTheError) {
  THarness h(WithPlayer());
  h.SkipLogo();
  // A folder where the settings file should go: writing it must fail.
  std::filesystem::remove("Config.cfg");
  std::filesystem::create_directory("Config.cfg");
  h.Log().Sounds.clear();
  ASSERT_TRUE(h.ClickButton(5));
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(h.Log().Boxes.size(), 1u);
  EXPECT_TRUE(h.Log().Sounds.empty());
  h.Tick(2);
  EXPECT_EQ(GameState, gsMainMenu);
  // Esc still reaches the question: it does not save.
  h.Key(vk::Escape);
  h.Tick();
  EXPECT_EQ(GameState, gsExitGame);
}

TEST(MainMenu, GreetingNamesTheCurrentPlayer) {
  // The empty name is the edge case: the greeting must still be drawn with nothing to insert.
  for (const std::string name : {"Ann", ""}) {
    THarnessOptions o;
    // Puts the profile straight into the form, which allows an empty name. The lambda copies the
    // name, so it doesn't depend on the loop variable.
    o.Settings = [name](TForm1& f) {
      f.Players[0] = {name, 1};
      f.PlayerCount = 1;
    };
    o.CaptureFrames = true;
    THarness h(o);
    h.SkipLogo();
    ASSERT_EQ(GameState, gsMainMenu);
    EXPECT_EQ(PlayerName, name);
    // The greeting draws in pale yellow around x 184, y 511..535; nothing else there is yellow.
    h.Tick();
    int yellow = 0;
    for (int y = 505; y < 545; ++y)
      for (int x = 100; x < 270; ++x) {
        const uint32_t p = h.Pixel(x, y);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Red and green high with blue clearly lower means yellow. White, with 255 in all three,
        // is turned away by the blue limit of 170.
        yellow += r > 200 && g > 200 && b < 170;
      }
    EXPECT_GT(yellow, 20) << "'" << name << "'";
  }
}

// Lights belong to the menu family and outlive its pages: opening help or the exit question only
// clears FActive, which holds Alpha where it is while the light stays visible. Coming back sets it
// again on the same two objects, so the pointers taken here remain valid throughout.
TEST(MainMenu, LightsPulseOnTheMenuAndFreezeOnHelpAndExit) {
  THarness h(WithPlayer());
  h.SkipLogo();
  TForm1& f = h.Form();
  TMenuLight* a = f.MenuLights[0];
  TMenuLight* b = f.MenuLights[1];
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Z(), 15);
  EXPECT_EQ(a->Name, "menulight");
  EXPECT_TRUE(a->FActive && a->Visible && b->FActive && b->Visible);
  const int before = a->Alpha;
  h.Tick(3);
  EXPECT_NE(a->Alpha, before);  // a light never rests for three frames while it pulses

  for (void (TForm1::*open)() : {&TForm1::MainHelpClick, &TForm1::MainExitClick}) {
    (f.*open)();
    EXPECT_FALSE(a->FActive);
    EXPECT_FALSE(b->FActive);
    // Read after the page has opened, since the lights may still change up to that moment; the 40
    // ticks then must not move them.
    const int alphaA = a->Alpha, alphaB = b->Alpha;
    h.Tick(40);
    EXPECT_EQ(a->Alpha, alphaA);
    EXPECT_EQ(b->Alpha, alphaB);
    EXPECT_TRUE(a->Visible && b->Visible);
    // Esc leads back from both pages, so the second round starts from the menu just as the first
    // did.
    h.Key(vk::Escape);
    h.Tick();
    ASSERT_EQ(GameState, gsMainMenu);
    EXPECT_TRUE(a->FActive && b->FActive);
    // The same two lights live on: no page made new ones.
    EXPECT_EQ(f.MenuLights[0], a);
    EXPECT_EQ(f.MenuLights[1], b);
  }
}
