// A two-player battle on the walled map as creation makes it: chains with
// heroes, towers, bases and destructible obstacles. The state validation
// tests' suite, shared by the files that hold its tests (a suite has one
// fixture class).
#pragma once

#include <gtest/gtest.h>

#include "model/battle_state.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

class CreatedBattle : public ::testing::Test {
 protected:
  CreatedBattle();
  ~CreatedBattle() override;
  model::BattleTO Create();

  NoLocalisation localisation;
  BattleRepositoryFactory factory;
};

}  // namespace trelk::simulation
