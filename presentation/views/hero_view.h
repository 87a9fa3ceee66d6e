/*
 * Declares the component that shows one fighter, keeping references to its scene parts next to the
 * state its drawing needs. HeroRig names what a model offers, BaseHero3DView carries sound and
 * poison, and Hero3DView adds bars, spells, tint and animation on top. Scene parts are held
 * through WeakRef, so a user has to fetch the target again and expect null once it is destroyed.
 * Services are plain pointers that start null and are not deleted here. The look is kept as a
 * logical tint, a tint-only flag, a greyscale amount and a mesh alpha, from which the drawn colour
 * is derived.
 */
#pragma once

// One hero of the battle on screen: its model and animator, shadow,
// direction arrow, relation ring, name, health and cool-down bars, loot
// counter, shield, dizzy mark, attached spell views and cast areas. Views
// are pooled: Reset primes every per-hero value each time a view is lent.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/direction.h"
#include "gameconfig/spell_templates.h"
#include "model/battle_state.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/render/material.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "presentation/views/spell_views.h"
#include "presentation/views/view_relation.h"
#include "ui/animation/interpolation.h"
#include "ui/media/sound_effects.h"

// These classes are used below through pointers, references or weak references, so naming them is
// enough and their headers stay out of whatever includes this one.
class BattleView;
class LocalisationRepository;
class HealthBar;
class AttackCooldownBar;
class MeshColorChanger;
class CollideDizzyRotator;
class SimpleTransformAnimation;
class SoundSource;
class AudioService;
class TemplatePool;
class BattleTimeMultiplier;
class ViewCreatingService;
class VFXService;
class BattleRepositoryFactory;
namespace trelk::simulation {
class BattleModel;
}
namespace trelk::game::model {
class PlayerSettingsTO;
}

// What a hero model carries for the views (set on its template).
class HeroRig final : public platform::engine::Component {
 public:
  // Weak, so the rig does not keep a part alive: one that was never set or has been destroyed
  // reads back as null.
  platform::engine::WeakRef<platform::engine::GameObject> chest;
  platform::engine::WeakRef<platform::engine::GameObject> weapon;
  platform::engine::WeakRef<platform::engine::GameObject> shadow;
  // Shared and const: several models can point at one controller, and none can change it through
  // this pointer.
  std::shared_ptr<const platform::animation::Controller> animationOverrides;
};

// What hero and tower views share: the direction shown, their sounds and
// the poison effect that follows them.
class BaseHero3DView : public platform::engine::Component {
 public:
  // A named clip once on the view's source (nothing without a source or a
  // name, or with the player's sounds off).
  void PlaySound(const std::string& clipName);
  void PlaySoundWithDelay(const std::string& clipName, float seconds);
  // The poison effect while the battle's periodic effect of the hero lasts.
  void UpdateHeroStatus(const trelk::model::HeroTO& hero, trelk::simulation::BattleModel& model);
  // The length is counted in simulation ticks, unlike the seconds that PlaySoundWithDelay takes.
  void ShowPosionEffect(int32_t remainingTicks, const std::string& effectName, trelk::simulation::BattleModel& model);
  void HidePoisonEffect();

  trelk::gameconfig::Direction currentDirection = trelk::gameconfig::Direction::S;
  // Borrowed, and null until assigned. Whoever sets these pointers has to keep the targets alive
  // for as long as the view may use them.
  BattleView* battleView = nullptr;
  VFXService* vfxService = nullptr;
  AudioService* audioService = nullptr;
  // Read at each sound: a header may replace the settings part.
  PlayerSettingsSource playerSettings;
  platform::engine::WeakRef<SoundSource> audioSource;

 protected:
  platform::engine::WeakRef<platform::engine::GameObject> poisonEffect;

 private:
  // Takes the name by value because the task can still be waiting after the caller has returned; a
  // reference into the caller's string could dangle by then.
  platform::engine::Task<> DelayedSound(std::string clipName, double seconds);
};

