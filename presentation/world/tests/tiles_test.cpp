// The tile and obstacle views: cells over a tile's box, the essence well's
// late start, the grass patch's shadows, the storm rod's line, the healing
// overlay by side, the obstacle's shake; and over built-in battles, tiles
// shown and switched by their events and obstacles broken and brought back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/tile_kinds.h"
#include "modes/mode_events.h"
#include "model/shapes_to.h"
#include "foundation/common/logger.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/effects.h"
#include "presentation/views/tests/view_scene.h"
#include "presentation/views/tile_views.h"
#include "presentation/views/view_math.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/tile_view_events.h"
#include "resources/templates/templates.h"
#include "simulation/battle_model.h"
#include "ui/animation/animated_sprite_views.h"
#include "ui/animation/transform_animation.h"
#include "ui/animation/ui_random.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/color_changers.h"

namespace {

using platform::engine::GameObject;
using platform::world::Transform;
using platform::world::Vec3;
using presentation::testing::BattleScene;
using trelk::model::BoundingBoxTO;
namespace tiles = trelk::model::tiles;
namespace sim = trelk::simulation;

// The built-in battle templates over a watched engine, with no battle.
struct Views {
  // Members are built from top to bottom and destroyed in reverse, so the order matters: the
  // source holds the registry, the pool takes the scene's engine and the source, and the view
  // stands on an object of the scene. The scene therefore outlives everything made over it.
  WatchedScene scene;
  platform::engine::TemplateRegistry templates;
  RegistryTemplateSource source{templates};
  TemplatePool pool{scene.m.engine, source};
  GameObject& root = scene.Object("Battle");
  BattleView view{root, 1};

  // The templates are registered once the pool already exists. That is early enough, because a
  // path is looked up only when a test loads it.
  Views() { trelk::templates::RegisterBattleTemplates(templates, BattleScene::Content()); }

