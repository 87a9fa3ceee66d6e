#pragma once

// The presentation of one battle: every frame it moves the hero, tower and
// projectile views to the model's state and plays the view events the
// simulation queued; after a rollback, a rejoin or a replay jump it brings
// every view back in step with the model. It keeps no state of its own: the
// views live in the BattleView, the game in the BattleModel.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "modes/mode_events.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "presentation/views/battle_view.h"
#include "presentation/world/view_creation.h"
#include "simulation/view_events.h"
#include "ui/media/sound_effects.h"

class BattleViewService;
class FollowTarget;
class VFXService;
class AudioService;
class Hero3DView;
class WeaponViewService;

// What the HUD does for the battle's view events; the HUD implements it, the
// recording one stays for tests and for battles without a HUD. The HUD's
// parts may be missing (the tutorial overlay outside tutorial battles, the
// attack buttons or the player area before they are made): the Has...
// queries say so, and an event for a missing part does nothing.
class IBattleViewHud {
 public:
  virtual ~IBattleViewHud() = default;
  virtual void ShowBattleTimeUp() = 0;
  virtual bool IsReviveShown() const = 0;
  virtual void ShowRevivePopup(std::function<void()> onRevive, std::function<void()> onCancel) = 0;
  virtual void ShowTutorialRevivePopup(std::function<void()> onRevive) = 0;
  virtual void EnableRespawnDialog() = 0;
  virtual void DisableRespawnDialog() = 0;
  virtual void ShowFlashingBG() = 0;
  virtual void ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId) = 0;

  // ---- the attack buttons
  virtual bool HasAttackButtons() const = 0;
  // The buttons' spells and charges read again.
  virtual void RefreshAttackButtons() = 0;
  virtual void ShowTutorialArrowOnAttackbutton() = 0;
  virtual void HideTutorialArrowOnAttackButton() = 0;
  virtual void ShowTutorialArrowOnSpellButton(int32_t buttonIndex) = 0;
  virtual void HideTutorialArrowOnSpellButton(int32_t buttonIndex) = 0;
  virtual void ToggleAttackButtonAutoAim(bool enable) = 0;
  virtual void UpdateDashReadyState(bool ready) = 0;

  // ---- the mode's player area
  virtual bool HasPlayerUIArea() const = 0;
  virtual void ShowTutorialIndicator() = 0;
  virtual void HideTutorialIndicator() = 0;

  // ---- the tutorial overlay. A given callback is kept (replacing the one
  // kept before) and run, between two ticks, when the player closes the
  // message or hint; an empty one leaves the kept one.
  virtual bool HasTutorialBattleHud() const = 0;
  virtual void ShowMessage(const std::string& tutorialMsgId, const std::string& heroImageName,
                           bool shouldCloseMsgDialog, trelk::modes::TutorialCallback callback) = 0;
  virtual void HideMessageDialog() = 0;
  virtual void ShowAdditionalUI(trelk::modes::TutorialAdditionalInfo tutorialAdditionalInfo,
                                bool shouldCloseAdditionalUI, trelk::modes::TutorialCallback callback) = 0;
  virtual void HideUIHints() = 0;

  // ---- the off-screen indicators
  // Drops the item's off-screen indicator; nothing for an item without one.
  virtual void RemoveItemIndicator(int32_t itemId) = 0;
};

// One clip of a list, drawn by the presentation's own random source among
// the first count - 1 (the only one of a single list; the last of a longer
// list never plays). Empty for an empty list.
std::string PickRandomClip(std::minstd_rand& random, const std::vector<std::string>& clips);

