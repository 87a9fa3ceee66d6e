// The visitors of collision queries: handlers act on each object found and
// say whether the visit goes on; predicates pick the first acceptable object.
// Where a handler stops decides which objects are left unvisited, so the stop
// rules are part of the battle's result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/quad_tree.h"
#include "gameconfig/game_config.h"
#include "model/battle_state.h"
#include "simulation/battle_services.h"
#include "simulation/collision_world.h"

namespace trelk::simulation {

// ---------------------------------------------------------------- chain collisions
class GenericCollisionHandler : public common::NGQuadTreeItemHandler<CollidableContext*> {};

// Runs every touched object's collision; always goes on.
class AllCollisionHandler final : public GenericCollisionHandler {
 public:
  bool ApplyFoundItem(CollidableContext* context, common::NGQuadTreeItem* item) override;
  // Items handed over so far: unchanged across a visit, the visit ran no
  // collision and so changed nothing.
  uint64_t Handled() const { return handled_; }

 private:
  uint64_t handled_ = 0;
};

// Stops at the first touch handled as a collision.
class FirstCollisionHandler final : public GenericCollisionHandler {
 public:
  bool ApplyFoundItem(CollidableContext* context, common::NGQuadTreeItem* item) override;
};

class FirstXHeroCollisionHandler final : public GenericCollisionHandler {
 public:
  using IsValid = std::function<bool(CollidableContext&, model::HeroTO&)>;
  void Prepare(int32_t num_, IsValid isValid_);
  bool ApplyFoundItem(CollidableContext* context, common::NGQuadTreeItem* item) override;

  std::vector<model::HeroTO*> collidedHeroes;
  int32_t num = 0;
  IsValid isValid;
};

// ---------------------------------------------------------------- damage
class AreaDamageCollisionContext {
 public:
  AreaDamageCollisionContext(int32_t mappedPlayerId, int32_t projectileDamage,
                             BattleProcessContext& processContext);
  int32_t mappedPlayerId;
  int32_t projectileDamage;
  ActionEventQueue* actionEvents;
  BattleModelHelper* battleModelHelper;
  const gameconfig::MapTemplate* mapTemplate;
  HeroService* heroService;
  const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>* teams;
  BattleProcessContext* processContext;
};

// The same damage to every enemy hero and tower met; powerful.
class AreaDamageCollisionHandler final
    : public common::NGQuadTreeItemHandler<AreaDamageCollisionContext*> {
 public:
  bool ApplyFoundItem(AreaDamageCollisionContext* context, common::NGQuadTreeItem* item) override;
};

class SplashDamageCollisionContext {
 public:
  SplashDamageCollisionContext(int32_t mappedPlayerId, model::ProjectileTO& projectile,
                               const gameconfig::ProjectileTemplate* projectileTemplate,
                               BattleProcessContext& processContext);
  int32_t mappedPlayerId;
  model::ProjectileTO* projectile;
  const gameconfig::ProjectileTemplate* projectileTemplate;
  ActionEventQueue* actionEvents;
  BattleModelHelper* battleModelHelper;
  const gameconfig::MapTemplate* mapTemplate;
  HeroService* heroService;
  const protobuf::KeyedMap<int32_t, model::PlayerTeamTO>* teams;
  BattleProcessContext* processContext;
};

// Damage falling off with the distance from the projectile, unbounded below
// (a hero whose centre lies beyond the radius gets a negative amount).
class SplashDamageCollisionHandler final
    : public common::NGQuadTreeItemHandler<SplashDamageCollisionContext*> {
 public:
  static int32_t SplashAmount(int32_t damage, int32_t damageRadius, int64_t distance);
  bool ApplyFoundItem(SplashDamageCollisionContext* context, common::NGQuadTreeItem* item) override;
};

class BombermanBombItemCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  BombermanBombItemCollisionHandler(int32_t damage_, int32_t ownerPlayerId_)
      : damage(damage_), ownerPlayerId(ownerPlayerId_) {}
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;
  int32_t damage;
  int32_t ownerPlayerId;
};

// ---------------------------------------------------------------- roll and bounce
// The rolling spell as the bounce needs it; the spell kind (above the
// simulation) implements it.
class RollingSpell {
 public:
  virtual ~RollingSpell() = default;
  virtual const model::spells::SpellTO& Spell() const = 0;
  // The collision damage of the spell's stats at its level; none when those
  // stats are not the rolling kind's.
  virtual std::optional<int32_t> DamageOnCollision(const gameconfig::GameConfig* config) const = 0;
  virtual int32_t BounceIntervalTicks() const = 0;
  // One more bounce; the spell is available again at the given tick.
  virtual void AddBounce(int32_t nextTickToBecomeAvailable) = 0;
};

class RollAndBounceCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  void SetStates(RollingSpell& spell_, model::TrelkTO& spellOwnerTrelk_) {
    spell = &spell_;
    spellOwnerTrelk = &spellOwnerTrelk_;
  }
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;

  RollingSpell* spell = nullptr;
  model::TrelkTO* spellOwnerTrelk = nullptr;

 private:
  void CollideWithHero(BattleProcessContext& context, model::HeroTO& hero);
  void CollideWithTower(BattleProcessContext& context, TowerNGCollidable& tower);
  void Bounce(BattleProcessContext& context);
};

// Destroys everything destructible in the rolling box, indestructible or not.
class RollAndBounceAttackBlockingCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;
};

class ProjectileObstacleAndTileCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  void Reset() { hasCollided = false; }
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;
  bool hasCollided = false;
};

// ---------------------------------------------------------------- tiles
// Heals the owner's team; stops at the first item that is not such a hero.
class HealingTileCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  HealingTileCollisionHandler(int32_t healingAmountPercentage_, int32_t tileMappedPlayerId_)
      : healingAmountPercentage(healingAmountPercentage_), tileMappedPlayerId(tileMappedPlayerId_) {}
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;
  int32_t healingAmountPercentage;
  int32_t tileMappedPlayerId;
};

// Every hero of any team.
class PoisonTileCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  explicit PoisonTileCollisionHandler(int32_t damagePercent_) : damagePercent(damagePercent_) {
    damagedHeroes.reserve(10);
  }
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;
  int32_t damagePercent;
  std::vector<model::HeroTO*> damagedHeroes;
};

class LightningTileCollisionHandler final
    : public common::NGQuadTreeItemHandler<BattleProcessContext*> {
 public:
  LightningTileCollisionHandler(int32_t damagePercentage_, int32_t tileBelongsToMappedPlayerId_)
      : damagePercentage(damagePercentage_),
        tileBelongsToMappedPlayerId(tileBelongsToMappedPlayerId_) {}
  void Reset() {
    damagedHeroes.clear();
    trelks.clear();
  }
  bool ApplyFoundItem(BattleProcessContext* context, common::NGQuadTreeItem* item) override;
  int32_t damagePercentage;
  int32_t tileBelongsToMappedPlayerId;
  // Both in the order met.
  std::vector<std::pair<int32_t, model::HeroTO*>> damagedHeroes;
  std::vector<int32_t> trelks;
};

// ---------------------------------------------------------------- spell areas
class SpellAreaCollisionContext {
 public:
  BattleProcessContext* battleProcessContext = nullptr;
  std::optional<std::string> spellTemplate;
  int32_t heroId = 0;
  int32_t trelkId = 0;
  int32_t mappedPlayerId = 0;
  bool isSpellAreaDisplayed = false;
};

// Kept for the spells that mark an area; it acts on nothing.
class SpellAreaCollisionHandler final
    : public common::NGQuadTreeItemHandler<SpellAreaCollisionContext*> {
 public:
  bool ApplyFoundItem(SpellAreaCollisionContext*, common::NGQuadTreeItem*) override { return true; }
  const gameconfig::SpellTemplate* spellTemplate = nullptr;
};

// ---------------------------------------------------------------- predicates
class FirstCollidablePredicate final : public common::QuadTreePredicate<Collidable> {
 public:
  bool IsElementValid(common::QuadTreeItem<Collidable>* item) override { return item != nullptr; }
};

class FirstNGCollidablePredicate final : public common::NGQuadTreePredicate {
 public:
  bool IsElementValid(common::NGQuadTreeItem* item) override { return item != nullptr; }
};

// Items never block.
class FirstNonItemNGCollidablePredicate final : public common::NGQuadTreePredicate {
 public:
  bool IsElementValid(common::NGQuadTreeItem* item) override;
};

// Destructible tiles never block.
class FirstNonTileNGCollidablePredicate final : public common::NGQuadTreePredicate {
 public:
  bool IsElementValid(common::NGQuadTreeItem* item) override;
};

class FirstEnemyHeroPredicate final : public common::NGQuadTreePredicate {
 public:
  explicit FirstEnemyHeroPredicate(BattleModelHelper& battleModelHelper_)
      : battleModelHelper(&battleModelHelper_) {}
  void Reset(int32_t mappedPlayerId_, BattleProcessContext* context_) {
    mappedPlayerId = mappedPlayerId_;
    context = context_;
  }
  bool IsElementValid(common::NGQuadTreeItem* item) override;

  BattleModelHelper* battleModelHelper;
  int32_t mappedPlayerId = 0;
  BattleProcessContext* context = nullptr;
};

// The hero behind a hero or tower collidable; null for anything else.
model::HeroTO* HeroOfTarget(common::NGQuadTreeItem* item, BattleProcessContext& context);

}  // namespace trelk::simulation
