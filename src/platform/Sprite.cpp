#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/ImageList.h"

// ---- sprite -------------------------------------------------------------------------------

TSprite::TSprite(TOmegaSprite* engine) : engine_(engine) {
  if (engine_) engine_->insert(this);
}

TSprite::~TSprite() {
  if (engine_) engine_->remove(this);
}

void TSprite::SetZ(int z) {
  if (z == z_) return;
  z_ = z;
  if (!engine_) return;
  order_ = --engine_->stamp_;
  engine_->unsettled_ = true;
}

void TSprite::Dead() {
  if (dead_) return;
  dead_ = true;
  if (engine_) {
    engine_->deadQueue_.push_back(this);
    queued_ = true;
  }
}

void TSprite::Draw() {
  if (!Image || Width == 0 || Height == 0) return;
  Image->DrawEx(X, Y, Angle, CenterX, CenterY, ScaleX, ScaleY, Red, Green, Blue,
                uint8_t(std::clamp(Alpha, 0, 255)), Additive, PatternIndex, 0, MirrorX);
}

// ---- engine -------------------------------------------------------------------------------

TOmegaSprite::~TOmegaSprite() { Clear(); }

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);
}

void TOmegaSprite::insert(TSprite* s) {
  s->order_ = --stamp_;
  s->slot_ = list_.size();
  list_.push_back(s);
  unsettled_ = true;
}

void TOmegaSprite::settle() const {
  if (!unsettled_) return;
  list_.erase(std::remove(list_.begin(), list_.end(), nullptr), list_.end());
  // Ascending Z; of equal Z the newest first: the order inserting each sprite before its
  // equals would give.
  std::sort(list_.begin(), list_.end(), [](const TSprite* a, const TSprite* b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
  });
  for (size_t i = 0; i < list_.size(); ++i) list_[i]->slot_ = i;
  unsettled_ = false;
}

void TOmegaSprite::remove(TSprite* s) {
  if (s->slot_ != kNoSlot && s->slot_ < list_.size() && list_[s->slot_] == s) {
    list_[s->slot_] = nullptr;
    unsettled_ = true;
  }
  if (s->queued_) deadQueue_.erase(std::remove(deadQueue_.begin(), deadQueue_.end(), s), deadQueue_.end());
  // A sprite freed while a pass is under way (a handler running a dead pass) is skipped
  // by that pass, even if a new sprite later takes its address.
  for (auto* snapshot : passes_)
    std::replace(snapshot->begin(), snapshot->end(), s, static_cast<TSprite*>(nullptr));
}

template <class F>
void TOmegaSprite::forEach(std::vector<TSprite*> snapshot, F f) {
  passes_.push_back(&snapshot);
  struct Pop {
    std::vector<std::vector<TSprite*>*>& p;
    ~Pop() { p.pop_back(); }
  } pop{passes_};
  for (size_t i = 0; i < snapshot.size(); ++i)
    if (TSprite* s = snapshot[i]) f(s);
}

void TOmegaSprite::Move(float delta) {
  settle();
  forEach(list_, [delta](TSprite* s) { s->DoMove(delta); });
}

void TOmegaSprite::Draw() {
  settle();
  forEach(list_, [](TSprite* s) {
    if (s->Visible) s->Draw();
  });
}

void TOmegaSprite::Dead() {
  // The last marked goes first. A destructor may mark or create sprites: the queue is
  // read afresh after every free.
  while (!deadQueue_.empty()) {
    TSprite* s = deadQueue_.back();
    deadQueue_.pop_back();
    s->queued_ = false;
    delete s;
  }
}

namespace {

// The first screen point, row by row, where both sprites' current tiles are opaque.
bool PixelHit(const TSprite& a, const TSprite& b, int& hx, int& hy) {
  if (!a.Image || !b.Image) return false;
  const int ax = int(std::floor(a.X)), ay = int(std::floor(a.Y));
  const int bx = int(std::floor(b.X)), by = int(std::floor(b.Y));
  const int left = std::max(ax, bx), right = std::min(ax + a.Width, bx + b.Width);
  const int top = std::max(ay, by), bottom = std::min(ay + a.Height, by + b.Height);
  auto pixel = [](const TSprite& s, int sx, int sy, int ox, int oy) {
    int px = sx - ox;
    if (s.MirrorX) px = s.Image->TileWidth() - 1 - px;
    return s.Image->Opaque(s.PatternIndex, px, sy - oy);
  };
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (pixel(a, x, y, ax, ay) && pixel(b, x, y, bx, by)) {
        hx = x;
        hy = y;
        return true;
      }
  return false;
}

}  // namespace

void TOmegaSprite::Collision() {
  settle();
  std::vector<TSprite*> colliders;
  for (TSprite* s : list_)
    if (s->Collide) colliders.push_back(s);
  passes_.push_back(&colliders);
  struct Pop {
    std::vector<std::vector<TSprite*>*>& p;
    ~Pop() { p.pop_back(); }
  } pop{passes_};
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      TSprite* a = colliders[i];
      TSprite* b = colliders[j];
      if (!a) break;
      if (!b || !a->Collide || !b->Collide) continue;
      if (!(a->X < b->X + b->Width && b->X < a->X + a->Width && a->Y < b->Y + b->Height &&
            b->Y < a->Y + a->Height))
        continue;
      int hx = int(std::floor(std::max(a->X, b->X))), hy = int(std::floor(std::max(a->Y, b->Y)));
      if (a->PixelCheck && b->PixelCheck && !PixelHit(*a, *b, hx, hy)) continue;
      a->DoCollision(b, hx, hy);
      // Only if a handler did not free either partner meanwhile.
      if (colliders[i] && colliders[j]) b->DoCollision(a, hx, hy);
    }
  }
}

void TOmegaSprite::Clear() {
  for (TSprite* s : deadQueue_) s->queued_ = false;
  deadQueue_.clear();
  // The last first, detached before it is freed; destructors may create sprites, which
  // are freed too.
  for (settle(); !list_.empty(); settle()) {
    TSprite* s = list_.back();
    list_.pop_back();
    if (!s) continue;
    s->slot_ = kNoSlot;
    delete s;
  }
  for (TSprite* s : deadQueue_) s->queued_ = false;
  deadQueue_.clear();
}

int TOmegaSprite::IndexOf(const TSprite* s) const {
  settle();
  const auto it = std::find(list_.begin(), list_.end(), s);
  return it == list_.end() ? -1 : int(it - list_.begin());
}
