// The settings popup as the player meets it: opened from its built-in
// template in its frame, pressed through the event system, read from its
// labels; the player's record, the queued audits, the analytics events, the
// linking requests and the opened links checked after each press.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/common/logger.h"
#include "foundation/protobuf/message.h"
#include "net/backend/backend_context.h"
#include "net/backend/game_reloader.h"
#include "net/backend/login_commands.h"
#include "net/login/secure_storage.h"
#include "net/social/testing/social_fixture.h"
#include "platform/render/arabic_shaper.h"
#include "platform/tests/test_support.h"
#include "player/audits.h"
#include "proto/login_messages.h"
#include "resources/templates/templates.h"
#include "screens/home/text_direction.h"
#include "shell/global_backend_context.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/toggle_button.h"

namespace {

namespace ui = platform::ui;
namespace proto = trelk::game::proto;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::GameObject;
using social_testing::RecordingRpcService;
using trelk::game::model::ControlLayout;
using trelk::game::model::PlayerSettingsTO;
using trelk::i18n::Language;

// The tests compare drawn labels with these literal values, so a text changed here must be changed
// in the expectations too. The support body takes the player's id for {0} and the name for {1},
// giving "Player player-1 (Ann + Bo) writes:" before it is escaped.
DialogSceneSetup Texts() {
  DialogSceneSetup s;
  s.translations = {
      {"On_Settings", "On"},
      {"Off_Settings", "Off"},
      {"Version", "Version"},
      {"Title_Settings", "Settings"},
      {"ControlPositionLabel_Settings", "Controls"},
      {"LeftHand_enum", "Left hand"},
      {"RightHand_enum", "Right hand"},
      {"SoundEffects_Settings", "Sound effects"},
      {"Music_Settings", "Music"},
      {"Community_Settings", "Community"},
      {"Support_Settings", "Support"},
      {"PrivacyPolicy_Settings", "Privacy"},
      {"Facebook_LinkAccount", "Link Facebook"},
      {"Facebook_AlreadyLinked", "Facebook linked"},
      {"Facebook_CouldNotLinkTitle", "Could not link"},
      {"Facebook_FacebookAccountAlreadyLinked", "That Facebook account plays elsewhere."},
      {"Facebook_GameAccountAlreadyLinked", "This game has a Facebook account."},
      {"Facebook_FailedToLink", "Linking failed."},
      {"GooglePlay_LinkAccount", "Link Google Play"},
      {"GooglePlay_AlreadyLinked", "Google Play linked"},
      {"GooglePlay_CouldNotLinkTitle", "Could not link Google Play"},
      {"GooglePlay_GameAccountAlreadyLinked", "This game has a Google Play account."},
      {"GooglePlay_GooglePlayAccountAlreadyLinked", "That Google Play account plays elsewhere."},
      {"GooglePlay_FailedToLink", "Google Play linking failed."},
      {"SupportEamilSubject", "Help with Trelk"},
      {"SupportEamilBody", "Player {0} ({1}) writes:"},
      {"Title_Language", "Language"},
      {"Confirmation_OK", "OK"},
  };
  return s;
}

// Keeps every log line, to show that no identity reaches the logs.
class LineRecorder final : public common::LineLogger {
 public:
  // Keeps a reference, so the vector has to outlive the logger that owns this recorder.
  explicit LineRecorder(std::vector<std::string>& lines) : lines_(lines) {}

 protected:
  // The text arrives as a view, so it is copied into a string of its own before the call returns.
  void WriteLine(common::LogLevel, const std::string_view*, std::string_view text) override {
    lines_.emplace_back(text);
  }

 private:
  std::vector<std::string>& lines_;
};

// Runs the popup against a recording RPC service and a recorded log, with a player whose settings
// differ from the defaults. Tests open the popup, press its buttons, then compare the player's
// record with what was queued.
class SettingsPopupTest : public ::testing::Test {
 public:
  SettingsPopupTest() {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    // The component belongs to an object of the scene's engine; the fixture keeps a plain pointer
    // and must not delete it.
    rpc = &scene.M().engine.CreateObject("GameNet").AddComponent<RecordingRpcService>();
    // Audit changes queued through the context are passed on to the recorder, which is why the
    // tests can count saves in rpc->audits.
    scene.context->BindGameRpcService(rpc, [this](std::shared_ptr<net::rpc::IAuditChange> c) {
      rpc->QueueAuditChange(std::move(c));
    });
    scene.Services().analytics.StartSdk("key", "collect", "engage", "player-1");
    scene.context->buildConfig.clientVersion = "1.4.2";
    auto& player = *scene.player.player;
    player.profile.GetOrCreate().playerName = "Ann + Bo";
    PlayerSettingsTO& settings = player.additionalInfo.GetOrCreate().settings.GetOrCreate();
    settings.controlLayout = ControlLayout::RightHand;
    settings.soundEffectsOn = true;
    settings.musicOn = false;
    // The record says German while the scene's texts are English. This shows that the language
    // button does not read the record, and that a save carries this field through unchanged.
    settings.language = Language::German;
    // An empty record means nothing is linked yet, and both link buttons can be pressed. A null
    // record makes them show as linked instead.
    player.linkedAccounts.GetOrCreate();
    common::MWLogger::Init({std::make_shared<LineRecorder>(logLines)});
  }
  // The logger goes before the members do, while the vector its recorder writes to still exists.
  ~SettingsPopupTest() override { common::MWLogger::Destroy(); }