// The presentation's services a view event may use.
class ActionEventServiceRepository {
 public:
  BattleRepositoryFactory* battleRepositoryFactory = nullptr;
  BattleViewService* battleViewService = nullptr;
  VFXService* vfxService = nullptr;
  AudioService* audioService = nullptr;
  ViewCreatingService* viewCreatingService = nullptr;
  WeaponViewService* weaponViewService = nullptr;
  // Runs the steps that outlive an event (delayed follow-ups).
  platform::engine::TaskHost* taskHost = nullptr;
  HeroViewService* heroViewService = nullptr;
  IBattleViewHud* battleUIService = nullptr;
  BattleTimeMultiplier* battleTimeMultiplier = nullptr;
  const BattleUserProfile* localPlayer = nullptr;
  PlayerSettingsSource localPlayerSettings;
  // Whether the local player has finished the tutorial.
  std::function<bool()> hasFinishedTutorial;
  std::function<void(const std::string&, const std::string&)> logEventOnLoggly;
  // The analytics' tutorial progress (step name, step index).
  std::function<void(const std::string&, int32_t)> logTutorialProgress;
  // The draw of a random sound: presentation only, never the battle's.
  std::minstd_rand soundRandom{20261230};
};

// The dependencies an event is played with.
struct ViewEventContext {
  trelk::simulation::BattleModel* battleModel = nullptr;
  BattleView* battleView = nullptr;
  BattleSession* battleSession = nullptr;
  BattleRepositoryFactory* battleRepositoryFactory = nullptr;
  ActionEventServiceRepository* services = nullptr;
  FollowTarget* followTarget = nullptr;

  // The replay's recorded player in a replay, else the watched one (the
  // local player when none).
  int32_t GetSpectatingMappedPlayerId() const;
  bool IsSameTeamWithSpectatingMappedPlayer(int32_t mappedPlayerId) const;
};

// A view event of the presentation's own (the simulation's carry plain data
// and are played by the view service's table).
class ViewEvent : public trelk::simulation::ActionEvent {
 public:
  virtual void DoView(ViewEventContext& context) = 0;
};

struct ShakeCameraEvent final : ViewEvent {
  explicit ShakeCameraEvent(int32_t durationMS_) : durationMS(durationMS_) {}
  void DoView(ViewEventContext& context) override;
  int32_t durationMS;
};
struct NoCollisionHeroEvent final : ViewEvent {
  NoCollisionHeroEvent(int32_t heroId_, int32_t trelkId_, int32_t durationMs_)
      : heroId(heroId_), trelkId(trelkId_), durationMs(durationMs_) {}
  void DoView(ViewEventContext& context) override;
  int32_t heroId, trelkId, durationMs;
};
struct HeroCollideEvent final : ViewEvent {
  HeroCollideEvent(int32_t attackerId_, int32_t attackerTrelkId_, int32_t defenderId_, int32_t defenderTrelkId_)
      : attackerId(attackerId_), attackerTrelkId(attackerTrelkId_), defenderId(defenderId_),
        defenderTrelkId(defenderTrelkId_) {}
  void DoView(ViewEventContext& context) override;
  int32_t attackerId, attackerTrelkId, defenderId, defenderTrelkId;
};
struct ChangeHero3DViewActiveStateEvent final : ViewEvent {
  ChangeHero3DViewActiveStateEvent(int32_t heroId_, bool active_, float delay_)
      : heroId(heroId_), active(active_), delay(delay_) {}
  void DoView(ViewEventContext& context) override;
  void ChangeState(ViewEventContext& context);
  int32_t heroId;
  bool active;
  float delay;
};

// The handlers of the simulation's events, by event type. Each family of
// events adds its own.
using ViewEventHandler = void (*)(const trelk::simulation::ActionEvent&, ViewEventContext&);
using ViewEventHandlers = std::unordered_map<std::type_index, ViewEventHandler>;

template <class E, void (*F)(const E&, ViewEventContext&)>
void CallViewEventHandler(const trelk::simulation::ActionEvent& e, ViewEventContext& c) {
  F(static_cast<const E&>(e), c);
}
template <class E, void (*F)(const E&, ViewEventContext&)>
void AddViewEventHandler(ViewEventHandlers& handlers) {
  handlers[typeid(E)] = &CallViewEventHandler<E, F>;
}

