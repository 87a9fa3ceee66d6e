/*
 * Finds or creates the component that owns an engine's tween manager and remembers it through a
 * weak reference, so the scan over the root objects is repeated only when no live host is
 * remembered.
 */
#include "platform/tween/engine_tweens.h"

#include "platform/engine/engine.h"

namespace platform::tween {

EngineTweens& EngineTweens::Of(engine::Engine& engine) {
  for (size_t i = 0; i < engine.RootCount(); ++i) {
    engine::GameObject* root = engine.Root(i);
    // A destroyed root that is still listed is passed over, so a new host is made instead.
    if (root->Name() != kObjectName || root->IsDestroyed()) continue;
    if (auto* host = root->GetComponent<EngineTweens>()) return *host;
  }
  return engine.CreateObject(kObjectName).AddComponent<EngineTweens>();
}

TweenManager& EngineTweens::Tweens() {
  if (!tweens_) tweens_ = std::make_unique<TweenManager>(GetEngine());
  return *tweens_;
}

TweenManager* EngineTweensRef::For(engine::Engine* engine) {
  if (EngineTweens* h = host_.Get()) return &h->Tweens();
  if (engine == nullptr) return nullptr;
  host_ = &EngineTweens::Of(*engine);
  return &host_.Get()->Tweens();
}

TweenManager* EngineTweensRef::Known() const {
  EngineTweens* h = host_.Get();
  return h != nullptr ? &h->Tweens() : nullptr;
}

}  // namespace platform::tween
