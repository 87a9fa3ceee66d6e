#pragma once

// One battle's container: the simulation services the battle owns, the
// client-wide services it borrows, and what the session binds as the battle
// comes into being. It is a component, so tasks run on it end with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/session/battle_ports.h"
#include "battleclient/session/battle_simulator.h"
#include "battleclient/session/trelk_world_service.h"
#include "battleclient/transport/battle_rpc_service.h"
#include "model/battle_state.h"
#include "platform/engine/scene.h"
#include "simulation/repository_factory.h"
#include "simulation/tick_loop.h"

class BattleSession;
class BattleEventBatcher;
class BattleRecordingRepository;

// The start data of one session, made by the shell.
class BattleData {
 public:
  BattleData(std::optional<trelk::model::BattleTO> initBattle,
             std::optional<trelk::model::BattleOngoingTO> progress,
             std::vector<trelk::proto::BattleEventPtr> battleEvents,
             trelk::simulation::BattleConfigHandler* battleConfigHandler,
             std::shared_ptr<IRejoinDialog> rejoinDialog);

  std::optional<trelk::model::BattleTO> initBattle;
  std::optional<trelk::model::BattleOngoingTO> progress;
  std::vector<trelk::proto::BattleEventPtr> battleEvents;
  trelk::simulation::BattleConfigHandler* battleConfigHandler;
  std::shared_ptr<IRejoinDialog> rejoinDialog;
  const bool isRejoin;
};

// Loading progress of a battle as a fraction and an optional tip.
class BattleStartListener {
 public:
  enum class BattleStartSteps : int32_t {
    None = 0,
    ConfigReady = 1,
    DataCreated = 2,
    RpcServiceCreated = 3,
    ModelCreated = 4,
    WorldCreated = 5,
    ReadyCommandSent = 6,
  };
  using Progress = std::function<void(float fraction, const std::string& tip)>;

  BattleStartListener(Progress onIncreaseProgress, const LocalisationRepository* localisationRepository);

  void OnNextStep(BattleStartSteps step);
  void IncreaseProgress();

  static float FractionOf(BattleStartSteps step);
  static bool HasTip(BattleStartSteps step);
  // The loading tips are drawn from one process-wide generator, seeded from
  // the system until a run that must repeat its frames seeds it.
  static void SeedTips(uint32_t seed);

  Progress onIncreaseProgress;
  BattleStartSteps currentStep = BattleStartSteps::None;
  const LocalisationRepository* localisationRepository;
};

// What the shell, the presentation and the result screens ask of a battle.
class BattleSession {
 public:
  virtual ~BattleSession() = default;
  virtual void StartPreparedBattle(int64_t startTime) = 0;
  virtual void LeaveBattle(bool clearBattleCache) = 0;
  virtual void EndBattle(int32_t endTick) = 0;
  virtual const trelk::model::BattleRecordingTO* GetBattleRecording() = 0;
  virtual BattleRecordingRepository* GetBattleRecordingRepository() = 0;
  virtual BattleRpcService* GetBattleRpcService() = 0;
  virtual IBattleHudDialog* GetBattleHud() = 0;
  // The single-player session (its battle's end may offer a revive).
  virtual bool IsSinglePlayerSession() const { return false; }
};

class BattleContext final : public platform::engine::Component, public BattleClientContext {
 public:
  // The simulation services are built at once; the global ones come with
  // SetupBindings.
  BattleContext();
  ~BattleContext() override;

  void SetupBindings(BattleGlobalContext* parent);

  void BindServerTime(common::ClockTime* clock) { serverTime = clock; }
  void BindBattleHud(IBattleHudDialog* hud) {
    boundHud = hud;
    battleHud = hud;
  }
  void BindTutorialBattleHud(ITutorialBattleHud* hud) { tutorialBattleHud = hud; }
  void BindBattleView(IBattleView* view) { battleView = view; }
  void BindBattleWorld(IBattleWorld* world) { battleWorld = world; }
  void BindBattleModel(trelk::simulation::BattleModel* model) { battleModel = model; }
  void BindBattleSession(BattleSession* session) { battleSession = session; }
  void BindBattleRpcService(BattleRpcService* service) { battleRpcService = service; }
  void BindBattleEventBatcher(BattleEventBatcher* batcher) { battleEventBatcher = batcher; }
  void BindMissingEventBatcher(MissingEventBatcher* batcher) { missingEventBatcher = batcher; }
  void BindGameRpcService(IBattleBackend* backend) { gameRpcService = backend; }
  void UnbindGameRpcService() { gameRpcService = nullptr; }

  // Owned, in the order they are built.
  BattleTimeMultiplier battleTimeMultiplier;
  // The factory's localisation: the global one once bound.
  class ForwardingLocalisation final : public LocalisationRepository {
   public:
    std::string GetTranslation(const std::optional<std::string>& key) const override;
    const LocalisationRepository* target = nullptr;
  } localisation;
  std::unique_ptr<BattleRepositoryFactory> battleRepositoryFactory;
  std::unique_ptr<trelk::simulation::InitializerCollisionWorlds> collisionWorlds;
  std::unique_ptr<TrelkWorldService> trelkWorldService;

  // Bound.
  BattleGlobalContext* globalContext = nullptr;
  IBattlePresentation* presentation = nullptr;
  IBattleBackend* gameRpcService = nullptr;
  const BattleUserProfile* userProfile = nullptr;
  BattleSession* battleSession = nullptr;
  BattleEventBatcher* battleEventBatcher = nullptr;
  IBattleHudDialog* boundHud = nullptr;
  ITutorialBattleHud* tutorialBattleHud = nullptr;
  // The scene the battle is drawn in, while it exists.
  IBattleWorld* battleWorld = nullptr;
};
