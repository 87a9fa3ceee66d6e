/*
 * Works out which sprite of a clip is due at a given time and draws it. A name is looked up in a
 * table made from the clip list, and the index found starts a task that draws, waits for the next
 * change and repeats; when it ends, it starts the next clip queued. That index is shared by the
 * task and the calls from outside, and holds only for the list the table was made from. The two
 * animators at the end use no tasks and advance a frame counter on each update.
 */
#include "ui/animation/sprite_animation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "shell/global_context.h"
#include "ui/media/sprite_pools.h"

using platform::engine::Task;

namespace {

std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && Lower(a) == Lower(b);
}

// A frame position to an index 0 .. n - 1; not a number counts as 0.
size_t FrameIndex(double position, size_t n) {
  // The small nudge keeps rounding from showing the previous frame: 2.99995 counts as frame 3. n
  // must be at least 1, as n - 1 would wrap round for 0; GetSpriteAtTime returns earlier for an
  // empty clip.
  const double f = std::floor(position + 1e-4);
  if (!(f > 0)) return 0;
  if (f >= static_cast<double>(n - 1)) return n - 1;
  return static_cast<size_t>(f);
}

// The wait before a task's next pass: at least a frame, so that a clip that
// cannot advance (no rate, no speed) never holds the frame up.
platform::engine::Wait WaitAtLeastAFrame(double seconds) {
  // TimeToNextFrame divides by the speed, so a speed of 0 gives infinity or not a number; such
  // waits become a single frame.
  if (std::isfinite(seconds) && platform::engine::SecondsToNanos(seconds).count() > 0) {
    return platform::engine::WaitSeconds(seconds);
  }
  return platform::engine::NextFrame();
}

}  // namespace

// ------------------------------------------------------ SpriteAnimationClip

float SpriteAnimationClip::Interval() const {
  if (m_FrameChangeMode == FrameChangeMode::Interval) return m_IntervalBetweenFrames;
  return frameRate > 0 ? 1.0f / frameRate : 0.0f;
}

float SpriteAnimationClip::Length() {
  const auto n = static_cast<float>(sprites.size());
  if (m_FrameChangeMode == FrameChangeMode::Interval) {
    return _holdAtEndTime + (_holdOnStartTime + m_IntervalBetweenFrames * n);
  }
  if (!(frameRate > 0)) return 0;
  return _holdAtEndTime + (_holdOnStartTime + n / frameRate);
}

// Sets the rate and the interval together, so the length comes out the same in either mode. With
// 10 sprites, holds of 0.5 and 0.5 and a length of 3, the span is 2, the rate 5 and the interval
// 0.2.
void SpriteAnimationClip::SetLength(float length) {
  if (sprites.empty()) return;
  const float span = std::max(length - (_holdOnStartTime + _holdAtEndTime), 0.0f);
  const auto n = static_cast<float>(sprites.size());
  frameRate = n / span;
  m_IntervalBetweenFrames = span / n;
}

double SpriteAnimationClip::WrapTime(double t) {
  const double length = Length();
  switch (WrapModeOf(wrapMode)) {
    case WrapMode::Loop:
      return RepeatTime(t, length);
    case WrapMode::PingPong:
      return PingPongTime(t, length);
    case WrapMode::ClampForever:
      return std::clamp(t, 0.0, std::max(length, 0.0));
    default:
      return t <= length ? t : 0.0;
  }
}

platform::ui::SpriteRef SpriteAnimationClip::GetSpriteAtTime(double t,
                                                             platform::engine::EngineLog* log) {
  if (sprites.empty()) {
    (log != nullptr ? *log : platform::engine::EngineLog::Default())
        .Error("No Sprites have been added to animation clip " + name);
    return nullptr;
  }
  // Negative during the start hold, which FrameIndex turns into sprite 0; in the end hold the
  // position is past the last sprite and is kept at n - 1. With 4 sprites at 10 a second, a start
  // hold of 0.5 and speed 1, t = 0.72 gives position 2.2 and so sprite 2.
  const double w = WrapTime(m_Speed * t) - _holdOnStartTime;
  const double position = m_FrameChangeMode == FrameChangeMode::Framerate
                              ? w * frameRate
                              : w / m_IntervalBetweenFrames;
  return sprites[FrameIndex(position, sprites.size())];
}

