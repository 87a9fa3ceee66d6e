// The off-screen indicators over a built-in battle seen through a camera
// held still: 20 x 11.25 world units around (10, 5), 64 pixels to a unit
// (exact in floats, so the view's edges are exact too).
#include "hud/status/indicators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hud/controls/testing/hud_scene.h"
#include "items/item_kinds.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/camera.h"
#include "resources/templates/hud_templates.h"
#include "simulation/battle_model.h"
#include "simulation/init_helpers.h"
#include "ui/widgets/color_x.h"

namespace {

namespace ui = platform::ui;
namespace items = trelk::model::items;
using common::LongPosition;
using trelk::simulation::BattleInitSettingsHelper;

// The view's edges in thousandths of a unit.
constexpr int64_t kLeft = 0, kRight = 20000, kBottom = -625, kTop = 10625, kMiddleY = 5000;

// A battle scene with the camera pinned, so a test knows exactly when a boss or an item leaves the
// view. A test changes the battle model first and then calls Update, since the indicators see a
// change only when the model is handed to them.
struct IndicatorScene {
  IndicatorScene() : scene(hud_testing::kKillPlayerLevel) {
    FollowTarget* follow = BattleViewOf(scene.Context())->GetFollowTarget();
    // Paused so that the follow does not move the camera off the fixed point in the frames run
    // later.
    follow->setPauseFollowing(true);
    // The map's bounds would pull the camera back over the map.
    if (auto* bounds = scene.M().engine.FindComponent<CameraBounds>()) bounds->SetEnabled(false);
    camera = follow->Camera();
    auto& t = platform::world::Transform::Of(camera->Object());
    t.SetPosition({10, 5, t.Position().z});
    t.SetRotation({});
    // The size is half the view's height: 5 - 5.625 = -0.625 and 5 + 5.625 = 10.625, which are
    // kBottom and kTop in thousandths. The width of 20 units then comes from a 16:9 screen.
    camera->SetOrthographicSize(5.625f);
    indicators = &trelk::templates::hud::BuildIndicatorUI(*scene.hudRoot);
    indicators->InitDependencies(scene.Context(), scene.services);
    scene.Frames(1);
  }

  trelk::model::BattleOngoingTO& Progress() { return *scene.Model().battle.progress; }

  // A chain of the other side (or of the local side) made a boss, at `p`.
  trelk::model::TrelkTO& Boss(LongPosition p, bool localSide = false) {
    // Takes the first living chain of the asked side and ignores whether it is a boss already. A
    // second call for the same side therefore moves the same chain, which is how the tests below
    // move their boss about.
    auto& model = scene.Model();
    for (trelk::model::TrelkTO& t : Progress().trelks) {
      if (t.IsDead() || BattleInitSettingsHelper::IsLocalPlayerOrAlly(*model.battle.initSettings, Progress(),
                                                                       model.localMappedPlayerId,
                                                                       t.mappedPlayerId) != localSide) {
        continue;
      }
      t.isBossTrelk = true;
      t.trelkPosition = p;
      return t;
    }
    throw std::logic_error("no enemy chain");
  }

  // The id serves both as the map's key and as the item's own id. Poly keeps the concrete type T
  // behind ItemTO, so a mystery box can still be told from a coin.
  template <class T>
  void AddItem(int32_t id, LongPosition p) {
    T item;
    item.id = id;
    item.position = p;
    Progress().items.Add(id, protobuf::Poly<items::ItemTO>(item));
  }

  // The frame after DoUpdate lets layout catch up before a test reads rectangles.
  void Update() {
    indicators->DoUpdate(scene.Model());
    scene.Frames(1);
  }

