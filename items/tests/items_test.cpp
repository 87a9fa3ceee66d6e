// The item frame: how map items and made items enter and leave the battle,
// over the fixture battle with the item rules installed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gameconfig/editor_points.h"
#include "items/tests/items_fixture.h"
#include "model/battle_state.h"
#include "simulation/repository_factory.h"

namespace trelk::items {
namespace {

using common::LongPosition;
using gameconfig::items::HealingItem;
using testing::EventsOf;
using testing::Healing;
using testing::ItemsFixture;

// Builds a whole new battle from a map with three item points and reads its schedule without
// running a tick. Each item must wait inside a scheduled action at tick 300, with its id already
// given.
TEST(ItemFrame, MapItemsTakeIdsInEditorPointOrderAndEnterAtTheirTick) {
  ItemsFixture f;
  HealingItem late = Healing(10);
  late.activationTick = 300;
  late.disappearAfterTicks = 100;
  f.AddItemTemplate("late-heal", late);
  gameconfig::MapTemplate map = simulation::testing::OpenMap("with-items");
  gameconfig::EditorPointList list;
  list.pointType = std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Item));
  // The x values are deliberately unsorted, so ids that follow the list order cannot be mistaken
  // for ids given by position.
  for (int64_t x : {-3000, 3000, 0}) {
    gameconfig::EditorPoint p;
    p.pointType = gameconfig::EditorPointType::Item;
    p.position = LongPosition(x, 1000);
    gameconfig::ItemEditorPointData data;
    data.itemTemplateId = "late-heal";
    p.data = data;
    list.editorPoints.push_back(p);
  }
  // The list is stored under its own type name, and the map and level are registered before the
  // battle is created from them.
  map.elements.Set(*list.pointType, list);
  f.Config().maps.Set("with-items", map);
  const auto& level =
      f.Config().mapLevels.Set("with-items-1", simulation::testing::LevelOf("with-items-1", "with-items"));
  std::vector<simulation::BattleParticipantTO> players{simulation::testing::Participant("a", 1, {"knight"}),
                                           simulation::testing::Participant("b", 2, {"bunny"})};
  const model::BattleTO battle =
      f.factory.battleCreationService->CreateNewBattle("b", "n", 7, players, level, nullptr, false);
  // The new battle has its own state; the fixture's f.progress plays no part in these checks.
  const model::BattleOngoingTO& progress = *battle.progress;
  EXPECT_TRUE(progress.items.empty()) << "map items wait for their activation tick";
  const auto* at300 = progress.scheduledActions.Find(300);
  ASSERT_NE(at300, nullptr);
  // Pairs of item id and x, in the order the actions stand in the tick's list.
  std::vector<std::pair<int32_t, int64_t>> made;
  for (const auto& a : at300->actions) {
    const auto* s = a.As<model::action::ScheduledItemActionTO>();
    ASSERT_NE(s, nullptr);
    made.emplace_back(s->itemTO->id, s->itemTO->position->x);
  }
  const std::vector<std::pair<int32_t, int64_t>> expected{{1, -3000}, {2, 3000}, {3, 0}};
  EXPECT_EQ(made, expected);
  const auto* at400 = progress.scheduledActions.Find(400);
  ASSERT_NE(at400, nullptr);
  // Removal is filed at creation as well, before the item has entered: 300 + 100 = 400, one action
  // per item.
  EXPECT_EQ(at400->actions.size(), 3u) << "removal due at activation + lifetime";
}

// One template, two ways in. The map item lives from its activation tick, 300, to 400. The item
// placed at tick 250 ignores the activation tick, is live at once and goes at 250 + 100 = 350.
TEST(ItemFrame, LifetimeCountsFromActivationOrFromTheTickOfMaking) {
  ItemsFixture f;
  HealingItem t = Healing(10);
  t.activationTick = 300;
  t.disappearAfterTicks = 100;
  f.AddItemTemplate("heal", t);
  simulation::SimpleCreateItemContext creation(f.progress, *f.factory.battleConfigHandler,
                                              *f.factory.actionPoolRepository);
  const LongPosition at(1000, 1000);
  // Ids are kept rather than pointers, as both items are removed while the test is still asking
  // about them.
  const int32_t mapItem = simulation::CreateScheduledItem(*f.Config().GetItemTemplate("heal"), creation, &at)->id;
  f.progress.tickNum = 250;
  const int32_t madeAt250 = f.Place("heal", LongPosition(-2000, 0))->id;
  struct Step {
    int32_t tick;
    bool mapItemLive;
    bool laterItemLive;
  };
  // Each pair of ticks straddles one edge: 299 and 300 the map item's entry, 349 and 350 the
  // placed item's removal, 399 and 400 the map item's removal. An item is live on its activation
  // tick and already gone on its removal tick.
  for (const Step s : {Step{299, false, true}, Step{300, true, true}, Step{349, true, true},
                       Step{350, true, false}, Step{399, true, false}, Step{400, false, false}}) {
    f.RunTick(s.tick);
    EXPECT_EQ(f.progress.items.Contains(mapItem), s.mapItemLive) << "tick " << s.tick;
    EXPECT_EQ(f.progress.items.Contains(madeAt250), s.laterItemLive) << "tick " << s.tick;
  }
  // Both removals went out with no picker.
  const auto removed = EventsOf<simulation::RemoveItemEvent>(f.events);
  // The item made later comes first here, since its removal falls due 50 ticks earlier. A picker
  // of 0 means nobody took the item.
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0]->itemId, madeAt250);
  EXPECT_EQ(removed[1]->itemId, mapItem);
  EXPECT_EQ(removed[1]->mappedPlayerIdWhoPickedItem, 0);
}