double SpriteAnimationClip::TimeToNextFrame(double t) {
  const double w = WrapTime(t);
  const double length = Length();
  double left = 0;
  // One of three stretches applies: the rest of the start hold, the rest of the end hold, or the
  // rest of the current sprite's interval. At speed 1, 0.2 seconds into a start hold of 0.5 leaves
  // 0.3.
  if (w < _holdOnStartTime) {
    left = _holdOnStartTime - w;
  } else if (w > length - _holdAtEndTime) {
    left = length - w;
  } else {
    const double i = Interval();
    left = i - RepeatTime(w - _holdOnStartTime, i);
  }
  return left / m_Speed;
}

bool SpriteAnimationClip::IsComplete(double t) {
  const WrapMode mode = WrapModeOf(wrapMode);
  return (mode == WrapMode::Once || mode == WrapMode::ClampForever) && t >= Length();
}

// -------------------------------------------------- AbstractSpriteAnimation

void AbstractSpriteAnimation::EnsureClips() {
  // The list's address and size tell whether the table still fits. A clip renamed in place changes
  // neither, so the table keeps its old name.
  if (built_ && builtFrom_ == clips.data() && builtCount_ == clips.size()) return;
  if (built_ && currentClip_ >= 0) {
    // The list was replaced under a playing clip: that clip is gone.
    animRoutine.Stop();
    animRoutine = {};
    currentClip_ = -1;
  }
  built_ = true;
  builtFrom_ = clips.data();
  builtCount_ = clips.size();
  clipsByName.clear();
  for (size_t i = 0; i < clips.size(); ++i) {
    // Of clips whose names are equal but for case, the last one wins: with "Run" at 0 and "run" at
    // 3, both names find 3.
    clipsByName.insert_or_assign(Lower(clips[i].name), static_cast<int32_t>(i));
  }
}

int32_t AbstractSpriteAnimation::IndexOf(const std::string& clipName) {
  EnsureClips();
  auto it = clipsByName.find(Lower(clipName));
  return it != clipsByName.end() ? it->second : -1;
}

SpriteAnimationClip* AbstractSpriteAnimation::ClipAt(int32_t index) {
  // An index means nothing once the list has changed, so the test of EnsureClips is repeated here
  // without rebuilding. A running task then gets no clip and ends instead of drawing from another
  // one.
  if (index < 0 || !built_ || builtFrom_ != clips.data() || builtCount_ != clips.size() ||
      static_cast<size_t>(index) >= clips.size()) {
    return nullptr;
  }
  return &clips[static_cast<size_t>(index)];
}

SpriteAnimationClip* AbstractSpriteAnimation::GetClip(const std::string& clipName) {
  return ClipAt(IndexOf(clipName));
}

bool AbstractSpriteAnimation::HasAnimation(const std::string& clipName) {
  return IndexOf(clipName) >= 0;
}

bool AbstractSpriteAnimation::IsPlaying(const std::string& clipName) const {
  if (currentClip_ < 0 || static_cast<size_t>(currentClip_) >= clips.size()) return false;
  return SameIgnoringCase(clips[static_cast<size_t>(currentClip_)].name, clipName);
}

std::string AbstractSpriteAnimation::CurrentClipName() const {
  if (currentClip_ < 0 || static_cast<size_t>(currentClip_) >= clips.size()) return {};
  return clips[static_cast<size_t>(currentClip_)].name;
}

float AbstractSpriteAnimation::TotalQueueTime() {
  float total = 0;
  if (SpriteAnimationClip* current = ClipAt(currentClip_)) {
    total += current->Length();
  } else if (playAutomatically) {
    if (SpriteAnimationClip* d = GetDefaultClip()) total += d->Length();
  }
  for (const std::string& queued : animationQueue) {
    if (SpriteAnimationClip* c = GetClip(queued)) total += c->Length();
  }
  return total;
}

void AbstractSpriteAnimation::StartClip(int32_t index) {
  // Set before the task starts, because the task writes this field when it ends; setting it
  // afterwards could overwrite that.
  currentClip_ = index;
  platform::engine::TaskHandle h = StartTask(RunSpriteAnimation(index));
  if (h.IsRunning()) {
    animRoutine = h;
    return;
  }
  // A host that cannot run tasks (an inactive object) plays nothing.
  if (currentClip_ == index) currentClip_ = -1;
}

