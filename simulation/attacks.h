// How attacks are aimed and started: the attacking area of a hero, the
// strategy of its attack type, and the automatic attacks of towers and bases.
// An attack deals no damage itself: it casts the attacker's auto-attack spell
// at the target, or heals the attacker.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "simulation/battle_services.h"
#include "simulation/projectiles.h"

namespace trelk::simulation {

class AttackerService;

// Made once per tick for the automatic attacks; the applier overwrites the
// attacker and its chain for every attacker.
class AttackApproachContext {
 public:
  explicit AttackApproachContext(BattleProcessContext& processContext_)
      : processContext(&processContext_) {}
  BattleProcessContext* processContext;
  model::HeroTO* attacker = nullptr;
  model::TrelkTO* attackerTrelk = nullptr;
};

class AttackApproach : public common::NGQuadTreeItemHandler<AttackApproachContext*> {
 public:
  // True when the attack did not happen, so a visit may go on.
  virtual bool ApplyAttack(model::HeroTO& attacker, BattleProcessContext& context,
                           model::HeroTO* defender, model::TrelkTO* attackerTrelk,
                           const LongPosition* aim) = 0;
  // False only when no item of the heroes' world meeting `area` would make
  // a visit of it act, so the visit may be left out. Asked without effects.
  virtual bool MayActIn(const common::Rectangle& /*area*/, AttackApproachContext& /*context*/) {
    return true;
  }
  // Tick + 36 on the chain; one bullet fewer.
  static void UpdateAttackState(BattleProcessContext& context, model::HeroTO& attacker,
                                model::TrelkTO* attackerTrelk);
};

class AttackRangeApproach final : public AttackApproach {
 public:
  bool ApplyAttack(model::HeroTO& attacker, BattleProcessContext& context, model::HeroTO* defender,
                   model::TrelkTO* attackerTrelk, const LongPosition* aim) override;
  bool ApplyFoundItem(AttackApproachContext* context, common::NGQuadTreeItem* item) override;
  // It acts only on a defender.
  bool MayActIn(const common::Rectangle& area, AttackApproachContext& context) override;
  SpellCaster* spellCaster = nullptr;

 private:
  // Templates already reported as lacking an auto-attack spell: a tower asks
  // every tick, the fault is logged once a battle. Only compared, never read.
  std::vector<const gameconfig::HeroTemplate*> reportedWithoutSpell_;
};

class AttackHealAllApproach final : public AttackApproach {
 public:
  bool ApplyAttack(model::HeroTO& attacker, BattleProcessContext& context, model::HeroTO* defender,
                   model::TrelkTO* attackerTrelk, const LongPosition* aim) override;
  bool ApplyFoundItem(AttackApproachContext* context, common::NGQuadTreeItem* item) override;
  // Up to the base health only; the event carries the full points.
  static void HealHero(BattleProcessContext& context, int32_t healerId, model::HeroTO& hero,
                       int32_t points);
};

class AttackApproachService {
 public:
  explicit AttackApproachService(BattleConfigHandler& battleConfigHandler);
  AttackApproach* GetAttackApproach(gameconfig::AttackType attackType) const;
  // Null for a hero without a known template.
  AttackApproach* GetAttackApproach(const model::HeroTO& hero) const;
  void SetSpellCaster(SpellCaster* caster);

  std::map<gameconfig::AttackType, std::unique_ptr<AttackApproach>> handlers;
  BattleConfigHandler* battleConfigHandler;
};

class AttackAreaGenerator {
 public:
  virtual ~AttackAreaGenerator() = default;
  // Null where the shape has no area for the hero's facing.
  virtual std::optional<model::BoundingBoxTO> GenerateAttackingBoundingBoxes(
      const model::HeroTO& hero) const = 0;
};

class AttackingAreaGenerator360 final : public AttackAreaGenerator {
 public:
  std::optional<model::BoundingBoxTO> GenerateAttackingBoundingBoxes(
      const model::HeroTO& hero) const override;
};
class AttackingAreaGeneratorFront180 final : public AttackAreaGenerator {
 public:
  std::optional<model::BoundingBoxTO> GenerateAttackingBoundingBoxes(
      const model::HeroTO& hero) const override;
};
class AttackingAreaGeneratorBack180 final : public AttackAreaGenerator {
 public:
  std::optional<model::BoundingBoxTO> GenerateAttackingBoundingBoxes(
      const model::HeroTO& hero) const override;
};
class AttackingAreaGeneratorSides final : public AttackAreaGenerator {
 public:
  std::optional<model::BoundingBoxTO> GenerateAttackingBoundingBoxes(
      const model::HeroTO& hero) const override;
};

class AttackingAreaService {
 public:
  explicit AttackingAreaService(BattleConfigHandler& battleConfigHandler);
  const AttackAreaGenerator* GetAttackAreaGenerator(gameconfig::AttackAngle angle) const;
  std::optional<model::BoundingBoxTO> GenerateAttackingAreas(const model::HeroTO& hero) const;

  std::map<gameconfig::AttackAngle, std::unique_ptr<AttackAreaGenerator>> handlers;
  BattleConfigHandler* battleConfigHandler;
};

class AttackApplier {
 public:
  virtual ~AttackApplier() = default;
  virtual void ApplyAttacker(model::HeroTO& hero, AttackApproachContext& context) = 0;
};

class AttackFightApplier final : public AttackApplier {
 public:
  AttackFightApplier(AttackingAreaService& attackingAreaService,
                     AttackApproachService& attackApproachService);
  // An attacker without a strategy or an area for its facing does not attack.
  void ApplyAttacker(model::HeroTO& hero, AttackApproachContext& context) override;

  AttackingAreaService* attackingAreaService;
  AttackApproachService* attackApproachService;
};

class AttackerService {
 public:
  // Bases in list order, then towers.
  void IterateAllAutoAttackers(AttackApplier& applier, AttackApproachContext& context);
  void IterateTowerOrBaseAttacks(int32_t tick, AttackApplier& applier,
                                 AttackApproachContext& context, std::vector<model::HeroTO>& towers);
  // An enemy hero or tower whose location is known, else null.
  static model::HeroTO* GetDefenderHeroTOFromCollidable(common::NGQuadTreeItem* item,
                                                        const model::HeroTO& attacker,
                                                        model::BattleOngoingTO& progress,
                                                        BattleProcessContext& context);
};

}  // namespace trelk::simulation