  // Instantiates the template under the view root and takes its V. It throws where a test would
  // assert, since gtest's fatal assertions work only in functions returning void; gtest reports
  // the exception as a failure of the running test. A null model is allowed for tiles that need
  // nothing from a battle.
  template <class V>
  V& Make(const std::string& path, const tiles::TileTO& tile, sim::BattleModel* model = nullptr) {
    TemplateRef t = pool.LoadTemplate(path);
    if (!t) throw std::runtime_error("no template " + path);
    V* v = t->Instantiate(&view.viewRoot).GetComponent<V>();
    if (!v) throw std::runtime_error(path + " holds no such view");
    // The dependencies go in before Init, which builds the tile's children. Tests that have to
    // change a field between the two calls repeat these steps by hand instead of calling Make.
    v->InitDependencies(nullptr, nullptr, &pool, nullptr, model);
    v->Init(view, tile);
    return *v;
  }
  void Frames(int n) { scene.m.loop.Frames(n); }
};

// Sets only the id and the box. Every other field keeps its default, so a test that depends on an
// owner, a switch or a shadow flag sets it on the result before making the view.
template <class T>
T Tile(int32_t id, BoundingBoxTO box) {
  T t;
  t.id = id;
  t.bound = box;
  return t;
}

// Lists direct children only, in child order, so comparing the result checks the order of creation
// as well as the names.
std::vector<std::string> ChildNames(const GameObject& o) {
  std::vector<std::string> out;
  for (size_t i = 0; i < o.ChildCount(); ++i) out.push_back(o.Child(i)->Name());
  return out;
}

// ---------------------------------------------------------------- cells

TEST(TileCells, OneCellPerWholeTileColumnByColumnAtItsOffset) {
  // Sizes are in thousandths of a world unit, 1000 to a cell. A cell's name reads tile id, column,
  // row, and the rows of one column come before the next column: 3000 x 2000 gives columns 0 to 2
  // with rows 0 and 1 in each.
  struct Case {
    int64_t width, height;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {3000, 2000, {"7-0-0", "7-0-1", "7-1-0", "7-1-1", "7-2-0", "7-2-1"}},
      // Offsets 0 and 1000 are both below 1500.
      {1500, 1000, {"7-0-0", "7-1-0"}},
      {0, 2000, {}},
  };
  for (const Case& c : cases) {
    Views v;
    auto& view = v.Make<HealingTileView>("World/Tiles/tile_spring",
                                         Tile<tiles::HealingTileTO>(7, BoundingBoxTO(4000, -2000, c.width, c.height)));
    EXPECT_EQ(ChildNames(view.Object()), c.cells) << c.width << " x " << c.height;
    for (size_t i = 0; i < view.Object().ChildCount(); ++i) {
      // The cell template's own middle is half a tile in from its corner.
      const Vec3 at = Transform::Of(*view.Object().Child(i)).LocalPosition();
      const std::string& name = c.cells[i];
      // The digits at positions 2 and 4 are the column and the row, which holds while the id and
      // both indexes have one digit. Cell "7-2-1" must sit at (2.5, 1.5). The position is local,
      // so the tile's own corner at (4000, -2000) does not enter into it.
      EXPECT_FLOAT_EQ(at.x, static_cast<float>(name[2] - '0') + 0.5f) << name;
      EXPECT_FLOAT_EQ(at.y, static_cast<float>(name[4] - '0') + 0.5f) << name;
    }
  }
}

TEST(TileCells, ATileWithoutItsCellTemplateHasNoCells) {
  Views v;
  TemplateRef t = v.pool.LoadTemplate("World/Tiles/tile_spring");
  auto* bare = t->Instantiate(&v.view.viewRoot).GetComponent<HealingTileView>();
  bare->InitDependencies(nullptr, nullptr, &v.pool, nullptr, nullptr);
  // Cleared after the dependencies are in and before Init, the step that would make the cells.
  // With the 2000 x 2000 box, a view that kept its template would have four.
  bare->tileCellTemplate.clear();
  bare->Init(v.view, Tile<tiles::HealingTileTO>(2, BoundingBoxTO(0, 0, 2000, 2000)));
  EXPECT_EQ(bare->Object().ChildCount(), 0u);
}

// ---------------------------------------------------------------- poison

// The decorations are the looks' own draw: one seed, one picture, so two runs
// of a session with one seed show the same poison.
TEST(PoisonTile, ItsDecorationsRepeatWithTheLooksSeed) {
  // A 12000 x 12000 box holds 12 columns of 12 cells, 144 in all.
  constexpr size_t kCells = 12 * 12;
  const auto decorated = [](uint32_t seed) {
    // Seeded before anything is built, so that each run starts its draws from the same point. A
    // draw made between the seed and the tile would shift the decorations.
    UiRandom::Seed(seed);
    Views v;
    auto& poison = v.Make<PoisonTileView>("World/Tiles/tile_poison",
                                          Tile<tiles::PoisonTileTO>(3, BoundingBoxTO(0, 0, 12000, 12000)));
    const std::vector<std::string> children = ChildNames(poison.Object());
    if (children.size() < kCells) throw std::runtime_error("fewer cells than tiles");
    // The cells are made first and the decorations added after them, so whatever follows the first
    // 144 children is decoration. Comparing these names compares which cells were picked.
    return std::vector<std::string>(children.begin() + kCells, children.end());
  };
  const std::vector<std::string> first = decorated(5);
  EXPECT_FALSE(first.empty());
  EXPECT_LT(first.size(), kCells / 2) << "a few cells, not all";
  EXPECT_EQ(decorated(5), first);
  EXPECT_NE(decorated(6), first) << "another seed, other cells";
}

// ---------------------------------------------------------------- essence well

TEST(EssenceWell, StartsItsAnimationThePreActiveLengthBeforeTheActivation) {
  // The length is turned into whole ticks, rounded down: 1500 ms at 16 ms a tick is 93.75, taken
  // as 93, and 1000 - 93 = 907. In the last case 300 ms at 50 ms is 6 ticks, so 100 becomes 94.
  EXPECT_EQ(EssenceWellTileView::AnimStartTick(1000, 1.5f, 16), 907);
  EXPECT_EQ(EssenceWellTileView::AnimStartTick(1000, 1.5f, 0), 1000) << "no interval takes nothing off";
  EXPECT_EQ(EssenceWellTileView::AnimStartTick(100, 0.3f, 50), 94);
}

TEST(EssenceWell, AFirstFrameAfterTheStartJoinsTheAnimationWhereTheBattleIs) {
  BattleScene s("quarry");
  // The expected ticks and times below are all worked out from this interval, so another value
  // stops the test here instead of failing each of them.
  ASSERT_EQ(s.model->tickConstants->tickIntervalMs, 16);
  // Declared after the battle scene and so destroyed before it: the well is handed a plain pointer
  // to the scene's model.
  Views v;
  // A tile the battle does not hold: the view goes by its own copy.
  auto tile = Tile<tiles::EssenceWellTileTO>(999, BoundingBoxTO(0, 0, 1000, 1000));
  tile.nextActiveTick = 1000;
  // The tick is set by hand, and only frames are run in this test, so the battle stands still
  // between the assignments and each expected time can be computed exactly.
  s.model->battle.progress->tickNum = 900;
  auto& well = v.Make<EssenceWellTileView>("World/Tiles/tile_essencewell", tile, s.model.get());
  ASSERT_FLOAT_EQ(well.preActiveAnimationLength, 1.5f);
  ASSERT_EQ(well.animations.size(), 1u);
  EXPECT_EQ(well.animStartTick, 907);
  SimpleTransformAnimation& animation = *well.animations[0].Get();

  v.Frames(1);
  EXPECT_FALSE(animation.IsPlaying()) << "before its start";
  s.model->battle.progress->tickNum = 950;
  v.Frames(1);
  ASSERT_TRUE(animation.IsPlaying());
  ASSERT_NE(animation.CurrentClip(), nullptr);
  // The animation joins 43 ticks late: (950 - 907) * 16 ms = 688 ms. Starting from zero here would
  // leave it behind the activation by that much.
  EXPECT_NEAR(animation.CurrentClip()->Time(), 0.688, 1e-9);
  // The start tick that was played is remembered, which keeps the same activation from starting
  // the animation again on later frames.
  EXPECT_EQ(well.lastAnimTrigger, 907);

  // Once started it runs on; the next activation is picked up when the well's
  // next activation moves on.
  s.model->battle.progress->tickNum = 960;
  v.Frames(1);
  // Only one frame of 1/60 s is added. Joining afresh at tick 960 would have given (960 - 907) *
  // 16 = 848 ms instead of about 705.
  EXPECT_NEAR(animation.CurrentClip()->Time(), 0.688 + 1.0 / 60, 1e-6) << "not restarted";
  tile.nextActiveTick = 1187;
  well.Resync(v.view, tile);
  // The same 93 ticks are taken off the new activation: 1187 - 93 = 1094.
  EXPECT_EQ(well.animStartTick, 1094);
}

// ---------------------------------------------------------------- tall grass

TEST(TallGrass, TheFirstColumnAndRowCastShadowsTheCornerFollowsTheTile) {
  Views v;
  auto tile = Tile<tiles::InvisibleTileTO>(3, BoundingBoxTO(0, 0, 2000, 3000));
  // The two flags speak for the corner cell alone. They differ here, so a view that gave the
  // corner both shadows, or mixed the two up, would show it.
  tile.sideShadow = false;
  tile.bottomShadow = true;
  auto& grass = v.Make<InvisibleTileView>("World/Tiles/tile_tallgrass", tile);
  struct Shadows {
    bool side, bottom;
  };
  // Cells in the order (0,0), (0,1), (0,2), (1,0), (1,1), (1,2).
  const Shadows want[] = {{false, true}, {true, false}, {true, false}, {false, true}, {false, false}, {false, false}};
  // Fatal, because the loop below indexes both lists up to six.
  ASSERT_EQ(grass.grassTiles.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const GrassTileCell& cell = *grass.grassTiles[i].Get();
    EXPECT_EQ(cell.shadowSide.Get()->ActiveSelf(), want[i].side) << cell.Object().Name();
    EXPECT_EQ(cell.shadowBottom.Get()->ActiveSelf(), want[i].bottom) << cell.Object().Name();
    EXPECT_TRUE(cell.complete.Get()->ActiveSelf());
    EXPECT_FALSE(cell.destroyed.Get()->ActiveSelf());
  }

  grass.ShowDestroyed();
  // Cell (0,1), in the first column above the corner: it casts a side shadow and no bottom one, so
  // the side shadow is the one to follow through mowing and regrowth.
  const GrassTileCell& side = *grass.grassTiles[1].Get();
  EXPECT_FALSE(side.complete.Get()->ActiveSelf());
  EXPECT_TRUE(side.destroyed.Get()->ActiveSelf());
  EXPECT_FALSE(side.shadowSide.Get()->ActiveSelf()) << "a mown cell casts none";
  grass.ShowComplete();
  EXPECT_TRUE(side.shadowSide.Get()->ActiveSelf()) << "and its own again once back";
  EXPECT_TRUE(grass.Object().ActiveSelf()) << "the patch itself stays";
}

TEST(TallGrass, SeenThroughAndWaving) {
  Views v;
  auto& grass = v.Make<InvisibleTileView>("World/Tiles/tile_tallgrass",
                                          Tile<tiles::InvisibleTileTO>(3, BoundingBoxTO(0, 0, 2000, 1000)));
  // The box is two cells wide and one high, and there are two changers to go with them; the alpha
  // set on the patch must reach both.
  ASSERT_EQ(grass.spriteChangers.size(), 2u);
  grass.SetAlpha(0.8f);
  for (const auto& changer : grass.spriteChangers) EXPECT_FLOAT_EQ(changer.Get()->Alpha(), 0.8f);

  GrassTileCell& cell = *grass.grassTiles[0].Get();
  grass.Shake();
  EXPECT_TRUE(cell.topView.Get()->IsRunning());
  EXPECT_TRUE(cell.bottomView.Get()->IsRunning());
  v.Frames(2);
  // The bottom wave is stopped by hand while the top one still runs. Had the second Shake started
  // anything, the bottom wave would be running again, so its rest proves that the call was
  // ignored.
  cell.bottomView.Get()->StopAnimation();
  grass.Shake();
  EXPECT_FALSE(cell.bottomView.Get()->IsRunning()) << "a wave under way is not joined by another";
  // Half a second of frames, enough for the top wave to end by itself and bring the scale back to
  // 1.
  v.Frames(30);
  EXPECT_FALSE(cell.topView.Get()->IsRunning());
  const Vec3 scale = Transform::Of(cell.topView.Get()->Object()).LocalScale();
  EXPECT_FLOAT_EQ(scale.x, 1) << "at rest after the wave";
}

// ---------------------------------------------------------------- lightning

TEST(Lightning, TheLineRunsAcrossTheLongSideOrUpASquare) {
  struct Case {
    BoundingBoxTO box;
    Vec3 from, to;
  };
  // The line runs along the middle of the longer side. The square counts as upright: its x is 2000
  // + 600 = 2600, or 2.6, and its y goes from -600 to -600 + 1200 = 600.
  const Case cases[] = {
      {BoundingBoxTO(0, 0, 3000, 1000), {0, 0.5f, 0}, {3, 0.5f, 0}},
      {BoundingBoxTO(2000, -600, 1200, 1200), {2.6f, -0.6f, 0}, {2.6f, 0.6f, 0}},
      {BoundingBoxTO(0, 0, 1000, 3001), {0.5f, 0, 0}, {0.5f, 3.001f, 0}},
  };
  for (const Case& c : cases) {
    const auto [from, to] = LightningTileView::LineEnds(c.box);
    EXPECT_EQ(from, c.from) << c.box.ToString();
    EXPECT_EQ(to, c.to) << c.box.ToString();
  }

  Views v;
  auto tile = Tile<tiles::LightningTileTO>(4, BoundingBoxTO(-1000, 2000, 3000, 1000));
  tile.enabled = true;
  auto& rod = v.Make<LightningTileView>("World/Tiles/tile_stormrod", tile);
  // The box starts at x -1000 and is 3000 wide, so the rods stand at -1 and 2; their shared y is
  // 2000 + 500, or 2.5.
  EXPECT_EQ(Transform::Of(rod.startPos.Get()->Object()).Position(), (Vec3{-1, 2.5f, 0}));
  EXPECT_EQ(Transform::Of(rod.endPos.Get()->Object()).Position(), (Vec3{2, 2.5f, 0}));
}

// The line between the two rods, as drawn.
std::vector<Vec3> LinePoints(LightningTileView& rod) {
  // A missing effect, a missing renderer and a renderer that is switched off all give an empty
  // list. Comparing with the expected points therefore also checks that the line is really being
  // drawn.
  auto* line = rod.Object().GetComponentInChildren<LineFromToEffect>(true);
  if (!line || !line->lineRenderer || !line->lineRenderer->IsActiveAndEnabled()) return {};
  return line->lineRenderer->Positions();
}

TEST(Lightning, ItsLineRunsBetweenTheRodsWhileItIsOn) {
  Views v;
  auto tile = Tile<tiles::LightningTileTO>(4, BoundingBoxTO(0, 0, 3000, 1000));
  tile.enabled = true;
  auto& rod = v.Make<LightningTileView>("World/Tiles/tile_stormrod", tile);
  v.Frames(1);
  // The ends are those of the box, but the line is drawn at z -2, while the rods' own positions
  // have z 0.
  const std::vector<Vec3> across{{0, 0.5f, -2}, {3, 0.5f, -2}};
  EXPECT_EQ(LinePoints(rod), across);

  tile.enabled = false;
  rod.UpdateTile(tile);
  // A frame passes while the rod is off, so the switch below is a true restart and not two changes
  // that cancel out within one frame.
  v.Frames(1);
  tile.enabled = true;
  rod.UpdateTile(tile);
  v.Frames(1);
  EXPECT_EQ(LinePoints(rod), across) << "switched on again, the line comes back with it";
}

// Keeps the text of each line and drops its level and prefixes, so a test can count the lines and
// search them.
struct Lines final : common::LineLogger {
  std::vector<std::string> lines;

