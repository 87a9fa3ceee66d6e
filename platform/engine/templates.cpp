/*
 * Keeps a map from resource path to shared, immutable Template, filled by Register and read by
 * Load, Has and Paths.
 */
#include "platform/engine/templates.h"

#include <stdexcept>

#include "platform/safe_path.h"

namespace platform::engine {

void TemplateRegistry::Register(std::string path, TemplateBuilder build) {
  RequirePlainRelativeName(path, "template path");
  if (!build) throw std::invalid_argument("template \"" + path + "\" has no builder");
  auto t = std::make_shared<const Template>(path, std::move(build));
  // emplace leaves an existing entry alone, so the first registration stays in force when this
  // throws.
  if (!templates_.emplace(path, std::move(t)).second) {
    throw std::invalid_argument("template \"" + path + "\" is registered twice");
  }
}

std::shared_ptr<const Template> TemplateRegistry::Load(std::string_view path) const {
  RequirePlainRelativeName(path, "template path");
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : it->second;
}

// Unlike Load, does not check the path's form: a malformed path gives false instead of an
// exception.
bool TemplateRegistry::Has(std::string_view path) const { return templates_.find(path) != templates_.end(); }

std::vector<std::string> TemplateRegistry::Paths() const {
  std::vector<std::string> out;
  out.reserve(templates_.size());
  for (const auto& [path, t] : templates_) out.push_back(path);
  return out;
}

}  // namespace platform::engine
