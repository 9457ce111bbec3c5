// The sprite engine's list rules: Z order with newcomers beneath their equals, the move
// pass over the sprites present at its start, the dead queue, and the collision pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/TestImages.h"
#include "platform/ImageList.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace {

using Events = std::vector<std::string>;

// A sprite that writes each callback into a shared text log, so a test can compare a whole pass
// with one string. The two hooks let a test mark, free or create sprites in the middle of a pass.
class Probe : public TSprite {
 public:
  // The base constructor enters the sprite in the engine's list, and SetZ then settles its place.
  // The tests create probes with a bare new and never delete them: the engine owns and frees them.
  Probe(TOmegaSprite* engine, const std::string& name, int z, Events* log) : TSprite(engine), log_(log) {
    Name = name;
    SetZ(z);
  }
  // The line is logged before the hook runs, so "free a" stands ahead of whatever the hook causes
  // to be freed.
  ~Probe() override {
    log_->push_back("free " + Name);
    if (OnFree) OnFree();
  }
  void DoMove(float) override {
    log_->push_back("move " + Name);
    if (OnMove) OnMove();
  }
  void DoCollision(TSprite* other, int x, int y) override {
    log_->push_back("hit " + Name + "-" + other->Name + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::function<void()> OnMove, OnFree;

 private:
  // Not owned. Destructors still write to it while the engine is being destroyed, so the log must
  // be declared before the engine.
  Events* log_;
};

// Names from index 0 upwards, which is the lowest Z first.
std::string Order(const TOmegaSprite& engine) {
  std::string s;
  for (int i = 0; i < engine.Count(); ++i) s += (s.empty() ? "" : " ") + engine.Items(i)->Name;
  return s;
}

std::string Join(const Events& e) {
  std::string s;
  for (const auto& x : e) s += (s.empty() ? "" : "; ") + x;
  return s;
}

struct ZCase {
  const char* what;
  std::vector<std::pair<std::string, int>> create;  // in creation order
  std::vector<std::pair<std::string, int>> rez;     // then these Z changes
  const char* order;
};

TEST(SpriteEngine, ListStaysSortedWithNewcomersBeneathTheirEquals) {
  const ZCase cases[] = {
      {"equal Z: the later lies beneath", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, "c b a"},
      {"ascending Z whatever the creation order", {{"a", 10}, {"b", 5}, {"c", 10}, {"d", 0}}, {}, "d b c a"},
      {"a Z change goes before its new equals", {{"a", 100}, {"b", 100}, {"c", 50}}, {{"c", 100}}, "c b a"},
      {"a lowered Z goes before its new equals", {{"a", 0}, {"b", 10}, {"c", 10}}, {{"b", 0}}, "b a c"},
      {"setting the same Z keeps the place", {{"a", 5}, {"b", 5}}, {{"a", 5}}, "b a"},
  };
  // In the third case the list is "c b a" with c at 50. Raised to 100, c meets two equals and must
  // land before them, so the order stays "c b a"; placed after them it would read "b a c".
  for (const auto& c : cases) {
    Events log;
    TOmegaSprite engine;
    std::vector<Probe*> made;
    for (const auto& [name, z] : c.create) made.push_back(new Probe(&engine, name, z, &log));
    for (const auto& [name, z] : c.rez)
      for (Probe* p : made)
        if (p->Name == name) p->SetZ(z);
    EXPECT_EQ(Order(engine), c.order) << c.what;
  }
}

TEST(SpriteEngine, MovePassReachesOnlyTheSpritesPresentAtItsStart) {
  Events log;
  TOmegaSprite engine;
  auto* a = new Probe(&engine, "a", 10, &log);
  new Probe(&engine, "b", 20, &log);
  // During its step a makes one sprite beneath itself and one above everything.
  bool made = false;
  a->OnMove = [&] {
    // exchange returns the old flag, so only a's first step creates sprites and the second pass
    // works on a fixed set of four.
    if (std::exchange(made, true)) return;
    new Probe(&engine, "low", 0, &log);
    new Probe(&engine, "high", 99, &log);
  };
  engine.Move(0);
  EXPECT_EQ(Join(log), "move a; move b");
  log.clear();
  engine.Move(0);
  EXPECT_EQ(Join(log), "move low; move a; move b; move high");
}

TEST(SpriteEngine, DeadPassFreesLastMarkedFirstAndEachOnce) {
  Events log;
  TOmegaSprite engine;
  auto* a = new Probe(&engine, "a", 0, &log);
  auto* b = new Probe(&engine, "b", 0, &log);
  auto* c = new Probe(&engine, "c", 0, &log);
  new Probe(&engine, "d", 0, &log);
  // Marking b, a, c must free c, a, b. That differs from both the creation order (a, b, c) and the
  // list order (c, b, a), so neither can pass for it.
  b->Dead();
  a->Dead();
  b->Dead();  // a second mark queues nothing more
  c->Dead();
  EXPECT_TRUE(b->IsDead());
  EXPECT_EQ(engine.Count(), 4) << "marked sprites stay until the dead pass";
  engine.Dead();
  EXPECT_EQ(Join(log), "free c; free a; free b");
  EXPECT_EQ(Order(engine), "d");
  log.clear();
  engine.Dead();
  EXPECT_TRUE(log.empty());
}

TEST(SpriteEngine, DestructorsMayMarkAndCreateSpritesDuringTheDeadPass) {
  Events log;
  TOmegaSprite engine;
  auto* a = new Probe(&engine, "a", 0, &log);
  auto* b = new Probe(&engine, "b", 0, &log);
  // b is marked while the pass is already running and must still be freed by that same pass. The
  // heir is created unmarked, so it survives.
  a->OnFree = [&] {
    b->Dead();
    new Probe(&engine, "heir", 0, &log);
  };
  a->Dead();
  engine.Dead();
  EXPECT_EQ(Join(log), "free a; free b");
  EXPECT_EQ(Order(engine), "heir");
}

TEST(SpriteEngine, ADeadPassInsideAMovePassSkipsTheFreedSprites) {
  Events log;
  TOmegaSprite engine;
  auto* a = new Probe(&engine, "a", 0, &log);
  // Z 1 puts b after a in the pass, so b is freed before its turn comes.
  auto* b = new Probe(&engine, "b", 1, &log);
  a->OnMove = [&] {
    b->Dead();
    engine.Dead();
    new Probe(&engine, "c", 1, &log);  // may reuse b's memory: must not move in this pass
  };
  engine.Move(0);
  EXPECT_EQ(Join(log), "move a; free b");
}

TEST(SpriteEngine, ClearAndTheEngineFreeEverySprite) {
  Events log;
  {
    TOmegaSprite engine;
    new Probe(&engine, "a", 0, &log);
    auto* b = new Probe(&engine, "b", 3, &log);
    b->Dead();
    // Leaving the scope destroys the engine with b marked but not yet freed. b must go first, and
    // the sprite its destructor creates must be freed too, which makes three entries. The order of
    // the other two is left open.
    b->OnFree = [&] { new Probe(&engine, "late", 0, &log); };
  }
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "free b");
}

// ---- collision pass -----------------------------------------------------------------------

class Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformLog().Clear();
    // A: only its left column is opaque. B: wholly opaque.
    ASSERT_TRUE(images.LoadFromBytes(kvtest::ImageListBytes(
        {kvtest::MaskPicture("left", {"#...", "#...", "#...", "#..."}, kvtest::kWhite),
         kvtest::MaskPicture("full", {"####", "####", "####", "####"}, kvtest::kWhite)})));
  }
  // Both sprites get Z 0, so the one made later comes first in the list. The picture must exist,
  // since its tile size is read at once to set the rectangle.
  Probe* Make(const std::string& name, const std::string& picture, float x, float y) {
    auto* p = new Probe(&engine, name, 0, &log);
    p->Image = images.Find(picture);
    p->Width = p->Image->TileWidth();
    p->Height = p->Image->TileHeight();
    p->X = x;
    p->Y = y;
    p->Collide = p->PixelCheck = true;
    return p;
  }
  // Sprites keep pointers to these images, so the list is declared before the engine and outlives
  // it.
  TOmegaImageList images;
  Events log;
  TOmegaSprite engine;
};

