// The scheduled action tests' suite and fixture, shared by the files that
// hold their tests (a suite has one fixture class).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "simulation/scheduled_actions.h"
#include "simulation/testing/battle_fixture.h"

namespace trelk::simulation {

struct Actions : ::testing::Test {
  void SetUp() override;
};

// Two chains (ids 1 and 2, heroes looked up by their ids) on the open map.
struct ActionFixture : testing::RulesFixture {
  ActionFixture();
  model::TrelkTO& Chain(int32_t id);
  model::HeroTO& Hero(int32_t id);
  int32_t HeroId(int32_t trelkId);
  // Files under the tick, then runs that tick's step.
  void RunAt(int32_t tick, protobuf::Poly<model::action::ScheduledActionTO> action);
};

template <class A>
protobuf::Poly<model::action::ScheduledActionTO> Make(std::function<void(A&)> fill = nullptr) {
  auto p = protobuf::Poly<model::action::ScheduledActionTO>::Make<A>();
  if (fill) fill(*p.template As<A>());
  return p;
}

}  // namespace trelk::simulation
