/*
 * Gives each kind of touchable object its reaction to a chain and keeps these objects findable by
 * area in two repositories. Heroes, towers, items and destructibles sit in the dynamic repository,
 * which pairs a quad tree with tables sorted by key; obstacles and teleporters sit in the static
 * one. A query yields collidables, and HandleCollision then works on the chain in the
 * CollidableContext through the services of its repository factory. A removal has to reach the
 * tree and the tables alike, with OnRemovedItem bringing the tables into line. Collidables removed
 * during a query are parked or held in released_, because the running visit may still point at
 * them.
 */
#include "simulation/collision_world.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "simulation/direction_service.h"
#include "simulation/item_creation.h"
#include "simulation/repository_factory.h"

namespace trelk::simulation {

namespace {

// The corner is the centre less r and the side is twice r: centre (1000, 2000) with r 300 gives
// corner (700, 1700) and size 600 by 600.
common::Rectangle SquareAround(const LongPosition& p, int64_t r) {
  return {common::WrapSub(p.x, r), common::WrapSub(p.y, r), common::WrapMul(r, int64_t{2}),
          common::WrapMul(r, int64_t{2})};
}

// Null counts as not live, so a caller that passes this test may dereference the chain.
bool IsLive(const model::TrelkTO* chain) { return chain != nullptr && !chain->IsDead(); }

// An entity without a position is treated as standing at the origin, so its collidable is also
// indexed there.
LongPosition PositionOr0(const protobuf::Owned<LongPosition>& p) {
  return p ? *p : LongPosition::Zero();
}

}  // namespace

CollidableContext::CollidableContext(model::TrelkTO* trelk_, BattleProcessContext& context_)
    : trelk(trelk_),
      context(&context_),
      progress(context_.progress),
      tickConstants(context_.tickConstants),
      repositoryFactory(context_.repositoryFactory) {}

// ---------------------------------------------------------------- dynamic collidables

const model::BoundingBoxTO& NGCollidable::GetBoundingBox() const {
  // Built from bound on the first request and then kept. Code that changes bound later has to call
  // ForgetBoundingBox, as HeroNGCollidable::Place does, or queries keep getting the old box.
  if (!boundingBox_) boundingBox_.emplace(bound);
  return *boundingBox_;
}

const model::BoundingCircleTO& NGCircleCollidable::GetBoundingCircle() const {
  // Kept after the first request like the box, so circleBound has to be final before anyone asks
  // for the circle.
  if (!boundingCircle_) {
    boundingCircle_.emplace(LongPosition(circleBound.x, circleBound.y), circleBound.radius);
  }
  return *boundingCircle_;
}

namespace {

// The text form of each kind's ids; "Destructibe" as the item ids of stored
// states spell it.
std::string_view PrefixOf(NGKind kind) {
  switch (kind) {
    case NGKind::Hero:
      return "HeroNG:";
    case NGKind::Tower:
      return "TowerNG:";
    case NGKind::Item:
      return "ItemNG:";
    case NGKind::DestructibleObstacle:
      return "DestructibeObstacleNG:";
    case NGKind::DestructibleTile:
      return "DestructibeTileNG:";
  }
  return {};
}

// The kinds ParseNGItemId tries. A new kind belongs here as well as in PrefixOf; otherwise its ids
// can be written but not read back.
constexpr NGKind kKinds[] = {NGKind::Hero, NGKind::Tower, NGKind::Item,
                             NGKind::DestructibleObstacle, NGKind::DestructibleTile};

}  // namespace

// For example, kind Tower with id 12 becomes "TowerNG:12"; ParseNGItemId reverses this.
std::string NGItemIdOf(const NGItemKey& key) {
  std::string id(PrefixOf(key.kind));
  id += std::to_string(key.id);
  return id;
}

// Accepts exactly the strings NGItemIdOf writes. "HeroNG:7" gives kind Hero and id 7, while
// "HeroNG:", "HeroNG:7x" and an unknown prefix give nothing.
std::optional<NGItemKey> ParseNGItemId(std::string_view ngItemId) {
  for (NGKind kind : kKinds) {
    const std::string_view prefix = PrefixOf(kind);
    if (!ngItemId.starts_with(prefix)) continue;
    const std::string_view number = ngItemId.substr(prefix.size());
    int32_t id = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), id);
    // An error means no digits or a value outside int32_t; an end short of the text means trailing
    // characters.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    // Only the one spelling of the number ("7", not "07" or "-0").
    char canonical[16];
    // The longest int32_t, "-2147483648", takes 11 characters, so the buffer is large enough and
    // the result needs no error check.
    const auto written = std::to_chars(canonical, canonical + sizeof canonical, id);
    if (std::string_view(canonical, static_cast<size_t>(written.ptr - canonical)) != number) {
      return std::nullopt;
    }
    return NGItemKey{kind, id};
  }
  return std::nullopt;
}

