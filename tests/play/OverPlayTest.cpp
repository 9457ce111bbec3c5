// The screens over a running level: pause and the quit-level question freeze it, level
// complete lets it run on; resuming goes on exactly where play stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "PlayTestUtil.h"
#include "records/HighScores.h"
#include "shell/ScreenSprites.h"
#include "world/GameClasses.h"

using namespace kvplay;

namespace {
constexpr int kP = 'P';

// A fish swimming a route and a coin out of reach: a level that moves and never ends.
std::string MovingLevel() {
  return OpenWater(200, 150, {{15, 0}}, "fish 1 1 at 100,60 route 300,60 100,60\n");
}

// Every level sprite's place, frame and alpha: what must not change while play is frozen.
using TSnapshot = std::vector<std::tuple<std::string, float, float, int, int>>;
TSnapshot LevelSnapshot(TForm1& f) {
  TSnapshot out;
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
    TSprite* s = f.OmegaSprite1.Items(i);
    if (s->Name == "cursor" || s->Name == "cursorballon" || s->Name == "menupause" ||
        s->Name == "menuexitgame")
      continue;
    out.emplace_back(s->Name, s->X, s->Y, s->PatternIndex, s->Alpha);
  }
  return out;
}

int CountSound(THarness& h, const std::string& key) {
  return static_cast<int>(std::count(h.Log().Sounds.begin(), h.Log().Sounds.end(), key));
}

// In play on MovingLevel, a few frames in.
struct PlayingGame {
  THarness h{Game({{1, MovingLevel()}})};
  PlayingGame() {
    StartGroup(h, 1);
    PassIntro(h);
    h.Tick(20);
  }
};
}  // namespace

TEST(OverPlay, PauseAndQuestionFreezeTheLevelWhileThePointerMoves) {
  const struct {
    int key;
    TGameState screen;
    const char* panel;
  } cases[] = {
      {kP, gsPause, "menupause"}, {vk::F1, gsPause, "menupause"}, {vk::Escape, gsQuitLevel, "menuexitgame"}};
  for (const auto& c : cases) {
    PlayingGame g;
    THarness& h = g.h;
    TForm1& f = h.Form();
    h.Log().Sounds.clear();
    h.Key(c.key);
    h.Tick();
    ASSERT_EQ(GameState, c.screen) << c.key;
    EXPECT_EQ(CountSound(h, "back"), 1);
    EXPECT_EQ(CountNamed(f, c.panel), 1);
    EXPECT_TRUE(GameCursor->Visible);
    const TSnapshot frozen = LevelSnapshot(f);

    const uint64_t frames = f.OmegaScreen1.PresentedFrames();
    h.MouseMove(300, 300);
    h.Tick();
    const float x1 = GameCursor->X;
    h.MouseMove(500, 200);
    h.Tick(40);
    EXPECT_EQ(GameCursor->X, x1 + 200) << c.key;
    EXPECT_GT(CountNamed(f, "cursorballon"), 0);
    EXPECT_EQ(f.OmegaScreen1.PresentedFrames(), frames + 41);
    EXPECT_EQ(LevelSnapshot(f), frozen) << c.key;
    EXPECT_EQ(GameState, c.screen);

    // The resuming tick draws nothing; the next one is a normal frame from where it stood.
    h.Key(vk::Escape);
    h.Tick();
    EXPECT_EQ(GameState, gsPlaying) << c.key;
    EXPECT_EQ(f.OmegaScreen1.PresentedFrames(), frames + 41);
    EXPECT_EQ(CountNamed(f, c.panel), 0);
    EXPECT_FALSE(GameCursor->Visible);
    EXPECT_EQ(LevelSnapshot(f), frozen);
    h.Tick();
    EXPECT_EQ(f.OmegaScreen1.PresentedFrames(), frames + 42);
    EXPECT_NE(LevelSnapshot(f), frozen);
  }
}

TEST(OverPlay, PauseResumesOnEscPOrF1) {
  for (int key : {vk::Escape, kP, vk::F1}) {
    PlayingGame g;
    g.h.Key(kP);
    g.h.Tick();
    ASSERT_EQ(GameState, gsPause);
    g.h.Tick(5);
    g.h.Key(key);
    g.h.Tick();
    EXPECT_EQ(GameState, gsPlaying) << key;
    // All three latches went together: the next play frame opens nothing.
    g.h.Tick();
    EXPECT_EQ(GameState, gsPlaying) << key;
  }
}

