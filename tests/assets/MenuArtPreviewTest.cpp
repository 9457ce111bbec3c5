// Draws the menu pages headless from the shipped pictures, as the game lays them out, and
// writes each frame to <build>/art-preview/<page>.png for anyone to look at. Also checks
// what can be read from the frame: hover is brighter than normal, locked is greyer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Font.h"
#include "platform/ImageList.h"
#include "platform/Screen.h"

namespace {

// One thing to draw: a picture tile (key set) or a text (text set, centred on x unless left).
struct Item {
  // Used only when text is empty: Draw tests text first, so an item with both set is drawn as
  // text.
  std::string key;
  // Tile number within the picture. For buttons, the hover test below reads 0 as normal, 1 as
  // hover and 2, where there is one, as locked.
  int pattern = 0;
  int x = 0, y = 0;
  uint8_t alpha = 255;
  std::string text = {};
  int size = 0;
  TColor colour = 0;
  bool left = false;
};

// Fills the leading fields by position and leaves text empty, which is what sends the item down
// Draw's picture branch.
Item Pic(const std::string& key, int pattern, int x, int y, uint8_t alpha = 255) {
  return {key, pattern, x, y, alpha};
}
// Sets every field by position, so the order here must follow the declaration order in Item.
Item Text(const std::string& s, int size, TColor c, int x, int y, bool left = false) {
  return {"", 0, x, y, 255, s, size, c, left};
}

constexpr TColor kPaleYellow = ColorRGBA(255, 252, 128, 255);
constexpr TColor kLightGrey = ColorRGBA(250, 250, 250, 255);
constexpr TColor kCurrentRed = ColorRGBA(255, 86, 86, 255);

// One screen, picture list and font serve the whole suite. Tests share them through Draw, which
// clears the frame first, so no test depends on what another drew.
class MenuPreview : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // The last argument, 0, keeps a value already in the environment, so a run can choose another
    // driver. Both variables must be set before the screen starts SDL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    screen_ = new TOmegaScreen;
    screen_->CaptureFrames = true;
    screen_->Initialize();
    // A file that cannot be opened raises no error here; it just gives an empty byte vector, which
    // goes on to LoadFromBytes.
    std::ifstream f(std::string(KV_GAME_DIR) + "/Data/data1.oil", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    list_ = new TOmegaImageList;
    // On failure this leaves the function at once, so no textures are made and font_ stays null.
    ASSERT_TRUE(list_->LoadFromBytes(bytes));
    list_->CreateTextures();
    font_ = new TOmegaFont;
  }
  static void TearDownTestSuite() {
    // Released in the reverse order of creation, with the screen last. Deleting a null font_ after
    // a failed setup does nothing.
    delete font_;
    delete list_;
    delete screen_;
  }

  // Draws the items in order over black and returns the frame (800x600 ARGB).
  static const std::vector<uint32_t>& Draw(const std::vector<Item>& items) {
    screen_->Clear(0, 0, 0, 0);
    screen_->BeginScene();
    for (const auto& it : items) {
      if (!it.text.empty()) {
        // The font object is shared, so size and colour are set again for each text rather than
        // carried over from the item before.
        font_->SetFont("BinnerD", it.size);
        font_->SetColor(it.colour);
        // Centring needs the width in the font just set, so SetFont comes first. A text 100 wide
        // at x 184 starts at 134.
        const int x = it.left ? it.x : it.x - font_->TextWidth(it.text) / 2;
        font_->TextOut(x, it.y, it.text);
        continue;
      }
      TImageListItem* pic = list_->Find(it.key);
      // A missing picture fails the test by name, but the rest of the page is still drawn.
      EXPECT_NE(pic, nullptr) << it.key;
      if (!pic) continue;
      pic->DrawEx(float(it.x), float(it.y), 0, 0, 0, 1, 1, 255, 255, 255, it.alpha, false, it.pattern);
    }
    screen_->EndScene();
    // Hands on a reference, not a copy: read what you need from it before the next Draw.
    return screen_->LastFrame();
  }

  static void Preview(const std::string& name, const std::vector<Item>& items) {
    Draw(items);
    const auto dir = std::filesystem::path(KV_BINARY_DIR) / "art-preview";
    std::filesystem::create_directories(dir);
    // A failed save is reported without stopping the test, so the remaining pages are still
    // written.
    EXPECT_TRUE(screen_->SaveLastFramePng((dir / (name + ".png")).string())) << name;
  }

  static TImageListItem* Find(const std::string& key) { return list_->Find(key); }

  // Static because the suite-wide setup fills them, and public because Centred, a free function,
  // reads list_.
  static TOmegaScreen* screen_;
  static TOmegaImageList* list_;
  static TOmegaFont* font_;
};

TOmegaScreen* MenuPreview::screen_ = nullptr;
TOmegaImageList* MenuPreview::list_ = nullptr;
TOmegaFont* MenuPreview::font_ = nullptr;

