#include "AutoDiver.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace {

// The bounding boxes of the diver's quads, both facings together, relative to the sprite's
// top-left corner: swimming (no vertical key), rising (up) and sinking (down). The up and
// down quads are tilted and reach higher than the swim quad.
struct TBox {
  double l, t, r, b;
};
constexpr TBox kSwimBox{12, 40, 87, 85}, kUpBox{7, 10, 92, 85}, kDownBox{11, 23, 88, 85};
// The part of the box that both facings' quads cover, less a margin: a bonus corner in here
// is inside the diver's quad whatever the pose of the last step.
constexpr double kCoreL = 19, kCoreT = 47, kCoreR = 80, kCoreB = 80;
constexpr double kMargin = 1;
constexpr int kReplanTicks = 4;
constexpr int kLookAhead = 3;

bool SameSpot(const TBonusSpot& a, const TBonusSpot& b) { return std::abs(a.X - b.X) < 1 && std::abs(a.Y - b.Y) < 1; }

}  // namespace

TAutoDiver::TAutoDiver(int cols, int rows, int cellW, int cellH, std::function<bool(int, int)> solid) {
  nx_ = (kMaxX - kMinX) / kStep + 1;
  ny_ = (kMaxY - kMinY) / kStep + 1;
  // Whether the box (l, t, r, b) relative to the sprite at node (i, j) touches no solid cell.
  auto clear = [&](int i, int j, const TBox& box) {
    const double x = kMinX + i * kStep, y = kMinY + j * kStep;
    const double l = x + box.l - kMargin, t = y + box.t - kMargin, r = x + box.r + kMargin, b = y + box.b + kMargin;
    const int c0 = std::max(0, int(std::floor(l / cellW))), c1 = std::min(cols - 1, int(std::floor(r / cellW)));
    const int r0 = std::max(0, int(std::floor(t / cellH))), r1 = std::min(rows - 1, int(std::floor(b / cellH)));
    for (int row = r0; row <= r1; ++row)
      for (int col = c0; col <= c1; ++col)
        if (solid(col, row) && l < (col + 1) * cellW && col * cellW < r && t < (row + 1) * cellH && row * cellH < b)
          return false;
    return true;
  };
  const size_t n = size_t(nx_) * ny_;
  swim_.assign(n, 0);
  up_.assign(n, 0);
  down_.assign(n, 0);
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i) {
      swim_[Index(i, j)] = clear(i, j, kSwimBox);
      up_[Index(i, j)] = swim_[Index(i, j)] && clear(i, j, kUpBox);
      down_[Index(i, j)] = swim_[Index(i, j)] && clear(i, j, kDownBox);
    }
  // Where the diver can stay: with room to press up now and then against its sinking, or
  // resting on the ground (or on the lower bound of its moves).
  hold_.assign(n, 0);
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i)
      hold_[Index(i, j)] = swim_[Index(i, j)] && (up_[Index(i, j)] || j == ny_ - 1 || !swim_[Index(i, j + 1)]);
}

bool TAutoDiver::Goal(int i, int j, const TBonusSpot& b) const {
  const double x = kMinX + i * kStep, y = kMinY + j * kStep;
  const double l = x + kCoreL, t = y + kCoreT, r = x + kCoreR, bo = y + kCoreB;
  const double cx[2] = {b.X, b.X + b.W}, cy[2] = {b.Y, b.Y + b.H};
  for (double px : cx)
    for (double py : cy)
      if (px > l && px < r && py > t && py < bo) return true;
  return false;
}

int TAutoDiver::NearestFree(double x, double y) const {
  const int ci = int(std::lround((x - kMinX) / kStep)), cj = int(std::lround((y - kMinY) / kStep));
  // The diver may sit a pixel or two inside a cell that is pushing it out: look around.
  for (int radius = 0; radius <= 4; ++radius)
    for (int dj = -radius; dj <= radius; ++dj)
      for (int di = -radius; di <= radius; ++di) {
        if (std::max(std::abs(di), std::abs(dj)) != radius) continue;
        const int i = ci + di, j = cj + dj;
        if (i >= 0 && i < nx_ && j >= 0 && j < ny_ && swim_[Index(i, j)]) return Index(i, j);
      }
  return -1;
}

