/*
 * Checks the level compiler and the level checker on small levels built in memory. The compiler
 * tests parse a tiny text level, write it as 128-byte records and compare single fields at fixed
 * offsets, then send the bytes back through reader and formatter. The checker test starts from an
 * open field that must pass, spoils one thing per case and looks for the matching message. Each
 * test builds its own data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LevelCheck.h"
#include "LevelSource.h"
#include "OpenField.h"

namespace {

using levels::CheckLevel;
using levels::Level;
using levels::ParseSource;

// A 4 x 3 grid: a floor of ground and a brick, a coral, one crystal and one coin.
const char* kTiny = R"(name Tiny
start 50 30
cell 25 25
ground
....
..A.
1223
paint
....
a...
....
bonus
w..$
....
....
fish 7 1.5 at 300,200 route 400,200 300,250
)";

// Copies the four bytes out, so the offset needs no alignment. There is no bounds check: the
// caller must have checked the size first. Record 40, offset 4 reads from byte 5124.
int32_t At(const std::vector<uint8_t>& b, size_t record, size_t offset) {
  int32_t v;
  std::memcpy(&v, b.data() + record * 128 + offset, 4);
  return v;
}

TEST(LevelCompiler, WritesTheRecordLayoutByteForByte) {
  const auto bytes = levels::WriteLevelFile(ParseSource(kTiny, "tiny"));
  // 3 header records, 3 layers of 12 cells, the fish count and one fish record.
  ASSERT_EQ(bytes.size(), (3 + 36 + 1 + 1) * 128u);
  // The header holds the last index, not the count: 4 columns give 3, and 3 rows give 2.
  EXPECT_EQ(At(bytes, 0, 0), 3);  // LastCol
  EXPECT_EQ(At(bytes, 0, 4), 2);  // LastRow
  EXPECT_EQ(At(bytes, 1, 0), 25);
  EXPECT_EQ(At(bytes, 1, 4), 25);
  EXPECT_EQ(At(bytes, 2, 0), 50);
  EXPECT_EQ(At(bytes, 2, 4), 30);
  EXPECT_EQ(At(bytes, 2, 16), 25);
  EXPECT_EQ(At(bytes, 2, 20), 25);
  // Row by row, column by column: ground row 1 column 2 is the brick, row 2 the floor.
  EXPECT_EQ(At(bytes, 3 + 4 + 2, 0), 10);
  // A cell's record is 3 + 12 * layer + 4 * row + column, with ground, paint and bonus as layers 0
  // to 2; paint row 1 column 0 is thus record 19.
  EXPECT_EQ(At(bytes, 3 + 8 + 0, 0), 1);
  EXPECT_EQ(At(bytes, 3 + 8 + 3, 0), 3);
  EXPECT_EQ(At(bytes, 3 + 12 + 4, 0), 20);  // paint row 1 column 0
  EXPECT_EQ(At(bytes, 3 + 24 + 0, 0), 40);  // bonus row 0
  EXPECT_EQ(At(bytes, 3 + 24 + 3, 0), 44);
  EXPECT_EQ(At(bytes, 39, 0), 1);  // fish count
  EXPECT_EQ(At(bytes, 40, 0), 7);
  EXPECT_EQ(At(bytes, 40, 4), 300);
  EXPECT_EQ(At(bytes, 40, 8), 200);
  // The way-point count comes first, then x and y pairs of 8 bytes from offset 36, so the second
  // pair starts at 44.
  EXPECT_EQ(At(bytes, 40, 32), 2);
  EXPECT_EQ(At(bytes, 40, 36), 400);
  EXPECT_EQ(At(bytes, 40, 44), 300);
  EXPECT_EQ(At(bytes, 40, 48), 250);
  double speed;
  // The speed is a double filling the record's last 8 bytes, 120 to 127.
  std::memcpy(&speed, bytes.data() + 40 * 128 + 120, 8);
  EXPECT_EQ(speed, 1.5);
  // Bytes outside the used fields stay zero.
  EXPECT_EQ(At(bytes, 40, 12), 0);
  EXPECT_EQ(bytes[40 * 128 + 116], 0);
}

TEST(LevelCompiler, ReadBackAndCompileAgainGivesTheSameBytes) {
  const auto first = levels::WriteLevelFile(ParseSource(kTiny, "tiny"));
  const std::string source = levels::FormatSource(levels::ReadLevelFile(first, "tiny.vdata"));
  // Comparing bytes rather than text leaves the formatter free to lay out the source differently.
  EXPECT_EQ(levels::WriteLevelFile(ParseSource(source, "again")), first);
}

TEST(LevelCompiler, ReaderRefusesAShortFile) {
  auto bytes = levels::WriteLevelFile(ParseSource(kTiny, "tiny"));
  // One byte less leaves the last record at 127 bytes.
  bytes.resize(bytes.size() - 1);
  EXPECT_THROW(levels::ReadLevelFile(bytes, "short"), levels::SourceError);
}

TEST(LevelCompiler, SourceErrorsNameTheLine) {
  try {
    ParseSource("name x\nstart 1 2\n\nwobble 3\n", "bad.txt");
    FAIL();
  } catch (const levels::SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.txt:4"), std::string::npos) << e.what();
  }
  EXPECT_THROW(ParseSource("start 1 2\nground\n.X\npaint\n..\nbonus\n..\n", "x"), levels::SourceError);
}

Level Field() { return kvtest::OpenField(); }

std::string Problems(const Level& lv) {
  std::string all;
  for (const auto& p : CheckLevel(lv, "levelX", {true})) all += p + "\n";
  return all;
}

TEST(LevelChecker, RefusesEachKindOfBadLevel) {
  // Without this baseline, a message found below could come from the field itself and not from the
  // spoiling.
  EXPECT_EQ(Problems(Field()), "");

  struct Case {
    const char* what;
    void (*spoil)(Level&);
    const char* message;
  };
  const Case cases[] = {
      {"unknown code", [](Level& l) { l.Ground[3][4] = 7; }, "ground code 7 at column 4, row 3 is not known"},
      {"no bonus", [](Level& l) { l.Bonus[5][20] = 0; }, "no bonus"},
      {"start inside rock",
       [](Level& l) {
         for (int c = 0; c < 10; ++c) l.Ground[6][c] = 2;
       },
       "inside solid cells"},
      {"unreachable bonus",
       [](Level& l) {
         // A closed box of bricks around the crystal.
         for (int c = 18; c <= 22; ++c) l.Ground[3][c] = l.Ground[7][c] = 10;
         for (int r = 3; r <= 7; ++r) l.Ground[r][18] = l.Ground[r][22] = 10;
       },
       "bonus at column 20, row 5 cannot be reached"},
      {"way-point outside the frame", [](Level& l) { l.FishList.push_back({1, 600, 400, 1.0, {{600, 400}, {900, 400}}}); },
       "way-point 900,400 is outside the frame"},
      {"fish kind", [](Level& l) { l.FishList.push_back({8, 600, 400, 1.0, {}}); }, "kind 8"},
      {"fish speed", [](Level& l) { l.FishList.push_back({2, 600, 400, 0.0, {}}); }, "speed"},
      {"fish too fast", [](Level& l) { l.FishList.push_back({2, 600, 400, 2e6, {}}); }, "above 1000000"},
      {"fish near the start", [](Level& l) { l.FishList.push_back({2, 600, 150, 2.0, {{100, 150}}}); }, "within reach of the start"},
      {"not the play field", [](Level& l) { l.Cols = 30; }, "exactly 32 x 21"},
  };
  for (const Case& c : cases) {
    Level lv = Field();
    c.spoil(lv);
    const std::string got = Problems(lv);
    // A substring is enough, as one spoiled value may bring further messages.
    EXPECT_NE(got.find(c.message), std::string::npos) << c.what << ": " << got;
    EXPECT_NE(got.find("levelX"), std::string::npos) << c.what;
  }
}

}  // namespace
