/*
 * Turns item templates into battle items and applies what each kind does to the chain that touches
 * it. A template makes a bare item, carrying at most a percentage, and the item's collision step
 * looks up the rest in the config through its templateId. Effects that last a while are applied at
 * once and paired with a scheduled action that ends them. Activation, trigger and end are free
 * functions that battle code reaches through the lifecycle object put into the factory, and they
 * keep the state entry, the collidable and the view events in step. A mystery box draws items and
 * runs them on the same chain.
 */
#include "items/item_kinds.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/progression_templates.h"
#include "gameconfig/spell_templates.h"
#include "model/battle_state.h"
#include "model/trelk.h"
#include "simulation/battle_model.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/effect_services.h"
#include "simulation/hero_service.h"
#include "simulation/item_creation.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"
#include "simulation/view_events.h"

namespace trelk::items {

using model::BattleProcessContext;
using model::items::ItemTO;

void RegisterItems(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::items;
  using namespace model::items;
  r.Register<FreezeTemplateItem, ItemTemplate>(101);
  r.Register<SpellCoolDownReduceItem, ItemTemplate>(102);
  r.Register<BombermanBombItemTemplate, ItemTemplate>(106);
  r.Register<HealingItem, ItemTemplate>(108);
  r.Register<CoinLootItem, ItemTemplate>(109);
  r.Register<ShieldItem, ItemTemplate>(110);
  r.Register<MysteryBoxItem, ItemTemplate>(111);
  r.Register<BattleCoinItem, ItemTemplate>(112);
  // The battle items take the numbers of their templates, kind for kind. The groups differ by base
  // type, so a new kind needs an entry in both.
  r.Register<FreezeItemTO, ItemTO>(101);
  r.Register<SpellCoolDownReduceItemTO, ItemTO>(102);
  r.Register<BombermanBombItemTO, ItemTO>(106);
  r.Register<HealingItemTO, ItemTO>(108);
  r.Register<CoinLootItemTO, ItemTO>(109);
  r.Register<ShieldItemTO, ItemTO>(110);
  r.Register<MysteryBoxItemTO, ItemTO>(111);
  r.Register<BattleCoinItemTO, ItemTO>(112);
}

namespace {

const gameconfig::GameConfig* Config(BattleProcessContext& context) {
  return context.GetBattleConfigHandler().config.get();
}

}  // namespace

void InitItemCollision(BattleProcessContext& context, ItemTO& item) {
  const gameconfig::GameConfig* config = Config(context);
  const gameconfig::ItemTemplate* t = config ? config->GetItemTemplate(item.templateId) : nullptr;
  // Without a template or a usable radius ngItemId stays unset, and EndItem then has no collidable
  // to destroy.
  if (!t || t->collisionRadius < 1) return;
  item.ngItemId = simulation::ItemNGCollidable::GetNGItemIdByItemId(item.id);
  context.nonMovableCollisionRepository->Add<simulation::ItemNGCollidable>(
      item.id, item.templateId, item.position ? *item.position : common::LongPosition(), t->collisionRadius);
}

void Activate(BattleProcessContext& context, ItemTO& item) {
  // The event gets its own clone, taken before the collidable and the kind's step, so it shows the
  // item as the caller set it up. Later changes to the item do not reach it.
  context.actionEvents->Enqueue<simulation::ItemActivatedEvent>(protobuf::Poly<ItemTO>(item.ClonePoly()));
  InitItemCollision(context, item);
  item.ActivateItem(context);
}

void TriggerItem(BattleProcessContext& context, ItemTO& item) {
  // Copied first, because the item may no longer exist once its action has run.
  const int32_t id = item.id;
  item.ApplyItemAction(context);
  // The action may have ended the item; end what is left under that id.
  if (auto* held = context.GetProgress().items.Find(id); held && held->get() == &item) {
    EndItem(context, item);
  } else {
    // Here the item must not be read any more, not even for its picker, so the event carries the
    // saved id and 0. The test above compares addresses only, which also tells this item from a
    // different one now held under the same id.
    context.actionEvents->Enqueue<simulation::RemoveItemEvent>(id, 0);
  }
}

void EndItem(BattleProcessContext& context, ItemTO& item) {
  // Everything needed from the item is read before Remove, since the reference may dangle
  // afterwards. The collidable goes first for the same reason: its id is kept in the item.
  const int32_t id = item.id;
  const int32_t picker = item.mappedPlayerIdWhoPickedItem;
  if (item.ngItemId) context.nonMovableCollisionRepository->DestroyItem(*item.ngItemId);
  // May destroy the item.
  context.GetProgress().items.Remove(id);
  context.actionEvents->Enqueue<simulation::RemoveItemEvent>(id, picker);
}

void BattleItemLifecycle::Activate(BattleProcessContext& context, ItemTO& item) {
  // The items:: qualifier is needed: a plain Activate would find this member and call itself
  // without end. The same holds for the two methods below.
  items::Activate(context, item);
}
void BattleItemLifecycle::TriggerItem(BattleProcessContext& context, ItemTO& item) {
  items::TriggerItem(context, item);
}
void BattleItemLifecycle::EndItem(BattleProcessContext& context, ItemTO& item) {
  items::EndItem(context, item);
}

void InstallItemRules(BattleRepositoryFactory& factory) {
  factory.itemLifecycle = std::make_unique<BattleItemLifecycle>();
}

}  // namespace trelk::items