class Hero3DView final : public BaseHero3DView {
 public:
  // Half opaque rather than zero, so a hero drawn with this alpha can still be seen.
  static constexpr float ALPHA_INVISIBLE = 0.5f;
  // Eight digits end in an alpha pair, FF being opaque. mirrorColor has six and states no alpha,
  // so its opacity depends on the parser's default.
  static constexpr const char* freezeColor = "#30D2FFFF";
  static constexpr const char* mirrorColor = "#848484";
  static constexpr const char* normalTintColor = "#FFFFFFFF";
  static constexpr const char* kBlinkAnimationPrefix = "heroBlinkAnimation";

  void InitDependencies(TemplatePool* templatePool, BattleRepositoryFactory* factory,
                        BattleTimeMultiplier* timeMultiplier, ViewCreatingService* viewCreationService,
                        BattleView* battleView, VFXService* vfxService, AudioService* audioService,
                        PlayerSettingsSource playerSettings);

  // ---- model and life cycle
  void SetHeroModel(platform::engine::GameObject& model, const std::string& templateId);
  // heroModel is a weak reference, so HasModel turns false by itself once the model object is
  // destroyed.
  void DestroyHeroModel();
  void Init(ViewPlayerRelation relation);
  // `texts` translates the lead hero's name a nameless bot goes by.
  void Reset(trelk::simulation::BattleModel& model, BattleView& view, const trelk::model::HeroTO& hero,
             const common::LongPosition& position, const LocalisationRepository* texts = nullptr);
  void InitSpellCastArea(const trelk::gameconfig::spells::SpellTemplate& spell);
  void InitAutoSpellCastArea(const trelk::gameconfig::spells::SpellTemplate& spell, int32_t range);

  // ---- fed every frame
  void UpdateLocalPlayerView(int32_t mappedPlayerId);
  void UpdateHeroTop();
  void UpdateName(trelk::simulation::BattleModel& model);
  void UpdatePosition(trelk::model::HeroMoveMode moveMode, const common::LongPosition& position);
  void UpdateRotation(trelk::gameconfig::Direction direction);
  void SetSpeedMultiplier(int32_t speedBoost);
  // Same four values, in the same order, as AttackCooldownBar::ApplyChanges. The first two are
  // absolute ticks and coolDownTicks is a length, so swapping them compiles but gives a wrong bar.
  void UpdateAttackCoolDown(int32_t currentTick, int32_t coolDownEndTick, int32_t coolDownTicks,
                            int32_t availableBullets);
  void SetMoving(bool moving);

  // ---- animation and effects
  void SetDizzy(bool dizzy);
  void Attack();
  void CastSpell();
  void EndSpell();
  void ShakeCamera(int32_t milliseconds);
  void ShowOrHideDashEffect(bool show);

  // ---- bars
  void UpdateHealth(int32_t health, int32_t totalHealth);
  void ShowUnableToAttack();
  void PlayCoolDownAnimation();
  void StopCoolDownAnimation();

  // ---- attached objects
  bool HasSpellView(const std::string& spellId) const;
  // The map behind this holds weak references by spell id, so being registered here does not keep
  // the object alive.
  void AddSpellView(platform::engine::GameObject& object, const std::string& spellId, float width, float height,
                    bool fadeOut);
  void RemoveSpellView(const std::string& spellId);
  void RemoveAllSpellViews();
  // The pointer comes from one of two weak references and may be null; fetch it again rather than
  // keep it across frames.
  SpellCastAreaView* GetSpellCastAreaView(bool autoAttack) const;
  bool HasWeaponRig() const { return heroWeaponRig.Get() != nullptr; }
  platform::world::Transform* GetWeapon() const;
  void AddTutorialTarget(platform::engine::GameObject& object);
  void RemoveTutorialTarget();

