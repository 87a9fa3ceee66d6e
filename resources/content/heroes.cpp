// The heroes: player heroes of every class and attack type, the NPCs (minions,
// zombies, towers, bases and the four bosses), their level templates and the
// rank level-up costs.
#include <algorithm>

#include "gameconfig/hero_templates.h"
#include "gameconfig/meta_templates.h"
#include "resources/content/content.h"

namespace trelk::content {

namespace {

using gameconfig::AttackAngle;
using gameconfig::AttackType;
using gameconfig::HeroClass;
using gameconfig::HeroTemplate;

struct Stats {
  int32_t attack;  // attack power at level 1
  int32_t health;  // health at level 1
};

HeroTemplate Hero(std::string id, HeroClass heroClass, AttackType attack,
                  std::vector<std::string> spells, std::string autoAttack, int32_t cooldownTicks,
                  int64_t range, int32_t speed) {
  HeroTemplate h;
  h.id = id;
  h.isPlayerHero = true;
  h.heroClass = heroClass;
  h.attackType = attack;
  h.attackAngle = attack == AttackType::MELEE ? AttackAngle::FRONT_180 : AttackAngle::FULL_360;
  h.boundingRadius = 400;
  h.spellsTemplateId = std::move(spells);
  h.model = id;
  h.icon = "icon_" + id;
  // A healer's attack heals its own chain: no automatic attack to fire.
  if (attack != AttackType::HEAL_ALL) h.autoAttackSpellId = std::move(autoAttack);
  h.attackCooldownTicks = cooldownTicks;
  h.attackRange = range;
  h.heroSpeed = speed;
  h.rank = 1;
  return h;
}

HeroTemplate Npc(std::string id, AttackType attack, std::string spell, std::string autoAttack,
                 int32_t cooldownTicks, int64_t range, int32_t speed, int64_t radius = 400) {
  HeroTemplate h = Hero(std::move(id), HeroClass::MELEE, attack, {std::move(spell)},
                        std::move(autoAttack), cooldownTicks, range, speed);
  h.isPlayerHero = false;
  h.boundingRadius = radius;
  return h;
}

// Levels grow by a tenth of level 1 per level for attack and an eighth for health.
void AddLevels(gameconfig::GameConfig& c, bool npc, const std::string& heroId, Stats base,
               int32_t levels) {
  for (int32_t level = 1; level <= levels; ++level) {
    gameconfig::HeroLevelTemplate l;
    l.heroLevelId = gameconfig::HeroLevelIdHelper::GetLevelId(heroId, level);
    l.attackPower = base.attack + base.attack * (level - 1) / 10;
    l.health = base.health + base.health * (level - 1) / 8;
    (npc ? c.npcLevels : c.heroLevels).Add(*l.heroLevelId, l);
  }
}

}  // namespace

void AddHeroes(gameconfig::GameConfig& c) {
  struct PlayerHero {
    HeroTemplate hero;
    Stats stats;
  };
  std::vector<PlayerHero> heroes;
  // In this order the default rows (the heroes in turn, the teams in turn)
  // field a ranged and a melee hero a side.
  // The first spell of each is the one a player gets without choosing.
  heroes.push_back({Hero("ranger", HeroClass::RANGE, AttackType::RANGED,
                         {"volley", "meteors", "miasma"}, "shot", 40, 4500, 65),
                    {120, 1000}});
  heroes.push_back({Hero("sniper", HeroClass::RANGE, AttackType::RANGED,
                         {"daze", "thunder", "ambush"}, "shot", 60, 5500, 60),
                    {140, 900}});
  heroes.push_back({Hero("brawler", HeroClass::MELEE, AttackType::MELEE,
                         {"cleave", "whirl", "boulder"}, "strike", 30, 1200, 70),
                    {160, 1500}});
  heroes.push_back({Hero("bulwark", HeroClass::TANK, AttackType::MELEE,
                         {"hailstorm", "aegis", "mire"}, "strike", 40, 1000, 55),
                    {110, 2400}});
  heroes.push_back({Hero("mender", HeroClass::SUPPORT, AttackType::HEAL_ALL,
                         {"rally", "leech", "frenzy", "daze"}, "", 45, 3500, 65),
                    {60, 1100}});
  heroes.push_back({Hero("spotter", HeroClass::RANGE, AttackType::RANGED,
                         {"volley", "bombard", "twin", "sprint"}, "mortar", 35, 4000, 70),
                    {100, 950}});
  // The fixed deck of the simulated players that fill spawn points no
  // participant takes: a leader of the first two, the healer, the knight.
  // They fill the lobbies of the lowest league, where a new player meets
  // them with his level-1 heroes: each is weaker than the player heroes of
  // its kind (less reach, slower shots, less health), so that he can win.
  heroes.push_back({Hero("bunny", HeroClass::RANGE, AttackType::RANGED, {"twin", "volley"},
                         "shot", 60, 3800, 58),
                    {70, 750}});
  heroes.push_back({Hero("archer", HeroClass::RANGE, AttackType::RANGED, {"volley", "ambush"},
                         "shot", 65, 4000, 55),
                    {80, 700}});
  heroes.push_back({Hero("healer", HeroClass::SUPPORT, AttackType::HEAL_ALL, {"rally", "leech"},
                         "", 60, 3000, 58),
                    {40, 800}});
  heroes.push_back({Hero("knight", HeroClass::MELEE, AttackType::MELEE, {"cleave", "aegis"},
                         "strike", 45, 1000, 58),
                    {95, 1200}});
  for (PlayerHero& h : heroes) {
    if (h.hero.attackType == AttackType::RANGED) h.hero.projectileTemplateId = "arrow";
    if (h.hero.attackType == AttackType::HEAL_ALL) h.hero.projectileTemplateId = "bolt";
    const std::string id = *h.hero.id;
    AddLevels(c, false, id, h.stats, 5);
    // The hero's pieces: the kind's name followed by the hero's id, as the
    // rewards and the level-up prices name them.
    const std::string piecesId = "HeroPiece" + id;
    gameconfig::CurrencyTemplate pieces;
    pieces.id = piecesId;
    pieces.currencyType = gameconfig::CurrencyType::HeroPiece;
    pieces.name = piecesId;
    pieces.spritesheetName = "HeroIcons";
    pieces.icon = h.hero.icon;
    pieces.bindToTemplateId = id;
    c.currencies.Add(piecesId, std::move(pieces));
    // Every hero but the starting ranger and the brawler has a skin: the
    // hero in the colours of its champions, its frames under its own name.
    if (id != "ranger" && id != "brawler") {
      const std::string skinId = id + "-champion";
      gameconfig::SkinTemplate skin;
      skin.id = skinId;
      skin.iconName = skinId;
      skin.piecesRequired = 30;
      skin.rarity = game::model::CurrencyRarity::Rare;
      h.hero.skinIds.push_back(skinId);
      c.skins.Add(skinId, std::move(skin));
    }
    c.heroes.Add(id, std::move(h.hero));
  }

  struct NpcHero {
    HeroTemplate hero;
    Stats stats;
  };
  std::vector<NpcHero> npcs;
  npcs.push_back({Npc("grub", AttackType::MELEE, "cleave", "strike", 40, 1000, 50), {50, 500}});
  npcs.push_back({Npc("zombie", AttackType::MELEE, "cleave", "strike", 45, 1000, 45), {70, 700}});
  npcs.push_back({Npc("tower", AttackType::RANGED, "daze", "shot", 50, 5000, 0, 700), {120, 2000}});
  npcs.push_back({Npc("base", AttackType::RANGED, "daze", "fan", 60, 5000, 0, 900), {150, 2500}});
  // The first battle's boss: it stands, and falls to a few spells.
  npcs.push_back(
      {Npc("grubking", AttackType::MELEE, "cleave", "strike", 50, 1000, 0, 600), {40, 900}});
  // The bosses, from the easiest of the lair's ladder up.
  npcs.push_back(
      {Npc("mossjaw", AttackType::MELEE, "hailstorm", "strike", 35, 1400, 45, 600), {50, 5000}});
  npcs.push_back(
      {Npc("shadepaw", AttackType::MELEE, "cleave", "strike", 25, 1200, 75, 500), {55, 6000}});
  npcs.push_back(
      {Npc("thornbow", AttackType::RANGED, "volley", "fan", 40, 5000, 50, 500), {58, 6500}});
  npcs.push_back(
      {Npc("stormhorn", AttackType::RANGED, "daze", "mortar", 45, 4000, 55, 600), {70, 8000}});
  for (NpcHero& n : npcs) {
    if (n.hero.attackType == AttackType::RANGED) n.hero.projectileTemplateId = "bolt";
    const std::string id = *n.hero.id;
    AddLevels(c, true, id, n.stats, 3);
    c.npcs.Add(id, std::move(n.hero));
  }

  // A hero is unlocked by its pieces alone: two chest draws of them.
  gameconfig::RankLevelUpMatrix unlock;
  unlock.rankLevel = "1-1";
  unlock.cost = 0;
  unlock.piecesRequired = 20;
  unlock.xpReward = 0;
  c.heroRankLevelUpMatrix.Add(*unlock.rankLevel, unlock);
  for (int32_t level = 2; level <= 5; ++level) {
    gameconfig::RankLevelUpMatrix hero;
    hero.rankLevel = "1-" + std::to_string(level);
    hero.cost = 50 * (level - 1) * level;
    hero.piecesRequired = 10 * (level - 1);
    hero.xpReward = 10 * level;
    c.heroRankLevelUpMatrix.Add(*hero.rankLevel, hero);
    gameconfig::RankLevelUpMatrix spell = hero;
    spell.cost = hero.cost / 2;
    c.spellLevelUpMatrix.Add(*spell.rankLevel, spell);
  }
}

}  // namespace trelk::content
