/*
 * Defines the protobuf support for league templates and leaderboard rewards, with a map of the
 * former and a vector of the latter.
 */
#include "gameconfig/meta_templates.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_MESSAGE(trelk::gameconfig::leagues::LeaderboardRewards);
PB_DEFINE_MESSAGE(trelk::gameconfig::leagues::LeagueTemplate);

PB_DEFINE_MAP(std::string, trelk::gameconfig::leagues::LeagueTemplate);
PB_DEFINE_VECTOR(trelk::gameconfig::leagues::LeaderboardRewards);
