/*
 * Flies small images from a source to a target when a balance grows, and counts a label up to the
 * new amount. ParticleCurrencyAnimator picks or builds a free cloud, moves its particle system to
 * the source and has it play; the cloud sets the emission and switches its attractor on after a
 * delay. The attractors and the drag copy the live particles into a buffer, change them and write
 * them back, and UiParticleSystem turns the result into images at the end of the frame.
 * CurrencyAnimator works apart from this: one task runs the count, and every way of ending it must
 * also give back the sound.
 */
#include "ui/widgets/bars/currency_fly_in.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::WeakRef;
using platform::render::Particle;
using platform::render::Vec3;

namespace {

float FrameTime(const platform::engine::Component& c) {
  return static_cast<float>(c.GetEngine().GetTime().FrameTime());
}

// An object without a rect transform counts as standing at the world origin. Depth is always 0, as
// the pieces lie in the plane of the screen.
Vec3 WorldOf(const GameObject& o) {
  const ui::RectTransform* rt = ui::RectTransform::Of(&o);
  if (rt == nullptr) return {};
  const ui::Vector2 p = rt->WorldPosition();
  return {p.x, p.y, 0};
}

void MoveTo(GameObject& o, const ui::RectTransform& target) {
  if (ui::RectTransform* rt = ui::RectTransform::Of(&o))
    rt->SetWorldPosition(target.WorldPosition());
}

// NaN needs its own test because std::clamp would hand it back unchanged, and it would then spread
// into the particle positions.
float Clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float SquaredDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// Grows a particle buffer to the system's maximum; never shrinks it.
void Fit(std::vector<Particle>& buffer, const UiParticleSystem& system) {
  const auto max = static_cast<size_t>(std::max(0, system.System().GetSettings().maxParticles));
  if (buffer.size() < max) buffer.resize(max);
}

}  // namespace

// ---- UiParticleSystem -------------------------------------------------------

UiParticleSystem::UiParticleSystem(platform::render::ParticleSettings settings, uint32_t seed)
    : system_(settings, seed) {}

Vec3 UiParticleSystem::WorldPosition() const {
  return WorldOf(Object());
}

// Null for an index past the images made so far, and for an image destroyed since.
ui::Image* UiParticleSystem::PieceImage(size_t i) const {
  return i < pieces_.size() ? pieces_[i].Get() : nullptr;
}

void UiParticleSystem::OnEnable() {
  // A component disabled on its own kept its task.
  if (!placing_.IsRunning()) placing_ = StartTask(PlaceAtEndOfFrames());
}

void UiParticleSystem::Update() {
  // Set before the step, so that pieces emitted in it start from where the object is now. A system
  // in local space stays at the origin, and PlacePieces adds the object's position instead.
  system_.SetPosition(simulateInWorldSpace ? WorldPosition() : Vec3{});
  system_.Step(FrameTime(*this));
}

platform::engine::Task<> UiParticleSystem::PlaceAtEndOfFrames() {
  for (;;) {
    co_await platform::engine::WaitForEndOfFrame();
    PlacePieces();
  }
}

