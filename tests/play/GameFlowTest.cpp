// A game from the group page to the end: intro, play, level complete, the next level,
// game over and the end of all levels, with the groups opened on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PlayTestUtil.h"
#include "records/Config.h"
#include "shell/ScreenSprites.h"
#include "world/GameClasses.h"

using namespace kvplay;

namespace {
int CountSound(THarness& h, const std::string& key) {
  return static_cast<int>(std::count(h.Log().Sounds.begin(), h.Log().Sounds.end(), key));
}
}  // namespace

TEST(GameFlow, IntroPlayLevelCompleteAndTheNextIntro) {
  THarness h(Game({{1, CoinsAtStart()}, {2, FarCoin()}}));
  StartGroup(h, 1);
  TForm1& f = h.Form();
  EXPECT_EQ(CurrentLevel, 1);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(Score, 0);
  EXPECT_FALSE(f.GameImagesPending);
  EXPECT_NE(f.GameImageList.Find("background"), nullptr);

  // "begin" on the 131st tick, the level number from the 132nd.
  h.Log().Sounds.clear();
  h.Tick(130);
  EXPECT_EQ(CountSound(h, "begin"), 0);
  h.Tick();
  EXPECT_EQ(CountSound(h, "begin"), 1);
  h.Tick(268);
  EXPECT_EQ(GameState, gsLevelIntro);
  h.Tick();
  ASSERT_EQ(GameState, gsPlaying);
  ASSERT_NE(f.Player, nullptr);
  EXPECT_FALSE(GameCursor->Visible);
  EXPECT_EQ(f.BonusTotal, 2);
  EXPECT_EQ(CountNamed(f, "panel"), 1);

  // Both coins lie on the diver's start: taken as soon as the diver has its outline
  // (its first step, which comes after the coins'), 30 points each.
  for (int i = 0; i < 3 && f.BonusTaken < 2; ++i) h.Tick();
  EXPECT_EQ(f.BonusTaken, 2);
  EXPECT_EQ(Score, 60);
  EXPECT_EQ(CountNamed(f, "bonusstar"), 62);
  EXPECT_EQ(GameState, gsPlaying);

  // The next tick sees the level done and lays the panel over it.
  h.Log().Sounds.clear();
  h.Tick();
  ASSERT_EQ(GameState, gsLevelComplete);
  EXPECT_TRUE(f.LevelDone);
  EXPECT_EQ(f.Player->PatternIndex, 0);
  EXPECT_EQ(CountSound(h, "levcompl"), 1);
  EXPECT_EQ(CountNamed(f, "levelcompl"), 1);
  EXPECT_EQ(CountNamed(f, "player"), 1);  // the level lives on under the panel

  h.Tick(299);
  EXPECT_EQ(CountNamed(f, "levelcompl"), 1);
  h.Tick();  // the 300th frame: the panel goes, the state stays one more tick
  EXPECT_EQ(GameState, gsLevelComplete);
  EXPECT_EQ(CountNamed(f, "levelcompl"), 0);
  EXPECT_EQ(CurrentLevel, 1);
  h.Tick();  // the 301st: the next level's intro
  EXPECT_EQ(GameState, gsLevelIntro);
  EXPECT_EQ(CurrentLevel, 2);
  EXPECT_EQ(Score, 60);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(f.Player, nullptr);
  ASSERT_EQ(f.OmegaSprite1.Count(), 1);  // only the pointer is left
  EXPECT_EQ(f.OmegaSprite1.Items(0), static_cast<TSprite*>(GameCursor));

  PassIntro(h);
  EXPECT_EQ(f.BonusTotal, 1);
  EXPECT_EQ(f.BonusTaken, 0);
}

TEST(GameFlow, GameMusicOnlyWhileMusicIsOn) {
  for (bool music : {true, false}) {
    THarnessOptions o = Game({{1, FarCoin()}});
    o.Settings = [music](TForm1&) { MusicOn = music; };
    THarness h(o);
    StartGroup(h, 1);
    const std::vector<std::string> expected =
        music ? std::vector<std::string>{"play menumusic", "stop menumusic", "play gamemusic"}
              : std::vector<std::string>{"play menumusic", "stop menumusic"};
    EXPECT_EQ(h.Log().Music, expected) << music;
  }
}

