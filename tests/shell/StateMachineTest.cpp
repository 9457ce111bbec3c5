// The dispatch tables, the key latches and the logo's timeline.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "shell/ScreenSprites.h"
#include "world/Decorations.h"

namespace {
// Drives the running game by ticks, keys and clicks and checks which page it is on, what its
// sprites show and which sounds were played. Key events set global latches that a page reads on
// its tick, so a key needs a following tick to act, and entering a page clears what was left over.
// Ticks are counted exactly, because the logo ends after 650 of them. The options made here store
// one profile, with which the logo leads to the main menu; a harness without it ends up at name
// entry.
THarnessOptions WithPlayer() {
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  return o;
}

int CountNamed(TForm1& f, const std::string& name) {
  int n = 0;
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i) n += f.OmegaSprite1.Items(i)->Name == name;
  return n;
}

// Returns the first sprite of that name, or null. The pointer is good only while the sprite is in
// the engine, so a test that expects it gone looks it up again.
TSprite* FindNamed(TForm1& f, const std::string& name) {
  for (int i = 0; i < f.OmegaSprite1.Count(); ++i)
    if (f.OmegaSprite1.Items(i)->Name == name) return f.OmegaSprite1.Items(i);
  return nullptr;
}
}  // namespace

TEST(StateMachine, CodesWithoutHandlersDoNothing) {
  THarness h(WithPlayer());
  h.SkipLogo();
  ASSERT_EQ(GameState, gsMainMenu);
  // Taken once before the loop, so a sprite added or removed for one code would also show up under
  // the codes after it.
  const int sprites = h.Form().OmegaSprite1.Count();
  for (int code : {8, 13, 15, 22, 23, 100, 255}) {
    const auto state = static_cast<TGameState>(code);
    // The three dispatchers are called directly with the code and GameState is left alone, so the
    // menu must come through unchanged.
    h.Form().EnterState(state);
    h.Form().LeaveState(state);
    h.Form().TickState(state);
    EXPECT_EQ(GameState, gsMainMenu) << code;
    EXPECT_EQ(h.Form().OmegaSprite1.Count(), sprites) << code;
  }
  EXPECT_TRUE(h.Log().Boxes.empty());
}

TEST(StateMachine, KeyEventsSetHeldAndReleaseLatches) {
  THarness h;
  h.KeyDown(vk::Up);
  EXPECT_TRUE(KeysHeld[vk::Up]);
  EXPECT_FALSE(KeysReleased[vk::Up]);
  h.KeyDown(vk::Up);  // auto-repeat changes nothing
  h.KeyUp(vk::Up);
  EXPECT_FALSE(KeysHeld[vk::Up]);
  EXPECT_TRUE(KeysReleased[vk::Up]);
  // Codes beyond the arrays are ignored.
  const auto held = KeysHeld;
  const auto released = KeysReleased;
  for (uint16_t code : {256, 300, 0xFFFF}) {
    h.Form().FormKeyDown(code);
    h.Form().FormKeyUp(code);
  }
  EXPECT_EQ(KeysHeld, held);
  EXPECT_EQ(KeysReleased, released);
}

TEST(StateMachine, EscOnTheLogoIsIgnoredAndClearedByTheNextPage) {
  THarness h(WithPlayer());
  h.Tick(100);
  h.Key(vk::Escape);
  h.Key(vk::Back);
  h.Tick(100);
  EXPECT_EQ(GameState, gsLogo);
  EXPECT_TRUE(KeysReleased[vk::Escape]);  // the logo reads no keys
  // 100 + 100 + 450 makes the 650 ticks of the logo, so this call ends on the first tick of the
  // next page's rule.
  h.Tick(450);
  ASSERT_EQ(GameState, gsMainMenu);
  EXPECT_FALSE(KeysReleased[vk::Escape]);
  EXPECT_FALSE(KeysReleased[vk::Back]);
  h.Tick(5);
  EXPECT_EQ(GameState, gsMainMenu);
  // An Esc carried over would have left the menu with the "back" sound, so the empty log shows
  // that it was not even noticed.
  EXPECT_TRUE(h.Log().Sounds.empty());
}

