// The replay format itself: parsing, key names, the recorder's text, dump comparison.
#include <gtest/gtest.h>

#include "harness/Replay.h"
#include "records/TextCodec.h"

using namespace kvreplay;

namespace {

// Feeds short replay texts through the parser, the recorder, the dump comparison and the player,
// and checks each against exact values. A replay begins with setup lines and goes on with input
// lines, which become numbered steps with up to two numbers and a text. The recorder produces the
// same text from live events, and one test parses its output again to prove that the two agree.
// The fixed folder "/r" and name "t.replay" given here make resolved paths and error messages
// predictable.
TReplay Parse(const std::string& text) { return ParseReplay(text, "/r", "t.replay"); }

// Returns the parser's message, or an empty string if the text was accepted, so a missing error
// fails the comparison. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const TReplayError& e) {
    return e.what();
  }
  return "";
}

TEST(ReplayFormat, ParsesSetupAndInput) {
  const TReplay r = Parse(
      "# a comment\n"
      "seed 7\n"
      "profile \"Ann Lee\" 9   # two words\n"
      "profile Bob 1\n"
      "current 1\n"
      "option music off\n"
      "option volume 3\n"
      "option text \"a#b\"\n"
      "score 2 Zed 5000\n"
      "level 27 levels/bonus.txt\n"
      "file Data/x.bin ../x.bin\n"
      "\n"
      "tick 650\n"
      "tick\n"
      "key Esc\n"
      "down left\n"
      "up 0x25\n"
      "move 1 2\n"
      "click 3 4\n"
      "press 5 6\n"
      "release 7 8\n"
      "button 2\n"
      "type \"Ann \\\"x\\\" \\x41\"\n"
      "until gsPlaying 400\n"
      "settings\n");
  EXPECT_EQ(r.Seed, 7u);
  ASSERT_EQ(r.Profiles.size(), 2u);
  EXPECT_EQ(r.Profiles[0].Name, "Ann Lee");
  EXPECT_EQ(r.Profiles[0].UnlockedGroups, 9);
  EXPECT_EQ(r.CurrentPlayer, 1);
  EXPECT_EQ(r.MusicOn, 0);
  EXPECT_EQ(r.Volume, 3);
  // A "#" inside quotes is text, while the one after the first profile line starts a comment.
  EXPECT_EQ(r.Text, "a#b");
  ASSERT_EQ(r.Scores.size(), 1u);
  EXPECT_EQ(r.Scores[0].Row, 2);
  ASSERT_EQ(r.Files.size(), 2u);
  // A level line gives a number and a source: 27 becomes the game's own file name, and the mark
  // below it says that the source has to be compiled first.
  EXPECT_EQ(r.Files[0].Name, "Data/data27.vdata");
  EXPECT_TRUE(r.Files[0].Level);
  EXPECT_EQ(r.Files[0].Source, "/r/levels/bonus.txt");
  // Sources are taken relative to the replay's folder and tidied, so "../x.bin" seen from "/r" is
  // "/x.bin".
  EXPECT_EQ(r.Files[1].Source, "/x.bin");
  EXPECT_TRUE(r.WriteConfig);

  // Setup lines, comments and blank lines make no steps: only the 13 lines from "tick 650" on are
  // counted.
  ASSERT_EQ(r.Steps.size(), 13u);
  EXPECT_EQ(r.Steps[0].Kind, TReplayStep::Tick);
  EXPECT_EQ(r.Steps[0].A, 650);
  // Line numbers count from 1 and include comments and blank lines, so that messages point into
  // the file as written.
  EXPECT_EQ(r.Steps[0].Line, 13);
  // A tick without a number means one tick.
  EXPECT_EQ(r.Steps[1].A, 1);
  EXPECT_EQ(r.Steps[2].Kind, TReplayStep::Key);
  EXPECT_EQ(r.Steps[2].A, 27);
  EXPECT_EQ(r.Steps[3].A, vk::Left);
  EXPECT_EQ(r.Steps[4].Kind, TReplayStep::KeyUp);
  // Keys can be given by name in any case or as a hex code; 0x25 is the same key as "left".
  EXPECT_EQ(r.Steps[4].A, vk::Left);
  EXPECT_EQ(r.Steps[6].Kind, TReplayStep::Click);
  EXPECT_EQ(r.Steps[6].B, 4);
  EXPECT_EQ(r.Steps[10].Text, "Ann \"x\" A");
  // For an until step, A is the screen waited for and B is the limit in ticks.
  EXPECT_EQ(r.Steps[11].A, gsPlaying);
  EXPECT_EQ(r.Steps[11].B, 400);
  EXPECT_EQ(r.Steps[12].Kind, TReplayStep::Settings);
}

