// Start-up and shutdown: defaults, the settings file, a damaged one, pictures missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/Fixture.h"
#include "harness/Harness.h"
#include "harness/TestImages.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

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
  EXPECT_FALSE(HighScores[1].Name.empty() && HighScores[1].Score.empty());
  EXPECT_TRUE(h.Log().Boxes.empty());
  // The pointer exists at once; the logo sprite joined it on entering the logo.
  ASSERT_NE(GameCursor, nullptr);
  EXPECT_EQ(GameCursor->Z(), 9000);
  EXPECT_EQ(GameCursor->Width, 32);
}
