// Per-thread free lists of blocks by size class, for small objects that are
// made and dropped by the hundred thousand (task frames, view events): a
// dropped block waits on its class's list for the next request of that class
// instead of going back to the heap. Each Tag has its own lists.
#pragma once

#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELK_BLOCK_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TRELK_BLOCK_POOL_ASAN)
#define TRELK_BLOCK_POOL_ASAN 1
#endif
#ifdef TRELK_BLOCK_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace common {

// Requests of up to Grain * Classes bytes are served from the lists, each
// class keeping at most KeepPerClass blocks; larger ones go to the heap.
template <class Tag, std::size_t Grain, std::size_t Classes, std::size_t KeepPerClass>
class BlockPool {
  static_assert(Grain >= sizeof(void*) && Classes > 0);

 public:
  static void* Allocate(std::size_t n) {
    const std::size_t c = ClassOf(n);
    if (c >= Classes || gone) return ::operator new(n);
    Lists& lists = threadLists;
    FreeBlock* b = lists.heads[c];
    // The class's full size, so that any request of the class can reuse it.
    if (b == nullptr) return ::operator new((c + 1) * Grain);
    Unpark(b, (c + 1) * Grain);
    lists.heads[c] = b->next;
    --lists.counts[c];
    return b;
  }

  static void Free(void* p, std::size_t n) noexcept {
    if (p == nullptr) return;
    const std::size_t c = ClassOf(n);
    if (c >= Classes || gone || threadLists.counts[c] >= KeepPerClass) {
      ::operator delete(p);
      return;
    }
    Lists& lists = threadLists;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = lists.heads[c];
    lists.heads[c] = b;
    ++lists.counts[c];
    Park(b, (c + 1) * Grain);
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  struct Lists {
    FreeBlock* heads[Classes] = {};
    std::size_t counts[Classes] = {};
    ~Lists() {
      for (std::size_t c = 0; c < Classes; ++c) {
        while (FreeBlock* b = heads[c]) {
          Unpark(b, (c + 1) * Grain);
          heads[c] = b->next;
          ::operator delete(b);
        }
      }
      gone = true;
    }
  };

  static std::size_t ClassOf(std::size_t n) { return n == 0 ? 0 : (n - 1) / Grain; }

  // Parked blocks stay poisoned under the address sanitizer, so an object
  // used after its end is still caught; only the link word is ever touched.
  static void Park(FreeBlock* b, std::size_t bytes) {
#ifdef TRELK_BLOCK_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(b) + sizeof(FreeBlock),
                              bytes - sizeof(FreeBlock));
#else
    (void)b;
    (void)bytes;
#endif
  }
  static void Unpark(FreeBlock* b, std::size_t bytes) {
#ifdef TRELK_BLOCK_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(b, bytes);
#else
    (void)b;
    (void)bytes;
#endif
  }

  // Trivially destructible, so still readable while the thread's other
  // objects are destroyed: blocks freed after the lists went away go straight
  // to the heap.
  static inline thread_local bool gone = false;
  static inline thread_local Lists threadLists;
};

}  // namespace common