  // The popup is handed over through a callback, which also calls Init to fill the controls. The
  // callback writes to a local variable by reference, so it has to run within the 40 steps, which
  // also give the opening time to finish.
  SettingsPopup& Open() {
    SettingsPopup* opened = nullptr;
    scene.root->ShowPopup<SettingsPopup>(SettingsPopup::kTemplatePath, [&opened](SettingsPopup* p) {
      opened = p;
      if (p != nullptr) p->Init();
    });
    scene.Step(40);
    EXPECT_NE(opened, nullptr);
    return *opened;
  }

  // Looks the settings up through the player on each call, so it follows a record that was
  // replaced. It returns null for a player without settings, but additionalInfo itself must be
  // present.
  PlayerSettingsTO* Stored() { return scene.player.player->additionalInfo->settings.get(); }
  ui::testing::UiDriver& Driver() { return scene.ui.driver; }
  // A failed ASSERT leaves this helper, not the test that called it. The single step lets the
  // scene react to the click, while longer effects such as logins or closing need further steps
  // from the caller.
  void Press(ui::Button* b) {
    ASSERT_NE(b, nullptr);
    Driver().Click(b->Object());
    scene.Step();
  }
  // Presses the side of the switch that shows.
  void Flip(ToggleButton* t) {
    ASSERT_NE(t, nullptr);
    // The switch has one button for each state: selectedButton while it is on, deselectedButton
    // while it is off. Pressing the one for the other state would not act as a player does.
    Press(t->IsOn() ? t->selectedButton.Get() : t->deselectedButton.Get());
  }
  static std::string LabelOf(ui::Button* b) {
    return b->Object().GetComponentInChildren<ui::Label>()->PlainText();
  }
  // Gives null once no frame is open, which the tests use to see that a popup has gone.
  PopUpDialog* Frame() { return scene.root->GetTopLevelFrame(); }

