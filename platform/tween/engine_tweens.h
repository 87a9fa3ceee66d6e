#pragma once

// The engine's one tween manager, on a root object of its own, made on first
// use and advanced by the engine's frame. Every library of an engine tweens
// through it, so a kill by id reaches every tween of that id wherever it was
// started.

#include <memory>

#include "platform/engine/scene.h"
#include "platform/tween/tween.h"

namespace platform::tween {

class EngineTweens final : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Tweens";

  static EngineTweens& Of(engine::Engine& engine);
  TweenManager& Tweens();

 private:
  std::unique_ptr<TweenManager> tweens_;
};

// Remembers the engine's tweens once found, so that they are looked up once.
class EngineTweensRef {
 public:
  TweenManager& For(engine::Engine& engine) { return *For(&engine); }
  // None without an engine, or once the tweens are gone with their engine.
  TweenManager* For(engine::Engine* engine);
  // The tweens found before, if they are still there; never makes them.
  TweenManager* Known() const;

 private:
  engine::WeakRef<EngineTweens> host_;
};

}  // namespace platform::tween
