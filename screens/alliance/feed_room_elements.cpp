/*
 * Fills two kinds of feed row from an alliance notification: an open private room that can be
 * joined, and a shared replay. RefreshInfo copies the matching part of the entry into an optional,
 * and later clicks and redraws read that copy instead of the caller's entry. InitDependencies has
 * to run first, because the mode text, the unlock check and the replay row all read the context it
 * stores. In the room row, roomNote, the local player and unableToJoin together decide the button;
 * a click either sends the join or sets unableToJoin and redraws.
 */
#include "screens/alliance/feed_room_elements.h"

#include <algorithm>
#include <utility>

#include "foundation/common/logger.h"
#include "gameconfig/game_config.h"
#include "net/rooms/replay_service.h"
#include "net/rooms/room_creation_service.h"
#include "player/profile_rules.h"
#include "screens/progress/replay_popup.h"
#include "shell/battle_start.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "shell/services/platform_wrappers.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/time_format.h"

namespace ui = platform::ui;
using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::BattleReplayInfo;

namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The constructor and destructor are defined here because the header only forward declares the
// types its unique_ptr members own, and deleting those needs the complete types.
PrivateRoomNotificationElement::PrivateRoomNotificationElement() = default;
PrivateRoomNotificationElement::~PrivateRoomNotificationElement() = default;

void PrivateRoomNotificationElement::InitDependencies(GlobalContext& context) {
  AllianceNotificationElement::InitDependencies(context);
  globalContext_ = &context;
  rootUI = context.GetRootUI();
  playerProfileService = context.playerProfileService.get();
  playerService = context.playerService.get();
  // The profile service has to be settled before the player service, since a fallback
  // PlayerService is built on *playerProfileService. The fallbacks belong to this element;
  // ownPlayers_ is declared after ownProfiles_ and so is destroyed before the object it was built
  // on.
  if (playerProfileService == nullptr) {
    ownProfiles_ = std::make_unique<PlayerProfileService>();
    playerProfileService = ownProfiles_.get();
  }
  if (playerService == nullptr) {
    ownPlayers_ = std::make_unique<PlayerService>(context.playerCoreService, *playerProfileService);
    playerService = ownPlayers_.get();
  }
  // Without an RPC service roomCreationService stays null, and OnClicked then returns at its first
  // check.
  if (context.GetGameRpcService() != nullptr) {
    roomCreationService = std::make_unique<rooms::RoomCreationService>(
        LobbyServicesOf(context, context.GetLobbyScreens(), context.GetLobbySessions()));
  }
  if (btnJoinRoom != nullptr) {
    if (localisationRepository != nullptr) {
      UIHelper::SetControlLabel(&btnJoinRoom->Object(), "Join", *localisationRepository);
    }
    // Clearing first keeps a single handler when InitDependencies runs again; two handlers would
    // run OnClicked twice for one press.
    btnJoinRoom->onClick.RemoveAllListeners();
    // The handler holds a weak reference and not this, so a click that arrives after the element
    // is gone finds null and does nothing.
    platform::engine::WeakRef<PrivateRoomNotificationElement> self(this);
    btnJoinRoom->onClick.AddListener([self] {
      if (PrivateRoomNotificationElement* element = self.Get()) element->OnClicked();
    });
  }
}

void PrivateRoomNotificationElement::RefreshInfo(const AllianceNotificationTO& entry) {
  AllianceNotificationElement::RefreshInfo(entry);
  // An entry without a private room part empties roomNote, and with it empty RefreshJoinButton and
  // OnClicked return early.
  const auto* note = entry.privateBattleRequestAllianceNotificationTO.get();
  roomNote = note != nullptr ? std::optional(*note) : std::nullopt;
  if (!roomNote) return;
  if (playerIcon != nullptr && uiHelper != nullptr) {
    // The creator's portrait comes from the local player's cached cards. When there is no card, no
    // creator id or no config, the empty icon is set, so a reused image does not keep someone
    // else's portrait.
    const trelk::game::model::PlayerInfoTO* card =
        localPlayer != nullptr && roomNote->playerId ? localPlayer->GetPlayerInfoById(*roomNote->playerId) : nullptr;
    if (card != nullptr && gameConfigHandler != nullptr) {
      uiHelper->SetPlayerProfileIconByID(card->portrait.value_or(""), playerIcon, *gameConfigHandler);
    } else {
      uiHelper->SetEmptyPlayerProfileIcon(playerIcon);
    }
  }
  if (rankedIndicator != nullptr) {
    rankedIndicator->SetEnabled(roomNote->privateRoomType == trelk::game::proto::PrivateRoomType::Ranked);
  }
  if (roomCreatorText != nullptr && localisationRepository != nullptr) {
    const std::string pattern = localisationRepository->GetTranslation("RoomCreator_MyAlliance");
    const std::string name = roomNote->playerName.value_or("");
    // The name is typed by a player, so a label that parses markup gets it escaped: "<b>Bo</b>"
    // has to appear with its brackets. A plain label takes the name as it is.
    const ui::Label* label = roomCreatorText->CurrentLabel();
    roomCreatorText->SetText(
        FormatIndexed(pattern, {label != nullptr && label->RichText() ? ui::EscapeRichText(name) : name}));
  }
  RefreshJoinButton();
  if (battleModeText != nullptr) battleModeText->SetText(ModeText());
}