// The backdrop every sub-page lies on, with the publisher's logo beneath the page picture.
std::vector<Item> SubPage(const std::string& page, std::vector<Item> over) {
  // Listed back to front, since Draw paints in order. The positions in over are frame coordinates,
  // not offsets from the page's corner at 143, 130.
  std::vector<Item> items = {Pic("mainback", 0, 0, 0), Pic("b_logo", 0, 550, 450),
                             Pic("light1", 0, 140, 130, 140), Pic("light2", 0, 8, 8, 140),
                             Pic(page, 0, 143, 130)};
  items.insert(items.end(), over.begin(), over.end());
  return items;
}

// Turns a centre point into the top-left corner that Pic wants, with halves rounded down: a tile
// 113 wide centred on 241 starts at 185. A missing picture counts as size 0, and Draw then reports
// its key. Call it only after the suite setup, which loads the list.
Item Centred(const std::string& key, int pattern, int cx, int cy) {
  TImageListItem* p = MenuPreview::list_ ? MenuPreview::list_->Find(key) : nullptr;
  const int w = p ? p->TileWidth() : 0, h = p ? p->TileHeight() : 0;
  return Pic(key, pattern, cx - w / 2, cy - h / 2);
}

TEST_F(MenuPreview, PagesAsTheGameLaysThemOut) {
  // Pages mix tile numbers on purpose: here b_help shows its hover tile among normal neighbours.
  Preview("menu", {Pic("mainback", 1, 0, 0), Pic("b_stgame", 0, 530, 151), Pic("b_opt", 0, 530, 194),
                   Pic("b_help", 1, 530, 237), Pic("b_hiscr", 0, 530, 280), Pic("b_visit", 0, 530, 323),
                   Pic("b_exit", 0, 530, 366), Pic("b_logo", 0, 550, 450), Pic("b_presshere", 0, 76, 556),
                   Text("Hello, Marina!", 20, kPaleYellow, 184, 511), Pic("light2", 0, 8, 8, 150),
                   Pic("light1", 0, 140, 130, 150), Pic("ballon", 0, 622, 268, 200),
                   Pic("ballon", 0, 628, 250, 120), Pic("mousecursor", 0, 600, 240)});
  Preview("logo", {Pic("logo", 0, 220, 170)});
  Preview("loading", {Pic("loading", 1, 0, 0)});

  std::vector<Item> select = {Pic("scr_select", 0, 0, 0), Pic("b_back2", 0, 352, 550)};
  const int gx[] = {86, 317, 545}, gy[] = {101, 249, 403};
  // GCC 12's false positive at -O3 (its bug 105651): no overlap in prepending a literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  // k runs row by row. In the top row b2 is hovered and its neighbours are normal; from k = 3 on
  // all are locked. For k = 5, b6 lands at column 2, row 1, which is 545, 249.
  for (int k = 0; k < 9; ++k)
    select.push_back(Pic("b" + std::to_string(k + 1), k < 3 ? (k == 1 ? 1 : 0) : 2, gx[k % 3], gy[k / 3]));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  Preview("select", select);

  const std::vector<Item> helpButtons = {Pic("b_prev", 0, 191, 423), Pic("b_back1", 0, 344, 423),
                                         Pic("b_next", 1, 493, 423)};
  Preview("help1", SubPage("scr_help", helpButtons));
  // A copy, so the extra pictures stay off help3, which uses helpButtons again.
  auto help2 = helpButtons;
  for (const auto& c : {Centred("bm_arrows", 0, 241, 265), Centred("bm_words", 2, 353, 265),
                        Centred("bm_enter", 3, 301, 325), Centred("bm_esc", 0, 301, 363)})
    help2.push_back(c);
  Preview("help2", SubPage("scr_help2", help2));
  Preview("help3", SubPage("scr_help3", helpButtons));
  Preview("exit", SubPage("scr_ExitTheGame", {Pic("b_yes", 0, 251, 365), Pic("b_no", 1, 433, 365)}));

  Preview("options", SubPage("scr_opt", {Pic("b_on", 1, 474, 219), Pic("b_off", 1, 474, 257),
                                         Pic("b_menuleft", 0, 410, 300), Pic("bar", 1, 438, 300),
                                         Pic("b_menuright", 1, 578, 300), Pic("Edit", 0, 427, 338),
                                         Text("Hi there", 14, kLightGrey, 430, 344, true),
                                         Pic("b_apply", 0, 234, 414), Pic("b_cancel", 0, 463, 414)}));

  std::vector<Item> scores = {Pic("b_viewwhiscr", 0, 340, 394), Pic("b_back", 0, 197, 426),
                              Pic("b_clrhiscr", 1, 397, 425)};
  // Ten rows 16 apart, from y 214 to 358, with scores falling from 1000 to 100.
  for (int i = 0; i < 10; ++i) {
    scores.push_back(Text(std::to_string(i + 1), 12, kLightGrey, 228, 214 + 16 * i));
    // The remainder is zero for i = 0, 3, 6 and 9, so ranks 1, 4, 7 and 10 read Marina.
    scores.push_back(Text(i % 3 ? "Anonymous" : "Marina", 12, kLightGrey, 358, 214 + 16 * i));
    scores.push_back(Text(std::to_string(1000 - 100 * i), 12, kLightGrey, 521, 214 + 16 * i));
  }
  Preview("hiscores", SubPage("scr_hiscr", scores));
  Preview("clear", SubPage("scr_clearhiscr", {Pic("b_yes", 1, 251, 370), Pic("b_no", 0, 433, 370)}));

  // Goes in first so the names lie over it. At y 236 it sits behind the third name, whose text is
  // at 237, while the red name is the second, so both marks can be seen apart.
  std::vector<Item> choose = {Pic("chooseline", 0, 236, 200 + 18 * 2, 200)};
  const char* names[] = {"Marina", "Oskar", "Lin", "Pip", "Captain Nemo"};
  for (int i = 0; i < 5; ++i)
    choose.push_back(Text(names[i], 13, i == 1 ? kCurrentRed : kLightGrey, 378, 201 + 18 * i));
  for (const auto& b :
       {Pic("b_up", 0, 531, 239), Pic("b_down", 2, 531, 328), Pic("b_back2", 0, 171, 420),
        Pic("b_add", 1, 289, 420), Pic("b_delete", 0, 407, 420), Pic("b_select", 0, 525, 420)})
    choose.push_back(b);
  Preview("choose", SubPage("scr_change", choose));

  Preview("entername", SubPage("scr_entername",
                               {Pic("e_name", 0, 271, 290), Text("Marina_", 20, kLightGrey, 274, 296, true),
                                Pic("b_ok", 0, 343, 390)}));
  Preview("add", SubPage("scr_add", {Pic("e_name", 0, 271, 290), Pic("b_add", 2, 343, 390)}));
  Preview("delete", SubPage("scr_delete", {Text("Captain Nemo", 28, kPaleYellow, 391, 200),
                                           Pic("b_yes", 0, 251, 365), Pic("b_no", 0, 433, 365)}));
}

