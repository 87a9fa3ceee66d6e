/*
 * Runs coroutine tasks in step with a frame loop. StartRoot wraps a coroutine in a shared
 * TaskState and runs it to its first wait; SuspendOn records there which coroutine to resume and
 * when. ResumeFrameWaits and ResumeEndOfFrame test those records and pass due tasks to Resume. A
 * frame goes BeginFrame, ResumeFrameWaits, ResumeEndOfFrame, EndFrame, because wait targets are
 * computed from the frame, time and phase these set. End destroys the coroutines at once, but the
 * record stays in tasks_ until Sweep, so loops by index stay valid.
 */
#include "platform/engine/task.h"

#include <string>

#include "foundation/common/block_pool.h"
#include "platform/engine/engine_log.h"

namespace platform::engine {

namespace detail {

namespace {

// Blocks up to 1 KiB; 256 a class is enough for every task a frame starts.
using TaskBlocks = common::BlockPool<struct TaskBlocksTag, 64, 16, 256>;

}  // namespace

void* PoolAllocate(std::size_t n) {
  return TaskBlocks::Allocate(n);
}

void PoolFree(void* p, std::size_t n) noexcept {
  TaskBlocks::Free(p, n);
}

// Reached from Wait::await_suspend, so a throw here surfaces at the co_await. h may be an awaited
// inner task: it shares the outer task's state, and storing it as current lets Resume continue the
// innermost coroutine directly.
void SuspendOn(TaskState* state, std::coroutine_handle<> h, WaitRequest&& request) {
  if (state == nullptr || state->scheduler == nullptr) {
    throw std::logic_error("engine waits work only inside a task started on a host");
  }
  const TaskScheduler& sch = *state->scheduler;
  state->current = h;
  state->kind = request.kind;
  switch (request.kind) {
    case WaitKind::Frames: state->targetFrame = sch.FrameCount() + request.frames; break;
    case WaitKind::Seconds: state->resumeAt = sch.GameTime() + request.duration; break;
    case WaitKind::Condition:
      state->condition = std::move(request.condition);
      state->resumeWhen = request.resumeWhen;
      break;
    // In frame 10 before the end phase the target is 10; during that phase, or after EndFrame, it
    // is 11.
    case WaitKind::EndOfFrame:
      // Between frames or already at this frame's end: the next frame's end.
      state->targetFrame = sch.inFrame_ && !sch.atEndOfFrame_ ? sch.FrameCount() : sch.FrameCount() + 1;
      break;
    case WaitKind::None: break;
  }
}

// Only sets a flag: the coroutine is still inside its final suspend, so Resume destroys it after
// resume() has returned.
void FinishRoot(TaskState* state) noexcept {
  if (state != nullptr) state->finished = true;
}

}  // namespace detail

bool TaskHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->ended;
}

void TaskHandle::Stop() const {
  if (auto s = state_.lock()) s->scheduler->Stop(*s);
}

TaskScheduler::TaskScheduler(EngineLog* log) : log_(log) {}

TaskScheduler::~TaskScheduler() { StopEverything(); }

TaskHandle TaskScheduler::StartRoot(std::coroutine_handle<> h, detail::PromiseBase* p,
                                    const TaskHost* host) {
  auto s = std::allocate_shared<detail::TaskState>(detail::PoolAllocator<detail::TaskState>{});
  s->scheduler = this;
  s->host = host;
  s->root = h;
  s->rootPromise = p;
  s->current = h;
  // Must be set before Resume, since the first wait looks up the task's state through the promise.
  p->state = s.get();
  p->started = true;
  tasks_.push_back(s);
  TaskHandle handle{s};
  Resume(s);
  return handle;
}

// s must be the caller's own copy, not an element of tasks_: the coroutine may start tasks and so
// reallocate the vector.
void TaskScheduler::Resume(const std::shared_ptr<detail::TaskState>& s) {
  if (s->ended || s->running) return;
  s->kind = detail::WaitKind::None;
  s->condition = nullptr;
  s->running = true;
  s->current.resume();
  s->running = false;
  if (s->finished) {
    // Copied out first, because End destroys the promise that holds it.
    std::exception_ptr error = s->rootPromise->error;
    End(*s);
    if (error) Report(error);
  } else if (s->stopRequested) {
    End(*s);
  } else if (s->kind == detail::WaitKind::None) {
    End(*s);  // unreachable with the awaitables a Task accepts
  }
}

