/*
 * Builds the tutorial battles as scripts that can be run again, along with the helpers that drive
 * them. The first tutorial is flown once on a private rig: before each tick the pilot reads the
 * live state, chooses an event, applies it there and records it as a command, so the finished
 * script needs no pilot. The tower and essence tutorials use random turns instead, with a HUD hook
 * that answers waiting messages between ticks. All three add the same item and spell kinds to
 * their config. A last helper compares two run records to find stage changes that were simulated
 * again.
 */
#include "modes/testing/harness_battles.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "gameconfig/testing/fixture_builder.h"
#include "gameconfig/testing/fixture_maps.h"
#include "items/item_kinds.h"
#include "items/tile_kinds.h"
#include "modes/testing/mode_fixture.h"
#include "modes/tutorial/tutorial_machine.h"
#include "simulation/repository_factory.h"
#include "simulation/testing/battle_fixture.h"
#include "simulation/win_conditions.h"

namespace trelk::modes::testing {

namespace {

namespace fx = gameconfig::fixtures;
namespace st = simulation::testing;
using common::LongPosition;
using model::BattleOngoingTO;
using model::TrelkTO;
using model::tutorial::TutorialStage;
using simulation::BattleEventPtr;

// Takes the item by value, so a caller can store one object under several ids; the copy gets its
// id and a common radius before it is wrapped as an ItemTemplate.
template <class T>
void Item(gameconfig::GameConfig& c, const std::string& id, T t) {
  t.id = id;
  t.collisionRadius = 600;
  c.items.Set(id, protobuf::Poly<gameconfig::ItemTemplate>(std::move(t)));
}

}  // namespace

void AddTutorialKinds(gameconfig::GameConfig& c) {
  // The marker and the essence are the same one-percent healing item under two ids.
  gameconfig::items::HealingItem marker;
  marker.amountPercentage = 1;
  Item(c, "marker", marker);
  Item(c, "essence", marker);
  gameconfig::items::CoinLootItem coin;
  coin.amount = 1;
  Item(c, "coinLootItem", coin);
  // The SpellCaster case in BossCases names this spell too, so the boss battles depend on it as
  // well as the tutorials. It is stored under the id the template itself carries.
  auto spell = fx::FullUnknownSpellTemplate("goblin-spell");
  spell.cooldownTicks = 40;
  c.spells.Set(*spell.id, spell);
}

// The boss battles are in boss_battles.cpp.

// ---------------------------------------------------------------- tutorial

model::tutorial::TutorialStage StageOf(const BattleOngoingTO& progress) {
  return progress.tutorialSM ? progress.tutorialSM->tutorialStage : TutorialStage::None;
}

namespace {

constexpr int32_t kPlayer = 1;

st::ScriptBuilder FirstTutorialBase(int32_t ticks) {
  gameconfig::MapTemplate map = st::OpenMap("tutorial", 1);
  map.battleDurationInTicks = std::max(map.battleDurationInTicks, ticks + 100);
  map.isSinglePlayerMap = true;
  st::ScriptBuilder b;
  b.Seed(5).Map(map).Ticks(ticks);
  b.Configure([](gameconfig::GameConfig& c) {
    AddTutorialKinds(c);
    gameconfig::MapLevelTemplate& level = *c.mapLevels.Find("tutorial-1");
    level.tutorialConfig = TutorialSettings();
    simulation::wins::KillNPCTrelks kills;
    // Puts the win condition far out of reach, so that killing the tutorial's goblins does not end
    // the battle before its later stages.
    kills.numOfNPCTrelksToKill = 1000;
    level.winCondition = protobuf::Poly<gameconfig::WinCondition>(kills);
    // Goblins fall to a few hits.
    if (auto* goblin = c.npcLevels.Find("goblin-1")) goblin->health = 30;
  });
  b.Player(st::Participant("p", 1, {"bunny"}));
  b.SetUp([](model::BattleTO& battle) {
    TutorialService::InitializeTutorial(battle, TutorialStage::JoystickControl);
  });
  return b;
}

// Returns null when the player has no chain in this state; the pilot then sends nothing for that
// tick.
const TrelkTO* PlayerOf(const BattleOngoingTO& progress) {
  for (const TrelkTO& t : progress.trelks) {
    if (t.mappedPlayerId == kPlayer && !t.isNpcTrelk) return &t;
  }
  return nullptr;
}

// Where the stage wants the player: the newest marker, else the nearest
// NPC chain.
std::optional<LongPosition> Goal(const BattleOngoingTO& progress, const TrelkTO& player) {
  const TutorialStage stage = StageOf(progress);
  if (stage == TutorialStage::JoystickControl || stage == TutorialStage::MoveToMarker) {
    std::optional<LongPosition> newest;
    // Item ids serve as the order of age: with items 4 and 9 on the map the position of 9 is
    // returned. Starting at -1 lets an item with id 0 count.
    int32_t newestId = -1;
    for (const auto& [id, item] : progress.items) {
      if (item && item->position && id > newestId) {
        newestId = id;
        newest = *item->position;
      }
    }
    return newest;
  }
  std::optional<LongPosition> best;
  int64_t bestDistance = 0;
  for (const TrelkTO& t : progress.trelks) {
    if (!t.isNpcTrelk || !t.hero || !t.trelkPosition || t.isBossTrelk) continue;
    // Distance is the sum of both axis offsets, which suits a chain steered in four directions: an
    // NPC at offset (3000, 3000) counts as 6000 and loses to one at (5000, 0). On a tie the
    // earlier chain stays. The caller must have checked the player's position.
    const int64_t d = std::llabs(t.trelkPosition->x - player.trelkPosition->x) +
                      std::llabs(t.trelkPosition->y - player.trelkPosition->y);
    if (!best || d < bestDistance) {
      best = *t.trelkPosition;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

model::Direction Towards(const LongPosition& from, const LongPosition& to) {
  const int64_t dx = to.x - from.x;
  const int64_t dy = to.y - from.y;
  // The larger offset picks the axis and a tie goes to x: from (0, 0), a target at (-3000, 2000)
  // gives W and one at (2000, 2000) gives E. Equal positions also give E.
  if (std::llabs(dx) >= std::llabs(dy)) return dx >= 0 ? model::Direction::E : model::Direction::W;
  return dy >= 0 ? model::Direction::N : model::Direction::S;
}

void SteerTowards(const model::TrelkTO& chain, model::Direction want,
                  std::optional<model::Direction>& lastTurn,
                  const std::function<void(BattleEventPtr)>& send) {
  // The choice rests on `lastTurn`, not on the chain's real heading. An empty `lastTurn` equals no
  // direction, so the first call turns the chain even if it already heads the right way.
  if (chain.isStopped && lastTurn == want) {
    send(BattleEventPtr(model::events::ToggleTrelkMovementEvent()));
  } else if (chain.isStopped || lastTurn != want) {
    model::events::ChangeDirectionEvent e;
    e.direction = want;
    send(BattleEventPtr(std::move(e)));
    lastTurn = want;
  }
}

st::BattleScript FirstTutorialScript(int32_t ticks) {
  st::ScriptBuilder b = FirstTutorialBase(ticks);
  // The builder is used twice. This first script holds no pilot commands and starts the rig; the
  // one returned at the end has the same seed, map and set-up plus all the commands recorded on
  // the way.
  st::DeterminismHarness base(b.Build());
  st::BattleRig rig(base.Config(), base.Battle(), std::string("p"), base.Script().hooks,
                    base.Script().factory);
  int32_t seq = 0;
  std::optional<model::Direction> lastTurn;
  // Far enough in the past for the spacing check below to pass on the first tick.
  int32_t lastCommandTick = -100;
  bool castSpell = false;
  // Each event goes two ways under the same tick number: into the script as a command and into the
  // rig's model. The state the pilot reads next therefore already reflects what it recorded. The
  // rising `seq` keeps the event keys distinct.
  auto send = [&](int32_t tick, BattleEventPtr e) {
    BattleEventPtr copy = e;
    b.Command(tick, kPlayer, [copy](const model::BattleTO&) { return copy; });
    e->tickNum = tick;
    e->eventKey = model::events::EventKey(kPlayer, seq++);
    rig.model->AddBattleEvent(std::move(e));
    lastCommandTick = tick;
  };
  for (int32_t i = 0; i < ticks; ++i) {
    const BattleOngoingTO& progress = *rig.model->battle.progress;
    // Events are meant for the tick that rig.Tick() runs at the end of this pass, so they must be
    // sent before that call.
    const int32_t next = progress.tickNum + 1;
    const TrelkTO* player = PlayerOf(progress);
    // Leaves at least four ticks between commands: after one at tick 10 the next can go out at
    // tick 14.
    if (player != nullptr && player->hero && player->trelkPosition && next - lastCommandTick >= 4) {
      const TutorialStage stage = StageOf(progress);
      const bool fighting =
          stage == TutorialStage::AttackWave || stage == TutorialStage::TriggerSpell;
      // The spell is cast once in the whole run. While it is still cooling down, and after it has
      // been cast, this stage falls through to ordinary attacks.
      if (stage == TutorialStage::TriggerSpell && !castSpell &&
          player->hero->nextSpellAvailableTick <= progress.tickNum) {
        model::events::ApplySpellEvent e;
        e.heroId = player->hero->heroId;
        e.spellTemplateId = player->hero->spellTemplateId;
        send(next, BattleEventPtr(std::move(e)));
        castSpell = true;
      } else if (fighting) {
        // The attack button, whenever the chain may fire.
        if (player->nextAttackAvailableTick <= progress.tickNum) {
          model::events::ApplyAttackEvent e;
          e.heroId = player->hero->heroId;
          send(next, BattleEventPtr(std::move(e)));
        }
      } else if (std::optional<LongPosition> goal = Goal(progress, *player)) {
        SteerTowards(*player, Towards(*player->trelkPosition, *goal), lastTurn,
                     [&](BattleEventPtr e) { send(next, std::move(e)); });
      } else if (player->isStopped && stage == TutorialStage::JoystickControl) {
        send(next, BattleEventPtr(model::events::ToggleTrelkMovementEvent()));
      }
    }
    rig.Tick();
  }
  return b.Build();
}

std::function<std::function<void(st::BattleRig&)>()> TappingHud(int32_t delay) {
  return [delay] {
    // Made anew on each call of the outer function, so separate runs do not share a HUD or a
    // count. They sit behind shared pointers because a std::function can be copied, and its copies
    // must carry on the same count.
    auto hud = std::make_shared<RecordingTutorialHud>();
    auto waited = std::make_shared<int32_t>(0);
    return std::function<void(st::BattleRig&)>([hud, waited, delay](st::BattleRig& rig) {
      simulation::BattleModel& m = *rig.model;
      hud->Play(m.actionEvents);
      hud->others.clear();
      if (!hud->kept) {
        *waited = 0;
        return;
      }
      // With a delay of 6, the first five calls that find a callback only count and the sixth
      // applies it. A call that finds none starts the count again.
      if (++*waited < delay) return;
      *waited = 0;
      rig.ApplyBetweenTicks(hud->TakeContinue());
    });
  };
}

namespace {

st::ScriptBuilder TutorialBase(gameconfig::MapTemplate map, TutorialStage start, int32_t ticks) {
  // Worked out before the map is moved into the builder. A map with the id "towers" gives the
  // level "towers-1", which the config step must be able to find.
  const std::string level = map.id.value_or("") + "-1";
  map.battleDurationInTicks = std::max(map.battleDurationInTicks, ticks + 100);
  map.isSinglePlayerMap = true;
  st::ScriptBuilder b;
  b.Seed(11).Map(std::move(map)).Ticks(ticks);
  b.Configure([level](gameconfig::GameConfig& c) {
    AddTutorialKinds(c);
    gameconfig::MapLevelTemplate& l = *c.mapLevels.Find(level);
    l.tutorialConfig = TutorialSettings();
    simulation::wins::KillNPCTrelks kills;
    kills.numOfNPCTrelksToKill = 1000;
    l.winCondition = protobuf::Poly<gameconfig::WinCondition>(kills);
    if (auto* goblin = c.npcLevels.Find("goblin-1")) goblin->health = 30;
  });
  b.Player(st::Participant("p", 1, {"bunny"}));
  b.SetUp([start](model::BattleTO& battle) { TutorialService::InitializeTutorial(battle, start); });
  b.BetweenTicks(TappingHud(6));
  return b;
}

}  // namespace

st::BattleScript TowerTutorialScript(int32_t ticks) {
  st::ScriptBuilder b = TutorialBase(st::WalledMap("towers"), TutorialStage::DefendTower, ticks);
  b.RandomTurns(3, 20, 30, {kPlayer});
  return b.Build();
}

st::BattleScript EssenceTutorialScript(int32_t ticks) {
  gameconfig::MapTemplate map = st::OpenMap("essence", 1);
  gameconfig::TileEditorPointData well = fx::TileData("well", 0);
  well.bounds = LongPosition(3000, 3000);
  map.elements.Set(std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::Tile)),
                   fx::PointList(gameconfig::EditorPointType::Tile,
                                 {fx::MakePoint(gameconfig::EditorPointType::Tile, "well",
                                                LongPosition(-4000, -4000), well)}));
  st::ScriptBuilder b = TutorialBase(std::move(map), TutorialStage::CollectEssence, ticks);
  b.Configure([](gameconfig::GameConfig& c) {
    gameconfig::tiles::EssenceWellTileTemplate t;
    t.id = "well";
    t.essenceDropRadius = 1500;
    // The well hands out the coin that AddTutorialKinds stores, and its own id has to match the
    // "well" named by the tile point on the map.
    t.itemTemplateId = "coinLootItem";
    t.tickIntervalInTicks = 9;
    c.tiles.Set("well", protobuf::Poly<gameconfig::TileTemplate>(std::move(t)));
  });
  b.RandomTurns(4, 20, 30, {kPlayer});
  return b.Build();
}

std::vector<int32_t> ChangesRunAgain(const st::RunRecord& straight, const st::RunRecord& run,
                                     const std::function<int32_t(const BattleOngoingTO&)>& stage) {
  std::vector<int32_t> out;
  std::optional<int32_t> previous;
  // Stages come from the straight run and the simulation counts from the other one. If the
  // straight run shows stages 0, 0, 1 at ticks 5, 6, 7, tick 7 is reported when `run` simulated it
  // at least twice. The first state has nothing before it and is never reported.
  for (const auto& [tick, bytes] : straight.states) {
    // A new object for each state, since merging into a used one could keep values from the tick
    // before.
    BattleOngoingTO p;
    protobuf::MessageReader::MergeFrom(p, bytes);
    const int32_t now = stage(p);
    auto it = run.simulations.find(tick);
    if (previous && now != *previous && it != run.simulations.end() && it->second > 1) {
      out.push_back(tick);
    }
    previous = now;
  }
  return out;
}

}  // namespace trelk::modes::testing
