#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/PlainUser.h"
#include "harness/TempDir.h"
#include "platform/Errors.h"
#include "records/Config.h"
#include "records/HighScores.h"
#include "records/RecordsTestUtil.h"
#include "records/TextCodec.h"
#include "shell/Form.h"

namespace fs = std::filesystem;

namespace {

// A fresh working directory and a form with the start-up defaults, without a window.
class ConfigFile : public kvrec::TSettingsFolderTest {
 protected:
  // The message of the error LoadConfig raises ("" when it raises none).
  static std::string LoadMessage() {
    return kvrec::ErrorOf([] { LoadConfig(); });
  }
  // The box that shows the start-up message does not wrap its lines: one sentence a line,
  // none so long that the box outgrows the game's 800-pixel window (a 64-character line of
  // its font is under 500 pixels).
  static void ExpectShortLines(const std::string& message) {
    std::istringstream in(message);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
      EXPECT_LE(line.size(), 64u) << line;
      EXPECT_TRUE(!line.empty() && line.back() == '.') << "one whole sentence: " << line;
    }
    EXPECT_GE(lines, 4) << message;
  }

  // Values from the third line on are padded as the game pads them, so they decode exactly.
  static void WriteLines(const std::vector<std::string>& values) {
    std::ofstream f("Config.cfg", std::ios::binary);
    for (size_t i = 0; i < values.size(); ++i) {
      std::string v = values[i];
      if (i >= 2)
        while (v.size() % 5) v += '%';
      f << EncodeText(v) << "\r\n";
    }
  }
  static std::string ReadAll(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> DecodedLines() {
    std::vector<std::string> out;
    std::istringstream in(ReadAll("Config.cfg"));
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(line.empty() || line.back() == '\r') << "lines end with CR LF";
      if (!line.empty()) line.pop_back();
      out.push_back(DecodeText(line));
    }
    return out;
  }
  // The lines of a good file for the given profiles, before encoding.
  static std::vector<std::string> GoodValues(int count, int current) {
    std::vector<std::string> v = {"false", "true", "3%%%%%%%%%", "", "Ann%%"};
    for (int i = 1; i <= 10; ++i) {
      v.push_back("Anonymous%");
      v.push_back(std::to_string(1100 - 100 * i));
      while (v.back().size() % 5) v.back() += '%';
    }
    v.push_back(std::to_string(count));
    v.push_back(std::to_string(current));
    for (int j = 0; j < count; ++j) {
      v.push_back("P" + std::to_string(j));
      v.push_back("2");
    }
    return v;
  }
};

TEST_F(ConfigFile, ExampleFileLaidOutLineByLine) {
  form_->PlayerCount = 1;
  form_->Players[0].Name = "Ann";
  PlayerName = "Ann";
  SaveConfig();
  const std::vector<std::string> lines = DecodedLines();
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "false");
  EXPECT_EQ(lines[1], std::string("\0true", 5));  // "true" is not padded: one extra code 0
  EXPECT_EQ(lines[2], "6%%%%%%%%%");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Ann%%");
  EXPECT_EQ(lines[5], "Anonymous%");
  EXPECT_EQ(lines[6], "1000%");
  EXPECT_EQ(lines[7], "Anonymous%");
  EXPECT_EQ(lines[8], "900%%");
  EXPECT_EQ(lines[24], "100%%");
  EXPECT_EQ(lines[25], "1%%%%%%%%%");
  EXPECT_EQ(lines[26], "0%%%%%%%%%");
  EXPECT_EQ(lines[27], "Ann%%%%%%%");
  EXPECT_EQ(lines[28], "1%%%%%%%%%");
  // The encoded sizes: 8 symbols for "false", 7 for "true", 16 for ten characters.
  std::istringstream raw(ReadAll("Config.cfg"));
  std::string l1, l2, l3;
  std::getline(raw, l1);
  std::getline(raw, l2);
  std::getline(raw, l3);
  EXPECT_EQ(l1.size(), 9u);
  EXPECT_EQ(l2.size(), 8u);
  EXPECT_EQ(l3.size(), 17u);
}

TEST_F(ConfigFile, NoProfilesGivesTwentySevenLines) {
  SaveConfig();
  EXPECT_EQ(DecodedLines().size(), 27u);
}

