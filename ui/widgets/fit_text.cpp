#include "ui/widgets/fit_text.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

float FitTextToWidth::FloorOf(float baseSize) {
  return std::max(baseSize * kFloor, std::min(baseSize, kReadableSize));
}

void FitTextToWidth::Update() {
  auto* label = Object().GetComponent<platform::ui::Label>();
  auto* rect = Object().GetComponent<platform::ui::RectTransform>();
  if (label == nullptr || rect == nullptr) return;
  if (baseSize_ <= 0) baseSize_ = label->FontSize();
  const float width = rect->Size().x;
  const void* measurer = CurrentMeasurer();
  if (label->Text() == fittedText_ && width == fittedWidth_ && measurer == fittedMeasurer_) return;
  fittedText_ = label->Text();
  fittedWidth_ = width;
  fittedMeasurer_ = measurer;
  label->SetFontSize(baseSize_);
  const float wanted = label->PreferredSize(0);
  if (wanted > width && wanted > 0 && width > 0) {
    const float floor = FloorOf(baseSize_);
    // Text width scales with the font: one step lands close, the loop takes
    // off what the font's hinting leaves.
    float size = std::max(floor, baseSize_ * width / wanted);
    label->SetFontSize(size);
    for (int i = 0; i < 8 && size > floor && label->PreferredSize(0) > width; ++i) {
      size = std::max(floor, size - 0.25f);
      label->SetFontSize(size);
    }
  }
}

const void* FitTextToWidth::CurrentMeasurer() const {
  const platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
  return system != nullptr ? &system->TextMeasurer() : nullptr;
}
