/*
 * Applies damage, healing, bounces and obstacle destruction to the items a quad tree search finds.
 * The search hands an item to ApplyFoundItem, whose boolean answer goes back to it; the handlers
 * take their inputs from fields or a context filled beforehand, and some collect results in fields
 * to be read afterwards. Hero damage goes through HeroService, and the amount that service
 * returns, not the amount asked for, goes out as an event on the action queue. The predicates at
 * the end change nothing and only accept or reject an item.
 */
#include "simulation/collision_handlers.h"

#include "foundation/common/int_math.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

namespace {

// A position that was never set counts as the zero position, so distances can be taken without a
// null check.
LongPosition PositionOr0(const protobuf::Owned<LongPosition>& p) {
  return p ? *p : LongPosition::Zero();
}

// Borrowed from the repository factory, which keeps ownership. The service may be absent, so the
// handlers test this pointer before calling through it.
HeroService* HeroServiceOf(BattleProcessContext& context) {
  return context.repositoryFactory->heroService.get();
}

}  // namespace

// Finds the hero behind any collidable that has a heroTarget, not just hero collidables. The cast
// is unchecked, so the item must be an NGCollidable or null. Null comes back for a null item, for
// one without a target, or when the target itself yields no hero.
model::HeroTO* HeroOfTarget(common::NGQuadTreeItem* item, BattleProcessContext& context) {
  auto* c = static_cast<NGCollidable*>(item);
  return c != nullptr && c->heroTarget != nullptr ? c->heroTarget->GetHeroTO(context) : nullptr;
}

// ---------------------------------------------------------------- chain collisions

bool AllCollisionHandler::ApplyFoundItem(CollidableContext* context_, common::NGQuadTreeItem* item) {
  // Counted ahead of the null test, so the count covers each item handed in, whether or not it
  // reacts.
  ++handled_;
  CollidableContext& context = *context_;
  // The result is dropped so that one handled collision doesn't change the answer;
  // FirstCollisionHandler below is the variant that uses it.
  if (auto* c = static_cast<NGCollidable*>(item)) {
    (void)c->HandleCollision(context, *context.context->actionEvents);
  }
  return true;
}

bool FirstCollisionHandler::ApplyFoundItem(CollidableContext* context_,
                                           common::NGQuadTreeItem* item) {
  CollidableContext& context = *context_;
  auto* c = static_cast<NGCollidable*>(item);
  // Stays true until something reacts: the first item whose HandleCollision returns true turns the
  // answer to false. A null item counts as no reaction.
  return c == nullptr || !c->HandleCollision(context, *context.context->actionEvents);
}

// Call this before each search, because collidedHeroes grows as items are found and would
// otherwise still hold the previous heroes. An empty isValid_ accepts any hero collidable that has
// a heroTO.
void FirstXHeroCollisionHandler::Prepare(int32_t num_, IsValid isValid_) {
  num = num_;
  isValid = std::move(isValid_);
  collidedHeroes.clear();
}

bool FirstXHeroCollisionHandler::ApplyFoundItem(CollidableContext* context_,
                                                common::NGQuadTreeItem* item) {
  CollidableContext& context = *context_;
  auto* hero = CollidableAs<HeroNGCollidable>(item);
  if (hero != nullptr && hero->heroTO != nullptr && (!isValid || isValid(context, *hero->heroTO))) {
    collidedHeroes.push_back(hero->heroTO);
  }
  // With num 2, the first accepted hero gives 1 < 2, so true, and the second gives 2 < 2, so
  // false. The size is tested after the push, so even with num 0 a first matching hero is stored
  // before false is returned.
  return static_cast<int32_t>(collidedHeroes.size()) < num;
}

// ---------------------------------------------------------------- damage

AreaDamageCollisionContext::AreaDamageCollisionContext(int32_t mappedPlayerId_,
                                                       int32_t projectileDamage_,
                                                       BattleProcessContext& processContext_)
    : mappedPlayerId(mappedPlayerId_),
      projectileDamage(projectileDamage_),
      actionEvents(processContext_.actionEvents),
      battleModelHelper(processContext_.repositoryFactory->battleModelHelper.get()),
      mapTemplate(processContext_.tickConstants->mapTemplate),
      heroService(HeroServiceOf(processContext_)),
      teams(&processContext_.progress->teams),
      processContext(&processContext_) {}