TEST_F(ConfigFile, SaveAndReadBack) {
  MusicOn = false;
  SoundVolume = 2;
  AddInfo = "50%";  // trailing "%" is lost on the way back
  PlayerName = "Bo b";
  HighScores[3].Name = "";  // an empty name comes back as the default
  HighScores[4].Name = "twelve chars";
  HighScores[4].Score = "777";
  form_->PlayerCount = 3;
  form_->CurrentPlayer = 2;
  form_->Players[0] = {"Ann", 4};
  form_->Players[1] = {"", 1};
  form_->Players[2] = {"~|= odd", 10};
  SaveConfig();

  ResetGlobals();
  ResetHighScores();
  HighScores[3].Name = "stale";
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
  LoadConfig();
  EXPECT_FALSE(FullScreenOption);
  EXPECT_FALSE(MusicOn);
  EXPECT_EQ(SoundVolume, 2);
  EXPECT_EQ(AddInfo, "50");
  EXPECT_EQ(PlayerName, "Bo b");
  EXPECT_EQ(HighScores[3].Name, "stale") << "an empty line keeps what the row had";
  EXPECT_EQ(HighScores[4].Name, "twelve chars");
  EXPECT_EQ(HighScores[4].Score, "777");
  EXPECT_EQ(HighScores[10].Score, "100");
  EXPECT_EQ(form_->PlayerCount, 3);
  EXPECT_EQ(form_->CurrentPlayer, 2);
  EXPECT_EQ(form_->Players[0].Name, "Ann");
  EXPECT_EQ(form_->Players[0].UnlockedGroups, 4);
  EXPECT_EQ(form_->Players[1].Name, "");
  EXPECT_EQ(form_->Players[2].Name, "~|= odd");
  EXPECT_EQ(form_->Players[2].UnlockedGroups, 10);
  EXPECT_FALSE(fs::exists("Config.cfg.tmp"));
}

TEST_F(ConfigFile, FullScreenUnlessFirstLineIsFalse) {
  for (const std::string first : {"true", "", "False", "falsee"}) {
    FullScreenOption = AppliedFullScreen = false;
    std::vector<std::string> v = GoodValues(0, 0);
    v[0] = first;
    WriteLines(v);
    LoadConfig();
    EXPECT_TRUE(FullScreenOption) << first;
    EXPECT_TRUE(AppliedFullScreen) << first;
  }
}

TEST_F(ConfigFile, NoFileChangesNothing) {
  LoadConfig();
  EXPECT_FALSE(FullScreenOption);
  EXPECT_TRUE(MusicOn);
  EXPECT_EQ(SoundVolume, 6);
  EXPECT_EQ(form_->PlayerCount, 0);
}

TEST_F(ConfigFile, ShortFilesStopAtTheFirstMissingNumber) {
  struct Case {
    size_t lines;
    int failingLine;
  };
  // Every line past the end reads as empty, so the first number line there fails.
  const Case cases[] = {{0, 3}, {2, 3}, {3, 26}, {13, 26}, {25, 26}, {26, 27}, {28, 29}};
  for (const Case& c : cases) {
    ResetGlobals();
    ResetHighScores();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    std::vector<std::string> v = GoodValues(1, 0);
    v.resize(c.lines);
    WriteLines(v);
    try {
      LoadConfig();
      ADD_FAILURE() << c.lines << " lines read without an error";
    } catch (const EConvertError& e) {
      // Where the file really ends, not the first line that the end made wrong.
      const std::string where = c.lines == 0 ? "The file is empty.\n"
                                             : "The file ends after line " + std::to_string(c.lines) + ".\n";
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << c.failingLine << ": " << e.what();
    }
    EXPECT_EQ(FullScreenOption, c.lines < 1) << c.lines;
    EXPECT_TRUE(MusicOn);
    EXPECT_EQ(SoundVolume, c.lines >= 3 ? 3 : 6) << c.lines;
    EXPECT_EQ(PlayerName, c.lines >= 5 ? "Ann" : "") << c.lines;
    EXPECT_EQ(HighScores[10].Name, "Anonymous");
    // The count of line 26 promised a profile that was never read whole.
    EXPECT_EQ(form_->PlayerCount, 0) << c.lines;
    EXPECT_EQ(form_->Players[0].Name, "") << c.lines;
    EXPECT_EQ(form_->Players[0].UnlockedGroups, 1) << c.lines;
  }
}

