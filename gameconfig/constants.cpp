/*
 * Gives values to the four members that constants.h only declares. The float is a compile-time
 * constant, but the maps and strings are built at run time in the order written here, so static
 * initialisers in other source files must not rely on them.
 */
#include "gameconfig/constants.h"

namespace trelk::gameconfig {

using game::model::CurrencyRarity;
using game::model::LeaderboardChampion;

const float GameConfigConstants::SpawnHeroOutlineWidth = 0.05f;

const std::map<CurrencyRarity, std::string> GameConfigConstants::RarityColors{
    {CurrencyRarity::Common, "#FFFFFF"},
    {CurrencyRarity::Rare, "#15e9ff"},
    {CurrencyRarity::Epic, "#ff83fc"},
    {CurrencyRarity::Legendary, "#ffa300"},
};

// Since the map is const, operator[] is unavailable, and at() throws std::out_of_range for None;
// use find() where None can occur.
const std::map<LeaderboardChampion, std::string> GameConfigConstants::LeaderboardChampionSprites{
    {LeaderboardChampion::HallOfFameFirst, "TrophyIcon_1st"},
    {LeaderboardChampion::HallOfFameSecond, "TrophyIcon_2nd"},
    {LeaderboardChampion::HallOfFameThird, "TrophyIcon_3rd"},
    {LeaderboardChampion::LastLeagueSeasonFirst, "MedalIcon_1st"},
    {LeaderboardChampion::LastLeagueSeasonSecond, "MedalIcon_2nd"},
    {LeaderboardChampion::LastLeagueSeasonThird, "MedalIcon_3rd"},
};

// The slots share one colour but keep separate entries, so code can index by slot.
const std::array<std::string, 3> GameConfigConstants::ColorSpellsAreas{"#1AB8F3", "#1AB8F3",
                                                                        "#1AB8F3"};

}  // namespace trelk::gameconfig