  // ---- looks
  void SetAlpha(float alpha);
  void SetAlphaMesh(float alpha);
  // The two Show overloads differ in the number of arguments, and their first flags do not mean
  // the same: alpha here, half transparency below.
  void Show(bool withAlpha);
  void Show(bool semiTransparent, bool hasShield, bool isDizzy);
  void Hide(bool semiTransparent);
  void HideHealthBar();
  void NormalTint();
  void MirrorTint();
  void FreezeTint();
  void UnFreezeTint();
  void ToggleOnlyTintMesh(bool toggle, bool setTintColor);
  void MakeAvailable();
  void MakeUnavailable();
  void SetHeroOutlineColor(platform::render::Color color, float width);
  void ShowWhiteBlinking();
  void ShowDamageBlinking(bool powerful);
  void StopBlinking();
  void PlayBlinkAnimation(int32_t milliseconds);
  void PlayFadeInAnimation(int32_t milliseconds);
  void StopFadeIn();
  // Adds to a running total and displays nothing. Hits of 30 and 45 before the next
  // ShowDamageIfAny leave 75 waiting, so they can appear as one number.
  void ApplyDamage(int32_t damage) { currentDamage += damage; }
  // Summed apart from damage: a hit of 40 and a heal of 40 leave 40 in each total instead of
  // cancelling out.
  void ApplyHealing(int32_t healing) { currentHealing += healing; }
  void ShowDamageIfAny();
  void ShowHealIfAny();
  void TriggerShield(bool on);
  void ShowShield() { TriggerShield(true); }
  void HideShield() { TriggerShield(false); }
  void ShowHeroDizzy();
  void StopHeroDizzy();
  void ShowLootAmount(int32_t amount);
  void HideLootAmount();
  void ResyncHeroRelation(ViewPlayerRelation relation);
  void UpdateCollisionWarningState(bool on);

  // ---- queries
  bool IsLocalPlayerView() const { return isLocalPlayerHeroView; }
  int32_t GetMappedPlayerId() const { return mappedPlayerId; }
  int32_t HeroId() const { return heroId; }
  // A reference into the view. The view is lent to other heroes later, so copy the string if it
  // has to outlast this loan.
  const std::string& HeroKey() const { return heroKey; }
  const std::string& HeroModelTemplateId() const { return heroModelTemplateId; }
  // Whether the hero's figure was made, not only its marks and bars.
  bool HasModel() const { return heroModel.Get() != nullptr; }
  bool IsDamaging() const { return isDamaging; }
  bool IsHealing() const { return isHealing; }
  float AlphaMesh() const { return alphaMesh; }
  // The logical colour last written to the model's "_Tint".
  platform::render::Color CurrentTint() const { return tint_; }
  bool UsesOnlyTint() const { return onlyTint_; }
  bool IsFrozen() const { return isFrozen; }
  int32_t NoDirectionChangeInTicks() const { return noDirectionChangeInTicks; }
  void SetNoDirectionChangeInTicks(int32_t n) { noDirectionChangeInTicks = n; }
  // The smoothed angle, which can lag behind currentDirection while a turn is still under way.
  float DisplayedYaw() const { return smoothedRotation.SmoothedValue(); }

  // Collaborators.
  BattleRepositoryFactory* battleRepositoryFactory = nullptr;
  BattleTimeMultiplier* battleTimeMultiplier = nullptr;
  TemplatePool* templatePool = nullptr;
  ViewCreatingService* viewCreationService = nullptr;

  // Parts of the template.
  platform::engine::WeakRef<platform::engine::GameObject> heroAngle;
  platform::engine::WeakRef<platform::engine::GameObject> heroShadow;
  platform::engine::WeakRef<SpellCastAreaView> spellCastAreaView;
  platform::engine::WeakRef<SpellCastAreaView> autoSpellCastAreaView;
  platform::engine::WeakRef<platform::engine::GameObject> spellViewParent;
  platform::engine::WeakRef<platform::engine::GameObject> shieldVFX;
  platform::engine::WeakRef<platform::engine::GameObject> directionArrow;
  platform::engine::WeakRef<platform::engine::GameObject> dashEffect;
  platform::engine::WeakRef<platform::world::WorldRenderer> relationIndicator;
  platform::engine::WeakRef<HealthBar> healthBar;
  platform::engine::WeakRef<AttackCooldownBar> attackCoolDownBar;
  platform::engine::WeakRef<platform::world::TextRenderer> playerName;
  platform::engine::WeakRef<CollideDizzyRotator> dizzyRotator;
  platform::engine::WeakRef<platform::engine::GameObject> lootRoot;
  platform::engine::WeakRef<platform::world::TextRenderer> lootAmount;
  // Red and alpha stay full while green and blue drop to 0.35, so the hue shifts and the opacity
  // does not.
  platform::render::Color damageBlinkingTint{1, 0.35f, 0.35f, 1};
  platform::render::Color materialDefaultTint{1, 1, 1, 1};
  platform::engine::WeakRef<SimpleTransformAnimation> damageAnimation;
  // The attached model's animation controller.
  platform::engine::WeakRef<platform::animation::Animator> animator;

