/*
 * Implements the rules of the five tile kinds. A template builds its tile, and the tile finds that
 * template again by id on each action, so balance values stay in the configuration and only state
 * lives in the tile. An action gathers heroes or chains inside the tile's box, changes them,
 * queues view events and moves nextActiveTick on from the current tick. A tile that returns early
 * keeps its old nextActiveTick and so stays due. Invisibility cover also remembers which chains it
 * held, to show those that leave.
 */
#include "items/tile_kinds.h"

#include <utility>

#include "foundation/common/int_math.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/item_templates.h"
#include "gameconfig/root_config.h"
#include "items/item_kinds.h"
#include "model/battle_state.h"
#include "model/trelk.h"
#include "simulation/collision_handlers.h"
#include "simulation/collision_world.h"
#include "simulation/item_creation.h"
#include "simulation/random_number_generator.h"
#include "simulation/repository_factory.h"
#include "simulation/view_events.h"

namespace trelk::items {

// A template and the tile it makes carry the same number; the second type argument keeps the two
// families apart. A new kind needs both lines.
void RegisterTiles(protobuf::TrelkPolyRegistry& r) {
  using namespace gameconfig::tiles;
  using namespace model::tiles;
  r.Register<PoisonTileTemplate, TileTemplate>(100);
  r.Register<HealingTileTemplate, TileTemplate>(101);
  r.Register<EssenceWellTileTemplate, TileTemplate>(102);
  r.Register<LightningTileTemplate, TileTemplate>(103);
  r.Register<InvisibleTileTemplate, TileTemplate>(104);
  r.Register<PoisonTileTO, TileTO>(100);
  r.Register<HealingTileTO, TileTO>(101);
  r.Register<EssenceWellTileTO, TileTO>(102);
  r.Register<LightningTileTO, TileTO>(103);
  r.Register<InvisibleTileTO, TileTO>(104);
}

}  // namespace trelk::items

// ---------------------------------------------------------------- templates
namespace trelk::gameconfig::tiles {

// The factories set only what is special to a kind. Shared fields such as id, templateId and bound
// are not filled in here.
std::unique_ptr<protobuf::IPolyMessage> PoisonTileTemplate::CreateTileTO(
    model::BattleOngoingTO&, const TileEditorPointData&) const {
  return std::make_unique<model::tiles::PoisonTileTO>();
}

std::unique_ptr<protobuf::IPolyMessage> HealingTileTemplate::CreateTileTO(
    model::BattleOngoingTO&, const TileEditorPointData&) const {
  return std::make_unique<model::tiles::HealingTileTO>();
}

std::unique_ptr<protobuf::IPolyMessage> EssenceWellTileTemplate::CreateTileTO(
    model::BattleOngoingTO&, const TileEditorPointData&) const {
  return std::make_unique<model::tiles::EssenceWellTileTO>();
}

std::unique_ptr<protobuf::IPolyMessage> LightningTileTemplate::CreateTileTO(
    model::BattleOngoingTO&, const TileEditorPointData&) const {
  auto tile = std::make_unique<model::tiles::LightningTileTO>();
  // Copied into the tile because TickTile reads the tile's own flag, so one tile can be switched
  // without touching the template.
  tile->enabled = enabledOnStart;
  return tile;
}

std::unique_ptr<protobuf::IPolyMessage> InvisibleTileTemplate::CreateTileTO(
    model::BattleOngoingTO&, const TileEditorPointData& data) const {
  auto tile = std::make_unique<model::tiles::InvisibleTileTO>();
  // The shadows come from the editor point, not from the template's fields of the same names.
  tile->sideShadow = data.sideShadow;
  tile->bottomShadow = data.bottomShadow;
  // The only kind that can be destroyed.
  tile->isDestroyable = isDestroyable;
  return tile;
}

}  // namespace trelk::gameconfig::tiles

