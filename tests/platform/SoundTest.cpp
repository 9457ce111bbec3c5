// Sounds and modules over the mixer with SDL's dummy audio driver: what plays, at which
// volume, what is logged, and what a missing file does.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/TempDir.h"
#include "platform/Log.h"
#include "platform/Sound.h"

namespace fs = std::filesystem;

namespace {

void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// Two seconds of a quiet 16-bit mono square wave: long enough to still play when looked at.
std::string Wav() {
  const uint32_t rate = 22050, samples = rate * 2;
  std::string s = "RIFF";
  Put32(s, 36 + samples * 2);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, rate);
  Put32(s, rate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, samples * 2);
  for (uint32_t i = 0; i < samples; ++i) Put16(s, (i / 50) % 2 ? 0x0400 : 0xFC00);
  return s;
}

// A tiny module the XM decoders accept: one pattern of 64 empty rows, one empty instrument.
std::string Xm() {
  std::string s = "Extended Module: ";
  s += std::string("test tune").append(20 - 9, ' ');
  s.push_back(0x1A);
  s += std::string("kvtest").append(20 - 6, ' ');
  Put16(s, 0x0104);
  Put32(s, 276);                // header size from this field on
  Put16(s, 1);                  // song length
  Put16(s, 0);                  // restart position
  Put16(s, 4);                  // channels
  Put16(s, 1);                  // patterns
  Put16(s, 1);                  // instruments
  Put16(s, 1);                  // linear frequencies
  Put16(s, 6);                  // tempo
  Put16(s, 125);                // BPM
  s += std::string(256, '\0');  // order table: pattern 0
  Put32(s, 9);                  // pattern header size
  s.push_back(0);               // packing
  Put16(s, 64);                 // rows
  Put16(s, 64 * 4);             // packed data: one "empty" byte per row and channel
  s += std::string(64 * 4, '\x80');
  Put32(s, 29);  // instrument header size: name, type, no samples
  s += std::string(22, '\0');
  s.push_back(0);
  Put16(s, 0);
  return s;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "Sounds");
    std::ofstream(dir_ / "Sounds" / "s1.wav", std::ios::binary) << Wav();
    std::ofstream(dir_ / "Sounds" / "1.xm", std::ios::binary) << Xm();
    std::ofstream(dir_ / "Sounds" / "bad.wav", std::ios::binary) << "RIFF....not a wave";
    PlatformLog().Clear();
  }
  // A game-style name ("...\Sounds\s1.wav") for a file in the test folder.
  std::string Game(const std::string& file) const { return dir_.string() + "\\Sounds\\" + file; }

  const kvtest::TTempDir temp_{"kv_sound"};
  const fs::path dir_ = temp_.Path();
};

std::vector<int> BusyChannels() {
  std::vector<int> busy;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) busy.push_back(ch);
  return busy;
}

TEST(SoundVolume, GameVolumesOnTheMixersScale) {
  const struct {
    int volume, mix;
  } cases[] = {{0, 0}, {75, 96}, {79, 101}, {88, 112}, {100, 128}, {101, 128}, {-3, 0}};
  for (const auto& c : cases) EXPECT_EQ(SoundMixVolume(c.volume), c.mix) << c.volume;
}

TEST_F(Sound, WavPlaysOnAChannelAtItsVolumeAndIsLogged) {
  TOmegaSound3D s3d;
  s3d.CreateAudioPaths();
  ASSERT_TRUE(s3d.Ready()) << "dummy audio driver expected";
  EXPECT_EQ(Mix_AllocateChannels(-1), 32);
  TSoundListItem* check = s3d.Sounds.Add("check1", Game("s1.wav"), 80);
  ASSERT_EQ(s3d.Sounds.Find("check1"), check);
  EXPECT_EQ(s3d.Sounds.Find("Check1"), nullptr);

  check->Play();
  auto busy = BusyChannels();
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_EQ(Mix_Volume(busy[0], -1), 102);

  // A second play overlaps on another channel, at the volume set since.
  check->Volume = 100;
  check->Play();
  busy = BusyChannels();
  ASSERT_EQ(busy.size(), 2u);
  EXPECT_EQ(Mix_Volume(busy[1], -1), 128);
  EXPECT_EQ(Mix_Volume(busy[0], -1), 102);

  EXPECT_EQ(PlatformLog().Sounds, (std::vector<std::string>{"check1", "check1"}));
  EXPECT_TRUE(PlatformLog().Boxes.empty());
}

