// The login over the scripted backend behind the loopback gateway (TLS),
// on a manual clock. Every test of the fixture records each log line, remote
// log line and dialog text and checks that none holds an identity value.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "net/backend/login_commands.h"
#include "net/login/net_login_sequence.h"
#include "net/login/testing/login_fixture.h"
#include "player/audits.h"

namespace {

using net::backend_testing::BackendFixture;
using net::backend_testing::RecordedRequest;
using net::backend_testing::ScriptedReply;
using net::login_testing::LoginConfig;
using net::login_testing::OfflineLoginContext;
using trelk::model::tutorial::TutorialStage;
namespace mp = trelk::game::proto;
namespace model = trelk::game::model;

// Identity values planted in the scenarios; none may reach a log or a screen.
const std::string kGuest = "guest-7f3a9c1e-planted";
const std::string kTicket = "ticket-c0ffee-planted";
const std::string kGooglePlay = "gp-4411-planted";
const std::string kFacebook = "fb-9922-planted";
const std::string kFacebookToken = "fbtoken-abcd-planted";
const std::string kFriend = "fb-friend-5150-planted";
// TearDown searches for these values, so a new planted identity has to be added here to be
// checked. The array copies the strings above and must stay below them, because globals of one
// file are initialised in order.
const std::string kPlanted[] = {kGuest, kTicket, kGooglePlay, kFacebook, kFacebookToken, kFriend};

// Keeps each local log line in memory. A channel is put in front with a colon, so text "x" on
// channel "login" is kept as "login:x", and a line without a channel is kept bare.
class LineRecorder final : public common::LineLogger {
 public:
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    return lines_;
  }

 protected:
  // Network threads log too.
  void WriteLine(common::LogLevel, const std::string_view* channel, std::string_view text) override {
    std::lock_guard lock(mutex_);
    lines_.push_back((channel ? std::string(*channel) + ":" : std::string()) + std::string(text));
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Builds the player that a scripted sync hands back. The stage is the last completed one and
// steers the end of the login: None leads to the tutorial battle, End to the home screen. Without
// a hero the heroes field stays unset, which makes the login grant or ask for a first one.
model::PlayerTO Player(TutorialStage stage, bool withHero, std::optional<std::string> name = std::nullopt) {
  model::PlayerTO player;
  player.playerId = "player-42";
  player.additionalInfo.emplace().lastCompletedTutorialStage = stage;
  player.profile.emplace().playerName = std::move(name);
  if (withHero) {
    model::PlayerHeroTO hero;
    // The same id as the choosable hero of the fixture's configuration.
    hero.heroTemplateId = "hero-a";
    hero.level = 1;
    player.heroes.emplace().unlockedHeroes.Add("hero-a", std::move(hero));
  }
  return player;
}

// DuplicateLogin still carries a usable player: the login goes through and the code can add a
// warning afterwards.
ScriptedReply Synced(model::PlayerTO player, mp::SyncRespCode code = mp::SyncRespCode::NoError) {
  mp::RespSync reply;
  reply.player = std::move(player);
  reply.syncRespCode = code;
  return ScriptedReply::AnswerWith(reply);
}

// The ticket is the same for each scripted login, so a test can look for kTicket on the sync that
// follows. With std::nullopt the reply names no guest.
ScriptedReply LoggedIn(std::optional<std::string> guest) {
  mp::RespLogin reply;
  reply.ticket = kTicket;
  reply.guestUUID = std::move(guest);
  return ScriptedReply::AnswerWith(reply);
}

mp::ReqLogin SentLogin(const RecordedRequest& r) {
  mp::ReqLogin req;
  // A request without a body leaves the message empty, so its fields then read as unset.
  if (r.request.requestBody) protobuf::MessageReader::MergeFrom(req, *r.request.requestBody);
  return req;
}

// Matches a whole entry; AnyContains below finds a part of one.
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Wires a login to the scripted backend and swaps the process-wide loggers for a recorder during
// each test. The member order matters: ctx is built on f and the client keeps the address of
// config, so config comes before f and f before ctx. Destruction runs the other way, with login
// going first.
class LoginSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loggers are global to the process, so the earlier list is kept for TearDown to put back.
    previous_ = common::MWLogger::Loggers();
    common::MWLogger::Init(common::LoggerList{recorder_});
    f.context.client.SetGameConfig(&config);
    // The default answer to a login. A test that scripts Login again gets its own answer instead,
    // and this single reply also serves a second login of the same test.
    f.backend.Script(mp::GameRequestType::Login, {LoggedIn(kGuest)});
    // Has to come before any Login call, since it hands the sequence its context.
    login.InitDependencies(ctx);
  }

