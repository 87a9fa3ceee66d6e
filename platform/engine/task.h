#pragma once

// Resumable per-frame tasks: C++20 coroutines resumed by the frame loop.
//
//   Task<> Blink(Light& l) {
//     for (;;) { l.Toggle(); co_await WaitSeconds(0.5); }
//   }
//   component.StartTask(Blink(light));
//
// A Task<R, P> returns an R and may `co_yield` progress values of type P
// (each yield also waits one frame). `co_await inner` runs another task to its
// end inside the same task and gives its result (or rethrows its exception);
// progress values of an inner task with the same P are handed on to the outer
// task's own progress observer unless the inner one has its own.
//
// Ownership: the scheduler owns each started task's outermost coroutine
// frame; every awaited inner task is owned by the frame awaiting it. Ending a
// task destroys the whole chain innermost first, so RAII clean-up runs in
// every frame.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/clock.h"

namespace platform::engine {

class EngineLog;
class TaskHost;
class TaskScheduler;
template <class R, class P>
class Task;

namespace detail {

enum class WaitKind : uint8_t { None, Frames, EndOfFrame, Seconds, Condition };

struct TaskState;

// Task frames and task records come and go by the hundred a second (a
// request, a confirmation): their blocks are kept on per-thread free lists by
// size class instead of going back to the heap.
void* PoolAllocate(std::size_t n);
void PoolFree(void* p, std::size_t n) noexcept;

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

struct PromiseBase {
  TaskState* state = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool started = false;

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  static void* operator new(std::size_t n) { return PoolAllocate(n); }
  static void operator delete(void* p, std::size_t n) noexcept { PoolFree(p, n); }
};

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  int64_t frames = 0;
  Nanos duration{0};
  std::function<bool()> condition;
  bool resumeWhen = true;  // resume once condition() == resumeWhen
};

// Records where the task stands; throws std::logic_error outside a started task.
void SuspendOn(TaskState* state, std::coroutine_handle<> h, WaitRequest&& request);
void FinishRoot(TaskState* state) noexcept;

template <class T>
struct IsTaskAwaitable : std::false_type {};

template <class R>
struct ResultPart {
  std::optional<R> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  R Take() { return std::move(*value); }
};
template <>
struct ResultPart<void> {
  void return_void() noexcept {}
  void Take() noexcept {}
};

}  // namespace detail

// What a task waits for; made by the functions below.
class [[nodiscard]] Wait {
 public:
  explicit Wait(detail::WaitRequest request) : request_(std::move(request)) {}

  bool await_ready() const {
    switch (request_.kind) {
      case detail::WaitKind::None: return true;
      case detail::WaitKind::Frames: return request_.frames <= 0;
      case detail::WaitKind::Seconds: return request_.duration.count() <= 0;
      case detail::WaitKind::Condition: return request_.condition() == request_.resumeWhen;
      case detail::WaitKind::EndOfFrame: return false;
    }
    return true;
  }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> h) {
    detail::SuspendOn(h.promise().state, h, std::move(request_));
  }
  void await_resume() const noexcept {}

 private:
  detail::WaitRequest request_;
};

namespace detail {
template <>
struct IsTaskAwaitable<Wait> : std::true_type {};
template <class R, class P>
struct IsTaskAwaitable<Task<R, P>> : std::true_type {};

template <class P>
struct ProgressPart {
  using progress_type = P;
  std::function<void(const P&)> sink;
  Wait yield_value(P value) {
    if (sink) sink(value);
    return Wait(WaitRequest{WaitKind::Frames, 1, {}, {}, true});
  }
};
template <>
struct ProgressPart<void> {
  using progress_type = void;
};
}  // namespace detail

// Resumes in the next frame, after the updates.
inline Wait NextFrame() { return Wait({detail::WaitKind::Frames, 1, {}, {}, true}); }
// Resumes after `n` frames; 0 or less does not wait.
inline Wait WaitFrames(int64_t n) { return Wait({detail::WaitKind::Frames, n, {}, {}, true}); }
// Resumes at the end of the current frame, after the late updates (in the
// next frame's end when already at the end of this one).
inline Wait WaitForEndOfFrame() { return Wait({detail::WaitKind::EndOfFrame, 0, {}, {}, true}); }
// Resumes in the first frame whose game time is at least now + `seconds`.
inline Wait WaitSeconds(double seconds) {
  return Wait({detail::WaitKind::Seconds, 0, SecondsToNanos(seconds), {}, true});
}
// Checked at once and then once per frame; does not suspend when already met.
// With g++ 12, a lambda that captures anything but pointers and references,
// written inside the co_await expression itself, has its captures destroyed
// twice when the task is stopped while waiting: name the Wait first
// (`Wait w = WaitUntil(...); co_await w;`).
inline Wait WaitUntil(std::function<bool()> condition) {
  return Wait({detail::WaitKind::Condition, 0, {}, std::move(condition), true});
}
inline Wait WaitWhile(std::function<bool()> condition) {
  return Wait({detail::WaitKind::Condition, 0, {}, std::move(condition), false});
}

