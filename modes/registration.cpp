/*
 * Fills a polymorphic registry with the boss brains, entering each kind as a config template and
 * as the state a battle keeps for it.
 */
#include "modes/registration.h"

#include "modes/bosses/boss_nodes.h"

namespace trelk::modes {

void RegisterModeBehaviours(protobuf::TrelkPolyRegistry& r) {
  namespace bt = gameconfig::behaviours;
  using gameconfig::BehaviourTemplate;
  using model::BehaviourTO;
  // The number is given once under each base, so 139 means a template or a state according to the
  // base.
  r.Register<bt::BossSamsaBehaviourTemplate, BehaviourTemplate>(139);
  r.Register<model::BossSamsaBehaviourTO, BehaviourTO>(139);
  r.Register<bt::BossNinjaCatBehaviourTemplate, BehaviourTemplate>(141);
  r.Register<model::BossNinjaCatBehaviourTO, BehaviourTO>(141);
  r.Register<bt::BossArcherBehaviourTemplate, BehaviourTemplate>(142);
  r.Register<model::BossArcherBehaviourTO, BehaviourTO>(142);
  r.Register<bt::BossTavikBehaviourTemplate, BehaviourTemplate>(143);
  r.Register<model::BossTavikBehaviourTO, BehaviourTO>(143);
}

}  // namespace trelk::modes
