/*
 * Shows a player's profile, the local one or another's, and lets the local player manage a fellow
 * alliance member or change the own name and picture. InitDependencies empties the widgets and
 * shows the loading icon; Init then takes a player directly, or an id whose details it requests
 * first, and draws everything from that data. The local player is read live, while anyone else is
 * kept as a copy that belongs to the popup. Alliance commands go out with the buttons disabled,
 * and a successful reply is written into the shown data before it is drawn again. The name and
 * picture popups change the local player's data, and their close actions redraw the card.
 */
#include "screens/profile/profile_popup.h"

#include <memory>
#include <set>
#include <utility>

#include "gameconfig/game_config.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "player/audits.h"
#include "screens/cards/alliance_row.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/stat_widgets.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/sprite_pools.h"

namespace {

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::AllianceRole;
using trelk::game::model::PlayerTO;
using trelk::game::model::ResultType;
using trelk::gameconfig::CurrencyType;

// InitDependencies loads this sheet and Init takes the league badge from it, so both have to use
// the same name.
constexpr const char* kLeagueSheet = "League";
constexpr const char* kIconSheet = "AllianceAndPlayerIcons";

// This and SetActive accept null, so a template may leave out a widget without a check at each
// call.
void SetInteractable(ui::Button* button, bool on) {
  if (button != nullptr) button->SetInteractable(on);
}

void SetActive(engine::GameObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

// The result is the key for the translated role, and the text itself when there is no
// localisation. A value outside the three roles reads as "Member".
const char* RoleName(AllianceRole role) {
  switch (role) {
    case AllianceRole::Lord:
      return "Lord";
    case AllianceRole::Owner:
      return "Owner";
    case AllianceRole::Member:
      break;
  }
  return "Member";
}

// Replaces the listeners instead of adding one. Init runs again after each refresh and each
// successful reply, and with stacked handlers one click would send its command several times.
template <class Button, class Handler>
void Bind(Button* button, Handler handler) {
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(handler));
}

}  // namespace

// ---------------------------------------------------------------- PlayerProfilePopup

std::string PlayerProfilePopup::T(const char* key) const {
  // Without a localisation the key itself is shown, so a missing service can be seen on screen and
  // doesn't crash.
  return localisation != nullptr ? localisation->GetTranslation(key) : std::string(key);
}

// Has to run before either Init: these borrowed pointers decide who counts as the local player and
// whether details can be requested. It also clears what an earlier player may have left in the
// widgets.
void PlayerProfilePopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localisation = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
  rootUI = context.GetRootUI();
  gameRpcService = context.GetGameRpcService();
  localPlayer = context.GetLocalPlayerOrNull();
  // The league badges and champion trophies: the login caches their sheet,
  // a battle may have let it go.
  if (context.spritesheetPool != nullptr) context.spritesheetPool->LoadSpritesheet(kLeagueSheet);

  if (playerDisplay != nullptr) {
    playerDisplay->InitDependencies(context);
    playerDisplay->ShowEmpty();
  }
  if (experienceBar != nullptr) experienceBar->InitDependencies(context);
  if (allianceDisplay != nullptr && localisation != nullptr) allianceDisplay->ShowEmpty(*localisation);
  if (clanRoleText != nullptr) clanRoleText->SetText("");
  SetLoading(true);

  if (localisation != nullptr) {
    const std::pair<ui::Button*, const char*> labels[] = {
        {btnPromoteInAlliance, "PromoteInAlliance_PlayerProfile"},
        {btnDemoteInAlliance, "DemoteInAlliance_PlayerProfile"},
        {btnKickFromAlliance, "KickFromAlliance_PlayerProfile"}};
    // The buttons may sit under a hidden root: their labels are found
    // hidden or not.
    for (const auto& [button, key] : labels) {
      ui::Label* label = button != nullptr ? button->Object().GetComponentInChildren<ui::Label>(true) : nullptr;
      if (label != nullptr) label->SetText(localisation->GetTranslation(key));
    }
  }
  const std::pair<ui::Label*, const char*> texts[] = {
      {titleLabel, "Title_PlayerProfile"},
      {unlockedHeroesLabel, "UnlockedHeroes_PlayerProfile"},
      {trophiesHeading, "NumTrophiesHeading_PlayerProfile"},
      {currentLeagueHeading, "CurrentLeagueHeading_PlayerProfile"},
      {resultsHeading, "ResultsHeading_PlayerProfile"},
      {numWinsLabel, "NumWins_PlayerProfile"},
      {numDrawsLabel, "NumDraws_PlayerProfile"},
      {numLossesLabel, "NumLosses_PlayerProfile"},
      {minionLevelLabel, "MinionLevel_PlayerProfile"},
      {towerLevelLabel, "TowerLevel_PlayerProfile"},
      {experienceLabel, "Experience_PlayerProfile"}};
  for (const auto& [label, key] : texts) {
    if (label != nullptr) label->SetText(T(key));
  }

  specialIconTotals.clear();
  for (const LeaderbordChampionTotalDisplay& pair : leaderboardIconArray) {
    // When two entries share an icon type, the later one takes the place of the earlier, and only
    // its label receives a count.
    specialIconTotals[pair.iconType] = pair;
    // Init writes only the counts the player has, so the zero set here is what stays for the rest.
    if (pair.numberText != nullptr) pair.numberText->SetText("0");
  }
  for (ui::Label* number : {numWinsText, numDrawsText, numLossesText, numWinMVPsText, numLossMVPsText}) {
    if (number != nullptr) number->SetText("0");
  }
  // Stays hidden until Init has found a league with an icon, so no stale or blank badge shows.
  if (leagueIconImage != nullptr) leagueIconImage->Object().SetActive(false);
}

