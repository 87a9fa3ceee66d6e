// The built-in content holds together: every id it names is in the
// collection the rules look it up in, and it has a value of every item, tile
// and editor-point kind and of each spell kind that acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "ai/behaviour_nodes.h"
#include "foundation/protobuf/trelk_poly_registry.h"
#include "gameconfig/game_config.h"
#include "gameconfig/new_player.h"
#include "gameconfig/world_map.h"
#include "items/item_kinds.h"
#include "items/tile_kinds.h"
#include "modes/bosses/boss_nodes.h"
#include "modes/mode_bot_aurex_hunt.h"
#include "modes/mode_bot_deathmatch.h"
#include "modes/mode_bot_kill_lives.h"
#include "modes/mode_bot_survive.h"
#include "modes/mode_bot_towers.h"
#include "modes/mode_bot_zombies.h"
#include "resources/content/content.h"
#include "simulation/creation.h"
#include "spells/area_spells.h"
#include "spells/mirror_and_dash_spells.h"
#include "spells/projectile_spells.h"
#include "spells/rain_and_bomb_spells.h"
#include "spells/spin_and_assassin_spells.h"
#include "spells/swing_and_shot_spells.h"

namespace trelk::content {
namespace {

using gameconfig::GameConfig;
namespace bt = gameconfig::behaviours;

// Collects "where: id" for each id that its collection lacks.
class Dangling {
 public:
  // An absent id counts as missing too and is listed as "where: ?", so a caller with a field that
  // may rightly be empty tests it first, as the dynamicTileTemplateId check does.
  template <class Collection>
  void In(const Collection& collection, const std::string& where,
          const std::optional<std::string>& id) {
    if (!id || collection.Find(*id) == nullptr) missing.push_back(where + ": " + id.value_or("?"));
  }
  // Each id of the list goes through the overload above, so three unknown ids give three entries.
  // An empty list adds nothing; where a list must not be empty, the caller has to check that
  // itself.
  template <class Collection>
  void In(const Collection& collection, const std::string& where,
          const std::vector<std::string>& ids) {
    for (const std::string& id : ids) In(collection, where, std::optional<std::string>(id));
  }
  // For conditions that are more than a lookup in one collection. The text is built before the
  // call whether or not the check holds, so it must not dereference what may be absent; hence the
  // value_or("?") in the callers.
  void Check(bool found, const std::string& what) {
    if (!found) missing.push_back(what);
  }
  // Failures are gathered here instead of stopping the test, so one run shows every broken
  // reference it reached. The same text can appear more than once.
  std::vector<std::string> missing;
};

// A unit's level id may name a hero's level or an NPC's, so either lookup is enough. Used for a
// level's plain NPCs, for its bosses and for the minions that boss behaviours spawn.
void CheckUnits(Dangling& d, const GameConfig& c, const std::string& where,
                const std::vector<gameconfig::NPCSpawnUnit>& units) {
  for (const auto& u : units) {
    d.Check(c.GetHeroLevelTemplate(u.npcHeroLevelTemplateId.value_or(""), 0) != nullptr ||
                c.npcLevels.Find(u.npcHeroLevelTemplateId.value_or("")) != nullptr,
            where + ": NPC level " + u.npcHeroLevelTemplateId.value_or("?"));
  }
}

// Walks the collections one after another with a single Dangling and compares its list with an
// empty one at the end, so a failure prints the broken ids together with the places that name
// them.
TEST(BuiltInContentReferences, EveryIdNamedIsThere) {
  const GameConfig c = BuildGameConfig();
  Dangling d;

  // Both collections go through the same checks. The loop holds pointers so that the body can tell
  // by address which of the two it is in and pick the matching level collection.
  for (const auto* heroes : {&c.heroes, &c.npcs}) {
    for (const auto& [id, h] : *heroes) {
      d.In(c.spells, "hero " + id + " spell", h.spellsTemplateId);
      // A HEAL_ALL hero may go without an automatic attack. For the other attack types an absent
      // id is reported just like an unknown one.
      if (h.attackType != gameconfig::AttackType::HEAL_ALL) {
        d.In(c.autoAttackSpells, "hero " + id + " automatic attack", h.autoAttackSpellId);
      }
      if (h.projectileTemplateId) d.In(c.projectiles, "hero " + id, h.projectileTemplateId);
      const auto& levels = heroes == &c.heroes ? c.heroLevels : c.npcLevels;
      // Only the first level is required here. The levels that a mirror spell's copies need are
      // checked with that spell below.
      d.In(levels, "hero " + id + " level 1", gameconfig::HeroLevelIdHelper::GetLevelId(id, 1));
    }
  }

  for (const auto* spells : {&c.spells, &c.autoAttackSpells}) {
    for (const auto& [id, spell] : *spells) {
      const std::string where = "spell " + id + " projectile";
      namespace sp = gameconfig::spells;
      // Takes the result of a dynamic_cast and a pointer to the member that holds the projectile
      // id, because the spell kinds name that member differently. A null kind means the spell is
      // not of that kind, and nothing is checked. A new spell kind that fires projectiles needs
      // its own call below.
      auto fires = [&](const auto* kind, auto projectileOf) {
        if (kind != nullptr) d.In(c.projectiles, where, (*kind).*projectileOf);
      };
      const sp::SpellTemplate* t = spell.get();
      fires(dynamic_cast<const sp::MultiProjectilesSpellTemplate*>(t),
            &sp::MultiProjectilesSpellTemplate::projectileTemplateId);
      fires(dynamic_cast<const sp::MeleeSwingProjectilesSpellTemplate*>(t),
            &sp::MeleeSwingProjectilesSpellTemplate::projectileTemplateId);
      fires(dynamic_cast<const sp::GatlingShotSpellTemplate*>(t),
            &sp::GatlingShotSpellTemplate::projectileId);
      fires(dynamic_cast<const sp::DizzyShotSpellTemplate*>(t),
            &sp::DizzyShotSpellTemplate::projectileId);
      fires(dynamic_cast<const sp::AccurateProjectilesSpellTemplate*>(t),
            &sp::AccurateProjectilesSpellTemplate::projectileTemplateId);
      fires(dynamic_cast<const sp::DestinationProjectilesSpellTemplate*>(t),
            &sp::DestinationProjectilesSpellTemplate::projectileTemplateId);
      fires(dynamic_cast<const sp::MissileRainSpellTemplate*>(t),
            &sp::MissileRainSpellTemplate::projectileId);
      fires(dynamic_cast<const sp::PoisonCloudSpellTemplate*>(t),
            &sp::PoisonCloudSpellTemplate::projectileTemplateId);
      fires(dynamic_cast<const sp::AssassinSpellTemplate*>(t),
            &sp::AssassinSpellTemplate::projectileId);
      // The item has to be of the bomb kind, not merely present. The cast yields null both for an
      // item of another kind and for a null lookup result, so one check covers the two.
      if (auto* bombs = dynamic_cast<const sp::BombermanSpellTemplate*>(t)) {
        d.Check(dynamic_cast<const gameconfig::items::BombermanBombItemTemplate*>(
                    c.GetItemTemplate(bombs->bombItemTemplateId)) != nullptr,
                "spell " + id + ": a bomb item");
      }
      if (auto* mirror = dynamic_cast<const sp::MirrorSpellTemplate*>(t)) {
        d.In(c.definedBehaviours, "spell " + id + " copy", mirror->npcBehaviourTemplateId);
        // The copy takes each of the caster's heroes at the stats' hero level.
        for (int32_t level = 1; level <= 3; ++level) {
          // A level without mirror stats is passed over here. The loop over spellLevels further
          // down asks for levels 1 to 3 of each spell that has a stats id.
          const auto* stats = dynamic_cast<const sp::MirrorSpellStats*>(c.GetSpellStats(id, level));
          if (stats == nullptr) continue;
          // Any hero may be in the caster's chain, so all of them need the level. If the stats of
          // spell level 2 say hero level 5, each hero in the collection must have a level 5 entry.
          for (const auto& [heroId, hero] : c.heroes) {
            d.In(c.heroLevels, "spell " + id + " copy",
                 gameconfig::HeroLevelIdHelper::GetLevelId(heroId, stats->heroLevel));
          }
        }
      }
      // The marker's id is fixed and is not a field of the template, so it is written out here.
      // The destination projectiles further down need the same one.
      if (dynamic_cast<const sp::MissileRainSpellTemplate*>(t) != nullptr) {
        d.In(c.projectiles, "spell " + id + " marker",
             std::optional<std::string>("projectileTarget"));
      }
      if (auto* gatling = dynamic_cast<const sp::GatlingShotSpellTemplate*>(t)) {
        // The two lists are read as pairs, so their lengths must match. The test for empty is
        // needed as well, since two empty lists have equal lengths.
        d.Check(gatling->magicSinAngles.size() == gatling->magicCosAngles.size() &&
                    !gatling->magicSinAngles.empty(),
                "spell " + id + ": a sine and cosine per shot");
      }
      if (dynamic_cast<const sp::DestinationProjectilesSpellTemplate*>(t) != nullptr) {
        d.In(c.projectiles, "spell " + id + " marker",
             std::optional<std::string>("projectileTarget"));
      }
    }
  }
  // The stats ids of a spell: "<spell>-<level>" for levels 1 to 3 at least.
  for (const auto& [id, stats] : c.spellLevels) {
    // Cuts at the first dash: "odd-1" belongs to spell "odd". A spell id with a dash of its own
    // would be cut short and reported as no spell, so spell ids must not contain one.
    const std::string spell = id.substr(0, id.find('-'));
    d.Check(c.spells.Find(spell) != nullptr, "stats " + id + " of no spell");
    // Runs once per stats id, not once per spell. If the lookup of level 3 finds nothing for a
    // spell with two stats ids, the same line is listed twice.
    for (int32_t level = 1; level <= 3; ++level) {
      d.Check(c.GetSpellStats(spell, level) != nullptr,
              "spell " + spell + " level " + std::to_string(level));
    }
  }

  for (const auto& [id, item] : c.items) {
    if (auto* box = dynamic_cast<const gameconfig::items::MysteryBoxItem*>(item.get())) {
      d.In(c.items, "mystery box " + id, box->itemIds);
      d.In(c.items, "mystery box " + id, box->badItemIds);
    }
  }
  for (const auto& [id, tile] : c.tiles) {
    if (auto* well = dynamic_cast<const gameconfig::tiles::EssenceWellTileTemplate*>(tile.get())) {
      d.In(c.items, "well " + id, well->itemTemplateId);
    }
  }

  for (const auto& [id, map] : c.maps) {
    // Both bot behaviours are required of every map, so they are passed without a test for
    // absence, unlike the dynamic tile below.
    d.In(c.definedBehaviours, "map " + id + " bot", map.npcBehaviourForMissingPlayer);
    d.In(c.definedBehaviours, "map " + id + " beginner bot", map.npcBehaviourForBeginnerPlayer);
    if (map.dynamicTileTemplateId) d.In(c.tiles, "map " + id, map.dynamicTileTemplateId);
    for (const auto& w : map.itemsDropWhenHeroKilled) d.In(c.items, "map " + id + " drop", w.id);
    for (const auto& [kind, list] : map.elements) {
      for (const gameconfig::EditorPoint& p : list.editorPoints) {
        const std::string where = "map " + id + " point " + p.name.value_or("?");
        // The type of the point's data decides which collection its id belongs to; the key of the
        // element list is not consulted. Kinds without a branch here pass unchecked, so a new kind
        // that names an id needs one.
        if (auto* t = p.data.As<gameconfig::TileEditorPointData>()) {
          d.In(c.tiles, where, t->tileTemplateId);
        } else if (auto* i = p.data.As<gameconfig::ItemEditorPointData>()) {
          d.In(c.items, where, i->itemTemplateId);
        } else if (auto* s = p.data.As<gameconfig::ItemSpawnPointEditorPointData>()) {
          for (const auto& w : s->itemsToSpawn) d.In(c.items, where, w.id);
        } else if (auto* tower = p.data.As<gameconfig::TowerEditorPointData>()) {
          d.In(c.npcs, where, tower->templateId);
        } else if (auto* o = p.data.As<gameconfig::DestructibleObstacleEditorPointData>()) {
          d.In(c.obstacles, where, o->templateId);
        } else if (auto* n = p.data.As<gameconfig::StationaryNPCEditorPointData>()) {
          d.In(c.npcs, where, n->templateId);
        }
      }
    }
  }

  // The ids that world-map nodes name, each kept once. They are used in both directions: each must
  // be a level, and each level must be among them, so a new level also has to be put on a node.
  std::set<std::string> listed;
  for (const auto& [id, node] : c.worldNodes) {
    // A single-player node has no level of its own.
    if (node.mapLevelTemplateId) listed.insert(*node.mapLevelTemplateId);
    for (const auto* levels : {&node.easyMapLevels, &node.hardMapLevels, &node.hellMapLevels}) {
      listed.insert(levels->begin(), levels->end());
    }
  }
  for (const std::string& id : listed) d.In(c.mapLevels, "a world-map node", id);
  for (const auto& [id, level] : c.mapLevels) {
    d.Check(listed.count(id) == 1, "level " + id + " on no world-map node");
    d.In(c.maps, "level " + id, level.mapId);
    d.Check(static_cast<bool>(level.winCondition), "level " + id + " win condition");
    // A behaviour is needed only when there is someone to run it: a level without NPCs may leave
    // the id empty, and the same goes for the bosses below.
    if (!level.npcs.empty())
      d.In(c.definedBehaviours, "level " + id + " NPCs", level.npcBehaviourId);
    if (!level.bossTrelk.empty()) {
      d.In(c.definedBehaviours, "level " + id + " boss", level.bossBehaviourId);
    }
    CheckUnits(d, c, "level " + id, level.npcs);
    // All bosses of a level share the one behaviour checked above, but each brings its own list of
    // heroes.
    for (const auto& boss : level.bossTrelk) CheckUnits(d, c, "level " + id + " boss", boss.heroes);
    if (const auto& t = level.tutorialConfig) {
      const std::string where = "level " + id + " tutorial";
      // Pointers to the fields avoid copying the ids. None of the four is optional in a tutorial:
      // an absent one is reported.
      for (const auto* npc : {&t->stationaryNPCTemplateId, &t->minionNPCTemplateId1,
                              &t->minionNPCTemplateId2, &t->bossNPCTemplateId}) {
        d.In(c.npcs, where, *npc);
      }
      d.In(c.definedBehaviours, where, t->stionaryNPCBahaviourId);
      d.In(c.definedBehaviours, where, t->npcBehaviourId);
      d.In(c.items, where, t->locationMarkerId);
      d.In(c.items, where, t->heroItemId);
    }
  }

  for (const auto& [id, p] : c.definedBehaviours) {
    const gameconfig::BehaviourTemplate* tree = p.behaviourTemplate.get();
    const std::string where = "behaviour " + id;
    // Generic because the bot templates are reached through different types that have these
    // members under the same names. The cast gives null for a tree of another kind, so for each
    // behaviour the calls below pass over those that do not apply.
    auto bot = [&](const auto* t) {
      if (t == nullptr) return;
      d.In(c.items, where, t->itemsToCollectEnRoute);
      d.In(c.items, where, t->itemsToCollectWhenRunning);
      if (t->dashSpellTemplateId) d.In(c.spells, where, t->dashSpellTemplateId);
    };
    bot(dynamic_cast<const bt::KillLivesBehaviourTemplate*>(tree));
    bot(dynamic_cast<const bt::AurexHuntBehaviourTemplate*>(tree));
    bot(dynamic_cast<const bt::SurviveBehaviourTemplate*>(tree));
    bot(dynamic_cast<const bt::TowersBehaviourTemplate*>(tree));
    bot(dynamic_cast<const bt::DeathmatchBehaviourTemplate*>(tree));
    // The same pattern for what the boss kinds have in common, their minions. Ids that belong to
    // one kind alone are checked after the calls.
    auto boss = [&](const auto* t) {
      if (t == nullptr) return;
      d.In(c.definedBehaviours, where + " minions", t->spawnMinionBehaviour);
      CheckUnits(d, c, where, t->spawnMinionUnits);
    };
    boss(dynamic_cast<const bt::BossSamsaBehaviourTemplate*>(tree));
    boss(dynamic_cast<const bt::BossNinjaCatBehaviourTemplate*>(tree));
    boss(dynamic_cast<const bt::BossArcherBehaviourTemplate*>(tree));
    boss(dynamic_cast<const bt::BossTavikBehaviourTemplate*>(tree));
    if (auto* t = dynamic_cast<const bt::BossSamsaBehaviourTemplate*>(tree)) {
      d.In(c.spells, where, t->spellTemplate);
    }
    if (auto* t = dynamic_cast<const bt::BossNinjaCatBehaviourTemplate*>(tree)) {
      d.In(c.definedBehaviours, where + " mirror", t->mirrorBehaviourTemplateId);
      // This is the id of a complete NPC level, so it is looked up as it stands, without building
      // it from a template id and a level number.
      d.In(c.npcLevels, where + " mirror", t->mirrorBossLevelTemplateId);
    }
  }

  // The lines below dereference all of these. A failure here leaves the test at once, before the
  // comparison at the end, so the ids gathered so far are not printed.
  ASSERT_TRUE(c.root && c.root->battleConfig && c.root->newPlayerConfig && c.root->tutorialConfig);
  d.In(c.items, "respawn shield", c.root->battleConfig->initTrelkRespawnShieldItemTemplateId);
  d.In(c.heroes, "new player", c.root->newPlayerConfig->initHeroes);
  d.In(c.heroes, "new player", c.root->newPlayerConfig->choosableHeroes);
  d.In(c.worldNodes, "tutorial", c.root->tutorialConfig->worldMapNodeId);
  // Each tutorial level starts its own flow.
  using model::tutorial::TutorialStage;
  const gameconfig::TutorialConfig& tutorials = *c.root->tutorialConfig;
  for (const auto& [levelId, stage] :
       {std::pair{tutorials.tutorialMapLevelId, TutorialStage::JoystickControl},
        std::pair{tutorials.towerTutorialMapLevelId, TutorialStage::DefendTower},
        std::pair{tutorials.essenceTutorialMapLevelId, TutorialStage::CollectEssence}}) {
    const gameconfig::MapLevelTemplate* level = c.GetMapLevelById(levelId.value_or(""));
    // The order of the conditions matters: the level and its tutorial settings must exist before
    // the stage is read. The level named by towerTutorialMapLevelId, for example, has to start at
    // DefendTower.
    d.Check(level != nullptr && level->tutorialConfig && level->tutorialConfig->initStage == stage,
            "tutorial level " + levelId.value_or("?") + " starting stage " +
                std::to_string(static_cast<int32_t>(stage)));
  }
  // The simulated players' fixed deck.
  for (const char* id : {simulation::BattleCreationService::kSimulatedLeaders[0],
                         simulation::BattleCreationService::kSimulatedLeaders[1],
                         simulation::BattleCreationService::kSimulatedHealer,
                         simulation::BattleCreationService::kSimulatedThird}) {
    const gameconfig::HeroTemplate* hero = c.heroes.Find(id);
    // Being in the collection is not enough: the simulated players stand in for people, so their
    // heroes must be player heroes.
    d.Check(hero != nullptr && hero->isPlayerHero, std::string("simulated deck hero ") + id);
  }
  for (const ModeLevel& m : ModeLevels()) d.In(c.mapLevels, "mode " + m.mode, m.levelId);

  EXPECT_EQ(d.missing, std::vector<std::string>{});
}

// A world-map node's levels grow harder from its own level through its easy,
// hard and hell ones: each boss at least as strong as the one before, and
// stronger from one difficulty to the next.
TEST(BuiltInContentReferences, BossLaddersGrowInStrength) {
  // Faults are collected as text and compared at the end. For each node the walk goes through its
  // four tiers in order and remembers the last boss and the highest health of the last tier that
  // had one.
  const GameConfig c = BuildGameConfig();
  std::vector<std::string> wrong;
  int32_t ladders = 0;
  for (const auto& [id, node] : c.worldNodes) {
    // A node with nothing but its own level has no ladder to compare.
    if (node.easyMapLevels.empty() && node.hardMapLevels.empty() && node.hellMapLevels.empty()) {
      continue;
    }
    ++ladders;
    // A single-player node mixes plain levels with its bosses: the ladder
    // is the bosses.
    const bool ownLevel = node.mapLevelTemplateId.has_value();
    // Empty tiers keep their place, because the index has a meaning below: 0 is the node's own
    // level, 1 easy, 2 hard and 3 hell.
    std::vector<std::vector<std::string>> tiers = {
        ownLevel ? std::vector<std::string>{*node.mapLevelTemplateId} : std::vector<std::string>{},
        node.easyMapLevels, node.hardMapLevels, node.hellMapLevels};
    // Carried over from one tier to the next and not reset, so the first hard boss is also
    // compared with the last easy one.
    std::optional<std::pair<int32_t, int32_t>> previous;  // health, attack
    std::optional<int32_t> previousTierTop;
    for (size_t tier = 0; tier < tiers.size(); ++tier) {
      std::optional<int32_t> tierTop;
      for (const std::string& levelId : tiers[tier]) {
        const gameconfig::MapLevelTemplate* level = c.GetMapLevelById(levelId);
        // Only nodes without a level of their own may mix in plain levels. An unknown level is not
        // skipped here but falls through to the next test, which reports it.
        if (!ownLevel && level != nullptr && !level->IsBossMap()) continue;
        if (level == nullptr || level->bossTrelk.empty() || level->bossTrelk[0].heroes.empty()) {
          wrong.push_back(id + ": " + levelId + " has no boss");
          continue;
        }
        // The first hero of the first boss stands for the whole level. A level skipped for want of
        // stats leaves the previous values alone, so the next one is compared with the last boss
        // that had them.
        const auto* stats =
            c.npcLevels.Find(level->bossTrelk[0].heroes[0].npcHeroLevelTemplateId.value_or(""));
        if (stats == nullptr) {
          wrong.push_back(id + ": " + levelId + " boss without stats");
          continue;
        }
        const std::pair<int32_t, int32_t> now{stats->health, stats->attackPower};
        // A drop in either value is enough, and equal values pass. After health 1000 and attack
        // 50, a boss with 1200 and 40 is reported, while another with 1000 and 50 is not.
        if (previous && (now.first < previous->first || now.second < previous->second)) {
          wrong.push_back(id + ": " + levelId + " weaker than the level before");
        }
        // Only the node's own level and its easy ones share a difficulty.
        if (tier >= 2 && previousTierTop && now.first <= *previousTierTop) {
          // Health alone decides here, and it must be strictly higher. If the easy tier tops out
          // at 3000, each hard boss needs at least 3001, not just the last one.
          wrong.push_back(id + ": " + levelId + " no stronger than the difficulty below");
        }
        previous = now;
        tierTop = std::max(tierTop.value_or(now.first), now.first);
      }
      // A tier without bosses leaves the older top in place, so with no hard levels the hell
      // bosses are measured against the easy ones.
      if (tierTop) previousTierTop = tierTop;
    }
  }
  // Without this the test would pass on content in which no node has a ladder at all.
  EXPECT_GT(ladders, 0);
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The modes' lineups field heroes with spells of their own slots, a lineup
// for every player, and between them every spell a player hero can take.
TEST(BuiltInContentReferences, ModeLineupsFieldEveryPlayerSpell) {
  const GameConfig c = BuildGameConfig();
  std::vector<std::string> wrong;
  // Filled across all modes, since it is the lineups together that must cover the spells, not each
  // lineup alone.
  std::set<std::string> fielded;
  for (const ModeLevel& m : ModeLevels()) {
    const gameconfig::MapLevelTemplate* level = c.GetMapLevelById(m.levelId);
    ASSERT_NE(level, nullptr) << m.mode;
    const gameconfig::MapTemplate* map = c.MapById(level->mapId);
    ASSERT_NE(map, nullptr) << m.mode;
    if (m.lineup.size() != static_cast<size_t>(map->playerCount)) {
      wrong.push_back(m.mode + ": " + std::to_string(m.lineup.size()) + " in the lineup");
    }
    for (const HeroSpell& pick : m.lineup) {
      const gameconfig::HeroTemplate* hero = c.heroes.Find(pick.heroId);
      // An unknown hero gets an empty list, so the search fails and the pick is reported like one
      // with a foreign spell. The conditional yields a temporary, which the const reference keeps
      // alive to the end of the loop body.
      const auto& slots = hero ? hero->spellsTemplateId : std::vector<std::string>{};
      if (std::find(slots.begin(), slots.end(), pick.spellId) == slots.end()) {
        wrong.push_back(m.mode + ": " + pick.heroId + " with " + pick.spellId);
      }
      // Counted even if the pick was just reported, so that one wrong pairing does not also show
      // up as a spell in no lineup.
      fielded.insert(pick.spellId);
    }
  }
  for (const auto& [id, hero] : c.heroes) {
    // The opposite direction: from each hero's slots to the lineups. A new spell in a slot
    // therefore has to be added to some mode's lineup.
    for (const std::string& spell : hero.spellsTemplateId) {
      if (fielded.count(spell) == 0) wrong.push_back(id + "'s " + spell + " in no lineup");
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The type numbers of a family in the client's table.
std::set<int32_t> KindsOf(std::string_view family) {
  std::set<int32_t> kinds;
  for (const protobuf::PolyTypeRow& row : protobuf::TrelkPolyTypeTable()) {
    if (row.family == family) kinds.insert(row.typeNumber);
  }
  return kinds;
}

// For collections whose values are polymorphic. Each value is dereferenced, so none may be null.
template <class Collection>
std::set<int32_t> KindsIn(const Collection& collection) {
  std::set<int32_t> kinds;
  for (const auto& [id, value] : collection) kinds.insert(value->GetInheritanceType());
  return kinds;
}

TEST(BuiltInContentReferences, HoldsEveryKindThatActs) {
  const GameConfig c = BuildGameConfig();

  std::set<int32_t> spells = KindsIn(c.spells);
  // Automatic attacks are spell templates of the same family, so a kind found in either collection
  // counts. Numbers already present stay behind in the temporary, which does no harm.
  spells.merge(KindsIn(c.autoAttackSpells));
  std::set<int32_t> points;
  // Editor points have no collection of their own; they lie in the element lists of the maps, so
  // their kinds are gathered by hand.
  for (const auto& [id, map] : c.maps) {
    for (const auto& [kind, list] : map.elements) {
      for (const auto& p : list.editorPoints) points.insert(p.data->GetInheritanceType());
    }
  }
  struct Case {
    const char* what;
    std::set<int32_t> expected, found;
  };
  const Case cases[] = {
      {"items", KindsOf("ItemTemplate"), KindsIn(c.items)},
      {"tiles", KindsOf("TileTemplate"), KindsIn(c.tiles)},
      {"editor points", KindsOf("EditorPointData"), points},
      {"spells", KindsOf("SpellTemplate"), spells},
      {"spell stats", KindsOf("SpellStats"), KindsIn(c.spellLevels)},
  };
  for (const Case& k : cases) {
    // A family name that matches no row of the table gives an empty set, which could equal an
    // empty result and hide a misspelt name. This line rules that out.
    EXPECT_FALSE(k.expected.empty()) << k.what;
    // Equality works both ways: a registered kind with no value in the content fails, and so does
    // a value whose number the table lacks. Registering a new kind therefore means adding content
    // that uses it.
    EXPECT_EQ(k.found, k.expected) << k.what;
  }
}

// The replay browser's arrows go through every mode the Modes board offers.
TEST(ContentReferences, EveryModeOfTheBattleSlotsHasReplays) {
  const gameconfig::GameConfig c = BuildGameConfig();
  ASSERT_TRUE(c.root);
  const auto& offered = c.root->battleModeIdsWithReplays;
  // Goes from each slot through the nodes it rotates to the battle mode of each node. The list of
  // modes with replays holds names, so the enum value is turned into its name before the search.
  for (const auto& [slotId, slot] : c.battleSlots) {
    for (const std::string& nodeId : slot.rotationWorldMapNodes) {
      const gameconfig::WorldMapNode* node = c.GetWorldMapNodeById(nodeId);
      ASSERT_NE(node, nullptr) << nodeId;
      const std::string mode = common::NameOf(node->battleMode);
      EXPECT_NE(std::find(offered.begin(), offered.end(), mode), offered.end()) << slotId << " " << mode;
    }
  }
}

}  // namespace
}  // namespace trelk::content
