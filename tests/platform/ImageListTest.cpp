// Loading image lists: the pictures of a good file, and every kind of damage reported
// with its own message and an empty list.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/TempDir.h"
#include "harness/TestImages.h"
#include "platform/Dialogs.h"
#include "platform/ImageList.h"
#include "platform/Log.h"

namespace {

const char* const kFileError = "Cannot be loaded - file error or file crypted!";
// The component's own words, as the box breaks them to fit the window.
const std::string kStreamError =
    BoxLines("The stream could not be loaded, either it is corrupt or encrypted!");

std::vector<TImageListEntry> GoodPictures() {
  return {kvtest::Picture("b_ok", 8, 4, 3, {}, 2),  // 2 columns: tiles 0 1 / 2
          kvtest::MaskPicture("dot", {"..", ".#"}, kvtest::kWhite)};
}

TEST(ImageList, GoodFileGivesPicturesByExactKey) {
  PlatformLog().Clear();
  const kvtest::TTempDir dir("kv_imagelist");
  const std::string path = (dir / "good.oil").string();
  ASSERT_TRUE(kvtest::WriteImageList(path, GoodPictures()));
  TOmegaImageList list;
  ASSERT_TRUE(list.LoadFromFile(path));
  EXPECT_TRUE(PlatformLog().Boxes.empty());
  ASSERT_EQ(list.Count(), 2);
  TImageListItem* ok = list.Find("b_ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->TileWidth(), 8);
  EXPECT_EQ(ok->TileHeight(), 4);
  EXPECT_EQ(ok->PatternCount(), 3);
  EXPECT_EQ(list.Find("B_ok"), nullptr);
  EXPECT_EQ(list.Find("b_o"), nullptr);
  TImageListItem* dot = list.Find("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_FALSE(dot->Opaque(0, 0, 0));
  EXPECT_TRUE(dot->Opaque(0, 1, 1));
  EXPECT_TRUE(dot->Opaque(7, 1, 1)) << "patterns clamp as in drawing";
  EXPECT_FALSE(dot->Opaque(0, 2, 1)) << "outside the tile";
  EXPECT_FALSE(dot->Opaque(0, -1, 0));
  // The sheet's third tile sits in its second row; its last pixel is opaque.
  EXPECT_TRUE(ok->Opaque(2, 7, 3));
}

TEST(ImageList, DamageIsReportedAndLeavesTheListEmpty) {
  const auto good = kvtest::ImageListBytes(GoodPictures());
  auto badPng = GoodPictures();
  badPng[0].Png.resize(40);  // header intact, image data cut off
  auto tooFew = GoodPictures();
  tooFew[0].TileCount = 5;  // the 16x8 sheet holds four 8x4 tiles
  auto notPng = GoodPictures();
  notPng[1].Png = std::vector<uint8_t>(64, 'x');
  auto noEnd = GoodPictures();
  noEnd[1].Png.resize(noEnd[1].Png.size() - 12);  // the image data whole, IEND gone
  auto chunkPastEnd = GoodPictures();
  chunkPastEnd[1].Png = kvtest::PngWithChunk(chunkPastEnd[1].Png, "bKGD", {0, 0, 0, 0, 0, 0}, 300);
  auto iendPastEnd = GoodPictures();
  iendPastEnd[1].Png[iendPastEnd[1].Png.size() - 9] = 4;  // IEND's length: 4 bytes that are not there

  struct Case {
    const char* what;
    std::string file;  // written with `bytes` unless it is the missing file
    std::vector<uint8_t> bytes;
    std::string message;
  };
  const kvtest::TTempDir temp("kv_imagelist");
  const std::string dir = temp.String();
  const Case cases[] = {
      {"missing file", dir + "/none.oil", {}, kFileError},
      {"a folder, not a file", dir, {}, kFileError},
      {"empty file", dir + "/empty.oil", std::vector<uint8_t>{}, kStreamError},
      {"truncated", dir + "/cut.oil", {good.begin(), good.begin() + long(good.size() / 2)}, kStreamError},
      {"garbage", dir + "/junk.oil", std::vector<uint8_t>(300, 0xA5), kStreamError},
      {"a picture that does not decode", dir + "/badpng.oil", kvtest::ImageListBytes(badPng), kStreamError},
      {"not a PNG at all", dir + "/notpng.oil", kvtest::ImageListBytes(notPng), kStreamError},
      {"a PNG without its closing chunk", dir + "/noend.oil", kvtest::ImageListBytes(noEnd), kStreamError},
      // The decoder would read past the picture's bytes for ever.
      {"a chunk longer than the PNG", dir + "/pastend.oil", kvtest::ImageListBytes(chunkPastEnd),
       kStreamError},
      {"a closing chunk longer than the PNG", dir + "/iendpastend.oil", kvtest::ImageListBytes(iendPastEnd),
       kStreamError},
      {"sheet too small for its tiles", dir + "/few.oil", kvtest::ImageListBytes(tooFew), kStreamError},
  };
  for (const auto& c : cases) {
    if (c.message == kStreamError) {
      ASSERT_TRUE(kvtest::WriteBytes(c.file, c.bytes)) << c.what;
    }
    TOmegaImageList list;
    ASSERT_TRUE(list.LoadFromBytes(good));  // a failed load empties a list that had pictures
    PlatformLog().Clear();
    EXPECT_FALSE(list.LoadFromFile(c.file)) << c.what;
    EXPECT_EQ(list.Count(), 0) << c.what;
    EXPECT_EQ(list.Find("b_ok"), nullptr) << c.what;
    ASSERT_EQ(PlatformLog().Boxes.size(), 1u) << c.what;
    EXPECT_EQ(PlatformLog().Boxes[0].Title, "Error!") << c.what;
    EXPECT_EQ(PlatformLog().Boxes[0].Text, c.message) << c.what;
  }
}

TEST(ImageList, GamePathsUseBackslashes) {
  PlatformLog().Clear();
  const kvtest::TTempDir dir("kv_imagelist");
  ASSERT_TRUE(kvtest::WriteImageList((dir / "Data/data1.oil").string(), GoodPictures()));
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  TOmegaImageList list;
  const bool loaded = list.LoadFromFile("Data\\data1.oil");
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(list.Count(), 2);
}

// Every picture of a list is held decoded: a list larger than its cap in all is damaged,
// though each of its pictures would be fine alone.
TEST(ImageList, ListOverItsPixelCapIsRefused) {
  const auto good = kvtest::ImageListBytes(GoodPictures());
  // Sheets of 20 x 10, 30 x 5 and 4 x 1 pixels: 354 in all.
  const auto three = kvtest::ImageListBytes(
      {kvtest::Picture("a", 10, 10, 2), kvtest::Picture("b", 6, 5, 5), kvtest::Picture("c", 1, 1, 4)});
  struct Case {
    uint64_t cap;
    bool loads;
  };
  const Case cases[] = {
      {354, true}, {TOmegaImageList::kMaxListPixels, true}, {353, false}, {200, false}, {0, false}};
  for (const Case& c : cases) {
    TOmegaImageList list;
    ASSERT_TRUE(list.LoadFromBytes(good));
    PlatformLog().Clear();
    EXPECT_EQ(list.LoadFromBytes(three, c.cap), c.loads) << c.cap;
    EXPECT_EQ(list.Count(), c.loads ? 3 : 0) << c.cap;
    EXPECT_EQ(list.Find("b_ok"), nullptr) << c.cap;
    if (c.loads) {
      EXPECT_TRUE(PlatformLog().Boxes.empty()) << c.cap;
    } else {
      ASSERT_EQ(PlatformLog().Boxes.size(), 1u) << c.cap;
      EXPECT_EQ(PlatformLog().Boxes[0].Title, "Error!");
      EXPECT_EQ(PlatformLog().Boxes[0].Text, kStreamError);
    }
  }
}

// A list's size is read from its pictures' headers, so a list too large in all is refused
// before the decoder sees any of it. Here the headers claim 16384 x 4096 (the most a picture
// may be) over a 1 x 1 body: the decoder refuses such a picture at once, and says so in SDL's
// error text, which tells whether it was reached.
TEST(ImageList, ListOverTheCapIsRefusedBeforeAnyDecoding) {
  // Boxes recorded, not shown: showing one could leave an error text of its own.
  struct TBoxesRecordedOnly {
    const bool was = PlatformLog().Headless;
    TBoxesRecordedOnly() { PlatformLog().Headless = true; }
    ~TBoxesRecordedOnly() { PlatformLog().Headless = was; }
  } recordedOnly;
  TImageListEntry claim = kvtest::Picture("big", 1, 1, 1);
  const uint8_t size[8] = {0, 0, 0x40, 0, 0, 0, 0x10, 0};  // width, height in the header
  std::copy(size, size + 8, claim.Png.begin() + 16);
  for (int pictures : {1, 8}) {  // 64 Mi pixels, the cap itself; 512 Mi
    std::vector<TImageListEntry> entries(size_t(pictures), claim);
    for (int i = 0; i < pictures; ++i) entries[size_t(i)].Key += std::to_string(i);
    TOmegaImageList list;
    PlatformLog().Clear();
    SDL_ClearError();
    EXPECT_FALSE(list.LoadFromBytes(kvtest::ImageListBytes(entries))) << pictures;
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(PlatformLog().Boxes.size(), 1u) << pictures;
    EXPECT_EQ(PlatformLog().Boxes[0].Text, kStreamError);
    const bool decoderReached = SDL_GetError()[0] != '\0';
    EXPECT_EQ(decoderReached, pictures == 1) << pictures << " pictures: " << SDL_GetError();
  }
}

}  // namespace
