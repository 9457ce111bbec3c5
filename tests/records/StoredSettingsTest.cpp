// A settings file as players' disks hold it: bytes written by hand from the codec's table
// and bit rules, never by the codec itself, so a change to the table or to the line
// layout cannot pass by encoding and decoding through the same code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "records/Config.h"
#include "records/HighScores.h"

namespace {

// Two profiles, Tom (the current one, two groups) and Mia (four); music off, volume 3,
// the options text "wave ~~" and a table with three own rows. Together the lines use
// every one of the 32 symbols, so a swap of any two breaks at least one value.
const std::vector<std::string> kStoredLines = {
    "0W9MEOVK",          // false: windowed
    "0W9MEOVK",          // false: music off
    "B0664HHKXN664HHK",  // 3%%%%%%%%%
    "QJ9I0WHU3WCS4HHK",  // wave ~~%%%
    "48IM2HHK",          // Tom%%
    "HPNMSHHK",          // Mia%%
    "BFWGF01K",          // 2340%
    "48IM2HHK",          // Tom%%
    "BXWLS01K",          // 1210%
    "FKIBZVGW5PII4OWK",  // Anonymous%
    "BXELU01K",          // 1000%
    "FKIBZVGW5PII4OWK",  // Anonymous%
    "DXELUHHK",          // 900%%
    "THIM4FS8KE664HHK",  // Zoe Q.%%%%
    "DUVG4HHK",          // 875%%
    "FKIBZVGW5PII4OWK",  // Anonymous%
    "BOELUHHK",          // 700%%
    "FKIBZVGW5PII4OWK",  // Anonymous%
    "BEELUHHK",          // 600%%
    "HPNMSHHK",          // Mia%%
    "BN2G4HHK",          // 555%%
    "FKIBZVGW5PII4OWK",  // Anonymous%
    "B9ELUHHK",          // 400%%
    "FKIBZVGW5PII4OWK",  // Anonymous%
    "B0ELUHHK",          // 300%%
    "BF664HHKXN664HHK",  // 2%%%%%%%%%  profiles
    "BX664HHKXN664HHK",  // 1%%%%%%%%%  current: the second
    "HPNMSHHKXN664HHK",  // Mia%%%%%%%
    "B9664HHKXN664HHK",  // 4%%%%%%%%%
    "48IM2HHKXN664HHK",  // Tom%%%%%%%
    "BF664HHKXN664HHK",  // 2%%%%%%%%%
};

std::string StoredFile() {
  std::string text;
  for (const std::string& line : kStoredLines) text += line + "\r\n";
  return text;
}

}  // namespace

TEST(StoredSettings, AHandWrittenFileReadsAtStartUpAndSavesBackByteForByte) {
  THarnessOptions o;
  o.ConfigText = StoredFile();
  THarness h(o);
  TForm1& f = h.Form();
  EXPECT_TRUE(h.Log().Boxes.empty());

  EXPECT_FALSE(FullScreenOption);
  EXPECT_FALSE(f.OmegaScreen1.FullScreen());
  EXPECT_FALSE(MusicOn);
  EXPECT_EQ(SoundVolume, 3);
  EXPECT_EQ(AddInfo, "wave ~~");
  const std::pair<const char*, const char*> rows[] = {
      {"Mia", "2340"},      {"Tom", "1210"},      {"Anonymous", "1000"}, {"Anonymous", "900"},
      {"Zoe Q.", "875"},    {"Anonymous", "700"}, {"Anonymous", "600"},  {"Mia", "555"},
      {"Anonymous", "400"}, {"Anonymous", "300"},
  };
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(HighScores[i].Name, rows[i - 1].first) << "row " << i;
    EXPECT_EQ(HighScores[i].Score, rows[i - 1].second) << "row " << i;
  }
  EXPECT_EQ(f.PlayerCount, 2);
  EXPECT_EQ(f.CurrentPlayer, 1);
  EXPECT_EQ(f.Players[0].Name, "Mia");
  EXPECT_EQ(f.Players[0].UnlockedGroups, 4);
  EXPECT_EQ(f.Players[1].Name, "Tom");
  EXPECT_EQ(f.Players[1].UnlockedGroups, 2);
  EXPECT_EQ(PlayerName, "Tom");
  EXPECT_EQ(f.GroupsOpen, 2);

  // Nothing changed since the start, so the next save writes the very same bytes.
  SaveConfig();
  EXPECT_EQ(h.ReadFile("Config.cfg"), StoredFile());
}
