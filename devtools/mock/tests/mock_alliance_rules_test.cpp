// The alliance rules of the client against the offline backend: what the
// player founds, edits and leaves is what the card and the tab then show.

#include <gtest/gtest.h>

#include <string>

#include "devtools/mock/mock_player_file.h"
#include "devtools/mock/testing/mock_fixture.h"
#include "gameconfig/root_config.h"
#include "net/social/alliance_service.h"
#include "net/social/social_logic.h"
#include "player/player_services.h"

namespace {

using namespace trelk::game::model;
namespace tp = trelk::game::proto;
using trelk::mock::fixture::MockHarness;

// Runs the client's alliance logic against the mock service and reads the outcome back from the
// player in the client's profile. Founder holds one harness whose player can pay for an alliance,
// and its helpers build a new SocialLogicHandler per call over the same client context and
// service. Replies arrive in callbacks that write to locals by reference, so the checks count on
// the answer coming before the call returns. The long test goes through leaving, founding,
// reloading, editing and leaving again, and each stage needs the state the one before it left.
struct Founder {
  Founder() {
    h.config.root->allianceConfig->premiumCostOfCreatingAlliance = 500;
    h.NewPlayer();
    h.Player().coreInfo->currencies.Find("Premium")->amount = 600;
  }
  SocialLogicHandler Social() { return SocialLogicHandler(h.context.client, *h.service); }
  UserProfile& Profile() { return h.context.client.profile; }

  // Gives false both when the reply carries another status and when no reply comes at all. A
  // player without an alliance sends an empty id.
  bool Leave() {
    bool left = false;
    Social().LeaveAlliance(h.Player().coreInfo->allianceId.value_or(""), Profile(),
                           [&](const tp::RespLeaveAlliance& r) {
                             left = r.status == tp::EditAllianceMemberRespStatus::NoError;
                           });
    return left;
  }
  // The fatal assertions return from this helper only and not from the test that calls it, so the
  // caller still has to check that the player has an alliance before it reads one.
  void Found(const std::string& name, const std::string& description, const std::string& badge, int32_t trophies) {
    SocialLogicHandler::AllianceFields fields;
    fields.name = name;
    fields.description = description;
    fields.badgeId = badge;
    fields.requiredTrophies = trophies;
    bool answered = false;
    ASSERT_TRUE(Social().CreateAlliance(fields, Profile(), [&](const tp::RespCreateAlliance& r) {
      answered = r.status == tp::CreateAllianceStatus::Success;
    }));
    ASSERT_TRUE(answered);
  }

  MockHarness h;
  AllianceService alliances;
};

TEST(MockAllianceRules, AFoundedAllianceIsTheOnesOwnToEditAndToLeaveAlsoAfterARestart) {
  Founder f;
  // The new player stands in the mock alliance and leaves it first.
  ASSERT_TRUE(f.alliances.IsPlayerInAnyAlliance(f.h.Player()));
  ASSERT_TRUE(f.Leave());
  ASSERT_FALSE(f.alliances.IsPlayerInAnyAlliance(f.h.Player()));

  f.Found("Wolves", "We play every evening.", "Star_Blue_Profile", 50);
  const PlayerTO& p = f.h.Player();
  ASSERT_TRUE(p.playerAlliance);
  const AllianceCoreTO& core = *p.playerAlliance->coreInfo;
  EXPECT_EQ(core.name, "Wolves");
  EXPECT_EQ(core.description, "We play every evening.");
  EXPECT_EQ(core.badgeId, "Star_Blue_Profile");
  EXPECT_EQ(core.requiredTrophies, 50);
  // The founding cost is taken once from the starting amount: 600 - 500 = 100.
  EXPECT_EQ(p.coreInfo->currencies.Find("Premium")->amount, 100);
  // The card's info button offers the edit form to the owner, with the
  // cached members: the founder alone, so the owner may leave.
  const std::string shownId = p.playerAlliance->id.value_or("");
  EXPECT_TRUE(f.alliances.CanEditAlliance(f.Profile(), shownId));
  EXPECT_EQ(p.coreInfo->allianceRole, AllianceRole::Owner);
  ASSERT_TRUE(p.playerAlliance->membersInfo);
  ASSERT_EQ(p.playerAlliance->membersInfo->members.size(), 1u);
  EXPECT_EQ(p.playerAlliance->membersInfo->members[0].memberId, p.playerId);

  // What the next login reads back.
  MockPlayerLoad saved = MockPlayerFile(f.h.files).Load(0);
  ASSERT_EQ(saved.status, MockPlayerLoad::Status::Loaded);
  // The loaded player replaces the one in the profile, so the checks below ask for the player
  // again instead of going through p; shownId is a copy of its own and stays usable. The restarted
  // service took no part in the founding, so edit rights must hold for the player as it was read
  // from the file.
  f.Profile().player = std::move(*saved.player);
  f.h.RestartService();
  EXPECT_TRUE(f.alliances.CanEditAlliance(f.Profile(), shownId));
  EXPECT_EQ(f.h.Player().playerAlliance->coreInfo->name, "Wolves");

  bool updated = false;
  SocialLogicHandler::AllianceFields renamed;
  renamed.name = "Grey Wolves";
  renamed.description = "Every evening at eight.";
  renamed.badgeId = "Star_Green_Profile";
  renamed.requiredTrophies = 80;
  f.Social().UpdateAlliance(renamed, f.Profile(), [&](const tp::RespUpdateAlliance& r) {
    updated = r.status == tp::UpdateAllianceStatus::Success;
  });
  ASSERT_TRUE(updated);
  EXPECT_EQ(f.h.Player().playerAlliance->coreInfo->name, "Grey Wolves");
  EXPECT_EQ(f.h.Player().playerAlliance->coreInfo->badgeId, "Star_Green_Profile");
  EXPECT_TRUE(f.alliances.CanEditAlliance(f.Profile(), shownId)) << "an edit keeps the alliance the player's";

  ASSERT_TRUE(f.Leave());
  EXPECT_FALSE(f.alliances.IsPlayerInAnyAlliance(f.h.Player()));
}

TEST(MockAllianceRules, ANewPlayerMayFoundWithSomeBadgesOfTheContent) {
  MockHarness h;
  h.NewPlayer();
  // The vectors are compared element by element, so the order of the badges counts as well as
  // their names.
  const auto& unlocked = h.Player().additionalCollectibles->unlockedAllianceBadgeIconIds;
  EXPECT_EQ(unlocked, (std::vector<std::string>{"Star_Red_Profile", "Star_Blue_Profile", "Star_Green_Profile"}));
}

}  // namespace
