#pragma once

// The views of the special tiles (poison, healing, essence well, lightning,
// tall grass) and of the obstacles. A tile view covers its tile's box with
// one cell per whole tile; it is made once per tile and then only switched
// between its complete and destroyed looks. An obstacle view is kept while
// its obstacle lies broken, showing the broken look.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/common/long_position.h"
#include "foundation/protobuf/values.h"
#include "model/families.h"
#include "platform/engine/scene.h"
#include "platform/render/types.h"
#include "platform/tween/tween.h"
#include "platform/world/math.h"
#include "presentation/views/view_relation.h"

class BattleView;
class TemplatePool;
class BattleTimeMultiplier;
class ViewCreatingService;
class SimpleTransformAnimation;
class SpriteColorChanger;
class AnimatedCustomSpritesView;
class LineFromToEffect;
namespace trelk::simulation {
class BattleModel;
class BattleConfigHandler;
}  // namespace trelk::simulation
namespace trelk::model {
class BoundingBoxTO;
class ObstacleTO;
}  // namespace trelk::model

class TileView : public platform::engine::Component {
 public:
  using TileTO = trelk::model::tiles::TileTO;

  void InitDependencies(BattleTimeMultiplier* timeMultiplier, trelk::simulation::BattleConfigHandler* configHandler,
                        TemplatePool* pool, ViewCreatingService* creatingService,
                        trelk::simulation::BattleModel* model);

  // One cell per whole tile of the box.
  virtual void Init(BattleView& battleView, const TileTO& tile);
  virtual void Resync(BattleView& battleView, const TileTO& tile);
  virtual void Shake() {}
  virtual void ShowDestroyed() { Object().SetActive(false); }
  virtual void ShowComplete() { Object().SetActive(true); }

  BattleTimeMultiplier* battleTimeMultiplier = nullptr;
  trelk::simulation::BattleConfigHandler* battleConfigHandler = nullptr;
  TemplatePool* templatePool = nullptr;
  ViewCreatingService* viewCreatingService = nullptr;
  trelk::simulation::BattleModel* battleModel = nullptr;
  // The path of the cell template (set on the template); empty for none.
  std::string tileCellTemplate;

 protected:
  // The whole-tile offsets of the box, column by column.
  static std::vector<common::Float2> CellsOf(const TileTO& tile);
  // An instance of the template at `path` below this view, named after the
  // tile and the cell and moved by the cell's offset from the box corner;
  // null when there is no such template.
  platform::engine::GameObject* CreateCell(const std::string& path, const TileTO& tile, common::Float2 cell);
  void CreateCells(const TileTO& tile);
};

// Plays its animations for the last stretch before the well gives its
// essence, joining them where the simulation is when it starts late.
class EssenceWellTileView final : public TileView {
 public:
  void Init(BattleView& battleView, const TileTO& tile) override;
  void Resync(BattleView& battleView, const TileTO& tile) override;
  void UpdateTileAnimation();

  // The tick the animation before an activation at `nextActiveTick` starts.
  static int32_t AnimStartTick(int32_t nextActiveTick, float preActiveAnimationLength, int32_t tickIntervalMs);

  std::vector<platform::engine::WeakRef<SimpleTransformAnimation>> animations;
  // Seconds (set on the template).
  float preActiveAnimationLength = 0;
  protobuf::Poly<TileTO> tileTO;
  int32_t animStartTick = 0;
  int32_t lastAnimTrigger = 0;

 protected:
  void Update() override;

 private:
  int32_t TickInterval() const;
  // The well's next activation as the battle has it now.
  int32_t NextActiveTick() const;
};

// Its overlays show to the owner and the owner's side (to everyone for a
// tile without owner), not to enemies.
class HealingTileView final : public TileView {
 public:
  void Init(BattleView& battleView, const TileTO& tile) override;
  void Resync(BattleView& battleView, const TileTO& tile) override { UpdateTileState(battleView, tile); }
  void UpdateTileState(BattleView& battleView, const TileTO& tile);
  // The first child of every sprite below the view that has children.
  void SetTiles(bool active);

  ViewPlayerRelation currentViewRelation = ViewPlayerRelation::None;
};

// One cell of tall grass: its complete and destroyed looks, shadows on the
// edges of the patch, and the two halves that wave.
class GrassTileCell final : public platform::engine::Component {
 public:
  void Init(bool sideShadowOn, bool bottomShadowOn);
  void ShowComplete();
  void ShowDestroyed();
  void Wave();

