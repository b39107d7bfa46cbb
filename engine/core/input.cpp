#include "engine/core/input.h"

namespace engine {

void Input::FeedButton(bool down, Vector2 pointer) {
  pending_pointer_ = pointer;
  if (down) {
    pending_down_ = true;
    pending_held_ = true;
  } else {
    pending_up_ = true;
    pending_held_ = false;
  }
}

void Input::BeginFrame() {
  down_ = pending_down_;
  released_ = pending_up_;
  held_ = pending_held_;
  pointer_ = pending_pointer_;
  keys_released_ = pending_keys_;
  pending_down_ = pending_up_ = false;
  pending_keys_ = 0;
}

void Input::Reset() {
  down_ = held_ = released_ = false;
  pending_down_ = pending_up_ = pending_held_ = false;
  pointer_ = pending_pointer_ = {};
  keys_released_ = pending_keys_ = 0;
}

}  // namespace engine
