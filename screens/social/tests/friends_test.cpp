// The friends page on the home screen: paging the friends list until a page
// is short (and never forever), the rows with their online marker, escaped
// names and the profile they open, the periodic refresh of the shown page,
// replies that come after the page is gone, connecting the social account and
// inviting its friends.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/mock/testing/mock_fixture.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "net/social/testing/social_fixture.h"
#include "player/audits.h"
#include "proto/chat_messages.h"
#include "resources/content/content.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/social_templates.h"
#include "screens/cards/player_element.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "screens/profile/profile_popup.h"
#include "screens/social/friends.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"

namespace {

using trelk::game::model::PlayerInfoTO;
namespace tp = trelk::game::proto;

// Start of the scene's server clock, in milliseconds. Poll times in the tests are offsets from the
// running clock, so only the refresh test depends on this value again.
constexpr int64_t kNow = 1'798'000'000'000;
constexpr int64_t kMinute = 60000;

// The page size decides when a reply counts as full: with 20, a reply of 20 friends leads to
// another request and a reply of 19 ends the listing. The other two numbers are the ones the tests
// step around. Polls 4 and 6 minutes old fall on either side of the 5 minutes, and a clock moved
// by 61 seconds passes the 60.
trelk::gameconfig::GameConfig FriendsConfig(int32_t pageSize) {
  trelk::gameconfig::GameConfig config = home_testing::HomeConfig();
  auto& friends = config.root->friendsConfig.GetOrCreate();
  friends.maxFriendsToGetAtOnce = pageSize;
  friends.minsSinceLastPollConsideredOnline = 5;
  friends.secondsBetweenGetFriendsCheck = 60;
  return config;
}

// Turns off the home scene's test page, so that the panel found under PanelType::Friends is the
// real FriendsPanel that Open() and Lister() cast to.
home_testing::HomeSceneOptions NoFriendsStandIn() {
  home_testing::HomeSceneOptions options;
  options.testFriendsPage = false;
  return options;
}

// An empty name falls back to the id, so tests that care only about order need not name anyone.
// The default lastPoll of 0 stands for a friend without a known poll, who must show as offline.
PlayerInfoTO Friend(const std::string& id, int32_t trophies, int64_t lastPoll = 0, const std::string& name = "") {
  PlayerInfoTO info;
  info.playerId = id;
  info.name = name.empty() ? id : name;
  info.level = 3;
  info.trophyCount = trophies;
  info.lastPollTime = lastPoll;
  return info;
}

// The trophy count equals the index, and the list sorts by trophies, highest first. A page
// therefore shows in reverse: Friends("b", 2) appears as b1, b0.
std::vector<PlayerInfoTO> Friends(const std::string& prefix, int count) {
  std::vector<PlayerInfoTO> page;
  for (int i = 0; i < count; ++i) page.push_back(Friend(prefix + std::to_string(i), i));
  return page;
}

// A home screen with the real friends page, bound either to the recording service it owns or to a
// backend the test passes in. A passed backend is only pointed to, so the test must declare it
// before the scene and let it live longer.
class FriendsScene {
 public:
  explicit FriendsScene(int32_t pageSize = 20, GameRpcService* backend = nullptr)
      : home(NoFriendsStandIn(), FriendsConfig(pageSize)) {
    trelk::templates::social::RegisterInboxTemplates(home.scene.templates);
    trelk::templates::meta::RegisterProfileTemplates(home.scene.templates);
    // Requests and audits must reach the same object, so the chosen service is bound and also
    // captured by value in the audit callback. When a test passes its own backend, rpc stays empty
    // and Starts() and AnswerFriends() have nothing to work on.
    GameRpcService* bound = backend != nullptr ? backend : &rpc;
    home.scene.context->BindGameRpcService(
        bound, [bound](std::shared_ptr<net::rpc::IAuditChange> change) { bound->QueueAuditChange(std::move(change)); });
    home.scene.context->serverTime.SetCurrentTime(kNow, 0);
    home.scene.player.playerId = "me";
    home.Player().playerId = "me";
  }
  // Members are destroyed in reverse order, so rpc goes before home. Unbinding here, while both
  // still exist, keeps the context from holding a pointer to a dead service while home is torn
  // down.
  ~FriendsScene() { home.scene.context->UnbindGameRpcService(); }

