#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {

// Built-in resources addressed by path without extension ("config",
// "UI/LoginDialog"). Names are checked as plain relative names first
// (platform::UnsafePathError otherwise); a missing resource gives nullopt.
class IResources {
 public:
  virtual ~IResources() = default;
  virtual std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const = 0;
  virtual std::optional<std::string> LoadText(std::string_view name) const = 0;
  virtual bool Exists(std::string_view name) const = 0;
};

// Resources read from a directory (the repository's resources/ tree in the
// applications; wherever a test wants). A name matches the file of exactly
// that name, else the name with the first of kExtensions that exists.
class DirectoryResources final : public IResources {
 public:
  static constexpr std::string_view kExtensions[] = {".bytes", ".json", ".txt"};

  explicit DirectoryResources(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override;
  std::optional<std::string> LoadText(std::string_view name) const override;
  bool Exists(std::string_view name) const override;

  // The file a name resolves to, or nullopt.
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace platform::resources
