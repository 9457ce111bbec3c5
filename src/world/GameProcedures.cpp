#include "world/GameProcedures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/ImageList.h"
#include "shell/Form.h"
#include "world/GameClasses.h"

int32_t FishCount = 0;
std::array<TFishRecord, 11> FishTable{};

namespace {

int32_t ReadI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void WriteI32(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

double ReadF64(const uint8_t* p) {
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

void WriteF64(uint8_t* p, double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

// The shortest text that reads back as the same double: 1e+39, 1000000.0000000001.
std::string Number(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// The box that shows a refusal fits the window: the file on a line of its own, then what
// is wrong in short sentences, one a line.
[[noreturn]] void Refuse(const std::string& fileName, const std::string& what) {
  throw EInOutError("The level file '" + fileName + "' is refused.\n" + what);
}

}  // namespace

TFishRecord DecodeFishRecord(const uint8_t* b) {
  TFishRecord r;
  r.Kind = ReadI32(b + 0);
  r.StartX = ReadI32(b + 4);
  r.StartY = ReadI32(b + 8);
  for (int i = 0; i < 4; ++i) r.Unused[i] = ReadI32(b + 12 + 4 * i);
  r.UnusedByte = b[28];
  std::memcpy(r.Pad1, b + 29, 3);
  r.PointCount = ReadI32(b + 32);
  for (int i = 0; i < 10; ++i) {
    r.Points[i].X = ReadI32(b + 36 + 8 * i);
    r.Points[i].Y = ReadI32(b + 40 + 8 * i);
  }
  std::memcpy(r.Pad2, b + 116, 4);
  r.Speed = ReadF64(b + 120);
  return r;
}

void EncodeFishRecord(const TFishRecord& r, uint8_t* b) {
  std::memset(b, 0, 128);
  WriteI32(b + 0, r.Kind);
  WriteI32(b + 4, r.StartX);
  WriteI32(b + 8, r.StartY);
  for (int i = 0; i < 4; ++i) WriteI32(b + 12 + 4 * i, r.Unused[i]);
  b[28] = r.UnusedByte;
  std::memcpy(b + 29, r.Pad1, 3);
  WriteI32(b + 32, r.PointCount);
  for (int i = 0; i < 10; ++i) {
    WriteI32(b + 36 + 8 * i, r.Points[i].X);
    WriteI32(b + 40 + 8 * i, r.Points[i].Y);
  }
  std::memcpy(b + 116, r.Pad2, 4);
  WriteF64(b + 120, r.Speed);
}

void LoadLevelFile(const std::string& fileName) {
  std::ifstream in(HostPath(fileName), std::ios::binary);
  if (!in) Refuse(fileName, "It cannot be opened.");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) Refuse(fileName, "It cannot be read.");
  // Nothing after the last fish record is read: a longer file is cut to the most a level can use.
  constexpr std::streamoff kMostRecords = 3 + 3 * 41 * 41 + 1 + kv::kMaxFish;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min(size, kMostRecords * kv::kRecordSize)));
  if (!bytes.empty() &&
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    Refuse(fileName, "It cannot be read.");
  // A file of 128-byte records; trailing bytes short of a whole record are no record.
  const size_t records = bytes.size() / kv::kRecordSize;
  size_t next = 0;
  auto record = [&](size_t i) { return bytes.data() + i * kv::kRecordSize; };

  if (records < 3) Refuse(fileName, "It ends before its record " + std::to_string(records + 1) + " of 3.");
  const int32_t lastCol = ReadI32(record(0));
  const int32_t lastRow = ReadI32(record(0) + 4);
  // Record 2's cell size is repeated by record 3, whose values count.
  const int32_t startX = ReadI32(record(2));
  const int32_t startY = ReadI32(record(2) + 4);
  const int32_t cellW = ReadI32(record(2) + 16);
  const int32_t cellH = ReadI32(record(2) + 20);
  next = 3;
  // A negative size is a grid of no cells; only what would leave the 41 x 41 layers is refused.
  if (lastCol > kv::kMaxCellIndex)
    Refuse(fileName, "Its last column " + std::to_string(lastCol) + " is above 40.");
  if (lastRow > kv::kMaxCellIndex)
    Refuse(fileName, "Its last row " + std::to_string(lastRow) + " is above 40.");

  // Work on copies: a refused file leaves the level as it was. A file that ends inside a
  // layer leaves the rest of the cells with their old codes.
  TLayer layers[3] = {Form1->GroundLayer, Form1->PaintLayer, Form1->BonusLayer};
  for (TLayer& layer : layers) {
    for (int row = 0; row <= lastRow; ++row) {
      for (int col = 0; col <= lastCol; ++col) {
        if (next < records) layer[col][row] = ReadI32(record(next++));
      }
    }
  }

  int32_t fishCount = FishCount;  // a missing count record keeps the old count
  if (next < records) fishCount = ReadI32(record(next++));
  if (fishCount > kv::kMaxFish)
    Refuse(fileName, "Its fish count " + std::to_string(fishCount) + " is above 11.");
  fishCount = std::max(fishCount, 0);  // a count of 0 or less reads no fish
  std::array<TFishRecord, 11> fish = FishTable;
  for (int i = 0; i < fishCount; ++i) {
    if (next >= records) Refuse(fileName, "It ends before its fish record " + std::to_string(i + 1) + ".");
    fish[i] = DecodeFishRecord(record(next++));
    if (fish[i].PointCount > kv::kMaxPoints)
      Refuse(fileName, "Its fish " + std::to_string(i + 1) + " has " + std::to_string(fish[i].PointCount) +
                           " way-points.\nA fish has at most 10.");
    // A fish that is not a number vanishes; an infinite one has no place to be drawn at,
    // nor has one whose step leaves the range of its float position.
    if (!std::isfinite(fish[i].Speed))
      Refuse(fileName, "Its fish " + std::to_string(i + 1) + " has a speed of " + Number(fish[i].Speed) +
                           ".\nA speed must be a finite number.");
    if (std::abs(fish[i].Speed) > kv::kMaxFishSpeed)
      Refuse(fileName, "Its fish " + std::to_string(i + 1) + " has a speed of " + Number(fish[i].Speed) +
                           ".\nA fish swims at most " + Number(kv::kMaxFishSpeed) +
                           " pixels a tick either way.");
  }

  Form1->LastCol = lastCol;
  Form1->LastRow = lastRow;
  Form1->StartX = startX;
  Form1->StartY = startY;
  Form1->CellW = cellW;
  Form1->CellH = cellH;
  Form1->GroundLayer = layers[0];
  Form1->PaintLayer = layers[1];
  Form1->BonusLayer = layers[2];
  FishCount = fishCount;
  FishTable = fish;
}

void BuildLevel(double originX, double originY) {
  TOmegaSprite* engine = &Form1->OmegaSprite1;
  TForm1& f = *Form1;
  new TBackground(engine);
  // Products in 64 bits: a cell size from the file cannot overflow them.
  auto cellX = [&](int col) { return originX + static_cast<double>(int64_t{col} * f.CellW); };
  auto cellY = [&](int row) { return originY + static_cast<double>(int64_t{row} * f.CellH); };
  const int lastCol = std::min<int32_t>(f.LastCol, kv::kMaxCellIndex);
  const int lastRow = std::min<int32_t>(f.LastRow, kv::kMaxCellIndex);

  for (int row = 0; row <= lastRow; ++row) {
    for (int col = 0; col <= lastCol; ++col) {
      const int32_t code = f.GroundLayer[col][row];
      const double x = cellX(col), y = cellY(row);
      if (code >= 1 && code <= 3)
        new TMGround(engine, x, y, code);
      else if (code >= 10 && code <= 15)
        new TMBlock(engine, x, y, code - 10);
      else if (code == 100 || code == 101)
        new TPriz(engine, x, y, code - 100);
    }
  }
  for (int row = 0; row <= lastRow; ++row) {
    for (int col = 0; col <= lastCol; ++col) {
      const int32_t code = f.PaintLayer[col][row];
      if (code >= 20 && code <= 24) new TMPaint(engine, cellX(col), cellY(row), code - 20);
    }
  }
  f.BonusTotal = 0;
  f.BonusTaken = 0;
  for (int row = 0; row <= lastRow; ++row) {
    for (int col = 0; col <= lastCol; ++col) {
      const int32_t code = f.BonusLayer[col][row];
      const double x = cellX(col), y = cellY(row);
      if (code >= 40 && code <= 43)
        new TMBonus(engine, x, y, 0);
      else if (code == 44)
        new TMBonus(engine, x, y, 1);
      else if (code == 45 || code == 46)
        new TMBonus(engine, x, y, 2);
      // Any positive code counts, even one that made nothing: such a level cannot end.
      if (code > 0) ++f.BonusTotal;
    }
  }
}

bool PointInQuad(double px, double py, double q1x, double q1y, double q2x, double q2y, double q3x, double q3y,
                 double q4x, double q4y) {
  const double qx[4] = {q1x, q2x, q3x, q4x};
  const double qy[4] = {q1y, q2y, q3y, q4y};
  double ux[4], uy[4];
  for (int i = 0; i < 4; ++i) {
    const double dx = qx[i] - px, dy = qy[i] - py;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0)) return false;  // P on a corner: no angle
    ux[i] = dx / len;
    uy[i] = dy / len;
  }
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double d = ux[i] * ux[j] + uy[i] * uy[j];
    const double s = 1 - d * d;
    if (s < 0) return false;  // rounding carried the dot product past +-1: no angle
    sum += std::atan2(std::sqrt(s), d) * 57.29577951308232;
  }
  return sum >= 355.0;
}