 protected:
  void WriteLine(common::LogLevel, const std::string_view*, std::string_view text) override {
    lines.emplace_back(text);
  }
};

TEST(Lightning, AnEffectWithoutItsLineIsNamedAndTheRodsStillShow) {
  Views v;
  auto lines = std::make_shared<Lines>();
  // The logger is shared by the whole process. It is replaced only after the templates are
  // registered, so lines from that setup are not counted.
  common::MWLogger::Init(common::LoggerList{lines});
  TemplateRef t = v.pool.LoadTemplate("World/Tiles/tile_stormrod");
  auto* rod = t->Instantiate(&v.view.viewRoot).GetComponent<LightningTileView>();
  rod->InitDependencies(nullptr, nullptr, &v.pool, nullptr, nullptr);
  // Swapped between the dependencies and Init, so that Init meets an effect that carries no line.
  rod->effectName = "Particles/EssenceSpawned";
  auto tile = Tile<tiles::LightningTileTO>(4, BoundingBoxTO(0, 0, 1000, 1000));
  tile.enabled = true;
  rod->Init(v.view, tile);
  v.Frames(1);
  // Put back before the first fatal assertion: a failure there returns at once and would leave
  // this logger in place for the tests that follow.
  common::MWLogger::ResetForTesting();
  ASSERT_EQ(lines->lines.size(), 1u);
  EXPECT_NE(lines->lines[0].find("Particles/EssenceSpawned"), std::string::npos) << lines->lines[0];
  EXPECT_TRUE(rod->Object().ActiveSelf());
  EXPECT_EQ(Transform::Of(rod->endPos.Get()->Object()).Position(), (Vec3{0.5f, 1, 0}));
}

TEST(Lightning, SwitchedOffItStaysOffUntilItsTileIsSwitchedOn) {
  Views v;
  auto tile = Tile<tiles::LightningTileTO>(4, BoundingBoxTO(0, 0, 1000, 1000));
  tile.enabled = false;
  auto& rod = v.Make<LightningTileView>("World/Tiles/tile_stormrod", tile);
  v.Frames(1);
  EXPECT_FALSE(rod.Object().ActiveSelf()) << "a tile that is off";

  tile.enabled = true;
  rod.UpdateTile(tile);
  EXPECT_TRUE(rod.Object().ActiveSelf());
  EXPECT_TRUE(rod.startPos.Get()->IsRunning());
  EXPECT_TRUE(rod.endPos.Get()->IsRunning());

  // A tile of another kind is not kept.
  rod.UpdateTile(Tile<tiles::HealingTileTO>(4, BoundingBoxTO(0, 0, 1000, 1000)));
  // The healing tile has the same id, so it is the kind that decides. Had it been taken, the frame
  // would have given the rod a chance to change.
  v.Frames(1);
  EXPECT_TRUE(rod.Object().ActiveSelf());

  // A resynchronisation brings the switch back to the battle's.
  tile.enabled = false;
  rod.Resync(v.view, tile);
  EXPECT_FALSE(rod.Object().ActiveSelf());
  EXPECT_FALSE(rod.startPos.Get()->IsRunning());
}

// ---------------------------------------------------------------- healing

TEST(HealingTile, ItsOverlayShowsToTheOwnersSideAndToAllWithoutOwner) {
  BattleScene s("meadow");
  const auto& progress = *s.model->battle.progress;
  const int32_t me = s.model->localMappedPlayerId;
  // -2 marks a side not found yet. It cannot be -1, which stands for a tile without an owner in
  // the cases below.
  int32_t mate = -2, enemy = -2;
  // The last player found on each side is kept; any teammate and any enemy will do.
  for (const auto& trelk : progress.trelks) {
    if (trelk.mappedPlayerId == me) continue;
    (sim::BattleModelHelper::ArePlayersOnSameTeam(progress.teams, me, trelk.mappedPlayerId) ? mate : enemy) =
        trelk.mappedPlayerId;
  }
  ASSERT_NE(mate, -2);
  ASSERT_NE(enemy, -2);
  struct Case {
    int32_t owner;
    bool shown;
  };
  for (const Case c : {Case{me, true}, Case{mate, true}, Case{enemy, false}, Case{-1, true}}) {
    Views v;
    // Set before the tile is made, since the overlay is decided for the side being watched. The
    // model goes in as well, because the teams are known only there.
    v.view.spectatingMappedPlayerId = me;
    auto tile = Tile<tiles::HealingTileTO>(5, BoundingBoxTO(0, 0, 2000, 1000));
    tile.mappedPlayerId = c.owner;
    auto& spring = v.Make<HealingTileView>("World/Tiles/tile_spring", tile, s.model.get());
    ASSERT_EQ(spring.Object().ChildCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(spring.Object().Child(i)->FindChild("Overlay")->ActiveSelf(), c.shown) << "owner " << c.owner;
    }
    // Watched from the other side, an enemy's tile turns the other way.
    if (c.owner == enemy) {
      v.view.spectatingMappedPlayerId = enemy;
      // Changing the watched player does not by itself touch the tiles already made; the
      // resynchronisation decides their overlay again.
      spring.Resync(v.view, tile);
      EXPECT_TRUE(spring.Object().Child(0)->FindChild("Overlay")->ActiveSelf());
    }
  }
}

// ---------------------------------------------------------------- obstacles

trelk::model::ObstacleTO Obstacle(int32_t id, bool side, bool bottom) {
  trelk::model::ObstacleTO o;
  o.id = id;
  o.position = common::LongPosition(3000, -1500);
  o.sideShadow = side;
  o.bottomShadow = bottom;
  return o;
}

ObstacleView& MakeObstacle(Views& v, const trelk::model::ObstacleTO& obstacle) {
  TemplateRef t = v.pool.LoadTemplate("World/Obstacles/obstacle_crate");
  auto* view = t->Instantiate(&v.view.viewRoot).GetComponent<ObstacleView>();
  view->Init(obstacle);
  return *view;
}

TEST(Obstacle, IsPlacedBeforeTheSpritesAndShowsItsOwnShadows) {
  Views v;
  // The side shadow is on and the bottom one off, so the restore further down can be told apart
  // from one that simply turns both on.
  ObstacleView& crate = MakeObstacle(v, Obstacle(1, true, false));
  EXPECT_EQ(Transform::Of(crate.Object()).Position(), (Vec3{3, -1.5f, -0.1f}));
  EXPECT_TRUE(crate.obstacleView.Get()->ActiveSelf());
  EXPECT_FALSE(crate.destroyedView.Get()->ActiveSelf());
  EXPECT_TRUE(crate.sideShadowView.Get()->ActiveSelf());
  EXPECT_FALSE(crate.bottomShadowView.Get()->ActiveSelf());

  crate.HideObstacle();
  EXPECT_TRUE(crate.Object().ActiveSelf()) << "kept, showing the broken look";
  EXPECT_FALSE(crate.obstacleView.Get()->ActiveSelf());
  EXPECT_TRUE(crate.destroyedView.Get()->ActiveSelf());
  EXPECT_FALSE(crate.sideShadowView.Get()->ActiveSelf());
  crate.ShowCompleteObstacle();
  EXPECT_TRUE(crate.obstacleView.Get()->ActiveSelf());
  EXPECT_TRUE(crate.sideShadowView.Get()->ActiveSelf());
  EXPECT_FALSE(crate.bottomShadowView.Get()->ActiveSelf());
}

TEST(Obstacle, ShakenTwiceQuicklyItShakesOnceAndComesBackToRest) {
  Views v;
  ObstacleView& crate = MakeObstacle(v, Obstacle(1, false, false));
  platform::tween::TweenManager& tweens = platform::tween::EngineTweens::Of(v.scene.m.engine).Tweens();
  // Counted relative to what already runs, so other tweens of the engine do not disturb the check.
  const size_t before = tweens.ActiveCount();
  Transform& look = Transform::Of(*crate.obstacleView.Get());

  crate.ShakeObstacle();
  crate.ShakeObstacle();  // the same frame: the scale has not moved yet
  EXPECT_EQ(tweens.ActiveCount(), before + 1);
  v.Frames(3);
  EXPECT_NE(look.LocalScale(), (Vec3{1, 1, 1})) << "shaking";
  crate.ShakeObstacle();
  EXPECT_EQ(tweens.ActiveCount(), before + 1) << "not on top of the running one";
  // With the 3 frames above this makes 20, about 0.33 s at 60 frames a second.
  v.Frames(17);  // past 0.3 s
  EXPECT_FALSE(crate.IsShaking());
  EXPECT_EQ(look.LocalScale(), (Vec3{1, 1, 1}));

  crate.ShakeObstacle();
  v.Frames(3);
  // Killed in mid-shake, and no frame is run before the check: the kill itself has to restore the
  // scale, or the crate would stay stretched.
  tweens.Kill(crate.ShakeId());
  EXPECT_EQ(look.LocalScale(), (Vec3{1, 1, 1})) << "stopped, it is set back at once";
}

TEST(Obstacle, ItsShakeRepeatsWithTheLooksSeed) {
  const auto shaken = [](uint32_t seed) {
    UiRandom::Seed(seed);
    Views v;
    ObstacleView& crate = MakeObstacle(v, Obstacle(1, false, false));
    crate.ShakeObstacle();
    v.Frames(3);
    // Read in mid-shake after a fixed number of frames, where the scale still depends on the draw.
    // At rest it is 1 for any seed.
    return Transform::Of(*crate.obstacleView.Get()).LocalScale();
  };
  const Vec3 first = shaken(9);
  EXPECT_EQ(shaken(9), first);
  EXPECT_NE(shaken(10), first);
}

// ---------------------------------------------------------------- over built-in battles

template <class V>
V* FirstTileView(BattleView& view) {
  for (auto& [id, ref] : view.tileViews) {
    // The cast of an empty reference gives null, so views that are gone are passed over like those
    // of another kind.
    if (auto* v = dynamic_cast<V*>(ref.Get())) return v;
  }
  return nullptr;
}

TEST(Battle, TilesShowAndFollowTheirEvents) {
  BattleScene s("marsh");
  s.Build();
  s.Ticks(2);
  BattleView& view = *s.world->battleView();
  InvisibleTileView* grass = FirstTileView<InvisibleTileView>(view);
  ASSERT_NE(grass, nullptr) << "the marsh's tall grass";
  EXPECT_EQ(grass->grassTiles.size(), 4u) << "2000 x 1500: two columns of two";
  int32_t id = -1;
  for (auto& [tileId, ref] : view.tileViews) {
    // The events name a tile by its id, so the id is found by looking for the entry that holds
    // this very view.
    if (ref.Get() == grass) id = tileId;
  }

  // The events are queued by hand and only frames are run, so the simulation does not move on and
  // the changes seen come from playing these events.
  s.model->actionEvents.Enqueue<sim::ChangeInvisibleTileAlphaEvent>(id, 0.8f);
  s.model->actionEvents.Enqueue<sim::ShakeTileEvent>(id);
  s.Frames(1);
  EXPECT_FLOAT_EQ(grass->currentAlpha, 0.8f);
  EXPECT_FLOAT_EQ(grass->spriteChangers[0].Get()->Alpha(), 0.8f);
  EXPECT_TRUE(grass->grassTiles[0].Get()->topView.Get()->IsRunning());

  s.model->actionEvents.Enqueue<sim::DestroyTileEvent>(id);
  s.Frames(1);
  EXPECT_TRUE(grass->grassTiles[0].Get()->destroyed.Get()->ActiveSelf());
  // The event gets a copy of its own, so the battle's tile stays as it is. While the view is still
  // known, the respawn restores that same view.
  s.model->actionEvents.Enqueue<sim::RespawnTileEvent>(protobuf::Poly<tiles::TileTO>(
      s.model->battle.progress->GetTileById(id)->ClonePoly()));
  s.Frames(1);
  EXPECT_TRUE(grass->grassTiles[0].Get()->complete.Get()->ActiveSelf());

  // Forgotten, the view stays on screen; a tile coming back then gets a new one.
  s.model->actionEvents.Enqueue<RemoveTileEvent>(id);
  s.Frames(1);
  EXPECT_EQ(view.tileViews.count(id), 0u);
  EXPECT_FALSE(grass->IsDestroyed());
  s.model->actionEvents.Enqueue<sim::RespawnTileEvent>(protobuf::Poly<tiles::TileTO>(
      s.model->battle.progress->GetTileById(id)->ClonePoly()));
  s.Frames(1);
  ASSERT_EQ(view.tileViews.count(id), 1u);
  // Comparing addresses is sound here because the old view was shown to be alive, so its address
  // cannot have been reused for the new one.
  EXPECT_NE(view.tileViews.at(id).Get(), grass);
}

TEST(Battle, TheStormRodsAreSwitchedByEitherUpdate) {
  BattleScene s("graveyard");
  s.Build();
  s.Ticks(2);
  BattleView& view = *s.world->battleView();
  LightningTileView* rod = FirstTileView<LightningTileView>(view);
  ASSERT_NE(rod, nullptr);
  ASSERT_TRUE(rod->Object().ActiveSelf()) << "on from the start";
  // Cloned at each call from the tile the view holds at that moment, so the second copy already
  // carries the first update and has to be switched on explicitly.
  auto copy = [&] { return protobuf::Poly<tiles::TileTO>(rod->tileTO->ClonePoly()); };
  auto off = copy();
  off.As<tiles::LightningTileTO>()->enabled = false;
  // Two separate event types share this name, one from the modes and one from the simulation. The
  // rod is switched off by the first and on by the second, so both routes are covered.
  s.model->actionEvents.Enqueue<trelk::modes::UpdateTileEvent>(off);
  s.Frames(1);
  EXPECT_FALSE(rod->Object().ActiveSelf());
  auto on = copy();
  on.As<tiles::LightningTileTO>()->enabled = true;
  s.model->actionEvents.Enqueue<sim::UpdateTileEvent>(on);
  s.Frames(1);
  EXPECT_TRUE(rod->Object().ActiveSelf());
}

TEST(Battle, TheEssenceWellFollowsTheBattlesNextActivation) {
  BattleScene s("quarry");
  s.Build();
  s.Ticks(2);
  EssenceWellTileView* well = FirstTileView<EssenceWellTileView>(*s.world->battleView());
  ASSERT_NE(well, nullptr);
  const auto* tile = s.model->battle.progress->GetTileById(well->tileTO->id);
  ASSERT_NE(tile, nullptr);
  // The same rounding down as in the view: 1500 ms at 16 ms a tick gives 93 ticks.
  const int32_t lead = static_cast<int32_t>(well->preActiveAnimationLength * 1000) / 16;
  EXPECT_EQ(well->animStartTick, tile->nextActiveTick - lead);
  const int32_t first = tile->nextActiveTick;
  // The tile is looked up again on every pass instead of being kept by pointer across ticks. The
  // limit of 2000 ticks, 32 s of battle, keeps the loop finite if the activation never moves.
  for (int i = 0; i < 2000 && s.model->battle.progress->GetTileById(well->tileTO->id)->nextActiveTick == first &&
                  !s.Ended();
       ++i) {
    s.TickAndFrame();
  }
  s.Frames(1);
  tile = s.model->battle.progress->GetTileById(well->tileTO->id);
  EXPECT_EQ(well->animStartTick, tile->nextActiveTick - lead) << "the next activation";
  // The start now points at the next activation while the last one played is still the first,
  // which shows that the animation ran before the well moved on.
  EXPECT_EQ(well->lastAnimTrigger, first - lead) << "the first one played";
}

TEST(Battle, ObstaclesBreakAndComeBack) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(2);
  BattleView& view = *s.world->battleView();
  ASSERT_FALSE(s.model->battle.progress->destructableObstacles.empty());
  // A copy: a rejoin replaces the state.
  const trelk::model::ObstacleTO crate = s.model->battle.progress->destructableObstacles.front();
  // A missing id makes at() throw, which fails the test on the spot.
  ObstacleView* shown = view.obstacleViews.at(crate.id).Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Transform::Of(shown->Object()).Position().z, -0.1f);
  EXPECT_TRUE(shown->obstacleView.Get()->ActiveSelf());
  EXPECT_EQ(shown->sideShadowView.Get()->ActiveSelf(), crate.sideShadow);

  s.model->actionEvents.Enqueue<sim::ShakeObstacleEvent>(crate.id);
  s.Frames(1);
  EXPECT_TRUE(shown->IsShaking());

  s.model->actionEvents.Enqueue<sim::DestroyObstacleEvent>(crate.id);
  s.Frames(1);
  EXPECT_FALSE(shown->obstacleView.Get()->ActiveSelf());
  EXPECT_TRUE(shown->destroyedView.Get()->ActiveSelf());
  EXPECT_FALSE(shown->sideShadowView.Get()->ActiveSelf());
  // The wall explosion where it stood, its debris in the obstacle's colour.
  WallExplosion* blast = nullptr;
  for (WallExplosion* w : view.vfxParent.GetComponentsInChildren<WallExplosion>()) {
    // Found by its place, since other explosions may hang under the same parent. It stands at the
    // plain world position, without the -0.1 in z that the crate itself has.
    if (Transform::Of(w->Object()).Position() == view_math::ToWorld(*crate.position)) blast = w;
  }
  ASSERT_NE(blast, nullptr);
  ASSERT_NE(blast->debrisSpriteRenderer, nullptr);
  EXPECT_EQ(blast->debrisSpriteRenderer->Color(), shown->GetDestroyedPieceColor());
  EXPECT_NE(shown->GetDestroyedPieceColor(), platform::render::Color{}) << "a crate's own colour, not white";

  s.model->actionEvents.Enqueue<sim::RespawnObstacleEvent>(crate.id);
  s.Frames(1);
  EXPECT_TRUE(shown->obstacleView.Get()->ActiveSelf());
  EXPECT_FALSE(shown->destroyedView.Get()->ActiveSelf());

  // Broken on screen but whole in the state: a rejoin shows it whole.
  s.model->actionEvents.Enqueue<sim::DestroyObstacleEvent>(crate.id);
  s.Frames(1);
  s.Rejoin();
  s.Frames(1);
  // Looked up afresh, because the rejoin may have replaced the view and left the earlier pointer
  // stale.
  ObstacleView* again = view.obstacleViews.at(crate.id).Get();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->obstacleView.Get()->ActiveSelf());

  // Removed by the tutorial's stages, it goes; added again, it is made anew.
  const trelk::model::ObstacleTO removed = crate;
  // A weak reference turns null once its object is destroyed, so it can tell that the view is
  // really gone and not just dropped from the map, as a removed tile's view is.
  const platform::engine::WeakRef<ObstacleView> before = again;
  s.model->actionEvents.Enqueue<trelk::modes::RemoveDestructibleObstacleEvent>(removed);
  s.Frames(2);
  EXPECT_EQ(view.obstacleViews.count(removed.id), 0u);
  EXPECT_EQ(before.Get(), nullptr);
  s.model->actionEvents.Enqueue<AddDestructibleObstacleEvent>(removed);
  s.Frames(1);
  ObstacleView* added = view.obstacleViews.at(removed.id).Get();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Transform::Of(added->Object()).Position(), view_math::ToWorld(*removed.position) + (Vec3{0, 0, -0.1f}));
}

}  // namespace
