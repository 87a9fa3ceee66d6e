// The determinism harness's scripts: what a battle is made of and which
// commands it gets, before any run.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "gameconfig/testing/fixture_maps.h"
#include "simulation/battle_events.h"
#include "simulation/testing/determinism_harness.h"
#include "simulation/testing/determinism_internal.h"

namespace trelk::simulation::testing {

namespace {

// The first chain in list order that is mapped to the player, or null when there is no progress or
// no such chain. The pointer leads into the battle passed in, so it is good only as long as that
// list is left alone.
const model::TrelkTO* FirstChainOf(const model::BattleTO& battle, int32_t player) {
  if (!battle.progress) return nullptr;
  for (const model::TrelkTO& t : battle.progress->trelks) {
    if (t.mappedPlayerId == player) return &t;
  }
  return nullptr;
}

}  // namespace

BattleScript::BattleScript() = default;
BattleScript::~BattleScript() = default;
BattleScript::BattleScript(const BattleScript&) = default;
BattleScript::BattleScript(BattleScript&&) noexcept = default;
BattleScript& BattleScript::operator=(const BattleScript&) = default;
BattleScript& BattleScript::operator=(BattleScript&&) noexcept = default;

// ---------------------------------------------------------------- builder

ScriptBuilder& ScriptBuilder::Seed(uint32_t seed) {
  script_.seed = seed;
  return *this;
}

ScriptBuilder& ScriptBuilder::Level(std::string levelId) {
  script_.levelId = std::move(levelId);
  return *this;
}

// Also selects the map's level, replacing an earlier Level. A map with id "arena" is stored under
// "arena" and played as "arena-1"; one without an id becomes "map" and "map-1". The config itself
// changes only when the stored step is run on it.
ScriptBuilder& ScriptBuilder::Map(gameconfig::MapTemplate map) {
  const std::string id = map.id.value_or("map");
  script_.levelId = id + "-1";
  script_.configure.push_back([id, map = std::move(map)](gameconfig::GameConfig& c) {
    c.maps.Set(id, map);
    c.mapLevels.Set(id + "-1", LevelOf(id + "-1", id));
  });
  return *this;
}

ScriptBuilder& ScriptBuilder::Player(BattleParticipantTO participant) {
  script_.participants.push_back(std::move(participant));
  return *this;
}

ScriptBuilder& ScriptBuilder::Ticks(int32_t ticks) {
  script_.ticks = ticks;
  return *this;
}

ScriptBuilder& ScriptBuilder::KeepStates(bool keep) {
  script_.keepStates = keep;
  return *this;
}

ScriptBuilder& ScriptBuilder::KeepRecordings(bool keep) {
  script_.keepRecordings = keep;
  return *this;
}

// Steps add up in call order, Map and ItemSpawns adding theirs to the same list, so a later step
// sees what the earlier ones did.
ScriptBuilder& ScriptBuilder::Configure(std::function<void(gameconfig::GameConfig&)> change) {
  script_.configure.push_back(std::move(change));
  return *this;
}

ScriptBuilder& ScriptBuilder::SetUp(std::function<void(model::BattleTO&)> change) {
  script_.setUp.push_back(std::move(change));
  return *this;
}

// Holds one installer: a second call replaces the first, unlike Configure and SetUp, which
// collect. Factory and BetweenTicks replace in the same way.
ScriptBuilder& ScriptBuilder::Hooks(std::function<void(TickHooks&)> install) {
  script_.hooks = std::move(install);
  return *this;
}

ScriptBuilder& ScriptBuilder::Factory(std::function<void(BattleRepositoryFactory&)> change) {
  script_.factory = std::move(change);
  return *this;
}

// Takes a maker of the callback rather than the callback, so state such as a counter can be
// created inside the maker instead of being shared by everyone who calls it.
ScriptBuilder& ScriptBuilder::BetweenTicks(std::function<std::function<void(BattleRig&)>()> make) {
  script_.betweenTicks = std::move(make);
  return *this;
}

// An entry carries either this maker or a live one, the other slot staying null. This one is given
// the whole battle, a live one the ongoing progress.
ScriptBuilder& ScriptBuilder::Command(int32_t tick, int32_t player, CommandMaker make) {
  if (tick < 1) throw std::invalid_argument("a scripted command applies at tick 1 or later");
  script_.commands.push_back({tick, player, std::move(make), nullptr});
  return *this;
}

ScriptBuilder& ScriptBuilder::Turn(int32_t tick, int32_t player, model::Direction direction) {
  return Command(tick, player, [direction](const model::BattleTO&) {
    model::events::ChangeDirectionEvent e;
    e.direction = direction;
    return BattleEventPtr(std::move(e));
  });
}

ScriptBuilder& ScriptBuilder::ToggleMovement(int32_t tick, int32_t player) {
  return Command(tick, player, [](const model::BattleTO&) {
    return BattleEventPtr(model::events::ToggleTrelkMovementEvent());
  });
}

// The chain is looked up when the command is made, not when it is scripted. If the player has no
// chain by then, the event still goes out, with its trelkId unset here.
ScriptBuilder& ScriptBuilder::PowerUp(int32_t tick, int32_t player, int32_t powerUpId) {
  return Command(tick, player, [player, powerUpId](const model::BattleTO& battle) {
    model::events::ApplyPowerUpEvent e;
    e.powerUpId = powerUpId;
    if (const model::TrelkTO* t = FirstChainOf(battle, player)) e.trelkId = t->trelkId;
    return BattleEventPtr(std::move(e));
  });
}

ScriptBuilder& ScriptBuilder::CastSpell(int32_t tick, int32_t player) {
  return Command(tick, player, [player](const model::BattleTO& battle) {
    model::events::ApplySpellEvent e;
    // Hero and spell are filled together or not at all: a first chain without a hero leaves both
    // at their defaults, even if the player has another chain.
    if (const model::TrelkTO* t = FirstChainOf(battle, player); t && t->hero) {
      e.heroId = t->hero->heroId;
      e.spellTemplateId = t->hero->spellTemplateId;
    }
    return BattleEventPtr(std::move(e));
  });
}

ScriptBuilder& ScriptBuilder::LiveCommand(int32_t tick, int32_t player, LiveCommandMaker make) {
  if (tick < 1) throw std::invalid_argument("a scripted command applies at tick 1 or later");
  script_.commands.push_back({tick, player, nullptr, std::move(make)});
  return *this;
}

// Plans the commands at once, from the seed alone, so the same arguments give the same plan. Ticks
// must be called before it, because the loop reads script_.ticks here and stays below it. Players
// share one generator and are planned one after another, so reordering them changes the plan.
ScriptBuilder& ScriptBuilder::RandomCommands(uint32_t seed, int32_t from, int32_t every,
                                             std::vector<int32_t> players,
                                             RandomCommandKinds kinds) {
  SplitMix rng(seed);
  for (int32_t player : players) {
    // The gap runs from 1 to 2 * every - 1 and averages `every`: for 10 it is 1 to 19. `from` is
    // raised to 1 because earlier ticks are refused, and an `every` below 1 plans nothing.
    for (int32_t tick = std::max(from, 1) + rng.Below(every); every > 0 && tick < script_.ticks;
         tick += 1 + rng.Below(2 * every - 1)) {
      // Of 20 values, 8 turn, 6 cast the hero's spell, 3 a chain spell, 2 use a power-up and 1
      // toggles. A kind with an empty list falls to the next branch that can take it: 15 without
      // chain spells becomes a power-up, or failing that a toggle or a turn.
      const int32_t kind = rng.Below(20);
      if (kind < 8) {
        Turn(tick, player, static_cast<model::Direction>(rng.Below(4)));
      } else if (kind < 14) {
        // Drawn while planning, from -4000 to 4000 on both axes, and added to the chain's position
        // only when the command is made. A head at (500, 0) with offset (-4000, 100) aims at
        // (-3500, 100).
        const LongPosition offset(rng.Below(8001) - 4000, rng.Below(8001) - 4000);
        LiveCommand(tick, player, [player, offset](const model::BattleOngoingTO& p) {
          model::events::ApplySpellEvent e;
          for (const model::TrelkTO& t : p.trelks) {
            if (t.mappedPlayerId != player || !t.hero) continue;
            e.heroId = t.hero->heroId;
            e.spellTemplateId = t.hero->spellTemplateId;
            const LongPosition head = t.trelkPosition ? *t.trelkPosition : LongPosition();
            e.aimPosition = LongPosition(head.x + offset.x, head.y + offset.y);
            break;
          }
          return BattleEventPtr(std::move(e));
        });
      } else if (kind < 17 && !kinds.chainSpells.empty()) {
        // The spell is picked now and captured by value, so making the command later takes no
        // draw.
        const std::string spell = kinds.chainSpells[static_cast<size_t>(
            rng.Below(static_cast<int32_t>(kinds.chainSpells.size())))];
        LiveCommand(tick, player, [player, spell](const model::BattleOngoingTO& p) {
          model::events::ApplyTrelkSpellEvent e;
          e.spellTemplateId = spell;
          for (const model::TrelkTO& t : p.trelks) {
            if (t.mappedPlayerId == player && t.hero) {
              e.trelkId = t.trelkId;
              break;
            }
          }
          return BattleEventPtr(std::move(e));
        });
      } else if (kind < 19 && !kinds.powerUps.empty()) {
        PowerUp(tick, player,
                kinds.powerUps[static_cast<size_t>(
                    rng.Below(static_cast<int32_t>(kinds.powerUps.size())))]);
      } else if (kinds.toggles) {
        ToggleMovement(tick, player);
      } else {
        Turn(tick, player, static_cast<model::Direction>(rng.Below(4)));
      }
    }
  }
  return *this;
}

// Captures the level id as it is now, so Map or Level has to be called first.
ScriptBuilder& ScriptBuilder::ItemSpawns(int32_t interval, std::vector<LongPosition> points) {
  script_.configure.push_back([interval, points,
                               level = script_.levelId](gameconfig::GameConfig& c) {
    const gameconfig::MapLevelTemplate* l = c.GetMapLevelById(level);
    gameconfig::MapTemplate* map = l != nullptr ? c.maps.Find(l->mapId.value_or("")) : nullptr;
    // An unknown level or map leaves the config unchanged, without an error.
    if (map == nullptr) return;
    map->itemSpawnIntervalTick = interval;
    std::vector<gameconfig::EditorPoint> list;
    for (size_t i = 0; i < points.size(); ++i) {
      list.push_back(gameconfig::fixtures::MakePoint(gameconfig::EditorPointType::ItemSpawnPoint,
                                                     "items" + std::to_string(i), points[i],
                                                     gameconfig::ItemSpawnPointEditorPointData()));
    }
    map->elements.Set(
        std::string(gameconfig::EditorPointTypeName(gameconfig::EditorPointType::ItemSpawnPoint)),
        gameconfig::fixtures::PointList(gameconfig::EditorPointType::ItemSpawnPoint,
                                        std::move(list)));
  });
  return *this;
}

// Here the players all turn on the same ticks, at a fixed step: from 10, every 5, in a script of
// 21 ticks gives 10, 15 and 20.
ScriptBuilder& ScriptBuilder::RandomTurns(uint32_t seed, int32_t from, int32_t every,
                                          std::vector<int32_t> players) {
  SplitMix rng(seed);
  for (int32_t tick = std::max(from, 1); every > 0 && tick < script_.ticks; tick += every) {
    for (int32_t player : players) {
      Turn(tick, player, static_cast<model::Direction>(rng.Below(4)));
    }
  }
  return *this;
}

}  // namespace trelk::simulation::testing