std::string HeroNGCollidable::GetNGItemIdByHeroId(int32_t heroId) {
  return NGItemIdOf({NGKind::Hero, heroId});
}
std::string TowerNGCollidable::GetNGItemIdByTowerId(int32_t towerId) {
  return NGItemIdOf({NGKind::Tower, towerId});
}
std::string ItemNGCollidable::GetNGItemIdByItemId(int32_t itemId) {
  return NGItemIdOf({NGKind::Item, itemId});
}
std::string DestructibleObstacleNGCollidable::GetNGItemIdByObstacleId(int32_t obstacleId) {
  return NGItemIdOf({NGKind::DestructibleObstacle, obstacleId});
}
std::string DestructibleTileNGCollidable::GetNGItemIdByTileId(int32_t tileId) {
  return NGItemIdOf({NGKind::DestructibleTile, tileId});
}

HeroNGCollidable::HeroNGCollidable(model::HeroTO& hero, int64_t boundingRadius)
    : NGCollidable(kKind, hero.heroId), heroTO(&hero) {
  // Heroes and towers name themselves as heroTarget; the constructors of the other collidables
  // here do not set it.
  heroTarget = this;
  bound = SquareAround(PositionOr0(hero.position), boundingRadius);
}

// Lets a kept collider serve again for a hero with the same id, since the key stays as
// constructed. It changes only the collider's own data; AddHero puts it back into the tree
// afterwards.
void HeroNGCollidable::Place(model::HeroTO& hero, int64_t boundingRadius) {
  heroTO = &hero;
  bound = SquareAround(PositionOr0(hero.position), boundingRadius);
  ForgetBoundingBox();
}

// True only when the chain was actually sent into the dizzy collision. Touches of the same player,
// of a team mate, or within either hero's no-collision period change nothing and return false.
bool HeroNGCollidable::HandleCollision(CollidableContext& c, ActionEventQueue& actionEvents) {
  model::TrelkTO* chain = c.trelk;
  if (!IsLive(chain) || heroTO == nullptr) return false;
  model::HeroTO& moving = *chain->hero;
  const int32_t tick = c.progress->tickNum;
  if (moving.mappedPlayerId == heroTO->mappedPlayerId) return false;
  // The period excludes its last tick: with noCollisionUntilTick 100, tick 99 is ignored and tick
  // 100 collides.
  if (tick < heroTO->noCollisionUntilTick) return false;
  if (BattleModelHelper::ArePlayersOnSameTeam(c.progress->teams, moving.mappedPlayerId,
                                              heroTO->mappedPlayerId)) {
    return false;
  }
  if (tick < moving.noCollisionUntilTick) return false;
  TrelkService* trelkService = c.repositoryFactory->trelkService.get();
  if (trelkService == nullptr) return false;
  bool withoutDamage = moving.isBossHero;
  // Protection absorbs the damage but not the collision: the shield is set to 0, the event reports
  // it off, and the chain still goes dizzy. The event is queued even when there is no hero
  // service.
  if (trelkService->IsLeaderProtected(*c.context, *chain)) {
    if (HeroService* heroService = c.repositoryFactory->heroService.get()) {
      heroService->SetHeroShield(moving, 0);
    }
    actionEvents.Enqueue<TriggerHeroShieldEvent>(moving.heroId, false);
    withoutDamage = true;
  }
  trelkService->CollideDizzyTrelk(*c.context, *chain, withoutDamage);
  return true;
}

TowerNGCollidable::TowerNGCollidable(int32_t towerId_, const LongPosition& position,
                                     int64_t radius)
    : NGCircleCollidable(kKind, towerId_), towerId(towerId_) {
  // The tower carries both shapes around the same centre: the square in bound and the circle in
  // circleBound, whose diameter equals the square's side.
  heroTarget = this;
  bound = SquareAround(position, radius);
  circleBound = common::Circle(position.x, position.y, radius);
}