  // Runs after a failed ASSERT too, so the scan covers tests that stopped halfway and the loggers
  // are restored in either case.
  void TearDown() override {
    std::vector<std::string> seen = recorder_->Lines();
    seen.insert(seen.end(), ctx.remoteLogs.begin(), ctx.remoteLogs.end());
    seen.insert(seen.end(), ctx.ui.events.begin(), ctx.ui.events.end());
    for (const auto& shown : f.context.ui.shown) {
      seen.push_back(shown.spec.title);
      seen.push_back(shown.spec.message);
    }
    for (const std::string& line : seen) {
      // A substring search: a planted value counts as shown even in the middle of a longer line.
      for (const std::string& value : kPlanted) {
        EXPECT_EQ(line.find(value), std::string::npos) << "identity value shown: " << line;
      }
    }
    // previous_ is null when no logger list was installed before the test; an empty list then
    // takes the recorder's place.
    if (previous_) {
      common::MWLogger::Init(common::LoggerList(*previous_));
    } else {
      common::MWLogger::Init(common::LoggerList{});
    }
  }

  // Pumps until isLogining drops. A login that was given up drops it as well, so a true result
  // does not prove success; the tests check the player, the requests or the screens afterwards.
  bool Done() {
    return f.PumpUntil([&] { return !login.isLogining; });
  }
  std::vector<RecordedRequest> Of(mp::GameRequestType type) { return f.backend.RequestsOfType(static_cast<int32_t>(type)); }
  // The client's own profile, which the login fills from the sync reply.
  UserProfile& Local() { return f.context.client.profile; }
  std::vector<std::string> Lines() { return recorder_->Lines(); }

  std::shared_ptr<LineRecorder> recorder_ = std::make_shared<LineRecorder>();
  std::shared_ptr<const common::LoggerList> previous_;
  trelk::gameconfig::GameConfig config = LoginConfig({"hero-a"}, {"hero-b"});
  BackendFixture f;
  OfflineLoginContext ctx{f};
  NetLoginSequence login;
};

TEST_F(LoginSequenceTest, ANewGuestIsGivenItsAccountAndFirstHeroAndStartsTheTutorialBattle) {
  // With no player id known beforehand, the "player-42" checked below can come from the sync
  // alone.
  f.context.client.profile.playerId.reset();
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::None, false))});
  ctx.social.googlePlay = false;
  ctx.social.facebook = false;
  login.Login(false, true, false);
  ASSERT_TRUE(Done());

  const auto logins = Of(mp::GameRequestType::Login);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].gateway.service, "identityservice");
  // Nothing that names an account: the identity service makes a new guest.
  EXPECT_EQ(logins[0].request.requestBody, protobuf::Bytes{});
  EXPECT_EQ(ctx.storage.GetGuestUserId(), kGuest);
  EXPECT_EQ(f.context.tickets.ticket, kTicket);
  const auto syncs = Of(mp::GameRequestType::Sync);
  ASSERT_EQ(syncs.size(), 1u);
  // The sync has to carry the ticket that the login reply has just issued.
  EXPECT_EQ(syncs[0].request.authenticationTicket, kTicket);

  ASSERT_TRUE(Local().player);
  EXPECT_EQ(Local().playerId, "player-42");
  EXPECT_TRUE(Local().isOnline);
  // The sync said None, so the login itself has moved the stage on.
  EXPECT_EQ(Local().player->additionalInfo->lastCompletedTutorialStage, TutorialStage::JoystickControl);
  // The one choosable hero is granted without a popup, with the initial ones.
  EXPECT_TRUE(Local().player->heroes->unlockedHeroes.Contains("hero-a"));
  EXPECT_TRUE(Local().player->heroes->unlockedHeroes.Contains("hero-b"));
  ASSERT_TRUE(Local().player->profile->GetCurrentDeck());
  // The deck lists the chosen hero first and the initial ones after it: hero-a is the
  // configuration's choosable hero, hero-b its initial one.
  EXPECT_EQ(Local().player->profile->GetCurrentDeck()->heroes, (std::vector<std::string>{"hero-a", "hero-b"}));
  // Exactly one change is queued: granting hero-b with the first hero adds no audit of its own.
  ASSERT_EQ(f.service->auditChanges.size(), 1u);
  EXPECT_EQ(f.service->auditChanges[0]->AuditType(), static_cast<int32_t>(GameAuditChangeType::ChooseFirstHero));

  // The whole list is compared, so a stray "home" or "first hero popup" would fail here. The login
  // dialog closes last, after the next screen has been started.
  EXPECT_EQ(ctx.ui.events, (std::vector<std::string>{"label Connecting", "battle tutorial-level tutorial-node",
                                                     "close login dialog"}));
  ASSERT_EQ(ctx.ui.battles.size(), 1u);
  ASSERT_EQ(ctx.ui.battles[0].participants.size(), 1u);
  EXPECT_EQ(ctx.ui.battles[0].participants[0].playerId, "player-42");
  EXPECT_EQ(Local().player->battleConnection->selectedMapLevelTemplateId, "tutorial-level");
  EXPECT_EQ(ctx.componentsInited, 1);
  EXPECT_EQ(ctx.gameNetsStarted, 1);
  EXPECT_FALSE(f.service->silentMode);
}