TEST(ReplayFormat, NoSetupMeansNoConfigFile) {
  const TReplay r = Parse("seed 3\ndata fixture\ntick 5\n");
  EXPECT_FALSE(r.WriteConfig);
  EXPECT_TRUE(r.FixtureData);
  // The empty Settings callback is what keeps the harness from writing a settings file. A seed and
  // a choice of data do not count as settings. No level is used, so no compiler is needed.
  EXPECT_FALSE(ReplayOptions(r, nullptr).Settings);
}

TEST(ReplayFormat, ErrorsNameTheLine) {
  // The order is strict: once a tick has been read, the game is taken as started and setup lines
  // are refused.
  EXPECT_EQ(ErrorOf("tick 5\nprofile Ann 1\n"),
            "t.replay:2: profile belongs to the setup, before the first input line");
  EXPECT_EQ(ErrorOf("\nkey Foo\n"), "t.replay:2: unknown key 'Foo'");
  EXPECT_EQ(ErrorOf("jump 3\n"), "t.replay:1: unknown command jump");
  EXPECT_EQ(ErrorOf("click 3\n"), "t.replay:1: click takes 2 values");
  EXPECT_EQ(ErrorOf("tick x\n"), "t.replay:1: not a number: x");
  EXPECT_EQ(ErrorOf("until gsNowhere 5\n"), "t.replay:1: unknown screen gsNowhere");
  EXPECT_EQ(ErrorOf("type \"open\n"), "t.replay:1: unclosed quote");
  EXPECT_EQ(ErrorOf("score 11 A 5\n"), "t.replay:1: score rows are 1 to 10");
  EXPECT_EQ(ErrorOf("seed -\n"), "t.replay:1: not a seed: -");
}

TEST(ReplayFormat, KeyAndStateNamesGoBothWays) {
  // Every code from 0 to 255 must survive the round trip, including those without a common name,
  // because a recorder may meet any of them.
  for (int k = 0; k < 256; ++k) EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  EXPECT_EQ(KeyName(27), "Esc");
  EXPECT_EQ(KeyName('P'), "P");
  EXPECT_EQ(KeyName(vk::F1), "F1");
  // F12 lies 11 after F1 and lower case is accepted; one name further is refused with -1.
  EXPECT_EQ(KeyFromName("f12"), vk::F1 + 11);
  EXPECT_EQ(KeyFromName("F13"), -1);
  for (int s = 0; s < kStateCount; ++s) {
    // Codes without a screen give a text such as "state 8", which is made for reading and cannot
    // be parsed back, so only names starting with "gs" are tried.
    if (StateName(s).rfind("gs", 0) == 0) {
      EXPECT_EQ(StateFromName(StateName(s)), s);
    }
  }
  EXPECT_EQ(StateName(8), "state 8");
  EXPECT_EQ(StateName(gsEndGame), "gsEndGame");
}

TEST(ReplayFormat, QuotedTextComesBackWhole) {
  // Covers a quote, a backslash, a control character and a two-byte UTF-8 letter. Quoting turns
  // the last three bytes that are not printable ASCII into \x escapes, so a replay stays plain
  // text.
  const std::string text = std::string("a\"b\\c\x01 \xC3\xA9");
  EXPECT_EQ(Quote(text), "\"a\\\"b\\\\c\\x01 \\xC3\\xA9\"");
  const TReplay r = Parse("type " + Quote(text) + "\n");
  ASSERT_EQ(r.Steps.size(), 1u);
  EXPECT_EQ(r.Steps[0].Text, text);
}

