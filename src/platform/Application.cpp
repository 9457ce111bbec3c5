#include "platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "platform/Dialogs.h"
#include "platform/Gui.h"
#include "platform/Keys.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/SdlInternal.h"

namespace {

TPoint gMouseFrame;

double NowSeconds() {
  static const double freq = double(SDL_GetPerformanceFrequency());
  return double(SDL_GetPerformanceCounter()) / freq;
}

void WaitEventMs(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// The characters of a UTF-8 text that the game can take: 7-bit ones only; the edits accept
// nothing beyond 126 anyway.
void ForEachAscii(const std::string& utf8, const std::function<void(char)>& f) {
  for (unsigned char c : utf8)
    if (c < 0x80) f(char(c));
}

}  // namespace

// ---- frame timer ------------------------------------------------------------------------

TOmegaTimer::TOmegaTimer() { Application().AddTimer(this); }
TOmegaTimer::~TOmegaTimer() { Application().RemoveTimer(this); }

void TOmegaTimer::SetEnabled(bool on) {
  if (on && !Enabled) last_ = Application().Now();
  Enabled = on;
}

void TOmegaTimer::Idle(double nowSeconds) {
  if (!Enabled || released_ || !OnTimer) return;
  const double period = 1.0 / std::max(1, MaxFPS);
  const double due = last_ + period;
  if (nowSeconds < due) return;
  // The ticks keep to a grid of due times, so the loop's wake-up delays do not add up and
  // slow the game. One event however late: a tick later than a quarter period moves the
  // grid to a quarter period before now, so the next tick is never sooner than 3/4 period
  // away and a stall gives one tick, never a burst of catch-up ticks.
  last_ = std::max(due, nowSeconds - period / 4);
  Application().Guarded(OnTimer);
}

void TOmegaTimer::Release() {
  released_ = true;
  Enabled = false;
}

// ---- application ------------------------------------------------------------------------

TApplication& Application() {
  static TApplication app;
  return app;
}

TApplication::TApplication() { SetLoopClock({}); }

void TApplication::SetLoopClock(TLoopClock clock) {
  if (!clock.Now) clock.Now = NowSeconds;
  if (!clock.WaitEvent) clock.WaitEvent = WaitEventMs;
  if (!clock.Sleep) clock.Sleep = SleepSeconds;
  clock_ = std::move(clock);
}

void TApplication::Initialize() {
  sdl::DetectHeadless();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Video failures are reported by the screen when it creates its device; sound that cannot
  // start leaves the game silent but playable.
  SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS);
  sdl::EnsureVideo();
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  SDL_StartTextInput();
}

bool TApplication::Headless() const { return sdl::DetectHeadless(); }

void TApplication::CreateForm(TForm* form) {
  form_ = form;
  if (!form_) return;
  if (form_->Caption.empty()) form_->Caption = Title;
  Guarded([this] { form_->FormCreate(); });
}

void TApplication::Run() {
  if (!form_) return;
  if (TOmegaScreen* screen = CurrentScreen()) screen->Show();
  Guarded([this] { form_->FormShow(); });
  CollectGui();
  while (!form_->Closing() && !terminated_) {
    ProcessMessages();
    if (form_->Closing() || terminated_) break;
    // Sleep until the next tick is due (or an event comes): the loop must not burn a core.
    double wait = 0.010;
    const double now = clock_.Now();
    for (TOmegaTimer* t : timers_) {
      if (!t->Enabled || t->Released() || !t->OnTimer) continue;
      wait = std::min(wait, t->NextDue() - now);
    }
    // Events wake the long waits; the last two milliseconds are slept precisely, since the
    // game's speed is its tick rate.
    if (wait >= 0.002)
      clock_.WaitEvent(int(wait * 1000) - 1);
    else if (wait > 0)
      clock_.Sleep(wait);
  }
  Guarded([this] { form_->FormDestroy(); });
}

void TApplication::ProcessMessages() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        if (form_) form_->Close();
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE && form_) form_->Close();
        break;
      case SDL_KEYDOWN:
        if (const int key = VirtualKeyFromSdl(ev.key.keysym.sym)) KeyDown(key);
        break;
      case SDL_KEYUP:
        if (const int key = VirtualKeyFromSdl(ev.key.keysym.sym)) KeyUp(key);
        break;
      case SDL_MOUSEMOTION:
        MouseMove(ev.motion.x, ev.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT)
          MouseButton(ev.type == SDL_MOUSEBUTTONDOWN, ev.button.x, ev.button.y);
        break;
      case SDL_TEXTINPUT:
        TextInput(ev.text.text);
        break;
      default:
        break;
    }
    if (form_ && form_->Closing()) return;
  }
  const double now = clock_.Now();
  const std::vector<TOmegaTimer*> timers = timers_;  // a tick may create or free timers
  for (TOmegaTimer* t : timers) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
    t->Idle(now);
    CollectGui();
  }
}

void TApplication::CollectGui() {
  if (gui_) gui_->CollectGarbage();
}

void TApplication::KeyDown(int vk) {
  if (form_) Guarded([&] { form_->FormKeyDown(uint16_t(vk)); });
  CollectGui();
}

void TApplication::KeyUp(int vk) {
  if (form_) Guarded([&] { form_->FormKeyUp(uint16_t(vk)); });
  CollectGui();
}

void TApplication::MouseMove(int x, int y) {
  // Over the letterbox bars of a full screen the position lies outside the frame: the
  // pointer stays on the frame's edge.
  gMouseFrame = {std::clamp(x, 0, 799), std::clamp(y, 0, 599)};
  if (gui_) Guarded([&] { gui_->MouseMove(gMouseFrame.X, gMouseFrame.Y); });
  CollectGui();
}

void TApplication::MouseButton(bool down, int x, int y) {
  gMouseFrame = {std::clamp(x, 0, 799), std::clamp(y, 0, 599)};
  if (gui_) {
    TOmegaGUI* gui = gui_;
    const TPoint p = gMouseFrame;
    Guarded([&] {
      if (down)
        gui->MouseDown(p.X, p.Y);
      else
        gui->MouseUp(p.X, p.Y);
    });
  }
  CollectGui();
}

void TApplication::TextInput(const std::string& utf8) {
  if (gui_) {
    TOmegaGUI* gui = gui_;
    ForEachAscii(utf8, [&](char c) { Guarded([&] { gui->CharInput(c); }); });
  }
  CollectGui();
}

void TApplication::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  } catch (...) {
    ShowErrorBox("Unknown error.");
  }
}

void TApplication::HookGui(TOmegaGUI* gui) { gui_ = gui; }
void TApplication::UnhookGui(TOmegaGUI* gui) {
  if (gui_ == gui) gui_ = nullptr;
}
void TApplication::AddTimer(TOmegaTimer* timer) {
  if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
}
void TApplication::RemoveTimer(TOmegaTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

// ---- mouse ------------------------------------------------------------------------------

// The pointer sprite computes its position from these with the formula in Application.h.
// Windowed, the window's edges are reported as 0, 0 and the mouse 26 pixels (half of the
// 32-pixel pointer plus 10) below its frame point; full screen 12 below. Either way the
// pointer's top-left pixel, its tip, lands on the frame point the mouse is over.
TPoint MouseCursorPos() {
  const TOmegaScreen* screen = CurrentScreen();
  const bool full = screen && screen->FullScreen();
  return {gMouseFrame.X, gMouseFrame.Y + (full ? 12 : 26)};
}

TPoint MouseFramePos() { return gMouseFrame; }
