/*
 * Runs what the areas of all modes share, on the context and services that InitDependencies
 * stores; before that call Model is null and most methods do nothing. Text goes through Translate
 * to the message line, with two flags that let the last-minute and boost messages out once each.
 * Time is shown in two ways: StartTimer hands a label to the view service's clock routine, while
 * CountDown loops over the battle's ticks and gives each number to CountNumber, which restarts an
 * endless pulse. That pulse and the countdown routine have to be stopped explicitly, which
 * OnDestroy does.
 */
#include "hud/areas/player_ui_area.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/controls/tutorial_indicator.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "player/player_services.h"
#include "presentation/views/battle_view.h"
#include "presentation/world/view_service.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/audio_clips.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/color_x.h"

using platform::engine::GameObject;
using platform::engine::WeakRef;

void PlayerUIArea::InitDependencies(BattleContext& context, const HudServices& services) {
  battleContext_ = &context;
  services_ = services;
  // A borrowed pointer into the global context. Without a global it stays null, and Translate then
  // shows the key itself.
  localisation_ = services.global != nullptr ? services.global->localisationRepository.get() : nullptr;
  if (audioSource != nullptr && !audioSource->Clip() && !countdownClipName.empty() && services.global != nullptr &&
      services.global->audioClipPool) {
    audioSource->SetClip(services.global->audioClipPool->GetAudioClip(countdownClipName));
  }
}

// Looked up through the context on each call instead of being kept, so callers test the result for
// null.
trelk::simulation::BattleModel* PlayerUIArea::Model() const {
  return battleContext_ != nullptr ? battleContext_->battleModel : nullptr;
}

std::string PlayerUIArea::Translate(const char* key) const {
  return localisation_ != nullptr ? localisation_->GetTranslation(key) : std::string(key);
}

// ------------------------------------------------------------ messages

void PlayerUIArea::ShowBattleMessage(const std::string& msg, const std::string& colorHex) {
  if (services_.messageDisplayer == nullptr) return;
  services_.messageDisplayer->ShowMessage(msg, hud_areas::kMessageSeconds, colorHex);
}

// Text and colour are taken by value because the coroutine outlives the call: references could
// dangle by the time the wait is over.
platform::engine::Task<> PlayerUIArea::ShowBattleMessage(std::string msg, double waitForSecs, std::string colorHex) {
  if (waitForSecs > 0) co_await platform::engine::WaitSeconds(waitForSecs);
  ShowBattleMessage(msg, colorHex);
}

void PlayerUIArea::ShowLastMinuteAndSpellBoostMsgs() {
  const trelk::simulation::BattleModel* model = Model();
  if (model == nullptr || !model->battle.progress || model->mapTemplate == nullptr) return;
  // Stays 0 when the last-minute message went out in an earlier frame, so the boost message then
  // shows at once. When both are due together, the first is up for 1.5 s and the second follows at
  // 1.6 s.
  double delay = 0;
  if (!lastMinPassed_ && model->IsLastMinute()) {
    lastMinPassed_ = true;
    ShowBattleMessage(Translate("Last_Minute"));
    delay = hud_areas::kBoostAfterLastMinuteSeconds;
  }
  if (!boostReminderShowed_ && model->IsInBoostPeriod()) {
    // Set before the delayed message appears, or each frame during the wait would start another
    // task.
    boostReminderShowed_ = true;
    StartTask(ShowBattleMessage(Translate("SpellCountdownReduced"), delay, std::string()));
  }
}

// ------------------------------------------------------------ clock

void PlayerUIArea::StartTimer(platform::ui::Label* label, int64_t targetTick, std::function<void()> callback,
                              std::function<void()> onLastSeconds) {
  if (label != nullptr) label->SetText("");
  trelk::simulation::BattleModel* model = Model();
  BattleViewService* views = battleContext_ != nullptr ? ViewServiceOf(*battleContext_) : nullptr;
  // By now the label is already blank; with no view service or model it stays so, and neither
  // callback is ever called.
  if (views == nullptr || model == nullptr) return;
  // The routine runs on the battle context and may outlast the label, so it holds a weak reference
  // and skips the drawing once the label is gone.
  WeakRef<platform::ui::Label> text(label);
  auto show = [text](const BattleViewService::TimerText& shown) {
    platform::ui::Label* l = text.Get();
    if (l == nullptr) return;
    l->SetText(shown.text);
    l->SetColor(shown.red ? platform::ui::Color{1, 0, 0, 1} : platform::ui::Color::White());
  };
  timerRoutine_ = battleContext_->StartTask(views->Timer_Routine(model, static_cast<int32_t>(targetTick), false,
                                                                 std::move(show), std::move(callback),
                                                                 std::move(onLastSeconds), false));
}

// ------------------------------------------------------------ countdown