TEST(ReplayRecorder, WritesWhatThePlayerParses) {
  TReplayRecorder rec("seed 9");
  // Ticks in a row are collected into one line, written when another event interrupts them or the
  // text is asked for.
  for (int i = 0; i < 650; ++i) rec.Tick();
  rec.MouseMove(10, 10);
  rec.MouseMove(20, 30);  // only the last move before a tick counts
  rec.Tick();
  rec.KeyDown(vk::Escape);  // down and up between two ticks: one key line
  rec.KeyUp(vk::Escape);
  rec.Tick();
  rec.KeyDown(vk::Left);  // held over two ticks
  rec.Tick();
  rec.Tick();
  rec.KeyUp(vk::Left);
  // This move leaves no line of its own, because the click at the same place already carries the
  // position. The same holds for the move before the release at 500, 310.
  rec.MouseMove(100, 200);
  rec.MouseButton(true, 100, 200);  // pressed and released in place: a click
  rec.MouseButton(false, 100, 200);
  rec.Tick();
  // A tick between press and release prevents the merging into a click: the game could see the
  // button held, so both halves are written.
  rec.MouseButton(true, 440, 310);  // a drag over a tick
  rec.Tick();
  rec.MouseMove(500, 310);
  rec.MouseButton(false, 500, 310);
  rec.TypeText("Ann");
  rec.Tick();
  rec.Tick();
  EXPECT_EQ(rec.Text(),
            "seed 9\n"
            "tick 650\n"
            "move 20 30\n"
            "tick\n"
            "key Esc\n"
            "tick\n"
            "down Left\n"
            "tick 2\n"
            "up Left\n"
            "click 100 200\n"
            "tick\n"
            "press 440 310\n"
            "tick\n"
            "release 500 310\n"
            "type \"Ann\"\n"
            "tick 2\n");
  const TReplay r = Parse(rec.Text());
  EXPECT_EQ(r.Seed, 9u);
  // Fifteen lines after the seed make fifteen steps, so nothing written was dropped or split by
  // the parser.
  EXPECT_EQ(r.Steps.size(), 15u);
}

TEST(ReplayDump, ComparisonNamesTheFirstDifferentLine) {
  EXPECT_EQ(CompareDumps("a\nb\n", "a\nb\n").Line, 0);
  const TDumpDiff d = CompareDumps("a\nb\nc\n", "a\nB\nc\n");
  EXPECT_EQ(d.Line, 2);
  EXPECT_EQ(d.Expected, "b");
  EXPECT_EQ(d.Actual, "B");
  // Where one dump ends early, the difference is reported at the first line it lacks, with a
  // marker in place of the text.
  const TDumpDiff shorter = CompareDumps("a\nb\n", "a\n");
  EXPECT_EQ(shorter.Line, 2);
  EXPECT_EQ(shorter.Actual, "(end of file)");
}

TEST(ReplayDump, SettingsLinesAreDecoded) {
  // Lines are encoded one by one and joined with CR LF. The empty line is a value and must be
  // kept, but the final line end does not open a fourth one.
  const std::string file = EncodeText("false") + "\r\n" + EncodeText("Ann%%") + "\r\n\r\n";
  const std::vector<std::string> lines = DecodedConfigLines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "false");
  EXPECT_EQ(lines[1], "Ann%%");
  EXPECT_EQ(lines[2], "");
  EXPECT_TRUE(DecodedConfigLines("").empty());
}

// The player's own failures go into the dump; an until not reached ends the input there.
TEST(ReplayPlayer, WritesItsFailuresAndStops) {
  // The button fails because the logo has none, and the run goes on. The until then waits 20
  // ticks, far fewer than the logo's 650, and gives up, so the last line is not played and the end
  // stays at tick 20.
  const TReplay r = Parse(
      "data fixture\n"
      "button 3\n"
      "until gsMainMenu 20\n"
      "tick 1000\n");
  const std::string dump = RunReplay(r, nullptr);
  EXPECT_NE(dump.find("line 2: no active button 3 at tick 0\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("line 3: until gsMainMenu not reached by tick 20; input stops\n"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("end tick 20 gsLogo"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Config.cfg: none\n"), std::string::npos) << dump;
}

}  // namespace
