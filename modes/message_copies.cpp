// The copies, moves and destructors of the modes' bot and boss templates, compiled once
// here rather than in every unit that copies one.
#include "modes/bosses/boss_nodes.h"
#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"

namespace trelk::gameconfig::behaviours {
PB_DEFINE_SPECIAL_MEMBERS(TowersBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(AurexHuntBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(SurviveBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(ZombiesBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(KillLivesBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(DeathmatchBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(BossNinjaCatBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(BossSamsaBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(BossArcherBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(BossTavikBehaviourTemplate);
PB_DEFINE_SPECIAL_MEMBERS(ZombiesNPCBehaviourTemplate);
}  // namespace trelk::gameconfig::behaviours
