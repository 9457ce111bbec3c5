// The settings reader on arbitrary bytes: it may refuse a file with an error, but it must
// never crash, and whatever it takes in must stay inside the profile slots and ranges.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/Config.h"
#include "records/HighScores.h"
#include "shell/Form.h"

namespace {

// The game's own file calls, in a folder in memory: saving syncs the file to its disk,
// which there costs nothing, where on a real disk it held the target to a few hundred
// runs a second. The folder goes when the process ends.
struct TWorkDir {
  std::string Path;
  TWorkDir() {
    Path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/kv-config-fuzz-XXXXXX";
    if (!mkdtemp(Path.data())) std::abort();
  }
  ~TWorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
};

const std::string& WorkDir() {
  static const TWorkDir dir;
  return dir.Path;
}

TForm1& Form() {
  static std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
  return *form;
}

std::string ReadAll(const char* name) {
  std::string bytes;
  if (std::FILE* in = std::fopen(name, "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
    std::fclose(in);
  }
  return bytes;
}

// Everything the settings file stores.
struct TValues {
  bool FullScreen, Music;
  int Volume;
  std::string Info, Name;
  std::vector<std::pair<std::string, std::string>> Rows;
  int Count, Current;
  std::vector<std::pair<std::string, int>> Players;
  bool operator==(const TValues&) const = default;
};

TValues Values(const TForm1& f) {
  TValues v{FullScreenOption, MusicOn,         SoundVolume, AddInfo, PlayerName, {},
            f.PlayerCount,    f.CurrentPlayer, {}};
  for (int i = 1; i <= 10; ++i) v.Rows.emplace_back(HighScores[i].Name, HighScores[i].Score);
  for (int j = 0; j < f.PlayerCount; ++j)
    v.Players.emplace_back(f.Players[j].Name, f.Players[j].UnlockedGroups);
  return v;
}

void Check(TForm1& f, const std::string& input) {
  try {
    LoadConfig(f);
  } catch (const std::exception&) {
    // A damaged file is refused with an error; the values read so far stay, and the file
    // as it was is kept before anything can replace it.
    if (ReadAll("Config.cfg.damaged") != input) std::abort();
  }
  if (f.PlayerCount < 0 || f.PlayerCount > 10) std::abort();
  if (f.CurrentPlayer < 0 || (f.PlayerCount > 0 && f.CurrentPlayer >= f.PlayerCount)) std::abort();
  if (SoundVolume < 0 || SoundVolume > 6) std::abort();
  for (const TPlayerProfile& p : f.Players)
    if (p.UnlockedGroups < 1 || p.UnlockedGroups > 10) std::abort();
  // What was read must survive a save and a second reading unchanged: the game reads back
  // every file it writes, so an error or a difference there is a fault, and ends the run.
  const TValues before = Values(f);
  try {
    SaveConfig(f);
    LoadConfig(f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the saved file does not read back: %s\n", e.what());
    std::abort();
  }
  if (Values(f) != before) {
    std::fprintf(stderr, "the saved file reads back other values\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // libFuzzer's relative paths need the caller's working directory back after each run.
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd) || chdir(WorkDir().c_str()) != 0) return 0;
  TForm1& f = Form();
  ResetGlobals();
  ResetHighScores();
  f.PlayerCount = 0;
  f.CurrentPlayer = 0;
  f.Players.fill(TPlayerProfile{});
  if (std::FILE* out = std::fopen("Config.cfg", "wb")) {
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
    Check(f, std::string(reinterpret_cast<const char*>(data), size));
  }
  // Each run starts with an empty folder: no kept file of an earlier input.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec))
    std::filesystem::remove(entry.path(), ec);
  if (chdir(cwd) != 0) std::abort();
  return 0;
}
