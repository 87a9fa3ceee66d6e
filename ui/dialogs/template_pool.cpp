/*
 * Reads templates once per path, wraps them for sharing and builds instances that stay asleep
 * until they are placed. A lookup that misses goes to the source, and Store files the result, a
 * null one included. The prototype and new instances are both built under one inactive holder,
 * made on first need. An instance leaves it through SetParent, while the prototype stays there for
 * component reads.
 */
#include "ui/dialogs/template_pool.h"

#include <utility>

namespace {

using platform::engine::GameObject;
using platform::engine::Template;

// Lets a source that has just Load take part in asynchronous loading: it is done from the start,
// so the pool's wait loop ends before its first yield.
class DoneLoad final : public ITemplateLoad {
 public:
  explicit DoneLoad(std::shared_ptr<const Template> t) : template_(std::move(t)) {}
  bool IsDone() const override { return true; }
  float Progress() const override { return 1; }
  std::shared_ptr<const Template> Result() const override { return template_; }

 private:
  std::shared_ptr<const Template> template_;
};

}  // namespace

std::shared_ptr<ITemplateLoad> ITemplateSource::LoadAsync(std::string_view path) {
  return std::make_shared<DoneLoad>(Load(path));
}

PooledTemplate::PooledTemplate(platform::engine::Engine& engine, std::shared_ptr<const Template> source)
    : engine_(engine), source_(std::move(source)) {}

// Destroying the holder takes the prototype beneath it along.
PooledTemplate::~PooledTemplate() {
  // Gone already when the engine closed first.
  if (GameObject* h = holder_.Get()) h->Destroy();
}

GameObject* PooledTemplate::Holder() const {
  if (GameObject* h = holder_.Get()) return h;
  GameObject& h = engine_.CreateObject("Template " + source_->Path());
  h.SetActive(false);
  holder_ = &h;
  return &h;
}

GameObject* PooledTemplate::PrototypeTop() const {
  if (GameObject* p = prototype_.Get()) return p;
  GameObject& p = source_->Instantiate(engine_, Holder());
  prototype_ = &p;
  return &p;
}

GameObject& PooledTemplate::Instantiate(GameObject* parent) const {
  GameObject& o = source_->Instantiate(engine_, Holder());
  try {
    o.SetParent(parent);
  } catch (...) {
    // Without this, an instance that could not be moved would stay behind, inactive, under the
    // holder.
    o.Destroy();
    throw;
  }
  return o;
}

TemplateRef TemplatePool::Store(const std::string& path, std::shared_ptr<const Template> loaded) {
  TemplateRef entry = loaded ? std::make_shared<const PooledTemplate>(engine_, std::move(loaded)) : nullptr;
  // A load of the same path that finished first keeps its entry.
  return templates_.emplace(path, std::move(entry)).first->second;
}

TemplateRef TemplatePool::LoadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  return Store(path, source_.Load(path));
}

platform::engine::Task<TemplateRef, float> TemplatePool::LoadAsyncTemplate(std::string path) {
  if (auto it = templates_.find(path); it != templates_.end()) co_return it->second;
  std::shared_ptr<ITemplateLoad> load = source_.LoadAsync(path);
  // A source that hands back no load at all counts as a miss and is remembered like one.
  if (load == nullptr) co_return Store(path, nullptr);
  while (!load->IsDone()) co_yield load->Progress();
  co_return Store(path, load->Result());
}
