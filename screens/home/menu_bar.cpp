/*
 * Runs a bar of page buttons in which the selected button grows and an indicator moves to it.
 * InitPanel works out the bar's direction, registers the buttons by page type and wires their
 * clicks to OnButtonClicked, which informs the main dialog and then changes the selection.
 * Indicator positions depend on laid-out sizes, so a coroutine measures the buttons over several
 * frames, and a resize of the bar starts it again. Size and indicator animations are found by
 * string id, which lets a new change kill the one before it.
 */
#include "screens/home/menu_bar.h"

#include <utility>

#include "platform/animation/animator.h"
#include "platform/tween/tween.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/animation/sprite_animation.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"
#include "ui/widgets/element_effects.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
namespace tween = platform::tween;

std::string_view PanelTypeName(PanelType type) {
  switch (type) {
    case PanelType::None: return "None";
    case PanelType::Map: return "Map";
    case PanelType::Deck: return "Deck";
    case PanelType::Shop: return "Shop";
    case PanelType::Clan: return "Clan";
    case PanelType::Tournament: return "Tournament";
    case PanelType::Gacha: return "Gacha";
    case PanelType::Friends: return "Friends";
    case PanelType::ModeSelector: return "ModeSelector";
    case PanelType::Main: return "Main";
  }
  // A value outside the listed cases reaches this return and reads as None.
  return "None";
}

// ---------------------------------------------------------------- MenuButton

ui::LayoutElement* MenuButton::Cell() const {
  // The wired cell wins over one on the button's own object; both may be missing, so callers check
  // for null.
  if (ui::LayoutElement* cell = layoutElement.Get()) return cell;
  return Object().GetComponent<ui::LayoutElement>();
}

float MenuButton::preferredLayoutSize() const {
  ui::LayoutElement* cell = Cell();
  if (cell == nullptr) return 0;
  // Axis 1 is the height and axis 0 the width, matching the setter below.
  return cell->PreferredSize(scrollDirection_ == PageScrollDirection::Vertical ? 1 : 0);
}

void MenuButton::setPreferredLayoutSize(float size) {
  const bool vertical = scrollDirection_ == PageScrollDirection::Vertical;
  // The content follows the cell at every step, so the two stay the same size along the bar while
  // it animates.
  for (ui::LayoutElement* cell : {Cell(), buttonContentLayout.Get()}) {
    if (cell == nullptr) continue;
    vertical ? cell->SetPreferredHeight(size) : cell->SetPreferredWidth(size);
  }
}

// Built from m_Type alone, so the type must not change while a tween runs, or Kill would look for
// a different id.
std::string MenuButton::tweenId() const { return "ChangeSize " + std::string(PanelTypeName(m_Type)); }

// May be called again: the earlier click listener is removed before another is added. The cell's
// present size becomes the resting size that Unselect returns to, so call this while the button is
// not enlarged.
void MenuButton::Init(const std::string& labelText, PageScrollDirection direction,
                      std::function<void(PanelType)> clickAction) {
  if (ui::Label* l = label.Get()) l->SetText(labelText);
  // Removal goes through the button that was actually listened to, since the public button field
  // may have been reassigned.
  if (ui::Button* old = listened_.Get()) old->onClick.RemoveListener(listener_);
  listened_ = {};
  if (clickAction) {
    if (ui::Button* b = button.Get()) {
      // The weak reference turns a click after this component is gone into a no-op; m_Type is read
      // at click time.
      engine::WeakRef<MenuButton> self(this);
      listener_ = b->onClick.AddListener([self, action = std::move(clickAction)] {
        if (MenuButton* m = self.Get()) action(m->m_Type);
      });
      listened_ = b;
    }
  }
  scrollDirection_ = direction;
  // Must follow the direction assignment, because preferredLayoutSize picks its axis from it.
  originalHeight = preferredLayoutSize();
  if (ui::LayoutElement* cell = Cell(); cell != nullptr) {
    if (ui::LayoutElement* content = buttonContentLayout.Get()) {
      // Both axes are copied here because later size changes touch just the one along the bar.
      content->SetPreferredWidth(cell->PreferredSize(0));
      content->SetPreferredHeight(cell->PreferredSize(1));
    }
  }
  if (platform::animation::Animator* a = buttonContentAnimator.Get()) a->SetBool(kSelectedParameter, false);
}

