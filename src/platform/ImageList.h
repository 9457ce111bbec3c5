// Image lists: pictures by key, drawn tile by tile onto the current screen.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TImageListItem {
 public:
  TImageListItem();
  ~TImageListItem();
  TImageListItem(const TImageListItem&) = delete;
  TImageListItem& operator=(const TImageListItem&) = delete;

  std::string Name;
  int TileWidth() const { return tileWidth_; }
  int TileHeight() const { return tileHeight_; }
  int PatternCount() const { return patternCount_; }

  // Draws tile `pattern` (clamped to 0..PatternCount-1) with its unscaled top-left at (x, y).
  // The rotation centre (cx, cy) is a fraction of the tile (0.5, 0.5 = the middle); rotation
  // (degrees, clockwise on screen) and scale are about that point. Colour tints the tile;
  // additive blends by adding. Blend mode 0 is alpha blending.
  void DrawEx(float x, float y, float angle, float cx, float cy, float scaleX, float scaleY, uint8_t r,
              uint8_t g, uint8_t b, uint8_t a, bool additive, int pattern, int blendMode = 0,
              bool mirrorX = false);
  // The screens' direct draw: integer top-left, unscaled, unrotated, opaque, untinted.
  void Draw(int x, int y, int pattern);

  // True where the tile's pixel (px, py) is not fully transparent; false outside the tile.
  bool Opaque(int pattern, int px, int py) const;

  // Loader interface (ImageList.cpp).
  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  friend class TOmegaImageList;
  int tileWidth_ = 0, tileHeight_ = 0, patternCount_ = 0;
  std::unique_ptr<Impl> impl_;
};

class TOmegaImageList {
 public:
  TOmegaImageList();
  ~TOmegaImageList();
  TOmegaImageList(const TOmegaImageList&) = delete;
  TOmegaImageList& operator=(const TOmegaImageList&) = delete;

  // Reads the file (a game path such as "Data\data1.oil"). A file that cannot be opened
  // shows "Cannot be loaded - file error or file crypted!", one whose content is damaged
  // "The stream could not be loaded, either it is corrupt or encrypted!", each in a box
  // titled "Error!"; the list is then empty. Never throws.
  bool LoadFromFile(const std::string& gamePath);
  // The same from bytes already in memory (tests, fuzzing); shows the damaged-stream box.
  // A list whose pictures would decode to more than `maxPixels` in all is damaged too; it is
  // refused from the pictures' headers, before any of them is decoded.
  bool LoadFromBytes(const std::vector<uint8_t>& bytes, uint64_t maxPixels = kMaxListPixels);

  // All pictures of a list are held decoded, 4 bytes a pixel (and once more as textures).
  // The shipped lists decode to 5.8 and 1.9 million pixels (22 and 7 MiB): 64 Mi pixels
  // (256 MiB) leaves room for much larger art, yet keeps a list of many big but valid
  // pictures from taking gigabytes.
  static constexpr uint64_t kMaxListPixels = 64ull << 20;

  // Makes the textures on the current screen; needs the device (TOmegaScreen::Initialize).
  void CreateTextures();

  // Exact, case-sensitive key; nullptr when the list has no such picture.
  TImageListItem* Find(const std::string& key) const;
  int Count() const { return static_cast<int>(items_.size()); }
  TImageListItem* Items(int i) const { return items_.at(i).get(); }

  void BeginDraw() {}
  void EndDraw() {}

 private:
  std::vector<std::unique_ptr<TImageListItem>> items_;
};