  // Picks the settings saves out of the queued changes by their dynamic type. The pointers refer
  // into rpc->audits and are invalid once that list is cleared.
  std::vector<const PlayerSettingsTO*> QueuedSettings() {
    std::vector<const PlayerSettingsTO*> out;
    for (const auto& change : rpc->audits) {
      if (auto* s = dynamic_cast<SaveSettingsAuditChange*>(change.get())) out.push_back(s->audit.settings.get());
    }
    return out;
  }
  std::vector<platform::services::EventParams> SettingsEvents() {
    std::vector<platform::services::EventParams> out;
    for (const auto& e : scene.Services().analytics.events) {
      if (e.name == "updateSettings") out.push_back(e.params);
    }
    return out;
  }
  // Searches for substrings, so a token or user id inside a longer label or log line is caught as
  // well. It sees the labels drawn at the moment of the call, but the log lines of the whole test
  // so far.
  void ExpectNoIdentityShownOrLogged() {
    for (const std::string& secret : {std::string("fb-token"), std::string("fb-user"), std::string("gp-user")}) {
      for (const std::string& label : Driver().DrawnLabels()) EXPECT_EQ(label.find(secret), std::string::npos) << label;
      for (const std::string& line : logLines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }

  // Declared before the scene and so destroyed after it, since members go in reverse order.
  std::vector<std::string> logLines;
  DialogScene scene{Texts()};
  RecordingRpcService* rpc = nullptr;
};

TEST_F(SettingsPopupTest, ShowsThePlayersSettingsAndTheTexts) {
  SettingsPopup& p = Open();
  EXPECT_EQ(p.titleText.Get()->PlainText(), "Settings");
  EXPECT_EQ(p.controlPositionTitle.Get()->PlainText(), "Controls");
  EXPECT_EQ(p.controlPositionSelector.Get()->valueDisplay.Get()->PlainText(), "Right hand");
  // The order fixes the positions: left hand is at 0 and right hand at 1. The steps of the
  // selector depend on it.
  EXPECT_EQ(p.controlPositionSelector.Get()->stringValues, (std::vector<std::string>{"Left hand", "Right hand"}));
  EXPECT_TRUE(p.soundEffectsToggle.Get()->IsOn());
  EXPECT_FALSE(p.musicToggle.Get()->IsOn());
  EXPECT_EQ(LabelOf(p.soundEffectsToggle.Get()->selectedButton.Get()), "On");
  EXPECT_EQ(LabelOf(p.musicToggle.Get()->deselectedButton.Get()), "Off");
  EXPECT_EQ(p.soundEffectsLabel.Get()->PlainText(), "Sound effects");
  EXPECT_EQ(p.musicLabel.Get()->PlainText(), "Music");
  EXPECT_EQ(p.clientVersionLabel.Get()->PlainText(), "Version: 1.4.2");
  // The text follows the language of the localisation, not the German in the player's record.
  EXPECT_EQ(LabelOf(p.languageSelectionButton.Get()), "English");
  EXPECT_EQ(LabelOf(p.communityButton.Get()), "Community");
  EXPECT_EQ(LabelOf(p.supportButton.Get()), "Support");
  EXPECT_EQ(LabelOf(p.privacyPolicy.Get()), "Privacy");
  EXPECT_EQ(LabelOf(p.linkFacebookButton.Get()), "Link Facebook");
  EXPECT_TRUE(p.linkFacebookButton.Get()->Interactable());
  EXPECT_EQ(LabelOf(p.linkAccountButton.Get()), "Link Google Play");
  EXPECT_TRUE(p.linkAccountButton.Get()->Interactable());
  // Filling the controls changed nothing.
  EXPECT_TRUE(Stored()->soundEffectsOn);
  EXPECT_EQ(Stored()->controlLayout, ControlLayout::RightHand);
  EXPECT_TRUE(rpc->audits.empty());
}

TEST_F(SettingsPopupTest, PressesChangeThePlayersRecordAtOnceAndTheCloseReportsIt) {
  SettingsPopup& p = Open();
  Flip(p.soundEffectsToggle.Get());
  EXPECT_FALSE(Stored()->soundEffectsOn);
  // Music starts off, so three flips go on, off, on. An odd count tells a switch that follows each
  // press from one that reacts just to the first.
  Flip(p.musicToggle.Get());
  Flip(p.musicToggle.Get());
  Flip(p.musicToggle.Get());
  EXPECT_TRUE(Stored()->musicOn);
  EXPECT_TRUE(p.musicOn());
  // The layout wraps from the right hand to the left.
  Press(p.controlPositionSelector.Get()->increaseValueButton.Get());
  EXPECT_EQ(Stored()->controlLayout, ControlLayout::LeftHand);
  EXPECT_EQ(p.controlPositionSelector.Get()->valueDisplay.Get()->PlainText(), "Left hand");
  // Stepping down from the left hand at position 0 wraps to the right hand at position 1, the
  // reverse of the wrap above.
  Press(p.controlPositionSelector.Get()->reduceValueButton.Get());
  EXPECT_EQ(Stored()->controlLayout, ControlLayout::RightHand);
  // Presses edit the record at once, but no audit is queued before the popup closes.
  EXPECT_TRUE(rpc->audits.empty());

  Press(Frame()->closeButton.Get());
  scene.Step(30);
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
  ASSERT_EQ(QueuedSettings().size(), 1u);
  PlayerSettingsTO expected;
  expected.controlLayout = ControlLayout::RightHand;
  expected.soundEffectsOn = false;
  expected.musicOn = true;
  expected.language = Language::German;
  // Compares the whole record, so a field the popup does not offer, here the language, must come
  // through the save unchanged.
  EXPECT_EQ(*QueuedSettings()[0], expected);
  EXPECT_EQ(*Stored(), expected);
  ASSERT_EQ(SettingsEvents().size(), 1u);
  const auto event = SettingsEvents()[0];
  EXPECT_EQ(event["musicOn"], true);
  EXPECT_EQ(event["sfxOn"], false);
  // The event carries the layout as a number, where the right hand is 1.
  EXPECT_EQ(event["battleControlLayout"], 1);
}

// Closing can start from a button, a tap outside, another popup or the root. Each way must lead to
// a single audit and a single event, neither losing the edit nor reporting it twice.
TEST_F(SettingsPopupTest, EveryWayOfGoingSavesOnce) {
  struct Case {
    const char* name;
    std::function<void(SettingsPopupTest&)> close;
  };
  const Case cases[] = {
      {"close button", [](SettingsPopupTest& t) { t.Press(t.Frame()->closeButton.Get()); }},
      {"beside the popup",
       [](SettingsPopupTest& t) {
         // The point lies near the left edge, beside the popup, so the tap does not land on any of
         // its controls.
         t.Driver().Tap({20, 360});
         t.scene.Step();
       }},
      {"replaced by another popup",
       [](SettingsPopupTest& t) {
         if (auto* c = t.scene.root->ShowConfirmationPopup()) c->InitOKMessage("Hi", "There", {});
       }},
      {"everything closed", [](SettingsPopupTest& t) { t.scene.root->CloseAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one scene, so the recorded audits and events are emptied and music is
    // switched off again. Without this the counts would add up, and from the second round on the
    // flip would turn music off.
    rpc->audits.clear();
    scene.Services().analytics.events.clear();
    Stored()->musicOn = false;
    SettingsPopup& p = Open();
    Flip(p.musicToggle.Get());
    c.close(*this);
    scene.Step(30);
    ASSERT_EQ(QueuedSettings().size(), 1u);
    EXPECT_TRUE(QueuedSettings()[0]->musicOn);
    EXPECT_TRUE(Stored()->musicOn);
    EXPECT_EQ(SettingsEvents().size(), 1u);
    // In the replacing case the confirmation is still open here and would otherwise be on top when
    // the next round begins.
    scene.root->CloseAll();
    scene.Step(2);
  }
}

// The save does not depend on a difference from the earlier record: a visit without a press still
// queues one audit and sends one event.
TEST_F(SettingsPopupTest, OpeningAndClosingWithoutChangesStillReports) {
  Open();
  Press(Frame()->closeButton.Get());
  scene.Step(30);
  EXPECT_EQ(QueuedSettings().size(), 1u);
  EXPECT_EQ(SettingsEvents().size(), 1u);
}

// With no settings the controls show the defaults: both switches off and the left hand. The edit
// is kept apart from the player until the close, which creates the record with sound effects on
// and music still off.
TEST_F(SettingsPopupTest, APlayerWithoutSettingsGetsTheEditedDefaults) {
  scene.player.player->additionalInfo->settings = nullptr;
  SettingsPopup& p = Open();
  EXPECT_FALSE(p.soundEffectsToggle.Get()->IsOn());
  EXPECT_FALSE(p.musicToggle.Get()->IsOn());
  EXPECT_EQ(p.controlPositionSelector.Get()->valueDisplay.Get()->PlainText(), "Left hand");
  Flip(p.soundEffectsToggle.Get());
  // Opening and flipping must not create the record yet.
  EXPECT_EQ(Stored(), nullptr);
  Press(Frame()->closeButton.Get());
  scene.Step(30);
  ASSERT_NE(Stored(), nullptr);
  EXPECT_TRUE(Stored()->soundEffectsOn);
  EXPECT_FALSE(Stored()->musicOn);
  EXPECT_EQ(QueuedSettings().size(), 1u);
}

// A reply from the backend replaces the player's parts while the popup is
// open; the popup keeps editing the player's current record.
TEST_F(SettingsPopupTest, TheRecordReplacedByTheBackendIsTheOneEdited) {
  SettingsPopup& p = Open();
  trelk::game::model::PlayerTO received;
  PlayerSettingsTO& fresh = received.additionalInfo.GetOrCreate().settings.GetOrCreate();
  fresh.soundEffectsOn = true;
  fresh.language = Language::French;
  scene.player.SetNonNullPlayerElements(std::move(received));
  scene.Step();
  // The popup was filled from the old record. A pointer kept from that time would send this edit
  // to settings the player no longer has, whereas Stored() already reads the new ones.
  Flip(p.musicToggle.Get());
  EXPECT_TRUE(Stored()->musicOn);
  Press(Frame()->closeButton.Get());
  scene.Step(30);
  EXPECT_TRUE(Stored()->musicOn);
  ASSERT_EQ(QueuedSettings().size(), 1u);
  EXPECT_TRUE(QueuedSettings()[0]->musicOn);
}

// A missing record is treated as linked, not as unlinked, so neither button can start a request.
TEST_F(SettingsPopupTest, WithoutALinkedAccountsRecordBothLinkButtonsAreOff) {
  scene.player.player->linkedAccounts = nullptr;
  SettingsPopup& p = Open();
  EXPECT_EQ(LabelOf(p.linkFacebookButton.Get()), "Facebook linked");
  EXPECT_FALSE(p.linkFacebookButton.Get()->Interactable());
  EXPECT_EQ(LabelOf(p.linkAccountButton.Get()), "Google Play linked");
  EXPECT_FALSE(p.linkAccountButton.Get()->Interactable());
}

TEST_F(SettingsPopupTest, LinkedAccountsShowAsLinked) {
  auto& linked = *scene.player.player->linkedAccounts;
  linked.linkedFacebookId = "someone";
  linked.linkedGooglePlayId = "someone-else";
  SettingsPopup& p = Open();
  EXPECT_FALSE(p.linkFacebookButton.Get()->Interactable());
  EXPECT_FALSE(p.linkAccountButton.Get()->Interactable());
  ExpectNoIdentityShownOrLogged();
  // "someone" is also the beginning of "someone-else", so this one search covers both ids.
  for (const std::string& label : Driver().DrawnLabels()) EXPECT_EQ(label.find("someone"), std::string::npos);
}

// The press logs in first, and the request follows within the 15 steps. The account is stored in
// secure storage and in the player's record when the backend answers that it is attached.
TEST_F(SettingsPopupTest, FacebookLinkSendsTheTokensUserAndStoresTheAccountWhenAttached) {
  SettingsPopup& p = Open();
  Press(p.linkFacebookButton.Get());
  scene.Step(15);
  ASSERT_EQ(rpc->commands.size(), 1u);
  // The request is sent with the discard flag off.
  EXPECT_FALSE(rpc->discardIfBusyFlags[0]);
  auto* command = dynamic_cast<AttachFacebookCommand*>(rpc->commands[0].get());
  ASSERT_NE(command, nullptr);
  // The current token's user, with the token the backend checks it by.
  EXPECT_EQ(command->request.facebookToken, "fb-token");
  EXPECT_EQ(command->request.facebookId, "fb-user");
  // The button already shows the linked state while the answer is pending, so a second press
  // cannot send another request. A refusal or failure has to undo this.
  EXPECT_EQ(LabelOf(p.linkFacebookButton.Get()), "Facebook linked");
  EXPECT_FALSE(p.linkFacebookButton.Get()->Interactable());

  proto::RespAttachFacebookLogin reply;
  reply.attachStatus = proto::AttachFacebookStatus::Attached;
  ASSERT_TRUE(rpc->AnswerWith(reply));
  scene.Step();
  EXPECT_EQ(scene.context->secureStorage->GetFacebookId(), "fb-user");
  EXPECT_EQ(scene.player.player->linkedAccounts->linkedFacebookId, "fb-user");
  EXPECT_FALSE(p.linkFacebookButton.Get()->Interactable());
  EXPECT_EQ(scene.Services().socialLogin.logOuts, 0);
  ExpectNoIdentityShownOrLogged();
}

// Each refusal opens a confirmation over the settings, logs out of Facebook and gives the button
// back. Status 9 has no text of its own and gets the general one, "Linking failed."
TEST_F(SettingsPopupTest, ARefusedFacebookLinkSaysWhyAndLogsOut) {
  struct Case {
    int32_t status;
    const char* message;
  };
  const Case cases[] = {{1, "That Facebook account plays elsewhere."},
                        {2, "This game has a Facebook account."},
                        {9, "Linking failed."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The login state and the counter are shared by the rounds. Resetting them makes each round
    // log in afresh and lets the check below expect exactly one log-out.
    scene.Services().socialLogin.loggedIn = false;
    scene.Services().socialLogin.logOuts = 0;
    SettingsPopup& p = Open();
    Press(p.linkFacebookButton.Get());
    scene.Step(15);
    proto::RespAttachFacebookLogin reply;
    reply.attachStatus = static_cast<proto::AttachFacebookStatus>(c.status);
    ASSERT_TRUE(rpc->AnswerWith(reply));
    scene.Step(40);
    // The confirmation is a child of the settings frame, so the settings popup stays open beneath
    // it and its button can still be read.
    PopUpDialog* child = Frame()->childPopup();
    ASSERT_NE(child, nullptr);
    auto* confirmation = dynamic_cast<ConfirmationPopup*>(child->GetCurrentPopup());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->titleText.Get()->PlainText(), "Could not link");
    EXPECT_EQ(confirmation->messageText.Get()->PlainText(), c.message);
    EXPECT_EQ(scene.Services().socialLogin.logOuts, 1);
    EXPECT_EQ(LabelOf(p.linkFacebookButton.Get()), "Link Facebook");
    EXPECT_TRUE(p.linkFacebookButton.Get()->Interactable());
    EXPECT_FALSE(scene.player.player->linkedAccounts->linkedFacebookId.has_value());
    ExpectNoIdentityShownOrLogged();
    scene.root->CloseAll();
    scene.Step(2);
  }
}

// Covers two points of failure. A failed login sends no request at all, while a failed request
// comes after the button was switched off. Both must end with the button usable and its first text
// back.
TEST_F(SettingsPopupTest, AFailedLoginOrAnUnansweredLinkLetsThePlayerTryAgain) {
  scene.Services().socialLogin.loginSucceeds = false;
  SettingsPopup& p = Open();
  Press(p.linkFacebookButton.Get());
  scene.Step(15);
  EXPECT_TRUE(rpc->commands.empty());
  EXPECT_TRUE(p.linkFacebookButton.Get()->Interactable());
  EXPECT_EQ(LabelOf(p.linkFacebookButton.Get()), "Link Facebook");

  scene.Services().socialLogin.loginSucceeds = true;
  Press(p.linkFacebookButton.Get());
  scene.Step(15);
  ASSERT_EQ(rpc->commands.size(), 1u);
  EXPECT_FALSE(p.linkFacebookButton.Get()->Interactable());
  ASSERT_TRUE(rpc->Fail());
  scene.Step();
  EXPECT_TRUE(p.linkFacebookButton.Get()->Interactable());
  EXPECT_EQ(LabelOf(p.linkFacebookButton.Get()), "Link Facebook");
}

TEST_F(SettingsPopupTest, AnAnswerAfterThePopupWentStillLinksTheAccount) {
  SettingsPopup& p = Open();
  Press(p.linkFacebookButton.Get());
  scene.Step(15);
  scene.root->CloseAll();
  scene.Step(2);
  proto::RespAttachFacebookLogin reply;
  // The reply keeps its default status, which counts as attached. The popup is gone by now, so the
  // handler has to store the account without touching it.
  ASSERT_TRUE(rpc->AnswerWith(reply));
  scene.Step();
  EXPECT_EQ(scene.player.player->linkedAccounts->linkedFacebookId, "fb-user");
}

TEST_F(SettingsPopupTest, GooglePlayLinkStoresTheAccountOrSaysWhyNot) {
  SettingsPopup& p = Open();
  Press(p.linkAccountButton.Get());
  // The button is off right after the press, before the sign-in has had its 15 steps.
  EXPECT_FALSE(p.linkAccountButton.Get()->Interactable());
  scene.Step(15);
  ASSERT_EQ(rpc->commands.size(), 1u);
  ASSERT_NE(dynamic_cast<AttachGooglePlayCommand*>(rpc->commands[0].get()), nullptr);
  proto::RespAttachGooglePlayLogin refused;
  refused.attachStatus = proto::AttachGooglePlayStatus::GooglePlayAccountAlreadyUsed;
  ASSERT_TRUE(rpc->AnswerWith(refused));
  scene.Step(40);
  ASSERT_NE(Frame()->childPopup(), nullptr);
  auto* confirmation = dynamic_cast<ConfirmationPopup*>(Frame()->childPopup()->GetCurrentPopup());
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->titleText.Get()->PlainText(), "Could not link Google Play");
  EXPECT_EQ(confirmation->messageText.Get()->PlainText(), "That Google Play account plays elsewhere.");
  // A refused account is signed out again, so the next attempt starts from a fresh sign-in.
  EXPECT_EQ(scene.Services().gameServices.signOuts, 1);
  EXPECT_TRUE(p.linkAccountButton.Get()->Interactable());
  EXPECT_EQ(LabelOf(p.linkAccountButton.Get()), "Link Google Play");

  // The confirmation lies over the settings and has to go before the link button is pressed a
  // second time.
  Press(Frame()->childPopup()->closeButton.Get());
  scene.Step(30);
  Press(p.linkAccountButton.Get());
  scene.Step(15);
  ASSERT_EQ(rpc->commands.size(), 2u);
  // A reply with its default status means attached, as it does for Facebook.
  ASSERT_TRUE(rpc->AnswerWith(proto::RespAttachGooglePlayLogin{}));
  scene.Step();
  EXPECT_EQ(scene.context->secureStorage->GetGooglePlayId(), "gp-user");
  EXPECT_EQ(scene.player.player->linkedAccounts->linkedGooglePlayId, "gp-user");
  EXPECT_FALSE(p.linkAccountButton.Get()->Interactable());
  ExpectNoIdentityShownOrLogged();
}

TEST_F(SettingsPopupTest, TheLinksOpenInThePhonesBrowserAndMail) {
  SettingsPopup& p = Open();
  Press(p.communityButton.Get());
  Press(p.privacyPolicy.Get());
  // The mail's subject and body are built from the translated texts and escaped separately. "(Ann
  // + Bo)" becomes "%28Ann%20%2B%20Bo%29", while the "?" and "&" that divide the address stay as
  // they are.
  Press(p.supportButton.Get());
  const auto& opened = scene.Services().device.openedUrls;
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], SettingsLinks::kCommunityUrl);
  EXPECT_EQ(opened[1], SettingsLinks::kPrivacyPolicyUrl);
  // Blanks as %20, the player's own "+" kept as a plus sign.
  EXPECT_EQ(opened[2],
            "mailto:support@trelk.invalid?subject=Help%20with%20Trelk"
            "&body=Player%20player-1%20%28Ann%20%2B%20Bo%29%20writes%3A");
}

// When the device cannot open addresses, the three links are hidden rather than switched off. The
// language button opens no address and so stays.
TEST_F(SettingsPopupTest, ADeviceThatOpensNoAddressShowsNoLinks) {
  scene.Services().device.canOpenUrl = false;
  SettingsPopup& p = Open();
  for (ui::Button* link : {p.communityButton.Get(), p.privacyPolicy.Get(), p.supportButton.Get()}) {
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->Object().ActiveInHierarchy()) << link->Object().Name();
  }
  EXPECT_TRUE(p.languageSelectionButton.Get()->Object().ActiveInHierarchy());
}

TEST(EscapeMailText, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(EscapeMailText("a-Z_0.9~"), "a-Z_0.9~");
  // An "&", "=" or "?" left as it is would be read as part of the mail address's query and could
  // cut the text short or start another field.
  EXPECT_EQ(EscapeMailText("a b+c&d=e?f"), "a%20b%2Bc%26d%3De%3Ff");
  // The line feed has the value 10 and is written with a leading zero, as two hex digits.
  EXPECT_EQ(EscapeMailText("\n%"), "%0A%25");
  // The escape works on the bytes of the UTF-8 text, so this one letter gives two escapes.
  EXPECT_EQ(EscapeMailText("é"), "%C3%A9");
}

// The screens as the backend session closes them when it logs in again.
class RootBackendUi final : public IBackendUi {
 public:
  // Just CloseDialog and CloseAll reach the real root; the other calls do nothing. That is enough
  // for a new login to close the open popups in the test.
  explicit RootBackendUi(RootUI& root) : root_(root) {}
  bool HasRootUi() const override { return true; }
  int32_t ShowConfirmation(DialogSpec) override { return 0; }
  void ClosePopup(int32_t) override {}
  void CloseDialog(const std::string& id) override { root_.CloseDialog(id); }
  void CloseAll() override { root_.CloseAll(); }
  void ShowNativeDialog(DialogSpec) override {}
  void OpenUrl(const std::string&) override {}
  void StartLoginContentLoading() override {}
  void FinishLoginContentLoading() override {}

