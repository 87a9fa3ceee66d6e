#pragma once

// Currency gains as the player sees them: an amount label that appears,
// counts up with the counting sound and leaves again, and the fly-in, a cloud
// of currency pieces emitted at a source element and pulled into a target
// element (normally the top bar's currency icon), where they vanish.
//
// The particle components steer the live particles of a UI particle system
// after all per-frame callbacks of the frame; the system places its pieces at
// the end of the frame, so a frame shows where they were steered to.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/engine/templates.h"
#include "platform/render/particles.h"
#include "platform/ui/graphics.h"
#include "player/player_services.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/bars/count_sound.h"

class SoundSource;

// A particle system on a UI element, drawn as one image per live particle.
// World units are the canvas's (pixels of a screen-overlay canvas, y up); a
// particle's size is its image's side.
class UiParticleSystem : public platform::engine::Component {
 public:
  explicit UiParticleSystem(platform::render::ParticleSettings settings = {}, uint32_t seed = 1);

  platform::render::ParticleSystem& System() { return system_; }
  const platform::render::ParticleSystem& System() const { return system_; }
  platform::render::ParticleSettings& Settings() { return system_.MutableSettings(); }

  // The element's world position (its pivot) as the particles' frame.
  platform::render::Vec3 WorldPosition() const;
  // The row of the texture sheet the pieces show.
  int32_t textureSheetRow = 0;
  // The picture of each row.
  std::vector<platform::ui::SpriteRef> rowSprites;
  // Particles move in world units; otherwise relative to the element.
  bool simulateInWorldSpace = true;
  platform::ui::Color tint = platform::ui::Color::White();

  // The live particles' images come first; the rest are clear (tests read
  // them).
  size_t ShownCount() const { return shown_; }
  platform::ui::Image* PieceImage(size_t i) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  platform::engine::Task<> PlaceAtEndOfFrames();
  void PlacePieces();

  platform::render::ParticleSystem system_;
  std::vector<platform::render::Particle> live_;
  std::vector<platform::engine::WeakRef<platform::ui::Image>> pieces_;
  size_t shown_ = 0;
  platform::engine::TaskHandle placing_;
};

// Pulls the particles of a system toward its own element along their age:
// from the activation age on, harder as they age, so that they reach the
// target as they die.
class ParticleAttractor : public platform::engine::Component {
 public:
  platform::engine::WeakRef<UiParticleSystem> affectedParticles;
  float activationTreshold = 1;
  float easeInTime = 0;
  float deleteDistance = 1;

  // 1 / (1 - activationTreshold); 0 when the threshold leaves no time to
  // pull in (1 or more), so that nothing is pulled rather than a NaN.
  float m_fCursorMultiplier = 1;
  bool particlesInWorldSpace = true;
  double startTime = 0;
  int32_t m_iNumActiveParticles = 0;
  platform::render::Vec3 m_vParticlesTarget{};
  float normalizedParticleAge = 0;

  // One pull, as done after each frame's callbacks.
  void Pull();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override { Pull(); }

 private:
  std::vector<platform::render::Particle> buffer_;
};

// Moves every particle straight toward its own element at a constant speed.
class ParticleAttractor2 : public platform::engine::Component {
 public:
  platform::engine::WeakRef<UiParticleSystem> pSys;
  float attraction = 2;
  bool worldSpaceParticles = true;

  void Pull(float frameTime);

 protected:
  void LateUpdate() override;

 private:
  std::vector<platform::render::Particle> buffer_;
};

// Slows the particles of the system on its own object.
class ParticleDrag : public platform::engine::Component {
 public:
  float drag = 5;

  void Apply(float frameTime);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  platform::engine::WeakRef<UiParticleSystem> system_;
  std::vector<platform::render::Particle> buffer_;
  int32_t live_ = 0;
};

// One pooled cloud of currency pieces.
class CurrencyParticleCloud : public platform::engine::Component {
 public:
  static constexpr int32_t maxParticles = 30;

  platform::engine::WeakRef<UiParticleSystem> particleSystem;
  platform::engine::WeakRef<ParticleAttractor> particleAttractor;

