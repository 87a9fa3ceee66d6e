#pragma once

// Scene objects kept for reuse, grouped by a key (a template path, a
// projectile kind). An object is free while it is not active in the scene;
// its user releases it by deactivating it. Objects leave the pool only
// through Clear.

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/scene.h"

template <class T>
class ObjectPool {
 public:
  using GameObject = platform::engine::GameObject;
  // Makes a new object for the pool; the program's factories return it
  // inactive.
  using CreateObject = std::function<GameObject*()>;

  // A free object of the key, activated, or a new one from `create`. Null
  // only when the factory gives nothing.
  GameObject* Get(const T& key, const CreateObject& create) {
    auto it = container.find(key);
    if (it == container.end()) {
      it = container.emplace(key, std::vector<platform::engine::WeakRef<GameObject>>{}).first;
      if (GameObject* first = create ? create() : nullptr) it->second.emplace_back(first);
    }
    auto& list = it->second;
    // Objects someone else destroyed are forgotten rather than handed out.
    std::erase_if(list, [](const platform::engine::WeakRef<GameObject>& o) {
      return o.Get() == nullptr || o.Get()->IsDestroyed();
    });
    for (const auto& ref : list) {
      GameObject* o = ref.Get();
      if (!o->ActiveInHierarchy()) {
        o->SetActive(true);
        return o;
      }
    }
    GameObject* made = create ? create() : nullptr;
    if (made == nullptr) return nullptr;
    made->SetActive(true);
    list.emplace_back(made);
    return made;
  }

  // Destroys every pooled object and forgets every key.
  void Clear() {
    for (auto& [key, list] : container) {
      for (const auto& ref : list) {
        if (GameObject* o = ref.Get()) o->Destroy();
      }
    }
    container.clear();
  }

  // Every object made for the key so far, in creation order.
  size_t Count(const T& key) const {
    auto it = container.find(key);
    return it == container.end() ? 0 : it->second.size();
  }

 private:
  std::map<T, std::vector<platform::engine::WeakRef<GameObject>>> container;
};