// ---------------------------------------------------------------- templates
namespace trelk::gameconfig::items {

namespace {
// For kinds whose template hands no values to the item at creation.
template <class T>
std::unique_ptr<protobuf::IPolyMessage> New() {
  return std::make_unique<T>();
}
}  // namespace

std::unique_ptr<protobuf::IPolyMessage> FreezeTemplateItem::CreateItemTO(model::CreateItemContext&) const {
  return New<model::items::FreezeItemTO>();
}
std::unique_ptr<protobuf::IPolyMessage> SpellCoolDownReduceItem::CreateItemTO(
    model::CreateItemContext&) const {
  auto item = std::make_unique<model::items::SpellCoolDownReduceItemTO>();
  // The percentage travels with the item, so the pickup does not read it from the template again.
  // Kinds such as coins and shields look their numbers up at pickup instead.
  item->boostPercentage = boostPercentage;
  return item;
}
std::unique_ptr<protobuf::IPolyMessage> BombermanBombItemTemplate::CreateItemTO(
    model::CreateItemContext&) const {
  return New<model::items::BombermanBombItemTO>();
}
std::unique_ptr<protobuf::IPolyMessage> HealingItem::CreateItemTO(model::CreateItemContext&) const {
  auto item = std::make_unique<model::items::HealingItemTO>();
  item->amountPercentage = amountPercentage;
  return item;
}
std::unique_ptr<protobuf::IPolyMessage> CoinLootItem::CreateItemTO(model::CreateItemContext&) const {
  return New<model::items::CoinLootItemTO>();
}
std::unique_ptr<protobuf::IPolyMessage> ShieldItem::CreateItemTO(model::CreateItemContext&) const {
  return New<model::items::ShieldItemTO>();
}
std::unique_ptr<protobuf::IPolyMessage> MysteryBoxItem::CreateItemTO(model::CreateItemContext&) const {
  return New<model::items::MysteryBoxItemTO>();
}
std::unique_ptr<protobuf::IPolyMessage> BattleCoinItem::CreateItemTO(model::CreateItemContext&) const {
  return New<model::items::BattleCoinItemTO>();
}

}  // namespace trelk::gameconfig::items

