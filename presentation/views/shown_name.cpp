#include "presentation/views/shown_name.h"

#include "model/players.h"
#include "simulation/battle_services.h"
#include "simulation/creation.h"

std::string ShownPlayerName(const trelk::model::BattlePlayerInitTO& player,
                            const LocalisationRepository* texts) {
  if (player.playerName && !player.playerName->empty()) return *player.playerName;
  if (!player.isBot || player.initDeckHeros.empty()) return {};
  const std::string heroId = player.initDeckHeros.front().heroTemplateId.value_or("");
  if (heroId.empty()) return {};
  std::string name = heroId;
  if (texts != nullptr) {
    const std::string translated = texts->GetTranslation(heroId + "_HeroName");
    if (translated != LocalisationRepository::kInvalidText) name = translated;
  }
  // Two bots led by one hero would read alike on both teams: the number the
  // battle gave each of them tells them apart.
  const std::string id = player.id.value_or("");
  if (!id.starts_with(trelk::simulation::BattleCreationService::prefixFakePlayerId)) return name;
  size_t digits = id.size();
  while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
  if (digits < id.size()) name += " " + id.substr(digits);
  return name;
}
