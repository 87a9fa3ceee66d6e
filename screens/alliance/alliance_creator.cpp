/*
 * Runs a card that shows one alliance read only, as a form for a new one, or as a form for
 * changing the player's own. InitDependencies has to come first because it borrows the services;
 * Init then wires the widgets and picks the starting mode. The modes switch through SetEditable,
 * and UpdateButtons derives the join and leave buttons from the shown alliance, the player and
 * creationInProgress_. Typed values pass through a confirmation popup into a request, and success
 * reaches the owner through onCreatedOrModified_. Callbacks hold the card by weak reference, so a
 * late answer to a destroyed card does nothing.
 */
#include "screens/alliance/alliance_creator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/flows/flows_ui.h"
#include "net/social/alliance_service.h"
#include "net/social/social_screens.h"
#include "screens/home/home_pages.h"
#include "screens/social/social_screen_ui.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/number_animation.h"

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::AllianceRole;
using trelk::game::model::AllianceTO;
using trelk::game::model::PlayerTO;

namespace {

constexpr const char* kBadgePopupPath = "UI/IconSelectPopup";
constexpr const char* kBadgeSheet = "AllianceAndPlayerIcons";

// Like the helpers below, it accepts an empty reference and does nothing, so callers can pass a
// widget without checking that it is there.
void SetInteractable(const engine::WeakRef<ui::Button>& button, bool on) {
  if (ui::Button* b = button.Get()) b->SetInteractable(on);
}

void SetActive(engine::Component* c, bool on) {
  if (c != nullptr) c->Object().SetActive(on);
}

void SetActive(const engine::WeakRef<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

// Fades and input go together: a group at alpha 0 that still blocked raycasts would swallow taps
// meant for whatever lies beneath it.
void SetGroup(const engine::WeakRef<ui::CanvasGroup>& group, bool on) {
  ui::CanvasGroup* g = group.Get();
  if (g == nullptr) return;
  g->SetAlpha(on ? 1.0f : 0.0f);
  g->SetInteractable(on);
  g->SetBlocksRaycasts(on);
}

// Strips blanks at both ends and keeps inner ones: "  Red Fox " gives "Red Fox". The backward
// search stops at begin, so a text of blanks alone yields an empty string instead of crossed
// iterators.
std::string Trim(const std::string& text) {
  // The parameter is unsigned because std::isspace is undefined for negative values, which the
  // bytes of non-ASCII text can be where char is signed.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), blank);
  auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
  return std::string(begin, end);
}

// Counts UTF-8 code points rather than bytes by skipping continuation bytes, those of the form
// 10xxxxxx. "né" is three bytes, 6E C3 A9; A9 & C0 is 80, so it is skipped and the result is 2.
int32_t Characters(const std::string& text) {
  return static_cast<int32_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A typed character enters only when the input's font can draw it.
void FilterByFont(ui::InputField* input) {
  if (input == nullptr) return;
  // The handler is stored in the input itself, so it refers back to it weakly.
  engine::WeakRef<ui::InputField> field(input);
  input->onValidateInput = [field](const std::string&, int32_t, char32_t c) -> char32_t {
    ui::InputField* f = field.Get();
    ui::Label* label = f != nullptr ? f->TextComponent() : nullptr;
    // Returning 0 drops the character. With no text component there is no font to ask, and the
    // character is let through.
    return label == nullptr || label->FontHasCharacter(c) ? c : 0;
  };
}

}  // namespace

// The join and leave flows' screen side: a success lets the card choose its
// mode again, a refusal is told.
class AllianceCreator::JoinLeaveUi final : public SocialScreenUi {
 public:
  JoinLeaveUi(AllianceCreator& card, bool join) : card_(&card), join_(join) {}
  // The alliance passed in is ignored; the card's own handlers read what they need from the player
  // and currentAlliance_.
  void ShowAlliance(const AllianceTO*) override { Done(true); }
  // A refused join is told in words; a refused leave by its status's name.
  void ShowNotice(const std::string& text) override {
    if (AllianceCreator* c = card_.Get()) c->ShowMessage(join_ ? c->Translate(text) : text);
    Done(false);
  }
  // The button's name is ignored too: join_ already tells which of the card's two buttons this
  // flow drives.
  void SetAllianceButtonEnabled(const std::string&, bool enabled) override {
    if (AllianceCreator* c = card_.Get()) SetInteractable(join_ ? c->joinButton : c->leaveButton, enabled);
  }

 private:
  void Done(bool ok) {
    AllianceCreator* c = card_.Get();
    if (c == nullptr) return;
    if (join_) {
      c->OnJoinAllianceResponded(ok);
    } else {
      c->OnLeaveAllianceResponded(ok);
    }
  }
  engine::WeakRef<AllianceCreator> card_;
  bool join_;
};

AllianceCreator::AllianceCreator() = default;

AllianceCreator::~AllianceCreator() {
  // The screens were built on joinUi_ and leaveUi_, so they are let go first, whatever order the
  // members are declared in.
  joinScreen_.reset();
  leaveScreen_.reset();
}

// Stores plain pointers into the context without owning them, so the context must outlive the
// card. Several may be null, which is why later methods check them before use.
void AllianceCreator::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  rootUI = context.GetRootUI();
  localisationRepository = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
  allianceService = context.allianceService.get();
  if (CurrencyDisplay* cost = allianceCostCurrencyDisplay.Get()) cost->InitDependencies(context);
  // The icon is put into its holder once and hidden; afterwards GetAndShowAlliance and
  // OnAllianceFetched just switch the holder on and off.
  if (engine::GameObject* holder = loadingIconParent.Get()) {
    if (uiHelper != nullptr) loadingIcon_ = uiHelper->ShowLoadingIcon(*holder);
    holder->SetActive(false);
  }
  // Joining and leaving get a screen each, so that an answer arrives already marked as one or the
  // other. Without flow services both screens stay null and the join and leave handlers send
  // nothing.
  if (FlowServices* flows = context.GetFlowServices()) {
    SocialLogicHandler social(flows->client, flows->rpc);
    joinUi_ = std::make_unique<JoinLeaveUi>(*this, true);
    leaveUi_ = std::make_unique<JoinLeaveUi>(*this, false);
    joinScreen_ = AllianceScreen::Create(social, *joinUi_);
    leaveScreen_ = AllianceScreen::Create(social, *leaveUi_);
  }
}

void AllianceCreator::OnDestroy() {
  joinScreen_.reset();
  leaveScreen_.reset();
}

// Falls back to the key itself when there is no repository, so a label shows something instead of
// staying blank.
std::string AllianceCreator::Translate(const std::string& key) const {
  return localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : key;
}

// Looked up afresh on each call rather than cached, so the card follows the local player's current
// data. Null means no player is loaded, and callers have to handle it.
PlayerTO* AllianceCreator::Player() const { return localPlayer != nullptr ? localPlayer->player.get() : nullptr; }

// Gives 0 when any part of the config is absent, so a displayed price of 0 can also mean that the
// config was not there.
int32_t AllianceCreator::CreationCost() const {
  const auto* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  return config != nullptr && config->root && config->root->allianceConfig
             ? config->root->allianceConfig->premiumCostOfCreatingAlliance
             : 0;
}

// The typing limits are read before a mode is chosen at the end, because SetEditable applies them
// to the inputs at that point.
void AllianceCreator::Init(std::function<void()> onCreatedOrModified, OnInfo onInfo) {
  onCreatedOrModified_ = std::move(onCreatedOrModified);
  onInfo_ = std::move(onInfo);
  const auto* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const auto* root = config != nullptr && config->root ? &*config->root : nullptr;
  const auto* alliances = root != nullptr && root->allianceConfig ? &*root->allianceConfig : nullptr;
  if (ui::InputField* name = nameInputField.Get()) {
    if (localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&name->Object(), "NamePlaceholder_AllianceCreate", *localisationRepository);
    }
    if (root != nullptr) nameLimit_ = root->maxNameSize;
    FilterByFont(name);
  }
  if (ui::InputField* description = descriptionInputField.Get()) {
    if (localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&description->Object(), "DescPlaceholder_AllianceCreate", *localisationRepository);
    }
    if (alliances != nullptr) descriptionLimit_ = alliances->maxAllianceDescriptionLength;
    FilterByFont(description);
  }
  engine::WeakRef<AllianceCreator> self(this);
  // Wraps a member function as a click handler that first checks whether the card still exists.
  auto on = [self](void (AllianceCreator::*f)()) {
    return [self, f] {
      if (AllianceCreator* c = self.Get()) (c->*f)();
    };
  };
  if (ui::Button* b = btnBrowseBadge.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(on(&AllianceCreator::OnBrowseBadge));
  }
  if (ui::Label* l = requiredTrophyLabel.Get()) l->SetText(Translate("RequiredTrophy_AllianceCreate"));
  if (CurrencyDisplay* cost = allianceCostCurrencyDisplay.Get()) {
    cost->ShowCurrency(SocialLogicHandler::kAllianceCostCurrency, CreationCost());
  }
  if (ui::InputField* trophies = requiredTrophyInput.Get()) {
    trophies->SetTextWithoutNotify("0");
    trophies->onValueChanged.AddListener([self](const std::string& text) {
      if (AllianceCreator* c = self.Get()) c->ValidateRequiredTrophyTextInput(text);
    });
  }
  // Create starts disabled; Update switches it on once the name holds something other than blanks.
  SetInteractable(btnCreate, false);
  if (ui::Button* b = btnAllianceInfo.Get()) {
    b->onClick.RemoveAllListeners();
    // The id is read at the time of the click, so one listener serves whichever alliance the card
    // shows by then.
    b->onClick.AddListener([self] {
      AllianceCreator* c = self.Get();
      if (c != nullptr && c->currentAlliance_ && c->onInfo_) c->onInfo_(c->currentAlliance_->id.value_or(""));
    });
  }
  if (localisationRepository != nullptr) {
    if (ui::Button* b = joinButton.Get()) UIHelper::SetControlLabel(&b->Object(), "Join_AllianceMembers", *localisationRepository);
    if (ui::Button* b = leaveButton.Get()) {
      UIHelper::SetControlLabel(&b->Object(), "Leave_AllianceMembers", *localisationRepository);
    }
  }
  if (ui::Button* b = joinButton.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(on(&AllianceCreator::OnJoinAlliance));
  }
  if (ui::Button* b = leaveButton.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(on(&AllianceCreator::OnLeaveAlliance));
  }
  // Clears the card before the mode is chosen, so neither branch inherits text, badge or trophies
  // from earlier use.
  ShowEmpty();
  const PlayerTO* player = Player();
  if (player != nullptr && allianceService != nullptr && allianceService->IsPlayerInAnyAlliance(*player)) {
    ShowLocalPlayerAlliance();
  } else {
    CreateAllianceMode();
  }
}