bool TowerNGCollidable::HandleCollision(CollidableContext& c, ActionEventQueue&) {
  // Looked up by id on every touch, because the collidable holds no pointer to the tower's state.
  // A tower that is gone or has no hp left is taken out of the collision world here, even if the
  // chain is dead.
  model::HeroTO* tower = TrelkService::GetTowerById(towerId, c.progress->bases, c.progress->towers);
  if (tower == nullptr || tower->hp <= 0) {
    RemoveSelf();
    return false;
  }
  model::TrelkTO* chain = c.trelk;
  TrelkService* trelkService = c.repositoryFactory->trelkService.get();
  if (!IsLive(chain) || trelkService == nullptr) return false;
  const model::Direction d = c.repositoryFactory->directionService->Get4Directions(
      PositionOr0(chain->trelkPosition), PositionOr0(tower->position));
  // The box is handed over along with the direction; the static obstacles pass null in its place.
  trelkService->CollideChangeDirection(*c.context, *chain, d, &GetBoundingBox());
  return true;
}

ItemNGCollidable::ItemNGCollidable(int32_t itemId_, std::optional<std::string> templateId_,
                                   const LongPosition& position, int64_t radius)
    : NGCollidable(kKind, itemId_),
      itemId(itemId_),
      templateId(std::move(templateId_)) {
  bound = SquareAround(position, radius);
}

bool ItemNGCollidable::HandleCollision(CollidableContext& c, ActionEventQueue&) {
  model::BattleOngoingTO& progress = *c.progress;
  auto* held = progress.items.Find(itemId);
  // An item missing from the battle state is logged and reported as no collision; the collidable
  // itself stays where it is.
  if (held == nullptr || !*held) {
    common::MWLogger::Error(10014, "itemTemplateId: ", templateId.value_or(""));
    return false;
  }
  if (c.trelk == nullptr) return false;
  // Copied before the pickup runs, because HandleItemCollision may end the item and leave held
  // pointing at nothing usable.
  const std::optional<std::string> spawnPointName = (*held)->spawnPointName;
  (*held)->HandleItemCollision(*c.context, *c.trelk);
  if (spawnPointName) {
    // Marks the spawn point as no longer used. An item without a spawn point, or with a name not
    // found among the points, skips this.
    if (model::ItemSpawnPointStateTO* point = progress.itemSpawnPoints.Find(*spawnPointName)) {
      point->isUsed = false;
    }
  }
  // itemId is still read after this call, so the collidable has to outlive its own removal.
  // OnRemovedItem therefore moves it to released_ and does not free it.
  RemoveSelf();
  // The pickup may have ended the item already.
  held = progress.items.Find(itemId);
  // Looked up afresh, since the earlier pointer may be stale. An item the pickup already ended
  // still counts as a collision, and EndItem is not run a second time.
  if (held == nullptr || !*held) return true;
  EndItem(*c.context, **held);
  return true;
}

DestructibleObstacleNGCollidable::DestructibleObstacleNGCollidable(int32_t obstacleId_,
                                                                   const LongPosition& position,
                                                                   int64_t radius)
    : NGCircleCollidable(kKind, obstacleId_), obstacleId(obstacleId_) {
  bound = SquareAround(position, radius);
  circleBound = common::Circle(position.x, position.y, radius);
}

bool DestructibleObstacleNGCollidable::HandleCollision(CollidableContext& c, ActionEventQueue&) {
  model::ObstacleTO* obstacle = GetObstacleTO(*c.context);
  // An obstacle gone from the state loses its collidable; one merely marked destroyed, as tested
  // below, keeps it but no longer turns the chain.
  if (obstacle == nullptr) {
    RemoveSelf();
    return false;
  }
  if (obstacle->isDestroyed) return false;
  model::TrelkTO* chain = c.trelk;
  TrelkService* trelkService = c.repositoryFactory->trelkService.get();
  if (!IsLive(chain) || trelkService == nullptr) return false;
  const model::Direction d = c.repositoryFactory->directionService->GetCollideIntoDirection(
      *chain, PositionOr0(obstacle->position));
  trelkService->CollideChangeDirection(*c.context, *chain, d, &GetBoundingBox());
  return true;
}

