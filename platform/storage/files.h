#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Files under the app's persistent data directory. Operations take full
// paths (callers build them from PersistentDataPath() or DataPath()); every
// failure throws FileError naming the path and the cause.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  virtual const std::string& PersistentDataPath() const = 0;
  // PersistentDataPath() joined with a name that came from data; refuses
  // (platform::UnsafePathError) anything but a plain relative name.
  std::string DataPath(std::string_view relativeName) const;

  virtual bool FileExists(const std::string& path) const = 0;
  virtual bool DirectoryExists(const std::string& path) const = 0;
  virtual std::vector<uint8_t> ReadBytes(const std::string& path) const = 0;
  virtual std::string ReadText(const std::string& path) const = 0;
  // Creates or replaces the file whole: readers see the old content or the
  // new, never a part. The directory must exist.
  virtual void WriteBytes(const std::string& path, std::span<const uint8_t> bytes) = 0;
  virtual void WriteText(const std::string& path, std::string_view text) = 0;
  // With missing parents; an existing directory is fine.
  virtual void CreateDirectories(const std::string& path) = 0;
  // With everything in it; a missing directory is an error.
  virtual void DeleteDirectory(const std::string& path) = 0;
  // A missing file is not an error.
  virtual void DeleteFile(const std::string& path) = 0;
  // Appends `line` and a line break, creating the file; on disk on return.
  virtual void AppendLine(const std::string& path, std::string_view line) = 0;
};

class LocalFileSystem final : public IFileSystem {
 public:
  explicit LocalFileSystem(std::string persistentDataPath);

  const std::string& PersistentDataPath() const override { return root_; }
  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  std::vector<uint8_t> ReadBytes(const std::string& path) const override;
  std::string ReadText(const std::string& path) const override;
  void WriteBytes(const std::string& path, std::span<const uint8_t> bytes) override;
  void WriteText(const std::string& path, std::string_view text) override;
  void CreateDirectories(const std::string& path) override;
  void DeleteDirectory(const std::string& path) override;
  void DeleteFile(const std::string& path) override;
  void AppendLine(const std::string& path, std::string_view line) override;

  // Called with the written temporary file and the target just before the
  // rename; a test throws here to stand for a crash mid-write.
  void SetBeforeReplaceHookForTesting(std::function<void(const std::string&, const std::string&)> hook) {
    beforeReplace_ = std::move(hook);
  }

 private:
  void ReplaceFile(const std::string& path, const char* data, size_t size);

  std::string root_;
  std::function<void(const std::string&, const std::string&)> beforeReplace_;
};

}  // namespace platform::storage
