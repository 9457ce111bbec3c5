// Start-up and shutdown: defaults, the settings file, a damaged one, pictures missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/Fixture.h"
#include "harness/Harness.h"
#include "harness/TempDir.h"
#include "harness/TestImages.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

// Each test fills a THarnessOptions, builds a THarness from it and then checks the form, the
// global game state and the harness's log of message boxes and music. Construction runs the whole
// start-up, so many checks need no tick; tests that go on past the logo advance the game with Tick
// or SkipLogo. Stored settings come in either as raw file text or through the Settings callback.
// Where start-up is expected to fail softly, the number of logged boxes shows how often the player
// was told.
TEST(Startup, FirstStartWithoutSettingsUsesTheDefaults) {
  THarness h;
  TForm1& f = h.Form();
  EXPECT_EQ(GameState, gsLogo);
  EXPECT_FALSE(FullScreenOption);
  EXPECT_FALSE(AppliedFullScreen);
  EXPECT_TRUE(MusicOn);
  EXPECT_EQ(SoundVolume, 6);
  EXPECT_EQ(f.PlayerCount, 0);
  EXPECT_EQ(PlayerName, "");
  EXPECT_EQ(f.GroupsOpen, 1);
  EXPECT_TRUE(f.GameImagesPending);
  EXPECT_EQ(f.Caption, "Kelvaroon");
  EXPECT_EQ(f.OmegaTimer1.MaxFPS, 120);
  EXPECT_TRUE(f.OmegaTimer1.Enabled);
  for (int i = 0; i < f.Sound3D.Sounds.Count(); ++i) EXPECT_EQ(f.Sound3D.Sounds.Items(i)->Volume, 100);
  // Passes when at least one of the two fields has text, so it asks for a filled first row without
  // fixing its contents.
  EXPECT_FALSE(HighScores[1].Name.empty() && HighScores[1].Score.empty());
  EXPECT_TRUE(h.Log().Boxes.empty());
  // The pointer exists at once; the logo sprite joined it on entering the logo.
  ASSERT_NE(GameCursor, nullptr);
  EXPECT_EQ(GameCursor->Z(), 9000);
  EXPECT_EQ(GameCursor->Width, 32);
}

// Both modes go through a fresh harness with Show off. Screen mode and visibility are checked
// separately, because applying the stored mode must not show the window as a side effect.
TEST(Startup, TheWindowStaysHiddenUntilShownInTheStoredMode) {
  for (const bool full : {false, true}) {
    THarnessOptions o;
    o.Show = false;
    o.Settings = [full](TForm1&) { FullScreenOption = full; };
    THarness h(o);
    const TOmegaScreen& screen = h.Form().OmegaScreen1;
    // The settings have switched the mode, and nobody has seen the window yet.
    EXPECT_EQ(screen.FullScreen(), full);
    EXPECT_EQ(AppliedFullScreen, full);
    EXPECT_FALSE(screen.Shown()) << full;
  }
}

namespace {
// The iterator pair copies by length, so zero bytes in the binary picture list survive the change
// to a string.
std::string ImageListText(const std::vector<TImageListEntry>& pictures) {
  const std::vector<uint8_t> bytes = kvtest::ImageListBytes(pictures);
  return std::string(bytes.begin(), bytes.end());
}

// A settings file written by the game itself with music off, then its volume line spoilt.
std::string DamagedConfig() {
  THarnessOptions o;
  o.Show = false;
  // Music off differs from the default, so it proves that the lines before the damage were read.
  // The profile is stored after the volume line, so its absence later proves that reading stopped
  // there.
  o.Settings = [](TForm1& f) {
    MusicOn = false;
    f.Players[0] = {"Ann", 4};
    f.PlayerCount = 1;
  };
  std::string text;
  {
    THarness writer(o);
    text = writer.ReadFile("Config.cfg");
  }
  // Lines: full screen, music, volume, ...
  size_t first = text.find('\n'), second = text.find('\n', first + 1), third = text.find('\n', second + 1);
  // Keeps two whole lines, up to and including the second '\n', and replaces the third. The tail
  // starts at the third '\n' itself, so the added '\r' completes the usual line end and the later
  // lines stay intact.
  return text.substr(0, second + 1) + "####junk####\r" + text.substr(third);
}
}  // namespace

// Expects the values on both sides of the spoilt third line to differ: music comes from the file,
// while volume and profiles fall back to defaults.
TEST(Startup, DamagedSettingsFileStillStartsAndShowsOneError) {
  THarnessOptions o;
  o.ConfigText = DamagedConfig();
  THarness h(o);
  TForm1& f = h.Form();
  // An ASSERT, because the next lines index the first box.
  ASSERT_EQ(h.Log().Boxes.size(), 1u);
  EXPECT_NE(h.Log().Boxes[0].Text.find("kept as \"Config.cfg.damaged\""), std::string::npos)
      << h.Log().Boxes[0].Text;
  // The kept copy must match the damaged input byte for byte.
  EXPECT_EQ(h.ReadFile("Config.cfg.damaged"), *o.ConfigText);
  // What was read before the damage stays; the rest keeps its default.
  EXPECT_FALSE(MusicOn);
  EXPECT_EQ(SoundVolume, 6);
  EXPECT_EQ(f.PlayerCount, 0);
  // The steps after the read ran: sounds, game pictures, profile, volumes.
  EXPECT_TRUE(f.GameImagesPending);
  EXPECT_EQ(f.GroupsOpen, 1);
  for (int i = 0; i < f.Sound3D.Sounds.Count(); ++i) EXPECT_EQ(f.Sound3D.Sounds.Items(i)->Volume, 100);
  EXPECT_EQ(h.Log().Music, (std::vector<std::string>{"play menumusic", "stop menumusic"}));
  // Long enough to get past the logo; with no profile read, the game asks for a name instead of
  // opening the main menu.
  h.Tick(650);
  EXPECT_EQ(GameState, gsNameEntry);
  EXPECT_EQ(h.Log().Boxes.size(), 1u);
}

