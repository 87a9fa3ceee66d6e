/*
 * Checks how storage for view events is reused and that reuse does not mix events up. One test
 * frees a single event and expects its address back for the next of the same type. The other fills
 * and drains one queue three times with three event types, comparing addresses while the events
 * are alive and their fields as they leave.
 */
#include "simulation/view_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace trelk::simulation {
namespace {

// Larger than any kept block: such events always go to the heap.
struct LargeTestEvent final : ActionEvent {
  char bytes[512] = {};
};

TEST(ActionEventBlocks, ADroppedEventsBlockServesTheNextOfItsSize) {
  auto first = std::make_unique<TrelkDashReadyEvent>(1, true);
  // Only the address is kept. After the reset it is compared, not read through.
  const void* block = first.get();
  first.reset();
  auto again = std::make_unique<TrelkDashReadyEvent>(2, false);
  EXPECT_EQ(static_cast<const void*>(again.get()), block);
  EXPECT_EQ(again->trelkId, 2);
  EXPECT_FALSE(again->ready);
}

TEST(ActionEventBlocks, EventsInFlightNeverShareABlockAndKeepTheirValues) {
  // Mixed sizes, dropped and made again in turns, through the queue's own
  // ownership: each event read back is the one queued.
  ActionEventQueue queue;
  std::vector<const void*> live;
  for (int32_t round = 0; round < 3; ++round) {
    // The remainder picks the type: 67 sounds, 67 dashes and 66 large events. The reading loop
    // applies the same rule, so it relies on first-in, first-out order.
    for (int32_t i = 0; i < 200; ++i) {
      if (i % 3 == 0) {
        queue.Enqueue<HeroSoundEffectPlayEvent>(std::string(40, static_cast<char>('a' + round)), i,
                                                round);
      } else if (i % 3 == 1) {
        queue.Enqueue<TrelkDashReadyEvent>(i, round % 2 == 0);
      } else {
        queue.Enqueue<LargeTestEvent>().bytes[511] = static_cast<char>(i);
      }
    }
    for (size_t i = 0; i < queue.Count(); ++i) live.push_back(&queue.At(i));
    // Sorting puts equal addresses side by side, so no adjacent pair means all 200 are distinct.
    std::sort(live.begin(), live.end());
    EXPECT_EQ(std::adjacent_find(live.begin(), live.end()), live.end());
    live.clear();
    for (int32_t i = 0; i < 200; ++i) {
      // Ownership passes to e, which frees the event at the end of each pass, before the next
      // round queues more.
      std::unique_ptr<ActionEvent> e = queue.Dequeue();
      ASSERT_NE(e, nullptr);
      if (i % 3 == 0) {
        const auto* sound = dynamic_cast<const HeroSoundEffectPlayEvent*>(e.get());
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->heroId, i);
        EXPECT_EQ(sound->soundOptions, std::string(40, static_cast<char>('a' + round)));
      } else if (i % 3 == 1) {
        const auto* dash = dynamic_cast<const TrelkDashReadyEvent*>(e.get());
        ASSERT_NE(dash, nullptr);
        EXPECT_EQ(dash->trelkId, i);
        EXPECT_EQ(dash->ready, round % 2 == 0);
      } else {
        const auto* large = dynamic_cast<const LargeTestEvent*>(e.get());
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(large->bytes[511], static_cast<char>(i));
      }
    }
    EXPECT_TRUE(queue.Empty());
  }
}

}  // namespace
}  // namespace trelk::simulation
