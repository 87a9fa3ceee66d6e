/*
 * Drives a scene through its frames and its end. Step gathers the live components, calls their
 * hooks phase by phase, resumes task steps between phases and frees destroyed objects last. The
 * lists come from caches that CollectLive rebuilds once liveVersion_ has moved, so a change to
 * what it reads has to be reported through LiveChanged or AncestryChanged. Closing has two stages:
 * CloseObject runs the last hooks over a whole subtree, then FreeObject takes it out of its
 * owner's list; frames, Unload and the destructor all go through this pair.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace platform::engine {

namespace detail {
void ReportHookError(Engine& engine, const char* hook) noexcept {
  try {
    std::string text = std::string(hook) + " failed: ";
    try {
      // Rethrows the exception the caller is handling, to find its type, so this function has to
      // be called from inside a catch block, as Component::Hook does.
      throw;
    } catch (const std::exception& e) {
      text += e.what();
    } catch (...) {
      text += "(not a std::exception)";
    }
    engine.Log().Write(LogType::Exception, text);
  } catch (...) {
    // Out of memory while logging; nothing sensible is left to do.
  }
}
}  // namespace detail

namespace {
const SystemClock& SharedSystemClock() {
  // Built on first use, so an engine made during static initialization can already point at it.
  static const SystemClock clock;
  return clock;
}
}  // namespace

Engine::Engine() : Engine(SharedSystemClock(), SharedSystemClock()) {}

// The clocks and the log are kept as pointers and have to outlive the engine. freeTasks_ takes
// scheduler_, which is declared before it and so already exists.
Engine::Engine(const IMonotonicClock& clock, const IDeviceClock& deviceClock, EngineLog& log)
    : clock_(&clock),
      deviceClock_(&deviceClock),
      log_(&log),
      time_(clock),
      scheduler_(&log),
      freeTasks_(scheduler_) {}

Engine::~Engine() { CloseAll(); }

void Engine::Unload() {
  // Step holds plain pointers to components through its phases; freeing the objects now would
  // leave them dangling.
  if (inFrame_) throw std::logic_error("the scene is unloaded during a frame");
  CloseAll();
}

void Engine::CloseAll() {
  // Every object closes, parents first; hooks that create more objects
  // meanwhile are closed in the next round.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // Weak, because a closing hook may move one root below another, which then frees both.
    std::vector<WeakRef<GameObject>> roots;
    for (const auto& r : roots_) roots.emplace_back(r.get());
    for (const auto& w : roots) {
      if (GameObject* o = w.Get()) {
        CloseObject(*o);
        FreeObject(*o);
      }
    }
  }
  destroyQueue_.clear();
  freeTasks_.StopAllTasks();
  scheduler_.StopEverything();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr && &parent->engine_ != this) {
    throw std::invalid_argument("parent belongs to another engine");
  }
  // The constructor is private and open to Engine as a friend, which std::make_unique is not.
  std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name), NextId(), parent));
  GameObject& ref = *o;
  (parent != nullptr ? parent->children_ : roots_).push_back(std::move(o));
  LiveChanged();
  if (parent != nullptr) parent->NotifyChildrenChanged();
  return ref;
}

GameObject* Engine::FindObject(std::string_view name) const {
  std::vector<GameObject*> stack;
  // Pushed in reverse because the stack pops the last entry first: for roots A, B it holds B, A
  // and visits A first.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Everything below an inactive object is inactive too, so the whole subtree is left out.
    if (!o->activeInHierarchy_) continue;
    if (o->name_ == name && !o->IsDestroyed()) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<Component*> Engine::TakeScratch() {
  if (scratch_.empty()) return {};
  std::vector<Component*> v = std::move(scratch_.back());
  scratch_.pop_back();
  return v;
}

void Engine::ReturnScratch(std::vector<Component*>&& v) {
  // Drops the pointers but keeps the capacity, so later frames need not allocate again.
  v.clear();
  scratch_.push_back(std::move(v));
}

void Engine::CollectLive(std::vector<Component*>& out, LiveSet set) const {
  // The cache version starts at the largest value and liveVersion_ at 0, so the first call builds
  // the lists.
  if (liveCacheVersion_ != liveVersion_) {
    liveCache_.clear();
    updateCache_.clear();
    lateUpdateCache_.clear();
    // Never re-entered (it calls no hook), so one kept stack serves every walk.
    std::vector<GameObject*>& stack = walkStack_;
    stack.clear();
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Reached only through live parents, so its own marks decide.
      if (!o->activeInHierarchy_ || o->destroyRequested_ || o->closed_) continue;
      for (const auto& c : o->components_) {
        if (!c->live_ || c->destroyRequested_) continue;
        liveCache_.push_back(c.get());
        if (c->hasUpdate_) updateCache_.push_back(c.get());
        if (c->hasLateUpdate_) lateUpdateCache_.push_back(c.get());
      }
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    liveCacheVersion_ = liveVersion_;
  }
  const std::vector<Component*>& from =
      set == LiveSet::Update ? updateCache_ : set == LiveSet::LateUpdate ? lateUpdateCache_ : liveCache_;
  // Appended as a copy: hooks run while the caller walks it, and a nested collect may rebuild the
  // caches. Callers reusing a list clear it first.
  out.insert(out.end(), from.begin(), from.end());
}

bool Engine::StillLive(const Component& c, uint64_t epoch) const {
  if (!c.live_ || c.destroyRequested_ || c.closed_) return false;
  // With epoch 5 at listing and 5 now, no ancestor was destroyed or moved, so the component's own
  // flags decide; at 6 the parents are walked.
  return epoch == ancestryEpoch_ || !c.object_->IsDestroyed();
}

void Engine::Step(Nanos frameTime) {
  // A negative time counts as zero, so game time does not run backwards.
  if (frameTime.count() < 0) frameTime = Nanos{0};
  ++time_.frameCount_;
  time_.frameTime_ = frameTime;
  time_.gameTime_ += frameTime;
  scheduler_.BeginFrame(time_.frameCount_, time_.gameTime_);
  inFrame_ = true;

  // Objects freed only in ProcessDestroys, so the pointers gathered for each
  // phase stay valid through it; each is checked again before its call.
  std::vector<Component*> comps = TakeScratch();
  // Start may enable further components; they start in this frame too.
  for (int round = 0; round < 16 && startPending_; ++round) {
    // Cleared before the hooks, so a component that goes live inside a Start sets it again and
    // gets another round. If the rounds run out, it stays set for the next frame.
    startPending_ = false;
    comps.clear();
    CollectLive(comps);
    // Read right after collecting, with no hook between, so it matches the state the list was made
    // from.
    const uint64_t epoch = ancestryEpoch_;
    bool any = false;
    for (Component* c : comps) {
      if (!c->started_ && StillLive(*c, epoch)) {
        // Marked before the call, so a Start that steps the engine is not entered a second time.
        c->started_ = true;
        any = true;
        c->Hook("Start", [c] { c->Start(); });
      }
    }
    if (!any) break;
  }

  comps.clear();
  CollectLive(comps, LiveSet::Update);
  uint64_t epoch = ancestryEpoch_;
  for (Component* c : comps) {
    if (c->started_ && StillLive(*c, epoch)) c->Hook("Update", [c] { c->Update(); });
  }

  scheduler_.ResumeFrameWaits();

  comps.clear();
  CollectLive(comps, LiveSet::LateUpdate);
  epoch = ancestryEpoch_;
  for (Component* c : comps) {
    // A component enabled by an Update or a task step is listed here but not started; it waits for
    // Start in the next frame.
    if (c->started_ && StillLive(*c, epoch)) c->Hook("LateUpdate", [c] { c->LateUpdate(); });
  }

  ReturnScratch(std::move(comps));
  scheduler_.ResumeEndOfFrame();
  // Comes after the last task steps, so a Destroy called there still takes effect in this frame.
  // inFrame_ is still set, so a closing hook cannot unload the scene.
  ProcessDestroys();
  inFrame_ = false;
  scheduler_.EndFrame();
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; those close in the same frame.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    // Taken out whole, since hooks may queue more entries while the batch is being walked.
    std::vector<DestroyEntry> batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const DestroyEntry& e : batch) {
      // Null when an earlier entry freed it: with a parent and then its child queued, the parent's
      // entry frees both and the child's does nothing.
      if (GameObject* o = e.object.Get()) {
        CloseObject(*o);
        FreeObject(*o);
      } else if (Component* c = e.component.Get()) {
        GameObject& owner = c->Object();
        c->Close();
        auto& list = owner.components_;
        // Looked up after Close, whose hooks may have added components and reallocated the list.
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        LiveChanged();
      }
    }
  }
}

void Engine::CloseObject(GameObject& o) {
  // Parents before children. Hooks may add children to a closing object;
  // keep going until every object below is closed.
  for (int round = 0; round < 8; ++round) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
      GameObject* n = stack.back();
      stack.pop_back();
      // A closed object is not closed again, but its children are still visited, which is how a
      // child added by a late hook is found.
      if (!n->closed_) order.push_back(n);
      for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    if (order.empty()) return;
    AncestryChanged();
    for (GameObject* n : order) {
      // Unload closes objects that were never asked to be destroyed; the mark makes IsDestroyed
      // true for them during their last hooks.
      n->destroyRequested_ = true;
      std::vector<Component*> comps;
      for (const auto& c : n->components_) comps.push_back(c.get());
      for (Component* c : comps) c->Close();
      n->closed_ = true;
      n->activeInHierarchy_ = false;
    }
  }
}

void Engine::FreeObject(GameObject& o) {
  auto& sib = o.Siblings();
  auto it = std::find_if(sib.begin(), sib.end(), [&o](const auto& p) { return p.get() == &o; });
  if (it == sib.end()) return;
  // Moved out before the erase, so the sibling list is whole again when the destructors run.
  std::unique_ptr<GameObject> dead = std::move(*it);
  sib.erase(it);
  AncestryChanged();
  // Read now, because the reset frees `o`.
  GameObject* parent = o.parent_;
  dead.reset();
  if (parent != nullptr) parent->NotifyChildrenChanged();
}

void Engine::SetApplicationFocus(bool focused) {
  std::vector<Component*> comps = TakeScratch();
  CollectLive(comps);
  for (Component* c : comps) {
    // An earlier hook in this walk may have disabled the component, so its state is read again.
    if (c->live_) c->Hook("OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
  }
  ReturnScratch(std::move(comps));
}

void Engine::SetApplicationPaused(bool paused) {
  std::vector<Component*> comps = TakeScratch();
  CollectLive(comps);
  for (Component* c : comps) {
    if (c->live_) c->Hook("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  }
  ReturnScratch(std::move(comps));
}

void Engine::DispatchQuit() {
  if (quitDispatched_) return;
  // Set before the hooks, so a quit hook that calls this again returns at once.
  quitDispatched_ = true;
  quitRequested_ = true;
  std::vector<Component*> comps;
  CollectLive(comps);
  for (Component* c : comps) {
    // Tests closed_ and not live_: a component disabled by an earlier quit hook is still told.
    if (!c->closed_) c->Hook("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
}

}  // namespace platform::engine