DestructibleTileNGCollidable::DestructibleTileNGCollidable(int32_t tileId_,
                                                           const LongPosition& centre,
                                                           int64_t halfSize)
    : NGCollidable(kKind, tileId_), tileId(tileId_) {
  bound = SquareAround(centre, halfSize);
}

bool DestructibleTileNGCollidable::HandleCollision(CollidableContext& c, ActionEventQueue&) {
  // Touching a destructible tile never counts as a collision. The touch only serves to drop the
  // collidable once its tile no longer exists.
  if (GetTileTO(*c.context) == nullptr) RemoveSelf();
  return false;
}

// ---------------------------------------------------------------- dynamic repository

NGCollisionRepository::NGCollisionRepository(const common::Rectangle& battleArea,
                                             int32_t defaultCapacity_, int32_t maxLevelsOfDepth)
    : quadtree(0, battleArea, this, maxLevelsOfDepth, defaultCapacity_),
      defaultCapacity(defaultCapacity_) {}

NGCollisionRepository::~NGCollisionRepository() {
  // The tree holds raw pointers; drop them before the items go.
  quadtree.Clear();
}

std::vector<NGCollisionRepository::Entry>::iterator NGCollisionRepository::Position(
    const NGItemKey& key) {
  // Finds the first entry whose key is not less than the given one, which is both where a match
  // would be and where a new entry goes. It relies on entries_ staying sorted by key.
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, const NGItemKey& k) { return e.key < k; });
}

std::vector<NGCollisionRepository::Entry>::const_iterator NGCollisionRepository::Position(
    const NGItemKey& key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, const NGItemKey& k) { return e.key < k; });
}

void NGCollisionRepository::Insert(std::vector<Entry>::iterator at, NGCollidable* item,
                                   std::unique_ptr<NGCollidable> owned) {
  // The position has to come from Position for this item's key, or the binary searches stop
  // working. The raw pointer stays valid because moving the unique_ptr does not move the object.
  entries_.insert(at, Entry{item->key, item, std::move(owned)});
  quadtree.Insert(item);
  // Additions made while the repository is still being built leave the mark false; those made
  // after that set it.
  addedSinceBuilt_ = builtFromState_;
}

// Returns parked heroes too, so callers test active themselves. The hint points one past the last
// hit: with ids 3, 5 and 9, finding 3 sets it to 1 and a lookup of 5 then needs no search. A stale
// hint does no harm, since its range and id are checked first. The pointer lasts only until
// keptHeroes_ gains or loses an element.
NGCollisionRepository::KeptHero* NGCollisionRepository::FindKept(int32_t heroId) {
  // A tick adds and removes the heroes in the chains' order, mostly the ids'.
  if (keptHint_ < keptHeroes_.size() && keptHeroes_[keptHint_].heroId == heroId) {
    return &keptHeroes_[keptHint_++];
  }
  auto it = std::lower_bound(keptHeroes_.begin(), keptHeroes_.end(), heroId,
                             [](const KeptHero& k, int32_t id) { return k.heroId < id; });
  if (it == keptHeroes_.end() || it->heroId != heroId) return nullptr;
  keptHint_ = static_cast<size_t>(it - keptHeroes_.begin()) + 1;
  return &*it;
}

const NGCollisionRepository::KeptHero* NGCollisionRepository::FindKept(int32_t heroId) const {
  // The cast is there for the lookup hint, which is the only thing the search changes.
  return const_cast<NGCollisionRepository*>(this)->FindKept(heroId);
}

bool NGCollisionRepository::Holds(const NGItemKey& key) const {
  // A hero can be present in two ways: as an active kept hero from AddHero, or as an entry from
  // AddCollidableObject. A parked hero does not count as present.
  if (key.kind == NGKind::Hero) {
    const KeptHero* kept = FindKept(key.id);
    if (kept != nullptr && kept->active) return true;
  }
  return Lists(key);
}

bool NGCollisionRepository::Lists(const NGItemKey& key) const {
  // Heroes sort first: none listed first, none added with Add.
  if (key.kind == NGKind::Hero && (entries_.empty() || entries_.front().key.kind != NGKind::Hero)) {
    return false;
  }
  auto at = Position(key);
  return at != entries_.end() && at->key == key;
}

void NGCollisionRepository::Deactivate(KeptHero& kept) {
  // To be called only for an active hero, as the callers check; a second call would lower the
  // count once too often.
  kept.active = false;
  --activeHeroes_;
}

