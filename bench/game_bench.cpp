// The shipped game's own load, headless: the peak memory of a whole game replayed through
// the form, then the heaviest shipped level (the one with the most sprites once built):
// loading and building it, its move pass, and its draw pass against the same tiles of the
// same pictures drawn straight through SDL.
//
//   build/bench/game_bench                      every measure
//   KV_BENCH_LEVELS=27 build/bench/game_bench   the replay plays that many levels (default 6)
//
// The replay runs first, in a process that has done nothing else yet, so that ru_maxrss is
// the game's own peak.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/ImageListFile.h"
#include "platform/Keys.h"
#include "platform/SdlInternal.h"
#include "shell/Form.h"
#include "world/GameClasses.h"
#include "world/GameProcedures.h"

namespace {

namespace fs = std::filesystem;

std::string LevelPath(int n) { return "Data/data" + std::to_string(n) + ".vdata"; }

// A headless game on the built game's pictures, sounds and levels, with one player who has
// every group open.
THarnessOptions ShippedGame() {
  THarnessOptions o;
  o.DataDir = THarness::GameDataDir();
  o.PlayerNames = {"Bench"};
  o.Settings = [](TForm1& f) { f.Players[0].UnlockedGroups = 10; };
  return o;
}

// From the logo to the intro of group `group` (its first level).
bool StartGroup(THarness& h, int group) {
  if (!h.TickUntil(gsMainMenu, 700)) return false;
  h.MouseMove(5, 5);
  if (!h.ClickButton(0) || GameState != gsSelectLevel) return false;
  h.Tick();  // the group page sets its locks on its first frame
  return h.ClickButton(group) && GameState == gsLevelIntro;
}

long PeakResidentKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A whole game as a player would have it: every level swum through with the keys for ten
// seconds of play, a pause on each, then its last bonuses counted as taken so that the
// level completes and the next one's intro follows; in the end the quit-level question, the
// main menu and the high-score table.
void BM_WholeGamePeakMemory(benchmark::State& state) {
  const char* env = std::getenv("KV_BENCH_LEVELS");
  const int wanted = std::clamp(env ? std::atoi(env) : 6, 1, 27);
  int played = 0;
  long ticks = 0;
  for (auto _ : state) {
    THarness h(ShippedGame());
    if (!StartGroup(h, 1)) {
      state.SkipWithError("could not start group 1");
      return;
    }
    const int keys[] = {vk::Right, vk::Down, vk::Left, vk::Up};
    for (int level = 1; level <= wanted && fs::exists(LevelPath(level)); ++level) {
      if (!h.TickUntil(gsPlaying, 1000)) break;
      for (int k = 0; k < 4 && GameState == gsPlaying; ++k) {
        h.KeyDown(keys[k]);
        ticks += h.Tick(300);
        h.KeyUp(keys[k]);
        h.Key('G');
      }
      if (GameState == gsGameOver) break;
      h.Key('P');
      ticks += h.Tick(60);
      h.Key('P');
      ticks += h.Tick(2);
      h.Form().BonusTaken = h.Form().BonusTotal;
      ++played;
      if (level < wanted && !h.TickUntil(gsLevelIntro, 400)) break;
    }
    if (GameState == gsLevelComplete && h.TickUntil(gsLevelIntro, 400)) ticks += h.Tick(400);
    if (GameState == gsPlaying) {
      h.Key(vk::Escape);
      h.Tick();
      if (GameState == gsQuitLevel) h.ClickButton(1);  // "b_yes1"
    }
    ticks += h.Tick(60);
    if (GameState == gsMainMenu && h.ClickButton(2)) ticks += h.Tick(120);  // "b_hiscr"
  }
  state.counters["levels"] = played;
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_WholeGamePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

// The heaviest shipped level, being played: reached through the game's own screens, then
// entered again as the level with the most sprites.
struct THeaviest {
  THeaviest() : h(ShippedGame()) {
    if (!StartGroup(h, 1) || !h.TickUntil(gsPlaying, 1000)) return;
    TForm1& f = h.Form();
    int most = -1;
    for (int n = 1; n <= 27; ++n) {
      if (!fs::exists(LevelPath(n))) continue;
      f.LeaveState(gsPlaying);
      f.OmegaSprite1.Dead();
      CurrentLevel = n;
      f.EnterState(gsPlaying);
      if (f.OmegaSprite1.Count() > most) most = f.OmegaSprite1.Count(), level = n;
    }
    f.LeaveState(gsPlaying);
    f.OmegaSprite1.Dead();
    CurrentLevel = level;
    f.EnterState(gsPlaying);
    h.Tick();
    ready = GameState == gsPlaying && f.Player;
  }
  // Back to the start of the level as play left it, with the diver at its start point.
  void Steady() {
    TForm1& f = h.Form();
    f.OmegaSprite1.Dead();
    f.PlayerDead = false;
    Invulnerable = true;  // a bite would change the scene from pass to pass
  }
  THarness h;
  int level = 0;
  bool ready = false;
};

THeaviest& Heaviest() {
  static THeaviest w;
  return w;
}

void BM_HeaviestLevelMovePass(benchmark::State& state) {
  THeaviest& w = Heaviest();
  if (!w.ready) return state.SkipWithError("no shipped level could be played");
  TForm1& f = w.h.Form();
  const float x = f.Player->X, y = f.Player->Y;
  for (auto _ : state) {
    state.PauseTiming();
    w.Steady();
    f.Player->X = x;
    f.Player->Y = y;
    state.ResumeTiming();
    f.OmegaSprite1.Move(0);
  }
  state.counters["level"] = w.level;
  state.counters["sprites"] = f.OmegaSprite1.Count();
}
BENCHMARK(BM_HeaviestLevelMovePass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeaviestLevelDrawPass(benchmark::State& state) {
  THeaviest& w = Heaviest();
  if (!w.ready) return state.SkipWithError("no shipped level could be played");
  TForm1& f = w.h.Form();
  for (auto _ : state) {
    f.OmegaScreen1.Clear(0, 0, 0, 0);
    f.OmegaSprite1.Draw();
    SDL_RenderFlush(sdl::CurrentRenderer());
  }
  state.counters["sprites"] = f.OmegaSprite1.Count();
}
BENCHMARK(BM_HeaviestLevelDrawPass)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same sprites' tiles, from textures made here of the same PNGs of "Data\data2.oil",
// drawn with SDL's own calls: what the draw pass costs beyond the renderer's work.
void BM_HeaviestLevelDrawDirectSdl(benchmark::State& state) {
  THeaviest& w = Heaviest();
  if (!w.ready) return state.SkipWithError("no shipped level could be played");
  TForm1& f = w.h.Form();
  SDL_Renderer* ren = sdl::CurrentRenderer();
  std::ifstream in("Data/data2.oil", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  struct TSheet {
    SDL_Texture* tex = nullptr;
    int columns = 1;
  };
  std::map<std::string, TSheet> sheets;
  for (const TImageListEntry& e : ParseImageList(bytes)) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.Png.data(), static_cast<int>(e.Png.size()));
    SDL_Surface* png = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!png) continue;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);  // as the game keeps them
    SDL_FreeSurface(png);
    if (!s) continue;
    TSheet sheet{SDL_CreateTextureFromSurface(ren, s), std::max(1, s->w / static_cast<int>(e.TileWidth))};
    SDL_SetTextureBlendMode(sheet.tex, SDL_BLENDMODE_BLEND);
    sheets[e.Key] = sheet;
    SDL_FreeSurface(s);
  }
  struct TItem {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    uint8_t alpha;
    SDL_RendererFlip flip;
  };
  std::vector<TItem> items;
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
    TSprite* s = f.OmegaSprite1.Items(i);
    if (!s->Visible || !s->Image || !sheets.count(s->Image->Name)) continue;
    const TSheet& sheet = sheets[s->Image->Name];
    const int tw = s->Image->TileWidth(), th = s->Image->TileHeight();
    const int p = std::clamp(s->PatternIndex, 0, std::max(0, s->Image->PatternCount() - 1));
    const SDL_Rect src{(p % sheet.columns) * tw, (p / sheet.columns) * th, tw, th};
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(s->Alpha, 0, 255));
    if (dynamic_cast<TBackgroundAbstract*>(s)) {  // tiled over the frame, one tile beyond
      for (int c = 0; c <= 800 / tw + 1; ++c)
        for (int r = 0; r <= 600 / th + 1; ++r)
          items.push_back({sheet.tex, src, SDL_FRect{s->X + c * tw, s->Y + r * th, float(tw), float(th)}, 0, 255,
                           SDL_FLIP_NONE});
      continue;
    }
    items.push_back({sheet.tex, src, SDL_FRect{s->X, s->Y, tw * s->ScaleX, th * s->ScaleY}, s->Angle, alpha,
                     s->MirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
  }
  for (auto _ : state) {
    f.OmegaScreen1.Clear(0, 0, 0, 0);
    for (const TItem& it : items) {
      SDL_SetTextureAlphaMod(it.tex, it.alpha);
      if (it.angle == 0 && it.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(ren, it.tex, &it.src, &it.dst);
      else
        SDL_RenderCopyExF(ren, it.tex, &it.src, &it.dst, it.angle, nullptr, it.flip);
    }
    SDL_RenderFlush(ren);
  }
  for (auto& [key, sheet] : sheets) SDL_DestroyTexture(sheet.tex);
  state.counters["draws"] = static_cast<double>(items.size());
}
BENCHMARK(BM_HeaviestLevelDrawDirectSdl)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The level file read and the level built, as EnterPlaying does it; the sprites of the
// previous build are freed outside the timing.
void BM_HeaviestLevelLoadAndBuild(benchmark::State& state) {
  THeaviest& w = Heaviest();
  if (!w.ready) return state.SkipWithError("no shipped level could be played");
  TForm1& f = w.h.Form();
  f.LeaveState(gsPlaying);  // the level's sprites go with the diver
  f.OmegaSprite1.Dead();
  const std::string path = LevelPath(w.level);
  for (auto _ : state) {
    state.PauseTiming();
    f.Player = nullptr;
    f.OmegaSprite1.Clear();
    state.ResumeTiming();
    LoadLevelFile(path);
    BuildLevel(0, 0);
    benchmark::DoNotOptimize(f.OmegaSprite1.Count());
  }
  state.counters["level"] = w.level;
  state.counters["sprites"] = f.OmegaSprite1.Count();
  f.OmegaSprite1.Clear();
}
BENCHMARK(BM_HeaviestLevelLoadAndBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
