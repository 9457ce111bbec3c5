// The two generators behind Sounds/: xmwrite must turn a score into exactly the module it
// describes and refuse a faulty score with its line number; sfxgen likewise for effect recipes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/TempDir.h"

namespace {

namespace fs = std::filesystem;

// KV_BINARY_DIR must name the build tree, since the tests start the tools built there as separate
// processes.
const std::string kXmWrite = std::string(KV_BINARY_DIR) + "/tools/xmwrite/xmwrite";
const std::string kSfxGen = std::string(KV_BINARY_DIR) + "/tools/sfxgen/sfxgen";

struct ToolRun {
  int status;
  std::string output;
};

// Runs a tool in DIR on a text written there; returns its exit status and what it printed.
ToolRun RunTool(const kvtest::TTempDir& dir, const std::string& tool, const std::string& text,
                const std::string& args) {
  // The temporary stream closes at the end of this statement, so the text is fully on disk before
  // the tool starts.
  std::ofstream(dir / "in.txt") << text;
  std::string log = (dir / "log.txt").string();
  // The cd makes relative arguments such as out.xm or "." land in the temporary directory. 2>&1
  // comes after the redirection so that error messages reach the log too.
  std::string cmd = "cd '" + dir.String() + "' && '" + tool + "' in.txt " + args + " > '" + log + "' 2>&1";
  // This is the raw value from std::system, which need not equal the tool's exit code, so callers
  // only compare it with 0.
  int status = std::system(cmd.c_str());
  std::ifstream in(log);
  return {status, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

// A file that can't be opened yields an empty vector, so callers check the size before they index
// into it.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const kScoreHead =
    "title Test\n"
    "speed 3\n"
    "bpm 150\n"
    "channels 4\n"
    "instrument tone sustain partials=1,0.5 volume=40\n"
    "instrument drum kick volume=50\n";

// In pattern one the tone holds C4 for rows 0-1, releases on row 2 and slides to E4 on row 3,
// while the repeated group strikes the drum on rows 0, 2, 4 and 6. The byte checks below follow
// from that layout.
TEST(XmWrite, WritesTheModuleTheScoreDescribes) {
  std::string score = std::string(kScoreHead) +
                      "pattern one 8\n"
                      "  1 tone C4:2@32 ^:1 ~E4:1\n"
                      "  2 drum { C4:2 }*4\n"
                      "end\n"
                      "pattern two 4\n"
                      "  4 tone !F08 A4\n"
                      "end\n"
                      "order one | two one\n";
  kvtest::TTempDir dir("kv_xmwrite");
  ToolRun run = RunTool(dir, kXmWrite, score, "out.xm");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<uint8_t> b = ReadAll(dir / "out.xm");
  ASSERT_GT(b.size(), 336u);
  // Reads a little-endian 16-bit field; at + 1 must still lie inside the file.
  auto u16 = [&](size_t at) { return b[at] | (b[at + 1] << 8); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 17), "Extended Module: ");
  EXPECT_EQ(std::string(b.begin() + 17, b.begin() + 21), "Test");
  EXPECT_EQ(u16(58), 0x0104);
  EXPECT_EQ(u16(64), 3) << "song length";
  EXPECT_EQ(u16(66), 1) << "restart position: the entry after '|'";
  EXPECT_EQ(u16(68), 4) << "channels";
  EXPECT_EQ(u16(70), 2) << "patterns";
  EXPECT_EQ(u16(72), 2) << "instruments";
  EXPECT_EQ(u16(76), 3) << "speed";
  EXPECT_EQ(u16(78), 150) << "bpm";
  // The order table holds zero-based pattern numbers in order of definition, so "one | two one"
  // becomes 0, 1, 0.
  EXPECT_EQ(b[80], 0);
  EXPECT_EQ(b[81], 1);
  EXPECT_EQ(b[82], 0);
  // Pattern "one": 8 rows; row 0 is C-4 (note 49), instrument 1, volume 32, then three empty
  // channels; the second channel's kick is instrument 2.
  size_t p = 336;
  EXPECT_EQ(b[p + 4], 0) << "packing type";
  EXPECT_EQ(u16(p + 5), 8) << "rows";
  // Packed cells follow the 9-byte pattern header. Rows 0 to 3 take 9, 4, 7 and 7 bytes, which
  // gives the slice offsets 0, 9, 13 and 20.
  size_t d = p + 9;
  std::vector<uint8_t> row0(b.begin() + d, b.begin() + d + 9);
  // A byte with the top bit set is a mask of the fields that follow: 1 note, 2 instrument, 4
  // volume, 8 effect, 0x10 effect parameter. So 0x87 brings note, instrument and volume, 0x83
  // omits the volume, and a bare 0x80 is an empty cell. Notes count from 1, hence C-4 = 4 * 12 + 1
  // = 49.
  EXPECT_EQ(row0, (std::vector<uint8_t>{0x87, 49, 1, 0x10 + 32, 0x83, 49, 2, 0x80, 0x80}));
  // Row 2: key off (97) on channel 1; row 3: legato E-4 with tone portamento and no instrument.
  std::vector<uint8_t> row1(b.begin() + d + 9, b.begin() + d + 13);
  // Both notes are still held here, so each of the four channels packs to one empty cell.
  EXPECT_EQ(row1, (std::vector<uint8_t>{0x80, 0x80, 0x80, 0x80}));
  std::vector<uint8_t> row2(b.begin() + d + 13, b.begin() + d + 20);
  EXPECT_EQ(row2, (std::vector<uint8_t>{0x81, 97, 0x83, 49, 2, 0x80, 0x80}));
  std::vector<uint8_t> row3(b.begin() + d + 20, b.begin() + d + 27);
  // 0x99 is 0x80 + 0x10 + 8 + 1: note, effect and parameter, with no instrument byte.
  EXPECT_EQ(row3, (std::vector<uint8_t>{0x99, 53, 3, 0x40, 0x80, 0x80, 0x80}));
  EXPECT_NE(run.output.find("plays"), std::string::npos) << run.output;
}

struct BadScore {
  // Also becomes the test's name suffix, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* what;
  const char* body;   // after kScoreHead, which has 6 lines
  const char* error;  // part of the message, with the line it points at
};

// Each body breaks one rule, often just past the limit: C4:3 D4:2 needs 5 rows where 4 exist, and
// @65 is one above the loudest volume.
const BadScore kBadScores[] = {
    {"RowOverflow", "pattern p 4\n  1 tone C4:3 D4:2\nend\norder p\n", ":8: channel 1 runs past row 4"},
    {"UnknownInstrument", "pattern p 4\n  1 flute C4\nend\norder p\n", ":8: unknown instrument flute"},
    {"UnknownMacro", "pattern p 4\n  1 tone $nope\nend\norder p\n", ":8: unknown macro $nope"},
    {"BadNote", "pattern p 4\n  1 tone H4\nend\norder p\n", ":8: bad token 'H4'"},
    {"NoOctave", "pattern p 4\n  1 tone C\nend\norder p\n", ":8: note without octave"},
    {"LoudVolume", "pattern p 4\n  1 tone C4@65\nend\norder p\n", ":8: volume above 64"},
    {"NoChannel", "pattern p 4\n  5 tone C4\nend\norder p\n", ":8: no channel 5"},
    {"UnclosedGroup", "pattern p 4\n  1 tone { C4\nend\norder p\n", ":8: '{' without '}'"},
    {"NoEnd", "pattern p 4\n  1 tone C4\n", "pattern p has no end"},
    {"UnknownPattern", "pattern p 4\nend\norder p q\n", "order names unknown pattern q"},
    {"NoOrder", "pattern p 4\nend\n", "no order"},
    {"RestartPastEnd", "pattern p 4\nend\norder p |\n", "'|' after the last order"},
    {"UnknownKind", "instrument x theremin\npattern p 4\nend\norder p\n", "unknown kind 'theremin'"},
    {"SilentInstrument", "instrument x sustain partials=0\npattern p 4\nend\norder p\n",
     "instrument x: renders no sound"},
    {"MistypedSetting", "instrument x strike decya=2\npattern p 4\nend\norder p\n",
     "instrument x: unknown setting 'decya'"},
    {"OddChannels", "channels 3\n", ":7: channels must be an even number"},
};

class XmWriteRefuses : public ::testing::TestWithParam<BadScore> {};

TEST_P(XmWriteRefuses, AFaultyScore) {
  const BadScore& c = GetParam();
  kvtest::TTempDir dir("kv_xmwrite");
  ToolRun run = RunTool(dir, kXmWrite, std::string(kScoreHead) + c.body, "out.xm");
  EXPECT_NE(run.status, 0);
  // A non-zero status alone could also mean a crash or a tool that didn't start; the message shows
  // that the intended check refused the score.
  EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Scores, XmWriteRefuses, ::testing::ValuesIn(kBadScores),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SfxGen, RendersARecipeWithSharpsAndComments) {
  kvtest::TTempDir dir("kv_sfxgen");
  // The '#' in F#5 and C#6 must stay part of the note, although '#' starts a comment elsewhere in
  // the same recipe.
  ToolRun run = RunTool(dir, kSfxGen,
                        "# a comment\n"
                        "effect a.wav blip   # trailing comment\n"
                        "  length 0.1\n"
                        "  tone at=0 dur=0.08 wave=triangle freq=F#5 to=C#6 decay=0.03\n",
                        ".");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<uint8_t> b = ReadAll(dir / "a.wav");
  // The size follows the length setting, not the tone, which ends at 0.08 s: 0.1 * 44100 = 4410
  // samples of 2 bytes, after a 44-byte header.
  ASSERT_EQ(b.size(), 44u + 4410u * 2) << "0.1 s of 16-bit mono at 44100 Hz";
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
}

struct BadRecipe {
  const char* what;
  const char* text;
  const char* error;
};

// No common head is put before these texts, so reported lines count from the start of each one.
const BadRecipe kBadRecipes[] = {
    {"ToneBeforeEffect", "tone at=0 dur=0.1\n", ":1: 'tone' before the first effect"},
    {"UnknownWave", "effect a.wav a\n  tone wave=pluck\n", ":2: unknown wave 'pluck'"},
    {"UnknownSetting", "effect a.wav a\n  tone loud=3\n", ":2: unknown tone setting 'loud'"},
    {"BadNote", "effect a.wav a\n  tone freq=H2\n", ":2: bad note 'H2'"},
    {"NoTones", "effect a.wav a\n  length 0.1\n", "effect a has no tones"},
    {"TooLong", "effect a.wav a\n  length 12\n  tone dur=0.1\n", "needs a length of 0..10 s"},
};

class SfxGenRefuses : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SfxGenRefuses, AFaultyRecipe) {
  const BadRecipe& c = GetParam();
  kvtest::TTempDir dir("kv_sfxgen");
  // The last argument is the output directory, here the temporary one.
  ToolRun run = RunTool(dir, kSfxGen, c.text, ".");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Recipes, SfxGenRefuses, ::testing::ValuesIn(kBadRecipes),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
