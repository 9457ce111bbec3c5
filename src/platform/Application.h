// The application object, the form's events, the frame timer and the mouse.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TOmegaGUI;
class TOmegaScreen;

// The one window's events, as the game's form overrides them.
class TForm {
 public:
  virtual ~TForm() = default;
  std::string Caption;
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormDestroy() {}
  // Windows virtual-key codes (Keys.h); codes above 255 reach the form too.
  virtual void FormKeyDown(uint16_t key) {}
  virtual void FormKeyUp(uint16_t key) {}
  // Ends the message loop after the current event; the form is then destroyed.
  void Close() { closing_ = true; }
  bool Closing() const { return closing_; }

 private:
  bool closing_ = false;
};

// The frame timer: fires from the idle loop, at most MaxFPS times a second, one tick per
// event however late it is. Its due times lie on a grid of 1/MaxFPS, so a loop that wakes a
// little late still gets MaxFPS ticks a second; two ticks are never closer than 3/4 of a
// period. Never tied to the display's vertical sync.
class TOmegaTimer {
 public:
  TOmegaTimer();
  ~TOmegaTimer();
  bool Enabled = false;
  int MaxFPS = 120;
  std::function<void()> OnTimer;
  void SetEnabled(bool on);  // enabling restarts its clock
  // Called by the idle loop with the loop's clock (TApplication::Now), in seconds.
  void Idle(double nowSeconds);
  // Releases the timer: no further event fires.
  void Release();
  bool Released() const { return released_; }
  // When the next event is due, on the loop's clock.
  double NextDue() const { return last_ + 1.0 / (MaxFPS > 0 ? MaxFPS : 1); }

 private:
  double last_ = 0;
  bool released_ = false;
};

// The message loop's clock and its two ways of waiting. The real ones are SDL's performance
// counter, SDL's event wait and a precise sleep; a test puts made-up ones in their place to
// run the loop on made-up time.
struct TLoopClock {
  std::function<double()> Now;            // seconds
  std::function<void(int ms)> WaitEvent;  // at most `ms` milliseconds; an event ends it early
  std::function<void(double s)> Sleep;    // `s` seconds, whatever comes meanwhile
};

class TApplication {
 public:
  TApplication();
  std::string Title;
  // Starts SDL (video, audio, timer). Headless when SDL_VIDEODRIVER is "offscreen" or "dummy":
  // message boxes are then recorded, not shown.
  void Initialize();
  bool Headless() const;
  // Creates the form: runs FormCreate.
  void CreateForm(TForm* form);
  // Shows the screen's window, FormShow, then the message loop until the form closes,
  // then FormDestroy.
  void Run();

  // One pass of the message loop: every pending SDL event, then the idle timers.
  void ProcessMessages();

  // The input path, shared by the SDL loop and the test harness. Mouse positions are
  // frame coordinates. Each call ends by collecting the GUI's freed lists.
  void KeyDown(int vk);
  void KeyUp(int vk);
  void MouseMove(int x, int y);
  void MouseButton(bool down, int x, int y);  // left button
  void TextInput(const std::string& utf8);
  // Runs a handler that may raise: an error ends it and goes to the default error box.
  void Guarded(const std::function<void()>& handler);
  // Destroys the GUI's detached lists (after every event and tick; the harness calls it too).
  void CollectGui();

  // Set by TOmegaGUI::Activate and Release; by TOmegaTimer.
  void HookGui(TOmegaGUI* gui);
  void UnhookGui(TOmegaGUI* gui);
  void AddTimer(TOmegaTimer* timer);
  void RemoveTimer(TOmegaTimer* timer);

  // The clock that the loop and the frame timers read, and the loop's waits; a member left
  // empty is the real one.
  void SetLoopClock(TLoopClock clock);
  double Now() const { return clock_.Now(); }

  TForm* MainForm() const { return form_; }
  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }

 private:
  TForm* form_ = nullptr;
  TOmegaGUI* gui_ = nullptr;
  std::vector<TOmegaTimer*> timers_;
  bool terminated_ = false;
  TLoopClock clock_;
};
TApplication& Application();

// The mouse as the pointer sprite reads it: a position in the platform's screen coordinates
// and the window's outer edges (Screen.h), chosen so that the pointer formula
//   windowed:    X = MouseX - WindowLeft,  Y = MouseY - WindowTop - H/2 - 10
//   full screen: X = MouseX,               Y = MouseY - 12
// puts the tip of the pointer picture (its top-left pixel, for the 32x32 picture) on the
// frame point that a click there hits. We report the window's edges as 0, 0 and the mouse
// at (frameX, frameY + 26) windowed (26 = 32/2 + 10), (frameX, frameY + 12) full screen.
struct TPoint {
  int X = 0, Y = 0;
};
TPoint MouseCursorPos();
// The mouse in frame coordinates, as last seen (harness or SDL).
TPoint MouseFramePos();
