// The battle's collision world: the static obstacle repository built once per
// battle, the three dynamic repositories rebuilt from the state on rollback,
// the objects they hold and what each does when a moving chain touches it.
//
// Every query visits in the quad tree's fixed order: deepest first, children
// north-west, north-east, south-east, south-west, then a node's own items in
// insertion order. First-hit queries and stopping handlers depend on it.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/common/quad_tree.h"
#include "foundation/common/shapes.h"
#include "gameconfig/editor_points.h"
#include "model/battle_state.h"
#include "simulation/battle_services.h"

namespace trelk::simulation {

class DirectionService;

class CollisionItemExistException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a collision visit of a moving chain gets.
class CollidableContext {
 public:
  CollidableContext(model::TrelkTO* trelk_, BattleProcessContext& context_);
  virtual ~CollidableContext() = default;

  model::TrelkTO* trelk;
  BattleProcessContext* context;
  model::BattleOngoingTO* progress;
  const BattleTickConstants* tickConstants;
  BattleRepositoryFactory* repositoryFactory;
};

class ProjectileCollidableContext final : public CollidableContext {
 public:
  ProjectileCollidableContext(model::ProjectileTO* projectile_, BattleProcessContext& context_)
      : CollidableContext(nullptr, context_), projectile(projectile_) {}
  model::ProjectileTO* projectile;
  bool hasCollided = false;
};

// ---------------------------------------------------------------- dynamic collidables
class AttackableHeroTarget;

enum class NGKind : int32_t { Hero, Tower, Item, DestructibleObstacle, DestructibleTile };

// What a dynamic world knows an item by: its kind and the id of what it
// stands for. GetNGItemId spells it as text, the form an item's state keeps.
struct NGItemKey {
  NGKind kind;
  int32_t id;
  friend bool operator==(const NGItemKey&, const NGItemKey&) = default;
  friend bool operator<(const NGItemKey& a, const NGItemKey& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
  }
};
std::string NGItemIdOf(const NGItemKey& key);
// The key an item id text names; none unless the text is exactly what
// NGItemIdOf gives for it.
std::optional<NGItemKey> ParseNGItemId(std::string_view ngItemId);

// Every item of the battle's dynamic worlds is one of these; queries tell the
// kinds apart by their tag.
class NGCollidable : public common::NGQuadTreeItem {
 public:
  NGCollidable(NGKind kind_, int32_t id) : kind(kind_), key{kind_, id} {}
  std::string GetNGItemId() const final { return NGItemIdOf(key); }
  // True when the touch was handled as a collision of the moving chain.
  virtual bool HandleCollision(CollidableContext& context, ActionEventQueue& actionEvents) = 0;
  const model::BoundingBoxTO& GetBoundingBox() const;

  const NGKind kind;
  const NGItemKey key;
  // Heroes and towers: what attacks target.
  AttackableHeroTarget* heroTarget = nullptr;

 protected:
  // Leaves the tree that holds it; nothing when it is in none.
  void RemoveSelf() { DestroyFromCollision(); }
  // The bound changed while no query meets the item.
  void ForgetBoundingBox() { boundingBox_.reset(); }

 private:
  mutable std::optional<model::BoundingBoxTO> boundingBox_;
};

class NGCircleCollidable : public NGCollidable {
 public:
  using NGCollidable::NGCollidable;
  const common::Circle* CollisionCircle() const override { return &circleBound; }
  const model::BoundingCircleTO& GetBoundingCircle() const;

  common::Circle circleBound;

 private:
  mutable std::optional<model::BoundingCircleTO> boundingCircle_;
};

// A hero or tower that attacks can target.
class AttackableHeroTarget {
 public:
  virtual ~AttackableHeroTarget() = default;
  virtual model::HeroTO* GetHeroTO(BattleProcessContext& context) = 0;
};

// The item as its collidable kind C, or null.
template <class C>
C* CollidableAs(common::NGQuadTreeItem* item) {
  auto* c = static_cast<NGCollidable*>(item);
  return c != nullptr && c->kind == C::kKind ? static_cast<C*>(c) : nullptr;
}

// A chain's hero in the tick's heroes world; wraps the live hero of the
// state. The world keeps it while the hero is added tick after tick.
class HeroNGCollidable final : public NGCollidable, public AttackableHeroTarget {
 public:
  static constexpr NGKind kKind = NGKind::Hero;
  HeroNGCollidable(model::HeroTO& hero, int64_t boundingRadius);
  // Around the hero where it stands now; only while no query meets it.
  void Place(model::HeroTO& hero, int64_t boundingRadius);
  bool HandleCollision(CollidableContext& context, ActionEventQueue& actionEvents) override;
  model::HeroTO* GetHeroTO(BattleProcessContext&) override { return heroTO; }
  model::HeroTO* GetHeroTO() const { return heroTO; }
  static std::string GetNGItemIdByHeroId(int32_t heroId);

