#include "records/GoToLink.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/Files.h"
#include "platform/Shell.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

}  // namespace

std::string LinkFileUrl(const std::string& fileText) {
  std::istringstream in(fileText);
  for (std::string line; std::getline(in, line);) {
    line = Trimmed(line);
    if (Lower(line.substr(0, 4)) != "url=") continue;
    const std::string url = Trimmed(line.substr(4));
    const std::string scheme = Lower(url.substr(0, 8));
    if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) return {};
    // A desktop opener gets exactly one clean address: nothing that could read as more.
    for (unsigned char c : url)
      if (c <= 32 || c == 127) return {};
    return url;
  }
  return {};
}

void OpenPlayUrl(void* wnd) {
  if (!FileExists("play.url")) return;
  // Desktops outside Windows seldom know ".url" files, so the address inside goes to the
  // opener; a file without a web address is handed over as it is.
  std::ifstream f(HostPath("play.url"), std::ios::binary);
  std::string text(16 * 1024, '\0');  // a link file is a few lines
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(f.gcount()));
  const std::string url = LinkFileUrl(text);
  ShellExecuteA(wnd, "open", url.empty() ? "play.url" : url, "", "", SW_SHOWNORMAL);
}
