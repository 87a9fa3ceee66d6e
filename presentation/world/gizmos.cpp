/*
 * Draws the simulation's geometry as a debug overlay on the battle. On each draw GizmosRenderer
 * clears its canvas and, if any switch is on, has OnDrawGizmos record shapes from the battle
 * model; Tessellate then turns them into one mesh in screen coordinates. The canvas keeps a
 * current colour and drawing and stamps both on each shape, so a colour has to be set before the
 * shapes that use it, and it carries over from one helper to the next. Shapes are recorded in
 * world units, a thousandth of the simulation's map units.
 */
#include "presentation/world/gizmos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameconfig/game_config.h"
#include "platform/world/transform.h"
#include "presentation/views/view_math.h"
#include "presentation/world/battle_world.h"
#include "simulation/attacks.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/direction_service.h"
#include "simulation/hero_service.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"

namespace {

using platform::render::Color;
using platform::world::Vec3;
using trelk::model::BoundingBoxTO;
using trelk::model::HeroTO;
using trelk::model::TrelkTO;
namespace colors = gizmo_colors;

Vec3 At(const common::LongPosition& p) {
  return view_math::ToWorld(p);
}

Color HalfAlpha(Color c) {
  c.a *= 0.5f;
  return c;
}

// Ties each drawing to its bool on GizmosWorld, for both setting and reading, so the two cannot
// disagree. A number outside the enum gives null, which SetGizmo ignores and IsGizmoOn reads as
// off. A new drawing needs a case here and in GizmoDrawingName and an entry in OnDrawGizmos.
bool GizmosWorld::*SwitchOf(GizmoDrawing drawing) {
  switch (drawing) {
    case GizmoDrawing::TrelkTurninPointsPath:
      return &GizmosWorld::shouldDrawTrelkTurninPointsPath;
    case GizmoDrawing::TrelkBoundingBoxes:
      return &GizmosWorld::shouldDrawTrelkBB;
    case GizmoDrawing::StaticCollidableObjectsBoundingBoxes:
      return &GizmosWorld::shouldDrawCollidableObjectsBB;
    case GizmoDrawing::NonMovableCollidableObjectsBoundingBoxes:
      return &GizmosWorld::shouldDrawNonMovableCollidableObjectsBB;
    case GizmoDrawing::HeroAttackingBoundingBoxes:
      return &GizmosWorld::shouldDrawHeroAttackingBB;
    case GizmoDrawing::TurningIndicator:
      return &GizmosWorld::shouldDrawTurningIndicator;
    case GizmoDrawing::NpcTrelkGizmos:
      return &GizmosWorld::shouldDrawNpcTrelkGizmos;
    case GizmoDrawing::ProjectilesGizmos:
      return &GizmosWorld::shouldDrawProjectilesGizmos;
    case GizmoDrawing::BaseGizmos:
      return &GizmosWorld::shouldDrawBaseGizmos;
    case GizmoDrawing::TowerGizmos:
      return &GizmosWorld::shouldDrawTowerGizmos;
    case GizmoDrawing::SpecialTilesGizmos:
      return &GizmosWorld::shouldDrawSpecialTileGizmos;
    case GizmoDrawing::TrelkPathPoints:
      return &GizmosWorld::shouldDrawTrelkPathPointsGizmos;
    case GizmoDrawing::DestructibleObstacles:
      return &GizmosWorld::shouldDrawDestructibleObstacles;
  }
  return nullptr;
}

}  // namespace

// A number outside the enum gives an empty name. The views refer to string literals, so they stay
// valid for the whole run.
std::string_view GizmoDrawingName(GizmoDrawing drawing) {
  switch (drawing) {
    case GizmoDrawing::TrelkTurninPointsPath:
      return "TrelkTurninPointsPath";
    case GizmoDrawing::TrelkBoundingBoxes:
      return "TrelkBoundingBoxes";
    case GizmoDrawing::StaticCollidableObjectsBoundingBoxes:
      return "StaticCollidableObjectsBoundingBoxes";
    case GizmoDrawing::NonMovableCollidableObjectsBoundingBoxes:
      return "NonMovableCollidableObjectsBoundingBoxes";
    case GizmoDrawing::HeroAttackingBoundingBoxes:
      return "HeroAttackingBoundingBoxes";
    case GizmoDrawing::TurningIndicator:
      return "TurningIndicator";
    case GizmoDrawing::NpcTrelkGizmos:
      return "NpcTrelkGizmos";
    case GizmoDrawing::ProjectilesGizmos:
      return "ProjectilesGizmos";
    case GizmoDrawing::BaseGizmos:
      return "BaseGizmos";
    case GizmoDrawing::TowerGizmos:
      return "TowerGizmos";
    case GizmoDrawing::SpecialTilesGizmos:
      return "SpecialTilesGizmos";
    case GizmoDrawing::TrelkPathPoints:
      return "TrelkPathPoints";
    case GizmoDrawing::DestructibleObstacles:
      return "DestructibleObstacles";
  }
  return "";
}

