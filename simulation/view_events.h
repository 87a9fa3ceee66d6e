// What the simulation tells the battle presentation: plain value records,
// queued in the order the rules make them. The simulation only creates and
// queues them; nothing in a record points into the battle state, so a record
// stays valid after a rollback replaces the state (views look objects up by
// id).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/common/long_position.h"
#include "model/direction.h"
#include "model/families.h"

namespace trelk::simulation {

using common::LongPosition;
using model::Direction;

// Defines the records as small polymorphic objects under one base and the queue that owns them. A
// producer builds a record in place with Enqueue; a reader inspects it by index with At or As, or
// takes ownership of the oldest with Dequeue. A record's concrete type is its only tag, so readers
// tell kinds apart with dynamic_cast and a new kind needs no registration. The base has
// class-level operator new and delete, so the records created through make_unique get their memory
// from the event block pool. Its constructors are protected, so a bare base object cannot be made
// by outside code.
class ActionEvent {
 public:
  // Must stay virtual. Queues delete through ActionEvent pointers, and this is what runs the
  // derived destructor that releases strings, tiles and chained events. It also gives the type the
  // run-time information that As and CountOf rely on.
  virtual ~ActionEvent() = default;
  // A battle makes and drops events by the hundred thousand, mostly of a few
  // small sizes: each thread keeps the blocks of dropped ones for the next.
  static void* operator new(std::size_t size);
  // The size is that of the complete derived object, which the virtual destructor supplies even
  // when the delete goes through a base pointer. It therefore equals the size operator new was
  // given, and Allocate and Free see the same number for a block.
  static void operator delete(void* block, std::size_t size);