// The icon is created at the first use and then only switched on and off. If its object has been
// destroyed, the weak reference is empty and the next call makes a new one.
void PlayerProfilePopup::SetLoading(bool on) {
  if (!on) {
    if (engine::GameObject* icon = loadingIcon_.Get()) icon->SetActive(false);
    return;
  }
  if (engine::GameObject* icon = loadingIcon_.Get()) {
    icon->SetActive(true);
  } else if (loadingIconParent != nullptr && uiHelper != nullptr) {
    loadingIcon_ = uiHelper->ShowLoadingIcon(loadingIconParent->Object());
  }
}

// One place decides where the data comes from: the local player's live object or the popup's own
// copy. It gives null as long as the chosen source is empty, and callers have to check for that.
const PlayerTO* PlayerProfilePopup::player() const {
  if (showsLocal_) return localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  return shownCopy_ ? &*shownCopy_ : nullptr;
}

// The cast is valid because both sources behind player() are objects that aren't const themselves.
// Writing through it changes either the live local player or the popup's copy.
PlayerTO* PlayerProfilePopup::Shown() { return const_cast<PlayerTO*>(player()); }

trelk::game::model::PlayerCoreTO* PlayerProfilePopup::LocalCore() const {
  PlayerTO* local = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  return local != nullptr ? local->coreInfo.get() : nullptr;
}

// Empty when nobody is shown or the player has no id.
std::string PlayerProfilePopup::ShownId() const {
  const PlayerTO* shown = player();
  return shown != nullptr ? shown->playerId.value_or("") : "";
}

// Compares ids and not addresses, so the local player's details fetched from the server count as
// the own profile too, although they are held as a copy.
bool PlayerProfilePopup::isLocalPlayer() const {
  const PlayerTO* shown = player();
  const PlayerTO* local = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  return shown != nullptr && local != nullptr && shown->playerId == local->playerId;
}

// Switches off the controls that depend on whose profile it is, then asks for the details. The
// data arrives later through the other Init, which ends the loading state. The reply holds the
// popup weakly, as it may be closed by then.
void PlayerProfilePopup::Init(const std::string& playerId) {
  SetInteractable(btnProfileImageSelection, false);
  SetInteractable(changePlayerNameButton, false);
  DisableAllButtons();
  SetLoading(true);
  SetActive(allianceButtonRoot, false);
  for (engine::GameObject* o : noAllianceObjects) SetActive(o, true);
  if (gameRpcService == nullptr) return;
  auto command = std::make_shared<GetPlayerDetailsCommand>(playerId);
  engine::WeakRef<PlayerProfilePopup> self(this);
  command->OnResponded = [self](const tproto::RespGetPlayerDetails& reply) {
    PlayerProfilePopup* popup = self.Get();
    // Only the first entry of the reply is used; an empty list draws nothing.
    if (popup == nullptr || reply.playerDetails.empty()) return;
    popup->Init(reply.playerDetails.front());
  };
  gameRpcService->ExecuteCmd(command, false);
}

