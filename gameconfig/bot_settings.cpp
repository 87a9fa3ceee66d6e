/*
 * Places the protobuf code of the bot, rating, cooperative-room and mode-rotation messages in one
 * source file, together with the map, owned and vector forms that the header announces with
 * matching extern lines.
 */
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

PB_DEFINE_MAP(int32_t, trelk::gameconfig::LeaderSelectionLevelScores);
PB_DEFINE_MAP(int32_t, trelk::gameconfig::LeaderSelectionRankMultipliers);
PB_DEFINE_MAP(std::string, trelk::gameconfig::LeagueMaxBotStats);
PB_DEFINE_OWNED(trelk::gameconfig::BattleModeRotationConfig);
PB_DEFINE_OWNED(trelk::gameconfig::BotsConfig);
PB_DEFINE_OWNED(trelk::gameconfig::CoopConfig);
PB_DEFINE_OWNED(trelk::gameconfig::EloSystemConfig);
// BotsConfig holds this type both as a single owned message and as a list, hence the two forms.
PB_DEFINE_OWNED(trelk::gameconfig::WinStreakBotLevelInfo);
PB_DEFINE_VECTOR(trelk::gameconfig::WinStreakBotLevelInfo);
