/*
 * Plays through the alliance tab inside a full home scene: locking, searching, creating, editing,
 * joining, leaving and being kicked. The Tab fixture ties the scene to the real flow services but
 * records their commands, so a test clicks, answers the recorded command and steps the scene
 * before looking at the result. The player's cached alliance and core info are the shared state
 * from which the tab picks its view. They have to be set before Open, except where a test changes
 * membership on purpose. Which panel is active and whether the card is in edit mode tell the views
 * apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/backend/game_commands.h"
#include "net/flows/notification_listeners.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "net/social/testing/social_fixture.h"
#include "platform/ui/graphics.h"
#include "resources/localisation/english.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/templates.h"
#include "screens/alliance/alliance_creator.h"
#include "screens/alliance/alliance_members.h"
#include "screens/alliance/alliance_panel.h"
#include "screens/alliance/alliance_search.h"
#include "screens/home/testing/home_scene.h"
#include "screens/social/alliance_messages_ui.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/popup_flows_ui.h"

namespace {

namespace ui = platform::ui;
namespace tproto = trelk::game::proto;
using trelk::game::model::AllianceRole;
using trelk::game::model::AllianceTO;
using trelk::gameconfig::CurrencyType;

// The fixture starts with 600 premium, so one creation leaves 100, too little for a second.
constexpr int32_t kPrice = 500;
constexpr const char* kLevel = "meadow-1";

// Extends the home scene's config with the limits that the form tests rely on: names of 20
// characters, a trophy limit of 4000 and the price. An empty unlockToken means that the tab is not
// locked. Two badges exist so that a test can have one locked and one unlocked.
trelk::gameconfig::GameConfig TabConfig(const std::string& unlockToken) {
  trelk::gameconfig::GameConfig c = home_testing::HomeConfig();
  auto& alliances = c.root->allianceConfig.GetOrCreate();
  alliances.premiumCostOfCreatingAlliance = kPrice;
  alliances.maxAllianceDescriptionLength = 120;
  alliances.maxAllianceTrophyLimit = 4000;
  c.root->maxNameSize = 20;
  c.root->tutorialConfig.GetOrCreate().unlockAllianceByMapLevel = unlockToken;
  for (const char* id : {"wolf", "bear"}) {
    trelk::gameconfig::IconTemplate badge;
    badge.name = id;
    badge.spriteName = std::string("badge_") + id;
    c.allianceIcons.Add(id, badge);
  }
  return c;
}

// The English texts of the client, and a name for the unlocking level.
home_testing::HomeSceneOptions Options(const trelk::gameconfig::GameConfig& config) {
  home_testing::HomeSceneOptions options;
  options.tutorialDialogs = false;
  options.testClanPage = false;
  // Loads the client's own English texts, so the tests can compare complete messages. A key
  // without a translation is skipped.
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(config).label) {
    if (label.translation) options.translations[key] = *label.translation;
  }
  // The lock note builds its level name from this key, which turns "meadow-1" into "Meadow".
  options.translations["meadow-1_MapLevel"] = "Meadow";
  return options;
}

// An alliance as the mock backend makes it.
AllianceTO MockAlliance(const std::string& id, const std::string& name, int members = 1) {
  // The id is set on the alliance and again in its core info. The first member is always "me", the
  // local player: a count of 3 gives me, m1 and m2. No roles are set, so a role seen after a reply
  // must come from elsewhere.
  AllianceTO a;
  a.id = id;
  auto& core = a.coreInfo.GetOrCreate();
  core.id = id;
  core.name = name;
  core.description = "We play every evening.";
  core.leader = "mock";
  auto& info = a.membersInfo.GetOrCreate();
  for (int i = 0; i < members; ++i) {
    trelk::game::model::AlliancePlayerInfo m;
    m.memberId = i == 0 ? "me" : "m" + std::to_string(i);
    info.members.push_back(m);
  }
  return a;
}

// Holds one complete client for one test: the scene, the recorded backend and the flow services
// between them. Tests that loop over cases build a new Tab for each case, so no membership,
// balance or typed text carries over.
struct Tab {
  explicit Tab(const std::string& unlockToken = "")
      : home(Options(TabConfig(unlockToken)), TabConfig(unlockToken)) {
    // The templates have to be registered before Open, which builds the pages from them.
    trelk::templates::RegisterScrollTemplates(home.scene.templates);
    trelk::templates::social::RegisterAllianceTabTemplates(home.scene.templates);
    popups.SetRoot(home.scene.root);
    // The flows live in this fixture and the context only points at them, which is why the
    // destructor takes them out again.
    home.scene.context->BindFlowServices(&flows);
    // The id is set both in the scene's player and in the player data, and it matches the first
    // member of MockAlliance and the kicked id used below.
    home.scene.player.playerId = "me";
    home.Player().playerId = "me";
    home.scene.SetBalance(CurrencyType::Premium, 600);
  }
  // Members are destroyed in reverse order, so flows goes before home. Unbinding here keeps the
  // context from holding a pointer to destroyed services while the scene shuts down.
  ~Tab() { home.scene.context->BindFlowServices(nullptr); }

  // Opens the home dialog, switches to the clan page and lets a second pass so that the tab has
  // chosen its view. The cast to a reference throws if another panel type is found.
  AlliancePanel& Open() {
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Clan);
    home.StepSeconds(1);
    return dynamic_cast<AlliancePanel&>(*dialog.GetPanel(PanelType::Clan));
  }
  // Membership is kept in two places, the cached alliance and the ids in the core info, and both
  // are set here. Call it before Open, which picks the view from them.
  void Member(AllianceRole role, int members = 1) {
    home.Player().playerAlliance = MockAlliance("a1", "Wolves", members);
    auto& core = home.Player().coreInfo.GetOrCreate();
    core.allianceId = "a1";
    core.allianceRole = role;
  }
  // Expects the "Premium" entry to exist; the constructor creates it through SetBalance.
  int32_t Premium() { return home.Player().coreInfo->currencies.Find("Premium")->amount; }
  AllianceCreator& Card(AlliancePanel& tab) { return *tab.allianceCreator.Get(); }
  bool Shows(AlliancePanel& tab, const AllianceContentPanel* panel) { return tab.activePanel() == panel; }
  // The assertion ends only this helper, not the calling test, and it stops a null button from
  // being dereferenced. The second that follows lets popups open and replies be shown.
  void Click(ui::Button* b) {
    ASSERT_NE(b, nullptr);
    home.scene.ui.driver.Click(b->Object());
    home.StepSeconds(1);
  }
  // Searches everything below the dialogs and gives null when no such screen is there, so it also
  // serves to check that a popup is absent.
  template <class T>
  T* Shown() {
    return home.scene.dialogs->GetComponentInChildren<T>();
  }
  // Types a name, presses Create and confirms the price.
  void CreateAlliance(AlliancePanel& tab, const std::string& name) {
    AllianceCreator& card = Card(tab);
    home.scene.ui.driver.TypeInto(card.nameInputField.Get()->Object(), name);
    // Create is enabled only after the form has looked at the new text, so the scene is stepped
    // before the click.
    home.Step(2);
    Click(card.btnCreate.Get());
    ConfirmationPurchasePopup* confirm = Shown<ConfirmationPurchasePopup>();
    ASSERT_NE(confirm, nullptr);
    // Confirming takes the price and sends the command. The reply is left to the caller, which
    // decides between success and refusal.
    Click(confirm->okButton.Get());
  }

  // The order of the members is needed: popups refers to offline, and flows refers to home, rpc,
  // popups, feed and analytics, so each is declared after what it uses.
  home_testing::HomeScene home;
  social_testing::RecordingRpcService rpc;
  OfflineFlowsUi offline;
  PopupFlowsUi popups{offline};
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  FlowServices flows{*home.scene.context, home.scene.context->GetBackendContext(), rpc, popups, feed, analytics};
};

TEST(AllianceTab, TheLockFollowsTheConfiguredMapLevel) {
  struct Case {
    const char* name;
    std::string token;
    bool won;
    bool locked;
  };
  // A level that is configured but not won locks the tab; no token or a won level leaves it open.
  const Case cases[] = {{"no token", "", false, false}, {"not won", kLevel, false, true}, {"won", kLevel, true, false}};
  for (const Case& c : cases) {
    Tab t(c.token);
    // The win is added before Open, as the lock is read while the tab is being set up.
    if (c.won) t.home.Player().profile.GetOrCreate().mapTokens.push_back(kLevel);
    AlliancePanel& tab = t.Open();
    EXPECT_EQ(tab.locked(), c.locked) << c.name;
    EXPECT_EQ(tab.lockPadPanel.Get()->ActiveSelf(), c.locked) << c.name;
    // A locked tab hides its content through the group's alpha, and the padlock is shown in its
    // place.
    EXPECT_EQ(tab.allContentCanvsGroup.Get()->Alpha(), c.locked ? 0.0f : 1.0f) << c.name;
    if (c.locked) {
      EXPECT_EQ(tab.unlockNoteText.Get()->Text(), "Win Meadow on EASY to unlock alliances.") << c.name;
      // A locked tab stays as it is when asked to refresh.
      tab.ChoosePanelMode();
      EXPECT_EQ(tab.activePanel(), nullptr) << c.name;
    } else {
      EXPECT_TRUE(t.Shows(tab, tab.findAlliancePanel.Get())) << c.name;
    }
  }
}

// Every member's leave entry asks the page to refresh: only the local
// player's own change of membership changes what it shows.
TEST(AllianceTab, ARefreshKeepsTheViewUntilTheOwnMembershipChanges) {
  Tab t;
  // A lord may edit the own alliance, so the card has a form whose typed text could be lost in a
  // refresh.
  t.Member(AllianceRole::Lord, 3);
  AlliancePanel& tab = t.Open();
  tab.ShowAlliancePropertiesAndMembers("a1");
  t.home.StepSeconds(1);
  ASSERT_TRUE(t.Shows(tab, tab.allianceMemberLister.Get()));
  AllianceCreator& card = t.Card(tab);
  ASSERT_TRUE(card.editMode());
  // Differs from the stored name "Wolves", so a card refilled from the cache would show the
  // change.
  card.nameInputField.Get()->SetText("Wolves of the north");

  tab.UpdateAllianceTabs();
  t.home.StepSeconds(1);
  EXPECT_TRUE(t.Shows(tab, tab.allianceMemberLister.Get())) << "another member left";
  EXPECT_TRUE(card.editMode());
  EXPECT_EQ(card.nameInputField.Get()->Text(), "Wolves of the north");

  // Kicked: the membership is cleared, then the page follows it.
  t.home.Player().playerAlliance.reset();
  // Both records of the membership are cleared, as the tab would otherwise still find one of them.
  t.home.Player().coreInfo->allianceId.reset();
  tab.UpdateAllianceTabs();
  t.home.StepSeconds(1);
  EXPECT_TRUE(t.Shows(tab, tab.findAlliancePanel.Get()));
}

// The poll brings the feed's leave entries again every time: what the player
// has open and typed stays, whichever the view.
TEST(AllianceTab, ThePollsLeaveEntriesKeepWhatIsOpenAndTyped) {
  // Each case opens a different view, with or without membership, and returns the panel that must
  // survive. The checks after the notifications are the same for all of them.
  struct Case {
    const char* name;
    bool member;
    // Opens a view and types; returns the screen that must stay shown.
    std::function<AllianceContentPanel*(Tab&, AlliancePanel&)> open;
  };
  const Case cases[] = {
      {"the create form", false,
       [](Tab& t, AlliancePanel& tab) -> AllianceContentPanel* {
         AllianceCreator& card = t.Card(tab);
         t.home.scene.ui.driver.TypeInto(card.nameInputField.Get()->Object(), "Wolves");
         t.home.scene.ui.driver.TypeInto(card.descriptionInputField.Get()->Object(), "We play every evening.");
         // For a player without an alliance the create form stands beside the search, so the
         // search is the active panel while the form is being typed into.
         return tab.findAlliancePanel.Get();
       }},
      {"a member's search", true,
       [](Tab& t, AlliancePanel& tab) -> AllianceContentPanel* {
         t.Click(tab.btnSearchForAlliance.Get());
         FindAllianceContentPanel& search = *tab.findAlliancePanel.Get();
         t.home.scene.ui.driver.TypeInto(search.searchInput->Object(), "Wolves");
         return &search;
       }},
      {"the member list", true,
       [](Tab& t, AlliancePanel& tab) -> AllianceContentPanel* {
         t.Click(t.Card(tab).btnAllianceInfo.Get());
         return tab.allianceMemberLister.Get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tab t;
    if (c.member) t.Member(AllianceRole::Member, 3);
    AlliancePanel& tab = t.Open();
    AllianceContentPanel* open = c.open(t, tab);
    t.home.StepSeconds(1);
    ASSERT_TRUE(t.Shows(tab, open));
    AllianceCreator& card = t.Card(tab);
    // All three texts are recorded before the notifications, including the empty ones, so a field
    // that gets filled by accident is noticed too.
    const std::string name = card.nameInputField.Get()->Text();
    const std::string description = card.descriptionInputField.Get()->Text();
    const std::string searched = tab.findAlliancePanel.Get()->searchInput->Text();

    // Uses the real listeners and not a direct refresh, so the test covers the whole way from a
    // feed entry to the tab.
    NotificationListeners listeners(t.flows);
    // Sends entries for OldUser0, OldUser2 and OldUser4. None of them is "me", so the local
    // player's membership does not change.
    for (int i = 0; i < 3; ++i) {
      trelk::game::model::AllianceNotificationTO left;
      left.notificationId = "id" + std::to_string(2 * i);
      left.notificationType = trelk::game::model::AllianceNotificationType::LeaveAlliance;
      left.leaveAllianceMessageNotificationTO.GetOrCreate().playerId = "OldUser" + std::to_string(2 * i);
      listeners.leaveAlliance.OnNotificationReceived(left);
    }
    t.home.StepSeconds(1);
    EXPECT_TRUE(t.Shows(tab, open));
    EXPECT_EQ(card.nameInputField.Get()->Text(), name);
    EXPECT_EQ(card.descriptionInputField.Get()->Text(), description);
    EXPECT_EQ(tab.findAlliancePanel.Get()->searchInput->Text(), searched);
  }
}

TEST(AllianceTab, APendingJoinRequestShowsCreateOrFind) {
  Tab t;
  t.Member(AllianceRole::Member);
  // The alliance is still in the cache from Member, yet the open request outweighs it: the card is
  // an empty create form and the button to search is not offered.
  t.home.Player().coreInfo->pendingJoinAllianceNotificationId = "request-1";
  AlliancePanel& tab = t.Open();
  EXPECT_TRUE(t.Shows(tab, tab.findAlliancePanel.Get()));
  AllianceCreator& card = t.Card(tab);
  EXPECT_TRUE(card.editMode());
  EXPECT_EQ(card.createBtnLabel.Get()->Text(), "Create");
  EXPECT_EQ(card.nameInputField.Get()->Text(), "");
  EXPECT_FALSE(tab.btnSearchForAlliance.Get()->Object().ActiveSelf());
}

TEST(AllianceTab, ALordOpeningTheOwnInfoEditsAndStaysALord) {
  Tab t;
  // Three members and no ownership: this player may edit the alliance and may also leave it.
  t.Member(AllianceRole::Lord, 3);
  AlliancePanel& tab = t.Open();
  AllianceCreator& card = t.Card(tab);
  EXPECT_TRUE(t.Shows(tab, tab.allianceMessages.Get()));
  EXPECT_FALSE(card.editMode());
  EXPECT_EQ(card.nameInputField.Get()->Text(), "Wolves");
  // A member who is no owner can leave.
  EXPECT_TRUE(card.leaveButton.Get()->Object().ActiveSelf());
  EXPECT_TRUE(card.leaveButton.Get()->Interactable());

  t.Click(card.btnAllianceInfo.Get());
  EXPECT_TRUE(t.Shows(tab, tab.allianceMemberLister.Get()));
  EXPECT_TRUE(card.editMode());
  EXPECT_EQ(card.createBtnLabel.Get()->Text(), "Save");
  // The own alliance comes from the cache: only the members' cards are asked.
  ASSERT_EQ(t.rpc.commands.size(), 1u);
  EXPECT_NE(dynamic_cast<GetPlayerInfosCommand*>(t.rpc.commands[0].get()), nullptr);
  // Answers the card request with an empty reply, so it is no longer open when the save is sent.
  t.rpc.AnswerWith(tproto::RespGetPlayerInfos{});
  EXPECT_TRUE(tab.backButton.Get()->Object().ActiveSelf());

  // Saving asks first, then sends; the reply keeps the role.
  t.Click(card.btnCreate.Get());
  ConfirmationPopup* confirm = t.Shown<ConfirmationPopup>();
  ASSERT_NE(confirm, nullptr);
  t.Click(confirm->okButton.Get());
  ASSERT_EQ(t.rpc.commands.size(), 2u);
  tproto::RespUpdateAlliance updated;
  // The reply carries no role, so the Lord expected below can only be what the player already had.
  updated.alliance = MockAlliance("a1", "Wolves", 3);
  t.rpc.AnswerWith(updated);
  t.home.StepSeconds(1);
  EXPECT_EQ(t.home.Player().coreInfo->allianceRole, AllianceRole::Lord);
  EXPECT_TRUE(t.Shows(tab, tab.allianceMessages.Get()));
}

TEST(AllianceTab, AnOwnerWithOtherMembersCannotLeave) {
  Tab t;
  // The two members are the owner and m1. The button is shown but disabled, whereas an owner who
  // is alone can leave.
  t.Member(AllianceRole::Owner, 2);
  AllianceCreator& card = t.Card(t.Open());
  EXPECT_TRUE(card.leaveButton.Get()->Object().ActiveSelf());
  EXPECT_FALSE(card.leaveButton.Get()->Interactable());
}

TEST(AllianceTab, CreatingShowsTheOwnAllianceWithItsFeedAndLeavingShowsCreateOrFindAgain) {
  Tab t;
  AlliancePanel& tab = t.Open();
  const std::string name = "<b>NOT</b> amused";
  // The name has blanks at both ends and markup in the middle: the blanks are to be removed before
  // sending, the markup is to be kept as text.
  t.CreateAlliance(tab, "  " + name + " ");
  ASSERT_EQ(t.rpc.commands.size(), 1u);
  auto& sent = static_cast<CreateAllianceCommand&>(*t.rpc.commands[0]).request;
  EXPECT_EQ(sent.name, name) << "blanks around the name are dropped";
  // The price is taken when the command goes out, before any reply: 600 less 500 leaves 100.
  EXPECT_EQ(t.Premium(), 600 - kPrice);
  tproto::RespCreateAlliance reply;
  reply.status = tproto::CreateAllianceStatus::Success;
  reply.alliance = MockAlliance("mockAlliance", name);
  t.rpc.AnswerWith(reply);
  t.home.StepSeconds(1);

  AllianceCreator& card = t.Card(tab);
  EXPECT_TRUE(t.Shows(tab, tab.allianceMessages.Get()));
  EXPECT_FALSE(card.editMode());
  EXPECT_EQ(t.home.Player().coreInfo->allianceRole, AllianceRole::Owner);
  // Shown as typed: no markup reaches the label.
  ui::Label* shownName = card.nameInputField.Get()->TextComponent();
  EXPECT_EQ(shownName->PlainText(), name);
  // A parsed <b> would give a bold run even where the plain text looked right, so the runs are
  // checked as well.
  for (const ui::TextRun& run : shownName->Runs()) EXPECT_FALSE(run.bold);
  EXPECT_TRUE(tab.btnSearchForAlliance.Get()->Object().ActiveSelf());

  // The only member leaves, without a confirmation.
  ASSERT_TRUE(card.leaveButton.Get()->Interactable());
  t.Click(card.leaveButton.Get());
  ASSERT_EQ(t.rpc.commands.size(), 2u);
  // An empty message leaves the fields at their defaults, and the leave flow takes that as
  // success.
  t.rpc.Answer(protobuf::Bytes{});
  t.home.StepSeconds(1);
  EXPECT_TRUE(t.Shows(tab, tab.findAlliancePanel.Get()));
  EXPECT_TRUE(card.editMode());
  EXPECT_FALSE(t.home.Player().playerAlliance);
}

TEST(AllianceTab, AFailedCreationGivesThePremiumBackAndSaysSo) {
  Tab t;
  AlliancePanel& tab = t.Open();
  t.CreateAlliance(tab, "Wolves");
  // Already charged while the request is open. The refusal has to bring the balance from 100 back
  // to 600.
  EXPECT_EQ(t.Premium(), 600 - kPrice);
  tproto::RespCreateAlliance refused;
  refused.status = tproto::CreateAllianceStatus::InvalidName;
  t.rpc.AnswerWith(refused);
  t.home.StepSeconds(1);
  EXPECT_EQ(t.Premium(), 600);
  // The failure is reported through the platform's native dialog and not through a popup in the
  // scene, so it is read from the recorded dialogs.
  const auto& dialogs = t.home.scene.Services().nativeDialogs.shown;
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].message, "The alliance could not be created. Your gems were given back.");
  AllianceCreator& card = t.Card(tab);
  EXPECT_TRUE(card.editMode());
  EXPECT_EQ(card.nameInputField.Get()->Text(), "Wolves") << "the form keeps what was typed";
  EXPECT_TRUE(card.btnCreate.Get()->Interactable());
}

TEST(AllianceTab, TheCostNamesItsCurrencyWhenThePlayerCannotPay) {
  Tab t;
  // 100 is below the price of 500, so the confirmation offers the shop instead of the purchase.
  t.home.scene.SetBalance(CurrencyType::Premium, 100);
  AlliancePanel& tab = t.Open();
  AllianceCreator& card = t.Card(tab);
  t.home.scene.ui.driver.TypeInto(card.nameInputField.Get()->Object(), "Wolves");
  t.home.Step(2);
  t.Click(card.btnCreate.Get());
  ConfirmationPurchasePopup* confirm = t.Shown<ConfirmationPurchasePopup>();
  ASSERT_NE(confirm, nullptr);
  const std::string text = confirm->messageText.Get()->Text();
  const auto& texts = *t.home.scene.context->localisationRepository;
  const std::string premium = texts.GetTranslation("Premium_CurrencyName");
  const std::string coins = texts.GetTranslation("Coins_CurrencyName");
  // If both currencies had the same name, the check on the text could not tell which one was used.
  ASSERT_NE(premium, coins);
  EXPECT_EQ(text, "You need 500 " + premium + ". Get more in the shop?");
  // Nothing may be sent or bought merely by pressing Create.
  EXPECT_TRUE(t.rpc.commands.empty());
}

TEST(AllianceTab, AKickThroughTheListenersRefreshesTheTab) {
  Tab t;
  t.Member(AllianceRole::Member);
  AlliancePanel& tab = t.Open();
  ASSERT_TRUE(t.Shows(tab, tab.allianceMessages.Get()));
  NotificationListeners listeners(t.flows);
  trelk::game::model::NotificationTO kick;
  kick.notificationId = "n1";
  kick.notificationType = trelk::game::model::NotificationType::KickedFromAlliance;
  // The kicked id is the local player's own. The test does not touch the membership itself; the
  // listener has to clear it and then refresh the tab.
  kick.kickedFromAllianceNotificationTO.GetOrCreate().kickedPlayerId = "me";
  listeners.kickedFromAlliance.OnNotificationReceived(kick);
  t.home.StepSeconds(1);
  EXPECT_TRUE(t.Shows(tab, tab.findAlliancePanel.Get()));
  EXPECT_TRUE(t.Card(tab).editMode());
}

TEST(AllianceTab, RepliesAfterTheTabIsGoneChangeNothing) {
  Tab t;
  t.Member(AllianceRole::Member);
  AlliancePanel& tab = t.Open();
  // Leaves a request open whose reply would normally redraw the card.
  t.Click(t.Card(tab).leaveButton.Get());
  ASSERT_EQ(t.rpc.commands.size(), 1u);
  // Destroys the whole home screen with the tab in it; from here on tab must not be used.
  t.home.Home()->Object().Destroy();
  t.home.Step(2);
  t.rpc.Answer(protobuf::Bytes{});
  t.home.Step(2);
  // The rules still apply the leave; no screen is touched.
  EXPECT_FALSE(t.home.Player().playerAlliance);
  EXPECT_EQ(t.Shown<ConfirmationPopup>(), nullptr);
}

TEST(AllianceTab, TheFormTakesOnlyWhatItCanSend) {
  Tab t;
  // This measurer draws accented Latin letters but not the Japanese character used below, and "#"
  // is additionally marked as missing.
  auto measurer = std::make_shared<ui::FixedAdvanceTextMeasurer>(0.5f, 1.0f, 0x2FF);
  measurer->SetMissing(U"#");
  t.home.scene.ui.ui.SetTextMeasurer(measurer);
  AlliancePanel& tab = t.Open();
  AllianceCreator& card = t.Card(tab);
  auto& driver = t.home.scene.ui.driver;

  // Characters the font cannot draw never enter.
  driver.TypeInto(card.nameInputField.Get()->Object(), "Zo\xC3\xAB #1 \xE6\x97\xA5");
  EXPECT_EQ(card.nameInputField.Get()->Text(), "Zo\xC3\xAB 1 ");

  // No longer than a name may be.
  card.nameInputField.Get()->SetText(std::string(30, 'x'));
  EXPECT_EQ(card.nameInputField.Get()->Text(), std::string(20, 'x'));

  // Blanks alone cannot be sent.
  card.nameInputField.Get()->SetText("   ");
  t.home.Step(2);
  // Blanks alone count as an empty name, while " Owls " has something left once its blanks are
  // dropped.
  EXPECT_FALSE(card.btnCreate.Get()->Interactable());
  card.nameInputField.Get()->SetText(" Owls ");
  t.home.Step(2);
  EXPECT_TRUE(card.btnCreate.Get()->Interactable());

  struct Case {
    const char* typed;
    int32_t kept;
    const char* shown;
  };
  // Text that is no number leaves the number before it.
  const Case cases[] = {{"250", 250, "250"}, {"99999", 4000, "4000"}, {"-", 4000, "-"}, {"", 4000, ""}, {"-5", 0, "0"}};
  ui::InputField& trophies = *card.requiredTrophyInput.Get();
  for (const Case& c : cases) {
    trophies.SetText(c.typed);
    EXPECT_EQ(card.numRequiredTrophies(), c.kept) << c.typed;
    EXPECT_EQ(trophies.Text(), c.shown) << c.typed;
  }
}

TEST(AllianceTab, TheBadgePickerOffersTheUnlockedBadges) {
  Tab t;
  // Only the bear is unlocked. The picker still has to list both badges, with the wolf disabled.
  t.home.Player().additionalCollectibles.GetOrCreate().unlockedAllianceBadgeIconIds = {"bear"};
  AlliancePanel& tab = t.Open();
  AllianceCreator& card = t.Card(tab);
  t.Click(card.btnBrowseBadge.Get());
  auto* picker = t.Shown<AllianceIconSelectionPopup>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->titleText.Get()->Text(), "Choose a badge");
  ASSERT_EQ(picker->Items().size(), 2u);
  EXPECT_FALSE(picker->Items().at("wolf")->button.Get()->Interactable()) << "locked";
  t.Click(picker->Items().at("bear")->button.Get());
  // The choice has to survive closing the popup; the card's badge is read only afterwards.
  picker->Close();
  t.home.StepSeconds(1);
  EXPECT_EQ(card.badgeId(), "bear");
}

TEST(AllianceTab, AnotherAllianceFromTheSearchIsFetchedAndNeverEdited) {
  Tab t;
  // The player owns another alliance, which is the case where the card might wrongly enter edit
  // mode for a2.
  t.Member(AllianceRole::Owner);
  AlliancePanel& tab = t.Open();
  AllianceCreator& card = t.Card(tab);
  t.Click(tab.btnSearchForAlliance.Get());
  EXPECT_TRUE(t.Shows(tab, tab.findAlliancePanel.Get()));
  EXPECT_TRUE(tab.btnExitSearch.Get()->Object().ActiveSelf());
  tab.OnAllianceItemClicked("a2");
  ASSERT_EQ(t.rpc.commands.size(), 1u);
  // The loading icon covers the card until the fetched alliance arrives.
  EXPECT_TRUE(card.loadingIconParent.Get()->ActiveSelf());
  tproto::RespGetAlliance reply;
  // Longer than a typed name may be: shown whole.
  reply.alliance = MockAlliance("a2", "</noparse><i>Owls of the North", 4);
  reply.alliance->coreInfo->description = "<color=red>red</color>";
  t.rpc.AnswerWith(reply);
  t.home.Step(2);
  EXPECT_FALSE(card.loadingIconParent.Get()->ActiveSelf());
  EXPECT_EQ(card.nameInputField.Get()->TextComponent()->PlainText(), "</noparse><i>Owls of the North");
  EXPECT_EQ(card.descriptionInputField.Get()->TextComponent()->PlainText(), "<color=red>red</color>");
  // A member of another alliance is offered neither join nor leave.
  EXPECT_FALSE(card.joinButton.Get()->Object().ActiveSelf());
  EXPECT_FALSE(card.leaveButton.Get()->Object().ActiveSelf());

  t.Click(card.btnAllianceInfo.Get());
  EXPECT_TRUE(t.Shows(tab, tab.allianceMemberLister.Get()));
  EXPECT_FALSE(card.editMode());
  ASSERT_EQ(t.rpc.commands.size(), 2u);
  // Opening the info fetches the alliance a second time, so the same reply is given again.
  t.rpc.AnswerWith(reply);
  t.home.Step(2);
  EXPECT_FALSE(card.btnAllianceInfo.Get()->Object().ActiveSelf());
  // The member list asks for the fetched members' cards.
  ASSERT_EQ(t.rpc.commands.size(), 3u);
  EXPECT_NE(dynamic_cast<GetPlayerInfosCommand*>(t.rpc.commands[2].get()), nullptr);
  // A row of the search while the member list shows does nothing.
  tab.OnAllianceItemClicked("a3");
  EXPECT_EQ(t.rpc.commands.size(), 3u);
}

TEST(AllianceTab, APlayerShortOfTrophiesCannotJoin) {
  struct Case {
    int32_t trophies;
    bool enabled;
  };
  // The requirement is 100 and the limit is inclusive: 99 trophies disable the button, 100 enable
  // it.
  for (const Case c : {Case{99, false}, Case{100, true}}) {
    Tab t;
    t.home.Player().profile.GetOrCreate().totalTrophyScore = c.trophies;
    AlliancePanel& tab = t.Open();
    AllianceCreator& card = t.Card(tab);
    tab.OnAllianceItemClicked("a2");
    tproto::RespGetAlliance reply;
    reply.alliance = MockAlliance("a2", "Owls", 4);
    // Set before the answer, because the card reads the requirement when the alliance arrives.
    reply.alliance->coreInfo->requiredTrophies = 100;
    t.rpc.AnswerWith(reply);
    t.home.Step(2);
    ASSERT_TRUE(card.joinButton.Get()->Object().ActiveSelf());
    EXPECT_EQ(card.joinButton.Get()->Interactable(), c.enabled) << c.trophies;
    // The remaining steps need a working join button, so only the second case goes on.
    if (!c.enabled) continue;
    // A refused join tells why and lets the player try again.
    t.Click(card.joinButton.Get());
    tproto::RespJoinAlliance full;
    full.respStatus = tproto::JoinAllianceRespStatus::AllianceFull;
    t.rpc.AnswerWith(full);
    t.home.StepSeconds(1);
    ConfirmationPopup* notice = t.Shown<ConfirmationPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->messageText.Get()->Text(), "This alliance is full.");
    EXPECT_TRUE(card.joinButton.Get()->Interactable());
    // Joined, the player's own alliance shows with its feed.
    t.Click(notice->okButton.Get());
    t.Click(card.joinButton.Get());
    tproto::RespJoinAlliance joined;
    // The second attempt succeeds and carries the alliance with one more member. The role is
    // expected to become Member although the reply names none.
    joined.alliance = MockAlliance("a2", "Owls", 5);
    t.rpc.AnswerWith(joined);
    t.home.StepSeconds(1);
    EXPECT_TRUE(t.Shows(tab, tab.allianceMessages.Get()));
    EXPECT_EQ(t.home.Player().coreInfo->allianceRole, AllianceRole::Member);
    EXPECT_EQ(card.nameInputField.Get()->Text(), "Owls");
    EXPECT_TRUE(card.leaveButton.Get()->Object().ActiveSelf());
  }
}

TEST(AllianceTab, ARefusedLeaveNamesTheStatusAndLetsThePlayerTryAgain) {
  Tab t;
  t.Member(AllianceRole::Member);
  AlliancePanel& tab = t.Open();
  AllianceCreator& card = t.Card(tab);
  t.Click(card.leaveButton.Get());
  // Disabled while the request is open, so that a second press cannot send another leave.
  EXPECT_FALSE(card.leaveButton.Get()->Interactable());
  tproto::RespLeaveAlliance refused;
  refused.status = tproto::EditAllianceMemberRespStatus::MemberBeingEdited;
  t.rpc.AnswerWith(refused);
  t.home.StepSeconds(1);
  ConfirmationPopup* notice = t.Shown<ConfirmationPopup>();
  ASSERT_NE(notice, nullptr);
  // The popup shows the name of the status itself and no translated sentence.
  EXPECT_EQ(notice->messageText.Get()->Text(), "MemberBeingEdited");
  EXPECT_TRUE(card.leaveButton.Get()->Interactable());
  // The refusal leaves the membership alone, so the feed of the own alliance stays on screen.
  EXPECT_TRUE(t.Shows(tab, tab.allianceMessages.Get()));
}

}  // namespace