void PlayerProfilePopup::Init(const PlayerTO& shown) {
  const PlayerTO* local = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  // Compared by address on purpose: only the live object itself is shown live. Dropping the copy
  // here keeps the rule that a popup showing the local player holds no second set of data.
  if (&shown == local) {
    showsLocal_ = true;
    shownCopy_.reset();
  } else if (!shownCopy_ || &shown != &*shownCopy_) {
    showsLocal_ = false;
    shownCopy_ = shown;
  }
  // Not null here: each way through the branches above leaves a source behind. From now on the
  // data is read from it and no longer from the argument.
  const PlayerTO& p = *player();
  const bool own = isLocalPlayer();
  SetInteractable(btnProfileImageSelection, own);
  SetInteractable(changePlayerNameButton, own);
  SetLoading(false);

  UpdatePlayerInformation();

  // The current league, else the one of the trophies.
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::game::model::PlayerProfileTO* profile = p.profile.get();
  if (config != nullptr && profile != nullptr && leagueIconImage != nullptr) {
    const trelk::gameconfig::LeagueTemplate* league =
        profile->currentLeague.has_value() ? config->GetLeagueById(*profile->currentLeague) : nullptr;
    // Also reached when the player's league id isn't in the configuration, so the badge then
    // follows the trophies.
    if (league == nullptr) league = config->GetLeagueForTrophyNumber(profile->totalTrophyScore);
    if (league != nullptr && !league->icon.value_or("").empty() && uiHelper != nullptr) {
      uiHelper->SetSpriteImage(kLeagueSheet, *league->icon, leagueIconImage);
      leagueIconImage->Object().SetActive(true);
    }
  }

  engine::WeakRef<PlayerProfilePopup> self(this);
  // Makes a click handler from a member function. The buttons hold only a weak reference to the
  // popup, so a late click finds nothing to call.
  const auto on = [self](void (PlayerProfilePopup::*handler)()) {
    return [self, handler] {
      if (PlayerProfilePopup* popup = self.Get()) (popup->*handler)();
    };
  };
  Bind(btnProfileImageSelection, on(&PlayerProfilePopup::OnProfileImageSelectionClicked));
  Bind(btnPromoteInAlliance, on(&PlayerProfilePopup::OnPromoteClicked));
  Bind(btnDemoteInAlliance, on(&PlayerProfilePopup::OnDemoteClicked));
  Bind(btnKickFromAlliance, on(&PlayerProfilePopup::OnRemoveMemberClicked));
  Bind(changePlayerNameButton, on(&PlayerProfilePopup::OnChangePlayerNameClicked));

  UpdateAllianceControls();

  if (unlockedHeroParent != nullptr) {
    engine::GameObject& parent = unlockedHeroParent->Object();
    // Gone from the layout at once, destroyed at the end of the frame.
    while (parent.ChildCount() > 0) {
      engine::GameObject* old = parent.Child(0);
      // Detaching is what lets the loop end: Destroy takes effect only later, so without it
      // ChildCount would never fall and Child(0) would stay the same object.
      old->SetParent(nullptr);
      old->SetActive(false);
      old->Destroy();
    }
    if (p.heroes.get() != nullptr && unlockedHeroTemplate && globalContext != nullptr) {
      for (const auto& [id, hero] : p.heroes->unlockedHeroes) {
        PlayerHeroDisplay& item = unlockedHeroTemplate(parent);
        item.InitDependencies(*globalContext);
        item.ShowPlayerHero(hero, false, {}, {});
        const trelk::gameconfig::HeroTemplate* heroTemplate = config != nullptr ? config->heroes.Find(id) : nullptr;
        // The first rank has no star: rank 1 shows 0 stars, rank 4 shows 3.
        if (item.rarityDisplay != nullptr && heroTemplate != nullptr) {
          item.rarityDisplay->ShowStars(heroTemplate->rank - 1);
        }
      }
    }
  }

  if (p.additionalInfo.get() != nullptr) {
    for (const auto& [icon, info] : p.additionalInfo->pastIcons) {
      // Found by the icon stored in the entry, not by the map's key. An icon without a display in
      // this popup is passed over.
      auto it = specialIconTotals.find(info.icon);
      if (it != specialIconTotals.end() && it->second.numberText != nullptr) {
        it->second.numberText->SetText(std::to_string(info.timesWon));
      }
    }
  }
  if (profile != nullptr) {
    for (const auto& [type, stats] : profile->winStats) {
      ui::Label* text = nullptr;
      // The stored result type picks the label, not the map's key. A type without a case leaves
      // `text` null and is skipped.
      switch (stats.resultType) {
        case ResultType::Win:
          text = numWinsText;
          break;
        case ResultType::Draw:
          text = numDrawsText;
          break;
        case ResultType::Lose:
          text = numLossesText;
          break;
        case ResultType::WinMVP:
          text = numWinMVPsText;
          break;
        case ResultType::LoseMVP:
          text = numLossMVPsText;
          break;
      }
      if (text != nullptr) text->SetText(std::to_string(stats.amount));
    }
  }
}

// Switching the controls on only permits them: whether they appear still depends on the two
// players.
void PlayerProfilePopup::setAllianceControlsActive(bool value) {
  allianceControlsActive_ = value;
  UpdateAllianceControls();
}

