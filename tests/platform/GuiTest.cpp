// The GUI's input rules: clicks, active switches, lists freed from their own click, the
// edit's focus and characters, the bar's drag. None of this needs pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Gui.h"

namespace {

struct Page {
  TOmegaGUI gui;
  TOmegaGUIList* list = gui.CreateList("GUI2");
  std::vector<std::string> clicks;

  TOmegaButton* Button(const std::string& name, int left, int top, int w = 40, int h = 20) {
    TOmegaButton* b = list->AddButton();
    b->Name = name;
    b->SetLeft(left);
    b->SetTop(top);
    b->SetWidth(w);
    b->SetHeight(h);
    b->OnClick = [this, name] { clicks.push_back(name); };
    return b;
  }
  void Click(int x, int y) {
    gui.MouseDown(x, y);
    gui.MouseUp(x, y);
  }
};

TEST(GuiClick, ReleaseOverTheSameComponentOnly) {
  Page p;
  p.Button("A", 0, 0);
  p.Button("B", 100, 0);

  p.Click(10, 10);
  EXPECT_EQ(p.clicks, (std::vector<std::string>{"A"}));

  // Down on A, up on B; down on B, up on empty space; up without a down.
  p.gui.MouseDown(10, 10);
  p.gui.MouseUp(110, 10);
  p.gui.MouseDown(110, 10);
  p.gui.MouseUp(300, 300);
  p.gui.MouseUp(110, 10);
  EXPECT_EQ(p.clicks, (std::vector<std::string>{"A"}));

  // Leaving and coming back before the release still clicks.
  p.gui.MouseDown(110, 10);
  p.gui.MouseMove(300, 300);
  p.gui.MouseMove(115, 12);
  p.gui.MouseUp(115, 12);
  EXPECT_EQ(p.clicks, (std::vector<std::string>{"A", "B"}));
}

TEST(GuiClick, EdgesOfTheComponent) {
  Page p;
  p.Button("A", 10, 20, 40, 20);  // covers x 10..49, y 20..39
  const struct {
    int x, y;
    bool hits;
  } cases[] = {{10, 20, true},  {49, 39, true}, {50, 30, false},
               {30, 40, false}, {9, 30, false}, {30, 19, false}};
  for (const auto& c : cases) {
    p.clicks.clear();
    p.Click(c.x, c.y);
    EXPECT_EQ(p.clicks.size(), c.hits ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST(GuiClick, InactiveComponentsDoNotClick) {
  Page p;
  TOmegaButton* a = p.Button("A", 0, 0);
  TOmegaButton* b = p.Button("B", 100, 0);
  a->SetActive(false);  // locked: both switches off
  b->Enabled = false;   // either switch alone is enough
  p.Click(10, 10);
  p.Click(110, 10);
  EXPECT_TRUE(p.clicks.empty());

  // Switched off between press and release: no click either.
  a->SetActive(true);
  p.gui.MouseDown(10, 10);
  a->Visible = false;
  p.gui.MouseUp(10, 10);
  EXPECT_TRUE(p.clicks.empty());
}

TEST(GuiClick, TopmostComponentTakesTheClick) {
  Page p;
  p.Button("under", 0, 0, 100, 100);
  p.Button("over", 0, 0, 100, 100);
  TOmegaGUIList* front = p.gui.CreateList("front");
  TOmegaButton* f = front->AddButton();
  f->SetWidth(50);
  f->SetHeight(50);
  f->OnClick = [&] { p.clicks.push_back("front"); };

  p.Click(10, 10);
  p.Click(70, 70);
  // Bringing the first list to the front puts its buttons on top.
  p.list->BringToFront();
  p.Click(10, 10);
  EXPECT_EQ(p.clicks, (std::vector<std::string>{"front", "over", "over"}));
  EXPECT_EQ(p.gui.Lists(p.gui.Count() - 1), p.list);
}

TEST(GuiFree, ListFreedFromItsOwnClickLivesUntilCollected) {
  Page p;
  TOmegaButton* b = p.Button("A", 0, 0);
  TOmegaGUIList* page = p.list;
  TOmegaGUIList* next = nullptr;
  b->OnClick = [&] {
    // As a page button does when it changes the screen: free this page, build the next.
    page->Free();
    EXPECT_TRUE(page->Detached());
    next = p.gui.CreateList("GUI2");
    next->BringToFront();
    // The handler's own component is still usable, and collecting must wait.
    b->Name = "still alive";
    p.gui.CollectGarbage();
    EXPECT_EQ(b->Name, "still alive");
    p.clicks.push_back("A");
  };
  p.Click(10, 10);
  EXPECT_EQ(p.clicks.size(), 1u);

  // Detached: no more input, even before it is collected.
  p.Click(10, 10);
  EXPECT_EQ(p.clicks.size(), 1u);
  ASSERT_EQ(p.gui.Count(), 2);

  p.gui.CollectGarbage();
  ASSERT_EQ(p.gui.Count(), 1);
  EXPECT_EQ(p.gui.Lists(0), next);
}

TEST(GuiFree, FreeingClearsPressAndFocusInThatList) {
  Page p;
  p.Button("A", 0, 0);
  TOmegaEdit* e = p.list->AddEdit();
  e->SetTop(50);
  e->SetWidth(100);
  e->SetHeight(20);
  e->Click();
  ASSERT_EQ(p.gui.FocusedEdit(), e);

  p.gui.MouseDown(10, 10);
  p.list->Free();
  p.list->Free();  // twice is harmless
  p.gui.MouseUp(10, 10);
  EXPECT_TRUE(p.clicks.empty());
  EXPECT_EQ(p.gui.FocusedEdit(), nullptr);
  p.gui.CharInput('x');
  EXPECT_EQ(e->Text, "");
  p.gui.CollectGarbage();
  EXPECT_EQ(p.gui.Count(), 0);
  p.gui.CharInput('x');  // nothing dangles
}

TEST(GuiFree, HandlerThatRaisesStillLetsTheListBeCollected) {
  Page p;
  TOmegaButton* b = p.Button("A", 0, 0);
  b->OnClick = [&] {
    p.list->Free();
    throw std::runtime_error("disk full");
  };
  EXPECT_THROW(p.Click(10, 10), std::runtime_error);
  p.gui.CollectGarbage();
  EXPECT_EQ(p.gui.Count(), 0);
}

TEST(GuiFree, HandlerMayReplaceItsOwnOnClick) {
  Page p;
  TOmegaButton* b = p.Button("A", 0, 0);
  int runs = 0;
  b->OnClick = [&, b] {
    b->OnClick = nullptr;  // destroys the running function object unless it was copied
    ++runs;
  };
  p.Click(10, 10);
  p.Click(10, 10);
  EXPECT_EQ(runs, 1);
}

struct EditPage : Page {
  TOmegaEdit* edit = nullptr;
  bool editClicked = false;
  EditPage() {
    Button("ok", 0, 0);
    edit = list->AddEdit();
    edit->SetLeft(0);
    edit->SetTop(100);
    edit->SetWidth(200);
    edit->SetHeight(30);
    edit->OnClick = [this] { editClicked = true; };
  }
  void Type(const std::string& s) {
    for (char c : s) gui.CharInput(c);
  }
};

TEST(GuiEdit, TypingNeedsFocus) {
  EditPage p;
  p.Type("ab");
  EXPECT_EQ(p.edit->Text, "");
  EXPECT_FALSE(p.edit->Focused());

  p.Click(10, 110);  // a click on the edit gives it the focus and runs its OnClick
  EXPECT_TRUE(p.edit->Focused());
  EXPECT_TRUE(p.editClicked);
  p.Type("ab");
  EXPECT_EQ(p.edit->Text, "ab");

  // Clicking a button keeps the focus; ClearFocus ends it.
  p.Click(10, 10);
  p.Type("c");
  p.edit->ClearFocus();
  p.Type("d");
  EXPECT_EQ(p.edit->Text, "abc");
  EXPECT_FALSE(p.edit->Focused());

  // The program's own click does the same as the mouse's.
  p.editClicked = false;
  p.edit->Click();
  EXPECT_TRUE(p.edit->Focused());
  EXPECT_TRUE(p.editClicked);
}

TEST(GuiEdit, OnlyPrintableCharactersUpToMaxLength) {
  EditPage p;
  p.edit->Click();
  // Enter, Backspace, Tab, DEL and bytes of other scripts add nothing.
  for (char c : {'\r', '\n', '\b', '\t', '\x7f', '\x1b', static_cast<char>(0xC3), static_cast<char>(0xA9)})
    p.gui.CharInput(c);
  EXPECT_EQ(p.edit->Text, "");
  p.Type(" ~A1|=%");
  EXPECT_EQ(p.edit->Text, " ~A1|=%");
  p.Type("bcdefXYZ");  // 12 is the limit
  EXPECT_EQ(p.edit->Text, " ~A1|=%bcdef");
  EXPECT_EQ(p.edit->Text.size(), 12u);

  p.edit->Text = "ab";
  p.edit->MaxLength = 3;
  p.Type("cd");
  EXPECT_EQ(p.edit->Text, "abc");
}

TEST(GuiEdit, HiddenEditTakesNoCharacters) {
  EditPage p;
  p.edit->Click();
  p.edit->SetActive(false);
  p.Type("a");
  EXPECT_EQ(p.edit->Text, "");
}

struct BarPage : Page {
  TOmegaBar* bar = list->AddBar();
  BarPage() {
    bar->SetLeft(438);
    bar->SetTop(300);
    bar->SetWidth(140);
    bar->SetHeight(30);
    bar->Min = 0;
    bar->Max = 6;
    bar->Position = 6;
  }
};

TEST(GuiBar, PressSetsPositionFromThePointer) {
  const struct {
    int x;
    int position;
  } cases[] = {
      {438, 0},  // left edge
      {449, 0},  // 11/140*6 = 0.47
      {450, 1},  // 12/140*6 = 0.51
      {508, 3},  // the middle
      {577, 6},  // right edge
  };
  for (const auto& c : cases) {
    BarPage p;
    p.gui.MouseDown(c.x, 310);
    EXPECT_EQ(p.bar->Position, c.position) << "x " << c.x;
    p.gui.MouseUp(c.x, 310);
    EXPECT_EQ(p.bar->Position, c.position) << "x " << c.x;
  }
}

TEST(GuiBar, DragFollowsAndClampsOutsideTheBar) {
  BarPage p;
  p.gui.MouseDown(508, 310);
  EXPECT_EQ(p.bar->Position, 3);
  p.gui.MouseMove(540, 310);
  EXPECT_EQ(p.bar->Position, 4);
  p.gui.MouseMove(900, 500);  // far right and below: clamped to Max
  EXPECT_EQ(p.bar->Position, 6);
  p.gui.MouseMove(-50, 310);  // far left: Min
  EXPECT_EQ(p.bar->Position, 0);
  p.gui.MouseUp(-50, 310);

  // Moving without the button held, or after a press elsewhere, changes nothing.
  p.gui.MouseMove(577, 310);
  EXPECT_EQ(p.bar->Position, 0);
  p.gui.MouseDown(10, 10);
  p.gui.MouseMove(577, 310);
  EXPECT_EQ(p.bar->Position, 0);
  p.gui.MouseUp(577, 310);
}

TEST(GuiBar, OtherRangesAndDegenerateBars) {
  BarPage p;
  p.bar->Min = 10;
  p.bar->Max = 20;
  p.gui.MouseDown(438 + 70, 310);
  EXPECT_EQ(p.bar->Position, 15);
  p.gui.MouseUp(438 + 70, 310);

  p.bar->Max = 10;  // empty range: always Min, no division by zero
  p.gui.MouseDown(500, 310);
  EXPECT_EQ(p.bar->Position, 10);
  p.gui.MouseUp(500, 310);
}

}  // namespace

namespace {

TEST(GuiHook, ApplicationInputReachesTheGuiOnlyWhileActivated) {
  Page p;
  p.Button("A", 0, 0);
  TOmegaEdit* e = p.list->AddEdit();
  e->SetTop(50);
  e->SetWidth(100);
  e->SetHeight(20);
  auto click = [](int x, int y) {
    Application().MouseButton(true, x, y);
    Application().MouseButton(false, x, y);
  };

  click(10, 10);
  EXPECT_TRUE(p.clicks.empty());
  p.gui.Activate();
  EXPECT_TRUE(p.gui.Activated());
  click(10, 10);
  click(10, 55);
  Application().TextInput("hi");
  EXPECT_EQ(p.clicks, (std::vector<std::string>{"A"}));
  EXPECT_EQ(e->Text, "hi");

  // The exit question's yes button: releases the GUI from inside its click and frees the page.
  p.list->Components(0)->OnClick = [&] {
    p.gui.Release();
    p.list->Free();
    p.clicks.push_back("yes");
  };
  click(10, 10);
  click(10, 10);
  Application().TextInput("x");
  EXPECT_EQ(p.clicks, (std::vector<std::string>{"A", "yes"}));
  EXPECT_EQ(e->Text, "hi");
  EXPECT_FALSE(p.gui.Activated());
}

TEST(GuiHook, ListFreedByAClickIsCollectedWhenTheEventEnds) {
  Page p;
  TOmegaButton* b = p.Button("A", 0, 0);
  b->OnClick = [&] { p.list->Free(); };
  p.gui.Activate();
  Application().MouseButton(true, 10, 10);
  Application().MouseButton(false, 10, 10);
  EXPECT_EQ(p.gui.Count(), 0);
  p.gui.Release();
}

}  // namespace
