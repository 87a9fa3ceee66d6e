#pragma once

// The project's own implementations of the platform services, made from two
// settings. Applications build one; code below them receives the interfaces
// it needs in its constructor.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/engine_log.h"
#include "platform/http/http.h"
#include "platform/patch/bspatch.h"
#include "platform/resources/resources.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"

namespace platform {

struct PlatformSettings {
  // The built-in resources (the repository's resources/ in the applications).
  std::filesystem::path resourcesRoot;
  // The app's persistent data directory; made when missing.
  std::string persistentDataPath;
  engine::EngineLog* log = nullptr;  // the process-wide engine log when null
};

class Platform {
 public:
  explicit Platform(PlatformSettings settings);

  resources::IResources& Resources() { return resources_; }
  storage::IFileSystem& Files() { return files_; }
  storage::IPreferences& Preferences() { return *preferences_; }
  http::IHttpClient& Http() { return http_; }
  const patch::IPatchApplier& Patcher() const { return patcher_; }
  engine::EngineLog& Log() { return *log_; }

 private:
  engine::EngineLog* log_;
  resources::DirectoryResources resources_;
  storage::LocalFileSystem files_;
  std::unique_ptr<storage::FilePreferences> preferences_;
  http::CurlHttpClient http_;
  patch::BsdiffPatchApplier patcher_;
};

}  // namespace platform
