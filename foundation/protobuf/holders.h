// The containers that hold a message in other messages' fields, instantiated
// once in the message's own library. Without them every unit that copies,
// moves or destroys a holder (a configuration, a battle state) compiles the
// special members of the whole tree below it again.
//
// At global scope, after the message's header has declared it:
//   PB_EXTERN_VECTOR(trelk::model::HeroTO);          // std::vector<HeroTO>
//   PB_EXTERN_OWNED(trelk::model::HeroStatsTO);      // protobuf::Owned<HeroStatsTO>
//   PB_EXTERN_MAP(int32_t, trelk::model::PlayerTeamTO);
// and in the .cpp file that defines the message's operations:
//   PB_DEFINE_VECTOR(trelk::model::HeroTO);   ... and so on.
// A declaration without its definition fails to link. Optimised builds still
// inline the members where they pay.
#pragma once

#include <vector>

#include "foundation/protobuf/keyed_map.h"
#include "foundation/protobuf/values.h"

#define PB_EXTERN_VECTOR(M) extern template class std::vector<M>
#define PB_DEFINE_VECTOR(M) template class std::vector<M>
#define PB_EXTERN_OWNED(M) extern template class ::protobuf::Owned<M>
#define PB_DEFINE_OWNED(M) template class ::protobuf::Owned<M>
#define PB_EXTERN_MAP(K, V) extern template class ::protobuf::KeyedMap<K, V>
#define PB_DEFINE_MAP(K, V) template class ::protobuf::KeyedMap<K, V>
