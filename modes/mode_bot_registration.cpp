#include "modes/mode_bot_registration.h"

#include "modes/mode_bot_kill_lives.h"

namespace trelk::modes {

void RegisterModeBots(protobuf::TrelkPolyRegistry& r) {
  using gameconfig::BehaviourTemplate;
  using model::BehaviourTO;
  namespace bt = gameconfig::behaviours;
  r.Register<bt::KillLivesBehaviourTemplate, BehaviourTemplate>(150);
  r.Register<model::KillLivesBehaviourTO, BehaviourTO>(150);
}

}  // namespace trelk::modes
