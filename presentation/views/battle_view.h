#pragma once

// The registry of one battle's views: the scene roots the views live under,
// every view by the id of what it shows, the watched player and the camera
// that follows him. Views are looked up through weak handles: a view that is
// gone reads as missing, so nothing touches a destroyed view.

#include <cstdint>
#include <map>
#include <memory>

#include "battleclient/transport/battle_rpc_service.h"
#include "platform/engine/scene.h"
#include "platform/render/types.h"
#include "platform/world/math.h"
#include "presentation/views/view_relation.h"

class Hero3DView;
class Tower3DView;
class ProjectileView;
class ItemView;
class TileView;
class ObstacleView;
class LootView;
class FollowTarget;
class SoundSource;

template <class V>
using ViewMap = std::map<int32_t, platform::engine::WeakRef<V>>;

// The hero views of one chain by hero id, and where its turn will be.
class Trelk3DView {
 public:
  // The live view of the hero, else null.
  Hero3DView* Find(int32_t heroId) const;
  bool Holds(int32_t heroId) const { return Find(heroId) != nullptr; }

  ViewMap<Hero3DView> hero3DView;
  platform::tween::Vec2 turnIndicatorPosition;
};

class BattleView final : public IBattleView {
 public:
  // Its five roots go under `parent` ("Battle View", "Projectiles", "VFX",
  // "Background", "Items"), the audio source on the first.
  BattleView(platform::engine::GameObject& parent, int32_t spectatingMappedPlayerId);
  ~BattleView() override;
  BattleView(const BattleView&) = delete;
  BattleView& operator=(const BattleView&) = delete;

  Trelk3DView& GetOrCreateTrelk3DView(int32_t trelkId);
  Trelk3DView* FindTrelk3DView(int32_t trelkId);
  // Stores the id and points the camera at that player.
  void UpdateSpectatingMappedPlayerId(int32_t id);
  void SetFollowTargetReference(FollowTarget* followTarget);

  SoundSource* GetAudioSource() const { return audioSource.Get(); }
  int32_t GetSpectatingMappedPlayerId() const { return spectatingMappedPlayerId; }
  FollowTarget* GetFollowTarget() const;
  // Goes with the view: work that outlives a frame holds the view by it.
  std::weak_ptr<const void> LifeToken() const { return life_; }

  // The battle client switches the updates off while an end is pending.
  void SetUpdating(bool updating) override { shouldUpdate = updating; }
  bool IsUpdating() const override { return shouldUpdate; }

  platform::engine::GameObject& viewRoot;
  platform::engine::GameObject& projectilesParent;
  platform::engine::GameObject& vfxParent;
  platform::engine::GameObject& backgroundParent;
  platform::engine::GameObject& itemsParents;
  // Chain views by chain id: a stable map, so chain views stay where they are.
  std::map<int32_t, std::unique_ptr<Trelk3DView>> trelk3DViews;
  ViewMap<Tower3DView> towerViews;
  ViewMap<ProjectileView> projectileViews;
  ViewMap<ObstacleView> obstacleViews;
  ViewMap<ItemView> itemsViews;
  ViewMap<TileView> tileViews;
  std::map<int32_t, platform::render::Color> playerColors;
  ViewMap<LootView> lootViews;
  platform::engine::WeakRef<SoundSource> audioSource;
  int32_t spectatingMappedPlayerId;
  bool shouldUpdate = true;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  platform::engine::WeakRef<platform::engine::Component> followTargetLife_;
  FollowTarget* followTarget_ = nullptr;
};
