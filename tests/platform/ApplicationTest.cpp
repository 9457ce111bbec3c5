// The application's input path, the error guard, the frame timer and the mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Headless.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace {

struct RecordingForm : TForm {
  std::vector<std::string> events;
  void FormCreate() override { events.push_back("create"); }
  void FormKeyDown(uint16_t key) override {
    events.push_back("down " + std::to_string(key));
    if (key == 'E') throw EInOutError("File not found");
  }
  void FormKeyUp(uint16_t key) override { events.push_back("up " + std::to_string(key)); }
};

class App : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessDrivers();
    PlatformLog().Clear();
  }
  void TearDown() override {
    Application().CreateForm(nullptr);
    Application().SetLoopClock({});
  }
};

TEST_F(App, KeysReachTheFormAndErrorsEndOnlyTheirHandler) {
  RecordingForm form;
  Application().Title = "Kelvaroon";
  Application().CreateForm(&form);
  EXPECT_EQ(form.Caption, "Kelvaroon");
  Application().KeyDown(27);
  Application().KeyDown('E');
  Application().KeyUp(27);
  Application().KeyDown(300);  // passed on; the form decides to ignore it
  EXPECT_EQ(form.events, (std::vector<std::string>{"create", "down 27", "down 69", "up 27", "down 300"}));
  ASSERT_EQ(PlatformLog().Boxes.size(), 1u);
  EXPECT_EQ(PlatformLog().Boxes[0].Title, "Kelvaroon");
  EXPECT_EQ(PlatformLog().Boxes[0].Text, "File not found");
}

TEST_F(App, TheWindowIsShownJustBeforeTheFormsShowEvent) {
  struct ShowForm : TForm {
    TOmegaScreen screen;
    bool shownAtCreate = true, shownAtShow = false;
    void FormCreate() override {
      screen.Initialize();
      shownAtCreate = screen.Shown();
    }
    void FormShow() override {
      shownAtShow = screen.Shown();
      Close();
    }
  } form;
  Application().CreateForm(&form);
  Application().Run();
  EXPECT_FALSE(form.shownAtCreate);
  EXPECT_TRUE(form.shownAtShow);
}

TEST_F(App, BoxesAreRecordedWithTheirTitles) {
  MessageDlg("Can't connect to server!");
  ShowMessageBox("Error!", "x");
  Application().Guarded([] { throw EConvertError("'q' is not a valid integer value"); });
  Application().Guarded([] {});
  ASSERT_EQ(PlatformLog().Boxes.size(), 3u);
  EXPECT_EQ(PlatformLog().Boxes[0].Text, "Can't connect to server!");
  EXPECT_EQ(PlatformLog().Boxes[1].Title, "Error!");
  EXPECT_EQ(PlatformLog().Boxes[2].Title, "Kelvaroon");
  EXPECT_EQ(PlatformLog().Boxes[2].Text, "'q' is not a valid integer value");
  EXPECT_TRUE(PlatformLog().Headless);
}

