// The list rules of the requirement and reward families, over kinds made here
// (the real kinds are the player model's).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameconfig/requirements_rewards.h"
#include "foundation/protobuf/operations.h"
#include "player/player_services.h"

namespace trelk::gameconfig {
namespace {

using requirements::Requirement;
using requirements::UnknownRequirement;
using rewards::Reward;
using rewards::UnknownReward;

// Only Answer counts here, so a test can tell how far a list was read. The counter is shared by
// the whole file and has to be set to 0 before each measured call.
int evaluations = 0;
std::vector<std::string> applied;

// A requirement whose verdict is simply its met field; it ignores the context and the id.
class Answer : public protobuf::PolyMessage<Answer, Requirement> {
 public:
  bool met = false;
  PB_FIELDS(PB_FIELD(1, met))

  bool IsValid(ClientContext&, const std::optional<std::string>&) const override {
    ++evaluations;
    return met;
  }
};
PB_DEFINE_LOCAL_POLY(Answer);

Answer Met(bool met) {
  Answer a;
  a.met = met;
  return a;
}

class Named : public protobuf::PolyMessage<Named, Reward> {
 public:
  std::optional<std::string> name;
  PB_FIELDS(PB_FIELD(1, name))

  void ApplyReward(UserProfile&, PlayerCoreService&) const override {
    // Rewards leave their name in the shared list instead of changing the player, which makes the
    // order of application visible. An absent name is recorded as an empty string.
    applied.push_back(name.value_or(""));
  }
};
PB_DEFINE_LOCAL_POLY(Named);

TEST(RequirementLists, EveryElementMustBeMetInOrder) {
  OfflineClientContext ctx;
  std::vector<protobuf::Poly<Requirement>> list;
  // An empty list counts as met, so something without requirements is open to everyone.
  EXPECT_TRUE(Requirement::IsValid(list, ctx, std::nullopt));  // empty list

  list = {Met(true), UnknownRequirement(106, {})};
  evaluations = 0;
  EXPECT_FALSE(Requirement::IsValid(list, ctx, std::nullopt));  // a kind not known: never met
  // The one evaluation is that of the met Answer; the unknown kind refuses without touching the
  // counter.
  EXPECT_EQ(evaluations, 1);

  list = {Met(false), Met(true)};
  evaluations = 0;
  EXPECT_FALSE(Requirement::IsValid(list, ctx, std::string("hero")));
  EXPECT_EQ(evaluations, 1);  // stops at the first that is not met

  list = {Met(true), Met(true)};
  EXPECT_TRUE(Requirement::IsValid(list, ctx, std::nullopt));
}

TEST(RewardLists, AppliedInListOrderUnknownKindsDoNothing) {
  UserProfile player;
  GameEventNotifier notifier;
  PlayerCoreService service(notifier);
  Named a;
  a.name = "a";
  Named b;
  b.name = "b";
  // The unknown kind stands between the two named rewards, so reaching b proves that it is skipped
  // and does not end the run.
  std::vector<protobuf::Poly<Reward>> list = {a, UnknownReward(103, {0x08, 0x01}), b};
  Reward::ApplyRewards(list, player, service);
  EXPECT_EQ(applied, (std::vector<std::string>{"a", "b"}));
  Reward::ApplyRewards({}, player, service);
  // The list is not cleared in between, so a size still at 2 shows that the empty call added
  // nothing.
  EXPECT_EQ(applied.size(), 2u);
}

}  // namespace
}  // namespace trelk::gameconfig
