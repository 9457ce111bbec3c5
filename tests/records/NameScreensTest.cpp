#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "RecordsTestUtil.h"
#include "harness/Harness.h"
#include "harness/PlainUser.h"
#include "records/TextCodec.h"

namespace {

// A first start: no settings file, so the logo's end leads to the name page.
struct FirstStart {
  FirstStart() {
    kvrec::EndLogo(h.Form());
    EXPECT_EQ(GameState, gsNameEntry);
    h.Tick();
    h.Log().Clear();
  }
  TForm1& F() { return h.Form(); }
  THarness h;
};

TEST(NameEntryScreen, TheFirstNameMakesTheFirstProfileAndTheFile) {
  FirstStart p;
  EXPECT_FALSE(std::filesystem::exists("Config.cfg"));
  EXPECT_TRUE(p.F().EditActive);
  p.h.Type("  Ann  Lee  ");
  p.h.Key(vk::Return);
  p.h.Tick();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(p.F().PlayerCount, 1);
  EXPECT_EQ(p.F().CurrentPlayer, 0);
  EXPECT_EQ(p.F().Players[0].Name, "Ann  Lee");
  EXPECT_EQ(p.F().Players[0].UnlockedGroups, 1);
  EXPECT_EQ(PlayerName, "Ann  Lee");
  EXPECT_EQ(p.h.Log().Sounds, std::vector<std::string>{"check2"});
  const auto saved = kvrec::DecodedValues(p.h.ReadFile("Config.cfg"));
  ASSERT_EQ(saved.size(), 29u);
  EXPECT_EQ(saved[4], "Ann  Lee");
  EXPECT_EQ(saved[27], "Ann  Lee");
}

TEST(NameEntryScreen, ABlankNameIsRefused) {
  FirstStart p;
  for (const std::string text : {"", "   "}) {
    p.F().PageEdit->Text = text;
    p.h.Tick();
    EXPECT_FALSE(p.F().Buttons[0]->Active()) << "'" << text << "'";
    p.h.Key(vk::Return);
    p.h.Tick();
    p.F().NameEntryOkClick();
    EXPECT_EQ(GameState, gsNameEntry);
  }
  EXPECT_TRUE(p.h.Log().Sounds.empty());
  EXPECT_EQ(p.F().PlayerCount, 0);
  p.F().PageEdit->Text = " x";
  p.h.Tick();
  EXPECT_TRUE(p.F().Buttons[0]->Active());
}

TEST(NameEntryScreen, BackspaceActsBeforeEnterInOneTick) {
  FirstStart p;
  p.h.Type("Anna");
  p.h.Key(vk::Back);
  p.h.Key(vk::Return);
  p.h.Tick();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(PlayerName, "Ann");
}

TEST(NameEntryScreen, TwelvePrintableCharactersAtMost) {
  FirstStart p;
  p.h.Type(
      "abc\xc3\xa9"
      "defghijklmnop");
  EXPECT_EQ(p.F().PageEdit->Text, "abcdefghijkl");
  p.h.Key(vk::Back);
  p.h.Tick();
  EXPECT_EQ(p.F().PageEdit->Text, "abcdefghijk");
}

TEST(NameEntryScreen, EscIsNotReadThere) {
  FirstStart p;
  p.h.Key(vk::Escape);
  p.h.Tick(3);
  EXPECT_EQ(GameState, gsNameEntry);
  EXPECT_TRUE(KeysReleased[vk::Escape]) << "the latch waits for the next page";
  EXPECT_TRUE(p.h.Log().Sounds.empty());
}

// A damaged settings file that can be neither copied nor moved aside (its folder takes no new
// file) does not hold a first start on the name page: the game says so once, goes on from
// each save point as if it had saved without writing over the file, and keeps it first at
// the save point after it can.
TEST(NameEntryScreen, AFileThatCannotBeKeptDoesNotHoldThePlayerOnThePage) {
  // Damaged at line 3, before any profile: the logo leads to the name page.
  const std::string damaged = EncodeText("false") + "\r\n" + EncodeText("true") + "\r\nloud\r\n";
  std::optional<kvtest::TPlainUser> user;
  THarnessOptions o;
  o.ConfigText = damaged;
  o.BeforeCreate = [&user](const std::string&) {
    namespace fs = std::filesystem;
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    user.emplace();  // as root; a plain user cannot write in the folder already
  };
  THarness h(o);
  struct TRootFirst {
    std::optional<kvtest::TPlainUser>& User;
    ~TRootFirst() { User.reset(); }  // before the harness cleans up
  } rootFirst{user};
  ASSERT_EQ(h.Log().Boxes.size(), 1u);
  EXPECT_NE(h.Log().Boxes[0].Text.find("could not be copied or moved aside"), std::string::npos)
      << h.Log().Boxes[0].Text;
  EXPECT_TRUE(kvrec::EnterFirstName(h, "Ann")) << "the name page can be left";
  EXPECT_EQ(h.Log().Boxes.size(), 1u) << "said once, at start-up";
  EXPECT_EQ(h.ReadFile("Config.cfg"), damaged) << "nothing is written over it";

  user.reset();
  std::filesystem::permissions(h.Dir(), std::filesystem::perms::owner_all);
  h.Form().MainExitClick();  // a save point, now that the file can be kept
  EXPECT_EQ(GameState, gsExitGame);
  EXPECT_EQ(h.ReadFile("Config.cfg.damaged"), damaged);
  const auto saved = kvrec::DecodedValues(h.ReadFile("Config.cfg"));
  ASSERT_EQ(saved.size(), 29u);
  EXPECT_EQ(saved[27], "Ann");
}

// The add page over a list of one profile.
struct AddPage {
  AddPage() : h(Options()) {
    kvrec::EndLogo(h.Form());
    h.Form().PressHereClick();
    h.Form().ChoosePlayerAddClick();
    EXPECT_EQ(GameState, gsAddPlayer);
    h.Tick();
    h.Log().Clear();
  }
  static THarnessOptions Options() {
    THarnessOptions o;
    o.PlayerNames = {"Ann"};
    return o;
  }
  TForm1& F() { return h.Form(); }
  THarness h;
};

TEST(AddPlayerScreen, EscGoesBackWithNothingAdded) {
  AddPage p;
  EXPECT_EQ(p.F().PageEdit->Text, "");
  p.h.Type("Bo");
  p.h.Key(vk::Escape);
  p.h.Tick();
  EXPECT_EQ(GameState, gsChoosePlayer);
  EXPECT_EQ(p.F().PlayerCount, 1);
  EXPECT_EQ(p.h.Log().Sounds, std::vector<std::string>{"back"});
}

TEST(AddPlayerScreen, TheNewProfileBecomesCurrentAndIsStored) {
  AddPage p;
  p.F().Players[0].UnlockedGroups = 5;
  p.h.Type(" Bo ");
  p.h.Tick();
  ASSERT_TRUE(p.h.ClickButton(0));  // "b_add"
  EXPECT_EQ(GameState, gsChoosePlayer);
  EXPECT_EQ(p.F().PlayerCount, 2);
  EXPECT_EQ(p.F().CurrentPlayer, 1);
  EXPECT_EQ(p.F().SelectedPlayer, 1);
  EXPECT_EQ(p.F().GroupsOpen, 1);
  EXPECT_EQ(PlayerName, "Bo");
  EXPECT_EQ(p.h.Log().Sounds, std::vector<std::string>{"check2"});
  const auto saved = kvrec::DecodedValues(p.h.ReadFile("Config.cfg"));
  ASSERT_EQ(saved.size(), 31u);
  EXPECT_EQ(saved[29], "Bo");
  EXPECT_EQ(saved[30], "1");
}

TEST(AddPlayerScreen, AFailedSaveLeavesTheProfilesAsTheyWere) {
  AddPage p;
  std::filesystem::create_directory("Config.cfg.tmp");
  p.h.Type("Bo");
  p.h.Key(vk::Return);
  p.h.Tick();
  EXPECT_EQ(GameState, gsAddPlayer) << "the page stays while the file cannot be written";
  ASSERT_EQ(p.h.Log().Boxes.size(), 1u);
  EXPECT_TRUE(p.h.Log().Sounds.empty()) << "no confirmation for a player that was not added";
  EXPECT_EQ(p.F().PlayerCount, 1);
  EXPECT_EQ(p.F().CurrentPlayer, 0);
  EXPECT_EQ(p.F().Players[1].Name, "");
  EXPECT_EQ(PlayerName, "Ann");
  EXPECT_EQ(p.F().PageEdit->Text, "Bo");  // kept for another try
  // Once the file can be written, the same Enter adds the player once.
  std::filesystem::remove("Config.cfg.tmp");
  p.h.Key(vk::Return);
  p.h.Tick();
  EXPECT_EQ(GameState, gsChoosePlayer);
  EXPECT_EQ(p.F().PlayerCount, 2);
  const auto saved = kvrec::DecodedValues(p.h.ReadFile("Config.cfg"));
  ASSERT_EQ(saved.size(), 31u);
  EXPECT_EQ(saved[25], "2");
  EXPECT_EQ(saved[29], "Bo");
}

TEST(DeletePlayerScreen, EscAndNoKeepTheProfile) {
  AddPage p;
  p.h.Key(vk::Escape);
  p.h.Tick();
  for (const bool esc : {true, false}) {
    p.F().ChoosePlayerDeleteClick();
    ASSERT_EQ(GameState, gsDeletePlayer);
    p.h.Tick();
    if (esc) {
      p.h.Key(vk::Escape);
      p.h.Tick();
    } else {
      ASSERT_TRUE(p.h.ClickButton(1));  // "b_no"
    }
    EXPECT_EQ(GameState, gsChoosePlayer);
    EXPECT_EQ(p.F().PlayerCount, 1);
  }
}

}  // namespace
