#pragma once

// The kill feed: who defeated whom, one report at a time, on two banners
// used in turn (one can fade out while the other comes in). A defeated
// player of the local side shows at the left edge, one of the other side at
// the right edge.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"

class BattleContext;
class LocalisationRepository;
class TeamColorSetter;
struct HudServices;

namespace platform::animation {
class Animator;
}  // namespace platform::animation
namespace platform::ui {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace platform::ui

// One banner.
class KillReporter final : public platform::engine::Component {
 public:
  static constexpr const char* kVisibleParameter = "visible";
  static constexpr int32_t kMaxNameLength = 10;

  void InitDependencies(BattleContext& battleContext, const HudServices& services);
  // Nothing when the victim is not a named player of the battle; the
  // attacker's line only when the attacker is one.
  void ShowTrelkKilled(int32_t attackingPlayerMappedId, int32_t killedPlayerMappedId);
  // Left edge with the ally background for the local side, else the right.
  void SetScreenPosition(bool isLeft);
  // At once: transparent, not visible, no pending disappearance.
  void Hide();
  void Disappear();

  bool isVisible() const { return waitingToDisappearRoutine.IsRunning(); }

  // The first `maxCharacters` characters (not bytes) of a UTF-8 name.
  static std::string CutName(std::string_view name, int32_t maxCharacters = kMaxNameLength);

  platform::engine::WeakRef<platform::engine::GameObject> allyAttackBg;
  platform::engine::WeakRef<platform::engine::GameObject> enemyAttackBg;
  platform::engine::WeakRef<platform::ui::Label> attackerText;
  platform::engine::WeakRef<platform::ui::Label> defeatedPlayerText;
  platform::engine::WeakRef<TeamColorSetter> defeatedTeamColorSetter;
  platform::engine::WeakRef<TeamColorSetter> attackingTeamColorSetter;
  platform::engine::WeakRef<platform::animation::Animator> animator;
  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  platform::ui::RectTransform* thisTransform = nullptr;
  float timeToShow = 1;
  platform::engine::TaskHandle waitingToDisappearRoutine;

 protected:
  void Awake() override;

 private:
  void SetVisibleParameter(bool visible);
  platform::engine::Task<> DisappearAfterDelay(float seconds);

  BattleContext* battleContext_ = nullptr;
  const LocalisationRepository* localisationRepository_ = nullptr;
};

// One queued report.
class KillState {
 public:
  explicit KillState(int32_t attacker) : attackerMappedId(attacker) {}
  virtual ~KillState() = default;
  virtual int32_t priority() const = 0;
  virtual void Draw(KillReporter& reporter) = 0;

  int32_t attackerMappedId = 0;
};

class TrelkKillState final : public KillState {
 public:
  TrelkKillState(int32_t attacker, int32_t victim) : KillState(attacker), killedPlayer(victim) {}
  int32_t priority() const override { return 1; }
  void Draw(KillReporter& reporter) override { reporter.ShowTrelkKilled(attackerMappedId, killedPlayer); }

  int32_t killedPlayer = 0;
};

class KillReportDisplay final : public platform::engine::Component {
 public:
  static constexpr int32_t kReporterCount = 2;
  // Builds one banner under the display and returns it.
  using BarTemplate = std::function<KillReporter&(platform::engine::GameObject& parent)>;

  // Makes the two banners from `barTemplate`, each hidden.
  void InitDependencies(BattleContext& battleContext, const HudServices& services);
  void ShowTrelkKilled(int32_t attackingPlayerMappedId, int32_t victimPlayerMappedId);
  void AddKillState(std::unique_ptr<KillState> newState);

  KillReporter* lastUsedReporter() const;
  KillReporter* Reporter(int32_t index) const;
  size_t QueuedCount() const { return killStates.size(); }

  BarTemplate barTemplate;
  int32_t currentBarIndex = 0;
  std::vector<std::unique_ptr<KillState>> killStates;
  std::array<platform::engine::WeakRef<KillReporter>, kReporterCount> reporters{};
  platform::engine::TaskHandle queueRoutine;

 private:
  void ShowNextInQueue();
  KillReporter* GetNextKillReporter();
  platform::engine::Task<> ShowKillsRoutine();
  bool LastUsedIsShowing() const;
};