TEST_F(LoginSequenceTest, AReturningPlayerLogsInWithItsGuestIdAloneAndGoesHome) {
  // Written straight into the credential store, as if an earlier session had left it there.
  ctx.credentials.values[SecureStorage::GuestKeychainId] = kGuest;
  model::PlayerTO player = Player(TutorialStage::End, true);
  auto& connection = player.battleConnection.emplace();
  connection.battleHost = "battle.example";
  connection.lastBattleTicket = "battle-ticket";
  // Two replies are used in turn: the first, with the duplicate code, answers the login's sync,
  // and the second answers the reload further down.
  f.backend.Script(mp::GameRequestType::Sync, {Synced(player, mp::SyncRespCode::DuplicateLogin), Synced(player)});
  login.Login(false, true, true);
  ASSERT_TRUE(Done());

  // Neither sign-in is tried with a stored guest id.
  EXPECT_EQ(ctx.social.googlePlayLogins, 0);
  EXPECT_EQ(ctx.social.facebookLogins, 0);
  const auto logins = Of(mp::GameRequestType::Login);
  ASSERT_EQ(logins.size(), 1u);
  mp::ReqLogin only;
  only.guestUUID = kGuest;
  // Comparing the bytes with a message that holds the guest id alone shows that no other field was
  // sent.
  EXPECT_EQ(logins[0].request.requestBody, protobuf::MessageWriter::ToBytes(only));
  EXPECT_FALSE(login.faceBookLogin);

  EXPECT_EQ(ctx.ui.events, (std::vector<std::string>{"label Connecting", "home", "close login dialog"}));
  // The multiple-device warning follows the home screen.
  ASSERT_TRUE(f.context.ui.Last());
  EXPECT_EQ(f.context.ui.Last()->spec.title, "[Warning_AnotherActiveDeviceTitle]");
  EXPECT_EQ(ctx.battleHost, "battle.example");
  // The connection named a host but no port, so the port stays unset and no default is filled in.
  EXPECT_FALSE(ctx.battlePort);
  EXPECT_EQ(f.context.tickets.battleTicket, "battle-ticket");

  // A reload syncs again with the held ticket, sends no login and runs no
  // after-login action of the earlier login.
  const size_t shown = f.context.ui.shown.size();
  // Drops the local player, so the reload has to fetch it again.
  Local().player.reset();
  login.ReloadPlayer(std::nullopt);
  // The first login already left one "home" in the list, so the wait is for the second; a plain
  // Has would be true at once.
  ASSERT_TRUE(f.PumpUntil([&] { return std::count(ctx.ui.events.begin(), ctx.ui.events.end(), "home") == 2; }));
  EXPECT_EQ(Of(mp::GameRequestType::Login).size(), 1u);
  const auto syncs = Of(mp::GameRequestType::Sync);
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_EQ(syncs[1].request.authenticationTicket, kTicket);
  // An unchanged count shows that the multiple-device warning of the first login was not raised
  // again.
  EXPECT_EQ(f.context.ui.shown.size(), shown);
}

// For log lines whose beginning or end varies, such as one with a channel in front.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST_F(LoginSequenceTest, AStoreReadableAgainAfterAFailedReadLogsInWithTheStoredGuestId) {
  ctx.credentials.values[SecureStorage::GuestKeychainId] = kGuest;
  ctx.credentials.failReads = true;
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::End, true))});
  login.Login(false, true, true);
  // Waits for the line that announces a retry, which proves that the failed read was noticed
  // before the store is made readable again.
  ASSERT_TRUE(f.PumpUntil([&] { return AnyContains(Lines(), "cannot read the stored identities, trying again"); }));
  // No request may go out while the guest id is unknown: a login without an id would make a new
  // guest and lose sight of the stored account.
  EXPECT_TRUE(Of(mp::GameRequestType::Login).empty());
  // Changed while the login is still waiting between tries, so the same login picks the id up
  // without a second call.
  ctx.credentials.failReads = false;
  ASSERT_TRUE(Done());
  const auto logins = Of(mp::GameRequestType::Login);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(SentLogin(logins[0]).guestUUID, kGuest);
  // No sign-in is tried for a device whose account is known.
  EXPECT_EQ(ctx.social.googlePlayLogins, 0);
  EXPECT_EQ(ctx.social.facebookLogins, 0);
  EXPECT_TRUE(Has(ctx.ui.events, "home"));
}