// ---------------------------------------------------------------- tiles
namespace trelk::model::tiles {

using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;

namespace {

// Gives null when there is no configuration, when no template is found, or when the template is of
// another kind, so one check by the caller covers all three.
template <class T>
const T* TemplateOf(BattleProcessContext& context, const std::optional<std::string>& id) {
  const auto& config = context.GetBattleConfigHandler().config;
  return config ? dynamic_cast<const T*>(config->GetTileTemplate(id)) : nullptr;
}

int32_t Now(BattleProcessContext& context) { return context.GetProgress().tickNum; }

// Queues a clone, so the event keeps the tile as it was at activation while the real one goes on
// changing.
void EnqueueNewTile(BattleProcessContext& context, const TileTO& tile) {
  context.actionEvents->Enqueue<simulation::NewTileEvent>(protobuf::Poly<TileTO>(tile.ClonePoly()));
}

// A tile without a bound acts on a default box instead of dereferencing nothing.
BoundingBoxTO BoundOf(const TileTO& tile) { return tile.bound ? *tile.bound : BoundingBoxTO(); }

}  // namespace

// All five kinds announce themselves the same way. A tile that was already due at creation is
// listed without passing through here.
void PoisonTileTO::ActivateTile(BattleProcessContext& context) { EnqueueNewTile(context, *this); }
void HealingTileTO::ActivateTile(BattleProcessContext& context) { EnqueueNewTile(context, *this); }
void EssenceWellTileTO::ActivateTile(BattleProcessContext& context) { EnqueueNewTile(context, *this); }
void LightningTileTO::ActivateTile(BattleProcessContext& context) { EnqueueNewTile(context, *this); }
void InvisibleTileTO::ActivateTile(BattleProcessContext& context) { EnqueueNewTile(context, *this); }

// The handler gets no owner, unlike those for healing and lightning.
void PoisonTileTO::TickTile(BattleProcessContext& context) {
  const auto* t = TemplateOf<gameconfig::tiles::PoisonTileTemplate>(context, templateId);
  if (!t) return;
  simulation::PoisonTileCollisionHandler handler(t->damagePercent);
  context.heroesCollisionRepository->ProcessCollisions<BattleProcessContext*>(BoundOf(*this), handler,
                                                                             &context, false);
  // Counted from the current tick and not from the missed due tick, so a late tile does not catch
  // up: due at 45 but run at 50 with interval 5, it is next due at 55.
  nextActiveTick = WrapAdd(Now(context), t->tickIntervalInTicks);
}

void HealingTileTO::TickTile(BattleProcessContext& context) {
  const auto* t = TemplateOf<gameconfig::tiles::HealingTileTemplate>(context, templateId);
  if (!t) return;
  // The owner is passed so that the handler can tell teams apart. It may end the visit early, at
  // the first hero of another team.
  simulation::HealingTileCollisionHandler handler(t->healAmountPercentage, mappedPlayerId);
  context.heroesCollisionRepository->ProcessCollisions<BattleProcessContext*>(BoundOf(*this), handler,
                                                                             &context, false);
  // The interval restarts even when nobody was healed.
  nextActiveTick = WrapAdd(Now(context), t->tickIntervalInTicks);
}

// Works in two passes: the handler strikes heroes in the box and records them with their chains,
// then the loop strikes the leader of each recorded chain that was not hit itself.
void LightningTileTO::TickTile(BattleProcessContext& context) {
  // nextActiveTick is left alone, so a tile enabled later acts at the next tile step.
  if (!enabled) return;
  const auto* t = TemplateOf<gameconfig::tiles::LightningTileTemplate>(context, templateId);
  if (!t) return;
  if (!handler.get()) {
    // Built on the first action and then kept, so the damage and owner of that moment stay in use
    // for this tile.
    handler = std::make_shared<simulation::LightningTileCollisionHandler>(t->damage, mappedPlayerId);
  }
  simulation::LightningTileCollisionHandler& h = *handler.get();
  // Has to come before the visit: the loop below reads the handler's lists and must see only this
  // action's hits.
  h.Reset();
  context.heroesCollisionRepository->ProcessCollisions<BattleProcessContext*>(BoundOf(*this), h,
                                                                             &context, false);
  nextActiveTick = WrapAdd(Now(context), t->tickIntervalInTicks);
  simulation::HeroService* heroes = context.repositoryFactory->heroService.get();
  const auto& config = context.GetBattleConfigHandler().config;
  // The whole-hundreds share of the level's health: below 100 it strikes 0.
  const int32_t wholes = t->damage / 100;
  for (int32_t trelkId : h.trelks) {
    TrelkTO* chain = context.LookupTrelkById(trelkId);
    // Boss chains are spared this second hit, and a chain that is gone or has no leader is
    // skipped.
    if (!chain || chain->isBossTrelk || !chain->hero) continue;
    HeroTO& leader = *chain->hero;
    bool struck = false;
    // A leader who stood in the box already took the handler's damage and must not be struck
    // twice.
    for (const auto& [heroId, hero] : h.damagedHeroes) struck = struck || heroId == leader.heroId;
    if (struck) continue;
    const gameconfig::HeroLevelTemplate* level =
        config ? config->GetHeroLevelTemplate(leader.templateId, leader.heroLevel) : nullptr;
    if (!level || !heroes) continue;
    // With level health 1000 and damage 250, wholes is 2 and 2000 is requested. DamageHero returns
    // what was dealt, and the event reports that figure.
    const int32_t dealt =
        heroes->DamageHero(context, leader, WrapMul(level->health, wholes), kNoAttackerMappedPlayerId);
    context.actionEvents->Enqueue<simulation::DamageHeroesEvent>(leader.heroId, dealt, true);
  }
}

// ---------------------------------------------------------------- essence well

LongPosition EssenceWellTileTO::GetRandomPosition(simulation::RandomNumberGenerator& random,
                                                  BattleOngoingTO& progress,
                                                  const LongPosition& position, int32_t radius) {
  // The draws cover 0 up to twice the radius and are then shifted back: for radius 300, a draw of
  // 0 gives -300 and a draw of 450 gives +150.
  const int32_t span = WrapMul(2, radius);
  // Each draw goes through the battle state. Separate statements fix x before y; as arguments of
  // one call their order would be unspecified, and equal states could give different positions.
  const int32_t dx = random.GetInRangeUsingProgressPseudoRandom(progress, 0, span, 0);
  const int32_t dy = random.GetInRangeUsingProgressPseudoRandom(progress, 0, span, 0);
  return LongPosition(position.x + dx - radius, position.y + dy - radius);
}

void EssenceWellTileTO::TickTile(BattleProcessContext& context) {
  const auto* t = TemplateOf<gameconfig::tiles::EssenceWellTileTemplate>(context, templateId);
  if (!t) return;
  const LongPosition centre = BoundOf(*this).GetIntPositionCenter();
  // Drawn before the item template is looked up, so both draws are made even when no item follows.
  // Moving this below the check would change later random results.
  const LongPosition drop = GetRandomPosition(*context.repositoryFactory->randomNumberGenerator,
                                              context.GetProgress(), centre, t->essenceDropRadius);
  const auto& config = context.GetBattleConfigHandler().config;
  const gameconfig::ItemTemplate* itemTemplate = config ? config->GetItemTemplate(t->itemTemplateId) : nullptr;
  // A well naming no item template, or one of another kind, throws nothing.
  if (itemTemplate) {
    simulation::ProcessCreateItemContext itemContext(context);
    if (items::ItemTO* item = simulation::CreateItemInProgress(*itemTemplate, itemContext)) {
      // The fields are set before ActivateItem, so activation already sees the final position.
      item->position = drop;
      // This is the template's id, so items from all wells of one template share the name.
      item->spawnPointName = t->id;
      // Coin loot also keeps the centre it starts from, while position is where it ends up.
      if (auto* loot = dynamic_cast<items::CoinLootItemTO*>(item)) loot->spawnPosition = centre;
      simulation::ActivateItem(context, *item);
    }
  }
  nextActiveTick = WrapAdd(Now(context), t->tickIntervalInTicks);
}

// ---------------------------------------------------------------- invisibility

void InvisibleTileTO::TickTile(BattleProcessContext& context) {
  const auto* t = TemplateOf<gameconfig::tiles::InvisibleTileTemplate>(context, templateId);
  if (!t) return;
  // newTrelks holds bare chain pointers that are meant for one action only, so the old ones are
  // dropped before anything else.
  newTrelks->clear();
  mappedPlayerIds->clear();
  // Shows the chains it still lists, then forgets them. There is no rescheduling, so later calls
  // come here again and find an empty list.
  if (isDestroyed) {
    for (int32_t shown : trelkIds) ChangeTrelkInvisibleState(context, context.LookupTrelkById(shown), false);
    trelkIds.clear();
    return;
  }
  context.heroesCollisionRepository->FindCollisions(BoundOf(*this), collidables.get());
  bool hasLocalPlayer = false;
  const int32_t local = context.tickConstants->localMappedPlayerId;
  for (common::NGQuadTreeItem* found : collidables.get()) {
    auto* heroItem = simulation::CollidableAs<simulation::HeroNGCollidable>(found);
    // Only leaders count: a chain with just its tail on the tile is not covered.
    if (!heroItem || !heroItem->GetHeroTO() || !heroItem->GetHeroTO()->IsLeader()) continue;
    TrelkTO* chain = context.LookupTrelkById(heroItem->GetHeroTO()->belongsTOTrelkId);
    if (!chain) continue;
    // Keeps a chain from being entered twice if more than one found item leads to it.
    bool known = false;
    for (const auto& [listed, c] : newTrelks.get()) known = known || listed == chain->trelkId;
    if (known) continue;
    newTrelks->emplace_back(chain->trelkId, chain);
    mappedPlayerIds->push_back(chain->mappedPlayerId);
    hasLocalPlayer = hasLocalPlayer || chain->mappedPlayerId == local;
  }
  // A chain alone on the tile is never mixed. Two or more are mixed as soon as one belongs to
  // another team than the first.
  const bool mixed = newTrelks->size() >= 2 && !CheckIfTrelksAreSameTeam(context, mappedPlayerIds.get());
  ChangeTrelksInvisibleState(context, !mixed);
  // Sent on each action, also when the value has not changed. 0.8 needs the local player's chain
  // on the tile and no opponents there.
  context.actionEvents->Enqueue<simulation::ChangeInvisibleTileAlphaEvent>(
      id, hasLocalPlayer && !mixed ? 0.8F : 1.0F);
  // Compares the last action's list with the new one: with 7 and 9 before and 9 and 12 now, chain
  // 7 is shown again.
  for (int32_t previous : trelkIds) {
    bool still = false;
    for (const auto& [id_, c] : newTrelks.get()) still = still || id_ == previous;
    // The lookup may give null for a chain that has left the battle; the callee ignores it.
    if (!still) ChangeTrelkInvisibleState(context, context.LookupTrelkById(previous), false);
  }
  std::vector<int32_t> now;
  now.reserve(newTrelks->size());
  for (const auto& [id_, c] : newTrelks.get()) now.push_back(id_);
  // Replaced only after the comparison above, which needs the old list. It holds all chains on the
  // tile, including those still visible.
  trelkIds = std::move(now);
  nextActiveTick = WrapAdd(Now(context), t->tickIntervalInTicks);
}

// Comparing with the first id is enough, since players who share its team share one with each
// other. An empty or single-entry list counts as one team.
bool InvisibleTileTO::CheckIfTrelksAreSameTeam(BattleProcessContext& context,
                                               const std::vector<int32_t>& ids) {
  if (ids.empty()) return true;
  for (size_t i = 1; i < ids.size(); ++i) {
    if (!simulation::BattleModelHelper::ArePlayersOnSameTeam(context.GetProgress().teams, ids[0], ids[i])) {
      return false;
    }
  }
  return true;
}

// Asks for the same state for all chains on the tile, but one inside its attack window is shown
// regardless. This also uncovers a hidden chain that attacks.
void InvisibleTileTO::ChangeTrelksInvisibleState(BattleProcessContext& context, bool invisible) {
  const auto* root = context.GetBattleConfigHandler().Root();
  const int32_t visibleAfterAttack =
      root && root->battleConfig ? root->battleConfig->ticksVisibleAfterAttack : 0;
  for (const auto& [id_, chain] : newTrelks.get()) {
    // For a next attack at tick 236 and 50 visible ticks, the window ends at 236 - 36 + 50 = 250.
    // The comparison is strict, so 251 is the first tick that allows hiding.
    const int32_t windowEnd =
        WrapAdd(WrapSub(chain->nextAttackAvailableTick, kAttackWindowOffset), visibleAfterAttack);
    ChangeTrelkInvisibleState(context, chain, invisible && Now(context) > windowEnd);
  }
}

void InvisibleTileTO::ChangeTrelkInvisibleState(BattleProcessContext& context, TrelkTO* chain,
                                                bool invisible) {
  // Leaves before the stamp below when nothing changes; otherwise a chain resting in cover would
  // have its tick renewed on each action.
  if (!chain || chain->IsInvisible() == invisible) return;
  // Applies to hiding only. A chain stamped at 100 is refused at 158, with 58 ticks passed, and
  // accepted at 159.
  if (invisible && WrapSub(Now(context), chain->lastSeenAtTick) < kHideAgainAfterTicks) return;
  // Stamped in both directions: a chain hidden at 159 and shown at 160 can hide again from 219.
  chain->lastSeenAtTick = Now(context);
  if (chain->hero) ChangeHeroInvisibleState(context, *chain->hero, invisible);
}

void InvisibleTileTO::ChangeHeroInvisibleState(BattleProcessContext& context, HeroTO& hero,
                                               bool invisible) {
  // The flag lives in the combined stats, so a hero without any gets a default set first.
  if (!hero.combinedStats) hero.combinedStats.emplace();
  // The event is sent only for a real change of this hero's flag.
  if (hero.combinedStats->isInvisible == invisible) return;
  hero.combinedStats->isInvisible = invisible;
  context.actionEvents->Enqueue<simulation::HeroInvisibilityEvent>(hero.heroId, invisible);
}

}  // namespace trelk::model::tiles
