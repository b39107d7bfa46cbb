#pragma once
// This frame's input: the primary button, the pointer and the keys released.
#include <array>

#include "engine/core/math.h"

namespace engine {

enum class Key { Escape, Space };

// Hears every raw event as a backend or a script feeds it, before any frame takes it: a
// session recorder writes them down so that a replay can feed the same ones.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnButton(bool down, Vector2 pointer_bottom_left) = 0;
  virtual void OnPointer(Vector2 pointer_bottom_left) = 0;
  virtual void OnKeyReleased(Key k) = 0;
};

class Input {
 public:
  static bool ButtonDown() { return down_; }        // went down this frame
  static bool ButtonHeld() { return held_; }        // is down now
  static bool ButtonReleased() { return released_; }  // went up this frame
  // Pointer in screen pixels, origin bottom-left.
  static Vector2 Pointer() { return pointer_; }
  static bool KeyReleased(Key k) { return keys_released_ & Bit(k); }

  // Backends feed raw events between frames; BeginFrame turns them into this frame's state.
  static void FeedButton(bool down, Vector2 pointer_bottom_left);
  static void FeedPointer(Vector2 pointer_bottom_left);
  static void FeedKeyReleased(Key k);
  static void BeginFrame();
  static void Reset();
  // The app's, not a game process's: Reset leaves it in place.
  static inline InputListener* listener = nullptr;

 private:
  enum class Event { Move, Down, Up };
  struct Pending {
    Event event;
    Vector2 pointer;
  };
  static unsigned Bit(Key k) { return 1u << static_cast<unsigned>(k); }
  static void Push(Event event, Vector2 pointer);
  static inline bool down_ = false, held_ = false, released_ = false;
  static inline Vector2 pointer_{};
  static inline unsigned keys_released_ = 0;
  // Events not yet seen by a frame, oldest first. A frame takes them up to its first press
  // or release, so a quick click is a press in one frame and a release in the next.
  static inline std::array<Pending, 64> pending_{};
  static inline size_t pending_count_ = 0;
  static inline unsigned pending_keys_ = 0;
};

}  // namespace engine