// Takes ownership and returns a plain pointer for the caller's use. A duplicate key throws before
// the tables or the tree change, and the rejected object is freed with its unique_ptr.
NGCollidable* NGCollisionRepository::AddCollidableObject(std::unique_ptr<NGCollidable> item) {
  if (Holds(item->key)) {
    throw CollisionItemExistException("NG Collidable id " + item->GetNGItemId() + " exists");
  }
  NGCollidable* raw = item.get();
  Insert(Position(raw->key), raw, std::move(item));
  return raw;
}

// Reuses the hero's parked collider if there is one and creates it otherwise. A hero already
// active or listed under the same key throws before anything changes.
HeroNGCollidable* NGCollisionRepository::AddHero(model::HeroTO& hero, int64_t boundingRadius) {
  const NGItemKey key{NGKind::Hero, hero.heroId};
  KeptHero* kept = FindKept(hero.heroId);
  if ((kept != nullptr && kept->active) || Lists(key)) {
    throw CollisionItemExistException("NG Collidable id " + NGItemIdOf(key) + " exists");
  }
  if (kept == nullptr) {
    auto at = std::lower_bound(keptHeroes_.begin(), keptHeroes_.end(), hero.heroId,
                               [](const KeptHero& k, int32_t id) { return k.heroId < id; });
    // Inserting may move the other KeptHero elements, but each collider lives behind its own
    // unique_ptr, so the addresses the tree holds stay valid.
    kept = &*keptHeroes_.insert(at,
                                KeptHero{hero.heroId, false, false,
                                         std::make_unique<HeroNGCollidable>(hero, boundingRadius)});
  } else {
    kept->collider->Place(hero, boundingRadius);
  }
  // Spares the hero at the next ForgetHeroesNotAdded, even if it is parked again by then.
  kept->added = true;
  kept->active = true;
  ++activeHeroes_;
  HeroNGCollidable* collider = kept->collider.get();
  quadtree.Place(collider);
  addedSinceBuilt_ = builtFromState_;
  return collider;
}

void NGCollisionRepository::ForgetHeroesNotAdded() {
  // Does nothing during a query, as freeing a collider could leave the running visit with a dead
  // pointer.
  if (queryDepth_ > 0) return;
  std::erase_if(keptHeroes_, [](KeptHero& k) {
    if (k.added || k.active) return false;
    // Parked: out of its slot before it goes.
    k.collider->DestroyFromCollision();
    return true;
  });
  // Starts a new round. A hero added and then parked survives the next call through its mark, and
  // is dropped by the one after unless added again.
  for (KeptHero& k : keptHeroes_) k.added = false;
}

// A hero from AddHero is only parked, so its collider can be reused; anything else leaves the tree
// and the table. An unknown key is ignored.
void NGCollisionRepository::DestroyItem(const NGItemKey& key) {
  if (key.kind == NGKind::Hero) {
    KeptHero* kept = FindKept(key.id);
    if (kept != nullptr && kept->active) {
      Deactivate(*kept);
      if (common::NGQuadTree* node = kept->collider->parentTree) node->Park(kept->collider.get());
      // The released collidables are freed only when no query is running, since a visit may still
      // hold pointers to them.
      if (queryDepth_ == 0) released_.clear();
      return;
    }
  }
  NGCollidable* item = Find(key);
  if (item == nullptr) return;
  item->DestroyFromCollision();
  // Checks that the removal also reached the table through OnRemovedItem; an entry left behind
  // would be a pointer to an item no longer in the tree.
  if (Find(key) != nullptr) {
    throw CollisionItemExistException("The removed collidable id " + NGItemIdOf(key) +
                                      " still exists");
  }
  if (queryDepth_ == 0) released_.clear();
}

void NGCollisionRepository::DestroyItem(std::string_view ngItemId) {
  // Text that does not parse as an id is ignored, just like an unknown key.
  if (std::optional<NGItemKey> key = ParseNGItemId(ngItemId)) DestroyItem(*key);
}

NGCollidable* NGCollisionRepository::Find(const NGItemKey& key) const {
  if (key.kind == NGKind::Hero) {
    const KeptHero* kept = FindKept(key.id);
    if (kept != nullptr && kept->active) return kept->collider.get();
  }
  if (key.kind == NGKind::Hero && (entries_.empty() || entries_.front().key.kind != NGKind::Hero)) {
    return nullptr;
  }
  auto it = Position(key);
  return it != entries_.end() && it->key == key ? it->item : nullptr;
}

