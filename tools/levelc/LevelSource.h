// A level as its source describes it, the level file's byte layout, and the text form.
//
// Source format (one file per level, '#' starts a comment outside the grids):
//   name First Dive
//   start 120 260            the diver's centre in pixels
//   cell 25 25               cell size (default 25 25)
//   ground                   then one line per row, one character per column
//   ..........
//   paint
//   ..........
//   bonus
//   ..........
//   fish 3 0.8 at 400,300 route 300,300 500,300 500,200
//   legend ground X 7        an extra character for a raw code (rarely needed)
//
// Built-in legend:
//   ground: '.' empty, '1' '2' '3' ground kinds, 'A'..'F' bricks (10..15), 'P' 'Q' prizes (100, 101)
//   paint:  '.' empty, 'a'..'e' corals and grass (20..24)
//   bonus:  '.' empty, 'w' 'x' 'y' 'z' crystals (40..43), '$' coin (44), 'o' 'O' coins (45, 46)
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace levels {

constexpr int kMaxGrid = 41;
constexpr int kMaxFish = 11;
constexpr int kMaxPoints = 10;
// The game refuses a level with a faster fish either way (kv::kMaxFishSpeed); it takes this one.
constexpr double kMaxSpeed = 1e6;
constexpr int kRecord = 128;

struct Fish {
  int32_t Kind = 1;
  int32_t StartX = 0, StartY = 0;
  double Speed = 1;
  std::vector<std::pair<int32_t, int32_t>> Points;
};

struct Level {
  std::string Name;
  int32_t Cols = 0, Rows = 0;  // cells; LastCol = Cols - 1
  int32_t StartX = 0, StartY = 0;
  int32_t CellW = 25, CellH = 25;
  // [row][col] codes
  std::vector<std::vector<int32_t>> Ground, Paint, Bonus;
  std::vector<Fish> FishList;
};

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses source text; `where` names the file in messages ("level3.txt:12: ...").
Level ParseSource(const std::string& text, const std::string& where);
// Writes the source text of a level (the reader mode of the compiler).
std::string FormatSource(const Level& level);
// The level file's bytes: records 1 to 3, the three layers row by row, the fish count,
// the 128-byte fish records; little-endian.
std::vector<uint8_t> WriteLevelFile(const Level& level);
// Reads a level file back (strict: the whole layout must be present).
Level ReadLevelFile(const std::vector<uint8_t>& bytes, const std::string& where);

// Character of a code in a layer's built-in legend, or 0 when it has none.
char LegendChar(int layer, int32_t code);

}  // namespace levels