void UiParticleSystem::PlacePieces() {
  const size_t count = static_cast<size_t>(system_.ParticleCount());
  // The buffer only grows, so after a large flight it holds stale entries behind the live ones;
  // the loop below reads no further than count.
  if (live_.size() < count) live_.resize(count);
  system_.GetParticles(live_);
  // Images are made once for the most pieces ever shown and then reused; an
  // unused one is made clear rather than switched off, which would rebuild
  // the layout and the drawing order.
  while (pieces_.size() < count) {
    ui::RectTransform& rt = ui::CreateUiObject(Object(), "Piece");
    // With both anchors on one point the size delta is the full size, so the particle's size below
    // is the width and height of its image.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ui::Image& image = rt.Object().AddComponent<ui::Image>();
    // The pieces fly over other controls and must not catch their input.
    image.SetRaycastTarget(false);
    image.SetColor(ui::Color::Clear());
    pieces_.emplace_back(&image);
  }
  // A row outside the list gives a null sprite, so a wrong row number cannot read past the end.
  const ui::SpriteRef sprite =
      textureSheetRow >= 0 && static_cast<size_t>(textureSheetRow) < rowSprites.size()
          ? rowSprites[static_cast<size_t>(textureSheetRow)]
          : nullptr;
  // Positions in world space are used as they are; local ones are offsets from this object, so
  // they follow it when it moves.
  const Vec3 origin = simulateInWorldSpace ? Vec3{} : WorldPosition();
  for (size_t i = 0; i < pieces_.size(); ++i) {
    ui::Image* image = pieces_[i].Get();
    if (image == nullptr) continue;
    if (i >= count) {
      // Only images used in the last pass need clearing. With 10 images, 6 shown before and 4 now,
      // numbers 4 and 5 are cleared, and 6 to 9 are clear already.
      if (i < shown_) image->SetColor(ui::Color::Clear());
      continue;
    }
    const Particle& p = live_[i];
    ui::RectTransform& rt = image->Rect();
    if (image->GetSprite() != sprite) image->SetSprite(sprite);
    rt.SetSizeDelta({p.size, p.size});
    rt.SetWorldPosition({origin.x + p.position.x, origin.y + p.position.y});
    image->SetColor(ui::Color{p.color.r, p.color.g, p.color.b, p.color.a} * tint);
  }
  shown_ = count;
}

// ---- ParticleAttractor ------------------------------------------------------

void ParticleAttractor::Awake() {
  if (const UiParticleSystem* system = affectedParticles.Get()) {
    Fit(buffer_, *system);
    particlesInWorldSpace = system->simulateInWorldSpace;
  }
  // The multiplier stretches the ages from the threshold up to 1 over the range 0 to 1: a
  // threshold of 0.5 gives 2, so an age of 0.75 becomes 0.5. A threshold of 1 or more gives 0 and
  // with it no pull, instead of a division by zero.
  const float window = 1 - activationTreshold;
  m_fCursorMultiplier = window > 0 ? 1 / window : 0;
}

// The easing counts from here, so each time the cloud switches the attractor back on the pull
// builds up from nothing again.
void ParticleAttractor::OnEnable() {
  startTime = GetEngine().GetTime().GameTime();
}

void ParticleAttractor::Pull() {
  UiParticleSystem* system = affectedParticles.Get();
  if (system == nullptr) return;
  // Fitted on each call, not just in Awake, because PlayParticles changes the system's maximum for
  // every flight.
  Fit(buffer_, *system);
  const int32_t n = system->System().GetParticles(buffer_);
  m_iNumActiveParticles = n;
  m_vParticlesTarget = WorldOf(Object());
  // The target must be in the same space as the particle positions, so for a local system it
  // becomes an offset from the system's object.
  if (!particlesInWorldSpace) {
    const Vec3 origin = system->WorldPosition();
    m_vParticlesTarget = {m_vParticlesTarget.x - origin.x, m_vParticlesTarget.y - origin.y,
                          m_vParticlesTarget.z - origin.z};
  }
  const double now = GetEngine().GetTime().GameTime();
  // Grows from 0 to 1 over easeInTime; a time of zero or less gives the full pull at once and
  // avoids the division.
  const float ease =
      easeInTime <= 0 ? 1.0f : Clamp01(static_cast<float>((now - startTime) / easeInTime));
  const float deleteSquared = deleteDistance * deleteDistance;
  for (int32_t i = 0; i < n; ++i) {
    Particle& p = buffer_[static_cast<size_t>(i)];
    // A particle without a lifetime counts as at its end.
    normalizedParticleAge = p.lifetime > 0 ? 1 - p.remainingLifetime / p.lifetime : 1.0f;
    // Young particles keep their own motion, so the burst can spread before it is drawn in.
    if (normalizedParticleAge < activationTreshold) continue;
    const float k = Clamp01((normalizedParticleAge - activationTreshold) * m_fCursorMultiplier);
    // The share of the remaining way covered in this call. Squaring makes the pull start gently:
    // with ease and k both at 0.5 it is 0.0625, with both at 1 the particle lands on the target.
    p.position = Lerp(p.position, m_vParticlesTarget, Clamp01(ease * ease * k * k));
    // Arrived particles are ended through their lifetime, not removed from the buffer, so the
    // indices and n stay valid. The comparison is strict, so a deleteDistance of 0 ends none.
    if (SquaredDistance(p.position, m_vParticlesTarget) < deleteSquared) p.remainingLifetime = 0;
  }
  system->System().SetParticles(buffer_, n);
}