  // Goes through the dialog's own panel switch, then lets half a second pass, by which time the
  // first friends request has been sent. The reference belongs to the dialog and is of no use once
  // the dialog is closed.
  FriendsPanel& Open() {
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Friends);
    home.StepSeconds(0.5);
    auto* page = dynamic_cast<FriendsPanel*>(dialog.GetPanel(PanelType::Friends));
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // Looks the panel up again at each call instead of keeping a pointer. The cast to a reference
  // throws if the panel is of another type, so a wrong scene setup fails at once.
  FriendsLister& Lister() { return *dynamic_cast<FriendsPanel&>(*home.Home()->GetPanel(PanelType::Friends)).friendsLister; }
  int64_t Now() { return home.scene.context->serverTime.GetCurrentTimeLongMs(); }

  // The start indexes of the friends requests sent, in order.
  std::vector<int32_t> Starts() {
    // Answered commands stay in rpc.commands, so this is the whole history and not just what is
    // waiting. After one full page of 20 it reads {0, 20}, and a refresh adds another 0.
    std::vector<int32_t> starts;
    for (const auto& c : rpc.commands) {
      if (auto* friends = dynamic_cast<GetFriendsCommand*>(c.get())) starts.push_back(friends->request.startIndex);
    }
    return starts;
  }
  bool AnswerFriends(std::vector<PlayerInfoTO> page) {
    // The cast also gives null when nothing is waiting, so false covers both an empty queue and
    // another kind of command at its front. Callers assert on the result to prove that a friends
    // request was really open.
    if (dynamic_cast<GetFriendsCommand*>(rpc.Waiting()) == nullptr) return false;
    tp::RespGetFriendsInfo reply;
    reply.friendsInfo = std::move(page);
    const bool answered = rpc.AnswerWith(reply);
    // The page handles the reply and sends any follow-up request within these two steps, so
    // Starts() can be read right after the call.
    home.Step(2);
    return answered;
  }
  std::vector<std::string> ShownIds() {
    std::vector<std::string> ids;
    for (FriendsMemberElement* row : Lister().Rows()) ids.push_back(row->playerInfo().playerId.value_or(""));
    return ids;
  }

  home_testing::HomeScene home;
  social_testing::RecordingRpcService rpc;
};

TEST(FriendsPage, AFullPageAsksForTheNextOneAndAShortPageEndsThePaging) {
  FriendsScene s(20);
  s.Open();
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0}));
  ASSERT_TRUE(s.AnswerFriends(Friends("a", 20)));
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0, 20}));
  ASSERT_TRUE(s.AnswerFriends(Friends("b", 19)));
  // Spare steps in which a wrong third request would show up. Without them the next check could
  // pass simply because it looked too early.
  s.home.Step(5);
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0, 20}));
  EXPECT_EQ(s.Lister().Rows().size(), 39u);
  // Highest trophies first; the positions count from 1.
  const std::vector<FriendsMemberElement*> rows = s.Lister().Rows();
  // Both pages hold trophies from 0 upwards, a0 to a19 and b0 to b18. The top row has 19 and the
  // last has 0 only if the pages are sorted together; appended pages would end on 18 or on 19.
  EXPECT_EQ(rows.front()->playerInfo().trophyCount, 19);
  EXPECT_EQ(rows.back()->playerInfo().trophyCount, 0);
  EXPECT_EQ(rows.front()->resultPositionText->PlainText(), "1");
  EXPECT_EQ(rows.back()->resultPositionText->PlainText(), "39");
  EXPECT_FALSE(s.Lister().noFriendsMessage->Object().ActiveSelf());
  // Each page fills the card cache.
  EXPECT_NE(s.home.scene.player.GetPlayerInfoById("b18"), nullptr);
}

TEST(FriendsPage, ABackendThatRepeatsItsPageEndsThePaging) {
  FriendsScene s(20);
  s.Open();
  ASSERT_TRUE(s.AnswerFriends(Friends("a", 20)));
  // This reply is as long as the page size, so length alone would call for a request at start 40.
  // It brings no new id, and that has to end the paging; the 20 rows below show that the repeats
  // are not listed twice either.
  ASSERT_TRUE(s.AnswerFriends(Friends("a", 20)));
  s.home.Step(5);
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0, 20}));
  EXPECT_EQ(s.Lister().Rows().size(), 20u);
}

