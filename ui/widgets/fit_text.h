#pragma once

// A label whose text is wider than its rectangle takes a smaller font, down
// to a floor, so that a longer word of another language stays on its button.

#include <functional>
#include <string>

#include "platform/engine/scene.h"

namespace platform::ui {
class Label;
}

class FitTextToWidth final : public platform::engine::Component {
 public:
  // The smallest font, as a share of the label's own size.
  static constexpr float kFloor = 0.6f;
  // No font shrinks below this (canvas units of the 1280 x 720 design
  // screen): smaller text is not read on a phone.
  static constexpr float kReadableSize = 12;

  // The smallest size a label of `baseSize` shrinks to.
  static float FloorOf(float baseSize);

 protected:
  // Before the frame's layout, so that the fitted size is laid out at once.
  void Update() override;

 private:
  // The measurer the last fit used: the renderer serves the fonts it draws
  // with only once it draws, and a fit to another measurer is not the
  // width drawn.
  const void* CurrentMeasurer() const;

  float baseSize_ = 0;
  std::string fittedText_;
  float fittedWidth_ = -1;
  const void* fittedMeasurer_ = nullptr;
};

// The longest start of `text` that `fits` with `ellipsis` after it, cut
// only between whole characters (a letter keeps its marks) and never just
// after a space; a number that ends the text stays whole after the ellipsis
// while a letter of the rest fits before it, so that players who share the
// rest of a name ("Archer 1", "Archer 3") still read apart. The ellipsis
// alone when nothing fits.
std::string CutToFit(const std::string& text, const std::string& ellipsis,
                     const std::function<bool(const std::string&)>& fits);

// Gives `label` the largest font from `baseSize` down to FloorOf(baseSize)
// at which its text fits `width` (the floor when none does); whether it
// fits. A width of 0 or less is not fitted to.
bool ShrinkToWidth(platform::ui::Label& label, float baseSize, float width);

// Shows `text` on `label` at its font cut to `width` (CutToFit), ending in
// kCutEllipsis, or "..." where the font has no such character.
inline constexpr const char* kCutEllipsis = "\u2026";
void ShowCutToFit(platform::ui::Label& label, const std::string& text, float width);