// Gives each enemy hero the same projectileDamage, with no falloff by distance. Items without a
// hero and heroes of the shooter's team are passed over, and the answer is true in every case so
// that one hit doesn't end the pass.
bool AreaDamageCollisionHandler::ApplyFoundItem(AreaDamageCollisionContext* c_,
                                                common::NGQuadTreeItem* item) {
  AreaDamageCollisionContext& c = *c_;
  if (static_cast<NGCollidable*>(item) == nullptr) return true;
  model::HeroTO* hero = HeroOfTarget(item, *c.processContext);
  if (hero == nullptr ||
      BattleModelHelper::ArePlayersOnSameTeam(*c.teams, hero->mappedPlayerId, c.mappedPlayerId)) {
    return true;
  }
  if (c.heroService == nullptr) return true;
  const int32_t dealt =
      c.heroService->DamageHero(*c.processContext, *hero, c.projectileDamage, c.mappedPlayerId);
  c.actionEvents->Enqueue<DamageHeroesEvent>(hero->heroId, dealt, true);
  return true;
}

SplashDamageCollisionContext::SplashDamageCollisionContext(
    int32_t mappedPlayerId_, model::ProjectileTO& projectile_,
    const gameconfig::ProjectileTemplate* projectileTemplate_, BattleProcessContext& processContext_)
    : mappedPlayerId(mappedPlayerId_),
      projectile(&projectile_),
      projectileTemplate(projectileTemplate_),
      actionEvents(processContext_.actionEvents),
      battleModelHelper(processContext_.repositoryFactory->battleModelHelper.get()),
      mapTemplate(processContext_.tickConstants->mapTemplate),
      heroService(HeroServiceOf(processContext_)),
      teams(&processContext_.progress->teams),
      processContext(&processContext_) {}

// Linear falloff from full damage at distance 0 to nothing at the radius. With damage 100, radius
// 2000 and distance 500 the result is 100 * 1500 / 2000 = 75. Multiplying before dividing matters:
// 1500 / 2000 alone would truncate to 0. The product is formed in 64 bits because damage times a
// distance can exceed 32.
int32_t SplashDamageCollisionHandler::SplashAmount(int32_t damage, int32_t damageRadius,
                                                   int64_t distance) {
  const int64_t scaled =
      common::WrapMul(int64_t{damage}, common::WrapSub(int64_t{damageRadius}, distance));
  const auto amount = static_cast<int32_t>(common::SafeDiv(scaled, int64_t{damageRadius}));
  // The result is never larger than the projectile's own damage.
  return amount > damage ? damage : amount;
}

bool SplashDamageCollisionHandler::ApplyFoundItem(SplashDamageCollisionContext* c_,
                                                  common::NGQuadTreeItem* item) {
  SplashDamageCollisionContext& c = *c_;
  model::HeroTO* hero = HeroOfTarget(item, *c.processContext);
  if (hero == nullptr ||
      BattleModelHelper::ArePlayersOnSameTeam(*c.teams, hero->mappedPlayerId, c.mappedPlayerId)) {
    return true;
  }
  if (c.heroService == nullptr) return true;
  // Measured between the stored positions of hero and projectile at the time of the call, so the
  // projectile's position must be up to date before the search starts.
  const int64_t d = (PositionOr0(hero->position) - PositionOr0(c.projectile->position)).Magnitude();
  const int32_t amount = SplashAmount(c.projectile->damage, c.projectile->damageRadius, d);
  const int32_t dealt = c.heroService->DamageHero(*c.processContext, *hero, amount, c.mappedPlayerId);
  c.actionEvents->Enqueue<DamageHeroesEvent>(hero->heroId, dealt, false);
  return true;
}

// Works like the area damage handler, but takes damage and ownerPlayerId from its own fields,
// which must be set before the search. The owner is also the player passed to DamageHero as the
// source of the hit.
bool BombermanBombItemCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                       common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  model::HeroTO* hero = HeroOfTarget(item, context);
  if (hero == nullptr || BattleModelHelper::ArePlayersOnSameTeam(
                             context.progress->teams, hero->mappedPlayerId, ownerPlayerId)) {
    return true;
  }
  HeroService* heroService = HeroServiceOf(context);
  if (heroService == nullptr) return true;
  const int32_t dealt = heroService->DamageHero(context, *hero, damage, ownerPlayerId);
  context.actionEvents->Enqueue<DamageHeroesEvent>(hero->heroId, dealt, true);
  return true;
}

// ---------------------------------------------------------------- roll and bounce

