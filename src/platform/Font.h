// Text: TrueType faces through SDL2_ttf, found by fontconfig. Sizes are Windows point
// sizes at 96 dpi. The game's faces "BinnerD" and "verdana" map to free fonts.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// An ARGB colour.
using TColor = uint32_t;
constexpr TColor ColorRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return (TColor(a) << 24) | (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}

enum TFontStyle : int { fsNone = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4 };

class TOmegaFont {
 public:
  TOmegaFont();
  ~TOmegaFont();
  // Selects face, size and style; resets the colour to opaque white.
  void SetFont(const std::string& face, int size, int style = fsNone);
  void SetColor(TColor argb);
  void SetRGB(uint8_t r, uint8_t g, uint8_t b);  // keeps the alpha
  TColor Color() const { return color_; }
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Draws with the top-left corner at (x, y). Rendered texts are cached.
  void TextOut(int x, int y, const std::string& text);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  TColor color_ = ColorRGBA(255, 255, 255, 255);
};

// A glyph set built from a face for a range of characters; the GUI's captions and edits use it.
class TOmegaBitmapFont {
 public:
  TOmegaBitmapFont();
  ~TOmegaBitmapFont();
  void BuildFromFont(const std::string& face, int firstChar, int lastChar, int size, int style = fsNone);
  void SetRGB(uint8_t r, uint8_t g, uint8_t b);
  bool HasChar(char c) const;  // within the built range
  int TextWidth(const std::string& text);
  int LineHeight();
  void TextOut(int x, int y, const std::string& text);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Host font file for a game face name (fontconfig); empty when none is found.
std::string ResolveFontFile(const std::string& face, int style);
