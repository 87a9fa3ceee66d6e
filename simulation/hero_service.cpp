/*
 * Computes a hero's effective stats, changes its health and buffs, and builds new hero records. An
 * effective stat is the base stat plus the combined stat; creation fills the base, and buffs
 * applied here write only to the combined part. Both damage forms end in one DamageHero body,
 * which handles shield, defence and the player's damage percentage in that order. Damage may leave
 * hp below 1 but sets no death tick; ApplyDeathTime does that in a separate call. Healing refuses
 * a hero with hp below 1, so it cannot bring one back.
 */
#include "simulation/hero_service.h"

#include <algorithm>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "gameconfig/hero_templates.h"
#include "simulation/item_creation.h"
#include "simulation/loot_service.h"
#include "simulation/repository_factory.h"
#include "simulation/battle_model.h"
#include "simulation/scheduled_actions.h"

namespace trelk::simulation {

using common::SafeDiv;
using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;
using model::HeroTO;

// Keeps only the address, so the handler must outlive this service.
BattleHeroService::BattleHeroService(BattleConfigHandler& battleConfigHandler)
    : battleConfigHandler_(&battleConfigHandler) {}

// The way in for writers: it creates the combined stats when they are absent. The getters use Comb
// instead, which leaves the hero unchanged.
model::HeroStatsTO& BattleHeroService::Combined(HeroTO& hero) {
  if (!hero.combinedStats) hero.combinedStats.emplace();
  return *hero.combinedStats;
}

namespace {

// Stands in for absent stats, so the getters can add both parts without testing each for presence.
const model::HeroStatsTO kNoStats;

const model::HeroStatsTO& Base(const HeroTO& hero) { return hero.stats ? *hero.stats : kNoStats; }
const model::HeroStatsTO& Comb(const HeroTO& hero) {
  return hero.combinedStats ? *hero.combinedStats : kNoStats;
}

}  // namespace

// A base health of 600 with a combined health of 120 gives 720. A null hero counts as 0.
int32_t BattleHeroService::GetHeroMaxHealth(const HeroTO* hero) {
  return hero ? WrapAdd(Base(*hero).health, Comb(*hero).health) : 0;
}
int32_t BattleHeroService::GetHeroAttackPower(const HeroTO* hero) {
  return hero ? WrapAdd(Base(*hero).attackPower, Comb(*hero).attackPower) : 0;
}
int32_t BattleHeroService::GetHeroDefencePercentage(const HeroTO* hero) {
  return hero ? WrapAdd(Base(*hero).defencePercentage, Comb(*hero).defencePercentage) : 0;
}
int32_t BattleHeroService::GetHeroAttackCooldownTicks(const HeroTO& hero) {
  return WrapAdd(Base(hero).attackCooldownTicks, Comb(hero).attackCooldownTicks);
}
int64_t BattleHeroService::GetHeroAttackRange(const HeroTO& hero) {
  return common::WrapAdd(Base(hero).attackRange, Comb(hero).attackRange);
}
// A stopped hero has speed 0 whatever its other values. Otherwise a base speed of 0 is replaced by
// defaultSpeed before the combined change is added: base 0, default 3000 and change -500 give
// 2500.
int32_t BattleHeroService::GetHeroSpeed(const HeroTO& hero, int32_t defaultSpeed) {
  if (Comb(hero).isStopped) return 0;
  const int32_t base = Base(hero).heroSpeed == 0 ? defaultSpeed : Base(hero).heroSpeed;
  return WrapAdd(base, Comb(hero).heroSpeed);
}

// Looks only for a positive end tick and does not compare it with the current tick; HasShield is
// the form that takes the tick into account.
bool BattleHeroService::IsHeroShielded(const HeroTO* hero) {
  return hero && Comb(*hero).shieldEndTick > 0;
}
bool BattleHeroService::HasShield(const HeroTO* hero, int32_t currentTick) {
  return hero && hero->HasShield(currentTick);
}
void BattleHeroService::SetHeroShield(HeroTO& hero, int32_t shieldEndTick) {
  Combined(hero).shieldEndTick = shieldEndTick;
}
bool BattleHeroService::IsHeroInvisible(const HeroTO* hero) { return hero && hero->IsInvisible(); }
void BattleHeroService::SetInvisible(HeroTO* hero, bool invisibility) {
  if (hero) Combined(*hero).isInvisible = invisibility;
}

int32_t BattleHeroService::DamageHero(BattleProcessContext& context, HeroTO& hero, int32_t damage,
                                      int32_t attackerMappedPlayerId) {
  return DamageHero(context, &hero, damage, attackerMappedPlayerId);
}

int32_t BattleHeroService::DamageHero(BattleProcessContext& context, HeroTO* hero, int32_t damage,
                                      int32_t attackerMappedPlayerId) {
  // Any positive end tick blocks the hit, without a look at the current tick, so the field must go
  // back to 0 before damage lands again. A blocked hit records neither the attacker nor a battle
  // engagement.
  if (!hero || Comb(*hero).shieldEndTick >= 1) return 0;
  // A negative amount (a negative splash) is no hit at all.
  if (damage < 0) return 0;
  // Multiplies before dividing to keep precision. Defence 25 and damage 200 give 75 * 200 / 100 =
  // 150.
  int32_t result =
      SafeDiv(WrapMul(WrapSub(100, GetHeroDefencePercentage(hero)), damage), int32_t{100});
  const model::BattleInitTO* init = context.tickConstants->battleInitSettings;
  const model::BattlePlayerInitTO* player = init ? init->GetPlayer(hero->mappedPlayerId) : nullptr;
  // A percentage of 0 or less, or of 100, leaves the amount as it is. Any other scales it with a
  // floor of 1: 150 at 50 percent becomes 75, while 1 at 50 percent would round to 0 and is raised
  // to 1.
  if (player && player->damageReceivedPercentage > 0 && player->damageReceivedPercentage != 100) {
    result = std::max(1, SafeDiv(WrapMul(result, player->damageReceivedPercentage), int32_t{100}));
  }
  // A defence above 100 or a negative amount would otherwise heal.
  result = std::max(0, result);
  // From here on the hit counts even if defence has reduced it to 0: the attacker is recorded and
  // the chain is marked as engaged.
  hero->lastAttackedFromMappedPlayerId = attackerMappedPlayerId;
  // The hp is not stopped at 0, and the full result is returned. A hero with 30 hp hit for 75 ends
  // at -45 and the caller gets 75, so death must be tested as hp below 1.
  hero->hp = WrapSub(hero->hp, result);
  if (model::TrelkTO* chain = context.LookupTrelkById(hero->belongsTOTrelkId)) {
    chain->lastBattleEngagingTick = context.GetProgress().tickNum;
    chain->nextAutoHealingTick = 0;
  }
  return result;
}

int32_t BattleHeroService::DamageHeroByPercentage(BattleProcessContext& context, HeroTO& hero,
                                                  int32_t damagePercent,
                                                  int32_t attackerMappedPlayerId) {
  // The share is taken from maximum health, then capped at the current hp, and only afterwards
  // reduced by defence. At 30 percent of 1000 with 120 hp left, the amount is 120; with defence
  // 25, 90 is dealt and the hero keeps 30.
  const int32_t amount = std::min(
      SafeDiv(WrapMul(damagePercent, GetHeroMaxHealth(&hero)), int32_t{100}), hero.hp);
  return DamageHero(context, &hero, amount, attackerMappedPlayerId);
}

int32_t BattleHeroService::HealHero(HeroTO& hero, int32_t healingAmount) {
  if (hero.hp < 1) return 0;
  // Capped at the missing health, and the amount applied is returned: at 700 of 720 hp, a healing
  // of 50 gives 20.
  const int32_t amount = std::min(healingAmount, WrapSub(GetHeroMaxHealth(&hero), hero.hp));
  hero.hp = WrapAdd(hero.hp, amount);
  return amount;
}

int32_t BattleHeroService::HealHeroByPercentage(HeroTO& hero, int32_t healingPercentage) {
  if (hero.hp < 1) return 0;
  const int32_t max = GetHeroMaxHealth(&hero);
  // The percentage refers to maximum health, not to the missing part. At 700 of 1000 hp, 20
  // percent heals 200, while 50 percent is capped at 300.
  const int32_t amount = std::min(SafeDiv(WrapMul(healingPercentage, max), int32_t{100}),
                                  WrapSub(max, hero.hp));
  hero.hp = WrapAdd(hero.hp, amount);
  return amount;
}

int32_t BattleHeroService::HealHeroByPercentage(BattleProcessContext&, HeroTO& hero,
                                                int32_t percentage) {
  return HealHeroByPercentage(hero, percentage);
}

// Sets hp directly, so a shield or defence does not help and no attacker is recorded. The death
// tick is cleared until ApplyDeathTime sets it.
void BattleHeroService::KillHero(HeroTO* hero) {
  if (!hero) return;
  hero->hp = 0;
  hero->deathTick = 0;
}

void BattleHeroService::ApplyDeathTime(HeroTO* defender, int32_t deathTick) {
  // A hero still alive is skipped, so this can be called after every hit without checking the
  // outcome first.
  if (defender && defender->hp < 1) defender->deathTick = deathTick;
}

void BattleHeroService::OnHeroKilled(BattleProcessContext& context, HeroTO& killedHero) {
  const auto& drops = context.tickConstants->mapTemplate->itemsDropWhenHeroKilled;
  // Leaves before the random draw when the map has no drops for killed heroes.
  if (drops.empty()) return;
  LootService* loot = context.repositoryFactory->lootService.get();
  if (!loot) return;
  const gameconfig::ItemTemplate* itemTemplate = loot->GetRandomDrop(drops, context);
  if (!itemTemplate) return;
  ProcessCreateItemContext itemContext(context);
  model::items::ItemTO* item = CreateItemInProgress(*itemTemplate, itemContext);
  if (!item) return;
  // The position must be set before ActivateItem, so that the item is activated where the hero
  // fell.
  item->position = killedHero.position ? *killedHero.position : LongPosition();
  ActivateItem(context, *item);
}

void BattleHeroService::AddHeroSpeed(HeroTO& hero, int32_t deltaAmount) {
  // Adds to the present change, so several speed effects can overlap, and each is undone by adding
  // its negative.
  auto& c = Combined(hero);
  c.heroSpeed = WrapAdd(c.heroSpeed, deltaAmount);
}

void BattleHeroService::SetAttackCooldownBuff(HeroTO& hero, int32_t amount) {
  const auto* root = battleConfigHandler_->Root();
  const int32_t minimum = root && root->battleConfig ? root->battleConfig->minimumAttackCooldownTicks : 0;
  // Replaces the earlier buff instead of adding to it. The bound keeps base plus buff from falling
  // below the minimum: with base 20 and minimum 5, an amount of -18 becomes -15, for a cooldown of
  // 5.
  Combined(hero).attackCooldownTicks =
      std::max(amount, WrapSub(minimum, Base(hero).attackCooldownTicks));
}

void BattleHeroService::ReduceSpeedDueToCollision(BattleProcessContext& context, int32_t trelkId,
                                                  HeroTO& leader, int32_t scheduleTicks) {
  // One reduction at a time: another collision while the flag is set neither slows the leader
  // further nor schedules a second restore.
  if (leader.reducedSpeedDueToCollision) return;
  const auto* root = battleConfigHandler_->Root();
  const int32_t reduced = root && root->battleConfig && root->battleConfig->trelkCollision
                              ? root->battleConfig->trelkCollision->collisionReducedSpeed
                              : 0;
  AddHeroSpeed(leader, WrapSub(0, reduced));
  leader.reducedSpeedDueToCollision = true;
  auto restore =
      protobuf::Poly<model::action::ScheduledActionTO>::Make<model::action::RollbackTheSpeedToRawActionTO>();
  auto* r = restore.As<model::action::RollbackTheSpeedToRawActionTO>();
  r->heroId = leader.heroId;
  // The amount taken off travels with the action, so the restore can match it without reading the
  // config again.
  r->reducedSpeed = reduced;
  r->trelkId = trelkId;
  // Collisions run after the tick's scheduled actions: a restore due now
  // waits for the next tick instead of never running.
  battle_model_helper::ScheduleActionInProgress(context.GetProgress(), scheduleTicks, std::move(restore));
}

void BattleHeroService::ApplyTrelkPowerUpStatus(HeroTO* hero, const model::PowerUpInfo& status) {
  if (!hero) return;
  const int32_t oldMax = GetHeroMaxHealth(hero);
  // Old maximum and ratio must be taken before the combined stats change, since GetHeroMaxHealth
  // reads them.
  const int32_t ratio = SafeDiv(WrapMul(hero->hp, int32_t{100}), oldMax);
  auto& c = Combined(*hero);
  // Taking the larger value means that equal power-ups do not add up and a weaker one does not
  // lower a stronger bonus.
  c.attackPower = std::max(
      SafeDiv(WrapMul(Base(*hero).attackPower, status.attackIncreasePercentage), int32_t{100}),
      c.attackPower);
  c.health = std::max(
      SafeDiv(WrapMul(Base(*hero).health, status.healthIncreasePercentage), int32_t{100}), c.health);
  // Keeps the health share under the new maximum. With 450 of 600 hp the ratio is 75; a 20 percent
  // increase on base 600 raises the maximum to 720, and hp becomes 540.
  hero->hp = SafeDiv(WrapMul(GetHeroMaxHealth(hero), ratio), int32_t{100});
}

HeroTO BattleHeroService::CreateHero(const model::BattlePlayerInitHeroTO& init, int32_t newHeroId,
                                     int32_t mappedPlayerId) {
  HeroTO hero = CreateHero(init, newHeroId);
  hero.mappedPlayerId = mappedPlayerId;
  return hero;
}

HeroTO BattleHeroService::CreateHero(const model::BattlePlayerInitHeroTO& init, int32_t heroId) {
  HeroTO hero;
  hero.stats = init.heroInitStats ? *init.heroInitStats : model::HeroStatsTO();
  hero.heroId = heroId;
  hero.templateId = init.heroTemplateId;
  // The combined stats start out fresh, so the hero begins with its base health.
  hero.hp = hero.stats->health;
  hero.combinedStats.emplace();
  hero.isSummon = false;
  hero.isMirror = false;
  hero.position = LongPosition(0, 0);
  hero.heroLevel = init.level;
  hero.spellLevel = init.spellLevel;
  hero.spellTemplateId = init.spellTemplateId;
  hero.skinId = init.skinId;
  hero.numAvailableBullets = 3;
  hero.lastAttackedFromMappedPlayerId = model::kNoAttackerMappedPlayerId;
  return hero;
}

std::optional<HeroTO> BattleHeroService::CreateNpcHero(
    const std::optional<std::string>& npcHeroTemplateId, int32_t heroLevel, int32_t heroId,
    const std::optional<std::string>& skinId) const {
  const std::string id = npcHeroTemplateId.value_or("");
  const gameconfig::HeroTemplate* heroTemplate = Config().HeroById(npcHeroTemplateId);
  const gameconfig::HeroLevelTemplate* levelTemplate =
      Config().GetHeroLevelTemplate(npcHeroTemplateId, heroLevel);
  // Both lookups are checked and logged before the return, so one call reports a missing hero
  // template and a missing level together.
  if (!heroTemplate) common::MWLogger::ErrorCh("config", 1, "hero template not found: " + id);
  if (!levelTemplate) {
    common::MWLogger::ErrorCh("config", 1, "hero level template not found: " + id + "-" +
                                               std::to_string(heroLevel));
  }
  if (!heroTemplate || !levelTemplate) return std::nullopt;
  HeroTO hero;
  auto& stats = hero.stats.emplace();
  // Cooldown, range and speed come from the hero template and are the same at every level; attack
  // power and health come from the level template.
  stats.attackCooldownTicks = heroTemplate->attackCooldownTicks;
  stats.attackRange = heroTemplate->attackRange;
  stats.heroSpeed = heroTemplate->heroSpeed;
  stats.attackPower = levelTemplate->attackPower;
  stats.health = levelTemplate->health;
  hero.hp = levelTemplate->health;
  hero.heroId = heroId;
  hero.templateId = npcHeroTemplateId;
  hero.combinedStats.emplace();
  hero.isMirror = false;
  hero.position = LongPosition(0, 0);
  hero.heroLevel = heroLevel;
  hero.skinId = skinId;
  hero.lastAttackedFromMappedPlayerId = model::kNoAttackerMappedPlayerId;
  hero.numAvailableBullets = 3;
  return hero;
}

HeroTO BattleHeroService::CreateClonedHeroFromOriginal(int32_t heroId, const HeroTO& originalHero) {
  // Copies the whole record, including current hp, buffs, position and chain id; only the id and
  // the last attacker are reset. A caller that wants a different chain or player must set it
  // afterwards.
  HeroTO hero = originalHero;
  hero.heroId = heroId;
  hero.lastAttackedFromMappedPlayerId = model::kNoAttackerMappedPlayerId;
  return hero;
}

std::vector<int32_t> BattleHeroService::GetHeroIDsFromHeroTOs(const std::vector<HeroTO>& heroes) {
  std::vector<int32_t> ids;
  ids.reserve(heroes.size());
  for (const HeroTO& h : heroes) ids.push_back(h.heroId);
  return ids;
}

}  // namespace trelk::simulation
