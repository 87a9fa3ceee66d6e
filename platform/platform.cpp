/*
 * Wires the platform services together; the preferences borrow the file system and log set up
 * before them.
 */
#include "platform/platform.h"

namespace platform {

Platform::Platform(PlatformSettings settings)
    : log_(settings.log ? settings.log : &engine::EngineLog::Default()),
      resources_(std::move(settings.resourcesRoot)),
      files_(std::move(settings.persistentDataPath)) {
  if (!files_.PersistentDataPath().empty()) files_.CreateDirectories(files_.PersistentDataPath());
  // Built in the body, not the initializer list, so directory creation for a non-empty path comes
  // first.
  preferences_ = std::make_unique<storage::FilePreferences>(files_, storage::FilePreferences::kDefaultFileName, log_);
}

}  // namespace platform