  platform::engine::WeakRef<platform::engine::GameObject> shadowSide;
  platform::engine::WeakRef<platform::engine::GameObject> shadowBottom;
  platform::engine::WeakRef<platform::engine::GameObject> complete;
  platform::engine::WeakRef<platform::engine::GameObject> destroyed;
  platform::engine::WeakRef<AnimatedCustomSpritesView> topView;
  platform::engine::WeakRef<AnimatedCustomSpritesView> bottomView;
  bool shadowSideOnInit = false;
  bool shadowBottomOnInit = false;
};

// A patch of tall grass, seen through while the watched chain hides in it.
class InvisibleTileView final : public TileView {
 public:
  void Init(BattleView& battleView, const TileTO& tile) override;
  void Shake() override;
  void ShowDestroyed() override;
  void ShowComplete() override;
  void SetAlpha(float alpha);

  std::vector<platform::engine::WeakRef<GrassTileCell>> grassTiles;
  std::vector<platform::engine::WeakRef<SpriteColorChanger>> spriteChangers;
  float currentAlpha = 1;
};

// A line of lightning across the tile between two rods, shown while the
// tile is on.
class LightningTileView final : public TileView {
 public:
  static constexpr const char* kDirectedLightningPath = "Particles/DirectedLightning";

  void Init(BattleView& battleView, const TileTO& tile) override;
  void Resync(BattleView& /*battleView*/, const TileTO& tile) override { UpdateTile(tile); }
  void UpdateTile(const TileTO& tile);

  // The line's ends in world units: across the middle of the long side, or
  // up the middle of a square.
  static std::pair<platform::world::Vec3, platform::world::Vec3> LineEnds(const trelk::model::BoundingBoxTO& box);

  platform::engine::WeakRef<AnimatedCustomSpritesView> startPos;
  platform::engine::WeakRef<AnimatedCustomSpritesView> endPos;
  std::string effectName = kDirectedLightningPath;
  // Only a lightning tile is kept.
  protobuf::Poly<TileTO> tileTO;

 protected:
  void Update() override { ApplyEnabledState(); }

 private:
  void KeepTile(const TileTO& tile);
  void ApplyEnabledState();
  void MakeLine();
  void StartLine();

  platform::engine::WeakRef<LineFromToEffect> line_;
};

// Poison with a decoration on some of its cells, different on every client.
class PoisonTileView final : public TileView {
 public:
  void Init(BattleView& battleView, const TileTO& tile) override;

  // The decoration template's path (set on the template); empty for none.
  std::string extraTileTemplate;

 private:
  // The views' own draw, never the battle's.
  std::minstd_rand decorationRandom_;
};

class ObstacleView : public platform::engine::Component {
 public:
  static constexpr double kShakeSeconds = 0.3;
  static constexpr float kShakeStrength = 0.1f;
  static constexpr int32_t kShakeVibrations = 3;
  static constexpr float kShakeRandomness = 10;
  static constexpr const char* kShakeIdPrefix = "obstacleShake";

  void Init(const trelk::model::ObstacleTO& obstacle);
  virtual void ShowCompleteObstacle();
  virtual void HideObstacle();
  void ToggleShadow(bool on);
  // Shakes the intact look's scale; a shake under way is left to end.
  virtual void ShakeObstacle();
  platform::render::Color GetDestroyedPieceColor() const { return destroyedPieceColor; }
  bool IsShaking() const { return shake_.IsActive(); }
  // The shake's tween id: the prefix and this view's instance number.
  std::string ShakeId() const { return kShakeIdPrefix + std::to_string(InstanceId()); }

  platform::engine::WeakRef<platform::engine::GameObject> obstacleView;
  platform::engine::WeakRef<platform::engine::GameObject> sideShadowView;
  platform::engine::WeakRef<platform::engine::GameObject> bottomShadowView;
  // Toward the viewer, in depth.
  float offsetFromSprites = 0.1f;
  platform::engine::WeakRef<platform::engine::GameObject> destroyedView;
  // White by default.
  platform::render::Color destroyedPieceColor;
  bool originalSideShadow = false;
  bool originalBottomShadow = false;

 protected:
  void Awake() override;

 private:
  platform::tween::Tween shake_;
  std::minstd_rand shakeRandom_;
};
