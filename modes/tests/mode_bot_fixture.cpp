/*
 * Runs battles of bots without a full simulation and records what the bots draw. The constructor
 * swaps in a seeded generator whose observer appends to the draw list, stamping each entry with
 * the progress's current tick, so tickNum has to be set before a bot behaves. AddBot gives a chain
 * its behaviour tree, Run or Behave lets the tree act on the shared progress, and the reactor
 * notes spells and purchases instead of carrying them out. Digest then folds the list into one
 * number.
 */
#include "modes/tests/mode_bot_fixture.h"

#include <utility>

namespace trelk::modes::testing {

QuietReActor::~QuietReActor() = default;
void QuietReActor::Start(model::BattleProcessContext&) {}
void QuietReActor::ChangeDirection(model::TrelkTO&, model::Direction) {}
void QuietReActor::UseSpell(int32_t, std::optional<std::string>, int32_t, int32_t,
                            std::optional<LongPosition>) {
  ++spells;
}
void QuietReActor::UseTrelkSpell(int32_t, std::optional<std::string>, int32_t, int32_t) {}
void QuietReActor::BuyPowerUp(int32_t, int32_t powerUpId, int32_t, int32_t tick) {
  bought.emplace_back(powerUpId, tick);
}
void QuietReActor::End(model::BattleProcessContext&) {}

BotBattle::BotBattle(gameconfig::MapTemplate map, std::optional<gameconfig::MapLevelTemplate> level)
    : rules(std::move(map), std::move(level)) {
  wiring::RegisterClientTypes();
  rules.progress.randomSeed = kSeed;
  rules.factory.randomNumberGenerator = std::make_unique<simulation::RandomNumberGenerator>(kSeed);
  // The observer captures this, so the battle must stay at its address for as long as the
  // generator lives.
  rules.factory.randomNumberGenerator->drawObserver =
      [this](simulation::DrawKind kind, int32_t min, int32_t max, int32_t result) {
        draws.push_back({rules.progress.tickNum, kind, min, max, result});
      };
}

BotBattle::~BotBattle() = default;

model::TrelkTO& BotBattle::AddBot(int32_t player, int32_t team, LongPosition at,
                                  const gameconfig::BehaviourTemplate& bot, model::Direction facing,
                                  const std::string& hero) {
  // A known player is reused, so one player can lead several chains.
  if (rules.init.GetPlayer(player) == nullptr) rules.AddPlayer(player, team, {hero});
  model::TrelkTO& t = rules.AddChain(player, at, facing);
  t.npcAttributes.emplace();
  auto& state = t.hero->behaviourState.emplace();
  // The template builds its node as a general message; the cast narrows it and ownership passes to
  // the hero's state.
  std::unique_ptr<protobuf::IPolyMessage> built = bot.CreateBehaviourTO();
  state.behaviour.reset(
      std::unique_ptr<model::BehaviourTO>(dynamic_cast<model::BehaviourTO*>(built.release())));
  return t;
}

void BotBattle::AddTowersAndBases() {
  using gameconfig::EditorPointType;
  // Towers take their hero ids before bases do, so swapping the two types would renumber them.
  for (EditorPointType type : {EditorPointType::Tower, EditorPointType::Base}) {
    for (const gameconfig::EditorPoint& point : rules.map.GetTowersOrBases(type)) {
      const auto* data = point.data.As<gameconfig::TowerEditorPointData>();
      model::HeroTO hero;
      hero.heroId = rules.progress.NextHeroId();
      // A point without tower data becomes a hero with no template and owner -1.
      hero.templateId = data != nullptr ? data->templateId : std::nullopt;
      hero.mappedPlayerId = data != nullptr ? data->playerId : -1;
      hero.hp = 100;
      hero.stats.emplace().health = 100;
      hero.position = *point.position;
      (type == EditorPointType::Tower ? rules.progress.towers : rules.progress.bases)
          .push_back(std::move(hero));
    }
  }
}

void BotBattle::Behave(size_t i) {
  model::TrelkTO& t = Chain(i);
  model::BehaviourContext bc(Context(), t, LongPosition(0, 0), *t.hero);
  t.hero->behaviourState->behaviour->Behave(bc, reactor);
  bc.WriteBack();
}

// The end tick is left out, so Run(0, 150) followed by Run(150, 400) plays tick 150 once.
void BotBattle::Run(int32_t from, int32_t to) {
  for (int32_t tick = from; tick < to; ++tick) {
    rules.progress.tickNum = tick;
    // One context a tick, as the simulation builds it.
    model::BattleProcessContext& context = Context();
    // All bots decide before a chain moves, so a later bot doesn't see an earlier one's new
    // position. Merging the two loops would change the draws.
    for (size_t i = 0; i < rules.progress.trelks.size(); ++i) {
      if (Chain(i).hero) ai::BehaveNpcTrelk(context, Chain(i), reactor);
    }
    for (model::TrelkTO& t : rules.progress.trelks) {
      if (!t.hero) continue;
      rules.Trelks().FollowScheduledPath(t);
      // A stopped chain keeps its head where it is, but its heroes are still updated.
      if (!t.isStopped) t.trelkPosition = rules.Trelks().MoveHeadCopy(t, tick);
      rules.Trelks().UpdateHeroesPosition(t, tick);
    }
  }
}

uint64_t Digest(const std::vector<Draw>& trace) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](int64_t v) {
    // Takes the low byte first by shifting, so the digest doesn't depend on the machine's byte
    // order: tick 258 goes in as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint8_t>(v >> (8 * i));
      h *= 1099511628211ull;
    }
  };
  for (const Draw& d : trace) {
    mix(d.tick);
    mix(static_cast<int32_t>(d.kind));
    mix(d.min);
    mix(d.max);
    mix(d.result);
  }
  return h;
}

}  // namespace trelk::modes::testing