template <class R = void, class P = void>
class [[nodiscard]] Task {
 public:
  using result_type = R;
  using progress_type = P;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
      detail::PromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      detail::FinishRoot(p.state);
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  struct promise_type : detail::PromiseBase, detail::ResultPart<R>, detail::ProgressPart<P> {
    Task get_return_object() noexcept {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    FinalAwaiter final_suspend() noexcept { return {}; }

    // Only the engine's waits and other tasks may be awaited: anything else
    // would suspend the task with nobody to resume it.
    template <class A>
    A&& await_transform(A&& a) noexcept {
      static_assert(detail::IsTaskAwaitable<std::remove_cvref_t<A>>::value,
                    "a Task may only co_await engine waits and other Tasks");
      return std::forward<A>(a);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    Handle inner;

    bool await_ready() const noexcept { return false; }
    template <class Outer>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Outer> outer) {
      if (!inner) throw std::logic_error("awaited an empty task");
      promise_type& ip = inner.promise();
      if (ip.started) throw std::logic_error("a task can be awaited only once");
      Outer& op = outer.promise();
      ip.started = true;
      ip.state = op.state;
      ip.continuation = outer;
      if constexpr (!std::is_void_v<P>) {
        if constexpr (std::is_same_v<typename Outer::progress_type, P>) {
          if (!ip.sink) {
            ip.sink = [&op](const P& v) {
              if (op.sink) op.sink(v);
            };
          }
        }
      }
      return inner;
    }
    R await_resume() {
      promise_type& ip = inner.promise();
      if (ip.error) std::rethrow_exception(ip.error);
      return ip.Take();
    }
  };

  Task() = default;
  explicit Task(Handle h) noexcept : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const noexcept { return static_cast<bool>(h_); }

  // Observer of this task's progress values; set before it starts.
  template <class Q = P>
    requires(!std::is_void_v<Q>)
  Task&& OnProgress(std::function<void(const std::type_identity_t<Q>&)> fn) && {
    if (h_) h_.promise().sink = std::move(fn);
    return std::move(*this);
  }
  template <class Q = P>
    requires(!std::is_void_v<Q>)
  Task& OnProgress(std::function<void(const std::type_identity_t<Q>&)> fn) & {
    if (h_) h_.promise().sink = std::move(fn);
    return *this;
  }

  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }
  Awaiter operator co_await() & noexcept { return Awaiter{h_}; }

  Handle Release() noexcept { return std::exchange(h_, {}); }

 private:
  void Reset() noexcept {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
struct TaskState {
  TaskScheduler* scheduler = nullptr;
  const TaskHost* host = nullptr;
  std::coroutine_handle<> root;
  PromiseBase* rootPromise = nullptr;
  std::coroutine_handle<> current;
  WaitKind kind = WaitKind::None;
  int64_t targetFrame = 0;
  Nanos resumeAt{0};
  std::function<bool()> condition;
  bool resumeWhen = true;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  bool ended = false;
};
}  // namespace detail

// Refers to a started task without owning it.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class TaskScheduler;
  explicit TaskHandle(std::weak_ptr<detail::TaskState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::TaskState> state_;
};

// Runs tasks for the frame loop. Engine code drives the phases; everything
// else starts and stops tasks through a TaskHost.
class TaskScheduler {
 public:
  explicit TaskScheduler(EngineLog* log = nullptr);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the task at once up to its first wait.
  template <class R, class P>
  TaskHandle Start(Task<R, P> task, const TaskHost* host) {
    auto h = task.Release();
    if (!h) return {};
    return StartRoot(h, &h.promise(), host);
  }
  void StopAll(const TaskHost* host);
  void StopEverything();
  size_t RunningCount(const TaskHost* host) const;
  size_t RunningCount() const;

  // The frame loop's side.
  void BeginFrame(int64_t frameCount, Nanos gameTime);
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void EndFrame();
  int64_t FrameCount() const { return frame_; }
  Nanos GameTime() const { return gameTime_; }

 private:
  friend void detail::SuspendOn(detail::TaskState*, std::coroutine_handle<>, detail::WaitRequest&&);
  friend class TaskHandle;

  TaskHandle StartRoot(std::coroutine_handle<> h, detail::PromiseBase* p, const TaskHost* host);
  void Resume(const std::shared_ptr<detail::TaskState>& s);
  void Stop(detail::TaskState& s);
  void End(detail::TaskState& s);
  bool MayResume(const detail::TaskState& s) const;
  void Report(std::exception_ptr e);
  void Sweep();

  EngineLog* log_;
  std::vector<std::shared_ptr<detail::TaskState>> tasks_;
  int64_t frame_ = 0;
  Nanos gameTime_{0};
  bool inFrame_ = false;
  bool atEndOfFrame_ = false;
  int iterating_ = 0;
};

// Something that owns tasks: a component, or a free host for tasks that
// belong to no object. Ending the host ends its tasks.
class TaskHost {
 public:
  explicit TaskHost(TaskScheduler* scheduler = nullptr) : scheduler_(scheduler) {}
  virtual ~TaskHost() { StopAllTasks(); }
  TaskHost(const TaskHost&) = delete;
  TaskHost& operator=(const TaskHost&) = delete;

  // Refused (the task never runs, an empty handle comes back) while the host
  // cannot run tasks, e.g. a component whose object is inactive.
  template <class R, class P>
  TaskHandle StartTask(Task<R, P> task) {
    if (scheduler_ == nullptr) throw std::logic_error("task host has no scheduler");
    if (!CanStartTasks()) {
      OnTaskRefused();
      return {};
    }
    return scheduler_->Start(std::move(task), this);
  }
  void StopTask(const TaskHandle& h) { h.Stop(); }
  void StopAllTasks() {
    if (scheduler_ != nullptr) scheduler_->StopAll(this);
  }
  size_t RunningTaskCount() const { return scheduler_ ? scheduler_->RunningCount(this) : 0; }

  // False while the host is being torn down: its tasks are not resumed.
  virtual bool TasksMayResume() const { return true; }

 protected:
  virtual bool CanStartTasks() const { return true; }
  virtual void OnTaskRefused() {}
  void BindScheduler(TaskScheduler* s) { scheduler_ = s; }
  TaskScheduler* Scheduler() const { return scheduler_; }

 private:
  TaskScheduler* scheduler_;
};

}  // namespace platform::engine
