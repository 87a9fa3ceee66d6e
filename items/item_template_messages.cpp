// The item templates' message operations, kept apart from the rules: defining a message's
// operations costs more compile memory than a rule.
#include "items/item_kinds.h"

#include "foundation/protobuf/operations.h"

PB_DEFINE_POLY(trelk::gameconfig::items::FreezeTemplateItem);
PB_DEFINE_POLY(trelk::gameconfig::items::SpellCoolDownReduceItem);
PB_DEFINE_POLY(trelk::gameconfig::items::BombermanBombItemTemplate);
PB_DEFINE_POLY(trelk::gameconfig::items::HealingItem);
PB_DEFINE_POLY(trelk::gameconfig::items::CoinLootItem);
PB_DEFINE_POLY(trelk::gameconfig::items::ShieldItem);
PB_DEFINE_POLY(trelk::gameconfig::items::MysteryBoxItem);
PB_DEFINE_POLY(trelk::gameconfig::items::BattleCoinItem);
