/*
 * Shows numbers on labels: a count that runs over several frames, a floating number placed over
 * another label, and a currency's icon with its amount. A count is a coroutine held in task_;
 * whatever cuts it short stops the task first and then calls EndRunning, because a stopped
 * coroutine can no longer give back its sound hold or the label's scale. The target value, not the
 * number on show, decides the sign prefix and the colour. Widgets are held by weak reference and
 * checked at use, so a missing label or image only skips its own step.
 */
#include "ui/widgets/bars/number_animation.h"

#include <algorithm>
#include <cmath>

#include "foundation/common/logger.h"
#include "gameconfig/loading/config_handler.h"
#include "shell/global_context.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/count_math.h"
#include "ui/widgets/color_x.h"

namespace ui = platform::ui;

// ---- NumberAnimator ---------------------------------------------------------

void NumberAnimator::InitSounds(GlobalContext& globalContext, UIDialog* parentDialog) {
  sound_.Set(globalContext.audioService.get(), SettingsOf(globalContext.GetLocalPlayer()),
             parentDialog);
}

void NumberAnimator::InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                                INumberSoundDialog* parentDialog) {
  sound_.Set(audioService, std::move(settings), parentDialog);
}

// EndRunning has to come before the new count starts: Count reads the label's scale as the one to
// return to, and a scale left over from the middle of a pulse would become permanent.
void NumberAnimator::AnimateValue(int32_t initialValue, int32_t newValue, float animationDelayTime,
                                  StepFn onValueChanged, DoneFn onComplete) {
  task_.Stop();
  EndRunning();
  task_ = StartTask(Count(initialValue, newValue, animationDelayTime, std::move(onValueChanged),
                          std::move(onComplete)));
}

void NumberAnimator::SetValue(int32_t newValue) {
  task_.Stop();
  task_ = {};
  EndRunning();
  // Set before the text and the colour, which both read the target to choose the prefix and the
  // shade.
  m_TargetValue = static_cast<float>(newValue);
  SetTextValue(newValue);
  if (changeColor) SetTextColor();
}

void NumberAnimator::OnDisable() {
  // A disable that does not end the tasks leaves the count, its sound hold and the pulsing scale
  // alone. Otherwise the label keeps the last number it showed.
  if (!DisablingEndsTasks(*this)) return;
  task_.Stop();
  task_ = {};
  EndRunning();
}

// Can be called with nothing running: an empty hold releases nothing, and startScale_ has a value
// only between the start of a count and its end.
void NumberAnimator::EndRunning() {
  hold_.Release();
  if (startScale_) {
    if (ui::Label* label = m_TextComponent.Get()) label->Rect().SetLocalScale(*startScale_);
    startScale_.reset();
  }
}

void NumberAnimator::SetTextValue(int32_t value) {
  ui::Label* label = m_TextComponent.Get();
  if (label == nullptr) return;
  if (!showSign) {
    label->SetText(std::to_string(value));
    return;
  }
  // The prefix follows the target, so a count up to 5 starts at "+0".
  label->SetText((m_TargetValue > 0 ? "+" : "") + std::to_string(value));
}

void NumberAnimator::SetTextColor() {
  ui::Label* label = m_TextComponent.Get();
  if (label == nullptr) return;
  if (m_TargetValue > 0) {
    label->SetColor(ColorX::FromHex(kPositiveColor));
  } else if (m_TargetValue < 0) {
    label->SetColor(ColorX::FromHex(kNegativeColor));
  } else {
    label->SetColor(ui::Color::White());
  }
}