// ---------------------------------------------------------------- canvas

void GizmoCanvas::Clear() {
  // Going back to white keeps the last colour of one draw from leaking into the next. drawing_ is
  // left alone, as OnDrawGizmos sets it before each part.
  shapes_.clear();
  color_ = colors::kWhite;
}

// Every shape passes through here. The stamp overwrites the colour and drawing of the shape handed
// in, so setting those on the shape beforehand has no effect.
void GizmoCanvas::Add(GizmoShape s) {
  s.color = color_;
  s.drawing = drawing_;
  shapes_.push_back(s);
}

void GizmoCanvas::DrawWireSphere(Vec3 center, float radius) {
  GizmoShape s;
  s.kind = GizmoKind::WireSphere;
  s.a = center;
  s.radius = radius;
  Add(s);
}

void GizmoCanvas::DrawSphere(Vec3 center, float radius) {
  GizmoShape s;
  s.kind = GizmoKind::Sphere;
  s.a = center;
  s.radius = radius;
  Add(s);
}

// A line uses a and b as its two ends; the other kinds use a alone, as their centre.
void GizmoCanvas::DrawLine(Vec3 from, Vec3 to) {
  GizmoShape s;
  s.kind = GizmoKind::Line;
  s.a = from;
  s.b = to;
  Add(s);
}

// Width and height are full extents, halved only in Tessellate: a width of 2 reaches one unit to
// each side of the centre.
void GizmoCanvas::DrawWireRect(Vec3 center, float width, float height) {
  GizmoShape s;
  s.kind = GizmoKind::WireRect;
  s.a = center;
  s.width = width;
  s.height = height;
  Add(s);
}

void GizmoCanvas::DrawRect(Vec3 center, float width, float height) {
  GizmoShape s;
  s.kind = GizmoKind::Rect;
  s.a = center;
  s.width = width;
  s.height = height;
  Add(s);
}

// ---------------------------------------------------------------- switches

void GizmosWorld::SetGizmo(GizmoDrawing drawing, bool on) {
  if (bool GizmosWorld::*s = SwitchOf(drawing)) this->*s = on;
}

bool GizmosWorld::IsGizmoOn(GizmoDrawing drawing) const {
  bool GizmosWorld::*s = SwitchOf(drawing);
  return s != nullptr && this->*s;
}

void GizmosWorld::SetAllGizmos(bool on) {
  for (GizmoDrawing d : kAllGizmoDrawings) SetGizmo(d, on);
}

// Lets the renderer leave early, before the model is read, in the usual case of every switch being
// off.
bool GizmosWorld::AnyGizmoOn() const {
  return std::any_of(std::begin(kAllGizmoDrawings), std::end(kAllGizmoDrawings),
                     [this](GizmoDrawing d) { return IsGizmoOn(d); });
}

// The place of this object does not shift the overlay: Draw ignores the world matrix, because the
// shapes are recorded in world coordinates already.
void GizmosWorld::MakeGizmosRenderer() {
  platform::engine::GameObject& o = GetEngine().CreateObject("Gizmos", &Object());
  o.AddComponent<platform::world::Transform>(Vec3{0, 0, 0});
  auto& renderer = o.AddComponent<GizmosRenderer>();
  renderer.SetWorld(this);
}

// ---------------------------------------------------------------- the overlay