// Switches the whole card between showing and typing; the join/leave area and the edit area are
// opposites, so one of them is visible at a time. The inputs' texts must be in place before a call
// with true, since the limits are measured against them.
void AllianceCreator::SetEditable(bool editable) {
  editMode_ = editable;
  SetInteractable(btnBrowseBadge, editable);
  const std::pair<const engine::WeakRef<ui::InputField>*, int32_t> texts[] = {{&nameInputField, nameLimit_},
                                                                            {&descriptionInputField, descriptionLimit_}};
  for (const auto& [field, limit] : texts) {
    // With a limit of 20, a stored text of 26 characters gets a limit of 26, while one of 12 gets
    // 20. Counting characters instead of bytes keeps accented or non-Latin text from raising the
    // limit. When the card is read only or no limit is configured, 0 is passed.
    if (ui::InputField* f = field->Get()) {
      // An edited alliance keeps a text longer than may be typed; it can only shrink.
      f->SetCharacterLimit(editable && limit > 0 ? std::max(limit, Characters(f->Text())) : 0);
      f->SetInteractable(editable);
      f->SetReadOnly(!editable);
      if (ui::Graphic* frame = f->TargetGraphic()) frame->SetEnabled(editable);
    }
  }
  if (ui::InputField* f = requiredTrophyInput.Get()) {
    f->SetInteractable(editable);
    f->SetReadOnly(!editable);
    if (ui::Graphic* frame = f->TargetGraphic()) frame->SetEnabled(editable);
  }
  SetActive(btnAllianceInfo.Get(), !editable);
  SetActive(currentTrophyObject, !editable);
  for (const auto& image : editModeImages) {
    if (ui::Image* i = image.Get()) i->SetEnabled(editable);
  }
  SetGroup(joinLeaveButtonArea, !editable);
  SetGroup(editModeButtonArea, editable);
  UpdateButtons();
}