TEST_F(App, TimerFiresAtMostMaxFpsAndOnceHoweverLate) {
  TOmegaTimer timer;
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.Idle(1e9);
  EXPECT_EQ(ticks, 0) << "disabled";
  timer.SetEnabled(true);
  const double t0 = timer.NextDue() - 1.0 / 120;
  timer.Idle(t0 + 0.004);
  EXPECT_EQ(ticks, 0) << "too early";
  timer.Idle(t0 + 1.0 / 120 + 1e-6);
  EXPECT_EQ(ticks, 1);
  timer.Idle(t0 + 5.0);  // a long stall
  EXPECT_EQ(ticks, 2) << "one tick, no catch-up burst";
  timer.Idle(t0 + 5.0 + 0.001);
  EXPECT_EQ(ticks, 2);
  timer.OnTimer = [&] {
    ++ticks;
    throw EInOutError("tick failed");
  };
  timer.Idle(t0 + 6.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(PlatformLog().Boxes.size(), 1u) << "a failing tick is shown and the loop goes on";
  timer.Release();
  timer.Idle(t0 + 100.0);
  EXPECT_EQ(ticks, 3) << "released";
}

// The timer driven with made-up times, as a message loop that sleeps until the next due
// time and wakes a little late would drive it.
class SimulatedLoop {
 public:
  SimulatedLoop() {
    timer_.OnTimer = [this] { ticks_.push_back(now_); };
    timer_.SetEnabled(true);
    start_ = timer_.NextDue() - Period;
  }
  static constexpr double Period = 1.0 / 120;
  double Start() const { return start_; }
  void Idle(double now) {
    now_ = now;
    timer_.Idle(now);
  }
  double NextDue() const { return timer_.NextDue(); }
  const std::vector<double>& Ticks() const { return ticks_; }
  double ShortestGap(size_t from = 0) const {
    double gap = 1e9;
    for (size_t i = std::max<size_t>(from, 1); i < ticks_.size(); ++i)
      gap = std::min(gap, ticks_[i] - ticks_[i - 1]);
    return gap;
  }

 private:
  TOmegaTimer timer_;
  double start_ = 0, now_ = 0;
  std::vector<double> ticks_;
};

TEST_F(App, TimerKeepsTo120TicksASecondWhenTheLoopWakesLate) {
  struct Case {
    const char* what;
    std::function<double(int)> late;  // seconds after the due time, per wake-up
  };
  const Case cases[] = {
      {"0.2 ms late", [](int) { return 0.0002; }},
      {"late by 0 to 2 ms", [](int i) { return double((i * 7919) % 2000) * 1e-6; }},
      {"every tenth wake-up 2 ms late", [](int i) { return i % 10 == 0 ? 0.002 : 0.00005; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedLoop loop;
    const double end = loop.Start() + 10.0;  // ten simulated seconds
    for (int i = 0;; ++i) {
      const double now = loop.NextDue() + c.late(i);
      if (now >= end) break;
      loop.Idle(now);
    }
    EXPECT_NEAR(double(loop.Ticks().size()), 1200.0, 1.0);
    EXPECT_GE(loop.ShortestGap(), 0.75 * SimulatedLoop::Period - 1e-9);
  }
}

TEST_F(App, TimerAfterAStallTicksOnceAndThenKeepsItsSpacing) {
  SimulatedLoop loop;
  for (int i = 0; i < 10; ++i) loop.Idle(loop.NextDue() + 0.0002);
  ASSERT_EQ(loop.Ticks().size(), 10u);
  // A 50 ms stall, then a loop that looks at the timer every 0.1 ms.
  const double stalled = loop.NextDue() + 0.050;
  for (double now = stalled; now < stalled + 0.100; now += 0.0001) loop.Idle(now);
  const auto& ticks = loop.Ticks();
  ASSERT_GE(ticks.size(), 11u);
  EXPECT_EQ(ticks[10], stalled) << "the stalled wake-up ticks once";
  EXPECT_GE(loop.ShortestGap(10), 0.75 * SimulatedLoop::Period - 1e-9) << "no catch-up burst";
  // The stalled tick puts the grid a quarter period before it, so the next ones are due
  // 6.25 ms after it and every 8.33 ms on: in 100 ms the stalled tick and 12 more (the last
  // due at 97.9 ms, the next at 106.25). A grid that starts anew at each tick gives 12 in all.
  EXPECT_EQ(ticks.size() - 10, 13u);
}

struct LoopForm : TForm {
  std::vector<std::string> events;
  TOmegaTimer timer;
  int closeAfter = 3;
  void FormShow() override {
    events.push_back("show");
    timer.OnTimer = [this] {
      events.push_back("tick");
      if (int(events.size()) > closeAfter) Close();
    };
    timer.SetEnabled(true);
  }
  void FormDestroy() override { events.push_back("destroy"); }
};

TEST_F(App, RunShowsTicksUntilTheFormClosesThenDestroys) {
  Application().Initialize();
  LoopForm form;
  Application().CreateForm(&form);
  Application().Run();
  EXPECT_EQ(form.events, (std::vector<std::string>{"show", "tick", "tick", "tick", "destroy"}));
}

TEST_F(App, ClosingTheWindowEndsTheLoop) {
  Application().Initialize();
  LoopForm form;
  form.closeAfter = 1000000;
  Application().CreateForm(&form);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Application().Run();
  ASSERT_GE(form.events.size(), 2u);
  EXPECT_EQ(form.events.front(), "show");
  EXPECT_EQ(form.events.back(), "destroy");
}

// Made-up time for the message loop (TApplication::Run): the clock moves only while the loop
// waits, each wait is checked against the frame timer's next due time as it is asked for, and
// the form closes when the clock reaches `end`. A wait ends `late` seconds after the time
// asked, as a busy system wakes a program. Key presses scheduled with PressAt reach SDL's
// queue when their time comes: one ends an event wait at once; a sleep runs on.
class MadeUpTime {
 public:
  MadeUpTime(const TOmegaTimer& timer, double start, double end, double late = 0)
      : timer_(timer), now_(start), end_(end), late_(late) {}
  TLoopClock Clock() {
    return {[this] { return Now(); }, [this](int ms) { Wait(ms / 1000.0, true); },
            [this](double s) { Wait(s, false); }};
  }
  void PressAt(double t) { presses_.push_back(t); }
  // How far the furthest wait asked for ran past the next due tick (negative: none did).
  double WorstOverrun() const { return overrun_; }

 private:
  double Now() {
    // A loop that never waits would never see the end: stop it.
    if (++reads_ > 10'000'000) Application().MainForm()->Close();
    return now_;
  }
  void Wait(double seconds, bool eventsWake) {
    if (timer_.Enabled) overrun_ = std::max(overrun_, now_ + seconds - timer_.NextDue());
    double until = now_ + seconds + late_;
    if (eventsWake && next_ < presses_.size() && presses_[next_] <= until)
      until = std::max(now_, presses_[next_]);
    now_ = until;
    for (; next_ < presses_.size() && presses_[next_] <= now_; ++next_) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_a;
      SDL_PushEvent(&key);
    }
    if (now_ >= end_) Application().MainForm()->Close();
  }

  const TOmegaTimer& timer_;
  double now_, end_, late_;
  double overrun_ = -1e9;
  long reads_ = 0;
  std::vector<double> presses_;
  size_t next_ = 0;
};

// Notes the made-up time of every tick and key press.
struct ClockedForm : TForm {
  TOmegaTimer timer;
  std::vector<double> ticks, keys;
  void FormShow() override {
    timer.OnTimer = [this] { ticks.push_back(Application().Now()); };
    timer.SetEnabled(true);
  }
  void FormKeyDown(uint16_t key) override {
    if (key == 'A') keys.push_back(Application().Now());
  }
};

constexpr double kStart = 1000.0, kPeriod = 1.0 / 120;

TEST_F(App, MessageLoopWaitsForTheNextTickAndNoLonger) {
  struct Case {
    const char* what;
    double late;        // how late each wait ends
    double pressEvery;  // 0: no key presses
  };
  const Case cases[] = {
      {"waits end when asked", 0, 0},
      {"waits end 0.9 ms late", 0.0009, 0},
      {"a key press every 3.7 ms ends the waits early", 0, 0.0037},
  };
  Application().Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ClockedForm form;
    // Ten seconds from the start, and half a period more, so the 1200th tick is inside.
    MadeUpTime time(form.timer, kStart, kStart + 10.0 + kPeriod / 2, c.late);
    int presses = 0;
    if (c.pressEvery > 0)
      for (; kStart + (presses + 1) * c.pressEvery < kStart + 10.0; ++presses)
        time.PressAt(kStart + (presses + 1) * c.pressEvery);
    Application().SetLoopClock(time.Clock());
    Application().CreateForm(&form);
    Application().Run();
    Application().CreateForm(nullptr);
    Application().SetLoopClock({});
    EXPECT_LE(time.WorstOverrun(), 1e-9) << "a wait asked to run past the next due tick";
    EXPECT_EQ(form.ticks.size(), 1200u);
    ASSERT_FALSE(form.ticks.empty());
    EXPECT_NEAR(form.ticks.front(), kStart + kPeriod, c.late + 1e-9);
    EXPECT_EQ(int(form.keys.size()), presses);
  }
}

TEST_F(App, AKeyPressEndsTheLoopsWaitAtOnce) {
  Application().Initialize();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ClockedForm form;
  MadeUpTime time(form.timer, kStart, kStart + 3 * kPeriod + 0.001);
  // Mid-period, when the loop waits for events, not in the last two milliseconds that it
  // sleeps through.
  time.PressAt(kStart + kPeriod + 0.003);
  Application().SetLoopClock(time.Clock());
  Application().CreateForm(&form);
  Application().Run();
  ASSERT_EQ(form.keys.size(), 1u);
  EXPECT_NEAR(form.keys[0], kStart + kPeriod + 0.003, 1e-9) << "handled when it came";
  // The press neither adds a tick nor moves one.
  ASSERT_EQ(form.ticks.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(form.ticks[i], kStart + double(i + 1) * kPeriod, 1e-9) << i;
}

}  // namespace