void AbstractSpriteAnimation::Play(const std::string& clipName) {
  if (clipName.empty()) return;
  const int32_t index = IndexOf(clipName);
  if (index < 0) return;
  animRoutine.Stop();
  StartClip(index);
}

void AbstractSpriteAnimation::PlayNextInQueue() {
  while (!animationQueue.empty()) {
    // Copied, since the pop destroys the string. The name leaves the queue before its clip starts,
    // so it is played only once, and names that lead to no clip are dropped.
    const std::string next = animationQueue.front();
    animationQueue.pop_front();
    const int32_t index = IndexOf(next);
    if (index >= 0) {
      StartClip(index);
      return;
    }
  }
}

void AbstractSpriteAnimation::Stop() {
  animRoutine.Stop();
  animRoutine = {};
  currentClip_ = -1;
  animationQueue.clear();
  RenderToNull();
}

Task<> AbstractSpriteAnimation::RunSpriteAnimation(int32_t clipIndex) {
  TurnOn();
  const double start = GetEngine().GetTime().GameTime();
  bool complete = false;
  while (!complete) {
    // Fetched anew on each pass: the list may have changed during the wait, which would leave a
    // kept pointer dangling.
    SpriteAnimationClip* clip = ClipAt(clipIndex);
    if (clip == nullptr) break;
    const double t = GetEngine().GetTime().GameTime() - start;
    RenderSprite(clip->GetSpriteAtTime(t, &GetEngine().Log()));
    // Tested before the wait, so the last sprite drawn still gets its wait, of at least a frame,
    // before the clip ends.
    complete = clip->IsComplete(t);
    co_await WaitAtLeastAFrame(clip->TimeToNextFrame(t));
  }
  SpriteAnimationClip* clip = ClipAt(clipIndex);
  if (clip != nullptr && WrapModeOf(clip->wrapMode) == WrapMode::Once) TurnOff();
  // Both fields are cleared before the queue is served: StartClip sets them for the next clip, and
  // clearing them later would make that clip look stopped.
  currentClip_ = -1;
  animRoutine = {};
  PlayNextInQueue();
}

void AbstractSpriteAnimation::Start() {
  // OnEnable starts the default clip too; the test keeps whichever runs second from restarting it.
  if (playAutomatically && !IsPlaying(defaultClipName)) Play(defaultClipName);
}

void AbstractSpriteAnimation::OnEnable() {
  if (playAutomatically && GetDefaultClip() != nullptr && !IsPlaying(defaultClipName)) {
    Play(defaultClipName);
  }
}

void AbstractSpriteAnimation::OnDisable() { Stop(); }

// ------------------------------------------------------------- the kinds

void SpriteAnimation::RenderSprite(const platform::ui::SpriteRef& sprite) {
  platform::world::SpriteRenderer* r = spriteRenderer.Get();
  if (r == nullptr) return;
  if (sprite) {
    r->SetSprite(sprite->sheet, sprite->name);
  } else {
    r->SetSprite({}, {});
  }
}

