/*
 * Runs three projectile spells and writes their descriptions and stat lines. The melee swing and
 * the gatling shot fire repeatedly: each keeps in its record the tick of its next shot and an
 * index that turns it, so a pooled record has to be reset before a new cast. The dizzy shot fires
 * once, on its first update, through a circle search that calls back into the record for the items
 * found. Its damage or freeze is scheduled for the tick of landing, while the other two hand their
 * projectiles to the projectile service.
 */
#include "spells/swing_and_shot_spells.h"

#include <algorithm>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/protobuf/operations.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/progression_templates.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "simulation/battle_services.h"
#include "simulation/hero_service.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/scheduled_actions.h"
#include "simulation/view_events.h"

namespace trelk::gameconfig::spells {

using model::spells::DizzyShotSpellTO;
using model::spells::GatlingShotSpellTO;
using model::spells::MeleeSwingProjectilesSpellTO;
using trelk::spells::FormatF1;
using trelk::spells::IntStat;
using trelk::spells::ResetAsNew;
using trelk::spells::StatsAt;

// ---------------------------------------------------------------- melee swing
std::unique_ptr<protobuf::IPolyMessage> MeleeSwingProjectilesSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition*) const {
  // The cast's aim is not stored here, unlike in the two kinds below; the volleys turn around
  // aimDirection, not towards an aim position.
  return std::make_unique<MeleeSwingProjectilesSpellTO>();
}

void MeleeSwingProjectilesSpellTemplate::ResetSpellTO(model::BattleProcessContext&,
                                                      const model::HeroTO&,
                                                      protobuf::IPolyMessage& record,
                                                      const common::LongPosition*) const {
  // As a new record: swinging around E until the cast's aim turns it.
  ResetAsNew(record, MeleeSwingProjectilesSpellTO());
}

std::string MeleeSwingProjectilesSpellTemplate::GetDescription(const GameConfig& config,
                                                               LocalisationRepository& localisation,
                                                               int32_t level) const {
  if (!StatsAt<MeleeSwingProjectilesSpellStats>(config, id, level)) return "";
  return trelk::spells::GetSpellDescription(localisation, id);
}

// ---------------------------------------------------------------- gatling shot
std::unique_ptr<protobuf::IPolyMessage> GatlingShotSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition* aim) const {
  return trelk::spells::NewAimedRecord<GatlingShotSpellTO>(aim);
}

void GatlingShotSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                            protobuf::IPolyMessage& record,
                                            const common::LongPosition* aim) const {
  // An absent aim must clear the previous cast's position too, or the shots would go to the old
  // place; starting from a fresh record takes care of both cases.
  trelk::spells::ResetAimedRecord<GatlingShotSpellTO>(record, aim);
}

std::string GatlingShotSpellTemplate::GetDescription(const GameConfig& config,
                                                     LocalisationRepository& localisation,
                                                     int32_t level) const {
  const auto* stats = StatsAt<GatlingShotSpellStats>(config, id, level);
  if (!stats) return "No stats for gatling shot spell";
  return trelk::spells::GetSpellDescription(localisation, id, {std::to_string(stats->damage)});
}

std::vector<SpellViewStat> GatlingShotSpellTemplate::GetStats(const GameConfig& config,
                                                              LocalisationRepository& localisation,
                                                              int32_t level) const {
  std::vector<SpellViewStat> lines{trelk::spells::GetCooldownStat(*this, config, localisation)};
  if (const auto* stats = StatsAt<GatlingShotSpellStats>(config, id, level)) {
    const auto* next = StatsAt<GatlingShotSpellStats>(config, id, level + 1);
    lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("Damage_SpellStat"),
                                                *stats, next, &GatlingShotSpellStats::damage));
  }
  // Counted from the template's own duration, not the level's, and listed even without level
  // stats: 60 ticks with an interval of 5 give 12 shots.
  lines.push_back(IntStat(localisation.GetTranslation("NumShots_SpellStat"),
                          common::SafeDiv(durationTicks, attackIntervalTicks), std::nullopt));
  return lines;
}

