// The texts of play and of the screens that end it, read back from the frames the game
// itself draws: each text's box changes with its value and shows its colour, and every
// other pixel around it is the plain picture beneath. The boxes come from the face and
// size each screen must use, measured by a font of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayTestUtil.h"
#include "harness/TestImages.h"
#include "platform/Font.h"

using namespace kvplay;

namespace {
using TFrame = std::vector<uint32_t>;

struct TBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom lie outside
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

TBox Union(const TBox& a, const TBox& b) {
  if (a.right <= a.left) return b;
  if (b.right <= b.left) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Every fixture picture's first tile is this flat colour: the panel, the level's
// background and the screens' pictures all show it where nothing is drawn on them.
uint32_t Plain() {
  const kvtest::Rgba c = kvtest::TileColour(0);
  return ColorRGBA(c.r, c.g, c.b, 255);
}

// A text as a screen draws it: its anchor, and its value in each of two frames ("" when
// no text is due in that frame).
struct TText {
  int x, y;
  bool centred;  // centred on x, else its left edge at x
  std::string first, second;
};

struct TLook {
  int size;       // of the face "BinnerD"
  TColor colour;  // of the text
};

TBox BoxOf(TOmegaFont& font, const TText& t, const std::string& value) {
  if (value.empty()) return {};
  const int w = font.TextWidth(value);
  const int left = t.centred ? t.x - w / 2 : t.x;
  return {left, t.y, left + w, t.y + font.TextHeight(value)};
}

// A box cut to the frame: a text box near an edge must not read past it.
TBox InFrame(const TBox& b) {
  return {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, 800), std::min(b.bottom, 600)};
}

bool Differs(const TFrame& a, const TFrame& b, const TBox& area) {
  const TBox box = InFrame(area);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (a[size_t(y) * 800 + size_t(x)] != b[size_t(y) * 800 + size_t(x)]) return true;
  return false;
}

bool Shows(const TFrame& f, const TBox& area, TColor colour) {
  const TBox box = InFrame(area);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (f[size_t(y) * 800 + size_t(x)] == colour) return true;
  return false;
}

// Pixels of `area` that are not plain, outside the boxes where a text may stand.
int Stray(const TFrame& f, const TBox& area, const std::vector<TBox>& allowed) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      bool inBox = false;
      for (const TBox& b : allowed) inBox = inBox || b.Holds(x, y);
      n += !inBox && f[size_t(y) * 800 + size_t(x)] != Plain();
    }
  return n;
}

// Two frames of one screen: each text's box differs between them and shows the text's
// colour where a value is due; all else in `area` is plain.
void ExpectTexts(const TFrame& first, const TFrame& second, const TLook& look, const TBox& area,
                 const std::vector<TText>& texts) {
  ASSERT_EQ(first.size(), 800u * 600u);
  ASSERT_EQ(second.size(), 800u * 600u);
  TOmegaFont font;
  font.SetFont("BinnerD", look.size, fsNone);
  std::vector<TBox> inFirst, inSecond;
  for (const TText& t : texts) {
    const TBox a = BoxOf(font, t, t.first), b = BoxOf(font, t, t.second);
    EXPECT_TRUE(Differs(first, second, Union(a, b)))
        << "box of '" << t.first << "' / '" << t.second << "' at " << t.x << "," << t.y
        << " is the same in both frames";
    if (!t.first.empty()) {
      EXPECT_TRUE(Shows(first, a, look.colour)) << "no pixel of '" << t.first << "' in its box and colour";
    }
    if (!t.second.empty()) {
      EXPECT_TRUE(Shows(second, b, look.colour)) << "no pixel of '" << t.second << "' in its box and colour";
    }
    inFirst.push_back(a);
    inSecond.push_back(b);
  }
  EXPECT_EQ(Stray(first, area, inFirst), 0) << "pixels drawn where no text is due, first frame";
  EXPECT_EQ(Stray(second, area, inSecond), 0) << "pixels drawn where no text is due, second frame";
}

