#pragma once

// A navigation button bound to one page of the home screen, with a badge for
// news on that page.

#include <cstdint>
#include <functional>

#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"

// The home screen's pages (there is no 7). The home screen lives above ui/
// and uses this type as its own.
enum class PanelType : int32_t {
  None = 0,
  Map = 1,
  Deck = 2,
  Shop = 3,
  Clan = 4,
  Tournament = 5,
  Gacha = 6,
  Friends = 8,
  ModeSelector = 9,
  Main = 10,
};

class PanelButton : public platform::engine::Component {
 public:
  PanelType Type() const { return m_Type; }
  // Clicks call the function with the page; a later Init replaces it, one
  // without a function keeps the one there is.
  void Init(std::function<void(PanelType)> onClickFunction);
  // Nothing without a badge.
  void ShowNotifications(bool show);
  // What tutorials point at: the object of the content's animator.
  platform::engine::GameObject* GetImageObject() const;

  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::engine::GameObject> notificationObject;
  PanelType m_Type = PanelType::None;
  platform::engine::WeakRef<platform::animation::Animator> buttonContentAnimator;

 protected:
  void OnDestroy() override;

 private:
  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
};
