// The fixture of the tree state tests, which are split over several files:
// one suite needs one fixture class.
#pragma once

#include <gtest/gtest.h>

#include "ai/tests/tree_fixture.h"
#include "foundation/protobuf/message.h"

namespace trelk::ai::testing {

class TreeStateTest : public ::testing::Test, public TreeFixture {};

// A message read back from its own bytes.
template <class M>
M RoundTrip(const M& m) {
  M back;
  protobuf::MessageReader::MergeFrom(back, protobuf::MessageWriter::ToBytes(m));
  return back;
}

}  // namespace trelk::ai::testing
