// The 27 level sources as a set: each one a full play field with a name, no two alike,
// every cell family and every fish kind used somewhere, and the fish growing in number and
// speed from group to group.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "LevelCheck.h"
#include "LevelSession.h"
#include "LevelSource.h"

namespace {

// Files are read in level order, so level n lands at index n - 1; the tests below index by that
// rule.
std::vector<levels::Level> LoadSources() {
  std::vector<levels::Level> all;
  for (int n = 1; n <= kShippedLevels; ++n) {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/assets/levels/" + LevelTag(n) + ".txt");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    all.push_back(levels::ParseSource(text, LevelTag(n)));
  }
  return all;
}

// The function-local static parses the sources on the first call, and later calls in the same
// process share that one list. If parsing throws, the static stays uninitialised and the next call
// tries again.
const std::vector<levels::Level>& Sources() {
  static const std::vector<levels::Level> all = LoadSources();
  return all;
}

TEST(LevelSet, EveryLevelIsANamedPlayableFullField) {
  // A set drops duplicates, so a repeated name leaves it smaller than the number of levels, which
  // the last check of this test detects.
  std::set<std::string> names;
  for (int n = 1; n <= kShippedLevels; ++n) {
    const levels::Level& l = Sources()[n - 1];
    EXPECT_FALSE(l.Name.empty()) << LevelTag(n);
    names.insert(l.Name);
    EXPECT_EQ(l.Cols, 32) << LevelTag(n);
    EXPECT_EQ(l.Rows, 21) << LevelTag(n);
    const auto problems = levels::CheckLevel(l, LevelTag(n), {true});
    // The message operands are evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The shipped file is this source compiled.
    const std::string shipped = ShippedLevelBytes(n);
    const std::vector<uint8_t> built = levels::WriteLevelFile(l);
    // An unreadable shipped file comes back as an empty string, so it shows up here as a mismatch.
    EXPECT_EQ(shipped, std::string(built.begin(), built.end())) << LevelTag(n) << " is not the build of its source";
  }
  EXPECT_EQ(names.size(), size_t(kShippedLevels)) << "two levels share a name";
}

TEST(LevelSet, NoTwoLevelsShareALayout) {
  // Starting b at a + 1 compares each pair once and no level with itself: 27 * 26 / 2 = 351 pairs.
  for (int a = 0; a < kShippedLevels; ++a)
    for (int b = a + 1; b < kShippedLevels; ++b) {
      int differ = 0;
      // Ground is indexed row first, over the 21 by 32 field the first test expects: 672 cells, of
      // which at least 41 must differ.
      for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 32; ++c) differ += Sources()[a].Ground[r][c] != Sources()[b].Ground[r][c];
      // A few cells changed do not make a new level.
      EXPECT_GT(differ, 40) << LevelTag(a + 1) << " and " << LevelTag(b + 1) << " differ in " << differ << " cells";
    }
}

TEST(LevelSet, EveryCellFamilyAndFishKindAppears) {
  struct Family {
    const char* what;
    int layer;  // 0 ground, 1 paint, 2 bonus
    // Both ends are inclusive, and one code in the range is enough: a single 42 anywhere satisfies
    // 40 to 43.
    int32_t lo, hi;
  };
  const Family families[] = {
      {"ground 1", 0, 1, 1},   {"ground 2", 0, 2, 2},   {"ground 3", 0, 3, 3},   {"brick 10", 0, 10, 10},
      {"brick 11", 0, 11, 11}, {"brick 12", 0, 12, 12}, {"brick 13", 0, 13, 13}, {"brick 14", 0, 14, 14},
      {"brick 15", 0, 15, 15}, {"prize 100", 0, 100, 100}, {"prize 101", 0, 101, 101}, {"coral 20", 1, 20, 20},
      {"coral 21", 1, 21, 21}, {"grass 22", 1, 22, 22}, {"grass 23", 1, 23, 23}, {"grass 24", 1, 24, 24},
      {"crystal", 2, 40, 43},  {"coin 44", 2, 44, 44},  {"coin 45 or 46", 2, 45, 46},
  };
  for (const Family& f : families) {
    bool found = false;
    for (const levels::Level& l : Sources()) {
      // Any layer number other than 0 or 1 selects the bonus layer.
      const auto& layer = f.layer == 0 ? l.Ground : f.layer == 1 ? l.Paint : l.Bonus;
      for (const auto& row : layer)
        for (int32_t code : row) found = found || (code >= f.lo && code <= f.hi);
    }
    EXPECT_TRUE(found) << f.what << " is used by no level";
  }
  for (int kind = 1; kind <= 7; ++kind) {
    bool found = false;
    for (const levels::Level& l : Sources())
      for (const levels::Fish& fish : l.FishList) found = found || fish.Kind == kind;
    EXPECT_TRUE(found) << "no level has a fish of kind " << kind;
  }
}

TEST(LevelSet, FishGrowInNumberAndSpeedGroupByGroup) {
  double lastCount = 0, lastTop = 0;
  for (int group = 1; group <= 9; ++group) {
    double count = 0, top = 0;
    // Three consecutive levels form a group: group 1 is levels 1 to 3, group 9 is 25 to 27.
    for (int n = 3 * group - 2; n <= 3 * group; ++n) {
      const levels::Level& l = Sources()[n - 1];
      // Adds up to the group's mean: 4, 5 and 6 fish give 5.
      count += double(l.FishList.size()) / 3;
      for (const levels::Fish& f : l.FishList) {
        top = std::max(top, f.Speed);
        // The great fish belongs to the last three groups.
        if (group < 7) {
          EXPECT_NE(f.Kind, 7) << LevelTag(n);
        }
      }
    }
    // Equal values pass, and the zero starting values let group 1 through.
    EXPECT_GE(count, lastCount) << "group " << group << " has fewer fish than the one before";
    EXPECT_GE(top, lastTop) << "group " << group << " has slower fish than the one before";
    lastCount = count;
    lastTop = top;
  }
}

}  // namespace