  model::HeroTO* heroTO;
};

class TowerNGCollidable final : public NGCircleCollidable, public AttackableHeroTarget {
 public:
  static constexpr NGKind kKind = NGKind::Tower;
  TowerNGCollidable(int32_t towerId, const LongPosition& position, int64_t radius);
  bool HandleCollision(CollidableContext& context, ActionEventQueue& actionEvents) override;
  // Null once the tower is gone from the tick's lookup.
  model::HeroTO* GetHeroTO(BattleProcessContext& context) override {
    return context.LookupHeroById(towerId);
  }
  int32_t GetHeroId() const { return towerId; }
  static std::string GetNGItemIdByTowerId(int32_t towerId);

  int32_t towerId;
};

class ItemNGCollidable final : public NGCollidable {
 public:
  static constexpr NGKind kKind = NGKind::Item;
  ItemNGCollidable(int32_t itemId, std::optional<std::string> templateId,
                   const LongPosition& position, int64_t radius);
  bool HandleCollision(CollidableContext& context, ActionEventQueue& actionEvents) override;
  int32_t GetHeroId() const { return itemId; }
  static std::string GetNGItemIdByItemId(int32_t itemId);

  int32_t itemId;
  std::optional<std::string> templateId;
};

class DestructibleObstacleNGCollidable final : public NGCircleCollidable {
 public:
  static constexpr NGKind kKind = NGKind::DestructibleObstacle;
  static constexpr int64_t kRadius = 475;
  DestructibleObstacleNGCollidable(int32_t obstacleId, const LongPosition& position,
                                   int64_t radius);
  bool HandleCollision(CollidableContext& context, ActionEventQueue& actionEvents) override;
  int32_t GetObstacleId() const { return obstacleId; }
  model::ObstacleTO* GetObstacleTO(BattleProcessContext& context) const {
    return context.LookupObstacleById(obstacleId);
  }
  static std::string GetNGItemIdByObstacleId(int32_t obstacleId);

  int32_t obstacleId;
};

class DestructibleTileNGCollidable final : public NGCollidable {
 public:
  static constexpr NGKind kKind = NGKind::DestructibleTile;
  static constexpr int64_t kHalfSize = 500;
  DestructibleTileNGCollidable(int32_t tileId, const LongPosition& centre, int64_t halfSize);
  bool HandleCollision(CollidableContext& context, ActionEventQueue& actionEvents) override;
  int32_t GetTileId() const { return tileId; }
  model::tiles::TileTO* GetTileTO(BattleProcessContext& context) const {
    return context.GetProgress().GetTileById(tileId);
  }
  static std::string GetNGItemIdByTileId(int32_t tileId);

  int32_t tileId;
};

// ---------------------------------------------------------------- dynamic repository
class NGCollisionRepository final : public common::NGTreeListener {
 public:
  NGCollisionRepository(const common::Rectangle& battleArea, int32_t defaultCapacity,
                        int32_t maxLevelsOfDepth);
  NGCollisionRepository(const NGCollisionRepository&) = delete;
  NGCollisionRepository& operator=(const NGCollisionRepository&) = delete;
  ~NGCollisionRepository() override;

  // Takes the item; an id already present raises CollisionItemExistException
  // and changes nothing.
  NGCollidable* AddCollidableObject(std::unique_ptr<NGCollidable> item);
  template <class C, class... Args>
  C* Add(Args&&... args) {
    return static_cast<C*>(AddCollidableObject(std::make_unique<C>(std::forward<Args>(args)...)));
  }
  // A chain's hero, as Add<HeroNGCollidable> adds it, but with the collider
  // the world keeps for the hero (made on the first add): removed, it stays
  // parked in the tree, and the next add moves it to where the hero stands.
  HeroNGCollidable* AddHero(model::HeroTO& hero, int64_t boundingRadius);
  // Drops the kept colliders of heroes not added since the last call and not
  // in the world now; nothing during a query.
  void ForgetHeroesNotAdded();
  size_t KeptHeroCount() const { return keptHeroes_.size(); }
  // An unknown id does nothing.
  void DestroyItem(const NGItemKey& key);
  void DestroyItem(std::string_view ngItemId);
  NGCollidable* Find(const NGItemKey& key) const;
  NGCollidable* Find(std::string_view ngItemId) const;