// The single place where the alliance buttons follow the roles. It is run by Init and after each
// reply, as both can change who may do what.
void PlayerProfilePopup::UpdateAllianceControls() {
  const PlayerTO* shown = player();
  if (!allianceControlsActive_ || shown == nullptr) {
    SetActive(allianceButtonRoot, false);
    return;
  }
  const trelk::game::model::PlayerCoreTO* core = shown->coreInfo.get();
  const trelk::game::model::PlayerCoreTO* mine = LocalCore();
  const std::string allianceId = core != nullptr ? core->allianceId.value_or("") : "";
  // Offered only for someone else in the same alliance as the local player. The test for an empty
  // id keeps two players without an alliance from passing as members of the same one.
  const bool offered = !allianceId.empty() && !isLocalPlayer() && mine != nullptr &&
                       mine->allianceId.value_or("") == allianceId;
  SetActive(allianceButtonRoot, offered);
  for (engine::GameObject* o : noAllianceObjects) SetActive(o, !offered);
  if (!offered) return;
  // `core` can't be null here, since the alliance id that got us past the return came from it.
  const AllianceRole theirs = core->allianceRole;
  const AllianceRole own = mine->allianceRole;
  // An owner looking at a member can promote and kick, and at a Lord can also demote. A Lord
  // looking at a member can only kick, and at another Lord can do nothing.
  SetInteractable(btnPromoteInAlliance,
                  (theirs == AllianceRole::Member || theirs == AllianceRole::Lord) && own == AllianceRole::Owner);
  SetInteractable(btnDemoteInAlliance, theirs == AllianceRole::Lord && own == AllianceRole::Owner);
  SetInteractable(btnKickFromAlliance,
                  own == AllianceRole::Owner || (own == AllianceRole::Lord && theirs == AllianceRole::Member));
}

// Draws the parts that a changed role or alliance affects, together with the card, levels and XP.
// It leaves the heroes, the result counts and the button handlers to Init.
void PlayerProfilePopup::UpdatePlayerInformation() {
  const PlayerTO* shown = player();
  if (shown == nullptr) return;
  // Emptied first because the row is filled below only if there is an alliance. After a kick the
  // old one would otherwise stay on screen.
  if (allianceDisplay != nullptr && localisation != nullptr) allianceDisplay->ShowEmpty(*localisation);
  if (playerDisplay != nullptr) playerDisplay->Init(*shown);

  const trelk::game::model::PlayerCoreTO* core = shown->coreInfo.get();
  if (clanRoleText != nullptr) {
    // The role alone isn't enough: a player who was kicked holds the Member role but has no
    // alliance, and gets an empty text.
    const bool inAlliance = core != nullptr && !core->allianceId.value_or("").empty();
    clanRoleText->SetText(inAlliance && localisation != nullptr ? localisation->GetEnum(RoleName(core->allianceRole))
                                                                : "");
  }

  const trelk::game::model::PlayerProfileTO* profile = shown->profile.get();
  const int32_t level = profile != nullptr ? profile->level : 0;
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::gameconfig::PlayerLevelTemplate* levelTemplate =
      config != nullptr ? config->GetPlayerLevelTemplate(level) : nullptr;
  if (levelTemplate != nullptr) {
    const std::string prefix = T("HeroLevelPrefix");
    if (towerLevelText != nullptr) {
      towerLevelText->SetText(FormatIndexed("{0} {1}", {prefix, std::to_string(levelTemplate->towerLevel)}));
    }
    if (minionLevelText != nullptr) {
      minionLevelText->SetText(FormatIndexed("{0} {1}", {prefix, std::to_string(levelTemplate->minionLevel)}));
    }
  }

  if (experienceBar != nullptr && globalContext != nullptr) {
    int32_t xp = 0;
    if (shown->coreInfo.get() != nullptr) {
      // The total comes from the core info of the player on screen, so a visited profile shows
      // that player's own XP.
      xp = globalContext->playerCoreService.GetTotalAvailableCurrencyAmount(*Shown()->coreInfo,
                                                                            CurrencyType::PlayerXP, std::nullopt);
    }
    // Against the shown player's own next level, not the local player's.
    experienceBar->UpdateXpBar(xp, false, level);
  }

  const trelk::game::model::AllianceTO* alliance = shown->playerAlliance.get();
  if (alliance != nullptr && allianceDisplay != nullptr && globalContext != nullptr) {
    const trelk::game::model::AllianceCoreTO* info = alliance->coreInfo.get();
    const int32_t members =
        alliance->membersInfo.get() != nullptr ? static_cast<int32_t>(alliance->membersInfo->members.size()) : 0;
    engine::WeakRef<PlayerProfilePopup> self(this);
    // The id comes from the alliance's core info, then from the alliance itself, then stays empty;
    // the other fields fall back to empty or zero without core info. The callback draws the whole
    // popup again from the data it already holds.
    allianceDisplay->SetAllianceInfo(
        *globalContext, info != nullptr ? info->id.value_or(alliance->id.value_or("")) : alliance->id.value_or(""),
        info != nullptr ? info->name.value_or("") : "", info != nullptr ? info->badgeId.value_or("") : "",
        info != nullptr ? info->totalTrophies : 0, members, 0, false, kPopupId,
        [self] {
          if (PlayerProfilePopup* popup = self.Get()) popup->Refresh();
        },
        {});
  }
}

