/*
 * Finds resource files under a root directory and reads them whole. Loading and existence checks
 * go through Resolve, so they share one name check and one search order. Nothing is cached: each
 * call looks at the disk again.
 */
#include "platform/resources/resources.h"

#include <fstream>
#include <iterator>

#include "platform/safe_path.h"

namespace platform::resources {

namespace {
bool IsFile(const std::filesystem::path& p) {
  // With the error_code overload, a failed lookup counts as no file instead of throwing; a
  // directory does not match either.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

template <class Out>
std::optional<Out> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty value, not nullopt.
  Out out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return out;
}
}  // namespace

std::optional<std::filesystem::path> DirectoryResources::Resolve(std::string_view name) const {
  // Checked before the join, because an absolute right-hand path would replace root_.
  RequirePlainRelativeName(name, "resource name");
  const std::filesystem::path exact = root_ / std::filesystem::path(std::string(name));
  if (IsFile(exact)) return exact;
  for (std::string_view ext : kExtensions) {
    std::filesystem::path p = exact;
    // Appends rather than replaces an extension: "a.b" is tried as "a.b.bytes", then "a.b.json".
    p += ext;
    if (IsFile(p)) return p;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> DirectoryResources::LoadBytes(std::string_view name) const {
  auto p = Resolve(name);
  if (!p) return std::nullopt;
  auto chars = ReadAll<std::string>(*p);
  if (!chars) return std::nullopt;
  return std::vector<uint8_t>(chars->begin(), chars->end());
}

std::optional<std::string> DirectoryResources::LoadText(std::string_view name) const {
  auto p = Resolve(name);
  if (!p) return std::nullopt;
  return ReadAll<std::string>(*p);
}

bool DirectoryResources::Exists(std::string_view name) const { return Resolve(name).has_value(); }

}  // namespace platform::resources