NGCollidable* NGCollisionRepository::Find(std::string_view ngItemId) const {
  std::optional<NGItemKey> key = ParseNGItemId(ngItemId);
  return key ? Find(*key) : nullptr;
}

void NGCollisionRepository::OnRemovedItem(common::NGQuadTreeItem* item) {
  // A second removal of the same item must not lower the counts again.
  item->ResetParentQuadTree();
  auto* collidable = static_cast<NGCollidable*>(item);
  if (collidable->kind == NGKind::Hero) {
    KeptHero* kept = FindKept(collidable->key.id);
    // Compares the object as well as the id, because a hero with this id may instead be an entry
    // from AddCollidableObject, which is handled below.
    if (kept != nullptr && kept->collider.get() == item) {
      if (kept->active) Deactivate(*kept);
      return;
    }
  }
  auto it = Position(collidable->key);
  // The key alone is not enough: if item 7 was replaced by a new item 7, a late notice about the
  // old object must not remove the new one.
  if (it == entries_.end() || it->key != collidable->key || it->item != item) return;
  // Handed over before the entry is erased, because the removal may have been started by a method
  // of this very object.
  if (it->owned) released_.push_back(std::move(it->owned));
  entries_.erase(it);
}

common::NGQuadTreeItem* NGCollisionRepository::FindFirstCollision(
    const model::BoundingBoxTO& box, common::NGQuadTreePredicate& predicate) {
  // Opened before the tree is walked, so that collidables removed meanwhile are kept and not
  // freed.
  QueryScope scope(*this);
  return quadtree.RetrieveFirst(box.toRectangle(), predicate);
}

common::NGQuadTreeItem* NGCollisionRepository::FindFirstCollision(
    const model::BoundingCircleTO& circle, common::NGQuadTreePredicate& predicate) {
  QueryScope scope(*this);
  return quadtree.RetrieveFirst(circle.ToCircle(), predicate);
}

std::vector<common::NGQuadTreeItem*> NGCollisionRepository::FindCollisions(
    const model::BoundingBoxTO& box) {
  std::vector<common::NGQuadTreeItem*> list;
  // The test keeps a negative capacity from turning into a huge size_t, which reserve would reject
  // with an exception.
  if (defaultCapacity > 0) list.reserve(static_cast<size_t>(defaultCapacity));
  FindCollisions(box, list);
  return list;
}

std::vector<common::NGQuadTreeItem*> NGCollisionRepository::FindCollisions(
    const model::BoundingCircleTO& circle) {
  std::vector<common::NGQuadTreeItem*> list;
  if (defaultCapacity > 0) list.reserve(static_cast<size_t>(defaultCapacity));
  FindCollisions(circle, list);
  return list;
}

void NGCollisionRepository::FindCollisions(const model::BoundingBoxTO& box,
                                           std::vector<common::NGQuadTreeItem*>& list) {
  QueryScope scope(*this);
  // Earlier contents are dropped, so a caller can reuse one list. The scope ends on return: a
  // pointer to an item removed later lasts only until released_ is emptied.
  list.clear();
  quadtree.Retrieve(box.toRectangle(), list);
}

void NGCollisionRepository::FindCollisions(const model::BoundingCircleTO& circle,
                                           std::vector<common::NGQuadTreeItem*>& list) {
  QueryScope scope(*this);
  list.clear();
  quadtree.Retrieve(circle.ToCircle(), list);
}

void NGCollisionRepository::Clear() {
  // Parked colliders leave their slots first: the tree drops only what it
  // counts.
  for (KeptHero& k : keptHeroes_) {
    if (!k.active) k.collider->DestroyFromCollision();
  }
  quadtree.Clear();
  for (KeptHero& k : keptHeroes_) {
    // Kept heroes survive a clear without a place in the tree, ready for AddHero to use again.
    k.collider->ResetParentQuadTree();
    if (k.active) Deactivate(k);
  }
  for (Entry& e : entries_) {
    e.item->ResetParentQuadTree();
    // During a query the owned collidables move to released_; otherwise clearing entries_ frees
    // them.
    if (queryDepth_ > 0 && e.owned) released_.push_back(std::move(e.owned));
  }
  entries_.clear();
  builtFromState_ = false;
  addedSinceBuilt_ = false;
  if (queryDepth_ == 0) released_.clear();
}