TEST_F(Sound, MissingOrDamagedFileShowsOneBoxThenStaysSilent) {
  TOmegaSound3D s3d;
  s3d.CreateAudioPaths();
  ASSERT_TRUE(s3d.Ready());
  TSoundListItem* missing = s3d.Sounds.Add("coin", Game("s3.wav"), 100);
  TSoundListItem* bad = s3d.Sounds.Add("bite", Game("bad.wav"), 100);
  for (int i = 0; i < 3; ++i) {
    missing->Play();
    bad->Play();
  }
  ASSERT_EQ(PlatformLog().Boxes.size(), 2u);
  EXPECT_NE(PlatformLog().Boxes[0].Text.find("s3.wav"), std::string::npos);
  EXPECT_NE(PlatformLog().Boxes[1].Text.find("bad.wav"), std::string::npos);
  EXPECT_TRUE(BusyChannels().empty());
  EXPECT_EQ(PlatformLog().Sounds.size(), 6u);  // still logged: the game did ask for them
}

TEST_F(Sound, WithoutADeviceSoundsAreOnlyLogged) {
  TOmegaSound3D s3d;  // no audio paths
  TSoundListItem* coin = s3d.Sounds.Add("coin", Game("missing.wav"), 100);
  coin->Play();
  EXPECT_EQ(PlatformLog().Sounds, (std::vector<std::string>{"coin"}));
  EXPECT_TRUE(PlatformLog().Boxes.empty());
  TModListItem* tune = s3d.Mods.Add("menumusic", Game("missing.xm"), 70);
  tune->Play();
  EXPECT_TRUE(tune->Playing());
  tune->Stop();
  EXPECT_FALSE(tune->Playing());
  EXPECT_TRUE(PlatformLog().Boxes.empty());
}

TEST_F(Sound, OneModuleAtATimeAtFullVolume) {
  TOmegaSound3D s3d;
  s3d.CreateAudioPaths();
  ASSERT_TRUE(s3d.Ready());
  TModListItem* menu = s3d.Mods.Add("menumusic", Game("1.xm"), 70);
  TModListItem* game = s3d.Mods.Add("gamemusic", Game("1.xm"), 100);
  ASSERT_EQ(s3d.Mods.Find("gamemusic"), game);

  menu->Play();
  ASSERT_TRUE(PlatformLog().Boxes.empty()) << PlatformLog().Boxes[0].Text;
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(menu->Playing());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);  // the stored 70 is never applied

  game->Play();
  EXPECT_TRUE(game->Playing());
  EXPECT_FALSE(menu->Playing());
  menu->Stop();  // not the one playing: the other goes on
  EXPECT_TRUE(Mix_PlayingMusic());
  game->Stop();
  EXPECT_FALSE(Mix_PlayingMusic());

  game->Play();
  game->Unload();
  EXPECT_FALSE(Mix_PlayingMusic());
  game->Play();  // loads again after an unload
  EXPECT_TRUE(Mix_PlayingMusic());
  menu->Unload();
  game->Unload();
  EXPECT_EQ(PlatformLog().Music,
            (std::vector<std::string>{"play menumusic", "play gamemusic", "stop menumusic", "stop gamemusic",
                                      "play gamemusic", "unload gamemusic", "play gamemusic",
                                      "unload menumusic", "unload gamemusic"}));
}

TEST_F(Sound, MissingModuleShowsOneBoxAndStopsTheOther) {
  TOmegaSound3D s3d;
  s3d.CreateAudioPaths();
  ASSERT_TRUE(s3d.Ready());
  TModListItem* menu = s3d.Mods.Add("menumusic", Game("1.xm"), 70);
  TModListItem* lose = s3d.Mods.Add("losemusic", Game("3.xm"), 100);
  menu->Play();
  ASSERT_TRUE(Mix_PlayingMusic());
  lose->Play();
  lose->Play();
  EXPECT_EQ(PlatformLog().Boxes.size(), 1u);
  EXPECT_FALSE(Mix_PlayingMusic());
  menu->Play();
  EXPECT_TRUE(Mix_PlayingMusic());
}

}  // namespace
