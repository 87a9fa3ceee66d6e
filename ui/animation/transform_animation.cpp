#include "ui/animation/transform_animation.h"

#include "ui/animation/ui_random.h"

namespace {
const std::string kNoName;
}  // namespace

// ------------------------------------------------- SimpleTransformAnimation

void SimpleTransformAnimation::EnsureClips() {
  if (built_) return;
  built_ = true;
  for (const auto& asset : GetAllAnimationClips()) {
    if (!asset || asset->name.empty()) continue;
    Entry e;
    e.clip = asset->Clone();
    e.clip->Init(targetTransform.Get(), this);
    // A later asset of the same name replaces the entry.
    clipsByName.insert_or_assign(asset->name, std::move(e));
  }
}

SimpleTransformAnimation::Entry* SimpleTransformAnimation::Find(const std::string& clipName) {
  EnsureClips();
  auto it = clipsByName.find(clipName);
  return it != clipsByName.end() ? &it->second : nullptr;
}

KeyAnimationClip* SimpleTransformAnimation::GetClip(const std::string& clipName) {
  Entry* e = Find(clipName);
  return e != nullptr ? e->clip.get() : nullptr;
}

const KeyAnimationClip* SimpleTransformAnimation::GetClipByIndex(int32_t index) const {
  const auto clips = GetAllAnimationClips();
  if (index < 0 || static_cast<size_t>(index) >= clips.size()) return nullptr;
  return clips[static_cast<size_t>(index)].get();
}

float SimpleTransformAnimation::GetDefaultClipDuration() {
  KeyAnimationClip* clip = GetDefaultClip();
  return clip != nullptr ? clip->Length() / clip->Speed() : 0.0f;
}

const std::string& SimpleTransformAnimation::CurrentClipName() const {
  return m_CurrentClipName ? *m_CurrentClipName : kNoName;
}

KeyAnimationClip* SimpleTransformAnimation::CurrentClip() {
  return m_CurrentClipName ? GetClip(*m_CurrentClipName) : nullptr;
}

bool SimpleTransformAnimation::IsPlaying() const {
  if (!m_CurrentClipName || m_CurrentClipName->empty()) return false;
  auto it = clipsByName.find(*m_CurrentClipName);
  return it != clipsByName.end() && it->second.clip->IsPlaying();
}

void SimpleTransformAnimation::Play(const std::string& clipName) {
  if (!initialized) {
    playWhenInitialized = clipName;
    return;
  }
  playWhenInitialized.reset();
  platform::engine::GameObject* target = targetTransform.Get();
  if (target == nullptr || !target->ActiveInHierarchy()) return;
  Entry* e = Find(clipName);
  if (e == nullptr || e->clip->IsPlaying()) return;
  m_CurrentClipName = clipName;
  // The factor goes onto the clip's own speed once per play: a speed that
  // someone set since counts as the clip's own.
  const float current = e->clip->m_Speed;
  if (!e->applied || current != e->appliedSpeed) e->baseSpeed = current;
  e->clip->SetSpeed(e->baseSpeed * m_Speed);
  e->appliedSpeed = e->clip->m_Speed;
  e->applied = true;
  e->clip->Play();
}

void SimpleTransformAnimation::Stop() {
  if (IsPlaying()) CurrentClip()->Stop();
  playWhenInitialized.reset();
}

void SimpleTransformAnimation::GoToLastFrame() {
  if (KeyAnimationClip* clip = CurrentClip()) clip->GoToLastFrame();
}

void SimpleTransformAnimation::AutomaticPlay() {
  Play(defaultClipName);
  // Also when the clip was playing already: it moves to the start point.
  if (CurrentClipName().empty()) return;
  if (KeyAnimationClip* clip = CurrentClip()) {
    clip->SetNormalizedTime(startAtRandomTime ? UiRandom::Value() : startTime);
  }
}

void SimpleTransformAnimation::Start() {
  EnsureClips();
  initialized = true;
  if (playAutomatically) {
    AutomaticPlay();
  } else if (playWhenInitialized && !playWhenInitialized->empty()) {
    // Play clears the request: it must not read the string it frees.
    const std::string clip = std::move(*playWhenInitialized);
    playWhenInitialized.reset();
    Play(clip);
  }
  playWhenInitialized.reset();
}

void SimpleTransformAnimation::OnEnable() {
  if (initialized && playAutomatically) AutomaticPlay();
}

// ---------------------------------------- SimpleTransformAnimationComponent

bool SimpleTransformAnimationComponent::TableCurrent() const {
  return built_ && builtFrom_ == ClipStorage() && builtCount_ == ClipCount();
}

void SimpleTransformAnimationComponent::EnsureClips() {
  if (TableCurrent()) return;
  built_ = true;
  builtFrom_ = ClipStorage();
  builtCount_ = ClipCount();
  clipsByName.clear();
  for (KeyAnimationClipComponent* clip : GetAllAnimationClips()) {
    if (clip->name.empty()) continue;
    clip->Init(targetTransform.Get());
    clipsByName.insert_or_assign(clip->name, clip);
  }
}

