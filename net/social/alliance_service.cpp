/*
 * Answers who belongs to an alliance and who may edit it from the player record alone, and
 * flattens an alliance into a search row. The checks stack: both edit checks go through
 * IsPlayerInAnyAlliance, so the rule about pending joins is decided in one place. Nothing here
 * changes a profile or keeps state.
 */
#include "net/social/alliance_service.h"

using trelk::game::model::AllianceRole;
using trelk::game::model::AllianceSearchInfo;
using trelk::game::model::AllianceTO;
using trelk::game::model::PlayerTO;

namespace {

bool IsEditorRole(AllianceRole role) { return role == AllianceRole::Owner || role == AllianceRole::Lord; }

}  // namespace

bool AllianceService::IsPlayerInAnyAlliance(const PlayerTO& player) const {
  if (player.playerAlliance.get() == nullptr) return false;
  // Without core info no pending request can be seen, so the alliance record alone makes the
  // answer true.
  return player.coreInfo.get() == nullptr || !player.coreInfo->pendingJoinAllianceNotificationId.has_value();
}

bool AllianceService::IsPlayerInAlliance(const PlayerTO& player, const std::string& allianceId) const {
  return IsPlayerInAnyAlliance(player) && player.coreInfo.get() != nullptr && player.coreInfo->allianceId == allianceId;
}

bool AllianceService::CanEditAlliance(const UserProfile& profile, const std::string& allianceId) const {
  const PlayerTO* player = profile.player.get();
  // IsPlayerInAlliance has already proved coreInfo non-null, so it must stay ahead of the role.
  return player != nullptr && IsPlayerInAlliance(*player, allianceId) && IsEditorRole(player->coreInfo->allianceRole);
}

bool AllianceService::CanEditAlliance(const UserProfile& profile) const {
  const PlayerTO* player = profile.player.get();
  // The membership check can pass without core info, hence the separate test before the role is
  // read.
  return player != nullptr && IsPlayerInAnyAlliance(*player) && player->coreInfo.get() != nullptr &&
         IsEditorRole(player->coreInfo->allianceRole);
}

AllianceSearchInfo AllianceService::CreateAllianceInfo(const AllianceTO& alliance) const {
  AllianceSearchInfo info;
  info.id = alliance.id;
  // A missing part leaves its fields at their defaults; the id is copied regardless.
  if (const auto* core = alliance.coreInfo.get()) {
    info.name = core->name;
    info.description = core->description;
    info.leader = core->leader;
    info.location = core->location;
    info.allianceType = core->allianceType;
    info.badgeId = core->badgeId;
    info.requiredTrophies = core->requiredTrophies;
    info.totalTrophies = core->totalTrophies;
  }
  if (const auto* members = alliance.membersInfo.get()) info.numberOfMembers = static_cast<int32_t>(members->members.size());
  return info;
}
