/*
 * Builds a battle's container and the start data and loading progress that go with it. The context
 * first creates its own simulation services, which work without any client-wide service, and
 * SetupBindings then lends it those of the parent. Text lookups go through a forwarding object, so
 * services built early reach the real localisation once it is bound.
 */
#include "battleclient/session/battle_context.h"

#include <random>
#include <utility>

#include "battleclient/session/event_batchers.h"

// isRejoin tests the member, as the parameter has been moved from by then. This needs rejoinDialog
// to stay declared before isRejoin, because members are initialised in declaration order.
BattleData::BattleData(std::optional<trelk::model::BattleTO> initBattle_,
                       std::optional<trelk::model::BattleOngoingTO> progress_,
                       std::vector<trelk::proto::BattleEventPtr> battleEvents_,
                       trelk::simulation::BattleConfigHandler* battleConfigHandler_,
                       std::shared_ptr<IRejoinDialog> rejoinDialog_)
    : initBattle(std::move(initBattle_)),
      progress(std::move(progress_)),
      battleEvents(std::move(battleEvents_)),
      battleConfigHandler(battleConfigHandler_),
      rejoinDialog(std::move(rejoinDialog_)),
      isRejoin(rejoinDialog != nullptr) {}

BattleStartListener::BattleStartListener(Progress onIncreaseProgress_,
                                         const LocalisationRepository* localisationRepository_)
    : onIncreaseProgress(std::move(onIncreaseProgress_)), localisationRepository(localisationRepository_) {}

void BattleStartListener::OnNextStep(BattleStartSteps step) {
  currentStep = step;
  IncreaseProgress();
}

float BattleStartListener::FractionOf(BattleStartSteps step) {
  switch (step) {
    case BattleStartSteps::ConfigReady: return 0.1f;
    case BattleStartSteps::DataCreated: return 0.2f;
    case BattleStartSteps::RpcServiceCreated: return 0.3f;
    case BattleStartSteps::ModelCreated: return 0.45f;
    case BattleStartSteps::WorldCreated: return 0.6f;
    case BattleStartSteps::ReadyCommandSent: return 0.7f;
    // None counts as 0. The last step stands at 0.7, so the rest of the bar is not filled from
    // here.
    default: return 0.f;
  }
}

bool BattleStartListener::HasTip(BattleStartSteps step) {
  return step == BattleStartSteps::ConfigReady || step == BattleStartSteps::ModelCreated;
}

namespace {
// Not a battle draw: any seed will do.
std::mt19937& TipRandom() {
  static std::mt19937 random(std::random_device{}());
  return random;
}
}  // namespace

void BattleStartListener::SeedTips(uint32_t seed) { TipRandom().seed(seed); }

void BattleStartListener::IncreaseProgress() {
  std::string tip;
  if (HasTip(currentStep)) {
    // Both bounds are included: a draw of 2 gives the key "Battle_Loading_Tips_2". The generator
    // advances on tip steps only, so a seeded run repeats its tips if it passes the same steps.
    // Other steps report an empty tip.
    const int n = std::uniform_int_distribution<int>(1, 3)(TipRandom());
    const std::string key = "Battle_Loading_Tips_" + std::to_string(n);
    tip = localisationRepository ? localisationRepository->GetTranslation(key)
                                 : std::string(LocalisationRepository::kInvalidText);
  }
  if (onIncreaseProgress) onIncreaseProgress(FractionOf(currentStep), tip);
}

std::string BattleContext::ForwardingLocalisation::GetTranslation(
    const std::optional<std::string>& key) const {
  // Until a target is bound, each key gives the invalid text.
  return target ? target->GetTranslation(key) : std::string(kInvalidText);
}

// The factory receives a reference to the localisation member, which therefore has to be declared
// before it. The collision worlds and the world service in turn use parts of the factory.
BattleContext::BattleContext()
    : battleRepositoryFactory(std::make_unique<BattleRepositoryFactory>(localisation, 100)) {
  collisionWorlds = std::make_unique<trelk::simulation::InitializerCollisionWorlds>(
      *battleRepositoryFactory->battleInitializerHelper, *battleRepositoryFactory->battleConfigHandler);
  trelkWorldService = std::make_unique<TrelkWorldService>(*battleRepositoryFactory->battleEventFactory, nullptr);
}

BattleContext::~BattleContext() = default;

void BattleContext::SetupBindings(BattleGlobalContext* parent) {
  globalContext = parent;
  // A null parent clears globalContext alone; the other bindings keep their values.
  if (!parent) return;
  localisation.target = parent->localisation;
  battleRepositoryFactory->quadTreeDefaultCapacity = parent->buildConfig.quadTreeDefaultCapacity;
  presentation = parent->presentation;
  serverTime = parent->serverTime;
  deviceClock = parent->deviceClock;
  gameRpcService = parent->backend;
  // Points into the parent, which must outlive its use here.
  userProfile = &parent->localPlayer;
  if (presentation) {
    // The presentation is handed this context, so the services it may read are bound first.
    battleUIService = presentation->BattleUIService(*this);
    trelkWorldService->turnIndicationService = presentation->TurnIndication();
  }
}