TEST(GameFlow, OnlyTheFirstGameOfARunShowsTheLoadingFrame) {
  THarness h(Game({{1, FarCoin()}}));
  StartGroup(h, 1);
  TForm1& f = h.Form();
  TImageListItem* background = f.GameImageList.Find("background");
  ASSERT_NE(background, nullptr);
  PassIntro(h);
  KeysReleased[27] = true;
  h.Tick();
  ASSERT_EQ(GameState, gsQuitLevel);
  ASSERT_TRUE(h.ClickButton(1));  // yes: back to the menu
  ASSERT_EQ(GameState, gsMainMenu);
  const uint64_t before = f.OmegaScreen1.PresentedFrames();
  ASSERT_TRUE(h.ClickButton(0));
  h.Tick();
  ASSERT_TRUE(h.ClickButton(1));
  // The group page's one frame and nothing more: the pictures were not loaded again.
  EXPECT_EQ(f.OmegaScreen1.PresentedFrames(), before + 1);
  EXPECT_EQ(f.GameImageList.Find("background"), background);
}

TEST(GameFlow, TheThirdGroupLevelOpensTheNextGroupAndSaves) {
  // Level 3 with one group open raises it to 2; level 6 with 5 open keeps 5; level 4
  // changes and saves nothing. The profile always follows GroupsOpen.
  const struct {
    int group, level, groupsBefore, groupsAfter;
    bool saves;
  } cases[] = {{1, 3, 1, 2, true}, {2, 6, 5, 5, true}, {2, 4, 2, 2, false}, {9, 27, 9, 10, true}};
  for (const auto& c : cases) {
    THarness h(Game({{c.level, CoinsAtStart()}}, c.groupsBefore));
    StartGroup(h, c.group);
    CurrentLevel = c.level;
    ASSERT_TRUE(std::filesystem::remove("Config.cfg"));
    PassIntro(h);
    h.Tick(3);  // the diver's outline, the coins, then the check
    ASSERT_EQ(GameState, gsLevelComplete) << c.level;
    EXPECT_EQ(h.Form().GroupsOpen, c.groupsAfter) << c.level;
    EXPECT_EQ(h.Form().Players[0].UnlockedGroups, c.groupsAfter) << c.level;
    EXPECT_EQ(std::filesystem::exists("Config.cfg"), c.saves) << c.level;
    if (c.saves) {
      // What was saved is what the next start reads.
      TForm1& f = h.Form();
      f.Players[0].UnlockedGroups = 1;
      LoadConfig(f);
      EXPECT_EQ(f.Players[0].UnlockedGroups, c.groupsAfter) << c.level;
    }
  }
}

TEST(GameFlow, GroupsRaisedThroughAWholeGroupOfThree) {
  THarness h(Game({{1, CoinsAtStart()}, {2, Empty()}, {3, CoinsAtStart()}, {4, FarCoin()}}));
  StartGroup(h, 1);
  for (int level = 1; level <= 3; ++level) {
    PassIntro(h);
    ASSERT_TRUE(h.TickUntil(gsLevelComplete, 5)) << level;
    EXPECT_EQ(h.Form().GroupsOpen, level == 3 ? 2 : 1) << level;
    ASSERT_TRUE(h.TickUntil(gsLevelIntro, 301)) << level;
  }
  EXPECT_EQ(CurrentLevel, 4);
  EXPECT_EQ(Score, 120);
  EXPECT_EQ(h.Form().Players[0].UnlockedGroups, 2);
}

// A fish parked on the diver's start: it bites as soon as the diver is there and not
// blinking, so every life goes in two bites.
TEST(GameFlow, TheThirdDeathEndsTheGameWithOneLifeLeft) {
  // The diver rests on the bottom of the play area; the fish sits on its middle.
  THarness h(Game({{1, OpenWater(200, 489, {{15, 0}}, "fish 1 0 at 200,489\n")}}));
  StartGroup(h, 1);
  PassIntro(h);
  TForm1& f = h.Form();
  std::vector<int> livesSeen;
  int ticks = 0;
  while (GameState == gsPlaying && ticks < 6000) {
    h.Tick();
    ++ticks;
    if (livesSeen.empty() || livesSeen.back() != Lives) livesSeen.push_back(Lives);
  }
  ASSERT_EQ(GameState, gsGameOver);
  EXPECT_EQ(livesSeen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Lives, 1);
  EXPECT_TRUE(f.GameOver);
  EXPECT_EQ(CountSound(h, "bite"), 6);
  EXPECT_TRUE(GameCursor->Visible);
  EXPECT_EQ(CountNamed(f, "fish"), 1);  // the level lies under the screen
}