std::vector<int> TAutoDiver::Plan(double x, double y, const std::vector<TBonusSpot>& bonuses) {
  const int start = NearestFree(x, y);
  if (start < 0 || bonuses.empty()) return {};
  std::vector<int> from(swim_.size(), -2);
  std::queue<int> open;
  from[start] = -1;
  open.push(start);
  while (!open.empty()) {
    const int n = open.front();
    open.pop();
    const int i = n % nx_, j = n / nx_;
    for (const TBonusSpot& b : bonuses)
      if (Goal(i, j, b)) {
        std::vector<int> path;
        for (int k = n; k >= 0; k = from[k]) path.push_back(k);
        std::reverse(path.begin(), path.end());
        return path;
      }
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int ni = i + di, nj = j + dj;
        if ((di || dj) && ni >= 0 && ni < nx_ && nj >= 0 && nj < ny_) {
          const int m = Index(ni, nj);
          if (from[m] != -2 || !swim_[m]) continue;
          // Sideways only where the diver can hold its depth; up only with room for the
          // rising pose; sinking always. A diagonal step passes its sideways neighbour
          // (sinking, the diver is slower down than sideways) or the one above it (rising):
          // no cutting corners.
          bool ok;
          if (dj == 0)
            ok = hold_[n] && hold_[m];
          else if (dj < 0)
            ok = up_[n] && up_[m] && (di == 0 || up_[Index(i, nj)]);
          else
            ok = di == 0 || swim_[Index(ni, j)];
          if (ok) {
            from[m] = n;
            open.push(m);
          }
        }
      }
  }
  return {};
}

bool TAutoDiver::Reachable(double x, double y, const TBonusSpot& bonus) { return !Plan(x, y, {bonus}).empty(); }

TAutoKeys TAutoDiver::Step(double x, double y, const std::vector<TBonusSpot>& all) {
  ++ticks_;
  // A bonus the diver has sat beside for a while without taking it is set aside for a time.
  std::vector<TBonusSpot> bonuses;
  for (const TBonusSpot& b : all)
    if (ticks_ >= bannedUntil_ || std::none_of(banned_.begin(), banned_.end(), [&](const TBonusSpot& s) { return SameSpot(s, b); }))
      bonuses.push_back(b);
  if (bonuses.empty()) bonuses = all;

  if (ticks_ - lastCheck_ >= 240) {
    const bool moved = std::hypot(x - checkX_, y - checkY_) > 6;
    if (!moved && all.size() == checkBonuses_ && !path_.empty()) {
      // Stuck: set the target aside and shake loose for a moment.
      const int goal = path_.back();
      banned_.clear();
      for (const TBonusSpot& b : bonuses)
        if (Goal(goal % nx_, goal / nx_, b)) banned_.push_back(b);
      bannedUntil_ = ticks_ + 600;
      wiggle_ = 30;
    }
    checkX_ = x;
    checkY_ = y;
    checkBonuses_ = all.size();
    lastCheck_ = ticks_;
  }
  if (wiggle_ > 0) {
    --wiggle_;
    TAutoKeys k;
    k.Up = true;
    k.Left = (ticks_ / 15) % 2 == 0;
    k.Right = !k.Left;
    return k;
  }

  if (++sincePlan_ >= kReplanTicks || all.size() != lastBonusCount_) {
    path_ = Plan(x, y, bonuses);
    sincePlan_ = 0;
    lastBonusCount_ = all.size();
  }
  TAutoKeys k;
  if (path_.empty()) return k;
  // Aim a few nodes ahead on the path, from the node nearest the diver now.
  size_t at = 0;
  double best = 1e18;
  for (size_t p = 0; p < path_.size(); ++p) {
    const double px = kMinX + (path_[p] % nx_) * kStep, py = kMinY + (path_[p] / nx_) * kStep;
    const double d = std::hypot(px - x, py - y);
    if (d < best) {
      best = d;
      at = p;
    }
  }
  if (path_.size() - at <= 2) {
    // At the bonus: swim sideways towards it with no vertical key, so the diver shows a
    // swim pose, whose quad is the box the plan used (the up and down poses are tilted).
    const double cx = x + (kCoreL + kCoreR) / 2, cy = y + (kCoreT + kCoreB) / 2;
    const TBonusSpot* nearest = nullptr;
    double best2 = 1e18;
    for (const TBonusSpot& b : bonuses) {
      const double d = std::hypot(b.X + b.W / 2 - cx, b.Y + b.H / 2 - cy);
      if (d < best2) {
        best2 = d;
        nearest = &b;
      }
    }
    if (nearest) {
      k.Right = nearest->X + nearest->W / 2 >= cx;
      k.Left = !k.Right;
    }
    return k;
  }
  const int target = path_[std::min(path_.size() - 1, at + kLookAhead)];
  const double tx = kMinX + (target % nx_) * kStep, ty = kMinY + (target / nx_) * kStep;
  const double dx = tx - x, dy = ty - y;
  k.Right = dx > 0.5;
  k.Left = dx < -0.5;
  // Up rises a pixel a tick, down sinks a pixel, no key sinks half a pixel; the tilted
  // poses are used only where they have room.
  const int here = NearestFree(x, y);
  k.Up = dy < -1.0 && here >= 0 && up_[here];
  k.Down = dy > 3.0 && here >= 0 && down_[here];
  return k;
}
