/*
 * Reads and writes flags directly in the preferences, keeping no copy, so services over one store
 * agree.
 */
#include "devtools/flags/flags.h"

#include <string>

#include "platform/storage/preferences.h"

void FlagsService::SetFlag(Flag flag, bool value) {
  preferences_->SetInt(common::NameOf(flag), value ? 1 : 0);
}

bool FlagsService::GetFlag(Flag flag) const {
  return preferences_->GetInt(common::NameOf(flag), 0) == 1;
}

bool FlagsService::GetFlag(Flag flag, bool defaultValue) const {
  const std::string key = common::NameOf(flag);
  // Tells a stored 0, which is off, from a key never written, which takes the default.
  if (!preferences_->HasKey(key)) return defaultValue;
  return preferences_->GetInt(key, 0) == 1;
}
