// A reactor that ignores every request, for trees whose actions a test reads
// from the battle state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/common/long_position.h"
#include "model/battle_state.h"
#include "simulation/local_simulator.h"

namespace trelk::ai::testing {

class NullReActor final : public model::ReActor {
 public:
  void Start(model::BattleProcessContext&) override {}
  void ChangeDirection(model::TrelkTO&, model::Direction) override {}
  void UseSpell(int32_t, std::optional<std::string>, int32_t, int32_t,
                std::optional<common::LongPosition>) override {}
  void UseTrelkSpell(int32_t, std::optional<std::string>, int32_t, int32_t) override {}
  void BuyPowerUp(int32_t, int32_t, int32_t, int32_t) override {}
  void End(model::BattleProcessContext&) override {}
};

}  // namespace trelk::ai::testing
