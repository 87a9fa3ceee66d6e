/*
 * Appends the rows for battle, bot, new player and world map settings to the shared case table.
 * Each row pairs a filled fixture with the field numbers expected in its bytes; Plain serializes
 * the value at once and stores a closure that later reads it back, compares it and rewrites it.
 * The number lists are ordered expectations, so they follow the write order and leave out numbers
 * the message does not write.
 */
#include "gameconfig/tests/config_message_cases.h"

#include "gameconfig/testing/fixture_builder.h"

namespace trelk::gameconfig::message_cases {

void AddSettingsCases(std::vector<Case>& c) {
  using namespace trelk::gameconfig::fixtures;
  // Battle settings.
  c.push_back(Plain("TrelkCollisionConfig", FullTrelkCollision(), {1, 2, 3, 5, 6}));
  // A field equal to its default is not written, so a fixture has to give each listed field a
  // different value or its number will be missing from the sequence.
  c.push_back(Plain("BeginnerDamageTakenInfo", FullBeginnerDamage(), {1, 2}));
  c.push_back(Plain("BattleConfig", FullBattleConfig(),
                    {10, 14, 15, 17, 21, 22, 23, 24, 25, 26, 27, 29, 36, 39, 40, 41, 42, 43, 46,
                     47, 49, 53}));
  c.push_back(Plain("MaxPowerUpConfig", FullMaxPowerUp(), {1, 2}));
  // Bot settings.
  c.push_back(Plain("WinStreakBotLevelInfo", FullWinStreak(), {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Both arguments are non-zero on purpose: LevelScores(3, 0) would write field 1 only.
  c.push_back(Plain("LeaderSelectionLevelScores", LevelScores(1, 2), {1, 2}));
  c.push_back(Plain("LeaderSelectionRankMultipliers", RankMultiplier(1, 2), {1, 2}));
  c.push_back(Plain("LeagueMaxBotStats", FullLeagueMaxBotStats(), {1, 2, 3, 4, 5}));
  c.push_back(Plain("BotsConfig", FullBotsConfig(),
                    {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                     26}));
  // The defaults here are 40 and 400, not zero, so the fixture must avoid those two values for
  // both fields to appear.
  c.push_back(Plain("EloSystemConfig", FullElo(), {1, 2}));
  c.push_back(Plain("CoopConfig", FullCoop(), {1}));
  c.push_back(Plain("BattleModeRotationConfig", FullRotation(), {1}));
  // New player and tutorials.
  c.push_back(Plain("NewPlayCurrencyConfig", StartCurrency("Coins", 1), {1, 2}));
  c.push_back(Plain("InitPlayerConfig", FullInitPlayer(), {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}));
  c.push_back(Plain("TutorialConfig", FullTutorial(), {1, 2, 4, 5, 6, 7, 8}));
  c.push_back(Plain("GameTutorialConfig", FullGameTutorial(),
                    {1, 2, 3, 4, 5, 11, 15, 16, 31, 33, 60, 61, 63, 66, 70}));
  c.push_back(Plain("PlayerSettingsTO", FullPlayerSettings(), {2, 3, 4, 5}));
  c.push_back(Plain("RankReward", FullRankReward(), {1, 2, 3, 4}));
  // World map.
  c.push_back(Plain("WorldMapNode", FullWorldNode(),
                    {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 18, 20, 21, 22, 23, 24}));
  c.push_back(Plain("BattleSlotTemplate", FullBattleSlot(), {1, 3, 4, 5, 6, 7}));
}

}  // namespace trelk::gameconfig::message_cases