// Gives the node's translated name for an ordinary map and "level (difficulty)" for a boss map.
// Returns an empty string when the config, the texts, the note, the level or the node is missing,
// which blanks the label.
std::string PrivateRoomNotificationElement::ModeText() const {
  const trelk::gameconfig::GameConfig* config = globalContext_ != nullptr ? globalContext_->GetGameConfig() : nullptr;
  if (config == nullptr || localisationRepository == nullptr || !roomNote) return "";
  const trelk::gameconfig::MapLevelTemplate* level = config->GetMapLevelById(roomNote->mapLevelId);
  const trelk::gameconfig::WorldMapNode* node =
      roomNote->worldMapNodeId ? config->worldNodes.Find(*roomNote->worldMapNodeId) : nullptr;
  if (level == nullptr || node == nullptr) return "";
  if (!level->IsBossMap()) return localisationRepository->GetTranslation(node->nameTxtId);
  const std::string levelId = roomNote->mapLevelId.value_or("");
  // The lists are tried from easy to hell and the first that holds the id wins. A level found only
  // in hardMapLevels gives "Difficulty1"; one found in none of them falls back to "Difficulty0".
  const char* difficulty = Holds(node->easyMapLevels, levelId)   ? "Difficulty0"
                           : Holds(node->hardMapLevels, levelId) ? "Difficulty1"
                           : Holds(node->hellMapLevels, levelId) ? "Difficulty2"
                                                                  : "Difficulty0";
  return FormatIndexed("{0} ({1})", {localisationRepository->GetMapLevelName(levelId),
                                     localisationRepository->GetTranslation(difficulty)});
}

// There are two separate ways to be unable to join. A full, own or refused room keeps the button
// visible but disabled, without a lock: 2 players of 2 ends there. For other rooms the button is
// shown and enabled only when the level is unlocked, and otherwise the lock takes its place.
void PrivateRoomNotificationElement::RefreshJoinButton() {
  if (!roomNote) return;
  const trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  // The check that player->playerId is set matters: two missing ids would compare equal and make
  // the room count as the player's own.
  const bool own = player != nullptr && player->playerId && roomNote->playerId == player->playerId;
  const bool full = roomNote->playersInLobby >= roomNote->maxPlayers;
  bool shown = true;
  bool interactable = false;
  if (!(full || own || unableToJoin)) {
    const trelk::gameconfig::GameConfig* config =
        globalContext_ != nullptr ? globalContext_->GetGameConfig() : nullptr;
    const trelk::gameconfig::MapLevelTemplate* level =
        config != nullptr ? config->GetMapLevelById(roomNote->mapLevelId) : nullptr;
    // Without a player or a profile this is false, so the row shows the lock.
    const bool unlocked = playerProfileService != nullptr && player != nullptr && player->profile &&
                          playerProfileService->IsMapLevelUnlocked(*player->profile, level);
    shown = unlocked;
    interactable = unlocked;
  }
  if (btnJoinRoom != nullptr) {
    btnJoinRoom->Object().SetActive(shown);
    btnJoinRoom->SetInteractable(interactable);
  }
  if (lockSymbol != nullptr) lockSymbol->Object().SetActive(!shown);
}