 protected:
  ActionEvent() = default;
  // Protected so that a derived record can be copied whole, while outside code cannot slice one
  // down to its base.
  ActionEvent(const ActionEvent&) = default;
  // Protected for the same reason: assigning through two base references would compile otherwise
  // and copy none of the derived fields.
  ActionEvent& operator=(const ActionEvent&) = default;
};

// ---------------------------------------------------------------- battle flow
struct BattleEndEvent final : ActionEvent {
  explicit BattleEndEvent(int32_t tickAtEnd_) : tickAtEnd(tickAtEnd_) {}
  int32_t tickAtEnd;
};
// Has no fields; the kind alone is the message, and a reader finds it with As or CountOf like any
// other.
struct BattleCountDownEvent final : ActionEvent {};
struct ResyncViewEvent final : ActionEvent {};
struct FollowTargetEvent final : ActionEvent {
  // Leaves the three timing fields empty, which a reader can tell apart from times that were given
  // as 0.
  FollowTargetEvent(int32_t trelkId_, int32_t itemId_) : trelkId(trelkId_), itemId(itemId_) {}
  // With the camera's move and zoom times (the tutorial's camera moves).
  FollowTargetEvent(int32_t trelkId_, int32_t itemId_, int32_t moveTimeMs_, int32_t zoomTimeMs_,
                    int32_t minimumSpeed_)
      : trelkId(trelkId_),
        itemId(itemId_),
        moveTimeMs(moveTimeMs_),
        zoomTimeMs(zoomTimeMs_),
        minimumSpeed(minimumSpeed_) {}
  int32_t trelkId;
  int32_t itemId;
  // The constructors fill this and the two fields below together or not at all. Test before
  // reading: an empty optional means the event gave no value, not zero.
  std::optional<int32_t> moveTimeMs;
  std::optional<int32_t> zoomTimeMs;
  std::optional<int32_t> minimumSpeed;
};
// One kind covers both changes, with the flag telling which, so a reader must look at ready and
// not just at the kind.
struct TrelkDashReadyEvent final : ActionEvent {
  TrelkDashReadyEvent(int32_t trelkId_, bool ready_) : trelkId(trelkId_), ready(ready_) {}
  int32_t trelkId;
  bool ready;
};
struct ShowOrHideDashEffect final : ActionEvent {
  ShowOrHideDashEffect(int32_t heroId_, bool show_) : heroId(heroId_), show(show_) {}
  int32_t heroId;
  bool show;
};

// ---------------------------------------------------------------- heroes and towers
struct HeroDeathEvent final : ActionEvent {
  // Four int32_t parameters stand in a row, so swapped ids compile without complaint. Keep call
  // sites in this order: hero, source chain, then the two mapped player ids.
  HeroDeathEvent(int32_t heroId_, int32_t fromTrelkId_, int32_t mappedPlayerId_,
                 int32_t lastAttackedFromMappedPlayerId_, bool needDieVFX_)
      : heroId(heroId_),
        fromTrelkId(fromTrelkId_),
        mappedPlayerId(mappedPlayerId_),
        lastAttackedFromMappedPlayerId(lastAttackedFromMappedPlayerId_),
        needDieVFX(needDieVFX_) {}
  int32_t heroId;
  int32_t fromTrelkId;
  int32_t mappedPlayerId;
  int32_t lastAttackedFromMappedPlayerId;
  bool needDieVFX;
};
struct TowerDestroyedEvent final : ActionEvent {
  explicit TowerDestroyedEvent(int32_t towerId_) : towerId(towerId_) {}
  int32_t towerId;
};
// Carries the amount of this one hit, not the health that remains, so dropping or merging these
// events loses information that the record cannot give back.
struct DamageHeroesEvent final : ActionEvent {
  DamageHeroesEvent(int32_t heroId_, int32_t damage_, bool isPowerfulDamage_)
      : heroId(heroId_), damage(damage_), isPowerfulDamage(isPowerfulDamage_) {}
  int32_t heroId;
  int32_t damage;
  bool isPowerfulDamage;
};
struct HeroHealEvent final : ActionEvent {
  // The healer comes before the target and both are int32_t, so the compiler does not notice a
  // swap.
  HeroHealEvent(int32_t healerId_, int32_t targetHeroId_, int32_t healthPoints_,
                bool spawnHealEffect_)
      : healerId(healerId_),
        targetHeroId(targetHeroId_),
        healthPoints(healthPoints_),
        spawnHealEffect(spawnHealEffect_) {}
  int32_t healerId;
  int32_t targetHeroId;
  int32_t healthPoints;
  bool spawnHealEffect;
};
struct HeroAttackEvent final : ActionEvent {
  // Strings are taken by value and moved into the fields: a caller passing a temporary pays for no
  // copy, one passing a named string pays for one. The same pattern is used for the strings of the
  // other events.
  HeroAttackEvent(int32_t heroId_, std::optional<std::string> heroTemplateId_, bool heroInvisible_,
                  int32_t nextEventDelayMs_, std::optional<std::string> spellTemplateId_)
      : heroId(heroId_),
        heroTemplateId(std::move(heroTemplateId_)),
        heroInvisible(heroInvisible_),
        nextEventDelayMs(nextEventDelayMs_),
        spellTemplateId(std::move(spellTemplateId_)) {}
  int32_t heroId;
  // Optional keeps "no template" apart from an empty string; check has_value before using the
  // text.
  std::optional<std::string> heroTemplateId;
  bool heroInvisible;
  int32_t nextEventDelayMs;
  // The simulation never chains a follow-up event.
  std::optional<std::string> spellTemplateId;
};
struct TriggerHeroShieldEvent final : ActionEvent {
  TriggerHeroShieldEvent(int32_t heroId_, bool triggerShield_)
      : heroId(heroId_), triggerShield(triggerShield_) {}
  int32_t heroId;
  bool triggerShield;
};
// The attack-rate boost's cool-down animation on a hero, and its end.
struct HeroPlayCoolDownAnimaitonEvent final : ActionEvent {
  explicit HeroPlayCoolDownAnimaitonEvent(int32_t heroId_) : heroId(heroId_) {}
  int32_t heroId;
};
// The end is a kind of its own rather than a flag on the start event, so a reader handling one has
// to test for the other separately.
struct HeroStopCoolDownAnimaitonEvent final : ActionEvent {
  explicit HeroStopCoolDownAnimaitonEvent(int32_t heroId_) : heroId(heroId_) {}
  int32_t heroId;
};

// ---------------------------------------------------------------- chains
struct NewHeroAddedEvent final : ActionEvent {
  NewHeroAddedEvent(int32_t heroId_, int32_t trelkId_, int32_t noCollisionMs_,
                    std::optional<LongPosition> creationPosition_)
      : heroId(heroId_),
        trelkId(trelkId_),
        noCollisionMs(noCollisionMs_),
        creationPosition(std::move(creationPosition_)) {}
  int32_t heroId;
  int32_t trelkId;
  int32_t noCollisionMs;
  // May be empty, in which case the record itself gives no place for the new hero; it must be
  // tested before it is dereferenced.
  std::optional<LongPosition> creationPosition;
};
struct OnTrelkKilledEvent final : ActionEvent {
  OnTrelkKilledEvent(int32_t tick_, int32_t mappedPlayerId_, int32_t trelkId_,
                     int32_t killerMappedPlayerId_)
      : tick(tick_),
        mappedPlayerId(mappedPlayerId_),
        trelkId(trelkId_),
        killerMappedPlayerId(killerMappedPlayerId_) {}
  // Stored here because neither the base class nor the queue stamps events with a tick; a kind
  // that needs the time has to carry it.
  int32_t tick;
  int32_t mappedPlayerId;
  int32_t trelkId;
  int32_t killerMappedPlayerId;
};
// Names the chain's player and not a trelk id, so a handler cannot treat this field like the
// trelkId of the neighbouring events.
struct RespawnTrelkEvent final : ActionEvent {
  explicit RespawnTrelkEvent(int32_t mappedPlayerId_) : mappedPlayerId(mappedPlayerId_) {}
  int32_t mappedPlayerId;
};
struct PowerUpTrelkEvent final : ActionEvent {
  explicit PowerUpTrelkEvent(int32_t trelkId_) : trelkId(trelkId_) {}
  int32_t trelkId;
};
struct ChangeHero3DViewFacingEvent final : ActionEvent {
  ChangeHero3DViewFacingEvent(int32_t heroId_, Direction direction_, int32_t noChangeInTicks_)
      : heroId(heroId_), direction(direction_), noChangeInTicks(noChangeInTicks_) {}
  int32_t heroId;
  Direction direction;
  // Counted in ticks, whereas the freeze and no-collision times in this section are in
  // milliseconds; convert before comparing them.
  int32_t noChangeInTicks;
};
// Has no duration, so a view cannot work out the end from this record and has to wait for
// UnDizzyTrelkEvent.
struct DizzyTrelkEvent final : ActionEvent {
  explicit DizzyTrelkEvent(int32_t trelkId_) : trelkId(trelkId_) {}
  int32_t trelkId;
};
struct UnDizzyTrelkEvent final : ActionEvent {
  explicit UnDizzyTrelkEvent(int32_t trelkId_) : trelkId(trelkId_) {}
  int32_t trelkId;
};
// Gives the length of the freeze up front, yet the thaw also has its own kind, UnfreezeTrelkEvent,
// which alone says whether the chain moves on.
struct FreezeTrelkEvent final : ActionEvent {
  FreezeTrelkEvent(int32_t trelkId_, int32_t freezeTimeMs_)
      : trelkId(trelkId_), freezeTimeMs(freezeTimeMs_) {}
  int32_t trelkId;
  int32_t freezeTimeMs;
};
struct UnfreezeTrelkEvent final : ActionEvent {
  UnfreezeTrelkEvent(int32_t trelkId_, bool resumeMoving_)
      : trelkId(trelkId_), resumeMoving(resumeMoving_) {}
  int32_t trelkId;
  bool resumeMoving;
};
// The values are written out and the underlying type is fixed, so a cast to int32_t gives 0, 1 or
// 2, rising with transparency. Adding a level in the middle would renumber the ones after it.
enum class TransparencyLevel : int32_t { NotTransparent = 0, SemiTransparent = 1, FullTransparent = 2 };
// The chain's hero views start (true) or stop their moving animation.
struct TriggerTrelkMovementEvent final : ActionEvent {
  TriggerTrelkMovementEvent(int32_t trelkId_, bool moving_) : trelkId(trelkId_), moving(moving_) {}
  int32_t trelkId;
  bool moving;
};
struct TrelkTransparencyEvent final : ActionEvent {
  TrelkTransparencyEvent(int32_t trelkId_, TransparencyLevel level_)
      : trelkId(trelkId_), level(level_) {}
  int32_t trelkId;
  TransparencyLevel level;
};

// ---------------------------------------------------------------- towers, obstacles, tiles
struct FreezeTowerEvent final : ActionEvent {
  FreezeTowerEvent(int32_t towerId_, int32_t freezeTimeMs_, bool freezing_)
      : towerId(towerId_), freezeTimeMs(freezeTimeMs_), freezing(freezing_) {}
  int32_t towerId;
  int32_t freezeTimeMs;
  bool freezing;
};
struct ShakeObstacleEvent final : ActionEvent {
  explicit ShakeObstacleEvent(int32_t obstacleId_) : obstacleId(obstacleId_) {}
  int32_t obstacleId;
};
struct ShakeTileEvent final : ActionEvent {
  explicit ShakeTileEvent(int32_t tileId_) : tileId(tileId_) {}
  int32_t tileId;
};
// Carries only the id, unlike RespawnTileEvent, so whatever else a view needs about the obstacle
// has to be looked up.
struct RespawnObstacleEvent final : ActionEvent {
  explicit RespawnObstacleEvent(int32_t obstacleId_) : obstacleId(obstacleId_) {}
  int32_t obstacleId;
};
struct DestroyObstacleEvent final : ActionEvent {
  explicit DestroyObstacleEvent(int32_t obstacleId_) : obstacleId(obstacleId_) {}
  int32_t obstacleId;
};
// Holds its own copy of the tile as it was when it came back.
struct RespawnTileEvent final : ActionEvent {
  // Takes the tile by value and moves it in, so the record owns what it is given and the move
  // saves a second copy.
  explicit RespawnTileEvent(protobuf::Poly<model::tiles::TileTO> tile_) : tile(std::move(tile_)) {}
  protobuf::Poly<model::tiles::TileTO> tile;
};
struct DestroyTileEvent final : ActionEvent {
  explicit DestroyTileEvent(int32_t tileId_) : tileId(tileId_) {}
  int32_t tileId;
};

// ---------------------------------------------------------------- items and tiles
// Events holding an item or a tile hold their own copy, as it was when queued.
struct ItemActivatedEvent final : ActionEvent {
  explicit ItemActivatedEvent(protobuf::Poly<model::items::ItemTO> item_) : item(std::move(item_)) {}
  protobuf::Poly<model::items::ItemTO> item;
};
struct RemoveItemEvent final : ActionEvent {
  RemoveItemEvent(int32_t itemId_, int32_t mappedPlayerIdWhoPickedItem_)
      : itemId(itemId_), mappedPlayerIdWhoPickedItem(mappedPlayerIdWhoPickedItem_) {}
  int32_t itemId;
  int32_t mappedPlayerIdWhoPickedItem;
};
// Brings place, size, effect, sound and shake time along and has no item id, so the explosion can
// be shown without finding the bomb item again.
struct BombermanBombItemExplosionEvent final : ActionEvent {
  BombermanBombItemExplosionEvent(int32_t ownerMappedPlayerId_, LongPosition position_,
                                  int32_t explosionLength_, int32_t explosionWidth_,
                                  std::optional<std::string> explosionVFX_,
                                  int32_t explosionVFXDurationMS_,
                                  std::optional<std::string> audioPlayerAsset_,
                                  int32_t explosionShakeDurationMS_)
      : ownerMappedPlayerId(ownerMappedPlayerId_),
        position(position_),
        explosionLength(explosionLength_),
        explosionWidth(explosionWidth_),
        explosionVFX(std::move(explosionVFX_)),
        explosionVFXDurationMS(explosionVFXDurationMS_),
        audioPlayerAsset(std::move(audioPlayerAsset_)),
        explosionShakeDurationMS(explosionShakeDurationMS_) {}
  int32_t ownerMappedPlayerId;
  LongPosition position;
  int32_t explosionLength;
  int32_t explosionWidth;
  std::optional<std::string> explosionVFX;
  int32_t explosionVFXDurationMS;
  std::optional<std::string> audioPlayerAsset;
  int32_t explosionShakeDurationMS;
};
// Has the same payload as UpdateTileEvent and RespawnTileEvent; only the type tells them apart.
// They are unrelated final classes, so As<NewTileEvent> returns null for the other two.
struct NewTileEvent final : ActionEvent {
  explicit NewTileEvent(protobuf::Poly<model::tiles::TileTO> tile_) : tile(std::move(tile_)) {}
  protobuf::Poly<model::tiles::TileTO> tile;
};
// Holds the whole tile, not a difference. Two updates of one tile in the same queue each keep
// their own state, and showing them in order ends on the later one.
struct UpdateTileEvent final : ActionEvent {
  explicit UpdateTileEvent(protobuf::Poly<model::tiles::TileTO> tile_) : tile(std::move(tile_)) {}
  protobuf::Poly<model::tiles::TileTO> tile;
};
struct ChangeInvisibleTileAlphaEvent final : ActionEvent {
  ChangeInvisibleTileAlphaEvent(int32_t tileId_, float alpha_) : tileId(tileId_), alpha(alpha_) {}
  int32_t tileId;
  // Stored as passed, with no clamping or range check here.
  float alpha;
};
struct HeroInvisibilityEvent final : ActionEvent {
  HeroInvisibilityEvent(int32_t heroId_, bool isInvisible_) : heroId(heroId_), isInvisible(isInvisible_) {}
  int32_t heroId;
  bool isInvisible;
};

// ---------------------------------------------------------------- projectiles and effects
struct RemoveProjectileEvent final : ActionEvent {
  RemoveProjectileEvent(int32_t ownerMappedPlayerId_, int32_t projectileId_,
                        std::optional<std::string> explosionPrefab_, int32_t damageRadius_,
                        int32_t explosionShakeDurationMS_,
                        std::optional<LongPosition> endPosition_ = std::nullopt)
      : ownerMappedPlayerId(ownerMappedPlayerId_),
        projectileId(projectileId_),
        explosionPrefab(std::move(explosionPrefab_)),
        damageRadius(damageRadius_),
        explosionShakeDurationMS(explosionShakeDurationMS_),
        endPosition(std::move(endPosition_)) {}
  int32_t ownerMappedPlayerId;
  int32_t projectileId;
  std::optional<std::string> explosionPrefab;
  int32_t damageRadius;
  int32_t explosionShakeDurationMS;
  // Where it ended: it moved there in the tick that ended it, which no view
  // saw.
  std::optional<LongPosition> endPosition;
};
// followHeroId: the hero whose view the effect follows, -1 for none.
struct VFXPlayEvent final : ActionEvent {
  // Ends in three bools that are easy to swap unnoticed: rotate with target, hero invisible, play
  // on weapon.
  VFXPlayEvent(std::optional<std::string> effectName_, std::optional<LongPosition> position_,
               int32_t durationMs_, int32_t followHeroId_, bool rotateWithTarget_,
               bool heroInvisible_, bool playOnWeapon_)
      : effectName(std::move(effectName_)),
        position(std::move(position_)),
        durationMs(durationMs_),
        followHeroId(followHeroId_),
        rotateWithTarget(rotateWithTarget_),
        heroInvisible(heroInvisible_),
        playOnWeapon(playOnWeapon_) {}
  std::optional<std::string> effectName;
  std::optional<LongPosition> position;
  int32_t durationMs;
  // The "none" mark is -1 here, so 0 counts as an id. HeroCastSpellEvent does it differently,
  // where a casterTrelkId of 0 means the chain was not found; do not share one check between them.
  int32_t followHeroId;
  bool rotateWithTarget;
  bool heroInvisible;
  bool playOnWeapon;
};
// Gives both ends as hero ids and no positions, so the view has to find the two heroes to know
// where to draw.
struct PlayLightningEvent final : ActionEvent {
  PlayLightningEvent(std::optional<std::string> effectName_, int32_t fromHeroId_,
                     int32_t toHeroId_, int32_t durationMs_)
      : effectName(std::move(effectName_)),
        fromHeroId(fromHeroId_),
        toHeroId(toHeroId_),
        durationMs(durationMs_) {}
  std::optional<std::string> effectName;
  int32_t fromHeroId;
  int32_t toHeroId;
  int32_t durationMs;
};
struct TowerSoundEffectPlayEvent final : ActionEvent {
  TowerSoundEffectPlayEvent(std::string soundOptions_, int32_t heroId_, int32_t delayMs_)
      : soundOptions(std::move(soundOptions_)), heroId(heroId_), delayMs(delayMs_) {}
  std::string soundOptions;
  // The tower kind also names its source through heroId; there is no separate tower id in the
  // record.
  int32_t heroId;
  int32_t delayMs;
};
struct HeroSoundEffectPlayEvent final : ActionEvent {
  HeroSoundEffectPlayEvent(std::string soundOptions_, int32_t heroId_, int32_t delayMs_)
      : soundOptions(std::move(soundOptions_)), heroId(heroId_), delayMs(delayMs_) {}
  std::string soundOptions;
  int32_t heroId;
  int32_t delayMs;
};
struct AddSpellViewToHero final : ActionEvent {
  AddSpellViewToHero(std::optional<std::string> viewName_,
                     std::optional<std::string> spellTemplateId_, int32_t heroId_,
                     int32_t mappedPlayerId_, int64_t width_, int64_t height_, bool fadeOut_,
                     Direction direction_)
      : viewName(std::move(viewName_)),
        spellTemplateId(std::move(spellTemplateId_)),
        heroId(heroId_),
        mappedPlayerId(mappedPlayerId_),
        width(width_),
        height(height_),
        fadeOut(fadeOut_),
        direction(direction_) {}
  std::optional<std::string> viewName;
  std::optional<std::string> spellTemplateId;
  int32_t heroId;
  int32_t mappedPlayerId;
  // Width and height are 64-bit, unlike the 32-bit explosion sizes; storing them in an int32_t
  // could cut off large values.
  int64_t width;
  int64_t height;
  bool fadeOut;
  Direction direction;
};
// Repeats the hero and spell template ids of AddSpellViewToHero but not its view name, so a
// receiver has to find the view by those two.
struct RemoveSpellViewFromHero final : ActionEvent {
  RemoveSpellViewFromHero(int32_t heroId_, std::optional<std::string> spellTemplateId_)
      : heroId(heroId_), spellTemplateId(std::move(spellTemplateId_)) {}
  int32_t heroId;
  std::optional<std::string> spellTemplateId;
};

// ---------------------------------------------------------------- spells and their shots
// The caster's chain by id: 0 when it was not in the tick's lookup.
struct HeroCastSpellEvent final : ActionEvent {
  HeroCastSpellEvent(std::optional<std::string> spellTemplateId_, int32_t casterTrelkId_)
      : spellTemplateId(std::move(spellTemplateId_)), casterTrelkId(casterTrelkId_) {}
  std::optional<std::string> spellTemplateId;
  int32_t casterTrelkId;
};
// Identifies the caster by mapped player, while HeroCastSpellEvent uses the chain id; pairing a
// cast with its end needs a mapping between the two.
struct HeroEndSpellEvent final : ActionEvent {
  HeroEndSpellEvent(std::optional<std::string> spellTemplateId_, int32_t mappedPlayerId_)
      : spellTemplateId(std::move(spellTemplateId_)), mappedPlayerId(mappedPlayerId_) {}
  std::optional<std::string> spellTemplateId;
  int32_t mappedPlayerId;
};
// Refers to a projectile by id and adds only drawing flags. The three kinds that follow have no
// projectile id and describe the shot themselves, from attacker to target.
struct ShootProjectileEvent final : ActionEvent {
  ShootProjectileEvent(int32_t projectileId_, bool forceSquareScaling_, bool flip_)
      : projectileId(projectileId_), forceSquareScaling(forceSquareScaling_), flip(flip_) {}
  int32_t projectileId;
  bool forceSquareScaling;
  bool flip;
};
struct ShootAccurateProjectileEvent final : ActionEvent {
  ShootAccurateProjectileEvent(int32_t attackerId_, int32_t defenderId_, int32_t damage_,
                               int32_t attackDurationTicks_)
      : attackerId(attackerId_), defenderId(defenderId_), damage(damage_),
        attackDurationTicks(attackDurationTicks_) {}
  int32_t attackerId;
  int32_t defenderId;
  int32_t damage;
  // In ticks, while the otherwise similar ShootAccurateSpellProjectileEvent gives its timeToLiveMs
  // in milliseconds.
  int32_t attackDurationTicks;
};
struct ShootAccurateSpellProjectileEvent final : ActionEvent {
  ShootAccurateSpellProjectileEvent(int32_t attackerId_, int32_t defenderId_,
                                    std::optional<std::string> projectileTemplateId_,
                                    int32_t damage_, int32_t timeToLiveMs_)
      : attackerId(attackerId_), defenderId(defenderId_),
        projectileTemplateId(std::move(projectileTemplateId_)), damage(damage_),
        timeToLiveMs(timeToLiveMs_) {}
  int32_t attackerId;
  int32_t defenderId;
  std::optional<std::string> projectileTemplateId;
  int32_t damage;
  int32_t timeToLiveMs;
};
// Aims at a fixed point instead of a defender, so the shot's end does not depend on where a hero
// moves later.
struct ShootDestinationProjectileEvent final : ActionEvent {
  ShootDestinationProjectileEvent(int32_t attackerId_, LongPosition destination_,
                                  int32_t shootDurationTicks_,
                                  std::optional<std::string> projectileTemplateId_)
      : attackerId(attackerId_), destination(destination_),
        shootDurationTicks(shootDurationTicks_),
        projectileTemplateId(std::move(projectileTemplateId_)) {}
  int32_t attackerId;
  LongPosition destination;
  int32_t shootDurationTicks;
  std::optional<std::string> projectileTemplateId;
};

// ---------------------------------------------------------------- remote log
struct LogEventOnLoggly final : ActionEvent {
  LogEventOnLoggly(std::string logType_, std::string text_)
      : logType(std::move(logType_)), text(std::move(text_)) {}
  std::string logType;
  std::string text;
};

// ---------------------------------------------------------------- commands
struct UpdateSpellInventoryButtonEvent final : ActionEvent {
  explicit UpdateSpellInventoryButtonEvent(int32_t mappedPlayerId_)
      : mappedPlayerId(mappedPlayerId_) {}
  int32_t mappedPlayerId;
};
struct HideSpellCastAreaEvent final : ActionEvent {
  HideSpellCastAreaEvent(int32_t mappedPlayerId_, int32_t heroId_, int32_t trelkId_,
                         bool isAutoAttack_)
      : mappedPlayerId(mappedPlayerId_), heroId(heroId_), trelkId(trelkId_),
        isAutoAttack(isAutoAttack_) {}
  int32_t mappedPlayerId;
  int32_t heroId;
  int32_t trelkId;
  bool isAutoAttack;
};
// Names the hero by template and player, not by hero id, so it does not point to one particular
// hero object.
struct SpellEmotionEvent final : ActionEvent {
  SpellEmotionEvent(std::optional<std::string> heroTemplateId_,
                    std::optional<std::string> spellTemplateId_, int32_t mappedPlayerId_)
      : heroTemplateId(std::move(heroTemplateId_)),
        spellTemplateId(std::move(spellTemplateId_)),
        mappedPlayerId(mappedPlayerId_) {}
  std::optional<std::string> heroTemplateId;
  std::optional<std::string> spellTemplateId;
  int32_t mappedPlayerId;
};

// The view events of one tick (or of a rollback re-run), oldest first.
// The hero's view takes the model at the path; with a fade-in time above 0 it
// fades in over that time; then the next event, when there is one, is shown
// (at once for a delay below 1 ms).
struct SwapHeroViewModelEvent final : ActionEvent {
  SwapHeroViewModelEvent(int32_t heroId_, std::string newHeroModelName_, float scaleFactor_,
                         int32_t mappedPlayerId_, int32_t nextEventDelayMs_,
                         std::unique_ptr<ActionEvent> nextEvent_, int32_t noCollisionMs_)
      : heroId(heroId_),
        newHeroModelName(std::move(newHeroModelName_)),
        scaleFactor(scaleFactor_),
        mappedPlayerId(mappedPlayerId_),
        nextEventDelayMs(nextEventDelayMs_),
        nextEvent(std::move(nextEvent_)),
        noCollisionMs(noCollisionMs_) {}
  int32_t heroId;
  std::string newHeroModelName;
  float scaleFactor;
  int32_t mappedPlayerId;
  int32_t nextEventDelayMs;
  // Owned by this record and not part of the queue until someone queues it. With one swap event
  // holding a PowerUpTrelkEvent, Count gives 1 and CountOf<PowerUpTrelkEvent> gives 0. The
  // unique_ptr also makes this kind impossible to copy, and As yields a const pointer, so taking
  // the follow-up out requires owning the record through Dequeue.
  std::unique_ptr<ActionEvent> nextEvent;
  int32_t noCollisionMs;
};

// Blinks the hero view of the chain for the duration.
struct PlayHeroBlinkingAnimationEvent final : ActionEvent {
  PlayHeroBlinkingAnimationEvent(int32_t heroId_, int32_t trelkId_, int32_t durationMs_)
      : heroId(heroId_), trelkId(trelkId_), durationMs(durationMs_) {}
  int32_t heroId;
  int32_t trelkId;
  int32_t durationMs;
};

// First in, first out: events enter at the back and leave at the front. It is the sole owner of
// what it holds and has no locking, so threads sharing one must take turns by their own means.
class ActionEventQueue {
 public:
  // Args must match a constructor of E, and E must derive from ActionEvent or the push does not
  // compile.
  template <class E, class... Args>
  E& Enqueue(Args&&... args) {
    auto e = std::make_unique<E>(std::forward<Args>(args)...);
    // Taken before the move, because afterwards e is null and dereferencing it would be undefined.
    // The move hands over only the pointer; the event stays at its address.
    E& ref = *e;
    events_.push_back(std::move(e));
    // Lets the caller adjust the event just queued. The reference holds while the event lives, so
    // not past a Clear or the destruction of a dequeued event.
    return ref;
  }

