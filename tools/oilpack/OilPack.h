// The picture packer's core: reads a folder's manifest and packs its rendered sheets
// into one image list. Kept apart from main() so that tests can drive it directly.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ImageListFile.h"

// One picture of a manifest: "key tile_width tile_height tile_count source.svg [columns]".
struct TManifestLine {
  std::string Key;
  uint32_t TileWidth = 0, TileHeight = 0, TileCount = 0, Columns = 0;
  std::string Source;
  int LineNumber = 0;

  uint32_t Rows() const { return (TileCount + Columns - 1) / Columns; }
  uint32_t SheetWidth() const { return Columns * TileWidth; }
  uint32_t SheetHeight() const { return Rows() * TileHeight; }
};

struct EPackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses a manifest's text; `name` prefixes every message ("manifest.txt:12: ...").
// Refuses a malformed line, a zero or absurd size, and a key given twice.
std::vector<TManifestLine> ParseManifest(const std::string& text, const std::string& name);

// Checks that a sheet's pixel size is exactly what the line promises.
void CheckSheetSize(const TManifestLine& line, const std::vector<uint8_t>& png);

// Reads pngDir/<key>.png for every line, checks each, and returns the entries in manifest order.
std::vector<TImageListEntry> PackPictures(const std::vector<TManifestLine>& lines, const std::string& pngDir);
