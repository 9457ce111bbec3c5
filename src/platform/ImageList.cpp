#include "platform/ImageList.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ImageListFile.h"
#include "platform/SdlInternal.h"

namespace {

const char* const kFileError = "Cannot be loaded - file error or file crypted!";
// The component's own words; the box shows them in lines that fit the window.
const char* const kStreamError = "The stream could not be loaded, either it is corrupt or encrypted!";

// Larger sheets are damage, not art: refusing them before decoding keeps a hostile file
// from making the decoder allocate gigabytes.
constexpr uint32_t kMaxSheetSide = 16384;
constexpr uint64_t kMaxSheetPixels = 64ull << 20;

}  // namespace

struct TImageListItem::Impl {
  std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> sheet;  // RGBA32, kept for the pixel test
  int columns = 1;
  sdl::ScreenTexture texture;
};

TImageListItem::TImageListItem() : impl_(std::make_unique<Impl>()) {}
TImageListItem::~TImageListItem() = default;

void TImageListItem::DrawEx(float x, float y, float angle, float cx, float cy, float scaleX, float scaleY,
                            uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool additive, int pattern,
                            int blendMode, bool mirrorX) {
  if (patternCount_ <= 0) return;
  SDL_Renderer* ren = sdl::CurrentRenderer();
  if (!ren) return;
  SDL_Texture* tex = impl_->texture.Get(impl_->sheet.get());
  if (!tex) return;
  // A pattern beyond the picture shows its last tile, a negative one its first: screens
  // rely on this to draw a one-tile picture with pattern 1.
  const int p = std::clamp(pattern, 0, patternCount_ - 1);
  const SDL_Rect src{(p % impl_->columns) * tileWidth_, (p / impl_->columns) * tileHeight_, tileWidth_,
                     tileHeight_};
  int flip = mirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  float w = tileWidth_ * scaleX, h = tileHeight_ * scaleY;
  if (w < 0) {
    w = -w;
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (h < 0) {
    h = -h;
    flip ^= SDL_FLIP_VERTICAL;
  }
  // The centre point (x + cx * tile width, y + cy * tile height) stays where it is: the
  // tile is scaled and turned about it.
  const float px = x + cx * tileWidth_, py = y + cy * tileHeight_;
  const SDL_FRect dst{px - cx * w, py - cy * h, w, h};
  SDL_SetTextureColorMod(tex, r, g, b);
  SDL_SetTextureAlphaMod(tex, a);
  (void)blendMode;  // 0, alpha blending, is the only mode the game asks for besides additive
  SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(ren, tex, &src, &dst);
  } else {
    const SDL_FPoint centre{cx * w, cy * h};
    SDL_RenderCopyExF(ren, tex, &src, &dst, angle, &centre, SDL_RendererFlip(flip));
  }
}

void TImageListItem::Draw(int x, int y, int pattern) {
  DrawEx(float(x), float(y), 0, 0, 0, 1, 1, 255, 255, 255, 255, false, pattern);
}

bool TImageListItem::Opaque(int pattern, int px, int py) const {
  SDL_Surface* s = impl_->sheet.get();
  if (!s || patternCount_ <= 0 || px < 0 || py < 0 || px >= tileWidth_ || py >= tileHeight_) return false;
  const int p = std::clamp(pattern, 0, patternCount_ - 1);
  const int sx = (p % impl_->columns) * tileWidth_ + px, sy = (p / impl_->columns) * tileHeight_ + py;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(sy) * size_t(s->pitch);
  // RGBA32 is R, G, B, A in memory order on every host.
  return row[size_t(sx) * 4 + 3] != 0;
}

TOmegaImageList::TOmegaImageList() = default;
TOmegaImageList::~TOmegaImageList() = default;

bool TOmegaImageList::LoadFromFile(const std::string& gamePath) {
  items_.clear();
  std::vector<uint8_t> bytes;
  bool readable = false;
  if (FILE* f = std::fopen(HostPath(gamePath).c_str(), "rb")) {
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    readable = !std::ferror(f);
    std::fclose(f);
  }
  if (!readable) {
    ShowMessageBox("Error!", kFileError);
    return false;
  }
  return LoadFromBytes(bytes);
}

bool TOmegaImageList::LoadFromBytes(const std::vector<uint8_t>& bytes, uint64_t maxPixels) {
  items_.clear();
  std::vector<std::unique_ptr<TImageListItem>> items;
  try {
    const auto entries = ParseImageList(bytes);
    // Every picture's size from its header first: a list too large in all is refused
    // before any of it takes memory.
    uint64_t listPixels = 0;
    for (const auto& e : entries) {
      uint32_t w = 0, h = 0;
      if (!PngSizeIfWhole(e.Png, w, h) || w == 0 || h == 0 || w > kMaxSheetSide || h > kMaxSheetSide ||
          uint64_t(w) * h > kMaxSheetPixels)
        throw EImageListFormat("picture \"" + e.Key + "\" is not a usable PNG");
      if (e.Png.size() > size_t(INT_MAX)) throw EImageListFormat("picture \"" + e.Key + "\" is too large");
      listPixels += uint64_t(w) * h;
      if (listPixels > maxPixels)
        throw EImageListFormat("the pictures up to \"" + e.Key + "\" decode to more than the list may hold");
    }
    items.reserve(entries.size());
    for (const auto& e : entries) {
      SDL_RWops* rw = SDL_RWFromConstMem(e.Png.data(), int(e.Png.size()));
      std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> decoded(rw ? IMG_LoadTyped_RW(rw, 1, "PNG")
                                                                   : nullptr);
      if (!decoded) throw EImageListFormat("picture \"" + e.Key + "\" does not decode");
      std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> sheet(
          SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
      if (!sheet) throw EImageListFormat("picture \"" + e.Key + "\" cannot be converted");
      const int columns = sheet->w / int(e.TileWidth), rows = sheet->h / int(e.TileHeight);
      if (uint64_t(columns) * uint64_t(rows) < e.TileCount)
        throw EImageListFormat("picture \"" + e.Key + "\" holds fewer tiles than it claims");
      auto item = std::make_unique<TImageListItem>();
      item->Name = e.Key;
      item->tileWidth_ = int(e.TileWidth);
      item->tileHeight_ = int(e.TileHeight);
      item->patternCount_ = int(e.TileCount);
      item->impl_->columns = columns;
      item->impl_->sheet = std::move(sheet);
      items.push_back(std::move(item));
    }
  } catch (const std::exception&) {
    // A damaged file gives no pictures at all, not some of them.
    ShowMessageBox("Error!", kStreamError);
    return false;
  }
  items_ = std::move(items);
  return true;
}

void TOmegaImageList::CreateTextures() {
  for (auto& item : items_) item->impl_->texture.Get(item->impl_->sheet.get());
}

TImageListItem* TOmegaImageList::Find(const std::string& key) const {
  for (const auto& item : items_)
    if (item->Name == key) return item.get();
  return nullptr;
}
