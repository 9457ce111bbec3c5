#include "platform/Gui.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/ImageList.h"
#include "platform/Random.h"
#include "platform/SdlInternal.h"

// ---- components ----

void TOmegaGUIComponent::DrawState(int state) {
  if (state < 0 || state > 3) state = 0;
  const State* s = &States[state];
  if (!s->Image) s = &States[0];
  if (s->Image) s->Image->Draw(Left, Top, s->Pattern);
}

void TOmegaGUIComponent::Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) {
  // A held component shows its pressed picture only when it has one; the game sets none,
  // so a held button keeps its normal look rather than its hover look.
  if (pressed)
    DrawState(States[gsPressed].Image ? gsPressed : gsNormal);
  else if (mouseOver)
    DrawState(gsOver);
  else
    DrawState(gsNormal);
}

void TOmegaButton::Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) {
  TOmegaGUIComponent::Draw(gui, mouseOver, pressed);
  if (Caption.empty() || !gui.Font) return;
  int x = Left;
  if (CaptionCentered) x = Left + (Width - gui.Font->TextWidth(Caption)) / 2;
  const int y = Top + (Height - gui.Font->LineHeight()) / 2;
  gui.Font->TextOut(x, y, Caption);
}

bool TOmegaEdit::Focused() const {
  const TOmegaGUIList* l = List();
  return l && l->Gui() && l->Gui()->focus_ == this;
}

void TOmegaEdit::Click() {
  TOmegaGUIList* l = List();
  // A detached list is about to be destroyed: its edit must not become the focus.
  if (l && l->Gui() && !l->Detached()) l->Gui()->focus_ = this;
  if (OnClick) {
    const TNotifyEvent handler = OnClick;  // the handler may replace OnClick while it runs
    handler();
  }
}

void TOmegaEdit::ClearFocus() {
  TOmegaGUIList* l = List();
  if (l && l->Gui() && l->Gui()->focus_ == this) l->Gui()->focus_ = nullptr;
}

void TOmegaEdit::Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) {
  DrawState(gsNormal);
  if (!gui.Font) return;
  const int x = Left + TextMargin;
  const int y = Top + (Height - gui.Font->LineHeight()) / 2;
  if (!Text.empty()) gui.Font->TextOut(x, y, Text);
  if (Focused() && !Caret.empty()) gui.Font->TextOut(x + gui.Font->TextWidth(Text), y, Caret);
}

void TOmegaEdit::CharInput(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u > 126) return;
  if (static_cast<int>(Text.size()) >= MaxLength) return;
  const TOmegaGUIList* l = List();
  if (l && l->Gui() && l->Gui()->Font && !l->Gui()->Font->HasChar(c)) {
    // A font that could not be built has no characters at all; the name pages would then
    // accept no name and could never be left, so such a font filters nothing.
    const TOmegaBitmapFont& f = *l->Gui()->Font;
    for (int k = 32; k <= 126; ++k)
      if (f.HasChar(static_cast<char>(k))) return;
  }
  Text.push_back(c);
  CaretPos = static_cast<int>(Text.size()) + 1;
}

void TOmegaBar::Draw(TOmegaGUI& gui, bool mouseOver, bool pressed) {
  const State& track = States[gsNormal];
  if (track.Image) track.Image->Draw(Left, Top, track.Pattern);
  const State& fill = States[gsFill];
  if (!fill.Image || Max <= Min) return;
  const int pos = std::clamp(Position, Min, Max);
  const int extent = Horizontal ? Width : Height;
  const int shown = static_cast<int>(static_cast<long long>(extent) * (pos - Min) / (Max - Min));
  if (shown <= 0) return;
  SDL_Renderer* ren = sdl::CurrentRenderer();
  if (!ren) return;
  // The fill picture is the whole bar; only its part up to Position shows.
  SDL_Rect previous{};
  const bool hadClip = SDL_RenderIsClipEnabled(ren);
  if (hadClip) SDL_RenderGetClipRect(ren, &previous);
  const SDL_Rect clip = Horizontal ? SDL_Rect{Left, Top, shown, std::max(Height, fill.Image->TileHeight())}
                                   : SDL_Rect{Left, Top, std::max(Width, fill.Image->TileWidth()), shown};
  SDL_RenderSetClipRect(ren, &clip);
  fill.Image->Draw(Left, Top, fill.Pattern);
  SDL_RenderSetClipRect(ren, hadClip ? &previous : nullptr);
}

namespace {
int BarPosition(const TOmegaBar& b, int x, int y) {
  const int extent = b.Horizontal ? b.Width : b.Height;
  const int offset = b.Horizontal ? x - b.Left : y - b.Top;
  if (extent <= 0 || b.Max <= b.Min) return b.Min;
  const int p = b.Min + Round(static_cast<double>(offset) / extent * (b.Max - b.Min));
  return std::clamp(p, b.Min, b.Max);
}
}  // namespace

void TOmegaBar::MouseDown(int x, int y) { Position = BarPosition(*this, x, y); }

void TOmegaBar::MouseMove(int x, int y, bool leftDown) {
  if (leftDown) Position = BarPosition(*this, x, y);
}

// ---- lists ----

