/*
 * Turns the bytes of an image list into entries and back, and reads a PNG's size without decoding
 * it. Parsing goes through a cursor that checks the bytes left before each read, so a short file
 * ends in EImageListFormat and not in a read past the buffer. The serializer writes the same
 * fields in the same order, so a layout change must be made in both. Neither looks inside the PNG
 * bytes; PngSizeIfWhole does that separately.
 */
#include "platform/ImageListFile.h"

#include <cstring>

namespace {

constexpr char kMagic[4] = {'K', 'V', 'I', 'L'};
constexpr uint32_t kVersion = 1;

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  // Cannot wrap below zero: pos_ moves only after Need has found enough bytes.
  size_t Left() const { return b_.size() - pos_; }
  void Need(size_t n, const char* what) const {
    if (Left() < n) throw EImageListFormat(std::string("image list truncated in ") + what);
  }
  uint32_t U32(const char* what) {
    Need(4, what);
    uint32_t v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                 uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  uint16_t U16(const char* what) {
    Need(2, what);
    uint16_t v = uint16_t(b_[pos_] | b_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  void Bytes(void* out, size_t n, const char* what) {
    Need(n, what);
    // An empty vector may give a null data pointer, which memcpy must not get even for zero bytes.
    if (n) std::memcpy(out, b_.data() + pos_, n);
    pos_ += n;
  }

 private:
  // Held by reference, so the bytes must outlive the reader.
  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<TImageListEntry> ParseImageList(const std::vector<uint8_t>& bytes) {
  Reader r(bytes);
  char magic[4];
  r.Bytes(magic, 4, "the header");
  if (std::memcmp(magic, kMagic, 4) != 0) throw EImageListFormat("not an image list (bad magic)");
  if (r.U32("the header") != kVersion) throw EImageListFormat("unknown image list version");
  const uint32_t count = r.U32("the header");
  // Every entry takes at least 18 bytes: a count beyond that is damage, not a big file.
  if (count > r.Left() / 18) throw EImageListFormat("picture count exceeds the file");
  std::vector<TImageListEntry> entries;
  // The count has been checked by now, so a damaged one cannot reserve huge memory: with 40 bytes
  // left, 40 / 18 = 2 and a count of 3 is refused.
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    TImageListEntry e;
    const uint16_t keyLen = r.U16("a key");
    e.Key.resize(keyLen);
    r.Bytes(e.Key.data(), keyLen, "a key");
    e.TileWidth = r.U32("a tile size");
    e.TileHeight = r.U32("a tile size");
    e.TileCount = r.U32("a tile count");
    if (e.TileWidth == 0 || e.TileHeight == 0 || e.TileCount == 0)
      throw EImageListFormat("picture \"" + e.Key + "\" has an empty tile size or count");
    if (e.TileWidth > 8192 || e.TileHeight > 8192 || e.TileCount > 4096)
      throw EImageListFormat("picture \"" + e.Key + "\" has an impossible tile size or count");
    const uint32_t pngSize = r.U32("a picture size");
    // Checked before the resize, or a damaged size could allocate up to 4 GiB before the read
    // fails.
    r.Need(pngSize, "picture data");
    e.Png.resize(pngSize);
    r.Bytes(e.Png.data(), pngSize, "picture data");
    entries.push_back(std::move(e));
  }
  // Bytes after the last picture are ignored.
  return entries;
}

std::vector<uint8_t> SerializeImageList(const std::vector<TImageListEntry>& entries) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, kVersion);
  PutU32(out, uint32_t(entries.size()));
  for (const auto& e : entries) {
    out.push_back(uint8_t(e.Key.size()));
    out.push_back(uint8_t(e.Key.size() >> 8));
    out.insert(out.end(), e.Key.begin(), e.Key.end());
    PutU32(out, e.TileWidth);
    PutU32(out, e.TileHeight);
    PutU32(out, e.TileCount);
    PutU32(out, uint32_t(e.Png.size()));
    out.insert(out.end(), e.Png.begin(), e.Png.end());
  }
  return out;
}

// On false, width and height keep the caller's values.
bool PngSizeIfWhole(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // 24 bytes cover the signature (8), the first chunk's length and type (8), and the width and
  // height (8) read at 16 and 20 below.
  if (png.size() < 24 || std::memcmp(png.data(), sig, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
    return false;
  // PNG integers are big-endian, unlike those of the list around them.
  auto be = [&](size_t at) {
    return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
           uint32_t(png[at + 3]);
  };
  // Past the end of its bytes the decoder gets no error, only the data it read last once
  // more: a chunk claiming more bytes than are left would be skipped over and over, for
  // ever. So every chunk must lie whole within the bytes, up to the closing IEND.
  for (size_t at = 8;;) {
    // A chunk has 12 bytes besides its data: length, type and checksum. The checksum is not
    // verified.
    if (png.size() - at < 12) return false;
    const uint32_t length = be(at);
    if (length > png.size() - at - 12) return false;
    if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) break;
    // A header chunk with 13 data bytes moves at from 8 to 33. The length check above keeps at
    // within the size, so the subtractions cannot wrap.
    at += 12 + size_t(length);
  }
  width = be(16);
  height = be(20);
  return true;
}
