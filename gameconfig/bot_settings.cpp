#include "gameconfig/bot_settings.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::WinStreakBotLevelInfo);
PB_DEFINE_MESSAGE(trelk::gameconfig::LeaderSelectionLevelScores);
PB_DEFINE_MESSAGE(trelk::gameconfig::LeaderSelectionRankMultipliers);
PB_DEFINE_MESSAGE(trelk::gameconfig::LeagueMaxBotStats);
PB_DEFINE_MESSAGE(trelk::gameconfig::BotsConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::EloSystemConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::CoopConfig);
PB_DEFINE_MESSAGE(trelk::gameconfig::BattleModeRotationConfig);