bool RollAndBounceCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                   common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  // CollideWithHero, CollideWithTower and Bounce use both pointers without a check, so this test
  // has to come first.
  if (spell == nullptr || spellOwnerTrelk == nullptr) return true;
  const int32_t tick = context.progress->tickNum;
  const int32_t owner = spell->Spell().mappedOwnerPlayerId;
  if (auto* heroItem = CollidableAs<HeroNGCollidable>(item)) {
    model::HeroTO* hero = heroItem->heroTO;
    if (hero == nullptr) return true;
    // Tested before ownership and team, so a hero still in its no-collision time answers false
    // even if it is the roller's own. With noCollisionUntilTick 50, tick 49 stops here and tick 50
    // goes on.
    if (hero->noCollisionUntilTick > tick) return false;
    if (hero->mappedPlayerId == owner ||
        BattleModelHelper::ArePlayersOnSameTeam(context.progress->teams, hero->mappedPlayerId,
                                                owner)) {
      return true;
    }
    CollideWithHero(context, *hero);
    // False also when CollideWithHero gave up early without a bounce; a tower hit below answers
    // true instead.
    return false;
  }
  if (auto* tower = CollidableAs<TowerNGCollidable>(item)) {
    CollideWithTower(context, *tower);
    return true;
  }
  return true;
}

void RollAndBounceCollisionHandler::CollideWithHero(BattleProcessContext& context,
                                                    model::HeroTO& hero) {
  model::TrelkTO* chain = context.LookupTrelkById(hero.belongsTOTrelkId);
  const std::optional<int32_t> damage =
      spell->DamageOnCollision(context.GetBattleConfigHandler().config.get());
  TrelkService* trelkService = context.repositoryFactory->trelkService.get();
  // Everything needed is checked before anything changes, so a spell without collision damage
  // neither affects the chain nor bounces off it.
  if (chain == nullptr || !damage || trelkService == nullptr) return;
  trelkService->CollideDizzyTrelk(context, *chain, true);
  // Touching any hero of the chain triggers the call above, but damage falls only on the chain's
  // own hero entry, and only while it isn't protected. If that entry has id 7, touching hero 9
  // costs no health yet still leads to the bounce.
  if (!trelkService->IsLeaderProtected(context, *chain) && chain->hero &&
      chain->hero->heroId == hero.heroId) {
    // The hit is the rolling chain's: its owner gets the credit.
    if (HeroService* heroService = HeroServiceOf(context)) {
      const int32_t dealt =
          heroService->DamageHero(context, hero, *damage, spellOwnerTrelk->mappedPlayerId);
      context.actionEvents->Enqueue<DamageHeroesEvent>(hero.heroId, dealt, true);
    }
  }
  // Reached whether or not damage was dealt: a protected leader still turns the roller around.
  Bounce(context);
}

void RollAndBounceCollisionHandler::CollideWithTower(BattleProcessContext& context,
                                                     TowerNGCollidable& tower) {
  const std::optional<int32_t> damage =
      spell->DamageOnCollision(context.GetBattleConfigHandler().config.get());
  model::HeroTO* hero = tower.GetHeroTO(context);
  // No damage value or no hero behind the tower means no bounce either. An absent hero service, by
  // contrast, only skips the damage.
  if (!damage || hero == nullptr) return;
  if (HeroService* heroService = HeroServiceOf(context)) {
    const int32_t dealt =
        heroService->DamageHero(context, *hero, *damage, spellOwnerTrelk->mappedPlayerId);
    context.actionEvents->Enqueue<DamageHeroesEvent>(hero->heroId, dealt, false);
  }
  Bounce(context);
}

// Turns the rolling chain around and records the bounce on the spell. The record is made even when
// there is no trelk service to do the turning.
void RollAndBounceCollisionHandler::Bounce(BattleProcessContext& context) {
  if (TrelkService* trelkService = context.repositoryFactory->trelkService.get()) {
    trelkService->TurnOppositeDirection(context, *spellOwnerTrelk);
  }
  // The tick passed on lies one bounce interval ahead: at tick 200 with an interval of 5 it is
  // 205.
  spell->AddBounce(common::WrapAdd(context.progress->tickNum, spell->BounceIntervalTicks()));
}

bool RollAndBounceAttackBlockingCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                                 common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  // The item goes to the helper as found, without a type test here. This call passes true as the
  // last argument, where the projectile handler below passes false.
  if (ObstacleHelper* helper = context.repositoryFactory->obstacleHelper.get()) {
    helper->MarkObstacleAndTileAsDestroyed(item, context, true);
  }
  return true;
}

bool ProjectileObstacleAndTileCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                               common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  if (ObstacleHelper* helper = context.repositoryFactory->obstacleHelper.get()) {
    helper->MarkObstacleAndTileAsDestroyed(item, context, false);
  }
  // Set for any item found, even when no helper exists to destroy it. This method never clears the
  // flag, so reset it before using the handler for another search.
  hasCollided = true;
  return true;
}

// ---------------------------------------------------------------- tiles