// A coroutine may be destroyed only while suspended, so one that stops itself is just marked and
// still counts as running until Resume ends it.
void TaskScheduler::Stop(detail::TaskState& s) {
  if (s.ended) return;
  if (s.running) {
    s.stopRequested = true;  // ended once it reaches its next wait
    return;
  }
  End(s);
}

void TaskScheduler::End(detail::TaskState& s) {
  if (s.ended) return;
  // Set before anything is destroyed, so clean-up code that stops this same task returns early.
  s.ended = true;
  s.kind = detail::WaitKind::None;
  // Kept in a local so that whatever the condition captured is released after the coroutine
  // frames.
  std::function<bool()> condition = std::move(s.condition);
  s.condition = nullptr;
  s.current = {};
  s.rootPromise = nullptr;
  // Destroying the outermost frame destroys each awaited inner task it owns,
  // so the clean-up of every frame runs, innermost first.
  if (auto root = std::exchange(s.root, {})) root.destroy();
}

void TaskScheduler::StopAll(const TaskHost* host) {
  // By index: a clean-up may start or stop tasks while we go.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    std::shared_ptr<detail::TaskState> s = tasks_[i];
    if (s->host == host) Stop(*s);
  }
}

void TaskScheduler::StopEverything() {
  // A clean-up may start new tasks; give up after a few rounds of that.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (size_t i = 0; i < tasks_.size(); ++i) {
      std::shared_ptr<detail::TaskState> s = tasks_[i];
      if (!s->ended) {
        any = true;
        Stop(*s);
      }
    }
    if (!any) break;
  }
  Sweep();
}

size_t TaskScheduler::RunningCount(const TaskHost* host) const {
  size_t n = 0;
  for (const auto& s : tasks_) n += (!s->ended && s->host == host) ? 1 : 0;
  return n;
}

size_t TaskScheduler::RunningCount() const {
  size_t n = 0;
  for (const auto& s : tasks_) n += s->ended ? 0 : 1;
  return n;
}

void TaskScheduler::BeginFrame(int64_t frameCount, Nanos gameTime) {
  frame_ = frameCount;
  gameTime_ = gameTime;
  inFrame_ = true;
  atEndOfFrame_ = false;
}

// A task held back by its host keeps its target; the >= tests make it due in the first pass that
// allows it, even when that frame or time has gone by.
bool TaskScheduler::MayResume(const detail::TaskState& s) const {
  return !s.ended && !s.running && (s.host == nullptr || s.host->TasksMayResume());
}

void TaskScheduler::ResumeFrameWaits() {
  // While this is above zero Sweep does nothing, so indices into tasks_ hold.
  ++iterating_;
  // Tasks started during this pass already ran to their first wait; each
  // task is looked at once per pass.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TaskState> s = tasks_[i];
    if (!MayResume(*s)) continue;
    bool due = false;
    switch (s->kind) {
      case detail::WaitKind::Frames: due = frame_ >= s->targetFrame; break;
      case detail::WaitKind::Seconds: due = gameTime_ >= s->resumeAt; break;
      case detail::WaitKind::Condition:
        try {
          due = s->condition() == s->resumeWhen;
        } catch (...) {
          // A throwing condition ends the task; the exception is logged, not raised inside the
          // coroutine.
          End(*s);
          Report(std::current_exception());
          continue;
        }
        break;
      default: break;
    }
    if (due) Resume(s);
  }
  --iterating_;
}

void TaskScheduler::ResumeEndOfFrame() {
  ++iterating_;
  // Set before the pass, so a task that waits for the end of frame again aims at the next frame.
  atEndOfFrame_ = true;
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TaskState> s = tasks_[i];
    if (MayResume(*s) && s->kind == detail::WaitKind::EndOfFrame && frame_ >= s->targetFrame) Resume(s);
  }
  --iterating_;
}

void TaskScheduler::EndFrame() {
  inFrame_ = false;
  atEndOfFrame_ = false;
  Sweep();
}

void TaskScheduler::Sweep() {
  if (iterating_ == 0) std::erase_if(tasks_, [](const auto& s) { return s->ended; });
}

void TaskScheduler::Report(std::exception_ptr e) {
  std::string text = "task ended by an exception: ";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    text += ex.what();
  } catch (...) {
    text += "(not a std::exception)";
  }
  (log_ ? *log_ : EngineLog::Default()).Write(LogType::Exception, text);
}

}  // namespace platform::engine