// ---------------------------------------------------------------- items
namespace trelk::model::items {

using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using simulation::BattleHeroService;

namespace {

const gameconfig::GameConfig* Config(BattleProcessContext& context) {
  return context.GetBattleConfigHandler().config.get();
}

// Null when there is no config, when the lookup finds nothing, or when the template is of another
// kind than T. Callers treat all three alike and skip the effect.
template <class T>
const T* TemplateOf(BattleProcessContext& context, const std::optional<std::string>& id) {
  const gameconfig::GameConfig* config = Config(context);
  return config ? dynamic_cast<const T*>(config->GetItemTemplate(id)) : nullptr;
}

// Multiplies before dividing, since dividing first would lose small values: 10 percent of 33 is
// 330 / 100 = 3, not 0. The fraction is dropped.
int32_t Percent(int32_t value, int32_t percentage) { return WrapMul(value, percentage) / 100; }

int32_t Now(BattleProcessContext& context) { return context.GetProgress().tickNum; }

}  // namespace

void FreezeItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  const auto* t = TemplateOf<gameconfig::items::FreezeTemplateItem>(context, templateId);
  if (!t) return;
  // One end tick serves both the freeze and the action that lifts it. At tick 200 with
  // unfreezeTick 30 both get 230; if they differed, the chain's state and the scheduled action
  // would disagree.
  const int32_t until = WrapAdd(Now(context), t->unfreezeTick);
  action::FreezeActionTO::FreezeTrelk(context, chain, until);
  auto unfreeze = protobuf::Poly<action::ScheduledActionTO>::Make<action::FreezeActionTO>();
  unfreeze.As<action::FreezeActionTO>()->affectedTrelkId = chain.trelkId;
  simulation::battle_model_helper::ScheduleActionInProgress(context.GetProgress(), until,
                                                            std::move(unfreeze));
  // Only the visual effect needs a hero; the freeze above applies without one. Its length is
  // converted from ticks to milliseconds, so 30 ticks of 50 ms give 1500.
  if (chain.hero) {
    context.actionEvents->Enqueue<simulation::VFXPlayEvent>(
        "freeze-vfx", chain.hero->position ? *chain.hero->position : LongPosition(),
        WrapMul(t->unfreezeTick, context.tickConstants->tickIntervalMs), chain.hero->heroId, false,
        false, false);
  }
}

void SpellCoolDownReduceItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  // The base step records the picker. It comes before the early returns, so the removal event can
  // name the picker even when the effect is skipped.
  ItemTO::HandleItemCollision(context, chain);
  if (!chain.hero) return;
  const gameconfig::GameConfig* config = Config(context);
  const gameconfig::SpellTemplate* spell =
      config ? config->GetSpellTemplate(chain.hero->spellTemplateId) : nullptr;
  if (!spell) return;
  const int32_t cooldown = spell->GetActualCooldownTicks(Now(context), context.tickConstants->mapTemplate);
  // The cut is a share of the full cooldown, not of the time left. With a cooldown of 200 ticks, a
  // boost of 25 and the spell due at tick 500, it becomes due at 450. The result may lie before
  // the current tick.
  chain.hero->nextSpellAvailableTick =
      WrapSub(chain.hero->nextSpellAvailableTick, Percent(cooldown, boostPercentage));
}

void HealingItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  ItemTO::HandleItemCollision(context, chain);
  if (!chain.hero) return;
  HeroTO& hero = *chain.hero;
  // The share is taken from maximum health, not current health: 20 percent of 4000 is 800. The
  // event reports what HealHero returns rather than this amount.
  const int32_t amount = Percent(BattleHeroService::GetHeroMaxHealth(&hero), amountPercentage);
  const int32_t healed = BattleHeroService::HealHero(hero, amount);
  context.actionEvents->Enqueue<simulation::HeroHealEvent>(-1, hero.heroId, healed, true);
}

void ShieldItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  ItemTO::HandleItemCollision(context, chain);
  const auto* t = TemplateOf<gameconfig::items::ShieldItem>(context, templateId);
  if (!t) return;
  const int32_t end = WrapAdd(Now(context), t->durationTicks);
  // As with the freeze, the shield and its scheduled cancel share one end tick. The cancel names
  // the chain by id and so holds no pointer into the battle state.
  action::CancelTrelkShieldActionTO::SetTrelkShield(context, chain, end);
  auto cancel = protobuf::Poly<action::ScheduledActionTO>::Make<action::CancelTrelkShieldActionTO>();
  cancel.As<action::CancelTrelkShieldActionTO>()->affectedTrelkId = chain.trelkId;
  simulation::battle_model_helper::ScheduleActionInProgress(context.GetProgress(), end, std::move(cancel));
}

void CoinLootItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  ItemTO::HandleItemCollision(context, chain);
  const auto* t = TemplateOf<gameconfig::items::CoinLootItem>(context, templateId);
  if (!t) return;
  chain.IncrementMVPStat(MVPStat::Loot, t->amount);
  chain.lootCollected = WrapAdd(chain.lootCollected, t->amount);
  // The chain keeps its own loot even when no team is found; only the team score is then left out.
  if (BattleTeamProgressTO* team = context.GetProgress().GetTeamProgressByPlayer(chain.mappedPlayerId)) {
    team->battleTeamScore = WrapAdd(team->battleTeamScore, t->amount);
  }
}

void BattleCoinItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  ItemTO::HandleItemCollision(context, chain);
  const auto* t = TemplateOf<gameconfig::items::BattleCoinItem>(context, templateId);
  if (!t) return;
  // Counts for the chain alone; unlike loot, it adds nothing to the team score or the MVP stats.
  chain.battleCoins = WrapAdd(chain.battleCoins, t->amount);
}

// ---------------------------------------------------------------- bomb

void BombermanBombItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO&) {
  ApplyItemAction(context);
}

void BombermanBombItemTO::ActivateItem(BattleProcessContext& context) {
  const auto* t = TemplateOf<gameconfig::items::BombermanBombItemTemplate>(context, templateId);
  // With no template the trigger is still filed, for the current tick, and ApplyItemAction then
  // does nothing.
  const int32_t delay = t ? t->explodeDelayTicks : 0;
  auto trigger = protobuf::Poly<action::ScheduledActionTO>::Make<action::ScheduledItemTriggerActionTO>();
  trigger.As<action::ScheduledItemTriggerActionTO>()->itemId = id;
  // A trigger for a tick whose actions have run is taken up by the next step.
  simulation::battle_model_helper::ScheduleActionInProgress(
      context.GetProgress(), WrapAdd(Now(context), delay), std::move(trigger));
}

void BombermanBombItemTO::ApplyItemAction(BattleProcessContext& context) {
  if (const auto* t = TemplateOf<gameconfig::items::BombermanBombItemTemplate>(context, templateId)) {
    Explode(context, *t);
  }
}

// Centres the box by moving its corner back half a side. A bomb at (1000, 500) with length 300 and
// width 200 gives the corner (850, 400). Halves are whole numbers, so a length of 301 reaches 150
// back and 151 forward.
BoundingBoxTO BombermanBombItemTO::ExplosionBox(
    const gameconfig::items::BombermanBombItemTemplate& t) const {
  const LongPosition at = position ? *position : LongPosition();
  return BoundingBoxTO(at.x - t.explosionLength / 2, at.y - t.explosionWidth / 2, t.explosionLength,
                       t.explosionWidth);
}

void BombermanBombItemTO::Explode(BattleProcessContext& context,
                                  const gameconfig::items::BombermanBombItemTemplate& t) {
  // Leaves before the explosion event too, so the view shows no blast either.
  if (damage < 1) return;
  const BoundingBoxTO box = ExplosionBox(t);
  simulation::BombermanBombItemCollisionHandler handler(damage, ownerPlayerId);
  context.heroesCollisionRepository->ProcessCollisions<BattleProcessContext*>(box, handler, &context,
                                                                             false);
  if (t.canDestroyObstacles) {
    // A copy of the hits: destroying takes them out of the repository.
    const std::vector<common::NGQuadTreeItem*> hits =
        context.attackBlockingCollisionRepository->FindCollisions(box);
    simulation::BattleObstacleHelper::MarkObstacleAndTileAsDestroyed(hits, context);
  }
  // Sent whether or not the blast hit anything.
  context.actionEvents->Enqueue<simulation::BombermanBombItemExplosionEvent>(
      ownerPlayerId, position ? *position : LongPosition(), t.explosionLength, t.explosionWidth,
      t.explosionVFX, t.explosionVFXDurationMS, t.audioPlayerAsset, t.explosionShakeDurationMS);
}