// ---------------------------------------------------------------- dizzy shot
std::unique_ptr<protobuf::IPolyMessage> DizzyShotSpellTemplate::CreateSpellTO(
    model::BattleProcessContext&, const model::HeroTO&, const common::LongPosition* aim) const {
  return trelk::spells::NewAimedRecord<DizzyShotSpellTO>(aim);
}

void DizzyShotSpellTemplate::ResetSpellTO(model::BattleProcessContext&, const model::HeroTO&,
                                          protobuf::IPolyMessage& record,
                                          const common::LongPosition* aim) const {
  trelk::spells::ResetAimedRecord<DizzyShotSpellTO>(record, aim);
}

std::string DizzyShotSpellTemplate::GetDescription(const GameConfig& config,
                                                   LocalisationRepository& localisation,
                                                   int32_t level) const {
  const auto* stats = StatsAt<DizzyShotSpellStats>(config, id, level);
  if (!stats) return "No stats for dizzy shot spell";
  // Slot {0} is the damage and slot {1} the seconds: a GetDuration of 40 ticks at 50 ms reads 2.0.
  return trelk::spells::GetSpellDescription(
      localisation, id,
      {std::to_string(stats->damage),
       FormatF1(trelk::spells::TicksToSeconds(GetDuration(stats), config))});
}

std::vector<SpellViewStat> DizzyShotSpellTemplate::GetStats(const GameConfig& config,
                                                            LocalisationRepository& localisation,
                                                            int32_t level) const {
  std::vector<SpellViewStat> lines;
  // Only the damage line depends on the level's stats; cooldown and duration follow in any case,
  // the duration then from the template.
  if (const auto* stats = StatsAt<DizzyShotSpellStats>(config, id, level)) {
    const auto* next = StatsAt<DizzyShotSpellStats>(config, id, level + 1);
    lines.push_back(trelk::spells::LevelIntStat(localisation.GetTranslation("Damage_SpellStat"),
                                                *stats, next, &DizzyShotSpellStats::damage));
  }
  lines.push_back(trelk::spells::GetCooldownStat(*this, config, localisation));
  lines.push_back(trelk::spells::GetDurationStat(*this, config, localisation, level));
  return lines;
}

}  // namespace trelk::gameconfig::spells

