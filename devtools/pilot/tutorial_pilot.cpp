/*
 * Plays the person in a tutorial battle, standing in for the battle world that would show it.
 * PilotPresentation adds the pilot to the session when a tutorial world is asked for. Each Update
 * drains the model's events, notes the stage, then taps a waiting message and steers.
 * NextTutorialMove only reads the model and picks a move; Steer carries it out through the
 * controls and keeps a gap of ticks between commands.
 */
#include "devtools/pilot/tutorial_pilot.h"

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "battleclient/session/single_player_manager.h"
#include "gameconfig/map_levels.h"
#include "modes/tutorial/tutorial_goals.h"
#include "modes/tutorial/tutorial_machine.h"
#include "simulation/battle_events.h"
#include "simulation/view_events.h"

namespace devtools {

namespace sim = trelk::simulation;
using common::LongPosition;
using trelk::model::BattleOngoingTO;
using trelk::model::Direction;
using trelk::model::TrelkTO;
using trelk::model::tutorial::TutorialStage;
using trelk::modes::NearestNpcGoal;
using trelk::modes::PersonChainOf;
using trelk::modes::TutorialDistance;
using trelk::modes::TutorialGoal;
using trelk::modes::TutorialGoalOf;

namespace {

// How near a hero must stand to hit: a melee hero its attack range; shots
// and heals carry far enough from where the person stands.
int64_t ReachOf(const sim::BattleModel& model, const trelk::model::HeroTO& hero) {
  // Also the answer when the config or the hero's type is not found, and the cap on a melee range:
  // 800 stays 800, 9000 becomes 6000.
  constexpr int64_t kFar = 6000;
  const auto* config = model.config.get();
  const auto* type =
      config != nullptr && hero.templateId ? config->HeroById(*hero.templateId) : nullptr;
  if (type == nullptr || type->attackType != trelk::gameconfig::AttackType::MELEE ||
      type->attackRange <= 0)
    return kFar;
  return std::min(type->attackRange, kFar);
}

// The one of the four main directions that heads most straight there.
Direction Towards(const LongPosition& from, const LongPosition& to) {
  const int64_t dx = to.x - from.x;
  const int64_t dy = to.y - from.y;
  // A tie goes to the horizontal axis, and equal positions give E. An offset of (300, -500) gives
  // S, one of (-400, 400) gives W.
  if (std::llabs(dx) >= std::llabs(dy)) return dx >= 0 ? Direction::E : Direction::W;
  return dy >= 0 ? Direction::N : Direction::S;
}

}  // namespace

platform::engine::Task<> TutorialPilot::StartBattle(sim::BattleModel&) {
  context_.BindBattleView(this);
  co_return;
}

// Only stops the clock; a tap, or a Go or Turn command, releases it again.
void TutorialPilot::PauseTutorial() {
  context_.battleTimeMultiplier.Pause();
}

void TutorialPilot::ShowMessage(const std::string& messageId, const std::string&, bool,
                                trelk::modes::TutorialCallback callback) {
  messages.push_back(messageId);
  // A message without a callback is only noted and leaves a waiting callback in place. There is
  // one slot, shared with ShowExtraUI, so a newer callback replaces an older one.
  if (callback) kept_ = std::move(callback);
}

void TutorialPilot::ShowExtraUI(trelk::modes::TutorialAdditionalInfo, bool,
                                trelk::modes::TutorialCallback callback) {
  if (callback) kept_ = std::move(callback);
}

void TutorialPilot::Update() {
  sim::BattleModel* model = context_.battleModel;
  if (!model) return;
  // While this is off, events stay in the queue instead of being drained and lost.
  if (!updating_) return;
  while (auto event = model->actionEvents.Dequeue()) {
    if (trelk::modes::PlayTutorialHudEvent(*event, *this)) continue;
    if (const auto* end = dynamic_cast<const sim::BattleEndEvent*>(event.get())) {
      ++ended;
      // model is a plain pointer taken before this call, so the context is asked again before it
      // is used further.
      session_.EndBattle(end->tickAtEnd);
      if (!context_.battleModel) return;  // the session went
    }
  }
  const BattleOngoingTO& progress = *model->battle.progress;
  const TutorialStage stage =
      progress.tutorialSM ? progress.tutorialSM->tutorialStage : TutorialStage::None;
  // Adds an entry only on a change, so a stage lasting 500 frames appears once. This comes before
  // the check for the end, so the stage in which the battle ended is noted too.
  if (stages.empty() || stages.back() != stage) stages.push_back(stage);
  if (model->IsEnded()) return;
  // An optional condition from the settings can end the battle early, but not once the result
  // dialog is shown.
  if (settings_.won && settings_.won(progress) && !model->isBattleResultDialogShown) {
    ++ended;
    session_.EndBattle(model->GetCurrentTickNum());
    return;
  }
  Tap(*model);
  Steer(*model);
}

void TutorialPilot::Tap(sim::BattleModel& model) {
  // A message with a callback waits for its tap; so does a paused clock,
  // which only the tap-to-continue button resumes.
  if (!kept_ && !context_.battleTimeMultiplier.IsPaused()) {
    waited_ = 0;
    return;
  }
  // Counts frames, not ticks, because a paused clock brings no ticks. With a delay of 30, the
  // first 29 calls return and the 30th taps.
  if (++waited_ < settings_.tapDelayFrames) return;
  auto* manager = dynamic_cast<BattleSinglePlayerManager*>(&session_);
  // Returns without resetting waited_, so the tap is tried again on the next frame.
  if (!manager || !manager->battleSimulator) return;
  BattleSimulator& simulator = *manager->battleSimulator;
  sim::TickRunner& runner = simulator.tickRunner ? *simulator.tickRunner : simulator.Logic();
  waited_ = 0;
  ++taps;
  context_.battleTimeMultiplier.Unpause();
  // The slot is emptied before the callback runs, so a callback that shows the next message can
  // fill it again without losing it.
  if (kept_) model.ApplyBetweenTicks(runner, std::exchange(kept_, nullptr));
}

void TutorialPilot::Attack(sim::BattleModel& model, const TrelkTO& person) {
  // The attack button makes its event itself.
  trelk::model::events::ApplyAttackEvent attack;
  attack.heroId = person.hero->heroId;
  sim::BattleEventPtr event(std::move(attack));
  const int32_t tick = model.GetCurrentTickNum();
  // Stamped one batch ahead: at tick 100 with batches of 3, the attack is for tick 103.
  event->tickNum = tick + TrelkWorldService::TicksPerBatch(model);
  event->eventKey =
      trelk::model::events::EventKey(model.localMappedPlayerId, model.NextEventSeqId());
  model.AddLocalBattleEvent(event);
  // On a single-player map the event is also reported as received, with the current tick rather
  // than the stamped one.
  if (model.mapTemplate && model.mapTemplate->isSinglePlayerMap && model.OnReceivedBattleEvent) {
    model.OnReceivedBattleEvent(tick, *event);
  }
}

// The first matching check wins, in the order spell, attack, stop, walk. A default move means do
// nothing, which is also the answer when the person, hero or position is missing. The battle's
// progress must be set.
TutorialMove NextTutorialMove(const sim::BattleModel& model, std::optional<Direction> lastTurn,
                              const PilotSettings& settings) {
  using Kind = TutorialMove::Kind;
  const BattleOngoingTO& progress = *model.battle.progress;
  const int32_t tick = progress.tickNum;
  const TrelkTO* person = PersonChainOf(progress, model.localMappedPlayerId);
  if (!person || !person->hero || !person->trelkPosition) return {};
  const TutorialStage stage =
      progress.tutorialSM ? progress.tutorialSM->tutorialStage : TutorialStage::None;
  const trelk::gameconfig::MapLevelTemplate* level = model.mapLevelTemplate;
  const std::string essenceId = level && level->tutorialConfig
                                    ? level->tutorialConfig->heroItemId.value_or("")
                                    : std::string();
  std::optional<TutorialGoal> goal = TutorialGoalOf(progress, *person, model.localMappedPlayerId,
                                                    essenceId, settings.shootingDistance);
  const std::optional<TutorialGoal> npc = NearestNpcGoal(progress, *person->trelkPosition);
  // A hero that cannot hit the wave from where it stands walks up to it.
  const bool fighting = stage == TutorialStage::AttackWave || stage == TutorialStage::TriggerSpell;
  const int64_t reach = fighting ? ReachOf(model, *person->hero) : 0;
  // Applies only when the stage gives no goal of its own. With a reach of 800, an enemy at 1500 is
  // walked up to and one at exactly 800 is not.
  const bool closing =
      fighting && !goal && npc && TutorialDistance(npc->at, *person->trelkPosition) > reach;
  if (closing) goal = TutorialGoal{npc->at, reach * 3 / 4};
  const bool enemyNear = npc && TutorialDistance(npc->at, *person->trelkPosition) <= 6000;
  const bool shooting = goal && goal->stopWithin > 0 &&
                        TutorialDistance(goal->at, *person->trelkPosition) <= goal->stopWithin;
  // A spell still active blocks the next one, even when the hero's own wait is over.
  const bool spellReady =
      person->hero->nextSpellAvailableTick <= tick && progress.activeSpells.empty();
  if (stage == TutorialStage::TriggerSpell && spellReady) return {Kind::Spell};
  // Waits for the spell where it stands.
  if (stage == TutorialStage::TriggerSpell && !closing) return {};
  // In AttackWave distance does not matter; in other stages an enemy within 6000 or a goal within
  // shooting distance is needed.
  if (person->nextAttackAvailableTick <= tick &&
      (stage == TutorialStage::AttackWave || enemyNear || shooting)) {
    return {Kind::Attack};
  }
  // Stands and fights.
  if (stage == TutorialStage::AttackWave && !goal) return {};
  // Stop and Go send the same toggle, so a Stop to someone already standing would set them
  // walking.
  if (shooting) return person->isStopped ? TutorialMove{} : TutorialMove{Kind::Stop};
  if (goal) {
    const Direction want = Towards(*person->trelkPosition, goal->at);
    // Turning and starting are separate commands. A stopped person with a goal to the north first
    // gets Turn N; if still stopped on the next command, lastTurn matches and Go follows.
    if (person->isStopped && lastTurn == want) return {Kind::Go, want};
    if (person->isStopped || lastTurn != want) return {Kind::Turn, want};
    return {};
  }
  if (person->isStopped && stage == TutorialStage::JoystickControl) {
    return {Kind::Go, lastTurn.value_or(person->facing)};
  }
  return {};
}

// Gives a direction of length 1: an offset of (300, 400) becomes (0.6, 0.8). Without a person,
// position or enemy, or when both stand on the same spot, the default UnitWay is returned, which
// also avoids dividing by zero.
UnitWay WayToNearestEnemy(const sim::BattleModel& model) {
  const BattleOngoingTO& progress = *model.battle.progress;
  const TrelkTO* chain = PersonChainOf(progress, model.localMappedPlayerId);
  if (chain == nullptr || !chain->trelkPosition) return {};
  const std::optional<TutorialGoal> enemy = NearestNpcGoal(progress, *chain->trelkPosition);
  if (!enemy) return {};
  const float dx = static_cast<float>(enemy->at.x - chain->trelkPosition->x);
  const float dy = static_cast<float>(enemy->at.y - chain->trelkPosition->y);
  const float length = std::hypot(dx, dy);
  return length > 0 ? UnitWay{dx / length, dy / length} : UnitWay{};
}

void TutorialPilot::Steer(sim::BattleModel& model) {
  using Kind = TutorialMove::Kind;
  const BattleOngoingTO& progress = *model.battle.progress;
  const int32_t tick = progress.tickNum;
  const TrelkTO* person = PersonChainOf(progress, model.localMappedPlayerId);
  // With a gap of 5 and a command at tick 100, the next can go out at 105. A None move returns
  // before the tick is stored, so it does not use up the gap.
  if (!person || tick - lastCommandTick_ < settings_.commandGapTicks) return;
  const TutorialMove move = NextTutorialMove(model, lastTurn_, settings_);
  TrelkWorldService& controls = *context_.trelkWorldService;
  switch (move.kind) {
    case Kind::None:
      return;
    case Kind::Spell:
      // The hero needs no check here, because NextTutorialMove gives neither Spell nor Attack
      // without one.
      controls.ApplySpell(model, nullptr, TrelkWorldService::TicksPerBatch(model),
                          person->hero->spellTemplateId, person->hero->heroId, std::nullopt);
      break;
    case Kind::Attack:
      Attack(model, *person);
      break;
    case Kind::Stop:
      controls.ToggleTrelkEvent(model, nullptr);
      break;
    case Kind::Go:
      // A steer releases the clock the tutorial holds, as the tutorial world does.
      context_.battleTimeMultiplier.Unpause();
      controls.ToggleTrelkEvent(model, nullptr);
      break;
    case Kind::Turn:
      context_.battleTimeMultiplier.Unpause();
      controls.ChangeTrelkDirection(model, this, move.direction, nullptr);
      lastTurn_ = move.direction;
      break;
  }
  lastCommandTick_ = tick;
  ++commands;
}

IBattleWorld& PilotPresentation::AddBattleWorld(platform::engine::GameObject& sessionObject,
                                                BattleContext& context, BattleSession& session,
                                                BattleWorldKind kind) {
  if (kind != BattleWorldKind::Tutorial)
    return inner_.AddBattleWorld(sessionObject, context, session, kind);
  TutorialPilot& pilot = sessionObject.AddComponent<TutorialPilot>(context, session, settings_);
  // A plain pointer to a component of the session object, so it is valid only while that object
  // keeps it.
  pilot_ = &pilot;
  return pilot;
}

}  // namespace devtools
