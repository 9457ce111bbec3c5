// One whole game of the shipped levels 1 to 3, replayed headless with a fixed seed, and
// compared with a stored dump of what happened: each change of screen with the tick, the
// score, the lives and the level, and the open groups at the end.
//
// The keys come from the levels' planning diver (tests/levels/AutoDiver.h), which swims
// towards the nearest bonus round the cells, so the script follows the shipped levels as
// they are redesigned; a level it cannot finish in its time is left through Esc and the
// quit-level question, and a game lost to the fish ends through the game-over screen. On the way it
// pauses and resumes, and asks and declines the quit-level question.
//
// After a change of the shipped levels (or of the game's rules) rewrite the dump with
//   KV_UPDATE_GOLDEN=1 ./play_tests --gtest_filter=GoldenReplay.*
// and look at the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "PlayTestUtil.h"
#include "levels/AutoDiver.h"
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

  // The arrows that swim the diver towards the nearest bonus still in play, planned
  // round the level's ground and bricks.
  std::set<int> Autopilot() {
    TForm1& f = h_.Form();
    if (!f.Player || f.PlayerDead) return {};
    if (!diver_ || level_ != CurrentLevel) {
      level_ = CurrentLevel;
      diver_ =
          std::make_unique<TAutoDiver>(f.LastCol + 1, f.LastRow + 1, f.CellW, f.CellH, [&f](int c, int r) {
            const int32_t code = f.GroundLayer[c][r];
            return (code >= 1 && code <= 3) || (code >= 10 && code <= 15);
          });
    }
    std::vector<TBonusSpot> bonuses;
    for (int i = 0; i < f.OmegaSprite1.Count(); ++i) {
      const TSprite* s = f.OmegaSprite1.Items(i);
      if (s->Name == "bonus" && !s->IsDead())
        bonuses.push_back({s->X, s->Y, double(s->Width ? s->Width : 25), double(s->Height ? s->Height : 25)});
    }
    const TAutoKeys k = diver_->Step(f.Player->X, f.Player->Y, bonuses);
    std::set<int> keys;
    if (k.Left) keys.insert(vk::Left);
    if (k.Right) keys.insert(vk::Right);
    if (k.Up) keys.insert(vk::Up);
    if (k.Down) keys.insert(vk::Down);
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
    dump_ << "tick " << tick_ << " state " << static_cast<int>(GameState) << " score " << Score << " lives "
          << Lives << " level " << CurrentLevel << "\n";
  }
  std::ostringstream& Dump() { return dump_; }

 private:
  THarness& h_;
  std::set<int> down_;
  int tick_ = 0;
  TGameState last_ = gsLogo;
  std::ostringstream dump_;
  std::unique_ptr<TAutoDiver> diver_;  // planned again for each level
  int level_ = 0;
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