namespace trelk::model::spells {

using common::WrapAdd;
using common::WrapMul;
using gameconfig::spells::DizzyShotSpellStats;
using gameconfig::spells::DizzyShotSpellTemplate;
using gameconfig::spells::GatlingShotSpellStats;
using gameconfig::spells::GatlingShotSpellTemplate;
using gameconfig::spells::MeleeSwingProjectilesSpellTemplate;
using simulation::BattleHeroService;
using simulation::ShootProjectileEvent;
using trelk::spells::ConfigOf;
using trelk::spells::LogUnusable;
using trelk::spells::PositionOf;
using trelk::spells::ProjectileNamed;
using trelk::spells::TemplateOf;

// ---------------------------------------------------------------- melee swing
bool MeleeSwingProjectilesSpellTO::IsNotValidForClockwise(Direction facing) {
  // ShootProjectiles uses the answer to flip the template's clockwise flag for heroes that attack
  // from their sides. CalculateSidesNormalDirection gives opposite facings the same pair of sides,
  // so without the flip one turn would run to the front for one facing and to the back for the
  // other.
  switch (facing) {
    case Direction::ENE:
    case Direction::NE:
    case Direction::E:
    case Direction::SSE:
    case Direction::SE:
    case Direction::S:
      return true;
    default:
      return false;
  }
}

void MeleeSwingProjectilesSpellTO::CalculateSidesNormalDirection(
    const simulation::DirectionService& directionService, Direction facing, LongPosition& sideA,
    LongPosition& sideB) {
  Direction a = Direction::E;
  Direction b = Direction::W;
  // Opposite facings share a case because the line across them is the same. Side A therefore keeps
  // its compass side and does not turn with the hero: N is on the left when facing E and on the
  // right when facing W.
  switch (facing) {
    case Direction::E:
    case Direction::W:
      a = Direction::N, b = Direction::S;
      break;
    case Direction::S:
    case Direction::N:
      a = Direction::E, b = Direction::W;
      break;
    case Direction::NE:
    case Direction::SW:
      a = Direction::NW, b = Direction::SE;
      break;
    case Direction::NW:
    case Direction::SE:
      a = Direction::NE, b = Direction::SW;
      break;
    case Direction::NNE:
    case Direction::SSW:
      a = Direction::ESE, b = Direction::WNW;
      break;
    case Direction::ENE:
    case Direction::WSW:
      a = Direction::SSE, b = Direction::NNW;
      break;
    case Direction::ESE:
    case Direction::WNW:
      a = Direction::NNE, b = Direction::SSW;
      break;
    case Direction::SSE:
    case Direction::NNW:
      a = Direction::ENE, b = Direction::WSW;
      break;
  }
  sideA = directionService.ConvertDirectionToPosition(a);
  sideB = directionService.ConvertDirectionToPosition(b);
}

LongPosition MeleeSwingProjectilesSpellTO::GetProjectilePositionOffset(
    const LongPosition& direction, const gameconfig::ProjectileTemplate& projectile) {
  const std::optional<LongPosition> size =
      simulation::ProjectileService::GetProjectileDirectionCorrectedDimensions(direction,
                                                                               &projectile);
  // Without dimensions the mean is 0 and the projectile starts at the caster's position. Otherwise
  // the offset follows the direction: (1000, 0) with a size of 600 by 200 has a mean of 400 and
  // gives 1000 * 400 / 2000 = 200 along x, half the mean.
  const int64_t mean = size ? (size->x + size->y) / 2 : 0;
  return LongPosition(WrapMul(direction.x, mean) / 2000, WrapMul(direction.y, mean) / 2000);
}

void MeleeSwingProjectilesSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<MeleeSwingProjectilesSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const int32_t g = spellTemplate->GetDuration(trelk::spells::AnyStatsOf(context, *this));
  // The first volley is told by the full duration, later ones by the tick the previous volley set.
  // One condition covers both, so an update fires at most one volley. The test is for equality, so
  // a planned tick that passes without an update is not made up for.
  if (remainingTicks == g || nextSwingTicks == context.GetProgress().tickNum) {
    ShootProjectiles(context, *spellTemplate);
  }
}