// Failed reads end the login instead of going on without an id. The sync reply scripted here is
// used by the second attempt, once the store can be read.
TEST_F(LoginSequenceTest, AStoreThatStaysUnreadableGivesTheLoginUpAndMakesNoAccount) {
  ctx.credentials.values[SecureStorage::GuestKeychainId] = kGuest;
  ctx.credentials.failReads = true;
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::End, true))});
  login.LoginGuest();
  ASSERT_TRUE(f.PumpUntil([&] { return Has(ctx.ui.events, "login dialog"); }));
  EXPECT_FALSE(login.isLogining);
  EXPECT_TRUE(Of(mp::GameRequestType::Login).empty());
  EXPECT_TRUE(AnyContains(Lines(), "cannot read the stored identities, login given up"));
  // Giving up must leave the stored id alone, since the next attempt depends on it.
  EXPECT_EQ(ctx.credentials.values.at(SecureStorage::GuestKeychainId), kGuest);

  ctx.credentials.failReads = false;
  // The same sequence object can start over, so giving up has to leave it in a state that accepts
  // a new login.
  login.LoginGuest();
  ASSERT_TRUE(Done());
  const auto logins = Of(mp::GameRequestType::Login);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(SentLogin(logins[0]).guestUUID, kGuest);
}

// The first sync fails with an error that demands no reload, and the second succeeds. In between,
// the login must have taken itself down completely: flag cleared, no player kept, dialogs closed
// and the login dialog shown again.
TEST_F(LoginSequenceTest, AFailedSyncShowsTheLoginAgainAndASecondLoginSucceeds) {
  ctx.credentials.values[SecureStorage::GuestKeychainId] = kGuest;
  f.backend.Script(mp::GameRequestType::Sync,
                   {ScriptedReply::Error(500, std::string("sync broke"), false), Synced(Player(TutorialStage::End, true))});
  login.Login(false, false, false);
  ASSERT_TRUE(f.PumpUntil([&] { return Has(ctx.ui.events, "login dialog"); }));
  EXPECT_FALSE(login.isLogining);
  EXPECT_FALSE(Local().player);
  EXPECT_TRUE(Has(ctx.remoteLogs, "NETLOGIN Disconnect while sync player"));
  EXPECT_TRUE(Has(ctx.remoteLogs, "NETLOGIN Failed to login"));
  EXPECT_GE(f.context.ui.closeAllCalls, 1);
  const auto lines = Lines();
  // The line goes on after "Failed to login to ", so only its fixed part is looked for.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Failed to login to ") != std::string::npos; }));
  // The notice need not be the newest dialog, so all that were shown are searched.
  bool disconnected = false;
  for (const auto& s : f.context.ui.shown) disconnected |= s.spec.title == "[Disconnected_Title]";
  EXPECT_TRUE(disconnected);
  EXPECT_FALSE(Has(ctx.ui.events, "home"));

  login.Login(false, false, false);
  ASSERT_TRUE(Done());
  EXPECT_TRUE(Has(ctx.ui.events, "home"));
  // The second attempt starts from the beginning: it sends a fresh login and does not reuse the
  // ticket of the failed one.
  EXPECT_EQ(Of(mp::GameRequestType::Login).size(), 2u);
  EXPECT_EQ(Of(mp::GameRequestType::Sync).size(), 2u);
  ASSERT_TRUE(Local().player);
}

// Here the error asks for a reload, by the true at the end of the scripted error, where the test
// above passes false. The reload then finishes the job of the login that was still waiting.
TEST_F(LoginSequenceTest, AReloadDemandedByTheSyncTakesOverTheWaitingLogin) {
  ctx.credentials.values[SecureStorage::GuestKeychainId] = kGuest;
  f.backend.Script(mp::GameRequestType::Sync,
                   {ScriptedReply::Error(500, std::string("reload now"), true), Synced(Player(TutorialStage::End, true))});
  login.Login(false, false, false);
  ASSERT_TRUE(f.PumpUntil([&] { return f.reloader.reloading; }));
  // The reloading login dialog asks the sequence to reload the player.
  login.ReloadPlayer(std::nullopt);
  ASSERT_TRUE(Done());
  EXPECT_TRUE(Has(ctx.ui.events, "home"));
  // One login but two syncs: the reload goes on with the ticket it already holds.
  EXPECT_EQ(Of(mp::GameRequestType::Login).size(), 1u);
  EXPECT_EQ(Of(mp::GameRequestType::Sync).size(), 2u);
  // The extra frames give a leftover of the overtaken login time to show itself; nothing may still
  // be running after them.
  f.Frames(30);
  EXPECT_FALSE(login.IsRunning());
}