// Hands the shown object back to Init, which recognises it by its address and makes no new copy.
void PlayerProfilePopup::Refresh() {
  if (const PlayerTO* shown = player()) Init(*shown);
}

// Redraws just the card, which is enough after a change of name or picture. Reading player() again
// is what picks up the new values.
void PlayerProfilePopup::ReloadProfile() {
  const PlayerTO* shown = player();
  if (playerDisplay != nullptr && shown != nullptr) playerDisplay->Init(*shown);
}

// Takes no account of roles. UpdateAllianceControls has to run afterwards wherever the buttons
// should follow them.
void PlayerProfilePopup::SetButtonsInteractable(bool value) {
  for (ui::Button* b : {btnPromoteInAlliance, btnDemoteInAlliance, btnKickFromAlliance}) SetInteractable(b, value);
}
void PlayerProfilePopup::DisableAllButtons() { SetButtonsInteractable(false); }
void PlayerProfilePopup::EnableAllButtons() { SetButtonsInteractable(true); }

namespace {

// Common path of the four management commands. The server's status is reduced to a bool that is
// true only for NoError, and a reply that arrives after the popup is gone is dropped. Without a
// service nothing is sent.
template <class Command>
void SendManagement(GameRpcService* rpc, const std::string& id, engine::WeakRef<PlayerProfilePopup> self,
                    std::function<void(PlayerProfilePopup&, bool)> onReply) {
  if (rpc == nullptr) return;
  auto command = std::make_shared<Command>(id);
  command->OnResponded = [self, onReply](const auto& reply) {
    if (PlayerProfilePopup* popup = self.Get()) {
      onReply(*popup, reply.status == tproto::EditAllianceMemberRespStatus::NoError);
    }
  };
  rpc->ExecuteCmd(command, false);
}

}  // namespace

void PlayerProfilePopup::OnPromoteClicked() {
  const PlayerTO* shown = player();
  if (shown == nullptr || shown->coreInfo.get() == nullptr) return;
  engine::WeakRef<PlayerProfilePopup> self(this);
  // Taken by value now, so a transfer confirmed later still concerns the player the question was
  // about, even if the popup shows someone else by then.
  const std::string id = ShownId();
  if (shown->coreInfo->allianceRole == AllianceRole::Lord) {
    // A Lord promoted becomes the owner: asked first.
    if (ConfirmationPopup* confirm = rootUI != nullptr ? rootUI->ShowConfirmationPopup(kPopupId) : nullptr) {
      // Copied into the action, so that sending doesn't have to go through the popup.
      GameRpcService* rpc = gameRpcService;
      confirm->InitCancellableMessage(
          T("ConfirmTransferOwnershipTitle_PlayerProfile"), T("ConfirmTransferOwnershipMessage_PlayerProfile"),
          [rpc, id, self] {
            SendManagement<TransferAllianceOwnerCommand>(
                rpc, id, self, [](PlayerProfilePopup& p, bool ok) { p.OnManagementReplied(Management::Transfer, ok); });
          },
          [self] {
            // Declining gives all three buttons back. That matches the roles here, since an owner
            // may use each of them on a Lord.
            if (PlayerProfilePopup* popup = self.Get()) popup->EnableAllButtons();
          });
    }
  } else if (shown->coreInfo->allianceRole == AllianceRole::Member) {
    // A member becomes a Lord without a question, as that can be undone by a demotion. A shown
    // owner falls through both branches, and nothing is sent.
    SendManagement<PromoteAllianceMemberCommand>(
        gameRpcService, id, self, [](PlayerProfilePopup& p, bool ok) { p.OnManagementReplied(Management::Promote, ok); });
  }
  // Keeps a second command from going out while the question or the first command is still open.
  // The reply switches the buttons on again by role.
  DisableAllButtons();
}

void PlayerProfilePopup::OnDemoteClicked() {
  // Sent without a question. The role isn't checked here: UpdateAllianceControls enables the
  // button only for an owner looking at a Lord.
  SendManagement<DemoteAllianceMemberCommand>(
      gameRpcService, ShownId(), engine::WeakRef<PlayerProfilePopup>(this),
      [](PlayerProfilePopup& p, bool ok) { p.OnManagementReplied(Management::Demote, ok); });
  DisableAllButtons();
}

