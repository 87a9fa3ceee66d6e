// Items, tiles, projectiles and obstacles: one template of every item and
// tile kind, the projectiles the heroes and spells fire, and the obstacles
// the maps place.
#include "gameconfig/progression_templates.h"
#include "items/item_kinds.h"
#include "items/tile_kinds.h"
#include "resources/content/content.h"

namespace trelk::content {

namespace {

namespace it = gameconfig::items;
namespace tl = gameconfig::tiles;

// The asset names are derived from the id: "shield" gives the view "item_shield" and the clip
// "pick_shield", so a new id needs assets of those names. A `disappearAfterTicks` of 0 marks an
// item that stays until it is picked up.
template <class T>
T Item(std::string id, int32_t radius, int32_t disappearAfterTicks) {
  T t;
  t.id = id;
  t.collisionRadius = radius;
  t.itemViewAsset = "item_" + id;
  t.disappearAfterTicks = disappearAfterTicks;
  t.eatItemVFX = "vfx_pick";
  t.audioClipName = "pick_" + id;
  return t;
}

// As with items, the id yields the asset names: "poison" gives "tile_poison" and "vfx_poison". The
// interval is in ticks.
template <class T>
T Tile(std::string id, int32_t intervalTicks) {
  T t;
  t.id = id;
  t.tickIntervalInTicks = intervalTicks;
  t.tileViewAsset = "tile_" + id;
  t.activateVFX = "vfx_" + id;
  return t;
}

// One `size` serves as both width and height, so the collision box is square. Things that stay in
// place, the meteor and the target marker, pass 0 for speed and travel.
gameconfig::ProjectileTemplate Projectile(std::string id, int32_t speed, int32_t size,
                                          int32_t travel) {
  gameconfig::ProjectileTemplate p;
  p.id = id;
  p.speed = speed;
  p.collisionWidth = size;
  p.collisionHeight = size;
  p.viewName = "projectile_" + id;
  p.travelDistance = travel;
  p.projectileScaleFactor = 100;
  return p;
}

void AddItemKinds(gameconfig::GameConfig& c) {
  // 60 * 62 = 3720 ticks, which is 59.5 seconds.
  const int32_t minute = 60 * kTicksPerSecond;
  auto freeze = Item<it::FreezeTemplateItem>("frostorb", 400, minute);
  freeze.unfreezeTick = 2 * kTicksPerSecond;
  auto hourglass = Item<it::SpellCoolDownReduceItem>("hourglass", 400, minute);
  hourglass.boostPercentage = 50;
  auto keg = Item<it::BombermanBombItemTemplate>("powderkeg", 400, minute);
  // Mind the units: this delay is in ticks (124, about two seconds), while the effect and shake
  // durations below are in milliseconds.
  keg.explodeDelayTicks = 2 * kTicksPerSecond;
  keg.explosionLength = 4000;
  keg.explosionWidth = 1000;
  keg.explosionVFX = "vfx_blast";
  keg.explosionVFXDurationMS = 500;
  keg.canDestroyObstacles = true;
  keg.defaultHpDamageRatio = 30;
  keg.audioPlayerAsset = "blast";
  keg.explosionShakeDurationMS = 200;
  auto heart = Item<it::HealingItem>("heartfruit", 400, minute);
  heart.amountPercentage = 30;
  // The essence of the essence hunt: the loot the rules drop and count.
  auto essence = Item<it::CoinLootItem>("coinLootItem", 450, 0);
  essence.amount = 1;
  auto shield = Item<it::ShieldItem>("shield", 400, minute);
  shield.durationTicks = 3 * kTicksPerSecond;
  auto box = Item<it::MysteryBoxItem>("mysterybox", 450, minute);
  // Both lists hold keys of the items added below. Neither names the box itself, so a box does not
  // lead to another box.
  box.itemIds = {"heartfruit", "hourglass", "shield"};
  box.badItemIds = {"frostorb", "powderkeg"};
  box.numOfItems = 1;
  // 30 * 62 = 1860 ticks, half the time the other vanishing items lie there.
  auto coin = Item<it::BattleCoinItem>("battlecoin", 350, 30 * kTicksPerSecond);
  coin.amount = 1;
  // The tutorial's markers: picked up by driving over them, they stay until then.
  auto waymark = Item<it::BattleCoinItem>("waymark", 500, 0);
  // The waymark shares the battle coin's kind, so its amount has to be 0 for it to be worth
  // nothing.
  waymark.amount = 0;
  // Each key repeats the id given to Item above; the two must stay the same, because other content
  // names items by this text.
  c.items.Add("frostorb", freeze);
  c.items.Add("hourglass", hourglass);
  c.items.Add("powderkeg", keg);
  c.items.Add("heartfruit", heart);
  c.items.Add("coinLootItem", essence);
  c.items.Add("shield", shield);
  c.items.Add("mysterybox", box);
  c.items.Add("battlecoin", coin);
  c.items.Add("waymark", waymark);
}

void AddTileKinds(gameconfig::GameConfig& c) {
  // 62 / 2 = 31 ticks, about half a second. At 8 percent an interval that makes 16 percent in the
  // 62 ticks in which the spring gives 6.
  auto poison = Tile<tl::PoisonTileTemplate>("poison", kTicksPerSecond / 2);
  poison.damagePercent = 8;
  auto spring = Tile<tl::HealingTileTemplate>("spring", kTicksPerSecond);
  spring.healAmountPercentage = 6;
  auto well = Tile<tl::EssenceWellTileTemplate>("essencewell", 3 * kTicksPerSecond);
  well.essenceDropRadius = 2500;
  // Has to match the id of the essence item in AddItemKinds, the loot the hunt counts.
  well.itemTemplateId = "coinLootItem";
  auto rod = Tile<tl::LightningTileTemplate>("stormrod", 4 * kTicksPerSecond);
  rod.damage = 15;
  rod.spellVFX = "vfx_lightning";
  rod.enabledOnStart = true;
  // Tall grass has no recurring effect to time, hence the interval of 0.
  auto grass = Tile<tl::InvisibleTileTemplate>("tallgrass", 0);
  grass.sideShadow = true;
  c.tiles.Add("poison", poison);
  c.tiles.Add("spring", spring);
  c.tiles.Add("essencewell", well);
  c.tiles.Add("stormrod", rod);
  c.tiles.Add("tallgrass", grass);
}

void AddProjectiles(gameconfig::GameConfig& c) {
  // The travel of 6000 exceeds the longest attack range among the heroes given the arrow, the
  // sniper's 5500; a shorter travel could leave a shot ending before its target. The bolt's 5500
  // likewise exceeds the 5000 of the tower and the base.
  c.projectiles.Add("arrow", Projectile("arrow", 220, 300, 6000));
  c.projectiles.Add("bolt", Projectile("bolt", 180, 350, 5500));
  auto swing = Projectile("swing", 160, 400, 1800);
  swing.continueAfterCollision = true;
  // The swing goes on after a hit, with a cooldown of 10 ticks, or 160 ms, between collisions.
  swing.continueCollisionCooldownTicks = 10;
  c.projectiles.Add("swing", swing);
  c.projectiles.Add("hail", Projectile("hail", 200, 300, 6500));
  c.projectiles.Add("dazebolt", Projectile("dazebolt", 150, 400, 6500));
  auto shell = Projectile("shell", 120, 600, 8000);
  shell.projectileType = gameconfig::ProjectileType::AREA;
  // The damage radius is separate from the collision size: the shell collides as a box of 600 but
  // does damage within 1200.
  shell.damageRadius = 1200;
  shell.explosionEffect = "vfx_shell";
  c.projectiles.Add("shell", shell);
  // The meteors of the missile rain: the rules read the damage radius.
  auto meteor = Projectile("meteor", 0, 800, 0);
  meteor.projectileType = gameconfig::ProjectileType::AREA;
  meteor.damageRadius = 1400;
  meteor.canDestroyObstacle = true;
  meteor.explosionEffect = "vfx_meteor";
  c.projectiles.Add("meteor", meteor);
  // The poison clouds drift slowly through whom they touch.
  auto cloud = Projectile("miasma", 90, 700, 4500);
  cloud.continueAfterCollision = true;
  // Twice the swing's cooldown: 20 ticks, or 320 ms.
  cloud.continueCollisionCooldownTicks = 20;
  c.projectiles.Add("miasma", cloud);
  c.projectiles.Add("knife", Projectile("knife", 260, 250, 5500));
  // The marker a destination spell leaves where its shells land.
  auto target = Projectile("projectileTarget", 0, 800, 0);
  target.projectileType = gameconfig::ProjectileType::EFFECT;
  target.ignoreDirection = true;
  c.projectiles.Add("projectileTarget", target);
}

void AddObstacles(gameconfig::GameConfig& c) {
  // The rock sets only its names and keeps the template's defaults for the rest.
  gameconfig::ObstacleTemplate rock;
  rock.id = "rock";
  rock.viewName = "obstacle_rock";
  gameconfig::ObstacleTemplate crate;
  crate.id = "crate";
  crate.viewName = "obstacle_crate";
  crate.isDestroyable = true;
  crate.respawnTicks = 30 * kTicksPerSecond;
  // Copies the crate as set up so far, so a field added to the crate above also reaches the barrel
  // and the fence. The id and the view must be replaced in each copy, or it would pass for a
  // crate.
  gameconfig::ObstacleTemplate barrel = crate;
  barrel.id = "barrel";
  barrel.viewName = "obstacle_barrel";
  barrel.respawnTicks = 0;
  // The tower tutorial's rows: no attack breaks them, the stages remove them.
  gameconfig::ObstacleTemplate fence = crate;
  fence.id = "fence";
  fence.viewName = "obstacle_fence";
  // Both values undo what the copy brought along from the crate, which is destroyable and has a
  // respawn time of 1860 ticks.
  fence.isDestroyable = false;
  fence.respawnTicks = 0;
  c.obstacles.Add("rock", rock);
  c.obstacles.Add("fence", fence);
  c.obstacles.Add("crate", crate);
  c.obstacles.Add("barrel", barrel);
}

}  // namespace

// The four calls fill separate collections, tied only by id text, such as the well's
// "coinLootItem".
void AddItems(gameconfig::GameConfig& c) {
  AddItemKinds(c);
  AddTileKinds(c);
  AddProjectiles(c);
  AddObstacles(c);
}

}  // namespace trelk::content
