/*
 * Changes a button's colour, sprite, material, label colour, scale and position when its selection
 * state changes. Init subscribes to the button, captures its present look as the normal one and
 * picks the rect to scale; until that succeeds, nothing is applied. Each later change picks a look
 * and goes through Apply, which sets the graphics at once, tweens scale and position, and then
 * records the look as current. The two concrete variants differ in where looks are stored, by
 * value or behind shared pointers, and in which rect they scale.
 */
#include "ui/widgets/button_transition.h"

#include "foundation/common/logger.h"

namespace {

namespace ui = platform::ui;
namespace tw = platform::tween;

// Active as far as the button goes: while a template is being shown, the
// button wakes before its children count as active in the hierarchy.
bool ActiveUnder(const ui::Label& label, const platform::engine::GameObject& top) {
  // The walk up includes the button itself, so a button switched off on its own object has no
  // active labels. Whether anything above the button is active plays no part.
  if (!label.Enabled()) return false;
  for (const platform::engine::GameObject* o = &label.Object(); o != nullptr; o = o->Parent()) {
    if (!o->ActiveSelf()) return false;
    if (o == &top) return true;
  }
  return false;
}

std::vector<ui::Label*> ActiveLabels(const CustomButton& button) {
  std::vector<ui::Label*> out;
  for (ui::Label* l : button.Object().GetComponentsInChildren<ui::Label>(true)) {
    if (ActiveUnder(*l, button.Object())) out.push_back(l);
  }
  return out;
}

const ui::Label* FirstActiveLabel(const CustomButton& button) {
  const std::vector<ui::Label*> labels = ActiveLabels(button);
  return labels.empty() ? nullptr : labels.front();
}

// Without an image or an active label, the matching fields keep the values the state already had.
// The colour of the first active label stands for all of them, and Apply later paints every
// collected label with it.
void FillFrom(ButtonTransitionState& state, const CustomButton& button, const ui::Image* image) {
  if (image != nullptr) {
    state.color = image->GetColor();
    state.sprite = image->GetSprite();
    state.material = image->Material();
  }
  if (const ui::Label* label = FirstActiveLabel(button)) state.textColor = label->GetColor();
}

}  // namespace

void ButtonTransitionStateAsset::Set(const CustomButton& b, const ui::Image* image) { FillFrom(*this, b, image); }

// ---- ButtonTransitionBase ---------------------------------------------------

void ButtonTransitionBase::Init() {
  // May be called early by other code as well as from Start. Without a button it returns before
  // the flag is set, so a later call can try again.
  if (listenersAdded) return;
  if (button.Get() == nullptr) button = Object().GetComponent<CustomButton>();
  CustomButton* b = button.Get();
  if (b == nullptr) return;

  platform::engine::WeakRef<ButtonTransitionBase> self(this);
  listener_ = b->onStateChanged.AddListener([self](ButtonSelectionState s) {
    if (ButtonTransitionBase* t = self.Get()) t->OnStateChanged(s);
  });
  // Remembered apart from the public button reference, so that OnDestroy unsubscribes from the
  // button actually listened to even if that reference has been changed since.
  listened_ = b;
  // The button's own transition is turned off so that it does not drive the same graphic alongside
  // this component.
  b->SetTransition(ui::Selectable::Transition::None);

  ui::Image* image = alternateTargetGraphic.Get();
  // The cast gives null both when the button has no target graphic and when that graphic is not an
  // image. Apply then skips colour, sprite and material.
  if (image == nullptr) image = dynamic_cast<ui::Image*>(b->TargetGraphic());
  if (image == nullptr) {
    common::MWLogger::Warn("button transition without an image, only the scale changes:", Object().Name());
  }
  image_ = image;
  rect_ = ChooseRect(*b, image);
  // Scale factors are relative to this captured scale, not to 1, so a button laid out at another
  // size keeps its proportions.
  if (ui::RectTransform* r = rect_.Get()) normalScale = r->LocalScale();

  CaptureNormal(*b, image);
  // The list is fixed here: labels that are inactive at this moment are not recoloured by later
  // state changes.
  buttonText.clear();
  for (ui::Label* l : ActiveLabels(*b)) buttonText.emplace_back(l);

  listenersAdded = true;
  if (const ButtonTransitionState* normal = LookOf(Look::Normal)) currentState = *normal;
  currentLook_ = Look::Normal;
  // A button made non-interactable before it was listened to told its state
  // to nobody: the first frame shows that look rather than the normal one.
  const Look now = b->CurrentState() == ui::SelectionState::Disabled  ? Look::Disabled
                   : b->CurrentState() == ui::SelectionState::Pressed ? Look::Pressed
                                                                      : Look::Normal;
  if (now == Look::Normal) return;
  // If the variant has no look for this state, the normal one chosen above stays. Nothing is drawn
  // yet; Start's task applies the chosen look at the end of the first frame.
  if (const ButtonTransitionState* shown = LookOf(now)) {
    currentState = *shown;
    currentLook_ = now;
  }
}

