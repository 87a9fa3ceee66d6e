/*
 * A bounded first-in, first-out queue: a push at capacity discards the oldest event and counts it
 * before appending.
 */
#include "platform/window/input.h"

namespace platform::window {

void InputQueue::Push(InputEvent e) {
  if (events_.size() >= kCapacity) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(std::move(e));
}

std::optional<InputEvent> InputQueue::Pop() {
  if (events_.empty()) return std::nullopt;
  InputEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

}  // namespace platform::window