TEST(FriendsPage, OnTheMockAPageSizeOfItsWholeListEndsAfterOneMoreRequest) {
  // The mock answers every start index with the same five friends.
  trelk::mock::fixture::MockHarness mock;
  mock.NewPlayer();
  // With a page size of 5 each reply from the mock is full, which is the case that could go on
  // asking without end. The mock is declared first because the scene keeps a plain pointer to its
  // service.
  FriendsScene s(5, mock.service);
  s.Open();
  s.home.Step(10);
  EXPECT_EQ(s.Lister().Rows().size(), 5u);
  EXPECT_EQ(s.ShownIds().front(), "friend3");
}

TEST(FriendsPage, TheContentListsEveryPortraitTheOfflineBackendHandsOut) {
  trelk::mock::fixture::MockHarness mock;
  mock.NewPlayer();
  std::vector<std::string> portraits;
  // The limit of 50 lies well above the five friends expected, so a single request fetches them
  // all.
  auto friends = std::make_shared<GetFriendsCommand>(0, 50);
  friends->OnResponded = [&](const std::vector<PlayerInfoTO>& list) {
    for (const PlayerInfoTO& f : list) portraits.push_back(f.portrait.value_or(""));
  };
  // The callback writes into the local vector by reference, and the size check below relies on the
  // reply having been delivered by the time Run returns.
  mock.Run(friends);
  ASSERT_EQ(portraits.size(), 5u);
  // The icons the new player has unlocked go through the same check as the friends' portraits:
  // each id needs an entry in the content, and that entry a sprite name.
  for (const std::string& id : mock.Player().additionalCollectibles->unlockedIconIds) portraits.push_back(id);
  const trelk::gameconfig::GameConfig content = trelk::content::BuildGameConfig();
  for (const std::string& id : portraits) {
    const auto* icon = content.playerIcons.Find(id);
    ASSERT_NE(icon, nullptr) << id;
    EXPECT_FALSE(icon->spriteName.value_or("").empty()) << id;
  }
}

TEST(FriendsPage, AnEmptyListShowsTheNoFriendsMessage) {
  FriendsScene s(20);
  s.Open();
  ASSERT_TRUE(s.AnswerFriends({}));
  EXPECT_TRUE(s.Lister().Rows().empty());
  // ActiveInHierarchy also requires the parents to be active, so this proves the message can be
  // seen and not merely that its own switch is on.
  EXPECT_TRUE(s.Lister().noFriendsMessage->Object().ActiveInHierarchy());
  EXPECT_FALSE(s.Lister().loadingIconParent->ActiveSelf());
}

TEST(FriendsPage, AFriendIsOnlineWithinTheMinutesSinceTheirLastPoll) {
  FriendsScene s(20);
  s.Open();
  // Read from the context because opening the page has already stepped the scene. The few steps
  // after the reply add far less than the minute left before the 4 minute old poll would reach the
  // limit of 5.
  const int64_t now = s.Now();
  // The trophies fall from 40 to 20 so that the sorted rows keep the order of this list, which is
  // what lets expected[] be compared by index.
  ASSERT_TRUE(s.AnswerFriends({Friend("four", 40, now - 4 * kMinute), Friend("never", 30, 0),
                               Friend("six", 20, now - 6 * kMinute)}));
  const std::vector<FriendsMemberElement*> rows = s.Lister().Rows();
  ASSERT_EQ(rows.size(), 3u);
  const bool expected[] = {true, false, false};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->online(), expected[i]) << i;
    EXPECT_EQ(rows[i]->onlineImage->ActiveSelf(), expected[i]) << i;
    EXPECT_EQ(rows[i]->offlineImage->ActiveSelf(), !expected[i]) << i;
  }
}

