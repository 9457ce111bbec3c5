// The tick rate that the real message loop reaches (TApplication::Run with its sleeping and
// the frame timer), counted over wall time; the game's speed is its tick rate, 120 a second
// at most.
//
//   build/bench/frame_rate_bench                      headless (offscreen video, dummy audio)
//   SDL_VIDEODRIVER=x11 build/bench/frame_rate_bench  the loop waits on $DISPLAY's events
//   KV_BENCH_SECONDS=30 build/bench/frame_rate_bench  a longer run (default 10 s)
//
// BM_MessageLoopTickRate runs the loop with a timer whose ticks do nothing, so it shows the
// timer and the loop's sleeping alone (on the video driver chosen); BM_GameTickRate runs the
// built game itself, always headless (the harness's drivers): the logo, then the main menu,
// and it also counts the frames presented. Both report the rate between the first and the
// last tick; the time is wall time (manual time), as the loop mostly sleeps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "harness/Harness.h"
#include "platform/Application.h"
#include "shell/Form.h"

namespace {

double Now() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double SecondsToRun() {
  const char* s = std::getenv("KV_BENCH_SECONDS");
  const double seconds = s ? std::atof(s) : 10.0;
  return seconds > 0 ? seconds : 10.0;
}

void UseDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Counts the ticks of a run and closes the form once it has lasted long enough.
struct TTickCount {
  double Seconds = SecondsToRun();
  int64_t Ticks = 0;
  double First = 0, Last = 0;
  // Wraps `inner` (may be empty); `close` ends the run.
  std::function<void()> Wrap(std::function<void()> inner, std::function<void()> close) {
    return [this, inner = std::move(inner), close = std::move(close)] {
      const double now = Now();
      if (Ticks++ == 0) First = now;
      Last = now;
      if (inner) inner();
      if (now - First >= Seconds) close();
    };
  }
  double Elapsed() const { return Last - First; }
  double PerSecond(int64_t count) const { return Elapsed() > 0 ? double(count) / Elapsed() : 0; }
};

struct TIdleForm : TForm {
  TOmegaTimer Timer;
  TTickCount Count;
  void FormShow() override {
    Timer.MaxFPS = 120;
    Timer.OnTimer = Count.Wrap({}, [this] { Close(); });
    Timer.SetEnabled(true);
  }
};

void BM_MessageLoopTickRate(benchmark::State& state) {
  UseDrivers();
  Application().Initialize();
  for (auto _ : state) {
    TIdleForm form;
    Application().CreateForm(&form);
    Application().Run();
    Application().CreateForm(nullptr);
    state.SetIterationTime(form.Count.Elapsed());
    // Ticks after the first, over the time since the first.
    state.counters["ticks_per_second"] = form.Count.PerSecond(form.Count.Ticks - 1);
  }
}
BENCHMARK(BM_MessageLoopTickRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_GameTickRate(benchmark::State& state) {
  UseDrivers();
  for (auto _ : state) {
    THarnessOptions o;
    o.DataDir = THarness::GameDataDir();
    o.PlayerNames = {"Bench"};
    o.Show = false;  // Run() shows the form
    THarness h(o);
    TForm1& form = h.Form();
    TTickCount count;
    uint64_t framesAtFirst = 0;
    form.OmegaTimer1.OnTimer = count.Wrap(
        [&form, &count, &framesAtFirst] {
          if (count.Ticks == 1) framesAtFirst = form.OmegaScreen1.PresentedFrames();
          form.OmegaTimer1Timer();
        },
        [&form] { form.Close(); });
    Application().Run();
    state.SetIterationTime(count.Elapsed());
    state.counters["ticks_per_second"] = count.PerSecond(count.Ticks - 1);
    // Frames presented by the ticks after the first.
    state.counters["frames_per_second"] =
        count.PerSecond(int64_t(form.OmegaScreen1.PresentedFrames()) - int64_t(framesAtFirst) - 1);
  }
}
BENCHMARK(BM_GameTickRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