// The heads-up display's three numbers on the status panel, and the band they lie in.
std::vector<TText> Hud(const std::string& level1, const std::string& score1, const std::string& lives1,
                       const std::string& level2, const std::string& score2, const std::string& lives2) {
  return {
      {163, 545, true, level1, level2}, {366, 545, true, score1, score2}, {633, 545, false, lives1, lives2}};
}
const TBox kHudBand{0, 530, 800, 590};
// The finished game's score on the panel of the game-over and end screens.
const TBox kScoreArea{235, 190, 565, 350};

THarnessOptions Captured(THarnessOptions o) {
  o.CaptureFrames = true;
  return o;
}

// The pointer stands on the frame's top-right pixel; its bubbles come out beyond the edge.
void PointerAside(THarness& h) { h.MouseMove(799, 0); }
}  // namespace

TEST(DrawnTexts, HeadsUpNumbersDuringPlay) {
  THarness h(Captured(Game({{1, FarCoin()}})));
  StartGroup(h, 1);
  PassIntro(h);
  h.Tick(3);
  const TFrame first = h.Frame();
  CurrentLevel = 12;
  Score = 4560;
  Lives = 2;
  h.Tick();
  ExpectTexts(first, h.Frame(), {18, ColorRGBA(255, 255, 140, 255)}, kHudBand,
              Hud("1", "0", "3", "12", "4560", "2"));
}

TEST(DrawnTexts, TheIntroShowsTheLevelFromItsHundredThirtySecondTick) {
  THarness h(Captured(Game({{1, FarCoin()}})));
  StartGroup(h, 1);
  PointerAside(h);
  const TLook look{35, ColorRGBA(255, 252, 128, 255)};
  const TBox area{0, 150, 800, 400};
  h.Tick(131);
  const TFrame none = h.Frame();
  h.Tick();
  const TFrame one = h.Frame();
  ExpectTexts(none, one, look, area, {{300, 250, false, "", "Level 1"}});
  CurrentLevel = 23;
  h.Tick();
  ExpectTexts(one, h.Frame(), look, area, {{300, 250, false, "Level 1", "Level 23"}});
}

TEST(DrawnTexts, GameOverShowsTheScoreAtItsRevealAndTheHeadsUpNumbersInItsFont) {
  THarness h(Captured(Game({{1, FarCoin()}})));
  StartGroup(h, 1);
  PassIntro(h);
  PointerAside(h);
  h.Tick(3);
  Score = 240;
  h.Form().GameOver = true;
  h.Tick();
  ASSERT_EQ(GameState, gsGameOver);
  const TLook look{17, ColorRGBA(250, 250, 250, 255)};
  h.Tick(199);
  const TFrame leadIn = h.Frame();  // the 199th tick
  h.Tick();
  const TFrame revealed = h.Frame();
  ExpectTexts(leadIn, revealed, look, kScoreArea, {{397, 230, true, "", "240"}});
  CurrentLevel = 5;
  Score = 98765;
  Lives = 1;
  h.Tick();
  const TFrame later = h.Frame();
  ExpectTexts(revealed, later, look, kScoreArea, {{397, 230, true, "240", "98765"}});
  ExpectTexts(revealed, later, look, kHudBand, Hud("1", "240", "3", "5", "98765", "1"));
}

TEST(DrawnTexts, TheEndScreenShowsTheScoreButNoHeadsUpNumbers) {
  THarness h(Captured(Game({{27, CoinsAtStart()}}, 9)));
  StartGroup(h, 9);
  CurrentLevel = 27;
  PassIntro(h);
  PointerAside(h);
  ASSERT_TRUE(h.TickUntil(gsEndGame, 310));
  const TLook look{17, ColorRGBA(250, 250, 250, 255)};
  h.Tick(299);
  const TFrame leadIn = h.Frame();  // the 299th tick
  h.Tick();
  const TFrame revealed = h.Frame();
  ExpectTexts(leadIn, revealed, look, kScoreArea, {{397, 230, true, "", "60"}});
  // The whole band of the status panel stays under the end picture, in both frames.
  ExpectTexts(leadIn, revealed, look, kHudBand, {});
}