// Works out join and leave from scratch out of the player, currentAlliance_, canJoinAlliance_ and
// creationInProgress_. Call it after changing one of these, or the buttons keep their former
// state.
void AllianceCreator::UpdateButtons() {
  ui::Button* join = joinButton.Get();
  ui::Button* leave = leaveButton.Get();
  PlayerTO* player = Player();
  if (player == nullptr || !player->coreInfo || !currentAlliance_ || allianceService == nullptr) {
    SetActive(join, false);
    SetActive(leave, false);
    return;
  }
  if (allianceService->IsPlayerInAnyAlliance(*player)) {
    SetActive(join, false);
    // Leave appears just on the player's own alliance; a member looking at another alliance sees
    // neither button.
    const bool own = currentAlliance_->id == player->playerAlliance->id;
    SetActive(leave, own);
    const auto* members = player->playerAlliance->membersInfo.get();
    // An owner may leave when no one else remains: with 3 members the button is disabled, with 1
    // it is enabled. A missing member list counts as not being last. Other roles are not held back
    // by the count.
    const bool lastMember = members != nullptr && members->members.size() == 1;
    if (leave != nullptr) {
      leave->SetInteractable(!creationInProgress_ &&
                             (player->coreInfo->allianceRole != AllianceRole::Owner || lastMember));
    }
    return;
  }
  SetActive(join, canJoinAlliance_);
  const auto* core = currentAlliance_->coreInfo.get();
  // Meeting the requirement exactly is enough: with 500 required, a score of 500 passes and 499
  // does not. An alliance without core info requires 0, while a player without a profile fails
  // even that. Join then stays visible but disabled.
  const bool enough = player->profile && player->profile->totalTrophyScore >= (core != nullptr ? core->requiredTrophies : 0);
  if (join != nullptr) join->SetInteractable(!creationInProgress_ && enough);
  SetActive(leave, false);
}

