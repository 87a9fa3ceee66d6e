// The copies, moves and destructors of the battle state's deepest messages, compiled once
// here rather than in every unit that copies one.
#include "model/battle_state.h"
#include "model/families.h"
#include "model/hero.h"
#include "model/players.h"
#include "model/projectiles.h"
#include "model/recording.h"
#include "model/trelk.h"

namespace trelk::model {
PB_DEFINE_SPECIAL_MEMBERS(TrelkTO);
PB_DEFINE_SPECIAL_MEMBERS(HeroTO);
PB_DEFINE_SPECIAL_MEMBERS(BattleInitTO);
PB_DEFINE_SPECIAL_MEMBERS(BattleOngoingTO);
PB_DEFINE_SPECIAL_MEMBERS(ProjectileTO);
PB_DEFINE_SPECIAL_MEMBERS(BattlePlayerInitTO);
PB_DEFINE_SPECIAL_MEMBERS(BattleRecordingTO);
PB_DEFINE_SPECIAL_MEMBERS(BehaviourTO);
PB_DEFINE_SPECIAL_MEMBERS(ObstacleTO);
}  // namespace trelk::model

namespace trelk::model::items {
PB_DEFINE_SPECIAL_MEMBERS(ItemTO);
}  // namespace trelk::model::items

namespace trelk::model::tiles {
PB_DEFINE_SPECIAL_MEMBERS(TileTO);
}  // namespace trelk::model::tiles

namespace trelk::model::spells {
PB_DEFINE_SPECIAL_MEMBERS(SpellTO);
}  // namespace trelk::model::spells

namespace trelk::model::events {
PB_DEFINE_SPECIAL_MEMBERS(BattleEvent);
}  // namespace trelk::model::events

namespace trelk::model::effects {
PB_DEFINE_SPECIAL_MEMBERS(PeriodicEffect);
}  // namespace trelk::model::effects