 private:
  RootUI& root_;
};

// Adds what a change of language needs: a reloader with a recording host, the backend's access to
// the root, a toast for messages and translation files on disk.
class LanguageSelectionTest : public SettingsPopupTest {
 protected:
  LanguageSelectionTest() : reloader(scene.context->GetBackendContext(), host) {
    scene.context->BindGameReloader(&reloader);
    scene.context->GetGlobalBackendContext().BindUi(&backendUi);
    toast = Make(MessageDisplayer::kTemplatePath).GetComponent<MessageDisplayer>();
    scene.root->SetSceneComponents(nullptr, nullptr, toast, nullptr);
    // A stored translation for every language, each with its own title.
    for (const auto& [language, name] : LanguageSelectionPopup::languageLabels) {
      // English gets no file. Its title stays the "Language" of Texts(), so a title such as
      // "Language in German" proves that a stored file was loaded.
      if (language != Language::ENGLISH) Store(language, Translation(language));
    }
    scene.context->secureStorage->SetUserLanguage("ENGLISH");
  }
  // The context belongs to the base class and outlives the members declared here, so it must let
  // go of the reloader, the backend UI and the toast before they are destroyed.
  ~LanguageSelectionTest() override {
    scene.root->SetSceneComponents(nullptr, nullptr, nullptr, nullptr);
    scene.context->GetGlobalBackendContext().BindUi(nullptr);
    scene.context->BindGameReloader(nullptr);
  }

