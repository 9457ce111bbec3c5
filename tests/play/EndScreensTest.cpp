// Game over and the end of the game: the lead-in over the level, the reveal of the score
// and the two buttons, the name's trailing marks, the music, and the way back out.
#include <gtest/gtest.h>

#include "PlayTestUtil.h"
#include "shell/ScreenSprites.h"
#include "world/GameClasses.h"

using namespace kvplay;

namespace {
// In play on a level with a coin out of reach and a prize on the diver.
void Play(THarness& h) {
  StartGroup(h, 1);
  PassIntro(h);
  h.Tick(5);
}

// The game lost: the flag the diver's last death sets.
void LoseGame(THarness& h) {
  h.Form().GameOver = true;
  h.Tick();
  ASSERT_EQ(GameState, gsGameOver);
}

std::string PrizeLevel() { return OpenWater(200, 150, {{15, 0}}, "", {{8, 6}}); }
}  // namespace

TEST(EndScreens, GameOverRevealsScoreAndButtonsOnItsTwoHundredthTick) {
  THarness h(Game({{1, PrizeLevel()}}));
  Play(h);
  TForm1& f = h.Form();
  Score = 240;
  h.Log().Music.clear();
  LoseGame(h);
  EXPECT_EQ(h.Log().Music, (std::vector<std::string>{"stop gamemusic", "play losemusic"}));
  EXPECT_TRUE(GameCursor->Visible);
  ASSERT_NE(f.GamePanel, nullptr);
  EXPECT_EQ(f.GamePanel->Name, "yourscoreis");
  EXPECT_EQ(f.GamePanel->Z(), 2000);
  TImageListItem* gameover = f.GameImageList.Find("scr_gameover");
  TImageListItem* youlose = f.GameImageList.Find("scr_youlose");
  EXPECT_EQ(f.GamePanel->Image, gameover);
  ASSERT_NE(f.Buttons[0], nullptr);
  EXPECT_EQ(f.Buttons[0]->States[gsNormal].Image, f.GameImageList.Find("b_yes1"));
  EXPECT_EQ(f.Buttons[1]->States[gsNormal].Image, f.GameImageList.Find("b_no1"));
  EXPECT_EQ(f.Buttons[0]->Left, 278);
  EXPECT_EQ(f.Buttons[1]->Left, 419);
  EXPECT_EQ(f.Buttons[1]->Top, 360);

  h.Tick(199);
  EXPECT_EQ(f.GamePanel->Image, gameover);
  EXPECT_FALSE(f.Buttons[0]->Active());
  EXPECT_FALSE(f.Buttons[1]->Active());
  // No key leads out: only the buttons, once they are shown.
  h.Key(vk::Escape);
  h.Click(f.Buttons[1]->Left + 10, f.Buttons[1]->Top + 10);
  h.Tick();  // the 200th tick
  EXPECT_EQ(GameState, gsGameOver);
  EXPECT_EQ(f.GamePanel->Image, youlose);
  EXPECT_EQ(f.GamePanel->Width, youlose->TileWidth());
  EXPECT_EQ(f.GamePanel->Height, youlose->TileHeight());
  EXPECT_TRUE(f.Buttons[0]->Active());
  EXPECT_TRUE(f.Buttons[1]->Active());
  EXPECT_EQ(ScreenTicks, 201);
  h.Tick(50);
  EXPECT_EQ(ScreenTicks, 201);
  EXPECT_EQ(GameState, gsGameOver);

  // The records' buttons end play: the level goes, the menu music is back.
  h.Log().Music.clear();
  ASSERT_TRUE(h.ClickButton(1));
  EXPECT_EQ(GameState, gsHighScores);  // 240 takes the ninth row of the default table
  EXPECT_EQ(h.Log().Music, (std::vector<std::string>{"stop losemusic", "play menumusic"}));
  EXPECT_EQ(f.Player, nullptr);
  EXPECT_EQ(CountNamed(f, "yourscoreis"), 0);
  EXPECT_EQ(CountNamed(f, "priz"), 0);
  EXPECT_EQ(CountNamed(f, "panel"), 0);
}

TEST(EndScreens, CollisionsRunOnlyOnceTheGameHasEnded) {
  // The prize lies on the diver all through play; only the game-over screen's collision
  // pass lets the diver take it.
  THarness h(Game({{1, PrizeLevel()}}));
  Play(h);
  TForm1& f = h.Form();
  h.Tick(20);
  EXPECT_EQ(CountNamed(f, "priz"), 1);
  LoseGame(h);
  h.Tick(2);
  EXPECT_EQ(CountNamed(f, "priz"), 0);
}

TEST(EndScreens, TrailingPercentMarksLeaveTheName) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"Ann%%", "Ann"}, {"%%%", ""}, {"", ""}, {"A%n", "A%n"}, {"Ann", "Ann"}};
  for (const auto& c : cases) {
    THarness h(Game({{1, FarCoin()}}));
    Play(h);
    PlayerName = c.before;
    LoseGame(h);
    EXPECT_EQ(PlayerName, c.after) << c.before;
  }
}

TEST(EndScreens, MusicStaysOffWhenItIsOff) {
  THarnessOptions o = Game({{1, FarCoin()}});
  o.Settings = [](TForm1&) { MusicOn = false; };
  THarness h(o);
  Play(h);
  h.Log().Music.clear();
  LoseGame(h);
  EXPECT_TRUE(h.Log().Music.empty());
}

TEST(EndScreens, TheEndScreenShowsItsPanelAndButtonsOnItsThreeHundredthTick) {
  THarness h(Game({{27, CoinsAtStart()}}, 9));
  StartGroup(h, 9);
  CurrentLevel = 27;
  PassIntro(h);
  h.Tick(3);
  ASSERT_EQ(GameState, gsLevelComplete);
  h.Tick(300);
  h.Log().Music.clear();
  h.Tick();
  ASSERT_EQ(GameState, gsEndGame);
  TForm1& f = h.Form();
  EXPECT_EQ(h.Log().Music, (std::vector<std::string>{"stop gamemusic", "play losemusic"}));
  EXPECT_TRUE(GameCursor->Visible);
  ASSERT_NE(f.GamePanel, nullptr);
  EXPECT_EQ(f.GamePanel->Image, f.GameImageList.Find("scr_youlose"));
  EXPECT_FALSE(f.GamePanel->Visible);
  EXPECT_EQ(CountNamed(f, "player"), 1);  // the finished level lies under the screen
  h.Tick(299);
  EXPECT_FALSE(f.GamePanel->Visible);
  EXPECT_FALSE(f.Buttons[0]->Active());
  h.Tick();
  EXPECT_TRUE(f.GamePanel->Visible);
  EXPECT_TRUE(f.Buttons[0]->Active());
  EXPECT_TRUE(f.Buttons[1]->Active());
  ASSERT_EQ(Score, 60);
  ASSERT_TRUE(h.ClickButton(0));
  EXPECT_EQ(GameState, gsMainMenu);  // the two coins' 60 points reach no row
  EXPECT_EQ(f.Player, nullptr);
}