// Each line must hold what the game writes there; the first that does not ends the reading,
// as a number line that holds no number does. A line is named by its number alone: what it
// holds is encoded, and would mean nothing to a player.
TEST_F(ConfigFile, ALineTheGameCouldNeverHaveWrittenStopsTheReading) {
  struct Case {
    int line;              // 1-based
    std::string value;     // before padding and encoding
    bool raw;              // written into the file as it stands, not encoded
    std::string sentence;  // the message's line about it; "" when the file reads whole
  };
  const std::string thirteen = "thirteen char";
  const Case cases[] = {
      {3, "loud", true, "Line 3 should hold a number."},
      {3, "12", true, "Line 3 should hold a number."},  // "12" is no symbol of the codec
      {3, "", true, "Line 3 is empty; it should hold a number."},
      {26, "two", false, "Line 26 should hold a number."},
      {26, "1234567890123", false, "Line 26 should hold a number."},
      {5, thirteen, false, "Line 5 should hold a name."},
      {28, thirteen, false, "Line 28 should hold a name."},
      {28, "tab\tbed", false, "Line 28 should hold a name."},
      {30, std::string("del\x7f"), false, "Line 30 should hold a name."},
      // What the game writes, or keeps from the defaults, reads whole.
      {9, "900", false, ""},
      {25, "-5", false, ""},
      {11, "1200", false, ""},  // out of order, as a save after a damaged start may leave the table
      {6, "twelve chars", false, ""},
      {6, "", false, ""},  // the row keeps its default name
      {28, "", false, ""},
  };
  for (const Case& c : cases) {
    Restart();
    std::vector<std::string> v = GoodValues(2, 1);
    v[static_cast<size_t>(c.line - 1)] = c.value;
    WriteLines(v);
    if (c.raw) {
      // The line as a hand edit leaves it: not encoded at all.
      std::vector<std::string> lines;
      std::istringstream in(ReadAll("Config.cfg"));
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      lines[static_cast<size_t>(c.line - 1)] = c.value + "\r";
      std::ofstream out("Config.cfg", std::ios::binary);
      for (const std::string& l : lines) out << l << "\n";
    }
    const std::string what = LoadMessage();
    if (c.sentence.empty()) {
      EXPECT_EQ(what, "") << c.line << " " << c.value;
      EXPECT_EQ(form_->PlayerCount, 2) << c.line << " " << c.value;
      continue;
    }
    ExpectShortLines(what);
    EXPECT_NE(what.find("\n" + c.sentence + "\n"), std::string::npos) << c.value << ": " << what;
    EXPECT_NE(what.find("started with what it could read of it."), std::string::npos) << what;
    EXPECT_EQ(SoundVolume, c.line > 3 ? 3 : 6) << "what came before the line stays";
    EXPECT_EQ(form_->PlayerCount, c.line >= 30 ? 1 : 0) << "of the profiles, only those read whole";
    EXPECT_EQ(ReadAll("Config.cfg.damaged"), ReadAll("Config.cfg")) << "kept whole";
    fs::remove("Config.cfg.damaged");
  }
}

