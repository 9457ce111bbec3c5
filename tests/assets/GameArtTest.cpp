// The shipped game pictures ("Data\data2.oil"): every key play looks up, with the tiles and
// sizes the code depends on, and what the pixels must be for the game's rules to hold: the
// collision quads of the diver and the fish lie over their drawn bodies, cells are solid and
// tile without seams, sprites are clear around their shape, and the places where the game
// writes its numbers stay plain.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/ImageList.h"
#include "platform/ImageListFile.h"
#include "platform/Screen.h"

namespace {

const std::string kGameList = std::string(KV_GAME_DIR) + "/Data/data2.oil";

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

const std::vector<TImageListEntry>& Entries() {
  static const std::vector<TImageListEntry> entries = ParseImageList(ReadAll(kGameList));
  return entries;
}

const TImageListEntry* FindEntry(const std::string& key) {
  for (const auto& e : Entries())
    if (e.Key == key) return &e;
  return nullptr;
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// A picture's sheet decoded to RGBA, read tile by tile.
class Sheet {
 public:
  explicit Sheet(const TImageListEntry& e)
      : tw_(static_cast<int>(e.TileWidth)), th_(static_cast<int>(e.TileHeight)) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.Png.data(), static_cast<int>(e.Png.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    w_ = rgba->w;
    h_ = rgba->h;
    px_.resize(static_cast<size_t>(w_) * h_ * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h_; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
      std::copy(row, row + w_ * 4, px_.begin() + static_cast<ptrdiff_t>(y) * w_ * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  bool Ok() const { return !px_.empty(); }
  int TileW() const { return tw_; }
  int TileH() const { return th_; }
  // Pixel (x, y) of tile t; tiles run left to right, then top to bottom.
  Rgba At(int t, int x, int y) const {
    const int cols = w_ / tw_;
    const int ox = (t % cols) * tw_, oy = (t / cols) * th_;
    const size_t i = (static_cast<size_t>(oy + y) * w_ + ox + x) * 4;
    return {px_[i], px_[i + 1], px_[i + 2], px_[i + 3]};
  }

 private:
  int tw_, th_, w_ = 0, h_ = 0;
  std::vector<uint8_t> px_;
};

std::unique_ptr<Sheet> Load(const std::string& key) {
  const auto* e = FindEntry(key);
  if (!e) return nullptr;
  auto s = std::make_unique<Sheet>(*e);
  return s->Ok() ? std::move(s) : nullptr;
}

// exact: the size is fixed by the game; otherwise w and h are upper bounds (0: free) and
// minW, minH lower bounds, the room the picture has in its place.
struct KeyRule {
  const char* key;
  uint32_t tiles;
  uint32_t w, h;
  bool exact;
  uint32_t minW = 0, minH = 0;
};

const KeyRule kGameKeys[] = {
    {"background", 1, 800, 600, true},
    {"ground", 3, 25, 25, true},
    {"kirpichi", 6, 25, 25, true},
    {"prizi", 2, 0, 0, false},
    {"kristal1", 6, 0, 0, false},
    {"kristal2", 6, 0, 0, false},
    {"kristal3", 6, 0, 0, false},
    {"kristal4", 6, 0, 0, false},
    {"kristal5", 6, 0, 0, false},
    {"kristal6", 6, 0, 0, false},
    {"money1", 6, 0, 0, false},
    {"money2", 6, 0, 0, false},
    {"ring", 1, 0, 0, false, 26, 26},
    {"bonusstar", 1, 16, 16, false},
    {"koral1", 1, 0, 0, false},
    {"koral2", 1, 0, 0, false},
    // Grass bubbles start 20..59 px below the picture's top.
    {"grass1", 3, 0, 0, false, 0, 60},
    {"grass2", 3, 0, 0, false, 0, 60},
    {"grass3", 3, 0, 0, false, 0, 60},
    {"treeballon", 1, 16, 16, false},
    {"ballon", 1, 12, 12, false},
    // Each fish must hold its collision quad.
    {"fish1", 9, 0, 0, false, 45, 29},
    {"fish2", 9, 0, 0, false, 45, 29},
    {"fish3", 9, 0, 0, false, 51, 44},
    {"fish4", 9, 0, 0, false, 52, 44},
    {"fish5", 9, 0, 0, false, 45, 29},
    {"fish6", 9, 0, 0, false, 49, 44},
    {"fish7", 9, 0, 0, false, 190, 58},
    // The diver is 100 wide: its moves allow -10 < X < 710, 10 px past each frame edge.
    {"vodolaz_str", 4, 100, 0, false, 100, 86},
    {"vodolaz_up", 4, 100, 0, false, 100, 86},
    {"vodolaz_down", 4, 100, 0, false, 100, 86},
    {"vodolaz_dance", 4, 100, 0, false, 100, 116},
    {"vodolaz_dead", 4, 100, 0, false, 100, 86},
    {"panel", 1, 800, 75, true},
    // The heart sits at (672, 575), on the panel's last 25 rows.
    {"heart", 1, 0, 25, false},
    {"scr_pause", 1, 574, 344, false},
    // Panels at (225, 180) that carry "b_yes1"/"b_no1" at y 335 and y 360.
    {"scr_exitgame", 1, 575, 420, false, 300, 200},
    {"scr_levcompl", 1, 575, 420, false},
    {"scr_gameover", 1, 575, 420, false},
    {"scr_youlose", 1, 575, 420, false, 300, 220},
    {"scr_endgame", 1, 800, 600, true},
    // The pair is 143 apart ("b_yes1" at 276, "b_no1" at 419).
    {"b_yes1", 2, 141, 60, false},
    {"b_no1", 2, 141, 60, false},
};

TEST(GameArt, EveryKeyHasItsTilesAndFitsItsPlace) {
  for (const auto& s : kGameKeys) {
    SCOPED_TRACE(s.key);
    const auto* e = FindEntry(s.key);
    ASSERT_NE(e, nullptr) << "missing from " << kGameList;
    EXPECT_GE(e->TileCount, s.tiles);
    if (s.exact) {
      EXPECT_EQ(e->TileWidth, s.w);
      EXPECT_EQ(e->TileHeight, s.h);
    } else {
      if (s.w) {
        EXPECT_LE(e->TileWidth, s.w);
      }
      if (s.h) {
        EXPECT_LE(e->TileHeight, s.h);
      }
      EXPECT_GE(e->TileWidth, s.minW);
      EXPECT_GE(e->TileHeight, s.minH);
    }
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSizeIfWhole(e->Png, w, h));
    EXPECT_EQ(w % e->TileWidth, 0u) << "sheet " << w << "x" << h;
    EXPECT_EQ(h % e->TileHeight, 0u) << "sheet " << w << "x" << h;
    EXPECT_GE((w / e->TileWidth) * (h / e->TileHeight), e->TileCount);
  }
}

TEST(GameArt, ListHoldsEachKeyOnceAndNothingElse) {
  std::set<std::string> wanted, seen;
  for (const auto& s : kGameKeys) wanted.insert(s.key);
  EXPECT_EQ(wanted.size(), 43u);
  for (const auto& e : Entries()) EXPECT_TRUE(seen.insert(e.Key).second) << e.Key << " twice";
  EXPECT_EQ(seen, wanted);
}

// The background is tiled at its full pixel size, so a second tile would leave gaps.
TEST(GameArt, BackgroundIsOneWholeFrame) {
  const auto* e = FindEntry("background");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->TileCount, 1u);
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(PngSizeIfWhole(e->Png, w, h));
  EXPECT_EQ(w, 800u);
  EXPECT_EQ(h, 600u);
}

TEST(GameArt, PicturesThatSwapInPlaceShareTheirSize) {
  const std::vector<std::vector<std::string>> groups = {
      {"kristal1", "kristal2", "kristal3", "kristal4", "kristal5", "kristal6"},
      // The diver keeps its top-left when its picture changes.
      {"vodolaz_str", "vodolaz_up", "vodolaz_down", "vodolaz_dead"},
      {"b_yes1", "b_no1"},
  };
  for (const auto& g : groups) {
    const auto* first = FindEntry(g[0]);
    ASSERT_NE(first, nullptr) << g[0];
    for (const auto& key : g) {
      const auto* e = FindEntry(key);
      ASSERT_NE(e, nullptr) << key;
      EXPECT_EQ(e->TileWidth, first->TileWidth) << key << " vs " << g[0];
      EXPECT_EQ(e->TileHeight, first->TileHeight) << key << " vs " << g[0];
    }
  }
  const auto* ring = FindEntry("ring");
  const auto* crystal = FindEntry("kristal1");
  ASSERT_TRUE(ring && crystal);
  // It turns about its middle round a bonus.
  EXPECT_EQ(ring->TileWidth, ring->TileHeight);
  EXPECT_GT(ring->TileWidth, crystal->TileWidth);
}

using Quad = std::array<std::array<double, 2>, 4>;

bool Inside(const Quad& q, double x, double y) {
  bool in = false;
  for (int i = 0; i < 4; ++i) {
    const auto& a = q[static_cast<size_t>(i)];
    const auto& b = q[static_cast<size_t>((i + 1) % 4)];
    if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
  }
  return in;
}

double Coverage(const Sheet& s, int tile, const Quad& q) {
  int total = 0, opaque = 0;
  for (int y = 0; y < s.TileH(); ++y)
    for (int x = 0; x < s.TileW(); ++x)
      if (Inside(q, x + 0.5, y + 0.5)) {
        ++total;
        if (s.At(tile, x, y).a > 0) ++opaque;
      }
  return total ? static_cast<double>(opaque) / total : 0.0;
}

struct QuadCase {
  const char* key;
  Quad quad;
  double least;
};

// Contact in play is quad against quad, so what bites and what is bitten must be what is
// drawn. The diver's quads are those of its right-facing poses, as the pictures are stored;
// the fish face left as stored.
const QuadCase kQuads[] = {
    {"vodolaz_str", {{{87, 41}, {15, 41}, {15, 83}, {85, 85}}}, 0.55},
    {"vodolaz_up", {{{70, 10}, {26, 58}, {48, 85}, {92, 29}}}, 0.55},
    {"vodolaz_down", {{{37, 23}, {19, 39}, {62, 85}, {88, 66}}}, 0.55},
    {"vodolaz_dance", {{{74, 29}, {33, 73}, {55, 112}, {92, 48}}}, 0.55},
    {"fish1", {{{0, 2}, {0, 28}, {44, 28}, {44, 2}}}, 0.6},
    {"fish2", {{{0, 2}, {0, 28}, {44, 28}, {44, 2}}}, 0.6},
    {"fish5", {{{0, 2}, {0, 28}, {44, 28}, {44, 2}}}, 0.6},
    {"fish3", {{{1, 12}, {21, 43}, {50, 29}, {29, 2}}}, 0.6},
    {"fish4", {{{0, 7}, {4, 24}, {44, 43}, {51, 7}}}, 0.6},
    {"fish6", {{{12, 1}, {2, 41}, {48, 43}, {40, 1}}}, 0.6},
    {"fish7", {{{3, 15}, {44, 57}, {175, 57}, {189, 21}}}, 0.6},
};

TEST(GameArt, CollisionQuadsLieOverTheDrawnBodies) {
  for (const auto& c : kQuads) {
    SCOPED_TRACE(c.key);
    auto s = Load(c.key);
    ASSERT_NE(s, nullptr);
    const auto* e = FindEntry(c.key);
    for (int t = 0; t < static_cast<int>(e->TileCount); ++t)
      EXPECT_GE(Coverage(*s, t, c.quad), c.least) << "frame " << t;
  }
}

// The swimming, rising and diving bodies end 85 px below the tile's top: that is where the
// diver meets the status panel at the lowest Y the moves allow (440 + 85 = 525).
TEST(GameArt, DiverBodyEndsAtItsFeetLine) {
  for (const char* key : {"vodolaz_str", "vodolaz_up", "vodolaz_down"}) {
    SCOPED_TRACE(key);
    auto s = Load(key);
    ASSERT_NE(s, nullptr);
    for (int t = 0; t < 4; ++t)
      for (int y = 95; y < s->TileH(); ++y)
        for (int x = 0; x < s->TileW(); ++x)
          ASSERT_EQ(s->At(t, x, y).a, 0) << "frame " << t << " at " << x << "," << y;
  }
}

// Ground and bricks fill their cell and are solid all over; their collision is the cell.
TEST(GameArt, CellsAreSolidAndTileWithoutSeams) {
  for (const char* key : {"ground", "kirpichi"}) {
    SCOPED_TRACE(key);
    auto s = Load(key);
    ASSERT_NE(s, nullptr);
    const auto* e = FindEntry(key);
    for (int t = 0; t < static_cast<int>(e->TileCount); ++t) {
      SCOPED_TRACE("tile " + std::to_string(t));
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) ASSERT_EQ(s->At(t, x, y).a, 255) << x << "," << y;
      // A cell laid next to itself: the step across the joint (last column to first, last
      // row to first) must look like some step inside the cell (a mortar joint, a pebble's
      // edge), not like a frame round the cell or a shading that jumps at the joint.
      auto diff = [](const Rgba& a, const Rgba& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      };
      auto columnStep = [&](int x0, int x1) {
        double d = 0;
        for (int y = 0; y < 25; ++y) d += diff(s->At(t, x0, y), s->At(t, x1, y));
        return d / 25;
      };
      auto rowStep = [&](int y0, int y1) {
        double d = 0;
        for (int x = 0; x < 25; ++x) d += diff(s->At(t, x, y0), s->At(t, x, y1));
        return d / 25;
      };
      double innerX = 0, innerY = 0;
      for (int j = 0; j < 24; ++j) {
        innerX = std::max(innerX, columnStep(j, j + 1));
        innerY = std::max(innerY, rowStep(j, j + 1));
      }
      EXPECT_LE(columnStep(24, 0), 1.15 * innerX + 10) << "largest step inside " << innerX;
      EXPECT_LE(rowStep(24, 0), 1.15 * innerY + 10) << "largest step inside " << innerY;
    }
  }
}

// Sprites are blended and, for the diver and the prizes, pixel-tested by alpha: around the
// drawn shape they must be clear. The full-frame pictures must be solid.
TEST(GameArt, SpritesAreClearAroundTheirShapeAndFramesSolid) {
  const std::set<std::string> solid = {"background", "scr_endgame", "ground", "kirpichi", "panel"};
  for (const auto& rule : kGameKeys) {
    SCOPED_TRACE(rule.key);
    auto s = Load(rule.key);
    ASSERT_NE(s, nullptr);
    const auto* e = FindEntry(rule.key);
    const int w = s->TileW(), h = s->TileH();
    for (int t = 0; t < static_cast<int>(e->TileCount); ++t) {
      SCOPED_TRACE("tile " + std::to_string(t));
      int clear = 0, any = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int a = s->At(t, x, y).a;
          clear += a == 0;
          any += a > 0;
        }
      if (solid.count(rule.key)) {
        EXPECT_EQ(clear, 0);
        continue;
      }
      EXPECT_GT(any, 0) << "an empty tile";
      EXPECT_EQ(s->At(t, 0, 0).a, 0);
      EXPECT_EQ(s->At(t, w - 1, h - 1).a, 0);
      const std::string key = rule.key;
      if (key.rfind("vodolaz_", 0) == 0 || key == "prizi") {
        // Pixel-tested pictures: the water around the body is clear.
        EXPECT_GE(clear, w * h / 3);
      }
    }
  }
}

struct PlainBox {
  const char* key;
  int x0, y0, x1, y1;  // in the picture, end exclusive
  const char* what;
};

// The game writes its own text into these places; they stay one calm, darkish colour so
// the pale-yellow and light-grey digits read.
const PlainBox kPlain[] = {
    {"panel", 140, 20, 186, 42, "level number (x 140-186, y 545-567)"},
    {"panel", 320, 20, 412, 42, "score (x 320-412)"},
    {"panel", 633, 20, 660, 42, "lives (x 633-660)"},
    {"scr_youlose", 78, 50, 268, 72, "score row (x 300-495, y 230-252)"},
};

TEST(GameArt, PlacesForTheGamesTextStayPlain) {
  for (const auto& b : kPlain) {
    SCOPED_TRACE(std::string(b.key) + ": " + b.what);
    auto s = Load(b.key);
    ASSERT_NE(s, nullptr);
    double sum = 0;
    int n = 0;
    double lo = 1e9, hi = -1e9;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        const Rgba p = s->At(0, x, y);
        ASSERT_GT(p.a, 200) << x << "," << y;
        const double l = p.Luma();
        sum += l;
        ++n;
        lo = std::min(lo, l);
        hi = std::max(hi, l);
      }
    EXPECT_LE(sum / n, 90.0) << "too light for pale text";
    EXPECT_LE(hi - lo, 30.0) << "not plain";
  }
  // The level intro writes "Level N" in pale yellow at (300, 250) over the background.
  auto bg = Load("background");
  ASSERT_NE(bg, nullptr);
  double lo = 1e9, hi = -1e9, sum = 0;
  int n = 0;
  for (int y = 250; y < 290; ++y)
    for (int x = 300; x < 480; ++x) {
      const double l = bg->At(0, x, y).Luma();
      lo = std::min(lo, l);
      hi = std::max(hi, l);
      sum += l;
      ++n;
    }
  EXPECT_LE(sum / n, 150.0);
  EXPECT_LE(hi - lo, 60.0);
}

