/*
 * Drives the options page through clicks, keys and direct handler calls and compares the globals,
 * the buttons, the sound log and the saved settings. Each test starts from a fresh OptionsPage,
 * which walks from the logo over the main menu to the page. Changes act on the globals at once,
 * except full screen, which waits for apply. Both ways of leaving the page write the settings
 * file, and a failed write keeps the page open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordsTestUtil.h"
#include "harness/Harness.h"

namespace {

using kvrec::Count;

// On the options page of a game with one player, the log cleared.
struct OptionsPage {
  // The page is reached by the same click a player makes. One Tick lets it run a frame, and only
  // then is the log cleared, so the sounds a test sees are its own.
  explicit OptionsPage(std::function<void(TForm1&)> settings = {}) : h(Options(std::move(settings))) {
    kvrec::EndLogo(h.Form());
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_TRUE(h.ClickButton(1));  // "b_opt"
    EXPECT_EQ(GameState, gsOptions);
    h.Tick();
    h.Log().Clear();
  }
  // Static because it runs in the initializer list, before the harness exists. The settings hook
  // lets a test set globals such as AddInfo before the page reads them.
  static THarnessOptions Options(std::function<void(TForm1&)> settings) {
    THarnessOptions o;
    o.PlayerNames = {"Ann"};
    o.Settings = std::move(settings);
    return o;
  }
  TForm1& F() { return h.Form(); }
  std::vector<std::string> Saved() { return kvrec::DecodedValues(h.ReadFile("Config.cfg")); }
  THarness h;
};

TEST(OptionsScreen, TogglesFollowThePlayerAtOnce) {
  OptionsPage p;
  ASSERT_TRUE(p.h.ClickButton(2));
  EXPECT_TRUE(FullScreenOption);
  // FullScreenOption is the choice on the page and AppliedFullScreen the state of the surface.
  // They may differ until apply.
  EXPECT_FALSE(AppliedFullScreen);
  EXPECT_FALSE(p.F().OmegaScreen1.FullScreen()) << "the surface switches only on apply";
  EXPECT_EQ(p.F().Buttons[2]->States[gsNormal].Image, p.F().OmegaImageList1.Find("b_on"));
  EXPECT_EQ(p.F().Buttons[2]->States[gsNormal].Pattern, 1);

  ASSERT_TRUE(p.h.ClickButton(5));
  EXPECT_FALSE(MusicOn);
  EXPECT_EQ(p.F().Buttons[5]->States[gsNormal].Image, p.F().OmegaImageList1.Find("b_off"));
  EXPECT_EQ(p.h.Log().Music.back(), "stop menumusic");
  EXPECT_EQ(p.h.Log().Sounds, (std::vector<std::string>{"check2", "check2"}));
}

TEST(OptionsScreen, VolumeStepsStopAtTheirBounds) {
  OptionsPage p;
  p.F().VolumeUpClick();
  EXPECT_EQ(SoundVolume, 6);
  // Eight steps down from 6 go past the lower bound by two and must stay at 0. With the click up
  // before them, that makes the nine "check1" sounds counted below.
  for (int i = 0; i < 8; ++i) p.F().VolumeDownClick();
  EXPECT_EQ(SoundVolume, 0);
  EXPECT_EQ(p.F().VolumeBar->Position, 0);
  EXPECT_EQ(Count(p.h.Log().Sounds, "check1"), 9) << "every click sounds, also at a bound";
  p.F().VolumeUpClick();
  EXPECT_EQ(p.F().VolumeBar->Position, 1);
}

TEST(OptionsScreen, TheBarSetsEverySoundsVolumeOnTheNextFrame) {
  OptionsPage p;
  // The range from 75 to 100 in six equal steps, rounded: step 1 is 75 + 25 / 6 = 79.17, so 79,
  // and step 3 is 87.5, so 88.
  const int expected[7] = {75, 79, 83, 88, 92, 96, 100};
  // Without a loaded sound the inner loop would check nothing and the test would pass.
  ASSERT_GT(p.F().Sound3D.Sounds.Count(), 0);
  for (int step = 0; step <= 6; ++step) {
    // Moves the bar without its click handlers, so the frame itself has to read the position and
    // pass it on.
    p.F().VolumeBar->Position = step;
    p.h.Tick();
    EXPECT_EQ(SoundVolume, step);
    for (int i = 0; i < p.F().Sound3D.Sounds.Count(); ++i)
      EXPECT_EQ(p.F().Sound3D.Sounds.Items(i)->Volume, expected[step]) << step;
  }
}

TEST(OptionsScreen, ApplySwitchesTheSurfaceOnlyWhenTheChoiceChanged) {
  {
    OptionsPage p;
    p.h.ClickButton(2);
    // The second click takes the choice back to what is applied, so button 0 has nothing to
    // switch.
    p.h.ClickButton(2);
    p.h.ClickButton(0);
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(p.F().OmegaScreen1.FullScreen());
    EXPECT_FALSE(AppliedFullScreen);
  }
  {
    OptionsPage p;
    p.h.ClickButton(2);
    p.F().VolumeBar->Position = 2;
    p.h.ClickButton(0);
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_TRUE(p.F().OmegaScreen1.FullScreen());
    EXPECT_TRUE(AppliedFullScreen);
    EXPECT_EQ(SoundVolume, 2);
    // Of the saved values, 0 is full screen, 1 the music, 2 the volume and 3 the additional text.
    const auto saved = p.Saved();
    EXPECT_NE(saved[0], "false");
    EXPECT_EQ(saved[2], "2");
  }
}

TEST(OptionsScreen, CancelAndEscTakeTheChangesBack) {
  for (const bool esc : {false, true}) {
    // The text is set before the page opens, since it is the state at opening that cancel brings
    // back.
    OptionsPage p([](TForm1&) { AddInfo = "old"; });
    p.h.ClickButton(2);
    p.h.ClickButton(5);  // music off
    p.F().VolumeDownClick();
    p.F().PageEdit->Text = "new text";
    p.h.Tick();
    if (esc) {
      p.h.Key(vk::Escape);
      p.h.Tick();
    } else {
      p.h.ClickButton(1);
    }
    EXPECT_EQ(GameState, gsMainMenu);
    EXPECT_FALSE(FullScreenOption);
    EXPECT_FALSE(p.F().OmegaScreen1.FullScreen());
    EXPECT_TRUE(MusicOn);
    EXPECT_EQ(p.h.Log().Music.back(), "play menumusic") << "the music comes back";
    // VolumeDownClick took the volume from 6 to 5. Memory returns to 6, while the file checked
    // below holds 5.
    EXPECT_EQ(SoundVolume, 6);
    EXPECT_EQ(AddInfo, "old");
    // Only the Esc key plays "back"; the click on button 1 does not.
    EXPECT_EQ(Count(p.h.Log().Sounds, "back"), esc ? 1 : 0);
    // The file holds the values as they stood on the page.
    const auto saved = p.Saved();
    EXPECT_NE(saved[0], "false");
    EXPECT_EQ(saved[1], "false");
    EXPECT_EQ(saved[2], "5");
    EXPECT_EQ(saved[3], "new text");
  }
}

TEST(OptionsScreen, TheEditTakesTwelveCharactersAndDropsTrailingPercent) {
  OptionsPage p([](TForm1&) { AddInfo = "50"; });
  EXPECT_EQ(p.F().PageEdit->Text, "50");
  // Backspace acts before the edit was ever clicked.
  p.h.Key(vk::Back);
  p.h.Tick();
  EXPECT_EQ(p.F().PageEdit->Text, "5");
  EXPECT_EQ(p.F().PageEdit->Caret, ".") << "no blink until clicked";
  p.h.Click(p.F().PageEdit->Left + 5, p.F().PageEdit->Top + 5);
  EXPECT_TRUE(p.F().EditActive);
  p.h.Type("abcdefghijklmnop");
  // The "5" left in the edit counts towards the twelve, so only eleven of the sixteen typed
  // letters fit.
  EXPECT_EQ(p.F().PageEdit->Text, "5abcdefghijk");
  p.h.ClickButton(0);
  EXPECT_EQ(AddInfo, "5abcdefghijk");

  // A stored text ending in "%" comes without it.
  AddInfo = "50%%";
  // Opens the page again from the main menu, which is when the trailing "%" signs are dropped from
  // both the edit and AddInfo.
  p.F().MainOptionsClick();
  EXPECT_EQ(p.F().PageEdit->Text, "50");
  EXPECT_EQ(AddInfo, "50");
  p.h.Key(vk::Back);
  p.h.Key(vk::Back);
  p.h.Tick();
  p.h.Key(vk::Back);
  p.h.Tick();
  EXPECT_EQ(p.F().PageEdit->Text, "") << "Backspace on an empty text does nothing";
}

TEST(OptionsScreen, AFailedSaveKeepsThePageOpen) {
  OptionsPage p;
  // A directory of this name stands in the way of the save and makes it fail without touching
  // Config.cfg itself.
  std::filesystem::create_directory("Config.cfg.tmp");
  const std::string before = p.h.ReadFile("Config.cfg");
  // Cancel saves too, so a failed write holds the page here just as it would on apply.
  p.h.ClickButton(1);
  EXPECT_EQ(GameState, gsOptions);
  ASSERT_FALSE(p.h.Log().Boxes.empty());
  EXPECT_NE(p.h.Log().Boxes.back().Text.find("Config.cfg"), std::string::npos);
  EXPECT_EQ(p.h.ReadFile("Config.cfg"), before);
  std::filesystem::remove("Config.cfg.tmp");
  // With the directory gone, the same click saves and leaves, so the failure left nothing behind
  // that blocks a second try.
  p.h.ClickButton(1);
  EXPECT_EQ(GameState, gsMainMenu);
}

}  // namespace