// Ending an operation recomputes the buttons instead of simply enabling them, since the player's
// membership may have changed meanwhile. The create button is not touched here because Update
// reads the flag itself.
void AllianceCreator::setCreationInProgress(bool on) {
  creationInProgress_ = on;
  if (on) {
    SetInteractable(joinButton, false);
    SetInteractable(leaveButton, false);
  } else {
    UpdateButtons();
  }
}

void AllianceCreator::Update() {
  if (ui::Button* create = btnCreate.Get()) {
    const ui::InputField* name = nameInputField.Get();
    // Trimming matters here: the single space that ShowEmpty puts into the name counts as no name,
    // so the button stays disabled.
    create->SetInteractable(!creationInProgress_ && name != nullptr && !Trim(name->Text()).empty());
  }
}

// The order counts. SetEditable(false) turns the trophy object and info button on, so they are
// hidden after it; it also refreshes join and leave while the old alliance is still set, so
// UpdateButtons has to run again at the end.
void AllianceCreator::ShowEmpty() {
  SetEditable(false);
  SetActive(currentTrophyObject, false);
  SetActive(btnAllianceInfo.Get(), false);
  currentAlliance_.reset();
  // A single space rather than nothing: an input draws its placeholder prompt while it holds no
  // text, and a read-only card should not invite typing.
  if (ui::InputField* f = nameInputField.Get()) f->SetTextWithoutNotify(" ");
  if (ui::InputField* f = descriptionInputField.Get()) f->SetTextWithoutNotify(" ");
  OnSelectedBadge("");
  if (ui::InputField* f = requiredTrophyInput.Get()) f->SetTextWithoutNotify("0");
  numRequiredTrophies_ = 0;
  if (ui::Label* l = currentTrophyText.Get()) l->SetText("");
  UpdateButtons();
}

// The next SetEditable(false) shows the button again, so call this after the alliance has been
// shown, not before.
void AllianceCreator::HideInfoButton() { SetActive(btnAllianceInfo.Get(), false); }