TEST(StateMachine, EveryMenuPageClearsTheLatchesOnEntry) {
  THarness h(WithPlayer());
  h.SkipLogo();
  struct Case {
    const char* name;
    // Pages are opened through member pointers and not by a click, so no tick runs between setting
    // the latches and entering the page.
    void (TForm1::*open)();
    TGameState state;
  };
  const Case cases[] = {
      {"help", &TForm1::MainHelpClick, gsHelp},
      {"exit", &TForm1::MainExitClick, gsExitGame},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(GameState, gsMainMenu) << c.name;
    h.KeyDown(vk::Return);
    h.KeyUp(vk::Return);
    // Set directly, so that the menu gets no tick in which to read the Esc and act on it itself.
    KeysReleased[vk::Escape] = true;  // released while the menu did not read it yet
    (h.Form().*c.open)();
    EXPECT_EQ(GameState, c.state) << c.name;
    EXPECT_FALSE(KeysReleased[vk::Escape]) << c.name;
    EXPECT_FALSE(KeysReleased[vk::Return]) << c.name;
    h.Tick();
    EXPECT_EQ(GameState, c.state) << c.name;  // the cleared Esc did not act
    // A fresh Esc does work, which shows that entry clears old presses without blocking new ones.
    // It also returns to the menu, where the next case has to begin.
    h.Key(vk::Escape);
    h.Tick();
    EXPECT_EQ(GameState, gsMainMenu) << c.name;
    // Back on the menu the latches were cleared again.
    EXPECT_FALSE(KeysReleased[vk::Escape]) << c.name;
  }
}