KeyAnimationClipComponent* SimpleTransformAnimationComponent::Find(const std::string& clipName) {
  EnsureClips();
  auto it = clipsByName.find(clipName);
  return it != clipsByName.end() ? it->second : nullptr;
}

IAnimationClip* SimpleTransformAnimationComponent::GetClip(const std::string& clipName) {
  return Find(clipName);
}

float SimpleTransformAnimationComponent::GetDefaultClipDuration() {
  KeyAnimationClipComponent* clip = Find(defaultClipName);
  return clip != nullptr ? clip->Length() / clip->Speed() : 0.0f;
}

const std::string& SimpleTransformAnimationComponent::CurrentClipName() const {
  return m_CurrentClipName ? *m_CurrentClipName : kNoName;
}

KeyAnimationClipComponent* SimpleTransformAnimationComponent::CurrentClip() {
  return m_CurrentClipName ? Find(*m_CurrentClipName) : nullptr;
}

bool SimpleTransformAnimationComponent::IsPlaying() const {
  if (!m_CurrentClipName || m_CurrentClipName->empty() || !TableCurrent()) return false;
  auto it = clipsByName.find(*m_CurrentClipName);
  return it != clipsByName.end() && it->second->IsPlaying();
}

void SimpleTransformAnimationComponent::Play() {
  if (initialized) {
    Play(defaultClipName);
    playWhenInitialized = false;
  } else {
    playWhenInitialized = true;
  }
}

void SimpleTransformAnimationComponent::Play(const std::string& clipName) {
  platform::ui::RectTransform* target = targetTransform.Get();
  if (target == nullptr || !target->Object().ActiveInHierarchy()) return;
  KeyAnimationClipComponent* clip = Find(clipName);
  if (clip == nullptr || clip->IsPlaying()) return;
  m_CurrentClipName = clipName;
  clip->Play();
}

void SimpleTransformAnimationComponent::Stop() {
  if (IsPlaying()) CurrentClip()->Stop();
  playWhenInitialized = false;
}

void SimpleTransformAnimationComponent::GoToLastFrame() {
  if (KeyAnimationClipComponent* clip = CurrentClip()) clip->GoToLastFrame();
}

void SimpleTransformAnimationComponent::Start() {
  EnsureClips();
  initialized = true;
  if (playAutomatically || playWhenInitialized) Play(defaultClipName);
  playWhenInitialized = false;
}

std::vector<KeyAnimationClipComponent*> UIRectAnimationComponent::GetAllAnimationClips() {
  std::vector<KeyAnimationClipComponent*> out;
  out.reserve(animationClips.size());
  for (auto& c : animationClips) out.push_back(&c);
  return out;
}

std::vector<KeyAnimationClipComponent*> UIRectOpacityAnimationComponent::GetAllAnimationClips() {
  std::vector<KeyAnimationClipComponent*> out;
  out.reserve(opacityAnimationClips.size());
  for (auto& c : opacityAnimationClips) out.push_back(&c);
  return out;
}

// ------------------------------------------------- TransformAnimationPlayer

void TransformAnimationPlayer::Override(IAnimationClip* clip) const {
  if (clip != nullptr && useSpeedOverride) clip->SetSpeed(speedOverride);
}

void TransformAnimationPlayer::Play() {
  for (const auto& ref : animations) {
    SimpleTransformAnimation* a = ref.Get();
    if (a == nullptr) continue;
    Override(a->GetDefaultClip());
    a->Play();
  }
  for (const auto& ref : spriteAnimations) {
    AbstractSpriteAnimation* a = ref.Get();
    if (a == nullptr) continue;
    Override(a->GetDefaultClip());
    a->Play();
  }
}

void TransformAnimationPlayer::Play(const std::string& clipName) {
  for (const auto& ref : animations) {
    SimpleTransformAnimation* a = ref.Get();
    if (a == nullptr) continue;
    KeyAnimationClip* clip = a->GetClip(clipName);
    if (clip == nullptr) continue;
    Override(clip);
    a->Play(clipName);
  }
  for (const auto& ref : spriteAnimations) {
    AbstractSpriteAnimation* a = ref.Get();
    if (a == nullptr) continue;
    SpriteAnimationClip* clip = a->GetClip(clipName);
    if (clip == nullptr) continue;
    Override(clip);
    a->Play(clipName);
  }
}

void TransformAnimationPlayer::Stop() {
  for (const auto& ref : animations) {
    if (SimpleTransformAnimation* a = ref.Get()) a->Stop();
  }
  for (const auto& ref : spriteAnimations) {
    if (AbstractSpriteAnimation* a = ref.Get()) a->Stop();
  }
}

bool TransformAnimationPlayer::IsPlaying() const {
  for (const auto& ref : animations) {
    if (const SimpleTransformAnimation* a = ref.Get(); a != nullptr && a->IsPlaying()) return true;
  }
  for (const auto& ref : spriteAnimations) {
    if (const AbstractSpriteAnimation* a = ref.Get(); a != nullptr && a->IsPlaying()) return true;
  }
  return false;
}

void TransformAnimationPlayer::Start() {
  if (playAutomatically) Play();
}