// ---- ParticleAttractor2 -----------------------------------------------------

void ParticleAttractor2::LateUpdate() {
  Pull(FrameTime(*this));
}

// Moves every particle straight at the target at a constant speed, whatever its age, unlike the
// eased pull of ParticleAttractor.
void ParticleAttractor2::Pull(float frameTime) {
  UiParticleSystem* system = pSys.Get();
  if (system == nullptr) return;
  Fit(buffer_, *system);
  if (buffer_.empty()) return;
  const int32_t n = system->System().GetParticles(buffer_);
  Vec3 target = WorldOf(Object());
  if (!worldSpaceParticles) {
    const Vec3 origin = system->WorldPosition();
    target = {target.x - origin.x, target.y - origin.y, target.z - origin.z};
  }
  // The distance covered in this frame: an attraction of 200 and a frame of 0.02 s give 4 units, a
  // quarter of the way for a particle 16 units off. A negative frame time counts as none.
  const float step = attraction * std::max(frameTime, 0.0f);
  for (int32_t i = 0; i < n; ++i) {
    Particle& p = buffer_[static_cast<size_t>(i)];
    const float distance = std::sqrt(SquaredDistance(p.position, target));
    // A particle within one step is put on the target, so it cannot overshoot and swing about it.
    // The second test matters for a negative attraction, which drives particles away: without it
    // one lying on the target would divide by zero.
    if (distance <= step || distance <= 0) {
      p.position = target;
    } else {
      p.position = Lerp(p.position, target, step / distance);
    }
  }
  system->System().SetParticles(buffer_, n);
}

// ---- ParticleDrag -----------------------------------------------------------

void ParticleDrag::Awake() {
  system_ = Object().GetComponent<UiParticleSystem>();
  if (const UiParticleSystem* s = system_.Get()) Fit(buffer_, *s);
}

void ParticleDrag::LateUpdate() {
  Apply(FrameTime(*this));
}

void ParticleDrag::Apply(float frameTime) {
  UiParticleSystem* system = system_.Get();
  if (system == nullptr) return;
  Fit(buffer_, *system);
  live_ = system->System().GetParticles(buffer_);
  // A drag of 2 and a frame of 0.1 s leave 0.8 of the velocity; a product of 1 stops the
  // particles.
  const float factor = 1 - drag * frameTime;
  for (int32_t i = 0; i < live_; ++i) {
    Vec3& v = buffer_[static_cast<size_t>(i)].velocity;
    v = {v.x * factor, v.y * factor, v.z * factor};
  }
  system->System().SetParticles(buffer_, live_);
}

// ---- CurrencyParticleCloud --------------------------------------------------

void CurrencyParticleCloud::Awake() {
  if (!Enabled()) return;
  // The attractor starts switched off, so nothing is pulled until PlayParticles has moved it to a
  // target and its delay is over.
  if (ParticleAttractor* a = particleAttractor.Get()) a->SetEnabled(false);
}

// A system that has stopped playing may still have pieces in the air, so both tests are needed
// before the cloud is reused. A cloud without a system counts as free, and PlayParticles then
// plays nothing on it.
bool CurrencyParticleCloud::IsFree() const {
  const UiParticleSystem* system = particleSystem.Get();
  return system == nullptr ||
         (!system->System().IsPlaying() && system->System().ParticleCount() == 0);
}

void CurrencyParticleCloud::Stop() {
  if (UiParticleSystem* system = particleSystem.Get()) system->System().Stop(false);
  if (ParticleAttractor* a = particleAttractor.Get()) a->SetEnabled(false);
  // The waiting task must go too, or it would switch the attractor on after the stop, or too early
  // in the next flight.
  delay_.Stop();
  delay_ = {};
}

