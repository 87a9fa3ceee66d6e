// Building a hero's tree from a named behaviour, the one way every path
// takes, and a battle whose NPC spawns and simulated player are given
// malformed and unknown trees, with a revive and items, tiles and events of
// unknown kinds, run every way over the real tick loop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ai/behaviour_conditions.h"
#include "ai/behaviour_nodes.h"
#include "ai/leaves.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/behaviour_templates.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/map_levels.h"
#include "model/battle_state.h"
#include "simulation/battle_events.h"
#include "simulation/npc_behaviour.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/win_conditions.h"
#include "wiring/client_types.h"

namespace trelk::ai {
namespace {

namespace bt = gameconfig::behaviours;
namespace st = simulation::testing;
using common::LongPosition;

gameconfig::PredefinedBehaviourTemplate Named(std::string id,
                                              protobuf::Poly<gameconfig::BehaviourTemplate> root) {
  gameconfig::PredefinedBehaviourTemplate p;
  p.behaviourId = std::move(id);
  p.behaviourTemplate = std::move(root);
  return p;
}

// Malformed: a decorator, a conditional and a list element without a child.
protobuf::Poly<gameconfig::BehaviourTemplate> ChildlessDecorator() {
  return bt::InverterBehaviour();
}
protobuf::Poly<gameconfig::BehaviourTemplate> ConditionlessConditional() {
  bt::ConditionalActionTemplate t;
  t.behaviourTemplate = bt::IsTargetReached();
  return t;
}
protobuf::Poly<gameconfig::BehaviourTemplate> ListWithAHole() {
  bt::SelectionBehaviour t;
  t.behaviour.push_back(bt::IsTargetReached());
  t.behaviour.push_back(bt::InverterBehaviour());
  return t;
}

// Only in memory: the stored form has no empty list element.
protobuf::Poly<gameconfig::BehaviourTemplate> NullElement() {
  bt::SequencialAlwaysBehaviour t;
  t.behaviour.push_back(protobuf::Poly<gameconfig::BehaviourTemplate>());
  return t;
}

TEST(TreeBuilding, NothingToBuildOrAMalformedTreeGivesNoRootAnUnknownRootStandsIn) {
  wiring::RegisterClientTypes();
  enum class Built { None, StandIn, Tree };
  struct Case {
    const char* name;
    std::optional<gameconfig::PredefinedBehaviourTemplate> behaviour;
    Built expected;
  };
  bt::SelectionBehaviour whole;
  bt::InverterBehaviour inverter;
  inverter.behaviour = bt::IsTargetReached();
  whole.behaviour.push_back(inverter);
  const Case cases[] = {
      {"no behaviour", std::nullopt, Built::None},
      {"no root", Named("empty", nullptr), Built::None},
      {"a root of an unknown kind", Named("odd", bt::UnknownBehaviourTemplate(144, {})),
       Built::StandIn},
      {"a decorator without its child", Named("d", ChildlessDecorator()), Built::None},
      {"a conditional without its condition", Named("c", ConditionlessConditional()), Built::None},
      {"a list element without its child", Named("l", ListWithAHole()), Built::None},
      {"a list element missing", Named("m", NullElement()), Built::None},
      {"a whole tree", Named("w", whole), Built::Tree},
  };
  for (const Case& c : cases) {
    protobuf::Poly<model::BehaviourTO> root;
    ASSERT_NO_THROW(root = simulation::BuildBehaviourTree(c.behaviour ? &*c.behaviour : nullptr))
        << c.name;
    switch (c.expected) {
      case Built::None:
        EXPECT_FALSE(root) << c.name;
        break;
      case Built::StandIn:
        EXPECT_TRUE(root.IsExactly<model::UnknownBehaviourTO>()) << c.name;
        break;
      case Built::Tree:
        ASSERT_TRUE(root.IsExactly<model::SelectionBehaviourTO>()) << c.name;
        EXPECT_TRUE(root.As<model::SelectionBehaviourTO>()->behaviour[0]
                        .IsExactly<model::InverterBehaviourTO>());
        break;
    }
  }
}

// The bot's tree with a Random and a Timer node that lost their templates
// (the draw is still made) before the simple player action.
protobuf::Poly<model::BehaviourTO> TemplatelessTree() {
  model::SequencialAlwaysBehaviourTO root;
  model::RandomBehaviourTO random;
  random.behaviour = model::IdleActionTO();
  root.behaviour.push_back(random);
  model::TimerBehaviourTO timer;
  timer.behaviour = model::IdleActionTO();
  root.behaviour.push_back(timer);
  root.behaviour.push_back(BuildBehaviour(bt::PlayerSimulatorActionTemplate()));
  return root;
}

// A single-player battle: the person (player 1) has lost his chain at the
// start and sends a revive at tick 30, and at tick 60 an event of a kind no
// build knows; a bot (player 2) plays by the map's missing-player tree (or,
// with `templateless`, by TemplatelessTree()); NPC chains spawn from two
// points with the level's tree; the map holds an item and a tile of kinds no
// build knows. With `defeat` the level lets no chain respawn (so the revive
// brings the chain back), else every chain respawns after 120 ticks (and the
// revive is ignored).
st::BattleScript RuleScript(bool defeat, std::string npcTree, std::string botTree,
                            bool templateless) {
  gameconfig::MapTemplate map = st::OpenMap("lonely");
  map.isSinglePlayerMap = true;
  map.npcBehaviourForMissingPlayer = botTree;
  gameconfig::EditorPointList npcs;
  npcs.pointType =
      std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::NpcSpawn));
  for (int64_t x : {0, 4000}) {
    gameconfig::EditorPoint p;
    p.position = LongPosition(x, 5000);
    p.pointType = gameconfig::EditorPointType::NpcSpawn;
    p.name = "npc" + std::to_string(x);
    gameconfig::NpcSpawnEditorPointData d;
    d.playerId = 50;
    d.teamId = 3;
    p.data = d;
    npcs.editorPoints.push_back(p);
  }
  map.elements.Set(*npcs.pointType, npcs);
  gameconfig::EditorPointList items;
  items.pointType = std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Item));
  gameconfig::EditorPoint item;
  item.position = LongPosition(6000, -4000);
  item.pointType = gameconfig::EditorPointType::Item;
  item.name = "odd-item";
  gameconfig::ItemEditorPointData itemData;
  itemData.itemTemplateId = "odd-item";
  item.data = itemData;
  items.editorPoints.push_back(item);
  map.elements.Set(*items.pointType, items);
  gameconfig::EditorPointList tiles;
  tiles.pointType = std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Tile));
  gameconfig::EditorPoint tile;
  tile.position = LongPosition(0, 0);
  tile.pointType = gameconfig::EditorPointType::Tile;
  tile.name = "odd-tile";
  gameconfig::TileEditorPointData tileData;
  tileData.tileTemplateId = "odd-tile";
  tileData.bounds = LongPosition(2000, 2000);
  tile.data = tileData;
  tiles.editorPoints.push_back(tile);
  map.elements.Set(*tiles.pointType, tiles);
  st::ScriptBuilder b;
  b.Seed(defeat ? 11 : 12).Map(map).Ticks(240);
  b.Configure([defeat, npcTree](gameconfig::GameConfig& c) {
    c.definedBehaviours.Set("childless-decorator",
                            Named("childless-decorator", ChildlessDecorator()));
    c.definedBehaviours.Set("conditionless", Named("conditionless", ConditionlessConditional()));
    c.definedBehaviours.Set("list-with-a-hole", Named("list-with-a-hole", ListWithAHole()));
    gameconfig::UnknownItemTemplate oddItem(777, protobuf::Bytes{0x08, 0x01});
    oddItem.id = "odd-item";
    oddItem.activationTick = 20;
    oddItem.collisionRadius = 300;
    c.items.Set(*oddItem.id, protobuf::Poly<gameconfig::ItemTemplate>(oddItem));
    gameconfig::UnknownTileTemplate oddTile(778, protobuf::Bytes{});
    oddTile.id = "odd-tile";
    c.tiles.Set(*oddTile.id, protobuf::Poly<gameconfig::TileTemplate>(oddTile));
    gameconfig::MapLevelTemplate& level = *c.mapLevels.Find("lonely-1");
    if (defeat) {
      simulation::wins::KillNPCTrelks rule;
      rule.numOfNPCTrelksToKill = 50;
      level.winCondition = rule;
    } else {
      simulation::wins::DeathmatchTeam rule;
      rule.totalKills = 50;
      level.winCondition = rule;
    }
    gameconfig::NPCSpawnUnit goblin;
    goblin.npcHeroLevelTemplateId = "goblin-1";
    level.npcs = {goblin};
    level.npcTrelkLength = 2;
    level.maxNpcTrelks = 2;
    level.npcSpawnIntervalTicks = 50;
    level.npcBehaviourId = npcTree;
  });
  simulation::BattleParticipantTO bot = st::Participant("b", 2, {"bunny"});
  bot.isBot = true;
  b.Player(st::Participant("a", 1, {"knight", "archer"})).Player(bot);
  b.SetUp([templateless](model::BattleTO& battle) {
    for (model::TrelkTO& t : battle.progress->trelks) {
      if (t.mappedPlayerId == 1 && t.hero) t.hero->hp = 0;
      if (t.mappedPlayerId == 2 && t.hero && templateless) {
        t.hero->behaviourState.emplace().behaviour = TemplatelessTree();
      }
    }
  });
  b.Command(30, 1, [](const model::BattleTO&) {
    return simulation::BattleEventPtr(model::events::ReviveTrelkEvent());
  });
  b.Command(60, 1, [](const model::BattleTO&) {
    return simulation::BattleEventPtr(
        model::events::UnknownBattleEvent(103, protobuf::Bytes{0x50, 0x07}));
  });
  b.RandomTurns(5, 40, 20, {1});
  return b.Build();
}

