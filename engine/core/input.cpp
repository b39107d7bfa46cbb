#include "engine/core/input.h"

#include <algorithm>

namespace engine {

void Input::Push(Event event, Vector2 pointer) {
  // Moves between two presses or releases count only for where they end.
  if (event == Event::Move && pending_count_ > 0 && pending_[pending_count_ - 1].event == Event::Move) {
    pending_[pending_count_ - 1].pointer = pointer;
    return;
  }
  if (pending_count_ < pending_.size()) {
    pending_[pending_count_++] = {event, pointer};
    return;
  }
  // Full only after a long stall: the newest press or release cancels the opposite one
  // before it, so the button never sticks; a move or a repeated press is dropped.
  if (event == Event::Move) return;
  // What filled the queue was a press or release, or a move right after one.
  size_t edge = pending_count_ - 1;
  while (pending_[edge].event == Event::Move) --edge;
  if (pending_[edge].event == event) return;
  std::copy(pending_.begin() + edge + 1, pending_.end(), pending_.begin() + edge);
  --pending_count_;
}

void Input::FeedButton(bool down, Vector2 pointer) {
  if (listener) listener->OnButton(down, pointer);
  Push(down ? Event::Down : Event::Up, pointer);
}

void Input::FeedPointer(Vector2 pointer) {
  if (listener) listener->OnPointer(pointer);
  Push(Event::Move, pointer);
}

void Input::FeedKeyReleased(Key k) {
  if (listener) listener->OnKeyReleased(k);
  pending_keys_ |= Bit(k);
}

void Input::BeginFrame() {
  down_ = released_ = false;
  size_t taken = 0;
  while (taken < pending_count_) {
    const Pending& p = pending_[taken++];
    pointer_ = p.pointer;
    if (p.event == Event::Move) continue;
    down_ = p.event == Event::Down;
    released_ = !down_;
    held_ = down_;
    break;  // what came after this press or release is the next frame's
  }
  std::copy(pending_.begin() + taken, pending_.begin() + pending_count_, pending_.begin());
  pending_count_ -= taken;
  keys_released_ = pending_keys_;
  pending_keys_ = 0;
}

void Input::Reset() {
  down_ = held_ = released_ = false;
  pointer_ = {};
  keys_released_ = pending_keys_ = 0;
  pending_count_ = 0;
}

}  // namespace engine
