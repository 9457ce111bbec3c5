// The sprite engine's draw pass against the same pictures copied straight with SDL, on
// the headless software renderer: 1,700 sprites of 25x25, about a full level's worth.
// The "ratio" counter of BM_EngineVsDirect is engine time over direct time (goal: <= 1.25).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "harness/TestImages.h"
#include "platform/ImageList.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SdlInternal.h"
#include "platform/Sprite.h"

namespace {

constexpr int kSprites = 1700;

struct Scene {
  TOmegaScreen screen;
  TOmegaImageList images;
  TOmegaSprite engine;
  TImageListItem* item = nullptr;

  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    screen.Initialize();
    images.LoadFromBytes(kvtest::ImageListBytes({kvtest::Picture("cell", 25, 25, 6)}));
    images.CreateTextures();
    item = images.Find("cell");
    SetRandSeed(7);
    for (int i = 0; i < kSprites; ++i) {
      auto* sp = new TSprite(&engine);
      sp->Image = item;
      sp->Width = sp->Height = 25;
      sp->X = float(Random(775));
      sp->Y = float(Random(575));
      sp->PatternIndex = Random(6);
      sp->SetZ(Random(4) * 100);
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The direct path: a texture made the way the image list makes its own, from the same PNG.
SDL_Texture* DirectTexture() {
  static SDL_Texture* tex = [] {
    const auto png = kvtest::TileSheetPng(25, 25, 6);
    SDL_Surface* decoded = IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1, "PNG");
    SDL_Surface* s = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl::CurrentRenderer(), s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    SDL_FreeSurface(decoded);
    return t;
  }();
  return tex;
}

void EngineFrame(Scene& sc) {
  sc.screen.Clear(0, 0, 0, 0);
  sc.engine.Draw();
  SDL_RenderFlush(sdl::CurrentRenderer());
}

void DirectFrame(Scene& sc) {
  SDL_Renderer* ren = sdl::CurrentRenderer();
  SDL_Texture* tex = DirectTexture();
  sc.screen.Clear(0, 0, 0, 0);
  for (int i = 0; i < sc.engine.Count(); ++i) {
    const TSprite* s = sc.engine.Items(i);
    const SDL_Rect src{s->PatternIndex * 25, 0, 25, 25};
    const SDL_Rect dst{int(s->X), int(s->Y), 25, 25};
    SDL_RenderCopy(ren, tex, &src, &dst);
  }
  SDL_RenderFlush(ren);
}

void BM_EngineDraw(benchmark::State& state) {
  Scene& sc = TheScene();
  for (auto _ : state) EngineFrame(sc);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineDraw)->Unit(benchmark::kMicrosecond);

void BM_DirectDraw(benchmark::State& state) {
  Scene& sc = TheScene();
  for (auto _ : state) DirectFrame(sc);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DirectDraw)->Unit(benchmark::kMicrosecond);

// Both in turn in every iteration, so that both see the same machine state.
void BM_EngineVsDirect(benchmark::State& state) {
  Scene& sc = TheScene();
  using Clock = std::chrono::steady_clock;
  Clock::duration engine{}, direct{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    EngineFrame(sc);
    auto t1 = Clock::now();
    DirectFrame(sc);
    auto t2 = Clock::now();
    engine += t1 - t0;
    direct += t2 - t1;
  }
  const double e = std::chrono::duration<double>(engine).count();
  const double d = std::chrono::duration<double>(direct).count();
  state.counters["engine_us"] = e * 1e6 / double(state.iterations());
  state.counters["direct_us"] = d * 1e6 / double(state.iterations());
  state.counters["ratio"] = d > 0 ? e / d : 0;
}
BENCHMARK(BM_EngineVsDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
