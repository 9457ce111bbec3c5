/*
 * Finds font files through fontconfig and draws text with SDL_ttf in two ways. TOmegaFont renders
 * whole strings: SetFont selects or opens a font, and TextOut then draws from two caches ordered
 * by last use, one of fonts and one of texts. TOmegaBitmapFont renders a range of character codes
 * once, in BuildFromFont, and lays strings out glyph by glyph. Both keep their pictures white and
 * tint them in DrawSurface, so a new colour renders nothing again. Without an open font, measuring
 * gives 0 and drawing does nothing.
 */
#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/SdlInternal.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_LEAK_CHECK 1
#endif
#endif
#ifdef KV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// fontconfig's best file for a family, and the family it really is.
std::string MatchFile(const std::string& family, int style, std::string* gotFamily) {
  // Runs once per process and its result is kept: after a failed FcInit every call answers an
  // empty name.
  static const bool ready = [] {
#ifdef KV_LEAK_CHECK
    // fontconfig loses a few blocks reading its configuration, once per process. The leak
    // checker ignores what FcInit allocates, and only that. A suppression could only name
    // the library (built without frame pointers, its stacks end inside it), which would
    // also hide a pattern that our code forgets to destroy.
    __lsan::ScopedDisabler ownAllocations;
#endif
    return FcInit() == FcTrue;
  }();
  if (!ready) return {};
  FcPattern* pat = FcPatternCreate();
  if (!pat) return {};
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, (style & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, (style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions done first: the configuration's aliases, then defaults
  // for whatever the pattern leaves open.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  std::string file;
  if (match) {
    FcChar8* f = nullptr;
    FcChar8* fam = nullptr;
    // The strings belong to the match, so they are copied out before it is destroyed below.
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<char*>(f);
    if (gotFamily && FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
      *gotFamily = reinterpret_cast<char*>(fam);
    FcPatternDestroy(match);
  }
  return file;
}

// A file of exactly this family, or empty: fontconfig answers every query with some font.
std::string ExactFamily(const std::string& family, int style) {
  // Stays empty when nothing matches, which then differs from the family asked for. Only the
  // family is compared, without regard to case; the style of the file found is not checked.
  std::string got;
  const std::string file = MatchFile(family, style, &got);
  return Lower(got) == Lower(family) ? file : std::string();
}

void EnsureTtf() {
  if (!TTF_WasInit()) TTF_Init();
}

// The game's texts are 7-bit, but a name or setting typed elsewhere may carry Latin-1
// bytes: those are converted, valid UTF-8 is kept.
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes that the lead byte announces, or -1 for a byte that cannot
    // start a character.
    const int n = c < 0x80             ? 0
                  : (c & 0xE0) == 0xC0 ? 1
                  : (c & 0xF0) == 0xE0 ? 2
                  : (c & 0xF8) == 0xF0 ? 3
                                       : -1;
    // A sequence cut off by the end of the text is invalid: a lone 0xE9 announces two more bytes,
    // 0 + 2 >= 1, so the text is taken as Latin-1. For a 7-bit byte (n = 0) the bound is one
    // higher and never hit.
    if (n < 0 || i + size_t(n) >= s.size() + (n == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80) return false;
    i += size_t(n) + 1;
  }
  return true;
}

std::string ToUtf8(const std::string& s) {
  // The choice is made for the whole text: one invalid byte makes every byte above 127 count as
  // Latin-1.
  if (ValidUtf8(s)) return s;
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // Latin-1 codes equal the Unicode ones, so two bytes are enough: 0xE9 becomes 0xC0 | 3 =
      // 0xC3 and 0x80 | 0x29 = 0xA9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

FontPtr OpenFont(const std::string& face, int size, int style) {
  EnsureTtf();
  const std::string file = ResolveFontFile(face, style);
  if (file.empty()) return nullptr;
  // Sizes are points at 96 dpi: 12 points make 12 * 96 / 72 = 16 pixels. Zero and negative sizes
  // open as 1.
  FontPtr f(TTF_OpenFontDPI(file.c_str(), std::max(1, size), 96, 96));
  // Bold and italic were settled by the choice of file; only the underline is left for SDL_ttf to
  // draw.
  if (f && (style & fsUnderline)) TTF_SetFontStyle(f.get(), TTF_STYLE_UNDERLINE);
  return f;
}

void DrawSurface(sdl::ScreenTexture& tex, SDL_Surface* surface, int x, int y, TColor argb) {
  SDL_Renderer* ren = sdl::CurrentRenderer();
  if (!ren || !surface) return;
  SDL_Texture* t = tex.Get(surface);
  if (!t) return;
  // White times the tint gives the tint itself. The top byte of argb is the opacity: 0x80FF0000
  // draws red at about half strength.
  SDL_SetTextureColorMod(t, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
  SDL_SetTextureAlphaMod(t, uint8_t(argb >> 24));
  const SDL_Rect dst{x, y, surface->w, surface->h};
  SDL_RenderCopy(ren, t, nullptr, &dst);
}

}  // namespace

std::string ResolveFontFile(const std::string& face, int style) {
  // Lives as long as the process and also keeps empty answers, so a face is looked up once per
  // style. The key is the face as spelled by the caller, though the names below are compared in
  // lower case.
  static std::map<std::pair<std::string, int>, std::string> cache;
  const auto key = std::make_pair(face, style);
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  std::string file;
  const std::string name = Lower(face);
  if (name == "binnerd") {
    // The game's rounded display face: Comfortaa's bold, else DejaVu Sans Bold.
    file = ExactFamily("Comfortaa", style | fsBold);
    if (file.empty()) file = ExactFamily("DejaVu Sans", style | fsBold);
  } else if (name == "verdana") {
    file = ExactFamily("DejaVu Sans", style);
  }
  // Last resort: whatever fontconfig considers nearest to the requested face.
  if (file.empty()) file = MatchFile(face, style, nullptr);
  cache[key] = file;
  return file;
}

// ---- TOmegaFont ---------------------------------------------------------------------------

struct TOmegaFont::Impl {
  struct Text {
    std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> surface;  // white; the colour is a tint
    sdl::ScreenTexture texture;
  };
  static constexpr size_t kMaxTexts = 256;
  static constexpr size_t kMaxFonts = 8;

  std::string fontKey;
  // Not owned: points at the front entry of fonts, or is null when the last Select could not open
  // its font.
  TTF_Font* font = nullptr;
  std::list<std::pair<std::string, FontPtr>> fonts;  // most recently used first
  std::list<std::pair<std::string, Text>> texts;     // most recently used first
  // Finds a text by its key without walking the list. List iterators survive a splice, so only
  // erasing an entry has to update the index.
  std::unordered_map<std::string, std::list<std::pair<std::string, Text>>::iterator> index;

  void Select(const std::string& face, int size, int style) {
    // The separators keep the parts apart: without them size 1 with style 21 and size 12 with
    // style 1 would share a key.
    fontKey = face + '\x1f' + std::to_string(size) + '\x1f' + std::to_string(style);
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
      if (it->first == fontKey) {
        fonts.splice(fonts.begin(), fonts, it);
        font = fonts.front().second.get();
        return;
      }
    }
    // A failed open is not cached: the next Select for the same font tries again.
    FontPtr f = OpenFont(face, size, style);
    font = f.get();
    if (!f) return;
    fonts.emplace_front(fontKey, std::move(f));
    if (fonts.size() > kMaxFonts) {
      // The texts of an evicted font go with it.
      const std::string gone = fonts.back().first + '\n';
      fonts.pop_back();
      for (auto it = texts.begin(); it != texts.end();) {
        // The newline ends the font's key, so evicting style 1 does not also take the texts of
        // style 10.
        if (it->first.compare(0, gone.size(), gone) == 0) {
          index.erase(it->first);
          it = texts.erase(it);
        } else {
          ++it;
        }
      }
    }
  }

  // The rendered text, from the cache when it was drawn lately.
  Text* Render(const std::string& text) {
    if (!font || text.empty()) return nullptr;
    // The colour is no part of the key, since it is applied only when drawing.
    const std::string key = fontKey + '\n' + text;
    if (const auto it = index.find(key); it != index.end()) {
      texts.splice(texts.begin(), texts, it->second);
      return &texts.front().second;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, ToUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    texts.emplace_front(key, Text{});
    texts.front().second.surface.reset(s);
    index[key] = texts.begin();
    // The new text is at the front, so the one dropped is always another. The returned pointer
    // holds only until a later Render or Select evicts its entry.
    if (texts.size() > kMaxTexts) {
      index.erase(texts.back().first);
      texts.pop_back();
    }
    return &texts.front().second;
  }
};

TOmegaFont::TOmegaFont() : impl_(std::make_unique<Impl>()) {}
TOmegaFont::~TOmegaFont() = default;

void TOmegaFont::SetFont(const std::string& face, int size, int style) {
  impl_->Select(face, size, style);
  // Choosing a font resets the colour to opaque white, so a colour has to be set after it.
  color_ = ColorRGBA(255, 255, 255, 255);
}

void TOmegaFont::SetColor(TColor argb) { color_ = argb; }
void TOmegaFont::SetRGB(uint8_t r, uint8_t g, uint8_t b) {
  // Keeps the opacity that SetColor gave.
  color_ = (color_ & 0xFF000000u) | ColorRGBA(r, g, b, 0);
}

int TOmegaFont::TextWidth(const std::string& text) {
  if (!impl_->font || text.empty()) return 0;
  int w = 0, h = 0;
  // Measures the same UTF-8 form that Render draws, without rendering or caching it.
  return TTF_SizeUTF8(impl_->font, ToUtf8(text).c_str(), &w, &h) == 0 ? w : 0;
}

int TOmegaFont::TextHeight(const std::string& text) {
  if (!impl_->font) return 0;
  // An empty text still has the height of a line, though its width is 0.
  if (text.empty()) return TTF_FontHeight(impl_->font);
  int w = 0, h = 0;
  return TTF_SizeUTF8(impl_->font, ToUtf8(text).c_str(), &w, &h) == 0 ? h : 0;
}

void TOmegaFont::TextOut(int x, int y, const std::string& text) {
  if (!sdl::CurrentRenderer()) return;
  if (Impl::Text* t = impl_->Render(text)) DrawSurface(t->texture, t->surface.get(), x, y, color_);
}

// ---- TOmegaBitmapFont ---------------------------------------------------------------------

struct TOmegaBitmapFont::Impl {
  struct Glyph {
    std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> surface;
    sdl::ScreenTexture texture;
    int advance = 0;
    int originX = 0;  // where the pen's origin lies inside the surface
  };
  // An empty range: until a font is built, Find refuses every code.
  int first = 0, last = -1;
  int lineHeight = 0;
  std::vector<Glyph> glyphs;
  TColor color = ColorRGBA(255, 255, 255, 255);

  Glyph* Find(char c) {
    // Through unsigned char, so that codes 128 to 255 do not turn negative where char is signed.
    const int code = static_cast<unsigned char>(c);
    if (code < first || code > last) return nullptr;
    return &glyphs[size_t(code - first)];
  }
};

TOmegaBitmapFont::TOmegaBitmapFont() : impl_(std::make_unique<Impl>()) {}
TOmegaBitmapFont::~TOmegaBitmapFont() = default;

void TOmegaBitmapFont::BuildFromFont(const std::string& face, int firstChar, int lastChar, int size,
                                     int style) {
  // Building starts from an empty Impl and carries over only the colour; if the range is empty or
  // the font does not open, the old glyphs are gone and nothing draws.
  const TColor color = impl_->color;
  impl_ = std::make_unique<Impl>();
  impl_->color = color;
  firstChar = std::clamp(firstChar, 0, 255);
  lastChar = std::clamp(lastChar, 0, 255);
  if (lastChar < firstChar) return;
  FontPtr font = OpenFont(face, size, style);
  if (!font) return;
  impl_->first = firstChar;
  impl_->last = lastChar;
  impl_->lineHeight = TTF_FontHeight(font.get());
  impl_->glyphs.resize(size_t(lastChar - firstChar + 1));
  for (int c = firstChar; c <= lastChar; ++c) {
    auto& g = impl_->glyphs[size_t(c - firstChar)];
    // The character set is Latin-1: every code is one glyph.
    const Uint32 ch = Uint32(c);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A code without metrics keeps its slot, with no picture and no advance, so that indexing by
    // code still holds.
    if (TTF_GlyphMetrics32(font.get(), ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    g.advance = advance;
    // A glyph that reaches left of the pen has a negative minx: -2 gives originX 2, and TextOut
    // puts the surface 2 pixels further left.
    g.originX = minx < 0 ? -minx : 0;
    // The space and the control codes get an advance but no picture.
    if (c > 32) g.surface.reset(TTF_RenderGlyph32_Blended(font.get(), ch, SDL_Color{255, 255, 255, 255}));
  }
}

void TOmegaBitmapFont::SetRGB(uint8_t r, uint8_t g, uint8_t b) {
  impl_->color = (impl_->color & 0xFF000000u) | ColorRGBA(r, g, b, 0);
}

bool TOmegaBitmapFont::HasChar(char c) const { return impl_->Find(c) != nullptr; }

int TOmegaBitmapFont::TextWidth(const std::string& text) {
  int w = 0;
  for (char c : text)
    if (const auto* g = impl_->Find(c)) w += g->advance;
  return w;
}

int TOmegaBitmapFont::LineHeight() { return impl_->lineHeight; }

void TOmegaBitmapFont::TextOut(int x, int y, const std::string& text) {
  if (!sdl::CurrentRenderer()) return;
  int pen = x;
  for (char c : text) {
    auto* g = impl_->Find(c);
    if (!g) continue;
    // Does nothing for a glyph without a picture; the pen still moves on, which is how a space
    // leaves its gap.
    DrawSurface(g->texture, g->surface.get(), pen - g->originX, y, impl_->color);
    pen += g->advance;
  }
}