 private:
  // The repository can reach the private state directly, so a change to the fields below has to
  // take its code into account.
  friend class HeroViewRepository;

  platform::engine::Task<> Blink(bool setTintColor);
  // Holds its own copy of the id, since the caller's string may be gone before the wait ends.
  platform::engine::Task<> RemoveAfter(std::string spellId, double seconds);
  // A look change is passed in as a function, so its author need not know how many materials the
  // model has.
  void ForEachMaterial(const std::function<void(platform::render::Material&)>& fn);
  // Takes the logical colour. Keeping it apart from the drawn one lets a mode be switched on and
  // off without losing the tint.
  void WriteTint(platform::render::Color c);
  // The colour the drawing reads, from the model's logical tint and modes.
  void ApplyDrawnLook(platform::render::Material& m) const;
  void SetPartAlpha(float alpha);
  // fadeInAnimationId starts with the same text in every view, so by itself it cannot tell the
  // fades of two heroes apart.
  std::string FadeInId() const;
  // Follows the view's blink id: "x7" gives "x7cooldown", which differs from "x7", so the two
  // animations can be ended separately. While the blink id is still empty the result is plain
  // "cooldown".
  std::string CooldownBlinkId() const { return blinkAnimationId + "cooldown"; }

  int32_t heroId = 0;
  std::string heroKey;
  std::string heroModelTemplateId;
  platform::engine::WeakRef<platform::engine::GameObject> heroModel;
  platform::engine::WeakRef<platform::engine::GameObject> heroWeaponRig;
  // Carries its angle from frame to frame, so a view lent again has to be primed or it would turn
  // in from the previous hero's heading.
  SmoothedAngle smoothedRotation{0.2f};
  int32_t currentLootAmount = 0;
  std::vector<platform::engine::WeakRef<platform::world::WorldRenderer>> heroMeshRenderers;
  // Strong references, unlike the renderers above: a material listed here stays alive after its
  // renderer is gone, until the list is cleared.
  std::vector<std::shared_ptr<platform::render::Material>> materials_;
  std::vector<platform::engine::WeakRef<MeshColorChanger>> particleColorChangers;
  int32_t noDirectionChangeInTicks = 0;
  std::string blinkAnimationId;
  std::string fadeInAnimationId = "heroFadeInAnimation";
  bool isLocalPlayerMirrorView = false;
  // Starts at -1, the value that the bomb's view also treats as an unknown player.
  int32_t mappedPlayerId = -1;
  bool isFrozen = false;
  bool isLocalPlayerHeroView = false;
  bool isDamaging = false;
  int32_t currentDamage = 0;
  bool isHealing = false;
  int32_t currentHealing = 0;
  float alphaMesh = 1;
  bool readyToBlinking = true;
  bool initedPlayerName = false;
  int32_t attackShakeDurationMS = 0;
  int32_t castSpellShakeDurationMS = 0;
  int32_t inSpellShakeDurationMS = 0;
  bool spellInProgress = false;
  platform::engine::WeakRef<platform::engine::GameObject> tutorialTarget;
  // One entry per spell id. The object may be destroyed while its key remains, so finding a key
  // does not prove that the view still exists.
  std::map<std::string, platform::engine::WeakRef<platform::engine::GameObject>> spellViews;
  platform::render::Color tint_{1, 1, 1, 1};
  bool onlyTint_ = false;
  float greyscale_ = 0;
  ViewPlayerRelation relation_ = ViewPlayerRelation::None;
};
