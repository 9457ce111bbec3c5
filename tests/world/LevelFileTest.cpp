// Reading a level file into the form and the fish table, and building its sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "LevelCheck.h"
#include "LevelSource.h"
#include "WorldFixture.h"
#include "harness/TestImages.h"
#include "levelc/OpenField.h"
#include "platform/Errors.h"
#include "platform/ImageList.h"

namespace kvworld {
namespace {

// Builds level files record by record, loads them with LoadLevelFile and compares the form, the
// layers and the fish table; the later tests fill the layers by hand and check the sprites
// BuildLevel makes from them. A file holds three header records, the ground, paint and bonus
// layers with one record per cell, a fish count and then the fish. Loading works on shared state
// (F(), FishCount and FishTable), so tests load a base level first where old values matter.
// MakeFish stores at most ten points but keeps the full number in PointCount.
TFishRecord MakeFish(int kind, int sx, int sy, std::vector<TFishPoint> pts, double speed) {
  TFishRecord r;
  r.Kind = kind;
  r.StartX = sx;
  r.StartY = sy;
  r.PointCount = static_cast<int32_t>(pts.size());
  for (size_t i = 0; i < pts.size() && i < 10; ++i) r.Points[i] = pts[i];
  r.Speed = speed;
  return r;
}

// Everything a load may change, to prove that a refused file changed nothing.
struct TLevelState {
  int32_t lastCol, lastRow, startX, startY, cellW, cellH, fishCount;
  TLayer ground, paint, bonus;
  // The fish are kept in encoded form, so one array comparison covers each field. The size relies
  // on a record being 128 bytes, the stride Snapshot writes with.
  std::array<uint8_t, sizeof(TFishRecord) * 11> fish;
  bool operator==(const TLevelState& o) const {
    return lastCol == o.lastCol && lastRow == o.lastRow && startX == o.startX && startY == o.startY &&
           cellW == o.cellW && cellH == o.cellH && fishCount == o.fishCount && ground == o.ground &&
           paint == o.paint && bonus == o.bonus && fish == o.fish;
  }
};

TLevelState Snapshot(const TForm1& f) {
  // The values are matched to the struct's fields by position, so both lists must keep the same
  // order.
  TLevelState s{f.LastCol, f.LastRow,     f.StartX,     f.StartY,     f.CellW, f.CellH,
                FishCount, f.GroundLayer, f.PaintLayer, f.BonusLayer, {}};
  // Takes the eleven slots whatever FishCount says, so a write beyond the count is noticed too.
  // Slot 10 fills bytes 1280 to 1407, the end of the array.
  for (int i = 0; i < 11; ++i) EncodeFishRecord(FishTable[i], s.fish.data() + 128 * i);
  return s;
}

class LevelFile : public WorldTest {
 protected:
  // A small valid level loaded first, so later loads have something to keep or replace.
  void LoadBase(bool withFish = true) {
    TLevelBytes b;
    // The header takes last indices, not sizes: (1, 1) is a grid of 2 by 2, hence four cells for
    // each layer. The codes 1, 20 and 40 tell the layers apart.
    b.Header(1, 1, 300, 200, 25, 25).Cells(4, 1).Cells(4, 20).Cells(4, 40).Record({withFish ? 1 : 0});
    if (withFish) b.Fish(MakeFish(2, 100, 100, {{10, 10}, {200, 10}}, 1.5));
    LoadLevelFile(WriteLevel("base.vdata", b.Bytes()));
  }
};

TEST_F(LevelFile, SizeExampleFishCountIsRecord2020) {
  TLevelBytes b;
  // 32 columns by 21 rows make 672 cells a layer, so 3 header records and 3 * 672 cells give the
  // 2019 records asserted below.
  b.Header(31, 20, 400, 300, 25, 25);
  // Each cell holds its layer and its place in the file. A layer has fewer than 1000 cells, so no
  // value occurs twice and a misplaced cell shows where it came from.
  for (int layer = 0; layer < 3; ++layer)
    for (int i = 0; i < 32 * 21; ++i) b.Record({layer * 1000 + i});
  ASSERT_EQ(b.RecordCount(), 2019u);
  b.Record({2});  // record 2020
  b.Fish(MakeFish(1, 50, 60, {{1, 2}, {3, 4}, {5, 6}}, 2.25)).Fish(MakeFish(7, 70, 80, {}, 0.5));
  b.Fish(MakeFish(3, 0, 0, {}, 9));  // beyond the count: ignored
  LoadLevelFile(WriteLevel("big.vdata", b.Bytes()));

  EXPECT_EQ(F().LastCol, 31);
  EXPECT_EQ(F().LastRow, 20);
  EXPECT_EQ(F().StartX, 400);
  EXPECT_EQ(F().StartY, 300);
  EXPECT_EQ(F().CellW, 25);  // record 3's size, not record 2's
  EXPECT_EQ(F().CellH, 25);
  // Row by row, each row from column 0.
  EXPECT_EQ(F().GroundLayer[0][0], 0);
  EXPECT_EQ(F().GroundLayer[31][0], 31);
  // Record 32 of the layer starts the second row. The arrays are indexed [column][row], although
  // the file runs along the rows.
  EXPECT_EQ(F().GroundLayer[0][1], 32);
  EXPECT_EQ(F().GroundLayer[31][20], 671);
  EXPECT_EQ(F().PaintLayer[5][2], 1000 + 2 * 32 + 5);
  EXPECT_EQ(F().BonusLayer[31][20], 2671);
  ASSERT_EQ(FishCount, 2);
  EXPECT_EQ(FishTable[0].Kind, 1);
  EXPECT_EQ(FishTable[0].StartY, 60);
  EXPECT_EQ(FishTable[0].PointCount, 3);
  EXPECT_EQ(FishTable[0].Points[2].X, 5);
  EXPECT_EQ(FishTable[0].Points[2].Y, 6);
  EXPECT_DOUBLE_EQ(FishTable[0].Speed, 2.25);
  EXPECT_EQ(FishTable[1].Kind, 7);
  // The third slot keeps its cleared state, which shows that the extra record was not decoded.
  EXPECT_EQ(FishTable[2].Kind, 0);
}

TEST_F(LevelFile, FishRecordIsLittleEndianAtFixedOffsets) {
  uint8_t b[128] = {};
  b[0] = 5;                                              // Kind
  // Low byte first: 0x10 and 0x27 form 0x2710, which is 10000.
  b[4] = 0x10, b[5] = 0x27;                              // StartX 10000
  b[8] = 0xFF, b[9] = 0xFF, b[10] = 0xFF, b[11] = 0xFF;  // StartY -1
  b[32] = 2;                                             // PointCount
  // Point i starts at 36 + 8 * i, X before Y. Ten points end at byte 116, and the speed follows at
  // 120.
  b[36] = 7, b[40] = 8, b[44] = 9, b[48] = 10;           // points (7, 8), (9, 10)
  const double speed = 3.5;
  uint64_t u;
  std::memcpy(&u, &speed, 8);
  // Shifting the bits out of an integer puts the low byte first on any host, so the test does not
  // lean on the machine's own byte order.
  for (int i = 0; i < 8; ++i) b[120 + i] = static_cast<uint8_t>(u >> (8 * i));
  const TFishRecord r = DecodeFishRecord(b);
  EXPECT_EQ(r.Kind, 5);
  EXPECT_EQ(r.StartX, 10000);
  EXPECT_EQ(r.StartY, -1);
  EXPECT_EQ(r.PointCount, 2);
  EXPECT_EQ(r.Points[0].X, 7);
  EXPECT_EQ(r.Points[0].Y, 8);
  EXPECT_EQ(r.Points[1].X, 9);
  EXPECT_EQ(r.Points[1].Y, 10);
  EXPECT_DOUBLE_EQ(r.Speed, 3.5);
  // Left unset on purpose of the comparison: the encoder has to write the whole record, unused
  // bytes included, to match b.
  uint8_t back[128];
  EncodeFishRecord(r, back);
  EXPECT_EQ(std::memcmp(b, back, 128), 0);
}

TEST_F(LevelFile, NegativeGridReadsNoCellsAndBuildsOnlyTheBackground) {
  // Any negative size is a grid of no cells, and a count of 0 or less means no fish: the
  // count record follows record 3 directly, and a fish record after it is not read.
  const struct {
    // The sizes must be judged one by one. For the last case the product of (lastCol + 1) and
    // (lastRow + 1) is positive, although neither side has a cell.
    int32_t lastCol, lastRow, fishCount;
  } cases[] = {{5, -1, 0}, {-1, -1, -1}, {-2, 3, 0}, {0, -7, -5}, {INT32_MIN, INT32_MIN, INT32_MIN}};
  for (const auto& c : cases) {
    // Reloaded in each round so that there is a fish count of 1 to be replaced and a ground code
    // of 1 to be kept.
    LoadBase();
    TLevelBytes b;
    b.Header(c.lastCol, c.lastRow, 10, 20, 25, 25).Record({c.fishCount}).Fish(MakeFish(3, 0, 0, {}, 1));
    LoadLevelFile(WriteLevel("empty.vdata", b.Bytes()));
    EXPECT_EQ(F().LastCol, c.lastCol);
    EXPECT_EQ(F().LastRow, c.lastRow);
    EXPECT_EQ(F().StartY, 20);
    // A negative count is stored as 0, so loops over the fish can use FishCount directly.
    EXPECT_EQ(FishCount, 0) << c.fishCount;
    EXPECT_EQ(F().GroundLayer[0][0], 1);  // untouched
    // Removes the sprites of the previous round, so the count below belongs to this build.
    F().OmegaSprite1.Clear();
    BuildLevel(0, 0);
    EXPECT_EQ(F().OmegaSprite1.Count(), 1);
    EXPECT_NE(dynamic_cast<TBackground*>(F().OmegaSprite1.Items(0)), nullptr);
    EXPECT_EQ(F().BonusTotal, 0);
  }
}

TEST_F(LevelFile, FileEndingInsideALayerKeepsOldCells) {
  LoadBase(false);  // with a fish, the missing count would keep 1 and need its record
  TLevelBytes b;
  // The four ground cells are complete, then one paint cell ends the file. The next paint cell in
  // file order is column 1 of row 0, which therefore keeps its 20.
  b.Header(1, 1, 0, 0, 25, 25).Cells(4, 2).Cells(1, 21);  // paint ends after one cell
  LoadLevelFile(WriteLevel("short.vdata", b.Bytes()));
  EXPECT_EQ(F().GroundLayer[1][1], 2);
  EXPECT_EQ(F().PaintLayer[0][0], 21);
  EXPECT_EQ(F().PaintLayer[1][0], 20);  // old
  EXPECT_EQ(F().BonusLayer[1][1], 40);  // old: later layers read nothing
}

TEST_F(LevelFile, MissingCountKeepsOldCountAndAPositiveOneNeedsItsFish) {
  // Before any level the count is 0: a file without the count record loads.
  TLevelBytes b;
  // One cell for each of the three layers, so the file ends exactly where the count record would
  // begin.
  b.Header(0, 0, 0, 0, 25, 25).Cells(3, 1);
  LoadLevelFile(WriteLevel("nocount.vdata", b.Bytes()));
  EXPECT_EQ(FishCount, 0);
  // After a level with one fish the same file fails at the (missing) first fish record.
  LoadBase();
  const TLevelState before = Snapshot(F());
  // The count of 1 left by the base level stays in force, so the reader asks for a fish record
  // that the file does not have.
  EXPECT_THROW(LoadLevelFile(WriteLevel("nocount.vdata", b.Bytes())), EInOutError);
  // Header and cells of this file were readable, yet the old 2 by 2 level is intact: nothing may
  // be stored until the whole file has passed.
  EXPECT_TRUE(Snapshot(F()) == before);
}

TEST_F(LevelFile, TrailingPartialRecordIsIgnored) {
  TLevelBytes b;
  b.Header(0, 0, 0, 0, 25, 25).Cells(3, 10).Record({0}).Raw({1, 2, 3});
  LoadLevelFile(WriteLevel("tail.vdata", b.Bytes()));
  EXPECT_EQ(F().GroundLayer[0][0], 10);
  EXPECT_EQ(FishCount, 0);
}

// Level files the reader refuses, each with what its refusal must say.
struct TRefusal {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* message;  // part of the error text
  const char* rule;     // the limit broken, when the text names one
};

std::vector<TRefusal> Refusals() {
  auto level = [](int32_t lastCol, int32_t lastRow, int32_t fishCount, int32_t pointCount, int fishGiven) {
    TLevelBytes b;
    const int64_t cells = (int64_t{lastCol} + 1) * (int64_t{lastRow} + 1);
    b.Header(lastCol, lastRow, 0, 0, 25, 25);
    if (lastCol >= -1 && lastRow >= -1 && cells > 0 && cells < 5000) b.Cells(static_cast<int>(3 * cells), 1);
    b.Record({fishCount});
    for (int i = 0; i < fishGiven; ++i) {
      TFishRecord r = MakeFish(1, 0, 0, {}, 1);
      r.PointCount = pointCount;
      b.Fish(r);
    }
    return b.Bytes();
  };
  // Two fish, the second one with this speed.
  auto speed = [](double v) {
    TLevelBytes b;
    b.Header(0, 0, 0, 0, 25, 25).Cells(3, 1).Record({2}).Fish(MakeFish(1, 0, 0, {}, 1));
    TFishRecord r = MakeFish(2, 0, 0, {{5, 5}}, 1);
    r.Speed = v;
    return b.Fish(r).Bytes();
  };
  TLevelBytes one, two;
  one.Record({1, 1});
  two.Record({1, 1}).Record({25, 25});
  constexpr int32_t big = std::numeric_limits<int32_t>::max();
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  return {
      {"empty.vdata", {}, "record 1", ""},
      {"one.vdata", one.Bytes(), "record 2", ""},
      {"two.vdata", two.Bytes(), "record 3", ""},
      {"wide.vdata", level(41, 0, 0, 0, 0), "column 41", "above 40"},
      {"tall.vdata", level(0, 41, 0, 0, 0), "row 41", "above 40"},
      {"huge.vdata", level(big, big, 0, 0, 0), "column", "above 40"},
      {"fish12.vdata", level(0, 0, 12, 0, 12), "fish count 12", "above 11"},
      {"points.vdata", level(0, 0, 2, 11, 2), "11 way-points", "at most 10"},
      {"manypoints.vdata", level(0, 0, 11, big, 11), "fish 1 has 2147483647 way-points", "at most 10"},
      {"fewfish.vdata", level(0, 0, 3, 0, 2), "fish record 3", ""},
      {"nan.vdata", speed(nan), "fish 2 has a speed", "finite number"},
      {"inf.vdata", speed(inf), "fish 2 has a speed", "finite number"},
      {"neginf.vdata", speed(-inf), "fish 2 has a speed", "finite number"},
      // Finite, but one step takes the fish's float position out of range.
      {"fast.vdata", speed(1e39), "fish 2 has a speed of 1e+39", "at most 1e+06 pixels a tick either way"},
      {"fastback.vdata", speed(-1e39), "fish 2 has a speed of -1e+39", "at most 1e+06 pixels a tick"},
      {"overlimit.vdata", speed(std::nextafter(kv::kMaxFishSpeed, 2 * kv::kMaxFishSpeed)),
       "fish 2 has a speed of 1000000.0000000001", "at most 1e+06 pixels a tick"},
      {"longest.vdata", speed(-std::numeric_limits<double>::max()), "speed of -1.7976931348623157e+308",
       "at most 1e+06 pixels a tick"},
  };
}

TEST_F(LevelFile, RefusedFilesChangeNothing) {
  const std::vector<TRefusal> cases = Refusals();
  LoadBase();
  const TLevelState before = Snapshot(F());
  for (const TRefusal& c : cases) {
    const std::string path = WriteLevel(c.name, c.bytes);
    try {
      LoadLevelFile(path);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const EInOutError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
    EXPECT_TRUE(Snapshot(F()) == before) << c.name;
  }
  EXPECT_THROW(LoadLevelFile(dir_ + "/absent.vdata"), EInOutError);
  EXPECT_TRUE(Snapshot(F()) == before);
}

// A refusal is shown in a box of the 800-pixel window as it stands: the file named on the
// first line, then what is wrong, in lines of at most 64 characters. The game names its level
// files relative to the working folder, as here.
TEST_F(LevelFile, RefusalsAreShortLinesThatSayWhatIsWrong) {
  struct TInFolder {
    std::filesystem::path was = std::filesystem::current_path();
    explicit TInFolder(const std::string& dir) { std::filesystem::current_path(dir); }
    ~TInFolder() { std::filesystem::current_path(was); }
  } inFolder(dir_);
  std::filesystem::create_directories("Data");
  const std::string name = "Data\\data27.vdata", file = "Data/data27.vdata";
  std::vector<TRefusal> cases = Refusals();
  cases.push_back({"absent", {}, "cannot be opened", ""});
  cases.push_back({"a folder", {}, "cannot be read", ""});
  for (const TRefusal& c : cases) {
    std::filesystem::remove_all(file);
    if (c.name == std::string("a folder"))
      std::filesystem::create_directory(file);
    else if (c.name != std::string("absent"))
      WriteLevel(file, c.bytes);
    std::string what;
    try {
      LoadLevelFile(name);
      ADD_FAILURE() << c.name << " was accepted";
      continue;
    } catch (const EInOutError& e) {
      what = e.what();
    }
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
      const size_t nl = what.find('\n', from);
      lines.push_back(what.substr(from, nl == std::string::npos ? nl : nl - from));
      if (nl == std::string::npos) break;
      from = nl + 1;
    }
    EXPECT_GE(lines.size(), 2u) << c.name << ": " << what;
    EXPECT_EQ(lines[0], "The level file '" + name + "' is refused.") << c.name;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 64u) << c.name << ": " << line;
    EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    EXPECT_NE(what.find(c.rule), std::string::npos) << c.name << ": " << what;
  }
}

TEST_F(LevelFile, LimitsThemselvesAreAccepted) {
  TLevelBytes b;
  // The last indices 40 and 40 mean 41 by 41 cells, 5043 records for the three layers.
  b.Header(40, 40, 0, 0, 25, 25).Cells(3 * 41 * 41, 3).Record({11});
  for (int i = 0; i < 11; ++i) {
    // The kinds run from 1 to 7 and start again: fish 0 and fish 7 are both kind 1.
    TFishRecord r = MakeFish(1 + i % 7, 0, 0, {}, 1);
    r.PointCount = 10;
    b.Fish(r);
  }
  LoadLevelFile(WriteLevel("max.vdata", b.Bytes()));
  EXPECT_EQ(F().GroundLayer[40][40], 3);
  EXPECT_EQ(FishCount, 11);
  EXPECT_EQ(FishTable[10].PointCount, 10);
}

// The fastest fish the reader takes, either way, starting and turning at the far ends of the
// coordinates: however they swing round their points or swim away, they stay in float range.
TEST_F(LevelFile, FastestFishKeepAFinitePosition) {
  constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  TLevelBytes b;
  // A grid of -1 by -1 has no cells, so the count follows the header. The four fish are two kinds
  // at each of two speeds.
  b.Header(-1, -1, 0, 0, 25, 25).Record({4});
  for (double speed : {kv::kMaxFishSpeed, -kv::kMaxFishSpeed})
    for (int kind : {1, 7}) b.Fish(MakeFish(kind, hi, lo, {{lo, hi}, {hi, lo}, {0, 0}}, speed));
  LoadLevelFile(WriteLevel("fastest.vdata", b.Bytes()));
  ASSERT_EQ(FishCount, 4);
  std::vector<TFish*> fish;
  for (int i = 0; i < FishCount; ++i) fish.push_back(CreateFish(Engine(), i));
  MakePlayer(300, 200);
  // At a million pixels a tick, 2000 ticks move a fish by up to 2e9 pixels.
  for (int t = 1; t <= 2000; ++t) {
    Frame();
    for (size_t i = 0; i < fish.size(); ++i) {
      // Catches both infinity and not-a-number, and stops at the first fish that has either.
      ASSERT_TRUE(std::isfinite(fish[i]->X) && std::isfinite(fish[i]->Y))
          << "fish " << i + 1 << " at tick " << t << ": " << fish[i]->X << ", " << fish[i]->Y;
    }
  }
}

// What the speed bound protects, taken to its end. A fish at the bound swimming away from its
// way-point (a negative speed) gains one speed a tick until a step is lost in the rounding of
// its float position: it must come to rest there, finite, still heading for its point. A level
// runs for as long as it is played, so here the fish runs until it rests. Fish at the bound
// towards their points stay within a step of them and still turn at a point they reach.
TEST_F(LevelFile, FishAtTheSpeedBoundRestBeforeTheirFloatRunsOut) {
  constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  constexpr double v = kv::kMaxFishSpeed;
  const struct {
    int32_t x, y;
    std::vector<TFishPoint> route;
    double speed;
  } swimmers[] = {
      {hi, lo, {{lo, hi}}, -v},           // away along a diagonal, from the far corner
      {lo, lo, {{hi, hi}, {0, 0}}, -v},   // the other diagonal
      {0, 0, {{0, 100}}, -v},             // away along an axis
      {hi, lo, {{lo, hi}, {hi, lo}}, v},  // towards far points, overshooting each step
      {0, 0, {{1000000, 0}, {0, 0}}, v},  // points one step apart: reached every other tick
  };
  TLevelBytes b;
  b.Header(-1, -1, 0, 0, 25, 25).Record({static_cast<int32_t>(std::size(swimmers))});
  for (const auto& s : swimmers) b.Fish(MakeFish(2, s.x, s.y, s.route, s.speed));
  LoadLevelFile(WriteLevel("bound.vdata", b.Bytes()));
  ASSERT_EQ(FishCount, static_cast<int32_t>(std::size(swimmers)));
  std::vector<TFish*> fish;
  for (int i = 0; i < FishCount; ++i) fish.push_back(CreateFish(Engine(), i));
  ASSERT_NE(fish.back(), nullptr);
  auto distance = [](const TFish& f) {
    const TFishPoint& t = FishTable[f.FIndex].Points[f.FPathPos];
    return std::hypot(t.X - (f.X + f.Width / 2.0), t.Y - (f.Y + f.Height / 2.0));
  };
  const double startDistance = distance(*fish[3]);

  // Towards their points the fish repeat themselves after a few ticks: 2^16 of them show it.
  constexpr int kTowardsTicks = 1 << 16;
  int turns = 0;
  for (int t = 1; t <= kTowardsTicks; ++t) {
    for (size_t i = 3; i < fish.size(); ++i) {
      TFish& f = *fish[i];
      const int32_t target = f.FPathPos;
      f.DoMove(0);
      ASSERT_TRUE(std::isfinite(f.X) && std::isfinite(f.Y)) << "fish " << i + 1 << " at tick " << t;
      if (i == 3) {
        ASSERT_LE(distance(f), std::max(startDistance, v) + 1024) << "tick " << t;
      }
      if (i == 4 && f.FPathPos != target) ++turns;
    }
  }
  EXPECT_EQ(turns, kTowardsTicks / 2) << "the fish between near points turns at each of them";

  // Swimming away, a position gains a step while the step is at least half its float spacing:
  // for a speed of 1e6 the fish rest at 2^44 after some 2^24 ticks.
  constexpr int kMostTicks = 1 << 26;
  int ticks = 0;
  for (bool resting = false; !resting && ticks < kMostTicks; ++ticks) {
    resting = true;
    for (size_t i = 0; i < 3; ++i) {
      TFish& f = *fish[i];
      const float x = f.X, y = f.Y;
      f.DoMove(0);
      if (!std::isfinite(f.X) || !std::isfinite(f.Y))
        FAIL() << "fish " << i + 1 << " at tick " << ticks + 1 << ": " << f.X << ", " << f.Y;
      resting = resting && f.X == x && f.Y == y;
    }
  }
  EXPECT_LT(ticks, kMostTicks) << "the fish swimming away never came to rest";
  EXPECT_GT(ticks, 1 << 20) << "they rest far out, not at once";
  for (int i = 0; i < 3; ++i) {
    // Still heading for the point they never reach: the way-point logic sees a distance.
    EXPECT_EQ(fish[i]->FPathPos, 0) << "fish " << i + 1;
    EXPECT_TRUE(std::isfinite(distance(*fish[i])) && distance(*fish[i]) > 5) << "fish " << i + 1;
  }
}

// The level checker and the game draw the speed bound at the same place: the bound itself is
// taken, the next double beyond it refused, either way. The checker sees the level as its
// source gives it, the game the file the compiler writes of it.
TEST_F(LevelFile, CheckerAndGameAgreeAtTheSpeedBound) {
  EXPECT_EQ(levels::kMaxSpeed, kv::kMaxFishSpeed);
  const double v = kv::kMaxFishSpeed, beyond = std::nextafter(v, 2 * v);
  const struct {
    double speed;
    bool takes;
  } cases[] = {{v, true}, {beyond, false}, {-v, true}, {-beyond, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    // A full field with the diver on the left and one fish on the right.
    levels::Level lv = kvtest::OpenField();
    lv.FishList.push_back({2, 600, 400, c.speed, {{700, 400}}});

    const std::vector<std::string> problems = levels::CheckLevel(lv, "bound", {true});
    const bool beyondBound = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
      return p.find("above 1000000 pixels a tick") != std::string::npos;
    });
    EXPECT_EQ(beyondBound, !c.takes) << (problems.empty() ? "" : problems[0]);
    // Beyond that, the checker wants a fish to swim forwards; the bound is all it adds.
    EXPECT_EQ(problems.size(), size_t(!c.takes) + size_t(c.speed < 0))
        << (problems.empty() ? "" : problems[0]);

    bool gameTakes = true;
    try {
      LoadLevelFile(WriteLevel("bound.vdata", levels::WriteLevelFile(lv)));
    } catch (const EInOutError&) {
      gameTakes = false;
    }
    EXPECT_EQ(gameTakes, c.takes);
  }
}

