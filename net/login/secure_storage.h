#pragma once

// Which account the device last used, and the chosen language, kept in the
// platform's protected credential storage. The guest id alone logs the
// device into its account, so it never stays in the plain preferences: a
// value found there (an older client kept them so) is moved over on its
// first read.

#include <optional>
#include <string>
#include <string_view>

#include "platform/credentials/credential_store.h"
#include "platform/storage/preferences.h"

class SecureStorage {
 public:
  static constexpr const char* GuestKeychainId = "@guestID";
  static constexpr const char* FacebookKeychainId = "@facebookID";
  static constexpr const char* GooglePlayKeychainId = "@googlePlayID";
  static constexpr const char* GameCenterKeychainId = "@gameCenterID";
  static constexpr const char* Language = "@userLanguage";
  static constexpr const char* kKeys[] = {GuestKeychainId, FacebookKeychainId, GooglePlayKeychainId,
                                          GameCenterKeychainId, Language};

  // Both must outlive the storage.
  SecureStorage(platform::credentials::ICredentialStore& store, platform::storage::IPreferences& preferences)
      : store_(&store), preferences_(&preferences) {}

  // Nothing happens when the key or the value is absent or empty. A value
  // the protected store refuses is not written anywhere else.
  void SetKeyValue(std::string_view key, const std::optional<std::string>& value);
  // The empty text when nothing is stored. Throws CredentialStoreError when
  // the protected store cannot be read: an identity read as empty would make
  // the next login create a new account.
  std::string GetValue(std::string_view key);
  // From both stores.
  void DeleteValue(std::string_view key);
  // The five keys; the developer console's "delete all preferences".
  void DeleteAll();

  std::string GetGuestUserId() { return GetValue(GuestKeychainId); }
  void SetGuestUserId(const std::optional<std::string>& v) { SetKeyValue(GuestKeychainId, v); }
  std::string GetFacebookId() { return GetValue(FacebookKeychainId); }
  void SetFacebookId(const std::optional<std::string>& v) { SetKeyValue(FacebookKeychainId, v); }
  std::string GetGooglePlayId() { return GetValue(GooglePlayKeychainId); }
  void SetGooglePlayId(const std::optional<std::string>& v) { SetKeyValue(GooglePlayKeychainId, v); }
  std::string GetGameCenterId() { return GetValue(GameCenterKeychainId); }
  void SetGameCenterId(const std::optional<std::string>& v) { SetKeyValue(GameCenterKeychainId, v); }
  // The empty text also when the store cannot be read: the start-up then
  // takes the system's language for this run.
  std::string GetUserLanguage();
  void SetUserLanguage(const std::optional<std::string>& v) { SetKeyValue(Language, v); }

 private:
  platform::credentials::ICredentialStore* store_;
  platform::storage::IPreferences* preferences_;
};

// An identity value as logs may show it: its length and last two characters,
// never enough to log in with.
std::string MaskIdentity(const std::optional<std::string>& value);
