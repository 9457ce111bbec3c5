// Start-up, headless, on the built game's own pictures and sounds: form creation (the menu
// pictures, the fonts, the GUI, the pointer, the settings file), FormShow (the timer, the
// menu music, the logo) and the first tick, which presents the first frame.
//
//   build/bench/startup_bench
//
// BM_FirstStartUp is the cold start of a process (SDL's video and audio start, the font
// configuration is read); BM_StartUp is every later start in the same process. Each run
// has a fresh working directory (its making and removal are not timed).
#include <benchmark/benchmark.h>

#include <memory>

#include "harness/Harness.h"
#include "shell/Form.h"

namespace {

THarnessOptions GameFolder(bool withProfile) {
  THarnessOptions o;
  o.DataDir = THarness::GameDataDir();
  if (withProfile) o.PlayerNames = {"Bench"};  // a Config.cfg to read
  o.Show = false;
  return o;
}

// The harness makes the working directory and the form and runs FormCreate; FormShow and
// the first tick follow here. The harness's own share (a folder of links to the game's
// files, and with a profile the Config.cfg it writes) is timed too; it is small beside
// the start-up itself.
void StartOnce(benchmark::State& state, bool withProfile) {
  auto h = std::make_unique<THarness>(GameFolder(withProfile));
  h->Form().FormShow();
  h->Tick();
  benchmark::DoNotOptimize(h->Form().OmegaScreen1.FullScreen());
  state.PauseTiming();
  h.reset();
  state.ResumeTiming();
}

void BM_FirstStartUp(benchmark::State& state) {
  for (auto _ : state) StartOnce(state, false);
}
BENCHMARK(BM_FirstStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
  const bool withProfile = state.range(0) != 0;
  for (auto _ : state) StartOnce(state, withProfile);
  state.SetLabel(withProfile ? "with Config.cfg" : "first start, no Config.cfg");
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
