// A small GUI drawn with the image lists: lists of buttons, edits and bars.
// Mouse and character input reach it once it is activated; key downs and ups go to the form.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"

class TImageListItem;
class TOmegaBitmapFont;
class TOmegaGUI;
class TOmegaGUIList;

using TNotifyEvent = std::function<void()>;

// State indices of a component's pictures.
enum : int { gsNormal = 0, gsOver = 1, gsPressed = 2, gsFill = 3 };

class TOmegaGUIComponent {
 public:
  virtual ~TOmegaGUIComponent() = default;
  std::string Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  // The two switches that make a component active; the game sets both together:
  // on = drawn and clickable, off = neither.
  bool Enabled = true;
  bool Visible = true;
  void SetActive(bool on) { Enabled = Visible = on; }
  bool Active() const { return Enabled && Visible; }

  struct State {
    TImageListItem* Image = nullptr;
    int Pattern = 0;
    int Value = 0;
  };
  State States[4];
  void SetStateImage(int state, TImageListItem* image) { States[state].Image = image; }
  void SetStatePattern(int state, int pattern) { States[state].Pattern = pattern; }
  void SetStateValue(int state, int value) { States[state].Value = value; }
  void SetLeft(int v) { Left = v; }
  void SetTop(int v) { Top = v; }
  void SetWidth(int v) { Width = v; }
  void SetHeight(int v) { Height = v; }

  TNotifyEvent OnClick;

  bool Contains(int x, int y) const { return x >= Left && y >= Top && x < Left + Width && y < Top + Height; }
  TOmegaGUIList* List() const { return list_; }

  virtual void Draw(TOmegaGUI& gui, bool mouseOver, bool pressed);
  // Mouse handling beyond the click (the bar's drag); frame coordinates.
  virtual void MouseDown(int x, int y) {}
  virtual void MouseMove(int x, int y, bool leftDown) {}
  virtual void CharInput(char c) {}

 protected:
  // Draws the picture of `state` (falling back to state 0 when it has none) at Left, Top.
  void DrawState(int state);

 private:
  friend class TOmegaGUIList;
  TOmegaGUIList* list_ = nullptr;
};

class TOmegaButton : public TOmegaGUIComponent {
 public:
  std::string Caption;
  TColor CaptionColor = ColorRGBA(0, 0, 0, 255);  // kept only: captions use the GUI font's colour
  bool CaptionCentered = true;
  void Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) override;
};

class TOmegaEdit : public TOmegaGUIComponent {
 public:
  std::string Text;
  int MaxLength = 12;
  int TextMargin = 3;
  std::string Caret = "|";  // drawn right after the text while focused
  int CaretPos = 0;
  bool Focused() const;
  // Gives the edit the input focus and runs OnClick, as a click on it does.
  void Click();
  void ClearFocus();
  void Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) override;
  // Appends printable characters (32..126 and within the GUI font's range) below MaxLength;
  // a font that could not be built (no characters at all) filters nothing. Drawing always
  // puts the caret right after the text, whatever CaretPos says.
  void CharInput(char c) override;
};

class TOmegaBar : public TOmegaGUIComponent {
 public:
  int Min = 0, Max = 100, Position = 0;
  bool Horizontal = true;
  // State 0 is the track; state 3 the filled part up to Position: its picture is cut at
  // (Position-Min)/(Max-Min) of Width. A press or a drag that started on the bar sets
  // Position = Min + Round((x-Left)/Width*(Max-Min)), clamped to Min..Max, wherever the
  // pointer goes while the button stays down.
  void Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) override;
  void MouseDown(int x, int y) override;
  void MouseMove(int x, int y, bool leftDown) override;
};
using TOmegaScrollBar = TOmegaBar;

class TOmegaGUIList {
 public:
  TOmegaGUIList(TOmegaGUI* gui, std::string name);
  ~TOmegaGUIList();
  std::string Name;
  TOmegaGUI* Gui() const { return gui_; }
  void BringToFront();
  TOmegaButton* AddButton();
  TOmegaEdit* AddEdit();
  TOmegaBar* AddBar();
  int Count() const { return static_cast<int>(components_.size()); }
  TOmegaGUIComponent* Components(int i) const { return components_.at(i).get(); }
  // Detaches the list at once (no longer drawn, no further input); it and its components
  // are destroyed once the current input event or tick has been handled.
  void Free();
  bool Detached() const { return detached_; }

 private:
  friend class TOmegaGUI;
  TOmegaGUI* gui_;
  std::vector<std::unique_ptr<TOmegaGUIComponent>> components_;
  bool detached_ = false;
};

class TOmegaGUI {
 public:
  TOmegaGUI();
  ~TOmegaGUI();
  TOmegaBitmapFont* Font = nullptr;  // captions and edit texts

  // Hooks the application's mouse and character input; Release ends that at once.
  void Activate();
  void Release();
  bool Activated() const { return activated_; }

  // A new list on this GUI (drawn after the existing ones until another is brought to front).
  TOmegaGUIList* CreateList(const std::string& name);
  int Count() const { return static_cast<int>(lists_.size()); }
  TOmegaGUIList* Lists(int i) const { return lists_.at(i).get(); }
  // Draws the attached lists in list order.
  void Draw();

  // Input in frame coordinates (the application calls these while activated).
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  // A left-button release over the component on which it went down runs its OnClick.
  void MouseUp(int x, int y);
  void CharInput(char c);
  // Destroys detached lists; the application calls it after every event and tick.
  void CollectGarbage();

  TOmegaEdit* FocusedEdit() const { return focus_; }
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }

 private:
  friend class TOmegaGUIList;
  friend class TOmegaEdit;
  void bringToFront(TOmegaGUIList* list);
  void forget(TOmegaGUIComponent* c);
  TOmegaGUIComponent* hit(int x, int y) const;
  std::vector<std::unique_ptr<TOmegaGUIList>> lists_;
  TOmegaGUIComponent* pressed_ = nullptr;
  TOmegaEdit* focus_ = nullptr;
  bool activated_ = false;
  bool leftDown_ = false;
  int dispatching_ = 0;  // click handlers under way: CollectGarbage waits for them
  int mouseX_ = -1, mouseY_ = -1;
};
