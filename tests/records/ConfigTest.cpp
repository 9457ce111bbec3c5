#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "records/Config.h"
#include "records/HighScores.h"
#include "records/TextCodec.h"
#include "shell/Form.h"

namespace fs = std::filesystem;

namespace {

// A fresh working directory and a form with the start-up defaults, without a window.
class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("kv_config_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    ResetGlobals();
    ResetHighScores();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
  }
  void TearDown() override {
    Form1 = nullptr;
    form_.reset();
    fs::current_path(old_);
    fs::remove_all(dir_);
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

  fs::path old_, dir_;
  std::unique_ptr<TForm1> form_;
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
      const std::string where = "line " + std::to_string(c.failingLine) + ": '' is not a valid integer value";
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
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

TEST_F(ConfigFile, NonNumericValueStopsReadingAndKeepsEarlierValues) {
  std::vector<std::string> v = GoodValues(2, 1);
  v[25] = "two%%%%%%%";
  v[6] = "x1%%%";  // a row score is text and is not converted here
  WriteLines(v);
  EXPECT_THROW(LoadConfig(), EConvertError);
  EXPECT_EQ(SoundVolume, 3);
  EXPECT_EQ(HighScores[1].Score, "x1");
  EXPECT_EQ(form_->PlayerCount, 0);
  EXPECT_EQ(form_->CurrentPlayer, 0);
}

TEST_F(ConfigFile, ADamagedFileIsKeptBeforeAnySaveCanOverwriteIt) {
  std::vector<std::string> v = GoodValues(3, 2);
  v[2] = "loud";
  WriteLines(v);
  const std::string original = ReadAll("Config.cfg");
  try {
    LoadConfig();
    ADD_FAILURE() << "a damaged file read without an error";
  } catch (const EConvertError& e) {
    // Plain words: which file, what is wrong with it, what the game did, where it is kept.
    const std::string what = e.what();
    for (const char* part : {"\"Config.cfg\" is damaged (line 3: 'loud' is not a valid integer value)",
                             "started with what it could read", "kept as \"Config.cfg.damaged\""})
      EXPECT_NE(what.find(part), std::string::npos) << what;
  }
  EXPECT_EQ(form_->PlayerCount, 0);
  EXPECT_EQ(ReadAll("Config.cfg"), original) << "kept as a copy: the file itself stays";
  SaveConfig();  // the next save point writes what survived
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);

  // A second damaged start keeps both; a link planted under the next name is not followed.
  std::ofstream("victim", std::ios::binary) << "not the game's";
  fs::create_symlink("victim", "Config.cfg.damaged.2");
  WriteLines(v);
  EXPECT_THROW(LoadConfig(), EConvertError);
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);
  EXPECT_EQ(ReadAll("victim"), "not the game's");
  EXPECT_EQ(ReadAll("Config.cfg.damaged.3"), original);

  fs::remove("Config.cfg.damaged");
  WriteLines(GoodValues(3, 2));
  LoadConfig();
  EXPECT_FALSE(fs::exists("Config.cfg.damaged")) << "a good file leaves no copy";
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
    for (const char* part :
         {"\"Config.cfg\" is too large", "default settings", "moved to \"Config.cfg.damaged\""})
      EXPECT_NE(what.find(part), std::string::npos) << what;
  }
  EXPECT_EQ(SoundVolume, 6) << "nothing of it was read";
  EXPECT_FALSE(fs::exists("Config.cfg"));
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), big);
  SaveConfig();
  EXPECT_EQ(DecodedLines().size(), 27u);
}

TEST_F(ConfigFile, ADamagedFileWithNoRoomForACopyIsMovedAside) {
  // Room for a settings file, not for a copy of this one.
  std::vector<std::string> v = GoodValues(1, 0);
  v[2] = std::string(200 * 1024, '7');
  WriteLines(v);
  const std::string original = ReadAll("Config.cfg");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string what;
  try {
    LoadConfig();
  } catch (const EConvertError& e) {
    what = e.what();
  }
  SaveConfig();
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_NE(what.find("moved to \"Config.cfg.damaged\""), std::string::npos) << what;
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);
  EXPECT_EQ(DecodedLines().size(), 27u);
}

// A file the player's own account may not read. The tests run as root in CI, and root reads
// anything: there they take a plain user's rights for the time being.
class AsPlainUser {
 public:
  AsPlainUser() : root_(::geteuid() == 0) {
    if (root_) {
      EXPECT_EQ(::setegid(65534), 0);
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~AsPlainUser() {
    if (root_) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
  }

 private:
  bool root_;
};

TEST_F(ConfigFile, AnUnreadableFileIsMovedAsideOrNeverReplaced) {
  for (const bool canMove : {true, false}) {
    std::error_code ec;
    fs::remove_all(dir_ / "in", ec);
    fs::create_directory(dir_ / "in");
    fs::current_path(dir_ / "in");
    WriteLines(GoodValues(1, 0));
    const std::string original = ReadAll("Config.cfg");
    fs::permissions("Config.cfg", fs::perms::none);
    // The folder lets anyone rename in it, or nobody but its owner.
    fs::permissions(".", canMove ? fs::perms::all
                                 : fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                       fs::perms::group_read | fs::perms::group_exec);
    ResetGlobals();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    {
      AsPlainUser user;
      std::string what;
      try {
        LoadConfig();
        ADD_FAILURE() << "an unreadable file gave no error";
      } catch (const EInOutError& e) {
        what = e.what();
      }
      EXPECT_NE(what.find("\"Config.cfg\" could not be read"), std::string::npos) << what;
      EXPECT_NE(what.find("default settings"), std::string::npos) << what;
      if (canMove) {
        EXPECT_NE(what.find("moved to \"Config.cfg.damaged\""), std::string::npos) << what;
        SaveConfig();
      } else {
        EXPECT_NE(what.find("could not be copied or moved"), std::string::npos) << what;
        EXPECT_THROW(SaveConfig(), EInOutError);
        EXPECT_THROW(SaveConfig(), EInOutError) << "every save fails while it cannot be kept";
      }
    }
    fs::permissions("Config.cfg", fs::perms::owner_read | fs::perms::owner_write, ec);
    if (canMove) {
      EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);
      EXPECT_EQ(DecodedLines().size(), 27u);
    } else {
      EXPECT_EQ(ReadAll("Config.cfg"), original);
      EXPECT_FALSE(fs::exists("Config.cfg.damaged"));
      // Once it can be kept, the next save keeps it first and then writes.
      fs::permissions(".", fs::perms::all);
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
      v.push_back("N" + std::to_string(j));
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
