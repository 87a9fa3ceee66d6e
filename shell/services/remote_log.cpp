/*
 * Turns log lines into form posts for the remote collector. Both entry points first decide whether
 * a line may go, then build its form with secrets blanked, and start SendData as a task on the
 * caller's host. Engine messages take a longer path: a handler puts them in a bounded queue, and a
 * task empties that queue once a frame into TrackleEngineLog. The queue's mutex guards what the
 * logging threads and that task share.
 */
#include "shell/services/remote_log.h"

#include <exception>
#include <utility>

#include "foundation/common/logger.h"
#include "shell/services/build_config.h"

using platform::http::FormFields;

RemoteLogReporter::RemoteLogReporter(platform::http::IHttpClient& http,
                                     const platform::services::IDeviceInfo& device, bool production,
                                     PlayerIdFn playerId, SecretsFn secrets)
    : http_(&http),
      device_(&device),
      production_(production),
      playerId_(std::move(playerId)),
      secrets_(std::move(secrets)) {}

std::string RemoteLogReporter::EndpointUrl() {
  return "https://" + std::string(kCollectorHost) + "/inputs/" + std::string(kCustomerToken) +
         "/tag/" + std::string(kTag);
}

// Asks for the secrets on each call, so values that changed since the last line are the ones
// blanked.
std::string RemoteLogReporter::Redact(std::string text) const {
  if (!secrets_) return text;
  for (const std::string& secret : secrets_()) {
    // The length check also keeps out the empty string, which matches at every position and would
    // make the loop below insert markers forever.
    if (secret.size() < kMinSecretLength) continue;
    // The search goes on after the inserted marker. With the secret "redacted", starting again at
    // the same place would find it inside "<redacted>" and never end.
    for (size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kRedacted.size())) {
      text.replace(at, secret.size(), kRedacted);
    }
  }
  return text;
}

// Leaves the field out when there is no callback, no id or an empty id, so a form never carries a
// blank UserID.
void RemoteLogReporter::AddUserId(FormFields& form) const {
  if (!playerId_) return;
  const std::optional<std::string> id = playerId_();
  if (id && !id->empty()) form.emplace_back("UserID", *id);
}

FormFields RemoteLogReporter::LogForm(const std::string& type, const std::string& text) const {
  FormFields form;
  AddUserId(form);
  form.emplace_back("VERSION", std::string(EnvBuildConfig::kClientVersion));
  form.emplace_back("TYPE", type);
  form.emplace_back("Message", Redact(text));
  form.emplace_back("Device_Model", device_->DeviceModel());
  return form;
}

FormFields RemoteLogReporter::EngineForm(const platform::engine::LogMessage& message) const {
  FormFields form;
  AddUserId(form);
  form.emplace_back("VERSION", std::string(EnvBuildConfig::kClientVersion));
  // Everything but an exception is labelled Error; this holds because TrackleEngineLog lets only
  // those two types through.
  form.emplace_back("LEVEL",
                    message.type == platform::engine::LogType::Exception ? "Exception" : "Error");
  form.emplace_back("Message", Redact(message.text));
  form.emplace_back("Stack_Trace", Redact(message.stackTrace));
  form.emplace_back("Device_Model", device_->DeviceModel());
  return form;
}

bool RemoteLogReporter::LogOnLoggly(const std::string& type, const std::string& text,
                                    bool logOnlyOnDeveloper, platform::engine::TaskHost& host) {
  // Developer builds never post, whatever the flag says.
  if (!production_ || logOnlyOnDeveloper) return false;
  try {
    // The form is built before the task starts, so the player id and secrets are those of the
    // moment of the call.
    return static_cast<bool>(host.StartTask(SendData(*http_, LogForm(type, text))));
  } catch (const std::exception& e) {
    common::MWLogger::Log("Remote log not sent:", e.what());
    return false;
  }
}

bool RemoteLogReporter::TrackleEngineLog(const platform::engine::LogMessage& message,
                                         platform::engine::TaskHost& host) {
  if (!production_) return false;
  if (message.type != platform::engine::LogType::Error &&
      message.type != platform::engine::LogType::Exception) {
    return false;
  }
  try {
    return static_cast<bool>(host.StartTask(SendData(*http_, EngineForm(message))));
  } catch (const std::exception& e) {
    common::MWLogger::Log("Remote log not sent:", e.what());
    return false;
  }
}

// Takes the form by value so that it lives in the coroutine's frame; the callers pass temporaries
// that are gone once the task is suspended.
platform::engine::Task<> RemoteLogReporter::SendData(platform::http::IHttpClient& http,
                                                     FormFields form) {
  platform::http::HttpRequestPtr request = http.PostForm(EndpointUrl(), form);
  co_await platform::http::WaitFor(request);
}

EngineLogForwarder::EngineLogForwarder(platform::engine::EngineLog& log, RemoteLogReporter& reporter,
                                       platform::engine::TaskHost& host)
    : log_(&log), reporter_(&reporter), host_(&host) {
  if (!reporter.IsProduction()) return;
  // The handler holds the queue weakly and never touches the forwarder itself, so a late call
  // after destruction finds nothing to lock and returns.
  std::weak_ptr<Queue> queue = queue_;
  log.AddHandler(this, [queue](const platform::engine::LogMessage& message) {
    if (message.type != platform::engine::LogType::Error &&
        message.type != platform::engine::LogType::Exception) {
      return;
    }
    const std::shared_ptr<Queue> q = queue.lock();
    if (!q) return;
    std::lock_guard lock(q->mutex);
    // A full queue keeps its oldest messages: with 64 waiting, the 65th is only counted.
    if (q->pending.size() >= kMaxQueued) {
      ++q->dropped;
      return;
    }
    q->pending.push_back(message);
  });
  installed_ = true;
  drain_ = host.StartTask(Drain());
}

// The handler goes first so that nothing more is queued, then the task, which uses this object's
// members and must not outlive it. Messages still queued are not posted.
EngineLogForwarder::~EngineLogForwarder() {
  if (!installed_) return;
  log_->RemoveHandler(this);
  drain_.Stop();
}

size_t EngineLogForwarder::Dropped() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->dropped;
}

platform::engine::Task<> EngineLogForwarder::Drain() {
  const std::shared_ptr<Queue> queue = queue_;
  for (;;) {
    std::vector<platform::engine::LogMessage> batch;
    {
      std::lock_guard lock(queue->mutex);
      // Swapping under the lock and posting after it keeps logging threads from waiting on the
      // posts. It also means an engine error raised while posting can enter the handler without
      // locking the same mutex twice.
      batch.swap(queue->pending);
    }
    for (const auto& message : batch) reporter_->TrackleEngineLog(message, *host_);
    co_await platform::engine::NextFrame();
  }
}