void NGCollisionRepository::PrintSize() const {
  common::MWLogger::Debug("Quadtree size: ", QuadTreeItemCount(), ", items: ", Count());
}

// ---------------------------------------------------------------- static repository

void Collidable::DestroyFromCollision() {
  // Unlinks the object from its node's list only; the repository's owned_ still holds the memory.
  // An object in no node has a null list and is left alone.
  if (parentQuadTreeNodes == nullptr) return;
  auto& list = *parentQuadTreeNodes;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == this) {
      list.erase(it);
      // Erasing invalidates the iterator, so the loop has to end here.
      break;
    }
  }
  ResetParentQuadTreeNodes();
}

const model::BoundingBoxTO& Collidable::GetBoundingBox() const {
  if (!boundingBox_) boundingBox_.emplace(bound);
  return *boundingBox_;
}

ObstacleCollidable::ObstacleCollidable(const gameconfig::EditorPoint& obstacle_, int64_t padding)
    : obstacle(obstacle_) {
  const LongPosition p = PositionOr0(obstacle.position);
  const LongPosition* size = obstacle.GetBounds();
  const LongPosition s = size != nullptr ? *size : gameconfig::EditorPoint::OneTileBounds();
  // The corner lies 500 before the position on each axis, and padding shrinks every side. Position
  // (2000, 3000), size 1000 by 1000 and padding 100 give corner (1600, 2600) and size 800 by 800.
  // A larger size grows only towards higher coordinates, so the position is not its centre.
  bound = common::Rectangle(common::WrapAdd(common::WrapSub(p.x, int64_t{500}), padding),
                            common::WrapAdd(common::WrapSub(p.y, int64_t{500}), padding),
                            common::WrapSub(s.x, common::WrapMul(padding, int64_t{2})),
                            common::WrapSub(s.y, common::WrapMul(padding, int64_t{2})));
}

void ObstacleCollidable::HandleCollision(CollidableContext& c) {
  model::TrelkTO* chain = c.trelk;
  TrelkService* trelkService = c.repositoryFactory->trelkService.get();
  if (!IsLive(chain) || trelkService == nullptr) return;
  const LongPosition head = PositionOr0(chain->trelkPosition);
  model::Direction d = model::Direction::S;
  // The first match wins, so the order settles the corners. For a box at (1600, 2600) of size 800
  // by 800, head (1600, 2000) gives E although it is also past the y edge, (2000, 2600) gives N
  // and (2400, 3000) gives W. Everything else, a head inside the box included, stays S.
  if (head.x <= bound.x) {
    d = model::Direction::E;
  } else if (head.y <= bound.y) {
    d = model::Direction::N;
  } else if (head.x >= common::WrapAdd(bound.x, bound.myWidth)) {
    d = model::Direction::W;
  }
  trelkService->CollideChangeDirection(*c.context, *chain, d, nullptr);
}

TeleporterCollidable::TeleporterCollidable(const LongPosition& enterPosition_,
                                           const LongPosition& exitPosition_,
                                           std::optional<std::string> teleportId_,
                                           const LongPosition* bounds,
                                           const DirectionService& directionService_)
    : enterPosition(enterPosition_),
      exitPosition(exitPosition_),
      teleportId(std::move(teleportId_)),
      directionService(&directionService_) {
  // Without bounds the area is 1000 by 1000 and centred on the entrance. The direction service is
  // kept by pointer and has to outlive this object.
  const LongPosition s = bounds != nullptr ? *bounds : LongPosition(1000, 1000);
  bound = common::Rectangle(common::WrapSub(enterPosition.x, int64_t{500}),
                            common::WrapSub(enterPosition.y, int64_t{500}), s.x, s.y);
}

