/*
 * Keeps the selected, active and unlocked flags of a list item and carries each change at once to
 * the scene objects listed for it. Both Init and InitLocked store the id first, then set up the
 * button, then send the flags through the virtual setters. InitDependencies has to run before an
 * overload that takes a sprite, or the picture is skipped.
 */
#include "ui/dialogs/selectable_scroll_item.h"

#include "shell/global_context.h"
#include "ui/dialogs/ui_helper.h"

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;

// References whose object is gone are passed over.
void ShowAll(const std::vector<WeakRef<GameObject>>& objects, bool on) {
  for (const auto& ref : objects) {
    if (GameObject* o = ref.Get()) o->SetActive(on);
  }
}

}  // namespace

void SelectableScrollItem::SetSelected(bool v) {
  m_Selected = v;
  ShowAll(selectedOnly, v);
}

void SelectableScrollItem::SetActive(bool v) {
  m_Active = v;
  ShowAll(activeOnly, v);
}

void SelectableScrollItem::SetUnlocked(bool v) {
  m_Unlocked = v;
  // With the default lockedOpacity a locked item is drawn at 0.5, an unlocked one at 1.
  if (platform::ui::CanvasGroup* group = lockedCanvasGroup.Get()) group->SetAlpha(v ? 1.0f : lockedOpacity);
  ShowAll(lockedOnly, !v);
  ShowAll(unlockedOnly, v);
  for (const auto& ref : lockedImageOverrides) {
    if (LockedGraphicChanger* changer = ref.Get()) changer->SetLocked(!v);
  }
}

void SelectableScrollItem::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  uiHelper = context.uiHelper;
}

void SelectableScrollItem::ReplaceClick(const Callback& callback) {
  platform::ui::Button* b = button.Get();
  if (b == nullptr || !callback) return;
  b->onClick.RemoveAllListeners();
  // The listener keeps a copy of the id, so m_Id must be set before this call.
  b->onClick.AddListener([callback, id = m_Id] { callback(id); });
}

void SelectableScrollItem::Init(const std::string& newId, Callback callback) {
  m_Id = newId;
  if (platform::ui::Button* b = button.Get(); b != nullptr && callback) {
    ReplaceClick(callback);
    b->SetInteractable(true);
  }
  // The flags keep their values; setting them again brings the scene objects in line.
  SetSelected(selected());
  SetActive(active());
  SetUnlocked(true);
}

void SelectableScrollItem::SetSprite(const std::string& sheet, const std::string& sprite) {
  if (image.Get() != nullptr && uiHelper != nullptr) uiHelper->SetSpriteImage(sheet, sprite, image.Get());
}

void SelectableScrollItem::Init(const std::string& sheet, const std::string& sprite, const std::string& newId,
                                Callback callback) {
  Init(newId, std::move(callback));
  SetSprite(sheet, sprite);
}

void SelectableScrollItem::InitLocked(const std::string& newId, Callback callback) {
  m_Id = newId;
  if (platform::ui::Button* b = button.Get()) {
    // An empty callback leaves the earlier listeners in place; the interactable flag below then
    // blocks the click.
    ReplaceClick(callback);
    b->SetInteractable(static_cast<bool>(callback));
  }
  SetSelected(selected());
  SetActive(active());
  SetUnlocked(false);
}

void SelectableScrollItem::InitLocked(const std::string& sheet, const std::string& sprite, const std::string& newId,
                                      Callback /*callback*/) {
  InitLocked(newId, Callback{});
  SetSprite(sheet, sprite);
}