TEST_F(Collision, PairsNeedOverlappingRectanglesAndOpaquePixelsOnBoth) {
  struct Case {
    const char* what;
    float bx, by;
    bool mirrorA, pixelCheck, collideB;
    // The expected point is the first overlapping opaque pixel. Mirrored, A's column is at x 3 and
    // B covers x 2 to 5, giving 3,0. With B at (0, 1) the column is first shared at 0,1. b reports
    // first because it lies beneath a.
    const char* hits;  // as logged, in order; empty when nothing is hit
  };
  // Sprite "a" ("left") is created first and lies at (0, 0); "b" ("full") moves about.
  const Case cases[] = {
      {"apart", 5, 0, false, true, true, ""},
      {"only A's clear pixels overlap", 2, 0, false, true, true, ""},
      {"A's opaque column overlaps", 0, 1, false, true, true, "hit b-a 0,1; hit a-b 0,1"},
      {"mirrored, A's opaque column is on the right", 2, 0, true, true, true, "hit b-a 3,0; hit a-b 3,0"},
      {"without the pixel test the rectangles decide", 2, 2, false, false, true, "hit b-a 2,2; hit a-b 2,2"},
      {"a partner without Collide is never tested", 0, 0, false, true, false, ""},
  };
  for (const auto& c : cases) {
    // Freeing the previous case's sprites logs "free" lines, so the log is emptied after this.
    engine.Clear();
    log.clear();
    Probe* a = Make("a", "left", 0, 0);
    Probe* b = Make("b", "full", c.bx, c.by);
    a->MirrorX = c.mirrorA;
    // Only a's flag varies while b keeps its own on, so the fifth case expects one sprite without
    // the test to be enough for the rectangles to decide.
    a->PixelCheck = c.pixelCheck;
    // In the last case b covers a's opaque column completely, so only the missing flag can prevent
    // a hit, and neither side may report one.
    b->Collide = c.collideB;
    log.clear();
    engine.Collision();
    EXPECT_EQ(Join(log), c.hits) << c.what;
  }
}

}  // namespace
