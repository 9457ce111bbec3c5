// The playability checker: refuses a level that cannot be shown completable.
#pragma once
#include <string>
#include <vector>

#include "LevelSource.h"

namespace levels {

struct CheckOptions {
  bool Shipped = false;  // exactly the 32 x 21 play field of 25-pixel cells
};

// Every problem found, each naming the level and, where there is one, the cell
// ("level3: bonus at column 12, row 4 cannot be reached"). Empty when the level passes.
std::vector<std::string> CheckLevel(const Level& level, const std::string& name, const CheckOptions& options);

// The diver's swim-pose collision box relative to its sprite's top-left corner, and its
// sprite size; the checker's search moves this box through the water.
struct DiverBox {
  static constexpr int Left = 12, Top = 40, Right = 87, Bottom = 85;
  static constexpr int Width = 100, Height = 100;
};

}  // namespace levels
