// The pointer's rhythm and the decoration sprites' pulses, step by step.
#include <gtest/gtest.h>

#include <cmath>

#include "harness/Harness.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

namespace {
// A started game without FormShow: no screen, no tick; sprites are driven by hand.
THarnessOptions Quiet() {
  THarnessOptions o;
  o.Show = false;
  return o;
}

// Adds the comparison's 0 or 1 for every sprite in the engine's list. A sprite marked dead still
// counts while it is in the list, because IsDead is not asked.
int Count(TForm1& f, const std::string& name) {
  int n = 0;
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) n += f.OmegaSprite1.Items(i)->Name == name;
  return n;
}
}  // namespace

TEST(Pointer, CreationSettings) {
  THarness h(Quiet());
  TCursor* c = GameCursor;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name, "cursor");
  EXPECT_EQ(c->Image, h.Form().OmegaImageList1.Find("mousecursor"));
  EXPECT_EQ(c->Z(), 9000);
  EXPECT_EQ(c->Width, 32);
  EXPECT_EQ(c->Height, 32);
  EXPECT_TRUE(c->Collide);
  EXPECT_TRUE(c->PixelCheck);
  EXPECT_TRUE(c->Visible);
  // The two counters behind the rhythm checked in the next test: from these starts the first frame
  // change falls on step 10 and the first bubble on step 1.
  EXPECT_EQ(c->FAnimTicks, 1);
  EXPECT_EQ(c->FTrailTicks, 0);
}

// Drives the pointer by hand and notes the step numbers on which something changed. DoMove gets 0
// each time, so the rhythm has to come from the number of calls and not from elapsed time.
TEST(Pointer, FramesAndBubblesFollowTheirRhythm) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  TCursor* c = GameCursor;
  // Steps (from 1) on which the frame changes and on which a bubble is made.
  const std::vector<int> frameSteps = {10, 19, 28, 37, 46, 55, 64, 73, 82};
  // Bubbles come 4 steps apart starting at once, frames 9 apart starting at 10, so the two run
  // independently and coincide only now and then, as on step 37.
  const std::vector<int> bubbleSteps = {1, 5, 9, 13, 17, 21, 25, 29, 33};
  std::vector<int> frames, bubbles;
  int pattern = c->PatternIndex;
  for (int step = 1; step <= 84; ++step) {
    // The count is taken just before the move, so a difference afterwards belongs to this step.
    // The bubbles themselves are not moved here, so none of them can end and hide a new one.
    const int before = Count(f, "cursorballon");
    c->DoMove(0);
    if (c->PatternIndex != pattern) frames.push_back(step);
    pattern = c->PatternIndex;
    // Bubbles are noted up to step 33, where the expected list stops, while the loop runs on to 84
    // so that the picture index can wrap round.
    if (Count(f, "cursorballon") != before && step <= 33) bubbles.push_back(step);
  }
  EXPECT_EQ(frames, frameSteps);
  EXPECT_EQ(bubbles, bubbleSteps);
  EXPECT_EQ(c->PatternIndex, 1);  // nine changes: 7 wrapped to 0, then 1
}

// With the pointer visible, 30 steps would make eight bubbles (steps 1, 5, ... 29). Hidden, it
// must make none, yet its picture index still goes from 0 to 3.
TEST(Pointer, HiddenItAnimatesButTrailsNothing) {
  THarness h(Quiet());
  TCursor* c = GameCursor;
  c->Visible = false;
  for (int i = 0; i < 30; ++i) c->DoMove(0);
  EXPECT_EQ(Count(h.Form(), "cursorballon"), 0);
  EXPECT_EQ(c->PatternIndex, 3);  // changes on steps 10, 19 and 28
}

TEST(Pointer, ItsTipLandsOnTheMouseWindowedAndFullScreen) {
  // The step works from the mouse's screen position with a different offset in each
  // mode; either way the picture's top-left pixel must be the frame point under the mouse.
  THarness h(Quiet());
  TOmegaScreen& screen = h.Form().OmegaScreen1;
  // Three positions inside the 800 by 600 frame must come back unchanged, corners included. The
  // fourth lies outside on both axes and is clamped to each axis separately: -20 becomes 0 and 700
  // becomes 599.
  const struct {
    int x, y;    // the mouse, in frame pixels
    int wx, wy;  // where the pointer must stand
  } moves[] = {
      {100, 200, 100, 200},
      {0, 0, 0, 0},
      {799, 599, 799, 599},
      {-20, 700, 0, 599},  // beyond the frame (the letterbox bars): its edge
  };
  for (bool full : {false, true}) {
    // The call flips the mode, so it is made only when the mode differs from the wanted one; the
    // assertion after it confirms the flip before any position is checked.
    if (screen.FullScreen() != full) screen.ToggleFullScreen();
    ASSERT_EQ(screen.FullScreen(), full);
    for (const auto& m : moves) {
      // The mouse must be placed before the step, because the pointer takes up its position in
      // DoMove.
      h.MouseMove(m.x, m.y);
      GameCursor->DoMove(0);
      EXPECT_EQ(GameCursor->X, m.wx) << "full screen " << full << ", mouse at " << m.x << "," << m.y;
      EXPECT_EQ(GameCursor->Y, m.wy) << "full screen " << full << ", mouse at " << m.x << "," << m.y;
    }
  }
}

