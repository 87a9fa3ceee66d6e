/*
 * Relays one element's drag callbacks through the engine's notification centre: each of the
 * notifier's handlers posts the event under the matching handler interface, and the listener
 * subscribes its object to those same three interfaces when it awakes. With no centre, both sides
 * do nothing.
 */
#include "ui/dialogs/drag_relays.h"

#include "ui/dialogs/ui_events.h"

namespace ui = platform::ui;

void UIDragEventNotifier::OnBeginDrag(ui::PointerEventData& e) {
  if (UIEventNotificationCenter* c = UIEventNotificationCenter::instance(GetEngine())) {
    // The interface posted under must be one that the listener's Awake registers for.
    c->PostNotification<ui::IBeginDragHandler>(&ui::IBeginDragHandler::OnBeginDrag, e);
  }
}

void UIDragEventNotifier::OnDrag(ui::PointerEventData& e) {
  if (UIEventNotificationCenter* c = UIEventNotificationCenter::instance(GetEngine())) {
    c->PostNotification<ui::IDragHandler>(&ui::IDragHandler::OnDrag, e);
  }
}

void UIDragEventNotifier::OnEndDrag(ui::PointerEventData& e) {
  if (UIEventNotificationCenter* c = UIEventNotificationCenter::instance(GetEngine())) {
    c->PostNotification<ui::IEndDragHandler>(&ui::IEndDragHandler::OnEndDrag, e);
  }
}

void UIDragEventListener::Awake() {
  if (UIEventNotificationCenter* c = UIEventNotificationCenter::instance(GetEngine())) {
    c->AddListener<ui::IBeginDragHandler>(Object());
    c->AddListener<ui::IEndDragHandler>(Object());
    c->AddListener<ui::IDragHandler>(Object());
  }
}
