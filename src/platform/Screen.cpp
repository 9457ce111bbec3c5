#include "platform/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "platform/SdlInternal.h"

namespace {

TOmegaScreen* gCurrent = nullptr;
uint64_t gNextId = 1;
std::vector<uint64_t>& AliveIds() {
  static std::vector<uint64_t> ids;
  return ids;
}

[[noreturn]] void Fatal(const std::string& reason) {
  ShowMessageBox("Error", reason);
  std::exit(1);
}

}  // namespace

namespace sdl {

bool DetectHeadless() {
  static const bool headless = [] {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  }();
  if (headless) PlatformLog().Headless = true;
  return PlatformLog().Headless;
}

bool EnsureVideo() {
  DetectHeadless();
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

SDL_Renderer* CurrentRenderer() {
  return gCurrent && gCurrent->impl() ? gCurrent->impl()->renderer : nullptr;
}
uint64_t CurrentScreenId() { return gCurrent && gCurrent->impl()->renderer ? gCurrent->impl()->id : 0; }
SDL_Window* CurrentWindow() { return gCurrent ? gCurrent->impl()->window : nullptr; }
bool ScreenAlive(uint64_t id) {
  const auto& ids = AliveIds();
  return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

SDL_Texture* ScreenTexture::Get(SDL_Surface* surface) {
  const uint64_t screen = CurrentScreenId();
  if (tex_ && screen_ == screen) return tex_;
  Reset();
  if (!screen || !surface) return nullptr;
  tex_ = SDL_CreateTextureFromSurface(CurrentRenderer(), surface);
  if (!tex_) return nullptr;
  screen_ = screen;
  SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
  return tex_;
}

void ScreenTexture::Reset() {
  if (tex_ && ScreenAlive(screen_)) SDL_DestroyTexture(tex_);
  tex_ = nullptr;
  screen_ = 0;
}

}  // namespace sdl

TOmegaScreen::TOmegaScreen() : impl_(std::make_unique<Impl>()) {}

TOmegaScreen::~TOmegaScreen() {
  auto& ids = AliveIds();
  ids.erase(std::remove(ids.begin(), ids.end(), impl_->id), ids.end());
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (gCurrent == this) gCurrent = nullptr;
}

void TOmegaScreen::Initialize() {
  if (impl_->renderer) return;
  if (!sdl::EnsureVideo())
    Fatal(std::string("The video system could not be started.\nThe reason: ") + SDL_GetError());
  const bool headless = sdl::DetectHeadless();
  // Pixel art stays sharp when the frame is scaled to a full screen.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The game's speed is its tick rate: a frame must never wait for the display.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");

  // Headless, the software renderer draws into the window's own memory; without this SDL
  // would load a GL driver just to show that memory.
  if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  impl_->fullScreen = !Windowed;
  // A window that cannot be resized has no maximize box, which is what the game's window is.
  // It stays hidden until the form is shown: the settings read in between may switch it to
  // full screen, and the player must not see a window appear and then jump.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (impl_->fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl_->window =
      SDL_CreateWindow(Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, flags);
  if (!impl_->window) Fatal(std::string("The window could not be created.\nThe reason: ") + SDL_GetError());

  if (!headless) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer)
    Fatal(std::string("The drawing device could not be created.\nThe reason: ") + SDL_GetError());
  SDL_RenderSetLogicalSize(impl_->renderer, Width, Height);
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  if (!headless) {
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    SDL_StartTextInput();
  }

  impl_->id = gNextId++;
  AliveIds().push_back(impl_->id);
  gCurrent = this;
}

bool TOmegaScreen::Initialized() const { return impl_->renderer != nullptr; }

void TOmegaScreen::Show() {
  if (impl_->window) SDL_ShowWindow(impl_->window);
}

bool TOmegaScreen::Shown() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_SHOWN) != 0;
}

void TOmegaScreen::Clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!impl_->renderer) return;
  SDL_SetRenderDrawColor(impl_->renderer, r, g, b, a);
  SDL_RenderClear(impl_->renderer);
}

void TOmegaScreen::BeginScene() {}

void TOmegaScreen::EndScene() {
  SDL_Renderer* ren = impl_->renderer;
  if (!ren) return;
  if (CaptureFrames) {
    // The frame as the player sees it, read back before presenting (after presenting the
    // back buffer's content is undefined). Full screen reads the scaled viewport and
    // samples it back to the 800x600 frame.
    SDL_Rect vp;
    SDL_RenderGetViewport(ren, &vp);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(ren, &sx, &sy);
    SDL_Rect out{int(vp.x * sx), int(vp.y * sy), int(vp.w * sx), int(vp.h * sy)};
    auto& frame = impl_->lastFrame;
    frame.assign(size_t(Width) * size_t(Height), 0);
    if (out.w == Width && out.h == Height) {
      SDL_RenderReadPixels(ren, &out, SDL_PIXELFORMAT_ARGB8888, frame.data(), Width * 4);
    } else if (out.w > 0 && out.h > 0) {
      std::vector<uint32_t> big(size_t(out.w) * size_t(out.h));
      if (SDL_RenderReadPixels(ren, &out, SDL_PIXELFORMAT_ARGB8888, big.data(), out.w * 4) == 0) {
        for (int y = 0; y < Height; ++y)
          for (int x = 0; x < Width; ++x)
            frame[size_t(y) * Width + x] =
                big[size_t(y * out.h / Height) * out.w + size_t(x * out.w / Width)];
      }
    }
  }
  SDL_RenderPresent(ren);
  ++impl_->presented;
}

void TOmegaScreen::ToggleFullScreen() {
  const bool want = !impl_->fullScreen;
  if (impl_->window && SDL_SetWindowFullscreen(impl_->window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    return;  // the mode stays as it was; the pointer formula must follow the real mode
  impl_->fullScreen = want;
  Windowed = !want;
}

bool TOmegaScreen::FullScreen() const { return impl_->fullScreen; }

// Mouse positions are reported so that the pointer formula lands on the frame point (see
// MouseCursorPos): the window's edges count as 0, 0.
int TOmegaScreen::WindowLeft() const { return 0; }
int TOmegaScreen::WindowTop() const { return 0; }

uint64_t TOmegaScreen::PresentedFrames() const { return impl_->presented; }
const std::vector<uint32_t>& TOmegaScreen::LastFrame() const { return impl_->lastFrame; }

bool TOmegaScreen::SaveLastFramePng(const std::string& path) const {
  auto& frame = impl_->lastFrame;
  if (frame.size() != size_t(Width) * size_t(Height)) return false;
  std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> s(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(frame.data()), Width, Height, 32, Width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return false;
  // The frame's alpha is whatever the clear left; a screenshot is opaque.
  std::unique_ptr<SDL_Surface, sdl::SurfaceDeleter> rgb(
      SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB24, 0));
  return rgb && IMG_SavePNG(rgb.get(), path.c_str()) == 0;
}

TOmegaScreen* CurrentScreen() { return gCurrent; }
