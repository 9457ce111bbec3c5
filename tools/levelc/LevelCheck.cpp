/*
 * Decides whether a level can be played through and returns what stands against it as a list of
 * messages. CheckLevel goes in stages: grid size, cell codes, start point, fish, and last a flood
 * search for the bonuses. It returns early where a later stage would rest on bad values. The
 * search moves the diver's whole collision box, so a gap the box cannot fit through counts as
 * closed. Fish are judged by a simulated track near the start and play no part in the search.
 */
#include "LevelCheck.h"

#include <charconv>
#include <cmath>
#include <queue>

namespace levels {

namespace {

// Layer 0 is ground, 1 paint and anything else bonus, as in CheckLevel's layers array. The ranges
// match the built-in legend of LevelSource.cpp; a code added there but not here is refused.
bool KnownCode(int layer, int32_t code) {
  if (code == 0) return true;
  switch (layer) {
    case 0:
      return (code >= 1 && code <= 3) || (code >= 10 && code <= 15) || code == 100 || code == 101;
    case 1:
      return code >= 20 && code <= 24;
    default:
      return code >= 40 && code <= 46;
  }
}

// Ground codes 100 and 101 are known but not solid, so the search passes through them.
bool Solid(int32_t groundCode) { return (groundCode >= 1 && groundCode <= 3) || (groundCode >= 10 && groundCode <= 15); }

// The shortest text that reads back as the same double: a speed just above the bound shows
// as 1000000.0000000001, not as the bound itself.
std::string Number(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

std::string Cell(int col, int row) { return "column " + std::to_string(col) + ", row " + std::to_string(row); }

// The diver's own moves keep its sprite inside -10 < X < 710 and -10 < Y < 440.
constexpr int kMinX = -9, kMaxX = 709, kMinY = -9, kMaxY = 439;
// Pixels between search positions. Far below the box's 75 x 45 pixels, so neighbouring boxes
// overlap and no solid cell is jumped over.
constexpr int kStep = 3;

struct Box {
  double l, t, r, b;
};

// Strict comparisons: boxes that share just an edge do not overlap, so the diver may lie flush
// against a wall.
bool Overlaps(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }

Box DiverAt(int x, int y) {
  return {double(x + DiverBox::Left), double(y + DiverBox::Top), double(x + DiverBox::Right), double(y + DiverBox::Bottom)};
}

// Solid cells the diver's box overlaps at sprite position (x, y).
bool Blocked(const Level& lv, int x, int y) {
  const Box d = DiverAt(x, y);
  // Clamping makes everything outside the grid count as water. The last cell may merely touch the
  // box: at x = 13 with 25-pixel cells the right edge is 100 and c1 is 4, and Overlaps then
  // rejects the cell from 100 to 125.
  const int c0 = std::max(0, int(std::floor(d.l / lv.CellW))), c1 = std::min(lv.Cols - 1, int(std::floor(d.r / lv.CellW)));
  const int r0 = std::max(0, int(std::floor(d.t / lv.CellH))), r1 = std::min(lv.Rows - 1, int(std::floor(d.b / lv.CellH)));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (Solid(lv.Ground[r][c]) && Overlaps(d, {double(c * lv.CellW), double(r * lv.CellH), double((c + 1) * lv.CellW),
                                                  double((r + 1) * lv.CellH)}))
        return true;
  return false;
}

// Fish centre positions over the first `ticks` frames, moving as the game moves them.
std::vector<std::pair<double, double>> FishTrack(const Fish& f, int ticks) {
  std::vector<std::pair<double, double>> track;
  double x = f.StartX, y = f.StartY;
  size_t target = 0;
  for (int t = 0; t < ticks; ++t) {
    track.push_back({x, y});
    if (f.Points.empty()) continue;
    const double dx = f.Points[target].first - x, dy = f.Points[target].second - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Within 5 pixels the fish turns to its next way-point and stands still for that tick. From 0
    // towards 10 at speed 2 the track is 0, 2, 4, 6, 6. The test also keeps d away from zero in
    // the divisions.
    if (d > 5.0) {
      x += f.Speed * dx / d;
      y += f.Speed * dy / d;
    } else {
      target = (target + 1) % f.Points.size();
    }
  }
  return track;
}

}  // namespace

std::vector<std::string> CheckLevel(const Level& lv, const std::string& name, const CheckOptions& opt) {
  std::vector<std::string> problems;
  auto problem = [&](const std::string& msg) { problems.push_back(name + ": " + msg); };

  if (lv.Cols < 1 || lv.Rows < 1 || lv.Cols > kMaxGrid || lv.Rows > kMaxGrid)
    problem("grid of " + std::to_string(lv.Cols) + " x " + std::to_string(lv.Rows) + " cells is outside 1..41");
  if (opt.Shipped && (lv.Cols != 32 || lv.Rows != 21 || lv.CellW != 25 || lv.CellH != 25))
    problem("a shipped level must be exactly 32 x 21 cells of 25 x 25 pixels");
  // The loops below index the layers by Rows and Cols, so a bad grid ends the check here.
  if (!problems.empty()) return problems;

  int bonuses = 0;
  const std::vector<std::vector<int32_t>>* layers[3] = {&lv.Ground, &lv.Paint, &lv.Bonus};
  const char* names[3] = {"ground", "paint", "bonus"};
  for (int l = 0; l < 3; ++l)
    for (int r = 0; r < lv.Rows; ++r)
      for (int c = 0; c < lv.Cols; ++c) {
        const int32_t code = (*layers[l])[r][c];
        if (!KnownCode(l, code)) problem(std::string(names[l]) + " code " + std::to_string(code) + " at " + Cell(c, r) + " is not known");
        if (l == 2 && code > 0) ++bonuses;
      }
  if (bonuses == 0) problem("the level has no bonus to collect");

  // The diver's sprite is 100 x 100 and centred on the start point.
  const int sx = lv.StartX - DiverBox::Width / 2, sy = lv.StartY - DiverBox::Height / 2;
  // With the 100-pixel sprite this allows a start X of 41 to 759 and a start Y of 41 to 489.
  const bool startInside = sx > -10 && sx < 710 && sy > -10 && sy < 440;
  if (!startInside)
    problem("start point " + std::to_string(lv.StartX) + "," + std::to_string(lv.StartY) + " puts the diver outside the play area");
  else if (Blocked(lv, sx, sy))
    problem("start point " + std::to_string(lv.StartX) + "," + std::to_string(lv.StartY) + " (" +
            Cell(lv.StartX / lv.CellW, lv.StartY / lv.CellH) + ") puts the diver inside solid cells");

  if (static_cast<int>(lv.FishList.size()) > kMaxFish) problem("more than 11 fish");
  for (size_t i = 0; i < lv.FishList.size(); ++i) {
    const Fish& f = lv.FishList[i];
    const std::string who = "fish " + std::to_string(i + 1);
    if (f.Kind < 1 || f.Kind > 7) problem(who + " has kind " + std::to_string(f.Kind) + ", not 1..7");
    // Written as a negation so that a NaN speed is refused too.
    if (!(f.Speed > 0)) problem(who + " has speed " + std::to_string(f.Speed) + ", not above 0");
    // The game's own bound, either way; the bound itself is taken, as the game takes it.
    if (std::abs(f.Speed) > kMaxSpeed)
      problem(who + " has speed " + Number(f.Speed) + ", above 1000000 pixels a tick either way");
    if (static_cast<int>(f.Points.size()) > kMaxPoints) problem(who + " has more than 10 way-points");
    auto inside = [](int32_t x, int32_t y) { return x >= 0 && x < 800 && y >= 0 && y < 600; };
    if (!inside(f.StartX, f.StartY)) problem(who + " starts outside the frame");
    for (const auto& p : f.Points)
      if (!inside(p.first, p.second))
        problem(who + " way-point " + std::to_string(p.first) + "," + std::to_string(p.second) + " is outside the frame");
    // The start must be safe for the first three seconds of play.
    for (const auto& [fx, fy] : FishTrack(f, 360)) {
      const double dx = fx - lv.StartX, dy = fy - lv.StartY;
      if (std::sqrt(dx * dx + dy * dy) < 160) {
        problem(who + " comes within reach of the start point in the level's first seconds");
        break;
      }
    }
  }
  // The search runs on a level without problems so far, so unreachable bonuses show up once the
  // rest is right.
  if (!problems.empty() || !startInside) return problems;

  // Where the diver's box can go through water, from the start point.
  const int nx = (kMaxX - kMinX) / kStep + 1, ny = (kMaxY - kMinY) / kStep + 1;
  std::vector<char> seen(size_t(nx) * ny, 0);
  std::queue<std::pair<int, int>> open;
  auto visit = [&](int x, int y) {
    // Must come before the index is computed: a position outside the limits has no entry in seen.
    if (x < kMinX || x > kMaxX || y < kMinY || y > kMaxY) return;
    const int ix = (x - kMinX) / kStep, iy = (y - kMinY) / kStep;
    char& s = seen[size_t(iy) * nx + ix];
    if (s || Blocked(lv, x, y)) return;
    // Marked when queued, not when taken out, so a position enters the queue at most once.
    s = 1;
    open.push({x, y});
  };
  // Snaps the start to the search grid, up to 2 pixels left and up: sprite position 350, 250
  // becomes 348, 249.
  const int gx = kMinX + ((sx - kMinX) / kStep) * kStep, gy = kMinY + ((sy - kMinY) / kStep) * kStep;
  visit(gx, gy);
  std::vector<std::vector<char>> reached(lv.Rows, std::vector<char>(lv.Cols, 0));
  while (!open.empty()) {
    auto [x, y] = open.front();
    open.pop();
    const Box d = DiverAt(x, y);
    const int c0 = std::max(0, int(d.l) / lv.CellW), c1 = std::min(lv.Cols - 1, int(d.r) / lv.CellW);
    const int r0 = std::max(0, int(d.t) / lv.CellH), r1 = std::min(lv.Rows - 1, int(d.b) / lv.CellH);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) reached[r][c] = 1;
    visit(x + kStep, y);
    visit(x - kStep, y);
    visit(x, y + kStep);
    visit(x, y - kStep);
  }
  // A bonus counts as reachable when the box touched its cell from some open position.
  for (int r = 0; r < lv.Rows; ++r)
    for (int c = 0; c < lv.Cols; ++c)
      if (lv.Bonus[r][c] > 0 && !reached[r][c]) problem("bonus at " + Cell(c, r) + " cannot be reached by the diver");
  return problems;
}

}  // namespace levels
