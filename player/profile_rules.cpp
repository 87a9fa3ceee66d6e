/*
 * Decides what a player may enter and updates the profile after battles and icon wins. The profile
 * service answers from profile, heroes and templates: completed levels, league order, unlocked
 * slots. The player service builds on it, adding server time and the balance check to judge a
 * world map node, and combines both in the test for playing a slot. The services keep no player
 * data of their own here; callers pass in state and templates. Checks run in a fixed order and the
 * first failing one names the result, so moving a check changes which reason is reported.
 */
#include "player/profile_rules.h"

#include <algorithm>
#include <cctype>

#include "foundation/common/int_math.h"

using trelk::game::model::BattleModeProgressTO;
using trelk::game::model::PlayerCoreTO;
using trelk::game::model::PlayerHeroesTO;
using trelk::game::model::PlayerInfoTO;
using trelk::game::model::PlayerProfileTO;
using trelk::game::model::ResultType;
using trelk::game::model::SpecialIconInfo;
using trelk::game::model::WinStats;
using trelk::gameconfig::BattleModeType;
using trelk::gameconfig::WorldMapNode;

namespace {

// An empty string counts as absent, so a template field left empty sets no requirement.
bool Has(const std::optional<std::string>& s) { return s && !s->empty(); }

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool Blank(const std::string& s) {
  // True for an empty string too. The unsigned char parameter matters: std::isspace is undefined
  // for negative values, which bytes above 127 can give as plain char.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void CountResult(PlayerProfileTO& profile, ResultType result) {
  WinStats* stats = profile.winStats.Find(result);
  if (stats == nullptr) {
    WinStats fresh;
    fresh.resultType = result;
    // Set returns the record held in the map, so the increment below reaches the stored copy and
    // not the local one.
    stats = &profile.winStats.Set(result, fresh);
  }
  stats->amount = common::WrapAdd(stats->amount, 1);
}

constexpr int64_t kMsPerDay = 86'400'000;

// Unix milliseconds of midnight UTC of a "dd/MM/yyyy" day, exactly.
int64_t DateMs(const std::string& text) {
  const common::DateTime day = trelk::gameconfig::ScheduleDates::ParseDate(text);
  return (day.Ticks() - common::DateUtils::epoch.Ticks()) / common::DateTime::TicksPerMillisecond;
}

// 1 (Monday) to 7 (Sunday) of the UTC day holding `unixMs`.
int32_t WeekdayOf(int64_t unixMs) {
  int64_t days = unixMs / kMsPerDay;
  // Division truncates toward zero, so times before 1970 need a step down: -1 ms gives day 0,
  // corrected to -1, which comes out as 3, Wednesday.
  if (unixMs % kMsPerDay < 0) --days;
  int64_t fromMonday = (days + 3) % 7;  // 1970-01-01 was a Thursday
  // The remainder keeps the sign of the dividend. Day -4 gives -1, raised to 6, so the result is
  // 7, Sunday.
  if (fromMonday < 0) fromMonday += 7;
  return static_cast<int32_t>(fromMonday) + 1;
}

bool Listed(const std::vector<int32_t>& days, int32_t weekday) {
  return std::find(days.begin(), days.end(), weekday) != days.end();
}

}  // namespace

void PlayerProfileService::UpdateBattleModeProgress(PlayerProfileTO& profile,
                                                    BattleModeType battleMode, int32_t trophyChange,
                                                    ResultType resultType) const {
  // The mode's first battle creates its record. The trophies and results below go to totals shared
  // by all modes.
  if (!profile.battleModeProgress.Contains(battleMode)) {
    BattleModeProgressTO progress;
    progress.battleMode = battleMode;
    profile.battleModeProgress.Add(battleMode, progress);
  }
  // The sum is taken in 64 bits so that it cannot overflow before the clamp. A score of 10 with a
  // change of -25 ends at 0.
  const int64_t trophies = int64_t{profile.totalTrophyScore} + trophyChange;
  profile.totalTrophyScore =
      static_cast<int32_t>(std::clamp<int64_t>(trophies, 0, INT32_MAX));
  CountResult(profile, resultType);
  // An MVP result counts twice, once as itself and once as the plain result, so the Win and Lose
  // counts include the MVP ones.
  if (resultType == ResultType::WinMVP) CountResult(profile, ResultType::Win);
  if (resultType == ResultType::LoseMVP) CountResult(profile, ResultType::Lose);
}

