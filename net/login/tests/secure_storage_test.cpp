/*
 * Exercises a storage that keeps identity values and the language in a protected store and moves
 * older copies out of the plain preferences. The tests plant values directly in the two in-memory
 * stores, call the storage and then look at both sides. A table of member pointers puts the five
 * keys through the same checks. Two further tests make the store refuse writes or reads, to show
 * that a failure is neither hidden as a missing identity nor costs a value.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/login/secure_storage.h"
#include "net/login/testing/login_fixture.h"

namespace {

using net::login_testing::MemoryPreferences;
using platform::credentials::MemoryCredentialStore;

// Pairs a key with its getter and setter, which are called on an object as (storage.*a.get)().
struct Accessor {
  const char* key;
  std::string (SecureStorage::*get)();
  void (SecureStorage::*set)(const std::optional<std::string>&);
};

const Accessor kAccessors[] = {
    {"@guestID", &SecureStorage::GetGuestUserId, &SecureStorage::SetGuestUserId},
    {"@facebookID", &SecureStorage::GetFacebookId, &SecureStorage::SetFacebookId},
    {"@googlePlayID", &SecureStorage::GetGooglePlayId, &SecureStorage::SetGooglePlayId},
    {"@gameCenterID", &SecureStorage::GetGameCenterId, &SecureStorage::SetGameCenterId},
    {"@userLanguage", &SecureStorage::GetUserLanguage, &SecureStorage::SetUserLanguage},
};

TEST(SecureStorageTest, EachKeyIsKeptInTheProtectedStoreAndEmptyWritesAreIgnored) {
  for (const Accessor& a : kAccessors) {
    // Fresh stores for each key, so a value written under a wrong key cannot be covered by an
    // earlier round.
    MemoryCredentialStore store;
    MemoryPreferences prefs;
    SecureStorage storage(store, prefs);
    EXPECT_EQ((storage.*a.get)(), "") << a.key;
    (storage.*a.set)("v1");
    EXPECT_EQ(store.values.at(a.key), "v1") << a.key;
    (storage.*a.set)("");
    (storage.*a.set)(std::nullopt);
    // Neither the empty string nor std::nullopt erases a value: "v1" is still there.
    EXPECT_EQ((storage.*a.get)(), "v1") << a.key;
    EXPECT_FALSE(prefs.HasKey(a.key)) << a.key;
  }
}

TEST(SecureStorageTest, AValueInThePreferencesMovesToTheProtectedStoreOnItsFirstRead) {
  for (const Accessor& a : kAccessors) {
    MemoryCredentialStore store;
    MemoryPreferences prefs;
    prefs.SetString(a.key, "legacy");
    prefs.SetString("LastPlayedSlot", "slot");
    SecureStorage storage(store, prefs);
    EXPECT_EQ((storage.*a.get)(), "legacy") << a.key;
    EXPECT_EQ(store.values.at(a.key), "legacy") << a.key;
    EXPECT_FALSE(prefs.HasKey(a.key)) << a.key;
    // The plain copy is gone by now, so this second read is served by the protected store.
    EXPECT_EQ((storage.*a.get)(), "legacy") << a.key;
    // Other preferences stay where they are.
    EXPECT_EQ(prefs.GetString("LastPlayedSlot"), "slot");
  }
}

TEST(SecureStorageTest, TheProtectedValueWinsAndAWriteRemovesAnOlderPlainCopy) {
  MemoryCredentialStore store;
  MemoryPreferences prefs;
  store.values["@guestID"] = "protected";
  prefs.SetString("@guestID", "plain");
  SecureStorage storage(store, prefs);
  // Both stores hold the key and the protected value is returned; the write that follows clears
  // the plain copy.
  EXPECT_EQ(storage.GetGuestUserId(), "protected");
  storage.SetGuestUserId("newer");
  EXPECT_FALSE(prefs.HasKey("@guestID"));
  EXPECT_EQ(storage.GetGuestUserId(), "newer");
}

TEST(SecureStorageTest, AStoreThatRefusesWritesLosesNothing) {
  MemoryCredentialStore store;
  MemoryPreferences prefs;
  prefs.SetString("@guestID", "legacy");
  store.failWrites = true;
  SecureStorage storage(store, prefs);
  // The move fails: the value stays in the preferences and is still read.
  EXPECT_EQ(storage.GetGuestUserId(), "legacy");
  EXPECT_EQ(prefs.GetString("@guestID"), "legacy");
  // A refused write goes nowhere else either.
  storage.SetFacebookId("fb");
  EXPECT_FALSE(prefs.HasKey("@facebookID"));
  store.failWrites = false;
  // Once writes work again, the next read makes up for the failed move.
  EXPECT_EQ(storage.GetGuestUserId(), "legacy");
  EXPECT_FALSE(prefs.HasKey("@guestID"));
}

TEST(SecureStorageTest, AStoreThatCannotBeReadIsNeverTakenForAnEmptyOne) {
  MemoryCredentialStore store;
  MemoryPreferences prefs;
  store.values["@guestID"] = "g-1";
  store.values["@userLanguage"] = "GERMAN";
  prefs.SetString("@facebookID", "legacy");
  store.failReads = true;
  SecureStorage storage(store, prefs);
  // An exception and not "", because an empty id would look like a device without an account.
  EXPECT_THROW(storage.GetGuestUserId(), platform::credentials::CredentialStoreError);
  // Throws although the preferences hold a value: the protected one might differ and has to be
  // known first.
  EXPECT_THROW(storage.GetFacebookId(), platform::credentials::CredentialStoreError);
  EXPECT_EQ(prefs.GetString("@facebookID"), "legacy");
  // The start-up falls back to the system's language rather than failing.
  EXPECT_EQ(storage.GetUserLanguage(), "");
  store.failReads = false;
  EXPECT_EQ(storage.GetGuestUserId(), "g-1");
  EXPECT_EQ(storage.GetUserLanguage(), "GERMAN");
  EXPECT_EQ(storage.GetFacebookId(), "legacy");
}

TEST(SecureStorageTest, DeleteAllClearsBothStoresOfTheFiveKeys) {
  MemoryCredentialStore store;
  MemoryPreferences prefs;
  SecureStorage storage(store, prefs);
  for (const Accessor& a : kAccessors) (storage.*a.set)("v");
  // Planted after the setters, since a write removes the plain copy of its key.
  prefs.SetString("@facebookID", "plain");
  prefs.SetString("username", "dev");
  storage.DeleteAll();
  for (const Accessor& a : kAccessors) EXPECT_EQ((storage.*a.get)(), "") << a.key;
  EXPECT_TRUE(store.values.empty());
  // A preference outside the five keys survives.
  EXPECT_EQ(prefs.GetString("username"), "dev");
}

TEST(SecureStorageTest, AMaskedIdentityKeepsNoneOfItsValue) {
  const std::string id = "0f3c9a1e-77aa-4b2d-9c11-5e2d8f6a0b42";
  const std::string masked = MaskIdentity(id);
  EXPECT_EQ(masked.find(id.substr(0, 8)), std::string::npos);
  // The mask gives the length and the last two characters, here 36 and "42". A short value such as
  // "short" shows its length alone.
  EXPECT_EQ(masked, "<36 chars ...42>");
  EXPECT_EQ(MaskIdentity("short"), "<5 chars ...>");
  EXPECT_EQ(MaskIdentity(std::nullopt), "<none>");
}

}  // namespace
