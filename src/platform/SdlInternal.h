// Private to the platform layer: the SDL objects behind the screen, and textures that
// know which renderer they belong to.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Screen.h"

struct TOmegaScreen::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  uint64_t id = 0;  // never reused: a texture compares it to know its renderer still lives
  bool fullScreen = false;
  uint64_t presented = 0;
  std::vector<uint32_t> lastFrame;
};

namespace sdl {

// Reads SDL_VIDEODRIVER once and sets PlatformLog().Headless for "offscreen" and "dummy".
bool DetectHeadless();
// Starts SDL's video subsystem (once); false with SDL's reason on failure.
bool EnsureVideo();

// The renderer of the current screen and its id (0 / nullptr when there is none).
SDL_Renderer* CurrentRenderer();
uint64_t CurrentScreenId();
// True while the screen with that id exists (its renderer and textures are alive).
bool ScreenAlive(uint64_t id);
SDL_Window* CurrentWindow();

// A texture made from a surface on the current screen's renderer, remade when the current
// screen changes. Destroying a texture whose renderer is already gone would touch freed
// memory, so it only destroys textures of a living screen.
class ScreenTexture {
 public:
  ScreenTexture() = default;
  ~ScreenTexture() { Reset(); }
  ScreenTexture(const ScreenTexture&) = delete;
  ScreenTexture& operator=(const ScreenTexture&) = delete;
  ScreenTexture(ScreenTexture&& o) noexcept : tex_(o.tex_), screen_(o.screen_) { o.tex_ = nullptr; }
  ScreenTexture& operator=(ScreenTexture&& o) noexcept {
    if (this != &o) {
      Reset();
      tex_ = o.tex_;
      screen_ = o.screen_;
      o.tex_ = nullptr;
    }
    return *this;
  }

  // The texture on the current screen, made from `surface` when needed; nullptr without a
  // screen or when SDL refuses.
  SDL_Texture* Get(SDL_Surface* surface);
  void Reset();

 private:
  SDL_Texture* tex_ = nullptr;
  uint64_t screen_ = 0;
};

// Frees an SDL_Surface when it goes out of scope.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace sdl