bool PlayerProfileService::IsMapLevelCompleted(const PlayerProfileTO& profile,
                                               const std::optional<std::string>& mapLevelId) const {
  // Completing a level shows as its own id among the map tokens, the same list that unlock
  // requirements are checked against.
  return Has(mapLevelId) && Contains(profile.mapTokens, *mapLevelId);
}

bool PlayerProfileService::IsMapLevelUnlocked(
    const PlayerProfileTO& profile, const trelk::gameconfig::MapLevelTemplate* mapLevel) const {
  if (mapLevel == nullptr) return false;
  const std::vector<std::string>& required = mapLevel->requiredMapTokens;
  // A single blank entry means no requirement. With two or more entries even a blank one must be
  // held as a token.
  if (required.empty() || (required.size() == 1 && Blank(required.front()))) return true;
  return std::all_of(required.begin(), required.end(),
                     [&](const std::string& token) { return Contains(profile.mapTokens, token); });
}

bool PlayerProfileService::isDifficultyStageComplete(const std::vector<std::string>& mapLevelIds,
                                                     const PlayerProfileTO& profile) const {
  // std::all_of is true for an empty range; without this check a stage with no levels would count
  // as complete.
  if (mapLevelIds.empty()) return false;
  return std::all_of(mapLevelIds.begin(), mapLevelIds.end(),
                     [&](const std::string& id) { return IsMapLevelCompleted(profile, id); });
}

int32_t PlayerProfileService::GetHighestCompletedDifficulty(const WorldMapNode& node,
                                                            const PlayerProfileTO& profile) const {
  // Stages count in order: with the hard levels done but an easy one missing the result is still
  // 0.
  if (!isDifficultyStageComplete(node.easyMapLevels, profile)) return 0;
  if (!isDifficultyStageComplete(node.hardMapLevels, profile)) return 1;
  if (!isDifficultyStageComplete(node.hellMapLevels, profile)) return 2;
  return 3;
}

bool PlayerProfileService::IsLeagueHigher(const std::optional<std::string>& leagueId,
                                          const std::optional<std::string>& referenceLeagueId,
                                          const Leagues& leagues) const {
  // The comparison is strict: a league is not higher than itself, so callers that accept the
  // required league test equality themselves.
  if (!Has(leagueId) || leagueId == referenceLeagueId || !referenceLeagueId) return false;
  const auto* league = leagues.Find(*leagueId);
  const auto* reference = leagues.Find(*referenceLeagueId);
  if (league == nullptr || reference == nullptr) return false;
  // Rank comes from the trophy thresholds, so two leagues with equal thresholds are not higher
  // than each other.
  return reference->requiredTrophies < league->requiredTrophies;
}

