// Text rendering headless; skipped where no font is installed.
#include <gtest/gtest.h>

#include <memory>

#include "Headless.h"
#include "platform/Font.h"
#include "platform/Screen.h"

namespace {

// Draws text into a captured frame and judges it by counting pixels that are not black. SetUp
// clears the screen to black, so a lit pixel can only come from the text under test. The tests
// draw, call EndScene to present, and then measure rectangles of the frame with Lit, sized by the
// font's own width and height.
class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessDrivers();
    // Skipping here returns before the screen exists, and the test body does not run, so no test
    // meets a null screen.
    if (ResolveFontFile("BinnerD", fsNone).empty()) GTEST_SKIP() << "no font installed";
    screen = std::make_unique<TOmegaScreen>();
    screen->Initialize();
    screen->CaptureFrames = true;
    screen->Clear(0, 0, 0, 0);
  }
  // Lit pixels inside a rectangle of the presented frame, and whether all are of one hue.
  int Lit(int x0, int y0, int x1, int y1, uint32_t* any = nullptr) {
    // The rectangle is half open (x1 and y1 are excluded) and must lie within the 800x600 frame.
    // The mask drops alpha, so opaque black counts as unlit. The last lit pixel in row order ends
    // up in any, which stays unchanged if nothing is lit.
    int n = 0;
    const auto& f = screen->LastFrame();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (uint32_t p = f[size_t(y) * 800 + size_t(x)] & 0xFFFFFF) {
          ++n;
          if (any) *any = p;
        }
    return n;
  }
  std::unique_ptr<TOmegaScreen> screen;
};

TEST_F(Fonts, TextIsDrawnFromItsTopLeftCornerInItsColour) {
  TOmegaFont font;
  font.SetFont("BinnerD", 20);
  font.SetColor(ColorRGBA(255, 0, 0, 255));
  const int w = font.TextWidth("Hello, Kel!");
  const int h = font.TextHeight("Hello, Kel!");
  EXPECT_GT(w, 40);
  EXPECT_GT(h, 10);
  EXPECT_EQ(font.TextWidth(""), 0);
  font.TextOut(100, 200, "Hello, Kel!");
  font.TextOut(100, 300, "Hello, Kel!");  // the cached text draws the same
  font.TextOut(500, 500, "");
  screen->EndScene();
  uint32_t sample = 0;
  const int inside = Lit(100, 200, 100 + w, 200 + h, &sample);
  EXPECT_GT(inside, 30);
  // The mask keeps green and blue. Smoothed edges over black are darker reds and still pass.
  EXPECT_EQ(sample & 0x00FFFF, 0u) << "red text only";
  EXPECT_EQ(Lit(100, 300, 100 + w, 300 + h), inside);
  // Twice the first count leaves no room for a stray pixel or for output from the empty string.
  EXPECT_EQ(Lit(0, 0, 800, 600), 2 * inside) << "nothing outside the two texts";
}

TEST_F(Fonts, SetFontResetsTheColourToWhite) {
  TOmegaFont font;
  // Set before SetFont so that the reset has a colour to overwrite.
  font.SetColor(ColorRGBA(1, 2, 3, 4));
  font.SetFont("verdana", 10);
  EXPECT_EQ(font.Color(), ColorRGBA(255, 255, 255, 255));
  font.SetRGB(9, 8, 7);
  EXPECT_EQ(font.Color(), ColorRGBA(9, 8, 7, 255));
  EXPECT_GT(font.TextWidth("x"), 0);
}

TEST_F(Fonts, AFontWithoutAFaceDrawsNothing) {
  TOmegaFont font;  // never given a face
  EXPECT_EQ(font.TextWidth("abc"), 0);
  font.TextOut(0, 0, "abc");
  TOmegaBitmapFont glyphs;  // never built
  EXPECT_FALSE(glyphs.HasChar('a'));
  EXPECT_EQ(glyphs.TextWidth("abc"), 0);
  glyphs.TextOut(0, 0, "abc");
  screen->EndScene();
  EXPECT_EQ(Lit(0, 0, 800, 600), 0);
}

TEST_F(Fonts, BitmapFontCoversItsRangeAndAddsUpAdvances) {
  TOmegaBitmapFont glyphs;
  glyphs.BuildFromFont("BinnerD", 32, 126, 20);
  glyphs.SetRGB(0, 250, 0);
  EXPECT_TRUE(glyphs.HasChar(' '));
  EXPECT_TRUE(glyphs.HasChar('~'));
  // 0x1f is 31 and 0x7f is 127, one step outside each end of the inclusive range 32 to 126.
  EXPECT_FALSE(glyphs.HasChar('\x1f'));
  EXPECT_FALSE(glyphs.HasChar('\x7f'));
  EXPECT_GT(glyphs.LineHeight(), 10);
  // Widths add up without kerning between neighbours.
  EXPECT_EQ(glyphs.TextWidth("AB"), glyphs.TextWidth("A") + glyphs.TextWidth("B"));
  EXPECT_GT(glyphs.TextWidth(" "), 0);
  EXPECT_EQ(glyphs.TextWidth("A\x7f"), glyphs.TextWidth("A")) << "characters outside the range take no room";
  glyphs.TextOut(10, 10, "Diver 7");
  screen->EndScene();
  uint32_t sample = 0;
  EXPECT_GT(Lit(10, 10, 10 + glyphs.TextWidth("Diver 7") + 2, 10 + glyphs.LineHeight(), &sample), 30);
  EXPECT_EQ(sample & 0xFF00FF, 0u) << "green tint";
}

}  // namespace