void MeleeSwingProjectilesSpellTO::ShootProjectiles(
    BattleProcessContext& context, const MeleeSwingProjectilesSpellTemplate& spellTemplate) {
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  // A return before the end of this method plans no further volley, so the swing stops there.
  if (!caster || !caster->templateId) return;
  const gameconfig::HeroTemplate* heroTemplate = ConfigOf(context).HeroById(caster->templateId);
  const gameconfig::ProjectileTemplate* projectile =
      ProjectileNamed(context, spellTemplate.projectileTemplateId);
  if (!heroTemplate || !projectile) return;

  // A swing of 90 with a gap of 15 has 6 steps and a half of 45; index 0 has swept 0 and index 2
  // has swept 30. The half and the gap must both be multiples of 5, since Rotated refuses other
  // angles: a swing of 45 halves to 22 and fires nothing.
  const int32_t gap = spellTemplate.projectileAngleGap;
  const int32_t steps = common::SafeDiv(spellTemplate.swingAngle, gap);
  const int32_t half = spellTemplate.swingAngle / 2;
  const int32_t swept = WrapMul(currentProjectileIndex, gap);
  const int32_t power = BattleHeroService::GetHeroAttackPower(caster);
  const LongPosition from = PositionOf(*caster);
  const simulation::DirectionService& directions = *context.repositoryFactory->directionService;
  simulation::ProjectileService& projectiles = *context.repositoryFactory->projectileService;
  // Callers take only the id from the returned reference, so none is held while the next
  // projectile is added.
  auto fire = [&](const LongPosition& direction) -> model::ProjectileTO& {
    return projectiles.AddProjectile(context.GetProgress(), *projectile, *caster,
                                     from + GetProjectilePositionOffset(direction, *projectile),
                                     direction, power);
  };

  // An attack angle other than the two handled here fires nothing, yet the index and the next tick
  // below still advance.
  if (heroTemplate->attackAngle == gameconfig::AttackAngle::FRONT_180) {
    // Positive angles turn counter-clockwise, so a clockwise swing starts at +half and falls: 45,
    // 30, 15, down to -45 at index 6.
    const int32_t angle = spellTemplate.clockwise ? half - swept : swept - half;
    auto turned =
        trelk::spells::Rotated(directions.ConvertDirectionToPosition(aimDirection), angle, *this);
    if (!turned) return;
    const int32_t id = fire(turned->Normalize()).projectileId;
    context.actionEvents->Enqueue<ShootProjectileEvent>(id, false, false);
  } else if (heroTemplate->attackAngle == gameconfig::AttackAngle::SIDES) {
    const bool listed = IsNotValidForClockwise(caster->direction);
    // True when exactly one of the two holds. With clockwise off, a hero facing and aiming E
    // starts from the top: side A goes from N turned by +45, behind the hero, to N turned by -45,
    // in front. Facing W is not listed, so it starts at -45 and also runs from back to front.
    const bool fromTop = listed != spellTemplate.clockwise;
    const int32_t angle = fromTop ? half - swept : swept - half;
    LongPosition sideA;
    LongPosition sideB;
    CalculateSidesNormalDirection(directions, aimDirection, sideA, sideB);
    auto turnedA = trelk::spells::Rotated(sideA, angle, *this);
    // The opposite sign mirrors side B, so that both sides sweep the same way along the hero.
    auto turnedB = trelk::spells::Rotated(sideB, -angle, *this);
    // Both turns are checked before anything is fired, so a refused angle does not leave half a
    // pair.
    if (!turnedA || !turnedB) return;
    const int32_t a = fire(turnedA->Normalize()).projectileId;
    const int32_t b = fire(turnedB->Normalize()).projectileId;
    context.actionEvents->Enqueue<ShootProjectileEvent>(a, false, false);
    context.actionEvents->Enqueue<ShootProjectileEvent>(b, false, true);
  }

  // A swing narrower than its gap has no steps, as 10 / 15 = 0: the volley just fired is the only
  // one. The test also keeps a zero out of the division below.
  if (steps <= 0) {
    nextSwingTicks = -1;
    return;
  }
  const int32_t g = spellTemplate.GetDuration(trelk::spells::AnyStatsOf(context, *this));
  // Spreads the steps over the duration in whole ticks: 32 ticks over 6 steps leave 5 between
  // volleys.
  nextSwingTicks = WrapAdd(context.GetProgress().tickNum, g / steps);
  currentProjectileIndex = WrapAdd(currentProjectileIndex, 1);
}

// ---------------------------------------------------------------- gatling shot
void GatlingShotSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<GatlingShotSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const int32_t tick = context.GetProgress().tickNum;
  // lastShotTick holds the first tick at which the next shot may go, not the tick of the last one.
  if (tick < lastShotTick) return;
  HeroTO* owner = context.LookupHeroById(spellCasterHeroId);
  if (!owner) return;
  const std::vector<int32_t>& sines = spellTemplate->magicSinAngles;
  const std::vector<int32_t>& cosines = spellTemplate->magicCosAngles;
  // A stored index comes from the state (a replay, a rejoin): outside the
  // cycle it starts the cycle again.
  const size_t index =
      lastShotIndex >= 0 && static_cast<size_t>(lastShotIndex) < sines.size() ? lastShotIndex : 0;
  // After the choice above, the index can miss the sines only when that table is empty; the
  // cosines may be shorter and are tested on their own.
  if (index >= sines.size() || index >= cosines.size()) {
    LogUnusable(*this, "a rotation cycle without a sine and cosine for the shot");
    return;
  }
  // The tick and the index move on even when ShootProjectile finds no projectile or stats, so a
  // failing spell tries and logs once per interval.
  lastShotTick = WrapAdd(tick, spellTemplate->attackIntervalTicks);
  lastShotIndex = static_cast<int32_t>(index);
  ShootProjectile(context, *owner, *spellTemplate, sines[index], cosines[index]);
  // This may reach the table's size, which the next shot turns back to 0: with 8 angles, index 7
  // stores 8 and the cycle restarts.
  lastShotIndex = WrapAdd(lastShotIndex, 1);
}