model::BattleOngoingTO StateAfterTick(const st::RunRecord& run, int32_t tick) {
  model::BattleOngoingTO state;
  protobuf::MessageReader::MergeFrom(state, run.states.at(tick + 1));
  return state;
}

TEST(TreeBuilding, UnknownKindsMalformedTreesAndRevivesPlayTheSameEveryWay) {
  wiring::RegisterClientTypes();
  struct Case {
    bool defeat;
    const char* npcTree;
    const char* botTree;
    bool templateless;
  };
  for (const Case& c : {Case{true, "childless-decorator", "list-with-a-hole", false},
                        Case{false, "npc", "conditionless", false},
                        Case{false, "npc", "bot", true}}) {
    SCOPED_TRACE(std::string(c.npcTree) + " " + c.botTree);
    st::DeterminismHarness harness(RuleScript(c.defeat, c.npcTree, c.botTree, c.templateless));
    const st::DeterminismHarness::EveryWay runs = harness.RunEveryWay({3, 12, 5}, 4);
    EXPECT_EQ(runs.straight.finalTick, 240);
    EXPECT_GT(runs.late.rollbacks, 0);
    EXPECT_EQ(runs.differences, std::vector<std::string>{});
    const model::BattleOngoingTO last = StateAfterTick(runs.straight, 239);
    ASSERT_EQ(last.activeTiles.size(), 1u);
    EXPECT_TRUE(last.activeTiles[0].IsExactly<model::tiles::UnknownTileTO>());
    EXPECT_GE(last.nextItemId, 1) << "the unknown item took its id";
    if (c.templateless) {
      // The bot runs every third tick, and its Random node draws each time.
      EXPECT_GT(last.randomCalls.size(), 60u);
    }

    const model::BattleOngoingTO revived = StateAfterTick(runs.straight, 30);
    const model::TrelkTO* person = nullptr;
    int32_t npcHeroes = 0;
    for (const model::TrelkTO& t : revived.trelks) {
      if (t.mappedPlayerId == 1) person = &t;
      if (!t.isNpcTrelk || !t.hero) continue;
      ++npcHeroes;
      ASSERT_TRUE(t.hero->behaviourState);
      // The fixture's "npc" tree is of a kind no build knows.
      if (c.defeat) {
        EXPECT_FALSE(t.hero->behaviourState->behaviour);
      } else {
        EXPECT_TRUE(t.hero->behaviourState->behaviour.IsExactly<model::UnknownBehaviourTO>());
      }
    }
    EXPECT_GT(npcHeroes, 0);
    ASSERT_NE(person, nullptr);
    if (c.defeat) {
      ASSERT_TRUE(person->hero) << "the defeated chain came back";
      EXPECT_EQ(person->GetDeaths(), 0);
    } else {
      EXPECT_FALSE(person->hero) << "the chain still waits for its respawn";
      EXPECT_EQ(person->respawnTick, 121);
      EXPECT_EQ(person->GetDeaths(), 1);
    }
  }
}

}  // namespace
}  // namespace trelk::ai
