#pragma once

// The cache of scene-object templates by full resource path ("UI/MainDialog",
// "World/Items/ShieldItemView"): each path is read from the resources at most
// once until the pool is cleared, a path without a template included.
//
// A pooled template can answer for its top object's components before any
// instance exists (the dialog id of a dialog template, the size of a popup):
// it keeps one inactive copy of itself, its prototype, built on first need
// and never woken. Instances are built inactive and woken only once they are
// whole and in place, so their creation hooks see every value the template
// sets.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/task.h"
#include "platform/engine/templates.h"

// A load in progress.
class ITemplateLoad {
 public:
  virtual ~ITemplateLoad() = default;
  virtual bool IsDone() const = 0;
  // 0 to 1.
  virtual float Progress() const = 0;
  // Null when there is no template at the path; read once done.
  virtual std::shared_ptr<const platform::engine::Template> Result() const = 0;
};

// Where the templates come from: the engine's built-in resources.
class ITemplateSource {
 public:
  virtual ~ITemplateSource() = default;
  // Null when there is no template at the path. A path that is no plain
  // relative name throws platform::UnsafePathError.
  virtual std::shared_ptr<const platform::engine::Template> Load(std::string_view path) = 0;
  // The same, in the background; by default done at once.
  virtual std::shared_ptr<ITemplateLoad> LoadAsync(std::string_view path);
};

class RegistryTemplateSource final : public ITemplateSource {
 public:
  // The registry must outlive the source.
  explicit RegistryTemplateSource(const platform::engine::TemplateRegistry& registry) : registry_(registry) {}
  std::shared_ptr<const platform::engine::Template> Load(std::string_view path) override {
    return registry_.Load(path);
  }

 private:
  const platform::engine::TemplateRegistry& registry_;
};

class PooledTemplate {
 public:
  PooledTemplate(platform::engine::Engine& engine, std::shared_ptr<const platform::engine::Template> source);
  ~PooledTemplate();
  PooledTemplate(const PooledTemplate&) = delete;
  PooledTemplate& operator=(const PooledTemplate&) = delete;

  const std::string& Path() const { return source_->Path(); }

  // A new instance, last under `parent` (a root when null). Its components
  // wake when it lands there, after the template has set all its values.
  platform::engine::GameObject& Instantiate(platform::engine::GameObject* parent) const;

  // A component of the template's top object, read from the prototype.
  template <class T>
  T* GetComponent() const {
    platform::engine::GameObject* top = PrototypeTop();
    return top != nullptr ? top->GetComponent<T>() : nullptr;
  }

 private:
  platform::engine::GameObject* PrototypeTop() const;
  // The inactive holder that prototypes and fresh instances are built under.
  platform::engine::GameObject* Holder() const;

  platform::engine::Engine& engine_;
  std::shared_ptr<const platform::engine::Template> source_;
  mutable platform::engine::WeakRef<platform::engine::GameObject> holder_;
  mutable platform::engine::WeakRef<platform::engine::GameObject> prototype_;
};

using TemplateRef = std::shared_ptr<const PooledTemplate>;

class TemplatePool {
 public:
  // The source must outlive the pool.
  TemplatePool(platform::engine::Engine& engine, ITemplateSource& source) : engine_(engine), source_(source) {}

  // The template at the path, or null when the resources hold none there
  // (remembered as such until Clear).
  TemplateRef LoadTemplate(const std::string& path);
  // Yields the load's progress (0 to 1) while it runs, one value a frame, and
  // returns the template (or null). A cached path, or a load done at its
  // first look, returns without a progress value.
  platform::engine::Task<TemplateRef, float> LoadAsyncTemplate(std::string path);
  // Forgets every entry, those without a template too.
  void Clear() { templates_.clear(); }

  bool Holds(const std::string& path) const { return templates_.find(path) != templates_.end(); }
  size_t Count() const { return templates_.size(); }

 private:
  TemplateRef Store(const std::string& path, std::shared_ptr<const platform::engine::Template> loaded);

  platform::engine::Engine& engine_;
  ITemplateSource& source_;
  std::map<std::string, TemplateRef, std::less<>> templates_;
};