void GizmosWorld::OnDrawGizmos(GizmoCanvas& gizmos) const {
  // The parts called below dereference these without testing again, so calling one of them
  // directly needs the same conditions.
  if (!battleModel || !battleView() || !battleRepositoryFactory || !battleModel->battle.progress)
    return;
  using Draw = void (GizmosWorld::*)(GizmoCanvas&) const;
  // Parts are recorded in this order, so later ones lie on top, as far as the grouping by colour
  // in Tessellate keeps the order.
  static constexpr std::pair<GizmoDrawing, Draw> kOrder[] = {
      {GizmoDrawing::TrelkTurninPointsPath, &GizmosWorld::DrawTrelkTurninPointsPath},
      {GizmoDrawing::TrelkBoundingBoxes, &GizmosWorld::DrawTrelkBoundingBoxes},
      {GizmoDrawing::StaticCollidableObjectsBoundingBoxes,
       &GizmosWorld::DrawStaticCollidableObjectsBoundingBoxes},
      {GizmoDrawing::NonMovableCollidableObjectsBoundingBoxes,
       &GizmosWorld::DrawNonMovableCollidableObjectsBoundingBoxes},
      {GizmoDrawing::HeroAttackingBoundingBoxes, &GizmosWorld::DrawHeroAttackingBoundingBoxes},
      {GizmoDrawing::TurningIndicator, &GizmosWorld::DrawTurningIndicator},
      {GizmoDrawing::NpcTrelkGizmos, &GizmosWorld::DrawNpcTrelkGizmos},
      {GizmoDrawing::ProjectilesGizmos, &GizmosWorld::DrawProjectilesGizmos},
      {GizmoDrawing::BaseGizmos, &GizmosWorld::DrawBaseGizmos},
      {GizmoDrawing::TowerGizmos, &GizmosWorld::DrawTowerGizmos},
      {GizmoDrawing::SpecialTilesGizmos, &GizmosWorld::DrawSpecialTilesGizmos},
      {GizmoDrawing::TrelkPathPoints, &GizmosWorld::DrawTrelkPathPoints},
      {GizmoDrawing::DestructibleObstacles, &GizmosWorld::DrawDestructibleObstacles},
  };
  for (const auto& [drawing, draw] : kOrder) {
    if (!IsGizmoOn(drawing)) continue;
    // Marks each shape the part adds with the drawing it came from.
    gizmos.SetDrawing(drawing);
    (this->*draw)(gizmos);
  }
}

void GizmosWorld::DrawBoundingBox(GizmoCanvas& gizmos, const BoundingBoxTO& box,
                                  std::optional<Color> color, bool fill) {
  // The centre is taken as GetCenter gives it, while the sizes are in map units and scaled here: a
  // box 2000 wide is drawn 2 units wide.
  const common::Float2 c = box.GetCenter();
  const Vec3 center{c.x, c.y, 0};
  const float w = static_cast<float>(box.GetWidth()) / 1000.0f,
              h = static_cast<float>(box.GetHeight()) / 1000.0f;
  gizmos.SetColor(color.value_or(colors::kYellow));
  gizmos.DrawWireRect(center, w, h);
  if (fill) {
    // The halved colour stays on the canvas afterwards, so a caller that goes on drawing has to
    // set its own.
    gizmos.SetColor(HalfAlpha(gizmos.Color()));
    gizmos.DrawRect(center, w, h);
  }
}

void GizmosWorld::DrawBoundingCircle(GizmoCanvas& gizmos,
                                     const trelk::model::BoundingCircleTO& circle,
                                     std::optional<Color> color, bool fill) {
  // A circle without a centre is drawn at the map's origin.
  const Vec3 center = circle.center ? At(*circle.center) : Vec3{};
  const float r = static_cast<float>(circle.radius) / 1000.0f;
  gizmos.SetColor(color.value_or(colors::kYellow));
  gizmos.DrawWireSphere(center, r);
  if (fill) {
    gizmos.SetColor(HalfAlpha(gizmos.Color()));
    gizmos.DrawSphere(center, r);
  }
}

void GizmosWorld::DrawNpcTarget(GizmoCanvas& gizmos, const trelk::model::BehaviourStateTO& state) {
  // Sets no colour of its own; the sphere takes whatever the canvas holds at that moment.
  if (state.targetPosition) gizmos.DrawSphere(At(*state.targetPosition), 0.3f);
}

// Green points along the hero's facing, cyan and magenta to its two sides, each as long as the
// service's step. The sums are made in map units and converted afterwards. The canvas is left
// magenta, so callers set their colour again.
void GizmosWorld::DrawDirectionCross(GizmoCanvas& gizmos, const HeroTO& hero) const {
  const common::LongPosition position = hero.position ? *hero.position : common::LongPosition{};
  const common::LongPosition step =
      battleRepositoryFactory->directionService->ConvertDirectionToPosition(hero.direction);
  gizmos.SetColor(colors::kRed);
  gizmos.DrawWireSphere(At(position), 0.5f);
  gizmos.SetColor(colors::kGreen);
  gizmos.DrawLine(At(position), At(position + step));
  gizmos.SetColor(colors::kCyan);
  gizmos.DrawLine(At(position), At(position + step.RotateLeft()));
  gizmos.SetColor(colors::kMagenta);
  gizmos.DrawLine(At(position), At(position + step.RotateRight()));
}