TEST_F(LoginSequenceTest, ASocialLoginCarriesBothAccountsAndStoresTheirIds) {
  // A guest id other than the fixture's kGuest, so the check on the storage below shows that the
  // id in the reply is the one kept.
  f.backend.Script(mp::GameRequestType::Login, {LoggedIn("guest-of-the-linked-account")});
  model::PlayerTO player = Player(TutorialStage::End, true);
  player.linkedAccounts.emplace().linkedFacebookId = "linked";
  // The duplicate code would bring up the multiple-device warning, as in the returning player's
  // test; here the link step has to win over it.
  f.backend.Script(mp::GameRequestType::Sync, {Synced(player, mp::SyncRespCode::DuplicateLogin)});
  ctx.social.googlePlayId = kGooglePlay;
  ctx.social.facebookLoggedIn = true;
  ctx.social.facebookId = kFacebook;
  ctx.social.facebookToken = kFacebookToken;
  ctx.linkAccountOnLogin = true;
  login.Login(false, true, true);
  ASSERT_TRUE(Done());

  EXPECT_EQ(ctx.social.googlePlayLogins, 1);
  // Google Play succeeded and the social network was logged in already.
  EXPECT_EQ(ctx.social.facebookLogins, 0);
  const auto logins = Of(mp::GameRequestType::Login);
  ASSERT_EQ(logins.size(), 1u);
  const mp::ReqLogin sent = SentLogin(logins[0]);
  // Nothing was stored beforehand, so there is no guest id to send; the two social accounts
  // identify the player.
  EXPECT_FALSE(sent.guestUUID);
  EXPECT_EQ(sent.googlePlayId, kGooglePlay);
  EXPECT_EQ(sent.facebookId, kFacebook);
  EXPECT_EQ(sent.facebookToken, kFacebookToken);
  EXPECT_FALSE(sent.username);
  EXPECT_TRUE(login.faceBookLogin);
  EXPECT_EQ(ctx.storage.GetGooglePlayId(), kGooglePlay);
  EXPECT_EQ(ctx.storage.GetFacebookId(), kFacebook);
  EXPECT_EQ(ctx.storage.GetGuestUserId(), "guest-of-the-linked-account");
  // The Google Play link replaces the multiple-device warning.
  EXPECT_EQ(ctx.ui.events, (std::vector<std::string>{"label Connecting", "home", "link google play",
                                                     "close login dialog"}));
  // No dialog at all was shown, so the warning was left out and not merely put off.
  EXPECT_TRUE(f.context.ui.shown.empty());
}

// A refused sign-in does not stop the login. Each one is tried once, and with neither account at
// hand the request goes out empty, like that of a new guest.
TEST_F(LoginSequenceTest, ASignInThatFailsLeavesTheLoginWithoutThatAccount) {
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::End, true))});
  ctx.social.googlePlaySucceeds = false;
  ctx.social.facebookSucceeds = false;
  login.Login(false, true, true);
  ASSERT_TRUE(Done());
  EXPECT_EQ(ctx.social.googlePlayLogins, 1);
  EXPECT_EQ(ctx.social.facebookLogins, 1);
  EXPECT_EQ(Of(mp::GameRequestType::Login)[0].request.requestBody, protobuf::Bytes{});
  // The storage reports a missing value as an empty string: a failed sign-in stores nothing.
  EXPECT_EQ(ctx.storage.GetGooglePlayId(), "");
  EXPECT_FALSE(login.faceBookLogin);
}

// One combination of the two build flags, and whether a user-name login may send anything under
// it.
struct UsernameCase {
  const char* name;
  bool devMode;
  bool production;
  bool sent;
  // Makes the test framework print the case's name instead of its raw bytes.
  friend void PrintTo(const UsernameCase& c, std::ostream* os) { *os << c.name; }
};

class UsernameLoginTest : public LoginSequenceTest, public ::testing::WithParamInterface<UsernameCase> {};

