// The smallest level the checker takes: a 32 x 21 field whose floor is row 20, the diver's
// start in open water and one bonus within reach, for tests that change one thing of it.
#pragma once
#include <cstdint>
#include <vector>

#include "LevelSource.h"

namespace kvtest {

inline levels::Level OpenField() {
  levels::Level lv;
  lv.Cols = 32;
  lv.Rows = 21;
  lv.StartX = 100;
  lv.StartY = 150;
  lv.Ground.assign(21, std::vector<int32_t>(32, 0));
  lv.Paint = lv.Bonus = lv.Ground;
  for (int c = 0; c < 32; ++c) lv.Ground[20][c] = 1;
  lv.Bonus[5][20] = 40;
  return lv;
}

}  // namespace kvtest
