/*
 * Runs the game's form inside a test, without a window or sound, and drives it by hand. The
 * constructor fills the folder dir_ with linked data and written files, enters it, resets the
 * shared state, then creates and shows the form. After that a test sends input, advances the game
 * with Tick, and reads the state, the frame or the files. The form, the globals and the working
 * directory belong to the whole process, so only one harness may live at a time; the destructor
 * releases them.
 */
#include "harness/Harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "harness/Fixture.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "records/Config.h"
#include "records/HighScores.h"

namespace fs = std::filesystem;

namespace {
// Links the files directly in the folder and skips subfolders. If the source is missing, the
// target is still made, but empty. Paths are made absolute because a relative link would be
// resolved from the link's own folder.
void LinkFiles(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return;
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
    if (e.is_regular_file()) fs::create_symlink(fs::absolute(e.path()), to / e.path().filename());
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::error_code ec;
  // The path may be a link made by LinkFiles. Opening it for writing would change the shared file
  // behind it, so the link is removed first.
  fs::remove(path, ec);
  std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

std::string THarness::GameDir() { return KV_GAME_DIR; }
std::string THarness::GameDataDir() { return std::string(KV_GAME_DIR) + "/Data"; }

THarness::THarness(THarnessOptions o) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Draw straight into the offscreen window's memory, not through a software GL: the
  // setting must be there before the video system starts.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  // The application is set up once per process and shared by the harnesses that follow.
  static bool started = false;
  if (!started) {
    Application().Initialize();
    Application().Title = "Kelvaroon";
    started = true;
  }

  oldCwd_ = fs::current_path().string();
  const fs::path dir(dir_);
  LinkFiles(o.DataDir.empty() ? fs::path(kvfix::FixtureDataDir()) : fs::path(o.DataDir), dir / "Data");
  LinkFiles(o.SoundsDir.empty() ? fs::path(GameDir()) / "Sounds" : fs::path(o.SoundsDir), dir / "Sounds");
  // Comes after the links, so a test can replace one data file and keep the rest.
  for (const auto& [name, text] : o.Files) WriteText(dir / name, text);
  if (chdir(dir_.c_str()) != 0) throw std::runtime_error("cannot enter " + dir_);

  // Every run starts with the mouse in the same place: the pointer's path depends on it.
  Application().CreateForm(nullptr);
  Application().MouseMove(0, 0);
  SetRandSeed(o.Seed);
  ResetGlobals();
  PlatformLog().Clear();
  form_ = std::make_unique<TForm1>();
  form_->SeedFromClock = false;
  Form1 = form_.get();

  // A given config text wins: names and settings are then not used.
  if (o.ConfigText) {
    WriteText(dir / "Config.cfg", *o.ConfigText);
  } else if (!o.PlayerNames.empty() || o.Settings) {
    // The game's own writer, over the defaults a first start has.
    ResetHighScores();
    for (size_t i = 0; i < o.PlayerNames.size() && i < form_->Players.size(); ++i)
      form_->Players[i] = TPlayerProfile{o.PlayerNames[i], 1};
    // Capped like the loop above, so names beyond the size of Players are dropped and not counted.
    form_->PlayerCount = static_cast<int32_t>(std::min(o.PlayerNames.size(), form_->Players.size()));
    form_->CurrentPlayer = 0;
    if (o.Settings) o.Settings(*form_);
    SaveConfig();
    // Clears what was set only for SaveConfig, so that the values can come back only through the
    // saved file.
    ResetGlobals();
    form_->Players.fill(TPlayerProfile{});
    form_->PlayerCount = 0;
  }

  form_->OmegaScreen1.CaptureFrames = o.CaptureFrames;
  // The last chance for a test to alter the folder, with the config already written.
  if (o.BeforeCreate) o.BeforeCreate(dir_);
  Application().CreateForm(form_.get());
  if (o.Show) {
    form_->OmegaScreen1.Show();  // as the message loop does before the show event
    Application().Guarded([this] { form_->FormShow(); });
  }
  form_->OmegaGUI1.CollectGarbage();
}

THarness::~THarness() {
  if (form_) {
    // The order matters: FormDestroy needs a living form, and the application must let go of it
    // before it is freed.
    Destroy();
    Application().CreateForm(nullptr);  // the application must not keep a freed form
    form_.reset();
  }
  Form1 = nullptr;
  GameCursor = nullptr;
  std::error_code ec;
  // Takes an error code because an exception must not leave a destructor.
  fs::current_path(oldCwd_, ec);
}

void THarness::Destroy() {
  if (destroyed_ || !form_) return;
  // Set before the call, so FormDestroy runs once even if a test calls Destroy and the destructor
  // follows.
  destroyed_ = true;
  Application().Guarded([this] { form_->FormDestroy(); });
}

// Calls the timer handler directly, with no waiting, and returns how many ticks ran. The
// conditions are checked before each one, since a tick can close the form or stop the timer: if
// the third of 10 does, the result is 3.
int THarness::Tick(int n) {
  int done = 0;
  for (; done < n; ++done) {
    TOmegaTimer& timer = form_->OmegaTimer1;
    if (destroyed_ || form_->Closing() || timer.Released() || !timer.Enabled) break;
    Application().Guarded([this] { form_->OmegaTimer1Timer(); });
    form_->OmegaGUI1.CollectGarbage();
  }
  return done;
}

// Already being in the state gives true with no tick run. It gives up after limit ticks, or sooner
// when Tick can't run.
bool THarness::TickUntil(TGameState state, int limit) {
  for (int i = 0; i < limit && GameState != state; ++i)
    if (Tick() == 0) break;
  return GameState == state;
}

void THarness::KeyDown(int vk) { Application().KeyDown(vk); }
void THarness::KeyUp(int vk) { Application().KeyUp(vk); }
void THarness::Key(int vk) {
  KeyDown(vk);
  KeyUp(vk);
}
void THarness::MouseMove(int x, int y) { Application().MouseMove(x, y); }
void THarness::Click(int x, int y) {
  MouseMove(x, y);
  Application().MouseButton(true, x, y);
  Application().MouseButton(false, x, y);
}

// Clicks the middle: a 220x38 button at 530,151 is hit at 640,170. False means nothing was
// clicked, because the index, the button or its size ruled it out.
bool THarness::ClickButton(int i) {
  if (i < 0 || i >= static_cast<int>(form_->Buttons.size())) return false;
  TOmegaButton* b = form_->Buttons[i];
  if (!b || !b->Active() || b->Width <= 0 || b->Height <= 0) return false;
  Click(b->Left + b->Width / 2, b->Top + b->Height / 2);
  return true;
}

void THarness::Type(const std::string& text) { Application().TextInput(text); }

const std::vector<uint32_t>& THarness::Frame() const { return form_->OmegaScreen1.LastFrame(); }

uint32_t THarness::Pixel(int x, int y) const {
  const std::vector<uint32_t>& f = Frame();
  const size_t i = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
  // Also gives 0 when no frame has been captured.
  return i < f.size() ? f[i] : 0;
}

bool THarness::SaveFramePng(const std::string& path) const {
  return form_->OmegaScreen1.SaveLastFramePng(path);
}

// A missing file reads as an empty string, just like an empty one.
std::string THarness::ReadFile(const std::string& name) const {
  std::ifstream in(fs::path(dir_) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
