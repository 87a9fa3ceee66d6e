// The containers that hold a message in other messages' fields, instantiated
// once in the message's own library. Without them every unit that copies,
// moves or destroys a holder (a configuration, a battle state) compiles the
// special members of the whole tree below it again.
//
// At global scope, after the message's header has declared it:
//   PB_EXTERN_VECTOR(trelk::model::HeroTO);          // std::vector<HeroTO>
//   PB_EXTERN_OWNED(trelk::model::HeroStatsTO);      // protobuf::Owned<HeroStatsTO>
//   PB_EXTERN_MAP(int32_t, trelk::model::PlayerTeamTO);
//   PB_EXTERN_STABLE_LIST(trelk::model::TrelkTO);  // protobuf::StableList<TrelkTO>
// and in the .cpp file that defines the message's operations:
//   PB_DEFINE_VECTOR(trelk::model::HeroTO);   ... and so on.
// A declaration without its definition fails to link. Optimised builds still
// inline the members where they pay.
#pragma once

#include <vector>

#include "foundation/protobuf/keyed_map.h"
#include "foundation/protobuf/stable_list.h"
#include "foundation/protobuf/values.h"

// clang's optimised builds (the fuzz targets) do not emit the in-class
// members of an explicitly instantiated class for other units to call, so
// there the declarations stand aside and each unit instantiates what it uses.
#if defined(__clang__)
#define PB_EXTERN_VECTOR(M) static_assert(true, "")
#define PB_EXTERN_OWNED(M) static_assert(true, "")
#define PB_EXTERN_MAP(K, V) static_assert(true, "")
#define PB_EXTERN_STABLE_LIST(M) static_assert(true, "")
#else
// Of a vector only what its holders' copies, moves and destructors call:
// the whole class would cost its owner twice as much for members few use.
#define PB_EXTERN_VECTOR(M)                                        \
  extern template std::vector<M>::vector(const std::vector<M>&); \
  extern template std::vector<M>::vector::~vector();             \
  extern template std::vector<M>& std::vector<M>::operator=(const std::vector<M>&)
#define PB_EXTERN_OWNED(M) extern template class ::protobuf::Owned<M>
#define PB_EXTERN_MAP(K, V) extern template class ::protobuf::KeyedMap<K, V>
#define PB_EXTERN_STABLE_LIST(M) extern template class ::protobuf::StableList<M>
#endif
#define PB_DEFINE_VECTOR(M)                                 \
  template std::vector<M>::vector(const std::vector<M>&); \
  template std::vector<M>::vector::~vector();             \
  template std::vector<M>& std::vector<M>::operator=(const std::vector<M>&)
#define PB_DEFINE_OWNED(M) template class ::protobuf::Owned<M>
#define PB_DEFINE_MAP(K, V) template class ::protobuf::KeyedMap<K, V>
#define PB_DEFINE_STABLE_LIST(M) template class ::protobuf::StableList<M>