  common::NGQuadTreeItem* FindFirstCollision(const model::BoundingBoxTO& box,
                                             common::NGQuadTreePredicate& predicate);
  common::NGQuadTreeItem* FindFirstCollision(const model::BoundingCircleTO& circle,
                                             common::NGQuadTreePredicate& predicate);
  std::vector<common::NGQuadTreeItem*> FindCollisions(const model::BoundingBoxTO& box);
  std::vector<common::NGQuadTreeItem*> FindCollisions(const model::BoundingCircleTO& circle);
  // Clears the list, then fills it.
  void FindCollisions(const model::BoundingBoxTO& box, std::vector<common::NGQuadTreeItem*>& list);
  void FindCollisions(const model::BoundingCircleTO& circle,
                      std::vector<common::NGQuadTreeItem*>& list);

  // Visits the items meeting the shape until the handler says stop. The
  // handler may remove items (its own included) during the visit. Contexts
  // go by pointer: the tree's visit takes its context type by value.
  template <class T>
  void ProcessCollisions(const common::Shape& shape, common::NGQuadTreeItemHandler<T>& handler,
                         std::type_identity_t<T> context, bool circleCollision) {
    QueryScope scope(*this);
    quadtree.template Process<T>(shape, handler, context, circleCollision);
  }
  template <class T>
  void ProcessCollisions(const model::BoundingBoxTO& box, common::NGQuadTreeItemHandler<T>& handler,
                         std::type_identity_t<T> context, bool circleCollision) {
    ProcessCollisions<T>(box.toRectangle(), handler, context, circleCollision);
  }
  template <class T>
  void ProcessCollisions(const model::BoundingCircleTO& circle,
                         common::NGQuadTreeItemHandler<T>& handler,
                         std::type_identity_t<T> context, bool circleCollision) {
    ProcessCollisions<T>(circle.ToCircle(), handler, context, circleCollision);
  }

  void OnRemovedItem(common::NGQuadTreeItem* item) override;
  // Empty as made anew; the tree keeps its nodes and the kept hero colliders
  // stay for the heroes' next adds.
  void Clear();
  // Built from the battle state: its nodes hold their items in the state's
  // order. An item added later goes to the end of its node, so the nodes
  // may then visit in another order than the same world built again from
  // the state (as a rollback or a rejoin builds it); the tick loop builds
  // such a world again before the next tick.
  void MarkBuiltFromState() {
    builtFromState_ = true;
    addedSinceBuilt_ = false;
  }
  bool AddedSinceBuiltFromState() const { return addedSinceBuilt_; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()) + activeHeroes_; }
  int32_t QuadTreeItemCount() const { return quadtree.TotalItemCount(); }
  // True when `test` holds for an item a query can meet, asked in no set
  // order. Each item a query finds is among those asked.
  template <class F>
  bool AnyQueryableItem(F&& test) const {
    for (const KeptHero& k : keptHeroes_) {
      if (k.active && test(static_cast<common::NGQuadTreeItem*>(k.collider.get()))) return true;
    }
    for (const Entry& e : entries_) {
      if (test(static_cast<common::NGQuadTreeItem*>(e.item))) return true;
    }
    return false;
  }
  // Beyond this many items a pass over them costs more than the tree's query.
  static constexpr size_t kFewItems = 12;
  // False when no item a query can meet, those of `kind` aside, passes
  // `test`; true, the rest unasked, once more than `limit` would need asking.
  template <class F>
  bool MayMeetOtherThan(NGKind kind, size_t limit, F&& test) const {
    size_t asked = 0;
    const auto ask = [&](NGCollidable* item) {
      return ++asked > limit || test(static_cast<common::NGQuadTreeItem*>(item));
    };
    if (kind != NGKind::Hero && activeHeroes_ > 0) {
      for (const KeptHero& k : keptHeroes_) {
        if (k.active && ask(k.collider.get())) return true;
      }
    }
    // Sorted by key, so by kind first: the other kinds lie at either end.
    auto from = entries_.begin();
    for (; from != entries_.end() && from->key.kind < kind; ++from) {
      if (ask(from->item)) return true;
    }
    for (auto to = entries_.end(); to != from && std::prev(to)->key.kind > kind; --to) {
      if (ask(std::prev(to)->item)) return true;
    }
    return false;
  }
  void PrintSize() const;

  common::NGQuadTree quadtree;
  int32_t defaultCapacity;

 private:
  // Key to item; a key is here exactly while its item is in the tree. Items
  // added with Add are owned here; kept hero colliders are listed apart.
  struct Entry {
    NGItemKey key;
    NGCollidable* item;
    std::unique_ptr<NGCollidable> owned;
  };
  struct KeptHero {
    int32_t heroId;
    bool added;
    // In the world (met by queries); else parked or in no tree.
    bool active;
    std::unique_ptr<HeroNGCollidable> collider;
  };
  KeptHero* FindKept(int32_t heroId);
  const KeptHero* FindKept(int32_t heroId) const;
  bool Holds(const NGItemKey& key) const;
  // In the entries (an item added with Add).
  bool Lists(const NGItemKey& key) const;
  void Deactivate(KeptHero& kept);
  std::vector<Entry>::iterator Position(const NGItemKey& key);
  std::vector<Entry>::const_iterator Position(const NGItemKey& key) const;
  // Indexes and inserts the item at `at`, its key's place.
  void Insert(std::vector<Entry>::iterator at, NGCollidable* item,
              std::unique_ptr<NGCollidable> owned);