// Repeating the current state does nothing once the button is at rest, but during a tween the call
// goes through and heads for the new size. That makes it cheap for the bar to unselect all the
// other buttons on each selection.
void MenuButton::ChangeSelectedState(bool selected, float newSize, bool instant) {
  if (!isChangingState_ && selected_ == selected) return;
  selected_ = selected;
  if (platform::animation::Animator* a = buttonContentAnimator.Get()) a->SetBool(kSelectedParameter, selected);
  if (UISpriteAnimation* s = spriteAnimation.Get()) s->Play(selected ? "appear" : "disappear");
  tween::TweenManager& tweens = tweens_.For(GetEngine());
  const std::string id = tweenId();
  // Killed before either branch; a tween left running would overwrite the size that the instant
  // branch sets.
  tweens.Kill(id);
  if (instant) {
    setPreferredLayoutSize(newSize);
    isChangingState_ = false;
    return;
  }
  isChangingState_ = true;
  engine::WeakRef<MenuButton> self(this);
  // The start value is the cell's current size, so a change reversed halfway continues from there
  // instead of jumping.
  tweens
      .To(
          [self] {
            MenuButton* m = self.Get();
            return m != nullptr ? m->preferredLayoutSize() : 0.0f;
          },
          [self](float v) {
            if (MenuButton* m = self.Get()) m->setPreferredLayoutSize(v);
          },
          newSize, timeToChangeSize)
      .SetEase(tween::Ease::InOutSine)
      .SetId(id)
      .SetLink(LifeToken())
      .OnComplete([self] {
        // Until this clears the flag, InitSize_Routine passes over the button when it looks for a
        // resting size to measure.
        if (MenuButton* m = self.Get()) m->isChangingState_ = false;
      });
}

void MenuButton::ShowNotifications(bool show) {
  if (engine::GameObject* badge = notificationObject.Get()) badge->SetActive(show);
}

engine::GameObject* MenuButton::GetImageObject() const {
  platform::animation::Animator* a = buttonContentAnimator.Get();
  return a != nullptr ? &a->Object() : nullptr;
}

// The light went out with the object (a hidden home screen): the selected
// button's comes back on.
void MenuButton::OnEnable() {
  if (!selected_) return;
  if (UISpriteAnimation* s = spriteAnimation.Get()) s->Play("appear");
}

void MenuButton::OnDestroy() {
  if (ui::Button* b = listened_.Get()) b->onClick.RemoveListener(listener_);
  if (tween::TweenManager* tweens = tweens_.Known()) tweens->Kill(tweenId());
}

// ---------------------------------------------------------------- MenuBarPanel

std::string MenuBarPanel::IndicatorTweenId() const {
  // The instance id keeps two bars from killing each other's indicator tweens.
  return "MenuBarIndicator " + std::to_string(Object().InstanceId());
}

