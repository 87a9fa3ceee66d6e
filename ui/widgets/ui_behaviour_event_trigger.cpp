/*
 * Passes the size changes of an object's RectTransform on as an event, subscribing in Awake() and
 * unsubscribing in OnDestroy().
 */
#include "ui/widgets/ui_behaviour_event_trigger.h"

UIBehaviourEventTrigger& UIBehaviourEventTrigger::On(platform::engine::GameObject& object) {
  if (auto* existing = object.GetComponent<UIBehaviourEventTrigger>()) return *existing;
  return object.AddComponent<UIBehaviourEventTrigger>();
}

void UIBehaviourEventTrigger::Awake() {
  auto* rt = Object().GetComponent<platform::ui::RectTransform>();
  if (rt == nullptr) return;
  rect_ = rt;
  const platform::engine::WeakRef<UIBehaviourEventTrigger> self(this);
  listener_ = rt->onSizeChanged.AddListener([self] {
    UIBehaviourEventTrigger* t = self.Get();
    // The subscription outlasts disabling, so the state is checked at each change; changes made
    // while disabled are not reported afterwards.
    if (t != nullptr && t->IsActiveAndEnabled()) t->onUIRectDimensionsChange.Invoke();
  });
}

void UIBehaviourEventTrigger::OnDestroy() {
  if (platform::ui::RectTransform* rt = rect_.Get()) rt->onSizeChanged.RemoveListener(listener_);
}