void AllianceCreator::CreateAllianceMode() {
  // With no current alliance, the UpdateButtons call inside SetEditable hides both join and leave.
  currentAlliance_.reset();
  // Emptied first: the typing limits then hold whole.
  if (ui::InputField* f = nameInputField.Get()) f->SetTextWithoutNotify("");
  if (ui::InputField* f = descriptionInputField.Get()) f->SetTextWithoutNotify("");
  SetEditable(true);
  SetActive(createCostObject, true);
  OnSelectedBadge("");
  if (ui::InputField* f = requiredTrophyInput.Get()) f->SetTextWithoutNotify("0");
  numRequiredTrophies_ = 0;
  if (ui::Label* l = createBtnLabel.Get()) l->SetText(Translate("Create_AllianceCreate"));
  if (ui::Button* b = btnCreate.Get()) {
    // Creating and updating share this button. The old listener has to go first, or one click
    // would start both operations after a change of mode.
    b->onClick.RemoveAllListeners();
    engine::WeakRef<AllianceCreator> self(this);
    b->onClick.AddListener([self] {
      if (AllianceCreator* c = self.Get()) c->OnCreateClicked();
    });
  }
}

// Fills the card read only; a null alliance empties it instead. canJoin just permits the join
// button, and UpdateButtons still weighs membership and trophies.
void AllianceCreator::ShowAlliance(const AllianceTO* alliance, bool canJoin) {
  if (alliance == nullptr) {
    ShowEmpty();
    return;
  }
  // Stored before SetEditable, which already evaluates the buttons against currentAlliance_ and
  // canJoinAlliance_.
  currentAlliance_ = *alliance;
  canJoinAlliance_ = canJoin;
  SetEditable(false);
  const auto* core = alliance->coreInfo.get();
  // Typed by players: the inputs show it as typed, never as markup.
  if (ui::InputField* f = nameInputField.Get()) {
    f->SetTextWithoutNotify(core != nullptr ? core->name.value_or("") : "");
  }
  if (ui::InputField* f = descriptionInputField.Get()) {
    const std::string text = core != nullptr ? core->description.value_or("") : "";
    f->SetTextWithoutNotify(text.empty() ? " " : text);
  }
  OnSelectedBadge(core != nullptr ? core->badgeId.value_or("") : "");
  numRequiredTrophies_ = core != nullptr ? core->requiredTrophies : 0;
  // The input shows the trophies required to join, while the label below shows the alliance's own
  // total.
  if (ui::InputField* f = requiredTrophyInput.Get()) f->SetTextWithoutNotify(std::to_string(numRequiredTrophies_));
  if (ui::Label* l = currentTrophyText.Get()) l->SetText(std::to_string(core != nullptr ? core->totalTrophies : 0));
  UpdateButtons();
}

// Passes false for canJoin because this is the player's own alliance. Without a player or an
// alliance the card ends up empty.
void AllianceCreator::ShowLocalPlayerAlliance() {
  PlayerTO* player = Player();
  ShowAlliance(player != nullptr ? player->playerAlliance.get() : nullptr, false);
}

void AllianceCreator::EditAllianceMode() {
  PlayerTO* player = Player();
  // Loads the texts first, so that SetEditable(true) measures the real name and description when
  // it sets the limits. The other way round it would measure whatever the inputs held before.
  ShowAlliance(player != nullptr ? player->playerAlliance.get() : nullptr, true);
  SetEditable(true);
  SetActive(createCostObject, false);
  if (ui::Label* l = createBtnLabel.Get()) l->SetText(Translate("Update_AllianceCreate"));
  if (ui::Button* b = btnCreate.Get()) {
    b->onClick.RemoveAllListeners();
    engine::WeakRef<AllianceCreator> self(this);
    b->onClick.AddListener([self] {
      if (AllianceCreator* c = self.Get()) c->OnUpdateClicked();
    });
  }
}

// Empties the card at once so the previous alliance is not mistaken for the requested one while
// the reply is under way. Without flow services it stays empty and the callback is not run.
void AllianceCreator::GetAndShowAlliance(const std::string& allianceId, OnFetched callback) {
  ShowEmpty();
  FlowServices* flows = globalContext != nullptr ? globalContext->GetFlowServices() : nullptr;
  if (flows == nullptr) return;
  if (engine::GameObject* holder = loadingIconParent.Get()) holder->SetActive(true);
  // Counts open requests rather than keeping a flag. With two under way, the first reply lowers it
  // to 1 and the icon stays; the second lowers it to 0 and hides it.
  ++waiting_;
  engine::WeakRef<AllianceCreator> self(this);
  SocialLogicHandler(flows->client, flows->rpc)
      .GetAlliance(allianceId, true, [self, callback = std::move(callback)](const tproto::RespGetAlliance& reply) {
        if (AllianceCreator* c = self.Get()) c->OnAllianceFetched(reply.alliance ? &*reply.alliance : nullptr, callback);
      });
}

