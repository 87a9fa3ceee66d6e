/*
 * Keeps returned objects in one list per key, so that a later Borrow can reuse them before it
 * falls back to creating one.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// Idle objects by key: the last returned is the first lent again.
template <class K, class V>
class GenericObjectPool {
 public:
  explicit GenericObjectPool(int32_t capacity = 20) : capacityPerType(capacity) {}

  template <class Create>
  V Borrow(const K& key, Create&& create) {
    auto it = container.find(key);
    if (it == container.end() || it->second.empty()) return create();
    V v = std::move(it->second.back());
    it->second.pop_back();
    return v;
  }
  // Return a value once per loan; there is no check, and a second entry would be lent to two
  // borrowers.
  void Return(const K& key, V value) {
    auto [it, added] = container.try_emplace(key);
    // The capacity sizes the first allocation and is no limit: longer lists simply grow.
    if (added) it->second.reserve(static_cast<size_t>(capacityPerType));
    it->second.push_back(std::move(value));
  }
  void Clear(const std::function<void(V&)>& destroy = {}) {
    // Objects out on loan are not in the container, so they are not destroyed here.
    if (destroy) {
      for (auto& [key, list] : container) {
        for (V& v : list) destroy(v);
      }
    }
    container.clear();
  }
  size_t IdleCount(const K& key) const {
    auto it = container.find(key);
    return it == container.end() ? 0 : it->second.size();
  }

  std::map<K, std::vector<V>> container;
  int32_t capacityPerType;
};
