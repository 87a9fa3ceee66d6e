#pragma once

// Buttons that change their look when pressed or disabled in place of the
// toolkit's own tint: colour, sprite, material and label colour switch at
// once, the button scales (and may shift) with a short tween.
//
// The targets and looks are set on the template before its object first
// becomes active; Init runs then, or before the first frame when the button
// was not set yet, or on a later call.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/custom_button.h"
#include "platform/tween/engine_tweens.h"

// One look of a button.
struct ButtonTransitionState {
  platform::ui::Color color = platform::ui::Color::White();
  // Of every label under the button.
  platform::ui::Color textColor = platform::ui::Color::White();
  // Shown in place of the image's own sprite; none shows the own one.
  platform::ui::SpriteRef sprite;
  // A material name; empty is the image's default.
  std::string material;
  // Relative to the button's normal scale.
  float scaleFactor = 1;
  // The ease of the scale tween that leaves this look.
  platform::tween::Ease easeFromScaleMode = platform::tween::Ease::Linear;
  // From the button's resting position.
  platform::ui::Vector2 positionOffset;
};

// A look shared by many buttons.
struct ButtonTransitionStateAsset : ButtonTransitionState {
  // Takes the colour, sprite and material of the image and the colour of the
  // first active label under the button; a missing one keeps its default.
  void Set(const CustomButton& button, const platform::ui::Image* image);
};

class ButtonTransitionBase : public platform::engine::Component {
 public:
  static constexpr double scaleTime = 0.08;

  // Runs once; does nothing while no button is set or found on the object.
  void Init();
  void OnStateChanged(ButtonSelectionState state);
  // Nothing before Init.
  void SetTransitionState(const ButtonTransitionState& state);

  // The image whose look changes, fixed by Init.
  platform::ui::Image* TargetImage() const { return image_.Get(); }
  // The rectangle that is scaled and moved, fixed by Init.
  platform::ui::RectTransform* ButtonRect() const { return rect_.Get(); }
  bool Initialised() const { return listenersAdded; }

  // The button; the one on the own object when unset.
  platform::engine::WeakRef<CustomButton> button;
  // Changed in place of the button's target graphic when set.
  platform::engine::WeakRef<platform::ui::Image> alternateTargetGraphic;
  bool ignoreText = false;
  bool ignoreMaterial = false;
  bool ignoreColor = false;

  bool listenersAdded = false;
  std::vector<platform::engine::WeakRef<platform::ui::Label>> buttonText;
  platform::ui::Vector3 normalScale{1, 1, 1};
  // Taken at the end of the first frame.
  platform::ui::Vector2 originalPosition;
  // The look shown.
  ButtonTransitionState currentState;

 protected:
  enum class Look { Normal, Pressed, Disabled, Other };

  void Awake() override { Init(); }
  void OnEnable() override { Init(); }
  void Start() override;
  void OnDestroy() override;

  // Null for a look that is missing: the normal one is shown instead.
  virtual const ButtonTransitionState* LookOf(Look look) const = 0;
  virtual platform::ui::RectTransform* ChooseRect(CustomButton& button, platform::ui::Image* image) const = 0;
  // Makes the normal look from the button as it is now.
  virtual void CaptureNormal(CustomButton& button, platform::ui::Image* image) = 0;
  virtual bool IgnoreSprite() const { return false; }

  // Applies the stored look again when it is the one shown.
  void NormalChanged();

 private:
  platform::engine::Task<> ApplyAfterFirstFrame();
  void Apply(const ButtonTransitionState& next, Look look);

  Look currentLook_ = Look::Other;
  platform::engine::WeakRef<platform::ui::Image> image_;
  platform::engine::WeakRef<platform::ui::RectTransform> rect_;
  platform::engine::WeakRef<CustomButton> listened_;
  int listener_ = 0;
  platform::tween::EngineTweensRef tweens_;
};

// The looks are stored in the component itself.
class ButtonTransition final : public ButtonTransitionBase {
 public:
  const ButtonTransitionState& NormalState() const { return m_NormalState; }
  void SetNormalState(ButtonTransitionState state);

  // Scale the image's rectangle instead of the button's.
  bool scaleTargetGraphic = false;
  ButtonTransitionState disabledState;
  ButtonTransitionState pressedState;
  // Captured by Init.
  ButtonTransitionState m_NormalState;

 protected:
  const ButtonTransitionState* LookOf(Look look) const override;
  platform::ui::RectTransform* ChooseRect(CustomButton& button, platform::ui::Image* image) const override;
  void CaptureNormal(CustomButton& button, platform::ui::Image* image) override;
};

// The pressed and disabled looks are shared assets; a missing one leaves the
// button on its normal look.
class ButtonTransitionAsset final : public ButtonTransitionBase {
 public:
  using Asset = std::shared_ptr<const ButtonTransitionStateAsset>;

  const Asset& NormalState() const { return m_NormalState; }
  void SetNormalState(Asset state);

  bool ignoreSprite = false;
  Asset disabledState;
  Asset pressedState;
  // Made by Init.
  Asset m_NormalState;

 protected:
  const ButtonTransitionState* LookOf(Look look) const override;
  platform::ui::RectTransform* ChooseRect(CustomButton& button, platform::ui::Image* image) const override;
  void CaptureNormal(CustomButton& button, platform::ui::Image* image) override;
  bool IgnoreSprite() const override { return ignoreSprite; }
};
