#pragma once

// A map whose entries expire in the order they were added.

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <queue>

namespace common {

template <class K, class V>
class SimpleExpiryCache {
 public:
  SimpleExpiryCache() = default;

  // Still finds entries that have expired but not yet been dropped by
  // ExpireAt.
  V Get(const K& key, V defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = cacheMap.find(key);
    return it != cacheMap.end() ? it->second : defaultValue;
  }

  // Refused for a present key or for an expiry earlier than the newest one.
  bool Add(const K& key, V value, int64_t expiry) {
    std::lock_guard lock(mutex_);
    if (cacheMap.find(key) != cacheMap.end()) return false;
    if (!expiries.empty() && expiry < expiries.back()) return false;
    keys.push(key);
    expiries.push_back(expiry);
    cacheMap.emplace(key, std::move(value));
    return true;
  }

  // Drops every entry whose expiry is <= timestamp.
  void ExpireAt(int64_t timestamp) {
    std::lock_guard lock(mutex_);
    while (!expiries.empty() && expiries.front() <= timestamp) {
      expiries.pop_front();
      cacheMap.erase(keys.front());
      keys.pop();
    }
  }

  size_t Count() const {
    std::lock_guard lock(mutex_);
    return cacheMap.size();
  }

 private:
  mutable std::mutex mutex_;
  std::map<K, V> cacheMap;
  std::list<int64_t> expiries;
  std::queue<K> keys;
};

}  // namespace common
