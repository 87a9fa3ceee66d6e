/*
 * Fits a label's text to its width by font size, then by cutting, and hides parts whose label is
 * empty. Fit records the text, width and measurer it worked with; Update compares them each frame
 * and fits again only on a difference.
 */
#include "screens/cards/fit_label.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/fit_text.h"

void FitLabelWidth::Fit() {
  platform::ui::Label* l = label.Get();
  if (l == nullptr) return;
  const auto* rect = l->Object().GetComponent<platform::ui::RectTransform>();
  const float width = rect != nullptr ? rect->Size().x : 0;
  // A text other than the last fit's own is the owner's.
  if (l->Text() != fittedText_) fullText_ = l->Text();
  // Undoes an earlier cut, so that a wider rectangle can show more of the text.
  if (l->Text() != fullText_) l->SetText(fullText_);
  fittedWidth_ = width;
  fittedMeasurer_ = CurrentMeasurer();
  float size = maxFontSize;
  // The floor never exceeds the largest size: a maximum of 10 gives a floor of 10, and nothing
  // shrinks.
  const float floor = std::min(maxFontSize, std::max(minFontSize, kReadableSize));
  l->SetFontSize(size);
  const auto widest = [&] {
    float w = 0;
    for (const platform::ui::TextLine& line : l->Lines(-1)) w = std::max(w, line.width);
    return w;
  };
  if (width > 0) {
    for (float w = widest(); w > width && size > floor; w = widest()) {
      // Text width scales with the font: one step lands close, the loop
      // takes off what rounding leaves.
      size = std::max(floor, std::min(size - 0.5f, size * width / w));
      l->SetFontSize(size);
    }
    if (ellipsis && widest() > width) ShowCutToFit(*l, fullText_, width);
  }
  // Read back after any cut, or Update would take the cut text for a new one from the owner.
  fittedText_ = l->Text();
}

void FitLabelWidth::Update() {
  const platform::ui::Label* l = label.Get();
  if (l == nullptr) return;
  const auto* rect = l->Object().GetComponent<platform::ui::RectTransform>();
  const float width = rect != nullptr ? rect->Size().x : 0;
  if (l->Text() != fittedText_ || width != fittedWidth_ || CurrentMeasurer() != fittedMeasurer_) Fit();
}

const void* FitLabelWidth::CurrentMeasurer() const {
  const platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
  return system != nullptr ? &system->TextMeasurer() : nullptr;
}

void HideWithEmptyText::Apply() {
  for (const Pair& p : pairs) {
    const platform::ui::Label* l = p.label.Get();
    platform::engine::GameObject* part = p.part.Get();
    if (l == nullptr || part == nullptr) continue;
    const bool show = !l->Text().empty();
    if (part->ActiveSelf() != show) part->SetActive(show);
  }
}
