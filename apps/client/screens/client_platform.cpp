/*
 * Serves resources from a folder, with a text given at construction standing in for a build
 * configuration the folder lacks, and answers each HTTP call with a request that has already
 * failed. The three resource lookups ask the same private test first, so they agree on whether
 * that name exists.
 */
#include "apps/client/screens/client_platform.h"

#include <memory>
#include <utility>

#include "shell/services/build_config.h"

namespace trelk::client {

FolderResources::FolderResources(std::filesystem::path dir, std::string defaultBuildConfig)
    : dir_(std::move(dir)), defaultBuildConfig_(std::move(defaultBuildConfig)) {}

std::optional<std::vector<uint8_t>> FolderResources::LoadBytes(std::string_view name) const {
  if (IsDefaultBuildConfig(name))
    return std::vector<uint8_t>(defaultBuildConfig_.begin(), defaultBuildConfig_.end());
  return dir_.LoadBytes(name);
}

std::optional<std::string> FolderResources::LoadText(std::string_view name) const {
  if (IsDefaultBuildConfig(name)) return defaultBuildConfig_;
  return dir_.LoadText(name);
}

bool FolderResources::Exists(std::string_view name) const {
  return IsDefaultBuildConfig(name) || dir_.Exists(name);
}

bool FolderResources::IsDefaultBuildConfig(std::string_view name) const {
  // A file of that name in the folder wins over the default, and any other name is left to the
  // folder alone.
  return name == EnvBuildConfig::kResourceName && !dir_.Exists(name);
}

platform::http::HttpRequestPtr NoNetworkHttpClient::Get(std::string url, const platform::http::HttpOptions&) {
  return Failed(std::move(url));
}

platform::http::HttpRequestPtr NoNetworkHttpClient::PostForm(std::string url, const platform::http::FormFields&,
                                                             const platform::http::HttpOptions&) {
  return Failed(std::move(url));
}

platform::http::HttpRequestPtr NoNetworkHttpClient::PostBytes(std::string url, std::vector<uint8_t>, std::string,
                                                              const platform::http::HttpOptions&) {
  return Failed(std::move(url));
}

platform::http::HttpRequestPtr NoNetworkHttpClient::Failed(std::string url) const {
  auto request = std::make_shared<platform::http::HttpRequest>(std::move(url));
  // Finished before it is returned, so a caller can't count on a moment when the transfer is still
  // under way.
  request->Finish(0, reason_);
  return request;
}

}  // namespace trelk::client