  GameObject& Make(const std::string& path) {
    return scene.context->templatePool->LoadTemplate(path)->Instantiate(&scene.ui.canvas.Object());
  }
  ClientLocalisationRepository& Localisation() { return *scene.context->localisationRepository; }
  static std::string TitleIn(Language language) { return "Language in " + common::NameOf(language); }
  // Builds the bytes of a translation file with a single label, the title, so that each language
  // can be told from the others by its text.
  static std::vector<uint8_t> Translation(Language language) {
    trelk::i18n::TranslationConfiguration t;
    t.version = "1";
    t.language = language;
    trelk::i18n::TranslationString title;
    title.id = "Title_Language";
    title.translation = TitleIn(language);
    t.label.Add(*title.id, title);
    return protobuf::MessageWriter::ToBytes(t);
  }
  // The localisation directory's file of the language.
  void Store(Language language, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(Localisation().LocalisationDirectoryPath());
    platform::testing::WriteFile(Localisation().FilePath(language), bytes);
  }

  // Gives null when no frame is open, when the frame has no child, or when the child shows another
  // kind of popup. Tests use this to see whether the list is still there.
  LanguageSelectionPopup* Languages() {
    PopUpDialog* child = Frame() != nullptr ? Frame()->childPopup() : nullptr;
    return child != nullptr ? dynamic_cast<LanguageSelectionPopup*>(child->GetCurrentPopup()) : nullptr;
  }
  // Collects the children in their order under the parent. The language popup must be open, as the
  // result of Languages() is used without a check.
  std::vector<GameObject*> Entries() {
    std::vector<GameObject*> out;
    GameObject* parent = Languages()->languageItemParent.Get();
    for (size_t i = 0; i < parent->ChildCount(); ++i) out.push_back(parent->Child(i));
    return out;
  }
  // The settings popup, then its language popup, as the player opens them.
  void OpenLanguages() {
    SettingsPopup& p = Open();
    Press(p.languageSelectionButton.Get());
    scene.Step(40);
    ASSERT_NE(Languages(), nullptr);
  }
  // Finds the entry by position, so it relies on the popup creating its entries in the order of
  // languageLabels. For a language outside that table the index ends at the table's size, and at()
  // throws if there is no such entry.
  GameObject& EntryOf(Language language) {
    size_t index = 0;
    for (const auto& entry : LanguageSelectionPopup::languageLabels) {
      if (entry.first == language) break;
      ++index;
    }
    return *Entries().at(index);
  }

