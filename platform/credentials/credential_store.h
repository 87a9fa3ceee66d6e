#pragma once

// The platform's protected credential storage: text values under keys,
// readable by this app only. The stand-in on this machine is one file in the
// client's data folder that only its owner may read or write (mode 0600),
// replaced whole on every change.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::credentials {

class CredentialStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  // None when the key holds nothing; throws CredentialStoreError when the
  // store cannot be read.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  // On disk on return; throws CredentialStoreError and keeps the old value
  // when it cannot be written.
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

class FileCredentialStore final : public ICredentialStore {
 public:
  static constexpr std::string_view kDefaultFileName = "credentials.json";
  // A larger file is no store of ours.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Loads what an earlier run stored. A file that was read and holds no store
  // is set aside under the first free name of "<file>.corrupt",
  // "<file>.corrupt.1", ... and the store starts empty. A file that cannot be
  // read (too many open files, a failing disk) stays as it is: each later
  // access reads it again, and throws CredentialStoreError while it still
  // fails, so an unreadable store is never taken for an empty one and never
  // written over. A file that others could read is narrowed to its owner
  // first.
  explicit FileCredentialStore(const std::string& dataDirectory,
                               std::string_view fileName = kDefaultFileName);

  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;

  const std::string& FilePath() const { return path_; }

 private:
  void Load() const;
  void EnsureLoaded() const;
  void Write(const std::map<std::string, std::string, std::less<>>& values);

  std::string path_;
  // Filled by the first read that succeeds, which a const Get may make.
  mutable std::map<std::string, std::string, std::less<>> values_;
  mutable bool loaded_ = false;
};

// Kept in memory; tests and builds without a data folder.
class MemoryCredentialStore final : public ICredentialStore {
 public:
  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override { values.clear(); }

  std::map<std::string, std::string, std::less<>> values;
  // Makes every write fail, as a full or locked store does.
  bool failWrites = false;
  // Makes every read fail, as a store that cannot be opened does.
  bool failReads = false;
};

}  // namespace platform::credentials
