// The battle's debug overlay: each part draws what the battle state holds,
// where it holds it, and drawing it changes nothing in the battle.
#include "presentation/world/gizmos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "platform/render/cairo_backend.h"
#include "platform/world/world_pass.h"
#include "presentation/world/testing/battle_scene.h"
#include "simulation/battle_model.h"
#include "simulation/collision_world.h"
#include "simulation/projectiles.h"
#include "simulation/repository_factory.h"
#include "simulation/trelk_service.h"

namespace {

using platform::world::Vec3;
using presentation::testing::BattleScene;
namespace colors = gizmo_colors;

// Model positions are whole thousandths of a world unit: (2500, -1500) becomes (2.5, -1.5), on the
// ground.
Vec3 W(const common::LongPosition& p) {
  return {static_cast<float>(p.x) / 1000.0f, static_cast<float>(p.y) / 1000.0f, 0};
}

// Compares x and y within one model step, 0.001, and leaves z out, so the height at which a shape
// is drawn does not matter.
bool Near(const Vec3& a, const Vec3& b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

// The shapes of one part alone over the scene's battle as it stands.
std::vector<GizmoShape> Draw(BattleScene& scene, GizmoDrawing drawing) {
  // Switches all parts off first, so a part left on by an earlier call cannot mix in. The part
  // asked for stays on in the scene afterwards.
  scene.world->SetAllGizmos(false);
  scene.world->SetGizmo(drawing, true);
  GizmoCanvas canvas;
  scene.world->OnDrawGizmos(canvas);
  // Each shape must carry the name of the part that drew it; this is checked on every call,
  // whatever the test itself looks for.
  for (const GizmoShape& s : canvas.Shapes()) EXPECT_EQ(s.drawing, drawing);
  return canvas.Shapes();
}

bool Has(const std::vector<GizmoShape>& shapes,
         const std::function<bool(const GizmoShape&)>& test) {
  for (const GizmoShape& s : shapes) {
    if (test(s)) return true;
  }
  return false;
}

// A rectangle is held by its centre, and GetCenter already gives world units, while the box's
// width and height are still thousandths and are divided here. The colour must match exactly.
bool HasRect(const std::vector<GizmoShape>& shapes, GizmoKind kind,
             const trelk::model::BoundingBoxTO& box, platform::render::Color color) {
  const common::Float2 c = box.GetCenter();
  return Has(shapes, [&](const GizmoShape& s) {
    return s.kind == kind && s.color == color && Near(s.a, {c.x, c.y, 0}) &&
           std::abs(s.width - static_cast<float>(box.width) / 1000) < 1e-3f &&
           std::abs(s.height - static_cast<float>(box.height) / 1000) < 1e-3f;
  });
}

bool HasCircle(const std::vector<GizmoShape>& shapes, GizmoKind kind, const Vec3& at, float radius,
               platform::render::Color color) {
  return Has(shapes, [&](const GizmoShape& s) {
    return s.kind == kind && s.color == color && Near(s.a, at) &&
           std::abs(s.radius - radius) < 1e-3f;
  });
}

// Builds a level and lets it run before the test looks at it. At 60 ticks a second the default 300
// are five seconds of battle.
struct Scene {
  explicit Scene(const char* level, int ticks = 300) : battle(level) {
    battle.Build();
    battle.Ticks(ticks);
  }
  // Can be changed by the caller: some tests alter the battle state by hand and then draw it, with
  // no tick between that could undo the change.
  trelk::model::BattleOngoingTO& Progress() { return *battle.model->battle.progress; }
  const trelk::gameconfig::GameConfig& Config() {
    return *battle.model->battleConfigHandler->config;
  }
  BattleScene battle;
};

// The first scene is constructed but not built, so there is no battle model and even with all
// parts on nothing may be drawn. The second is built and left as it starts, with all parts off.
TEST(Gizmos, AllOffInTheClientAndNothingBeforeTheBattleModel) {
  BattleScene scene("meadow");
  GizmoCanvas canvas;
  scene.world->SetAllGizmos(true);
  scene.world->OnDrawGizmos(canvas);
  EXPECT_TRUE(canvas.Shapes().empty()) << "drawn before the world has its model";
  BattleScene fresh("meadow");
  fresh.Build();
  EXPECT_FALSE(fresh.world->AnyGizmoOn());
  platform::world::WorldPass pass(fresh.engine.engine);
  platform::render::DrawList list;
  pass.Draw(*fresh.camera, list);
  for (const auto& item : list.Items()) {
    // Looks through the vertex colours of the meshes, since a shape drawn by the overlay would
    // bring its yellow there. Other kinds of draw items are passed over.
    if (const auto* mesh = std::get_if<platform::render::MeshDraw>(&item)) {
      for (const auto& c : mesh->mesh->colors)
        EXPECT_NE(c, colors::kYellow) << "an overlay shape drawn while off";
    }
  }
}

TEST(Gizmos, TurningPointPathFollowsTheLocalTrelk) {
  Scene s("lairmossjaw");
  const auto* trelk = s.battle.model->GetTrelkForPlayer(s.battle.model->localMappedPlayerId);
  ASSERT_TRUE(trelk && trelk->hero && !trelk->turningPoints.empty());
  const auto shapes = Draw(s.battle, GizmoDrawing::TrelkTurninPointsPath);
  ASSERT_FALSE(shapes.empty());
  // A list of the first shape alone, so this checks the drawing order as well: the black ring at
  // the trelk's position comes before the rest.
  EXPECT_TRUE(HasCircle({shapes.front()}, GizmoKind::WireSphere, W(*trelk->trelkPosition), 1,
                        colors::kBlack));
  EXPECT_TRUE(
      HasCircle(shapes, GizmoKind::WireSphere, W(*trelk->hero->position), 0.5f, colors::kRed));
  const auto& points = trelk->turningPoints;
  // Stops one short of the end, because the last point is checked apart as the final shape.
  // Writing i + 1 < size also avoids the wrap that size - 1 would have on an empty list.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const auto color =
        points[i].turnType == trelk::model::TurningPointType::Normal ? colors::kBlue : colors::kRed;
    EXPECT_TRUE(HasCircle(shapes, GizmoKind::Sphere, W(*points[i].position), 0.5f, color))
        << "point " << i;
  }
  const GizmoShape& last = shapes.back();
  EXPECT_EQ(last.kind, GizmoKind::Sphere);
  EXPECT_TRUE(Near(last.a, W(*points.back().position)));
}

// Two sources for the boxes: the yellow one is the bound the trelk holds in the battle state, the
// green one is worked out from the hero's position and the radius in its template. A trelk without
// a hero has the yellow one alone.
TEST(Gizmos, TrelkBoxesSitWhereTheTrelksStand) {
  Scene s("meadow");
  const auto shapes = Draw(s.battle, GizmoDrawing::TrelkBoundingBoxes);
  for (const auto& trelk : s.Progress().trelks) {
    ASSERT_TRUE(trelk.bound);
    EXPECT_TRUE(HasRect(shapes, GizmoKind::WireRect, *trelk.bound, colors::kYellow))
        << trelk.trelkId;
    if (!trelk.hero) continue;
    const int64_t radius = s.Config().HeroById(*trelk.hero->templateId)->boundingRadius;
    // The radius reaches out to each side of the position, so 400 gives a box 800 wide, 0.8 world
    // units. It is expected twice, as an outline and as a half-transparent fill.
    const trelk::model::BoundingBoxTO around(*trelk.hero->position, radius);
    EXPECT_TRUE(HasRect(shapes, GizmoKind::WireRect, around, colors::kGreen)) << trelk.trelkId;
    EXPECT_TRUE(HasRect(shapes, GizmoKind::Rect, around, {0, 1, 0, 0.5f})) << trelk.trelkId;
  }
}

TEST(Gizmos, ADeadTrelkDrawsOnlyItsBound) {
  Scene s("meadow");
  auto& trelk = s.Progress().trelks.front();
  // Here a dead trelk is one whose hero is gone. No tick follows, so its bound stays where it was
  // and can still be drawn.
  trelk.hero.reset();
  const Vec3 at = [&] {
    const auto c = trelk.bound->GetCenter();
    return Vec3{c.x, c.y, 0};
  }();
  auto mine = [&](const GizmoShape& shape) { return Near(shape.a, at); };
  const auto boxes = Draw(s.battle, GizmoDrawing::TrelkBoundingBoxes);
  EXPECT_TRUE(HasRect(boxes, GizmoKind::WireRect, *trelk.bound, colors::kYellow));
  // Counts the shapes centred on the bound. The yellow outline is the one allowed; a second would
  // be a box drawn for a hero that is not there.
  size_t atBound = 0;
  for (const auto& shape : boxes) atBound += mine(shape) ? 1 : 0;
  EXPECT_EQ(atBound, 1u) << "a dead trelk has no hero box and no leader box";
  // The parts that walk heroes draw one set per live trelk and none for it.
  for (GizmoDrawing d : {GizmoDrawing::HeroAttackingBoundingBoxes, GizmoDrawing::TurningIndicator,
                         GizmoDrawing::TrelkPathPoints}) {
    // The list must not be empty, or the check that nothing is drawn at the dead trelk would hold
    // for a part that draws nothing at all.
    const auto shapes = Draw(s.battle, d);
    EXPECT_FALSE(shapes.empty()) << GizmoDrawingName(d);
    EXPECT_FALSE(Has(shapes, [&](const GizmoShape& shape) {
      return Near(shape.a, W(*trelk.trelkPosition)) && shape.kind == GizmoKind::WireSphere;
    })) << GizmoDrawingName(d);
  }
}

TEST(Gizmos, StaticCollisionBoxesCoverEveryObstacleOfTheMap) {
  Scene s("quarry", 10);
  const auto shapes = Draw(s.battle, GizmoDrawing::StaticCollidableObjectsBoundingBoxes);
  const auto& obstacles = s.battle.model->mapTemplate->GetObstacles();
  ASSERT_FALSE(obstacles.empty());
  for (const auto& o : obstacles) {
    const auto* bounds = o.GetBounds();
    ASSERT_TRUE(bounds);
    // The position is the middle of the obstacle's first tile, so the corner lies 500 back on both
    // axes. An obstacle of 2000 by 1000 at (500, 500) covers x from 0 to 2000 and y from 0 to
    // 1000.
    const trelk::model::BoundingBoxTO box(o.position->x - 500, o.position->y - 500, bounds->x,
                                          bounds->y);
    EXPECT_TRUE(HasRect(shapes, GizmoKind::WireRect, box, colors::kYellow)) << o.name.value_or("");
  }
}

TEST(Gizmos, NonMovableItemsAreTheRepositorysOwn) {
  Scene s("quarry", 10);
  const auto* map = s.battle.model->mapTemplate;
  // Asks the repository for the whole map, which is centred on the origin, hence the corner at
  // minus half its width and height.
  const auto items = s.battle.model->nonMovableCollisionRepository->FindCollisions(
      trelk::model::BoundingBoxTO(-(map->width / 2), -(map->height / 2), map->width, map->height));
  ASSERT_FALSE(items.empty());
  const auto shapes = Draw(s.battle, GizmoDrawing::NonMovableCollidableObjectsBoundingBoxes);
  // The equal count rules out extra shapes, and the loop below rules out missing ones.
  ASSERT_EQ(shapes.size(), items.size());
  for (const auto* item : items) {
    EXPECT_TRUE(HasRect(shapes, GizmoKind::WireRect, trelk::model::BoundingBoxTO(item->bound),
                        colors::kYellow));
  }
}

// Two parts are drawn from the same state and checked in one walk over the living heroes: the
// spell's area as a blue ring, where the hero has a spell, and a cyan line that starts at the
// hero.
TEST(Gizmos, SpellCirclesAndTurningIndicatorsStartAtTheHeroes) {
  Scene s("meadow");
  const auto circles = Draw(s.battle, GizmoDrawing::HeroAttackingBoundingBoxes);
  const auto lines = Draw(s.battle, GizmoDrawing::TurningIndicator);
  const int32_t ticks = s.Config().root->battleConfig->battleTicksPerBatch;
  int spells = 0;
  for (const auto& trelk : s.Progress().trelks) {
    if (!trelk.hero) continue;
    const auto& hero = *trelk.hero;
    if (hero.spellTemplateId) {
      const auto* spell = s.Config().GetSpellTemplate(*hero.spellTemplateId);
      // Half the longer side of the spell's area: 3000 by 2000 gives 1500, a ring of radius 1.5.
      const float r =
          static_cast<float>(std::max(spell->affectAreaWidth, spell->affectAreaHeight) / 2) / 1000;
      EXPECT_TRUE(HasCircle(circles, GizmoKind::WireSphere, W(*hero.position), r, colors::kBlue))
          << trelk.trelkId;
      ++spells;
    }
    EXPECT_TRUE(Has(lines, [&](const GizmoShape& l) {
      return l.kind == GizmoKind::Line && l.color == colors::kCyan && Near(l.a, W(*hero.position));
    })) << trelk.trelkId;
    // This dot is placed by the trelk's view and not by the battle state, so it is checked just
    // where a view exists.
    if (const auto* view = s.battle.world->battleView()->FindTrelk3DView(trelk.trelkId)) {
      EXPECT_TRUE(HasCircle(lines, GizmoKind::Sphere,
                            {view->turnIndicatorPosition.x, view->turnIndicatorPosition.y, 0}, 0.1f,
                            colors::kBlack));
    }
  }
  // Shows that at least one hero had a spell, since otherwise no ring would have been checked.
  EXPECT_GT(spells, 0);
  EXPECT_GT(ticks, 0);
}

TEST(Gizmos, NpcTargetsAreWhereTheirBehaviourAimsElseTheBoxAhead) {
  Scene s("lairmossjaw");
  // Pointers into the battle's own list, so that the change below reaches the state that is drawn.
  // They hold because no tick runs that could move the trelks.
  std::vector<trelk::model::TrelkTO*> npcs;
  for (auto& trelk : s.Progress().trelks) {
    if (trelk.isNpcTrelk && trelk.hero && trelk.hero->behaviourState) npcs.push_back(&trelk);
  }
  ASSERT_GE(npcs.size(), 2u);
  // One aims at a point; the others keep what their behaviour holds.
  auto& aiming = *npcs[0]->hero->behaviourState;
  // Start and target are both set, as it takes the two together for the behaviour to count as
  // aiming at a point.
  aiming.startingPosition = *npcs[0]->hero->position;
  aiming.targetPosition = common::LongPosition(2500, -1500);
  const auto shapes = Draw(s.battle, GizmoDrawing::NpcTrelkGizmos);
  EXPECT_TRUE(HasCircle(shapes, GizmoKind::Sphere, {2.5f, -1.5f, 0}, 0.3f, colors::kWhite));
  // The expected box comes from the simulation's own service. The cast reaches the concrete class
  // that has the method; a null result stops the test.
  const auto* service = dynamic_cast<const trelk::simulation::BattleTrelkService*>(
      s.battle.context->battleRepositoryFactory->trelkService.get());
  ASSERT_TRUE(service);
  int boxes = 0;
  // Starts at 1 because the first was made to aim. Those that aim or hold a path draw something
  // else and are passed over, so boxes makes sure one was left to check.
  for (size_t i = 1; i < npcs.size(); ++i) {
    const auto& state = *npcs[i]->hero->behaviourState;
    if ((state.startingPosition && state.targetPosition) || !state.path.empty()) continue;
    const auto box = service->GetTrelkLeaderDirectionBoundingBox(*npcs[i], npcs[i]->facing, 0);
    ASSERT_TRUE(box);
    EXPECT_TRUE(HasRect(shapes, GizmoKind::Rect, *box, {0, 1, 1, 0.5f})) << npcs[i]->trelkId;
    ++boxes;
  }
  EXPECT_GT(boxes, 0);
}

TEST(Gizmos, ProjectileBoxesFlyWithTheProjectiles) {
  Scene s("meadow", 10);
  // Waits for the first shot, for at most 1500 ticks, and stops in the tick that brings it, so the
  // projectile is still in flight when it is drawn.
  for (int i = 0; i < 1500 && s.Progress().projectiles.empty(); ++i) s.battle.Tick();
  ASSERT_FALSE(s.Progress().projectiles.empty()) << "no projectile in flight";
  const auto shapes = Draw(s.battle, GizmoDrawing::ProjectilesGizmos);
  for (const auto& p : s.Progress().projectiles) {
    const auto* t = s.Config().ProjectileById(*p.templateId);
    ASSERT_TRUE(t);
    // The expected box uses the function of the simulation itself, so the overlay must follow any
    // change to how projectiles collide. The splash ring is extra and asked for that type alone.
    const auto box = trelk::simulation::ProjectileService::GetProjectileBoundingBox(p, *t);
    EXPECT_TRUE(HasRect(shapes, GizmoKind::WireRect, box, colors::kCyan));
    if (p.projectileType == trelk::model::ProjectileType::SPLASH) {
      EXPECT_TRUE(HasCircle(shapes, GizmoKind::WireSphere, W(*p.position),
                            static_cast<float>(t->damageRadius / 1000), colors::kRed));
    }
  }
}

TEST(Gizmos, TowerAndBaseRingsSurroundThem) {
  Scene s("bastion", 40);
  // Towers and bases are both lists of heroes, so one body checks the two parts, each with its own
  // list.
  for (const auto& [drawing, heroes] : {std::pair{GizmoDrawing::TowerGizmos, &s.Progress().towers},
                                        std::pair{GizmoDrawing::BaseGizmos, &s.Progress().bases}}) {
    ASSERT_FALSE(heroes->empty()) << GizmoDrawingName(drawing);
    const auto shapes = Draw(s.battle, drawing);
    // One ring for each and no other shape.
    ASSERT_EQ(shapes.size(), heroes->size());
    for (const auto& h : *heroes) {
      // The division comes before the cast and cuts the radius to whole units, so 1500 is expected
      // as 1 and not 1.5.
      const float r = static_cast<float>(s.Config().HeroById(*h.templateId)->boundingRadius / 1000);
      EXPECT_TRUE(HasCircle(shapes, GizmoKind::WireSphere, W(*h.position), r, colors::kGreen));
    }
  }
}

TEST(Gizmos, SpecialTilesAndDestructibleObstaclesOutlineTheirBoxes) {
  Scene s("quarry", 40);
  ASSERT_FALSE(s.Progress().activeTiles.empty());
  const auto tiles = Draw(s.battle, GizmoDrawing::SpecialTilesGizmos);
  for (const auto& tile : s.Progress().activeTiles) {
    EXPECT_TRUE(HasRect(tiles, GizmoKind::WireRect, *tile->bound, colors::kYellow));
  }
  auto& obstacles = s.Progress().destructableObstacles;
  ASSERT_GE(obstacles.size(), 2u);
  // Set by hand, so that one list holds a destroyed obstacle beside others. At least two are asked
  // for above so that the first is not the whole list.
  obstacles[0].isDestroyed = true;
  const auto drawn = Draw(s.battle, GizmoDrawing::DestructibleObstacles);
  for (size_t i = 0; i < obstacles.size(); ++i) {
    // 500 to each side of the position makes a box of one tile. The comparisons below work both
    // ways: fill and outline must be there while the obstacle stands and be gone once it is
    // destroyed.
    const trelk::model::BoundingBoxTO box(*obstacles[i].position, int64_t{500});
    EXPECT_EQ(HasRect(drawn, GizmoKind::Rect, box, {0, 0, 1, 0.5f}), !obstacles[i].isDestroyed)
        << i;
    EXPECT_EQ(HasRect(drawn, GizmoKind::WireRect, box, colors::kBlue), !obstacles[i].isDestroyed)
        << i;
  }
}

TEST(Gizmos, PathPointsAreThePathFindersOfSimulatedTrelks) {
  // Two seconds in, while the bots still walk to the middle.
  Scene s("meadow", 120);
  const auto shapes = Draw(s.battle, GizmoDrawing::TrelkPathPoints);
  int paths = 0;
  for (const auto& trelk : s.Progress().trelks) {
    const auto* player = s.Progress().playerProgress.Find(trelk.mappedPlayerId);
    // Left out are trelks without a hero, players who are not simulated and empty paths, none of
    // which has points to look for.
    if (!trelk.hero || !player || !player->isSimulated || trelk.pathPoints.empty()) continue;
    ++paths;
    for (const auto& p : trelk.pathPoints) {
      EXPECT_TRUE(HasCircle(shapes, GizmoKind::Sphere, W(p), 0.35f, colors::kBlack))
          << trelk.trelkId;
    }
    // The index can stand past the last point when the path is walked to its end, and a negative
    // one becomes a huge number in the cast; both skip the check. The red dot comes on top of the
    // black one expected above.
    if (static_cast<size_t>(trelk.currentPathPointIdx) < trelk.pathPoints.size()) {
      EXPECT_TRUE(HasCircle(shapes, GizmoKind::Sphere,
                            W(trelk.pathPoints[static_cast<size_t>(trelk.currentPathPointIdx)]),
                            0.35f, colors::kRed));
    }
  }
  EXPECT_GT(paths, 0);
}

// The renderer puts the boxes on the screen where the camera shows them.
TEST(Gizmos, TheRendererDrawsTheShapesInTheWorldsCamera) {
  Scene s("quarry", 40);
  platform::render::SheetRegistry sheets;
  platform::render::PangoText text;
  // Pure blue pixels around a point of the world.
  auto blue = [&](bool on, Vec3 at) {
    // Each call draws into a new list and a new image, so nothing from the last picture can be
    // counted in this one.
    s.battle.world->SetAllGizmos(false);
    s.battle.world->shouldDrawDestructibleObstacles = on;
    platform::world::WorldPass pass(s.battle.engine.engine);
    platform::render::DrawList list;
    pass.Draw(*s.battle.camera, list);
    platform::render::CairoBackend backend(1280, 720, sheets, text);
    backend.Draw(list);
    const auto p = s.battle.camera->WorldToScreen(at);
    int hits = 0;
    // Looks at nine pixels around the point, because cutting the coordinates to whole numbers can
    // miss a thin line by one. Pixels outside the picture are skipped.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
        if (x < 0 || y < 0 || x >= 1280 || y >= 720) continue;
        const uint32_t argb = backend.Image().At(x, y);
        // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight:
        // 0xFF0000FF counts, white does not. The limits leave some room for a line blended with
        // the ground.
        hits +=
            ((argb >> 16 & 0xFF) < 60 && (argb >> 8 & 0xFF) < 60 && (argb & 0xFF) > 200) ? 1 : 0;
      }
    }
    return hits;
  };
  int seen = 0;
  for (const auto& o : s.Progress().destructableObstacles) {
    const Vec3 at = W(*o.position);
    const auto screen = s.battle.camera->WorldToScreen(at);
    // Obstacles within 100 pixels of the border are passed over, since the point looked at lies
    // half a unit left of the centre and could fall outside the picture.
    if (screen.x < 100 || screen.y < 100 || screen.x > 1180 || screen.y > 620) continue;
    // The left edge of its one-tile box.
    EXPECT_GT(blue(true, {at.x - 0.5f, at.y, 0}), 0) << "no outline at the obstacle";
    // The same place with the overlay off must have no blue, which shows that the hits above come
    // from the outline and not from the map.
    EXPECT_EQ(blue(false, {at.x - 0.5f, at.y, 0}), 0);
    ++seen;
  }
  EXPECT_GT(seen, 0) << "no obstacle in view";
}

