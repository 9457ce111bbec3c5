#include "platform/Dialogs.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Log.h"
#include "platform/SdlInternal.h"

namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Appends one line of the text, broken into pieces of at most kBoxLineLimit characters.
void BreakLine(std::string line, std::string& out) {
  for (;;) {
    // `end`: the byte just past the first kBoxLineLimit characters, or the line's end.
    size_t end = 0;
    for (int chars = 0; end < line.size() && chars < kBoxLineLimit; ++chars) {
      ++end;
      while (end < line.size() && Continuation(line[end])) ++end;
    }
    if (end == line.size()) {
      out += line;
      return;
    }
    // A space right after the limit still ends a line of exactly the limit.
    const size_t space = line.rfind(' ', end);
    const size_t slash = line.rfind('/', end - 1);
    size_t cut = end, next = end;
    if (space != std::string::npos && space > 0) {
      cut = space;
      next = space + 1;
    } else if (slash != std::string::npos) {
      cut = next = slash + 1;
    }
    out.append(line, 0, cut);
    out += '\n';
    line.erase(0, next);
  }
}

void Show(Uint32 flags, const std::string& title, const std::string& text) {
  const std::string shown = BoxLines(text);
  PlatformLog().Boxes.push_back({title, shown});
  // Headless runs record the box and go on: nobody is there to press OK.
  if (sdl::DetectHeadless()) return;
  if (SDL_ShowSimpleMessageBox(flags, title.c_str(), shown.c_str(), sdl::CurrentWindow()) != 0)
    std::fprintf(stderr, "%s: %s\n", title.c_str(), shown.c_str());
}

}  // namespace

std::string BoxLines(const std::string& text) {
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t nl = text.find('\n', from);
    BreakLine(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from), out);
    if (nl == std::string::npos) return out;
    out += '\n';
    from = nl + 1;
  }
}

void MessageDlg(const std::string& text) { Show(SDL_MESSAGEBOX_INFORMATION, "Information", text); }

void ShowErrorBox(const std::string& text) { Show(SDL_MESSAGEBOX_ERROR, "Kelvaroon", text); }

void ShowMessageBox(const std::string& title, const std::string& text) {
  Show(SDL_MESSAGEBOX_ERROR, title, text);
}