// ---------------------------------------------------------------- mystery box

void MysteryBoxItemTO::HandleItemCollision(BattleProcessContext& context, TrelkTO& chain) {
  Open(context, chain, 1);
}

void MysteryBoxItemTO::Open(BattleProcessContext& context, TrelkTO& chain, int32_t depth) {
  ItemTO::HandleItemCollision(context, chain);
  // Depth starts at 1, so boxes at depths 1 to 4 draw items and one at depth 5 stops here.
  if (depth > kMaxNestedBoxes) return;
  const auto* t = TemplateOf<gameconfig::items::MysteryBoxItem>(context, templateId);
  if (!t) return;
  BattleOngoingTO& progress = context.GetProgress();
  simulation::RandomNumberGenerator& random = *context.repositoryFactory->randomNumberGenerator;
  const bool bad = random.GetInRangeWithRecord(progress, 0, 5) == 0;
  // A bad roll swaps one good item for a bad one. With numOfItems 3 that is two good and one bad;
  // with 0 the loop does not run, yet the bad item is still drawn.
  const int32_t n = bad ? WrapSub(t->numOfItems, 1) : t->numOfItems;
  // Copies: a drawn item may be another box of this template.
  const std::vector<std::string> good = t->itemIds;
  const std::vector<std::string> badIds = t->badItemIds;
  for (int32_t i = 0; i < n; ++i) {
    // The list does not shrink, so one id can come up several times. Each item is processed before
    // the next draw, so a nested box makes its own draws in between; reordering these calls
    // changes which draw decides what.
    if (auto index = random.GetPseudoRandomIndex(progress, good.size())) {
      PlaceAndProcessItem(context, chain, good[*index], depth);
    }
  }
  if (bad) {
    if (auto index = random.GetPseudoRandomIndex(progress, badIds.size())) {
      PlaceAndProcessItem(context, chain, badIds[*index], depth);
    }
  }
}

void MysteryBoxItemTO::PlaceAndProcessItem(BattleProcessContext& context, TrelkTO& chain,
                                           const std::string& itemId, int32_t depth) {
  const gameconfig::GameConfig* config = Config(context);
  const gameconfig::ItemTemplate* t = config ? config->GetItemTemplate(itemId) : nullptr;
  if (!t) return;
  simulation::ProcessCreateItemContext itemContext(context);
  // A bomb has to be laid in the battle to wait for its timer. Other kinds act on the chain right
  // here, and the local item is gone on return.
  const auto* bomb = dynamic_cast<const gameconfig::items::BombermanBombItemTemplate*>(t);
  if (!bomb) {
    protobuf::Poly<ItemTO> item = simulation::CreateSingleItem(*t, itemContext);
    if (!item) return;
    if (auto* box = item.As<MysteryBoxItemTO>()) {
      // Calls Open directly, because HandleItemCollision would start again at depth 1 and defeat
      // the nesting limit.
      box->Open(context, chain, WrapAdd(depth, 1));
    } else {
      item->HandleItemCollision(context, chain);
    }
    return;
  }
  if (!chain.hero) return;
  const HeroTO& hero = *chain.hero;
  const gameconfig::HeroLevelTemplate* level = config->GetHeroLevelTemplate(hero.templateId, hero.heroLevel);
  // Checked before the bomb is created, so that a missing level leaves no half-set bomb in the
  // battle state.
  if (!level) return;
  ItemTO* placed = simulation::CreateItemInProgress(*t, itemContext);
  auto* laid = dynamic_cast<BombermanBombItemTO*>(placed);
  if (!laid) return;
  laid->position = hero.position ? *hero.position : LongPosition();
  // Damage scales with the health of the hero's level, not with what the hero has left: a ratio of
  // 50 and a level health of 3000 give 1500.
  laid->damage = WrapMul(bomb->defaultHpDamageRatio, level->health) / 100;
  // Must come after position and damage are set: activation clones the item for the view and
  // places the collidable at its position.
  simulation::ActivateItem(context, *laid);
}

}  // namespace trelk::model::items