TEST(StateMachine, LogoAlphaFollowsItsTimeline) {
  THarness h(WithPlayer());
  TSprite* logo = FindNamed(h.Form(), "logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Z(), 20);
  EXPECT_EQ(logo->X, 220);
  EXPECT_EQ(logo->Y, 170);
  // Alpha shown on tick t (counted from 0), i.e. after t + 1 ticks.
  const struct {
    int tick, alpha;
  } timeline[] = {{0, 0},     {30, 0},    {31, 1},    {32, 2},  {100, 70}, {284, 254}, {285, 254},
                  {500, 254}, {501, 252}, {502, 250}, {626, 2}, {627, 2},  {648, 2}};
  int done = 0;
  for (const auto& row : timeline) {
    // Ticks are counted from 0, so reaching tick t takes t + 1 calls in all, less those already
    // made for earlier rows.
    h.Tick(row.tick + 1 - done);
    done = row.tick + 1;
    ASSERT_EQ(GameState, gsLogo) << row.tick;
    EXPECT_EQ(logo->Alpha, row.alpha) << "tick " << row.tick;
    EXPECT_EQ(ScreenTicks, row.tick + 1);
  }
  h.Tick();  // tick 649: still the logo's frame, then the next page
  EXPECT_EQ(ScreenTicks, 650);
  EXPECT_EQ(GameState, gsMainMenu);
  // Searches by name again, since the old pointer may no longer be used once the logo is gone.
  EXPECT_EQ(FindNamed(h.Form(), "logo"), nullptr);
}

TEST(StateMachine, TheLogoLeadsToNameEntryOrTheMainMenu) {
  for (const bool withProfile : {false, true}) {
    THarness h(withProfile ? WithPlayer() : THarnessOptions{});
    // One tick short of the end, so the checks before and after the next tick pin the change to
    // the 650th.
    h.Tick(649);
    EXPECT_EQ(GameState, gsLogo);
    EXPECT_EQ(CountNamed(h.Form(), "menulight"), 0);
    h.Tick();
    EXPECT_EQ(GameState, withProfile ? gsMainMenu : gsNameEntry) << withProfile;
    // The lights appear when the logo ends, whichever page follows.
    EXPECT_EQ(CountNamed(h.Form(), "menulight"), 2);
    ASSERT_NE(h.Form().MenuLights[0], nullptr);
    EXPECT_EQ(h.Form().MenuLights[0]->X, 8);
    EXPECT_EQ(h.Form().MenuLights[1]->X, 140);
    EXPECT_EQ(h.Form().MenuLights[1]->Y, 130);
  }
}

TEST(StateMachine, NoKeyOrClickShortensTheLogo) {
  THarness h(WithPlayer());
  h.Tick(10);
  for (int key : {vk::Escape, vk::Return, vk::Space}) h.Key(key);
  h.Click(400, 300);
  // 10 + 639 = 649: the keys and the click take no tick of their own, and the logo still needs its
  // full time.
  h.Tick(639);
  EXPECT_EQ(GameState, gsLogo);
  h.Tick();
  EXPECT_EQ(GameState, gsMainMenu);
}

TEST(StateMachine, NameEntryRunsNoDeadPass) {
  THarness h;
  h.SkipLogo();
  ASSERT_EQ(GameState, gsNameEntry);
  // Pointer bubbles end after 99 moves; without a dead pass they stay, marked dead.
  h.Tick(250);
  int dead = 0;
  for (int i = 0; i < h.Form().OmegaSprite1.Count(); ++i) dead += h.Form().OmegaSprite1.Items(i)->IsDead();
  EXPECT_GT(dead, 10);
  h.Type("Ann");
  h.Key(vk::Return);
  // This tick reads the Return and changes the page; the dead sprites are still there until the
  // menu has had a tick of its own.
  h.Tick();
  ASSERT_EQ(GameState, gsMainMenu);
  h.Tick();  // the menu's own dead pass frees them; its move pass may end one more
  dead = 0;
  for (int i = 0; i < h.Form().OmegaSprite1.Count(); ++i) dead += h.Form().OmegaSprite1.Items(i)->IsDead();
  EXPECT_LE(dead, 1);
}

TEST(StateMachine, MenuTransitionsWalkWithTheirSounds) {
  THarness h(WithPlayer());
  h.SkipLogo();
  TForm1& f = h.Form();
  enum Act { kClick, kEsc };
  // A walk through help and exit and back by both ways, Esc and button. Each row starts where the
  // one before ended. The button number counts within the current page, so 3 opens help on the
  // menu while 0 leaves it on the help page; Esc rows ignore it.
  const struct {
    Act act;
    int button;
    TGameState to;
    const char* sound;
  } walk[] = {
      {kClick, 3, gsHelp, "check1"},     {kEsc, 0, gsMainMenu, "back"}, {kClick, 3, gsHelp, "check1"},
      {kClick, 0, gsMainMenu, "check1"}, {kEsc, 0, gsExitGame, "back"}, {kClick, 1, gsMainMenu, "check1"},
      {kClick, 5, gsExitGame, "check1"}, {kEsc, 0, gsMainMenu, "back"},
  };
  for (size_t i = 0; i < std::size(walk); ++i) {
    // Cleared at each step, so the log must hold exactly the one sound of this move.
    h.Log().Sounds.clear();
    if (walk[i].act == kClick) {
      ASSERT_TRUE(h.ClickButton(walk[i].button)) << "step " << i;
    } else {
      h.Key(vk::Escape);
      // Esc acts when the page reads its latch, which takes a tick. The click needs none here: its
      // new page is already expected when ClickButton returns.
      h.Tick();
    }
    EXPECT_EQ(int(GameState), int(walk[i].to)) << "step " << i;
    EXPECT_EQ(h.Log().Sounds, std::vector<std::string>{walk[i].sound}) << "step " << i;
    // The list of the page just left is freed with a delay, so the count is taken after two more
    // ticks.
    h.Tick(2);
    // One page at a time: the GUI holds only the current list once freed ones are gone.
    EXPECT_EQ(f.OmegaGUI1.Count(), 1) << "step " << i;
    EXPECT_EQ(f.GuiList, f.OmegaGUI1.Lists(0)) << "step " << i;
  }
  EXPECT_TRUE(h.Log().Boxes.empty());
}