TEST_F(LevelFile, BackslashNamesResolve) {
  std::filesystem::create_directories(dir_ + "/Data");
  TLevelBytes b;
  b.Header(-1, -1, 1, 2, 25, 25).Record({0});
  WriteLevel("Data/data9.vdata", b.Bytes());
  // The file was written under a forward slash, so this opens it only if the backslash is taken as
  // a separator.
  LoadLevelFile(dir_ + "/Data\\data9.vdata");
  EXPECT_EQ(F().StartY, 2);
}

// --- building ---------------------------------------------------------------------------

class BuildLevelTest : public WorldTest {
 protected:
  // Takes last indices, as the header does. Width and height differ so that swapped axes would put
  // sprites in the wrong place.
  void SetGrid(int lastCol, int lastRow) {
    F().LastCol = lastCol;
    F().LastRow = lastRow;
    F().CellW = 25;
    F().CellH = 20;
  }
  // The single sprite of class T at (x, y), or nullptr.
  template <class T>
  T* At(double x, double y) {
    // The search goes on after a match, so that a second sprite of the class at the same spot is
    // reported. Exact comparison works because the tests place cells at whole numbers.
    T* found = nullptr;
    for (int i = 0; i < F().OmegaSprite1.Count(); ++i)
      if (auto* s = dynamic_cast<T*>(F().OmegaSprite1.Items(i)); s && s->X == x && s->Y == y) {
        EXPECT_EQ(found, nullptr) << "two sprites at one place";
        found = s;
      }
    return found;
  }
};

