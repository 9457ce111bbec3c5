// The page helpers every screen family builds on: buttons, locked pictures, the edit caret.
#include <gtest/gtest.h>

#include "harness/Harness.h"

namespace {
THarnessOptions Quiet() {
  THarnessOptions o;
  o.Show = false;
  return o;
}
}  // namespace

// CaretTicks is shared between pages and sets where the blink cycle starts. From 40, the 23rd call
// reaches 63 and blanks the caret; the underscore then shows for calls 24 to 54, and nothing for
// 55 to 86. Call 87 starts over, 63 calls after call 24.
TEST(Pages, CaretBlinksFromWhereTheLastPageLeftIt) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  f.NewPage();
  f.AddPageEdit(20, "e_name", 271, 290, "Ann");
  ASSERT_NE(f.PageEdit, nullptr);
  EXPECT_EQ(f.PageEdit->Caret, ".");
  CaretTicks = 40;
  // (calls so far, caret shown after them)
  const struct {
    int calls;
    std::string caret;
  } table[] = {{1, "."}, {22, "."}, {23, ""}, {24, "_"}, {54, "_"}, {55, ""}, {86, ""}, {87, "_"}};
  int done = 0;
  for (const auto& row : table) {
    for (; done < row.calls; ++done) f.EditCaretStep();
    EXPECT_EQ(f.PageEdit->Caret, row.caret) << row.calls;
    // One past the three letters of "Ann", so the caret stands behind the text even while it is
    // blank.
    EXPECT_EQ(f.PageEdit->CaretPos, 4);
  }
  EXPECT_EQ(f.PageEdit->Text, "Ann");
}

// Removal hangs on the key's release, not on the press, so holding the key down with auto-repeat
// still costs one character. Each step uses up the flag, which is why the second step after a
// release changes nothing.
TEST(Pages, BackspaceRemovesOneCharacterPerRelease) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  f.NewPage();
  f.AddPageEdit(14, "Edit", 427, 338, "ab");
  for (const bool caret : {true, false}) {
    f.PageEdit->Text = "ab";
    const int ticks = CaretTicks = 5;
    h.KeyDown(vk::Back);
    f.EditCaretStep(caret);
    EXPECT_EQ(f.PageEdit->Text, "ab");  // held, not yet released
    h.KeyDown(vk::Back);                // auto-repeat
    h.KeyUp(vk::Back);
    f.EditCaretStep(caret);
    f.EditCaretStep(caret);
    EXPECT_EQ(f.PageEdit->Text, "a") << caret;
    EXPECT_FALSE(KeysReleased[vk::Back]);
    h.Key(vk::Back);
    f.EditCaretStep(caret);
    h.Key(vk::Back);
    f.EditCaretStep(caret);  // nothing left to remove
    EXPECT_EQ(f.PageEdit->Text, "");
    // Each round makes five steps, so the counter goes from 5 to 10 with the caret on and stays at
    // 5 with it off; backspace works in both.
    EXPECT_EQ(CaretTicks, caret ? ticks + 5 : ticks) << caret;
  }
}

TEST(Pages, EditTakesTypedCharactersWhenFocused) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  f.NewPage();
  TOmegaEdit* e = f.AddPageEdit(20, "e_name", 271, 290, "");
  EXPECT_EQ(e->Name, "e_name");
  EXPECT_EQ(e->MaxLength, 12);
  EXPECT_EQ(e->TextMargin, 3);
  EXPECT_FALSE(f.EditActive);
  e->Click();
  EXPECT_TRUE(f.EditActive);
  h.Type("Zoe Q. 1234567890");
  // "Zoe Q. " is 7 characters, which leaves room for 5 digits under the limit of 12; the rest of
  // the typing is dropped.
  EXPECT_EQ(e->Text, "Zoe Q. 12345");
}

// EditClick serves as a probe here: it sets EditActive, so the flag tells whether a click reached
// a button. An unknown picture key still gives a button, but of width 0, which no click can hit.
TEST(Pages, ButtonsTakeTheirPictureAndClickTheirHandler) {
  THarness h(Quiet());
  TForm1& f = h.Form();
  f.NewPage();
  TOmegaButton* yes = f.AddPageButton(0, f.OmegaImageList1, "b_yes", 251, 365, &TForm1::EditClick);
  TOmegaButton* none = f.AddPageButton(1, f.OmegaImageList1, "no_such_key", 433, 365, &TForm1::EditClick);
  EXPECT_EQ(f.Buttons[0], yes);
  EXPECT_EQ(f.Buttons[1], none);
  EXPECT_EQ(yes->Width, 116);
  EXPECT_EQ(yes->Height, 40);
  EXPECT_EQ(none->Width, 0);
  EXPECT_EQ(f.GuiList->Name, "GUI2");
  h.Click(440, 370);  // over where the missing picture would be
  EXPECT_FALSE(f.EditActive);
  h.Click(260, 370);
  EXPECT_TRUE(f.EditActive);
  // Locked: neither drawn nor clickable.
  f.EditActive = false;
  yes->SetActive(false);
  h.Click(260, 370);
  EXPECT_FALSE(f.EditActive);
  // Freeing the page also clears the form's pointers into it, so later code can test them for null
  // instead of following a freed control.
  f.FreePage();
  EXPECT_EQ(f.GuiList, nullptr);
  EXPECT_EQ(f.Buttons[0], nullptr);
  EXPECT_EQ(f.PageEdit, nullptr);
}

// The click handler frees the page while the button's own click is still running, so the controls
// must survive until that call returns. Three rounds repeat this in both directions.
TEST(Pages, LeavingAPageFromItsOwnButtonIsSafe) {
  THarnessOptions o;
  o.PlayerNames = {"Ann"};
  THarness h(o);
  h.SkipLogo();
  // Each of these clicks frees the page whose button is being clicked.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(h.ClickButton(3));  // help
    ASSERT_EQ(GameState, gsHelp);
    ASSERT_TRUE(h.ClickButton(0));  // back
    ASSERT_EQ(GameState, gsMainMenu);
    h.Tick();
  }
  // Only the present page is left; a page kept after one of the switches would raise this count.
  EXPECT_EQ(h.Form().OmegaGUI1.Count(), 1);
}