TOmegaGUIList::TOmegaGUIList(TOmegaGUI* gui, std::string name) : Name(std::move(name)), gui_(gui) {}

TOmegaGUIList::~TOmegaGUIList() {
  if (gui_)
    for (auto& c : components_) gui_->forget(c.get());
}

void TOmegaGUIList::BringToFront() {
  if (gui_) gui_->bringToFront(this);
}

namespace {
template <class T>
T* AddTo(std::vector<std::unique_ptr<TOmegaGUIComponent>>& components) {
  auto c = std::make_unique<T>();
  T* raw = c.get();
  components.push_back(std::move(c));
  return raw;
}
}  // namespace

TOmegaButton* TOmegaGUIList::AddButton() {
  auto* b = AddTo<TOmegaButton>(components_);
  b->list_ = this;
  return b;
}

TOmegaEdit* TOmegaGUIList::AddEdit() {
  auto* e = AddTo<TOmegaEdit>(components_);
  e->list_ = this;
  return e;
}

TOmegaBar* TOmegaGUIList::AddBar() {
  auto* b = AddTo<TOmegaBar>(components_);
  b->list_ = this;
  return b;
}

void TOmegaGUIList::Free() {
  if (detached_) return;
  detached_ = true;
  // Input stops at once; the objects themselves live on until CollectGarbage, because the
  // handler that freed the list may still be running inside one of its components.
  if (gui_)
    for (auto& c : components_) gui_->forget(c.get());
}

// ---- the GUI ----

TOmegaGUI::TOmegaGUI() = default;

TOmegaGUI::~TOmegaGUI() {
  if (activated_) Application().UnhookGui(this);
  lists_.clear();
}

void TOmegaGUI::Activate() {
  if (activated_) return;
  activated_ = true;
  Application().HookGui(this);
}

void TOmegaGUI::Release() {
  if (!activated_) return;
  activated_ = false;
  leftDown_ = false;
  pressed_ = nullptr;
  Application().UnhookGui(this);
}

TOmegaGUIList* TOmegaGUI::CreateList(const std::string& name) {
  lists_.push_back(std::make_unique<TOmegaGUIList>(this, name));
  return lists_.back().get();
}

void TOmegaGUI::bringToFront(TOmegaGUIList* list) {
  auto it = std::find_if(lists_.begin(), lists_.end(), [&](const auto& l) { return l.get() == list; });
  if (it == lists_.end()) return;
  std::rotate(it, it + 1, lists_.end());
}

void TOmegaGUI::forget(TOmegaGUIComponent* c) {
  if (pressed_ == c) pressed_ = nullptr;
  if (focus_ == c) focus_ = nullptr;
}

TOmegaGUIComponent* TOmegaGUI::hit(int x, int y) const {
  // The topmost component under the point: the last drawn wins.
  for (auto l = lists_.rbegin(); l != lists_.rend(); ++l) {
    if ((*l)->detached_) continue;
    const auto& comps = (*l)->components_;
    for (auto c = comps.rbegin(); c != comps.rend(); ++c)
      if ((*c)->Active() && (*c)->Contains(x, y)) return c->get();
  }
  return nullptr;
}

void TOmegaGUI::Draw() {
  TOmegaGUIComponent* over = hit(mouseX_, mouseY_);
  // Index loops: a list created while drawing (nothing does, but cheap to allow) stays valid.
  for (size_t i = 0; i < lists_.size(); ++i) {
    TOmegaGUIList* l = lists_[i].get();
    if (l->detached_) continue;
    for (size_t j = 0; j < l->components_.size(); ++j) {
      TOmegaGUIComponent* c = l->components_[j].get();
      if (!c->Active()) continue;
      c->Draw(*this, c == over, leftDown_ && c == pressed_ && c == over);
    }
  }
}

void TOmegaGUI::MouseMove(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  // A drag belongs to the component it started on, wherever the pointer goes.
  if (leftDown_ && pressed_) pressed_->MouseMove(x, y, true);
}

void TOmegaGUI::MouseDown(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  leftDown_ = true;
  pressed_ = hit(x, y);
  if (pressed_) pressed_->MouseDown(x, y);
}

namespace {
// Counts the click handlers under way, also when one raises.
struct DispatchGuard {
  int& depth;
  explicit DispatchGuard(int& d) : depth(d) { ++depth; }
  ~DispatchGuard() { --depth; }
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;
};
}  // namespace

void TOmegaGUI::MouseUp(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
  leftDown_ = false;
  TOmegaGUIComponent* down = pressed_;
  pressed_ = nullptr;
  if (!down || hit(x, y) != down) return;
  DispatchGuard guard(dispatching_);
  if (auto* edit = dynamic_cast<TOmegaEdit*>(down)) {
    edit->Click();
  } else if (down->OnClick) {
    const TNotifyEvent handler = down->OnClick;  // survives a handler that replaces OnClick
    handler();
  }
}

void TOmegaGUI::CharInput(char c) {
  if (focus_ && focus_->Active()) focus_->CharInput(c);
}

void TOmegaGUI::CollectGarbage() {
  // Never while a click handler runs: its component must outlive the handler.
  if (dispatching_ > 0) return;
  std::erase_if(lists_, [](const auto& l) { return l->detached_; });
}
