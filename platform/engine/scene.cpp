/*
 * Keeps the object tree and its components' states consistent and turns changes into hooks.
 * Activity flows downwards: RefreshActive works out an object's state from its parent and passes a
 * change to its components and children, and Component::Refresh compares the result with live_ to
 * choose the hooks. Destroy only marks and queues; the engine later runs Component::Close, after
 * which Refresh does nothing. Changes that affect the engine's cached walk are reported to it
 * before the hooks they cause.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"

namespace platform::engine {

GameObject::GameObject(Engine& engine, std::string name, int64_t id, GameObject* parent)
    : engine_(engine), name_(std::move(name)), id_(id), parent_(parent) {
  // Below an inactive parent the object starts inactive, so components added to it get no Awake
  // until it becomes active.
  activeInHierarchy_ = parent_ == nullptr || parent_->activeInHierarchy_;
}

GameObject::~GameObject() = default;

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ != nullptr ? parent_->children_ : engine_.roots_;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || closed_) return;
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) throw std::invalid_argument("an object cannot be moved below itself");
  }
  if (parent != nullptr && &parent->engine_ != &engine_) {
    throw std::invalid_argument("objects of different engines cannot be joined");
  }
  // The checks above come before any change, so a refused move leaves the tree as it was.
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  GameObject* old = parent_;
  parent_ = parent;
  // Siblings() follows parent_, so the same call now gives the new parent's list.
  Siblings().push_back(std::move(self));
  engine_.AncestryChanged();
  // Done before the notices, so OnParentChanged already sees the new activity.
  RefreshActive();
  const WeakRef<GameObject> oldRef(old);
  const WeakRef<GameObject> newRef(parent);
  NotifyParentChanged();
  if (GameObject* o = oldRef.Get()) o->NotifyChildrenChanged();
  if (GameObject* n = newRef.Get()) n->NotifyChildrenChanged();
}

void GameObject::NotifyComponents(const char* hook, void (Component::*notice)()) {
  std::vector<WeakRef<Component>> comps;
  for (const auto& c : components_) comps.emplace_back(c.get());
  for (const auto& w : comps) {
    if (Component* c = w.Get(); c != nullptr && !c->closed_) c->Hook(hook, [c, notice] { (c->*notice)(); });
  }
}

void GameObject::NotifyParentChanged() {
  if (closed_) return;
  NotifyComponents("OnParentChanged", &Component::OnParentChanged);
  std::vector<WeakRef<GameObject>> kids;
  for (const auto& k : children_) kids.emplace_back(k.get());
  for (const auto& w : kids) {
    // A child that a hook moved away got its own notice from that SetParent.
    if (GameObject* k = w.Get(); k != nullptr && k->parent_ == this) k->NotifyParentChanged();
  }
}

void GameObject::NotifyChildrenChanged() {
  if (!closed_) NotifyComponents("OnChildrenChanged", &Component::OnChildrenChanged);
}

size_t GameObject::SiblingIndex() const {
  const auto& sib = parent_ != nullptr ? parent_->children_ : engine_.roots_;
  for (size_t i = 0; i < sib.size(); ++i) {
    if (sib[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& sib = Siblings();
  const size_t from = SiblingIndex();
  // The list holds at least this object, so size() - 1 cannot wrap.
  const size_t to = std::min(index, sib.size() - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(sib[from]);
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
  // `to` counts in the list without this object: moving A to 2 in A, B, C leaves B, C, then gives
  // B, C, A.
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
  // Only the order changed, not anyone's ancestors, so the ancestry epoch can stay.
  engine_.LiveChanged();
  if (parent_ != nullptr) parent_->NotifyChildrenChanged();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == name) {
        next = c.get();
        // The first match is final: for "a/b", a second child named "a" is not tried when the
        // first has no "b".
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null; "a/" gives the same child as "a".
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const bool now = activeSelf_ && !closed_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  // Stored before the walk, because the components and children read it to work out their own
  // state.
  activeInHierarchy_ = now;
  engine_.LiveChanged();
  // Hooks may add components or children; those added already see the new
  // state, so walk what was there.
  std::vector<Component*> comps;
  for (const auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) c->Refresh();
  std::vector<GameObject*> kids;
  for (const auto& k : children_) kids.push_back(k.get());
  for (GameObject* k : kids) {
    if (k->parent_ == this) k->RefreshActive();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  ref.id_ = engine_.NextId();
  // Bound before Refresh, whose Awake and OnEnable hooks may start tasks.
  ref.BindScheduler(&engine_.scheduler_);
  components_.push_back(std::move(c));
  engine_.LiveChanged();
  ref.Refresh();
}

void GameObject::Destroy() {
  if (destroyRequested_ || closed_) return;
  destroyRequested_ = true;
  // Moves the epoch, so components below this object that are already listed for the current phase
  // are checked again and skipped.
  engine_.AncestryChanged();
  engine_.QueueDestroy(*this);
}

bool GameObject::IsDestroyed() const {
  // Destroy marks just the object it is called on, so descendants learn of it by walking up.
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->destroyRequested_ || o->closed_) return true;
  }
  return false;
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Component::Destroy() {
  if (destroyRequested_ || closed_) return;
  destroyRequested_ = true;
  GetEngine().LiveChanged();
  GetEngine().QueueDestroy(*this);
}

bool Component::CanStartTasks() const {
  // A disabled component may still start tasks unless it asked for them to stop on disable.
  return !IsDestroyed() && object_->ActiveInHierarchy() && (enabled_ || !stopTasksOnDisable_);
}

void Component::OnTaskRefused() {
  GetEngine().Log().Warning("task not started: its host \"" + object_->Name() +
                            "\" is inactive, disabled or destroyed");
}

void Component::Refresh() {
  if (closed_) return;
  if (object_->activeInHierarchy_ && !awoken_) {
    // Set before the hook: an Awake that calls SetEnabled comes back into Refresh and must not run
    // Awake twice.
    awoken_ = true;
    Hook("Awake", [this] { Awake(); });
    if (closed_) return;
  }
  // Read after Awake, which may have deactivated the object.
  const bool active = object_->activeInHierarchy_;
  // Comes before the early return, because a disabled component has no change of live_ but may
  // still have tasks running.
  if (!active) StopAllTasks();
  const bool now = enabled_ && active;
  if (now == live_) return;
  // Stored before the hooks, so an OnEnable that disables the component again gets its OnDisable.
  live_ = now;
  object_->GetEngine().LiveChanged();
  if (now) {
    // started_ is not reset on disable, so enabling a component again does not repeat Start.
    if (!started_) object_->GetEngine().startPending_ = true;
    Hook("OnEnable", [this] { OnEnable(); });
  } else {
    if (stopTasksOnDisable_) StopAllTasks();
    Hook("OnDisable", [this] { OnDisable(); });
  }
}

void Component::Close() {
  if (closed_) return;
  // Makes IsDestroyed true, so CanStartTasks refuses while the last hooks run.
  destroyRequested_ = true;
  GetEngine().LiveChanged();
  StopAllTasks();
  if (live_) {
    live_ = false;
    Hook("OnDisable", [this] { OnDisable(); });
  }
  // Set before OnDestroy, so a SetEnabled call made there has no effect on the hooks.
  closed_ = true;
  // A component whose object was never active had no Awake and gets no OnDestroy.
  if (awoken_) Hook("OnDestroy", [this] { OnDestroy(); });
  StopAllTasks();  // anything its hooks started
}

}  // namespace platform::engine
