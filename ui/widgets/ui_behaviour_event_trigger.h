#pragma once

// An element that tells when its rectangle changes size: layout helpers and
// masks add it to an object to learn about the object's size changes.

#include "platform/engine/scene.h"
#include "platform/ui/geometry.h"
#include "platform/ui/rect_transform.h"

// Raises onUIRectDimensionsChange whenever its element's rectangle changes
// size while it is active and enabled.
class UIBehaviourEventTrigger final : public platform::engine::Component {
 public:
  // The object's trigger, added when it has none.
  static UIBehaviourEventTrigger& On(platform::engine::GameObject& object);

  platform::ui::Event<> onUIRectDimensionsChange;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::engine::WeakRef<platform::ui::RectTransform> rect_;
  int listener_ = -1;
};
