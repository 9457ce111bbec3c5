/*
 * Builds PNG files byte by byte and wraps them as image-list entries. Colours become a pixel grid,
 * Png turns the grid into filter-prefixed rows, Zlib wraps those without compressing, and Chunk
 * frames each part with its length and checksum. The tile and mask builders end in Png, and the
 * entries they fill go through SerializeImageList before being written to disk. Nothing is shared
 * between calls except constant tables.
 */
#include "harness/TestImages.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace kvtest {

namespace {

// The CRC-32 that PNG uses, one table lookup per byte; the table is built on the first call.
// Inverting on entry and exit means an earlier result can be passed as `crc` to continue over more
// bytes.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The length field counts the data alone, but the CRC covers type and data, so `start` is taken
// after the length has been written.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBe32(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: valid for every decoder, no zlib needed.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // The test comes last so that empty input still yields one final block of length 0; a stream
  // without a final block would be invalid.
  do {
    // A stored block has a 16-bit length, so longer input is split: 70000 bytes become blocks of
    // 65535 and 4465, and only the second is marked last.
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    // The length, low byte first, is followed by its complement, which decoders check.
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes ends the stream, with b in the high half. Unlike the block
  // lengths it is stored high byte first.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::vector<uint8_t> Png(int w, int h, const std::vector<Rgba>& pixels) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  PutBe32(ihdr, uint32_t(w));
  PutBe32(ihdr, uint32_t(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  Chunk(out, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      // at() throws when `pixels` holds fewer than w*h colours; extra ones are ignored.
      const Rgba& c = pixels.at(size_t(y) * size_t(w) + size_t(x));
      raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    }
  }
  Chunk(out, "IDAT", Zlib(raw));
  Chunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> PngWithChunk(const std::vector<uint8_t>& png, const char type[4],
                                  const std::vector<uint8_t>& data, uint32_t claimedLength) {
  std::vector<uint8_t> chunk;
  Chunk(chunk, type, data);
  // Only the length is overwritten, after Chunk has computed the CRC. The CRC does not cover the
  // length, so it still matches the data and the length is the one thing that can be wrong.
  for (int i = 0; i < 4; ++i) chunk[size_t(i)] = uint8_t(claimedLength >> (24 - 8 * i));
  std::vector<uint8_t> out = png;
  // `png` must hold at least these 33 bytes, or the insert position lies past its end.
  out.insert(out.begin() + 33, chunk.begin(), chunk.end());  // signature 8, IHDR 25
  return out;
}

std::vector<uint8_t> SolidPng(int w, int h, Rgba colour) {
  return Png(w, h, std::vector<Rgba>(size_t(w) * size_t(h), colour));
}

Rgba TileColour(int i) {
  static const Rgba palette[] = {{255, 0, 0, 255},   {0, 0, 255, 255},   {0, 255, 0, 255},
                                 {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255},
                                 {128, 64, 0, 255},  {64, 0, 128, 255}};
  Rgba c = palette[i % 8];
  // Tile 8 starts as red like tile 0, but its r becomes 255 ^ 37 = 218. `i` must not be negative,
  // since it indexes the palette.
  c.r = uint8_t(c.r ^ ((i / 8) * 37));  // later rounds differ from the first eight
  return c;
}

std::vector<uint8_t> TileSheetPng(int tw, int th, int count, const std::vector<Rgba>& colours, int columns) {
  if (columns <= 0) columns = count;
  // Rounds up so that a partly filled last row gets its place: 5 tiles in 2 columns need 3 rows,
  // and the sixth place stays transparent. `count` must be positive when `columns` is left at 0,
  // as it then becomes the divisor.
  const int rows = (count + columns - 1) / columns;
  const int w = tw * columns, h = th * rows;
  std::vector<Rgba> px(size_t(w) * size_t(h), kClear);
  for (int i = 0; i < count; ++i) {
    const Rgba c = colours.empty() ? TileColour(i) : colours[size_t(i) % colours.size()];
    const int ox = (i % columns) * tw, oy = (i / columns) * th;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) px[size_t(oy + y) * size_t(w) + size_t(ox + x)] = c;
  }
  return Png(w, h, px);
}

TImageListEntry Picture(const std::string& key, int tileW, int tileH, int count,
                        const std::vector<Rgba>& colours, int columns) {
  TImageListEntry e;
  e.Key = key;
  e.TileWidth = uint32_t(tileW);
  e.TileHeight = uint32_t(tileH);
  e.TileCount = uint32_t(count);
  e.Png = TileSheetPng(tileW, tileH, count, colours, columns);
  return e;
}

// The longest row sets the width; shorter rows are transparent from their end to the right edge.
TImageListEntry MaskPicture(const std::string& key, const std::vector<std::string>& rows, Rgba colour) {
  const int h = int(rows.size());
  int w = 0;
  for (const auto& r : rows) w = std::max(w, int(r.size()));
  std::vector<Rgba> px(size_t(w) * size_t(h), kClear);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < int(rows[size_t(y)].size()); ++x)
      if (rows[size_t(y)][size_t(x)] == '#') px[size_t(y) * size_t(w) + size_t(x)] = colour;
  TImageListEntry e;
  e.Key = key;
  e.TileWidth = uint32_t(w);
  e.TileHeight = uint32_t(h);
  e.TileCount = 1;
  e.Png = Png(w, h, px);
  return e;
}

std::vector<uint8_t> ImageListBytes(const std::vector<TImageListEntry>& pictures) {
  return SerializeImageList(pictures);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // An error here is not examined: if the folder is missing, opening the file fails and the
  // stream's state reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

bool WriteImageList(const std::string& path, const std::vector<TImageListEntry>& pictures) {
  return WriteBytes(path, ImageListBytes(pictures));
}

}  // namespace kvtest
