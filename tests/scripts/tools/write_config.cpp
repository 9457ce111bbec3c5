// Writes DIR/Config.cfg with the given player profiles (the first one current) through the
// game's own writer, for the scripts that start the real game with a known player.
// Usage: write_config DIR NAME...
#include <cstdio>
#include <exception>
#include <filesystem>

#include "harness/Harness.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: write_config DIR NAME...\n");
    return 2;
  }
  try {
    const fs::path dir = fs::absolute(argv[1]);  // before the harness changes directory
    THarnessOptions o;
    o.Show = false;
    o.PlayerNames.assign(argv + 2, argv + argc);
    THarness h(o);
    fs::copy_file(fs::path(h.Dir()) / "Config.cfg", dir / "Config.cfg", fs::copy_options::overwrite_existing);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_config: %s\n", e.what());
    return 1;
  }
  return 0;
}