  void PlayParticles(int32_t numParticles, const platform::ui::RectTransform& target,
                     float attractorDelay);
  void Stop();
  // Not emitting and holding no particle.
  bool IsFree() const;

 protected:
  void Awake() override;

 private:
  platform::engine::Task<> EnableAttractorAfter(float seconds);
  platform::engine::TaskHandle delay_;
};

// The fly-in effect of the root UI: a pool of clouds made from a template.
class ParticleCurrencyAnimator : public platform::engine::Component {
 public:
  static constexpr int32_t trophyAnimationRow = 0;
  static constexpr const char* kAwardSound = "Currency_Award_SFX";

  // Builds a cloud; the pool puts it under this animator's object.
  platform::engine::TemplateBuilder uiParticleSystemTemplate;
  std::vector<platform::engine::WeakRef<CurrencyParticleCloud>> uiParticleSystems;
  platform::engine::WeakRef<SoundSource> audioSource;
  float delayTime = 1;
  std::map<trelk::gameconfig::CurrencyType, int32_t> animationRowNumbers = {
      {trelk::gameconfig::CurrencyType::Coins, 4},
      {trelk::gameconfig::CurrencyType::PlayerXP, 3},
      {trelk::gameconfig::CurrencyType::Premium, 1},
      {trelk::gameconfig::CurrencyType::Keys, 2},
  };

  void AddCurrency(const platform::ui::RectTransform& source,
                   const platform::ui::RectTransform& target, const CurrencyChange& currencyToAdd);
  void AddTrophies(const platform::ui::RectTransform& source,
                   const platform::ui::RectTransform& target, int32_t previousValue,
                   int32_t newValue);
  void PlayCurrencySound(AudioService& audioService,
                         const trelk::game::model::PlayerSettingsTO* settings);
  float timeToReachDestination();
  float duration();
  void Stop();
  // A free pooled cloud, or a new one; null without a template.
  CurrencyParticleCloud* GetNextParticleSystem();

 private:
  void FlyIn(const platform::ui::RectTransform& source, const platform::ui::RectTransform& target,
             int32_t row, int32_t count);
  CurrencyParticleCloud* FirstCloud();
  platform::engine::WeakRef<platform::engine::GameObject> holder_;
};

// An amount label that comes into view, counts up and leaves again.
class CurrencyAnimator : public platform::engine::Component {
 public:
  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  UIDialog* parentDialog);
  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  UIPopup* parentPopup);
  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  INumberSoundDialog* parentDialog);
  void InitSounds(AudioService* audioService, PlayerSettingsSource settings,
                  INumberSoundPopup* parentPopup);

  void BeginAnimation(int32_t previousValue, int32_t newValue);
  platform::engine::Task<> AnimateAndWait(int32_t previousValue, int32_t newValue);
  void CleanUpCurrentAnimationBeforeStop();
  // Ends a running count at once on its new value, as a finished one ends.
  void Finish();
  bool IsAnimating() const { return task_.IsRunning(); }
  bool startedAndNotFinishedCurrencySound() const { return hold_.Held(); }
  const std::string& parentId() const { return parentId_; }

  platform::engine::WeakRef<platform::ui::Label> currencyAmountText;
  float waitTimeBeforeAddingCurrency = 0;
  // The longest a count runs, in seconds; small gains still count at 30 a
  // second.
  float longestCountTime = 6;
  platform::engine::WeakRef<SimpleTransformAnimation> appearanceAnimation;
  platform::engine::WeakRef<SimpleTransformAnimation> addingCurrencyAnimation;
  std::string appearAnimationName = "currencyAppearing";
  std::string disappearAnimationName = "currencyDisappearing";
  std::string addingAnimationName = "currencyAdding";

 protected:
  void OnDisable() override;

 private:
  platform::engine::Task<> Count(int32_t previousValue, int32_t newValue);
  void Show(int32_t value);
  static float ClipLength(SimpleTransformAnimation& animation, const std::string& clipName);

  CountSoundOwner sound_;
  CountSoundHold hold_;
  std::string parentId_;
  platform::engine::TaskHandle task_;
  uint64_t countsBegun_ = 0;
  int32_t target_ = 0;
};
