// An allocator for node containers (std::map, std::set) that grow by a node
// a step for a long time, such as a battle's event log: single nodes come
// from per-thread free lists of blocks carved in batches, so the container
// asks the heap once per batch instead of once per node. Blocks go back to
// their free list, never to the heap, while any of the thread's are in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace common {

namespace detail {

template <size_t Size, size_t Align>
class NodeFreeList {
 public:
  static void* Take() {
    State& s = Of();
    if (s.free == nullptr) s.Carve();
    Block* b = s.free;
    s.free = b->next;
    ++s.inUse;
    return b;
  }
  static void Give(void* p) noexcept {
    State& s = Of();
    Block* b = static_cast<Block*>(p);
    b->next = s.free;
    s.free = b;
    --s.inUse;
  }

 private:
  struct Block {
    Block* next;
  };
  static constexpr size_t kAlign = Align > alignof(Block) ? Align : alignof(Block);
  static constexpr size_t kBlock =
      ((Size > sizeof(Block) ? Size : sizeof(Block)) + kAlign - 1) / kAlign * kAlign;
  struct Chunk {
    Chunk* next;
  };
  static constexpr size_t kHeader = (sizeof(Chunk) + kAlign - 1) / kAlign * kAlign;
  static constexpr size_t kFirstBatch = 32;
  static constexpr size_t kMaxBatch = 1024;

  struct State {
    Block* free = nullptr;
    Chunk* chunks = nullptr;
    size_t inUse = 0;
    size_t batch = kFirstBatch;
    // A thread that ends with none of its blocks in use gives its chunks
    // back; otherwise they stay with the nodes that use them.
    ~State() {
      if (inUse != 0) return;
      while (chunks != nullptr) {
        Chunk* next = chunks->next;
        ::operator delete (chunks, std::align_val_t{kAlign});
        chunks = next;
      }
    }
    void Carve() {
      auto* raw = static_cast<unsigned char*>(
          ::operator new (kHeader + batch * kBlock, std::align_val_t{kAlign}));
      auto* c = reinterpret_cast<Chunk*>(raw);
      c->next = chunks;
      chunks = c;
      for (size_t i = batch; i-- > 0;) {
        auto* b = reinterpret_cast<Block*>(raw + kHeader + i * kBlock);
        b->next = free;
        free = b;
      }
      if (batch < kMaxBatch) batch *= 2;
    }
  };
  static State& Of() {
    thread_local State state;
    return state;
  }
};

}  // namespace detail

template <class T>
class PooledNodeAllocator {
 public:
  using value_type = T;
  PooledNodeAllocator() noexcept = default;
  template <class U>
  PooledNodeAllocator(const PooledNodeAllocator<U>&) noexcept {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    if (n == 1) return static_cast<T*>(detail::NodeFreeList<sizeof(T), alignof(T)>::Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n == 1) {
      detail::NodeFreeList<sizeof(T), alignof(T)>::Give(p);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }
  friend bool operator==(const PooledNodeAllocator&, const PooledNodeAllocator&) { return true; }
};

// The same for short arrays (a vector that holds a few elements, made and
// dropped often): buffers of up to 8 elements come from the free lists by
// size, rounded up to a power of two; longer ones from the heap.
template <class T>
class PooledSmallArrayAllocator {
 public:
  using value_type = T;
  PooledSmallArrayAllocator() noexcept = default;
  template <class U>
  PooledSmallArrayAllocator(const PooledSmallArrayAllocator<U>&) noexcept {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    if (n <= 1) return static_cast<T*>(Pool<1>::Take());
    if (n <= 2) return static_cast<T*>(Pool<2>::Take());
    if (n <= 4) return static_cast<T*>(Pool<4>::Take());
    if (n <= 8) return static_cast<T*>(Pool<8>::Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n <= 1) return Pool<1>::Give(p);
    if (n <= 2) return Pool<2>::Give(p);
    if (n <= 4) return Pool<4>::Give(p);
    if (n <= 8) return Pool<8>::Give(p);
    std::allocator<T>().deallocate(p, n);
  }
  friend bool operator==(const PooledSmallArrayAllocator&, const PooledSmallArrayAllocator&) {
    return true;
  }

 private:
  template <size_t N>
  using Pool = detail::NodeFreeList<sizeof(T) * N, alignof(T)>;
};

}  // namespace common
