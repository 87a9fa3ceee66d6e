/*
 * Keeps the listener registry, created on first use, and forwards text and colour to whichever of
 * two labels is chosen. The registry holds weak references per handler type, so a destroyed object
 * reads as null until a prune drops its entry. The label calls go through CurrentLabel, and
 * without a label they return a default or do nothing.
 */
#include "ui/dialogs/ui_events.h"

#include <utility>

using platform::engine::GameObject;
using platform::engine::WeakRef;

UIEventNotificationCenter* UIEventNotificationCenter::instance(platform::engine::Engine& engine) {
  UIEventNotificationCenter* c = m_Instance.Get();
  // One of another engine (a test's earlier scene) is not this one's.
  if (c != nullptr && !c->IsDestroyed() && &c->GetEngine() == &engine) return c;
  platform::ui::UiSystem* system = platform::ui::UiSystem::Of(engine);
  if (system == nullptr) return nullptr;
  c = &system->Object().AddComponent<UIEventNotificationCenter>();
  m_Instance = c;
  return c;
}

void UIEventNotificationCenter::Prune(std::vector<WeakRef<GameObject>>& list) {
  std::erase_if(list, [](const auto& w) { return w.Get() == nullptr; });
}

size_t UIEventNotificationCenter::ListenerCount(std::type_index kind) const {
  auto it = listeners.find(kind);
  if (it == listeners.end()) return 0;
  size_t n = 0;
  // Counts live entries without pruning, as the method is const: three entries with one destroyed
  // give 2.
  for (const auto& w : it->second) n += w.Get() != nullptr ? 1 : 0;
  return n;
}

void TextComponentInterface::SetTextType(TextComponentType type) {
  // There is no switch to the other label: asking for RichText when only TextComponent is set
  // gives None, not Text.
  const bool has = (type == TextComponentType::Text && TextComponent.Get() != nullptr) ||
                   (type == TextComponentType::RichText && RichTextComponent.Get() != nullptr);
  ComponentType = has ? type : TextComponentType::None;
}

platform::ui::Label* TextComponentInterface::CurrentLabel() const {
  switch (ComponentType) {
    // The weak reference is read on each call, so a label destroyed after the type was chosen also
    // gives null.
    case TextComponentType::Text: return TextComponent.Get();
    case TextComponentType::RichText: return RichTextComponent.Get();
    default: return nullptr;
  }
}

std::string TextComponentInterface::text() const {
  const platform::ui::Label* l = CurrentLabel();
  return l != nullptr ? l->Text() : std::string();
}

void TextComponentInterface::SetText(std::string value) {
  if (platform::ui::Label* l = CurrentLabel()) l->SetText(std::move(value));
}

platform::ui::Color TextComponentInterface::color() const {
  const platform::ui::Label* l = CurrentLabel();
  return l != nullptr ? l->GetColor() : platform::ui::Color{1, 1, 1, 1};
}

void TextComponentInterface::SetColor(platform::ui::Color c) {
  if (platform::ui::Label* l = CurrentLabel()) l->SetColor(c);
}