// A row of the score table that the game could never have written costs that row alone: it
// takes its default name and score, the rest of the file is read, profiles included, and the
// file is kept aside all the same, since the next save will not write the row back.
TEST_F(ConfigFile, ADamagedScoreRowCostsThatRowAlone) {
  struct Case {
    std::vector<std::pair<int, std::string>> lines;  // line (1-based) and its value
    bool raw;                                        // the first line as it stands, not encoded
    std::vector<int> rows;                           // the rows the message names
  };
  const std::string thirteen = "thirteen char";
  const Case cases[] = {
      {{{7, "HELLOABC"}}, true, {1}},  // decodes to "?p1\xf0\xdf"
      {{{7, "x1"}}, false, {1}},
      {{{9, "+900"}}, false, {2}},
      {{{9, " 900"}}, false, {2}},
      {{{9, "9e2"}}, false, {2}},
      {{{9, "2147483648"}}, false, {2}},
      {{{9, "%%%"}}, false, {2}},
      {{{11, "123456789012"}}, false, {3}},  // 12 digits
      {{{11, "123456789012345678901234567890"}}, false, {3}},
      {{{6, thirteen}}, false, {1}},
      {{{8, std::string("caf\xe9")}}, false, {2}},
      {{{24, std::string("a\x7f")}}, false, {10}},  // DEL is no printable character
      {{{6, thirteen}, {13, "x"}, {25, "y"}}, false, {1, 4, 10}},
  };
  for (const Case& c : cases) {
    Restart();
    std::vector<std::string> v = GoodValues(2, 1);
    v[7] = "Bea";  // row 2's name, kept unless row 2 is damaged
    for (const auto& [line, value] : c.lines) v[static_cast<size_t>(line - 1)] = value;
    WriteLines(v);
    if (c.raw) {
      std::vector<std::string> lines;
      std::istringstream in(ReadAll("Config.cfg"));
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      lines[static_cast<size_t>(c.lines[0].first - 1)] = c.lines[0].second + "\r";
      std::ofstream out("Config.cfg", std::ios::binary);
      for (const std::string& l : lines) out << l << "\n";
    }
    const std::string original = ReadAll("Config.cfg");
    const std::string what = LoadMessage();
    const std::string label = c.lines[0].second;
    ExpectShortLines(what);
    std::string named;
    for (size_t i = 0; i < c.rows.size(); ++i)
      named += (i == 0 ? "" : i + 1 == c.rows.size() ? " and " : ", ") + std::to_string(c.rows[i]);
    const std::string sentence = c.rows.size() == 1 ? "\nHigh-score row " + named + " is damaged.\n"
                                                    : "\nHigh-score rows " + named + " are damaged.\n";
    EXPECT_NE(what.find(sentence), std::string::npos) << label << ": " << what;
    EXPECT_NE(what.find("default name"), std::string::npos) << what;
    EXPECT_NE(what.find("\nEverything else was read.\n"), std::string::npos) << what;
    EXPECT_NE(what.find("kept as \"Config.cfg.damaged\".\n"), std::string::npos) << what;
    for (int i = 1; i <= 10; ++i) {
      const bool damaged = std::find(c.rows.begin(), c.rows.end(), i) != c.rows.end();
      EXPECT_EQ(HighScores[i].Name, i == 2 && !damaged ? "Bea" : "Anonymous") << label << " row " << i;
      EXPECT_EQ(HighScores[i].Score, IntToStr(1100 - 100 * i)) << label << " row " << i;
    }
    EXPECT_EQ(form_->PlayerCount, 2) << label << ": the profiles below are read";
    EXPECT_EQ(form_->CurrentPlayer, 1) << label;
    EXPECT_EQ(form_->Players[1].Name, "P1") << label;
    EXPECT_EQ(form_->Players[1].UnlockedGroups, 2) << label;
    EXPECT_EQ(ReadAll("Config.cfg.damaged"), original) << label << ": kept whole";
    fs::remove("Config.cfg.damaged");
  }

  // A damaged row above a damaged line: both are named, and the reading ends at the line.
  Restart();
  std::vector<std::string> v = GoodValues(2, 1);
  v[6] = "x1";
  v[26] = "z";
  WriteLines(v);
  const std::string what = LoadMessage();
  ExpectShortLines(what);
  EXPECT_NE(what.find("\nHigh-score row 1 is damaged.\n"), std::string::npos) << what;
  EXPECT_NE(what.find("\nLine 27 should hold a number.\n"), std::string::npos) << what;
  EXPECT_EQ(what.find("Everything else"), std::string::npos) << what;
  EXPECT_EQ(form_->PlayerCount, 0);
}

TEST_F(ConfigFile, ADamagedFileIsKeptBeforeAnySaveCanOverwriteIt) {
  std::vector<std::string> v = GoodValues(3, 2);
  v[2] = "loud";
  WriteLines(v);
  const std::string original = ReadAll("Config.cfg");
  // Plain words: which file, what is wrong with it, what the game did, where it is kept.
  const std::string what = LoadMessage();
  ExpectShortLines(what);
  for (const std::string& part :
       {std::string("\"Config.cfg\" is damaged.\nLine 3 should hold a number.\n"),
        std::string("started with what it could read"),
        std::string(
            "kept as \"Config.cfg.damaged\".\nIt lies beside \"Config.cfg\", in the game's folder.\n")})
    EXPECT_NE(what.find(part), std::string::npos) << what;
  EXPECT_EQ(form_->PlayerCount, 0);
  EXPECT_EQ(ReadAll("Config.cfg"), original) << "kept as a copy: the file itself stays";
  SaveConfig();  // the next save point writes what survived
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);

  // A link planted under the next kept name is passed over, never followed.
  fs::create_directory("home");
  std::ofstream("home/victim", std::ios::binary) << "not the game's";
  fs::create_symlink("home/victim", "Config.cfg.damaged.2");
  v[2] = "soft";
  WriteLines(v);
  const std::string second = ReadAll("Config.cfg");
  EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged.3\""), std::string::npos);
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);
  EXPECT_EQ(ReadAll("home/victim"), "not the game's");
  EXPECT_EQ(ReadAll("Config.cfg.damaged.3"), second);

  fs::remove("Config.cfg.damaged");
  WriteLines(GoodValues(3, 2));
  LoadConfig();
  EXPECT_FALSE(fs::exists("Config.cfg.damaged")) << "a good file leaves no copy";
}