TEST(Pointer, BubblesComeOutNearThePicturesCorner) {
  THarness h(Quiet());
  h.MouseMove(300, 200);
  // One step is enough: a fresh pointer makes its first bubble on step 1, which also leaves just
  // one bubble for the search below to find.
  GameCursor->DoMove(0);
  // The bubble comes out near the picture's bottom-right corner.
  TSprite* bubble = nullptr;
  for (int i = 0; i < h.Form().OmegaSprite1.Count(); ++i)
    if (h.Form().OmegaSprite1.Items(i)->Name == "cursorballon") bubble = h.Form().OmegaSprite1.Items(i);
  ASSERT_NE(bubble, nullptr);
  // The offset varies by up to 9 pixels. With the mouse at 300 the bubble's X lies in 312 to 321,
  // and with the mouse at 200 its Y lies in 212 to 221.
  EXPECT_GE(bubble->X, 300 + 32 - 20);
  EXPECT_LE(bubble->X, 300 + 32 - 20 + 9);
  EXPECT_GE(bubble->Y, 200 + 32 - 20);
  EXPECT_LE(bubble->Y, 200 + 32 - 20 + 9);
  EXPECT_EQ(bubble->Z(), 8000);
}

// Follows one bubble with a life of 100 through its whole course. Its age starts at 1, so after 98
// moves it is 99 and still alive, and the next move brings it to 100 and ends it.
TEST(Decorations, CursorBubbleFadesGrowsSinksAndEnds) {
  THarness h(Quiet());
  auto* b = new TCursorBallon(&h.Form().OmegaSprite1, 100, 100, 100);
  EXPECT_EQ(b->Alpha, 255);
  EXPECT_EQ(b->FAge, 1);
  // Alpha falls by 4 a move: 255 - 4 * 62 = 7, then 3 after move 63. Another 4 would go below
  // zero, so it stays at 3 for the rest of the bubble's life.
  const struct { int moves, alpha; } table[] = {{1, 251}, {10, 215}, {62, 7}, {63, 3}, {64, 3}, {98, 3}};
  int done = 0;
  float lastX = 0;
  for (const auto& row : table) {
    // Moves add up over the rows: done is kept between them, so a row runs just the moves still
    // lacking, for instance 52 between the rows for 10 and 62.
    for (; done < row.moves; ++done) {
      EXPECT_FALSE(b->IsDead()) << done;
      b->DoMove(0);
    }
    EXPECT_EQ(b->Alpha, row.alpha) << row.moves;
    // The bubble sinks 3/7 of a pixel a move, fading or not: after 98 moves Y is 142. The
    // tolerance absorbs the rounding of repeated float additions.
    EXPECT_NEAR(b->Y, 100 + row.moves * 3.0 / 7.0, 1e-3) << row.moves;
    if (row.moves == 63) lastX = b->X;
  }
  // Measured after 98 moves, yet 1.63 fits a hundredth for each of the 63 fading moves: growth
  // stops together with the fading.
  EXPECT_NEAR(b->ScaleX, 1.63, 1e-4);
  EXPECT_NEAR(b->ScaleY, 1.63, 1e-4);
  EXPECT_EQ(b->X, lastX);  // no wobble once faded
  EXPECT_FALSE(b->IsDead());
  b->DoMove(0);  // the 99th move ends it
  // The bubble can still be read after its end because no dead pass runs in this test to free it.
  EXPECT_TRUE(b->IsDead());

  // A life of 2 is reached exactly by the first move. The smaller values are already passed by
  // then, so the end has to be tested as "at least", not as "equal".
  for (int life : {2, 1, 0, -5}) {
    auto* s = new TCursorBallon(&h.Form().OmegaSprite1, 0, 0, life);
    s->DoMove(0);
    EXPECT_TRUE(s->IsDead()) << life;
  }
}

// The light reverses on a move of its own. From 254 rising, the first move reaches 255, the second
// only turns and shows 255 again, and the third gives 254. At the lower end, 0 falling likewise
// shows 0 once more before 1.
TEST(Decorations, MenuLightTurnsOnTheFrameAfterItsEnd) {
  THarness h(Quiet());
  const struct {
    int alpha, step;
    std::vector<int> shown;
  } cases[] = {
      {254, 1, {255, 255, 254, 253}},
      {0, -1, {0, 1, 2}},
      {255, -1, {254, 253}},
      {100, 1, {101, 102}},
  };
  for (const auto& c : cases) {
    auto* light = new TMenuLight(&h.Form().OmegaSprite1, 8, 8, 1);
    // The constructor picks alpha and direction at random, so both are overwritten to give each
    // case a known start.
    light->Alpha = c.alpha;
    light->FStep = c.step;
    std::vector<int> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      light->DoMove(0);
      shown.push_back(light->Alpha);
    }
    EXPECT_EQ(shown, c.shown) << c.alpha << " " << c.step;
    // An inactive light keeps its alpha however often it is moved.
    light->FActive = false;
    const int frozen = light->Alpha;
    for (int i = 0; i < 5; ++i) light->DoMove(0);
    EXPECT_EQ(light->Alpha, frozen);
  }
}