// Drawing every part on every frame leaves the battle as it would have been.
TEST(Gizmos, DrawingChangesNothingInTheBattle) {
  // Two battles of one level run in step, and one of them is drawn. This needs a simulation that
  // plays out alike each time; any difference then comes from the drawing.
  BattleScene drawn("graveyard"), plain("graveyard");
  drawn.Build();
  plain.Build();
  drawn.world->SetAllGizmos(true);
  platform::world::WorldPass pass(drawn.engine.engine);
  platform::render::DrawList list;
  for (int i = 0; i < 400; ++i) {
    drawn.TickAndFrame();
    plain.TickAndFrame();
    // The list is used again for every frame and would otherwise keep the items of all frames
    // before.
    list.Clear();
    pass.DrawAll(list, 1280, 720);
    // Compares the whole state as bytes at ticks 0, 50 and so on up to 350, and stops at the first
    // difference, which narrows it to 50 ticks. The check after the loop covers the rest.
    if (i % 50 == 0) {
      ASSERT_EQ(protobuf::MessageWriter::ToBytes(drawn.model->battle),
                protobuf::MessageWriter::ToBytes(plain.model->battle))
          << "tick " << i;
    }
  }
  EXPECT_EQ(protobuf::MessageWriter::ToBytes(drawn.model->battle),
            protobuf::MessageWriter::ToBytes(plain.model->battle));
}

}  // namespace