// The names of the kept files in the folder, in order, and whether a copy is still half way.
std::vector<std::string> KeptFiles() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind("Config.cfg.damaged", 0) == 0)
      names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each damaged content is kept once, under the first free name; an earlier kept file is never
// touched, and a file that is moved aside takes the next free name as well.
TEST_F(ConfigFile, KeptFilesTakeTheNextFreeNameOncePerContent) {
  std::vector<std::string> v = GoodValues(1, 0);
  v[2] = "loud";
  WriteLines(v);
  const std::string first = ReadAll("Config.cfg");
  EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged\".\n"), std::string::npos);
  v[2] = "soft";
  WriteLines(v);
  const std::string second = ReadAll("Config.cfg");
  Restart();
  EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged.2\".\n"), std::string::npos);
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), first);
  EXPECT_EQ(ReadAll("Config.cfg.damaged.2"), second);

  // Start after start on the same damaged file, with no save between: its copy is named again.
  for (int start = 0; start < 3; ++start) {
    Restart();
    const std::string what = LoadMessage();
    EXPECT_NE(what.find("kept as \"Config.cfg.damaged.2\".\n"), std::string::npos) << what;
  }
  std::ofstream("Config.cfg", std::ios::binary) << first;
  Restart();
  EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged\".\n"), std::string::npos);
  EXPECT_EQ(KeptFiles(), (std::vector<std::string>{"Config.cfg.damaged", "Config.cfg.damaged.2"}));

  // A file far too large is moved to the next free name, and the saves go on.
  const std::string big = first + std::string((1 << 20) + 1, '\n');
  std::ofstream("Config.cfg", std::ios::binary) << big;
  Restart();
  EXPECT_NE(LoadMessage().find("moved to \"Config.cfg.damaged.3\".\n"), std::string::npos);
  EXPECT_TRUE(ReadAll("Config.cfg.damaged.3") == big);
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), first);
  EXPECT_EQ(ReadAll("Config.cfg.damaged.2"), second);
  PlayerName = "Ann";
  SaveConfig();
  SaveConfig();
  EXPECT_EQ(DecodedLines().size(), 27u);
  EXPECT_EQ(DecodedLines()[4], "Ann%%");
  EXPECT_EQ(KeptFiles(),
            (std::vector<std::string>{"Config.cfg.damaged", "Config.cfg.damaged.2", "Config.cfg.damaged.3"}));
}

// A copy is given its kept name only once it is whole: the game stopped in the middle of
// writing one leaves no kept file that is not whole, and the next start keeps a whole one.
TEST_F(ConfigFile, AStopInTheMiddleOfACopyLeavesNoPartOfOneUnderAKeptName) {
  std::vector<std::string> v = GoodValues(1, 0);
  v[2] = std::string(200 * 1024, '7');  // not a 32-bit number, and a copy that takes a while
  WriteLines(v);
  const std::string original = ReadAll("Config.cfg");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file size limit ends the process half way through the copy, as a kill would.
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit size{};
    ::getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &size);
    LoadMessage();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the copy was not stopped: " << status;
  for (const std::string& name : KeptFiles())
    if (name != "Config.cfg.damaged.tmp") {
      EXPECT_TRUE(ReadAll(name) == original) << name << " is not whole";
    }
  EXPECT_TRUE(ReadAll("Config.cfg") == original);

  Restart();
  EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged\".\n"), std::string::npos);
  EXPECT_TRUE(ReadAll("Config.cfg.damaged") == original);
  EXPECT_EQ(KeptFiles(), std::vector<std::string>{"Config.cfg.damaged"}) << "the half copy went";
}

