// Drawing into a headless screen and reading the presented frame back.
#include <gtest/gtest.h>

#include <memory>

#include "Headless.h"
#include "harness/TempDir.h"
#include "harness/TestImages.h"
#include "platform/ImageList.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"

namespace {

constexpr uint32_t kRgbRed = 0xFF0000, kRgbBlue = 0x0000FF, kRgbGreen = 0x00FF00, kRgbBlack = 0,
                   kRgbYellow = 0xFFFF00;

class Draw : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessDrivers();
    PlatformLog().Clear();
    screen = std::make_unique<TOmegaScreen>();
    screen->Initialize();
    screen->CaptureFrames = true;
    // "two": tile 0 red, tile 1 blue. "halves": left half red, right half blue.
    std::vector<kvtest::Rgba> halves(20 * 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) halves[size_t(y * 20 + x)] = x < 10 ? kvtest::kRed : kvtest::kBlue;
    TImageListEntry h{"halves", 20, 10, 1, kvtest::Png(20, 10, halves)};
    ASSERT_TRUE(images.LoadFromBytes(
        kvtest::ImageListBytes({kvtest::Picture("two", 10, 10, 2, {kvtest::kRed, kvtest::kBlue}), h,
                                kvtest::Picture("green", 10, 10, 1, {kvtest::kGreen})})));
    screen->Clear(0, 0, 0, 0);
    screen->BeginScene();
  }
  uint32_t Pixel(int x, int y) {
    const auto& f = screen->LastFrame();
    return f.at(size_t(y) * 800 + size_t(x)) & 0xFFFFFF;
  }
  void Present() { screen->EndScene(); }

  std::unique_ptr<TOmegaScreen> screen;
  TOmegaImageList images;  // after the screen: freed before it, as in the form
};

TEST_F(Draw, PatternIsClampedToThePicturesTiles) {
  images.Find("two")->Draw(0, 0, 5);    // beyond the last tile: the last tile
  images.Find("two")->Draw(20, 0, -3);  // negative: the first
  images.Find("two")->Draw(40, 0, 1);
  Present();
  EXPECT_EQ(Pixel(5, 5), kRgbBlue);
  EXPECT_EQ(Pixel(25, 5), kRgbRed);
  EXPECT_EQ(Pixel(45, 5), kRgbBlue);
  EXPECT_EQ(Pixel(15, 5), kRgbBlack);
  EXPECT_EQ(screen->PresentedFrames(), 1u);
}

TEST_F(Draw, ScaleAndRotationKeepTheCentrePointInPlace) {
  // 10x10 tile at (100, 100), centre (0.5, 0.5) = point (105, 105), scaled 2x: 95..114.
  images.Find("green")->DrawEx(100, 100, 0, 0.5f, 0.5f, 2, 2, 255, 255, 255, 255, false, 0);
  // Turned 180 degrees about its top-left corner: it now lies up and left of (300, 300).
  images.Find("green")->DrawEx(300, 300, 180, 0, 0, 1, 1, 255, 255, 255, 255, false, 0);
  Present();
  EXPECT_EQ(Pixel(96, 96), kRgbGreen);
  EXPECT_EQ(Pixel(113, 113), kRgbGreen);
  EXPECT_EQ(Pixel(93, 93), kRgbBlack);
  EXPECT_EQ(Pixel(116, 116), kRgbBlack);
  EXPECT_EQ(Pixel(295, 295), kRgbGreen);
  EXPECT_EQ(Pixel(305, 305), kRgbBlack);
}

TEST_F(Draw, MirrorTintAlphaAndAdditiveBlending) {
  images.Find("halves")->DrawEx(0, 0, 0, 0.5f, 0.5f, 1, 1, 255, 255, 255, 255, false, 0, 0, true);
  images.Find("green")->DrawEx(50, 0, 0, 0, 0, 1, 1, 255, 255, 255, 0, false, 0);   // alpha 0: invisible
  images.Find("two")->DrawEx(80, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, false, 0);   // red ...
  images.Find("green")->DrawEx(80, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, true, 0);  // ... plus green
  images.Find("green")->DrawEx(120, 0, 0, 0, 0, 1, 1, 0, 0, 0, 255, false, 0);      // tinted black
  Present();
  EXPECT_EQ(Pixel(2, 5), kRgbBlue) << "mirrored: the right half shows on the left";
  EXPECT_EQ(Pixel(17, 5), kRgbRed);
  EXPECT_EQ(Pixel(55, 5), kRgbBlack);
  EXPECT_EQ(Pixel(85, 5), kRgbYellow);
  EXPECT_EQ(Pixel(125, 5), kRgbBlack);
}

TEST_F(Draw, SpritesDrawInZOrderAndHiddenOnesNot) {
  TOmegaSprite engine;
  auto make = [&](const char* picture, int pattern, float x, int z) {
    auto* s = new TSprite(&engine);
    s->Image = images.Find(picture);
    s->Width = s->Height = 10;
    s->PatternIndex = pattern;
    s->X = x;
    s->SetZ(z);
    return s;
  };
  make("two", 1, 0, 50);   // blue above ...
  make("two", 0, 5, 10);   // ... red, though red was made later
  make("green", 0, 5, 5);  // beneath both
  make("green", 0, 40, 60)->Visible = false;
  auto* noSize = make("green", 0, 60, 60);
  noSize->Width = 0;
  engine.Draw();
  Present();
  EXPECT_EQ(Pixel(7, 5), kRgbBlue);
  EXPECT_EQ(Pixel(12, 5), kRgbRed);
  EXPECT_EQ(Pixel(45, 5), kRgbBlack);
  EXPECT_EQ(Pixel(65, 5), kRgbBlack);
}

TEST_F(Draw, TexturesFollowTheScreenWhateverTheOrder) {
  // No CreateTextures: the first draw makes the texture.
  images.Find("two")->Draw(0, 0, 0);
  Present();
  EXPECT_EQ(Pixel(5, 5), kRgbRed);
  // The screen goes and another comes: the same list draws on the new one.
  screen.reset();
  images.Find("two")->Draw(0, 0, 0);  // no screen: nothing, no crash
  screen = std::make_unique<TOmegaScreen>();
  screen->Initialize();
  screen->CaptureFrames = true;
  images.CreateTextures();
  screen->Clear(0, 0, 0, 0);
  images.Find("two")->Draw(0, 0, 1);
  Present();
  EXPECT_EQ(Pixel(5, 5), kRgbBlue);
}

TEST_F(Draw, SavedFrameIsAPngOfTheFrame) {
  images.Find("two")->Draw(0, 0, 0);
  Present();
  const kvtest::TTempDir dir("kv_frame");
  const std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(screen->SaveLastFramePng(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> png;
  for (int c; (c = std::fgetc(f)) != EOF;) png.push_back(uint8_t(c));
  std::fclose(f);
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(PngSizeIfWhole(png, w, h));
  EXPECT_EQ(w, 800u);
  EXPECT_EQ(h, 600u);
}

}  // namespace
