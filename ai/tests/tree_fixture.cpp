/*
 * Builds the battle, the scripted nodes and the sample trees that the tree tests share. The
 * constructor registers the message types, then sets up two players on opposing teams and one NPC
 * chain for player 1. Tick runs a single node directly over a new context, while tests of the
 * whole entry call BehaveNpcTrelk themselves. Counters live in the nodes, so they outlast the
 * context of a tick.
 */
#include "ai/tests/tree_fixture.h"

#include "foundation/protobuf/operations.h"
#include "wiring/client_types.h"

PB_DEFINE_POLY(trelk::ai::testing::ScriptLeaf);
PB_DEFINE_POLY(trelk::ai::testing::ScriptCondition);

namespace trelk::ai::testing {

BehaviourReturnCode ScriptLeaf::Behave(model::BehaviourContext&, model::ReActor&) {
  // With the script {0, 2} the first call gives 0, the second 2, and a sixth min(5, 1) = 1, so 2
  // again. An empty script answers 1; testing for it first keeps size() - 1 from wrapping around.
  int32_t c = script.empty() ? 1 : script[std::min(static_cast<size_t>(calls), script.size() - 1)];
  ++calls;
  // Thrown after the count went up, so a call that raises is counted too. It also keeps kThrow
  // from being cast to a return code.
  if (c == kThrow) throw model::BehaviourError("scripted");
  return static_cast<BehaviourReturnCode>(c);
}

bool ScriptCondition::ConditionIsMet(model::BehaviourContext&) {
  ++calls;
  if (answer == kThrow) throw model::BehaviourError("scripted");
  return answer == 1;
}

protobuf::Poly<model::BehaviourTO> Leaf(std::vector<int32_t> script) {
  ScriptLeaf l;
  l.script = std::move(script);
  return protobuf::Poly<model::BehaviourTO>(std::move(l));
}

protobuf::Poly<model::BehaviourConditionTO> Cond(int32_t answer) {
  ScriptCondition c;
  c.answer = answer;
  return protobuf::Poly<model::BehaviourConditionTO>(std::move(c));
}

// The root has four branches: a selection, a sequence with a Random node, a random selector and a
// guarded timer. The guard is an And over an Or and a Not. Replay and snapshot tests need the
// random draws made here, since they check that enough of them were recorded.
protobuf::Poly<gameconfig::BehaviourTemplate> EveryComposite() {
  auto reached = [] {
    return protobuf::Poly<gameconfig::BehaviourTemplate>(bt::IsTargetReached());
  };
  auto invert = [&] {
    bt::InverterBehaviour i;
    i.behaviour = reached();
    return protobuf::Poly<gameconfig::BehaviourTemplate>(i);
  };
  auto delay = [&](int32_t n) {
    bt::DelayBehaviour d;
    d.delayTimes = n;
    d.behaviour = reached();
    return protobuf::Poly<gameconfig::BehaviourTemplate>(d);
  };
  bt::SelectionBehaviour sel;
  sel.behaviour = {invert(), delay(1)};
  bt::RandomBehaviour random;
  random.probability = 50;
  random.behaviour = delay(2);
  bt::SequencialUntilFailureBehaviour seq;
  seq.behaviour = {reached(), protobuf::Poly<gameconfig::BehaviourTemplate>(random)};
  bt::RandomSelectorBehaviour pick;
  pick.behaviour = {reached(), invert(), delay(2)};
  bt::TimerBehaviour timer;
  timer.timeToWait = 1;
  timer.behaviour = reached();
  bt::AndConditionTemplate both;
  bt::OrConditionTemplate either;
  either.condition.push_back(bt::TrelkDizzyConditionTemplate());
  bt::NotConditionTemplate notStage;
  bt::BehaviourStageConditionTemplate stage;
  stage.stage = 5;
  notStage.condition = stage;
  both.condition = {protobuf::Poly<gameconfig::BehaviourConditionTemplate>(either),
                    protobuf::Poly<gameconfig::BehaviourConditionTemplate>(notStage)};
  bt::ConditionalActionTemplate guarded;
  guarded.conditionTemplate = both;
  guarded.behaviourTemplate = timer;
  bt::SequencialAlwaysBehaviour all;
  all.behaviour = {protobuf::Poly<gameconfig::BehaviourTemplate>(sel),
                   protobuf::Poly<gameconfig::BehaviourTemplate>(seq),
                   protobuf::Poly<gameconfig::BehaviourTemplate>(pick),
                   protobuf::Poly<gameconfig::BehaviourTemplate>(guarded)};
  return protobuf::Poly<gameconfig::BehaviourTemplate>(all);
}

// Nested(3) is two inverters over the probe. A depth of 1 or less gives the probe alone.
protobuf::Poly<model::BehaviourTO> Nested(int depth) {
  protobuf::Poly<model::BehaviourTO> node = model::IsTargetReachedTO();
  for (int i = 1; i < depth; ++i) {
    model::InverterBehaviourTO inv;
    inv.behaviour = std::move(node);
    // Each round moves the tree so far into a new inverter, which becomes the root, so nothing is
    // copied however deep it gets.
    node = std::move(inv);
  }
  return node;
}

TreeFixture::TreeFixture() {
  wiring::RegisterClientTypes();
  battle.SetTeam(1, 1);
  battle.SetTeam(2, 2);
  battle.progress.playerProgress.Set(1, PlayerProgress(1, 1));
  battle.progress.playerProgress.Set(2, PlayerProgress(2, 2));
  model::TrelkTO& t = battle.AddChain(1, 1, common::LongPosition(0, 0));
  t.isNpcTrelk = true;
  t.hero->stats.emplace().health = 100;
  t.hero->behaviourState.emplace();
  // The progress and the generator must hold the same seed: replaying from the progress has to
  // arrive at the numbers the generator gave at first.
  battle.progress.randomSeed = kSeed;
  battle.factory.randomNumberGenerator = std::make_unique<simulation::RandomNumberGenerator>(kSeed);
}

TreeFixture::~TreeFixture() = default;

model::BattlePlayerOngoingTO TreeFixture::PlayerProgress(int32_t player, int32_t team) {
  model::BattlePlayerOngoingTO p;
  p.mappedPlayerId = player;
  p.teamId = team;
  return p;
}

model::BehaviourContext& TreeFixture::Context() {
  // Replaces the previous context, so a reference from an earlier call dangles after this.
  context.emplace(battle.Context(), Self(), common::LongPosition(0, 0), Hero());
  return *context;
}

BehaviourReturnCode TreeFixture::Tick(model::BehaviourTO& node) {
  // Does not call WriteBack itself, so a test that wants context changes in the state has to do
  // that.
  return node.Behave(Context(), reactor);
}

}  // namespace trelk::ai::testing
