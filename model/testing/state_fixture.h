// Builders of fully populated battle states for tests and benchmarks. Every
// polymorphic value is of a kind no registry knows, so it reads back as the
// family's fallback and writes back the same bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/protobuf/poly.h"
#include "model/battle_state.h"
#include "model/recording.h"

namespace trelk::model::fixtures {

protobuf::Bytes KindBlock(int32_t seed);

template <class B>
protobuf::Poly<B> Unknown(int32_t typeNumber, int32_t seed) {
  return protobuf::Poly<B>(protobuf::UnknownPoly<B>(typeNumber, KindBlock(seed)));
}

HeroStatsTO FullStats(int32_t n);

BehaviourStateTO FullBehaviourState(int32_t n);

HeroTO FullHero(int32_t heroId, int32_t player);

TrelkTO FullTrelk(int32_t trelkId, int32_t player, int32_t turningPointCount);

BattlePlayerInitTO FullPlayer(int32_t mapped, int32_t team);

BattleResultTO FullResult();

struct ProgressShape {
  int32_t chains = 2;
  int32_t turningPointsPerChain = 3;
  int32_t towers = 2;
  int32_t bases = 1;
  int32_t projectiles = 2;
  int32_t items = 2;
  int32_t tiles = 2;
  int32_t draws = 3;
};

// Every field, list and map of the progress set; maps filled out of key order.
BattleOngoingTO FullProgress(const ProgressShape& shape = ProgressShape{});

BattleInitTO FullInit();

BattleTO FullBattle(const ProgressShape& shape = ProgressShape{});

// A mid-battle progress: 6 chains (each led by a hero, 4 more heroes each
// standing as towers and bases), 100 projectiles, 50 items and 50 tiles,
// 2,000 logged draws. As in a running battle, only the chains' heroes carry
// behaviour trees and only a few projectiles bounce on to further heroes.
BattleOngoingTO MidBattleProgress();

}  // namespace trelk::model::fixtures
