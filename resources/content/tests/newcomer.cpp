/*
 * Sets up a battle for a new player and makes the events of his taps. Battle returns a builder
 * that a test can still extend before building it, and the two tap functions read a battle state
 * by the player's mapped id and return a null event when what they need is absent.
 */
#include "resources/content/tests/newcomer.h"

#include <utility>
#include <vector>

#include "gameconfig/new_player.h"
#include "resources/content/content.h"
#include "simulation/init_helpers.h"

namespace trelk::content::newcomer {

namespace ev = model::events;

simulation::testing::ScriptBuilder Battle(const std::string& level, const std::string& person, uint32_t seed,
                                          int32_t ticks) {
  const gameconfig::GameConfig content = BuildGameConfig();
  const gameconfig::InitPlayerConfig& start = *content.root->newPlayerConfig;
  // The chosen hero comes first, then the given ones. The lists passed below are sized from this
  // deck, so one choice and two given heroes make three entries in each. The list of choosable
  // heroes must not be empty, as front() needs an element.
  std::vector<std::string> deck = {start.choosableHeroes.front()};
  deck.insert(deck.end(), start.initHeroes.begin(), start.initHeroes.end());
  simulation::testing::ScriptBuilder b;
  b.Configure([](gameconfig::GameConfig& c) { c = BuildGameConfig(); });
  b.Level(level).Seed(seed).Ticks(ticks).KeepStates(false).KeepRecordings(false);
  b.Player(simulation::CreationService::CreateBattleParticipantTO(
      person, 1, deck, std::vector<std::string>(deck.size(), ""), std::vector<int32_t>(deck.size(), 1),
      std::vector<int32_t>(deck.size(), 1), content));
  return b;
}

simulation::BattleEventPtr TapAttack(const model::BattleOngoingTO& state, int32_t mapped) {
  // The cast is there for the lookup's sake; the state is only read here.
  const model::TrelkTO* person = const_cast<model::BattleOngoingTO&>(state).GetUniquePlayerTrelkByPlayerId(mapped);
  if (!person || !person->hero) return nullptr;
  ev::ApplyAttackEvent tap;
  tap.heroId = person->hero->heroId;
  return simulation::BattleEventPtr(std::move(tap));
}

simulation::BattleEventPtr CastAtNearestEnemy(const model::BattleOngoingTO& state, int32_t mapped) {
  auto& progress = const_cast<model::BattleOngoingTO&>(state);
  const model::TrelkTO* person = progress.GetUniquePlayerTrelkByPlayerId(mapped);
  if (!person || !person->hero || !person->hero->position) return nullptr;
  const model::TrelkTO* enemy = progress.GetClosestEnemyTrelk(person->mappedPlayerId, *person->hero->position, -1);
  if (!enemy || !enemy->hero || !enemy->hero->position) return nullptr;
  ev::ApplySpellEvent drag;
  drag.heroId = person->hero->heroId;
  drag.spellTemplateId = person->hero->spellTemplateId;
  drag.aimPosition = *enemy->hero->position;
  return simulation::BattleEventPtr(std::move(drag));
}

}  // namespace trelk::content::newcomer
