// The one contact test of play: corners judged inside by the sum of the angles under which
// the quad's edges are seen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/GameProcedures.h"

namespace {

const TQuad kSquare{TPointD{0, 0}, TPointD{0, 100}, TPointD{100, 100}, TPointD{100, 0}};

bool InSquare(double x, double y) { return PointInQuad(x, y, 0, 0, 0, 100, 100, 100, 100, 0); }

TQuad Rect(double x, double y, double w, double h) {
  return TQuad{TPointD{x, y}, TPointD{x, y + h}, TPointD{x + w, y + h}, TPointD{x + w, y}};
}

TEST(PointInQuad, SquareCases) {
  struct Case {
    double x, y;
    bool inside;
    const char* why;
  };
  const Case cases[] = {
      {50, 50, true, "centre: 360 degrees"},
      {50, -1, true, "one pixel above the middle of the top edge: about 355.4"},
      {50, -2, false, "two pixels above: about 350.8"},
      {150, 50, false, "well outside: 180"},
      {-1, -1, false, "just outside a corner: about 177.7"},
      {1, 1, true, "just inside a corner"},
      {50, 100.5, true, "half a pixel below the bottom edge"},
      {0, 50, true, "on an edge: 180 + 90 + 90"},
      {5, -1, false, "one pixel outside, near a corner: the band is only mid-edge"},
  };
  for (const Case& c : cases) EXPECT_EQ(InSquare(c.x, c.y), c.inside) << c.why;
}

TEST(PointInQuad, OrientationDoesNotMatter) {
  // The same square, corners listed the other way round.
  EXPECT_TRUE(PointInQuad(50, 50, 0, 0, 100, 0, 100, 100, 0, 100));
  EXPECT_FALSE(PointInQuad(150, 50, 0, 0, 100, 0, 100, 100, 0, 100));
}

TEST(PointInQuad, UndefinedAnglesAnswerFalse) {
  // On a corner: a vector of length zero.
  EXPECT_FALSE(InSquare(0, 0));
  EXPECT_FALSE(InSquare(100, 100));
  // A degenerate quad of four equal corners, the point elsewhere and on it.
  EXPECT_FALSE(PointInQuad(3, 4, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(PointInQuad(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  // Not-a-number input never counts as inside.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(InSquare(nan, 50));
}

TEST(QuadsOverlap, Cases) {
  struct Case {
    TQuad a, b;
    bool overlap;
    const char* why;
  };
  const Case cases[] = {
      {kSquare, Rect(50, 50, 100, 100), true, "corner of A inside B"},
      {kSquare, Rect(200, 0, 50, 50), false, "apart"},
      {Rect(-50, 40, 200, 20), Rect(40, -50, 20, 200), false, "a plus sign: edges cross, no corner inside"},
      {Rect(25, 25, 10, 10), kSquare, true, "A wholly inside B"},
      {kSquare, Rect(25, 25, 10, 10), true, "B wholly inside A"},
      {kSquare, Rect(100, 100, 50, 50), false, "corners touch exactly: that test is undefined"},
      {kSquare, Rect(100, 90, 50, 50), true, "shared corner column, another corner inside"},
      {TQuad{}, kSquare, false, "a quad of four (0, 0) corners on the square's corner"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuadsOverlap(c.a, c.b), c.overlap) << c.why;
}

TEST(QuadsOverlap, ScalarAndQuadFormsAgree) {
  const TQuad a = Rect(10, 10, 30, 30), b = Rect(35, 35, 30, 30);
  EXPECT_EQ(QuadsOverlap(a, b), QuadsOverlap(a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, a[3].x, a[3].y,
                                             b[0].x, b[0].y, b[1].x, b[1].y, b[2].x, b[2].y, b[3].x, b[3].y));
  EXPECT_TRUE(QuadsOverlap(a, b));
}

}  // namespace

namespace {

// The overlap test skips corners far from the other quad; that must never change an answer.
bool PlainOverlap(const TQuad& a, const TQuad& b) {
  for (const TPointD& p : a)
    if (PointInQuad(p.x, p.y, b[0].x, b[0].y, b[1].x, b[1].y, b[2].x, b[2].y, b[3].x, b[3].y)) return true;
  for (const TPointD& p : b)
    if (PointInQuad(p.x, p.y, a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, a[3].x, a[3].y)) return true;
  return false;
}

TEST(QuadsOverlap, AgreesWithEveryCornerTestOnRandomQuads) {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  auto next = [&](double range) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<double>(s % 100000) / 100000.0 * range;
  };
  int overlaps = 0;
  for (int i = 0; i < 200000; ++i) {
    // Small and thin, crossed and twisted quads, near each other and near edges.
    const double scale = i % 3 == 0 ? 5 : 120;
    TQuad a, b;
    for (TPointD& p : a) p = TPointD{next(scale), next(scale)};
    const double ox = next(2 * scale) - scale / 2, oy = next(2 * scale) - scale / 2;
    for (TPointD& p : b) p = TPointD{ox + next(scale), oy + next(scale)};
    if (i % 5 == 0)
      b = TQuad{TPointD{a[0].x + 50, a[0].y}, TPointD{a[0].x + 50, a[0].y - 0.5 - next(1)},
                TPointD{a[0].x - 50, a[0].y - 0.5 - next(1)}, TPointD{a[0].x - 50, a[0].y}};
    const bool got = QuadsOverlap(a, b);
    ASSERT_EQ(got, PlainOverlap(a, b)) << i;
    overlaps += got;
  }
  EXPECT_GT(overlaps, 1000);
}

}  // namespace
