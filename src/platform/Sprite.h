// The sprite engine: owns every sprite, keeps them sorted by Z, and runs the move,
// draw, dead and collision passes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TImageListItem;
class TOmegaSprite;

class TSprite {
 public:
  // Joins the engine's list (at Z 0, before the sprites that already have Z 0).
  explicit TSprite(TOmegaSprite* engine);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  TOmegaSprite* Engine() const { return engine_; }

  float X = 0, Y = 0;  // top-left corner, frame pixels
  int Alpha = 255;     // 0..255 (drawn clamped)
  int PatternIndex = 0;
  bool Visible = true;
  bool MirrorX = false;
  float ScaleX = 1, ScaleY = 1;
  float Angle = 0;                       // degrees
  float CenterX = 0.5f, CenterY = 0.5f;  // rotation and scale centre, fraction of the tile
  uint8_t Red = 255, Green = 255, Blue = 255;
  bool Additive = false;
  int Width = 0, Height = 0;
  std::string Name;
  TImageListItem* Image = nullptr;
  bool Collide = false;
  bool PixelCheck = false;

  int Z() const { return z_; }
  // Moves the sprite in the list before the sprites that already have this Z.
  void SetZ(int z);

  void SetImage(TImageListItem* image) { Image = image; }
  void SetWidth(int w) { Width = w; }
  void SetHeight(int h) { Height = h; }
  virtual void SetAlpha(int a) { Alpha = a; }

  // Queues the sprite for the engine's next dead pass; a second call changes nothing.
  virtual void Dead();
  bool IsDead() const { return dead_; }

  virtual void DoMove(float delta) {}
  virtual void DoCollision(TSprite* other, int x, int y) {}
  // Draws Image's tile PatternIndex with the fields above (nothing without an image).
  virtual void Draw();

 private:
  friend class TOmegaSprite;
  TOmegaSprite* engine_;
  int z_ = 0;
  // Newer stamps are smaller: of equal Z, the sprite created (or moved to that Z) last
  // sorts first, that is beneath the others.
  int64_t order_ = 0;
  size_t slot_ = 0;  // index in the engine's list; kNoSlot once detached
  bool dead_ = false;
  bool queued_ = false;  // waiting in the dead queue
};

class TOmegaSprite {
 public:
  TOmegaSprite() = default;
  ~TOmegaSprite();  // frees every sprite
  TOmegaSprite(const TOmegaSprite&) = delete;
  TOmegaSprite& operator=(const TOmegaSprite&) = delete;

  // Calls DoMove on the sprites present when the pass starts, in list order; a sprite
  // created during the pass takes its first step in the next pass.
  void Move(float delta);
  // Draws the visible sprites in list order (ascending Z: higher on top).
  void Draw();
  // Frees the sprites marked dead, the last marked first.
  void Dead();
  // Every pair of sprites that both have Collide: bounding rectangles (X, Y, Width, Height)
  // intersect and, where both have PixelCheck, an opaque pixel of each lies on one screen
  // point; then DoCollision is called on both, with the hit point.
  void Collision();

  int Count() const {
    settle();
    return static_cast<int>(list_.size());
  }
  TSprite* Items(int i) const {
    settle();
    return list_.at(i);
  }
  // Frees every sprite at once (the form's destruction).
  void Clear();
  // The sprite's place in the list; -1 when it is not there.
  int IndexOf(const TSprite* s) const;

 private:
  friend class TSprite;
  void insert(TSprite* s);
  void remove(TSprite* s);
  // Runs f on the sprites in `snapshot`, skipping any that a nested dead pass freed meanwhile.
  template <class F>
  void forEach(std::vector<TSprite*> snapshot, F f);
  // Puts the list back in order: holes left by freed sprites removed, newcomers and sprites
  // whose Z changed sorted into place. Insertions and removals only mark the list, so that
  // building a level of thousands of cells, or freeing it, costs one sort, not a copy each.
  void settle() const;
  mutable std::vector<TSprite*> list_;
  mutable bool unsettled_ = false;
  int64_t stamp_ = 0;
  std::vector<TSprite*> deadQueue_;
  std::vector<std::vector<TSprite*>*> passes_;  // snapshots of the passes under way
};