TEST_P(UsernameLoginTest, IsSentOnlyByDeveloperBuilds) {
  const UsernameCase& c = GetParam();
  f.context.build.devMode = c.devMode;
  f.context.build.production = c.production;
  // The synced name differs from the one typed in, which is what makes the login ask for a rename.
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::End, true, "old-name"))});
  mp::RespChangePlayerName renamed;
  f.backend.Script(mp::GameRequestType::ChangePlayerName, {ScriptedReply::AnswerWith(renamed)});
  login.Login(std::optional<std::string>("dev-user"));
  if (!c.sent) {
    // Refused before anything starts: the flag is already down when Login returns, no service is
    // started, and the frames pumped next bring no request.
    EXPECT_FALSE(login.isLogining);
    f.Frames(100);
    EXPECT_TRUE(f.backend.Requests().empty());
    EXPECT_EQ(ctx.gameNetsStarted, 0);
    return;
  }
  ASSERT_TRUE(Done());
  const auto logins = Of(mp::GameRequestType::Login);
  ASSERT_EQ(logins.size(), 1u);
  mp::ReqLogin only;
  only.username = "dev-user";
  // The user name travels alone, without a guest id or social account beside it.
  EXPECT_EQ(logins[0].request.requestBody, protobuf::MessageWriter::ToBytes(only));
  // The developer login stores no guest id.
  EXPECT_EQ(ctx.storage.GetGuestUserId(), "");
  const auto renames = Of(mp::GameRequestType::ChangePlayerName);
  ASSERT_EQ(renames.size(), 1u);
  mp::ReqChangePlayerName rename;
  protobuf::MessageReader::MergeFrom(rename, *renames[0].request.requestBody);
  EXPECT_EQ(rename.currentPlayerName, "old-name");
  EXPECT_EQ(rename.newPlayerName, "dev-user");
  // The local profile takes the new name too, without a second sync.
  EXPECT_EQ(Local().player->profile->playerName, "dev-user");
}

// The four combinations of the two flags. The user name goes out for a developer build that is not
// also a production build; with both flags set, production wins.
INSTANTIATE_TEST_SUITE_P(Builds, UsernameLoginTest,
                         ::testing::Values(UsernameCase{"Developer", true, false, true},
                                           UsernameCase{"Production", false, true, false},
                                           UsernameCase{"ProductionWithDeveloperMode", true, true, false},
                                           UsernameCase{"NeitherDeveloperNorProduction", false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A developer user-name login without a reachable server: the login's own
// prompt, which says the offline backend does not know the name.
class UnreachableLoginTest : public LoginSequenceTest {
 protected:
  // The base set-up comes first, as it installs the recorder and wires the login. Developer mode
  // is needed because a user-name login is refused without it. The synced name "bob" equals the
  // one the tests log in with, so no rename gets in the way.
  void SetUp() override {
    LoginSequenceTest::SetUp();
    f.context.build.devMode = true;
    f.context.reachable = false;
    f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::End, true, "bob"))});
  }
  // The newest dialog when it is the login's open prompt.
  const OfflineBackendUi::Shown* LoginPrompt(size_t after = 0) {
    const auto& shown = f.context.ui.shown;
    if (shown.size() <= after) return nullptr;
    const OfflineBackendUi::Shown& last = shown.back();
    return last.open && last.spec.message == "[Error_UnknownOfflineUserName]" ? &last : nullptr;
  }
};

TEST_F(UnreachableLoginTest, ReconnectTriesAgainUntilTheServerAnswers) {
  login.Login(std::optional<std::string>("bob"));
  ASSERT_TRUE(f.PumpUntil([&] { return LoginPrompt() != nullptr; }, 300));
  const OfflineBackendUi::Shown* prompt = LoginPrompt();
  EXPECT_EQ(prompt->spec.title, "[ErrorTitle_NoInternetConnection]");
  ASSERT_EQ(prompt->spec.buttons.size(), 1u);
  EXPECT_EQ(prompt->spec.buttons[0].label, "[Reconnect]");

  // Still no network: another try, and the prompt again.
  size_t count = f.context.ui.shown.size();
  f.context.ui.Press(prompt->id, 0);
  ASSERT_TRUE(f.PumpUntil([&] { return LoginPrompt(count) != nullptr; }, 300));
  // Asking again is part of the same login: it is still running and has sent nothing yet.
  EXPECT_TRUE(login.isLogining);
  EXPECT_TRUE(Of(mp::GameRequestType::Login).empty());

  f.context.reachable = true;
  // The second prompt is fetched anew, since the earlier pointer belongs to the first one.
  f.context.ui.Press(LoginPrompt()->id, 0);
  ASSERT_TRUE(Done());
  EXPECT_TRUE(Has(ctx.ui.events, "home"));
  EXPECT_FALSE(Has(ctx.ui.events, "back to login dialog"));
  EXPECT_EQ(Of(mp::GameRequestType::Login).size(), 1u);
}

