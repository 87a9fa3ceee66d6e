// The counting sound's holds as the counters take and give them back.
#include "ui/widgets/bars/count_sound.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/widgets/bars/tests/bars_test_support.h"

namespace {

using bars_test::BarsScene;

TEST(CountSoundHold, GivesBackOnceAndOnlyWhatItTook) {
  BarsScene s;
  CountSoundOwner owner;
  owner.Set(&s.audio, FixedSettings(&s.settings), &s.dialog);
  CountSoundHold a, b;
  a.Take(owner);
  b.Take(owner);
  EXPECT_EQ(s.Holds(), 2);
  a.Release();
  a.Release();
  EXPECT_EQ(s.Holds(), 1) << "a second release took another count's hold";
  // Taking again gives the earlier hold back first.
  b.Take(owner);
  EXPECT_EQ(s.Holds(), 1);
  b.Release();
  EXPECT_EQ(s.Holds(), 0);
  // Nothing to hold for: no owner, or no service.
  CountSoundOwner silent;
  silent.Set(&s.audio, FixedSettings(&s.settings), static_cast<INumberSoundDialog*>(nullptr));
  a.Take(silent);
  EXPECT_FALSE(a.Held());
  silent.Set(nullptr, FixedSettings(&s.settings), &s.dialog);
  a.Take(silent);
  EXPECT_FALSE(a.Held());
  EXPECT_EQ(s.audio.RegisteredOwnerId(), std::nullopt);
}

TEST(CountSoundHold, AHoldOutlivingItsServiceGivesBackNothing) {
  BarsScene s;
  auto service = std::make_unique<AudioService>(s.clips, s.host);
  CountSoundOwner owner;
  owner.Set(service.get(), FixedSettings(&s.settings), &s.dialog);
  CountSoundHold hold;
  hold.Take(owner);
  ASSERT_TRUE(hold.Held());
  service.reset();
  hold.Release();
  EXPECT_FALSE(hold.Held());
}

}  // namespace