TEST(GameFlow, LevelTwentySevenEndsByGroupsOpen) {
  // Below ten open groups the level-complete screen leads to the end screen and opens
  // the tenth; with all ten open the game is over at once, without a save.
  for (int groups : {9, 10}) {
    THarness h(Game({{25, Empty()}, {26, Empty()}, {27, CoinsAtStart()}}, groups));
    StartGroup(h, 9);
    for (int level = 25; level <= 26; ++level) {
      PassIntro(h);
      h.Tick();
      ASSERT_EQ(GameState, gsLevelComplete);
      h.Tick(301);
      ASSERT_EQ(GameState, gsLevelIntro);
    }
    EXPECT_EQ(CurrentLevel, 27);
    ASSERT_TRUE(std::filesystem::remove("Config.cfg"));
    PassIntro(h);
    h.Tick(3);  // the diver's outline, the coins, then the check
    TForm1& f = h.Form();
    if (groups == 9) {
      ASSERT_EQ(GameState, gsLevelComplete);
      EXPECT_EQ(f.GroupsOpen, 10);
      EXPECT_TRUE(std::filesystem::exists("Config.cfg"));
      h.Tick(300);
      EXPECT_EQ(GameState, gsLevelComplete);
      h.Tick();
      ASSERT_EQ(GameState, gsEndGame);
      EXPECT_EQ(CurrentLevel, 27);
      EXPECT_FALSE(f.GameOver);
    } else {
      ASSERT_EQ(GameState, gsGameOver);
      EXPECT_TRUE(f.GameOver);
      EXPECT_FALSE(std::filesystem::exists("Config.cfg"));
    }
    EXPECT_EQ(CountNamed(f, "player"), 1);  // the level stays under the screen
    EXPECT_EQ(Score, 60);
  }
}

TEST(GameFlow, AMissingLevelFileReturnsToTheMenuWithOneErrorBox) {
  // Level 1 is there, level 2 is not: play ends cleanly after the first level.
  THarness h(Game({{1, CoinsAtStart()}}));
  StartGroup(h, 1);
  PassIntro(h);
  h.Tick(3);  // the diver's outline, the coins, then the check
  ASSERT_EQ(GameState, gsLevelComplete);
  h.Log().Music.clear();
  h.Tick(301 + 400);  // the panel, then level 2's intro, whose end enters play
  ASSERT_EQ(GameState, gsMainMenu);
  TForm1& f = h.Form();
  ASSERT_EQ(h.Log().Boxes.size(), 1u);
  EXPECT_NE(h.Log().Boxes[0].Text.find("data2.vdata"), std::string::npos) << h.Log().Boxes[0].Text;
  EXPECT_EQ(h.Log().Music, (std::vector<std::string>{"stop gamemusic", "play menumusic"}));
  EXPECT_EQ(f.Player, nullptr);
  EXPECT_EQ(CountNamed(f, "panel"), 0);
  EXPECT_EQ(CountNamed(f, "menulight"), 2);
  EXPECT_TRUE(GameCursor->Visible);
  EXPECT_EQ(f.GroupsOpen, 1);
  EXPECT_EQ(f.PlayerCount, 1);
  // The menu goes on as usual, and a new game can start.
  ASSERT_TRUE(h.ClickButton(0));
  h.Tick();
  ASSERT_TRUE(h.ClickButton(1));
  PassIntro(h);
  EXPECT_NE(f.Player, nullptr);
}

TEST(GameFlow, ADamagedLevelFileLeavesNoHalfBuiltLevel) {
  std::string bytes = CoinsAtStart();
  bytes.resize(128 * 2);  // the third header record is missing
  THarness h(Game({{1, bytes}}));
  StartGroup(h, 1);
  h.Tick(400);
  ASSERT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(h.Log().Boxes.size(), 1u);
  TForm1& f = h.Form();
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
    const std::string& name = f.OmegaSprite1.Items(i)->Name;
    EXPECT_TRUE(name == "cursor" || name == "cursorballon" || name == "menulight") << name;
  }
  h.Tick(10);
  EXPECT_EQ(GameState, gsMainMenu);
}

TEST(GameFlow, AFailedSaveAtLevelCompleteIsShownAndTheGameGoesOn) {
  THarness h(Game({{3, CoinsAtStart()}, {4, FarCoin()}}));
  StartGroup(h, 1);
  // A folder where the settings file should go: writing it must fail.
  ASSERT_TRUE(std::filesystem::remove("Config.cfg"));
  std::filesystem::create_directory("Config.cfg");
  CurrentLevel = 3;
  PassIntro(h);
  h.Tick(3);
  ASSERT_EQ(GameState, gsLevelComplete);
  EXPECT_EQ(h.Log().Boxes.size(), 1u);
  TForm1& f = h.Form();
  EXPECT_EQ(f.GroupsOpen, 2);
  EXPECT_EQ(f.Players[0].UnlockedGroups, 2);
  EXPECT_EQ(CountNamed(f, "levelcompl"), 1);
  EXPECT_EQ(ScreenTicks, 0);
  h.Tick(301);
  EXPECT_EQ(GameState, gsLevelIntro);
  EXPECT_EQ(CurrentLevel, 4);
}