void AddHeroViewEvents(ViewEventHandlers& handlers);
void AddEffectViewEvents(ViewEventHandlers& handlers);
void AddProjectileViewEvents(ViewEventHandlers& handlers);
void AddItemViewEvents(ViewEventHandlers& handlers);
void AddTileViewEvents(ViewEventHandlers& handlers);
void AddSpellViewEvents(ViewEventHandlers& handlers);
void AddTutorialViewEvents(ViewEventHandlers& handlers);

class BattleViewService {
 public:
  using Model = trelk::simulation::BattleModel;
  static constexpr const char* kSpellAreaColor = "#1AB8F3";
  static constexpr const char* kDefaultCollectItemEffect = "DefaultCollectItemEffect";
  static constexpr const char* kDefaultCollectItemSound = "DefaultCollectItem_04";

  BattleViewService(BattleContext& battleContext, HeroViewService& heroViewService, VFXService* vfxService,
                    AudioService* audioService, PlayerSettingsSource localPlayerSettings);

  // ---- per frame
  void Tick(Model& model, BattleView& view, BattleSession* session);
  void Tick3DHeroes(Model& model, Trelk3DView& chain, int32_t trelkId);
  void TickTowers(const std::vector<trelk::model::HeroTO>& towers, Model& model, BattleView& view);
  void TickProjectiles(Model& model, BattleView& view, ProjectileView& projectileView, int32_t projectileId);
  // Plays the queue to its end, events queued meanwhile included.
  void PlayEvents(Model& model, BattleView& view, BattleSession* session);

  // ---- resynchronisation
  void ResyncInLightweight(Model& model, BattleView& view);
  void ResyncTrelk3DView(Model& model, BattleView& view, int32_t tick);
  std::unique_ptr<Trelk3DView> ResyncHeroes3D(Model& model, Trelk3DView* oldChain, trelk::model::TrelkTO& trelk,
                                              int32_t tick, BattleView& view);
  void ResyncSpellCastAreaView(Model& model, const trelk::model::HeroTO& hero, BattleView& view);
  void ResyncProjectileView(Model& model, BattleView& view);
  void ResyncTowers(Model& model, BattleView& view);
  void ResyncItems(Model& model, BattleView& view);
  void ResyncTiles(Model& model, BattleView& view);
  void ResyncCastedSpells(Model& model);
  void ResyncDestoyedObstacles(Model& model, BattleView& view);

  // ---- lookups
  // The model's per-tick lookup, else the live state itself: a hero or chain
  // made during the last tick is not in the lookup until the next one.
  static trelk::model::HeroTO* FindHero(Model& model, int32_t heroId);
  static trelk::model::TrelkTO* FindTrelk(Model& model, int32_t trelkId);
  Hero3DView* GetHero3DViewById(Model& model, BattleView& view, int32_t heroId);
  Hero3DView* GetHero3DViewById(BattleView& view, int32_t trelkId, int32_t heroId);
  Trelk3DView* GetTrelk3DView(BattleView& view, int32_t trelkId) { return view.FindTrelk3DView(trelkId); }
  Tower3DView* GetTowerViewById(BattleView& view, int32_t heroId);
  ObstacleView* GetObstacleView(int32_t obstacleId, BattleView& view);
  ItemView* GetItemView(int32_t itemId, BattleView& view);

  // ---- creating and removing
  void AddTowerView(const protobuf::KeyedMap<int32_t, trelk::model::PlayerTeamTO>& teams, BattleView& view,
                    const trelk::model::HeroTO& tower);
  void RemoveTowerView(BattleView& view, int32_t towerId);
  void CreateProjectileView(BattleView& view, const trelk::model::ProjectileTO& projectile, bool forceSquareScaling,
                            bool flip);
  void CreateItemView(const trelk::model::items::ItemTO& item, BattleView& view, Model& model);
  // Destroys the item's view with its pick-up flash, and its sound when the
  // watched player picked it; nothing for an item without a view.
  void RemoveItemView(int32_t itemId, int32_t collectorMappedPlayerId, BattleView& view);
  void CreateTileView(const trelk::model::tiles::TileTO& tile, BattleView& view, Model& model);
  void CreateAndAddObstacleView(BattleView& view, const trelk::model::ObstacleTO& obstacle);
  void HideObstacleView(BattleView& view, int32_t obstacleId);
  void ShowObstacleView(BattleView& view, int32_t obstacleId);
  void ShakeObstacleView(BattleView& view, int32_t obstacleId);
  void RemoveObstacleView(BattleView& view, int32_t obstacleId);

