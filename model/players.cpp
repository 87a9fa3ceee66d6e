/*
 * Chooses which deck entries a player can still spawn: the player's used template ids are looked
 * up first, and the deck is filtered only when there are some. The results are pointers, so a
 * change made through them changes the deck itself.
 */
#include "model/players.h"
#include "foundation/protobuf/operations.h"

namespace trelk::model {

std::vector<BattlePlayerInitHeroTO*> BattlePlayerInitTO::GetAvailableHeroesToSpawnFromDeck(
    const std::set<std::string>& usedHeroes) {
  std::vector<BattlePlayerInitHeroTO*> out;
  for (BattlePlayerInitHeroTO& h : initDeckHeros) {
    // An entry without a template id can't match the used set, so it stays available. Entries
    // sharing a used id all drop out together.
    if (!h.heroTemplateId || usedHeroes.count(*h.heroTemplateId) == 0) out.push_back(&h);
  }
  return out;
}

std::vector<BattlePlayerInitHeroTO*> BattlePlayerInitTO::GetAvailableHeroesToSpawn(
    const UsedHeroesByPlayer& usedHeroesByPlayer) {
  const std::set<std::string>* used = usedHeroesByPlayer.Find(mappedPlayerId);
  if (used && !used->empty()) return GetAvailableHeroesToSpawnFromDeck(*used);
  std::vector<BattlePlayerInitHeroTO*> out;
  out.reserve(initDeckHeros.size());
  for (BattlePlayerInitHeroTO& h : initDeckHeros) out.push_back(&h);
  return out;
}

}  // namespace trelk::model

PB_DEFINE_MESSAGE(trelk::model::BattlePlayerInitHeroTO);
PB_DEFINE_MESSAGE(trelk::model::BattlePlayerInitTO);
PB_DEFINE_MESSAGE(trelk::model::PlayerTeamTO);

PB_DEFINE_MAP(int32_t, trelk::model::PlayerTeamTO);
PB_DEFINE_VECTOR(trelk::model::BattlePlayerInitHeroTO);
PB_DEFINE_VECTOR(trelk::model::BattlePlayerInitTO);
