// Every label a player sees, in each of the twelve languages, on the design
// screen of 1280 x 720 and drawn in the window's fonts: its text stays
// inside its rectangle and reads at 12 pixels or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common/enum_names.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "net/flows/flows_ui.h"
#include "net/social/testing/social_fixture.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "proto/replay_messages.h"
#include "resources/templates/social_templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "resources/templates/tests/label_fit.h"
#include "screens/alliance/alliance_panel.h"
#include "screens/alliance/feed_room_elements.h"
#include "screens/home/main_dialog.h"
#include "screens/home/menu_bar.h"
#include "screens/login/login_dialogs.h"
#include "screens/progress/replay_popup.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_elements.h"
#include "screens/social/chat_ui.h"
#include "screens/social/inbox.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/panel_button.h"
#include "wiring/client_types.h"

namespace {

using label_fit::CheckShown;
using label_fit::Lines;
using platform::engine::GameObject;
using trelk::i18n::Language;

// The built-in content with one language's texts, on the design screen.
dialogs_testing::DialogSceneSetup InLanguage(Language language) {
  // The texts go into the setup before the scene is built from it. The fixture's constructor then
  // switches the repository to the language as well, since the setup here carries texts but no
  // language.
  dialogs_testing::DialogSceneSetup s = drawn_scene::BuiltInContent(1280, 720);
  s.translations = label_fit::Texts(language);
  return s;
}

// The test framework builds a new fixture for each test and language, so a scene left with open
// popups or changed player data does not reach the next case.
class LabelFitTest : public ::testing::TestWithParam<Language> {
 protected:
  // GetParam is already valid in a parameterized fixture's constructor, so the scene can be built
  // in the right language from its first frame.
  LabelFitTest() : drawn(InLanguage(GetParam()), 0x203040) {
    label_fit::SwitchTo(*drawn.scene.context->localisationRepository, GetParam());
  }

  // Frames with the window's fonts, so every fitted label has fitted to them.
  void Settle(int frames = 30) {
    // The first render brings in the window's fonts. The second round of steps and a render lets
    // labels that size themselves to their text settle on those measures before anything is
    // checked.
    drawn.scene.Step(frames);
    drawn.frame.Render();
    drawn.scene.Step(2);
    drawn.frame.Render();
  }

  std::string Name(const std::string& what) const {
    // The language is part of the name, so the twelve runs of one test do not write over each
    // other's images.
    return "labels_" + std::string(common::NameOf(GetParam())) + "_" + what;
  }

  // The scene holds the game's objects and the frame renders them. Tests change things through the
  // scene and call Settle before they read any label.
  drawn_scene::DrawnScene drawn;
};

TEST_P(LabelFitTest, EveryPageOfTheHomeScreenWithItsBars) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  // Balances of six and five digits give the currency counters wide numbers to hold.
  scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 123456);
  scene.SetBalance(trelk::gameconfig::CurrencyType::Premium, 98765);
  // A player with a level, trophies and an alliance, so the profile area
  // shows every line.
  auto& player = *scene.player.player;
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "mock";
  profile.level = 12;
  profile.totalTrophyScore = 100;
  player.playerAlliance.GetOrCreate().coreInfo.GetOrCreate().name = "Mock Is The Best";
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  Settle();
  // The pages are visited in one home dialog, one after another, so the later ones are also
  // checked in the state that moving between pages leaves behind.
  for (PanelType page : {PanelType::Main, PanelType::ModeSelector, PanelType::Shop, PanelType::Deck, PanelType::Map,
                         PanelType::Tournament, PanelType::Friends, PanelType::Clan}) {
    SCOPED_TRACE(std::string(PanelTypeName(page)));
    home->ToPanel(page);
    Settle(60);
    // The list starts empty for each page, so a spill is reported under the page named by the
    // trace. The bars are checked again with each page, because the whole dialog layer is
    // searched.
    std::vector<std::string> faults;
    CheckShown(*scene.dialogs, faults);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    drawn.Draw(Name(std::string(PanelTypeName(page))));
  }
}

