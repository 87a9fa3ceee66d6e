// Small messages and families used by the runtime's tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/protobuf/poly.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "foundation/testing/hex.h"

namespace rt_test {

using protobuf::Bytes;
using protobuf::KeyedMap;
using protobuf::Owned;
using protobuf::Poly;

using testing_hex::Hex;
using testing_hex::ToHex;

// The numbers have a gap between 1 and 5. The fixed underlying type lets a Kind hold any int32_t,
// including numbers without a name.
enum class Kind : int32_t { None = 0, Small = 1, Large = 5 };

// Serves as the value of AllKinds::items, where `id` is the key.
class Item : public protobuf::Message<Item> {
 public:
  std::optional<std::string> id;
  int32_t value = 0;
  PB_FIELDS(PB_FIELD(1, id), PB_FIELD(2, value))
};

// Besides being the plain nested message, it is the value of AllKinds::byA, which uses `a` as an
// integer key.
class Leaf : public protobuf::Message<Leaf> {
 public:
  int32_t a = 0;
  PB_FIELDS(PB_FIELD(1, a))
};

// A nested message held in place (InlineOwned) beside one on the heap.
class Point : public protobuf::Message<Point> {
 public:
  int64_t x = 0;
  int64_t y = 0;
  PB_FIELDS(PB_FIELD(1, x), PB_FIELD(2, y))
};
}  // namespace rt_test
// Has to stand before Placed, the first user of Owned<Point>: specializing a template after it was
// instantiated for the same type is ill-formed. The namespace is closed around it because a
// specialization must be declared in a namespace that encloses the primary template.
template <>
struct protobuf::InlineOwned<rt_test::Point> : std::true_type {};
namespace rt_test {
class Placed : public protobuf::Message<Placed> {
 public:
  Owned<Point> at;
  Owned<Leaf> leaf;
  // A vector may be declared with the still incomplete Placed as its element, so the type can nest
  // in itself without Owned.
  std::vector<Placed> children;
  PB_FIELDS(PB_FIELD(1, at), PB_FIELD(2, leaf), PB_FIELD(3, children))
};

// One field of every kind, declared defaults included.
class AllKinds : public protobuf::Message<AllKinds> {
 public:
  int32_t i32 = 0;
  int64_t i64 = 0;
  bool flag = false;
  float f = 0;
  Kind kind = Kind::None;
  std::optional<std::string> str;
  std::optional<Bytes> bytes;
  Owned<Leaf> leaf;
  std::vector<int32_t> ints;
  std::vector<std::string> strs;
  std::vector<Leaf> leaves;
  KeyedMap<std::string, Item> items;
  // This and the next two fields start from something other than zero, false or absent, so a test
  // can tell "equal to the declared default" from "equal to zero".
  int64_t bufferMS = 600000;
  bool enabled = true;
  std::optional<std::string> profile = std::string("default");
  std::vector<int64_t> longs;
  // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
  // generic code for repeated fields has to cope with it separately.
  std::vector<bool> bools;
  std::vector<Kind> kinds;
  KeyedMap<int32_t, Leaf> byA;