  // Owns the objects that the two pointers below refer to, so they are good only as long as it
  // lives.
  hud_testing::HudScene scene;
  platform::world::Camera* camera = nullptr;
  IndicatorUI* indicators = nullptr;
};

// Null counts as not shown, so a boss that never got an indicator and one whose indicator is
// hidden give the same answer. An indicator under an inactive parent is not shown either.
bool Shown(const Indicator* i) { return i != nullptr && i->Object().ActiveInHierarchy(); }

// The rect's up axis in world space. ApplyVector leaves out the position, and dividing by the
// length takes out the canvas scale, so the result compares directly with unit axes. The rect must
// have a vertical scale other than zero.
ui::Vector2 UpOf(const ui::RectTransform& rect) {
  const ui::Vector2 up = rect.LocalToWorld().ApplyVector({0, 1});
  const float n = std::sqrt(up.x * up.x + up.y * up.y);
  return {up.x / n, up.y / n};
}

// Six hex digits, without the alpha, so a faded pointer still compares equal by its colour.
std::string PointerColour(const Indicator& i) {
  return ColorX::ToHex(i.parameters->pointer.Get()->Object().GetComponent<ui::Graphic>()->GetColor(), false);
}

TEST(OffScreenIndicators, ABossShowsOnlyOutsideTheView) {
  struct Case {
    const char* where;
    LongPosition at;
    bool shown;
  };
  // The view's edges belong to the view: a boss exactly on one is not marked. kRight + 10 is x =
  // 20.01, a hundredth of a unit outside, which is less than one pixel at 64 pixels to a unit.
  const Case cases[] = {
      {"in the middle", {10000, kMiddleY}, false},
      {"on the right edge", {kRight, kMiddleY}, false},
      {"on the top-left corner", {kLeft, kTop}, false},
      {"on the bottom edge", {6000, kBottom}, false},
      {"just right of the view", {kRight + 10, kMiddleY}, true},
      {"far left", {-30000, kMiddleY}, true},
      {"below", {10000, -4000}, true},
      {"above and right", {40000, 30000}, true},
  };
  IndicatorScene f;
  const trelk::model::TrelkTO& boss = f.Boss({10000, kMiddleY});
  for (const Case& c : cases) {
    // Moves the chain that `boss` refers to, so its id stays the right one to look up in each
    // case.
    f.Boss(c.at);
    f.Update();
    EXPECT_EQ(Shown(f.indicators->FindTrelkIndicator(boss.trelkId)), c.shown) << c.where;
  }
  // Eight updates, with the boss shown and hidden in turn, leave a single entry: hiding keeps the
  // indicator for the next time.
  EXPECT_EQ(f.indicators->trelkIndicators.size(), 1u) << "one indicator per boss, kept";
}

TEST(OffScreenIndicators, ABossRightOfTheViewIsMarkedAtTheRightEdgeFacingAway) {
  IndicatorScene f;
  const trelk::model::TrelkTO& boss = f.Boss({30000, kMiddleY});
  f.Update();
  TrelkIndicator* indicator = f.indicators->FindTrelkIndicator(boss.trelkId);
  ASSERT_TRUE(Shown(indicator));
  EXPECT_EQ(indicator->iconType(), Indicator::IconType::Boss);
  EXPECT_EQ(PointerColour(*indicator), "B20000");
  EXPECT_TRUE(indicator->parameters->bossIconImage.Get()->ActiveSelf());
  EXPECT_FALSE(indicator->parameters->itemIconImage.Get()->ActiveSelf());

  const ui::Rect rect = indicator->m_RectTransform->WorldRect();
  const ui::Rect screen = f.scene.hudRoot->GetComponent<ui::RectTransform>()->WorldRect();
  EXPECT_NEAR(rect.XMax(), screen.XMax(), 0.01) << "moved in by half its width";
  // The boss is at the height of the view's centre, so the marker sits halfway up the edge.
  EXPECT_NEAR(rect.y + rect.height / 2, screen.y + screen.height / 2, 0.01);
  // The pointer's up axis runs from the marker back into the view, away from the boss: for a boss
  // on the right it is (-1, 0).
  const ui::Vector2 pointerUp = UpOf(*indicator->parameters->pointer.Get());
  EXPECT_NEAR(pointerUp.x, -1, 1e-4);
  EXPECT_NEAR(pointerUp.y, 0, 1e-4);
  // The pointer turns alone; the icon stays upright whatever the direction.
  const ui::Vector2 iconUp = UpOf(*indicator->parameters->icon.Get()->GetComponent<ui::RectTransform>());
  EXPECT_NEAR(iconUp.x, 0, 1e-4);
  EXPECT_NEAR(iconUp.y, 1, 1e-4);

  // Below the view the pointer's up axis faces up, and the whole marker is
  // on the screen.
  f.Boss({10000, -20000});
  f.Update();
  // The boss's x of 10000 is the camera's own x, so the direction has no sideways part.
  const ui::Vector2 up = UpOf(*indicator->parameters->pointer.Get());
  EXPECT_NEAR(up.x, 0, 1e-4);
  EXPECT_NEAR(up.y, 1, 1e-4);
  EXPECT_NEAR(indicator->m_RectTransform->WorldRect().YMin(), screen.YMin(), 0.01);
}

// Both chains carry the boss flag, but the side is decided first: the local one gets the ally's
// type and colour and no boss icon. They stand on opposite sides of the view so that both are
// marked at once.
TEST(OffScreenIndicators, ABossOfTheLocalSideIsMarkedAsAnAlly) {
  IndicatorScene f;
  const trelk::model::TrelkTO& ours = f.Boss({30000, kMiddleY}, true);
  const trelk::model::TrelkTO& theirs = f.Boss({-30000, kMiddleY}, false);
  f.Update();
  const TrelkIndicator* ally = f.indicators->FindTrelkIndicator(ours.trelkId);
  const TrelkIndicator* enemy = f.indicators->FindTrelkIndicator(theirs.trelkId);
  ASSERT_TRUE(Shown(ally));
  ASSERT_TRUE(Shown(enemy));
  EXPECT_EQ(ally->iconType(), Indicator::IconType::AllyTrelk);
  EXPECT_EQ(PointerColour(*ally), "2B97E0");
  EXPECT_FALSE(ally->parameters->bossIconImage.Get()->ActiveSelf());
  EXPECT_EQ(enemy->iconType(), Indicator::IconType::Boss);
  EXPECT_EQ(PointerColour(*enemy), "B20000");
}

TEST(OffScreenIndicators, AnInvisibleOrDeadBossHidesItsIndicator) {
  IndicatorScene f;
  trelk::model::TrelkTO& boss = f.Boss({30000, kMiddleY});
  // Both are dereferenced below, so a level whose chain lacks them must stop the test here.
  ASSERT_TRUE(boss.hero && boss.hero->combinedStats);
  f.Update();
  const TrelkIndicator* indicator = f.indicators->FindTrelkIndicator(boss.trelkId);
  ASSERT_TRUE(Shown(indicator));

  boss.hero->combinedStats->isInvisible = true;
  f.Update();
  EXPECT_FALSE(Shown(indicator));
  boss.hero->combinedStats->isInvisible = false;
  f.Update();
  EXPECT_TRUE(Shown(indicator));

  // Keeps the leading hero to put back later. A chain without one counts as dead, and its
  // indicator is hidden but not destroyed, so the pointer taken above stays good.
  auto leader = boss.hero;
  boss.hero = nullptr;
  f.Update();
  EXPECT_FALSE(Shown(indicator));
  boss.hero = leader;
  f.Update();
  EXPECT_TRUE(Shown(indicator)) << "a new leading hero brings it back";
  EXPECT_EQ(f.indicators->FindTrelkIndicator(boss.trelkId), indicator);
}

TEST(OffScreenIndicators, OnlyMysteryBoxesGetOneAndItsRemovalDestroysIt) {
  IndicatorScene f;
  // All three lie outside the view, so a missing indicator can only come from the item's kind and
  // not from its place.
  f.AddItem<items::MysteryBoxItemTO>(9001, {30000, kMiddleY});
  f.AddItem<items::BattleCoinItemTO>(9002, {30000, kMiddleY});
  f.AddItem<items::HealingItemTO>(9003, {-30000, kMiddleY});
  f.Update();
  ItemIndicator* box = f.indicators->FindItemIndicator(9001);
  ASSERT_TRUE(Shown(box));
  EXPECT_EQ(f.indicators->FindItemIndicator(9002), nullptr);
  EXPECT_EQ(f.indicators->FindItemIndicator(9003), nullptr);
  EXPECT_EQ(box->iconType(), Indicator::IconType::Item);
  EXPECT_EQ(PointerColour(*box), "FFBD20");
  EXPECT_TRUE(box->parameters->itemIconImage.Get()->ActiveSelf());
  EXPECT_FALSE(box->parameters->bossIconImage.Get()->ActiveSelf());

  // The box moved: the indicator follows it into the view and out again.
  f.Progress().items.At(9001)->position = LongPosition(10000, kMiddleY);
  f.Update();
  EXPECT_FALSE(Shown(box));
  f.Progress().items.At(9001)->position = LongPosition(-30000, kMiddleY);
  f.Update();
  ASSERT_TRUE(Shown(box));
  EXPECT_NEAR(box->m_RectTransform->WorldRect().XMin(), 0, 0.01);

  // Picked up: gone from the battle, then the removal arrives.
  f.Progress().items.Remove(9001);
  // An item missing from the battle does not drop its indicator; only RemoveItemIndicator does
  // that.
  f.Update();
  EXPECT_TRUE(Shown(box)) << "kept at the box's last place until its removal";
  // The removal destroys the indicator, after which `box` would dangle. The weak reference can
  // still be asked: it gives the hidden object until the frame ends and null afterwards.
  platform::engine::WeakRef<ItemIndicator> ref(box);
  f.indicators->RemoveItemIndicator(9001);
  EXPECT_FALSE(ref.Get()->Object().ActiveSelf()) << "off the screen at once";
  f.scene.Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(f.indicators->FindItemIndicator(9001), nullptr);
  // Removing an id that has no indicator does nothing, and the update after it does not bring the
  // old one back.
  f.indicators->RemoveItemIndicator(9001);
  f.Update();
  EXPECT_TRUE(f.indicators->itemIndicators.empty());
}

TEST(OffScreenIndicators, PointerColoursByKindWithWhiteForNone) {
  struct Case {
    Indicator::IconType type;
    const char* colour;
  };
  const Case cases[] = {{Indicator::IconType::Item, "FFBD20"},
                        {Indicator::IconType::AllyTrelk, "2B97E0"},
                        {Indicator::IconType::EnemyTrelk, "B20000"},
                        {Indicator::IconType::Boss, "B20000"},
                        {Indicator::IconType::None, "FFFFFF"}};
  IndicatorScene f;
  f.AddItem<items::MysteryBoxItemTO>(9001, {30000, kMiddleY});
  f.Update();
  ItemIndicator& indicator = *f.indicators->FindItemIndicator(9001);
  for (const Case& c : cases) {
    // Set directly, because the model in these tests never leads to EnemyTrelk or None. One
    // indicator goes through every kind in turn, so each call must also undo what the one before
    // it set.
    indicator.SetIcon(c.type);
    EXPECT_EQ(PointerColour(indicator), c.colour) << static_cast<int>(c.type);
    // An enemy chain and a boss share the colour B20000, and the boss icon is what tells them
    // apart.
    EXPECT_EQ(indicator.parameters->bossIconImage.Get()->ActiveSelf(), c.type == Indicator::IconType::Boss);
  }
}

}  // namespace