void ButtonTransitionBase::Start() {
  Init();
  StartTask(ApplyAfterFirstFrame());
}

platform::engine::Task<> ButtonTransitionBase::ApplyAfterFirstFrame() {
  co_await platform::engine::WaitForEndOfFrame();
  // Init may have found no button, in which case there is no look to apply.
  if (!listenersAdded) co_return;
  if (ui::RectTransform* r = rect_.Get()) originalPosition = r->AnchoredPosition();
  // Apply overwrites currentState while it still holds a reference to its argument, so it gets a
  // copy.
  const ButtonTransitionState shown = currentState;
  Apply(shown, currentLook_);
}

void ButtonTransitionBase::OnDestroy() {
  if (CustomButton* b = listened_.Get()) b->onStateChanged.RemoveListener(listener_);
}

void ButtonTransitionBase::OnStateChanged(ButtonSelectionState state) {
  Look look = Look::Normal;
  if (state == ButtonSelectionState::Disabled) look = Look::Disabled;
  if (state == ButtonSelectionState::Pressed) look = Look::Pressed;
  const ButtonTransitionState* next = LookOf(look);
  // A variant that stores looks behind pointers may have none for this state. The button then
  // shows its normal look, and stays as it is if that is missing too.
  if (next == nullptr) {
    look = Look::Normal;
    next = LookOf(look);
  }
  if (next == nullptr) return;
  const ButtonTransitionState copy = *next;
  Apply(copy, look);
}

void ButtonTransitionBase::SetTransitionState(const ButtonTransitionState& state) {
  const ButtonTransitionState copy = state;
  // Marked as Other, so that a later change of the normal look does not replace this state. The
  // next selection change of the button does.
  Apply(copy, Look::Other);
}

void ButtonTransitionBase::NormalChanged() {
  // A new normal look is drawn at once only if the normal look is showing. Otherwise it waits
  // until the button returns to normal.
  if (!listenersAdded || currentLook_ != Look::Normal) return;
  if (const ButtonTransitionState* normal = LookOf(Look::Normal)) {
    const ButtonTransitionState copy = *normal;
    Apply(copy, Look::Normal);
  }
}

