#include <gtest/gtest.h>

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

}  // namespace