BattleSlotAvailable PlayerProfileService::IsBattleSlotUnlocked(
    const PlayerHeroesTO& heroes, const std::optional<std::string>& battleSlotId,
    const SlotTemplates& slotTemplates, const PlayerProfileTO& profile,
    const Leagues& leagues) const {
  if (!Has(battleSlotId)) return BattleSlotAvailable::Error;
  const auto* slotTemplate = slotTemplates.Find(*battleSlotId);
  if (slotTemplate == nullptr) return BattleSlotAvailable::Error;
  // Meeting the league exactly is tested first because IsLeagueHigher is false for equal ids. A
  // player without a league stays locked.
  if (Has(slotTemplate->requiredLeague) && profile.currentLeague != slotTemplate->requiredLeague &&
      !IsLeagueHigher(profile.currentLeague, slotTemplate->requiredLeague, leagues)) {
    return BattleSlotAvailable::LockedByLeague;
  }
  if (heroes.unlockedHeroes.Count() < slotTemplate->requiredNumUnlockedHeroes) {
    return BattleSlotAvailable::LockedByHeroes;
  }
  const auto* slot = profile.battleSlots.Find(*battleSlotId);
  // A slot the profile has no record of has no node assigned, so it cannot duplicate one.
  if (slot == nullptr) return BattleSlotAvailable::Available;
  for (const auto& entry : profile.battleSlots) {
    if (entry.first == *battleSlotId) continue;
    const auto* otherTemplate = slotTemplates.Find(entry.first);
    if (otherTemplate == nullptr) continue;
    // The slot with the lower sort order keeps the node. If slots of order 1 and 2 both hold it,
    // the first stays available and the second is reported as the duplicate.
    if (otherTemplate->sortOrder < slotTemplate->sortOrder &&
        entry.second.worldMapNodeId == slot->worldMapNodeId) {
      return BattleSlotAvailable::DuplicateWorldMapNode;
    }
  }
  return BattleSlotAvailable::Available;
}

PlayerInfoTO PlayerProfileService::CreatePlayerInfoTO(const PlayerProfileTO& profile,
                                                      const std::optional<std::string>& playerId) const {
  PlayerInfoTO info;
  info.playerId = playerId;
  info.name = profile.playerName;
  info.portrait = profile.playerProfileIconId;
  info.trophyCount = profile.totalTrophyScore;
  info.level = profile.level;
  return info;
}

WorldMapNodeAvailable PlayerService::GetWorldMapNodeAvailabilityState(
    const std::optional<std::string>& worldMapNodeId, common::ClockTime& serverTime,
    const PlayerProfileTO& profile, PlayerCoreTO& core, const Nodes& nodes, const Leagues& leagues,
    bool needToCheckLeague) const {
  const WorldMapNode* node = worldMapNodeId ? nodes.Find(*worldMapNodeId) : nullptr;
  if (node == nullptr) return WorldMapNodeAvailable::Error;
  // Callers that pass false get the schedule and cost answer without the league lock.
  if (needToCheckLeague && Has(node->requiredLeague) &&
      profile.currentLeague != node->requiredLeague &&
      !playerProfileService_->IsLeagueHigher(profile.currentLeague, node->requiredLeague, leagues)) {
    return WorldMapNodeAvailable::LockedByLeague;
  }
  const int64_t now = serverTime.GetCurrentTimeLongMs();
  int64_t startMs = 0;
  // A date that cannot be parsed makes the node an Error instead of letting the exception escape.
  // The end is judged first, so a node past its end reports Ended before its start text is read.
  try {
    // The end date stands for its midnight UTC, so the node closes as that day begins.
    if (Has(node->endTime) && DateMs(*node->endTime) < now) return WorldMapNodeAvailable::Ended;
    if (Has(node->startTime)) startMs = DateMs(*node->startTime);
  } catch (const trelk::gameconfig::ScheduleFormatError&) {
    return WorldMapNodeAvailable::Error;
  }
  const int64_t prepareMs = node->prepareTimeMS;
  // A start date takes precedence: once one is set, the weekday list is not consulted, even after
  // the start has passed.
  if (Has(node->startTime)) {
    if (now < startMs) {
      // With a preparation time of 3,600,000 ms, a start exactly that far away is InPreparation,
      // and one millisecond further is NotYetStarted.
      return prepareMs >= 1 && startMs - now <= prepareMs ? WorldMapNodeAvailable::InPreparation
                                                         : WorldMapNodeAvailable::NotYetStarted;
    }
  } else if (!node->availableDaysOfWeek.empty() &&
             !Listed(node->availableDaysOfWeek, WeekdayOf(now))) {
    if (prepareMs <= 0) return WorldMapNodeAvailable::NotYetStarted;
    // Looks at the weekday at the end of the preparation time. With Saturday (6) listed and two
    // hours of preparation, Friday 23:00 UTC reaches Saturday 01:00 and gives InPreparation.
    return Listed(node->availableDaysOfWeek, WeekdayOf(now + prepareMs))
               ? WorldMapNodeAvailable::InPreparation
               : WorldMapNodeAvailable::NotYetStarted;
  }
  // Cost comes last, so InsufficientFunds tells the caller that the node is otherwise open.
  return playerCoreService_->CanPayAmount(core, node->cost)
             ? WorldMapNodeAvailable::Available
             : WorldMapNodeAvailable::InsufficientFunds;
}

