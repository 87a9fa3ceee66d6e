#pragma once

// The requirement and reward families that configuration templates hold. Their
// kinds, with the rules over the player's state, come with the player model.

#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "gameconfig/forward.h"

namespace trelk::gameconfig::requirements {

// A gate that the local player must pass; the base has no fields of its own.
class Requirement : public protobuf::PolyBase<Requirement> {
 public:
  PB_BASE_FIELDS()

  // Whether the local player meets the gate now. `templateId` is the hero that
  // a hero-level gate tests, or absent. A kind this client does not know is
  // never met.
  virtual bool IsValid(ClientContext& /*globalContext*/,
                       const std::optional<std::string>& /*templateId*/) const {
    return false;
  }

  // True when every element is met (true for an empty list); stops at the
  // first element that is not.
  static bool IsValid(const std::vector<protobuf::Poly<Requirement>>& requirements,
                      ClientContext& globalContext, const std::optional<std::string>& templateId) {
    for (const auto& r : requirements) {
      if (!r || !r->IsValid(globalContext, templateId)) return false;
    }
    return true;
  }
};

using UnknownRequirement = protobuf::UnknownPoly<Requirement>;
using RequirementFieldReader = protobuf::PolyFieldReader<Requirement>;

}  // namespace trelk::gameconfig::requirements

namespace trelk::gameconfig::rewards {

// Something granted with an achievement; the base has no fields of its own.
class Reward : public protobuf::PolyBase<Reward> {
 public:
  PB_BASE_FIELDS()

  // Applies the reward to the local player; a kind this client does not know
  // does nothing.
  virtual void ApplyReward(UserProfile& /*localPlayer*/,
                           PlayerCoreService& /*playerBasicService*/) const {}

  // Every reward of the list, in list order.
  static void ApplyRewards(const std::vector<protobuf::Poly<Reward>>& rewards,
                           UserProfile& localPlayer, PlayerCoreService& playerBasicService) {
    for (const auto& r : rewards) {
      if (r) r->ApplyReward(localPlayer, playerBasicService);
    }
  }
};

using UnknownReward = protobuf::UnknownPoly<Reward>;
using RewardFieldReader = protobuf::PolyFieldReader<Reward>;

}  // namespace trelk::gameconfig::rewards