void GatlingShotSpellTO::ShootProjectile(BattleProcessContext& context, HeroTO& owner,
                                         const GatlingShotSpellTemplate& spellTemplate, int64_t sin,
                                         int64_t cos) {
  const LongPosition from = PositionOf(owner);
  LongPosition v;
  // The direction comes from the stored aim, else from the closest target, else from the caster's
  // facing.
  if (aimPosition) {
    v = *aimPosition - from;
  } else if (HeroTO* target = trelk::spells::GetClosestTarget(
                 context, owner, from,
                 std::max(spellTemplate.affectAreaWidth, spellTemplate.affectAreaHeight))) {
    // The target's place becomes the aim for the rest of the cast, so later shots do not follow
    // the target. When nobody is found nothing is stored, and the next shot searches again.
    aimPosition = PositionOf(*target);
    v = *aimPosition - from;
  } else {
    v = context.repositoryFactory->directionService->ConvertDirectionToPosition(owner.direction);
  }
  LongPosition direction = v;
  direction.Normalize();
  // The cycle's sine and cosine turn the shot away from the aim. The length is normalised again
  // afterwards because the same vector also serves as the offset of the start point from the
  // caster.
  direction = direction.Rotate(sin, cos);
  direction.Normalize();

  const gameconfig::ProjectileTemplate* projectile =
      ProjectileNamed(context, spellTemplate.projectileId);
  // Taken at the caster's present spell level, not at the level kept in the record, which StatsOf
  // would read.
  const auto* stats = dynamic_cast<const GatlingShotSpellStats*>(
      ConfigOf(context).GetSpellStats(templateId, owner.spellLevel));
  if (!projectile || !stats) {
    LogUnusable(*this,
                projectile ? "no gatling stats for the caster's level" : "no projectile template");
    return;
  }
  const int32_t id = context.repositoryFactory->projectileService
                         ->AddProjectile(context.GetProgress(), *projectile, owner,
                                         from + direction, direction, stats->damage)
                         .projectileId;
  context.actionEvents->Enqueue<ShootProjectileEvent>(id, true, false);
  // One event carries all clip names joined by commas, such as a,b for two; an empty list sends an
  // empty text.
  std::string sounds;
  for (const std::string& name : spellTemplate.impactAudioClipNames) {
    sounds += (sounds.empty() ? "" : ",") + name;
  }
  context.actionEvents->Enqueue<simulation::HeroSoundEffectPlayEvent>(sounds, owner.heroId, 500);
  if (aimPosition) simulation::PointHelper::FaceToTarget(context, owner, *aimPosition, 10);
}

// ---------------------------------------------------------------- dizzy shot
namespace {

// Passes the search's callbacks back to the spell record. It holds a plain pointer, so it must not
// outlive that record; ShootDizzy keeps it on the stack for its one search.
class DizzySearch final : public common::NGQuadTreeItemHandler<simulation::CollidableContext*> {
 public:
  explicit DizzySearch(DizzyShotSpellTO& spell) : spell_(&spell) {}
  bool ApplyFoundItem(simulation::CollidableContext* context,
                      common::NGQuadTreeItem* item) override {
    return spell_->ApplyFoundItem(*context, item);
  }

