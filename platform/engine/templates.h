#pragma once

// Scene-object templates by resource path ("UI/MainDialog", "World/Heroes/
// Knight"). A template is code that builds an object tree with its
// components and the values set on them; loading one by path gives a handle
// that makes a fresh copy each time it is instantiated.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace platform::engine {

// Builds one instance under `parent` (a root when null) and returns its top
// object.
using TemplateBuilder = std::function<GameObject&(Engine& engine, GameObject* parent)>;

class Template {
 public:
  Template(std::string path, TemplateBuilder build) : path_(std::move(path)), build_(std::move(build)) {}
  const std::string& Path() const { return path_; }
  GameObject& Instantiate(Engine& engine, GameObject* parent = nullptr) const { return build_(engine, parent); }

 private:
  std::string path_;
  TemplateBuilder build_;
};

class TemplateRegistry {
 public:
  // Throws std::invalid_argument for a path already registered and
  // platform::UnsafePathError for one that is not a plain relative name.
  void Register(std::string path, TemplateBuilder build);
  // The template at a path, or null when none is registered there. A path
  // from data is checked first (platform::UnsafePathError).
  std::shared_ptr<const Template> Load(std::string_view path) const;
  bool Has(std::string_view path) const;
  // Registered paths in order.
  std::vector<std::string> Paths() const;

 private:
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
};

}  // namespace platform::engine
