// Whole games replayed from tests/whole/replays/*.replay, each dump compared with its stored
// expectation in tests/whole/golden/. KV_UPDATE_GOLDEN=1 writes the expectations instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelSource.h"
#include "harness/Replay.h"

namespace fs = std::filesystem;
using namespace kvreplay;

namespace {

// Turns each replay file into a test of its own. The names found in the replay folder become the
// test parameters; a test loads its replay, plays it, writes the resulting dump to the build
// folder and compares it with the stored one. In update mode the dump replaces the stored one
// instead. Two further tests guard the folders themselves, since an empty list of replays would
// otherwise run nothing and still pass.
const fs::path kReplays = fs::path(KV_SOURCE_DIR) / "tests/whole/replays";
const fs::path kGolden = fs::path(KV_SOURCE_DIR) / "tests/whole/golden";
const fs::path kActual = fs::path(KV_BINARY_DIR) / "replay-dumps";

std::vector<std::string> ReplayNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code keeps an unreadable folder from throwing while the tests are still being set
  // up; the list is then empty, which TheFolderHoldsReplays reports.
  for (const fs::directory_entry& e : fs::directory_iterator(kReplays, ec))
    if (e.path().extension() == ".replay") names.push_back(e.path().stem().string());
  // Directory order is unspecified, so sorting keeps the order of the tests the same on every
  // machine.
  std::sort(names.begin(), names.end());
  return names;
}

// Handed to RunReplay, which needs it for replays that bring a level as source text.
std::string CompileLevel(const std::string& source, const std::string& where) {
  const std::vector<uint8_t> bytes = levels::WriteLevelFile(levels::ParseSource(source, where));
  return std::string(bytes.begin(), bytes.end());
}

// Read as binary so that line ends are compared as stored. A file that cannot be opened gives an
// empty string, so the caller checks first that it exists.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, MatchesItsStoredDump) {
  const std::string name = GetParam();
  const TReplay replay = LoadReplay((kReplays / (name + ".replay")).string());
  const std::string dump = RunReplay(replay, CompileLevel);
  const fs::path golden = kGolden / (name + ".txt");
  const fs::path actual = kActual / (name + ".txt");
  // Written before the comparison, so a failed run leaves its dump behind to look at.
  Write(actual, dump);
  const char* update = std::getenv("KV_UPDATE_GOLDEN");
  // Only the exact value "1" stores the dump. The test then returns without comparing, since the
  // two would be equal anyway.
  if (update && std::string(update) == "1") {
    Write(golden, dump);
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << "no stored dump " << golden << "; the dump of this run is " << actual
                                  << " (KV_UPDATE_GOLDEN=1 stores it)";
  const TDumpDiff d = CompareDumps(Read(golden), dump);
  EXPECT_EQ(d.Line, 0) << "the dump differs from line " << d.Line << "\n  stored: " << d.Expected
                       << "\n  now:    " << d.Actual << "\n  stored dump: " << golden.string()
                       << "\n  this run:    " << actual.string();
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Whole, Replay, testing::ValuesIn(ReplayNames()), TestName);

// A folder gone or unreadable must not pass as a run of no replays.
TEST(ReplayFiles, TheFolderHoldsReplays) {
  std::error_code ec;
  fs::directory_iterator it(kReplays, ec);
  // Stops here with the system's message, so an unreadable folder is told apart from one that
  // holds no replays.
  ASSERT_FALSE(ec) << "cannot read " << kReplays << ": " << ec.message();
  EXPECT_FALSE(ReplayNames().empty()) << "no *.replay in " << kReplays;
}

// A stored dump without its replay is left over from a replay renamed or removed.
TEST(ReplayFiles, EveryStoredDumpHasItsReplay) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(kGolden, ec)) {
    // Other files in the folder are passed over, as only .txt files are stored dumps.
    if (e.path().extension() != ".txt") continue;
    EXPECT_TRUE(fs::exists(kReplays / (e.path().stem().string() + ".replay"))) << e.path();
  }
}

}  // namespace
