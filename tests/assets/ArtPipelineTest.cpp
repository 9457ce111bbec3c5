// The picture packer as the build runs it: oilpack --out --manifest --pngdir, and --list.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "harness/TestImages.h"
#include "platform/ImageListFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kOilpack = std::string(KV_BINARY_DIR) + "/tools/oilpack/oilpack";

// A code of -1 means that the tool could not be started or did not exit normally.
struct ToolRun {
  int code = -1;
  std::string output;  // stdout and stderr together
};

// The shell splits args at blanks, so paths passed in must not contain any.
ToolRun Oilpack(const std::string& args) {
  ToolRun r;
  FILE* p = popen((kOilpack + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  // Called only after reading to the end, so the tool never blocks on a full pipe; pclose waits
  // for it and yields a wait status, not the plain exit code.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class OilpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory named after the test keeps tests apart when they run at the same time.
    dir_ = fs::path(KV_BINARY_DIR) / "test-tmp" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Leftovers of an earlier run would upset tests that expect no output list.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "png");
  }
  void Manifest(const std::string& text) { std::ofstream(dir_ / "manifest.txt") << text; }
  void Sheet(const std::string& key, const std::vector<uint8_t>& png) {
    // A failed assertion leaves only this helper; the test is marked failed but carries on.
    ASSERT_TRUE(kvtest::WriteBytes((dir_ / "png" / (key + ".png")).string(), png));
  }
  ToolRun Pack() {
    return Oilpack("--out " + Out() + " --manifest " + (dir_ / "manifest.txt").string() + " --pngdir " +
                   (dir_ / "png").string());
  }
  std::string Out() const { return (dir_ / "out.oil").string(); }
  // A missing list reads as empty bytes.
  std::vector<uint8_t> OutBytes() const {
    std::ifstream f(Out(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

// "Edit" and "edit" differ only in case and must stay two entries, which needs a case-sensitive
// file system for their sheets.
TEST_F(OilpackTest, PacksSheetsInManifestOrderAndListsThem) {
  Manifest(
      "# comment line\n"
      "\n"
      "mousecursor 32 32 8 mousecursor.svg 4\n"
      "Edit 150 28 1 Edit.svg\n"
      "edit 10 10 3 other.svg\n");
  // Eight tiles in the 4 columns given at the end of the manifest line make two rows, a sheet of
  // 128x64.
  Sheet("mousecursor", kvtest::TileSheetPng(32, 32, 8, {}, 4));
  Sheet("Edit", kvtest::SolidPng(150, 28, kvtest::kWhite));
  Sheet("edit", kvtest::TileSheetPng(10, 10, 3));
  const ToolRun r = Pack();
  ASSERT_EQ(r.code, 0) << r.output;

  const auto entries = ParseImageList(OutBytes());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Key, "mousecursor");
  EXPECT_EQ(entries[0].TileCount, 8u);
  EXPECT_EQ(entries[1].Key, "Edit");
  EXPECT_EQ(entries[2].Key, "edit");
  // The PNG must be stored byte for byte, not encoded again.
  EXPECT_EQ(entries[1].Png, kvtest::SolidPng(150, 28, kvtest::kWhite));

  const ToolRun list = Oilpack("--list " + Out());
  ASSERT_EQ(list.code, 0) << list.output;
  // The listing leaves out the svg name and the column count.
  EXPECT_EQ(list.output, "mousecursor 32 32 8\nEdit 150 28 1\nedit 10 10 3\n");
}

// Each case: one manifest line, the sheet actually rendered, and what the message must name.
struct BadCase {
  const char* name;
  const char* manifest;
  int sheetW, sheetH;  // 0: no sheet at all
  const char* mentions;
};

const BadCase kBadCases[] = {
    {"sheet too narrow", "b_ok 96 40 3 b_ok.svg\n", 192, 40, "\"b_ok\""},
    {"sheet too wide", "b_ok 96 40 3 b_ok.svg\n", 384, 40, "288x40"},
    {"sheet too short for its rows", "mousecursor 32 32 8 m.svg 4\n", 128, 32, "128x64"},
    {"sheet one row when columns wrap", "mousecursor 32 32 8 m.svg 4\n", 256, 32, "\"mousecursor\""},
    {"sheet taller than its tiles", "bar 140 30 2 bar.svg\n", 280, 31, "\"bar\""},
    {"sheet missing", "scr_help 514 340 1 scr_help.svg\n", 0, 0, "\"scr_help\""},
    {"too few fields", "b_ok 96 40 b_ok.svg\n", 96, 40, "manifest.txt:1"},
    {"too many fields", "b_ok 96 40 3 b_ok.svg 3 9\n", 288, 40, "manifest.txt:1"},
    {"size not a number", "b_ok 96x 40 3 b_ok.svg\n", 288, 40, "\"b_ok\""},
    {"zero tiles", "b_ok 96 40 0 b_ok.svg\n", 96, 40, "\"b_ok\""},
    {"zero columns", "b_ok 96 40 3 b_ok.svg 0\n", 288, 40, "\"b_ok\""},
    {"more columns than tiles", "b_ok 96 40 3 b_ok.svg 4\n", 384, 40, "\"b_ok\""},
    {"key given twice", "b_ok 96 40 3 b_ok.svg\n# gap\nb_ok 96 40 3 b_ok.svg\n", 288, 40, "manifest.txt:3"},
};

TEST_F(OilpackTest, RefusesBadLinesAndWrongSizesNamingTheKeyAndKeepsTheOldList) {
  for (const auto& c : kBadCases) {
    SCOPED_TRACE(c.name);
    // A list from an earlier good build must survive the failed one untouched.
    const auto before = kvtest::ImageListBytes({kvtest::Picture("old", 4, 4, 1)});
    ASSERT_TRUE(kvtest::WriteBytes(Out(), before));
    // Sheets of the previous case must go, or "sheet missing" could find one that it should not.
    fs::remove_all(dir_ / "png");
    fs::create_directories(dir_ / "png");
    Manifest(c.manifest);
    if (c.sheetW) {
      // Named after the first word of the line, whatever the line's fault.
      const std::string key = std::string(c.manifest).substr(0, std::string(c.manifest).find(' '));
      Sheet(key, kvtest::SolidPng(c.sheetW, c.sheetH, kvtest::kBlue));
    }
    const ToolRun r = Pack();
    // Exactly 1, so a crash, which gives -1, does not pass as a refusal.
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    EXPECT_EQ(OutBytes(), before);
  }
}

// The sheet exists but holds only text, so the tool has to look at its content. No list was there
// before, and none may be left behind.
TEST_F(OilpackTest, RefusesASheetThatIsNotAPng) {
  Manifest("logo 4 4 1 logo.svg\n");
  Sheet("logo", {'<', 's', 'v', 'g', '>'});
  const ToolRun r = Pack();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("\"logo\""), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(Out()));
}

// The damaged list must give code 1 and a message about the version; the bad argument lists need
// only a code other than 0.
TEST_F(OilpackTest, ListRefusesADamagedFileAndUsageErrorsAreNotSuccess) {
  ASSERT_TRUE(kvtest::WriteBytes(Out(), {'K', 'V', 'I', 'L', 9, 0, 0, 0}));
  const ToolRun damaged = Oilpack("--list " + Out());
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.output.find("version"), std::string::npos) << damaged.output;

  // No arguments, an option without its value, an incomplete set, an unknown option, and two modes
  // mixed.
  for (const char* args : {"", "--list", "--out x.oil", "--bogus 1", "--list a --out b"}) {
    SCOPED_TRACE(args);
    EXPECT_NE(Oilpack(args).code, 0);
  }
}

}  // namespace
