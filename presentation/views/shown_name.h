#pragma once

// The name a battle's player goes by wherever the battle shows it: over its
// hero, in the kill feed, on the HUD's panels and its dialogs.

#include <string>

class LocalisationRepository;
namespace trelk::model {
class BattlePlayerInitTO;
}

// The one it chose; a bot the battle made has none, so it goes by its lead
// hero's name (the content's, translated) and the number the battle gave it,
// as no player should read blank nor two bots alike.
std::string ShownPlayerName(const trelk::model::BattlePlayerInitTO& player,
                            const LocalisationRepository* texts);