TEST_P(LabelFitTest, TheSettingsAndLanguagePopups) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  auto& player = *scene.player.player;
  player.profile.GetOrCreate().playerName = "Ann";
  // GetOrCreate is called for its effect alone: the settings and linked accounts then exist,
  // though empty, when the popup's Init runs.
  player.additionalInfo.GetOrCreate().settings.GetOrCreate();
  player.linkedAccounts.GetOrCreate();
  SettingsPopup* settings = nullptr;
  // The popup arrives through a callback that writes to a local variable, and it may be null. The
  // variable is therefore tested only after Settle has run the frames.
  scene.root->ShowPopup<SettingsPopup>(SettingsPopup::kTemplatePath, [&settings](SettingsPopup* p) {
    settings = p;
    if (p != nullptr) p->Init();
  });
  Settle(60);
  ASSERT_NE(settings, nullptr);
  std::vector<std::string> faults;
  CheckShown(*scene.dialogs, faults);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("settings"));

  // The check reads the whole dialog layer, so the settings popup has to be gone before the
  // language popup is opened, or its labels would be checked a second time.
  scene.root->CloseAll();
  Settle();
  LanguageSelectionPopup* languages = nullptr;
  scene.root->ShowPopup<LanguageSelectionPopup>(LanguageSelectionPopup::kTemplatePath,
                                                [&languages](LanguageSelectionPopup* p) { languages = p; });
  Settle(60);
  ASSERT_NE(languages, nullptr);
  // The faults found in the settings were reported above; clearing them keeps the second report to
  // the language popup.
  faults.clear();
  CheckShown(*scene.dialogs, faults);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("languages"));
}

// The result screen's buttons and badge, labelled as the dialog labels them.
TEST_P(LabelFitTest, TheResultScreensButtonsAndBadge) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  // The dialog is made straight from its template, with no battle result behind it. That is why
  // the buttons are labelled and switched on by hand here, and why the check further down is
  // limited to the parts this test has filled.
  GameObject& dialog = drawn.Make(BattleResultDialog::kTemplatePath, *scene.dialogs);
  auto* result = dialog.GetComponent<BattleResultDialog>();
  ASSERT_NE(result, nullptr);
  const ClientLocalisationRepository& texts = *scene.context->localisationRepository;
  ASSERT_NE(result->btnCloseObj.Get(), nullptr);
  ASSERT_NE(result->btnPlayAgainObj.Get(), nullptr);
  ASSERT_NE(result->btnSkip.Get(), nullptr);
  UIHelper::SetControlLabel(result->btnCloseObj.Get(), "Exit_BattleResultDialog", texts);
  UIHelper::SetControlLabel(result->btnPlayAgainObj.Get(), "PlayAgain", texts);
  UIHelper::SetControlLabel(&result->btnSkip.Get()->Object(), "Skip_BattleResultDialog", texts);
  // Shown passes over labels that are off, so a button left inactive would be skipped and its text
  // never measured.
  for (GameObject* o : {result->btnCloseObj.Get(), result->btnPlayAgainObj.Get(), &result->btnSkip.Get()->Object()}) {
    o->SetActive(true);
  }
  // Every hero the most valuable player, to see every badge.
  std::vector<BattleResultPlayerHeroDisplay*> heroes = dialog.GetComponentsInChildren<BattleResultPlayerHeroDisplay>(true);
  // With no hero displays the loops below would run zero times and the badge would pass without
  // being looked at.
  ASSERT_FALSE(heroes.empty());
  for (BattleResultPlayerHeroDisplay* hero : heroes) {
    // The dependencies come before SetMVP, because the badge's text is expected in the current
    // language and the translations come from the context.
    hero->InitDependencies(*scene.context);
    hero->SetMVP(true);
  }
  Settle();
  std::vector<std::string> faults;
  for (GameObject* o : {result->btnCloseObj.Get(), result->btnPlayAgainObj.Get(), &result->btnSkip.Get()->Object()}) {
    CheckShown(*o, faults);
  }
  for (BattleResultPlayerHeroDisplay* hero : heroes) {
    ASSERT_NE(hero->mvpObjects.Get(), nullptr);
    // CheckShown says nothing about a hidden badge, so its being active is required first;
    // otherwise an empty fault list would prove nothing.
    ASSERT_TRUE(hero->mvpObjects.Get()->ActiveInHierarchy());
    CheckShown(*hero->mvpObjects.Get(), faults);
    ASSERT_NE(hero->mvpText.Get(), nullptr);
    EXPECT_EQ(hero->mvpText.Get()->PlainText(), texts.GetTranslation("MVP_BattleEndDialog"));
  }
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("result"));
}