namespace {

// The disk around a quad's bounding box. Seen from a point farther than 1.5 radii from its
// centre, every corner lies within a cone of less than 84 degrees, so each of the four
// angles is below 84 and their sum below 336: the angle test would answer false. Skipping
// it there changes no answer; it only spares the square roots and arc cosines of the
// many cells far from the diver. (A NaN distance fails the comparison and takes the full
// test, which answers false.)
struct TQuadBound {
  double minX, maxX, minY, maxY, cx, cy, far2, reach;
  TQuadBound(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    minX = std::min(std::min(x1, x2), std::min(x3, x4));
    maxX = std::max(std::max(x1, x2), std::max(x3, x4));
    minY = std::min(std::min(y1, y2), std::min(y3, y4));
    maxY = std::max(std::max(y1, y2), std::max(y3, y4));
    cx = (minX + maxX) / 2;
    cy = (minY + maxY) / 2;
    const double hw = (maxX - minX) / 2, hh = (maxY - minY) / 2;
    far2 = 2.25 * (hw * hw + hh * hh);
    // 1.5 times an upper bound of the radius (hw + hh >= its square root), for the box test.
    reach = 1.5 * (hw + hh);
  }
  bool Far(double px, double py) const {
    const double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy > far2;
  }
  // True when the whole box `o` lies beyond `reach` of this centre along one axis, so that
  // every corner within it is far.
  bool BoxFar(const TQuadBound& o) const {
    return o.minX - cx > reach || cx - o.maxX > reach || o.minY - cy > reach || cy - o.maxY > reach;
  }
};

}  // namespace

