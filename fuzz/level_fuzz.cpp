// Level files from outside: any bytes must load or be refused with EInOutError, and a
// loaded level must build and then play, its diver steered and its fish swimming, without
// reading outside its grids or tripping the sanitizers however odd its sizes, starts or
// speeds.
//
// The input is the level file. The bytes after its last whole record are no record to the
// reader, so they steer the diver: one byte per stretch of ticks, bits 0-3 the directions
// held (left, right, up, down), bit 4 a gas release as it starts, bits 5-7 its length in
// steps of 8 ticks; the bytes repeat until the ticks are played. A file without them (every
// built level) swims a fixed round.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/SdlInternal.h"
#include "shell/Form.h"
#include "world/GameConstants.h"
#include "world/GameProcedures.h"

namespace {

constexpr int kTicks = 300;
const char* const kLevelFile = "Data/data1.vdata";

// The form as the tests' harness makes it (fixture pictures, offscreen video, dummy audio),
// once per process, with the game pictures loaded as a new game loads them. The frame is
// still laid out at 800 x 600, but SDL draws it scaled into a window of 40 x 30: its
// software blits are no code of ours, and at full size they took most of each run.
THarness& Harness() {
  static const std::unique_ptr<THarness> harness = [] {
    THarnessOptions o;
    o.Show = false;  // no logo: play starts from the first input
    auto h = std::make_unique<THarness>(o);
    SDL_SetWindowSize(h->Form().OmegaScreen1.impl()->window, 40, 30);
    h->Form().OmegaTimer1.SetEnabled(true);
    h->Form().StartNewGame();
    return h;
  }();
  return *harness;
}

std::vector<uint8_t> Route(const uint8_t* data, size_t size) {
  const size_t extra = size % kv::kRecordSize;
  if (extra > 0) return std::vector<uint8_t>(data + size - extra, data + size);
  // Up and right, left, gas and down, down and right, then a short rest.
  return {0x66, 0x61, 0x58, 0x6a, 0x20};
}

void Hold(THarness& h, std::array<bool, 4>& held, int bits) {
  static constexpr int kKeys[4] = {kv::kKeysLeft[0], kv::kKeysRight[0], kv::kKeysUp[0], kv::kKeysDown[0]};
  for (int i = 0; i < 4; ++i) {
    const bool want = (bits >> i) & 1;
    if (want && !held[i]) h.KeyDown(kKeys[i]);
    if (!want && held[i]) h.KeyUp(kKeys[i]);
    held[i] = want;
  }
}

// Play and the two screens that lie over a level still moving under them.
bool LevelRuns() { return GameState == gsPlaying || GameState == gsLevelComplete || GameState == gsGameOver; }

void Play(THarness& h, const uint8_t* data, size_t size) {
  TForm1& form = h.Form();
  SetRandSeed(1);
  // The last life: two bites end the game, and the game-over screen, which goes on moving
  // and colliding the level, gets its share of the ticks.
  Lives = 1;
  Score = 0;
  CurrentLevel = 1;
  form.EnterState(gsPlaying);
  const std::vector<uint8_t> route = Route(data, size);
  std::array<bool, 4> held{};
  int tick = 0;
  for (size_t step = 0; tick < kTicks && LevelRuns(); ++step) {
    const uint8_t b = route[step % route.size()];
    Hold(h, held, b & 0x0f);
    if (b & 0x10) h.Key(kv::kKeysGas[1]);
    for (int n = ((b >> 5) + 1) * 8; n > 0 && tick < kTicks && LevelRuns(); --n, ++tick) h.Tick();
  }
  Hold(h, held, 0);
  // Back to no level at all, as leaving play does.
  if (GameState == gsLevelComplete || GameState == gsGameOver) form.LeaveState(GameState);
  form.LeavePlaying();
  KeysHeld.fill(false);
  form.ClearReleased();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The game reads its files from the working directory; libFuzzer's relative paths need
  // the caller's back between runs.
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return 0;
  THarness& h = Harness();
  if (chdir(h.Dir().c_str()) != 0) return 0;
  if (FILE* f = std::fopen(kLevelFile, "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    // A short file keeps the cells and fish it does not reach: each input starts from an
    // empty level, so that it plays the same alone as after any other.
    TForm1& form = h.Form();
    form.GroundLayer = {};
    form.PaintLayer = {};
    form.BonusLayer = {};
    FishCount = 0;
    FishTable = {};
    bool loads = true;
    try {
      LoadLevelFile(kLevelFile);
    } catch (const EInOutError&) {
      loads = false;
    }
    // Play loads the file again, as the game does.
    if (loads) Play(h, data, size);
  }
  h.Log().Clear();  // boxes and sounds would pile up over millions of runs
  if (chdir(cwd) != 0) std::abort();
  return 0;
}