// The leader box is offered by BattleTrelkService only, so the service is cast to it; with any
// other implementation there is no box and callers draw nothing.
std::optional<BoundingBoxTO> GizmosWorld::LeaderBox(const TrelkTO& trelk) const {
  const auto* service = dynamic_cast<const trelk::simulation::BattleTrelkService*>(
      battleRepositoryFactory->trelkService.get());
  if (!service) return std::nullopt;
  return service->GetTrelkLeaderDirectionBoundingBox(trelk, trelk.facing, 0);
}

void GizmosWorld::DrawTrelkTurninPointsPath(GizmoCanvas& gizmos) const {
  // Only the local player's trelk is shown here: a black ring of one unit, the direction cross and
  // the line through its turning points.
  const TrelkTO* trelk = battleModel->GetTrelkForPlayer(battleModel->localMappedPlayerId);
  if (!trelk) return;
  gizmos.SetColor(colors::kBlack);
  gizmos.DrawWireSphere(trelk->trelkPosition ? At(*trelk->trelkPosition) : Vec3{}, 1);
  if (trelk->hero) DrawDirectionCross(gizmos, *trelk->hero);
  const auto& points = trelk->turningPoints;
  // The sum is on the left because size() is unsigned: size() - 1 would wrap round for an empty
  // list. Three points give two segments; the last point gets its sphere after the loop.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 from = points[i].position ? At(*points[i].position) : Vec3{};
    const Vec3 to = points[i + 1].position ? At(*points[i + 1].position) : Vec3{};
    // A segment takes its colour from the point it starts at: blue for a Normal turn, red for the
    // other types.
    gizmos.SetColor(points[i].turnType == trelk::model::TurningPointType::Normal ? colors::kBlue
                                                                                 : colors::kRed);
    gizmos.DrawSphere(from, 0.5f);
    gizmos.DrawLine(from, to);
    gizmos.DrawWireRect(from, 0.25f, 0.25f);
    gizmos.DrawWireRect(to, 0.25f, 0.25f);
  }
  // In whatever colour is set.
  if (!points.empty())
    gizmos.DrawSphere(points.back().position ? At(*points.back().position) : Vec3{}, 0.5f);
}

// Yellow outlines the whole trelk, filled green the hero's bounding radius, filled cyan the box
// ahead of the leader. A hero without a position or a known template loses only its green box.
void GizmosWorld::DrawTrelkBoundingBoxes(GizmoCanvas& gizmos) const {
  const auto& config = *battleModel->battleConfigHandler->config;
  for (const TrelkTO& trelk : battleModel->battle.progress->trelks) {
    if (trelk.bound) DrawBoundingBox(gizmos, *trelk.bound, colors::kYellow, false);
    if (trelk.hero && trelk.hero->position && trelk.hero->templateId) {
      if (const auto* hero = config.HeroById(*trelk.hero->templateId)) {
        DrawBoundingBox(gizmos, BoundingBoxTO(*trelk.hero->position, hero->boundingRadius),
                        colors::kGreen, true);
      }
    }
    if (auto box = LeaderBox(trelk)) DrawBoundingBox(gizmos, *box, colors::kCyan, true);
  }
}

void GizmosWorld::DrawStaticCollidableObjectsBoundingBoxes(GizmoCanvas& gizmos) const {
  const auto* map = battleModel->mapTemplate;
  if (!map || !battleModel->staticCollisionRepository) return;
  // The border walls stand just outside the battle area.
  const int64_t border = map->borderCollisionThinkness;
  // The map is centred on the origin, so the area starts at minus half its size. With a width of
  // 20000 and a border of 1000 it starts at -11000 and is 22000 wide, which takes in the walls on
  // both sides.
  const BoundingBoxTO area(-(map->width / 2) - border, -(map->height / 2) - border,
                           map->width + 2 * border, map->height + 2 * border);
  for (const auto* item : battleModel->staticCollisionRepository->FindCollisions(area)) {
    DrawBoundingBox(gizmos, item->GetBoundingBox(), colors::kYellow, false);
  }
}