bool QuadsOverlap(double a1x, double a1y, double a2x, double a2y, double a3x, double a3y, double a4x,
                  double a4y, double b1x, double b1y, double b2x, double b2y, double b3x, double b3y,
                  double b4x, double b4y) {
  const TQuadBound a(a1x, a1y, a2x, a2y, a3x, a3y, a4x, a4y);
  const TQuadBound b(b1x, b1y, b2x, b2y, b3x, b3y, b4x, b4y);
  if (b.BoxFar(a) && a.BoxFar(b)) return false;  // most cells: far from the diver
  auto inB = [&](double px, double py) {
    return !b.Far(px, py) && PointInQuad(px, py, b1x, b1y, b2x, b2y, b3x, b3y, b4x, b4y);
  };
  auto inA = [&](double px, double py) {
    return !a.Far(px, py) && PointInQuad(px, py, a1x, a1y, a2x, a2y, a3x, a3y, a4x, a4y);
  };
  // A's corners first, then B's, each in order; the first inside ends the test.
  return inB(a1x, a1y) || inB(a2x, a2y) || inB(a3x, a3y) || inB(a4x, a4y) || inA(b1x, b1y) || inA(b2x, b2y) ||
         inA(b3x, b3y) || inA(b4x, b4y);
}

bool QuadsOverlap(const TQuad& a, const TQuad& b) {
  return QuadsOverlap(a[0].x, a[0].y, a[1].x, a[1].y, a[2].x, a[2].y, a[3].x, a[3].y, b[0].x, b[0].y, b[1].x,
                      b[1].y, b[2].x, b[2].y, b[3].x, b[3].y);
}

TQuad SpriteRect(const TSprite& s) {
  const double x = s.X, y = s.Y, w = s.Width, h = s.Height;
  return TQuad{TPointD{x, y}, TPointD{x, y + h}, TPointD{x + w, y + h}, TPointD{x + w, y}};
}

TImageListItem* GamePicture(const std::string& key) {
  return Form1 ? Form1->GameImageList.Find(key) : nullptr;
}

void SetGamePicture(TSprite& s, const std::string& key) {
  TImageListItem* image = GamePicture(key);
  s.SetImage(image);
  s.Width = image ? image->TileWidth() : 0;
  s.Height = image ? image->TileHeight() : 0;
}
