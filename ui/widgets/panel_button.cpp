/*
 * Passes the button's clicks on to one function. listened_ and listener_ remember where the
 * listener was added, so a later Init or OnDestroy removes it from that same button even when
 * `button` has since changed.
 */
#include "ui/widgets/panel_button.h"

void PanelButton::Init(std::function<void(PanelType)> onClickFunction) {
  if (!onClickFunction) return;
  // A second Init must not make one click open the page twice.
  if (platform::ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = {};
  platform::ui::Button* b = button.Get();
  if (b == nullptr) return;
  platform::engine::WeakRef<PanelButton> self(this);
  listener_ = b->onClick.AddListener([self, fn = std::move(onClickFunction)] {
    // The type is read at the click, so changing m_Type after Init takes effect.
    if (PanelButton* p = self.Get()) fn(p->m_Type);
  });
  listened_ = b;
}

void PanelButton::ShowNotifications(bool show) {
  if (platform::engine::GameObject* badge = notificationObject.Get()) badge->SetActive(show);
}

platform::engine::GameObject* PanelButton::GetImageObject() const {
  platform::animation::Animator* a = buttonContentAnimator.Get();
  return a != nullptr ? &a->Object() : nullptr;
}

void PanelButton::OnDestroy() {
  if (platform::ui::Button* b = listened_.Get()) b->onClick.RemoveListener(listener_);
}