void PlayerProfilePopup::OnRemoveMemberClicked() {
  // Works like the demotion, with the enabled state of the button as the only check on this side.
  SendManagement<RemoveAllianceMemberCommand>(
      gameRpcService, ShownId(), engine::WeakRef<PlayerProfilePopup>(this),
      [](PlayerProfilePopup& p, bool ok) { p.OnManagementReplied(Management::Kick, ok); });
  DisableAllButtons();
}

// Applies the outcome to the data already held instead of requesting the profile again. A refusal
// leaves the data alone and only restores the buttons. A success changes the data first and then
// draws, because Init and the controls read roles and alliance from it.
void PlayerProfilePopup::OnManagementReplied(Management kind, bool ok) {
  PlayerTO* shown = Shown();
  if (shown == nullptr) return;
  const char* failed = kind == Management::Demote ? "DemotionFailed_PlayerProfile"
                       : kind == Management::Kick ? "KickFailed_PlayerProfile"
                                                  : "PromotionFailed_PlayerProfile";
  std::string text;
  if (!ok) {
    UpdateAllianceControls();
    text = T(failed);
  } else {
    trelk::game::model::PlayerCoreTO& core = shown->coreInfo.GetOrCreate();
    // Gives the same role names as the profile itself, and the plain English name without a
    // localisation.
    const auto roleText = [this](AllianceRole role) {
      return localisation != nullptr ? localisation->GetEnum(RoleName(role)) : std::string(RoleName(role));
    };
    switch (kind) {
      case Management::Promote:
        core.allianceRole = AllianceRole::Lord;
        text = FormatIndexed(T("PromotionSuccessful_PlayerProfile"), {roleText(AllianceRole::Lord)});
        break;
      case Management::Transfer:
        core.allianceRole = AllianceRole::Owner;
        // An alliance has one owner, so the local player steps down to Lord in the same step. If
        // only the shown role changed, the controls would go on treating the local player as the
        // owner.
        if (trelk::game::model::PlayerCoreTO* mine = LocalCore()) mine->allianceRole = AllianceRole::Lord;
        text = FormatIndexed(T("PromotionSuccessful_PlayerProfile"), {roleText(AllianceRole::Owner)});
        break;
      case Management::Demote:
        core.allianceRole = AllianceRole::Member;
        text = FormatIndexed(T("DemotionSuccessful_PlayerProfile"), {roleText(AllianceRole::Member)});
        break;
      case Management::Kick:
        text = T("KickSuccessful_PlayerProfile");
        // The alliance, its id and the role go together. With the id empty, UpdateAllianceControls
        // no longer offers the buttons, and the role text and alliance row are drawn empty.
        shown->playerAlliance.reset();
        core.allianceId.reset();
        core.allianceRole = AllianceRole::Member;
        break;
    }
    // Passes the popup's own data, which Init keeps without copying, so the changes just made
    // survive.
    Init(*shown);
    if (kind == Management::Transfer) SetInteractable(btnPromoteInAlliance, false);
  }
  ShowResult(text);
  UpdatePlayerInformation();
  UpdateAllianceControls();
}

void PlayerProfilePopup::ShowResult(const std::string& text) {
  // Remembered before the root is checked, so the text is there even when no popup can show it.
  lastResultText_ = text;
  if (rootUI == nullptr) return;
  if (ConfirmationPopup* popup = rootUI->ShowConfirmationPopup(kPopupId)) {
    popup->InitOKMessage(T("AllianceManagementTitle_PlayerProfile"), text, {});
  }
}

void PlayerProfilePopup::OnChangePlayerNameClicked() {
  // Checked again at the click, in addition to the button being disabled on other players'
  // profiles.
  if (!isLocalPlayer() || rootUI == nullptr) return;
  ChangePlayerNamePopup* popup = rootUI->ShowChangePlayerNamePopup<ChangePlayerNamePopup>(kPopupId);
  if (popup == nullptr) return;
  popup->Init();
  engine::WeakRef<PlayerProfilePopup> self(this);
  // Runs however the popup is closed. After a cancelled change it just draws the same name once
  // more.
  popup->AddCloseAction([self] {
    if (PlayerProfilePopup* p = self.Get()) p->ReloadProfile();
  });
}

void PlayerProfilePopup::OnProfileImageSelectionClicked() {
  // Only the own picture can be changed, and without a root there is nowhere to open the
  // selection.
  if (!isLocalPlayer() || rootUI == nullptr) return;
  engine::WeakRef<PlayerProfilePopup> self(this);
  rootUI->ShowPopupAsChild<ProfileImageSelectionPopup>(
      kPopupId, kImagePopupPath, false,
      [self](ProfileImageSelectionPopup* popup) {
        if (popup == nullptr) return;
        // First, so that its close action applies the choice before the card
        // is drawn again from the player.
        popup->ShowIcons({});
        popup->AddCloseAction([self] {
          if (PlayerProfilePopup* p = self.Get()) p->ReloadProfile();
        });
      },
      PopUpDialog::kDefaultFrame);
}