// Cuts a call that would block short: SIGALRM after `seconds`, the call not restarted.
class TAlarm {
 public:
  explicit TAlarm(unsigned seconds) {
    struct sigaction sa {};
    sa.sa_handler = [](int) {};
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGALRM, &sa, &old_);
    ::alarm(seconds);
  }
  ~TAlarm() {
    ::alarm(0);
    ::sigaction(SIGALRM, &old_, nullptr);
  }
  TAlarm(const TAlarm&) = delete;
  TAlarm& operator=(const TAlarm&) = delete;

 private:
  struct sigaction old_ {};
};

// A save writes only a file it has just made itself, whatever stands at the temporary name.
TEST_F(ConfigFile, ASaveWritesOnlyAFileItMadeItself) {
  fs::create_directory("home");
  const std::string mine = "a file of the player's, elsewhere";
  std::ofstream("home/victim", std::ios::binary) << mine;
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"a stale file of a crash", [] { std::ofstream("Config.cfg.tmp") << "half a sa"; }},
      {"a hard link to a file elsewhere", [] { fs::create_hard_link("home/victim", "Config.cfg.tmp"); }},
      {"a link", [] { fs::create_symlink("home/victim", "Config.cfg.tmp"); }},
      {"a link to nowhere", [] { fs::create_symlink("home/nowhere", "Config.cfg.tmp"); }},
      {"a FIFO that nobody reads", [] { ASSERT_EQ(::mkfifo("Config.cfg.tmp", 0644), 0); }},
  };
  for (const auto& [what, plant] : planted) {
    plant();
    PlayerName = "Ann";
    {
      TAlarm alarm(3);  // a save held by the FIFO fails here instead of hanging the test
      EXPECT_NO_THROW(SaveConfig()) << what;
    }
    EXPECT_EQ(ReadAll("home/victim"), mine) << what;
    EXPECT_FALSE(fs::exists(fs::symlink_status("home/nowhere"))) << what;
    EXPECT_FALSE(fs::exists(fs::symlink_status("Config.cfg.tmp"))) << what;
    ASSERT_EQ(DecodedLines().size(), 27u) << what;
    EXPECT_EQ(DecodedLines()[4], "Ann%%") << what;
    fs::remove("Config.cfg");
  }
}

TEST_F(ConfigFile, AFileThatStopsInsideTheProfilesKeepsOnlyThoseReadWhole) {
  struct Case {
    size_t lines;        // of a file that claims ten profiles, the seventh current
    std::string damage;  // replaces the last line kept, when set
    int wantCount, wantCurrent;
  };
  const Case cases[] = {
      {27 + 2 * 3, "", 3, 2},      // three of the ten profiles, then the end of the file
      {27 + 2 * 3, "x", 2, 1},     // the third profile's groups line is spoilt
      {27 + 2 * 3 - 1, "", 2, 1},  // the file ends after the third profile's name
      {27, "x", 0, 0},             // the current player's line is spoilt
      {27 + 2 * 9, "", 9, 6},      // nine whole profiles: the current one among them
  };
  for (const Case& c : cases) {
    ResetGlobals();
    ResetHighScores();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    std::vector<std::string> v = GoodValues(10, 6);
    v.resize(c.lines);
    if (!c.damage.empty()) v.back() = c.damage;
    WriteLines(v);
    EXPECT_THROW(LoadConfig(), EConvertError) << c.lines;
    EXPECT_EQ(form_->PlayerCount, c.wantCount) << c.lines;
    EXPECT_EQ(form_->CurrentPlayer, c.wantCurrent) << c.lines;
    for (int j = 0; j < 10; ++j) {
      EXPECT_EQ(form_->Players[j].Name, j < c.wantCount ? "P" + std::to_string(j) : "")
          << c.lines << " " << j;
      EXPECT_EQ(form_->Players[j].UnlockedGroups, j < c.wantCount ? 2 : 1) << c.lines << " " << j;
    }
    SaveConfig();  // no blank profile reaches the file
    EXPECT_EQ(DecodedLines().size(), 27u + 2 * c.wantCount) << c.lines;
  }
}