TEST_F(UnreachableLoginTest, ClosingThePromptLeadsBackToTheDialogForAnotherLogin) {
  login.Login(std::optional<std::string>("bob"));
  ASSERT_TRUE(f.PumpUntil([&] { return LoginPrompt() != nullptr; }, 300));
  // Closing the prompt without its button means giving up, where the button means another try.
  f.context.ui.Dismiss(LoginPrompt()->id);
  ASSERT_TRUE(f.PumpUntil([&] { return Has(ctx.ui.events, "back to login dialog"); }, 100));
  EXPECT_FALSE(login.isLogining);
  // Nothing tries or asks again behind the dialog, whatever else is closed
  // (the window's network counts as reachable; the server just does not answer).
  f.context.reachable = true;
  for (const auto* open : f.context.ui.Open()) f.context.ui.Dismiss(open->id);
  // Counted after everything is closed, so that any dialog raised during the following frames
  // shows up as a difference.
  const size_t count = f.context.ui.shown.size();
  f.Frames(200);
  EXPECT_EQ(f.context.ui.shown.size(), count);
  EXPECT_FALSE(login.IsRunning());

  // The dialog may start the next login at once.
  login.Login(std::optional<std::string>("bob"));
  ASSERT_TRUE(Done());
  EXPECT_TRUE(Has(ctx.ui.events, "home"));
}

// A guest login has no user name that could be unknown, so its prompt carries the plain connection
// message.
TEST_F(UnreachableLoginTest, AGuestLoginAsksAboutTheConnectionAlone) {
  login.Login(false, false, false);
  ASSERT_TRUE(f.PumpUntil(
      [&] {
        const auto* last = f.context.ui.Last();
        // The newest dialog counts once at least two have been shown and the login is still
        // waiting, so the one dismissed below is not simply the first to appear.
        return last != nullptr && last->open && last->spec.message == "[Error_NoInternetConnection]" &&
               login.isLogining && f.context.ui.shown.size() >= 2;
      },
      300));
  f.context.ui.Dismiss(f.context.ui.Last()->id);
  ASSERT_TRUE(f.PumpUntil([&] { return Has(ctx.ui.events, "back to login dialog"); }, 100));
  EXPECT_FALSE(login.isLogining);
}

TEST_F(LoginSequenceTest, TwoChoosableHeroesWaitForThePopupBeforeTheTutorial) {
  // Assigned in place: the client was given the address of config in SetUp and so sees the new
  // heroes. With two to choose from, the login cannot grant one by itself.
  config = LoginConfig({"hero-a", "hero-c"});
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::ChangeName, false))});
  login.Login(false, false, false);
  ASSERT_TRUE(f.PumpUntil([&] { return Has(ctx.ui.events, "first hero popup"); }));
  // Passing time must not finish the login; it waits for the popup's callback.
  f.Frames(10);
  EXPECT_TRUE(login.isLogining);
  EXPECT_FALSE(Has(ctx.ui.events, "home"));
  ctx.ui.firstHeroClosed();
  // No frames are pumped after the callback, so the rest of the login runs inside that call.
  EXPECT_FALSE(login.isLogining);
  // From ChangeName on, the tutorial continues over the home screen, so "home" comes before the
  // tutorial step and no battle is started.
  EXPECT_EQ(ctx.ui.events, (std::vector<std::string>{"label Connecting", "first hero popup", "home",
                                                     "ui tutorial 21", "close login dialog"}));
}

TEST_F(LoginSequenceTest, SkipTutorialCompletesItAndLoginsWhileOneRunsAreIgnored) {
  ctx.skipTutorial = true;
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::None, true))});
  login.Login(false, false, false);
  // This call and the guest login after it arrive while the first is running, and the single Login
  // request below shows that both were dropped.
  login.Login(false, false, false);
  login.LoginGuest();
  ASSERT_TRUE(Done());
  EXPECT_EQ(Of(mp::GameRequestType::Login).size(), 1u);
  // The completion is a request of its own that may go out after the login has ended, so it is
  // pumped for separately.
  ASSERT_TRUE(f.PumpUntil([&] { return Of(mp::GameRequestType::CompleteTutorialStage).size() == 1u; }));
  // Compared as raw bytes, which pins the field's encoding as well as its value.
  EXPECT_EQ(Of(mp::GameRequestType::CompleteTutorialStage)[0].request.requestBody, (protobuf::Bytes{0x08, 0x64}));
  EXPECT_EQ(Local().player->additionalInfo->lastCompletedTutorialStage, TutorialStage::End);
  EXPECT_TRUE(Has(ctx.ui.events, "home"));
}

// graphPaths serves twice: as the paths that get a scripted reply and as the exact list expected
// to be asked for. An empty list means that the link must lead to no graph query.
struct InviteCase {
  const char* name;
  const char* url;
  std::vector<std::string> graphPaths;
  friend void PrintTo(const InviteCase& c, std::ostream* os) { *os << c.url; }
};

class InviteLinkTest : public LoginSequenceTest, public ::testing::WithParamInterface<InviteCase> {};

