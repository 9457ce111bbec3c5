// Pictures and image-list files made in code, for tests that need a few pictures with
// chosen keys, tile sizes and tile counts, independent of the shipped art.
//
//   // Data/data1.oil in the current directory with a 32x32 pointer of 8 tiles and a
//   // one-tile 800x600 background:
//   kvtest::WriteImageList("Data/data1.oil", {kvtest::Picture("mousecursor", 32, 32, 8),
//                                              kvtest::Picture("mainback", 800, 600, 1)});
//
//   // A 2-tile picture, tile 0 red and tile 1 blue, both fully opaque:
//   auto p = kvtest::Picture("b_ok", 40, 20, 2, {kvtest::kRed, kvtest::kBlue});
//
//   // A picture whose opaque pixels are drawn as text rows ('#' opaque, '.' transparent):
//   auto m = kvtest::MaskPicture("fish", {"#..", ".#.", "..#"}, kvtest::kWhite);
//
// Tiles are laid out left to right in one row unless `columns` says otherwise. Load the
// bytes with TOmegaImageList::LoadFromBytes(kvtest::ImageListBytes({...})) or write them
// with WriteImageList and load the file. Pure C++: no SDL needed to make them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageListFile.h"

namespace kvtest {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};
inline constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// PNG bytes (8-bit RGBA) of a w x h picture; `pixels` holds w*h colours, row by row.
std::vector<uint8_t> Png(int w, int h, const std::vector<Rgba>& pixels);
// The PNG with one more chunk right after its header: `data` with its CRC, but
// `claimedLength` in its length field, which may differ to make a damaged picture.
std::vector<uint8_t> PngWithChunk(const std::vector<uint8_t>& png, const char type[4],
                                  const std::vector<uint8_t>& data, uint32_t claimedLength);
// PNG bytes of a w x h picture of one colour.
std::vector<uint8_t> SolidPng(int w, int h, Rgba colour);
// PNG bytes of a sheet of `count` tiles of tw x th, tile i filled with colours[i % size];
// `columns` tiles per row (0: all in one row). Without colours each tile gets its own
// opaque colour (TileColour(i)).
std::vector<uint8_t> TileSheetPng(int tw, int th, int count, const std::vector<Rgba>& colours = {},
                                  int columns = 0);
// The distinct opaque colour TileSheetPng gives tile i when no colours are passed.
Rgba TileColour(int i);

// One picture of an image list, ready for ImageListBytes / WriteImageList.
TImageListEntry Picture(const std::string& key, int tileW, int tileH, int count,
                        const std::vector<Rgba>& colours = {}, int columns = 0);
// A one-tile picture from text rows: '#' is `colour`, any other character transparent.
TImageListEntry MaskPicture(const std::string& key, const std::vector<std::string>& rows, Rgba colour);

// The image-list file's bytes for these pictures, in this order.
std::vector<uint8_t> ImageListBytes(const std::vector<TImageListEntry>& pictures);
// Writes the image-list file (creating its folder); false when it cannot be written.
bool WriteImageList(const std::string& path, const std::vector<TImageListEntry>& pictures);
// Writes raw bytes to a file (creating its folder): damaged fixtures.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace kvtest
