#pragma once

// Mirrors one element's drag events to any number of listening elements
// through the UI event notification centre: the notifier posts its element's
// drag began, moved and ended; each listener's object receives them in its
// own drag handlers (a draggable element elsewhere follows the same finger).

#include "platform/engine/scene.h"
#include "platform/ui/event_system.h"

class UIDragEventNotifier : public platform::engine::Component,
                            public platform::ui::IBeginDragHandler,
                            public platform::ui::IDragHandler,
                            public platform::ui::IEndDragHandler {
 public:
  void OnBeginDrag(platform::ui::PointerEventData& e) override;
  void OnDrag(platform::ui::PointerEventData& e) override;
  void OnEndDrag(platform::ui::PointerEventData& e) override;
};

// Registers its object for the relayed drag kinds when created; it stays
// registered (the centre forgets destroyed objects by itself).
class UIDragEventListener : public platform::engine::Component {
 protected:
  void Awake() override;
};
