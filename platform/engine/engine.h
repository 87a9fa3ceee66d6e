#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"

namespace platform::engine {

// The engine's view of time during a frame.
class Time {
 public:
  // Seconds the current frame covers.
  double FrameTime() const { return NanosToSeconds(frameTime_); }
  // Game time since start: the sum of frame times up to this frame.
  double GameTime() const { return NanosToSeconds(gameTime_); }
  Nanos GameTimeNanos() const { return gameTime_; }
  // Wall time since the engine was made, read live from its clock.
  double RealTimeSinceStart() const { return NanosToSeconds(clock_->Now() - start_); }
  int64_t FrameCount() const { return frameCount_; }

  // Frames per second the main loop aims for; 0 or less runs uncapped.
  int32_t TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }

 private:
  friend class Engine;
  explicit Time(const IMonotonicClock& clock) : clock_(&clock), start_(clock.Now()) {}

  const IMonotonicClock* clock_;
  Nanos start_;
  Nanos frameTime_{0};
  Nanos gameTime_{0};
  int64_t frameCount_ = 0;
  int32_t targetFrameRate_ = -1;
};

// A free host: tasks that belong to no object. They run until they end or
// are stopped; code in them holds WeakRefs to the objects it touches.
class FreeTaskHost final : public TaskHost {
 public:
  explicit FreeTaskHost(TaskScheduler& s) : TaskHost(&s) {}
};

// One engine: the scene, its frame, its tasks and its clocks. Not thread
// safe: everything here runs on the main thread.
//
// A frame (Step): Start for components enabled since the last frame, Update,
// task steps (next frame, N frames, seconds, conditions), LateUpdate,
// end-of-frame task steps, then the deferred destroys.
class Engine {
 public:
  // Uses the system clocks and the process-wide engine log.
  Engine();
  Engine(const IMonotonicClock& clock, const IDeviceClock& deviceClock,
         EngineLog& log = EngineLog::Default());
  // Unloads the scene.
  ~Engine();
  // Closes every object (OnDisable, OnDestroy) and ends every task, as
  // unloading the scene does; for an owner whose members the objects still
  // use, before those go. Not during a frame.
  void Unload();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  // The first active object of that name, depth first from the roots.
  GameObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent() const {
    for (const auto& r : roots_) {
      if (T* t = r->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }

  // Runs one frame covering `frameTime`.
  void Step(Nanos frameTime);
  bool InFrame() const { return inFrame_; }

  void SetApplicationFocus(bool focused);
  void SetApplicationPaused(bool paused);
  // Asks the main loop to stop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Tells every component the application quits; once.
  void DispatchQuit();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  const IDeviceClock& DeviceClock() const { return *deviceClock_; }
  EngineLog& Log() const { return *log_; }
  TaskScheduler& Scheduler() { return scheduler_; }
  TaskHost& FreeTasks() { return freeTasks_; }

 private:
  friend class GameObject;
  friend class Component;

  struct DestroyEntry {
    WeakRef<GameObject> object;
    WeakRef<Component> component;
  };

  int64_t NextId() { return ++lastId_; }
  void QueueDestroy(GameObject& o) { destroyQueue_.push_back({&o, {}}); }
  void QueueDestroy(Component& c) { destroyQueue_.push_back({{}, &c}); }
  void ProcessDestroys();
  void CloseAll();
  void CloseObject(GameObject& o);
  void FreeObject(GameObject& o);
  // Which live components a walk lists: all of them, or only those whose
  // type has an Update or LateUpdate of its own.
  enum class LiveSet { All, Update, LateUpdate };
  void CollectLive(std::vector<Component*>& out, LiveSet set = LiveSet::All) const;
  // Whether a component CollectLive listed may still have its hook called;
  // the ancestors are walked again only once an object was destroyed or
  // moved since `epoch`.
  bool StillLive(const Component& c, uint64_t epoch) const;
  // Anything CollectLive reads changed: the tree's order, an object's
  // activity or destruction, a component's liveness.
  void LiveChanged() { ++liveVersion_; }
  // An object was destroyed or moved: its descendants' ancestry changed.
  void AncestryChanged() {
    ++liveVersion_;
    ++ancestryEpoch_;
  }
  // Component lists kept from frame to frame; a hook that steps the engine or
  // sends a focus event while a list is out takes another.
  std::vector<Component*> TakeScratch();
  void ReturnScratch(std::vector<Component*>&& v);
  void ReportHookError(std::string_view hook);

  const IMonotonicClock* clock_;
  const IDeviceClock* deviceClock_;
  EngineLog* log_;
  Time time_;
  TaskScheduler scheduler_;
  FreeTaskHost freeTasks_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<DestroyEntry> destroyQueue_;
  std::vector<std::vector<Component*>> scratch_;
  mutable std::vector<GameObject*> walkStack_;
  // The live components in hook order, kept while nothing they depend on
  // changed: most frames change none of it.
  mutable std::vector<Component*> liveCache_;
  mutable std::vector<Component*> updateCache_;
  mutable std::vector<Component*> lateUpdateCache_;
  mutable uint64_t liveCacheVersion_ = ~uint64_t{0};
  uint64_t liveVersion_ = 0;
  uint64_t ancestryEpoch_ = 0;
  int64_t lastId_ = 0;
  bool inFrame_ = false;
  // Some component went live that may not have started yet; without one the
  // frame skips its walk for Start.
  bool startPending_ = true;
  bool quitRequested_ = false;
  bool quitDispatched_ = false;
};

}  // namespace platform::engine
