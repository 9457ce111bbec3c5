// What the GUI draws, read back from the headless frame: state pictures, what is left out,
// list order, the bar's fill and the edit's caret.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Font.h"
#include "platform/Gui.h"
#include "platform/ImageList.h"
#include "platform/ImageListFile.h"
#include "platform/Screen.h"

namespace {

// Builds small pictures of solid colours, lays out GUI components with them, renders a frame and
// compares single pixels with the expected colour. SolidTiles encodes the sheets, Entry wraps them
// for the image list, and the fixture loads that list once for the whole suite. Each test then
// arranges components, calls Frame and reads the result through At. A change to a component shows
// in At only after another Frame, since At reads the last captured frame.
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kGrey = 0xFF808080u, kWhite = 0xFFFFFFFFu;

// A sheet of solid tiles, one colour per tile, as PNG bytes.
std::vector<uint8_t> SolidTiles(int w, int h, const std::vector<uint32_t>& argb) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, w * static_cast<int>(argb.size()), h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (size_t i = 0; i < argb.size(); ++i) {
    const SDL_Rect r{static_cast<int>(i) * w, 0, w, h};
    SDL_FillRect(s, &r, argb[i]);
  }
  // The encoder writes into this fixed 64 KiB block, so a sheet's PNG has to fit in it; the tiles
  // here are small and of one colour.
  std::vector<uint8_t> buf(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The 0 keeps the stream open after saving, because its position is read next: that is the PNG's
  // length, to which the buffer is cut.
  IMG_SavePNG_RW(s, rw, 0);
  buf.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buf;
}

// The tile count comes from the number of colours, so the header always agrees with the sheet that
// SolidTiles draws from the same list.
TImageListEntry Entry(const std::string& key, int w, int h, const std::vector<uint32_t>& argb) {
  TImageListEntry e;
  e.Key = key;
  e.TileWidth = static_cast<uint32_t>(w);
  e.TileHeight = static_cast<uint32_t>(h);
  e.TileCount = static_cast<uint32_t>(argb.size());
  e.Png = SolidTiles(w, h, argb);
  return e;
}

// The screen and the images are static and shared by the suite, while gtest makes a new fixture
// object, and so an empty gui, for each test. Lists and focus therefore do not carry over, but
// changes to the shared pictures would.
class GuiDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    screen_ = new TOmegaScreen;
    screen_->CaptureFrames = true;
    screen_->Initialize();
    images_ = new TOmegaImageList;
    ASSERT_TRUE(images_->LoadFromBytes(SerializeImageList({
        Entry("btn", 20, 10, {kRed, kGreen, kBlue}),
        Entry("track", 140, 30, {kGrey}),
        Entry("fill", 140, 30, {kWhite}),
        Entry("edit", 120, 30, {kBlack}),
    })));
    images_->CreateTextures();
  }
  static void TearDownTestSuite() {
    // The images go first, while the screen they were drawn on still exists.
    delete images_;
    delete screen_;
  }

  TImageListItem* Pic(const std::string& key) { return images_->Find(key); }

  // Gives pictures to the normal and hover states only: red tile 0 and green tile 1. The pressed
  // state is left without one, which the pointer test relies on before it adds blue tile 2.
  TOmegaButton* Button(TOmegaGUIList* list, int left, int top) {
    TOmegaButton* b = list->AddButton();
    b->SetLeft(left);
    b->SetTop(top);
    b->SetWidth(20);
    b->SetHeight(10);
    b->SetStateImage(gsNormal, Pic("btn"));
    b->SetStatePattern(gsNormal, 0);
    b->SetStateImage(gsOver, Pic("btn"));
    b->SetStatePattern(gsOver, 1);
    return b;
  }

  void Frame() {
    // Opaque black equals kBlack, so a pixel that nothing covers compares equal to it.
    screen_->Clear(0, 0, 0, 255);
    screen_->BeginScene();
    gui.Draw();
    screen_->EndScene();
  }
  // Frames are stored row by row, 800 pixels each: (105, 105) is element 105 * 800 + 105 = 84105.
  // An x past 799 would read from the next row rather than fail.
  uint32_t At(int x, int y) const { return screen_->LastFrame().at(static_cast<size_t>(y) * 800 + x); }

  TOmegaGUI gui;
  static TOmegaScreen* screen_;
  static TOmegaImageList* images_;
};
TOmegaScreen* GuiDraw::screen_ = nullptr;
TOmegaImageList* GuiDraw::images_ = nullptr;

TEST_F(GuiDraw, StatePicturesFollowThePointer) {
  TOmegaGUIList* l = gui.CreateList("GUI2");
  TOmegaButton* b = Button(l, 100, 100);

  Frame();
  EXPECT_EQ(At(105, 105), kRed);
  gui.MouseMove(105, 105);
  Frame();
  EXPECT_EQ(At(105, 105), kGreen);
  // Held down with no pressed picture: the normal picture, not the hover one.
  gui.MouseDown(105, 105);
  Frame();
  EXPECT_EQ(At(105, 105), kRed);
  gui.MouseUp(105, 105);
  Frame();
  EXPECT_EQ(At(105, 105), kGreen);

  b->SetStateImage(gsPressed, Pic("btn"));
  b->SetStatePattern(gsPressed, 2);
  gui.MouseDown(105, 105);
  Frame();
  EXPECT_EQ(At(105, 105), kBlue);
  gui.MouseMove(300, 300);  // held but away from it: normal again
  Frame();
  EXPECT_EQ(At(105, 105), kRed);
  gui.MouseUp(300, 300);

  // A toggle with only a normal picture keeps it under the pointer.
  b->SetStateImage(gsOver, nullptr);
  // The pointer was left at (300, 300), so it has to return for the hover state to apply.
  gui.MouseMove(105, 105);
  Frame();
  EXPECT_EQ(At(105, 105), kRed);
}