// The pointer leads into the reply, so the callback must copy what it wants to keep. It is null
// when the reply carried no alliance, in which case the card is emptied and the callback still
// runs.
void AllianceCreator::OnAllianceFetched(const AllianceTO* alliance, const OnFetched& callback) {
  ShowAlliance(alliance, true);
  if (waiting_ > 0) --waiting_;
  if (engine::GameObject* holder = loadingIconParent.Get()) holder->SetActive(waiting_ > 0);
  if (callback) callback(alliance);
}

void AllianceCreator::OnGoToShop() {
  AbstractMainDialog* home = rootUI != nullptr ? rootUI->GetMainDialog() : nullptr;
  if (home != nullptr) home->ToPanel(PanelType::Shop);
}

// ---------------------------------------------------------------- badge

void AllianceCreator::OnBrowseBadge() {
  if (rootUI == nullptr || globalContext == nullptr) return;
  engine::WeakRef<AllianceCreator> self(this);
  rootUI->ShowPopup<AllianceIconSelectionPopup>(kBadgePopupPath, [self](AllianceIconSelectionPopup* popup) {
    // The popup is delivered through a callback, so the card and config are looked up again here
    // instead of relying on the checks made before the request.
    AllianceCreator* c = self.Get();
    const auto* config = c != nullptr && c->globalContext != nullptr ? c->globalContext->GetGameConfig() : nullptr;
    if (popup == nullptr || config == nullptr) return;
    std::set<std::string> unlocked;
    const PlayerTO* player = c->Player();
    if (player != nullptr && player->additionalCollectibles) {
      unlocked.insert(player->additionalCollectibles->unlockedAllianceBadgeIconIds.begin(),
                      player->additionalCollectibles->unlockedAllianceBadgeIconIds.end());
    }
    // The chosen id comes back through OnSelectedBadge and changes just the card; it is sent when
    // a create or update is confirmed.
    popup->ShowIcons(c->badgeId_, kBadgeSheet, std::move(unlocked), config->allianceIcons,
                     [self](const std::string& id) {
                       if (AllianceCreator* card = self.Get()) card->OnSelectedBadge(id);
                     });
  });
}

void AllianceCreator::OnSelectedBadge(const std::string& badgeId) {
  // Kept before the icon is looked up, so the id still goes into the next request when no icon can
  // be drawn. An id the config does not know shows the empty icon but stays stored.
  badgeId_ = badgeId;
  if (uiHelper == nullptr) return;
  const auto* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::gameconfig::IconTemplate* icon =
      config != nullptr && !badgeId.empty() ? config->allianceIcons.Find(badgeId) : nullptr;
  if (icon == nullptr) {
    uiHelper->SetEmptyPlayerProfileIcon(badgeIcon.Get());
  } else {
    uiHelper->SetAllianceProfileIcon(icon, badgeIcon.Get());
  }
}

void AllianceCreator::ValidateRequiredTrophyTextInput(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number that fits: "12a" stops at the a, and 99999999999 overflows
  // int32_t. Such input is left in the field as typed, while numRequiredTrophies_ keeps its last
  // valid value, which is the one sent.
  if (text.empty() || ec != std::errc() || ptr != end) return;
  const auto* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const auto* alliances =
      config != nullptr && config->root && config->root->allianceConfig ? &*config->root->allianceConfig : nullptr;
  numRequiredTrophies_ = alliances != nullptr ? alliances->ClampRequiredTrophies(value) : std::max(value, 0);
  // Writes the accepted number back, so "007" becomes "7" when 7 is within the limits. It is set
  // without notifying because this method is itself the change listener and would otherwise be
  // triggered again.
  if (ui::InputField* f = requiredTrophyInput.Get()) f->SetTextWithoutNotify(std::to_string(numRequiredTrophies_));
}

// ---------------------------------------------------------------- create and update

std::string AllianceCreator::TrimmedName() const {
  const ui::InputField* name = nameInputField.Get();
  // A missing input counts as an empty name, which stops both the create and the update click.
  return name != nullptr ? Trim(name->Text()) : std::string();
}

