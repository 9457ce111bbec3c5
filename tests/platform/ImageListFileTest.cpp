#include <gtest/gtest.h>

#include "harness/TestImages.h"
#include "platform/ImageListFile.h"

namespace {

std::vector<uint8_t> OnePicture() {
  TImageListEntry e;
  e.Key = "Edit";
  e.TileWidth = 4;
  e.TileHeight = 2;
  e.TileCount = 3;
  e.Png = {1, 2, 3, 4, 5};
  return SerializeImageList({e});
}

TEST(ImageListFile, RoundTripKeepsKeysSizesAndBytes) {
  auto entries = ParseImageList(OnePicture());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Key, "Edit");
  EXPECT_EQ(entries[0].TileWidth, 4u);
  EXPECT_EQ(entries[0].TileHeight, 2u);
  EXPECT_EQ(entries[0].TileCount, 3u);
  EXPECT_EQ(entries[0].Png, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST(ImageListFile, EveryTruncationIsRefused) {
  const auto whole = OnePicture();
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
    EXPECT_THROW(ParseImageList(cut), EImageListFormat) << "cut at " << n;
  }
}

TEST(ImageListFile, BadMagicAndHugeCountsAreRefused) {
  auto bytes = OnePicture();
  bytes[0] = 'X';
  EXPECT_THROW(ParseImageList(bytes), EImageListFormat);
  bytes = OnePicture();
  bytes[8] = 0xFF;  // picture count 255 in a file that holds one
  EXPECT_THROW(ParseImageList(bytes), EImageListFormat);
}

// The decoder reads on past the end of a PNG's bytes without an error, for ever when a
// chunk claims more than is left: the loader's size check walks every chunk first.
TEST(ImageListFile, PngSizeIfWholeNeedsEveryChunkWholeUpToIend) {
  const std::vector<uint8_t> png = kvtest::SolidPng(6, 4, kvtest::kRed);
  const std::vector<uint8_t> text = {'h', 'i'};
  uint32_t w = 0, h = 0;
  for (const auto& whole : {png, kvtest::PngWithChunk(png, "tEXt", text, 2)}) {
    w = h = 0;
    EXPECT_TRUE(PngSizeIfWhole(whole, w, h));
    EXPECT_EQ(w, 6u);
    EXPECT_EQ(h, 4u);
  }
  // at(): the offsets are the test's guess at the encoder's layout, checked rather than trusted.
  auto idatTooLong = png;  // IDAT follows the header; the low byte of its length is at 36
  idatTooLong.at(36) = uint8_t(idatTooLong.at(36) + 1);
  // IEND closes the PNG with its length (0), type and CRC, the last 12 bytes.
  auto iendTooLong = png;
  iendTooLong.at(png.size() - 9) = 1;
  auto iendHuge = png;
  iendHuge.at(png.size() - 12) = 0x7f;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case damaged[] = {
      {"a chunk claiming more than is left", kvtest::PngWithChunk(png, "tEXt", text, 300)},
      {"a chunk claiming 2 GiB", kvtest::PngWithChunk(png, "bKGD", text, 0x7fffffff)},
      {"image data one byte longer than the bytes", idatTooLong},
      {"no closing IEND", {png.begin(), png.end() - 12}},
      {"cut inside IEND", {png.begin(), png.end() - 1}},
      {"IEND claiming a byte that is not there", iendTooLong},
      {"IEND claiming 2 GiB", iendHuge},
  };
  for (const Case& c : damaged) EXPECT_FALSE(PngSizeIfWhole(c.bytes, w, h)) << c.what;
}

}  // namespace