void CurrencyParticleCloud::PlayParticles(int32_t numParticles, const ui::RectTransform& target,
                                          float attractorDelay) {
  // Comes before the count is looked at, so a call with nothing to fly still ends the flight
  // before it.
  Stop();
  // A loss or no change flies nothing.
  const int32_t n = std::min(maxParticles, numParticles);
  if (n <= 0) return;
  ParticleAttractor* attractor = particleAttractor.Get();
  // The attractor pulls towards its own object, so moving that object is what sets the target.
  if (attractor != nullptr) MoveTo(attractor->Object(), target);
  UiParticleSystem* system = particleSystem.Get();
  if (system == nullptr) return;
  platform::render::ParticleSettings& settings = system->Settings();
  settings.maxParticles = n;
  // A system without a duration emits its pieces at once instead of at an
  // infinite rate.
  const bool atOnce = !(settings.duration > 0);
  // Spreads the pieces evenly over the duration: 250 gained with maxParticles at 30 flies 30
  // pieces, and over 0.5 s that is a rate of 60 a second.
  settings.emissionRate = atOnce ? 0.0f : static_cast<float>(n) / settings.duration;
  if (attractor != nullptr) attractor->SetEnabled(false);
  if (!system->System().IsPlaying()) system->System().Play();
  if (atOnce) {
    // Emit runs now, not in the next Update, so the position has to be set here; otherwise the
    // pieces would start from where the system stood at its last update.
    system->System().SetPosition(system->simulateInWorldSpace ? system->WorldPosition() : Vec3{});
    system->System().Emit(n);
  }
  delay_ = StartTask(EnableAttractorAfter(attractorDelay));
}

platform::engine::Task<> CurrencyParticleCloud::EnableAttractorAfter(float seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  if (ParticleAttractor* a = particleAttractor.Get()) a->SetEnabled(true);
  delay_ = {};
}

// ---- ParticleCurrencyAnimator -----------------------------------------------

CurrencyParticleCloud* ParticleCurrencyAnimator::GetNextParticleSystem() {
  // Clouds are reused once free, so the list grows only as far as flights overlap.
  for (const WeakRef<CurrencyParticleCloud>& ref : uiParticleSystems) {
    CurrencyParticleCloud* cloud = ref.Get();
    if (cloud != nullptr && cloud->IsFree()) return cloud;
  }
  if (!uiParticleSystemTemplate) return nullptr;
  // Built below an inactive holder, so that the cloud wakes whole.
  GameObject* holder = holder_.Get();
  if (holder == nullptr) {
    holder = &GetEngine().CreateObject("CloudTemplateHolder", &Object());
    holder->SetActive(false);
    holder_ = holder;
  }
  GameObject& made = uiParticleSystemTemplate(GetEngine(), holder);
  // Moving the finished object out of the inactive holder is what lets it wake, with its parts
  // already in place.
  made.SetParent(&Object());
  auto* cloud = made.GetComponent<CurrencyParticleCloud>();
  if (cloud == nullptr) return nullptr;
  uiParticleSystems.emplace_back(cloud);
  return cloud;
}

// Builds a cloud when none is alive, so even asking for a time below can create one.
CurrencyParticleCloud* ParticleCurrencyAnimator::FirstCloud() {
  for (const WeakRef<CurrencyParticleCloud>& ref : uiParticleSystems) {
    if (CurrencyParticleCloud* c = ref.Get()) return c;
  }
  return GetNextParticleSystem();
}

void ParticleCurrencyAnimator::FlyIn(const ui::RectTransform& source,
                                     const ui::RectTransform& target, int32_t row, int32_t count) {
  CurrencyParticleCloud* cloud = GetNextParticleSystem();
  if (cloud == nullptr) return;
  UiParticleSystem* system = cloud->particleSystem.Get();
  if (system != nullptr) {
    // Must come before PlayParticles, which may emit at once from the system's current place.
    MoveTo(system->Object(), source);
    system->textureSheetRow = row;
  }
  cloud->PlayParticles(count, target, delayTime);
}

