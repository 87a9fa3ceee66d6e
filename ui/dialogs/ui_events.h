#pragma once

// Small pieces of the UI toolkit layer: a relay that hands one element's
// pointer events to any number of registered objects, and one text-and-colour
// interface over a plain or a rich-text label. The element that tells when its
// rectangle changes size is ui/widgets/ui_behaviour_event_trigger.h, beside
// the layout helpers that use it.

#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphics.h"

class UIEventNotificationCenter final : public platform::engine::Component {
 public:
  // The engine's centre, added to the UI system's object when there is none
  // yet (or the last one was destroyed); null without a UI system.
  static UIEventNotificationCenter* instance(platform::engine::Engine& engine);

  // Registers an object for the handler kind H (IBeginDragHandler,
  // IDragHandler, IEndDragHandler, ...); once however often it is added.
  template <class H>
  void AddListener(platform::engine::GameObject& o) {
    auto& list = listeners[std::type_index(typeid(H))];
    Prune(list);
    for (const auto& w : list) {
      if (w.Get() == &o) return;
    }
    list.emplace_back(&o);
  }
  template <class H>
  void RemoveListener(platform::engine::GameObject& o) {
    auto it = listeners.find(std::type_index(typeid(H)));
    if (it == listeners.end()) return;
    std::erase_if(it->second, [&o](const auto& w) { return w.Get() == &o || w.Get() == nullptr; });
  }
  // Runs `handler` with the event on the enabled H components of every
  // object registered for H, in the order they were registered; objects
  // destroyed since are passed over.
  template <class H>
  void PostNotification(void (H::*handler)(platform::ui::PointerEventData&), platform::ui::PointerEventData& e) {
    auto it = listeners.find(std::type_index(typeid(H)));
    if (it == listeners.end()) return;
    Prune(it->second);
    // A handler may register more.
    const std::vector<platform::engine::WeakRef<platform::engine::GameObject>> targets = it->second;
    platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
    if (system == nullptr) return;
    for (const auto& w : targets) {
      if (platform::engine::GameObject* o = w.Get()) {
        system->Events().Execute<H>(o, [&](H& h) { (h.*handler)(e); });
      }
    }
  }
  size_t ListenerCount(std::type_index kind) const;

 private:
  static void Prune(std::vector<platform::engine::WeakRef<platform::engine::GameObject>>& list);

  std::map<std::type_index, std::vector<platform::engine::WeakRef<platform::engine::GameObject>>> listeners;
  static inline platform::engine::WeakRef<UIEventNotificationCenter> m_Instance;
};

enum class TextComponentType : int32_t { None = 0, Text = 1, RichText = 2 };

// List items that can show either kind of label talk to this one.
class TextComponentInterface final : public platform::engine::Component {
 public:
  // Set in the template; the type takes effect at creation.
  platform::engine::WeakRef<platform::ui::Label> TextComponent;
  platform::engine::WeakRef<platform::ui::Label> RichTextComponent;
  TextComponentType ComponentType = TextComponentType::Text;

  TextComponentType componentType() const { return ComponentType; }
  // The type, when its label is set; otherwise None.
  void SetTextType(TextComponentType type);

  // The label the type chooses, or null.
  platform::ui::Label* CurrentLabel() const;
  // Empty, and writes ignored, without a current label.
  std::string text() const;
  void SetText(std::string text);
  // White without a current label.
  platform::ui::Color color() const;
  void SetColor(platform::ui::Color c);

 protected:
  void Awake() override { SetTextType(ComponentType); }
};