void MenuBarPanel::InitPanel() {
  localisationRepository = globalContext->localisationRepository.get();
  if (SoundEffectController* sound = soundEffectController.Get()) {
    UserProfile* player = globalContext->GetLocalPlayerOrNull();
    // Both are required because the controller is given references to the service and to the
    // player's settings.
    if (globalContext->audioService != nullptr && player != nullptr) {
      sound->Init(*globalContext->audioService, SettingsOf(*player));
    }
  }

  MenuButton* first = nullptr;
  for (const auto& ref : panelButtons) {
    if ((first = ref.Get()) != nullptr) break;
  }
  if (first != nullptr && first->Object().Parent() != nullptr) {
    engine::GameObject& row = *first->Object().Parent();
    // Without a horizontal layout group the row counts as vertical; with no parented button the
    // default direction stays.
    scrollDirection_ = row.GetComponent<ui::HorizontalLayoutGroup>() != nullptr ? PageScrollDirection::Horizontal
                                                                               : PageScrollDirection::Vertical;
    for (size_t i = 0; i < row.ChildCount(); ++i) {
      // Inactive children would still count in the sibling index from which the indicator's
      // position is calculated. The IsDestroyed check below keeps their buttons out of the map.
      if (engine::GameObject* child = row.Child(i); child != nullptr && !child->ActiveSelf()) child->Destroy();
    }
  }

  buttons.clear();
  engine::WeakRef<MenuBarPanel> self(this);
  for (const auto& ref : panelButtons) {
    MenuButton* button = ref.Get();
    if (button == nullptr || button->m_Type == PanelType::None || button->Object().IsDestroyed()) continue;
    // If two buttons share a type, the later one takes the entry.
    buttons[button->m_Type] = button;
    const std::string text = localisationRepository != nullptr
                                 ? localisationRepository->GetEnum(PanelTypeName(button->m_Type))
                                 : std::string(PanelTypeName(button->m_Type));
    button->Init(text, scrollDirection_, [self](PanelType type) {
      if (MenuBarPanel* bar = self.Get()) bar->OnButtonClicked(type);
    });
  }

  ui::RectTransform* indicator = selectedIndicator.Get();
  if (indicator != nullptr) {
    // The indicator's initial width serves as the size a selected button grows to. It is read now
    // because InitSize_Routine later overwrites the width on a horizontal bar.
    selectedButtonPreferredWidth = indicator->SizeDelta().x;
    sheen_ = indicator->Object().GetComponentInChildren<GUISheen>(true);
    indicator->Object().SetActive(false);
  }
  // Map is recorded as the selection even when the bar has no such button.
  SelectCurrentButton(PanelType::Map, true);
  RestartInitSize();
  if (ui::RectTransform* rect = Object().GetComponent<ui::RectTransform>()) {
    sizeListener_.Listen(*rect, [self] {
      MenuBarPanel* bar = self.Get();
      if (bar != nullptr && bar->IsActiveAndEnabled()) bar->RestartInitSize();
    });
  }
}

void MenuBarPanel::OnDestroy() {
  // Listening stops first so that a late resize cannot start another measurement.
  sizeListener_.Stop();
  if (tween::TweenManager* tweens = tweens_.Known()) tweens->Kill(IndicatorTweenId());
}

void MenuBarPanel::RestartInitSize() {
  // At most one measurement runs; a burst of resizes leaves just the last one to finish.
  if (initSize_.IsRunning()) StopTask(initSize_);
  initSize_ = StartTask(InitSize_Routine());
}

// Applies the selection at once, waits into the next frame so that layout can act on the new
// preferred sizes, then measures the real rectangles and places the indicator from them.
engine::Task<> MenuBarPanel::InitSize_Routine() {
  tweens_.For(GetEngine()).Kill(IndicatorTweenId());
  co_await engine::WaitForEndOfFrame();
  if (selectedButton_ == PanelType::None) SelectCurrentButton(PanelType::Map, true);
  SelectCurrentButton(selectedButton_, true);
  co_await engine::NextFrame();
  co_await engine::WaitForEndOfFrame();
  deselectedButtonSize = {0, 0};
  selectedButtonActualSize = {0, 0};
  for (const auto& ref : panelButtons) {
    MenuButton* b = ref.Get();
    // A button in mid-tween would give a passing size. If none qualifies, the deselected size
    // stays zero.
    if (b == nullptr || b->selected() || b->isChangingState()) continue;
    deselectedButtonSize = b->Object().GetComponent<ui::RectTransform>()->Size();
    break;
  }
  if (MenuButton* selected = GetButton(selectedButton_)) {
    selectedButtonActualSize = selected->Object().GetComponent<ui::RectTransform>()->Size();
  }
  if (ui::RectTransform* indicator = selectedIndicator.Get()) {
    ui::Vector2 size = indicator->SizeDelta();
    if (scrollDirection_ == PageScrollDirection::Horizontal) {
      size.x = selectedButtonActualSize.x;
    } else {
      size.y = selectedButtonActualSize.y;
    }
    indicator->SetSizeDelta(size);
    // Nothing to underline while the selection has no button (Map at first).
    indicator->Object().SetActive(GetButton(selectedButton_) != nullptr);
  }
  // Repeated for the indicator's sake: its position can now use the sizes just measured, while
  // buttons already at rest return early.
  SelectCurrentButton(selectedButton_, true);
  initSize_ = {};
}

