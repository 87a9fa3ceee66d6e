#pragma once

// The platform pieces both client executables stand on: their resources
// folder with a build configuration of their own when it has none, and the
// HTTP client of a run without network.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http.h"
#include "platform/resources/resources.h"

namespace trelk::client {

class FolderResources final : public platform::resources::IResources {
 public:
  // `defaultBuildConfig` is served as the build configuration when the
  // folder holds none.
  FolderResources(std::filesystem::path dir, std::string defaultBuildConfig);
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override;
  std::optional<std::string> LoadText(std::string_view name) const override;
  bool Exists(std::string_view name) const override;

 private:
  bool IsDefaultBuildConfig(std::string_view name) const;
  platform::resources::DirectoryResources dir_;
  std::string defaultBuildConfig_;
};

// Every transfer fails at once, with `reason`.
class NoNetworkHttpClient final : public platform::http::IHttpClient {
 public:
  explicit NoNetworkHttpClient(std::string reason) : reason_(std::move(reason)) {}
  platform::http::HttpRequestPtr Get(std::string url, const platform::http::HttpOptions& = {}) override;
  platform::http::HttpRequestPtr PostForm(std::string url, const platform::http::FormFields&,
                                          const platform::http::HttpOptions& = {}) override;
  platform::http::HttpRequestPtr PostBytes(std::string url, std::vector<uint8_t>, std::string,
                                           const platform::http::HttpOptions& = {}) override;

 private:
  platform::http::HttpRequestPtr Failed(std::string url) const;
  std::string reason_;
};

}  // namespace trelk::client