 private:
  DizzyShotSpellTO* spell_;
};

// In a value from DizzyShotOf the template and the projectile are set, but stats may be null, and
// readers then use 0.
struct DizzyShot {
  const DizzyShotSpellTemplate* spellTemplate;
  const DizzyShotSpellStats* stats;
  const gameconfig::ProjectileTemplate* projectile;
};

std::optional<DizzyShot> DizzyShotOf(BattleProcessContext& context, const DizzyShotSpellTO& spell) {
  const auto* spellTemplate = TemplateOf<DizzyShotSpellTemplate>(context, spell);
  if (!spellTemplate) return std::nullopt;
  const auto* stats = trelk::spells::StatsOf<DizzyShotSpellStats>(context, spell);
  const gameconfig::ProjectileTemplate* projectile =
      ProjectileNamed(context, spellTemplate->projectileId);
  if (!projectile) return std::nullopt;
  return DizzyShot{spellTemplate, stats, projectile};
}

int32_t FlightTicks(const gameconfig::ProjectileTemplate& projectile, const HeroTO& from,
                    const HeroTO& to) {
  return simulation::ProjectileService::GetProjectilesTicks(
      projectile, LongPosition::Distance(PositionOf(from), PositionOf(to)));
}

}  // namespace

void DizzyShotSpellTO::UpdateSpell(BattleProcessContext& context) {
  const auto* spellTemplate = TemplateOf<DizzyShotSpellTemplate>(context, *this);
  if (!spellTemplate) return;
  const auto* stats = trelk::spells::StatsOf<DizzyShotSpellStats>(context, *this);
  // Only this update fires; the rest of the spell's duration passes without any action here.
  const bool firstTick = remainingTicks == spellTemplate->GetDuration(stats);
  if (!stats || !ProjectileNamed(context, spellTemplate->projectileId)) {
    if (firstTick)
      LogUnusable(*this, stats ? "no projectile template" : "no dizzy-shot stats for its level");
    return;
  }
  if (firstTick) ShootDizzy(context, *spellTemplate);
}

void DizzyShotSpellTO::ShootDizzy(BattleProcessContext& context,
                                  const DizzyShotSpellTemplate& spellTemplate) {
  TrelkTO* chain = context.LookupTrelkById(spellCasterTrelkId);
  HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
  if (!chain || !caster) return;
  simulation::CollidableContext collision(chain, context);
  const LongPosition centre = aimPosition ? *aimPosition : PositionOf(*caster);
  // The larger of the two sizes is the radius, so an area of 4000 by 6000 reaches 6000 from the
  // centre.
  const common::Circle circle(
      centre.x, centre.y, std::max(spellTemplate.affectAreaWidth, spellTemplate.affectAreaHeight));
  DizzySearch search(*this);
  context.heroesCollisionRepository->ProcessCollisions<simulation::CollidableContext*>(
      circle, search, &collision, false);
}

