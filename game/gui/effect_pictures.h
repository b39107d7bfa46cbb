#pragma once
// Short-lived pictures of our own over the field, drawn by a GUI pass in screen
// pixels (origin top-left): the ring where a tap landed, the "+N" a meal sends to
// its gauge and the sparkles of a new form. Each keeps a few fixed slots, so a
// frame that starts or draws one allocates nothing; time is game seconds.
#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace game {

// A small ring that widens and fades where a tap landed.
class TapRing {
 public:
  static constexpr float SECONDS = 0.35f;
  void Start(engine::Vector2 at);
  // Advances every ring by `dt` and draws the ones still alive.
  void Draw(float dt);
  bool Showing() const;

 private:
  struct Ring {
    engine::Vector2 at;
    float age = SECONDS;
  };
  std::array<Ring, 4> rings_{};
  std::size_t next_ = 0;
};

// "+N" that pops up at a meal and flies into its gauge.
class FlyingPoints {
 public:
  static constexpr float SECONDS = 0.8f;
  void Start(engine::Vector2 from, engine::Vector2 to, int points);
  void Draw(float dt);
  bool Showing() const;

 private:
  struct Flight {
    engine::Vector2 from, to;
    int points = 0;
    float age = SECONDS;
  };
  void DrawOne(const Flight& f) const;
  std::array<Flight, 4> flights_{};
  std::size_t next_ = 0;
};

// A ring of sparkles bursting out of a new form.
class SparkleBurst {
 public:
  static constexpr float SECONDS = 1.0f;
  // `radius`: how far the sparkles fly, in pixels.
  void Start(engine::Vector2 centre, float radius);
  void Draw(float dt);
  bool Showing() const { return age_ < SECONDS; }

 private:
  engine::Vector2 centre_{};
  float radius_ = 0;
  float age_ = SECONDS;
};

}  // namespace game