// A new player logged in through the social network: the opening link's
// invite names the friend to add.
TEST_P(InviteLinkTest, OnlyADecimalRequestIdReachesTheGraph) {
  const InviteCase& c = GetParam();
  f.backend.Script(mp::GameRequestType::Sync, {Synced(Player(TutorialStage::None, true))});
  ctx.social.facebookLoggedIn = true;
  ctx.social.appLink = c.url;
  for (const std::string& path : c.graphPaths) {
    // The friend's id is one of the planted values, so TearDown also checks that this reply does
    // not reach a log or a screen.
    ctx.social.graphReplies[path] = R"({"from":{"id":")" + kFriend + R"(","name":"x"}})";
  }
  login.Login(false, false, true);
  ASSERT_TRUE(Done());
  // The opening link is asked for once, even when it turns out to be empty.
  EXPECT_EQ(ctx.social.appLinkQueries, 1);
  EXPECT_EQ(ctx.social.graphPaths, c.graphPaths);
  const auto& queued = f.service->auditChanges;
  // Filtered by type, because the queue may hold other changes than the friend's. The count
  // follows the paths: one friend for a valid id, none for a refused link.
  const auto friends = std::count_if(queued.begin(), queued.end(), [](const auto& a) {
    return a->AuditType() == static_cast<int32_t>(GameAuditChangeType::AddFacebookFriend);
  });
  EXPECT_EQ(friends, static_cast<long>(c.graphPaths.size()));
  // A refused link costs the player nothing else; the login still goes on to the tutorial battle.
  EXPECT_TRUE(Has(ctx.ui.events, "battle tutorial-level tutorial-node"));
}

// The last id of the list counts, and escapes are decoded first: "111%2C444" becomes "111,444" and
// gives 444, while "%2E%2E%2Fme" becomes "../me" and is refused. After a trailing comma the last
// item is empty, so nothing is taken and 111 is not used in its place.
INSTANTIATE_TEST_SUITE_P(
    Links, InviteLinkTest,
    ::testing::Values(InviteCase{"LastOfTheList", "https://trelk.example/app?request_ids=111,222&ref=notif", {"/222"}},
                      InviteCase{"Single", "https://trelk.example/app?request_ids=333", {"/333"}},
                      InviteCase{"EncodedComma", "https://trelk.example/app?x=1&request_ids=111%2C444", {"/444"}},
                      InviteCase{"PathInstead", "https://trelk.example/app?request_ids=111,me/friends", {}},
                      InviteCase{"EncodedPath", "https://trelk.example/app?request_ids=%2E%2E%2Fme", {}},
                      InviteCase{"Empty", "https://trelk.example/app?request_ids=", {}},
                      InviteCase{"TrailingComma", "https://trelk.example/app?request_ids=111,", {}},
                      InviteCase{"NoLink", "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The parameter must stand in the query under its full name, so "my_request_ids" and a path
// segment do not count, and a fragment is cut off: "9#frag" gives 9. What remains must be digits
// alone, which rules out "12a" and "-1". A broken escape such as "1%" spoils the value, while
// "%31%32" decodes to 12.
TEST(InviteRequestIdTest, TakesTheLastIdOfTheParameterOnly) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"a://b?request_ids=1,2,3", "3"},
      {"a://b?request_ids=9#frag", "9"},
      {"a://b?my_request_ids=5", std::nullopt},
      {"a://b?request_ids", std::nullopt},
      {"a://b/request_ids=5", std::nullopt},
      {"a://b?request_ids=12a", std::nullopt},
      {"a://b?request_ids=-1", std::nullopt},
      {"a://b?request_ids=1%", std::nullopt},
      {"a://b?request_ids=%31%32", "12"},
  };
  // The link is added to the message, as all cases share this one line.
  for (const auto& [url, id] : cases) EXPECT_EQ(NetLoginSequence::InviteRequestId(url), id) << url;
}

// The scan of the fixture sees what the login logs: a planted value logged
// on purpose is found.
TEST(LoginLogScanTest, FindsAPlantedValueInACapturedLine) {
  // Set up by hand and without the fixture, whose TearDown would report the value logged here on
  // purpose.
  auto recorder = std::make_shared<LineRecorder>();
  const auto previous = common::MWLogger::Loggers();
  common::MWLogger::Init(common::LoggerList{recorder});
  common::MWLogger::Warn("stored", kGuest);
  common::MWLogger::WarnCh("login", MaskIdentity(kTicket));
  const auto lines = recorder->Lines();
  // The earlier loggers go back before the first ASSERT, which could otherwise leave the function
  // with the recorder still installed.
  common::MWLogger::Init(previous ? common::LoggerList(*previous) : common::LoggerList{});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(kGuest), std::string::npos);
  // The second line went through MaskIdentity, so the full ticket must be missing from it.
  EXPECT_EQ(lines[1].find(kTicket), std::string::npos);
}

}  // namespace