// ---------------------------------------------------------------- ChangePlayerNamePopup

void ChangePlayerNamePopup::InitDependencies(GlobalContext& context) {
  // Has to run before Init, which only reads these pointers and skips whatever is missing.
  globalContext = &context;
  rootUI = context.GetRootUI();
  localisationRepository = context.localisationRepository.get();
  uiHelper = context.uiHelper.get();
  localPlayer = context.GetLocalPlayerOrNull();
  gameRpcService = context.GetGameRpcService();
}

// Empty when the player, the profile or the name is missing, so the field then starts out blank.
std::string ChangePlayerNamePopup::CurrentName() const {
  const PlayerTO* p = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  return p != nullptr && p->profile.get() != nullptr ? p->profile->playerName.value_or("") : "";
}

void ChangePlayerNamePopup::Init() {
  const auto tr = [this](const char* key) {
    return localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : std::string(key);
  };
  if (titleText != nullptr) titleText->SetText(tr("ChangePlayerName_PlayerProfile"));
  AutoFillValues();
  // Looked up now: a new configuration replaces the old one whole.
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  // The limit comes from the configuration; without one the field keeps the limit it has.
  if (playerNameInput != nullptr && config != nullptr && config->root) {
    playerNameInput->SetCharacterLimit(config->root->maxNameSize);
  }
  if (okButton != nullptr) {
    if (localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&okButton->Object(), "Ok_CreateCoopTeam", *localisationRepository);
    }
    // Init may run more than once on the same popup; clearing first keeps one request per press.
    okButton->onClick.RemoveAllListeners();
    engine::WeakRef<ChangePlayerNamePopup> self(this);
    okButton->onClick.AddListener([self] {
      if (ChangePlayerNamePopup* p = self.Get()) p->OnOKPressed();
    });
  }
}

void ChangePlayerNamePopup::AutoFillValues() {
  if (playerNameInput == nullptr) return;
  const std::string name = CurrentName();
  // The field's labels show the name as typed, never as markup.
  if (auto* placeholder = dynamic_cast<ui::Label*>(playerNameInput->Placeholder())) {
    // Escaped only for a label that interprets markup. A name like "<b>Al" would otherwise turn
    // bold there, while a plain label would show the escape characters themselves.
    placeholder->SetText(placeholder->RichText() ? ui::EscapeRichText(name) : name);
  }
  // The field gets the name unescaped, because its text is what OnOKPressed reads and sends.
  playerNameInput->SetText(name);
}

// Takes translation keys, not finished texts, and shows the keys themselves without a
// localisation.
void ChangePlayerNamePopup::ShowMessage(const char* title, const char* message) {
  if (rootUI == nullptr) return;
  if (ConfirmationPopup* popup = rootUI->ShowConfirmationPopup(kPopupId)) {
    const auto tr = [this](const char* key) {
      return localisationRepository != nullptr ? localisationRepository->GetTranslation(key) : std::string(key);
    };
    popup->InitOKMessage(tr(title), tr(message), {});
  }
}

void ChangePlayerNamePopup::OnOKPressed() {
  if (playerNameInput == nullptr) return;
  const std::string name = playerNameInput->Text();
  // An empty name is turned down without asking the server. The field goes back to the current
  // name and the button stays usable.
  if (name.empty()) {
    ShowMessage("InvalidPlayerName_Title", "InvalidPlayerName_EmptyMessage");
    playerNameInput->SetText(CurrentName());
    return;
  }
  if (okButton != nullptr) okButton->SetInteractable(false);
  // The reply carries no name that is used here, so the one sent is kept. The field can still be
  // edited during the wait, and its text by then may differ from what the server accepted.
  sentName_ = name;
  if (gameRpcService == nullptr) return;
  auto command = std::make_shared<ChangePlayerNameCommand>(CurrentName(), name);
  engine::WeakRef<ChangePlayerNamePopup> self(this);
  command->OnResponded = [self](const tproto::RespChangePlayerName& reply) {
    // The pointer is good only during this call, and the handler doesn't keep it.
    if (ChangePlayerNamePopup* p = self.Get()) p->OnChangePlayerNameResponded(&reply);
  };
  // Given up on: the player can try again.
  command->OnFailed = [self](const net::rpc::RpcResponse&) {
    if (ChangePlayerNamePopup* p = self.Get()) p->OnChangePlayerNameResponded(nullptr);
  };
  gameRpcService->ExecuteCmd(command, false);
}