TEST_F(BuildLevelTest, GroundCodes) {
  struct Case {
    int32_t code;
    const char* cls;  // "ground", "brick", "priz", or "" for nothing
    int pattern;
  };
  const Case cases[] = {{1, "ground", 0}, {2, "ground", 1}, {3, "ground", 2}, {10, "brick", 0},
                        {15, "brick", 5}, {100, "priz", 0}, {101, "priz", 1}, {0, "", 0},
                        {4, "", 0},       {9, "", 0},       {16, "", 0},      {20, "", 0},
                        {40, "", 0},      {99, "", 0},      {102, "", 0},     {-1, "", 0}};
  // One row with a column per case: 16 cases give a last column of 15.
  SetGrid(static_cast<int>(std::size(cases)) - 1, 0);
  for (size_t i = 0; i < std::size(cases); ++i) F().GroundLayer[i][0] = cases[i].code;
  BuildLevel(0, 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const double x = 25.0 * static_cast<double>(i);
    TSprite* s = nullptr;
    std::string got;
    // Each failed lookup sets s to null again, so after the chain s is null exactly when none of
    // the three classes stands on the cell.
    if ((s = At<TMGround>(x, 0)))
      got = "ground";
    else if ((s = At<TMBlock>(x, 0)))
      got = "brick";
    else if ((s = At<TPriz>(x, 0)))
      got = "priz";
    const std::string want = cases[i].cls;
    SCOPED_TRACE("code " + std::to_string(cases[i].code));
    if (want.empty()) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(got, want);
    // Ground and bricks share the name "block", which is why the class is checked separately.
    EXPECT_EQ(s->Name, want == "priz" ? "priz" : "block");
    EXPECT_EQ(s->PatternIndex, cases[i].pattern);
    EXPECT_EQ(s->Z(), want == "priz" ? 300 : 100);
    EXPECT_EQ(s->Width, 25);
  }
  EXPECT_EQ(F().BonusTotal, 0);
}

