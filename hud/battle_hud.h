#pragma once

// The dialog over the battle world for the whole battle: the movement
// control, the attack bar, the mode's player area, the kill feed, the
// off-screen indicators, the spell-emotion display, the bad-connection
// warning, the damage flash, the centre message line and, in replays, the
// replay controls. The battle managers create, initialise and show it; the
// view events and the battle's UI service drive it.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "battleclient/session/battle_context.h"
#include "battleclient/session/battle_ports.h"
#include "hud/controls/hud_services.h"
#include "platform/engine/scene.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "presentation/views/camera.h"
#include "presentation/world/battle_world.h"
#include "ui/dialogs/ui_dialog.h"

class AttackButtonsUI;
class BattleUIService;
class ControlSystem;
class GameContainer;
class IndicatorUI;
class KillReportDisplay;
class ClientLocalisationRepository;
class MessageDisplayer;
class PlayerUIArea;
class RootUI;
class SignalWarningUI;
class UIElementFlipper;
class UIHelper;
class UserProfile;
struct EnvBuildConfig;
class FlagsService;

namespace platform::animation {
class Animator;
}
namespace platform::ui {
class CanvasGroup;
}
namespace trelk::gameconfig {
class GameConfig;
}

// Shows which hero cast which spell: the template's "SpellUsed" animation
// makes it visible, nothing else does.
class SpellUsedAnimator final : public platform::engine::Component {
 public:
  static constexpr const char* SpellUsedAnimName = "SpellUsed";

  void InitDependencies(GlobalContext& global);
  // Nothing for a hero the configuration lacks.
  void ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId);

  // Set in the template.
  platform::animation::Animator* animator = nullptr;
  platform::ui::Image* heroImage = nullptr;
  platform::ui::Image* spellImage = nullptr;
  platform::ui::CanvasGroup* canvasGroup = nullptr;
  // Spell emotions shown, for the tests and the tour.
  int32_t shown = 0;

 private:
  // The configuration is looked up at each emotion: a new one replaces the
  // old one whole.
  GlobalContext* global_ = nullptr;
  UIHelper* uiHelper_ = nullptr;
};

class BattleHud final : public BattleUIDialog, public IBattleHudDialog, public IHudControls {
 public:
  static constexpr const char* kDialogId = "BattleHud";
  static constexpr const char* kTemplatePath = "UI/BattleHud/BattleHud";
  static constexpr const char* kFlashTweenId = "flashingBG";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  // Takes the battle's and the client's services (the client's through the
  // root UI it lives under) and builds the mode's player area.
  void InitDependencies(BattleContext& battleContext) override;

  // ---- the battle managers
  void Init(int64_t targetTick, bool replayMode, std::function<void()> callback) override;
  void ShowAfterFlagCheck() override;
  void Hide() override { Object().SetActive(false); }
  bool IsShowing() const override { return Object().ActiveSelf(); }
  void SignalBadConnection() override;
  void Close() override { UIDialog::Close(); }
  void ShowKilledTrelk(int32_t attackerMappedPlayerId, int32_t victimMappedPlayerId, int64_t respawnTick) override;

  // ---- the world's steering
  ControlSystemEvents& GetControlSystem() override;

  // ---- the view events
  void ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId);
  void ShowFlashingBG();
  void ShowSpellAndEssenceUI();
  void HideSpellAndEssenceUI();
  void EnableRespawnDialog() { shouldShowRespawnDialog = true; }
  void DisableRespawnDialog() { shouldShowRespawnDialog = false; }

  AttackButtonsUI* GetAttackButtons() const { return attackButtonsUI; }
  IndicatorUI* GetIndicatorUI() const { return indicatorUI; }
  PlayerUIArea* GetPlayerUIArea() const { return playerUIArea.Get(); }
  MessageDisplayer* messageDisplayer() const { return m_MessageDisplayer; }
  bool IsReplayMode() const { return isReplayMode; }
  const HudServices& Services() const { return services_; }

  // ---- the replay controls
  void OnPauseReplayClicked();
  void OnFastForwardClicked();
  void OnExitReplayClicked();
  void OnOneTickClicked();
  void OnGoToTickClicked();
  void OnCancelExitClicked();

  // Set in the template.
  platform::engine::GameObject* gameUI = nullptr;
  platform::engine::GameObject* replayUI = nullptr;
  SpellUsedAnimator* spellUsedAnimator = nullptr;
  KillReportDisplay* killReportDisplay = nullptr;
  MessageDisplayer* m_MessageDisplayer = nullptr;
  platform::engine::GameObject* sideUIParent = nullptr;
  AttackButtonsUI* attackButtonsUI = nullptr;
  platform::ui::Image* flashingBG = nullptr;
  ControlSystem* controlSystem = nullptr;
  UIElementFlipper* gamePlayControlsFlipper = nullptr;
  platform::engine::GameObject* playerUIAreaRoot = nullptr;
  platform::engine::GameObject* developmentControls = nullptr;
  platform::ui::Button* btnPauseReplay = nullptr;
  platform::ui::Button* btnResumeReplay = nullptr;
  platform::ui::Button* btnFastForwardReplay = nullptr;
  platform::ui::Button* btnExitReplay = nullptr;
  platform::ui::Button* btnOneTick = nullptr;
  platform::ui::Label* txtFastforward = nullptr;
  platform::ui::Button* btnGoToTick = nullptr;
  platform::ui::InputField* tickNumInput = nullptr;
  IndicatorUI* indicatorUI = nullptr;
  SignalWarningUI* signalWarningUI = nullptr;
  // Where the followed hero may stand on the screen: every panel lies
  // outside it. It turns with the controls for the left hand.
  platform::ui::RectTransform* heroArea = nullptr;

  // The screen pixels outside `heroArea` at each edge; the camera keeps the
  // hero clear of them (none without an area).
  ViewMargins HeroAreaCover() const;

  // The mode's area, made at InitDependencies.
  platform::engine::WeakRef<PlayerUIArea> playerUIArea;

  // The battle-flow flags the UI service and the in-battle dialogs share.
  int32_t speedFactor = 1;
  bool isReviveShown = false;
  bool isReplayMode = false;
  bool showingMatchOverDialog = false;
  bool hasShownTimeUpDialog = false;
  bool shouldShowRespawnDialog = true;
  std::set<std::string> processedKillsCacheIds;

  // Frame-rate statistics; the battle-end analytics read the last three.
  float deltaTime = 0;
  float totalTime = 0;
  int32_t framesCount = 0;
  int32_t averageFPS = 0;
  int32_t minFPS = 0;
  int32_t maxFPS = 0;

  // Services, taken in InitDependencies.
  RootUI* rootUI = nullptr;
  BattleContext* battleContext = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  GameContainer* gameContainer = nullptr;
  BattleTimeMultiplier* battleTimeMultiplier = nullptr;
  const EnvBuildConfig* buildConfig = nullptr;
  ClientLocalisationRepository* localisationRepository = nullptr;
  BattleUIService* battleUIService = nullptr;
  UserProfile* localPlayer = nullptr;
  FlagsService* flagService = nullptr;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MakePlayerArea(BattleContext& context);
  void UpdateSpeedLabel();
  void SetReplayPaused(bool paused);
  void LeaveReplay();

  HudServices services_;
  ControlSystemEvents noControls_;
  platform::tween::EngineTweensRef tweens_;
  platform::ui::Color flashColor_{};
  bool flashing_ = false;
  int goToTickListener_ = 0;
};

// The template path of the player area of a map level's win condition.
const char* PlayerAreaPathFor(const trelk::gameconfig::MapLevelTemplate* level);
