#pragma once

// The strip at the top of the battle HUD: the battle clock and the state of
// the battle's objective. One area per battle, made from its mode's template
// and driven by the HUD: InitDependencies once, Init at the battle's start,
// UpdatePlayerUI every frame. The base owns the battle messages, the big end
// countdown and the tutorial marker.

#include <cstdint>
#include <functional>
#include <string>

#include "hud/controls/hud_services.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/engine/templates.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

class BattleContext;
class ClientLocalisationRepository;
class TutorialUIIndicator;
class SoundSource;

namespace trelk::simulation {
class BattleModel;
}

namespace hud_areas {

inline constexpr const char* kAllyColor = "#00edff";
inline constexpr const char* kEnemyColor = "#f44177";
// How long a battle message stays up.
inline constexpr double kMessageSeconds = 1.5;
// The spell-boost message after a last-minute message of the same frame.
inline constexpr double kBoostAfterLastMinuteSeconds = 1.6;

}  // namespace hud_areas

class PlayerUIArea : public platform::engine::Component {
 public:
  // Set in the template.
  platform::ui::Label* timeText = nullptr;
  // Its clip is the countdown's tick: the clip of that name from the
  // client's clips when the template set none.
  SoundSource* audioSource = nullptr;
  std::string countdownClipName;

  virtual void InitDependencies(BattleContext& context, const HudServices& services);
  virtual void Init(int64_t targetTick, bool isReplayMode, std::function<void()> callback) = 0;
  virtual void UpdatePlayerUI() = 0;
  virtual void ShowTutorialIndicator();
  virtual void HideTutorialIndicator();

  // At once, for 1.5 s, in the colour (white when empty); nothing without
  // the HUD's message line.
  void ShowBattleMessage(const std::string& msg, const std::string& colorHex = {});
  // The same after `waitForSecs` (at once when not above 0), run on the area.
  platform::engine::Task<> ShowBattleMessage(std::string msg, double waitForSecs, std::string colorHex);
  // The last-minute message once, and the spell-boost message once, 1.6 s
  // after it when both are due together.
  void ShowLastMinuteAndSpellBoostMsgs();

  // Counts the seconds left to `endTick` in `timeText`, one step a second,
  // ticking when the number changes.
  platform::engine::Task<> CountDown(int32_t endTick);
  // Shows the number with a pulse that lasts until the next one.
  void CountNumber(int32_t num);
  bool IsTweening() const;
  void StopCountTween();

  BattleContext* battleContext() const { return battleContext_; }
  trelk::simulation::BattleModel* Model() const;
  bool lastMinPassed() const { return lastMinPassed_; }
  bool boostReminderShowed() const { return boostReminderShowed_; }

  static constexpr const char* kCountTweenId = "countTweenId";

  // Spectates the player while the local player's chain is down (or gone).
  static void SpectateWhileLocalDead(BattleContext* context, int32_t mappedPlayerId);

 protected:
  virtual void OnCountDownStarted() = 0;
  virtual void OnCountDownStopped() = 0;

  void OnDestroy() override;

  // Clears `label` and runs the battle's clock into it on the battle context.
  void StartTimer(platform::ui::Label* label, int64_t targetTick, std::function<void()> callback,
                  std::function<void()> onLastSeconds);
  std::string Translate(const char* key) const;
  // The marker on `target`, or the first one found on it or below.
  static void ShowTutorialIndicatorOn(platform::engine::GameObject& target, const HudServices& services);
  static void HideTutorialIndicatorOn(platform::engine::GameObject& target);

  BattleContext* battleContext_ = nullptr;
  HudServices services_;
  const ClientLocalisationRepository* localisation_ = nullptr;
  bool lastMinPassed_ = false;
  bool boostReminderShowed_ = false;
  platform::engine::TaskHandle endCountRoutine_;
  // Set when a countdown starts, cleared only when the area stops it: one
  // that ended by itself keeps it, so no new one starts.
  bool endCountStarted_ = false;
  platform::engine::TaskHandle timerRoutine_;
  platform::tween::EngineTweensRef tweens_;
};

// What the areas show for one player's number: the mapped id, or the local
// player's own marker instead.
void ShowPlayerNumber(platform::ui::Label* number, platform::ui::Graphic* ownGraphic, int32_t mappedPlayerId,
                      bool isLocal);
