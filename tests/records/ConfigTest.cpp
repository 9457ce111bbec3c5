#include <gtest/gtest.h>
#include <unistd.h>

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
  };
  // Every line past the end reads as empty, so the first number line there fails.
  const Case cases[] = {{0}, {2}, {3}, {13}, {25}, {26}, {28}};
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
      EXPECT_EQ(std::string(e.what()), "'' is not a valid integer value") << c.lines;
    }
    EXPECT_EQ(FullScreenOption, c.lines < 1) << c.lines;
    EXPECT_TRUE(MusicOn);
    EXPECT_EQ(SoundVolume, c.lines >= 3 ? 3 : 6) << c.lines;
    EXPECT_EQ(PlayerName, c.lines >= 5 ? "Ann" : "") << c.lines;
    EXPECT_EQ(HighScores[10].Name, "Anonymous");
    EXPECT_EQ(form_->PlayerCount, c.lines >= 26 ? 1 : 0) << c.lines;
    EXPECT_EQ(form_->Players[0].Name, c.lines >= 28 ? "P0" : "") << c.lines;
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
  EXPECT_THROW(LoadConfig(), EConvertError);
  EXPECT_EQ(form_->PlayerCount, 0);
  SaveConfig();  // the next save point writes what survived
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), original);

  fs::remove("Config.cfg.damaged");
  WriteLines(GoodValues(3, 2));
  LoadConfig();
  EXPECT_FALSE(fs::exists("Config.cfg.damaged")) << "a good file leaves no copy";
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
