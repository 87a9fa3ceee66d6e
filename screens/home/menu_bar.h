#pragma once

// A bar of page buttons keyed by the home screen's page types: the selected
// button grows, and an indicator slides under it. The bar lays itself out
// again whenever its rectangle changes size.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/dialog_panels.h"
#include "ui/widgets/page_scroll.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/size_listener.h"

class ClientLocalisationRepository;
class GUISheen;
class SoundEffectController;
class UISpriteAnimation;
namespace platform::animation {
class Animator;
}

// The page type's name, as label keys and tween ids spell it.
std::string_view PanelTypeName(PanelType type);

class MenuButton final : public platform::engine::Component {
 public:
  static constexpr float kTimeToChangeSize = 0.75f;
  static constexpr const char* kSelectedParameter = "selected";

  // The layout cell's preferred height on a vertical bar, its width on a
  // horizontal one; 0 without a cell.
  float preferredLayoutSize() const;
  void setPreferredLayoutSize(float size);

  void Init(const std::string& labelText, PageScrollDirection direction,
            std::function<void(PanelType)> clickAction);
  void Select(float newSize, bool instant) { ChangeSelectedState(true, newSize, instant); }
  void Unselect(bool instant) { ChangeSelectedState(false, originalHeight, instant); }
  void ChangeSelectedState(bool selected, float newSize, bool instant);
  void ShowNotifications(bool show);
  platform::engine::GameObject* GetImageObject() const;

  PanelType type() const { return m_Type; }
  bool selected() const { return selected_; }
  bool isChangingState() const { return isChangingState_; }
  // "ChangeSize " and the type's name.
  std::string tweenId() const;
  float OriginalSize() const { return originalHeight; }

  // Set on the template.
  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<platform::ui::Label> label;
  platform::engine::WeakRef<platform::ui::LayoutElement> layoutElement;
  platform::engine::WeakRef<platform::ui::LayoutElement> buttonContentLayout;
  platform::engine::WeakRef<platform::animation::Animator> buttonContentAnimator;
  // "appear" on selection, "disappear" when let go. On the button's own
  // object, so that a selected button coming back can light up again.
  platform::engine::WeakRef<UISpriteAnimation> spriteAnimation;
  platform::engine::WeakRef<platform::engine::GameObject> notificationObject;
  PanelType m_Type = PanelType::None;
  float timeToChangeSize = kTimeToChangeSize;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  platform::ui::LayoutElement* Cell() const;

  float originalHeight = 0;
  PageScrollDirection scrollDirection_ = PageScrollDirection::Horizontal;
  bool selected_ = false;
  bool isChangingState_ = false;
  platform::engine::WeakRef<platform::ui::Button> listened_;
  int listener_ = 0;
  platform::tween::EngineTweensRef tweens_;
};

class MenuBarPanel final : public UIDialogPanel {
 public:
  static constexpr float kIndicatorMoveTime = 0.3f;

  void InitPanel() override;
  void SelectCurrentButton(PanelType type, bool instant);
  // Indexes outside the buttons are ignored.
  void SelectCurrentButton(int32_t index, bool instant);
  void OnButtonClicked(PanelType type);
  MenuButton* GetButton(PanelType type) const;
  platform::ui::Vector2 GetSelectedButtonSize() const { return selectedButtonActualSize; }
  platform::ui::Vector2 GetDeselectedButtonSize() const { return deselectedButtonSize; }
  PageScrollDirection scrollDirection() const { return scrollDirection_; }
  PanelType selectedButton() const { return selectedButton_; }
  // The indicator's tweens.
  std::string IndicatorTweenId() const;

  // Set on the template.
  platform::engine::WeakRef<platform::ui::RectTransform> selectedIndicator;
  platform::engine::WeakRef<SoundEffectController> soundEffectController;
  std::vector<platform::engine::WeakRef<MenuButton>> panelButtons;
  float indicatorMoveTime = kIndicatorMoveTime;
  bool interactable = true;

 protected:
  void OnDestroy() override;

 private:
  void RestartInitSize();
  platform::engine::Task<> InitSize_Routine();

  ClientLocalisationRepository* localisationRepository = nullptr;
  platform::engine::WeakRef<GUISheen> sheen_;
  std::map<PanelType, platform::engine::WeakRef<MenuButton>> buttons;
  PanelType selectedButton_ = PanelType::None;
  float selectedButtonPreferredWidth = 0;
  platform::ui::Vector2 selectedButtonActualSize{0, 0};
  platform::ui::Vector2 deselectedButtonSize{0, 0};
  PageScrollDirection scrollDirection_ = PageScrollDirection::Horizontal;
  platform::engine::TaskHandle initSize_;
  SizeChangeListener sizeListener_;
  platform::tween::EngineTweensRef tweens_;
};
