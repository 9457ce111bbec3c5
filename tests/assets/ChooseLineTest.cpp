// The choose-player page as the game draws it from the shipped pictures: the highlight bar
// ("chooseline") has to frame the highlighted name, a gold line above its letters and one
// below them, inside the list's box, on every row the bar can stand on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Font.h"
#include "world/Decorations.h"

namespace {

constexpr int kFrameW = 800;

int Red(uint32_t p) { return int(p >> 16) & 255; }
int Green(uint32_t p) { return int(p >> 8) & 255; }
int Blue(uint32_t p) { return int(p) & 255; }
int Light(uint32_t p) { return (3 * Red(p) + 6 * Green(p) + Blue(p)) / 10; }

// The bar's gold over the list's blue: warm, where the bar's body, the box and the grey
// names are not. (The red current name is excluded by its ink, see below.)
bool Gold(uint32_t p) { return Red(p) > 150 && Red(p) - Blue(p) > 60 && Green(p) - Blue(p) > 40; }

struct Rows {
  int top = -1, bottom = -1;  // first and last frame row, -1 when none
};

// Ten names, a full list. None has a descender: the face is taller than the 18-pixel rows,
// so the tails of g, j, p, q, y hang below the bar's lower line, as on ruled paper. The
// letters the bar frames run from the tops of capitals and ascenders to the baseline.
const std::vector<std::string> kNames = {"Marina", "Oskar",        "Lin", "Ted", "Kilda",
                                         "Bob",    "WWWWWWWWWWWW", "Hal", "Zed", "Elk"};

class ChooseLineFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ResolveFontFile("BinnerD", fsNone).empty()) GTEST_SKIP() << "no font for BinnerD";
    THarnessOptions o;
    o.DataDir = THarness::GameDataDir();
    o.CaptureFrames = true;
    o.PlayerNames = kNames;
    h_ = std::make_unique<THarness>(o);
    h_->SkipLogo();
    h_->Form().PressHereClick();
    ASSERT_EQ(GameState, gsChoosePlayer);
    ASSERT_NE(h_->Form().ChooseLine, nullptr);
    h_->Tick();
  }

  TForm1& F() { return h_->Form(); }

  // The page with the bar on `row` at the top of its pulse, where its gold is brightest.
  std::vector<uint32_t> PageWithBarOn(int row, bool barShown = true) {
    F().SelectedPlayer = row;
    F().ChooseLine->Alpha = 250;
    F().ChooseLine->Visible = barShown;
    h_->Tick();
    return h_->Frame();
  }

  // The game's own list drawing with only `row`'s name, over black: that name's ink.
  std::vector<uint32_t> InkOf(int row) {
    const auto saved = F().Players;
    for (int i = 0; i < F().PlayerCount; ++i)
      if (i != row) F().Players[i].Name.clear();
    F().OmegaScreen1.Clear(0, 0, 0, 0);
    F().OmegaScreen1.BeginScene();
    F().DrawPlayerList();
    F().OmegaScreen1.EndScene();
    F().Players = saved;
    return h_->Frame();
  }

  static Rows InkRows(const std::vector<uint32_t>& ink) {
    Rows r;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < kFrameW; ++x)
        if (ink[size_t(y) * kFrameW + x] & 0xFFFFFFu) {
          if (r.top < 0) r.top = y;
          r.bottom = y;
          break;
        }
    return r;
  }

  // Gold pixels of frame row y across the bar, leaving out the name's own ink (its edges
  // blend with what lies under it).
  int GoldIn(const std::vector<uint32_t>& page, const std::vector<uint32_t>& ink, int y) {
    int n = 0;
    const int left = int(F().ChooseLine->X);
    for (int x = left; x < left + F().ChooseLine->Width; ++x) {
      const size_t i = size_t(y) * kFrameW + size_t(x);
      if (!(ink[i] & 0xFFFFFFu) && Gold(page[i])) ++n;
    }
    return n;
  }

  // The frame rows where the bar draws a gold line: the rows of its tile with gold across
  // more than half of it (its ends fade out).
  std::vector<int> GoldLines(const std::vector<uint32_t>& page, const std::vector<uint32_t>& ink) {
    std::vector<int> lines;
    const int top = int(F().ChooseLine->Y);
    for (int y = top; y < top + F().ChooseLine->Height; ++y)
      if (GoldIn(page, ink, y) > F().ChooseLine->Width / 2) lines.push_back(y);
    return lines;
  }

  // The list's box border met going up (step -1) or down (+1) from frame row `from`, inside
  // the box: the first row clearly lighter than the box's dark inside, with no bar, beside
  // the names (even twelve W's end at x 282) and clear of the box's rounded corners.
  int BorderFrom(int row, int from, int step) {
    const std::vector<uint32_t> bare = PageWithBarOn(row, false);
    auto meanLight = [&](int y) {
      int sum = 0;
      for (int x = 250; x < 276; ++x) sum += Light(bare[size_t(y) * kFrameW + size_t(x)]);
      return sum / 26;
    };
    const int inside = meanLight(from);
    for (int y = from; y > 150 && y < 450; y += step)
      if (meanLight(y) > inside + 15) return y;
    return -1;
  }

  std::unique_ptr<THarness> h_;
};

TEST_F(ChooseLineFrame, GoldLinesFrameTheLettersOfEveryRowInsideTheListBox) {
  ASSERT_EQ(F().PlayerCount, 10);
  for (int row = 0; row < 10; ++row) {
    SCOPED_TRACE("row " + std::to_string(row) + ", " + kNames[size_t(row)]);
    const std::vector<uint32_t> ink = InkOf(row);
    const Rows letters = InkRows(ink);
    ASSERT_GE(letters.top, 0) << "no ink";
    const std::vector<uint32_t> page = PageWithBarOn(row);
    ASSERT_EQ(int(F().ChooseLine->Y), 200 + 18 * row);
    for (int y = letters.top; y <= letters.bottom; ++y)
      EXPECT_EQ(GoldIn(page, ink, y), 0)
          << "gold among the letters (rows " << letters.top << ".." << letters.bottom << ") at y " << y;
    int above = -1, below = -1;  // the lines nearest the letters
    for (int y : GoldLines(page, ink)) {
      if (y < letters.top) above = y;
      if (y > letters.bottom && below < 0) below = y;
    }
    EXPECT_GE(above, 0) << "no gold line above the letters (top " << letters.top << ")";
    EXPECT_GE(below, 0) << "no gold line below the letters (bottom " << letters.bottom << ")";
    // The first and the last row lie against the box's border: their lines stay inside it.
    if (row == 0 && above >= 0) {
      const int border = BorderFrom(row, (letters.top + letters.bottom) / 2, -1);
      ASSERT_GE(border, 0) << "no top border found";
      EXPECT_GT(above, border) << "the upper line on or outside the box's top border";
    }
    if (row == 9 && below >= 0) {
      const int border = BorderFrom(row, (letters.top + letters.bottom) / 2, +1);
      ASSERT_GE(border, 0) << "no bottom border found";
      EXPECT_LT(below, border) << "the lower line on or outside the box's bottom border";
    }
  }
}

}  // namespace