  // Removed items stay alive until the outermost query that may still be
  // running their code has returned.
  class QueryScope {
   public:
    explicit QueryScope(NGCollisionRepository& r) : r_(r) { ++r_.queryDepth_; }
    ~QueryScope() {
      if (--r_.queryDepth_ == 0) r_.released_.clear();
    }
    QueryScope(const QueryScope&) = delete;
    QueryScope& operator=(const QueryScope&) = delete;

   private:
    NGCollisionRepository& r_;
  };

  // Sorted by key.
  std::vector<Entry> entries_;
  // Sorted by hero id.
  std::vector<KeptHero> keptHeroes_;
  // Where the next hero looked for is likely to be: after the last one found.
  mutable size_t keptHint_ = 0;
  int32_t activeHeroes_ = 0;
  std::vector<std::unique_ptr<NGCollidable>> released_;
  int32_t queryDepth_ = 0;
  bool builtFromState_ = false;
  bool addedSinceBuilt_ = false;
};

// ---------------------------------------------------------------- static repository
class Collidable : public common::QuadTreeItem<Collidable> {
 public:
  void DestroyFromCollision() override;
  virtual void HandleCollision(CollidableContext& context) = 0;
  const model::BoundingBoxTO& GetBoundingBox() const;

 private:
  mutable std::optional<model::BoundingBoxTO> boundingBox_;
};

class ObstacleCollidable final : public Collidable {
 public:
  // The box's minimum corner is the position - (500, 500); its size is the
  // point's bounds, shrunk by `padding` on every side.
  explicit ObstacleCollidable(const gameconfig::EditorPoint& obstacle, int64_t padding = 0);
  void HandleCollision(CollidableContext& context) override;
  const gameconfig::EditorPoint& GetObstacle() const { return obstacle; }

  gameconfig::EditorPoint obstacle;
};

class TeleporterCollidable final : public Collidable {
 public:
  // `bounds` null: one tile.
  TeleporterCollidable(const LongPosition& enterPosition, const LongPosition& exitPosition,
                       std::optional<std::string> teleportId, const LongPosition* bounds,
                       const DirectionService& directionService);
  void HandleCollision(CollidableContext& context) override;
  LongPosition GetExitPosition() const { return exitPosition; }

  LongPosition enterPosition;
  LongPosition exitPosition;
  std::optional<std::string> teleportId;
  const DirectionService* directionService;
};

class CollisionRepository {
 public:
  CollisionRepository(const common::Rectangle& battleArea, int32_t maxObjectsBeforeSplitting,
                      int32_t maxLevelsOfDepth, int32_t defaultCapacity);
  CollisionRepository(const CollisionRepository&) = delete;
  CollisionRepository& operator=(const CollisionRepository&) = delete;

  // No id check: the static world is filled once.
  Collidable* AddCollidableObject(std::unique_ptr<Collidable> collidable);
  std::vector<Collidable*> FindCollisions(const model::BoundingBoxTO& box);
  std::vector<Collidable*> FindCollisions(const model::BoundingCircleTO& circle);
  void FindCollisions(const model::BoundingBoxTO& box, std::vector<Collidable*>& list);
  void FindCollisions(const model::BoundingCircleTO& circle, std::vector<Collidable*>& list);
  void FindCollisions(const common::Rectangle& box, std::vector<Collidable*>& list);
  Collidable* FindFirstCollision(const model::BoundingBoxTO& box,
                                 common::QuadTreePredicate<Collidable>& predicate);
  Collidable* FindFirstCollision(const model::BoundingCircleTO& circle,
                                 common::QuadTreePredicate<Collidable>& predicate);
  void ProcessCollisions(const model::BoundingBoxTO& box,
                         common::QuadTreeItemHandler<Collidable>& handler,
                         common::QuadTreeHandlerContext<Collidable>& context);
  void PrintSize() const;
  int32_t Count() const { return quadtree.TotalItemCount(); }

  common::QuadTree<Collidable> quadtree;
  int32_t defaultCapacity;

 private:
  std::vector<std::unique_ptr<Collidable>> owned_;
};

// The battle area of a map: centred on the origin, the map's size.
common::Rectangle BattleAreaOf(const gameconfig::MapTemplate& map);

}  // namespace trelk::simulation