void ButtonTransitionBase::Apply(const ButtonTransitionState& next, Look look) {
  if (!listenersAdded) return;
  if (ui::Image* image = image_.Get()) {
    if (!ignoreColor) image->SetColor(next.color);
    if (!IgnoreSprite()) image->SetOverrideSprite(next.sprite);
    if (!ignoreMaterial) image->SetMaterial(next.material);
  }
  if (!ignoreText) {
    for (const auto& ref : buttonText) {
      if (ui::Label* l = ref.Get()) l->SetColor(next.textColor);
    }
  }
  if (ui::RectTransform* r = rect_.Get()) {
    tw::TweenManager& tweens = tweens_.For(GetEngine());
    // With a captured scale of 1.2 and a factor of 0.9 the target is 1.08. Because the base is the
    // captured scale and not the present one, repeated presses do not shrink the button further.
    const tw::Vec3 scale{normalScale.x * next.scaleFactor, normalScale.y * next.scaleFactor,
                         normalScale.z * next.scaleFactor};
    // The look being left decides how the button leaves it.
    tweens
        .To([r] {
              const ui::Vector3 s = r->LocalScale();
              return tw::Vec3{s.x, s.y, s.z};
            },
            [r](const tw::Vec3& s) { r->SetLocalScale({s.x, s.y, s.z}); }, scale, scaleTime)
        .SetEase(currentState.easeFromScaleMode)
        .SetLink(r->LifeToken());
    // A position tween starts only when the offset differs between the two looks, so a button
    // whose looks share one offset is not moved by this component.
    if (!(next.positionOffset == currentState.positionOffset)) {
      const ui::Vector2 to = originalPosition + next.positionOffset;
      tweens
          .To([r] {
                const ui::Vector2 p = r->AnchoredPosition();
                return tw::Vec2{p.x, p.y};
              },
              [r](const tw::Vec2& p) { r->SetAnchoredPosition({p.x, p.y}); }, tw::Vec2{to.x, to.y}, scaleTime)
          .SetLink(r->LifeToken());
    }
  }
  // Has to come last: the easing and the offset comparison above both read the look being left.
  currentState = next;
  currentLook_ = look;
}

// ---- ButtonTransition -------------------------------------------------------

void ButtonTransition::SetNormalState(ButtonTransitionState state) {
  m_NormalState = std::move(state);
  NormalChanged();
}

const ButtonTransitionState* ButtonTransition::LookOf(Look look) const {
  switch (look) {
    case Look::Pressed: return &pressedState;
    case Look::Disabled: return &disabledState;
    case Look::Normal:
    // Other has no stored look of its own, so asking for it gives the normal one.
    case Look::Other: break;
  }
  return &m_NormalState;
}

ui::RectTransform* ButtonTransition::ChooseRect(CustomButton& b, ui::Image* image) const {
  if (scaleTargetGraphic && image != nullptr) return &image->Rect();
  return ui::RectTransform::Of(&b.Object());
}

void ButtonTransition::CaptureNormal(CustomButton& b, ui::Image* image) {
  // Starting from a default state means that fields without an image or a label to read from hold
  // defaults, not leftovers.
  m_NormalState = ButtonTransitionState{};
  FillFrom(m_NormalState, b, image);
  // The normal look carries no override sprite, so returning to it passes null to the image
  // instead of the sprite that was read.
  m_NormalState.sprite = nullptr;
}

// ---- ButtonTransitionAsset --------------------------------------------------

void ButtonTransitionAsset::SetNormalState(Asset state) {
  m_NormalState = std::move(state);
  NormalChanged();
}

const ButtonTransitionState* ButtonTransitionAsset::LookOf(Look look) const {
  switch (look) {
    case Look::Pressed: return pressedState.get();
    case Look::Disabled: return disabledState.get();
    case Look::Normal:
    case Look::Other: break;
  }
  return m_NormalState.get();
}

// Only an explicitly set alternate graphic is scaled in place of the button. The button's own
// target graphic is not considered, which is why the image argument is unused.
ui::RectTransform* ButtonTransitionAsset::ChooseRect(CustomButton& b, ui::Image*) const {
  if (ui::Image* alternate = alternateTargetGraphic.Get()) return &alternate->Rect();
  return ui::RectTransform::Of(&b.Object());
}

void ButtonTransitionAsset::CaptureNormal(CustomButton& b, ui::Image* image) {
  // Builds a new asset instead of writing into the one held, which other owners may share.
  auto normal = std::make_shared<ButtonTransitionStateAsset>();
  normal->Set(b, image);
  normal->sprite = nullptr;
  m_NormalState = std::move(normal);
}
