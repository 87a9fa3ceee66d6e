#include "presentation/views/shown_name.h"

#include "model/players.h"
#include "simulation/battle_services.h"

std::string ShownPlayerName(const trelk::model::BattlePlayerInitTO& player,
                            const LocalisationRepository* texts) {
  if (player.playerName && !player.playerName->empty()) return *player.playerName;
  if (!player.isBot || player.initDeckHeros.empty()) return {};
  const std::string heroId = player.initDeckHeros.front().heroTemplateId.value_or("");
  if (heroId.empty()) return {};
  if (texts == nullptr) return heroId;
  const std::string name = texts->GetTranslation(heroId + "_HeroName");
  return name == LocalisationRepository::kInvalidText ? heroId : name;
}