void AllianceCreator::OnCreateClicked() {
  if (rootUI == nullptr || creationInProgress_ || TrimmedName().empty()) return;
  ConfirmationPurchasePopup* popup = rootUI->ShowPurchaseConfirmationPopup();
  if (popup == nullptr) return;
  // Read once, so that the message and the price handed to the popup agree.
  const int32_t cost = CreationCost();
  engine::WeakRef<AllianceCreator> self(this);
  popup->Init(Translate("ConfirmationTitle_AllianceCreate"),
              FormatIndexed(Translate("ConfirmationMessage_AllianceCreate"), {std::to_string(cost)}),
              SocialLogicHandler::kAllianceCostCurrency,
              [self] {
                if (AllianceCreator* c = self.Get()) c->OnCreateAllianceConfirmed();
              },
              [self] {
                if (AllianceCreator* c = self.Get()) c->OnCreateAllianceCancelled();
              },
              cost, true, {}, "");
}

// Gathers the values for both requests. The name arrives already trimmed, whereas the description
// goes out just as its input holds it. Both requests send the type Open, and a badge id is set
// when one has been chosen.
static SocialLogicHandler::AllianceFields Fields(const std::string& name, const ui::InputField* description,
                                          const std::string& badgeId, int32_t requiredTrophies) {
  SocialLogicHandler::AllianceFields fields;
  fields.name = name;
  fields.description = description != nullptr ? description->Text() : std::string();
  fields.allianceType = trelk::game::model::AllianceType::Open;
  if (!badgeId.empty()) fields.badgeId = badgeId;
  fields.requiredTrophies = requiredTrophies;
  return fields;
}

// Runs after the purchase popup is accepted. The fields are read now, not at the click, so the
// request carries what the card holds at this moment.
void AllianceCreator::OnCreateAllianceConfirmed() {
  FlowServices* flows = globalContext != nullptr ? globalContext->GetFlowServices() : nullptr;
  if (flows == nullptr || localPlayer == nullptr) return;
  setCreationInProgress(true);
  engine::WeakRef<AllianceCreator> self(this);
  const bool sent = SocialLogicHandler(flows->client, flows->rpc)
                        .CreateAlliance(Fields(TrimmedName(), descriptionInputField.Get(), badgeId_, numRequiredTrophies_),
                                        *localPlayer, [self](const tproto::RespCreateAlliance& reply) {
                                          if (AllianceCreator* c = self.Get()) c->OnCreatingResponded(reply);
                                        });
  // If nothing was sent, no reply will come to clear the flag, and the create button would stay
  // disabled.
  if (!sent) setCreationInProgress(false);
}

// Serves both popups. It matters most for an update, where the flag was already raised before the
// popup opened.
void AllianceCreator::OnCreateAllianceCancelled() { setCreationInProgress(false); }

// Expects a translation key and translates it here, unlike ShowMessage, which takes finished text.
void AllianceCreator::ShowNativeError(const std::string& messageKey) {
  NativePopupHelper::ShowNativeDialog(Translate("AllianceError_Title"), Translate(messageKey), Translate("OK_Default"));
}

// A refusal leaves the typed values in place, so the player can change them and try again.
void AllianceCreator::OnCreatingResponded(const tproto::RespCreateAlliance& reply) {
  // The rules made the alliance the player's on success.
  setCreationInProgress(false);
  if (reply.status != tproto::CreateAllianceStatus::Success) {
    ShowNativeError("CreateAllianceFailure_Message");
    return;
  }
  if (onCreatedOrModified_) onCreatedOrModified_();
  if (globalContext != nullptr && reply.alliance) {
    const auto* core = reply.alliance->coreInfo.get();
    globalContext->analyticsHelper.LogAllianceCreated(
        core != nullptr ? core->id.value_or("") : "",
        common::NameOf(core != nullptr ? core->allianceType : trelk::game::model::AllianceType::Open), CreationCost());
  }
}