TEST_F(GuiDraw, InactiveComponentsAndDetachedListsAreNotDrawn) {
  TOmegaGUIList* l = gui.CreateList("GUI2");
  TOmegaButton* a = Button(l, 100, 100);
  Button(l, 200, 100);
  TOmegaButton* c = Button(l, 300, 100);
  a->SetActive(false);
  c->Visible = false;
  Frame();
  EXPECT_EQ(At(105, 105), kBlack);
  // The untouched middle button shows that the list itself is still drawn, so the black on both
  // sides comes from the two switches.
  EXPECT_EQ(At(205, 105), kRed);
  EXPECT_EQ(At(305, 105), kBlack);

  l->Free();  // not yet collected, already gone from the frame
  Frame();
  EXPECT_EQ(At(205, 105), kBlack);
}

TEST_F(GuiDraw, ListBroughtToFrontIsDrawnLast) {
  TOmegaGUIList* back = gui.CreateList("back");
  TOmegaGUIList* front = gui.CreateList("front");
  TOmegaButton* under = Button(back, 100, 100);
  TOmegaButton* over = Button(front, 100, 100);
  // Both buttons cover the same pixels, so the colour read tells which list was drawn last.
  under->SetStatePattern(gsNormal, 2);  // blue
  over->SetStatePattern(gsNormal, 0);   // red
  Frame();
  EXPECT_EQ(At(105, 105), kRed);
  back->BringToFront();
  Frame();
  EXPECT_EQ(At(105, 105), kBlue);
}

TEST_F(GuiDraw, BarFillShowsThePositionsShare) {
  TOmegaGUIList* l = gui.CreateList("GUI2");
  TOmegaBar* bar = l->AddBar();
  bar->SetLeft(438);
  bar->SetTop(300);
  bar->SetWidth(140);
  bar->SetHeight(30);
  bar->SetStateImage(gsNormal, Pic("track"));
  bar->SetStateImage(gsFill, Pic("fill"));
  bar->SetStateValue(gsFill, 1);
  bar->Max = 6;
  // Drawn after the bar, outside it: shows that the bar's clipping ends with the bar.
  Button(l, 700, 300);

  const struct {
    int position;
    // The fill's width is 140 * position / 6 pixels: position 3 gives 70, columns 438 to 507,
    // which is 438 + 69. Position 9 lies beyond Max and fills the bar just as 6 does.
    int lastFilledX;  // -1: nothing filled
  } cases[] = {{0, -1}, {3, 438 + 69}, {6, 438 + 139}, {9, 438 + 139}};
  for (const auto& c : cases) {
    bar->Position = c.position;
    Frame();
    if (c.lastFilledX >= 0) {
      EXPECT_EQ(At(438, 310), kWhite) << c.position;
      EXPECT_EQ(At(c.lastFilledX, 310), kWhite) << c.position;
    }
    // The column after the fill must still show the grey track; with nothing filled, that is the
    // bar's first column. A full bar has no such column, so the check is skipped.
    if (c.lastFilledX < 438 + 139) {
      EXPECT_EQ(At(c.lastFilledX < 0 ? 438 : c.lastFilledX + 1, 310), kGrey) << c.position;
    }
    EXPECT_EQ(At(705, 305), kRed) << c.position;
  }
}

TEST_F(GuiDraw, CaretOnlyWhileFocused) {
  if (ResolveFontFile("BinnerD", fsNone).empty()) GTEST_SKIP() << "no font for BinnerD";
  TOmegaBitmapFont font;
  font.BuildFromFont("BinnerD", 32, 126, 20);
  gui.Font = &font;
  TOmegaGUIList* l = gui.CreateList("GUI2");
  TOmegaEdit* e = l->AddEdit();
  e->SetLeft(100);
  e->SetTop(100);
  e->SetWidth(120);
  e->SetHeight(30);
  e->SetStateImage(gsNormal, Pic("edit"));
  e->Text = "ab";
  // GCC 12's false positive at -O3 (its bug 105329): no overlap in assigning a short literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  e->Caret = "_";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // Counts the columns from the text's right end to the edit's right edge, 100 + 120 = 220, that
  // hold a pixel other than black. The edit's picture is black, so such a pixel comes from a
  // glyph. The break counts a column once, however many of its pixels are lit.
  auto litColumnsRightOfText = [&] {
    int lit = 0;
    const int from = 100 + e->TextMargin + font.TextWidth(e->Text);
    for (int x = from; x < 220; ++x)
      for (int y = 100; y < 130; ++y)
        if (At(x, y) != kBlack) {
          ++lit;
          break;
        }
    return lit;
  };
  Frame();
  EXPECT_EQ(litColumnsRightOfText(), 0);
  // Makes sure the text itself was drawn; without this, a font that renders nothing would also
  // give zero columns above.
  int litText = 0;
  for (int x = 100; x < 100 + e->TextMargin + font.TextWidth(e->Text); ++x)
    for (int y = 100; y < 130; ++y) litText += At(x, y) != kBlack;
  EXPECT_GT(litText, 0);

  e->Click();
  Frame();
  EXPECT_GT(litColumnsRightOfText(), 0);
  // The font is local to this test and is destroyed before the fixture's gui, so the pointer is
  // cleared first.
  gui.Font = nullptr;
}

}  // namespace