void GizmosWorld::DrawNonMovableCollidableObjectsBoundingBoxes(GizmoCanvas& gizmos) const {
  const auto* map = battleModel->mapTemplate;
  if (!map || !battleModel->nonMovableCollisionRepository) return;
  // Unlike the static query above, this one adds no border and covers just the map's own
  // rectangle.
  const BoundingBoxTO area(-(map->width / 2), -(map->height / 2), map->width, map->height);
  for (const auto* item : battleModel->nonMovableCollisionRepository->FindCollisions(area)) {
    DrawBoundingBox(gizmos, BoundingBoxTO(item->bound), colors::kYellow, false);
  }
}

void GizmosWorld::DrawHeroAttackingBoundingBoxes(GizmoCanvas& gizmos) const {
  const auto& config = *battleModel->battleConfigHandler->config;
  for (const TrelkTO& trelk : battleModel->battle.progress->trelks) {
    if (!trelk.hero) continue;
    const HeroTO& hero = *trelk.hero;
    // The service may return no area for a hero; the spell circle below is drawn independently of
    // it.
    if (auto area = battleRepositoryFactory->attackingAreaService->GenerateAttackingAreas(hero)) {
      DrawBoundingBox(gizmos, *area, colors::kRed, false);
    }
    if (!hero.spellTemplateId || !hero.position) continue;
    if (const auto* spell = config.GetSpellTemplate(*hero.spellTemplateId)) {
      trelk::model::BoundingCircleTO circle;
      circle.center = *hero.position;
      // The spell's area has a width and a height, and the circle takes half the larger one: 3000
      // by 2000 gives a radius of 1500, drawn as 1.5 units.
      circle.radius = std::max<int64_t>(spell->affectAreaWidth, spell->affectAreaHeight) / 2;
      DrawBoundingCircle(gizmos, circle, colors::kBlue, false);
    }
  }
}

// Draws a cyan line from each hero along its facing, as long as the way it covers in one batch of
// ticks, and a black dot where the view has placed its turn indicator, so the two can be compared
// on screen.
void GizmosWorld::DrawTurningIndicator(GizmoCanvas& gizmos) const {
  const auto* root = battleModel->battleConfigHandler->Root();
  const int64_t ticksPerBatch =
      root && root->battleConfig ? root->battleConfig->battleTicksPerBatch : 0;
  for (const TrelkTO& trelk : battleModel->battle.progress->trelks) {
    if (!trelk.hero) continue;
    const HeroTO& hero = *trelk.hero;
    const common::LongPosition position = hero.position ? *hero.position : common::LongPosition{};
    const common::LongPosition unit =
        battleRepositoryFactory->directionService->ConvertDirectionToPosition(hero.direction) /
        1000;
    // At 5 ticks a batch and a speed of 200 the reach is 1000, one world unit for each whole step
    // of the unit vector. Without a battle config the reach is 0 and the line shrinks to a dot.
    const int64_t reach =
        ticksPerBatch * trelk::simulation::BattleHeroService::GetHeroSpeed(hero, trelk.speed);
    gizmos.SetColor(colors::kCyan);
    gizmos.DrawLine(At(position), At(position + unit * reach));
    if (battleViewService) {
      if (const Trelk3DView* view =
              battleViewService->GetTrelk3DView(*battleView(), trelk.trelkId)) {
        gizmos.SetColor(colors::kBlack);
        // The view's position is in world units already, so it does not go through At; its depth
        // is dropped to keep the dot on the map plane.
        gizmos.DrawSphere({view->turnIndicatorPosition.x, view->turnIndicatorPosition.y, 0}, 0.1f);
      }
    }
  }
}

void GizmosWorld::DrawNpcTrelkGizmos(GizmoCanvas& gizmos) const {
  for (const TrelkTO& trelk : battleModel->battle.progress->trelks) {
    if (!trelk::simulation::BattleTrelkService::IsTrelkNPC(trelk) || !trelk.hero ||
        !trelk.hero->behaviourState)
      continue;
    const auto& state = *trelk.hero->behaviourState;
    // The starting position is only tested, never drawn. An NPC with both positions shows its
    // target; one without them shows its leader box if it has no path, and nothing if it has one.
    if (state.startingPosition && state.targetPosition) {
      DrawNpcTarget(gizmos, state);
    } else if (state.path.empty()) {
      if (auto box = LeaderBox(trelk)) DrawBoundingBox(gizmos, *box, colors::kCyan, true);
    }
  }
}

