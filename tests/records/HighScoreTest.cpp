/*
 * Checks the ten-row score table, first by inserting into it directly, then through the pages that
 * show it, clear it or add a score after a game. HighScores is global and indexed from 1 to 10, so
 * the table tests reset it before each run. The page tests drive a harness and read GameState and
 * the log afterwards. Button numbers count within the current page, so the same number means
 * another button once the page changes.
 */
#include <gtest/gtest.h>

#include "RecordsTestUtil.h"
#include "harness/Harness.h"
#include "records/HighScores.h"

namespace {

using kvrec::Count;

class HighScoreTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    ResetHighScores();
  }
  static std::vector<std::string> Scores() {
    std::vector<std::string> s;
    for (int i = 1; i <= 10; ++i) s.push_back(HighScores[i].Score);
    return s;
  }
};

TEST_F(HighScoreTable, DefaultRows) {
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(HighScores[i].Place, std::to_string(i));
    EXPECT_EQ(HighScores[i].Name, "Anonymous");
    // The defaults fall by 100 a row: row 1 holds 1000 and row 10 holds 100.
    EXPECT_EQ(HighScores[i].Score, std::to_string(1100 - 100 * i));
  }
}

TEST_F(HighScoreTable, InsertionCases) {
  struct Case {
    int score;
    int row;  // 0: no row reached
  };
  // A tie takes the older row's place, so 100 still enters at row 10, while 99 is below every
  // default and changes nothing. 950 falls between 1000 and 900 and takes row 2.
  const Case cases[] = {{1000, 1}, {1001, 1}, {950, 2}, {100, 10}, {101, 10}, {99, 0}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    ResetHighScores();
    EXPECT_EQ(InsertHighScore("New", c.score), c.row != 0) << c.score;
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(HighScores[i].Place, std::to_string(i)) << "places never move";
      // Rows under the new one hold what stood one row higher. With 950 in row 2, row 3 expects
      // 1100 - 200 = 900, and the old 100 drops off the end.
      const int defaultAbove = 1100 - 100 * i, defaultBelow = 1100 - 100 * (i - 1);
      if (c.row == 0 || i < c.row) {
        EXPECT_EQ(HighScores[i].Score, std::to_string(defaultAbove)) << c.score << " row " << i;
      } else if (i == c.row) {
        EXPECT_EQ(HighScores[i].Name, "New");
        EXPECT_EQ(HighScores[i].Score, std::to_string(c.score));
      } else {
        EXPECT_EQ(HighScores[i].Score, std::to_string(defaultBelow)) << c.score << " row " << i;
      }
    }
  }
}

TEST_F(HighScoreTable, EqualScoresGoAboveTheOlderOne) {
  InsertHighScore("First", 650);
  InsertHighScore("Second", 650);
  // 650 first lands in row 5, under 700. The second 650 pushes it to row 6 and the old 600 to row
  // 7, and the defaults 200 and 100 are gone.
  EXPECT_EQ(HighScores[5].Name, "Second");
  EXPECT_EQ(HighScores[6].Name, "First");
  EXPECT_EQ(HighScores[7].Score, "600");
  EXPECT_EQ(Scores().back(), "300");
}

TEST_F(HighScoreTable, ARowThatIsNoNumberNeverBlocksARealScore) {
  HighScores[2].Score = "lots";
  HighScores[10].Score = "";
  // 950 doesn't reach the 1000 in row 1, then takes row 2 because its text counts as lower than a
  // real score. The text moves down like an ordinary row.
  EXPECT_TRUE(InsertHighScore("A", 950));
  EXPECT_EQ(HighScores[2].Name, "A");
  EXPECT_EQ(HighScores[3].Score, "lots");

  ResetHighScores();
  HighScores[10].Score = "99999999999999999999";  // beyond 32 bits: no number either
  EXPECT_TRUE(InsertHighScore("B", 5));
  EXPECT_EQ(HighScores[10].Score, "5");
}

// The high-score page reached from the main menu.
struct ScorePage {
  ScorePage() : h(Options()) {
    kvrec::EndLogo(h.Form());
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function with a value,
    // which a constructor can't do.
    EXPECT_TRUE(h.ClickButton(2));  // "b_hiscr"
    EXPECT_EQ(GameState, gsHighScores);
    h.Tick();
    // Emptied so that later checks see only what happens after the page has opened.
    h.Log().Clear();
  }
  // Static because it runs while h is still being constructed.
  static THarnessOptions Options() {
    THarnessOptions o;
    o.PlayerNames = {"Ann"};
    return o;
  }
  THarness h;
};

TEST(HighScoreScreens, OpenedFromTheMenuTheLightsStopPulsing) {
  ScorePage p;
  for (TMenuLight* light : p.h.Form().MenuLights) {
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->FActive);
  }
  p.h.Key(vk::Escape);
  p.h.Tick();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(p.h.Log().Sounds, std::vector<std::string>{"back"});
}

