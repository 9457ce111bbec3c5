// A bare form for world tests: no window, no start-up, just the game pictures of the
// fixture list, the sprite engine and the shared values, with a fixed random seed.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "harness/TempDir.h"
#include "platform/ImageListFile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shell/Form.h"
#include "world/GameClasses.h"

namespace kvworld {

// The fixture's game image list as bytes, made once per test program.
const std::vector<uint8_t>& GameListBytes();

// Level file bytes, record by record (128 bytes each, little-endian).
class TLevelBytes {
 public:
  // Records 1 to 3: grid, cell size (record 2, which record 3 overrides), start and cell size.
  TLevelBytes& Header(int32_t lastCol, int32_t lastRow, int32_t startX, int32_t startY, int32_t cellW,
                      int32_t cellH);
  TLevelBytes& Record(std::vector<int32_t> values);  // int32 values from byte 0, rest zero
  TLevelBytes& Cells(int count, int32_t code);       // `count` one-code records
  TLevelBytes& Fish(const TFishRecord& rec);
  TLevelBytes& Raw(const std::vector<uint8_t>& bytes);
  size_t RecordCount() const { return bytes_.size() / 128; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TForm1& F() { return *form_; }
  TOmegaSprite* Engine() { return &form_->OmegaSprite1; }
  // Replaces the game pictures; the sprites made so far (which point at the old ones) go first.
  void ReplaceGamePictures(const std::vector<TImageListEntry>& pictures);
  // A diver centred on (x, y), kept in Form1->Player as play does.
  TPlayer* MakePlayer(double x, double y);
  // Sprites of the engine named `name` (dead ones excluded).
  int CountNamed(const std::string& name) const;
  template <class T>
  int CountOf() const {
    int n = 0;
    for (int i = 0; i < form_->OmegaSprite1.Count(); ++i)
      if (auto* s = dynamic_cast<T*>(form_->OmegaSprite1.Items(i)); s && !s->IsDead()) ++n;
    return n;
  }
  template <class T>
  T* FirstOf() const {
    for (int i = 0; i < form_->OmegaSprite1.Count(); ++i)
      if (auto* s = dynamic_cast<T*>(form_->OmegaSprite1.Items(i)); s && !s->IsDead()) return s;
    return nullptr;
  }
  // One frame of play's sprite passes: dead pass, then move pass.
  void Frame(int n = 1);
  // Writes bytes to a file in the test's own folder; answers the game-style name.
  std::string WriteLevel(const std::string& name, const std::vector<uint8_t>& bytes);

  std::unique_ptr<TForm1> form_;
  kvtest::TTempDir tmp_{"kv_world"};
  std::string dir_ = tmp_.String();
};

}  // namespace kvworld
