/*
 * Loads mocktickets.json from a temporary folder, rewriting it between loads, and checks what
 * LoadTickets keeps and which entry GetTicket finds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/flags/mock_tickets.h"
#include "platform/resources/resources.h"
#include "platform/tests/test_support.h"

namespace {

TEST(MockTicketsTest, TicketsLoadOnlyInDeveloperBuilds) {
  platform::testing::TempDir dir;
  platform::resources::DirectoryResources res(dir.Path());
  const auto write = [&](const std::string& text) {
    platform::testing::WriteFile(dir.Path() / "mocktickets.json",
                                 std::vector<uint8_t>(text.begin(), text.end()));
  };
  // Nothing has been written yet: a missing file gives no credentials, and GetTicket must still
  // answer with null.
  EXPECT_FALSE(MockTickets::LoadTickets(res, true).credentials);
  EXPECT_EQ(MockTickets::LoadTickets(res, true).GetTicket("p1"), nullptr);
  write(R"({"credentials": [{"id": "p1", "ticket": "t1"}, {"id": "p2"}, {"id": "p1", "ticket": "t3"}]})");
  const MockTickets dev = MockTickets::LoadTickets(res, true);
  ASSERT_TRUE(dev.credentials);
  ASSERT_EQ(dev.credentials->size(), 3u);
  EXPECT_EQ((*dev.credentials)[0].ticket, "t1");
  EXPECT_FALSE((*dev.credentials)[1].ticket);
  // The first of an id, compared exactly.
  ASSERT_NE(dev.GetTicket("p1"), nullptr);
  EXPECT_EQ(dev.GetTicket("p1")->ticket, "t1");
  EXPECT_EQ(dev.GetTicket("P1"), nullptr);
  EXPECT_EQ(dev.GetTicket("p"), nullptr);
  // The good file is still in place, so only the flag can have emptied the result.
  EXPECT_FALSE(MockTickets::LoadTickets(res, false).credentials);
  // Broken JSON, a wrong root, a wrong list and a wrong field type. The last shows that one bad
  // entry drops the whole file.
  for (const char* bad : {"{", "[]", R"({"credentials": 3})", R"({"credentials": [{"id": 3}]})"}) {
    write(bad);
    EXPECT_FALSE(MockTickets::LoadTickets(res, true).credentials) << bad;
  }
}

}  // namespace