void GizmosWorld::DrawProjectilesGizmos(GizmoCanvas& gizmos) const {
  const auto& config = *battleModel->battleConfigHandler->config;
  for (const auto& projectile : battleModel->battle.progress->projectiles) {
    const auto* projectileTemplate =
        projectile.templateId ? config.ProjectileById(*projectile.templateId) : nullptr;
    // The box and the damage radius both come from the template, so a projectile whose template
    // cannot be found is not drawn.
    if (!projectileTemplate) continue;
    DrawBoundingBox(gizmos,
                    trelk::simulation::ProjectileService::GetProjectileBoundingBox(
                        projectile, *projectileTemplate),
                    colors::kCyan, false);
    // Only splash projectiles get the red ring, which marks the reach of their damage around the
    // current position.
    if (projectile.projectileType == trelk::model::ProjectileType::SPLASH) {
      gizmos.SetColor(colors::kRed);
      gizmos.DrawWireSphere(projectile.position ? At(*projectile.position) : Vec3{},
                            static_cast<float>(projectileTemplate->damageRadius / 1000));
    }
  }
}

namespace {

// Shared by bases and towers, which the battle keeps as lists of heroes. One green is set for the
// whole list, as nothing in the loop changes it.
void DrawHeroRings(GizmoCanvas& gizmos, const std::vector<HeroTO>& heroes,
                   const trelk::gameconfig::GameConfig& config) {
  gizmos.SetColor(colors::kGreen);
  for (const HeroTO& hero : heroes) {
    const auto* t = hero.templateId ? config.HeroById(*hero.templateId) : nullptr;
    // Counted in whole world units: 2000 gives a ring of 2. A hero without a known template gets
    // 0, which Tessellate shows as a dot, so its place stays visible.
    const int64_t radius = t ? t->boundingRadius / 1000 : 0;
    gizmos.DrawWireSphere(hero.position ? At(*hero.position) : Vec3{}, static_cast<float>(radius));
  }
}

}  // namespace

void GizmosWorld::DrawBaseGizmos(GizmoCanvas& gizmos) const {
  DrawHeroRings(gizmos, battleModel->battle.progress->bases,
                *battleModel->battleConfigHandler->config);
}

void GizmosWorld::DrawTowerGizmos(GizmoCanvas& gizmos) const {
  DrawHeroRings(gizmos, battleModel->battle.progress->towers,
                *battleModel->battleConfigHandler->config);
}

void GizmosWorld::DrawSpecialTilesGizmos(GizmoCanvas& gizmos) const {
  for (const auto& tile : battleModel->battle.progress->activeTiles) {
    // An entry may be null or have no bound; both are passed over.
    if (tile && tile->bound) DrawBoundingBox(gizmos, *tile->bound, colors::kYellow, false);
  }
}

void GizmosWorld::DrawTrelkPathPoints(GizmoCanvas& gizmos) const {
  auto& progress = *battleModel->battle.progress;
  for (const TrelkTO& trelk : progress.trelks) {
    if (!trelk.hero) continue;
    const auto* player = progress.playerProgress.Find(trelk.mappedPlayerId);
    // Only trelks of simulated players have their path shown; one whose player has no progress
    // entry is left out too.
    if (!player || !player->isSimulated) continue;
    gizmos.SetColor(colors::kBlack);
    gizmos.DrawWireSphere(trelk.trelkPosition ? At(*trelk.trelkPosition) : Vec3{}, 1);
    DrawDirectionCross(gizmos, *trelk.hero);
    // DrawDirectionCross has changed the colour, so black is set again for the path.
    gizmos.SetColor(colors::kBlack);
    const auto& points = trelk.pathPoints;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      gizmos.DrawSphere(At(points[i]), 0.35f);
      gizmos.DrawLine(At(points[i]), At(points[i + 1]));
    }
    if (points.empty()) continue;
    gizmos.DrawSphere(At(points.back()), 0.35f);
    // The negative test has to come before the cast, because -1 would turn into a huge size_t. The
    // current point is drawn a second time, in red and at the same size, over its black sphere.
    if (trelk.currentPathPointIdx >= 0 &&
        static_cast<size_t>(trelk.currentPathPointIdx) < points.size()) {
      gizmos.SetColor(colors::kRed);
      gizmos.DrawSphere(At(points[static_cast<size_t>(trelk.currentPathPointIdx)]), 0.35f);
    }
  }
}

void GizmosWorld::DrawDestructibleObstacles(GizmoCanvas& gizmos) const {
  for (const auto& obstacle : battleModel->battle.progress->destructableObstacles) {
    // Destroyed obstacles can still be in the list, marked by the flag. One without a position is
    // skipped, not drawn at the origin as the rings for bases and towers are.
    if (obstacle.isDestroyed || !obstacle.position) continue;
    DrawBoundingBox(gizmos, BoundingBoxTO(*obstacle.position, int64_t{500}), colors::kBlue, true);
  }
}