bool PlayerService::CanPlayBattleSlot(common::ClockTime& serverTime,
                                      const trelk::game::model::BattleSlotTO& slot,
                                      const PlayerHeroesTO& heroes, const PlayerProfileTO& profile,
                                      PlayerCoreTO& core, const SlotTemplates& slotTemplates,
                                      const Nodes& nodes, const Leagues& leagues,
                                      const MapLevels& mapLevels) const {
  const WorldMapNode* node = slot.worldMapNodeId ? nodes.Find(*slot.worldMapNodeId) : nullptr;
  if (node == nullptr) return false;
  const auto* mapLevel =
      node->mapLevelTemplateId ? mapLevels.Find(*node->mapLevelTemplateId) : nullptr;
  if (mapLevel == nullptr) return false;
  // The slot's own locks and the duplicate rule come before the node's schedule and cost, and the
  // map tokens are checked last.
  if (playerProfileService_->IsBattleSlotUnlocked(heroes, slot.battleSlotId, slotTemplates, profile,
                                                  leagues) != BattleSlotAvailable::Available) {
    return false;
  }
  if (GetWorldMapNodeAvailabilityState(node->id, serverTime, profile, core, nodes, leagues, true) !=
      WorldMapNodeAvailable::Available) {
    return false;
  }
  return playerProfileService_->IsMapLevelUnlocked(profile, mapLevel);
}

std::optional<std::string> PlayerService::GetTimeLimitedWorldMapNode(
    const trelk::gameconfig::BattleSlotTemplate& slotTemplate, common::ClockTime& serverTime,
    const PlayerProfileTO& profile, PlayerCoreTO& core, const Nodes& nodes,
    const Leagues& leagues) const {
  // Template order is priority: the first fitting node wins, even one still in preparation ahead
  // of one already open.
  for (const std::string& nodeId : slotTemplate.timeLimitedWorldMapNodes) {
    switch (GetWorldMapNodeAvailabilityState(nodeId, serverTime, profile, core, nodes, leagues,
                                             false)) {
      case WorldMapNodeAvailable::Available:
      case WorldMapNodeAvailable::InPreparation:
      // Lack of funds does not hide the node; ended, not yet started and unknown ones are passed
      // over.
      case WorldMapNodeAvailable::InsufficientFunds:
        return nodeId;
      default:
        break;
    }
  }
  return std::nullopt;
}

void PlayerAdditionalInfoService::AddSpecialIcon(trelk::game::model::PlayerAdditionalInfoTO& info,
                                                 const SpecialIconInfo* icon) const {
  if (icon == nullptr) return;
  info.iconInfo = *icon;
  SpecialIconInfo& current = *info.iconInfo;
  SpecialIconInfo* stored = info.pastIcons.Find(icon->icon);
  // Must be read before the insertion below, which makes the pointer non-null.
  const bool firstWin = stored == nullptr;
  if (firstWin) stored = &info.pastIcons.Set(icon->icon, *icon);
  // An icon handed in with a count of 0 ends its first win at 1 in both records. Later wins raise
  // the stored count, while the current record keeps the count it was handed in with.
  stored->timesWon = common::WrapAdd(stored->timesWon, 1);
  // The first win stores the current record itself, so it shows the count.
  if (firstWin) current.timesWon = stored->timesWon;
}