  PB_FIELDS(PB_FIELD(1, i32), PB_FIELD(2, i64), PB_FIELD(3, flag), PB_FIELD(4, f),
            PB_FIELD(5, kind), PB_FIELD(6, str), PB_FIELD(7, bytes), PB_FIELD(8, leaf),
            PB_FIELD(9, ints), PB_FIELD(10, strs), PB_FIELD(11, leaves), PB_MAP(12, items, id),
            PB_FIELD(13, bufferMS), PB_FIELD(14, enabled), PB_FIELD(15, profile),
            PB_FIELD(16, longs), PB_FIELD(17, bools), PB_FIELD(18, kinds), PB_MAP(19, byA, a))
};

// A message that can nest without end, for the depth limit.
class Node : public protobuf::Message<Node> {
 public:
  int32_t depth = 0;
  // Has to stay out of place: a Node cannot contain a Node directly, so InlineOwned must not be
  // specialized for it.
  Owned<Node> child;
  PB_FIELDS(PB_FIELD(1, depth), PB_FIELD(2, child))
};

// Families named like the client's, so that the type-number table applies.
class BattleEvent : public protobuf::PolyBase<BattleEvent> {
 public:
  int32_t tickNum = 0;
  // A repeated field in the base, so a family's shared part is tested with more than scalars. The
  // derived events number their own fields from 10.
  std::vector<int32_t> marks;
  PB_BASE_FIELDS(PB_FIELD(1, tickNum), PB_FIELD(2, marks))
};

class ChangeDirectionEvent
    : public protobuf::PolyMessage<ChangeDirectionEvent, BattleEvent> {
 public:
  int32_t direction = 0;
  PB_FIELDS(PB_FIELD(10, direction))
};

class ToggleTrelkMovementEvent
    : public protobuf::PolyMessage<ToggleTrelkMovementEvent, BattleEvent> {
 public:
  bool halted = false;
  std::optional<std::string> reason;
  PB_FIELDS(PB_FIELD(10, halted), PB_FIELD(11, reason))
};

// Never registered: writing it must fail.
class ReviveTrelkEvent : public protobuf::PolyMessage<ReviveTrelkEvent, BattleEvent> {
 public:
  PB_FIELDS()
};

using UnknownBattleEvent = protobuf::UnknownPoly<BattleEvent>;
using BattleEventFieldReader = protobuf::PolyFieldReader<BattleEvent>;

// Holds the family both as a single value and as a repeated one, so both forms of a polymorphic
// field are covered.
class BattleRecordedEvent : public protobuf::Message<BattleRecordedEvent> {
 public:
  Poly<BattleEvent> battleEvent;
  std::vector<Poly<BattleEvent>> more;
  PB_FIELDS(PB_FIELD(1, battleEvent), PB_FIELD(2, more))
};

// A family whose values nest, like behaviour trees and And/Or conditions.
class Requirement : public protobuf::PolyBase<Requirement> {
 public:
  std::optional<std::string> id;
  PB_BASE_FIELDS(PB_FIELD(1, id))
};
// Together with OrRequirement this makes the family recursive, through a single value here and
// through a list there. PlayerLevelGateRequirement is the leaf that ends a tree.
class NotRequirement : public protobuf::PolyMessage<NotRequirement, Requirement> {
 public:
  Poly<Requirement> requirement;
  PB_FIELDS(PB_FIELD(10, requirement))
};
class OrRequirement : public protobuf::PolyMessage<OrRequirement, Requirement> {
 public:
  std::vector<Poly<Requirement>> requirements;
  PB_FIELDS(PB_FIELD(10, requirements))
};
class PlayerLevelGateRequirement
    : public protobuf::PolyMessage<PlayerLevelGateRequirement, Requirement> {
 public:
  int32_t level = 0;
  PB_FIELDS(PB_FIELD(10, level))
};

// The base has no fields, so the derived rewards can number theirs from 1, unlike the other two
// families, which start at 10.
class Reward : public protobuf::PolyBase<Reward> {
 public:
  PB_BASE_FIELDS()
};
class CurrencyReward : public protobuf::PolyMessage<CurrencyReward, Reward> {
 public:
  int32_t amount = 0;
  PB_FIELDS(PB_FIELD(1, amount))
};
class GatchaReward : public protobuf::PolyMessage<GatchaReward, Reward> {
 public:
  std::optional<std::string> gatchaId;
  PB_FIELDS(PB_FIELD(1, gatchaId))
};

class RequirementHolder : public protobuf::Message<RequirementHolder> {
 public:
  // The key member `id` belongs to the base Requirement, so an entry has a key whatever its
  // concrete type is.
  KeyedMap<std::string, Poly<Requirement>> byId;
  Poly<Requirement> root;
  PB_FIELDS(PB_MAP(1, byId, id), PB_FIELD(2, root))
};

// Type numbers are given per family: 101 is OrRequirement among the requirements and
// CurrencyReward among the rewards. The events use 100 and 102, and ReviveTrelkEvent is left out
// on purpose.
inline void RegisterTestEvents(protobuf::TrelkPolyRegistry& r) {
  r.Register<ChangeDirectionEvent, BattleEvent>(100);
  r.Register<ToggleTrelkMovementEvent, BattleEvent>(102);
}
inline void RegisterTestRequirements(protobuf::TrelkPolyRegistry& r) {
  r.Register<OrRequirement, Requirement>(101);
  r.Register<NotRequirement, Requirement>(102);
  r.Register<PlayerLevelGateRequirement, Requirement>(103);
}
inline void RegisterTestRewards(protobuf::TrelkPolyRegistry& r) {
  r.Register<CurrencyReward, Reward>(101);
  r.Register<GatchaReward, Reward>(102);
}

// Only stores the three function pointers; none of the functions runs here. They must match the
// signature that takes a TrelkPolyRegistry reference.
inline protobuf::TrelkPolyGroups TestGroups() {
  protobuf::TrelkPolyGroups g;
  g.RegisterBattleEvents = &RegisterTestEvents;
  g.RegisterRewards = &RegisterTestRewards;
  g.RegisterRequirements = &RegisterTestRequirements;
  return g;
}

// Registers the test families once per process.
inline void EnsureTestRegistry() {
  static bool done = [] {
    // The registry object is destroyed when the lambda returns, so callers rely on what its
    // construction leaves behind, not on the object. The static guard also covers concurrent first
    // calls.
    protobuf::TrelkPolyRegistry reg(TestGroups());
    return true;
  }();
  (void)done;
}

}  // namespace rt_test

// The matching PB_DEFINE_ lines are spread over test_messages.cpp, test_event_messages.cpp and
// test_requirement_messages.cpp.
PB_EXTERN_MAP(int32_t, rt_test::Leaf);
PB_EXTERN_MAP(std::string, ::protobuf::Poly<rt_test::Requirement>);
PB_EXTERN_MAP(std::string, rt_test::Item);
PB_EXTERN_OWNED(rt_test::Leaf);
PB_EXTERN_OWNED(rt_test::Node);
PB_EXTERN_VECTOR(rt_test::Leaf);
PB_EXTERN_VECTOR(rt_test::Placed);

PB_EXTERN_POLY(rt_test::ChangeDirectionEvent);
PB_EXTERN_POLY(rt_test::CurrencyReward);
PB_EXTERN_POLY(rt_test::GatchaReward);
PB_EXTERN_POLY(rt_test::NotRequirement);
PB_EXTERN_POLY(rt_test::OrRequirement);
PB_EXTERN_POLY(rt_test::PlayerLevelGateRequirement);
PB_EXTERN_POLY(rt_test::ReviveTrelkEvent);
PB_EXTERN_POLY(rt_test::ToggleTrelkMovementEvent);
