// One whole game of the shipped levels 1 to 3, replayed headless with a fixed seed, and
// compared with a stored dump of what happened: each change of screen with the tick, the
// score, the lives and the level, and the open groups at the end.
//
// The keys come from a small autopilot that swims the diver towards the nearest bonus,
// so the script follows the shipped levels as they are redesigned; a level it cannot
// finish in its time is left through Esc and the quit-level question. On the way it
// pauses and resumes, and asks and declines the quit-level question.
//
// After a change of the shipped levels (or of the game's rules) rewrite the dump with
//   KV_UPDATE_GOLDEN=1 ./play_tests --gtest_filter=GoldenReplay.*
// and look at the difference before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "PlayTestUtil.h"
#include "world/GameClasses.h"

using namespace kvplay;

namespace {
constexpr int kP = 'P';
constexpr int kLevelBudget = 6000;  // play ticks per level before the script gives up
const char* const kGolden = KV_SOURCE_DIR "/tests/play/golden/levels_1_to_3.txt";

class TReplay {
 public:
  explicit TReplay(THarness& h) : h_(h) {}

  // One tick with the arrow keys `held` down (the others up), recording a change of screen.
  void Step(const std::set<int>& held = {}) {
    for (int key : {vk::Left, vk::Right, vk::Up, vk::Down}) {
      const bool want = held.count(key) > 0;
      if (want && !down_.count(key)) {
        h_.KeyDown(key);
        down_.insert(key);
      } else if (!want && down_.count(key)) {
        h_.KeyUp(key);
        down_.erase(key);
      }
    }
    h_.Tick();
    ++tick_;
    Record();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Tap(int key) {
    h_.Key(key);
    Step();
  }
  void Click(int button) {
    if (!h_.ClickButton(button)) dump_ << "tick " << tick_ << ": button " << button << " not there\n";
    Record();
  }

  // The arrows that swim the diver towards the nearest bonus still in play.
  std::set<int> Autopilot() {
    TForm1& f = h_.Form();
    if (!f.Player || f.PlayerDead) return {};
    double cx = 0, cy = 0;
    for (const TPointD& p : f.Player->FShape) {
      cx += p.x / 4;
      cy += p.y / 4;
    }
    // A bonus chased too long without reaching it is left for the others; a diver that
    // stopped moving swims up a while to get round what holds it.
    if (f.BonusTaken != taken_) {
      taken_ = f.BonusTaken;
      chase_ = 0;
    }
    if (++chase_ > 700 && chosen_) {
      skipped_.insert(chosen_);
      chase_ = 0;
    }
    if (escape_ > 0) {
      --escape_;
      return {vk::Up, escapeDir_};
    }
    if (std::abs(cx - lastX_) + std::abs(cy - lastY_) > 1.5) {
      lastX_ = cx;
      lastY_ = cy;
      still_ = 0;
    } else if (++still_ > 40) {
      still_ = 0;
      escape_ = 80;
      escapeDir_ = escapeDir_ == vk::Left ? vk::Right : vk::Left;
    }
    const TSprite* target = nullptr;
    double best = 1e18;
    for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
      const TSprite* s = f.OmegaSprite1.Items(i);
      if (s->Name != "bonus" || s->IsDead() || skipped_.count(s)) continue;
      const double dx = s->X + s->Width / 2.0 - cx, dy = s->Y + s->Height / 2.0 - cy;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        target = s;
      }
    }
    chosen_ = target;
    if (!target) return {};
    std::set<int> keys;
    const double tx = target->X + target->Width / 2.0, ty = target->Y + target->Height / 2.0;
    if (tx > cx + 3) keys.insert(vk::Right);
    if (tx < cx - 3) keys.insert(vk::Left);
    if (ty < cy - 3) keys.insert(vk::Up);
    if (ty > cy + 3) keys.insert(vk::Down);
    return keys;
  }

  // Plays the level now in play until it is over; answers false when the game ended.
  bool PlayLevel(bool visitScreens) {
    for (int t = 0; t < kLevelBudget; ++t) {
      if (GameState == gsLevelComplete) return true;
      if (GameState == gsGameOver || GameState == gsEndGame) return false;
      if (visitScreens && t == 300) {
        Tap(kP);  // pause for a second, then go on
        Steps(120);
        Tap(kP);
      } else if (visitScreens && t == 600) {
        Tap(vk::Escape);  // ask to quit, think better of it
        Steps(60);
        Click(0);
      } else {
        Step(Autopilot());
      }
    }
    Quit();
    return false;
  }

  void Quit() {
    Step();
    Tap(vk::Escape);
    Step();
    Click(1);
  }

  // A lost game: wait for the buttons, then the no button.
  void EndLostGame() {
    for (int t = 0; t < 400 && !(h_.Form().Buttons[1] && h_.Form().Buttons[1]->Active()); ++t) Step();
    Click(1);
  }

  void Record() {
    if (GameState == last_) return;
    last_ = GameState;
    dump_ << "tick " << tick_ << " state " << static_cast<int>(GameState) << " score " << Score << " lives " << Lives
          << " level " << CurrentLevel << "\n";
  }
  std::ostringstream& Dump() { return dump_; }

 private:
  THarness& h_;
  std::set<int> down_;
  int tick_ = 0;
  TGameState last_ = gsLogo;
  std::ostringstream dump_;
  // Autopilot state.
  std::set<const TSprite*> skipped_;
  const TSprite* chosen_ = nullptr;
  int taken_ = 0, chase_ = 0, still_ = 0, escape_ = 0, escapeDir_ = vk::Left;
  double lastX_ = 0, lastY_ = 0;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}
}  // namespace

TEST(GoldenReplay, ShippedLevelsOneToThree) {
  THarnessOptions o;
  o.DataDir = THarness::GameDataDir();
  o.PlayerNames = {"Ann"};
  o.Seed = 20261218;
  THarness h(o);
  TReplay r(h);
  h.MouseMove(700, 20);
  r.Steps(650);
  r.Click(0);  // "b_stgame"
  r.Step();
  r.Click(1);  // group 1
  for (int level = 1; level <= 3; ++level) {
    r.Steps(400);
    if (GameState != gsPlaying) break;
    if (!r.PlayLevel(level == 1)) {
      if (GameState == gsGameOver) r.EndLostGame();
      break;
    }
    r.Steps(301);
  }
  if (GameState == gsLevelIntro) {
    // Level 4's intro: the replay ends in its play, through the quit-level question.
    r.Steps(400);
    if (GameState == gsPlaying) r.Quit();
  }
  r.Steps(10);
  r.Dump() << "end state " << static_cast<int>(GameState) << " groups " << h.Form().GroupsOpen << " profile "
           << h.Form().Players[0].UnlockedGroups << "\n";
  const std::string dump = r.Dump().str();

  if (const char* update = std::getenv("KV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(kGolden, std::ios::binary) << dump;
    GTEST_SKIP() << "rewrote " << kGolden;
  }
  const std::string golden = ReadText(kGolden);
  ASSERT_FALSE(golden.empty()) << "no stored dump at " << kGolden << "; run with KV_UPDATE_GOLDEN=1";
  const std::vector<std::string> want = Lines(golden), got = Lines(dump);
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)", g = i < got.size() ? got[i] : "(nothing)";
    ASSERT_EQ(g, w) << "first difference at line " << i + 1 << " of " << kGolden;
  }
}
