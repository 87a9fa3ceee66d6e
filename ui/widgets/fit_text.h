#pragma once

// A label whose text is wider than its rectangle takes a smaller font, down
// to a floor, so that a longer word of another language stays on its button.

#include <string>

#include "platform/engine/scene.h"

namespace platform::ui {
class Label;
}

class FitTextToWidth final : public platform::engine::Component {
 public:
  // The smallest font, as a share of the label's own size.
  static constexpr float kFloor = 0.6f;

 protected:
  void LateUpdate() override;

 private:
  float baseSize_ = 0;
  std::string fittedText_;
  float fittedWidth_ = -1;
};
