/*
 * Reads try the protected store first and fall back to the plain preferences, moving over what
 * they find there. In writes and moves the plain copy goes only after the protected store has
 * taken the value, so a failure in between never loses it.
 */
#include "net/login/secure_storage.h"

#include <exception>

#include "foundation/common/logger.h"

void SecureStorage::SetKeyValue(std::string_view key, const std::optional<std::string>& value) {
  if (key.empty() || !value || value->empty()) return;
  try {
    store_->Set(key, *value);
  } catch (const std::exception& e) {
    common::MWLogger::Warn("SecureStorage: cannot store", key, e.what());
    // An older plain copy stays, and GetValue can still find it.
    return;
  }
  // An older copy in the plain preferences would outlive the new value there.
  if (preferences_->HasKey(key)) preferences_->DeleteKey(key);
}

std::string SecureStorage::GetValue(std::string_view key) {
  // An empty stored value counts as missing, so the preferences are still consulted.
  if (std::optional<std::string> stored = store_->Get(key); stored && !stored->empty()) return *stored;
  if (!preferences_->HasKey(key)) return {};
  std::string legacy = preferences_->GetString(key);
  if (legacy.empty()) return {};
  try {
    store_->Set(key, legacy);
  } catch (const std::exception& e) {
    // Kept where it is: the next read tries again, and nothing is lost.
    common::MWLogger::Warn("SecureStorage: cannot move", key, e.what());
    return legacy;
  }
  preferences_->DeleteKey(key);
  return legacy;
}

std::string SecureStorage::GetUserLanguage() {
  try {
    return GetValue(Language);
  } catch (const platform::credentials::CredentialStoreError& e) {
    common::MWLogger::Warn("SecureStorage: cannot read", Language, e.what());
    return {};
  }
}

void SecureStorage::DeleteValue(std::string_view key) {
  try {
    store_->Delete(key);
  } catch (const std::exception& e) {
    common::MWLogger::Warn("SecureStorage: cannot delete", key, e.what());
  }
  // Runs even when the delete above failed: a plain copy left behind would be moved back into the
  // store by the next GetValue.
  if (preferences_->HasKey(key)) preferences_->DeleteKey(key);
}

void SecureStorage::DeleteAll() {
  for (const char* key : kKeys) DeleteValue(key);
}

std::string MaskIdentity(const std::optional<std::string>& value) {
  if (!value || value->empty()) return "<none>";
  // Up to 8 characters only the length shows, as two characters would reveal much of a short
  // value: 12 characters ending in "7f" give "<12 chars ...7f>", 8 give "<8 chars ...>".
  const std::string tail = value->size() > 8 ? value->substr(value->size() - 2) : std::string();
  return "<" + std::to_string(value->size()) + " chars ..." + tail + ">";
}