platform::engine::Task<> PlayerUIArea::CountDown(int32_t endTick) {
  // The hook runs even if endTick has already passed, in which case the loop ends without showing
  // a number.
  OnCountDownStarted();
  if (audioSource != nullptr) {
    audioSource->SetVolume(1);
    const UserProfile* local = services_.global != nullptr ? services_.global->GetLocalPlayerOrNull() : nullptr;
    if (local != nullptr && local->player && local->player->additionalInfo &&
        local->player->additionalInfo->settings) {
      // Read once per countdown, so a setting changed midway counts from the next one. Without a
      // profile or settings the mute state stays as it was.
      audioSource->SetMute(!local->player->additionalInfo->settings->soundEffectsOn);
    }
  }
  // Starting from 0 means that a countdown whose first number is 0 makes no tick.
  int32_t previous = 0;
  for (;;) {
    const trelk::simulation::BattleModel* model = Model();
    if (model == nullptr || !model->battle.progress) break;
    const int32_t tick = model->battle.progress->tickNum;
    if (tick >= endTick) break;
    const int64_t interval = model->tickConstants ? model->tickConstants->tickIntervalMs : 0;
    // Widened to 64 bits before the product, then rounded down: at 16 ms a tick, 100 ticks left
    // are 1600 ms and show 1, and 60 ticks left are 960 ms and show 0.
    const auto seconds = static_cast<int32_t>(interval * (static_cast<int64_t>(endTick) - tick) / 1000);
    CountNumber(seconds);
    if (seconds != previous && audioSource != nullptr) audioSource->Play();
    previous = seconds;
    // The wait is a second of engine time, but the number comes from battle ticks. If the two
    // drift apart a number can repeat or be skipped, hence the comparison with the previous one
    // before the sound.
    co_await platform::engine::WaitSeconds(1);
  }
}

void PlayerUIArea::CountNumber(int32_t num) {
  if (timeText == nullptr) return;
  timeText->SetText(std::to_string(num));
  // The old pulse goes first: it has the same id, and its OnKill puts the scale back to 1, so the
  // new one doesn't start from a half-grown number.
  StopCountTween();
  platform::ui::RectTransform* rect = timeText->Object().GetComponent<platform::ui::RectTransform>();
  if (rect == nullptr) return;
  WeakRef<platform::ui::RectTransform> target(rect);
  // Grows from the current scale to 1.15 in 0.25 s, shrinks back in the next 0.25 s and repeats
  // without end. The target is held weakly, as the tween can outlive the text.
  tweens_.For(GetEngine())
      .To(
          [target] {
            platform::ui::RectTransform* r = target.Get();
            const platform::ui::Vector3 s = r != nullptr ? r->LocalScale() : platform::ui::Vector3{1, 1, 1};
            return platform::tween::Vec3{s.x, s.y, s.z};
          },
          [target](const platform::tween::Vec3& s) {
            if (platform::ui::RectTransform* r = target.Get()) r->SetLocalScale({s.x, s.y, s.z});
          },
          platform::tween::Vec3{1.15f, 1.15f, 1}, 0.25)
      .SetLoops(-1, platform::tween::LoopType::Yoyo)
      .SetId(kCountTweenId)
      .OnKill([target] {
        if (platform::ui::RectTransform* r = target.Get()) r->SetLocalScale({1, 1, 1});
      });
}

bool PlayerUIArea::IsTweening() const {
  const platform::tween::TweenManager* tweens = tweens_.Known();
  return tweens != nullptr && tweens->IsTweening(kCountTweenId);
}

void PlayerUIArea::StopCountTween() {
  if (platform::tween::TweenManager* tweens = tweens_.Known(); tweens != nullptr && IsTweening()) {
    tweens->Kill(kCountTweenId);
  }
}

void PlayerUIArea::OnDestroy() {
  // The countdown runs on the battle's host but reads this area.
  endCountRoutine_.Stop();
  // Comes after the routine is stopped, since a running countdown could start a new pulse.
  StopCountTween();
}

// ------------------------------------------------------------ tutorial marker

void PlayerUIArea::ShowTutorialIndicatorOn(GameObject& target, const HudServices& services) {
  TutorialUIIndicator* marker = target.GetComponent<TutorialUIIndicator>();
  // Added only when missing, so showing the marker repeatedly on one target keeps a single
  // component.
  if (marker == nullptr) marker = &target.AddComponent<TutorialUIIndicator>();
  TemplateRef arrow = services.global != nullptr && services.global->templatePool
                          ? services.global->templatePool->LoadTemplate(TutorialUIIndicator::kTargetSelectorPath)
                          : nullptr;
  marker->ShowTutorialArrow(arrow, platform::ui::Vector3{0, 0, 0}, false, 1.5f);
}

void PlayerUIArea::HideTutorialIndicatorOn(GameObject& target) {
  if (auto* marker = target.GetComponentInChildren<TutorialUIIndicator>(true)) marker->HideTutorialArrow();
}

void PlayerUIArea::ShowTutorialIndicator() { ShowTutorialIndicatorOn(Object(), services_); }

void PlayerUIArea::HideTutorialIndicator() {
  // Looks only at the area's own object, where ShowTutorialIndicator puts the marker. One placed
  // on an object below needs HideTutorialIndicatorOn.
  if (auto* marker = Object().GetComponent<TutorialUIIndicator>()) marker->HideTutorialArrow();
}

// ------------------------------------------------------------ players

void PlayerUIArea::SpectateWhileLocalDead(BattleContext* context, int32_t mappedPlayerId) {
  if (context == nullptr || context->battleModel == nullptr) return;
  trelk::simulation::BattleModel& model = *context->battleModel;
  if (!model.battle.progress) return;
  const trelk::model::TrelkTO* local = model.battle.progress->GetUniquePlayerTrelkByPlayerId(model.localMappedPlayerId);
  if (local != nullptr && !local->IsDead()) return;
  if (BattleView* view = BattleViewOf(*context)) view->UpdateSpectatingMappedPlayerId(mappedPlayerId);
}

void ShowPlayerNumber(platform::ui::Label* number, platform::ui::Graphic* ownGraphic, int32_t mappedPlayerId,
                      bool isLocal) {
  if (number != nullptr) {
    number->SetText(std::to_string(mappedPlayerId));
    // Both objects are switched on every call, not just turned on, so an element used again for
    // another player loses its earlier look.
    number->Object().SetActive(!isLocal);
  }
  if (ownGraphic != nullptr) ownGraphic->Object().SetActive(isLocal);
}