// A configured kind this build does not know: its map point and its drop
// still make an item, inert, that takes its id, waits for its tick or is
// listed, is activated and gets the collision box its radius asks for.
TEST(ItemFrame, AnUnknownKindMakesAnInertItemThatTakesItsIdAndItsPlace) {
  ItemsFixture f;
  HealingItem late = Healing(10);
  late.activationTick = 300;
  f.AddItemTemplate("late-heal", late);
  gameconfig::UnknownItemTemplate odd(777, protobuf::Bytes{});
  odd.activationTick = 300;
  odd.collisionRadius = 400;
  f.AddItemTemplate("odd", odd);
  gameconfig::MapTemplate map = simulation::testing::OpenMap("with-items");
  gameconfig::EditorPointList list;
  list.pointType = std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Item));
  // The unknown kind stands between two known ones, so skipping it would show as a missing id 2 or
  // as a shifted third item.
  for (const char* id : {"late-heal", "odd", "late-heal"}) {
    gameconfig::EditorPoint p;
    p.pointType = gameconfig::EditorPointType::Item;
    // The list's size before the push spaces the points out: x is 0, 1000 and then 2000.
    p.position = LongPosition(1000 * static_cast<int64_t>(list.editorPoints.size()), 1000);
    gameconfig::ItemEditorPointData data;
    data.itemTemplateId = id;
    p.data = data;
    list.editorPoints.push_back(p);
  }
  map.elements.Set(*list.pointType, list);
  f.Config().maps.Set("with-items", map);
  const auto& level = f.Config().mapLevels.Set(
      "with-items-1", simulation::testing::LevelOf("with-items-1", "with-items"));
  std::vector<simulation::BattleParticipantTO> players{
      simulation::testing::Participant("a", 1, {"knight"}),
      simulation::testing::Participant("b", 2, {"bunny"})};
  const model::BattleTO battle =
      f.factory.battleCreationService->CreateNewBattle("b", "n", 7, players, level, nullptr, false);
  const auto* at300 = battle.progress->scheduledActions.Find(300);
  ASSERT_NE(at300, nullptr);
  std::vector<std::pair<int32_t, bool>> made;  // id, unknown kind
  for (const auto& a : at300->actions) {
    const auto& item = a.As<model::action::ScheduledItemActionTO>()->itemTO;
    made.emplace_back(item->id, item.IsExactly<model::items::UnknownItemTO>());
  }
  const std::vector<std::pair<int32_t, bool>> expected{{1, false}, {2, true}, {3, false}};
  EXPECT_EQ(made, expected);

  // Made during the battle: listed under the next id and activated.
  const int32_t before = f.progress.nextItemId;
  // From here on the fixture's own running battle is used, not the one created above.
  simulation::ProcessCreateItemContext creation(f.Context());
  model::items::ItemTO* dropped =
      simulation::CreateItemInProgress(*f.Config().GetItemTemplate("odd"), creation);
  ASSERT_NE(dropped, nullptr);
  // nextItemId holds the last id given out, so the new item gets that value plus one.
  EXPECT_EQ(dropped->id, before + 1);
  EXPECT_TRUE(f.progress.items.Contains(dropped->id));
  dropped->position = LongPosition(2000, -2000);
  // The item is listed as soon as it is created, but its collision box is looked up only after
  // activation, which needs the position set above.
  simulation::ActivateItem(f.Context(), *dropped);
  EXPECT_EQ(EventsOf<simulation::ItemActivatedEvent>(f.events).size(), 1u);
  // ngItemId is the item's key in the index of non-movable objects; it must be set before it can
  // be dereferenced for the lookup.
  ASSERT_TRUE(dropped->ngItemId);
  EXPECT_NE(f.nonMovable->Find(*dropped->ngItemId), nullptr);
}

}  // namespace
}  // namespace trelk::items
