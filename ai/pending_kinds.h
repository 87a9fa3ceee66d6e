// The behaviour kinds of the type table whose rules come with later
// subsystems (boss brains, mode bots). Each is
// registered under its number so that the table is complete, and keeps the
// fields it was read with as they came, writing them back unchanged; a node
// of such a kind succeeds without acting, as an unknown kind does.
#pragma once

#include <memory>

#include "ai/behaviour_runtime.h"
#include "foundation/protobuf/operations.h"
#include "foundation/protobuf/pending_kind.h"
#include "gameconfig/behaviour_templates.h"
#include "model/families.h"

#define TRELK_PENDING_TEMPLATE_CREATE \
  std::unique_ptr<protobuf::IPolyMessage> CreateBehaviourTO() const override;

namespace trelk::gameconfig::behaviours {
#define TRELK_T(Name) TRELK_PENDING_KIND(Name, BehaviourTemplate, TRELK_PENDING_TEMPLATE_CREATE);
#undef TRELK_T
}  // namespace trelk::gameconfig::behaviours

namespace trelk::model {
#define TRELK_N(Name) TRELK_PENDING_KIND(Name, BehaviourTO, );
#undef TRELK_N
}  // namespace trelk::model

namespace trelk::ai {
void RegisterPendingBehaviours(protobuf::TrelkPolyRegistry& r);
}  // namespace trelk::ai
