#include "ui/widgets/fit_text.h"

#include <algorithm>

#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"

void FitTextToWidth::LateUpdate() {
  auto* label = Object().GetComponent<platform::ui::Label>();
  auto* rect = Object().GetComponent<platform::ui::RectTransform>();
  if (label == nullptr || rect == nullptr) return;
  if (baseSize_ <= 0) baseSize_ = label->FontSize();
  const float width = rect->Size().x;
  if (label->Text() == fittedText_ && width == fittedWidth_) return;
  fittedText_ = label->Text();
  fittedWidth_ = width;
  label->SetFontSize(baseSize_);
  const float wanted = label->PreferredSize(0);
  if (wanted > width && wanted > 0 && width > 0) {
    label->SetFontSize(std::max(baseSize_ * kFloor, baseSize_ * width / wanted));
  }
}
