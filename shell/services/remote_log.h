#pragma once

// Problem reports to the remote log collector: one URL-encoded form post per
// line, with the player id when known, the client version and the device
// model. Production builds only post; identities and tickets the client
// holds are blanked out of every text before it leaves.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_log.h"
#include "platform/engine/task.h"
#include "platform/http/http.h"
#include "platform/services/platform_services.h"

class RemoteLogReporter {
 public:
  // Build settings: the collector's host, the customer token and the tag.
  static constexpr std::string_view kCollectorHost = "logs-01.collector.invalid";
  static constexpr std::string_view kCustomerToken = "00000000-0000-4000-8000-000000000000";
  static constexpr std::string_view kTag = "client";
  static constexpr std::string_view kRedacted = "<redacted>";
  // Shorter values are not blanked: they would blank ordinary words.
  static constexpr size_t kMinSecretLength = 4;

  using PlayerIdFn = std::function<std::optional<std::string>()>;
  using SecretsFn = std::function<std::vector<std::string>()>;

  RemoteLogReporter(platform::http::IHttpClient& http, const platform::services::IDeviceInfo& device,
                    bool production, PlayerIdFn playerId, SecretsFn secrets = {});

  static std::string EndpointUrl();

  // Posts when the build is a production one and the line is not meant for
  // developers only; the post runs as a task on `host`. True when posted.
  bool LogOnLoggly(const std::string& type, const std::string& text, bool logOnlyOnDeveloper,
                   platform::engine::TaskHost& host);
  // The engine's errors and exceptions; other types are ignored.
  bool TrackleEngineLog(const platform::engine::LogMessage& message,
                        platform::engine::TaskHost& host);

  platform::http::FormFields LogForm(const std::string& type, const std::string& text) const;
  platform::http::FormFields EngineForm(const platform::engine::LogMessage& message) const;
  std::string Redact(std::string text) const;

  // Posts the form and waits for the request; the answer is not read.
  static platform::engine::Task<> SendData(platform::http::IHttpClient& http,
                                           platform::http::FormFields form);

  bool IsProduction() const { return production_; }

 private:
  void AddUserId(platform::http::FormFields& form) const;

  platform::http::IHttpClient* http_;
  const platform::services::IDeviceInfo* device_;
  bool production_;
  PlayerIdFn playerId_;
  SecretsFn secrets_;
};

// Routes the engine's errors and exceptions to the collector in production
// builds. The engine may log from any thread: its handler only queues the
// message, and a task on `host` posts the queue on the main thread each frame.
class EngineLogForwarder {
 public:
  // Queued messages beyond this are dropped until the next frame drains them.
  static constexpr size_t kMaxQueued = 64;

  // Installs nothing outside production builds.
  EngineLogForwarder(platform::engine::EngineLog& log, RemoteLogReporter& reporter,
                     platform::engine::TaskHost& host);
  ~EngineLogForwarder();
  EngineLogForwarder(const EngineLogForwarder&) = delete;
  EngineLogForwarder& operator=(const EngineLogForwarder&) = delete;

  bool Installed() const { return installed_; }
  size_t Dropped() const;

 private:
  struct Queue {
    std::mutex mutex;
    std::vector<platform::engine::LogMessage> pending;
    size_t dropped = 0;
  };
  platform::engine::Task<> Drain();

  platform::engine::EngineLog* log_;
  RemoteLogReporter* reporter_;
  platform::engine::TaskHost* host_;
  // Shared with the handler, which the engine may still run after removal.
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  bool installed_ = false;
  platform::engine::TaskHandle drain_;
};