  RootBackendUi backendUi{*scene.root};
  // Must stand before the reloader, which takes the host in its constructor, since members are
  // built in the order of declaration.
  RecordingReloadHost host;
  GameReloader reloader;
  MessageDisplayer* toast = nullptr;
};

TEST_F(LanguageSelectionTest, ListsTheLanguagesByTheirOwnNamesWithTheCurrentMarked) {
  OpenLanguages();
  EXPECT_EQ(Languages()->titleText.Get()->PlainText(), "Language");
  std::vector<std::string> names;
  std::vector<std::string> marked;
  for (GameObject* entry : Entries()) {
    names.push_back(entry->GetComponentInChildren<ui::Label>()->PlainText());
    const ui::Image* image = entry->GetComponent<ui::Image>();
    // The current language is recognised by its background sprite. Collecting the names that have
    // it shows both that English is marked and that no other entry is.
    if (image->GetSprite() != nullptr && image->GetSprite()->name == "Graphic_Scroll_Item_Selected") {
      marked.push_back(names.back());
    }
  }
  // The Arabic name is shown joined and in reading order.
  const std::string arabic = platform::render::FribidiArabicShaper().Shape("العربية", true, true, false);
  // Makes sure the shaper really changes the name. If it returned the text as it was, the
  // comparison below would also accept a label drawn without shaping.
  ASSERT_NE(arabic, "العربية");
  EXPECT_EQ(names, (std::vector<std::string>{"English", "简体中文", "繁體中文", "Français", "Deutsch", "Español",
                                             "Italiano", "Português", "한국어", "日本語", arabic, "русский"}));
  EXPECT_EQ(marked, std::vector<std::string>{"English"});

  // Choosing the current language changes nothing.
  Driver().Click(*Entries()[0]);
  // A change of language would have closed the list and opened a login dialog by now.
  scene.Step(5);
  EXPECT_NE(Languages(), nullptr);
  EXPECT_TRUE(host.loginDialogs.empty());
  EXPECT_EQ(scene.context->secureStorage->GetUserLanguage(), "ENGLISH");
}

TEST_F(LanguageSelectionTest, ChoosingEachOtherLanguageLoadsItStoresItAndLogsInAgain) {
  for (const auto& [language, name] : LanguageSelectionPopup::languageLabels) {
    if (language == Language::ENGLISH) continue;
    SCOPED_TRACE(common::NameOf(language));
    // Each round starts from English, in the localisation as well as in secure storage. Otherwise
    // a language left by the round before could hide a change that did not happen.
    ASSERT_TRUE(Localisation().TrySetLanguage(Language::ENGLISH));
    scene.context->secureStorage->SetUserLanguage("ENGLISH");
    host.loginDialogs.clear();
    OpenLanguages();
    Driver().Click(EntryOf(language));
    scene.Step(5);
    EXPECT_EQ(Localisation().GetLanguage(), language);
    EXPECT_EQ(Localisation().GetTranslation("Title_Language"), TitleIn(language));
    EXPECT_EQ(scene.context->secureStorage->GetUserLanguage(), common::NameOf(language));
    // What the next request's header carries.
    EXPECT_EQ(scene.context->GetBackendContext().CurrentLanguage(), static_cast<int32_t>(language));
    // One choice leads to exactly one new login, and that login closes the settings together with
    // the language list.
    EXPECT_EQ(host.loginDialogs.size(), 1u);
    EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
    scene.Step(30);
  }
}

// Here the settings popup is closed by the new login and not by the player. Its close must still
// queue the save, so the flip of music is not lost.
TEST_F(LanguageSelectionTest, ThePopupsEditsStillReachTheBackendWhenTheLanguageChanges) {
  SettingsPopup& p = Open();
  Flip(p.musicToggle.Get());
  Press(p.languageSelectionButton.Get());
  scene.Step(40);
  ASSERT_NE(Languages(), nullptr);
  Driver().Click(EntryOf(Language::French));
  scene.Step(5);
  EXPECT_EQ(Localisation().GetLanguage(), Language::French);
  ASSERT_EQ(QueuedSettings().size(), 1u);
  EXPECT_TRUE(QueuedSettings()[0]->musicOn);
}

TEST_F(LanguageSelectionTest, ALanguageWhoseTranslationCannotBeReadChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  // The file may be absent, hold bytes that cannot be read, or be empty. Each case must end alike,
  // with English still in use.
  const Case cases[] = {
      {"missing", [this] { std::filesystem::remove(Localisation().FilePath(Language::Arabic)); }},
      {"damaged", [this] { Store(Language::Arabic, {0x1a, 0x7f, 0x0a, 0x02}); }},
      {"empty", [this] { Store(Language::Arabic, {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLines.clear();
    // The file is changed before the list opens; each later case writes it again, so the order of
    // the cases does not matter.
    c.damage();
    OpenLanguages();
    Driver().Click(EntryOf(Language::Arabic));
    scene.Step(5);
    EXPECT_EQ(Localisation().GetLanguage(), Language::ENGLISH);
    EXPECT_EQ(Localisation().GetTranslation("Title_Language"), "Language");
    EXPECT_EQ(scene.context->secureStorage->GetUserLanguage(), "ENGLISH");
    // The value sent with requests stays 0, the number of English.
    EXPECT_EQ(scene.context->GetBackendContext().CurrentLanguage(), 0);
    EXPECT_TRUE(host.loginDialogs.empty());
    // The popup stays, and the player is told.
    ASSERT_NE(Languages(), nullptr);
    EXPECT_TRUE(toast->showingMessage());
    // Read as the English sentence it is: the Arabic name joined and first,
    // the colon after it.
    const std::string message = "العربية: " + std::string(LanguageSelectionPopup::kLanguageUnavailableText);
    // The expected text goes through the same conversion as the toast, because the Arabic name has
    // to be shaped while the English sentence keeps its direction.
    EXPECT_EQ(toast->messageText->PlainText(),
              TextDirection::Convert(TextDirection::Shaper(), message, false, true, true, false));
    // The English part must appear in one unbroken piece, which would fail if the whole message
    // were turned right to left.
    EXPECT_NE(toast->messageText->PlainText().find(LanguageSelectionPopup::kLanguageUnavailableText),
              std::string::npos);
    // The log gives the language by its English name, so the line can be searched for without
    // Arabic letters.
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
      return line.find("Arabic cannot be loaded") != std::string::npos;
    }));
    // Another language still works from the same popup.
    Driver().Click(EntryOf(Language::Russian));
    scene.Step(5);
    EXPECT_EQ(Localisation().GetLanguage(), Language::Russian);
    EXPECT_EQ(scene.context->secureStorage->GetUserLanguage(), "Russian");
    // The Russian choice succeeded and changed the shared state, so English is restored and the
    // recorded logins are cleared for the next case.
    ASSERT_TRUE(Localisation().TrySetLanguage(Language::ENGLISH));
    scene.context->secureStorage->SetUserLanguage("ENGLISH");
    host.loginDialogs.clear();
    scene.Step(30);
  }
}

TEST_F(LanguageSelectionTest, ClosingTheLanguagesShowsTheCurrentOneOnTheButton) {
  SettingsPopup& p = Open();
  Press(p.languageSelectionButton.Get());
  scene.Step(40);
  ASSERT_NE(Languages(), nullptr);
  // Sets the language directly, without the list and so without a new login. Both popups stay
  // open, and the button has to take up the new name when the list closes.
  scene.context->localisationRepository->SetLaunguage(Language::German);
  Press(Frame()->childPopup()->closeButton.Get());
  scene.Step(30);
  EXPECT_EQ(LabelOf(p.languageSelectionButton.Get()), "Deutsch");
}

}  // namespace
