/*
 * Checks AllianceService on hand-built records, without a session or backend. Profile turns a
 * compact Member into a user profile, and the table test asks the same four questions of each one.
 * The second test covers the search row built from an alliance, including one with no details at
 * all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "net/social/alliance_service.h"

namespace {

using trelk::game::model::AllianceRole;
using trelk::game::model::AllianceTO;
using trelk::game::model::PlayerTO;

// The parts of a player that decide membership. The id and role are set even when hasAlliance is
// false, so a case can have an alliance id without the alliance record.
struct Member {
  bool hasAlliance;
  std::optional<std::string> allianceId;
  AllianceRole role;
  bool pendingJoin;
};

UserProfile Profile(const Member& m) {
  UserProfile profile;
  PlayerTO player;
  player.coreInfo = trelk::game::model::PlayerCoreTO{};
  player.coreInfo->allianceId = m.allianceId;
  player.coreInfo->allianceRole = m.role;
  // A pending request is marked by the presence of a notification id.
  if (m.pendingJoin) player.coreInfo->pendingJoinAllianceNotificationId = "join-1";
  if (m.hasAlliance) {
    AllianceTO alliance;
    alliance.id = m.allianceId;
    player.playerAlliance = alliance;
  }
  profile.player = player;
  return profile;
}

TEST(AllianceServiceTest, MembershipAndEditingFollowRecordPendingJoinAndRole) {
  // The expected answers stand in the order they are asked below: in any alliance, in A, may edit
  // A, may edit the own alliance.
  struct Case {
    Member member;
    bool inAny, inA, canEditA, canEditAny;
  };
  const Case cases[] = {
      {{true, "A", AllianceRole::Owner, false}, true, true, true, true},
      {{true, "A", AllianceRole::Lord, false}, true, true, true, true},
      {{true, "A", AllianceRole::Member, false}, true, true, false, false},
      // A pending join request counts as no alliance, record or not.
      {{true, "A", AllianceRole::Owner, true}, false, false, false, false},
      {{false, "A", AllianceRole::Owner, false}, false, false, false, false},
      // Another alliance's lord edits that one only.
      {{true, "B", AllianceRole::Lord, false}, true, false, false, true},
  };
  AllianceService service;
  for (const Case& c : cases) {
    UserProfile profile = Profile(c.member);
    EXPECT_EQ(service.IsPlayerInAnyAlliance(*profile.player), c.inAny);
    EXPECT_EQ(service.IsPlayerInAlliance(*profile.player, "A"), c.inA);
    EXPECT_EQ(service.CanEditAlliance(profile, "A"), c.canEditA);
    // Without an id the question is about the player's own alliance, which is why the lord of B
    // gets true here and false for A.
    EXPECT_EQ(service.CanEditAlliance(profile), c.canEditAny);
  }
  // The id comparison is exact.
  UserProfile cased = Profile({true, "a", AllianceRole::Owner, false});
  EXPECT_FALSE(service.IsPlayerInAlliance(*cased.player, "A"));
}

TEST(AllianceServiceTest, SearchRowTakesTheCoreAndCountsMembers) {
  AllianceTO alliance;
  alliance.id = "A";
  alliance.coreInfo = trelk::game::model::AllianceCoreTO{};
  // The markup in the name must come through unchanged.
  alliance.coreInfo->name = "Night <b>Owls</b>";
  alliance.coreInfo->totalTrophies = 1234;
  alliance.coreInfo->requiredTrophies = 50;
  alliance.coreInfo->badgeId = "badge3";
  alliance.membersInfo = trelk::game::model::AllianceMembersTO{};
  alliance.membersInfo->members.resize(3);
  const auto info = AllianceService().CreateAllianceInfo(alliance);
  EXPECT_EQ(info.id, "A");
  EXPECT_EQ(info.name, "Night <b>Owls</b>");
  EXPECT_EQ(info.totalTrophies, 1234);
  EXPECT_EQ(info.requiredTrophies, 50);
  EXPECT_EQ(info.badgeId, "badge3");
  EXPECT_EQ(info.numberOfMembers, 3);
  // An alliance with neither core nor member list must still give a row, with a count of 0.
  EXPECT_EQ(AllianceService().CreateAllianceInfo(AllianceTO{}).numberOfMembers, 0);
}

}  // namespace
