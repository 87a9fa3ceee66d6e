#pragma once

// The views of the items lying on the map. An item view is made when its
// item is activated and destroyed when it ends (never pooled); a mesh item
// that disappears on its own blinks through its last two seconds. Coin loot
// glides in from where it was dropped; a bomb's fuse tells whose bomb it is.

#include <cstdint>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"

class ViewCreatingService;
class SimpleTransformAnimation;
namespace trelk::simulation {
class BattleModel;
}
namespace trelk::model::items {
class ItemTO;
}
namespace trelk::gameconfig::items {
class ItemTemplate;
}

class ItemView : public platform::engine::Component {
 public:
  using ItemTO = trelk::model::items::ItemTO;
  using ItemTemplate = trelk::gameconfig::items::ItemTemplate;

  static constexpr int32_t blinkMS = 2000;
  static constexpr const char* kBlinkTweenPrefix = "blinkTweenId";
  static constexpr const char* kAlphaProperty = "_Alpha";
  static constexpr double kBlinkPassSeconds = 0.2;

  // Right after the view was made and placed, and again on a resync: a view
  // set up before keeps its running blink.
  void Init(ViewCreatingService* viewCreatingService, trelk::simulation::BattleModel& model, const ItemTO& item,
            const ItemTemplate& itemTemplate, int32_t spectatingMappedPlayerId);
  // The sprite's sorting order; nothing without a sprite.
  void Sort(int32_t order);
  bool IsBlinking() const { return blinking_; }

  // Set on the template; either may be absent.
  platform::engine::WeakRef<platform::world::SpriteRenderer> spriteRenderer;
  platform::engine::WeakRef<platform::world::MeshRenderer> meshRenderer;
  // The blink's tween id, the prefix and the item id: one item's end stops
  // no other item's blink.
  std::string blinkTweenId = kBlinkTweenPrefix;
  // Owned by the battle's configuration.
  const ItemTemplate* itemTemplate = nullptr;
  int32_t spectatingMappedPlayerId = -1;

 protected:
  // The kind's own set-up; the base has none.
  virtual void InitItemView(ViewCreatingService* viewCreatingService, trelk::simulation::BattleModel& model,
                            const ItemTO& item, const ItemTemplate& itemTemplate);
  // True while a resync sets up a view again.
  bool InitialisedBefore() const { return initialisedBefore_; }
  platform::tween::TweenManager& Tweens() { return tweens_.For(GetEngine()); }
  void OnDestroy() override;

 private:
  platform::engine::Task<> BlinkAfter(double seconds);
  void Blink();

  platform::tween::EngineTweensRef tweens_;
  bool initialised_ = false;
  bool initialisedBefore_ = false;
  bool blinking_ = false;
};

// Coin loot: it glides from where it was dropped to where it lies, plays its
// spawn or drop clip and then its loop.
class LootView : public ItemView {
 public:
  static constexpr const char* spawnAnimationName = "LootSpawn";
  static constexpr const char* dropAnimationName = "LootDrop";
  static constexpr const char* loopAnimationName = "CollectableItem";
  // World units per second.
  static constexpr float speed = 5.0f;

  // Set on the template.
  platform::engine::WeakRef<SimpleTransformAnimation> animation;
  platform::engine::WeakRef<platform::world::Transform> viewTransform;

 protected:
  void InitItemView(ViewCreatingService* viewCreatingService, trelk::simulation::BattleModel& model,
                    const ItemTO& item, const ItemTemplate& itemTemplate) override;

 private:
  platform::engine::Task<> PlayLoopAfter(double seconds);
  void Glide(const platform::world::Vec3& from, const platform::world::Vec3& to);
};

// A bomb: the enemy fuse for a bomb of the other side, the ally fuse for
// one's own and one's team's.
class BombermanBombItemView : public ItemView {
 public:
  // Set on the template.
  platform::engine::WeakRef<platform::engine::GameObject> allyBombFuse;
  platform::engine::WeakRef<platform::engine::GameObject> enemyBombFuse;

 protected:
  void InitItemView(ViewCreatingService* viewCreatingService, trelk::simulation::BattleModel& model,
                    const ItemTO& item, const ItemTemplate& itemTemplate) override;
};
