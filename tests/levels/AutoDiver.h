// An automated player for the shipped levels: plans over the diver's positions on the
// level's grid and answers, tick by tick, which of the diver's keys to hold.
//
// The plan is a breadth-first search over sprite positions 5 px apart where the swim-pose
// collision box (x 12..87, y 40..85 of the 100 x 100 sprite, with a pixel to spare) touches
// no ground or brick cell. The diver sinks when no vertical key is held, so it can only
// stay at a depth where it rests on something or has room above for the taller, tilted
// rising pose (x 7..92, y 10..85); it moves sideways only between such places, rises only
// where the rising pose fits, and sinks anywhere. The goal is any position whose box holds
// a corner of a bonus that is still there, well inside. The caller replans from the real
// position, so the pushes of the cells and the sinking are corrected as they happen. A
// level whose bonus can be touched only while hovering under a low ceiling fails here,
// as it would frustrate a player.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct TAutoKeys {
  bool Left = false, Right = false, Up = false, Down = false;
  bool operator==(const TAutoKeys&) const = default;
};

struct TBonusSpot {
  double X = 0, Y = 0, W = 25, H = 25;  // the bonus sprite's rectangle
};

class TAutoDiver {
 public:
  // solid(col, row) tells the cells that push the diver (ground and bricks).
  TAutoDiver(int cols, int rows, int cellW, int cellH, std::function<bool(int, int)> solid);

  // The keys for this tick, for the diver's sprite at (x, y) and the bonuses left.
  TAutoKeys Step(double x, double y, const std::vector<TBonusSpot>& bonuses);

  // Whether some free position reaches the bonus (for the test's own diagnosis).
  bool Reachable(double x, double y, const TBonusSpot& bonus);

  static constexpr int kStep = 5, kMinX = -9, kMinY = -9, kMaxX = 709, kMaxY = 439;

 private:
  int Index(int i, int j) const { return j * nx_ + i; }
  bool Goal(int i, int j, const TBonusSpot& b) const;
  int NearestFree(double x, double y) const;
  // Path of node indices from the node nearest (x, y) to the closest goal; empty when none.
  std::vector<int> Plan(double x, double y, const std::vector<TBonusSpot>& bonuses);

  int nx_ = 0, ny_ = 0;
  // Per node: the swim box is clear; also the rising pose's; also the sinking pose's; the
  // diver can hold its depth there.
  std::vector<char> swim_, up_, down_, hold_;
  std::vector<int> path_;
  int sincePlan_ = 1 << 20;
  size_t lastBonusCount_ = 0;
  // Stuck detection: where the diver was when the last check ran.
  double checkX_ = 0, checkY_ = 0;
  int ticks_ = 0, lastCheck_ = 0;
  size_t checkBonuses_ = 0;
  std::vector<TBonusSpot> banned_;
  int bannedUntil_ = 0;
  int wiggle_ = 0;
};