TEST_F(BuildLevelTest, PaintAndBonusCodesAndTheCount) {
  const int32_t paint[] = {20, 21, 22, 23, 24, 25, 19, 1};
  const int32_t bonus[] = {40, 43, 44, 45, 46, 47, 1, 0, -5, 39};
  SetGrid(9, 1);
  for (int i = 0; i < 8; ++i) F().PaintLayer[i][0] = paint[i];
  // The bonuses go into row 1, at y 20, away from the paint in row 0.
  for (int i = 0; i < 10; ++i) F().BonusLayer[i][1] = bonus[i];
  BuildLevel(0, 0);
  for (int i = 0; i < 8; ++i) {
    TMPaint* p = At<TMPaint>(25.0 * i, 0);
    if (paint[i] >= 20 && paint[i] <= 24) {
      ASSERT_NE(p, nullptr) << paint[i];
      EXPECT_EQ(p->FKind, paint[i] - 20);
    } else {
      EXPECT_EQ(p, nullptr) << paint[i];
    }
  }
  // Expected kinds for the first five codes: 40 and 43 give 0, 44 gives 1, 45 and 46 give 2.
  const int kinds[] = {0, 0, 1, 2, 2};
  for (int i = 0; i < 10; ++i) {
    TMBonus* b = At<TMBonus>(25.0 * i, 20);
    if (i < 5) {
      ASSERT_NE(b, nullptr) << bonus[i];
      EXPECT_EQ(b->FKind, kinds[i]);
    } else {
      EXPECT_EQ(b, nullptr) << bonus[i];
    }
  }
  EXPECT_EQ(CountOf<TMBonus>(), 5);
  EXPECT_EQ(CountOf<TRing>(), 5);
  // 40..46 and the stray 47, 1 and 39 all count; 0 and -5 do not.
  EXPECT_EQ(F().BonusTotal, 8);
  EXPECT_EQ(F().BonusTaken, 0);
}

