/*
 * Checks the login commands in both directions against a scripted backend: the first test compares
 * what each command sends, the second what its handlers receive from a reply. The expected bodies
 * are put together byte by byte with Field and Cat rather than by the message classes, so a wrong
 * field number shows up instead of cancelling itself out. In both tests the fixture has to be
 * connected before a command is run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/backend/login_commands.h"
#include "net/backend/testing/scripted_backend.h"

namespace {

using net::backend_testing::BackendFixture;
using net::backend_testing::ScriptedReply;
using protobuf::Bytes;
namespace mp = trelk::game::proto;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Builds one length-delimited protobuf field: tag byte, length byte, then the text. Field(0x12,
// "g1") gives 12 02 67 31, which is field 2 with two bytes. Tag and length take one byte each, so
// this holds for field numbers up to 15 and texts up to 127 bytes.
Bytes Field(uint8_t tag, const std::string& s) {
  Bytes out{tag, static_cast<uint8_t>(s.size())};
  out.insert(out.end(), s.begin(), s.end());
  return out;
}
// Joins the fields in the order given. Bodies are compared byte for byte, so that order must be
// the one the command writes.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Case {
  const char* name;
  // A factory instead of a finished command, so that each command is created only when its turn in
  // the loop comes.
  std::function<std::shared_ptr<BackEndServiceCommand>()> make;
  const char* service;
  int32_t type;
  Bytes body;
};

TEST(LoginCommandsTest, EachSendsItsServiceTypeAndBody) {
  BackendFixture f;
  ASSERT_TRUE(f.StartAndConnect());
  const std::vector<Case> cases = {
      {"login",
       [] {
         mp::ReqLogin req;
         req.guestUUID = "g1";
         return std::make_shared<LoginCommand>(req);
       },
       "identityservice", 200, Field(0x12, "g1")},
      // The envelope's body is present and empty.
      {"sync", [] { return std::make_shared<SyncCommand>(-1); }, "gameservice", 3, Bytes{}},
      {"attach facebook", [] { return std::make_shared<AttachFacebookCommand>("f", "t"); }, "gameservice", 202,
       Cat({Field(0x1a, "f"), Field(0x22, "t")})},
      {"attach google play", [] { return std::make_shared<AttachGooglePlayCommand>("gp"); }, "gameservice", 203,
       Field(0x0a, "gp")},
      {"attach game center", [] { return std::make_shared<AttachGameCenterCommand>("gc"); }, "gameservice", 204,
       Field(0x0a, "gc")},
      {"rename", [] { return std::make_shared<ChangePlayerNameCommand>("old", "new"); }, "gameservice", 38,
       Cat({Field(0x0a, "old"), Field(0x12, "new")})},
      {"tutorial",
       [] { return std::make_shared<CompleteTutotrialStageCommand>(trelk::game::model::TutorialStage::End); },
       "gameservice", 43, Bytes{0x08, 0x64}},
      {"passive tutorial",
       [] {
         // The body is field 1 as a varint: 08 is the tag and 02 the stage. In the case above,
         // TutorialStage::End travels as 0x64, which is 100.
         return std::make_shared<CompletePassiveTutotrialStageCommand>(
             trelk::game::model::PassiveTutorialStage::FirstTimeHeroLevelUp);
       },
       "gameservice", 55, Bytes{0x08, 0x02}},
  };
  for (const Case& c : cases) {
    // The backend keeps the requests of the earlier cases too, so the count is taken anew for each
    // case. Exactly one more must follow, which also makes back() the request of this case.
    const size_t before = f.backend.Requests().size();
    ASSERT_TRUE(f.Run(c.make())) << c.name;
    const auto requests = f.backend.Requests();
    ASSERT_EQ(requests.size(), before + 1) << c.name;
    EXPECT_EQ(requests.back().gateway.service, c.service) << c.name;
    EXPECT_EQ(requests.back().request.requestType, c.type) << c.name;
    EXPECT_EQ(requests.back().request.requestBody, c.body) << c.name;
  }
}

TEST(LoginCommandsTest, RepliesReachTheirHandlers) {
  BackendFixture f;
  mp::RespLogin login;
  login.ticket = "tk";
  login.guestUUID = "g2";
  // Replies are scripted per request type and before connecting, so each command below finds its
  // own answer whatever the order they run in.
  f.backend.Script(mp::GameRequestType::Login, {ScriptedReply::AnswerWith(login)});
  mp::RespSync sync;
  sync.player.emplace().playerId = "p7";
  sync.syncRespCode = mp::SyncRespCode::DuplicateLogin;
  f.backend.Script(mp::GameRequestType::Sync, {ScriptedReply::AnswerWith(sync)});
  mp::RespChangePlayerName renamed;
  renamed.status = mp::ChangePlayerNameRespStatus::InvalidName;
  f.backend.Script(mp::GameRequestType::ChangePlayerName, {ScriptedReply::AnswerWith(renamed)});
  // A body the tutorial command has no reader for is ignored.
  f.backend.Script(mp::GameRequestType::CompleteTutorialStage, {ScriptedReply::Answer(Text("junk"))});
  ASSERT_TRUE(f.StartAndConnect());

  auto loginCmd = std::make_shared<LoginCommand>(mp::ReqLogin{});
  std::vector<std::string> got;
  // A missing value would be recorded as "-", so the comparison below tells an absent ticket or
  // guest id from a handler that was not called at all, which leaves the list empty.
  loginCmd->OnLoggedIn = [&](const auto& ticket, const auto& guest) {
    got.push_back(ticket.value_or("-"));
    got.push_back(guest.value_or("-"));
  };
  ASSERT_TRUE(f.Run(loginCmd));
  EXPECT_EQ(got, (std::vector<std::string>{"tk", "g2"}));

  auto syncCmd = std::make_shared<SyncCommand>(7);
  // The constructor argument comes back as the wait time of the command.
  EXPECT_EQ(syncCmd->WaitTime(), 7);
  std::optional<mp::RespSync> synced;
  // Copies the whole reply out of the handler, so that it can be examined after Run has returned.
  syncCmd->OnResponded = [&](const mp::RespSync& r) { synced = r; };
  ASSERT_TRUE(f.Run(syncCmd));
  ASSERT_TRUE(synced && synced->player);
  EXPECT_EQ(synced->player->playerId, "p7");
  EXPECT_EQ(synced->syncRespCode, mp::SyncRespCode::DuplicateLogin);

  auto rename = std::make_shared<ChangePlayerNameCommand>("a", "b");
  std::optional<mp::ChangePlayerNameRespStatus> status;
  rename->OnResponded = [&](const mp::RespChangePlayerName& r) { status = r.status; };
  ASSERT_TRUE(f.Run(rename));
  // The optional is compared with a plain value, so a handler that never ran leaves it empty and
  // fails here as well.
  EXPECT_EQ(status, mp::ChangePlayerNameRespStatus::InvalidName);

  auto tutorial = std::make_shared<CompleteTutotrialStageCommand>(trelk::game::model::TutorialStage::End);
  int failures = 0;
  tutorial->OnFailed = [&](const auto&) { ++failures; };
  ASSERT_TRUE(f.Run(tutorial));
  // Two more frames let a failure that is reported only after Run has returned be counted too.
  f.Frames(2);
  EXPECT_EQ(failures, 0);
}

}  // namespace
