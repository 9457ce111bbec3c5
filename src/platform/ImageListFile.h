// The image-list file ("Data\data1.oil", "Data\data2.oil"): our own container of
// tiled PNG pictures by key. Pure C++ so that the packer tool and the loader share it.
//
// Layout, all integers little-endian:
//   bytes 0-3   magic "KVIL"
//   uint32      version (1)
//   uint32      picture count
//   then for each picture:
//     uint16    key length, then the key's bytes (case-sensitive, not terminated)
//     uint32    tile width, uint32 tile height, uint32 tile count
//     uint32    PNG size, then the PNG's bytes
// The PNG is a sheet of tiles laid out left to right, then top to bottom; its width is a
// multiple of the tile width and it holds at least `tile count` tiles.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct TImageListEntry {
  std::string Key;
  uint32_t TileWidth = 0, TileHeight = 0, TileCount = 0;
  std::vector<uint8_t> Png;
};

struct EImageListFormat : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses a whole file's bytes; raises EImageListFormat on a bad magic, version, a
// truncated entry, zero tile sizes or counts, or a count beyond what the bytes can hold.
std::vector<TImageListEntry> ParseImageList(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> SerializeImageList(const std::vector<TImageListEntry>& entries);
// Walks every chunk of a PNG and, when all of them lie whole within the bytes up to the
// closing IEND, gives the width and height from its header. False when the bytes are not a
// whole PNG: no signature or header, a chunk that runs past the end, or no closing IEND.
bool PngSizeIfWhole(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height);