TEST(FriendsPage, NamesShowAsTypedAndARowOpensTheFriendsProfile) {
  FriendsScene s(20);
  s.Open();
  ASSERT_TRUE(s.AnswerFriends({Friend("f1", 10, 0, "<b>NOT</b> amused")}));
  FriendsMemberElement* row = s.Lister().Rows().at(0);
  bool typed = false;
  // Searches all labels of the row, so the check does not depend on which one carries the name.
  // Tags taken as markup would be missing from the plain text and no label would match.
  for (const platform::ui::Label* label : row->Object().GetComponentsInChildren<platform::ui::Label>()) {
    typed = typed || label->PlainText() == "<b>NOT</b> amused";
  }
  EXPECT_TRUE(typed);
  s.home.scene.ui.driver.Click(row->Object());
  s.home.StepSeconds(0.5);
  EXPECT_NE(s.home.scene.dialogs->GetComponentInChildren<PlayerProfilePopup>(), nullptr);
}

TEST(FriendsPage, TheListRefreshesOnlyWhileItsPageIsShown) {
  FriendsScene s(20);
  s.Open();
  ASSERT_TRUE(s.AnswerFriends(Friends("a", 3)));
  s.home.Home()->ToPanel(PanelType::Main);
  // 61 seconds are more than the 60 between checks, so a refresh is due while the main panel is
  // shown. It must wait until the friends panel comes back, and then start from 0 within two
  // steps.
  s.home.scene.context->serverTime.SetCurrentTime(kNow + 61'000, -1);
  s.home.StepSeconds(0.5);
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0}));
  s.home.Home()->ToPanel(PanelType::Friends);
  s.home.Step(2);
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0, 0}));
  // The refresh starts again from nothing.
  ASSERT_TRUE(s.AnswerFriends(Friends("b", 2)));
  // The three rows of the first listing are gone: a refresh replaces the list, while a further
  // page of the same listing is added to it.
  EXPECT_EQ(s.ShownIds(), (std::vector<std::string>{"b1", "b0"}));
}

TEST(FriendsPage, AReplyAfterThePageIsGoneChangesNothing) {
  FriendsScene s(20);
  s.Open();
  s.home.scene.root->CloseAll();
  s.home.Step(3);
  // The request outlives the page, so the recorder can still deliver the reply. It is a full page
  // on purpose: a page still listening would fill the player cache and ask again from start 20.
  ASSERT_TRUE(s.AnswerFriends(Friends("a", 20)));
  EXPECT_EQ(s.home.scene.player.GetPlayerInfoById("a1"), nullptr);
  EXPECT_EQ(s.Starts(), (std::vector<int32_t>{0}));
}

TEST(FriendsPage, ConnectingSendsTheTokenWithItsUserAndLinksTheAccount) {
  FriendsScene s(20);
  FriendsPanel& page = s.Open();
  EXPECT_FALSE(page.connectedShown());
  EXPECT_FALSE(page.addFriendsButton->IsInteractable());
  s.home.scene.ui.driver.Click(page.connectButton->Object());
  s.home.Step(2);
  // Keeps a share in the command, which serves twice: its request is checked here, and its address
  // later tells when the friends requests queued ahead of it have been answered.
  std::shared_ptr<BackEndServiceCommand> sent;
  for (const auto& c : s.rpc.commands) {
    if (dynamic_cast<AttachFacebookCommand*>(c.get()) != nullptr) sent = c;
  }
  ASSERT_NE(sent, nullptr);
  const auto& request = dynamic_cast<AttachFacebookCommand&>(*sent).request;
  EXPECT_EQ(request.facebookToken, std::optional<std::string>("fb-token"));
  EXPECT_EQ(request.facebookId, std::optional<std::string>("fb-user"));
  // The page shows the connection as soon as the social login is there, before the backend has
  // replied to the attach request.
  EXPECT_TRUE(page.connectedShown());

  while (s.rpc.Waiting() != nullptr && s.rpc.Waiting() != sent.get()) s.AnswerFriends({});
  tp::RespAttachFacebookLogin reply;
  reply.attachStatus = tp::AttachFacebookStatus::Attached;
  ASSERT_TRUE(s.rpc.AnswerWith(reply));
  s.home.Step(2);
  // The reply is given only a status, so the linked id has to come from the user id that went out
  // with the request.
  EXPECT_EQ(s.home.Player().linkedAccounts->linkedFacebookId, std::optional<std::string>("fb-user"));
  EXPECT_TRUE(page.connectedShown());
  EXPECT_TRUE(page.addFriendsButton->IsInteractable());
  EXPECT_FALSE(page.connectButton->IsInteractable());
  // Sent, never shown.
  for (const std::string& label : s.home.scene.ui.driver.DrawnLabels()) {
    EXPECT_EQ(label.find("fb-user"), std::string::npos) << label;
  }
}