platform::engine::Task<> NumberAnimator::Count(int32_t initial, int32_t newValue, float delay,
                                               StepFn step, DoneFn done) {
  // Taken before the wait, so that a count stopped during its delay also has a scale to restore.
  if (ui::Label* label = m_TextComponent.Get()) startScale_ = label->Rect().LocalScale();
  m_CurrentValue = static_cast<float>(initial);
  m_TargetValue = static_cast<float>(newValue);
  SetTextValue(initial);
  co_await platform::engine::WaitSeconds(delay);

  const float direction = newValue >= initial ? 1.0f : -1.0f;
  float pulse = 0;
  if (changeColor) SetTextColor();
  // In doubles: the distance between two ints may not fit one.
  const auto distance =
      static_cast<float>(std::fabs(static_cast<double>(newValue) - static_cast<double>(initial)));
  // Half the distance per second, but at least 30. A change of 300 runs at 150 a second and takes
  // about two seconds; a change of 10 runs at 30 and takes a third of one. From 60 up, the length
  // no longer depends on the distance.
  const float rate = std::max(30.0f, distance * 0.5f);
  // Taken only after the delay, so the wait is silent. With equal values the loop is skipped and
  // the hold goes back at once.
  hold_.Take(sound_);
  while ((m_TargetValue - m_CurrentValue) * direction > 0) {
    const float dt = static_cast<float>(GetEngine().GetTime().FrameTime());
    // Never past the target: no number beyond it is shown.
    m_CurrentValue += rate * dt * direction;
    // Multiplying by the direction lets one test serve both ways. Counting up to 100, a step from
    // 98 to 103 leaves -3 and is cut to 100; counting down, both signs flip.
    if ((m_TargetValue - m_CurrentValue) * direction < 0) m_CurrentValue = m_TargetValue;
    if (step) step(m_CurrentValue);
    SetTextValue(bars_math::TruncToInt(m_CurrentValue));
    pulse += dt * 12;
    if (ui::Label* label = m_TextComponent.Get()) {
      const float k = bars_math::PulseScale(pulse);
      label->Rect().SetLocalScale({k, k, k});
    }
    co_await platform::engine::NextFrame();
  }

  hold_.Release();
  // Writes the int itself, since a float cannot hold every int above 16777216 and the last counted
  // text may be rounded.
  SetTextValue(newValue);
  if (ui::Label* label = m_TextComponent.Get(); label != nullptr && startScale_) {
    label->Rect().SetLocalScale(*startScale_);
  }
  startScale_.reset();
  // Cleared before the completion call, so that done sees IsCounting() as false and may start
  // another count, whose handle then stays in task_.
  task_ = {};
  if (done) done();
}

// ---- AnimatedNumber ---------------------------------------------------------

ui::Color AnimatedNumber::color() const {
  const ui::Label* l = text.Get();
  return l != nullptr ? l->GetColor() : ui::Color::White();
}

void AnimatedNumber::setColor(ui::Color c) {
  if (ui::Label* l = text.Get()) l->SetColor(c);
}

std::string AnimatedNumber::fontAsset() const {
  const ui::Label* l = text.Get();
  return l != nullptr ? l->Font() : std::string();
}

void AnimatedNumber::setFontAsset(std::string font) {
  if (ui::Label* l = text.Get()) l->SetFont(std::move(font));
}

float AnimatedNumber::animationDuration() {
  UIRectOpacityAnimationComponent* a = animation.Get();
  return a != nullptr ? a->GetDefaultClipDuration() : 0;
}

void AnimatedNumber::Init(ui::Label& textToAnimateFrom, int32_t value) {
  ui::Label* l = text.Get();
  if (l != nullptr) l->SetFontSize(textToAnimateFrom.FontSize());
  // The parent is changed before the world position is set, so the final place does not depend on
  // what the move between parents does to it.
  Object().SetParent(textToAnimateFrom.Object().Parent());
  if (ui::RectTransform* own = ui::RectTransform::Of(&Object())) {
    own->SetWorldPosition(textToAnimateFrom.Rect().WorldPosition());
  }
  if (l != nullptr) l->SetText(std::to_string(value));
  if (UIRectOpacityAnimationComponent* a = animation.Get()) a->Play();
}

// ---- CurrencyDisplay --------------------------------------------------------

void CurrencyDisplay::InitDependencies(GlobalContext& globalContext) {
  gameConfigHandler = globalContext.gameConfigHandler.get();
  uiHelper = globalContext.uiHelper.get();
}

ui::RectTransform* CurrencyDisplay::iconTransform() const {
  ui::Image* image = currencyImage.Get();
  return image != nullptr ? &image->Rect() : nullptr;
}

void CurrencyDisplay::ShowCurrency(trelk::gameconfig::CurrencyType type, int32_t amount) {
  // Through the value form, so that a richer display (a boost marker) sees
  // every currency it is given.
  ShowCurrency(trelk::game::model::Currency(
      trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(type, std::nullopt), amount));
}

void CurrencyDisplay::ShowCurrency(const std::string& currencyTemplateId, int32_t amount) {
  const trelk::gameconfig::CurrencyTemplate* found = nullptr;
  if (gameConfigHandler != nullptr && gameConfigHandler->config != nullptr) {
    found = gameConfigHandler->config->currencies.Find(currencyTemplateId);
  }
  if (found != nullptr) {
    // Kept as a copy, so it does not point into the config. After a failed lookup the previous
    // template stays, together with its icon.
    currencyTemplate = *found;
    if (ui::Image* image = currencyImage.Get(); image != nullptr && uiHelper != nullptr) {
      uiHelper->SetSpriteImage(kIconSheet, found->icon.value_or(""), image);
    }
  } else {
    // An unknown currency keeps the icon it had; the amount still shows.
    common::MWLogger::Warn("no currency template:", currencyTemplateId);
  }
  if (ui::Label* label = amountText.Get()) label->SetText(std::to_string(amount));
}

void CurrencyDisplay::ShowCurrency(const trelk::game::model::Currency& currency) {
  ShowCurrency(currency.currencyTemplateId.value_or(""), currency.amount);
}