TEST_P(LabelFitTest, TheDeveloperLogin) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  GameObject& dialog = drawn.Make(DevLoginDialog::kTemplatePath, *scene.dialogs);
  auto* login = dialog.GetComponent<DevLoginDialog>();
  ASSERT_NE(login, nullptr);
  login->InitDependencies(*scene.context);
  Settle();
  ASSERT_NE(login->titleLabel, nullptr);
  // A title still holding the template's text could fit its box perfectly well, so the words are
  // compared with the translation too.
  EXPECT_EQ(login->titleLabel->Text(), scene.context->localisationRepository->GetTranslation("Title_DevLoginDialog"));
  std::vector<std::string> faults;
  CheckShown(dialog, faults);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  drawn.Draw(Name("devlogin"));
}


// Player names as long as the name field takes, in three scripts.
constexpr const char* kLongNames[] = {"Wwwwwwwwwwwwwwww", "Щщщщщщщщщщщщщщщщ", "MMMMMMMMMMMMMMMM", "Ŵŵŵŵ Ŵŵŵŵ Ŵŵŵŵŵ"};

// The popup in the default frame at its share, as the root shows it.
template <class Popup>
Popup& Framed(drawn_scene::DrawnScene& drawn, const char* path) {
  // The popup's own width and height set the frame's size, and the popup is moved into the frame
  // before it gets its dependencies. The path must name a template that carries a Popup component,
  // because the pointer is used right after the check.
  dialogs_testing::DialogScene& scene = drawn.scene;
  GameObject& o = drawn.Make(path, *scene.dialogs);
  auto* popup = o.GetComponent<Popup>();
  // An ASSERT macro returns from the function without a value, which a function returning a
  // reference cannot do, hence EXPECT.
  EXPECT_NE(popup, nullptr) << path;
  auto* frame = drawn.Make(PopUpDialog::kDefaultFrame, *scene.dialogs).GetComponent<PopUpDialog>();
  frame->SetPopupSize(popup->width(), popup->height());
  o.SetParent(&frame->popupParent.Get()->Object());
  popup->InitDependencies(*scene.context);
  return *popup;
}

// A battle of two against two between the long names, on the first PvP map.
trelk::game::model::BattleReplayInfo LongReplay(const trelk::gameconfig::GameConfig& config) {
  trelk::game::model::BattleReplayInfo info;
  info.replayId = "r1";
  // The search stops at the first node with a map level template. If the content had none, both
  // ids would keep their defaults.
  for (const auto& [id, node] : config.worldNodes) {
    if (!node.mapLevelTemplateId) continue;
    info.worldMapNodeId = id;
    info.mapLevelTemplateId = node.mapLevelTemplateId;
    break;
  }
  int32_t team = 1;
  for (const char* name : kLongNames) {
    trelk::model::BattlePlayerInitTO player;
    player.playerName = name;
    player.teamId = team;
    // The team flips between 1 and 2, since 3 - 1 = 2 and 3 - 2 = 1. The first and third names
    // play for team 1, the second and fourth for team 2.
    team = 3 - team;
    info.players.push_back(player);
  }
  info.battleEndTime = 1'798'000'000'000;
  return info;
}

// A player's name in a replay's row: at its floor of 12 px a name of 16
// wide letters still runs past its column, so it is whole or a start of
// it before an ellipsis.
bool IsReplayName(const platform::ui::Label& l) {
  // The path is built from object names, so renaming an object in the row's template also means
  // changing these endings, or its names are no longer checked.
  const std::string path = label_fit::PathOf(l.Object());
  return path.find("ReplayScrollItem/") != std::string::npos && (path.ends_with("/Player/PlayerElement/Name/Text") ||
                                                                 path.ends_with("/Player/Name"));
}