  // An event made elsewhere (a follow-up the presentation queues).
  void EnqueueOwned(std::unique_ptr<ActionEvent> event) {
    // Null is dropped silently. This keeps null out of events_, which At depends on when it
    // dereferences, and which lets a null from Dequeue mean "empty" and nothing else.
    if (event) events_.push_back(std::move(event));
  }

  size_t Count() const { return events_.size(); }
  bool Empty() const { return events_.empty(); }
  // Index 0 is the oldest event. An index past the end throws std::out_of_range, where As returns
  // null instead.
  const ActionEvent& At(size_t i) const { return *events_.at(i); }
  // The i-th event when it is of kind E, else null.
  template <class E>
  const E* As(size_t i) const {
    // The range check comes first since operator[] has none. Null therefore means either a wrong
    // kind or an index past the end. Positions shift on Dequeue: the event at 3 is at 2 after one
    // call.
    return i < events_.size() ? dynamic_cast<const E*>(events_[i].get()) : nullptr;
  }
  template <class E>
  size_t CountOf() const {
    size_t n = 0;
    // Walks the whole queue with one cast per event, so the cost grows with its length. For a swap
    // event followed by two heals, CountOf<HeroHealEvent> adds 0, 1 and 1 and returns 2.
    for (const auto& e : events_) n += dynamic_cast<const E*>(e.get()) != nullptr ? 1 : 0;
    return n;
  }
  // Removes and returns the oldest event; null when empty.
  std::unique_ptr<ActionEvent> Dequeue() {
    // Calling front or pop_front on an empty deque is undefined, so this check has to come before
    // both.
    if (events_.empty()) return nullptr;
    // Moves ownership out before the pop; pop_front then destroys only an emptied pointer. In the
    // other order the event would be destroyed before it could be returned.
    auto e = std::move(events_.front());
    events_.pop_front();
    return e;
  }
  // Destroys the undelivered events along with any follow-ups they own; pointers and references
  // got from Enqueue, At or As dangle afterwards.
  void Clear() { events_.clear(); }

 private:
  // A deque gives cheap removal at the front as well as access by index. It holds pointers, so
  // events of different sizes fit and none is moved in memory as the queue grows.
  std::deque<std::unique_ptr<ActionEvent>> events_;
};

}  // namespace trelk::simulation