TEST_F(ConfigFile, AFileFarTooLargeIsNotReadAndIsMovedAside) {
  // A few KiB is a real file; above 1 MiB it is refused before it is read.
  std::vector<std::string> v = GoodValues(1, 0);
  v[0] = "false";
  WriteLines(v);
  const std::string big = ReadAll("Config.cfg") + std::string((1 << 20) + 1, '\n');
  std::ofstream("Config.cfg", std::ios::binary) << big;
  try {
    LoadConfig();
    ADD_FAILURE() << "a file of over 1 MiB was read";
  } catch (const EInOutError& e) {
    const std::string what = e.what();
    ExpectShortLines(what);
    for (const char* part : {"\"Config.cfg\" is far too large.\nIt has 1048", "default settings",
                             "moved to \"Config.cfg.damaged\""})
      EXPECT_NE(what.find(part), std::string::npos) << what;
  }
  EXPECT_EQ(SoundVolume, 6) << "nothing of it was read";
  EXPECT_FALSE(fs::exists("Config.cfg"));
  EXPECT_TRUE(ReadAll("Config.cfg.damaged") == big);
  SaveConfig();
  EXPECT_EQ(DecodedLines().size(), 27u);
}

// The file size limit lowered for the time being, with SIGXFSZ ignored so that a write past
// it fails (EFBIG) rather than ending the program; both are as they were afterwards,
// whatever happens in between.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = std::min(bytes, old_.rlim_max);
    set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~TFileSizeLimit() {
    if (set_) ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  bool Set() const { return set_; }

 private:
  void (*handler_)(int);
  rlimit old_{};
  bool set_ = false;
};

TEST_F(ConfigFile, ADamagedFileWithNoRoomForACopyIsMovedAside) {
  // Room for a settings file, not for a copy of this one.
  std::vector<std::string> v = GoodValues(1, 0);
  v[2] = std::string(200 * 1024, '7');
  WriteLines(v);
  const std::string original = ReadAll("Config.cfg");
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  struct sigaction handlerBefore {};
  ::sigaction(SIGXFSZ, nullptr, &handlerBefore);
  std::string what;
  {
    TFileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.Set());
    what = LoadMessage();
    SaveConfig();
  }
  EXPECT_NE(what.find("moved to \"Config.cfg.damaged\".\n"), std::string::npos) << what;
  EXPECT_TRUE(ReadAll("Config.cfg.damaged") == original);
  EXPECT_EQ(KeptFiles(), std::vector<std::string>{"Config.cfg.damaged"}) << "no half copy is left";
  EXPECT_EQ(DecodedLines().size(), 27u);
  rlimit after{};
  ::getrlimit(RLIMIT_FSIZE, &after);
  EXPECT_EQ(after.rlim_cur, before.rlim_cur);
  struct sigaction handlerAfter {};
  ::sigaction(SIGXFSZ, nullptr, &handlerAfter);
  EXPECT_EQ(handlerAfter.sa_handler, handlerBefore.sa_handler) << "the signal's handling is as it was";
}

// A file the player's own account may not read, in a folder where the game may or may not
// make and rename files. As root the test takes a plain user's rights, as root reads and
// writes anything; a plain user has them already, and cannot write in a folder of mode 0555
// even as its owner.
TEST_F(ConfigFile, AnUnreadableFileIsMovedAsideOrNeverReplaced) {
  for (const bool canMove : {true, false}) {
    const fs::path folder = dir_ / (canMove ? "open" : "shut");
    fs::create_directory(folder);
    fs::current_path(folder);
    WriteLines(GoodValues(1, 0));
    const std::string original = ReadAll("Config.cfg");
    fs::permissions("Config.cfg", fs::perms::none);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(".", canMove ? fs::perms::all : readOnly);
    Restart();
    {
      kvtest::TPlainUser user;
      const std::string what = LoadMessage();
      ExpectShortLines(what);
      EXPECT_NE(what.find("\"Config.cfg\" could not be read.\nThe reason: Permission denied.\n"),
                std::string::npos)
          << what;
      EXPECT_NE(what.find("default settings"), std::string::npos) << what;
      if (canMove) {
        EXPECT_NE(what.find("moved to \"Config.cfg.damaged\""), std::string::npos) << what;
        SaveConfig();
      } else {
        EXPECT_NE(what.find("could not be copied or moved aside.\n"), std::string::npos) << what;
        EXPECT_NE(what.find("saves nothing until the file can be kept."), std::string::npos) << what;
        // The game plays on: a save point goes on as if it had saved, and writes nothing.
        EXPECT_NO_THROW(SaveConfig());
        EXPECT_NO_THROW(SaveConfig());
      }
    }
    std::error_code ec;
    fs::permissions(canMove ? "Config.cfg.damaged" : "Config.cfg", fs::perms::owner_read, ec);
    if (canMove) {
      EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);
      EXPECT_EQ(DecodedLines().size(), 27u);
    } else {
      EXPECT_EQ(ReadAll("Config.cfg"), original);
      EXPECT_EQ(KeptFiles(), std::vector<std::string>{});
      // Once it can be kept, the next save keeps it first and then writes.
      fs::permissions(".", fs::perms::owner_all);
      SaveConfig();
      EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);
      EXPECT_EQ(DecodedLines().size(), 27u);
    }
    fs::current_path(dir_);
  }
}

