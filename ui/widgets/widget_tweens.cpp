/*
 * Finds or creates the engine's tween host and builds its manager on first request, so widgets
 * share one.
 */
#include "ui/widgets/widget_tweens.h"

#include "platform/engine/engine.h"

WidgetTweenHost& WidgetTweenHost::Of(platform::engine::Engine& engine) {
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    platform::engine::GameObject* root = engine.Root(i);
    // A destroyed host may still be listed; skipping it lets a new one be made.
    if (root->Name() != kObjectName || root->IsDestroyed()) continue;
    if (auto* host = root->GetComponent<WidgetTweenHost>()) return *host;
  }
  return engine.CreateObject(kObjectName).AddComponent<WidgetTweenHost>();
}

platform::tween::TweenManager& WidgetTweenHost::Tweens() {
  if (!tweens_) tweens_ = std::make_unique<platform::tween::TweenManager>(GetEngine());
  return *tweens_;
}
