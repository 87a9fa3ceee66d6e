/*
 * Puts a battle's tiles and obstacles on screen and keeps their looks in step with the simulation.
 * A tile view turns the cells of the tile's bound into template instances under its own object.
 * InitDependencies has to come before Init, because cells are made from the pool and a missing
 * pool yields none. After that, Update, Resync, UpdateTile and similar calls compare the state
 * with what is shown and change only the looks. Parts are held by weak references and checked at
 * each use, so one that has gone is skipped.
 */
#include "presentation/views/tile_views.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battleclient/session/battle_simulator.h"
#include "foundation/common/int_math.h"
#include "foundation/common/logger.h"
#include "items/tile_kinds.h"
#include "model/projectiles.h"
#include "model/shapes_to.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/effects.h"
#include "presentation/views/view_math.h"
#include "simulation/battle_model.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_random.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/color_changers.h"

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;
using platform::world::Transform;
using platform::world::Vec3;
using trelk::model::tiles::InvisibleTileTO;
using trelk::model::tiles::LightningTileTO;
using trelk::model::tiles::TileTO;

// An unset or expired reference is skipped, so optional parts such as shadows need no check by the
// caller.
void SetActive(const WeakRef<GameObject>& ref, bool active) {
  if (GameObject* o = ref.Get()) o->SetActive(active);
}

// The owner's standing to the watched player: a tile without owner stands
// to nobody.
ViewPlayerRelation RelationOf(const trelk::simulation::BattleModel* model, int32_t owner, int32_t watched) {
  // Without a running battle the teams are unknown, so an unwatched owner counts as None here and
  // not as Enemy.
  if (!model || !model->battle.progress) return owner == watched ? ViewPlayerRelation::Myself : ViewPlayerRelation::None;
  return RelationBetween(model->battle.progress->teams, owner, watched);
}

