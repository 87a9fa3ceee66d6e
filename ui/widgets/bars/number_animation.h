#pragma once

// Widgets that show numbers: a label that counts to a new value (signed and
// coloured by the sign of the target when asked), a floating number that
// plays its animation over another label, and a currency icon with its
// amount.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gameconfig/meta_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/graphics.h"
#include "player/records/player_records.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/bars/count_sound.h"

class GlobalContext;
class UIHelper;
namespace trelk::gameconfig {
class GameConfigHandler;
}

class NumberAnimator : public platform::engine::Component {
 public:
  using StepFn = std::function<void(float)>;
  using DoneFn = std::function<void()>;

  static constexpr const char* kPositiveColor = "#26FF00FF";
  static constexpr const char* kNegativeColor = "#EA1E1EFF";

  // The global context's audio service and the local player's settings.
  void InitSounds(GlobalContext& globalContext, UIDialog* parentDialog);
  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  INumberSoundDialog* parentDialog);

  // Replaces a running count (which gives back its sound hold and the
  // label's scale, without its completion call).
  void AnimateValue(int32_t initialValue, int32_t newValue, float animationDelayTime,
                    StepFn onValueChanged = {}, DoneFn onComplete = {});
  void SetValue(int32_t newValue);
  void SkipAnimation() { SetValue(static_cast<int32_t>(m_TargetValue)); }
  void SetTextValue(int32_t value);
  void SetTextColor();
  bool IsCounting() const { return task_.IsRunning(); }

  platform::engine::WeakRef<platform::ui::Label> m_TextComponent;
  bool changeColor = false;
  bool showSign = false;
  float m_CurrentValue = 0;
  float m_TargetValue = 0;

 protected:
  void OnDisable() override;

 private:
  platform::engine::Task<> Count(int32_t initial, int32_t newValue, float delay, StepFn step,
                                 DoneFn done);
  void EndRunning();

  CountSoundOwner sound_;
  CountSoundHold hold_;
  platform::engine::TaskHandle task_;
  // The label's scale when the running count began.
  std::optional<platform::ui::Vector3> startScale_;
};

// A number that floats up over another label (same size, parent and place)
// by its animation's default clip.
class AnimatedNumber : public platform::engine::Component {
 public:
  platform::ui::Color color() const;
  void setColor(platform::ui::Color c);
  std::string fontAsset() const;
  void setFontAsset(std::string font);
  float animationDuration();
  void Init(platform::ui::Label& textToAnimateFrom, int32_t value);

  platform::engine::WeakRef<UIRectOpacityAnimationComponent> animation;
  platform::engine::WeakRef<platform::ui::Label> text;
};

// A currency icon with an amount; the base of richer displays.
class CurrencyDisplay : public platform::engine::Component {
 public:
  static constexpr const char* kIconSheet = "CommonUI";

  virtual void InitDependencies(GlobalContext& globalContext);
  void InitDependencies(trelk::gameconfig::GameConfigHandler* configHandler, UIHelper* helper) {
    gameConfigHandler = configHandler;
    uiHelper = helper;
  }
  platform::ui::RectTransform* iconTransform() const;

  virtual void ShowCurrency(trelk::gameconfig::CurrencyType type, int32_t amount);
  virtual void ShowCurrency(const std::string& currencyTemplateId, int32_t amount);
  virtual void ShowCurrency(const trelk::game::model::Currency& currency);

  trelk::gameconfig::GameConfigHandler* gameConfigHandler = nullptr;
  UIHelper* uiHelper = nullptr;
  platform::engine::WeakRef<platform::ui::Image> currencyImage;
  platform::engine::WeakRef<platform::ui::Label> amountText;
  std::optional<trelk::gameconfig::CurrencyTemplate> currencyTemplate;
};