TEST(OverPlay, APauseAskedDuringTheQuestionOpensAfterTheFirstPlayFrame) {
  // Resumed by Esc or by "b_no1": either way the first play frame is drawn, then the pause.
  for (bool byButton : {false, true}) {
    PlayingGame g;
    THarness& h = g.h;
    TForm1& f = h.Form();
    h.Key(vk::Escape);
    h.Tick();
    ASSERT_EQ(GameState, gsQuitLevel);
    h.Key(kP);
    h.Tick(3);
    EXPECT_EQ(GameState, gsQuitLevel);  // P does nothing here and stays latched
    if (byButton) {
      ASSERT_TRUE(h.ClickButton(0));
    } else {
      h.Key(vk::Escape);
      h.Tick();
    }
    ASSERT_EQ(GameState, gsPlaying);
    const TSnapshot before = LevelSnapshot(f);
    const uint64_t frames = f.OmegaScreen1.PresentedFrames();
    h.Tick();
    EXPECT_EQ(GameState, gsPause) << byButton;
    EXPECT_EQ(f.OmegaScreen1.PresentedFrames(), frames + 1);
    EXPECT_NE(LevelSnapshot(f), before);  // that frame moved the level once
    EXPECT_EQ(CountNamed(f, "menupause"), 1);
    EXPECT_EQ(CountNamed(f, "menuexitgame"), 0);
  }
}

TEST(OverPlay, EscAndPauseInOneTickOpenOnlyTheQuestion) {
  PlayingGame g;
  THarness& h = g.h;
  TForm1& f = h.Form();
  h.Key(kP);
  h.Key(vk::Escape);
  h.Key(vk::F1);
  h.Tick();
  ASSERT_EQ(GameState, gsQuitLevel);
  EXPECT_EQ(CountNamed(f, "menuexitgame"), 1);
  EXPECT_EQ(CountNamed(f, "menupause"), 0);
  EXPECT_EQ(h.Form().GuiList->Count(), 2);
  h.Key(vk::Escape);
  h.Tick(3);
  EXPECT_EQ(GameState, gsPlaying);  // the pause was not asked for a second time
}

TEST(OverPlay, QuitYesEndsTheGameAtTheMainMenu) {
  PlayingGame g;
  THarness& h = g.h;
  TForm1& f = h.Form();
  const auto scores = HighScores;
  Score = 950;  // a finished game with this score would take the table's second row
  h.Key(vk::Escape);
  h.Tick();
  h.Tick(5);
  h.Log().Music.clear();
  h.Log().Sounds.clear();
  ASSERT_TRUE(h.ClickButton(1));
  ASSERT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(h.Log().Music, (std::vector<std::string>{"stop gamemusic", "play menumusic"}));
  EXPECT_EQ(h.Log().Sounds, (std::vector<std::string>{"check1"}));
  EXPECT_TRUE(GameCursor->Visible);
  EXPECT_EQ(CountNamed(f, "menulight"), 2);
  EXPECT_EQ(f.Player, nullptr);
  EXPECT_EQ(f.GamePanel, nullptr);
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
    const std::string& name = f.OmegaSprite1.Items(i)->Name;
    EXPECT_TRUE(name == "cursor" || name == "menulight") << name;
  }
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(CurrentLevel, 1);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(HighScores[i].Name, scores[i].Name) << "row " << i;
    EXPECT_EQ(HighScores[i].Score, scores[i].Score) << "row " << i;
  }
  h.Tick(5);
  EXPECT_EQ(GameState, gsMainMenu);
}

TEST(OverPlay, LevelCompleteRunsTheLevelOnWithNoKeysHeld) {
  THarness h(
      Game({{1, OpenWater(200, 150, {{7, 5}}, "fish 1 1 at 100,60 route 300,60 100,60\n")}, {2, FarCoin()}}));
  StartGroup(h, 1);
  PassIntro(h);
  TForm1& f = h.Form();
  h.KeyDown(vk::Right);
  ASSERT_TRUE(h.TickUntil(gsLevelComplete, 5));
  EXPECT_TRUE(std::none_of(KeysHeld.begin(), KeysHeld.end(), [](bool held) { return held; }));
  EXPECT_FALSE(GameCursor->Visible);
  EXPECT_EQ(f.GuiList, nullptr);
  const TSnapshot entered = LevelSnapshot(f);
  const float diverX = f.Player->X;
  h.Tick(10);
  EXPECT_NE(LevelSnapshot(f), entered);  // the fish swims on
  EXPECT_EQ(f.Player->X, diverX);        // the diver takes no keys
  // Esc and P do nothing here.
  h.Key(vk::Escape);
  h.Key(kP);
  h.Tick();
  EXPECT_EQ(GameState, gsLevelComplete);
  h.KeyUp(vk::Right);
}