// Called back for items the circle search finds; true lets the search go on and false ends it.
bool DizzyShotSpellTO::ApplyFoundItem(simulation::CollidableContext& collision,
                                      common::NGQuadTreeItem* item) {
  BattleProcessContext& context = *collision.context;
  const std::optional<DizzyShot> shot = DizzyShotOf(context, *this);
  if (!shot) return false;
  if (!item) return true;
  const int32_t tick = context.GetProgress().tickNum;
  const int32_t tickMs = context.tickConstants->tickIntervalMs;
  simulation::ActionEventQueue& events = *context.actionEvents;

  if (auto* heroItem = simulation::CollidableAs<simulation::HeroNGCollidable>(item)) {
    HeroTO* hit = heroItem->GetHeroTO();
    if (!hit) return true;
    const int32_t ownerPlayer =
        collision.trelk ? collision.trelk->mappedPlayerId : mappedOwnerPlayerId;
    if (simulation::BattleModelHelper::ArePlayersOnSameTeam(context.GetProgress().teams,
                                                            hit->mappedPlayerId, ownerPlayer)) {
      return true;
    }
    // The search ends with the first enemy hero, handled or not.
    TrelkTO* hitChain = context.LookupTrelkById(hit->belongsTOTrelkId);
    HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
    if (!hitChain || !caster) return false;
    // The projectile in the view flies to the chain's leader, while the landing tick below is
    // measured to the hero that was found. The event's damage is 0 because the scheduled action
    // brings the damage later.
    if (hitChain->hero) {
      const int32_t toLeader = FlightTicks(*shot->projectile, *hitChain->hero, *caster);
      events.Enqueue<simulation::ShootAccurateSpellProjectileEvent>(
          caster->heroId, hitChain->hero->heroId, shot->spellTemplate->projectileId, 0,
          WrapMul(toLeader, tickMs));
    }
    const int32_t flight = FlightTicks(*shot->projectile, *hit, *caster);
    TrelkTO* casterChain = context.LookupTrelkById(spellCasterTrelkId);
    events.Enqueue<simulation::HeroCastSpellEvent>(shot->spellTemplate->id,
                                                   casterChain ? casterChain->trelkId : 0);
    auto damage =
        protobuf::Poly<action::ScheduledActionTO>::Make<action::ScheduledProjectileTrelkDamageTO>();
    // The action stores ids and numbers, not pointers into the battle state, so it holds nothing
    // that could dangle before it runs. d points into the action, which must be filled before it
    // is moved away.
    auto* d = damage.As<action::ScheduledProjectileTrelkDamageTO>();
    d->damage = shot->stats ? shot->stats->damage : 0;
    d->dizzyTicks = shot->stats ? shot->stats->ticksDizzy : 0;
    d->projectileTemplateId = shot->projectile->id;
    d->targetTrelkId = hit->belongsTOTrelkId;
    d->fromMappedPlayerId = caster->mappedPlayerId;
    d->damageRadius = shot->projectile->damageRadius;
    // At tick 200 with a flight of 6 ticks the damage falls due at 206.
    context.GetActionPoolRepository().AddScheduleAction(context.GetProgress(), std::move(damage),
                                                        WrapAdd(tick, flight));
    return false;
  }
  // A tower does not end the search, so one cast can freeze several and still go on to a hero;
  // towers that would come after an enemy hero are not reached.
  if (auto* towerItem = simulation::CollidableAs<simulation::TowerNGCollidable>(item)) {
    HeroTO* tower = towerItem->GetHeroTO(context);
    HeroTO* caster = context.LookupHeroById(spellCasterHeroId);
    if (!tower || !caster) return true;
    const int32_t flight = FlightTicks(*shot->projectile, *tower, *caster);
    TrelkTO* casterChain = context.LookupTrelkById(spellCasterTrelkId);
    events.Enqueue<simulation::HeroCastSpellEvent>(shot->spellTemplate->id,
                                                   casterChain ? casterChain->trelkId : 0);
    events.Enqueue<simulation::ShootAccurateSpellProjectileEvent>(caster->heroId, tower->heroId,
                                                                  shot->spellTemplate->projectileId,
                                                                  0, WrapMul(flight, tickMs));
    auto freeze = protobuf::Poly<action::ScheduledActionTO>::Make<action::FreezeTowerActionTO>();
    auto* f = freeze.As<action::FreezeTowerActionTO>();
    f->towerId = tower->heroId;
    // The dizzy time counts from the landing, not from the shot: tick 200, a flight of 6 and 40
    // dizzy ticks freeze at 206 and release at 246.
    f->unfreezeTick = WrapAdd(WrapAdd(tick, flight), shot->stats ? shot->stats->ticksDizzy : 0);
    context.GetActionPoolRepository().AddScheduleAction(context.GetProgress(), std::move(freeze),
                                                        WrapAdd(tick, flight));
    return true;
  }
  return true;
}

}  // namespace trelk::model::spells
