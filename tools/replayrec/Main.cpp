// replayrec: plays the game in a window and writes a replay of what was played.
//
//   replayrec OUT.replay [SETUP.replay] [--seed N]
//
// The game starts as a replay of SETUP would start it: the same seed, the built game's Data/
// and Sounds/, the same Config.cfg and extra files, in a temporary working directory (so
// nothing of the built game folder changes). Without SETUP: seed 12345 and no Config.cfg.
// Every key, mouse move, left click and typed text is written with the frame tick it came
// before; closing the window (or the game's own exit) writes OUT.replay: SETUP's setup lines,
// then the input. The screen changes go to the standard error as they happen, with their
// ticks, to compare with the new replay's dump. Paths in the setup stay as written, relative to the replay's
// folder, so write OUT beside SETUP. The dump of the new replay is made by the test run (KV_UPDATE_GOLDEN=1
// stores it).
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "LevelSource.h"
#include "harness/Replay.h"
#include "platform/Application.h"
#include "platform/Keys.h"
#include "platform/Random.h"
#include "records/Config.h"
#include "records/HighScores.h"
#include "shell/Form.h"

namespace fs = std::filesystem;
using namespace kvreplay;

namespace {

std::string CompileLevel(const std::string& source, const std::string& where) {
  const std::vector<uint8_t> bytes = levels::WriteLevelFile(levels::ParseSource(source, where));
  return std::string(bytes.begin(), bytes.end());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The setup lines of a replay file: every line before the first input line.
std::string SetupLines(const std::string& text, const TReplay& r) {
  const int stop = r.Steps.empty() ? 1 << 30 : r.Steps.front().Line;
  std::istringstream in(text);
  std::string line, out;
  for (int n = 1; std::getline(in, line) && n < stop; ++n) out += line + "\n";
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0) out.pop_back();
  return out;
}

void LinkFiles(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from))
    if (e.is_regular_file()) fs::create_symlink(fs::absolute(e.path()), to / e.path().filename());
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::error_code ec;
  fs::remove(path, ec);
  std::ofstream(path, std::ios::binary) << text;
}

// Sees every event as it enters SDL's queue, in the order the game's message loop will take
// them, and before the tick that follows them. Added after the renderer's own watch, so the
// mouse is already in frame coordinates, as the game gets it.
int Watch(void* data, SDL_Event* ev) {
  TReplayRecorder& rec = *static_cast<TReplayRecorder*>(data);
  switch (ev->type) {
    case SDL_KEYDOWN:
      if (const int key = VirtualKeyFromSdl(ev->key.keysym.sym)) rec.KeyDown(key);
      break;
    case SDL_KEYUP:
      if (const int key = VirtualKeyFromSdl(ev->key.keysym.sym)) rec.KeyUp(key);
      break;
    case SDL_MOUSEMOTION:
      rec.MouseMove(ev->motion.x, ev->motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev->button.button == SDL_BUTTON_LEFT)
        rec.MouseButton(ev->type == SDL_MOUSEBUTTONDOWN, ev->button.x, ev->button.y);
      break;
    case SDL_TEXTINPUT:
      rec.TypeText(ev->text.text);
      break;
    default:
      break;
  }
  return 0;
}

int Usage() {
  std::cerr << "usage: replayrec OUT.replay [SETUP.replay] [--seed N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, setupPath;
  long seed = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::strtol(argv[++i], nullptr, 0);
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (out.empty()) {
      out = a;
    } else if (setupPath.empty()) {
      setupPath = a;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  out = fs::absolute(out).string();

  TReplay setup;
  std::string header;
  try {
    if (!setupPath.empty()) {
      setup = LoadReplay(setupPath);
      header = SetupLines(ReadText(setupPath), setup);
    }
    if (seed >= 0) {
      setup.Seed = static_cast<uint32_t>(seed);
      header += "seed " + std::to_string(seed) + "\n";  // after the setup's own, which it overrides
    } else if (setupPath.empty()) {
      header = "seed " + std::to_string(setup.Seed) + "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "replayrec: " << e.what() << "\n";
    return 1;
  }
  THarnessOptions o = ReplayOptions(setup, CompileLevel);

  // The working directory, as the harness makes it.
  std::string tmpl = (fs::temp_directory_path() / "kvrec-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::cerr << "replayrec: cannot make a temporary directory\n";
    return 1;
  }
  const fs::path dir(tmpl);
  LinkFiles(THarness::GameDataDir(), dir / "Data");
  LinkFiles(fs::path(THarness::GameDir()) / "Sounds", dir / "Sounds");
  for (const auto& [name, text] : o.Files) WriteFile(dir / name, text);
  const fs::path oldCwd = fs::current_path();
  fs::current_path(dir);

  Application().Initialize();
  Application().Title = "Kelvaroon";
  Application().MouseMove(0, 0);
  SetRandSeed(o.Seed);
  ResetGlobals();
  auto form = std::make_unique<TForm1>();
  form->SeedFromClock = false;
  Form1 = form.get();
  if (o.Settings) {
    ResetHighScores();
    o.Settings(*form);
    SaveConfig();
    ResetGlobals();
    form->Players.fill(TPlayerProfile{});
    form->PlayerCount = 0;
  }

  TReplayRecorder rec(header.empty() ? header : header + "\n");
  Application().CreateForm(form.get());
  if (!Application().Terminated()) {
    SDL_AddEventWatch(Watch, &rec);
    // Each screen change goes to the standard error with its tick, as the replay's dump will
    // show it: a check that the replay plays back what was played.
    const std::function<void()> tick = form->OmegaTimer1.OnTimer;
    int ticks = 0;
    TGameState shown = GameState;
    std::cerr << "tick 0 " << StateName(shown) << "\n";
    auto show = [&shown](int at) {
      if (GameState == shown) return;
      shown = GameState;
      std::cerr << "tick " << at << " " << StateName(shown) << "\n";
    };
    form->OmegaTimer1.OnTimer = [&rec, &ticks, show, tick] {
      show(ticks);  // a change made by a click or a key between two ticks
      rec.Tick();
      tick();
      show(++ticks);
    };
    Application().Run();
    SDL_DelEventWatch(Watch, &rec);
  }
  form.reset();
  Form1 = nullptr;

  fs::current_path(oldCwd);
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::ofstream file(out, std::ios::binary);
  file << rec.Text();
  if (!file) {
    std::cerr << "replayrec: cannot write " << out << "\n";
    std::cout << rec.Text();
    return 1;
  }
  std::cerr << "replayrec: wrote " << out << "\n";
  return 0;
}