TEST(Startup, StoredVolumeAndProfileAreTakenAfterTheFile) {
  // The expected values fit 75 + volume * 25 / 6, rounded: 3 gives 87.5, so 88, and 5 gives 95.83,
  // so 96. Volume 0 still leaves the sounds at 75.
  const struct { int volume, expected; } cases[] = {{0, 75}, {3, 88}, {5, 96}, {6, 100}};
  for (const auto& c : cases) {
    THarnessOptions o;
    o.Show = false;
    o.Settings = [&c](TForm1& f) {
      SoundVolume = c.volume;
      f.Players[0] = {"Ann", 2};
      f.Players[1] = {"Bob", 7};
      f.PlayerCount = 2;
      // The index counts from 0, so this picks Bob; the 7 open groups expected below cannot come
      // from Ann's 2.
      f.CurrentPlayer = 1;
      PlayerName = "Bob";
    };
    THarness h(o);
    EXPECT_EQ(SoundVolume, c.volume);
    for (int i = 0; i < h.Form().Sound3D.Sounds.Count(); ++i)
      EXPECT_EQ(h.Form().Sound3D.Sounds.Items(i)->Volume, c.expected) << c.volume;
    EXPECT_EQ(PlayerName, "Bob");
    EXPECT_EQ(h.Form().GroupsOpen, 7);
    EXPECT_TRUE(h.Log().Boxes.empty());
  }
}

TEST(Startup, MenuMusicFollowsTheStoredChoice) {
  for (const bool on : {true, false}) {
    THarnessOptions o;
    o.Settings = [on](TForm1&) { MusicOn = on; };
    THarness h(o);
    // Menu music is started in both cases, and a stored "off" shows up as a stop after it.
    const std::vector<std::string> on_ = {"play menumusic"}, off = {"play menumusic", "stop menumusic"};
    EXPECT_EQ(h.Log().Music, on ? on_ : off);
  }
}

TEST(Startup, MissingPicturesGiveEmptySpritesAndButtons) {
  std::vector<TImageListEntry> menu = kvfix::MenuPictures();
  const std::vector<std::string> gone = {"mousecursor", "logo",     "mainback",  "b_stgame",
                                         "b_help",      "scr_help", "scr_help2", "bm_arrows",
                                         "light1",      "ballon",   "b_yes"};
  // The list stays well formed and merely lacks these keys, which is why no error box is expected
  // at the end.
  std::erase_if(menu, [&](const TImageListEntry& e) {
    return std::find(gone.begin(), gone.end(), e.Key) != gone.end();
  });
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  o.Files = {{"Data/data1.oil", ImageListText(menu)}};
  THarness h(o);
  TForm1& f = h.Form();
  ASSERT_NE(GameCursor, nullptr);
  EXPECT_EQ(GameCursor->Image, nullptr);
  EXPECT_EQ(GameCursor->Width, 0);
  h.SkipLogo();
  ASSERT_EQ(GameState, gsMainMenu);
  EXPECT_EQ(f.Buttons[0]->Width, 0);
  // A button without a picture has no area to hit, so the test calls the click handlers directly
  // from here on.
  EXPECT_FALSE(h.ClickButton(0));
  EXPECT_EQ(f.MenuLights[1]->Image, nullptr);
  h.Tick(20);
  f.MainHelpClick();
  EXPECT_EQ(f.MenuScreen->Width, 0);
  f.HelpNextClick();
  // The first help page and the second have no picture; two steps forward reach the third, which
  // has one.
  f.HelpNextClick();
  EXPECT_NE(f.MenuScreen->Image, nullptr);  // "scr_help3" is there
  f.HelpPrevClick();
  h.Tick(20);
  h.Key(vk::Escape);
  h.Tick();
  f.MainExitClick();
  h.Tick(20);
  EXPECT_EQ(GameState, gsExitGame);
  EXPECT_TRUE(h.Log().Boxes.empty());
}

TEST(Startup, UnreadablePictureFilesAreReportedAndTheGameGoesOn) {
  const struct {
    const char* what;
    // Path and content pairs put into the otherwise empty data folder. In the damaged row the
    // escape \x01 ends before the "g", which is not a hex digit.
    std::vector<std::pair<std::string, std::string>> files;
    const char* message;
  } cases[] = {
      {"missing", {}, "Cannot be loaded - file error or file crypted!"},
      {"damaged",
       {{"Data/data1.oil", "KVIL\x01garbage"}},
       "The stream could not be loaded, either it is corrupt or\nencrypted!"},  // broken by the box
  };
  for (const auto& c : cases) {
    // Declared before the harness, so it is destroyed after it and the folder object outlives the
    // game using it.
    kvtest::TTempDir empty("kv_empty_data");
    THarnessOptions o;
    o.DataDir = empty.String();
    o.Files = c.files;
    o.PlayerNames = {"Ann"};
    THarness h(o);
    ASSERT_EQ(h.Log().Boxes.size(), 1u) << c.what;
    EXPECT_EQ(h.Log().Boxes[0].Text, c.message) << c.what;
    EXPECT_EQ(h.Log().Boxes[0].Title, "Error!") << c.what;
    h.SkipLogo();
    // The profile "Ann" matters here: without one the logo would lead to name entry.
    EXPECT_EQ(GameState, gsMainMenu) << c.what;
    h.Key(vk::Escape);
    h.Tick(3);
    EXPECT_EQ(GameState, gsExitGame) << c.what;
  }
}
