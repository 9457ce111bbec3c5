// The level file, the building of a level from its three cell layers, and the one
// contact test of play (two quadrilaterals, judged by their corners).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Sprite.h"

class TImageListItem;

// One fish of a level: the same 128 bytes in the file and in the table (little-endian).
struct TFishPoint {
  int32_t X = 0, Y = 0;
};
struct TFishRecord {
  int32_t Kind = 0;  // 1..7: picture "fish" + kind
  int32_t StartX = 0, StartY = 0;
  int32_t Unused[4] = {};
  uint8_t UnusedByte = 0;
  uint8_t Pad1[3] = {};
  int32_t PointCount = 0;  // 0..10 way-points in use; 0 or less: the fish stays put
  TFishPoint Points[10] = {};
  uint8_t Pad2[4] = {};
  double Speed = 0;  // pixels per tick
};
static_assert(sizeof(TFishRecord) == 128, "a fish record is one 128-byte file record");
static_assert(offsetof(TFishRecord, PointCount) == 32);
static_assert(offsetof(TFishRecord, Points) == 36);
static_assert(offsetof(TFishRecord, Speed) == 120);

// Decodes one 128-byte record (little-endian) into a fish record.
TFishRecord DecodeFishRecord(const uint8_t* bytes);
// The inverse, for tools and tests.
void EncodeFishRecord(const TFishRecord& rec, uint8_t* bytes);

extern int32_t FishCount;  // fish records of the current level, 0..11
extern std::array<TFishRecord, 11> FishTable;

// Reads a level file ("Data\data7.vdata") into the form's level data and the fish table.
// A file that cannot be opened, lacks one of its first three records or a fish record,
// holds sizes above the format's limits or a speed that is not a finite number or is beyond
// kv::kMaxFishSpeed either way raises EInOutError and changes nothing. A negative grid size reads no cells, a
// fish count of 0 or less no fish.
void LoadLevelFile(const std::string& fileName);
// Makes the level's sprites in Form1->OmegaSprite1 and sets BonusTotal and BonusTaken.
void BuildLevel(double originX, double originY);

// A point in frame pixels, y downwards.
struct TPointD {
  double x = 0, y = 0;
};
using TQuad = std::array<TPointD, 4>;  // corners in boundary order

// True when P counts as inside the quad: the angles under which the edges are seen from P
// add up to at least 355 degrees. An undefined angle (P on a corner) answers false.
bool PointInQuad(double px, double py, double q1x, double q1y, double q2x, double q2y, double q3x, double q3y,
                 double q4x, double q4y);
// True when a corner of A lies in B or a corner of B lies in A (A's corners first).
bool QuadsOverlap(double a1x, double a1y, double a2x, double a2y, double a3x, double a3y, double a4x,
                  double a4y, double b1x, double b1y, double b2x, double b2y, double b3x, double b3y,
                  double b4x, double b4y);
bool QuadsOverlap(const TQuad& a, const TQuad& b);

// The rectangle of a cell or bonus sprite: top-left, bottom-left, bottom-right, top-right.
TQuad SpriteRect(const TSprite& s);

// The game picture `key`, or nullptr when the game list has none.
TImageListItem* GamePicture(const std::string& key);
// Sets the sprite's picture from the game list and its size to the tile size; a missing
// picture leaves the sprite without one and of size 0 (drawn as nothing, never a crash).
void SetGamePicture(TSprite& s, const std::string& key);
