#pragma once
// This frame's input: the primary button, the pointer and the keys released.
#include "engine/core/math.h"

namespace engine {

enum class Key { Escape, Space };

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
  static void FeedPointer(Vector2 pointer_bottom_left) { pending_pointer_ = pointer_bottom_left; }
  static void FeedKeyReleased(Key k) { pending_keys_ |= Bit(k); }
  static void BeginFrame();
  static void Reset();

 private:
  static unsigned Bit(Key k) { return 1u << static_cast<unsigned>(k); }
  static inline bool down_ = false, held_ = false, released_ = false;
  static inline Vector2 pointer_{};
  static inline unsigned keys_released_ = 0;
  // Pending events; a press and release in one frame still count as both.
  static inline bool pending_down_ = false, pending_up_ = false, pending_held_ = false;
  static inline Vector2 pending_pointer_{};
  static inline unsigned pending_keys_ = 0;
};

}  // namespace engine
