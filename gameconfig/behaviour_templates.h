#pragma once

// The behaviour-tree templates of the configuration: the two family bases
// (nodes and conditions) and the named trees. The node kinds, with the runtime
// nodes they build, come with the behaviour-tree subsystem.

#include <memory>
#include <optional>
#include <string>

#include "foundation/protobuf/poly.h"

namespace trelk::gameconfig::behaviours {

// Every action, composite, decorator, boss brain and mode bot; no base fields.
class BehaviourTemplate : public protobuf::PolyBase<BehaviourTemplate> {
 public:
  PB_BASE_FIELDS()

  // The runtime node (a `trelk::model::BehaviourTO`) with its whole subtree,
  // owned by the caller; null for a kind this client does not know. Typed by
  // its message interface because the runtime family lives above this library.
  virtual std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const { return nullptr; }
};

// Every condition; no base fields.
class BehaviourConditionTemplate : public protobuf::PolyBase<BehaviourConditionTemplate> {
 public:
  PB_BASE_FIELDS()

  // The runtime condition (a `trelk::model::BehaviourConditionTO`), owned by
  // the caller; null for a kind this client does not know.
  virtual std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourConditionTO() const {
    return nullptr;
  }
};

using UnknownBehaviourTemplate = protobuf::UnknownPoly<BehaviourTemplate>;
using BehaviourTemplateFieldReader = protobuf::PolyFieldReader<BehaviourTemplate>;
using UnknownBehaviourConditionTemplate = protobuf::UnknownPoly<BehaviourConditionTemplate>;
using BehaviourConditionTemplateFieldReader =
    protobuf::PolyFieldReader<BehaviourConditionTemplate>;

// A named tree.
class PredefinedBehaviourTemplate : public protobuf::Message<PredefinedBehaviourTemplate> {
 public:
  std::optional<std::string> behaviourId;
  protobuf::Poly<BehaviourTemplate> behaviourTemplate;

  PB_FIELDS(PB_FIELD(1, behaviourId), PB_FIELD(2, behaviourTemplate))
};

}  // namespace trelk::gameconfig::behaviours

namespace trelk::gameconfig {
using behaviours::BehaviourConditionTemplate;
using behaviours::BehaviourTemplate;
using behaviours::PredefinedBehaviourTemplate;
}  // namespace trelk::gameconfig

PB_EXTERN_MAP(std::string, trelk::gameconfig::behaviours::PredefinedBehaviourTemplate);
