#pragma once

// The tween manager that the widgets of one engine share. It is made on first
// use, on a root object of its own, and advanced by the engine's frame.

#include <memory>

#include "platform/engine/scene.h"
#include "platform/tween/tween.h"

class WidgetTweenHost final : public platform::engine::Component {
 public:
  static constexpr const char* kObjectName = "WidgetTweens";

  // The engine's host, made when there is none yet.
  static WidgetTweenHost& Of(platform::engine::Engine& engine);

  platform::tween::TweenManager& Tweens();

 private:
  std::unique_ptr<platform::tween::TweenManager> tweens_;
};

// Keeps the host a widget found, so that it looks it up once.
class WidgetTweens {
 public:
  platform::tween::TweenManager& For(platform::engine::Engine& engine) {
    if (host_.Get() == nullptr) host_ = &WidgetTweenHost::Of(engine);
    return host_.Get()->Tweens();
  }

 private:
  platform::engine::WeakRef<WidgetTweenHost> host_;
};
