#pragma once

// Keeps a one-line label inside its rectangle: the font shrinks from its
// largest size until the text fits the width (down to a floor), and grows
// back when a shorter text comes. Names on small cards stay whole.

#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"

class FitLabelWidth : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::ui::Label> label;
  float maxFontSize = 24;
  float minFontSize = 9;

  // Fits now; also done each frame the text or the width has changed.
  void Fit();

 protected:
  void LateUpdate() override;

 private:
  std::string fittedText_;
  float fittedWidth_ = -1;
};
