// The drawing surface: an SDL window and renderer with an 800x600 logical frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TOmegaScreen {
 public:
  TOmegaScreen();
  ~TOmegaScreen();
  TOmegaScreen(const TOmegaScreen&) = delete;
  TOmegaScreen& operator=(const TOmegaScreen&) = delete;

  int Width = 800;  // the logical frame every screen lays out
  int Height = 600;
  bool Windowed = true;
  std::string Caption = "Kelvaroon";

  // Creates the window (hidden, centred, minimize but no maximize, no system pointer over it)
  // and the renderer (nearest-texel filtering, never bound to vertical sync). Headless
  // (SDL's offscreen driver) it uses the software renderer. On failure it shows a box
  // titled "Error" and ends the program. Once made, later calls do nothing.
  void Initialize();
  bool Initialized() const;
  // The window is created hidden, so that it first appears in the mode the settings chose;
  // the application shows it just before the form's show event.
  void Show();
  bool Shown() const;

  void Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  void BeginScene();
  void EndScene();  // presents the frame

  // Switches between the window and the desktop's own mode, the frame scaled and letterboxed.
  void ToggleFullScreen();
  bool FullScreen() const;

  // Outer edges of the window in the platform's screen coordinates (see Application.h: Mouse).
  int WindowLeft() const;
  int WindowTop() const;

  // Frames presented so far, and (when CaptureFrames is set) the last presented frame
  // as 800x600 ARGB8888 pixels. Tests and the smoke run read these.
  bool CaptureFrames = false;
  uint64_t PresentedFrames() const;
  const std::vector<uint32_t>& LastFrame() const;
  bool SaveLastFramePng(const std::string& path) const;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// The one screen of the running program (set by Initialize); the image lists and fonts draw on it.
TOmegaScreen* CurrentScreen();