TEST_F(BuildLevelTest, OnlyCellsInsideTheGridAndAtOriginPlusCell) {
  SetGrid(1, 2);
  F().GroundLayer[2][0] = 1;  // outside LastCol: stale code from a bigger level
  F().GroundLayer[0][3] = 1;  // outside LastRow
  // The one ground cell inside the grid. Its corner is the origin plus the cell: x = 10 + 1 * 25 =
  // 35, y = 5 + 2 * 20 = 45.
  F().GroundLayer[1][2] = 1;
  F().PaintLayer[1][2] = 20;
  F().BonusLayer[1][2] = 44;
  // A leftover value, so that the reset to 0 by BuildLevel can be seen.
  F().BonusTaken = 9;
  BuildLevel(10, 5);
  EXPECT_EQ(CountOf<TMGround>(), 1);
  // Ground, paint and bonus of one cell share its corner.
  EXPECT_NE(At<TMGround>(35, 45), nullptr);
  EXPECT_NE(At<TMPaint>(35, 45), nullptr);
  EXPECT_NE(At<TMBonus>(35, 45), nullptr);
  EXPECT_EQ(F().BonusTotal, 1);
  EXPECT_EQ(F().BonusTaken, 0);
}

TEST_F(BuildLevelTest, LaterCellsLieBeneathAndBonusesBeneathTheGround) {
  SetGrid(1, 0);
  F().GroundLayer[0][0] = 1;
  F().GroundLayer[1][0] = 10;
  F().BonusLayer[0][0] = 44;
  BuildLevel(0, 0);
  // The engine's list: background, then Z 100 with the last made first, then the ring.
  std::vector<TSprite*> z100;
  for (int i = 0; i < F().OmegaSprite1.Count(); ++i)
    if (F().OmegaSprite1.Items(i)->Z() == 100) z100.push_back(F().OmegaSprite1.Items(i));
  ASSERT_EQ(z100.size(), 3u);
  // The bonus was made after ground and brick, so it comes first among equal Z and is drawn
  // beneath them.
  EXPECT_NE(dynamic_cast<TMBonus*>(z100[0]), nullptr);
  EXPECT_NE(dynamic_cast<TMBlock*>(z100[1]), nullptr);
  EXPECT_NE(dynamic_cast<TMGround*>(z100[2]), nullptr);
  EXPECT_NE(dynamic_cast<TBackground*>(F().OmegaSprite1.Items(0)), nullptr);
}