// Null stands for a request that failed without an answer. It shares the path of a refusal: the
// button comes back, a message appears, and the popup stays open with the typed name.
void ChangePlayerNamePopup::OnChangePlayerNameResponded(const tproto::RespChangePlayerName* reply) {
  PlayerTO* p = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  if (reply != nullptr && reply->status == tproto::ChangePlayerNameRespStatus::NoError && p != nullptr) {
    // Written before Close, whose close action redraws the card from this very profile. In the
    // other order the old name could be drawn once more.
    p->profile.GetOrCreate().playerName = sentName_;
    p->additionalInfo.GetOrCreate().nameSeqId = reply->newSeqId;
    Close();
    return;
  }
  if (okButton != nullptr) okButton->SetInteractable(true);
  ShowMessage("ChangeName_FailureTitle", "ChangeName_FailureMessage");
}

// ---------------------------------------------------------------- ProfileImageSelectionPopup

trelk::game::model::PlayerProfileTO* ProfileImageSelectionPopup::Profile() const {
  // Creates an empty profile when the player has none, so despite being const the call can add to
  // the player's data. Null means that there is no local player.
  UserProfile* local = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  PlayerTO* p = local != nullptr ? local->player.get() : nullptr;
  return p != nullptr ? &p->profile.GetOrCreate() : nullptr;
}

// Builds the base popup's input from the local player and the configuration: the icon in use, the
// unlocked ids and the table to choose from.
void ProfileImageSelectionPopup::ShowIcons(OnSelected onSelectedIcon) {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  UserProfile* local = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  const PlayerTO* p = local != nullptr ? local->player.get() : nullptr;
  std::set<std::string> unlocked;
  if (p != nullptr && p->additionalCollectibles.get() != nullptr) {
    unlocked.insert(p->additionalCollectibles->unlockedIconIds.begin(), p->additionalCollectibles->unlockedIconIds.end());
  }
  // Static, so that the reference below has an empty table to bind to that outlives the call.
  static const IconTable kNone;
  const IconTable& table = config != nullptr ? config->playerIcons : kNone;
  bool anyLocked = false;
  // Matches an icon's name, not its key in the table, against the unlocked ids. With icons "a" and
  // "b" and only "a" unlocked, the hint appears; an empty table gives no hint.
  for (const auto& [id, icon] : table) anyLocked = anyLocked || !unlocked.contains(icon.name.value_or(""));
  const trelk::game::model::PlayerProfileTO* profile = Profile();
  IconSelectionPopup::ShowIcons(profile != nullptr ? profile->playerProfileIconId.value_or("") : "",
                                kIconSheet, std::move(unlocked), table, std::move(onSelectedIcon));
  if (platform::ui::Label* hint = lockedHintText.Get()) {
    // Translated at each showing, and hidden again when everything in the table is unlocked.
    hint->SetText(Translate(kLockedHintKey));
    hint->Object().SetActive(anyLocked);
  }
}

// The picture the configuration gives to new players, or an empty id when some part of that
// configuration is missing.
std::string ProfileImageSelectionPopup::defaultIconId() const {
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  const trelk::gameconfig::RootConfig* root = config != nullptr ? config->root.get() : nullptr;
  return root != nullptr && root->newPlayerConfig.get() != nullptr
             ? root->newPlayerConfig->initPlayerProfileId.value_or("")
             : "";
}

bool ProfileImageSelectionPopup::IsIconUnlocked(const std::string& id) const {
  return IconSelectionPopup::IsIconUnlocked(id);
}

bool ProfileImageSelectionPopup::CanUseSelectedIcon() const {
  // Adds one condition to the base's: the picture already in use can't be chosen, so confirming it
  // causes no change and no audit entry.
  const trelk::game::model::PlayerProfileTO* profile = Profile();
  return IconSelectionPopup::CanUseSelectedIcon() &&
         (profile == nullptr || selectedItemId() != profile->playerProfileIconId.value_or(""));
}

bool ProfileImageSelectionPopup::ChangeIcon() {
  const trelk::game::model::PlayerProfileTO* before = Profile();
  // Copied out before the change, because the profile field is overwritten below and the audit
  // entry needs the old id as well as the new one.
  const std::string current = before != nullptr ? before->playerProfileIconId.value_or("") : "";
  // The base decides whether the change happens. If it says no, neither the profile nor the audit
  // queue is touched.
  if (!IconSelectionPopup::ChangeIcon()) return false;
  // Written locally right away, so the close action that redraws the card already finds the new
  // picture.
  if (trelk::game::model::PlayerProfileTO* profile = Profile()) profile->playerProfileIconId = selectedItemId();
  if (globalContext != nullptr) {
    globalContext->QueueAuditChange(std::make_shared<ChangePlayerIconAuditChange>(current, selectedItemId()));
  }
  return true;
}
