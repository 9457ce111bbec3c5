/*
 * Builds image list entries from a text manifest and a folder of rendered PNG sheets.
 * ParseManifest checks the text line by line, PackPictures loads one sheet per line, and
 * CheckSheetSize compares its pixel size with what the line's tiles need. Entries keep the
 * manifest's order. The first fault throws an EPackError naming the picture or manifest line, so
 * callers get a complete result or none.
 */
#include "OilPack.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// Sizes beyond these are refused by the image-list reader, so refuse them here first.
constexpr uint32_t kMaxTileSide = 8192;
constexpr uint32_t kMaxTiles = 4096;

// Accepts digits only, so signs are refused, and at most six of them, so v stays below 1000000 and
// cannot overflow. out is written only on success.
bool ParseCount(const std::string& word, uint32_t& out) {
  if (word.empty() || word.size() > 6) return false;
  uint32_t v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint32_t(c - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::vector<TManifestLine> ParseManifest(const std::string& text, const std::string& name) {
  std::vector<TManifestLine> lines;
  std::set<std::string> keys;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    std::vector<std::string> w{std::istream_iterator<std::string>(words),
                               std::istream_iterator<std::string>()};
    // A # starts a comment only at the head of the first word; later in the line it is ordinary
    // text.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string where = name + ":" + std::to_string(number) + ": ";
    if (w.size() < 5 || w.size() > 6)
      throw EPackError(where +
                       "expected \"key tile_width tile_height tile_count source.svg [columns]\", got " +
                       std::to_string(w.size()) + " fields");
    TManifestLine line;
    line.Key = w[0];
    line.Source = w[4];
    line.LineNumber = number;
    const std::string pic = "picture \"" + line.Key + "\": ";
    if (!ParseCount(w[1], line.TileWidth) || !ParseCount(w[2], line.TileHeight) ||
        !ParseCount(w[3], line.TileCount))
      throw EPackError(where + pic + "tile width, height and count must be whole numbers");
    // Without a sixth field the tiles form a single row.
    line.Columns = line.TileCount;
    if (w.size() == 6 && !ParseCount(w[5], line.Columns))
      throw EPackError(where + pic + "columns must be a whole number");
    if (line.TileWidth == 0 || line.TileHeight == 0 || line.TileCount == 0 || line.Columns == 0)
      throw EPackError(where + pic + "tile width, height, count and columns must be above 0");
    if (line.TileWidth > kMaxTileSide || line.TileHeight > kMaxTileSide || line.TileCount > kMaxTiles)
      throw EPackError(where + pic + "tile size or count too large");
    // w[5] exists whenever this test is true: with five fields Columns equals TileCount, so only a
    // given column count can be larger.
    if (line.Columns > line.TileCount)
      throw EPackError(where + pic + "more columns (" + w[5] + ") than tiles (" + w[3] + ")");
    if (line.Key.size() > 0xFFFF) throw EPackError(where + "key too long");
    // insert reports false for a key already present. PackPictures finds sheets by key, so two
    // equal keys would load the same file.
    if (!keys.insert(line.Key).second) throw EPackError(where + pic + "key given twice");
    lines.push_back(line);
  }
  return lines;
}

void CheckSheetSize(const TManifestLine& line, const std::vector<uint8_t>& png) {
  uint32_t w = 0, h = 0;
  // w and h are filled by this call, so the size test must come after it.
  if (!PngSizeIfWhole(png, w, h))
    throw EPackError("picture \"" + line.Key + "\": the rendered sheet is not a PNG");
  if (w != line.SheetWidth() || h != line.SheetHeight())
    throw EPackError("picture \"" + line.Key + "\": sheet is " + std::to_string(w) + "x" + std::to_string(h) +
                     ", but " + std::to_string(line.TileCount) + " tiles of " +
                     std::to_string(line.TileWidth) + "x" + std::to_string(line.TileHeight) + " in " +
                     std::to_string(line.Columns) + " columns need " + std::to_string(line.SheetWidth()) +
                     "x" + std::to_string(line.SheetHeight()));
}

std::vector<TImageListEntry> PackPictures(const std::vector<TManifestLine>& lines,
                                          const std::string& pngDir) {
  std::vector<TImageListEntry> entries;
  entries.reserve(lines.size());
  for (const auto& line : lines) {
    // The sheet is found by the key, not by the manifest's source field.
    const std::string path = pngDir + "/" + line.Key + ".png";
    std::ifstream f(path, std::ios::binary);
    if (!f) throw EPackError("picture \"" + line.Key + "\": cannot read " + path);
    TImageListEntry e;
    e.Png.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    CheckSheetSize(line, e.Png);
    e.Key = line.Key;
    e.TileWidth = line.TileWidth;
    e.TileHeight = line.TileHeight;
    e.TileCount = line.TileCount;
    // Moved, so the PNG bytes need not be copied again.
    entries.push_back(std::move(e));
  }
  return entries;
}
