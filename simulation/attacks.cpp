/*
 * Resolves automatic attacks for bases and towers, from reloading bullets to spending one on a
 * strike. For each ready attacker, the hero template's attack angle selects a generator that
 * builds a bounding box, and its attack type selects an approach that acts on what the collision
 * repository finds there. One AttackApproachContext is shared across attackers and refilled for
 * each before the search starts. Approaches return true when they did nothing with an item and
 * false once they have acted. Effects reach the rest of the simulation through changed hero
 * records, cast spells and queued action events.
 */
#include "simulation/attacks.h"

#include <algorithm>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "simulation/collision_world.h"
#include "simulation/direction_service.h"
#include "simulation/hero_service.h"
#include "simulation/target_helper.h"

namespace trelk::simulation {

using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using gameconfig::AttackAngle;
using gameconfig::AttackType;
using model::BoundingBoxTO;
using model::Direction;
using model::HeroTO;

namespace {

// Null when the configuration is not loaded or the hero carries no template id, so callers test
// the result before using it.
const gameconfig::HeroTemplate* TemplateOf(const BattleConfigHandler& handler, const HeroTO& hero) {
  if (!handler.config || !hero.templateId) return nullptr;
  return handler.HeroById(hero.templateId);
}

const gameconfig::HeroTemplate* TemplateOf(BattleProcessContext& context, const HeroTO& hero) {
  return TemplateOf(context.GetBattleConfigHandler(), hero);
}

// A hero without a position is treated as standing at a default-constructed LongPosition, which
// spares the area and aiming code a null check.
LongPosition PositionOf(const HeroTO& hero) {
  return hero.position ? *hero.position : LongPosition();
}

// Accepts just the four straight directions; for any other facing the side generator yields no
// area.
bool IsHalfFacing(Direction d) {
  return d == Direction::E || d == Direction::S || d == Direction::W || d == Direction::N;
}

}  // namespace

// ---------------------------------------------------------------- approaches

void AttackApproach::UpdateAttackState(BattleProcessContext& context, HeroTO& attacker,
                                       model::TrelkTO* attackerTrelk) {
  // The attacker's trelk may be null, in which case there is no cooldown to record, yet the bullet
  // below is still spent. With a trelk, an attack at tick 100 sets the next available tick to 136.
  if (attackerTrelk) {
    attackerTrelk->nextAttackAvailableTick = WrapAdd(context.GetProgress().tickNum, 36);
  }
  attacker.numAvailableBullets = WrapSub(attacker.numAvailableBullets, 1);
}

// Performs one ranged or melee attack. An explicit aim position wins over a defender; with
// neither, the attack still happens but nobody is turned or aimed. A true result means no attack
// took place and no bullet was spent.
bool AttackRangeApproach::ApplyAttack(HeroTO& attacker, BattleProcessContext& context,
                                      HeroTO* defender, model::TrelkTO* attackerTrelk,
                                      const LongPosition* aim) {
  const gameconfig::HeroTemplate* t = TemplateOf(context, attacker);
  if (!t) return true;
  if (!t->autoAttackSpellId) {
    // Each template is reported once, remembered by its address, so a tower that tries again every
    // tick does not flood the log.
    if (std::find(reportedWithoutSpell_.begin(), reportedWithoutSpell_.end(), t) ==
        reportedWithoutSpell_.end()) {
      reportedWithoutSpell_.push_back(t);
      common::MWLogger::Error(0, "missing auto attack spell id from hero ", t->id.value_or(""));
    }
    return true;
  }
  // The config pointer can be used without a check because TemplateOf has just found a template
  // through it.
  const gameconfig::SpellTemplate* spellTemplate =
      context.GetBattleConfigHandler().config->GetSpellTemplate(t->autoAttackSpellId);
  // The spell is optional: with no caster or no spell template it stays null, and the attack still
  // queues its event, turns the attacker and uses a bullet. Hence the null test before each use of
  // it below.
  model::spells::SpellTO* spell =
      spellCaster && spellTemplate
          ? spellCaster->CastSpell(context, *spellTemplate, attacker, nullptr)
          : nullptr;
  std::optional<LongPosition> aimAt;
  if (aim) {
    aimAt = *aim;
    if (spell) spell->InitAimPosition(*aim, PositionOf(attacker));
  } else if (defender) {
    if (spell) spell->InitTargetHero(*defender);
    aimAt = PositionOf(*defender);
  }
  context.actionEvents->Enqueue<HeroAttackEvent>(attacker.heroId, t->id,
                                                 BattleHeroService::IsHeroInvisible(&attacker), 0,
                                                 t->autoAttackSpellId);
  if (aimAt) {
    // Facing is worked out after the target is settled, because it needs the final aim point; the
    // spell then receives the same direction as the attacker's turn.
    const Direction facing = PointHelper::FaceToTarget(context, attacker, *aimAt, 20);
    if (spell) spell->InitAimDirection(facing);
  }
  UpdateAttackState(context, attacker, attackerTrelk);
  return false;
}

// An item that is no valid enemy returns true without touching the attacker; otherwise the result
// of ApplyAttack is passed on.
bool AttackRangeApproach::ApplyFoundItem(AttackApproachContext* c, common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *c->processContext;
  HeroTO* defender = AttackerService::GetDefenderHeroTOFromCollidable(
      item, *c->attacker, context.GetProgress(), context);
  if (!defender) return true;
  return ApplyAttack(*c->attacker, context, defender, c->attackerTrelk, nullptr);
}

// Uses the same defender filter as ApplyFoundItem, and the two must stay in step: a stricter test
// here would suppress attacks that the visit would have made.
bool AttackRangeApproach::MayActIn(const common::Rectangle& area, AttackApproachContext& c) {
  BattleProcessContext& context = *c.processContext;
  model::BattleOngoingTO& progress = context.GetProgress();
  return context.heroesCollisionRepository->AnyQueryableItem([&](common::NGQuadTreeItem* item) {
    return common::RectangleIntersectsRectangle(item->bound, area) &&
           AttackerService::GetDefenderHeroTOFromCollidable(item, *c.attacker, progress, context) !=
               nullptr;
  });
}

bool AttackHealAllApproach::ApplyAttack(HeroTO& attacker, BattleProcessContext& context, HeroTO*,
                                        model::TrelkTO* attackerTrelk, const LongPosition*) {
  // The attacker heals itself by its attack power, or by 0 without stats. The bullet and cooldown
  // are spent even if it was already at full health.
  HealHero(context, attacker.heroId, attacker, attacker.stats ? attacker.stats->attackPower : 0);
  UpdateAttackState(context, attacker, attackerTrelk);
  return false;
}

// The found item is not examined; it merely triggers the heal. An attacker without a trelk does
// nothing.
bool AttackHealAllApproach::ApplyFoundItem(AttackApproachContext* c, common::NGQuadTreeItem*) {
  if (!c->attackerTrelk) return true;
  return ApplyAttack(*c->attacker, *c->processContext, nullptr, c->attackerTrelk, nullptr);
}

void AttackHealAllApproach::HealHero(BattleProcessContext& context, int32_t healerId, HeroTO& hero,
                                     int32_t points) {
  // Without stats there is no upper limit to heal towards, and at full health no event is queued.
  if (!hero.stats || hero.hp >= hero.stats->health) return;
  // The sum is formed in 64 bits so that it cannot overflow before being capped at full health.
  // With 90 of 100 hp and 25 points, 115 becomes 100.
  const int64_t healed = static_cast<int64_t>(hero.hp) + points;
  hero.hp = static_cast<int32_t>(std::min<int64_t>(healed, hero.stats->health));
  context.actionEvents->Enqueue<HeroHealEvent>(healerId, hero.heroId, points, true);
}

AttackApproachService::AttackApproachService(BattleConfigHandler& battleConfigHandler_)
    : battleConfigHandler(&battleConfigHandler_) {
  handlers[AttackType::MELEE] = std::make_unique<AttackRangeApproach>();
  handlers[AttackType::RANGED] = std::make_unique<AttackRangeApproach>();
  handlers[AttackType::HEAL_ALL] = std::make_unique<AttackHealAllApproach>();
}

// The service keeps ownership of the approach; the pointer is null for a type with no registered
// handler.
AttackApproach* AttackApproachService::GetAttackApproach(AttackType attackType) const {
  auto it = handlers.find(attackType);
  return it == handlers.end() ? nullptr : it->second.get();
}

AttackApproach* AttackApproachService::GetAttackApproach(const HeroTO& hero) const {
  const gameconfig::HeroTemplate* t = TemplateOf(*battleConfigHandler, hero);
  return t ? GetAttackApproach(t->attackType) : nullptr;
}

// Only range approaches cast spells, so the others are skipped. Passing null turns spells off
// while attacks carry on.
void AttackApproachService::SetSpellCaster(SpellCaster* caster) {
  for (auto& [type, approach] : handlers) {
    if (auto* range = dynamic_cast<AttackRangeApproach*>(approach.get()))
      range->spellCaster = caster;
  }
}

// ---------------------------------------------------------------- areas

std::optional<BoundingBoxTO> AttackingAreaGenerator360::GenerateAttackingBoundingBoxes(
    const HeroTO& hero) const {
  const int64_t r = BattleHeroService::GetHeroAttackRange(hero);
  const LongPosition p = PositionOf(hero);
  // A square centred on the hero, given as corner, width and height: range 10 at (50, 50) yields
  // corner (40, 40) and size 20 by 20.
  return BoundingBoxTO(WrapSub(p.x, r), WrapSub(p.y, r), WrapMul(r, 2), WrapMul(r, 2));
}

std::optional<BoundingBoxTO> AttackingAreaGeneratorFront180::GenerateAttackingBoundingBoxes(
    const HeroTO& hero) const {
  const int64_t r = BattleHeroService::GetHeroAttackRange(hero);
  const LongPosition p = PositionOf(hero);
  const int64_t r2 = WrapMul(r, 2);
  // The box is the half of the full square that the hero faces, with y growing towards north. For
  // range 10 at (50, 50), E gives corner (50, 40), size 10 by 20, and N gives corner (40, 50),
  // size 20 by 10. Other directions give no area.
  switch (hero.direction) {
    case Direction::E:
      return BoundingBoxTO(p.x, WrapSub(p.y, r), r, r2);
    case Direction::S:
      return BoundingBoxTO(WrapSub(p.x, r), WrapSub(p.y, r), r2, r);
    case Direction::W:
      return BoundingBoxTO(WrapSub(p.x, r), WrapSub(p.y, r), r, r2);
    case Direction::N:
      return BoundingBoxTO(WrapSub(p.x, r), p.y, r2, r);
    default:
      return std::nullopt;
  }
}

std::optional<BoundingBoxTO> AttackingAreaGeneratorBack180::GenerateAttackingBoundingBoxes(
    const HeroTO& hero) const {
  const int64_t r = BattleHeroService::GetHeroAttackRange(hero);
  const LongPosition p = PositionOf(hero);
  const int64_t r2 = WrapMul(r, 2);
  // Mirrors the front generator: each case holds the box the front one uses for the opposite
  // direction, so a change to one needs the matching change in the other.
  switch (hero.direction) {
    case Direction::E:
      return BoundingBoxTO(WrapSub(p.x, r), WrapSub(p.y, r), r, r2);
    case Direction::S:
      return BoundingBoxTO(WrapSub(p.x, r), p.y, r2, r);
    case Direction::W:
      return BoundingBoxTO(p.x, WrapSub(p.y, r), r, r2);
    case Direction::N:
      return BoundingBoxTO(WrapSub(p.x, r), WrapSub(p.y, r), r2, r);
    default:
      return std::nullopt;
  }
}

std::optional<BoundingBoxTO> AttackingAreaGeneratorSides::GenerateAttackingBoundingBoxes(
    const HeroTO& hero) const {
  if (!IsHalfFacing(hero.direction)) return std::nullopt;
  const int64_t r = BattleHeroService::GetHeroAttackRange(hero);
  // Reach is full across the facing and half along it, both ahead and behind. Range 10 at (50, 50)
  // facing E gives corner (45, 40), size 10 by 20. Integer division rounds an odd range down, so 5
  // gives a half of 2.
  const int64_t h = r / 2;
  const LongPosition p = PositionOf(hero);
  if (hero.direction == Direction::E || hero.direction == Direction::W) {
    return BoundingBoxTO(WrapSub(p.x, h), WrapSub(p.y, r), WrapMul(h, 2), WrapMul(r, 2));
  }
  return BoundingBoxTO(WrapSub(p.x, r), WrapSub(p.y, h), WrapMul(r, 2), WrapMul(h, 2));
}

AttackingAreaService::AttackingAreaService(BattleConfigHandler& battleConfigHandler_)
    : battleConfigHandler(&battleConfigHandler_) {
  handlers[AttackAngle::FULL_360] = std::make_unique<AttackingAreaGenerator360>();
  handlers[AttackAngle::SIDES] = std::make_unique<AttackingAreaGeneratorSides>();
  handlers[AttackAngle::FRONT_180] = std::make_unique<AttackingAreaGeneratorFront180>();
  handlers[AttackAngle::BACK] = std::make_unique<AttackingAreaGeneratorBack180>();
}

const AttackAreaGenerator* AttackingAreaService::GetAttackAreaGenerator(AttackAngle angle) const {
  auto it = handlers.find(angle);
  return it == handlers.end() ? nullptr : it->second.get();
}

// Empty when the template or generator is missing, or when the generator rejects the hero's
// direction.
std::optional<BoundingBoxTO> AttackingAreaService::GenerateAttackingAreas(
    const HeroTO& hero) const {
  const gameconfig::HeroTemplate* t = TemplateOf(*battleConfigHandler, hero);
  const AttackAreaGenerator* generator = t ? GetAttackAreaGenerator(t->attackAngle) : nullptr;
  return generator ? generator->GenerateAttackingBoundingBoxes(hero) : std::nullopt;
}

// ---------------------------------------------------------------- applier and attackers

AttackFightApplier::AttackFightApplier(AttackingAreaService& attackingAreaService_,
                                       AttackApproachService& attackApproachService_)
    : attackingAreaService(&attackingAreaService_),
      attackApproachService(&attackApproachService_) {}

void AttackFightApplier::ApplyAttacker(HeroTO& hero, AttackApproachContext& context) {
  BattleProcessContext& processContext = *context.processContext;
  const gameconfig::HeroTemplate* t = TemplateOf(processContext, hero);
  // Leaves before the context is touched, so an attacker that cannot fire costs no area or
  // collision work.
  if (hero.numAvailableBullets < 1 || !t || t->attackCooldownTicks < 1) return;
  // Both fields must be set before MayActIn and the collision pass, since the approaches read the
  // attacker and its trelk from this context. They still hold the previous attacker's values until
  // overwritten here.
  context.attacker = &hero;
  context.attackerTrelk = processContext.LookupTrelkById(hero.belongsTOTrelkId);
  // Services reading the same configuration find the same template: it is
  // looked up once.
  const BattleConfigHandler* handler = &processContext.GetBattleConfigHandler();
  std::optional<BoundingBoxTO> area;
  if (attackingAreaService->battleConfigHandler == handler) {
    const AttackAreaGenerator* generator =
        attackingAreaService->GetAttackAreaGenerator(t->attackAngle);
    if (generator != nullptr) area = generator->GenerateAttackingBoundingBoxes(hero);
  } else {
    area = attackingAreaService->GenerateAttackingAreas(hero);
  }
  // When the approach service holds a different configuration handler, it looks the hero up in its
  // own one instead of relying on the template found above.
  AttackApproach* approach = attackApproachService->battleConfigHandler == handler
                                 ? attackApproachService->GetAttackApproach(t->attackType)
                                 : attackApproachService->GetAttackApproach(hero);
  if (!area || !approach) return;
  // Most attackers have no enemy in range: a pass over the world's items
  // rules that out more cheaply than the tree's visit.
  if (!approach->MayActIn(area->toRectangle(), context)) return;
  // The approach itself is the visitor, and the context carries the attacker to its
  // ApplyFoundItem.
  processContext.heroesCollisionRepository->ProcessCollisions<AttackApproachContext*>(
      *area, *approach, &context, false);
}

// Bases are handled before towers, each in vector order, which fixes the order in which attackers
// act within a tick.
void AttackerService::IterateAllAutoAttackers(AttackApplier& applier,
                                              AttackApproachContext& context) {
  model::BattleOngoingTO& progress = context.processContext->GetProgress();
  IterateTowerOrBaseAttacks(progress.tickNum, applier, context, progress.bases);
  IterateTowerOrBaseAttacks(progress.tickNum, applier, context, progress.towers);
}

void AttackerService::IterateTowerOrBaseAttacks(int32_t tick, AttackApplier& applier,
                                                AttackApproachContext& context,
                                                std::vector<HeroTO>& towers) {
  for (size_t i = 0; i < towers.size(); ++i) {
    HeroTO& tower = towers[i];
    // The reload reads the stats; a record without them cannot reload.
    if (tower.hp <= 0 || !tower.stats) continue;
    // Reloading comes before the readiness test, so a bullet gained this tick counts at once, and
    // it continues while auto attack is held back.
    tower.IncreaseBullet(tick);
    // Fires at exactly 3 bullets. A shot leaves 2, so the tower then waits until reloading brings
    // it back to 3. The hold-off tick itself already allows an attack.
    if (tower.numAvailableBullets == 3 && tick >= tower.noAutoAttackUntilTick) {
      applier.ApplyAttacker(tower, context);
    }
  }
}

// Turns a collision item into an enemy the attacker may strike, or null. Heroes are reached
// directly through the collidable, while towers and bases are looked up by id in the progress.
HeroTO* AttackerService::GetDefenderHeroTOFromCollidable(common::NGQuadTreeItem* item,
                                                         const HeroTO& attacker,
                                                         model::BattleOngoingTO& progress,
                                                         BattleProcessContext& context) {
  HeroTO* candidate = nullptr;
  if (auto* hero = CollidableAs<HeroNGCollidable>(item)) {
    candidate = hero->heroTO;
  } else if (auto* tower = CollidableAs<TowerNGCollidable>(item)) {
    candidate = TrelkService::GetTowerById(tower->towerId, progress.bases, progress.towers);
  }
  // The null test must come first because the later ones read the candidate. Comparing player ids
  // rules out the attacker itself and its owner's other units; the team test rules out allies, and
  // an enemy whose location is not known is no target either.
  if (!candidate || candidate->mappedPlayerId == attacker.mappedPlayerId ||
      BattleModelHelper::ArePlayersOnSameTeam(progress.teams, attacker.mappedPlayerId,
                                              candidate->mappedPlayerId) ||
      !TargetHelper::LocationKnown(*candidate, context)) {
    return nullptr;
  }
  return candidate;
}

}  // namespace trelk::simulation