// ---------------------------------------------------------------- renderer

void GizmosRenderer::SetWorld(GizmosWorld* world) {
  // Held weakly: Draw asks for the world each time and draws nothing once it is gone.
  world_ = world;
  SetSortingLayer(kSortingLayer);
}

void GizmosRenderer::Draw(const platform::world::Projection& view,
                          const platform::world::Mat4& /*world*/, platform::render::DrawList& out) {
  // Cleared before the early returns, so shapes of an earlier draw do not linger after the overlay
  // is switched off.
  canvas_.Clear();
  GizmosWorld* world = world_.Get();
  if (!world || !world->AnyGizmoOn()) return;
  world->OnDrawGizmos(canvas_);
  if (canvas_.Shapes().empty()) return;
  platform::render::Mesh& mesh = mesh_.Begin();
  Tessellate(canvas_.Shapes(), view, mesh);
  // Shapes that lie off the viewport or are fully transparent add no triangles, so the mesh can be
  // empty although the canvas was not.
  if (mesh.indices.empty()) return;
  platform::render::MeshDraw draw;
  draw.mesh = mesh_.Finish();
  // Debug lines: a pixel of anti-aliasing does not matter, the frame time does.
  draw.quickEdges = true;
  out.DrawMesh(std::move(draw));
}