  // ---- hero views
  void KillHero(Model& model, BattleView& view, int32_t heroId, int32_t fromTrelkId, bool needDeathVFX);
  void RemoveHero3DViewFromTrelkView(BattleView& view, int32_t heroId, int32_t fromTrelkId,
                                     const std::function<void(Hero3DView&)>& onRemove);
  void FreezeHero(BattleView& view, Hero3DView* heroView, int32_t durationMs);
  void UnfreezeHero(BattleView& view, Hero3DView* heroView, bool resumeMoving);
  void DizzyHero(BattleView& view, Hero3DView* heroView);
  void UnDizzyHero(BattleView& view, Hero3DView* heroView);
  void ToggleIdleAllHeroes(BattleView& view, bool flag);
  void IdleAllHeroes(BattleView& view) { ToggleIdleAllHeroes(view, false); }
  void MoveAllHeroes(BattleView& view) { ToggleIdleAllHeroes(view, true); }
  void DeleteSpellViewFromHeroView(Model& model, BattleView& view, int32_t heroId, const std::string& spellTemplateId);
  // "Particles/" + the effect, turned to the direction and tinted for the
  // relation, on the hero's view (sizes in world units); nothing when the
  // view is missing or already shows a view of that spell.
  void AddSpellViewToHeroView(Model& model, BattleView& view, ViewPlayerRelation relation, int32_t heroId,
                              const std::string& spellTemplateId, const std::string& effectName, float width,
                              float height, trelk::gameconfig::Direction direction, bool fadeOut);
  void OnSpectatingPlayerChanged(Model& model, BattleView& view);
  void ShowSpellCastAreaView(BattleView& view, int32_t trelkId, int32_t heroId, int32_t spellIndex, bool autoAttack);
  void HideSpellCastAreaView(BattleView& view, int32_t trelkId, int32_t heroId, bool isAutoAttack);

  // ---- the tutorial's target markers ("World/Tutorial/TutorialBattleTarget");
  // nothing for missing views.
  static constexpr const char* kTutorialTargetPath = "World/Tutorial/TutorialBattleTarget";
  void AddTutorialTargetToHero(Model& model, BattleView& view, int32_t heroId);
  void RemoveTutorialTargetFromHero(Model& model, BattleView& view, int32_t heroId);
  void AddTutorialTargetToItem(BattleView& view, int32_t itemId);
  void AddTutorialTargetToObstacle(BattleView& view, int32_t obstacleId);

  // ---- timer text
  struct TimerText {
    std::string text;
    bool red = false;
  };
  // The text of the battle timer at `tick` counting to `targetTick`.
  TimerText TimerTextAt(const Model& model, int32_t targetTick, int32_t tick, bool timeInSecs, bool showTicks) const;
  // Counts down to the tick each frame, showing the text through `show`.
  platform::engine::Task<> Timer_Routine(Model* model, int32_t targetTick, bool timeInSecs,
                                         std::function<void(const TimerText&)> show, std::function<void()> callback,
                                         std::function<void()> onLastSeconds, bool showTicks);

  // Plays a simulation event through the table, or a presentation one
  // through its own DoView.
  void Play(trelk::simulation::ActionEvent& event, ViewEventContext& context);

  BattleContext& battleContext;
  BattleRepositoryFactory& battleRepositoryFactory;
  HeroViewService& heroViewService;
  ViewCreatingService& viewCreatingService;
  HeroViewRepository& heroViewRepository;
  VFXService* vfxService;
  AudioService* audioService;
  PlayerSettingsSource localPlayer;
  ActionEventServiceRepository* actionEventServiceRepository = nullptr;
  // Flies the simulated projectiles' views.
  WeaponViewService* weaponViewService = nullptr;

 private:
  ViewEventHandlers handlers_;
};
