/*
 * Each box is appended to the log before anything else, then displayed unless the run is headless;
 * the public functions only choose the icon flag and the title.
 */
#include "platform/Dialogs.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Log.h"
#include "platform/SdlInternal.h"

namespace {

void Show(Uint32 flags, const std::string& title, const std::string& text) {
  PlatformLog().Boxes.push_back({title, text});
  // Headless runs record the box and go on: nobody is there to press OK.
  if (sdl::DetectHeadless()) return;
  // Blocks until the box is closed; when SDL cannot display it, the text goes to stderr.
  if (SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), sdl::CurrentWindow()) != 0)
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace

void MessageDlg(const std::string& text) { Show(SDL_MESSAGEBOX_INFORMATION, "Information", text); }

void ShowErrorBox(const std::string& text) { Show(SDL_MESSAGEBOX_ERROR, "Kelvaroon", text); }

void ShowMessageBox(const std::string& title, const std::string& text) {
  Show(SDL_MESSAGEBOX_ERROR, title, text);
}