void SpriteAnimation::RenderToNull() {
  if (platform::world::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite({}, {});
}

void SpriteAnimation::TurnOff() {
  if (platform::world::SpriteRenderer* r = spriteRenderer.Get()) r->SetEnabled(false);
}

void SpriteAnimation::TurnOn() {
  if (platform::world::SpriteRenderer* r = spriteRenderer.Get()) r->SetEnabled(true);
}

void UISpriteAnimation::RenderSprite(const platform::ui::SpriteRef& sprite) {
  if (!sprite) {
    RenderToNull();
    return;
  }
  if (platform::ui::Image* i = image.Get()) i->SetSprite(sprite);
}

// An image without a sprite draws a block of its colour: it is switched off
// with the sprite, and the next clip's start switches it on again.
void UISpriteAnimation::RenderToNull() {
  if (platform::ui::Image* i = image.Get()) {
    i->SetSprite(nullptr);
    i->SetEnabled(false);
  }
}

void UISpriteAnimation::TurnOff() {
  if (platform::ui::Image* i = image.Get()) i->SetEnabled(false);
}

void UISpriteAnimation::TurnOn() {
  if (platform::ui::Image* i = image.Get()) i->SetEnabled(true);
}

// ------------------------------------------------------------ SpriteAnimator

namespace {

// The frame number at a clip's running counter, or -1 when there is none.
int32_t FrameAt(const SpriteFrameClip& clip) {
  if (clip.frames.empty() || !std::isfinite(clip.time)) return -1;
  const double n = static_cast<double>(clip.frames.size());
  // With 4 frames, a counter of 9.7 becomes 9 and then 1. fmod keeps the sign, so with a negative
  // rate -1.5 becomes -1, and adding 4 gives 3.
  double k = std::fmod(std::trunc(static_cast<double>(clip.time)), n);
  if (k < 0) k += n;
  return clip.frames[static_cast<size_t>(k)];
}

}  // namespace

void SpriteAnimator::Awake() {
  const GlobalContext* context = GetEngine().FindComponent<GlobalContext>();
  if (context == nullptr || context->spritePool == nullptr) {
    GetEngine().Log().Warning("no sprites for the animator of \"" + Object().Name() + "\": no sprite pool");
    return;
  }
  subSprites = context->spritePool->GetAllSpritesFromSpritesheet("Heroes/" + spritesheet);
}

void SpriteAnimator::Update() {
  if (currentClipIdx < 0 || static_cast<size_t>(currentClipIdx) >= clips.size()) return;
  SpriteFrameClip& c = clips[static_cast<size_t>(currentClipIdx)];
  // Each clip keeps its own counter, so a clip chosen again goes on from where it was left.
  c.time += static_cast<float>(c.fps * GetEngine().GetTime().FrameTime());
  const int32_t f = FrameAt(c);
  if (f < 0 || static_cast<size_t>(f) >= subSprites.size() || !subSprites[static_cast<size_t>(f)]) return;
  platform::world::SpriteRenderer* r = spriteRenderer.Get();
  if (r == nullptr) return;
  const platform::ui::SpriteRef& s = subSprites[static_cast<size_t>(f)];
  r->SetSprite(s->sheet, s->name);
}

// ------------------------------------------------------- SpritesheetAnimator

void SpritesheetAnimator::FrameWindow(int32_t frame, int32_t cols, int32_t rows,
                                      platform::render::Vec2& windowOffset,
                                      platform::render::Vec2& scale) {
  // cols and rows must be positive, which SetSpriteAnimation checks. Rows count from the top but
  // the offset from the bottom: in a 4 by 4 grid, frame 6 is column 2 of row 1, with the offset
  // (0.5, 0.5).
  scale = {1.0f / static_cast<float>(cols), 1.0f / static_cast<float>(rows)};
  const int32_t column = frame % cols;
  const int32_t row = frame / cols;
  windowOffset = {static_cast<float>(column) * scale.x,
                  1.0f - scale.y - static_cast<float>(row) * scale.y};
}

void SpritesheetAnimator::Start() {
  // Each animator makes its own material, so moving the window does not shift other meshes.
  material_ = std::make_shared<platform::render::Material>();
  if (platform::world::MeshRenderer* r = meshRenderer.Get()) {
    r->SetMaterial(material_);
    r->SetTexture(texture.sheet, texture.sprite);
  }
}

// The flag reads the other way round from its name; the effects that set it
// rely on that.
void SpritesheetAnimator::Update() { SetSpriteAnimation(isSecondClipPlaying ? first : second); }

void SpritesheetAnimator::SetSpriteAnimation(AnimationClip& clip) {
  // The cast comes before the division, as 30 / 60 in integers would be 0. At 30 the counter gains
  // half a frame per update, so each frame stays for two.
  clip.time += static_cast<float>(clip.fps) / 60.0f;
  const int32_t f = FrameAt(clip);
  if (f < 0 || colCount <= 0 || rowCount <= 0 || !material_) return;
  platform::render::Vec2 windowOffset;
  platform::render::Vec2 scale;
  FrameWindow(f, colCount, rowCount, windowOffset, scale);
  // The window's offset counts up from the sheet's bottom edge; a material's
  // offset moves the sampled area's top edge, so the cell keeps its place.
  material_->SetTextureOffset("_MainTex", {windowOffset.x, windowOffset.y + scale.y - 1});
  material_->SetTextureScale("_MainTex", scale);
}