void AllianceCreator::OnUpdateClicked() {
  if (rootUI == nullptr || creationInProgress_ || TrimmedName().empty()) return;
  // Raised before the popup opens, so the create button is disabled while the question stands.
  // Every way out must lower it again: here when there is no popup, in the cancel handler, or
  // after confirmation when services are missing or the reply arrives.
  setCreationInProgress(true);
  ConfirmationPopup* popup = rootUI->ShowConfirmationPopup();
  if (popup == nullptr) {
    setCreationInProgress(false);
    return;
  }
  engine::WeakRef<AllianceCreator> self(this);
  popup->Init(
      Translate("UpdateConfirmationTitle_AllianceCreate"), Translate("UpdateConfirmationMessage_AllianceCreate"),
      [self] {
        if (AllianceCreator* c = self.Get()) c->OnUpdateAllianceConfirmed();
      },
      [self] {
        if (AllianceCreator* c = self.Get()) c->OnCreateAllianceCancelled();
      });
}

void AllianceCreator::OnUpdateAllianceConfirmed() {
  FlowServices* flows = globalContext != nullptr ? globalContext->GetFlowServices() : nullptr;
  if (flows == nullptr || localPlayer == nullptr) {
    setCreationInProgress(false);
    return;
  }
  setCreationInProgress(true);
  engine::WeakRef<AllianceCreator> self(this);
  SocialLogicHandler(flows->client, flows->rpc)
      .UpdateAlliance(Fields(TrimmedName(), descriptionInputField.Get(), badgeId_, numRequiredTrophies_), *localPlayer,
                      [self](const tproto::RespUpdateAlliance& reply) {
                        if (AllianceCreator* c = self.Get()) c->OnUpdatingResponded(reply);
                      });
}

// The flag is lowered before the owner is told, so a refresh started from the callback already
// sees the card as idle. UpdateButtons runs once more at the end because that callback may have
// changed the player's data or the shown alliance.
void AllianceCreator::OnUpdatingResponded(const tproto::RespUpdateAlliance& reply) {
  setCreationInProgress(false);
  if (reply.status != tproto::UpdateAllianceStatus::Success) {
    ShowNativeError("UpdateAllianceFailure_Message");
  } else if (onCreatedOrModified_) {
    onCreatedOrModified_();
  }
  UpdateButtons();
}

// ---------------------------------------------------------------- join and leave

void AllianceCreator::OnJoinAlliance() {
  // Just starts the flow; its outcome returns through JoinLeaveUi to OnJoinAllianceResponded.
  if (!currentAlliance_ || joinScreen_ == nullptr) return;
  joinScreen_->Join(currentAlliance_->id.value_or(""));
}

void AllianceCreator::OnJoinAllianceResponded(bool joined) {
  if (joined) {
    const PlayerTO* player = Player();
    // Id and type are copied before onCreatedOrModified_ runs, since the owner may use it to
    // switch the card's mode, which replaces or clears currentAlliance_. On success the refresh is
    // left to that callback; a refusal just recomputes the buttons.
    const std::string allianceId = player != nullptr && player->coreInfo ? player->coreInfo->allianceId.value_or("") : "";
    const auto type = currentAlliance_ && currentAlliance_->coreInfo ? currentAlliance_->coreInfo->allianceType
                                                                     : trelk::game::model::AllianceType::Open;
    if (onCreatedOrModified_) onCreatedOrModified_();
    if (globalContext != nullptr) globalContext->analyticsHelper.LogJoinAlliance(allianceId, common::NameOf(type));
    return;
  }
  UpdateButtons();
}

void AllianceCreator::OnLeaveAlliance() {
  // Disabled straight away so that a second tap cannot send another request; the response handler
  // recomputes the state.
  SetInteractable(leaveButton, false);
  if (!currentAlliance_ || leaveScreen_ == nullptr) return;
  leaveScreen_->Leave(currentAlliance_->id.value_or(""));
}

// The buttons are recomputed on either outcome: after a refusal this makes leave usable again if
// the role and member count allow it.
void AllianceCreator::OnLeaveAllianceResponded(bool left) {
  if (left && onCreatedOrModified_) onCreatedOrModified_();
  UpdateButtons();
}

// Shows the text as given, under an empty title, so callers translate it beforehand where that is
// needed.
void AllianceCreator::ShowMessage(const std::string& text) {
  if (rootUI == nullptr) return;
  if (ConfirmationPopup* popup = rootUI->ShowConfirmationPopup()) popup->InitOKMessage("", text, {});
}

// ---------------------------------------------------------------- badge picker

std::string AllianceIconSelectionPopup::GetTitle() const { return Translate("Title_AllianceSelectionPopup"); }
