/*
 * Keeps shown dialogs in one list under rising ids and runs their actions when a test presses or
 * dismisses them. Closing clears a flag and keeps the entry, so the history stays readable.
 */
#include "net/backend/testing/offline_backend_ui.h"

#include <functional>
#include <utility>

int32_t OfflineBackendUi::ShowConfirmation(DialogSpec spec) {
  shown.push_back({Kind::Confirmation, nextId_++, std::move(spec), true});
  return shown.back().id;
}

void OfflineBackendUi::ShowNativeDialog(DialogSpec spec) {
  shown.push_back({Kind::Native, nextId_++, std::move(spec), true});
}

void OfflineBackendUi::ClosePopup(int32_t id) {
  if (Shown* s = Find(id)) s->open = false;
}

void OfflineBackendUi::CloseAll() {
  ++closeAllCalls;
  for (Shown& s : shown) {
    // Native dialogs stay open; only confirmations are closed, and their dismissal actions do not
    // run.
    if (s.kind == Kind::Confirmation) s.open = false;
  }
}

std::vector<const OfflineBackendUi::Shown*> OfflineBackendUi::Open() const {
  std::vector<const Shown*> out;
  for (const Shown& s : shown) {
    // These pointers lead into `shown` and may dangle once another dialog is shown.
    if (s.open) out.push_back(&s);
  }
  return out;
}

OfflineBackendUi::Shown* OfflineBackendUi::Find(int32_t id) {
  for (Shown& s : shown) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

void OfflineBackendUi::Press(int32_t id, size_t button) {
  Shown* s = Find(id);
  // A closed dialog ignores presses, so a second press cannot run the action twice.
  if (s == nullptr || !s->open || button >= s->spec.buttons.size()) return;
  s->open = false;
  // The action may show further dialogs, which moves `shown`.
  const std::function<void()> action = s->spec.buttons[button].action;
  if (action) action();
}

void OfflineBackendUi::Dismiss(int32_t id) {
  Shown* s = Find(id);
  if (s == nullptr || !s->open) return;
  s->open = false;
  const std::function<void()> action = s->spec.dismissal;
  if (action) action();
}