void TeleporterCollidable::HandleCollision(CollidableContext& c) {
  model::TrelkTO* chain = c.trelk;
  if (chain == nullptr) return;
  // A chain is moved only when its expiry has run out; while it is positive, other teleporters are
  // ignored.
  if (chain->teleportExpiryTick <= 0) {
    chain->teleportExpiryTick = 5;
    chain->teleportTileId = teleportId;
    auto add = [chain](const LongPosition& at, model::TurningPointType type) {
      model::TurningPoint p;
      p.position = at;
      p.direction = chain->facing;
      p.turnType = type;
      chain->turningPoints.push_back(std::move(p));
    };
    // The order matters, as the points are appended in the sequence of the jump: up to the
    // entrance, out of it, in at the exit, and on from there. All four carry the chain's current
    // facing.
    add(enterPosition, model::TurningPointType::Normal);
    add(enterPosition, model::TurningPointType::Teleporter);
    add(exitPosition, model::TurningPointType::Teleporter);
    add(exitPosition, model::TurningPointType::TeleporterExit);
    chain->trelkPosition = exitPosition;
    // The remaining path leads on from the place the chain has just left, so it is dropped and the
    // chain stops. This applies to any chain with path points, not only to NPC and boss chains.
    if (chain->isNpcTrelk || chain->isBossTrelk || !chain->pathPoints.empty()) {
      chain->isStopped = true;
      chain->pathPoints.clear();
    }
  } else if (chain->teleportTileId == teleportId) {
    // Touching the same teleporter again renews the wait, so a chain standing on it is not sent
    // off once more. Two teleporters without an id compare as equal here.
    chain->teleportExpiryTick = 4;
  }
}

CollisionRepository::CollisionRepository(const common::Rectangle& battleArea,
                                         int32_t maxObjectsBeforeSplitting,
                                         int32_t maxLevelsOfDepth, int32_t defaultCapacity_)
    : quadtree(0, battleArea, maxObjectsBeforeSplitting, maxLevelsOfDepth, defaultCapacity_),
      defaultCapacity(defaultCapacity_) {}

Collidable* CollisionRepository::AddCollidableObject(std::unique_ptr<Collidable> collidable) {
  Collidable* raw = collidable.get();
  // Ownership is stored before the tree receives the raw pointer. Unlike the dynamic repository,
  // this one makes no check for duplicates.
  owned_.push_back(std::move(collidable));
  quadtree.Insert(raw);
  return raw;
}

std::vector<Collidable*> CollisionRepository::FindCollisions(const model::BoundingBoxTO& box) {
  std::vector<Collidable*> list;
  FindCollisions(box, list);
  return list;
}

std::vector<Collidable*> CollisionRepository::FindCollisions(
    const model::BoundingCircleTO& circle) {
  std::vector<Collidable*> list;
  FindCollisions(circle, list);
  return list;
}

void CollisionRepository::FindCollisions(const model::BoundingBoxTO& box,
                                         std::vector<Collidable*>& list) {
  list.clear();
  quadtree.Retrieve(box.toRectangle(), list);
}

void CollisionRepository::FindCollisions(const model::BoundingCircleTO& circle,
                                         std::vector<Collidable*>& list) {
  list.clear();
  quadtree.Retrieve(circle.ToCircle(), list);
}

void CollisionRepository::FindCollisions(const common::Rectangle& box,
                                         std::vector<Collidable*>& list) {
  list.clear();
  quadtree.Retrieve(box, list);
}

Collidable* CollisionRepository::FindFirstCollision(
    const model::BoundingBoxTO& box, common::QuadTreePredicate<Collidable>& predicate) {
  return quadtree.RetrieveFirst(box.toRectangle(), predicate);
}

Collidable* CollisionRepository::FindFirstCollision(
    const model::BoundingCircleTO& circle, common::QuadTreePredicate<Collidable>& predicate) {
  return quadtree.RetrieveFirst(circle.ToCircle(), predicate);
}

void CollisionRepository::ProcessCollisions(const model::BoundingBoxTO& box,
                                            common::QuadTreeItemHandler<Collidable>& handler,
                                            common::QuadTreeHandlerContext<Collidable>& context) {
  // No query scope is needed here: DestroyFromCollision only unlinks a static collidable and does
  // not free it.
  quadtree.Process(box.toRectangle(), handler, context);
}

void CollisionRepository::PrintSize() const {
  common::MWLogger::Debug("Quadtree size: ", Count());
}

common::Rectangle BattleAreaOf(const gameconfig::MapTemplate& map) {
  // Dividing by -2 gives the negative half, which centres the map on the origin: 20000 by 12000
  // gives corner (-10000, -6000).
  return {common::SafeDiv(map.width, int64_t{-2}), common::SafeDiv(map.height, int64_t{-2}),
          map.width, map.height};
}

}  // namespace trelk::simulation