TEST_F(BuildLevelTest, MissingPicturesMakeEmptySpritesNotCrashes) {
  // Must come before BuildLevel, because sprites pick up their picture when they are made.
  ReplaceGamePictures({});
  SetGrid(4, 0);
  // Columns 0 to 2 give ground, a brick and a prize; columns 3 and 4 are left for the paint and
  // the bonus set below.
  const int32_t ground[] = {1, 10, 100, 0, 0};
  for (int i = 0; i < 5; ++i) F().GroundLayer[i][0] = ground[i];
  F().PaintLayer[3][0] = 22;
  F().BonusLayer[4][0] = 40;
  BuildLevel(0, 0);
  for (int i = 0; i < F().OmegaSprite1.Count(); ++i) {
    TSprite* s = F().OmegaSprite1.Items(i);
    EXPECT_EQ(s->Image, nullptr);
    EXPECT_EQ(s->Width, 0);
  }
  // With a diver present, the frames also run the cells' and the bonus's contact tests on sprites
  // of width 0.
  MakePlayer(50, 0);
  Frame(3);
  F().OmegaSprite1.Draw();
  // The total follows the bonus code in the layer, so a missing picture does not lower it.
  EXPECT_EQ(F().BonusTotal, 1);
}

}  // namespace
}  // namespace kvworld
