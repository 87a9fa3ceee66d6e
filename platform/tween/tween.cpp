/*
 * Runs tweens, which move a value, a rotation or a timed sequence of other tweens from a start to
 * an end over time. State lives in pooled slots, and the handles given to callers hold just an
 * index and a generation that are looked up again on each use. Each frame Update advances the
 * slots listed in active_, turns elapsed time into a pass and a position, writes the value and
 * fires the callbacks. Callbacks may create or kill tweens in the middle of this, so ended slots
 * are marked first and recycled by Sweep once depth_ is back to zero.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "foundation/common/fnv.h"
#include "platform/engine/engine.h"

namespace platform::tween {

using engine::Nanos;

namespace detail {

enum class SlotKind : uint8_t { Values, RotateFast, RotateAdd, Sequence };

// One entry on a sequence's time line, either a callback or a reference to a nested tween; a
// non-empty callback decides which. The start counts from the beginning of a pass, and span covers
// the nested tween's delay and all its passes.
struct SequenceItem {
  Nanos start{0};
  Nanos span{0};
  uint32_t index = 0;  // the nested tween's slot, unless a callback
  uint32_t generation = 0;
  std::function<void()> callback;
  // The initial -1 differs from every clamped position, so the first placement is written even
  // when it is at 0.
  Nanos applied{-1};  // where the nested tween was last put in this pass
  bool fired = false;
  bool completeFired = false;
};

// Slots are held by unique_ptr, so a Slot& stays valid when a callback creates tweens and slots_
// grows.
struct Slot {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool alive = false;
  bool started = false;
  bool nested = false;
  bool linked = false;
  bool atEnd = false;       // the last write was the end of the last pass
  bool completing = false;  // inside CompleteSlot: a second completion waits for it
  SlotKind kind = SlotKind::Values;
  uint8_t count = 0;
  std::array<float, 4> start{};
  std::array<float, 4> end{};
  std::array<float, 4> change{};
  Quaternion startRotation;
  std::function<void(float*)> read;
  std::function<void(const float*)> write;
  ITransformTarget* rotationTarget = nullptr;
  std::weak_ptr<const void> link;
  TweenId id;
  int32_t ease = static_cast<int32_t>(Ease::Unset);
  EaseParams params;
  int32_t loops = 1;
  LoopType loopType = LoopType::Restart;
  Nanos delay{0};
  Nanos duration{0};  // one pass; a sequence's own length
  Nanos elapsed{0};
  int64_t createdFrame = 0;
  int64_t loop = 0;  // the pass last written
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::vector<SequenceItem> items;
  Nanos lastStart{0};

  // Clears the slot for reuse and raises the generation, which cuts off old handles: after slot 3
  // goes from generation 0 to 1, a handle holding (3, 0) finds nothing.
  void Reset() {
    const uint32_t keepIndex = index;
    const uint32_t nextGeneration = generation + 1;
    *this = Slot{};
    index = keepIndex;
    generation = nextGeneration;
  }
};

}  // namespace detail

using detail::Slot;
using detail::SlotKind;

namespace {

// True for a weak_ptr that never had an owner. An expired one still differs by owner_before,
// whereas expired() would be true for both and could not tell "no link" from "the linked object is
// gone".
bool IsEmpty(const std::weak_ptr<const void>& w) {
  const std::weak_ptr<const void> none;
  return !w.owner_before(none) && !none.owner_before(w);
}

Nanos Seconds(double s, const char* what) {
  // Written as a negated comparison so that NaN is refused along with negative numbers.
  if (!(s >= 0)) throw std::invalid_argument(std::string(what) + " must be 0 or more seconds");
  return engine::SecondsToNanos(s);
}

// delay + passes x duration, saturated; the largest value for endless loops.
Nanos Total(const Slot& s) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (s.loops < 0) return Nanos{kMax};
  const int64_t d = s.duration.count();
  const int64_t passes = std::max(1, s.loops);
  // Dividing first tests for overflow without causing it. A delay of 1 s and 3 passes of 2 s give
  // 7 s.
  if (d > 0 && passes > (kMax - s.delay.count()) / d) return Nanos{kMax};
  return Nanos{s.delay.count() + d * passes};
}

// An angle difference brought into -180 .. 180.
float ShortWay(float degrees) {
  double d = std::fmod(static_cast<double>(degrees), 360.0);
  // fmod keeps the sign, so one correction is enough: 350 becomes -10, -340 becomes 20, and 540
  // leaves 180.
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return static_cast<float>(d);
}

// Where a pass stands at `u` time units into the passes (after the delay).
struct PassPosition {
  int64_t loop = 0;
  Nanos pos{0};
  bool done = false;
};

// Splits time into a zero-based pass and a position in it. With a length of 2 s and 3 loops, 5 s
// is pass 2 at 1 s. An inner boundary belongs to the next pass, so 4 s is pass 2 at 0.
PassPosition Locate(Nanos u, Nanos length, int32_t loops) {
  PassPosition p;
  if (length.count() <= 0) {
    // Nothing to wait for: it ends at once, even when it would loop for ever.
    p.loop = loops > 0 ? loops - 1 : 0;
    p.pos = length;
    p.done = true;
    return p;
  }
  const int64_t passes = std::max(1, loops);
  // The end of the last pass is reported as its full length. The division below would turn 6 s of
  // 3 passes of 2 s into pass 3 at 0, which does not exist.
  if (loops > 0 && u.count() / length.count() >= passes) {
    p.loop = passes - 1;
    p.pos = length;
    p.done = true;
    return p;
  }
  p.loop = u.count() / length.count();
  p.pos = Nanos{u.count() % length.count()};
  return p;
}

}  // namespace

// ---------------------------------------------------------------- TweenId

TweenId::TweenId(std::string_view text) {
  if (text.empty()) return;
  kind_ = Kind::Text;
  text_.assign(text);
  hash_ = common::Fnv1a64({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

uint64_t TweenId::HashNumber(int64_t n) {
  const auto u = static_cast<uint64_t>(n);
  std::array<uint8_t, 8> bytes{};
  // Bytes are taken lowest first by shifting, so the hash does not depend on the machine's byte
  // order. The XOR afterwards keeps a number's hash apart from that of a text made of the same
  // eight bytes.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(u >> (8 * i));
  return common::Fnv1a64(bytes) ^ 0x9e3779b97f4a7c15ull;
}

std::string TweenId::ToString() const {
  switch (kind_) {
    case Kind::Text:
      return "\"" + text_ + "\"";
    case Kind::Number:
      return std::to_string(number_);
    case Kind::None:
      break;
  }
  return "(no id)";
}

// ---------------------------------------------------------------- the driver

class TweenDriver final : public engine::Component {
 public:
  explicit TweenDriver(TweenManager* m) : manager_(m) {}
  TweenManager* manager_;

 protected:
  void Update() override {
    if (manager_ != nullptr)
      manager_->Update(engine::SecondsToNanos(GetEngine().GetTime().FrameTime()));
  }
  void OnDestroy() override {
    if (manager_ == nullptr) return;
    // The engine goes first: keep the tweens, stop reading its clock and log.
    manager_->driver_ = nullptr;
    // Without an engine, CurrentFrame falls back to the count of Update calls and ReportError
    // returns without logging.
    manager_->engine_ = nullptr;
  }
};

// ---------------------------------------------------------------- handles

template <class Self>
Slot* BasicTween<Self>::Find() const {
  // The life token is checked before manager_ is followed, since manager_ is a plain pointer and
  // does not show whether the manager still exists.
  if (manager_ == nullptr || life_.expired()) return nullptr;
  return manager_->Find(index_, generation_);
}

template <class Self>
bool BasicTween<Self>::IsActive() const {
  return Find() != nullptr;
}

template <class Self>
bool BasicTween<Self>::IsNested() const {
  const Slot* s = Find();
  return s != nullptr && s->nested;
}

template <class Self>
double BasicTween<Self>::Duration() const {
  const Slot* s = Find();
  return s != nullptr ? engine::NanosToSeconds(s->duration) : 0;
}

// Includes the delay and all passes. Gives -1 for endless loops and 0 once the tween has ended.
template <class Self>
double BasicTween<Self>::FullDuration() const {
  const Slot* s = Find();
  if (s == nullptr) return 0;
  if (s->loops < 0) return -1;
  return engine::NanosToSeconds(Total(*s));
}

template <class Self>
double BasicTween<Self>::Elapsed() const {
  const Slot* s = Find();
  return s != nullptr ? engine::NanosToSeconds(s->elapsed) : 0;
}

template <class Self>
int32_t BasicTween<Self>::CompletedLoops() const {
  const Slot* s = Find();
  if (s == nullptr || !s->started) return 0;
  // The zero-based pass number equals the number of passes already finished: during the third of
  // three passes this is 2, and the end of that pass adds the last one to make 3.
  return static_cast<int32_t>(
      std::min<int64_t>(s->atEnd ? s->loop + 1 : s->loop, std::numeric_limits<int32_t>::max()));
}

template <class Self>
Self& BasicTween<Self>::SetId(TweenId id) {
  if (Slot* s = Find()) s->id = std::move(id);
  return Me();
}

template <class Self>
Self& BasicTween<Self>::SetEase(int32_t ease, const EaseParams& params) {
  if (Slot* s = Find()) {
    s->ease = ease;
    s->params = params;
  }
  return Me();
}

template <class Self>
Self& BasicTween<Self>::SetLoops(int32_t loops, LoopType type) {
  if (Slot* s = Find()) {
    // AddItem has already worked out the item's span from the loops and the delay, so changing
    // either later would put the sequence's time line out of step.
    if (s->nested) throw std::logic_error("a tween's loops are fixed once it is in a sequence");
    // Zero counts as a single pass; a negative number loops without end.
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
  }
  return Me();
}

template <class Self>
Self& BasicTween<Self>::SetDelay(double seconds) {
  if (Slot* s = Find()) {
    if (s->nested) throw std::logic_error("a tween's delay is fixed once it is in a sequence");
    s->delay = Seconds(seconds, "a delay");
  }
  return Me();
}

template <class Self>
Self& BasicTween<Self>::SetLink(std::weak_ptr<const void> life) {
  if (Slot* s = Find()) {
    // Must be asked before the move below empties the argument. Passing an empty pointer removes
    // an existing link.
    s->linked = !IsEmpty(life);
    s->link = std::move(life);
  }
  return Me();
}

template <class Self>
Self& BasicTween<Self>::SetCallback(Hook hook, std::function<void()> fn) {
  Slot* s = Find();
  if (s == nullptr) return Me();
  switch (hook) {
    case Hook::Update:
      s->onUpdate = std::move(fn);
      break;
    case Hook::StepComplete:
      s->onStepComplete = std::move(fn);
      break;
    case Hook::Complete:
      s->onComplete = std::move(fn);
      break;
    case Hook::Kill:
      s->onKill = std::move(fn);
      break;
  }
  return Me();
}

// Does nothing on a nested tween, which ends with its sequence, or on one being completed, which
// the running call will end. Thus a callback may kill its own tween during completion without
// ending it twice.
template <class Self>
void BasicTween<Self>::Kill(bool complete) {
  Slot* s = Find();
  if (s == nullptr || s->nested || s->completing) return;
  TweenManager& m = *manager_;
  // A raised depth_ keeps Sweep calls made inside callbacks from resetting the slot while s is
  // still in use here.
  ++m.depth_;
  if (complete) m.CompleteSlot(*s);
  m.EndSlot(*s, true);
  --m.depth_;
  m.Sweep();
}

// The member templates are defined in this source file, so other translation units can link just
// the instantiations made here.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

// Starts the tween at the sequence's present end. Appending 2 s and then 1 s places the second at
// 2 s and makes the sequence 3 s long.
Sequence& Sequence::Append(const Tween& t) {
  if (Slot* s = Find()) manager_->AddItem(*s, s->duration, &t, {});
  return *this;
}

// Starts together with the tween added last, wherever that was placed. Callbacks and intervals do
// not move this point.
Sequence& Sequence::Join(const Tween& t) {
  if (Slot* s = Find()) manager_->AddItem(*s, s->lastStart, &t, {});
  return *this;
}

Sequence& Sequence::Insert(double seconds, const Tween& t) {
  if (Slot* s = Find()) manager_->AddItem(*s, Seconds(seconds, "an insertion time"), &t, {});
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (Slot* s = Find()) {
    if (s->started) throw std::logic_error("a sequence takes additions only before it starts");
    // An interval is no item, just a longer pass: the next Append starts later, and a trailing
    // interval holds the pass open.
    s->duration += Seconds(seconds, "an interval");
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (Slot* s = Find()) manager_->AddItem(*s, s->duration, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> fn) {
  if (Slot* s = Find()) {
    manager_->AddItem(*s, Seconds(seconds, "an insertion time"), nullptr, std::move(fn));
  }
  return *this;
}

// ---------------------------------------------------------------- the manager

TweenManager::TweenManager(engine::Engine& engine) : engine_(&engine) {
  engine::GameObject& o = engine.CreateObject("TweenManager");
  driver_ = &o.AddComponent<TweenDriver>(this);
}

// Without an engine there is no driver, so the owner has to call Update itself.
TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  ++depth_;
  for (const auto& s : slots_) {
    // Ends everything without running onKill, so no user callback sees a manager that is being
    // torn down.
    if (s->alive) EndSlot(*s, false);
  }
  if (driver_ != nullptr) {
    // Detached before Destroy, so the driver's own OnDestroy and any later Update return at once
    // instead of reaching the manager.
    driver_->manager_ = nullptr;
    driver_->Object().Destroy();
  }
}

int64_t TweenManager::CurrentFrame() const {
  return engine_ != nullptr ? engine_->GetTime().FrameCount() : updates_;
}

Slot& TweenManager::NewSlot() {
  uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Slot>());
    slots_.back()->index = index;
  }
  Slot& s = *slots_[index];
  s.alive = true;
  s.createdFrame = CurrentFrame();
  // Appending keeps updates in creation order and puts tweens made by a callback beyond the count
  // that a running loop has fixed.
  active_.push_back(index);
  return s;
}

Slot* TweenManager::Find(uint32_t index, uint32_t generation) {
  if (index >= slots_.size()) return nullptr;
  Slot* s = slots_[index].get();
  // The alive test covers the time between EndSlot and Sweep, when the generation has not changed
  // yet.
  return s->alive && s->generation == generation ? s : nullptr;
}

Tween TweenManager::Handle(uint32_t index) {
  return Tween(this, life_, index, slots_[index]->generation);
}

template <class T>
Tween TweenManager::MakeValueTween(std::function<T()> get, std::function<void(const T&)> set, T end,
                                   double seconds) {
  if (!get || !set) throw std::invalid_argument("a value tween needs a getter and a setter");
  // Arguments are checked before NewSlot, so a throw leaves no half-filled slot behind. The getter
  // is first called in Startup, so the start value is the one found after the delay.
  const Nanos duration = Seconds(seconds, "a tween's duration");
  Slot& s = NewSlot();
  s.kind = SlotKind::Values;
  s.count = static_cast<uint8_t>(Floats<T>::kCount);
  s.duration = duration;
  Floats<T>::Write(end, s.end.data());
  s.read = [get = std::move(get)](float* out) { Floats<T>::Write(get(), out); };
  s.write = [set = std::move(set)](const float* in) { set(Floats<T>::Read(in)); };
  return Handle(s.index);
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                       double seconds) {
  // Has to be tested here: once wrapped in the lambda below, an empty setter would look like a
  // valid function to MakeValueTween.
  if (!set) throw std::invalid_argument("a value tween needs a getter and a setter");
  return MakeValueTween<float>(
      std::move(get), [set = std::move(set)](const float& v) { set(v); }, end, seconds);
}

Tween TweenManager::To(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end,
                       double seconds) {
  return MakeValueTween<Vec2>(std::move(get), std::move(set), end, seconds);
}

Tween TweenManager::To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
                       double seconds) {
  return MakeValueTween<Vec3>(std::move(get), std::move(set), end, seconds);
}

Tween TweenManager::To(std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
                       double seconds) {
  return MakeValueTween<Vec4>(std::move(get), std::move(set), end, seconds);
}

Tween TweenManager::LocalMove(ITransformTarget& target, Vec3 end, double seconds) {
  Tween t = To([&target] { return target.LocalPosition(); },
               [&target](const Vec3& p) { target.SetLocalPosition(p); }, end, seconds);
  // The lambdas hold a bare reference to the target. The link lets Update end the tween, before
  // calling them, once the target's life token has expired.
  return t.SetLink(target.TweenLife());
}

Tween TweenManager::Scale(ITransformTarget& target, Vec3 end, double seconds) {
  Tween t = To([&target] { return target.LocalScale(); },
               [&target](const Vec3& v) { target.SetLocalScale(v); }, end, seconds);
  return t.SetLink(target.TweenLife());
}

Tween TweenManager::AnchorPos(IAnchoredTarget& target, Vec2 end, double seconds) {
  Tween t = To([&target] { return target.AnchoredPosition(); },
               [&target](const Vec2& p) { target.SetAnchoredPosition(p); }, end, seconds);
  return t.SetLink(target.TweenLife());
}

// In Fast mode the angles are the orientation to reach; otherwise they are an amount to turn by,
// relative to the rotation found at the start.
Tween TweenManager::LocalRotate(ITransformTarget& target, Vec3 eulerDegrees, double seconds,
                                RotateMode mode) {
  const Nanos duration = Seconds(seconds, "a tween's duration");
  Slot& s = NewSlot();
  s.kind = mode == RotateMode::Fast ? SlotKind::RotateFast : SlotKind::RotateAdd;
  s.count = 3;
  s.duration = duration;
  s.rotationTarget = &target;
  Floats<Vec3>::Write(eulerDegrees, s.end.data());
  return Handle(s.index).SetLink(target.TweenLife());
}

Sequence TweenManager::NewSequence() {
  Slot& s = NewSlot();
  s.kind = SlotKind::Sequence;
  return Sequence(this, life_, s.index, s.generation);
}

// Places a tween or a callback in a sequence that has not started. The tween's checks come before
// it is marked as nested, so a refused tween goes on by itself.
void TweenManager::AddItem(Slot& seq, Nanos start, const Tween* t, std::function<void()> fn) {
  if (seq.started) throw std::logic_error("a sequence takes additions only before it starts");
  detail::SequenceItem item;
  item.start = start;
  if (t != nullptr) {
    Slot* n = t->Find();
    if (n == nullptr) throw std::invalid_argument("a sequence cannot take a tween that has ended");
    if (n == &seq || n->kind == SlotKind::Sequence) {
      throw std::invalid_argument("sequences do not nest");
    }
    if (n->nested) throw std::invalid_argument("the tween is in a sequence already");
    // Elapsed time is tested too, because a tween still waiting out its delay has not started but
    // is already running.
    if (n->started || n->elapsed.count() > 0) {
      throw std::logic_error("a sequence cannot take a tween that is running");
    }
    n->nested = true;
    // The nested tween is now driven by MoveItems. This flag makes the next Sweep drop it from
    // active_, even if nothing has ended.
    compact_ = true;
    // An endless tween would have the largest possible span, so inside a sequence it plays once.
    if (n->loops < 0) n->loops = 1;
    item.span = Total(*n);
    item.index = n->index;
    item.generation = n->generation;
    seq.lastStart = start;
  } else {
    if (!fn) throw std::invalid_argument("a sequence callback needs a function");
    item.callback = std::move(fn);
  }
  // An item can lie inside the present length. In a 5 s sequence, 2 s added at 1 s changes
  // nothing, while 3 s added at 4 s makes it 7 s.
  seq.duration = std::max(seq.duration, start + item.span);
  seq.items.push_back(std::move(item));
}

// Returns how many tweens were ended. A sequence counts as one, and its nested tweens are not
// matched by their own ids.
int32_t TweenManager::Kill(const TweenId& id, bool complete) {
  if (id.Empty()) return 0;
  int32_t n = 0;
  ++depth_;
  // Tweens their callbacks start are not looked at.
  const size_t count = active_.size();
  // Indexing is needed because callbacks may grow active_ and invalidate iterators. Entries cannot
  // vanish meanwhile, since Sweep does nothing while depth_ is raised.
  for (size_t i = 0; i < count; ++i) {
    Slot& s = *slots_[active_[i]];
    if (!s.alive || s.nested || s.completing || !(s.id == id)) continue;
    if (complete) CompleteSlot(s);
    EndSlot(s, true);
    ++n;
  }
  --depth_;
  Sweep();
  return n;
}

int32_t TweenManager::KillAll(bool complete) {
  int32_t n = 0;
  ++depth_;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Slot& s = *slots_[active_[i]];
    if (!s.alive || s.nested || s.completing) continue;
    if (complete) CompleteSlot(s);
    EndSlot(s, true);
    ++n;
  }
  --depth_;
  Sweep();
  return n;
}

bool TweenManager::IsTweening(const TweenId& id) const {
  if (id.Empty()) return false;
  return std::any_of(active_.begin(), active_.end(), [&](uint32_t i) {
    const Slot& s = *slots_[i];
    return s.alive && !s.nested && s.id == id;
  });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [&](uint32_t i) {
    const Slot& s = *slots_[i];
    // Ended and nested slots can stay in active_ until the next Sweep, so the size of the list
    // would count too many.
    return s.alive && !s.nested;
  }));
}

void TweenManager::Update(Nanos dt) {
  if (dt.count() < 0) dt = Nanos{0};
  ++updates_;
  const int64_t frame = CurrentFrame();
  ++depth_;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Slot& s = *slots_[active_[i]];
    // A tween made in this frame waits for the next one, so it is not charged for time that passed
    // before it existed.
    if (!s.alive || s.nested || s.createdFrame >= frame) continue;
    // Checked before Advance, so the getter and setter are not called for a target that is gone.
    if (s.linked && s.link.expired()) {
      EndSlot(s, true);
      continue;
    }
    bool done = false;
    // A throwing getter, setter or onUpdate ends just this tween. Letting it escape would skip the
    // others and leave depth_ raised, which would stop Sweep for good.
    try {
      done = Advance(s, dt);
    } catch (...) {
      ReportError(s, "update");
      EndSlot(s, true);
      continue;
    }
    // onUpdate or a step callback may have killed the tween, in which case onComplete must not
    // follow onKill.
    if (done && s.alive) {
      Fire(s, &Slot::onComplete, true);
      EndSlot(s, true);
    }
  }
  --depth_;
  Sweep();
}

bool TweenManager::Advance(Slot& s, Nanos dt) {
  // Limits the step so that the sum stops at the largest value instead of overflowing.
  const Nanos room = Nanos{std::numeric_limits<int64_t>::max()} - s.elapsed;
  s.elapsed += std::min(dt, room);
  if (s.kind == SlotKind::Sequence) return StepSequence(s);
  return ApplyAt(s, s.elapsed);
}

void TweenManager::Startup(Slot& s) {
  s.started = true;
  s.loop = 0;
  switch (s.kind) {
    case SlotKind::Values:
      s.read(s.start.data());
      for (size_t i = 0; i < s.count; ++i) s.change[i] = s.end[i] - s.start[i];
      break;
    case SlotKind::RotateFast: {
      const Vec3 from = s.rotationTarget->LocalRotation().EulerAngles();
      Floats<Vec3>::Write(from, s.start.data());
      // Each axis takes the shorter direction: from 350 to 10 degrees the difference of -340
      // becomes a turn of 20.
      for (size_t i = 0; i < 3; ++i) s.change[i] = ShortWay(s.end[i] - s.start[i]);
      break;
    }
    case SlotKind::RotateAdd:
      s.startRotation = s.rotationTarget->LocalRotation();
      // The amount is kept as given, without ShortWay, so turns of more than 180 degrees remain
      // possible.
      s.change = s.end;
      break;
    case SlotKind::Sequence:
      break;
  }
}

// Puts a tween at time t, counted with its delay. Update passes growing times, while MoveItems may
// also pass earlier ones to rewind. Returns true at the end of the last pass.
bool TweenManager::ApplyAt(Slot& s, Nanos t) {
  if (!s.started) {
    if (t < s.delay) return false;
    Startup(s);
  }
  // A started nested tween can be rewound into its delay; it then rests at its start value.
  const Nanos u = std::max(Nanos{0}, t - s.delay);
  const PassPosition p = Locate(u, s.duration, s.loops);
  const double fraction = s.duration.count() > 0 ? static_cast<double>(p.pos.count()) /
                                                       static_cast<double>(s.duration.count())
                                                 : 1.0;
  WriteValue(s, p.loop, fraction);
  const int64_t before = s.loop;
  const bool wasAtEnd = s.atEnd;
  // Stored before the callbacks run, so a handle queried inside them already reports the new pass.
  s.loop = p.loop;
  s.atEnd = p.done;
  if (s.onUpdate) s.onUpdate();
  // Fires at most once per call, even when a long frame skips several passes. Moving back to an
  // earlier pass does not fire it.
  if ((p.loop > before) || (p.done && !wasAtEnd)) Fire(s, &Slot::onStepComplete, false);
  return p.done;
}

void TweenManager::WriteValue(Slot& s, int64_t loop, double fraction) {
  double f = fraction;
  // Odd passes run mirrored: a quarter of the way through pass 1 is evaluated at 0.75.
  if (s.loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
  const double e = Evaluate(s.ease, static_cast<float>(f), s.params);
  // Incremental passes build on each other. With start 0, change 10, pass 2 and an eased value of
  // 0.5, the result is 25.
  const double passes = s.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0;
  std::array<float, 4> v{};
  // The exact ends are copied, because start plus change can miss the end by a rounding error. For
  // Fast rotation this also writes 10 degrees rather than 370.
  if (passes == 0 && e == 1) {
    v = s.end;
  } else if (passes == 0 && e == 0) {
    v = s.start;
  } else {
    for (size_t i = 0; i < s.count; ++i) {
      v[i] = static_cast<float>(s.start[i] + s.change[i] * (passes + e));
    }
  }
  switch (s.kind) {
    case SlotKind::Values:
      s.write(v.data());
      break;
    case SlotKind::RotateFast:
      s.rotationTarget->SetLocalRotation(Quaternion::Euler(Floats<Vec3>::Read(v.data())));
      break;
    case SlotKind::RotateAdd: {
      // Built from the starting rotation on each write, so rounding errors do not add up over
      // frames.
      const auto k = static_cast<float>(passes + e);
      const Vec3 by{s.change[0] * k, s.change[1] * k, s.change[2] * k};
      s.rotationTarget->SetLocalRotation(s.startRotation * Quaternion::Euler(by));
      break;
    }
    case SlotKind::Sequence:
      break;
  }
}

// Moves a sequence to its elapsed time, closing the old pass first if a boundary was crossed. When
// a long frame crosses several, the passes between are not played and onStepComplete fires once.
bool TweenManager::StepSequence(Slot& s) {
  if (!s.started) {
    if (s.elapsed < s.delay) return false;
    s.started = true;
    s.loop = 0;
  }
  const Nanos u = std::max(Nanos{0}, s.elapsed - s.delay);
  const PassPosition p = Locate(u, s.duration, s.loops);
  const bool yoyo = s.loopType == LoopType::Yoyo;
  if (p.loop > s.loop) {
    // Close the pass under way, then, unless the next one runs backwards,
    // put everything back where it started.
    const bool wasBackward = yoyo && s.loop % 2 == 1;
    MoveItems(s, wasBackward ? Direction::Backward : Direction::Forward,
              wasBackward ? Nanos{0} : s.duration);
    // A callback may have killed the sequence. The slot is still readable, as Sweep waits for
    // depth_, but no more items or callbacks may run.
    if (!s.alive) return false;
    Fire(s, &Slot::onStepComplete, false);
    if (!s.alive) return false;
    if (!yoyo) {
      MoveItems(s, Direction::Backward, Nanos{0});
      ResetPass(s);
    } else if (p.loop % 2 == 0) {
      // Callbacks fire on forward passes alone, so a yoyo sequence re-arms them when an even pass
      // begins.
      ResetPass(s);
    }
    s.loop = p.loop;
  }
  const bool backward = yoyo && p.loop % 2 == 1;
  MoveItems(s, backward ? Direction::Backward : Direction::Forward,
            backward ? s.duration - p.pos : p.pos);
  if (!s.alive) return false;
  const bool wasAtEnd = s.atEnd;
  s.atEnd = p.done;
  if (s.onUpdate) s.onUpdate();
  if (p.done && !wasAtEnd) Fire(s, &Slot::onStepComplete, false);
  return p.done;
}

// Brings the items to a position within the pass. Going backward visits them in reverse, so when
// several tweens share a value, the earliest one writes last and restores the original. The
// reference into items stays valid during callbacks because a started sequence accepts no
// additions.
void TweenManager::MoveItems(Slot& s, Direction dir, Nanos pos) {
  const size_t n = s.items.size();
  for (size_t k = 0; k < n && s.alive; ++k) {
    detail::SequenceItem& it = s.items[dir == Direction::Forward ? k : n - 1 - k];
    if (it.callback) {
      if (dir == Direction::Forward && !it.fired && pos >= it.start) {
        // Set before the call, so a callback that leads back here is not run twice. It is called
        // without Fire, so an exception reaches the caller's handler and the whole sequence ends.
        it.fired = true;
        it.callback();
      }
      continue;
    }
    // A tween not reached yet is left alone; placing it now would read its start value too early.
    if (it.applied < Nanos{0} && pos < it.start) continue;
    // For an item at 2 s with a span of 1 s, position 5 s gives 1 s, its end, and position 0 gives
    // 0.
    const Nanos local = std::clamp(pos - it.start, Nanos{0}, it.span);
    // Skipping an unchanged position keeps a finished tween from overwriting a later one that
    // moves the same value.
    if (local == it.applied) continue;
    Slot* nested = Find(it.index, it.generation);
    if (nested == nullptr || (nested->linked && nested->link.expired())) continue;
    nested->elapsed = local;
    const bool done = ApplyAt(*nested, local);
    it.applied = local;
    if (done && dir == Direction::Forward && !it.completeFired) {
      it.completeFired = true;
      Fire(*nested, &Slot::onComplete, false);
    } else if (!done) {
      // Moved back from its end, the tween may report completion again on the next forward
      // arrival.
      it.completeFired = false;
    }
  }
}

// The applied positions are kept, and so are the start values read on the first pass, because
// Startup does not run again.
void TweenManager::ResetPass(Slot& s) {
  for (detail::SequenceItem& it : s.items) {
    it.fired = false;
    it.completeFired = false;
  }
}

// Jumps to the end and fires onComplete, but does not end the tween; callers follow with EndSlot.
void TweenManager::CompleteSlot(Slot& s) {
  if (s.completing) return;
  s.completing = true;
  struct Done {
    Slot& s;
    // Clears the flag on every way out, including the early returns.
    ~Done() { s.completing = false; }
  } done{s};
  try {
    if (s.kind == SlotKind::Sequence) {
      if (s.loops >= 0) {
        s.elapsed = Total(s);
        StepSequence(s);
      } else {
        // Marked as started before any callback runs, so that AddItem refuses additions while
        // MoveItems walks the list.
        if (!s.started) s.started = true;
        // An endless sequence has no last pass, so the current one is finished in the direction it
        // is running.
        const bool backward = s.loopType == LoopType::Yoyo && s.loop % 2 == 1;
        MoveItems(s, backward ? Direction::Backward : Direction::Forward,
                  backward ? Nanos{0} : s.duration);
        if (!s.alive) return;
        if (s.onUpdate) s.onUpdate();
        Fire(s, &Slot::onStepComplete, false);
      }
    } else {
      if (s.linked && s.link.expired()) return;
      // A tween still in its delay reads its start value now, since yoyo and incremental results
      // depend on it.
      if (!s.started) Startup(s);
      // With 3 loops this is pass 2; an endless tween finishes the pass it is in.
      const int64_t last = s.loops >= 0 ? std::max(1, s.loops) - 1 : s.loop;
      WriteValue(s, last, 1.0);
      s.loop = last;
      s.atEnd = true;
      if (s.onUpdate) s.onUpdate();
      Fire(s, &Slot::onStepComplete, false);
    }
  } catch (...) {
    ReportError(s, "completion");
    return;
  }
  if (s.alive) Fire(s, &Slot::onComplete, true);
}

void TweenManager::EndSlot(Slot& s, bool runCallbacks) {
  if (!s.alive) return;
  // Cleared first, so a kill callback that tries to end the same tween again finds it already
  // ended. Nested tweens end before the sequence's own onKill runs.
  s.alive = false;
  for (const detail::SequenceItem& it : s.items) {
    if (it.callback) continue;
    if (Slot* nested = Find(it.index, it.generation)) EndSlot(*nested, runCallbacks);
  }
  if (runCallbacks) Fire(s, &Slot::onKill, true);
  ended_.push_back(s.index);
}

// Runs one callback and logs what it throws, so the tween and the update loop carry on. With once
// unset the function stays in place, as steps and nested completions can repeat with each pass.
void TweenManager::Fire(Slot& s, std::function<void()> Slot::*member, bool once) {
  try {
    if (once) {
      // Taken out first: the callback may set a new one, or end the tween.
      std::function<void()> fn = std::move(s.*member);
      s.*member = nullptr;
      if (fn) fn();
    } else if (s.*member) {
      (s.*member)();
    }
  } catch (...) {
    ReportError(s, "callback");
  }
}

void TweenManager::ReportError(const Slot& s, const char* what) noexcept {
  if (engine_ == nullptr) return;
  try {
    // Gives, for example, tween "fade" update, or tween (no id) completion.
    const std::string where = "tween " + s.id.ToString() + " " + what;
    engine::detail::ReportHookError(*engine_, where.c_str());
  } catch (...) {
    // Out of memory while logging; the tween is ended all the same.
  }
}

void TweenManager::Sweep() {
  // Just the outermost call gets past this; nested ones leave the work to it.
  if (depth_ > 0 || (ended_.empty() && !compact_)) return;
  compact_ = false;
  // Indexes leave active_ before they enter free_, so a reused slot cannot be listed twice and
  // updated twice in a frame.
  std::erase_if(active_, [&](uint32_t i) {
    const Slot& s = *slots_[i];
    return !s.alive || s.nested;
  });
  for (const uint32_t i : ended_) {
    slots_[i]->Reset();
    free_.push_back(i);
  }
  ended_.clear();
}

}  // namespace platform::tween