// Dereferences localisationRepository, roomNote and, for the league case, globalContext_ without
// checks, so the caller must have tested them; OnClicked does. States other than the two handled
// here share the general error text.
std::string PrivateRoomNotificationElement::RefusalText(WorldMapNodeAvailable state) const {
  const ClientLocalisationRepository& texts = *localisationRepository;
  if (state == WorldMapNodeAvailable::InsufficientFunds) {
    return FormatIndexed(texts.GetTranslation("NotEnoughCurrency_PurchaseConfirmationPopup"),
                         {texts.GetCurrencyName("Tickets")});
  }
  if (state == WorldMapNodeAvailable::LockedByLeague) {
    const trelk::gameconfig::GameConfig* config = globalContext_->GetGameConfig();
    const trelk::gameconfig::WorldMapNode* node =
        config != nullptr && roomNote->worldMapNodeId ? config->worldNodes.Find(*roomNote->worldMapNodeId) : nullptr;
    const std::string league = node != nullptr ? node->requiredLeague.value_or("") : "";
    return FormatIndexed(texts.GetTranslation("JoinLobby_LockedByLeagueMessageFormat"),
                         {texts.GetLeagueName(league)});
  }
  return texts.GetTranslation("JoinLobby_ErrorMessage");
}

// Availability is worked out again on the click, with the server time at that moment. The drawn
// button only knew whether the level is unlocked, while this check can also refuse for missing
// tickets or a league.
void PrivateRoomNotificationElement::OnClicked() {
  if (roomCreationService == nullptr || !roomNote || globalContext_ == nullptr || playerService == nullptr) return;
  const trelk::gameconfig::GameConfig* config = globalContext_->GetGameConfig();
  trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  if (config == nullptr || player == nullptr || !player->profile || !player->coreInfo) return;
  const WorldMapNodeAvailable state = playerService->GetWorldMapNodeAvailabilityState(
      roomNote->worldMapNodeId, globalContext_->serverTime, *player->profile, *player->coreInfo, config->worldNodes,
      config->leagues, true);
  if (state == WorldMapNodeAvailable::Available) {
    roomCreationService->JoinPrivateRoom(roomNote->roomId);
    // Disabled as soon as the join is sent, so a second press does not send another. The next
    // RefreshInfo sets the button from the note again.
    if (btnJoinRoom != nullptr) btnJoinRoom->SetInteractable(false);
    return;
  }
  // Set before RefreshJoinButton, which reads it, and before the early return below, so the button
  // is disabled even when no popup can be shown.
  unableToJoin = true;
  RefreshJoinButton();
  if (rootUI == nullptr || localisationRepository == nullptr) return;
  if (ConfirmationPopup* popup = rootUI->ShowConfirmationPopup()) {
    popup->InitOKMessage(localisationRepository->GetTranslation("JoinLobby_FailureTitle"), RefusalText(state), {});
  }
}

void ReplayNotificationElement::InitDependencies(GlobalContext& context) {
  AllianceNotificationElement::InitDependencies(context);
  globalContext = &context;
  gameRpcService = context.GetGameRpcService();
}

// Stretches the row over its parent and resets its scale, so the template's own size does not
// matter. A row without a RectTransform is left as it is.
void ReplayNotificationElement::FitRow(ReplayScrollItem& row) {
  auto* rect = row.Object().GetComponent<ui::RectTransform>();
  if (rect == nullptr) return;
  rect->Stretch();
  rect->SetLocalScale({1, 1, 1});
}

void ReplayNotificationElement::RefreshInfo(const AllianceNotificationTO& entry) {
  AllianceNotificationElement::RefreshInfo(entry);
  const auto* note = entry.allianceReplayNotificationTO.get();
  replayNote = note != nullptr ? std::optional(*note) : std::nullopt;
  const BattleReplayInfo* info = replayNote ? replayNote->replayInfo.get() : nullptr;
  if (info == nullptr) return;
  const std::string id = info->replayId.value_or("");
  // RefreshInfo runs repeatedly for the same entry; keeping the row for an unchanged id preserves
  // whatever state it has. The id is compared only while a row exists, so an attempt that failed
  // to build one is repeated on the next refresh.
  if (scrollItem != nullptr && displayedReplayId == id) return;
  if (scrollItem != nullptr) {
    // Deactivated first so that the old row is out of sight whenever the destruction takes effect.
    // The pointer is cleared at once, because the returns below would otherwise leave it pointing
    // at a destroyed row.
    scrollItem->Object().SetActive(false);
    scrollItem->Object().Destroy();
    scrollItem = nullptr;
  }
  if (globalContext == nullptr || !globalContext->templatePool) return;
  TemplateRef made = globalContext->templatePool->LoadTemplate(replayItemTemplate);
  if (!made) return;
  ReplayScrollItem* row = made->Instantiate(&Object()).GetComponent<ReplayScrollItem>();
  if (row == nullptr) return;
  FitRow(*row);
  // The row gets its services before Init hands it the replay.
  row->InitDependencies(*globalContext);
  row->Init(*info);
  scrollItem = row;
  // The id is stored together with the pointer, only once the row is complete.
  displayedReplayId = id;
}
