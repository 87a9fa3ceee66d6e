#pragma once

// Scene objects and their components. Objects form a tree (roots belong to
// the Engine); each owns its children and components. Components receive the
// engine's hooks; each is also a TaskHost.
//
// Lifetime rules that game code relies on:
// - Destroy() is deferred to the end of the frame: the object stays usable
//   until then, a second Destroy() does nothing, and an object that destroys
//   itself finishes the hook or task step it is in.
// - When an object closes, its components' tasks end, then OnDisable (if it
//   was enabled) and OnDestroy run; parents close before children.
// - Deactivating an object ends the tasks of the components below it;
//   disabling a component ends them only when it asked for that
//   (SetStopTasksOnDisable).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/task.h"

namespace platform::engine {

class Engine;
class GameObject;
class Component;

// A handle that goes null once the object or component is gone.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) : ptr_(p) {  // NOLINT(google-explicit-constructor): handles convert like pointers
    if (p != nullptr) life_ = p->LifeToken();
  }
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& o) const { return Get() == o.Get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique in the engine, never reused.
  int64_t InstanceId() const { return id_; }
  Engine& GetEngine() const { return engine_; }

  GameObject* Parent() const { return parent_; }
  // nullptr makes it a root. It goes last among its new siblings. Refuses
  // (std::invalid_argument) to move an object below itself.
  void SetParent(GameObject* parent);
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);  // clamped to the last place
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
  // A descendant by names joined with "/", first match in sibling order.
  GameObject* FindChild(std::string_view path) const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = Usable<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = Usable<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // The components GetComponents would list, without making the list.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (const auto& c : components_) {
      if (auto* t = Usable<T>(c.get())) f(t);
    }
  }
  // This object and its descendants, depth first in sibling order; inactive
  // objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  size_t ComponentCount() const { return components_.size(); }

  // Deferred to the end of the frame; see the top of this file.
  void Destroy();
  // True once Destroy() was called on it or an ancestor.
  bool IsDestroyed() const;

  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  friend class Engine;
  friend class Component;

  GameObject(Engine& engine, std::string name, int64_t id, GameObject* parent);

  template <class T>
  static T* Usable(Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = Usable<T>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive();
  // The hierarchy notices; hooks may change the tree, so each walks a copy.
  void NotifyParentChanged();
  void NotifyChildrenChanged();
  void NotifyComponents(const char* hook, void (Component::*notice)());
  std::vector<std::unique_ptr<GameObject>>& Siblings();

  Engine& engine_;
  std::string name_;
  int64_t id_;
  GameObject* parent_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool closed_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class Component : public TaskHost {
 public:
  Component() = default;
  ~Component() override;

  GameObject& Object() const { return *object_; }
  Engine& GetEngine() const { return object_->GetEngine(); }
  int64_t InstanceId() const { return id_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }

  // Removes this component at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyRequested_ || closed_ || object_->IsDestroyed(); }

  bool TasksMayResume() const override { return !IsDestroyed(); }
  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  // Once, when the object is first active (at once if it already is).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Before the first Update, in the first frame this component is enabled.
  virtual void Start() {}
  virtual void Update() {}
  // After every Update and the frame's task steps.
  virtual void LateUpdate() {}
  // When it closes, if Awake ran.
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // After this object or an ancestor moved to another parent.
  virtual void OnParentChanged() {}
  // After a child of this object was added, removed, moved away or reordered.
  virtual void OnChildrenChanged() {}

  void SetStopTasksOnDisable(bool stop) { stopTasksOnDisable_ = stop; }

  bool CanStartTasks() const override;
  void OnTaskRefused() override;

 private:
  friend class GameObject;
  friend class Engine;

  void Refresh();
  void Close();
  template <class F>
  void Hook(const char* name, F&& f);
  // Whether T leaves Update / LateUpdate as the empty ones above, so the frame
  // need not call them. A name the lookup finds in T or another class between
  // (or cannot reach from here) counts as an override.
  template <class T>
  static constexpr bool KeepsEmptyUpdate() {
    if constexpr (requires { &T::Update; }) {
      return std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    } else {
      return false;
    }
  }
  template <class T>
  static constexpr bool KeepsEmptyLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
      return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    } else {
      return false;
    }
  }

  GameObject* object_ = nullptr;
  int64_t id_ = 0;
  bool enabled_ = true;
  bool live_ = false;  // enabled and its object active in the hierarchy
  bool awoken_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  bool closed_ = false;
  bool stopTasksOnDisable_ = false;
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

namespace detail {
// Logs an exception that escaped a hook; no exception leaves a hook.
void ReportHookError(Engine& engine, const char* hook) noexcept;
}  // namespace detail

template <class F>
void Component::Hook(const char* name, F&& f) {
  try {
    f();
  } catch (...) {
    detail::ReportHookError(GetEngine(), name);
  }
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  Component& base = ref;
  base.hasUpdate_ = !Component::KeepsEmptyUpdate<T>();
  base.hasLateUpdate_ = !Component::KeepsEmptyLateUpdate<T>();
  Attach(std::move(c));
  return ref;
}

template <class T>
T* GameObject::Usable(Component* c) {
  if (c->closed_) return nullptr;
  return dynamic_cast<T*>(c);
}

}  // namespace platform::engine