// Appends triangles in screen coordinates to out. Positions go through the view's projection, but
// the line width is applied afterwards, so lines stay equally thick at any zoom.
void GizmosRenderer::Tessellate(const std::vector<GizmoShape>& shapes,
                                const platform::world::Projection& view,
                                platform::render::Mesh& out) {
  using platform::render::Vec2;
  const platform::render::Rect& port = view.viewport;
  const float half = kLineWidth / 2;
  // Positions and colours have to grow together, one colour to each position; the result is the
  // new vertex's index.
  auto vertex = [&](Vec2 p, Color c) {
    out.positions.push_back(p);
    out.colors.push_back(c);
    return static_cast<uint32_t>(out.positions.size() - 1);
  };
  // The corners must come in order around the edge, since the two triangles a b c and a c d share
  // the diagonal from a to c.
  auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const uint32_t i = vertex(a, color);
    vertex(b, color);
    vertex(c, color);
    vertex(d, color);
    out.indices.insert(out.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  };
  // Draws a line as a quad reaching half a line width to each side and past both ends, which
  // closes the corners of a wire rectangle. From (0, 0) to (10, 0) with half at 1 it covers x from
  // -1 to 11 and y from -1 to 1.
  auto segment = [&](Vec2 a, Vec2 b, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line of no length still shows as a dot.
    const float ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
    const float nx = -uy * half, ny = ux * half;
    const float ex = ux * half, ey = uy * half;
    quad({a.x - ex + nx, a.y - ey + ny}, {a.x - ex - nx, a.y - ey - ny},
         {b.x + ex - nx, b.y + ey - ny}, {b.x + ex + nx, b.y + ey + ny}, color);
  };
  // Off the viewport entirely: nothing to draw.
  auto off = [&](float x0, float y0, float x1, float y1) {
    // The margin of half a line width keeps a stroke whose middle lies just outside but whose edge
    // still shows.
    return x1 < port.x - half || y1 < port.y - half || x0 > port.Right() + half ||
           y0 > port.Bottom() + half;
  };
  // Shapes of one colour go together: the backend fills each run of one
  // colour as one path, and a run costs far more than its triangles. Runs
  // follow the colours' first use, so the overlay's layering mostly holds.
  Color seen[16];
  size_t colours = 0;
  bool more = false;
  for (const GizmoShape& s : shapes) {
    if (std::find(seen, seen + colours, s.color) != seen + colours) continue;
    // A seventeenth colour no longer fits, and grouping is given up for the whole draw.
    if (colours == std::size(seen)) {
      more = true;
      break;
    }
    seen[colours++] = s.color;
  }
  // One pass for each colour: red, blue, red comes out as red, red, blue, so the blue shape ends
  // up above the second red one. With more set, a single pass takes all shapes in recorded order.
  for (size_t pass = 0; pass < (more ? 1 : colours); ++pass) {
    for (const GizmoShape& s : shapes) {
      if (!more && !(s.color == seen[pass])) continue;
      // Written as a negated test so that a NaN alpha is skipped along with zero and negative
      // ones.
      if (!(s.color.a > 0)) continue;
      const Vec2 c = view.Screen(s.a);
      switch (s.kind) {
        case GizmoKind::Line: {
          const Vec2 b = view.Screen(s.b);
          if (off(std::min(c.x, b.x), std::min(c.y, b.y), std::max(c.x, b.x), std::max(c.y, b.y)))
            break;
          segment(c, b, s.color);
          break;
        }
        case GizmoKind::WireRect:
        case GizmoKind::Rect: {
          // The half extents are projected as directions and the corners built from them, so the
          // rectangle follows the camera's scale and any turn of it.
          const Vec2 ex = view.ScreenDirection({s.width / 2, 0, 0});
          const Vec2 ey = view.ScreenDirection({0, s.height / 2, 0});
          const Vec2 p[4] = {{c.x - ex.x - ey.x, c.y - ex.y - ey.y},
                             {c.x + ex.x - ey.x, c.y + ex.y - ey.y},
                             {c.x + ex.x + ey.x, c.y + ex.y + ey.y},
                             {c.x - ex.x + ey.x, c.y - ex.y + ey.y}};
          // A turned rectangle has no corner that is sure to be the outermost, so the viewport
          // test uses the smallest upright box around all four.
          float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
          for (const Vec2& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
            y1 = std::max(y1, q.y);
          }
          if (off(x0, y0, x1, y1)) break;
          if (s.kind == GizmoKind::Rect) {
            quad(p[0], p[1], p[2], p[3], s.color);
          } else {
            // The remainder brings the last edge back to the first corner.
            for (int k = 0; k < 4; ++k) segment(p[k], p[(k + 1) % 4], s.color);
          }
          break;
        }
        case GizmoKind::WireSphere:
        case GizmoKind::Sphere: {
          // The radius is measured along the projected x axis; abs keeps it positive if the
          // projection mirrors x.
          const float r = std::abs(view.ScreenDirection({s.radius, 0, 0}).x);
          if (off(c.x - r, c.y - r, c.x + r, c.y + r)) break;
          // The ring's inner rim lies at r - half, so a ring needs a radius above half a line
          // width.
          if (s.kind == GizmoKind::WireSphere && !(r > half)) {
            // Too small for a ring: a dot where it is.
            segment(c, c, s.color);
            break;
          }
          // One side for every two pixels of radius, held between 10 and 32: a radius of 10 gives
          // 10 sides, 40 gives 20, and 100 gives 32. This keeps small circles round and large ones
          // cheap.
          const int sides = std::clamp(static_cast<int>(r / 2), 10, 32);
          const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(sides);
          if (s.kind == GizmoKind::Sphere) {
            const uint32_t centre = vertex(c, s.color);
            for (int k = 0; k < sides; ++k) {
              vertex({c.x + r * std::cos(step * static_cast<float>(k)),
                      c.y + r * std::sin(step * static_cast<float>(k))},
                     s.color);
            }
            // A fan around the centre vertex, with the rim vertices right behind it. With 10 sides
            // the last triangle joins rim vertex 10 to rim vertex 1, which closes the disc.
            for (int k = 0; k < sides; ++k) {
              const auto a = centre + 1 + static_cast<uint32_t>(k);
              const auto b = centre + 1 + static_cast<uint32_t>((k + 1) % sides);
              out.indices.insert(out.indices.end(), {centre, a, b});
            }
          } else {
            // A ring: an inner and an outer rim joined by quads.
            const uint32_t first = static_cast<uint32_t>(out.positions.size());
            for (int k = 0; k < sides; ++k) {
              const float cs = std::cos(step * static_cast<float>(k)),
                          sn = std::sin(step * static_cast<float>(k));
              vertex({c.x + (r - half) * cs, c.y + (r - half) * sn}, s.color);
              vertex({c.x + (r + half) * cs, c.y + (r + half) * sn}, s.color);
            }
            for (int k = 0; k < sides; ++k) {
              // The rim vertices alternate, inner then outer, so side k starts at twice k. With 12
              // sides the last one starts at 22 and wraps round to 0. Each side takes two
              // triangles between its own pair and the next.
              const uint32_t i = first + 2 * static_cast<uint32_t>(k);
              const uint32_t j = first + 2 * static_cast<uint32_t>((k + 1) % sides);
              out.indices.insert(out.indices.end(), {i, i + 1, j + 1, i, j + 1, j});
            }
          }
          break;
        }
      }
    }
  }
}