// This complements CheckShown. A shortened name passes the width check whatever it says, so here
// the text itself must be one of the long names or the beginning of one.
void CheckReplayNames(const GameObject& root, std::vector<std::string>& faults) {
  static const std::string kEllipsis = "\u2026";
  for (const platform::ui::Label* l : root.GetComponentsInChildren<platform::ui::Label>()) {
    if (!label_fit::Shown(*l) || !IsReplayName(*l)) continue;
    const std::string& shown = l->Text();
    // The search compares characters, not addresses, because one side of the comparison is a
    // std::string.
    const bool whole = std::find(std::begin(kLongNames), std::end(kLongNames), shown) != std::end(kLongNames);
    bool cut = false;
    if (!whole && shown.ends_with(kEllipsis)) {
      // The ellipsis is one character but three bytes in UTF-8, so its byte size is taken off. A
      // name shown as "Wwww…" leaves "Wwww", which begins the first long name and is accepted.
      const std::string start = shown.substr(0, shown.size() - kEllipsis.size());
      for (const char* name : kLongNames) cut = cut || std::string_view(name).starts_with(start);
    }
    if (!whole && !cut) faults.push_back(label_fit::PathOf(l->Object()) + ": \"" + shown + "\" is not a name nor its start");
  }
}

// The rows filled at run time, with the longest values players give them:
// the global chat and the inbox of the messages popup, the alliance feed's
// lines and the replay list.
TEST_P(LabelFitTest, TheChatInboxFeedAndReplayRows) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  trelk::wiring::RegisterClientTypes();
  // The chat's view sends through the flows.
  struct Flows {
    // Members are built in the order they are declared, and services comes last, so the parts it
    // is given already exist when it is built and bound to the context.
    explicit Flows(GlobalContext& c)
        : context(c), services{c, c.GetBackendContext(), rpc, ui, feed, analytics} {
      c.BindFlowServices(&services);
    }
    // The context belongs to the fixture and outlives this local object, so the binding is cleared
    // before the services go away.
    ~Flows() { context.BindFlowServices(nullptr); }
    GlobalContext& context;
    social_testing::RecordingRpcService rpc;
    PopupFlowsUi ui;
    OfflineAllianceFeed feed;
    RecordingFlowAnalytics analytics;
    FlowServices services;
  } flows(*scene.context);
  // The local player is p0, both in the session and in the player's data. Chat lines sent by p0
  // are therefore the player's own, and those from p1 to p3 are other people's.
  scene.player.playerId = "p0";
  scene.player.player->playerId = "p0";
  scene.player.player->profile.GetOrCreate().playerName = kLongNames[0];
  std::vector<trelk::game::model::PlayerInfoTO> cards(std::size(kLongNames));
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i].playerId = "p" + std::to_string(i);
    cards[i].name = kLongNames[i];
  }
  // Messages below carry just a sender's id. These cached cards tie the ids p0 to p3 to the long
  // names.
  scene.player.CachePlayerInfos(cards);
  const int64_t now = scene.context->serverTime.GetCurrentTimeLongMs();
  // December's last evening, so every date is at its longest.
  const int64_t sent = 1'798'750'000'000;
  auto line = [](const std::string& sender, int64_t time, const std::string& text) {
    trelk::game::model::ChatMessageTO l;
    l.senderId = sender;
    l.timeOfSending = time;
    l.text = text;
    return l;
  };
  // A chat line at the content's limit of 120 characters, in words.
  std::string longest;
  while (longest.size() + 12 <= 120) longest += "Wwwwwwwwwww ";
  // One list gathers the faults of all the parts below and is reported at the very end, so a spill
  // in the inbox does not stop the chat, the feed or the replays from being checked.
  std::vector<std::string> faults;

  // The inbox's list, then its chat.
  for (int i = 0; i < 3; ++i) {
    trelk::game::model::NotificationTO n;
    n.notificationType = trelk::game::model::NotificationType::Message;
    n.notificationId = "m" + std::to_string(i);
    auto& message = n.messageNotificationTO.GetOrCreate().message.GetOrCreate();
    // Counting from i + 1 makes the senders p1, p2 and p3, which leaves out the local player.
    message.senderId = "p" + std::to_string(i + 1);
    message.text = longest;
    message.timeOfSending = now - i * 60000;
    // The LL suffix matters: 29 * 24 * 3600000 is 2505600000, more than a 32-bit int can hold.
    n.expirationDate = now + 29 * 24 * 3600000LL;
    scene.player.AddMessageNotification(n);
  }
  MessagesPopup& inbox = Framed<MessagesPopup>(drawn, MessagesPopup::kTemplatePath);
  inbox.Init();
  inbox.InitMessages();
  Settle(60);
  // The row count is checked as well, because an inbox that stayed empty would have no labels to
  // fault.
  EXPECT_EQ(inbox.Rows().size(), 3u);
  CheckShown(inbox.Object(), faults);
  drawn.Draw(Name("inbox"));
  inbox.InitChat(scene.context->localisationRepository->GetTranslation("ChatTitle_MessagesPopup"), ChatUI::kGlobalRoom);
  // A long line from someone else, a long one of the player's own and a very short one cover both
  // sides of the chat and both extremes of length.
  scene.player.AddNewGlobalMessages({line("p1", sent, longest), line("p0", sent + 1000, longest),
                                     line("p2", sent + 2000, "ok")});
  ASSERT_NE(inbox.chatUI, nullptr);
  // The refresh is called directly, so the new lines are taken up without waiting for the chat's
  // own timing.
  inbox.chatUI->RefreshPass();
  Settle(60);
  EXPECT_EQ(inbox.chatUI->ShownLines().size(), 3u);
  CheckShown(inbox.Object(), faults);
  drawn.Draw(Name("chat"));
  scene.root->CloseAll();
  // The frame was made by hand in Framed and not shown through the root, so it is destroyed by
  // hand too, together with the popup inside it.
  for (PopUpDialog* f : scene.dialogs->GetComponentsInChildren<PopUpDialog>()) f->Object().Destroy();
  Settle();

  // The alliance feed: a member's line, one's own, a join and a shared replay.
  GameObject& page = drawn.Make(MainDialog::kClanPanelPath, *scene.dialogs);
  AllianceMessagesUI* feed = page.GetComponent<AlliancePanel>()->allianceMessages.Get();
  ASSERT_NE(feed, nullptr);
  // CheckLabel ignores a label scaled to less than a pixel, so the feed is set to full scale to
  // make sure that its labels are measured.
  platform::ui::RectTransform::Of(&feed->Object())->SetLocalScale({1, 1, 1});
  // Each entry is made under the feed's message root and given its dependencies, but not its
  // content: the caller fills it, and must cast to the element type that the template carries.
  auto entry = [&](const char* path) -> AllianceNotificationElement& {
    GameObject& made = drawn.Make(path, *feed->chatMsgsRoot.Get());
    auto* element = made.GetComponent<AllianceNotificationElement>();
    element->InitDependencies(*scene.context);
    return *element;
  };
  static_cast<ChatElement&>(entry(ChatElement::kTemplatePath)).Init(line("p1", sent, longest));
  static_cast<ChatElement&>(entry(ChatElement::kOwnTemplatePath)).Init(line("p0", sent + 1000, longest));
  trelk::game::model::AllianceNotificationTO joined;
  joined.notificationId = "j";
  joined.notificationType = trelk::game::model::AllianceNotificationType::JoinAlliance;
  joined.joinAllianceMessageNotificationTO.GetOrCreate().playerId = "p2";
  entry(JoinLeaveElement::kTemplatePath).RefreshInfo(joined);
  trelk::game::model::AllianceNotificationTO replay;
  replay.notificationId = "r";
  replay.notificationType = trelk::game::model::AllianceNotificationType::AllianceReplay;
  replay.allianceReplayNotificationTO.GetOrCreate().replayInfo = LongReplay(*scene.context->GetGameConfig());
  auto& shared = entry(trelk::templates::social::kReplayElementPath);
  Settle(2);
  shared.RefreshInfo(replay);
  Settle();
  CheckShown(*feed->chatMsgsRoot.Get(), faults);
  // CheckShown has measured the names' width by now; this second check makes sure that what is
  // left of them is still a name.
  CheckReplayNames(*feed->chatMsgsRoot.Get(), faults);
  drawn.Draw(Name("feed"));
  page.Destroy();
  Settle(2);

  // A row of the replay list.
  ReplayPopup& replays = Framed<ReplayPopup>(drawn, ReplayPopup::kTemplatePath);
  // The row is placed in the popup's scroll area directly, so it has the list's real width without
  // a list of replays being loaded.
  GameObject& rowObject = drawn.Make("UI/Replay/ReplayScrollItem", replays.scrollItemParent->Object());
  auto* row = rowObject.GetComponent<ReplayScrollItem>();
  ASSERT_NE(row, nullptr);
  row->InitDependencies(*scene.context);
  row->Init(LongReplay(*scene.context->GetGameConfig()));
  Settle();
  CheckShown(rowObject, faults);
  CheckReplayNames(rowObject, faults);
  drawn.Draw(Name("replays"));
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Every popup and dialog of the home screen's side as it opens: in its frame
// at its share, with its dependencies, and with what its opener calls.
TEST_P(LabelFitTest, EveryPopupAndDialogAsItOpens) {
  dialogs_testing::DialogScene& scene = drawn.scene;
  trelk::wiring::RegisterClientTypes();
  // Shown by tests of their own, with what they show.
  const std::set<std::string> apart = {"UI/MainDialog", "UI/DevLoginDialog", "UI/Settings/SettingsPopup",
                                       "UI/Settings/LanguageSelectionPopup"};
  // Popups that need a further call from their opener are listed here by path. The call is made
  // after the dependencies are set and before the frames run.
  const std::map<std::string, std::function<void(GameObject&)>> opened = {
      {MessagesPopup::kTemplatePath, [](GameObject& o) { o.GetComponent<MessagesPopup>()->Init(); }},
  };
  int checked = 0;
  for (const std::string& path : scene.templates.Paths()) {
    // rfind with position 0 can match only at the start, so this skips paths that do not begin
    // with "UI/" along with those tested elsewhere.
    if (path.rfind("UI/", 0) != 0 || apart.contains(path)) continue;
    SCOPED_TRACE(path);
    // A dialog opened without its usual data may close itself while the frames run. The weak
    // reference lets the test notice that, and such a dialog is neither checked nor counted.
    platform::engine::WeakRef<GameObject> made = &drawn.Make(path, *scene.dialogs);
    GameObject* frameObject = nullptr;
    if (auto* popup = made.Get()->GetComponent<UIPopup>()) {
      frameObject = &drawn.Make(PopUpDialog::kDefaultFrame, *scene.dialogs);
      auto* frame = frameObject->GetComponent<PopUpDialog>();
      frame->SetPopupSize(popup->width(), popup->height());
      made.Get()->SetParent(&frame->popupParent.Get()->Object());
      popup->InitDependencies(*scene.context);
    } else if (auto* dialog = made.Get()->GetComponent<GameUIDialog>()) {
      dialog->InitDependencies(*scene.context);
    } else {
      // A part of a screen: checked in the screen that holds it.
      made.Get()->Destroy();
      Settle(1);
      continue;
    }
    if (auto it = opened.find(path); it != opened.end()) it->second(*made.Get());
    Settle(20);
    if (GameObject* o = made.Get()) {
      ++checked;
      std::vector<std::string> faults;
      CheckShown(*o, faults);
      EXPECT_TRUE(faults.empty()) << Lines(faults);
      // The popup is taken out of its frame first, so that it and the frame are destroyed
      // separately.
      o->SetParent(nullptr);
      o->Destroy();
    }
    if (frameObject != nullptr) frameObject->Destroy();
    // Opening a dialog can show others through the root; they are closed here so that they do not
    // carry over to the next path.
    scene.root->CloseAll();
    Settle(1);
  }
  // A floor on the count keeps the test from passing when the loop has skipped nearly everything.
  EXPECT_GT(checked, 10);
}

// The six tests above run once for each of the twelve languages, 72 cases in all, and each case is
// named after its language.
INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::ValuesIn(label_fit::kLanguages), label_fit::LanguageName);

}  // namespace