TEST(Decorations, MenuLightStartsRandomlyWithItsPicture) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  bool up = false, down = false;
  // Forty lights make it practically certain that both directions turn up: if they are equally
  // likely, all forty agree about once in 2^39 runs. The parity of i picks the picture, 0 for
  // "light1" and 1 for "light2".
  for (int i = 0; i < 40; ++i) {
    auto* light = new TMenuLight(&f.OmegaSprite1, 140, 130, i % 2);
    EXPECT_GE(light->Alpha, 0);
    EXPECT_LE(light->Alpha, 254);
    EXPECT_TRUE(light->FStep == 1 || light->FStep == -1);
    up |= light->FStep == 1;
    down |= light->FStep == -1;
    EXPECT_EQ(light->Image, f.OmegaImageList1.Find(i % 2 ? "light2" : "light1"));
    EXPECT_EQ(light->Z(), 15);
    EXPECT_TRUE(light->FActive);
  }
  EXPECT_TRUE(up && down);
}

TEST(Decorations, ChooseLineFollowsTheSelectionAndPulses) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  // Alpha 100 + r: it turns at the first value of at least 250 and of at most 100.
  for (int r : {0, 3, 99}) {
    auto* bar = new TChooseLine(&f.OmegaSprite1, 236, 200);
    bar->Alpha = 100 + r;
    // The starting values of high and low cannot pass the checks below, so a turn that does not
    // happen shows up as a failure.
    int high = 0, low = 1000, turns = 0, last = bar->Alpha;
    // A full swing takes a little over 60 moves, so 200 is just a stop for a bar that does not
    // turn.
    for (int i = 0; i < 200 && turns < 2; ++i) {
      bar->DoMove(0);
      // A turn is recognised by a move that leaves alpha unchanged: the bar spends that move on
      // reversing.
      if (bar->Alpha == last) {
        ++turns;
        (turns == 1 ? high : low) = last;
      }
      last = bar->Alpha;
    }
    EXPECT_EQ(high, 250 + r % 5) << r;
    EXPECT_EQ(low, r % 5 == 0 ? 100 : 95 + r % 5) << r;
  }
  auto* bar = new TChooseLine(&f.OmegaSprite1, 236, 200);
  EXPECT_GE(bar->Alpha, 100);
  EXPECT_LE(bar->Alpha, 199);
  EXPECT_EQ(bar->Z(), 610);
  for (int selected : {0, 4, 9}) {
    // The bar reads the selection when it moves. Rows are 18 pixels apart, so selection 9 puts it
    // at 200 + 162 = 362.
    f.SelectedPlayer = selected;
    bar->DoMove(0);
    EXPECT_EQ(bar->Y, 200 + 18 * selected);
    EXPECT_EQ(bar->X, 236);
  }
}

TEST(Decorations, HelpIconCyclesItsEightTiles) {
  THarness h(Quiet());
  auto* icon = new THelpButton(&h.Form().OmegaSprite1, 301, 363, 2);
  EXPECT_EQ(icon->Image, h.Form().OmegaImageList1.Find("bm_esc"));
  EXPECT_FALSE(icon->Visible);
  // Starting on the last tile makes the first change test the wrap from 7 to 0. The icon is not
  // visible here, and it cycles all the same.
  icon->PatternIndex = 7;
  std::vector<int> patterns;
  for (int move = 1; move <= 30; ++move) {
    icon->DoMove(0);
    if (move % 10 == 0) patterns.push_back(icon->PatternIndex);
    if (move == 9) {
      EXPECT_EQ(icon->PatternIndex, 7);
    }
  }
  EXPECT_EQ(patterns, (std::vector<int>{0, 1, 2}));
}

TEST(Decorations, HeartWithoutADiverFollowsInvulnerability) {
  THarness h(Quiet());
  auto* heart = new THeart(&h.Form().OmegaSprite1, 672, 575);
  EXPECT_EQ(heart->Z(), 510);
  EXPECT_EQ(heart->Image, h.Form().GameImageList.Find("heart"));  // empty until a game starts
  ASSERT_EQ(h.Form().Player, nullptr);
  // While invulnerable the diver's blink owns the heart's visibility.
  Invulnerable = true;
  // Both values must survive a move, which shows that the heart neither hides nor shows itself in
  // this state.
  for (bool blink : {true, false}) {
    heart->Visible = blink;
    heart->DoMove(0);
    EXPECT_EQ(heart->Visible, blink);
  }
  Invulnerable = false;
  // Made visible first, so that the final check proves the move hid it: with no player and no
  // invulnerability there is nothing for the heart to show.
  heart->Visible = true;
  heart->DoMove(0);
  EXPECT_FALSE(heart->Visible);
}
