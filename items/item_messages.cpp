// The battle items' message operations, kept apart from the rules: defining a message's
// operations costs more compile memory than a rule.
#include "items/item_kinds.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::model::items::FreezeItemTO);
PB_DEFINE_POLY(trelk::model::items::SpellCoolDownReduceItemTO);
PB_DEFINE_POLY(trelk::model::items::BombermanBombItemTO);
PB_DEFINE_POLY(trelk::model::items::HealingItemTO);
PB_DEFINE_POLY(trelk::model::items::CoinLootItemTO);
PB_DEFINE_POLY(trelk::model::items::ShieldItemTO);
PB_DEFINE_POLY(trelk::model::items::MysteryBoxItemTO);
PB_DEFINE_POLY(trelk::model::items::BattleCoinItemTO);
