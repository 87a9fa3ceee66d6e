/*
 * Tests the profile popup and the popups opened from it: the confirmation of an ownership
 * transfer, the rename and the picture choice. OpenOwn shows the local player straight from
 * memory, while OpenOther opens by id and answers the details request before returning. A test
 * then clicks, finds the popup on top with Innermost, plays the backend through the recorder, and
 * checks the labels, the buttons and the player's state. Commands wait in the recorder until a
 * test answers or fails them, which lets it look at the state in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "player/audits.h"
#include "resources/templates/card_templates.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/stat_widgets.h"
#include "screens/profile/profile_popup.h"
#include "screens/profile/tests/profile_fixture.h"
#include "shell/global_context.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/selectable_scroll_item.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/bars/upgrade_bar.h"

namespace {

namespace ui = platform::ui;
using profile_testing::kAlliance;
using profile_testing::kMe;
using profile_testing::ProfileScene;
using trelk::game::model::AllianceRole;
using trelk::game::model::PlayerTO;

class ProfilePopupTest : public ::testing::Test {
 protected:
  // Sends no command, so in tests that open the own profile the first command recorded comes from
  // the user's action.
  PlayerProfilePopup& OpenOwn() {
    s.scene.root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath,
                                                [this](PlayerProfilePopup* p) { p->Init(s.Me()); });
    s.Open();
    return Popup();
  }
  // Another player's profile, fetched by id as the member list opens it.
  PlayerProfilePopup& OpenOther(const PlayerTO& other, bool controls) {
    // `other` is captured by reference. Callers may pass a temporary, since it lives until the
    // full expression that calls OpenOther ends, which is after the frames stepped here.
    s.scene.root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath,
                                                [&other, controls](PlayerProfilePopup* p) {
                                                  p->Init(other.playerId.value_or(""));
                                                  p->setAllianceControlsActive(controls);
                                                });
    s.Open();
    // Until this reply the popup knows just the id; the reply brings the player that the checks on
    // names, roles and buttons need.
    tproto::RespGetPlayerDetails details;
    details.playerDetails.push_back(other);
    EXPECT_TRUE(s.rpc.AnswerWith(details));
    return Popup();
  }
  PlayerProfilePopup& Popup() {
    PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
    auto* popup = frame != nullptr ? dynamic_cast<PlayerProfilePopup*>(frame->GetCurrentPopup()) : nullptr;
    // Throws because the function returns a reference and gtest's ASSERT macros work only in
    // functions returning void; gtest reports the exception as a failure of the test.
    if (popup == nullptr) throw std::logic_error("no profile popup");
    return *popup;
  }
  // The innermost popup of the open chain.
  template <class T>
  T* Innermost() {
    PopUpDialog* frame = s.scene.root->GetTopLevelFrame();
    while (frame != nullptr && frame->childPopup() != nullptr) frame = frame->childPopup();
    // Gives null when the deepest popup has another type. Asking for the rename popup while a
    // confirmation lies over it therefore finds nothing.
    return frame != nullptr ? dynamic_cast<T*>(frame->GetCurrentPopup()) : nullptr;
  }
  // Returns an empty string when the innermost popup is no confirmation, so comparing titles also
  // checks that one is open.
  std::string ConfirmationTitle() {
    auto* c = Innermost<ConfirmationPopup>();
    return c != nullptr && c->titleText.Get() != nullptr ? c->titleText.Get()->Text() : "";
  }
  template <class C>
  C* Sent(size_t i) {
    // The index counts every recorded command. After OpenOther the details request is number 0 and
    // a management command number 1. An index past the end and a command of another type both give
    // null.
    return i < s.rpc.commands.size() ? dynamic_cast<C*>(s.rpc.commands[i].get()) : nullptr;
  }

  ProfileScene s;
};

TEST_F(ProfilePopupTest, TheOwnProfileEditsAndAnotherPlayersDoesNot) {
  PlayerProfilePopup& own = OpenOwn();
  EXPECT_TRUE(own.isLocalPlayer());
  EXPECT_TRUE(own.changePlayerNameButton->Interactable());
  EXPECT_TRUE(own.btnProfileImageSelection->Interactable());
  // The local player belongs to an alliance, yet there is nothing to manage on one's own profile.
  EXPECT_FALSE(own.allianceButtonRoot->ActiveSelf());

  PlayerTO bo = ProfileScene::Other("bo", AllianceRole::Member);
  PlayerProfilePopup& other = OpenOther(bo, false);
  // Being number 0, this also shows that opening the own profile before it sent nothing.
  ASSERT_NE(Sent<GetPlayerDetailsCommand>(0), nullptr);
  EXPECT_EQ(Sent<GetPlayerDetailsCommand>(0)->GetPlayerIds(), std::vector<std::string>{"bo"});
  EXPECT_FALSE(other.isLocalPlayer());
  EXPECT_FALSE(other.changePlayerNameButton->Interactable());
  EXPECT_FALSE(other.btnProfileImageSelection->Interactable());
  // Same alliance, but the opener did not ask for the management.
  EXPECT_FALSE(other.allianceButtonRoot->ActiveSelf());
  EXPECT_EQ(other.clanRoleText->Text(), "Member");
}

TEST_F(ProfilePopupTest, DetailsWithoutAPlayerLeaveThePopupLoading) {
  s.scene.root->ShowPopup<PlayerProfilePopup>(PlayerProfilePopup::kTemplatePath,
                                              [](PlayerProfilePopup* p) { p->Init(std::string("ghost")); });
  s.Open();
  // The reply is accepted but its player list is empty. The popup must cope with that instead of
  // reading a first entry: it keeps no player and the card's id stays empty.
  EXPECT_TRUE(s.rpc.AnswerWith(tproto::RespGetPlayerDetails{}));
  EXPECT_EQ(Popup().player(), nullptr);
  EXPECT_EQ(Popup().playerDisplay->playerId, "");
}

TEST_F(ProfilePopupTest, TheManagementButtonsFollowBothRoles) {
  struct Case {
    AllianceRole mine;
    AllianceRole theirs;
    const char* alliance;
    bool offered, promote, demote, kick;
  };
  // The expected rules, read from the rows: an Owner promotes and kicks both Members and Lords but
  // demotes just Lords, as a Member has no lower role. A Lord may kick Members and nothing more,
  // and a Member may do nothing. With another alliance, or with none, the buttons are not offered
  // at all.
  const Case cases[] = {
      {AllianceRole::Owner, AllianceRole::Member, kAlliance, true, true, false, true},
      {AllianceRole::Owner, AllianceRole::Lord, kAlliance, true, true, true, true},
      {AllianceRole::Lord, AllianceRole::Member, kAlliance, true, false, false, true},
      {AllianceRole::Lord, AllianceRole::Lord, kAlliance, true, false, false, false},
      {AllianceRole::Lord, AllianceRole::Owner, kAlliance, true, false, false, false},
      {AllianceRole::Member, AllianceRole::Member, kAlliance, true, false, false, false},
      {AllianceRole::Owner, AllianceRole::Member, "other", false, false, false, false},
      {AllianceRole::Owner, AllianceRole::Member, "", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mine) << " sees " << static_cast<int>(c.theirs) << " of '"
                                    << c.alliance << "'");
    // Set before the popup opens, because the buttons depend on the viewer's role as much as on
    // the role of the player shown.
    s.Me().coreInfo->allianceRole = c.mine;
    PlayerProfilePopup& p = OpenOther(ProfileScene::Other("bo", c.theirs, c.alliance), true);
    EXPECT_EQ(p.allianceButtonRoot->ActiveSelf(), c.offered);
    EXPECT_EQ(p.noAllianceObjects.front()->ActiveSelf(), !c.offered);
    // With the whole group hidden, the state of the single buttons says nothing.
    if (!c.offered) continue;
    EXPECT_EQ(p.btnPromoteInAlliance->Interactable(), c.promote);
    EXPECT_EQ(p.btnDemoteInAlliance->Interactable(), c.demote);
    EXPECT_EQ(p.btnKickFromAlliance->Interactable(), c.kick);
  }
}

TEST_F(ProfilePopupTest, PromotingALordAsksAndHandsOverTheOwnership) {
  PlayerProfilePopup& p = OpenOther(ProfileScene::Other("bo", AllianceRole::Lord), true);
  // Promoting a Lord means giving up one's own Owner role, hence the question first. A Member's
  // promotion sends its command at once, as the table test further down shows.
  s.Click(p.btnPromoteInAlliance->Object());
  EXPECT_EQ(ConfirmationTitle(), "Transfer ownership?");
  // The management buttons are locked while the question is open, so no second action can start
  // beside it.
  EXPECT_FALSE(p.btnKickFromAlliance->Interactable());
  ASSERT_EQ(s.rpc.commands.size(), 1u);  // only the details so far
  // Lets the confirmation finish its delayed opening before its button is clicked.
  s.Open();
  s.Click(Innermost<ConfirmationPopup>()->okButton.Get()->Object());
  ASSERT_NE(Sent<TransferAllianceOwnerCommand>(1), nullptr);
  EXPECT_EQ(Sent<TransferAllianceOwnerCommand>(1)->request.memberId, "bo");

  EXPECT_TRUE(s.rpc.AnswerWith(tproto::RespTransferAllianceOwnership{}));
  // One reply changes both sides: the local Owner steps down to Lord and "bo" rises from Lord to
  // Owner. The buttons are then worked out again from the new pair of roles.
  EXPECT_EQ(s.Me().coreInfo->allianceRole, AllianceRole::Lord);
  EXPECT_EQ(p.player()->coreInfo->allianceRole, AllianceRole::Owner);
  EXPECT_EQ(p.clanRoleText->Text(), "Owner");
  EXPECT_EQ(p.lastResultText(), "Promoted to Owner.");
  // A Lord has nothing left to do to the new owner.
  EXPECT_FALSE(p.btnPromoteInAlliance->Interactable());
  EXPECT_FALSE(p.btnKickFromAlliance->Interactable());
}

TEST_F(ProfilePopupTest, CancellingTheTransferGivesTheButtonsBack) {
  PlayerProfilePopup& p = OpenOther(ProfileScene::Other("bo", AllianceRole::Lord), true);
  s.Click(p.btnPromoteInAlliance->Object());
  s.Open();
  // Closing without OK counts as a refusal: the buttons unlock, and the count below stays at 1,
  // the details request alone.
  Innermost<ConfirmationPopup>()->Close();
  EXPECT_TRUE(p.btnKickFromAlliance->Interactable());
  EXPECT_EQ(s.rpc.commands.size(), 1u);
}

TEST_F(ProfilePopupTest, EachCommandsReplyChangesTheRolesOrKeepsThem) {
  struct Case {
    const char* name;
    AllianceRole theirs;
    bool accepted;
    AllianceRole roleAfter;
    bool stillInAlliance;
    const char* text;
  };
  // A refusal leaves role and alliance as they were. An accepted kick drops the alliance and also
  // sets the role back, so a kicked Lord ends as a Member.
  const Case cases[] = {
      {"promote", AllianceRole::Member, true, AllianceRole::Lord, true, "Promoted to Lord."},
      {"promote", AllianceRole::Member, false, AllianceRole::Member, true, "The promotion failed."},
      {"demote", AllianceRole::Lord, true, AllianceRole::Member, true, "Demoted to Member."},
      {"demote", AllianceRole::Lord, false, AllianceRole::Lord, true, "The demotion failed."},
      {"kick", AllianceRole::Lord, true, AllianceRole::Member, false, "The player has left the alliance."},
      {"kick", AllianceRole::Lord, false, AllianceRole::Lord, true, "The player could not be removed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.accepted ? " accepted" : " refused"));
    // Makes each pass count from zero: the details request is command 0 and the button's command
    // is 1, which the size check of 2 below relies on.
    s.rpc.commands.clear();
    s.rpc.answered = 0;
    // A new "bo" on each pass, so a kick or promotion from an earlier row does not carry over. The
    // local player keeps the fixture's Owner role throughout.
    PlayerProfilePopup& p = OpenOther(ProfileScene::Other("bo", c.theirs), true);
    const std::string kind = c.name;
    ui::Button* button = kind == "promote" ? p.btnPromoteInAlliance
                         : kind == "demote" ? p.btnDemoteInAlliance
                                            : p.btnKickFromAlliance;
    s.Click(button->Object());
    ASSERT_EQ(s.rpc.commands.size(), 2u);
    EXPECT_FALSE(s.rpc.discardIfBusyFlags[1]);
    // Refusal is given as a status inside a normal reply. That is a different path from a request
    // that fails outright, which the rename tests cover with Fail.
    const auto status = c.accepted ? tproto::EditAllianceMemberRespStatus::NoError
                                   : static_cast<tproto::EditAllianceMemberRespStatus>(1);
    // Each command is answered with its own reply type, although all three carry the same status
    // enum.
    if (kind == "promote") {
      tproto::RespPromoteAllianceMember r;
      r.status = status;
      ASSERT_TRUE(s.rpc.AnswerWith(r));
    } else if (kind == "demote") {
      tproto::RespDemoteAllianceMember r;
      r.status = status;
      ASSERT_TRUE(s.rpc.AnswerWith(r));
    } else {
      tproto::RespRemoveAllianceMember r;
      r.status = status;
      ASSERT_TRUE(s.rpc.AnswerWith(r));
    }
    EXPECT_EQ(p.lastResultText(), c.text);
    // The outcome is told twice: kept as the popup's last result and shown in a message on top of
    // it.
    EXPECT_EQ(ConfirmationTitle(), "Alliance");
    EXPECT_EQ(p.player()->coreInfo->allianceRole, c.roleAfter);
    EXPECT_EQ(p.player()->playerAlliance.get() != nullptr, c.stillInAlliance);
    // An Owner may kick anyone still in the alliance.
    EXPECT_EQ(p.btnKickFromAlliance->Interactable(), c.stillInAlliance);
    // With the alliance gone the role label is emptied and the whole button group disappears, as
    // for a player who never had one.
    if (!c.stillInAlliance) {
      EXPECT_EQ(p.clanRoleText->Text(), "");
      EXPECT_FALSE(p.allianceButtonRoot->ActiveSelf());
    }
  }
}

// ---------------------------------------------------------------- rename

class RenameTest : public ProfilePopupTest {
 protected:
  // The rename popup can be found in the chain right after the click, without stepping frames. A
  // missing popup throws, for the same reason as in Popup.
  ChangePlayerNamePopup& OpenRename() {
    PlayerProfilePopup& p = OpenOwn();
    s.Click(p.changePlayerNameButton->Object());
    auto* rename = Innermost<ChangePlayerNamePopup>();
    if (rename == nullptr) throw std::logic_error("no rename popup");
    return *rename;
  }
};

TEST_F(RenameTest, AnEmptyNameIsRefusedAndNothingIsSent) {
  ChangePlayerNamePopup& rename = OpenRename();
  EXPECT_EQ(rename.playerNameInput->Text(), "Ada");
  EXPECT_EQ(rename.playerNameInput->CharacterLimit(), 16);
  // The field starts with the current name. Clearing it and pressing OK must be stopped on the
  // client: a message appears, the field goes back to "Ada" and no command is recorded.
  rename.playerNameInput->SetText("");
  s.Click(rename.okButton->Object());
  EXPECT_EQ(ConfirmationTitle(), "Invalid name");
  EXPECT_EQ(rename.playerNameInput->Text(), "Ada");
  EXPECT_EQ(s.rpc.commands.size(), 0u);
}

TEST_F(RenameTest, ARefusedNameKeepsTheOldOneAndOKWorksAgain) {
  ChangePlayerNamePopup& rename = OpenRename();
  rename.playerNameInput->SetText("Zed");
  s.Click(rename.okButton->Object());
  auto* sent = Sent<ChangePlayerNameCommand>(0);
  ASSERT_NE(sent, nullptr);
  // The request carries the old name beside the new one.
  EXPECT_EQ(sent->request.currentPlayerName, "Ada");
  EXPECT_EQ(sent->request.newPlayerName, "Zed");
  // OK stays locked while the request is pending, so the same rename cannot be sent twice. A
  // refusal has to unlock it, or the player would be stuck with a dead button.
  EXPECT_FALSE(rename.okButton->Interactable());
  tproto::RespChangePlayerName refused;
  refused.status = tproto::ChangePlayerNameRespStatus::InvalidName;
  ASSERT_TRUE(s.rpc.AnswerWith(refused));
  EXPECT_EQ(ConfirmationTitle(), "Name not changed");
  EXPECT_TRUE(rename.okButton->Interactable());
  EXPECT_EQ(s.Me().profile->playerName, "Ada");
}

TEST_F(RenameTest, ALostRequestLetsThePlayerTryAgain) {
  ChangePlayerNamePopup& rename = OpenRename();
  rename.playerNameInput->SetText("Zed");
  s.Click(rename.okButton->Object());
  // The request fails without a reply. The player sees the same message as for a refused name, and
  // OK must be unlocked on this path too.
  ASSERT_TRUE(s.rpc.Fail());
  EXPECT_EQ(ConfirmationTitle(), "Name not changed");
  EXPECT_TRUE(rename.okButton->Interactable());
  EXPECT_EQ(s.Me().profile->playerName, "Ada");
}

TEST_F(RenameTest, TheAcceptedNameIsTheOneSentWhateverTheFieldHoldsLater) {
  ChangePlayerNamePopup& rename = OpenRename();
  rename.playerNameInput->SetText("Zed");
  s.Click(rename.okButton->Object());
  // The player goes on typing while the request is under way.
  rename.playerNameInput->SetText("Zedd and more");
  tproto::RespChangePlayerName ok;
  ok.newSeqId = "7";
  ASSERT_TRUE(s.rpc.AnswerWith(ok));
  EXPECT_EQ(s.Me().profile->playerName, "Zed");
  // The reply's sequence id is stored with the name.
  EXPECT_EQ(s.Me().additionalInfo->nameSeqId, "7");
  // 60 frames, enough for the rename popup to close.
  s.Seconds(1);
  // The rename popup is gone and the card shows the new name.
  EXPECT_EQ(Innermost<ChangePlayerNamePopup>(), nullptr);
  EXPECT_EQ(Popup().playerDisplay->nameText->text(), "Zed");
}

// ---------------------------------------------------------------- picture

// The profile pictures' sheet as a list of sprite names.
class PictureSheet final : public ISpriteLoader {
 public:
  std::vector<ui::SpriteRef> LoadAll(const std::string& path) override {
    std::vector<ui::SpriteRef> out;
    // Other paths give an empty list. The first two names match the sprite names the fixture gives
    // its icons, so the ids "fox" and "owl" resolve to sprites of this sheet.
    if (path != kSheet) return out;
    for (const char* name : {"player_fox", "player_owl", "emptyPlayer"}) out.push_back(ui::MakeSprite(name, {8, 8}, path));
    return out;
  }
  // Sprites asked for one by one come back null, so a picture seen in the test can come only from
  // the sheet.
  ui::SpriteRef Load(const std::string&) override { return nullptr; }
  void Release(const ui::SpriteRef&) override {}
  static constexpr const char* kSheet = "AllianceAndPlayerIcons";
};

TEST_F(ProfilePopupTest, ClosingThePictureChoiceAppliesTheDefaultForAnUnsetPicture) {
  struct Case {
    const char* current;
    bool foxUnlocked;
    const char* after;
    bool audited;
  };
  // Both "default" and an empty id count as unset. Closing then writes "fox", the config's initial
  // picture, provided the player has it unlocked. If it is locked the old value stays, and a
  // picture already set to "fox" causes no audit because nothing changes.
  const Case cases[] = {
      {"default", true, "fox", true},
      {"", true, "fox", true},
      {"default", false, "default", false},
      {"fox", true, "fox", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.current + "' fox unlocked " + (c.foxUnlocked ? "yes" : "no"));
    // Emptied on each pass, so the count after closing belongs to this case alone.
    s.rpc.audits.clear();
    s.Me().profile->playerProfileIconId = c.current;
    auto& unlocked = s.Me().additionalCollectibles.GetOrCreate().unlockedIconIds;
    unlocked = c.foxUnlocked ? std::vector<std::string>{"fox"} : std::vector<std::string>{};
    PlayerProfilePopup& p = OpenOwn();
    s.Click(p.btnProfileImageSelection->Object());
    s.Open();
    auto* picture = Innermost<ProfileImageSelectionPopup>();
    ASSERT_NE(picture, nullptr);
    // The default stands selected, locked or not.
    EXPECT_EQ(picture->selectedItemId(), "fox");
    picture->Close();
    // Read straight after Close with no frames stepped: the choice is applied during the closing
    // itself.
    EXPECT_EQ(s.Me().profile->playerProfileIconId, c.after);
    ASSERT_EQ(s.rpc.audits.size(), c.audited ? 1u : 0u);
    if (c.audited) {
      auto* audit = dynamic_cast<ChangePlayerIconAuditChange*>(s.rpc.audits.front().get());
      ASSERT_NE(audit, nullptr);
      // The audit holds the raw earlier value, "default" or empty, and not the picture it stood
      // for.
      EXPECT_EQ(audit->audit.currentIconId, c.current);
      EXPECT_EQ(audit->audit.newIconId, "fox");
    }
  }
}

TEST_F(ProfilePopupTest, ThePictureChosenShowsOnTheOpenProfilesCard) {
  PictureSheet loader;
  auto sheets = std::make_shared<SpritesheetPool>(loader);
  // Fills the pool from the sheet before anything asks it for a sprite.
  sheets->RefreshCache({PictureSheet::kSheet});
  GlobalContext& context = *s.scene.context;
  // Replaced before the profile opens, so that the card can draw its picture from this sheet.
  context.uiHelper = std::make_shared<UIHelper>(std::make_shared<SpritePool>(loader), sheets, context.templatePool);
  s.Me().profile->playerProfileIconId = "fox";
  // Both must be unlocked: "fox" is the picture shown first and "owl" the one to be chosen.
  s.Me().additionalCollectibles.GetOrCreate().unlockedIconIds = {"fox", "owl"};
  PlayerProfilePopup& p = OpenOwn();
  // Asks the card anew at each call, so the same lambda serves before and after the change. It
  // gives an empty string when no sprite is set.
  const auto shown = [&p]() -> std::string {
    const ui::SpriteRef& sprite = p.playerDisplay->playerProfileIcon->GetSprite();
    return sprite ? sprite->name : std::string();
  };
  ASSERT_EQ(shown(), "player_fox");
  s.Click(p.btnProfileImageSelection->Object());
  s.Open();
  auto* picture = Innermost<ProfileImageSelectionPopup>();
  ASSERT_NE(picture, nullptr);
  // The items are keyed by icon id, not by sprite name.
  SelectableScrollItem* owl = picture->Items().at("owl");
  ASSERT_NE(owl, nullptr);
  s.Click(owl->Object());
  ASSERT_EQ(picture->selectedItemId(), "owl");
  picture->Close();
  EXPECT_EQ(s.Me().profile->playerProfileIconId, "owl");
  // The profile popup below was open all the time; its card has to be refreshed when the choice
  // closes, not just the stored id.
  EXPECT_EQ(shown(), "player_owl");
}

TEST_F(ProfilePopupTest, ThePictureChoiceSaysWhereLockedPicturesComeFromWhileSomeAreLocked) {
  const trelk::gameconfig::GameConfig* config = s.scene.context->GetGameConfig();
  ASSERT_NE(config, nullptr);
  std::vector<std::string> every;
  // Collects the name of each icon in the config, so the second pass leaves none locked. In the
  // first pass "fox" alone is unlocked, and "owl" from the fixture is among the locked ones.
  for (const auto& [id, icon] : config->playerIcons) every.push_back(icon.name.value_or(""));
  for (const bool allUnlocked : {false, true}) {
    SCOPED_TRACE(allUnlocked ? "all unlocked" : "some locked");
    s.Me().additionalCollectibles.GetOrCreate().unlockedIconIds =
        allUnlocked ? every : std::vector<std::string>{"fox"};
    PlayerProfilePopup& p = OpenOwn();
    s.Click(p.btnProfileImageSelection->Object());
    s.Open();
    auto* picture = Innermost<ProfileImageSelectionPopup>();
    ASSERT_NE(picture, nullptr);
    ui::Label* hint = picture->lockedHintText.Get();
    ASSERT_NE(hint, nullptr);
    // The hint is hidden by its active state; its text stays the same in both passes.
    EXPECT_EQ(hint->Object().ActiveInHierarchy(), !allUnlocked);
    EXPECT_EQ(hint->Text(), "Locked pictures are found in chests.");
    picture->Close();
  }
}

// Guards against keeping a pointer to the profile while the picture popup is open. The popup has
// to reach the profile through the player again when it closes, or it would write into freed
// memory.
TEST_F(ProfilePopupTest, APictureChosenWhileAReplyReplacesTheProfileLandsOnTheNewOne) {
  s.Me().profile->playerProfileIconId = "default";
  s.Me().additionalCollectibles.GetOrCreate().unlockedIconIds = {"fox"};
  PlayerProfilePopup& p = OpenOwn();
  s.Click(p.btnProfileImageSelection->Object());
  s.Open();
  auto* picture = Innermost<ProfileImageSelectionPopup>();
  ASSERT_NE(picture, nullptr);
  // A reply's header carries the profile: the old part is freed.
  trelk::game::model::PlayerTO header;
  // Starts from a copy of the present profile, so the replacement differs in its name alone and
  // still has the unset picture.
  header.profile = s.Me().profile.get() != nullptr ? *s.Me().profile : trelk::game::model::PlayerProfileTO{};
  header.profile->playerName = "Renamed";
  s.Me().StoreHeaderParts(std::move(header));
  picture->Close();
  // Both changes must survive: the picture from the closing popup and the name from the reply. The
  // icon written to the old profile would leave "default" here.
  EXPECT_EQ(s.Me().profile->playerProfileIconId, "fox");
  EXPECT_EQ(s.Me().profile->playerName, "Renamed");
  ASSERT_EQ(s.rpc.audits.size(), 1u);
}

// ---------------------------------------------------------------- what is shown

TEST_F(ProfilePopupTest, AnotherPlayersXpBarCountsTowardsTheirOwnNextLevel) {
  PlayerTO bo = ProfileScene::Other("bo", AllianceRole::Member);
  // 500 XP at level 3. The bar's maximum must follow the level of the player shown, not that of
  // the local player, who is at level 1.
  bo.coreInfo->currencies.Set("PlayerXP", trelk::game::model::Currency("PlayerXP", 500));
  PlayerProfilePopup& p = OpenOther(bo, false);
  EXPECT_EQ(p.towerLevelText->Text(), "Lv. 3");
  UpgradeBar* bar = p.experienceBar->upgradeBar;
  if (bar == nullptr) GTEST_SKIP() << "the XP bar has no bar yet";
  // Level 4 asks 1800 XP; the local player's level 2 would ask 300.
  EXPECT_EQ(bar->maxValue(), 1800);
}

TEST_F(ProfilePopupTest, NamesTypedByPlayersShowAsTyped) {
  PlayerTO bo = ProfileScene::Other("bo", AllianceRole::Member);
  // Both names contain rich-text markup. If it were interpreted, the name would turn bold and the
  // tags would vanish from the plain text.
  bo.profile->playerName = "<b>Bo</b>";
  bo.playerAlliance->coreInfo->name = "<color=red>Reds</color>";
  PlayerProfilePopup& p = OpenOther(bo, false);
  for (const ui::Label* label : {p.playerDisplay->nameText->CurrentLabel(), p.allianceDisplay->allianceName->CurrentLabel()}) {
    ASSERT_NE(label, nullptr);
    // Checks the formatting itself; the plain text compared below could not show whether a run was
    // drawn bold.
    for (const ui::TextRun& run : label->Runs()) EXPECT_FALSE(run.bold);
  }
  EXPECT_EQ(p.playerDisplay->nameText->CurrentLabel()->PlainText(), "<b>Bo</b>");
  EXPECT_EQ(p.allianceDisplay->allianceName->CurrentLabel()->PlainText(), "<color=red>Reds</color>");
}

TEST_F(ProfilePopupTest, APlayerCardWithoutAProfileShowsTheEmptyPlayer) {
  PlayerElement& card = trelk::templates::cards::BuildPlayerElement(*s.scene.dialogs, {400, 80});
  // The card is built on its own here, outside a popup, so the test hands it the context before
  // Init.
  card.InitDependencies(*s.scene.context);
  PlayerTO bare;
  bare.playerId = "bare";
  // With no profile there is no name, level or score to show. The id is still taken over, the name
  // falls back to a placeholder and the two numbers stay empty instead of showing zeros.
  card.Init(bare);
  EXPECT_EQ(card.playerId, "bare");
  EXPECT_EQ(card.nameText->text(), "empty player");
  EXPECT_EQ(card.playerLevelText->Text(), "");
  EXPECT_EQ(card.biggestTrophyScoreText->Text(), "");
}

TEST_F(ProfilePopupTest, TheAllianceRowShowsItsAllianceOrNone) {
  AllianceSearchResultItem& row = trelk::templates::cards::BuildAllianceRow(*s.scene.dialogs, {400, 64});
  std::vector<std::string> clicked;
  // The numbers passed are 1234 trophies, 7 members and position 3. The 30 in "7/30" comes from
  // the member limit the fixture puts into the config.
  row.SetAllianceInfo(*s.scene.context, "a9", "Wolves", "", 1234, 7, 3, true, "", {},
                      [&clicked](const std::string& id) { clicked.push_back(id); });
  EXPECT_EQ(row.resultPositionText->Text(), "3");
  EXPECT_EQ(row.allianceMemberCount->Text(), "7/30");
  EXPECT_EQ(row.allianceTrophy->Text(), "1234");
  // No "Star_Red_Profile" among the content's alliance icons: no badge.
  EXPECT_FALSE(row.allianceIcon->Object().ActiveSelf());
  s.Click(row.Object());
  // A click anywhere on the row passes the id it was filled with to the callback.
  EXPECT_EQ(clicked, std::vector<std::string>{"a9"});

  // The same row is reused, so the count and trophies of "Wolves" must be wiped and not left
  // beside "No alliance".
  row.ShowEmpty(*s.scene.context->localisationRepository);
  EXPECT_EQ(row.allianceName->text(), "No alliance");
  EXPECT_EQ(row.allianceMemberCount->Text(), "");
  EXPECT_EQ(row.allianceTrophy->Text(), "");
}

}  // namespace