bool HealingTileCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                 common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  auto* heroItem = CollidableAs<HeroNGCollidable>(item);
  // The answer here means "healed": false for a non-hero or a hero of another team, true after a
  // heal. The poison and lightning handlers return true even for items they skip.
  if (heroItem == nullptr || heroItem->heroTO == nullptr) return false;
  model::HeroTO& hero = *heroItem->heroTO;
  if (!BattleModelHelper::ArePlayersOnSameTeam(context.progress->teams, tileMappedPlayerId,
                                               hero.mappedPlayerId)) {
    return false;
  }
  HeroService* heroService = HeroServiceOf(context);
  const int32_t healed =
      heroService != nullptr ? heroService->HealHeroByPercentage(context, hero, healingAmountPercentage)
                             : 0;
  // The event is queued even when nothing was healed; without a hero service it carries 0.
  context.actionEvents->Enqueue<HeroHealEvent>(-1, hero.heroId, healed, true);
  return true;
}

bool PoisonTileCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  auto* heroItem = CollidableAs<HeroNGCollidable>(item);
  if (heroItem == nullptr || heroItem->heroTO == nullptr) return true;
  model::HeroTO& hero = *heroItem->heroTO;
  // No team test comes before this, so the tile owner's side is hit as well. The list holds plain
  // pointers to heroes owned elsewhere, so read it while those heroes still exist.
  damagedHeroes.push_back(&hero);
  HeroService* heroService = HeroServiceOf(context);
  const int32_t dealt = heroService != nullptr
                            ? heroService->DamageHeroByPercentage(context, hero, damagePercent,
                                                                  model::kNoAttackerMappedPlayerId)
                            : 0;
  context.actionEvents->Enqueue<DamageHeroesEvent>(hero.heroId, dealt, false);
  return true;
}

bool LightningTileCollisionHandler::ApplyFoundItem(BattleProcessContext* context_,
                                                   common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *context_;
  auto* heroItem = CollidableAs<HeroNGCollidable>(item);
  if (heroItem == nullptr || heroItem->heroTO == nullptr) return true;
  model::HeroTO& hero = *heroItem->heroTO;
  if (BattleModelHelper::ArePlayersOnSameTeam(context.progress->teams, tileBelongsToMappedPlayerId,
                                              hero.mappedPlayerId)) {
    return true;
  }
  // Both lists keep the order in which entries were first seen and hold each id once. Heroes 4 and
  // 5 of trelk 9 leave two entries in damagedHeroes but a single 9 in trelks. The searches are
  // linear.
  bool known = false;
  for (const auto& [id, h] : damagedHeroes) known = known || id == hero.heroId;
  if (!known) damagedHeroes.emplace_back(hero.heroId, &hero);
  bool knownTrelk = false;
  for (int32_t t : trelks) knownTrelk = knownTrelk || t == hero.belongsTOTrelkId;
  if (!knownTrelk) trelks.push_back(hero.belongsTOTrelkId);
  HeroService* heroService = HeroServiceOf(context);
  // The amount is a percentage, worked out by the service, and kNoAttackerMappedPlayerId is passed
  // in place of a player, so the tile's owner isn't named as the source.
  const int32_t dealt = heroService != nullptr
                            ? heroService->DamageHeroByPercentage(context, hero, damagePercentage,
                                                                  model::kNoAttackerMappedPlayerId)
                            : 0;
  context.actionEvents->Enqueue<DamageHeroesEvent>(hero.heroId, dealt, false);
  return true;
}

// ---------------------------------------------------------------- predicates

bool FirstNonItemNGCollidablePredicate::IsElementValid(common::NGQuadTreeItem* item) {
  // Null is rejected explicitly, because the kind test alone would let it through as "not an
  // item".
  return item != nullptr && CollidableAs<ItemNGCollidable>(item) == nullptr;
}

bool FirstNonTileNGCollidablePredicate::IsElementValid(common::NGQuadTreeItem* item) {
  return item != nullptr && CollidableAs<DestructibleTileNGCollidable>(item) == nullptr;
}

// With a context, any collidable that leads to a hero qualifies and teams are compared. Without
// one, only hero collidables count and teams can't be looked up, so every other player is an
// enemy: for player 1, a hero of teammate 2 is rejected with a context and accepted without.
bool FirstEnemyHeroPredicate::IsElementValid(common::NGQuadTreeItem* item) {
  model::HeroTO* hero = nullptr;
  if (context != nullptr) {
    hero = HeroOfTarget(item, *context);
  } else if (auto* h = CollidableAs<HeroNGCollidable>(item)) {
    hero = h->heroTO;
  }
  if (hero == nullptr || hero->mappedPlayerId == mappedPlayerId) return false;
  return context == nullptr || !BattleModelHelper::ArePlayersOnSameTeam(
                                   context->progress->teams, mappedPlayerId, hero->mappedPlayerId);
}

}  // namespace trelk::simulation