void ParticleCurrencyAnimator::AddCurrency(const ui::RectTransform& source,
                                           const ui::RectTransform& target,
                                           const CurrencyChange& currencyToAdd) {
  const auto row = animationRowNumbers.find(currencyToAdd.currencyType);
  // A currency without a row has no picture to fly, so nothing is played for it.
  if (row == animationRowNumbers.end()) return;
  // In 64 bits: a gain between two far balances may not fit an int.
  const int64_t gain = static_cast<int64_t>(currencyToAdd.newValue) - currencyToAdd.previousValue;
  // A change from -2,000,000,000 to 2,000,000,000 gains 4,000,000,000 and is held at
  // 2,147,483,647; the cloud then cuts it to its own maximum.
  FlyIn(source, target, row->second,
        static_cast<int32_t>(std::clamp<int64_t>(gain, INT32_MIN, INT32_MAX)));
}

void ParticleCurrencyAnimator::AddTrophies(const ui::RectTransform& source,
                                           const ui::RectTransform& target, int32_t previousValue,
                                           int32_t newValue) {
  const int64_t gain = static_cast<int64_t>(newValue) - previousValue;
  FlyIn(source, target, trophyAnimationRow,
        static_cast<int32_t>(std::clamp<int64_t>(gain, INT32_MIN, INT32_MAX)));
}

void ParticleCurrencyAnimator::PlayCurrencySound(
    AudioService& audioService, const trelk::game::model::PlayerSettingsTO* settings) {
  SoundSource* source = audioSource.Get();
  if (source == nullptr) return;
  audioService.PlaySoundEffect(kAwardSound, *source, settings, true);
}

// The time until the pull is at full strength: a delay of 0.5 s and an ease-in of 1 s give 1.5. It
// is read from the first living cloud and taken to hold for the others.
float ParticleCurrencyAnimator::timeToReachDestination() {
  CurrencyParticleCloud* cloud = FirstCloud();
  const ParticleAttractor* attractor = cloud != nullptr ? cloud->particleAttractor.Get() : nullptr;
  return delayTime + (attractor != nullptr ? attractor->easeInTime : 0);
}

float ParticleCurrencyAnimator::duration() {
  CurrencyParticleCloud* cloud = FirstCloud();
  const UiParticleSystem* system = cloud != nullptr ? cloud->particleSystem.Get() : nullptr;
  if (system == nullptr) return 0;
  // The last piece leaves at the end of the emission and then lives its full lifetime: 0.5 s and 2
  // s give 2.5.
  return system->System().GetSettings().duration + system->System().GetSettings().lifetime;
}

void ParticleCurrencyAnimator::Stop() {
  for (const WeakRef<CurrencyParticleCloud>& ref : uiParticleSystems) {
    CurrencyParticleCloud* cloud = ref.Get();
    if (cloud == nullptr) continue;
    const UiParticleSystem* system = cloud->particleSystem.Get();
    // Clouds that no longer play are left alone, so their attractors can still bring in pieces
    // already in the air.
    if (system != nullptr && system->System().IsPlaying()) cloud->Stop();
  }
}

// ---- CurrencyAnimator -------------------------------------------------------

void CurrencyAnimator::InitSounds(AudioService* audioService,
                                  PlayerSettingsSource settings,
                                  UIDialog* parentDialog) {
  sound_.Set(audioService, std::move(settings), parentDialog);
  parentId_ = sound_.OwnerId();
}

void CurrencyAnimator::InitSounds(AudioService* audioService,
                                  PlayerSettingsSource settings,
                                  UIPopup* parentPopup) {
  sound_.Set(audioService, std::move(settings), parentPopup);
  parentId_ = sound_.OwnerId();
}

void CurrencyAnimator::InitSounds(AudioService* audioService,
                                  PlayerSettingsSource settings,
                                  INumberSoundDialog* parentDialog) {
  sound_.Set(audioService, std::move(settings), parentDialog);
  parentId_ = sound_.OwnerId();
}

void CurrencyAnimator::InitSounds(AudioService* audioService,
                                  PlayerSettingsSource settings,
                                  INumberSoundPopup* parentPopup) {
  sound_.Set(audioService, std::move(settings), parentPopup);
  parentId_ = sound_.OwnerId();
}

void CurrencyAnimator::BeginAnimation(int32_t previousValue, int32_t newValue) {
  if (task_.IsRunning()) {
    // A stopped task never reaches its own release, so the sound is given back here; otherwise it
    // would stay held with no count running.
    hold_.Release();
    task_.Stop();
  }
  // The number tells AnimateAndWait whether the running count is still the one it began.
  ++countsBegun_;
  target_ = newValue;
  task_ = StartTask(Count(previousValue, newValue));
}