double MeanLuma(const Sheet& s, int t) {
  double sum = 0, weight = 0;
  for (int y = 0; y < s.TileH(); ++y)
    for (int x = 0; x < s.TileW(); ++x) {
      const Rgba p = s.At(t, x, y);
      sum += p.Luma() * p.a;
      weight += p.a;
    }
  return weight > 0 ? sum / weight : 0;
}

TEST(GameArt, ButtonsLightUpUnderThePointer) {
  for (const char* key : {"b_yes1", "b_no1"}) {
    SCOPED_TRACE(key);
    auto s = Load(key);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(MeanLuma(*s, 1), MeanLuma(*s, 0) + 8);
  }
}

// Animated pictures must actually move: no two neighbouring frames alike.
TEST(GameArt, AnimationFramesDiffer) {
  for (const char* key : {"fish1", "fish2", "fish3", "fish4", "fish5", "fish6", "fish7", "vodolaz_str",
                          "vodolaz_up", "vodolaz_down", "vodolaz_dance", "kristal1", "kristal4", "money1",
                          "money2", "grass1", "grass2", "grass3"}) {
    SCOPED_TRACE(key);
    auto s = Load(key);
    ASSERT_NE(s, nullptr);
    const int n = static_cast<int>(FindEntry(key)->TileCount);
    for (int t = 0; t < n; ++t) {
      const int u = (t + 1) % n;
      int changed = 0;
      for (int y = 0; y < s->TileH(); ++y)
        for (int x = 0; x < s->TileW(); ++x) {
          const Rgba a = s->At(t, x, y), b = s->At(u, x, y);
          changed += std::abs(a.a - b.a) + std::abs(a.r - b.r) + std::abs(a.g - b.g) > 60;
        }
      EXPECT_GE(changed, 4) << "frames " << t << " and " << u;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The play screens drawn headless from the shipped pictures, as the game lays them out,
// written to <build>/art-preview/game-*.png for anyone to look at. What can be measured
// from the frame is checked too: the game's numbers land inside the plain boxes drawn for
// them, even at their widest.

struct Draw {
  std::string key;  // a picture, or empty for a text
  int pattern = 0;
  float x = 0, y = 0;
  uint8_t alpha = 255;
  bool mirror = false;
  std::string text = {};
  int size = 0;
  TColor colour = 0;
  bool centred = true;
};

Draw Pic(const std::string& key, int pattern, float x, float y, uint8_t alpha = 255, bool mirror = false) {
  return {key, pattern, x, y, alpha, mirror};
}
Draw Text(const std::string& s, int size, TColor c, int x, int y, bool centred = true) {
  return {"", 0, float(x), float(y), 255, false, s, size, c, centred};
}

constexpr TColor kHudYellow = ColorRGBA(255, 255, 140, 255);
constexpr TColor kIntroYellow = ColorRGBA(255, 252, 128, 255);
constexpr TColor kScoreGrey = ColorRGBA(250, 250, 250, 255);

class GamePreview : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    screen_ = new TOmegaScreen;
    screen_->CaptureFrames = true;
    screen_->Initialize();
    list_ = new TOmegaImageList;
    ASSERT_TRUE(list_->LoadFromBytes(ReadAll(kGameList)));
    list_->CreateTextures();
    font_ = new TOmegaFont;
  }
  static void TearDownTestSuite() {
    delete font_;
    delete list_;
    delete screen_;
    font_ = nullptr;
    list_ = nullptr;
    screen_ = nullptr;
  }

  static std::vector<uint32_t> Frame(const std::vector<Draw>& items) {
    screen_->Clear(0, 0, 0, 0);
    screen_->BeginScene();
    for (const auto& it : items) {
      if (it.key.empty()) {
        font_->SetFont("BinnerD", it.size);
        font_->SetColor(it.colour);
        const int x = it.centred ? int(it.x) - font_->TextWidth(it.text) / 2 : int(it.x);
        font_->TextOut(x, int(it.y), it.text);
        continue;
      }
      TImageListItem* pic = list_->Find(it.key);
      EXPECT_NE(pic, nullptr) << it.key;
      if (pic)
        pic->DrawEx(it.x, it.y, 0, 0.5f, 0.5f, 1, 1, 255, 255, 255, it.alpha, false, it.pattern, 0,
                    it.mirror);
    }
    screen_->EndScene();
    return screen_->LastFrame();
  }

  static void Preview(const std::string& name, const std::vector<Draw>& items) {
    Frame(items);
    const auto dir = std::filesystem::path(KV_BINARY_DIR) / "art-preview";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(screen_->SaveLastFramePng((dir / ("game-" + name + ".png")).string())) << name;
  }

  // The box round every pixel that the extra items change.
  struct Box {
    int x0 = 800, y0 = 600, x1 = -1, y1 = -1;
  };
  static Box Changed(const std::vector<Draw>& under, const std::vector<Draw>& over) {
    const auto a = Frame(under);
    auto both = under;
    both.insert(both.end(), over.begin(), over.end());
    const auto b = Frame(both);
    Box box;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (a[size_t(y) * 800 + x] != b[size_t(y) * 800 + x]) {
          box.x0 = std::min(box.x0, x);
          box.y0 = std::min(box.y0, y);
          box.x1 = std::max(box.x1, x);
          box.y1 = std::max(box.y1, y);
        }
    return box;
  }

  static TOmegaScreen* screen_;
  static TOmegaImageList* list_;
  static TOmegaFont* font_;
};

TOmegaScreen* GamePreview::screen_ = nullptr;
TOmegaImageList* GamePreview::list_ = nullptr;
TOmegaFont* GamePreview::font_ = nullptr;

// A small level: sea floor, a brick ledge, scenery, bonuses with their rings, prizes,
// fish and the diver, then the status panel with its heart.
std::vector<Draw> Level() {
  std::vector<Draw> d = {Pic("background", 0, 0, 0)};
  d.push_back(Pic("koral1", 0, 50, 425, 110));
  d.push_back(Pic("koral2", 0, 600, 425, 110));
  d.push_back(Pic("grass1", 1, 150, 400, 250));
  d.push_back(Pic("grass2", 0, 250, 400, 250));
  d.push_back(Pic("grass3", 2, 525, 400, 250));
  d.push_back(Pic("treeballon", 0, 170, 415, 110));
  d.push_back(Pic("treeballon", 0, 262, 395, 80));
  for (int c = 0; c < 32; ++c) {
    d.push_back(Pic("ground", 0, float(c * 25), 475));
    d.push_back(Pic("ground", c % 9 == 4 ? 2 : 1, float(c * 25), 500));
  }
  for (int c = 0; c < 8; ++c) d.push_back(Pic("kirpichi", c % 6, float(100 + c * 25), 300));
  for (int c = 0; c < 6; ++c) {
    d.push_back(Pic("kirpichi", 0, float(450 + c * 25), 200));
    d.push_back(Pic("kirpichi", 0, float(450 + c * 25), 225));
  }
  for (int r = 8; r < 14; ++r) d.push_back(Pic("ground", 2, 725, float(r * 25)));
  for (int k = 1; k <= 6; ++k) {
    const float x = float(95 + k * 30), y = 270;
    d.push_back(Pic("kristal" + std::to_string(k), k - 1, x, y));
    d.push_back(Pic("ring", 0, x + 12.5f - 20 - 1, y + 12.5f - 5 - 20 + 2, uint8_t(30 + k * 14)));
  }
  d.push_back(Pic("money1", 0, 470, 170));
  d.push_back(Pic("ring", 0, 470 + 12.5f - 21, 170 + 12.5f - 18, 90));
  d.push_back(Pic("money2", 1, 500, 170));
  d.push_back(Pic("prizi", 0, 400, 450));
  d.push_back(Pic("prizi", 1, 430, 450));
  d.push_back(Pic("fish1", 0, 90, 90));
  d.push_back(Pic("fish2", 3, 190, 115, 255, true));
  d.push_back(Pic("fish3", 2, 300, 80));
  d.push_back(Pic("fish4", 5, 400, 105, 255, true));
  d.push_back(Pic("fish5", 1, 520, 95));
  d.push_back(Pic("fish6", 4, 600, 300));
  d.push_back(Pic("fish7", 2, 300, 360));
  d.push_back(Pic("vodolaz_str", 1, 130, 160));
  for (int i = 0; i < 4; ++i)
    d.push_back(Pic("ballon", 0, float(173 + i * 2), float(180 - i * 9), uint8_t(250 - i * 50)));
  d.push_back(Pic("bonusstar", 0, 150, 262, 140));
  d.push_back(Pic("bonusstar", 0, 135, 282, 90));
  d.push_back(Pic("panel", 0, 0, 525));
  d.push_back(Pic("heart", 0, 672, 575));
  return d;
}

std::vector<Draw> Hud(const std::string& level, const std::string& score, const std::string& lives,
                      int size = 18, TColor c = kHudYellow) {
  return {Text(level, size, c, 163, 545), Text(score, size, c, 366, 545),
          Text(lives, size, c, 633, 545, false)};
}

std::vector<Draw> Join(std::vector<Draw> a, const std::vector<Draw>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(GamePreview, PlayScreensAsTheGameLaysThemOut) {
  const auto level = Level();
  Preview("intro", {Pic("background", 0, 0, 0), Text("Level 7", 35, kIntroYellow, 300, 250, false)});
  Preview("play", Join(level, Hud("7", "1230", "3")));
  Preview("pause", Join(Join(level, {Pic("scr_pause", 0, 226, 256)}), Hud("7", "1230", "3")));
  Preview("quit", Join(Join(level, {Pic("scr_exitgame", 0, 225, 180), Pic("b_no1", 1, 419, 335),
                                    Pic("b_yes1", 0, 276, 335)}),
                       Hud("7", "1230", "3")));
  Preview("complete", Join(level, {Pic("scr_levcompl", 0, 225, 180)}));
  Preview("gameover",
          Join(Join(level, {Pic("scr_gameover", 0, 225, 180)}), Hud("7", "1230", "1", 17, kScoreGrey)));
  Preview("score", Join(Join(level, {Pic("scr_youlose", 0, 225, 180), Pic("b_yes1", 1, 278, 360),
                                     Pic("b_no1", 0, 419, 360), Text("1230", 17, kScoreGrey, 397, 230)}),
                        Hud("7", "1230", "1", 17, kScoreGrey)));
  Preview("end", Join(level, {Pic("scr_endgame", 0, 0, 0), Pic("scr_youlose", 0, 225, 180),
                              Pic("b_yes1", 0, 278, 360), Pic("b_no1", 0, 419, 360),
                              Text("24300", 17, kScoreGrey, 397, 230)}));
}

struct TextBox {
  const char* what;
  std::vector<Draw> under;
  Draw text;
  int x0, y0, x1, y1;  // the plain box drawn for it, on screen, ends included
};

// At their widest: a two-digit level, a six-digit score, a single life digit.
TEST_F(GamePreview, TheGamesNumbersLandInsideTheirBoxes) {
  const std::vector<Draw> panel = {Pic("panel", 0, 0, 525)};
  const std::vector<Draw> scorePanel = {Pic("scr_youlose", 0, 225, 180)};
  const TextBox cases[] = {
      {"level", panel, Text("27", 18, kHudYellow, 163, 545), 137, 541, 189, 571},
      {"score", panel, Text("999999", 18, kHudYellow, 366, 545), 315, 541, 417, 571},
      {"lives", panel, Text("3", 18, kHudYellow, 633, 545, false), 629, 541, 663, 571},
      {"final score", scorePanel, Text("999999", 17, kScoreGrey, 397, 230), 298, 227, 496, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto box = Changed(c.under, {c.text});
    ASSERT_GE(box.x1, 0) << "nothing drawn";
    EXPECT_GE(box.x0, c.x0);
    EXPECT_GE(box.y0, c.y0);
    EXPECT_LE(box.x1, c.x1);
    EXPECT_LE(box.y1, c.y1);
  }
}

}  // namespace