TEST(FriendsPage, AnotherSocialAccountThanTheLinkedOneIsLoggedOutAndExplained) {
  FriendsScene s(20);
  // Must be set before the page is used. The offline login signs in as "fb-user", so the account
  // linked here is a different one and no attach request may be sent for it.
  s.home.Player().linkedAccounts.GetOrCreate().linkedFacebookId = "someone-else";
  FriendsPanel& page = s.Open();
  s.home.scene.ui.driver.Click(page.connectButton->Object());
  s.home.StepSeconds(0.5);
  for (const auto& c : s.rpc.commands) EXPECT_EQ(dynamic_cast<AttachFacebookCommand*>(c.get()), nullptr);
  EXPECT_EQ(s.home.scene.Services().socialLogin.logOuts, 1);
  EXPECT_FALSE(page.connectedShown());
  auto* popup = s.home.scene.dialogs->GetComponentInChildren<ConfirmationPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetTitle(),
            s.home.scene.context->localisationRepository->GetTranslation("Facebook_InvalidAccountTitle"));
}

// The offline network sends the request to the recipients it was given.
TEST(FriendsPage, InvitingQueuesOneFriendAuditPerRecipientAndListsTheFriendsAgainForEach) {
  // The empty case stands for a player who closes the picker without choosing: the request still
  // goes out once, but no audit and no new listing may follow.
  const struct {
    const char* name;
    std::vector<std::string> recipients;
  } cases[] = {{"two friends", {"fb-a", "fb-b"}}, {"none picked", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FriendsScene s(20);
    auto& network = s.home.scene.Services().socialLogin;
    // Set before the page opens, because the invite button is enabled only with a social login. No
    // linked account is needed for it here.
    network.loggedIn = true;
    network.appRequestRecipients = c.recipients;
    FriendsPanel& page = s.Open();
    ASSERT_TRUE(s.AnswerFriends(Friends("a", 2)));
    ASSERT_TRUE(page.addFriendsButton->IsInteractable());
    s.home.scene.ui.driver.Click(page.addFriendsButton->Object());
    s.home.Step(1);

    ASSERT_EQ(network.appRequests.size(), 1u);
    const platform::services::SocialAppRequest& sent = network.appRequests[0];
    EXPECT_EQ(sent.message, s.home.scene.context->localisationRepository->GetTranslation("Facebook_AddFriendsMessage"));
    // No recipients, filters or exclusions are set beforehand, so the choice is left wholly to the
    // network's own picker.
    EXPECT_TRUE(sent.to.empty() && sent.filters.empty() && sent.excludeIds.empty());
    EXPECT_FALSE(sent.maxRecipients.has_value());
    EXPECT_TRUE(sent.data.empty() && sent.title.empty());

    std::vector<std::string> invited;
    for (const auto& audit : s.rpc.audits) {
      if (auto* add = dynamic_cast<AddFacebookFriendAuditChange*>(audit.get())) {
        invited.push_back(add->audit.facebookId.value_or(""));
      }
    }
    EXPECT_EQ(invited, c.recipients);
    // One listing from the start for each recipient, after the first one.
    EXPECT_EQ(s.Starts(), std::vector<int32_t>(1 + c.recipients.size(), 0));
  }
}

TEST(FriendsPage, WithoutASocialLoginInvitingSendsNothing) {
  FriendsScene s(20);
  FriendsPanel& page = s.Open();
  EXPECT_FALSE(page.addFriendsButton->IsInteractable());
  // Called directly because the disabled button would swallow a click. The method has to check the
  // login itself.
  page.AddFacebookFriends();
  s.home.Step(1);
  EXPECT_TRUE(s.home.scene.Services().socialLogin.appRequests.empty());
  EXPECT_TRUE(s.rpc.audits.empty());
  EXPECT_FALSE(page.connectedShown());
}

}  // namespace
