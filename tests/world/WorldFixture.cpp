/*
 * Gives each test a new form with its pictures loaded and the globals reset, and lets it build
 * level files from 128-byte records, place a diver and step the engine. SetUp has to run first,
 * since the other WorldTest helpers that touch sprites reach them through the form it makes.
 * TLevelBytes gathers the records in call order, and WriteLevel puts them on disk for the loader.
 */
#include "WorldFixture.h"

#include <cstring>
#include <fstream>

#include "harness/Fixture.h"
#include "harness/TestImages.h"

namespace kvworld {

const std::vector<uint8_t>& GameListBytes() {
  static const std::vector<uint8_t> bytes = kvtest::ImageListBytes(kvfix::GamePictures());
  return bytes;
}

TLevelBytes& TLevelBytes::Header(int32_t lastCol, int32_t lastRow, int32_t startX, int32_t startY,
                                 int32_t cellW, int32_t cellH) {
  Record({lastCol, lastRow});
  Record({cellW + 7, cellH + 7});  // record 2's size must be ignored
  return Record({startX, startY, 111, 222, cellW, cellH});
}

TLevelBytes& TLevelBytes::Record(std::vector<int32_t> values) {
  uint8_t rec[128] = {};
  // Low byte first: 300 is stored as 2C 01 00 00. Values after the 32nd do not fit the record and
  // are dropped.
  for (size_t i = 0; i < values.size() && i < 32; ++i) {
    const auto u = static_cast<uint32_t>(values[i]);
    for (int b = 0; b < 4; ++b) rec[4 * i + b] = static_cast<uint8_t>(u >> (8 * b));
  }
  // Bytes beyond the used ones carry noise: the reader must not look at them.
  for (size_t i = 4 * values.size(); i < 128; ++i) rec[i] = static_cast<uint8_t>(0xA5 ^ i);
  bytes_.insert(bytes_.end(), rec, rec + 128);
  return *this;
}

TLevelBytes& TLevelBytes::Cells(int count, int32_t code) {
  for (int i = 0; i < count; ++i) Record({code});
  return *this;
}

TLevelBytes& TLevelBytes::Fish(const TFishRecord& rec) {
  uint8_t b[128];
  EncodeFishRecord(rec, b);
  bytes_.insert(bytes_.end(), b, b + 128);
  return *this;
}

TLevelBytes& TLevelBytes::Raw(const std::vector<uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

void WorldTest::SetUp() {
  ResetGlobals();
  SetRandSeed(4242);
  FishCount = 0;
  FishTable = {};
  PlatformLog() = TPlatformLog{};
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
  ASSERT_TRUE(form_->GameImageList.LoadFromBytes(GameListBytes()));
}

void WorldTest::TearDown() {
  form_.reset();
  Form1 = nullptr;
}

void WorldTest::ReplaceGamePictures(const std::vector<TImageListEntry>& pictures) {
  // Sprites point at pictures of the list, so they go before it is reloaded, and the form must
  // forget the diver removed with them.
  form_->OmegaSprite1.Clear();
  form_->Player = nullptr;
  ASSERT_TRUE(form_->GameImageList.LoadFromBytes(kvtest::ImageListBytes(pictures)));
}

TPlayer* WorldTest::MakePlayer(double x, double y) {
  form_->Player = new TPlayer(Engine(), x, y);
  return form_->Player;
}

int WorldTest::CountNamed(const std::string& name) const {
  int n = 0;
  for (int i = 0; i < form_->OmegaSprite1.Count(); ++i) {
    TSprite* s = form_->OmegaSprite1.Items(i);
    if (s->Name == name && !s->IsDead()) ++n;
  }
  return n;
}

void WorldTest::Frame(int n) {
  for (int i = 0; i < n; ++i) {
    // The dead pass comes first, so a sprite that dies in a move stays in the list until the next
    // frame; CountNamed skips it meanwhile.
    form_->OmegaSprite1.Dead();
    form_->OmegaSprite1.Move(0);
  }
}

std::string WorldTest::WriteLevel(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = dir_ + "/" + name;
  // The temporary stream closes at the end of this statement, so the file is written out before
  // the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace kvworld
