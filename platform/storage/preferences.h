#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/files.h"

namespace platform::engine {
class EngineLog;
}

namespace platform::storage {

// A persistent key-value store of integers and strings. A key holds one
// value; setting it with the other type replaces it.
class IPreferences {
 public:
  virtual ~IPreferences() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  // The default when the key is missing or holds the other type.
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the store now; throws FileError.
  virtual void Save() = 0;
};

// Kept as a JSON object in a file of the persistent data directory and
// saved (atomically, through IFileSystem::WriteText) after every change. A
// failed save is logged and retried with the next change or Save().
class FilePreferences final : public IPreferences {
 public:
  static constexpr std::string_view kDefaultFileName = "preferences.json";

  // Loads what an earlier run saved. An unreadable or corrupt file is set
  // aside under the first free name of "<file>.corrupt", "<file>.corrupt.1",
  // ..., reported, and the store starts empty.
  explicit FilePreferences(IFileSystem& files, std::string_view fileName = kDefaultFileName,
                           engine::EngineLog* log = nullptr);

  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;

  const std::string& FilePath() const { return path_; }

 private:
  using Value = std::variant<int32_t, std::string>;
  void Load();
  void Changed();

  IFileSystem& files_;
  std::string path_;
  engine::EngineLog* log_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform::storage
