/*
 * Checks the rules for adding and deleting player profiles at two levels: directly on a form's
 * fields, then through the choose-player page by keys and button clicks. The direct tests start
 * from a form made in SetUp and filled by SetNames, then check that the list, the current index,
 * GroupsOpen and the global PlayerName still agree. The page tests run a harness from the logo's
 * end to the list and tick after a key so that the page can act on it. Where storage matters, they
 * decode Config.cfg and look values up by position.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordsTestUtil.h"
#include "harness/Harness.h"
#include "harness/TestImages.h"
#include "records/Profiles.h"

namespace {

using kvrec::Count;

// A form without a window: the rules touch only fields and globals.
struct ProfileForm : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    form = std::make_unique<TForm1>();
  }
  // Gives each profile a group count of its index plus one, so "C" in slot 2 has 3 and a count
  // that strays from its name shows up. GroupsOpen mirrors the current profile's count. `current`
  // must be a valid index, so `names` cannot be empty.
  void SetNames(const std::vector<std::string>& names, int current) {
    for (size_t i = 0; i < names.size(); ++i) form->Players[i] = {names[i], static_cast<int32_t>(i + 1)};
    form->PlayerCount = static_cast<int32_t>(names.size());
    form->CurrentPlayer = current;
    PlayerName = names[static_cast<size_t>(current)];
    form->GroupsOpen = current + 1;
  }
  std::unique_ptr<TForm1> form;
};

TEST_F(ProfileForm, DeletingEachOfFourWithEachCurrent) {
  const std::vector<std::string> names = {"A", "B", "C", "D"};
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s < 4; ++s) {
      // Called again by hand because the fixture runs it once per test, while each of the 16 pairs
      // needs a full list and fresh globals.
      SetUp();
      SetNames(names, c);
      // DeleteProfile takes its target from SelectedPlayer, which need not be the current player.
      form->SelectedPlayer = s;
      DeleteProfile(*form);
      std::vector<std::string> left = names;
      left.erase(left.begin() + s);
      // The same player stays current; a deleted current one hands over to the next, or
      // to the previous when it was the last.
      const std::string current = s != c ? names[c] : (s == 3 ? names[2] : names[s + 1]);
      SCOPED_TRACE("current " + names[c] + ", deleting " + names[s]);
      ASSERT_EQ(form->PlayerCount, 3);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->Players[i].Name, left[i]);
        EXPECT_EQ(form->Players[i].UnlockedGroups, left[i][0] - 'A' + 1) << "groups move with their name";
      }
      // The slot freed at the end must go back to defaults, or a later profile there could inherit
      // the old group count.
      EXPECT_EQ(form->Players[3].Name, "");
      EXPECT_EQ(form->Players[3].UnlockedGroups, 1);
      // With C current (c = 2) and B deleted (s = 1), the list becomes A, C, D: CurrentPlayer must
      // drop from 2 to 1 to stay on C, and GroupsOpen stays 3.
      EXPECT_EQ(form->Players[form->CurrentPlayer].Name, current);
      EXPECT_EQ(PlayerName, current);
      EXPECT_EQ(form->GroupsOpen, current[0] - 'A' + 1);
    }
  }
}

TEST_F(ProfileForm, DeletingTheOnlyProfileLeavesNone) {
  SetNames({"Solo"}, 0);
  // Seven rather than one, so that the fall back to one open group is visible.
  form->Players[0].UnlockedGroups = 7;
  form->GroupsOpen = 7;
  form->SelectedPlayer = 0;
  DeleteProfile(*form);
  EXPECT_EQ(form->PlayerCount, 0);
  EXPECT_EQ(form->CurrentPlayer, 0);
  EXPECT_EQ(PlayerName, "");
  EXPECT_EQ(form->GroupsOpen, 1);
}

TEST_F(ProfileForm, AProfileAddedAfterADeletionOpensOneGroup) {
  SetNames({"A", "B", "C"}, 2);
  // Deleting B moves C from slot 2 to slot 1. The new profile then takes slot 2, where C's count
  // of 3 must not survive.
  form->SelectedPlayer = 1;
  DeleteProfile(*form);
  ASSERT_TRUE(AddProfile(*form, "New"));
  EXPECT_EQ(form->PlayerCount, 3);
  EXPECT_EQ(form->CurrentPlayer, 2);
  EXPECT_EQ(form->Players[2].UnlockedGroups, 1);
  EXPECT_EQ(form->GroupsOpen, 1);
  EXPECT_EQ(PlayerName, "New");
}

TEST_F(ProfileForm, NoEleventhProfile) {
  std::vector<std::string> ten;
  // GCC 12's false positive at -O3 (its bug 105651): no overlap in prepending a literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  for (int i = 0; i < 10; ++i) ten.push_back("P" + std::to_string(i));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  SetNames(ten, 4);
  // A full list is refused by the return value, with the count and the current player left alone.
  EXPECT_FALSE(AddProfile(*form, "X"));
  EXPECT_EQ(form->PlayerCount, 10);
  EXPECT_EQ(form->CurrentPlayer, 4);
}

TEST(TrimBlanks, OnlyOuterBlanksGo) {
  EXPECT_EQ(TrimBlanks("  Ann  Lee  "), "Ann  Lee");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(""), "");
  // Only spaces count as blanks: the leading tab stays.
  EXPECT_EQ(TrimBlanks("\tx "), "\tx");
}

// The choose-player page, reached from the main menu.
struct ChoosePage {
  explicit ChoosePage(std::vector<std::string> names, bool capture = false)
      : h(Options(std::move(names), capture)) {
    kvrec::EndLogo(h.Form());
    h.Form().PressHereClick();
    EXPECT_EQ(GameState, gsChoosePlayer);
    h.Tick();
    h.Log().Clear();
  }
  // Static because it runs in the initialiser of `h`, before the harness exists.
  static THarnessOptions Options(std::vector<std::string> names, bool capture) {
    THarnessOptions o;
    o.PlayerNames = std::move(names);
    o.CaptureFrames = capture;
    return o;
  }
  TForm1& F() { return h.Form(); }
  // A slot without a button counts as unusable, so callers need no null check.
  bool Usable(int i) { return F().Buttons[i] && F().Buttons[i]->Active(); }
  THarness h;
};

TEST(ChoosePlayerScreen, OneProfileLocksUpAndDown) {
  ChoosePage p({"Ann"}, true);
  p.h.Tick();
  EXPECT_FALSE(p.Usable(0));
  EXPECT_FALSE(p.Usable(1));
  for (int i = 2; i < 6; ++i) EXPECT_TRUE(p.Usable(i)) << i;
  // The locked look: the picture's third tile where the button stands.
  const kvtest::Rgba locked = kvtest::TileColour(2);
  // Packs the colour as opaque ARGB: r 0x12, g 0x34, b 0x56 would give 0xFF123456.
  const uint32_t argb = 0xFF000000u | uint32_t(locked.r) << 16 | uint32_t(locked.g) << 8 | locked.b;
  EXPECT_EQ(p.h.Pixel(532, 240), argb);
  p.h.Key(vk::Up);
  p.h.Tick();
  p.h.Key(vk::Down);
  p.h.Tick();
  // Each key still sounds "check1"; a move of the bar would have put "check2" before it.
  EXPECT_EQ(p.h.Log().Sounds, (std::vector<std::string>{"check1", "check1"}));
  EXPECT_EQ(p.F().SelectedPlayer, 0);
}

TEST(ChoosePlayerScreen, KeysMoveTheBarAndSelect) {
  ChoosePage p({"Ann", "Bo", "Cy"});
  p.h.Key(vk::Down);
  p.h.Tick();
  p.h.Key(vk::Down);
  p.h.Tick();
  p.h.Key(vk::Down);  // at the end: no move, no "check2"
  p.h.Tick();
  EXPECT_EQ(p.F().SelectedPlayer, 2);
  EXPECT_EQ(p.F().CurrentPlayer, 0) << "moving the bar selects nothing";
  p.h.Key(vk::Return);
  p.h.Tick();
  EXPECT_EQ(p.F().CurrentPlayer, 2);
  EXPECT_EQ(PlayerName, "Cy");
  EXPECT_EQ(GameState, gsChoosePlayer);
  // By key press: two moves give "check2", "check1" each, the blocked Down a lone "check1", and
  // Enter "check2", "check1".
  EXPECT_EQ(p.h.Log().Sounds,
            (std::vector<std::string>{"check2", "check1", "check2", "check1", "check1", "check2", "check1"}));
  // Esc goes back and stores the choice.
  p.h.Key(vk::Escape);
  p.h.Tick();
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(p.h.Log().Sounds.back(), "back");
  // Value 26 is the zero-based index of the current player, so "2" is Cy.
  EXPECT_EQ(kvrec::DecodedValues(p.h.ReadFile("Config.cfg"))[26], "2");
}

TEST(ChoosePlayerScreen, WithoutProfilesOnlyAddIsOffered) {
  ChoosePage p({"Ann"});
  p.F().ChoosePlayerDeleteClick();
  ASSERT_EQ(GameState, gsDeletePlayer);
  p.h.Tick();
  ASSERT_TRUE(p.h.ClickButton(0));  // "b_yes"
  EXPECT_EQ(GameState, gsChoosePlayer);
  EXPECT_EQ(p.F().PlayerCount, 0);
  p.h.Tick();
  // One comparison covers both sides: button 2 must be usable and the other five must not.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Usable(i), i == 2) << i;
  p.h.Log().Clear();
  p.h.Key(vk::Escape);
  p.h.Tick();
  EXPECT_EQ(GameState, gsChoosePlayer) << "no way back without a profile";
  EXPECT_TRUE(p.h.Log().Sounds.empty());
  p.h.Key(vk::Return);
  p.h.Tick();
  EXPECT_EQ(p.h.Log().Sounds, (std::vector<std::string>{"check2", "check1"}));
  EXPECT_EQ(p.F().CurrentPlayer, 0);
  EXPECT_FALSE(p.h.ClickButton(4)) << "b_back2 is locked";
}

TEST(ChoosePlayerScreen, AddingUpToTenLocksAdd) {
  ChoosePage p({"P0"});
  // P0 is there already, so nine rounds fill the list to ten.
  for (int n = 1; n < 10; ++n) {
    ASSERT_TRUE(p.h.ClickButton(2)) << n;  // "b_add"
    ASSERT_EQ(GameState, gsAddPlayer);
    // GCC 12's false positive at -O3 (its bug 105651): no overlap in prepending a literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    p.h.Type("P" + std::to_string(n));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    p.h.Key(vk::Return);
    p.h.Tick();
    ASSERT_EQ(GameState, gsChoosePlayer);
    p.h.Tick();
  }
  EXPECT_EQ(p.F().PlayerCount, 10);
  EXPECT_EQ(p.F().CurrentPlayer, 9);
  EXPECT_EQ(p.F().SelectedPlayer, 9);
  EXPECT_FALSE(p.Usable(2));
  p.h.Log().Clear();
  // Calls the handler directly, past the locked button, to show that it refuses an eleventh player
  // by itself.
  p.F().ChoosePlayerAddClick();
  EXPECT_EQ(GameState, gsChoosePlayer);
  EXPECT_TRUE(p.h.Log().Sounds.empty());
  const auto saved = kvrec::DecodedValues(p.h.ReadFile("Config.cfg"));
  // 27 values come before the profiles and each profile adds two, its name and its group count: 27
  // + 2 * 10 = 47. The tenth name is therefore at 27 + 2 * 9 = 45.
  ASSERT_EQ(saved.size(), 47u);
  EXPECT_EQ(saved[25], "10");
  EXPECT_EQ(saved[45], "P9");
}

TEST(ChoosePlayerScreen, ADeletionIsStoredWhenTheListIsLeft) {
  ChoosePage p({"Ann", "Bo"});
  // Moves the bar to Bo while Ann stays current, so the deletion must not change PlayerName.
  p.h.Key(vk::Down);
  p.h.Tick();
  p.F().ChoosePlayerDeleteClick();
  p.h.Tick();
  const std::string before = p.h.ReadFile("Config.cfg");
  p.h.ClickButton(0);
  EXPECT_EQ(p.h.ReadFile("Config.cfg"), before) << "the question itself saves nothing";
  EXPECT_EQ(p.F().PlayerCount, 1);
  p.h.ClickButton(4);  // "b_back2"
  EXPECT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(PlayerName, "Ann");
  // One profile is left in the file: 27 + 2 = 29 values.
  EXPECT_EQ(kvrec::DecodedValues(p.h.ReadFile("Config.cfg")).size(), 29u);
}

}  // namespace
