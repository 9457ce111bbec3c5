// The heaviest level the format allows: 41 x 41 cells with every layer filled and 11 fish of
// ten way-points. Measures loading and building it, one move pass with the diver among the
// cells, and its draw pass against the same pictures drawn straight through SDL.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/Fixture.h"
#include "harness/TempDir.h"
#include "harness/TestImages.h"
#include "platform/ImageList.h"
#include "platform/Random.h"
#include "platform/SdlInternal.h"
#include "shell/Form.h"
#include "world/GameClasses.h"

namespace {

std::vector<uint8_t> HeaviestLevel() {
  std::vector<uint8_t> out;
  auto rec = [&](std::vector<int32_t> v) {
    uint8_t r[128] = {};
    for (size_t i = 0; i < v.size(); ++i)
      for (int b = 0; b < 4; ++b) r[4 * i + b] = static_cast<uint8_t>(static_cast<uint32_t>(v[i]) >> (8 * b));
    out.insert(out.end(), r, r + 128);
  };
  rec({40, 40});
  rec({25, 25});
  rec({400, 300, 0, 0, 25, 25});
  for (int row = 0; row <= 40; ++row)  // ground and bricks, a prize now and then
    for (int col = 0; col <= 40; ++col)
      rec({(col + row) % 13 == 0 ? 100 : (col % 2 ? 1 + row % 3 : 10 + row % 6)});
  for (int row = 0; row <= 40; ++row)  // corals and grass
    for (int col = 0; col <= 40; ++col) rec({20 + (col + row) % 5});
  for (int row = 0; row <= 40; ++row)  // crystals and coins
    for (int col = 0; col <= 40; ++col) rec({40 + (col * 3 + row) % 7});
  rec({11});
  for (int i = 0; i < 11; ++i) {
    TFishRecord f;
    f.Kind = 1 + i % 7;
    f.StartX = 60 + 60 * i;
    f.StartY = 80 + 40 * i;
    f.PointCount = 10;
    for (int p = 0; p < 10; ++p) f.Points[p] = TFishPoint{50 + 70 * p, 60 + (p % 2) * 400};
    f.Speed = 1.5;
    uint8_t b[128];
    EncodeFishRecord(f, b);
    out.insert(out.end(), b, b + 128);
  }
  return out;
}

// A form with the fixture's game pictures, on a headless screen, in a folder of its own.
struct TWorld {
  TWorld() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto bytes = HeaviestLevel();
    std::ofstream(level, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ResetGlobals();
    SetRandSeed(7);
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->OmegaScreen1.Initialize();
    form->GameImageList.LoadFromBytes(kvtest::ImageListBytes(kvfix::GamePictures()));
    form->GameImageList.CreateTextures();
  }
  ~TWorld() {
    form.reset();
    Form1 = nullptr;
  }
  // The level as play starts it: loaded, built, the diver and the fish made.
  void Start() {
    form->OmegaSprite1.Clear();
    LoadLevelFile(level);
    BuildLevel(0, 0);
    form->Player = new TPlayer(&form->OmegaSprite1, form->StartX, form->StartY);
    for (int i = 0; i < FishCount; ++i) CreateFish(&form->OmegaSprite1, i);
    form->OmegaSprite1.Move(0);  // the diver's quad is set
  }
  kvtest::TTempDir dir{"kv_world_bench"};
  std::string level = (dir / "heavy.vdata").string();
  std::unique_ptr<TForm1> form;
};

TWorld& World() {
  static TWorld w;
  return w;
}

void BM_LoadAndBuild(benchmark::State& state) {
  TWorld& w = World();
  for (auto _ : state) {
    state.PauseTiming();
    w.form->Player = nullptr;
    w.form->OmegaSprite1.Clear();
    state.ResumeTiming();
    LoadLevelFile(w.level);
    BuildLevel(0, 0);
    benchmark::DoNotOptimize(w.form->OmegaSprite1.Count());
  }
  state.counters["sprites"] = w.form->OmegaSprite1.Count();
}
BENCHMARK(BM_LoadAndBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadOnly(benchmark::State& state) {
  TWorld& w = World();
  for (auto _ : state) LoadLevelFile(w.level);
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

void BM_MovePass(benchmark::State& state) {
  TWorld& w = World();
  w.Start();
  for (auto _ : state) {
    // Keep the diver among the cells: each pass starts it at the start point again.
    state.PauseTiming();
    w.form->OmegaSprite1.Dead();
    w.form->Player->X = 350;
    w.form->Player->Y = 250;
    w.form->PlayerDead = false;
    Invulnerable = true;
    state.ResumeTiming();
    w.form->OmegaSprite1.Move(0);
  }
  state.counters["sprites"] = w.form->OmegaSprite1.Count();
}
BENCHMARK(BM_MovePass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawPass(benchmark::State& state) {
  TWorld& w = World();
  w.Start();
  for (auto _ : state) {
    w.form->OmegaScreen1.Clear(0, 0, 0, 255);
    w.form->OmegaSprite1.Draw();
  }
}
BENCHMARK(BM_DrawPass)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same sprites' tiles drawn straight with SDL_RenderCopyEx from textures of the same PNGs.
void BM_DrawDirectSdl(benchmark::State& state) {
  TWorld& w = World();
  w.Start();
  SDL_Renderer* ren = sdl::CurrentRenderer();
  std::map<std::string, SDL_Texture*> textures;
  for (const TImageListEntry& e : kvfix::GamePictures()) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.Png.data(), static_cast<int>(e.Png.size()));
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!s) continue;
    textures[e.Key] = SDL_CreateTextureFromSurface(ren, s);
    SDL_SetTextureBlendMode(textures[e.Key], SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  struct Item {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    uint8_t alpha;
    SDL_RendererFlip flip;
  };
  std::vector<Item> items;
  for (int i = 0; i < w.form->OmegaSprite1.Count(); ++i) {
    TSprite* s = w.form->OmegaSprite1.Items(i);
    if (!s->Visible || !s->Image || !textures.count(s->Image->Name)) continue;
    const int tw = s->Image->TileWidth(), th = s->Image->TileHeight();
    const int copies = dynamic_cast<TBackgroundAbstract*>(s) ? 9 : 1;  // the background tiles 3 x 3
    for (int c = 0; c < copies; ++c)
      items.push_back(
          {textures[s->Image->Name], SDL_Rect{(s->PatternIndex % 6) * tw, 0, tw, th},
           SDL_FRect{s->X + 800.0f * (c % 3), s->Y + 600.0f * (c / 3), tw * s->ScaleX, th * s->ScaleY},
           s->Angle, static_cast<uint8_t>(std::clamp(s->Alpha, 0, 255)),
           s->MirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
  }
  for (auto _ : state) {
    w.form->OmegaScreen1.Clear(0, 0, 0, 255);
    for (const Item& it : items) {
      SDL_SetTextureAlphaMod(it.tex, it.alpha);
      SDL_RenderCopyExF(ren, it.tex, &it.src, &it.dst, it.angle, nullptr, it.flip);
    }
  }
  for (auto& [k, t] : textures) SDL_DestroyTexture(t);
  state.counters["draws"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawDirectSdl)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
