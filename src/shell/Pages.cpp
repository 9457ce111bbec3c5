// The GUI page convention that every page builder follows, and the edit pages' caret.
#include "shell/Form.h"

TOmegaGUIList* TForm1::NewPage() {
  GuiList = OmegaGUI1.CreateList("GUI2");
  GuiList->BringToFront();
  return GuiList;
}

TOmegaButton* TForm1::AddPageButton(int index, TOmegaImageList& list, const std::string& picture, int left,
                                    int top, void (TForm1::*click)()) {
  TOmegaButton* b = GuiList->AddButton();
  TImageListItem* item = list.Find(picture);
  b->Caption.clear();
  b->CaptionColor = ColorRGBA(0, 0, 0, 255);
  b->CaptionCentered = true;
  b->Name = std::to_string(index);
  b->SetWidth(item ? item->TileWidth() : 0);
  b->SetHeight(item ? item->TileHeight() : 0);
  b->SetLeft(left);
  b->SetTop(top);
  if (click) b->OnClick = [this, click] { (this->*click)(); };
  // No pressed picture: a held button shows its normal one.
  b->SetStateImage(gsNormal, item);
  b->SetStatePattern(gsNormal, 0);
  b->SetStateImage(gsOver, item);
  b->SetStatePattern(gsOver, 1);
  b->SetActive(true);
  if (index >= 0 && index < static_cast<int>(Buttons.size())) Buttons[index] = b;
  return b;
}

TOmegaEdit* TForm1::AddPageEdit(int fontSize, const std::string& picture, int left, int top,
                                const std::string& text) {
  OmegaBitmapFont1.BuildFromFont("BinnerD", 32, 126, fontSize, fsNone);
  OmegaBitmapFont1.SetRGB(250, 250, 250);
  TOmegaEdit* e = GuiList->AddEdit();
  TImageListItem* item = OmegaImageList1.Find(picture);
  // GCC 12's false positive at -O3 (its bug 105329): no overlap in assigning a short literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  e->Caret = ".";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  e->SetStateImage(gsNormal, item);
  e->SetStatePattern(gsNormal, 0);
  e->Name = picture;
  e->MaxLength = 12;
  e->TextMargin = 3;
  e->OnClick = [this] { EditClick(); };
  e->SetLeft(left);
  e->SetTop(top);
  e->SetWidth(item ? item->TileWidth() : 0);
  e->SetHeight(item ? item->TileHeight() : 0);
  e->Text = text;
  PageEdit = e;
  return e;
}

void TForm1::DrawLocked(TOmegaImageList& list, const std::string& picture, int left, int top) {
  if (TImageListItem* item = list.Find(picture)) item->Draw(left, top, 2);
}

void TForm1::EditCaretStep(bool caret) {
  if (!PageEdit) return;
  if (caret) {
    // The caret always stands after the last character, whatever keys moved it.
    PageEdit->CaretPos = static_cast<int>(PageEdit->Text.size()) + 1;
    if (CaretTicks % 31 == 0) {
      PageEdit->Caret.clear();
    } else if (CaretTicks % 63 == 0) {
      // GCC 12's false positive at -O3 (its bug 105329): no overlap in assigning a short literal.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
      PageEdit->Caret = "_";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
      CaretTicks = 0;
    }
    ++CaretTicks;
  }
  // One character per release, never per auto-repeat.
  if (KeysReleased[8]) {
    KeysReleased[8] = false;
    if (!PageEdit->Text.empty()) PageEdit->Text.pop_back();
  }
}

void TForm1::EditClick() { EditActive = true; }

void TForm1::FreePage() {
  if (GuiList) GuiList->Free();
  GuiList = nullptr;
  // The freed page's components must not be reached through stale entries.
  Buttons.fill(nullptr);
  PageEdit = nullptr;
  VolumeBar = nullptr;
}