// Jumps to the end of a running count: the label gets the target at once, and the closing
// animation is not played. Without a running count it does nothing.
void CurrencyAnimator::Finish() {
  if (!task_.IsRunning()) return;
  task_.Stop();
  task_ = {};
  hold_.Release();
  if (SimpleTransformAnimation* adding = addingCurrencyAnimation.Get()) adding->Stop();
  Show(target_);
}

platform::engine::Task<> CurrencyAnimator::AnimateAndWait(int32_t previousValue, int32_t newValue) {
  BeginAnimation(previousValue, newValue);
  // Over once this count ends or another replaces it.
  const WeakRef<CurrencyAnimator> self(this);
  const uint64_t count = countsBegun_;
  for (;;) {
    const CurrencyAnimator* c = self.Get();
    // The animator is looked up weakly on each pass because it may be destroyed between frames.
    // Without the number, a caller whose count was replaced would wait for the new one as well.
    if (c == nullptr || c->countsBegun_ != count || !c->task_.IsRunning()) break;
    co_await platform::engine::NextFrame();
  }
}

void CurrencyAnimator::CleanUpCurrentAnimationBeforeStop() {
  hold_.Release();
}

void CurrencyAnimator::OnDisable() {
  // A component disabled on its own keeps its task, so it must keep its sound too. When the task
  // does end here, the label stays at the value it had reached.
  if (!DisablingEndsTasks(*this)) return;
  task_.Stop();
  task_ = {};
  hold_.Release();
}

void CurrencyAnimator::Show(int32_t value) {
  if (ui::Label* label = currencyAmountText.Get()) label->SetText(std::to_string(value));
}

// A missing clip counts as 0 s long, so the count goes on without waiting for it.
float CurrencyAnimator::ClipLength(SimpleTransformAnimation& animation,
                                   const std::string& clipName) {
  KeyAnimationClip* clip = animation.GetClip(clipName);
  return clip != nullptr ? clip->Length() : 0.0f;
}

platform::engine::Task<> CurrencyAnimator::Count(int32_t previousValue, int32_t newValue) {
  Show(previousValue);
  co_await platform::engine::NextFrame();
  if (SimpleTransformAnimation* appear = appearanceAnimation.Get()) {
    appear->Play(appearAnimationName);
    co_await platform::engine::WaitSeconds(ClipLength(*appear, appearAnimationName));
  }
  co_await platform::engine::WaitSeconds(waitTimeBeforeAddingCurrency);

  // Taken only after the opening waits, so the sound starts together with the moving number.
  hold_.Take(sound_);
  if (SimpleTransformAnimation* adding = addingCurrencyAnimation.Get())
    adding->Play(addingAnimationName);
  double current = previousValue;
  const double longest = longestCountTime > 0 ? longestCountTime : 6.0;
  // At least 30 a second, so small gains do not crawl: with 6 s as the longest time, 600 runs at
  // 100 a second for 6 s, while 60 runs at 30 for 2 s. The difference is taken in double because
  // it may not fit an int.
  const double speed = std::max(30.0, (static_cast<double>(newValue) - previousValue) / longest);
  // A loss or no change skips the loop, and the label goes straight to the new value.
  while (current < newValue) {
    // The cap keeps a long frame from carrying the number past its target.
    current = std::min(current + speed * GetEngine().GetTime().FrameTime(),
                       static_cast<double>(newValue));
    Show(static_cast<int32_t>(std::floor(current)));
    co_await platform::engine::NextFrame();
  }
  Show(newValue);
  if (SimpleTransformAnimation* adding = addingCurrencyAnimation.Get()) adding->Stop();
  // Given back before the closing animation, so the sound ends with the number and not with the
  // task.
  hold_.Release();

  if (SimpleTransformAnimation* appear = appearanceAnimation.Get()) {
    // Leaves the final amount standing for a second before it disappears.
    co_await platform::engine::WaitSeconds(1);
    appear->Stop();
    appear->Play(disappearAnimationName);
    co_await platform::engine::WaitSeconds(ClipLength(*appear, disappearAnimationName));
  }
  task_ = {};
}