// Leaves the question by Escape, by "no" and by "yes" in turn; the table may change only on the
// last.
TEST(HighScoreScreens, ClearingAsksFirst) {
  ScorePage p;
  InsertHighScore("Ann", 5000);
  ASSERT_TRUE(p.h.ClickButton(0));  // "b_clrhiscr"
  EXPECT_EQ(GameState, gsClearHighScores);
  p.h.Tick();
  p.h.Key(vk::Escape);
  p.h.Tick();
  EXPECT_EQ(GameState, gsHighScores);
  EXPECT_EQ(HighScores[1].Score, "5000");

  p.h.ClickButton(0);
  ASSERT_TRUE(p.h.ClickButton(0));  // "b_no"
  EXPECT_EQ(GameState, gsHighScores);
  EXPECT_EQ(HighScores[1].Score, "5000");

  p.h.ClickButton(0);
  // Read just before the confirming click, so the comparison covers the clearing alone.
  const std::string before = p.h.ReadFile("Config.cfg");
  ASSERT_TRUE(p.h.ClickButton(1));  // "b_yes"
  EXPECT_EQ(GameState, gsHighScores);
  EXPECT_EQ(HighScores[1].Score, "1000");
  EXPECT_EQ(HighScores[1].Name, "Anonymous");
  EXPECT_EQ(p.h.ReadFile("Config.cfg"), before) << "clearing saves nothing by itself";
  // Three openings of the question, one "no" and one "yes" make five; the single "back" comes from
  // Escape.
  EXPECT_EQ(Count(p.h.Log().Sounds, "check1"), 5);
  EXPECT_EQ(Count(p.h.Log().Sounds, "back"), 1);
}

TEST(HighScoreScreens, BackButtonAndWorldScores) {
  ScorePage p;
  ASSERT_TRUE(p.h.ClickButton(1));  // "b_viewwhiscr"
  EXPECT_EQ(GameState, gsHighScores);
  ASSERT_EQ(p.h.Log().Opened.size(), 1u);
  // Looks for the path and query only, so the check holds whatever host precedes them.
  EXPECT_NE(p.h.Log().Opened[0].back().find("/cgi/version.pl?prg=Kelvaroon&show&type=0"), std::string::npos);
  EXPECT_TRUE(p.h.Log().Sounds.empty()) << "the link button is silent";
  ASSERT_TRUE(p.h.ClickButton(2));  // "b_back"
  EXPECT_EQ(GameState, gsMainMenu);
}

TEST(HighScoreScreens, TheNoButtonEntersTheScore) {
  struct Case {
    int score;
    TGameState next;
    int row;
  };
  // A score that reaches a row leads to the table; 99 reaches none and goes straight to the main
  // menu.
  const Case cases[] = {{1000, gsHighScores, 1}, {950, gsHighScores, 2}, {99, gsMainMenu, 0}};
  for (const Case& c : cases) {
    ScorePage p;
    kvrec::FakeGameOver(p.h.Form(), c.score);
    PlayerName = "Ann";
    p.h.Form().GameOverNoClick();
    EXPECT_EQ(GameState, c.next) << c.score;
    if (c.row) {
      EXPECT_EQ(HighScores[c.row].Name, "Ann");
    }
    // One insertion drops the 100 and leaves 200 in the last row. Both values hold only if the
    // table is back at its defaults for each case.
    EXPECT_EQ(HighScores[10].Score, c.row ? "200" : "100");
    EXPECT_TRUE(p.h.Log().HttpRequests.empty());
    EXPECT_EQ(p.h.Log().Music, (std::vector<std::string>{"stop losemusic", "play menumusic"}));
    EXPECT_EQ(p.h.Log().Sounds.front(), "check1");
    // New lights, pulsing: the page entered found none to stop.
    for (TMenuLight* light : p.h.Form().MenuLights) {
      ASSERT_NE(light, nullptr);
      EXPECT_TRUE(light->FActive);
    }
  }
}

TEST(HighScoreScreens, AfterARealGameTheNoButtonShowsTheTable) {
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  o.DataDir = THarness::GameDataDir();
  THarness h(o);
  kvrec::EndLogo(h.Form());
  // The lambda lets the helper advance the game by ticks. The test stops here if no game was lost,
  // since the next click needs the game-over page.
  ASSERT_TRUE(kvrec::LoseAGame(h.Form(), 720, [&h](int n) { h.Tick(n); }));
  h.Log().Clear();
  ASSERT_TRUE(h.ClickButton(1));  // "b_no1"
  EXPECT_EQ(GameState, gsHighScores);
  EXPECT_EQ(HighScores[4].Name, "Ann");
  // 720 lies between 800 and 700, so it takes row 4 and moves 700 to row 5.
  EXPECT_EQ(HighScores[4].Score, "720");
  EXPECT_EQ(HighScores[5].Score, "700");
  EXPECT_TRUE(h.Log().HttpRequests.empty());
  EXPECT_EQ(h.Form().Player, nullptr) << "play was left";
  h.Tick();
  for (TMenuLight* light : h.Form().MenuLights) {
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->FActive);
  }
}

}  // namespace