// From the screens' looks generator, never the clock: a session that seeds
// its looks shows the same poison and shakes in every run.
uint32_t LooksSeed() {
  return static_cast<uint32_t>(UiRandom::Index(std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------- tiles

void TileView::InitDependencies(BattleTimeMultiplier* timeMultiplier,
                                trelk::simulation::BattleConfigHandler* configHandler, TemplatePool* pool,
                                ViewCreatingService* creatingService, trelk::simulation::BattleModel* model) {
  battleTimeMultiplier = timeMultiplier;
  battleConfigHandler = configHandler;
  templatePool = pool;
  viewCreatingService = creatingService;
  battleModel = model;
}

void TileView::Init(BattleView&, const TileTO& tile) { CreateCells(tile); }

void TileView::Resync(BattleView&, const TileTO&) {}

// A tile without a bound has no cells, which leaves its view empty and is no error.
std::vector<common::Float2> TileView::CellsOf(const TileTO& tile) {
  return tile.bound ? tile.bound->GetRelativeTilePositionsInBound() : std::vector<common::Float2>{};
}

// Returns null when the path is empty, there is no pool or the template is not found, so callers
// that use the cell must check it.
GameObject* TileView::CreateCell(const std::string& path, const TileTO& tile, common::Float2 cell) {
  if (path.empty() || !templatePool) return nullptr;
  TemplateRef made = templatePool->LoadTemplate(path);
  if (!made) return nullptr;
  GameObject& object = made->Instantiate(&Object());
  // The name joins the tile's id and the cell's whole coordinates: tile 7 at cell (2, 1) becomes
  // "7-2-1".
  object.SetName(std::to_string(tile.id) + "-" + std::to_string(static_cast<int32_t>(cell.x)) + "-" +
                 std::to_string(static_cast<int32_t>(cell.y)));
  // The template's own offset is kept on top of the cell's.
  Transform& place = Transform::Of(object);
  const Vec3 own = place.LocalPosition();
  // The depth is the template's alone, so the drawing order set there survives the move.
  place.SetLocalPosition({cell.x + own.x, cell.y + own.y, own.z});
  return &object;
}

void TileView::CreateCells(const TileTO& tile) {
  if (tileCellTemplate.empty()) return;
  for (const common::Float2& cell : CellsOf(tile)) CreateCell(tileCellTemplate, tile, cell);
}

// ---------------------------------------------------------------- essence well

int32_t EssenceWellTileView::AnimStartTick(int32_t nextActiveTick, float preActiveAnimationLength,
                                           int32_t tickIntervalMs) {
  const auto lengthMs = static_cast<int32_t>(preActiveAnimationLength * 1000);
  // Counts back from the activation by the animation's length in whole ticks: with 1.5 seconds, 50
  // ms ticks and activation at tick 200, 1500 / 50 = 30 and the start is tick 170. The subtraction
  // wraps on overflow.
  return common::WrapSub(nextActiveTick, common::SafeDiv(lengthMs, tickIntervalMs));
}

void EssenceWellTileView::Init(BattleView& battleView, const TileTO& tile) {
  TileView::Init(battleView, tile);
  // A clone is kept, so the view does not depend on how long the caller's tile lives.
  tileTO = protobuf::Poly<TileTO>(tile.ClonePoly());
  animations.clear();
  // The animations sit on the cells made by the base Init, so this search has to come after it.
  // Passing true takes in inactive ones too.
  for (SimpleTransformAnimation* a : Object().GetComponentsInChildren<SimpleTransformAnimation>(true)) {
    animations.emplace_back(a);
  }
  animStartTick = AnimStartTick(NextActiveTick(), preActiveAnimationLength, TickInterval());
}

// The trigger mark is left alone, so a start that was already played does not play again after a
// resync.
void EssenceWellTileView::Resync(BattleView&, const TileTO& tile) {
  tileTO = protobuf::Poly<TileTO>(tile.ClonePoly());
  animStartTick = AnimStartTick(NextActiveTick(), preActiveAnimationLength, TickInterval());
}

void EssenceWellTileView::Update() { UpdateTileAnimation(); }

void EssenceWellTileView::UpdateTileAnimation() {
  if (!battleModel || !battleModel->battle.progress) return;
  const int32_t tick = battleModel->GetCurrentTickNum();
  const int32_t interval = TickInterval();
  // Plays once per start: the tick has reached it, it is a real start above 0, and no equal or
  // later one was played. With start 170, tick 172 and 50 ms ticks the clip joins at 0.1 seconds;
  // the mark 170 then blocks repeats until the well's next activation gives a later start.
  if (tick >= animStartTick && animStartTick > 0 && lastAnimTrigger < animStartTick) {
    // A late start joins the animation where the simulation is.
    const double clipTime = static_cast<double>(tick - animStartTick) * interval / 1000.0;
    for (const auto& ref : animations) {
      SimpleTransformAnimation* animation = ref.Get();
      if (!animation) continue;
      animation->Play();
      if (KeyAnimationClip* clip = animation->CurrentClip()) clip->SetTime(clipTime);
    }
    lastAnimTrigger = animStartTick;
  }
  // Recomputed after the check, not before it. If the battle moves the activation on in the very
  // tick that is being shown, the start remembered from the last update can still play.
  animStartTick = AnimStartTick(NextActiveTick(), preActiveAnimationLength, interval);
}

int32_t EssenceWellTileView::TickInterval() const {
  return battleModel ? BattleSimulator::TickIntervalOf(*battleModel) : BattleSimulator::kDefaultTickIntervalMs;
}

int32_t EssenceWellTileView::NextActiveTick() const {
  // The battle moves the well's next activation on; the kept copy is the
  // fallback once the tile has left the state.
  if (tileTO && battleModel && battleModel->battle.progress) {
    if (const TileTO* live = battleModel->battle.progress->GetTileById(tileTO->id)) return live->nextActiveTick;
  }
  // With no tile, 0 gives a start at or below 0 for any non-negative length, which
  // UpdateTileAnimation does not play.
  return tileTO ? tileTO->nextActiveTick : 0;
}

// ---------------------------------------------------------------- healing

void HealingTileView::Init(BattleView& battleView, const TileTO& tile) {
  // The cells must exist first, since the state update reaches their sprites through the children.
  TileView::Init(battleView, tile);
  UpdateTileState(battleView, tile);
}

void HealingTileView::UpdateTileState(BattleView& battleView, const TileTO& tile) {
  const ViewPlayerRelation relation = RelationOf(battleModel, tile.mappedPlayerId, battleView.spectatingMappedPlayerId);
  // The children are searched only when the relation changes, so repeated calls with the same
  // owner and watcher cost little.
  if (relation == currentViewRelation) return;
  // Tiles of nobody count with the friendly ones here: only an enemy's tile loses its overlay.
  SetTiles(relation != ViewPlayerRelation::Enemy);
  currentViewRelation = relation;
}

void HealingTileView::SetTiles(bool active) {
  for (auto* sprite : Object().GetComponentsInChildren<platform::world::SpriteRenderer>(true)) {
    // The overlay is by convention the first child of each sprite's object; a template with its
    // children in another order would switch the wrong one.
    GameObject* overlay = sprite->Object().Child(0);
    if (overlay && overlay->ActiveSelf() != active) overlay->SetActive(active);
  }
}

// ---------------------------------------------------------------- tall grass

void GrassTileCell::Init(bool sideShadowOn, bool bottomShadowOn) {
  // Kept so that ShowComplete can bring back just the shadows this cell began with after
  // ShowDestroyed has switched both off.
  shadowSideOnInit = sideShadowOn;
  shadowBottomOnInit = bottomShadowOn;
  ShowComplete();
}

void GrassTileCell::ShowComplete() {
  SetActive(complete, true);
  SetActive(destroyed, false);
  SetActive(shadowSide, shadowSideOnInit);
  SetActive(shadowBottom, shadowBottomOnInit);
}

void GrassTileCell::ShowDestroyed() {
  SetActive(complete, false);
  SetActive(destroyed, true);
  SetActive(shadowSide, false);
  SetActive(shadowBottom, false);
}

void GrassTileCell::Wave() {
  AnimatedCustomSpritesView* top = topView.Get();
  AnimatedCustomSpritesView* bottom = bottomView.Get();
  // While either half is running neither is started, so the top and bottom do not drift apart.
  if ((top && top->IsRunning()) || (bottom && bottom->IsRunning())) return;
  if (top) top->StartAnimation();
  if (bottom) bottom->StartAnimation();
}

// Makes its cells itself instead of calling the base Init, because it needs each one to collect
// the grass parts and set the shadows. Calling both would double the cells.
void InvisibleTileView::Init(BattleView&, const TileTO& tile) {
  if (tileCellTemplate.empty()) return;
  const auto* invisible = dynamic_cast<const InvisibleTileTO*>(&tile);
  const std::vector<common::Float2> cells = CellsOf(tile);
  for (size_t i = 0; i < cells.size(); ++i) {
    GameObject* cell = CreateCell(tileCellTemplate, tile, cells[i]);
    // All cells share one template, so when one cannot be made the rest are not tried.
    if (!cell) return;
    GrassTileCell* grass = cell->GetComponent<GrassTileCell>();
    grassTiles.emplace_back(grass);
    spriteChangers.emplace_back(cell->GetComponentInChildren<SpriteColorChanger>(true));
    // The patch's edges cast the shadows: its first column and first row;
    // the corner cell follows the tile.
    bool side = cells[i].x == 0;
    bool bottom = cells[i].y == 0;
    if (i == 0) {
      side = invisible && invisible->sideShadow;
      bottom = invisible && invisible->bottomShadow;
    }
    if (grass) grass->Init(side, bottom);
  }
}

void InvisibleTileView::Shake() {
  for (const auto& ref : grassTiles) {
    if (GrassTileCell* cell = ref.Get()) cell->Wave();
  }
}

void InvisibleTileView::ShowDestroyed() {
  for (const auto& ref : grassTiles) {
    if (GrassTileCell* cell = ref.Get()) cell->ShowDestroyed();
  }
}

void InvisibleTileView::ShowComplete() {
  for (const auto& ref : grassTiles) {
    if (GrassTileCell* cell = ref.Get()) cell->ShowComplete();
  }
}

void InvisibleTileView::SetAlpha(float alpha) {
  if (alpha == currentAlpha) return;
  currentAlpha = alpha;
  for (const auto& ref : spriteChangers) {
    if (SpriteColorChanger* changer = ref.Get()) changer->SetAlpha(alpha);
  }
}

// ---------------------------------------------------------------- lightning

std::pair<Vec3, Vec3> LightningTileView::LineEnds(const trelk::model::BoundingBoxTO& box) {
  using common::LongPosition;
  using common::WrapAdd;
  // The line runs along the longer side, through the middle of the shorter one. A box at (1000,
  // 2000), 4000 wide and 1000 high, gives (1000, 2500) to (5000, 2500). A square is not wider than
  // high, so its line is vertical.
  if (box.height < box.width) {
    const int64_t y = WrapAdd(box.y, box.height / 2);
    return {view_math::ToWorld(LongPosition(box.x, y)), view_math::ToWorld(LongPosition(WrapAdd(box.x, box.width), y))};
  }
  const int64_t x = WrapAdd(box.x, box.width / 2);
  return {view_math::ToWorld(LongPosition(x, box.y)), view_math::ToWorld(LongPosition(x, WrapAdd(box.y, box.height)))};
}

void LightningTileView::Init(BattleView&, const TileTO& tile) {
  // KeepTile ignores other kinds of tile, so without this reset a second Init could go on with the
  // earlier tile.
  tileTO = nullptr;
  KeepTile(tile);
  MakeLine();
  if (tile.bound) {
    const auto [from, to] = LineEnds(*tile.bound);
    if (AnimatedCustomSpritesView* start = startPos.Get()) Transform::Of(start->Object()).SetPosition(from);
    if (AnimatedCustomSpritesView* end = endPos.Get()) Transform::Of(end->Object()).SetPosition(to);
  }
  // Has to come last: it needs the line from MakeLine and ties it to the rods that were just
  // placed.
  StartLine();
}

void LightningTileView::UpdateTile(const TileTO& tile) {
  KeepTile(tile);
  ApplyEnabledState();
}

void LightningTileView::KeepTile(const TileTO& tile) {
  if (dynamic_cast<const LightningTileTO*>(&tile)) tileTO = protobuf::Poly<TileTO>(tile.ClonePoly());
}

void LightningTileView::ApplyEnabledState() {
  // With no lightning tile kept, the view counts as disabled.
  const auto* lightning = tileTO.As<LightningTileTO>();
  const bool enabled = lightning && lightning->enabled;
  AnimatedCustomSpritesView* ends[] = {startPos.Get(), endPos.Get()};
  // The object's own active flag is the memory of the last state, so repeated updates with the
  // same value restart nothing.
  if (enabled && !Object().ActiveSelf()) {
    Object().SetActive(true);
    StartLine();
    for (AnimatedCustomSpritesView* end : ends) {
      if (end) end->StartAnimation();
    }
  } else if (!enabled && Object().ActiveSelf()) {
    Object().SetActive(false);
    for (AnimatedCustomSpritesView* end : ends) {
      if (end) end->StopAnimation();
    }
  }
}

void LightningTileView::MakeLine() {
  TemplateRef made = templatePool ? templatePool->LoadTemplate(effectName) : nullptr;
  LineFromToEffect* effect = nullptr;
  if (made) {
    GameObject& line = made->Instantiate(&Object());
    Transform& place = Transform::Of(line);
    // Position and rotation are reset in world terms after parenting, so the tile's own place does
    // not shift the line.
    place.SetPosition({0, 0, 0});
    place.SetRotation({});
    effect = line.GetComponent<LineFromToEffect>();
  }
  // A missing template and a template without the component both end here; line_ is then not set,
  // and StartLine returns early for an empty one.
  if (!effect) {
    common::MWLogger::Warn("the template ", effectName, " has no LineFromToEffect");
    return;
  }
  line_ = effect;
}

void LightningTileView::StartLine() {
  LineFromToEffect* line = line_.Get();
  AnimatedCustomSpritesView* start = startPos.Get();
  AnimatedCustomSpritesView* end = endPos.Get();
  // Switching the view off ends the line; each time it comes on again the
  // line is tied to the rods anew.
  if (!line || line->isInited || !start || !end) return;
  if (!line->Object().ActiveSelf()) line->Object().SetActive(true);
  line->Init(&Transform::Of(start->Object()), &Transform::Of(end->Object()));
}

// ---------------------------------------------------------------- poison

void PoisonTileView::Init(BattleView& battleView, const TileTO& tile) {
  TileView::Init(battleView, tile);
  if (extraTileTemplate.empty()) return;
  decorationRandom_.seed(LooksSeed());
  // One of ten equally likely values adds the extra, so a tile of 30 cells gets about three. The
  // extra comes on top of the ordinary cell.
  std::uniform_int_distribution<int32_t> draw(0, 9);
  for (const common::Float2& cell : CellsOf(tile)) {
    if (draw(decorationRandom_) == 0) CreateCell(extraTileTemplate, tile, cell);
  }
}

// ---------------------------------------------------------------- obstacles

void ObstacleView::Awake() {
  shakeRandom_.seed(LooksSeed());
  Transform& place = Transform::Of(Object());
  const Vec3 at = place.LocalPosition();
  // Init with a position sets the depth outright to the negative offset, so this shift is not
  // counted twice.
  place.SetLocalPosition({at.x, at.y, at.z - offsetFromSprites});
  ShowCompleteObstacle();
}

void ObstacleView::Init(const trelk::model::ObstacleTO& obstacle) {
  originalSideShadow = obstacle.sideShadow;
  originalBottomShadow = obstacle.bottomShadow;
  if (obstacle.position) {
    Vec3 at = view_math::ToWorld(*obstacle.position);
    at.z = -offsetFromSprites;
    Transform::Of(Object()).SetPosition(at);
  }
  // Repeated after Awake because the shadow flags arrive only with the obstacle.
  ShowCompleteObstacle();
}

void ObstacleView::ShowCompleteObstacle() {
  SetActive(obstacleView, true);
  SetActive(destroyedView, false);
  ToggleShadow(true);
}

void ObstacleView::HideObstacle() {
  SetActive(obstacleView, false);
  SetActive(destroyedView, true);
  ToggleShadow(false);
}

void ObstacleView::ToggleShadow(bool on) {
  // An obstacle that began without a shadow gets none when it is shown again.
  SetActive(sideShadowView, on && originalSideShadow);
  SetActive(bottomShadowView, on && originalBottomShadow);
}

namespace {

// Where a shake stands at `fraction` of its time: straight between its keys.
Vec3 ShakeAt(const std::vector<Vec3>& keys, float fraction) {
  if (keys.size() < 2) return {};
  const float at = view_math::Clamp01(fraction) * static_cast<float>(keys.size() - 1);
  // Five keys at fraction 0.6 give 2.4, so the place is 40% of the way from key 2 to key 3. At
  // fraction 1 the index is held to the last but one, so that i + 1 stays inside the list.
  const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
  return view_math::Lerp(keys[i], keys[i + 1], at - static_cast<float>(i));
}

}  // namespace

void ObstacleView::ShakeObstacle() {
  GameObject* look = obstacleView.Get();
  if (!look) return;
  Transform& place = Transform::Of(*look);
  const Vec3 scale = place.LocalScale();
  // A scale other than 1 means the look is already being scaled, and starting from there would add
  // a second movement to the first.
  if (scale.x != 1 || scale.y != 1 || scale.z != 1) return;
  // A shake asked for in the frame it started has not moved the scale yet.
  if (shake_.IsActive()) return;

  // Out and back from 1 a few times, each swing about opposite to the one
  // before and weaker, ending at rest.
  std::vector<Vec3> keys(1, Vec3{});
  std::uniform_real_distribution<float> start(0, 360);
  std::uniform_real_distribution<float> turn(-kShakeRandomness, kShakeRandomness);
  float degrees = start(shakeRandom_);
  for (int32_t i = 0; i < kShakeVibrations; ++i) {
    // Falls evenly from full strength: four swings would have 1, 0.75, 0.5 and 0.25 of it.
    const float strength = kShakeStrength * static_cast<float>(kShakeVibrations - i) / kShakeVibrations;
    const double radians = degrees * M_PI / 180.0;
    keys.push_back(
        {static_cast<float>(std::cos(radians)) * strength, static_cast<float>(std::sin(radians)) * strength, 0});
    // Half a turn plus a random deviation, so that each swing goes roughly back across the centre.
    degrees += 180 + turn(shakeRandom_);
  }
  // The zero offset at the end lets the last step land on scale 1 exactly.
  keys.push_back({});

  WeakRef<Transform> target = &place;
  platform::tween::TweenManager& tweens = platform::tween::EngineTweens::Of(GetEngine()).Tweens();
  // The tween runs only a fraction from 0 to 1, and linear easing gives the keys equal shares of
  // the time. The setter holds its own copy of the keys, as the local list is gone once this
  // method returns.
  shake_ = tweens
               .To([] { return 0.0f; },
                   [target, keys](float fraction) {
                     if (Transform* t = target.Get()) t->SetLocalScale(Vec3{1, 1, 1} + ShakeAt(keys, fraction));
                   },
                   1.0f, kShakeSeconds)
               .SetEase(platform::tween::Ease::Linear)
               .SetId(ShakeId())
               .SetLink(place.LifeToken())
               .OnKill([target] {
                 // A shake cut short would otherwise leave a scale other than 1, and the check at
                 // the top of this method would then refuse later shakes.
                 if (Transform* t = target.Get()) t->SetLocalScale({1, 1, 1});
               });
}