void MenuBarPanel::SelectCurrentButton(int32_t index, bool instant) {
  if (index < 0 || static_cast<size_t>(index) >= panelButtons.size()) return;
  if (MenuButton* b = panelButtons[static_cast<size_t>(index)].Get()) SelectCurrentButton(b->m_Type, instant);
}

// An instant call goes through even for the current type, which is how InitSize_Routine reapplies
// it. A type without a button is still recorded and the others shrink, but the indicator stays
// where it is.
void MenuBarPanel::SelectCurrentButton(PanelType type, bool instant) {
  if (type == selectedButton_ && !instant) return;
  for (auto& [t, ref] : buttons) {
    if (t == type) continue;
    if (MenuButton* b = ref.Get()) b->Unselect(instant);
  }
  selectedButton_ = type;
  MenuButton* button = GetButton(type);
  if (button == nullptr) return;
  button->Select(selectedButtonPreferredWidth, instant);

  ui::RectTransform* indicator = selectedIndicator.Get();
  if (indicator == nullptr) return;
  const auto position = static_cast<float>(button->Object().SiblingIndex());
  const ui::Vector2 current = indicator->AnchoredPosition();
  ui::Vector2 target = current;
  if (scrollDirection_ == PageScrollDirection::Vertical) {
    target = {current.x, -deselectedButtonSize.y * position};
  } else {
    // The measured width is zero until the first measurement, so the preferred width stands in for
    // it.
    const float selectedWidth =
        selectedButtonActualSize.x > 0 ? selectedButtonActualSize.x : selectedButtonPreferredWidth;
    // Buttons ahead of the selected one are at resting width. With 100 for those, 160 for the
    // selected one and sibling index 2, x is 100 * 2 + 160 / 2 = 280, the middle of a cell running
    // from 200 to 360.
    target = {deselectedButtonSize.x * position + selectedWidth / 2, current.y};
  }
  tween::TweenManager& tweens = tweens_.For(GetEngine());
  tweens.Kill(IndicatorTweenId());
  if (instant) {
    indicator->SetAnchoredPosition(target);
    return;
  }
  if (GUISheen* sheen = sheen_.Get()) sheen->PlayOnce();
  engine::WeakRef<ui::RectTransform> ref(indicator);
  tweens
      .To(
          [ref] {
            ui::RectTransform* r = ref.Get();
            const ui::Vector2 p = r != nullptr ? r->AnchoredPosition() : ui::Vector2{0, 0};
            return tween::Vec2{p.x, p.y};
          },
          [ref](const tween::Vec2& p) {
            if (ui::RectTransform* r = ref.Get()) r->SetAnchoredPosition({p.x, p.y});
          },
          tween::Vec2{target.x, target.y}, indicatorMoveTime)
      .SetEase(tween::Ease::InOutSine)
      .SetId(IndicatorTweenId())
      .SetLink(indicator->Object().LifeToken());
}

// The dialog is told of the click even when interactable is false; that flag holds back just the
// highlight and the sound.
void MenuBarPanel::OnButtonClicked(PanelType type) {
  if (mainDialog != nullptr) mainDialog->ToPanel(type);
  if (!interactable) return;
  SelectCurrentButton(type, false);
  if (SoundEffectController* sound = soundEffectController.Get()) sound->PlaySound(false);
}

MenuButton* MenuBarPanel::GetButton(PanelType type) const {
  // Null covers both a type that was not registered and a button that has since been destroyed.
  auto it = buttons.find(type);
  return it == buttons.end() ? nullptr : it->second.Get();
}
