#include "simulation/view_events.h"

#include "foundation/common/block_pool.h"

namespace trelk::simulation {

namespace {

// Events up to 128 bytes; larger ones go to the heap.
using EventBlocks = common::BlockPool<struct EventBlocksTag, 16, 8, 1024>;

}  // namespace

void* ActionEvent::operator new(std::size_t size) {
  return EventBlocks::Allocate(size);
}

void ActionEvent::operator delete(void* block, std::size_t size) {
  EventBlocks::Free(block, size);
}

}  // namespace trelk::simulation
