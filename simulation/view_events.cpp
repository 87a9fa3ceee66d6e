#include "simulation/view_events.h"

#include <new>

namespace trelk::simulation {

namespace {

constexpr std::size_t kGranule = 16;
// Blocks of up to kClasses granules are kept; larger events go to the heap.
constexpr std::size_t kClasses = 8;
// Beyond this many dropped blocks of one size, the heap takes them back.
constexpr std::size_t kKeptPerClass = 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct DroppedBlocks {
  FreeBlock* heads[kClasses] = {};
  std::size_t counts[kClasses] = {};
  ~DroppedBlocks();
};

// Trivially destructible, so still readable while the thread's other
// objects are destroyed: events dropped then go straight to the heap.
thread_local bool droppedBlocksGone = false;
thread_local DroppedBlocks droppedBlocks;

DroppedBlocks::~DroppedBlocks() {
  droppedBlocksGone = true;
  for (FreeBlock*& head : heads) {
    while (head != nullptr) {
      FreeBlock* next = head->next;
      ::operator delete(head);
      head = next;
    }
  }
}

std::size_t ClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kGranule;
}

}  // namespace

void* ActionEvent::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || droppedBlocksGone) return ::operator new(size);
  DroppedBlocks& dropped = droppedBlocks;
  if (FreeBlock* block = dropped.heads[c]) {
    dropped.heads[c] = block->next;
    --dropped.counts[c];
    return block;
  }
  // The class's full size, so that any event of the class can reuse it.
  return ::operator new((c + 1) * kGranule);
}

void ActionEvent::operator delete(void* block, std::size_t size) {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (c < kClasses && !droppedBlocksGone) {
    DroppedBlocks& dropped = droppedBlocks;
    if (dropped.counts[c] < kKeptPerClass) {
      dropped.heads[c] = new (block) FreeBlock{dropped.heads[c]};
      ++dropped.counts[c];
      return;
    }
  }
  ::operator delete(block);
}

}  // namespace trelk::simulation
