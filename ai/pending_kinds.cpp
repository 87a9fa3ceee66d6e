/*
 * Defines behaviour kinds and registers them from a single table, whose rows each tie a template
 * type to its node type and a number. The table is expanded once for the definitions and once
 * inside RegisterPendingBehaviours, so the two cannot drift apart. With no rows, both expansions
 * are empty and the registry is left unchanged.
 */
#include "ai/pending_kinds.h"

#include <string>

#include "foundation/protobuf/diagnostics.h"

// The closing static_assert lacks its semicolon so that the one written after the macro call
// completes it.
#define TRELK_PAIR(T, N, number)                                                                \
  TRELK_DEFINE_PENDING(trelk::gameconfig::behaviours::T);                                       \
  TRELK_DEFINE_PENDING(trelk::model::N);                                                        \
  std::unique_ptr<protobuf::IPolyMessage> trelk::gameconfig::behaviours::T::CreateBehaviourTO() \
      const {                                                                                   \
    return std::make_unique<trelk::model::N>();                                                 \
  }                                                                                             \
  static_assert(true, "")

#define TRELK_PENDING_TABLE(X)                                                         \

#define TRELK_DEFINE_ROW(T, N, number) TRELK_PAIR(T, N, number);
TRELK_PENDING_TABLE(TRELK_DEFINE_ROW)

namespace trelk::ai {

void RegisterPendingBehaviours(protobuf::TrelkPolyRegistry& r) {
// Template and node share one number, registered under different base types.
#define TRELK_REGISTER_ROW(T, N, number)                                        \
  r.Register<gameconfig::behaviours::T, gameconfig::BehaviourTemplate>(number); \
  r.Register<model::N, model::BehaviourTO>(number);
  TRELK_PENDING_TABLE(TRELK_REGISTER_ROW)
#undef TRELK_REGISTER_ROW
}

}  // namespace trelk::ai