TEST_F(ConfigFile, OutOfRangeNumbersAreClamped) {
  struct Case {
    std::string volume, count, current, groups;
    int wantVolume, wantCount, wantCurrent, wantGroups;
  };
  const Case cases[] = {
      {"-1", "11", "10", "0", 0, 10, 9, 1},
      {"7", "-3", "5", "11", 6, 0, 0, 1},
      {"2147483647", "4", "-1", "-2147483648", 6, 4, 0, 1},
      {"6", "2", "2", "99", 6, 2, 1, 10},
  };
  for (const Case& c : cases) {
    ResetGlobals();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    std::vector<std::string> v = GoodValues(0, 0);
    v[2] = c.volume;
    v[25] = c.count;
    v[26] = c.current;
    for (int j = 0; j < 12; ++j) {  // more profile lines than any count asks for
      // GCC 12's false positive at -O3 (its bug 105651): no overlap in prepending a literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
      v.push_back("N" + std::to_string(j));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
      v.push_back(c.groups);
    }
    WriteLines(v);
    EXPECT_NO_THROW(LoadConfig()) << c.count;
    EXPECT_EQ(SoundVolume, c.wantVolume);
    EXPECT_EQ(form_->PlayerCount, c.wantCount);
    EXPECT_EQ(form_->CurrentPlayer, c.wantCurrent);
    if (c.wantCount > 0) {
      EXPECT_EQ(form_->Players[c.wantCount - 1].Name, "N" + std::to_string(c.wantCount - 1));
      EXPECT_EQ(form_->Players[0].UnlockedGroups, c.wantGroups);
    }
  }
}

TEST_F(ConfigFile, HandEditedLinesSkipForeignCharacters) {
  std::vector<std::string> v = GoodValues(1, 0);
  WriteLines(v);
  std::string text = ReadAll("Config.cfg");
  std::string noisy;
  for (char ch : text) {
    noisy += ch;
    if (ch >= 'A' && ch <= 'Z') noisy += " -";
  }
  noisy += EncodeText("ignored line after the profiles") + "\n";
  std::ofstream("Config.cfg", std::ios::binary) << noisy;
  LoadConfig();
  EXPECT_EQ(SoundVolume, 3);
  EXPECT_EQ(form_->Players[0].Name, "P0");
  EXPECT_EQ(form_->Players[0].UnlockedGroups, 2);
}

TEST_F(ConfigFile, FailedSaveLeavesThePreviousFileWhole) {
  PlayerName = "Old";
  SaveConfig();
  const std::string before = ReadAll("Config.cfg");
  fs::create_directory("Config.cfg.tmp");  // the new file cannot be made
  PlayerName = "New";
  EXPECT_THROW(SaveConfig(), EInOutError);
  EXPECT_EQ(ReadAll("Config.cfg"), before);
  fs::remove("Config.cfg.tmp");

  // The rename fails (the settings name is taken by a directory): no temp file stays.
  fs::remove("Config.cfg");
  fs::create_directories("Config.cfg/inside");
  EXPECT_THROW(SaveConfig(), EInOutError);
  EXPECT_FALSE(fs::exists("Config.cfg.tmp"));
  EXPECT_TRUE(fs::exists("Config.cfg/inside"));
}

TEST_F(ConfigFile, SaveReplacesTheWholeFile) {
  form_->PlayerCount = 2;
  form_->Players[0].Name = "A";
  form_->Players[1].Name = "B";
  SaveConfig();
  form_->PlayerCount = 0;
  SaveConfig();
  EXPECT_EQ(DecodedLines().size(), 27u);
}

}  // namespace