// Mean brightness and mean colourfulness (max - min channel) over a rectangle of the frame.
struct Look {
  double light = 0, colour = 0;
};
// The rectangle must be non-empty and lie inside the frame, as neither is checked here.
Look Measure(const std::vector<uint32_t>& frame, int x0, int y0, int w, int h) {
  Look l;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // Rows are stored one after another, 800 pixels each: pixel 100, 100 is at index 80100.
      const uint32_t p = frame[size_t(y) * 800 + size_t(x)];
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // The weights add up to 1, so brightness stays on the 0 to 255 scale.
      l.light += 0.3 * r + 0.59 * g + 0.11 * b;
      // Any pure grey adds 0, while a pixel of 200, 150, 50 adds 150.
      l.colour += std::max({r, g, b}) - std::min({r, g, b});
    }
  l.light /= w * h;
  l.colour /= w * h;
  return l;
}

TEST_F(MenuPreview, HoverIsBrighterAndLockedIsGreyer) {
  const char* buttons[] = {"b_stgame", "b_opt",       "b_help",      "b_hiscr",    "b_visit",      "b_exit",
                           "b_logo",   "b_presshere", "b_back2",     "b1",         "b5",           "b9",
                           "b_back1",  "b_next",      "b_prev",      "b_yes",      "b_no",         "b_apply",
                           "b_cancel", "b_menuleft",  "b_menuright", "b_clrhiscr", "b_viewwhiscr", "b_back",
                           "b_up",     "b_down",      "b_add",       "b_delete",   "b_select",     "b_ok"};
  for (const char* key : buttons) {
    SCOPED_TRACE(key);
    TImageListItem* p = Find(key);
    // Stops the whole test at the first missing key, because the size is read through this pointer
    // next.
    ASSERT_NE(p, nullptr);
    const int w = p->TileWidth(), h = p->TileHeight();
    // Over the page backdrop, as the buttons are seen.
    const Look normal = Measure(Draw({Pic("mainback", 0, 0, 0), Pic(key, 0, 100, 100)}), 100, 100, w, h);
    // Same backdrop and position as the normal frame, so only the button's tile differs. Backdrop
    // showing through clear pixels counts in both means.
    const Look hover = Measure(Draw({Pic("mainback", 0, 0, 0), Pic(key, 1, 100, 100)}), 100, 100, w, h);
    // The margin asks for a visible change: a normal mean of 100 needs a hover mean above 108.
    EXPECT_GT(hover.light, normal.light + 8) << "hover " << hover.light << " normal " << normal.light;
    // Buttons with only two tiles have no locked look to compare.
    if (p->PatternCount() >= 3) {
      const Look locked = Measure(Draw({Pic("mainback", 0, 0, 0), Pic(key, 2, 100, 100)}), 100, 100, w, h);
      // A normal colourfulness of 50 needs a locked one below 30.
      EXPECT_LT(locked.colour, normal.colour * 0.6)
          << "locked " << locked.colour << " normal " << normal.colour;
    }
  }
}

}  // namespace
