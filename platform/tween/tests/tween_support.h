#pragma once

#include "platform/engine/main_loop.h"
#include "platform/tween/targets.h"
#include "platform/tween/tween.h"

namespace platform::tween::testing {

// A scene component with a transform and an anchored position, as the UI's
// rect transforms will have.
class Box : public engine::Component, public ITransformTarget, public IAnchoredTarget {
 public:
  Vec3 position;
  Quaternion rotation;
  Vec3 scale{1, 1, 1};
  Vec2 anchored;
  int writes = 0;

  Vec3 LocalPosition() const override { return position; }
  void SetLocalPosition(const Vec3& p) override {
    position = p;
    ++writes;
  }
  Quaternion LocalRotation() const override { return rotation; }
  void SetLocalRotation(const Quaternion& r) override {
    rotation = r;
    ++writes;
  }
  Vec3 LocalScale() const override { return scale; }
  void SetLocalScale(const Vec3& s) override {
    scale = s;
    ++writes;
  }
  Vec2 AnchoredPosition() const override { return anchored; }
  void SetAnchoredPosition(const Vec2& p) override {
    anchored = p;
    ++writes;
  }
  std::weak_ptr<const void> TweenLife() const override { return LifeToken(); }
};

// An engine on a manual clock with its tweens; the tweens go first.
struct TweenWorld {
  engine::ManualEngine m;
  TweenManager tweens{m.engine};

  void Frames(int n, double seconds = 1.0 / 60) { m.loop.Frames(n, seconds); }
  void Step(double seconds = 1.0 / 60) { m.loop.Step(seconds); }
  Box& NewBox() { return m.engine.CreateObject("box").AddComponent<Box>(); }
};

}  // namespace platform::tween::testing
