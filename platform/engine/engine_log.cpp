#include "platform/engine/engine_log.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>

namespace platform::engine {

namespace {
// A handler that logs again (a logging facade that also writes to the engine
// log) would loop forever; messages logged from inside a handler are echoed
// but not reported again.
thread_local int dispatchDepth = 0;
}  // namespace

EngineLog& EngineLog::Default() {
  static EngineLog log;
  return log;
}

void EngineLog::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  LogMessage msg{std::string(text), std::string(stackTrace), type};
  const bool wantsTrace = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
  if (msg.stackTrace.empty() && wantsTrace) msg.stackTrace = CaptureStackTrace(2);

  std::vector<Handler> snapshot;
  bool echo = false;
  {
    std::lock_guard lock(mutex_);
    echo = echo_;
    if (dispatchDepth == 0) {
      snapshot.reserve(handlers_.size());
      for (const Entry& e : handlers_) snapshot.push_back(e.handler);
    }
  }
  if (echo) {
    std::FILE* out = type == LogType::Log ? stdout : stderr;
    std::fprintf(out, "%.*s\n", static_cast<int>(msg.text.size()), msg.text.data());
  }
  ++dispatchDepth;
  for (const Handler& h : snapshot) {
    try {
      h(msg);
    } catch (...) {
      // A failing handler must not stop the others or the caller.
    }
  }
  --dispatchDepth;
}

void EngineLog::AddHandler(const void* key, Handler handler) {
  std::lock_guard lock(mutex_);
  for (Entry& e : handlers_) {
    if (e.key == key) {
      e.handler = std::move(handler);
      return;
    }
  }
  handlers_.push_back({key, std::move(handler)});
}

void EngineLog::RemoveHandler(const void* key) {
  std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [key](const Entry& e) { return e.key == key; });
}

void EngineLog::SetEcho(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

std::string CaptureStackTrace(int skipFrames) {
  void* frames[48];
  const int n = backtrace(frames, 48);
  std::string out;
  char** names = backtrace_symbols(frames, n);
  if (names == nullptr) return out;
  for (int i = skipFrames; i < n; ++i) {
    out += names[i];
    out += '\n';
  }
  std::free(names);
  return out;
}

}  // namespace platform::engine
