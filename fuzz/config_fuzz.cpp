// The settings reader on arbitrary bytes: it may refuse a file with an error, but it must
// never crash, and whatever it takes in must stay inside the profile slots and ranges.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "records/Config.h"
#include "records/HighScores.h"
#include "shell/Form.h"

namespace {

TForm1& Form() {
  static std::unique_ptr<TForm1> form = [] {
    char dir[] = "/tmp/kv_config_fuzz_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    return std::make_unique<TForm1>();
  }();
  return *form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TForm1& f = Form();
  ResetGlobals();
  ResetHighScores();
  f.PlayerCount = 0;
  f.CurrentPlayer = 0;
  f.Players.fill(TPlayerProfile{});
  if (std::FILE* out = std::fopen("Config.cfg", "wb")) {
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  try {
    LoadConfig(f);
  } catch (const std::exception&) {
    // A damaged file is refused with an error; the values read so far stay.
  }
  if (f.PlayerCount < 0 || f.PlayerCount > 10) std::abort();
  if (f.CurrentPlayer < 0 || (f.PlayerCount > 0 && f.CurrentPlayer >= f.PlayerCount)) std::abort();
  if (SoundVolume < 0 || SoundVolume > 6) std::abort();
  for (const TPlayerProfile& p : f.Players)
    if (p.UnlockedGroups < 1 || p.UnlockedGroups > 10) std::abort();
  // What was read must survive a save and a second reading unchanged.
  try {
    SaveConfig(f);
    const auto players = f.Players;
    const int count = f.PlayerCount, current = f.CurrentPlayer;
    LoadConfig(f);
    if (f.PlayerCount != count || f.CurrentPlayer != current) std::abort();
    for (int i = 0; i < count; ++i)
      if (f.Players[i].UnlockedGroups != players[i].UnlockedGroups) std::abort();
  } catch (const std::exception&) {
  }
  return 0;
}
