/*
 * Draws a private room from the state a RoomFlow holds and sends button presses back to it. The
 * dialog's InitDependencies binds the widgets, adds the flow to the dialog's own object and
 * registers the dialog as its view. Later ShowRoom calls copy the flow's fields into labels,
 * buttons and two columns of cards. A kick press travels from the card through a callback to the
 * dialog and on to the flow. Button listeners hold weak references, so a press that comes after
 * the target is gone does nothing.
 */
#include "screens/lobby/matchmaking_room_dialog.h"

#include <utility>

#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "screens/home/map_stand_ins.h"
#include "screens/social/chat_ui.h"
#include "shell/battle_start.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/color_x.h"
#include "ui/widgets/scroll_items.h"

namespace {

using platform::engine::GameObject;
using platform::engine::WeakRef;
using rooms::RoomFlow;
using rooms::RoomSeat;

constexpr const char* kWaitingKey = "Waiting";
constexpr const char* kKickKey = "KickPlayer_MatchmakingLobbyDialog";
constexpr const char* kKickLabelKey = "KickPlayerLabel_MatchmakingLobbyDialog";
constexpr const char* kReadyKey = "Ready_MatchmakingRoomDialog";
constexpr const char* kNotReadyKey = "NotReady_MatchmakingRoomDialog";

// A reference that yields null is skipped, so callers need no check of their own for an object
// that is unset or gone.
void SetActive(const WeakRef<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- the card

void MatchmakingRoomPlayer::InitDependencies(GlobalContext& context) {
  // Has to run before Init: Init and SetReadyState write translated text only once the repository
  // pointer is set here.
  globalContext_ = &context;
  localisationRepository_ = context.localisationRepository.get();
  if (PlayerElement* element = playerDisplay.Get()) element->InitDependencies(context);
  if (PlayerHeroDisplay* hero = playerHeroDisplay.Get()) hero->InitDependencies(context);
  if (platform::ui::Label* text = emptyText.Get(); text != nullptr && localisationRepository_ != nullptr) {
    text->SetText(localisationRepository_->GetTranslation(kWaitingKey));
  }
  // Applies the stored flag again so that the marker matches it, whatever active state the
  // template came with.
  SetRoomLeader(isRoomLeader);
}

void MatchmakingRoomPlayer::Init(KickCallback callback) {
  onKickClicked = std::move(callback);
  if (localisationRepository_ != nullptr) {
    // The kick button is hidden now, so its label is found among inactive ones.
    if (platform::ui::Button* kick = kickPlayerButton.Get()) {
      if (auto* label = kick->Object().GetComponentInChildren<platform::ui::Label>(true)) {
        label->SetText(localisationRepository_->GetTranslation(kKickKey));
      }
    }
    if (platform::ui::Label* label = kickPlayerLabel.Get()) {
      label->SetText(localisationRepository_->GetTranslation(kKickLabelKey));
    }
  }
  if (PlayerHeroDisplay* hero = playerHeroDisplay.Get()) hero->ShowEmpty();
  if (platform::ui::Button* kick = kickPlayerButton.Get()) {
    // Clearing first keeps a second Init from leaving two listeners, which would report one press
    // twice.
    kick->onClick.RemoveAllListeners();
    if (onKickClicked) {
      const WeakRef<MatchmakingRoomPlayer> me(this);
      kick->onClick.AddListener([me] {
        MatchmakingRoomPlayer* card = me.Get();
        // The id is read at the time of the press, so one listener stays right while the card is
        // reused for different players.
        if (card != nullptr && card->onKickClicked) card->onKickClicked(card->playerId);
      });
    }
  }
}

void MatchmakingRoomPlayer::Start() {
  if (platform::ui::Button* b = button.Get()) {
    const WeakRef<MatchmakingRoomPlayer> me(this);
    b->onClick.AddListener([me] {
      if (MatchmakingRoomPlayer* card = me.Get()) card->ToggleKickButtons();
    });
  }
  // The kick area starts closed, and after this only ToggleKickButtons opens it.
  SetKickButtonsShown(false);
}

bool MatchmakingRoomPlayer::localPlayerIsLeader() const {
  // An unknown leader means nobody leads. Without this test, a local id that was also empty would
  // compare equal.
  if (globalContext_ == nullptr || leaderPlayerId.empty()) return false;
  return rooms::LocalPlayerId(globalContext_->GetLocalPlayer()) == leaderPlayerId;
}

void MatchmakingRoomPlayer::SetRoomLeader(bool leader) {
  isRoomLeader = leader;
  // The object follows the leader flag and not the local player, whatever its name suggests.
  SetActive(localPlayerObject, leader);
}

void MatchmakingRoomPlayer::ShowPlayer(const rooms::BattleParticipantTO& participant, const std::string& leaderId) {
  // Stored before anything else because the kick button's state below and localPlayerIsLeader both
  // read it.
  leaderPlayerId = leaderId;
  for (const auto& o : hideWhenEmpty) SetActive(o, true);
  for (const auto& o : showWhenEmpty) SetActive(o, false);
  const std::string id = participant.playerId.value_or("");
  // Compared before `playerId` is overwritten, so only a change of player resets the mark: "p1"
  // drawn again stays ready, while "p2" replacing "p1" starts as not ready.
  if (id != playerId) SetReadyState(false);
  playerId = id;
  if (platform::ui::Button* kick = kickPlayerButton.Get()) kick->SetInteractable(playerId != leaderPlayerId);
  if (PlayerElement* element = playerDisplay.Get()) {
    if (participant.playerInfo) {
      element->Init(*participant.playerInfo);
    } else {
      // Without player info only the id and trophy count are known, so the id fills both leading
      // text arguments and the rest stay blank.
      element->ShowPlayer(playerId, playerId, 0, "", participant.trophyCount, std::nullopt, nullptr);
    }
  }
  if (PlayerHeroDisplay* hero = playerHeroDisplay.Get()) {
    // A member without heroes does not keep the one shown before.
    if (participant.heroes.empty()) {
      hero->ShowEmpty();
    } else {
      // Only the first hero in the list is drawn; the branch above guarantees there is one.
      hero->ShowPlayerHero(participant.heroes.front(), {}, {});
    }
  }
}

void MatchmakingRoomPlayer::ShowEmpty() {
  if (PlayerElement* element = playerDisplay.Get()) element->ShowEmpty();
  if (PlayerHeroDisplay* hero = playerHeroDisplay.Get()) hero->ShowEmpty();
  playerId.clear();
  // Set directly, because SetReadyState(false) would write the "not ready" text on a card that has
  // no player.
  ready = false;
  for (const auto& o : hideWhenEmpty) SetActive(o, false);
  for (const auto& o : showWhenEmpty) SetActive(o, true);
  if (platform::ui::Label* text = readyStateText.Get()) text->SetText("");
  SetKickButtonsShown(false);
}

void MatchmakingRoomPlayer::SetReadyState(bool isReady) {
  // Kept even when the label or the translations are missing, so `ready` can be relied on without
  // any text being drawn.
  ready = isReady;
  platform::ui::Label* text = readyStateText.Get();
  if (text == nullptr || localisationRepository_ == nullptr) return;
  text->SetText(localisationRepository_->GetTranslation(isReady ? kReadyKey : kNotReadyKey));
  text->SetColor(isReady ? ColorX::FromHexWithAlpha(kReadyColor) : platform::ui::Color::White());
}

void MatchmakingRoomPlayer::SetGameStartState() {
  // None of the card's own methods clears this again, so its kick button stays closed from here
  // on.
  gameStarted = true;
  SetKickButtonsShown(false);
}

void MatchmakingRoomPlayer::ToggleKickButtons() {
  // With "me" as local player and leader, pressing the card of "p1" toggles its button, while
  // pressing the card of "me" does nothing.
  if (gameStarted || isEmpty() || !localPlayerIsLeader() || playerId == leaderPlayerId) return;
  SetKickButtonsShown(!KickButtonsShown());
}

bool MatchmakingRoomPlayer::KickButtonsShown() const {
  // Visibility is read from the object itself, not from a separate flag, so the toggle cannot
  // drift from what is on screen.
  const GameObject* area = buttonArea.Get();
  return area != nullptr && area->ActiveSelf();
}

void MatchmakingRoomPlayer::SetKickButtonsShown(bool shown) { SetActive(buttonArea, shown); }

// ---------------------------------------------------------------- the dialog

void MatchmakingRoomDialog::InitDependencies(GlobalContext& context) {
  // A second pass would add another RoomFlow to this object, and its notification handlers with
  // it.
  if (globalContext_ != nullptr) return;
  globalContext_ = &context;
  localisationRepository_ = context.localisationRepository.get();
  if (BattleModeInfo* mode = battleModeInfo.Get()) mode->InitDependencies(context);
  if (platform::ui::Label* label = rankedLabel.Get()) label->SetText("");
  SetActive(rankedGraphic, false);
  if (localisationRepository_ != nullptr) {
    const std::pair<platform::ui::Label*, const char*> titles[] = {
        {allyTitle.Get(), kAllyTitleKey}, {enemyTitle.Get(), kEnemyTitleKey}, {chatPlaceholder.Get(), kChatKey}};
    for (const auto& [label, key] : titles) {
      if (label != nullptr) label->SetText(localisationRepository_->GetTranslation(key));
    }
  }
  const WeakRef<MatchmakingRoomDialog> me(this);
  if (platform::ui::Button* start = startBattleButton.Get()) {
    start->onClick.RemoveAllListeners();
    start->onClick.AddListener([me] {
      if (MatchmakingRoomDialog* d = me.Get()) d->OnStartPressed();
    });
  }
  if (platform::ui::Button* quit = quitButton.Get()) {
    quit->onClick.RemoveAllListeners();
    quit->onClick.AddListener([me] {
      if (MatchmakingRoomDialog* d = me.Get()) d->OnQuitPressed();
    });
  }
  if (ChatUI* chat = chatUI.Get()) {
    chat->InitDependencies(context);
    if (platform::ui::Label* placeholder = chatPlaceholder.Get()) placeholder->Object().SetActive(false);
  }
  // The flow registers the lobby notification handlers as it is made.
  RoomFlow& flow =
      Object().AddComponent<RoomFlow>(LobbyServicesOf(context, context.GetLobbyScreens(), context.GetLobbySessions()));
  // Stored before SetView, so a draw or callback started from that call already finds the flow
  // through Flow().
  flow_ = &flow;
  flow.SetView(*this, *this);
}

void MatchmakingRoomDialog::OnStartPressed() {
  if (RoomFlow* flow = flow_.Get()) flow->StartBattle();
}

void MatchmakingRoomDialog::OnQuitPressed() {
  if (RoomFlow* flow = flow_.Get()) flow->Leave();
}

void MatchmakingRoomDialog::OnKickPlayerClicked(const std::string& playerId) {
  if (RoomFlow* flow = flow_.Get()) flow->OnKickPlayerClicked(playerId);
}

MatchmakingRoomPlayer* MatchmakingRoomDialog::MakeCard(GameObject* parent) {
  // Every failure in here returns null, and ShowColumn skips null cards.
  if (globalContext_ == nullptr || globalContext_->templatePool == nullptr || parent == nullptr) return nullptr;
  TemplateRef card = globalContext_->templatePool->LoadTemplate(MatchmakingRoomPlayer::kTemplatePath);
  if (!card) return nullptr;
  auto* player = card->Instantiate(parent).GetComponent<MatchmakingRoomPlayer>();
  if (player == nullptr) return nullptr;
  // Comes before Init, which needs the translations for the kick texts.
  player->InitDependencies(*globalContext_);
  const WeakRef<MatchmakingRoomDialog> me(this);
  player->Init([me](const std::string& playerId) {
    if (MatchmakingRoomDialog* d = me.Get()) d->OnKickPlayerClicked(playerId);
  });
  // ShowColumn leaves a card alone if it is already empty, and a new card counts as empty, so its
  // empty look has to be drawn here.
  player->ShowEmpty();
  return player;
}

void MatchmakingRoomDialog::ShowColumn(std::vector<MatchmakingRoomPlayer*>& cards, const std::vector<RoomSeat>& seats,
                                       GameObject* parent, const RoomFlow& room) {
  ScrollItemManager<MatchmakingRoomPlayer>::GetScrollItems(cards, static_cast<int32_t>(seats.size()),
                                                           [this, parent] { return MakeCard(parent); });
  // An absent leader becomes an empty string, which the marker test rejects before it asks Shows,
  // so no filled seat is marked.
  const std::string leader = room.leaderPlayerId.value_or("");
  for (size_t i = 0; i < seats.size() && i < cards.size(); ++i) {
    MatchmakingRoomPlayer* card = cards[i];
    const RoomSeat& seat = seats[i];
    if (card == nullptr) continue;
    // The marker goes with the leader; before anyone is listed it marks the
    // leader's place.
    card->SetRoomLeader(seat.IsEmpty() ? seat.leaderSlot : !leader.empty() && seat.Shows(leader));
    if (seat.IsEmpty()) {
      // Redraws are frequent, so a card with nothing to clear is left untouched.
      if (!card->isEmpty() || card->ready) card->ShowEmpty();
      continue;
    }
    card->ShowPlayer(*seat.player, leader);
    // Must follow ShowPlayer, which resets the mark for a new id. If "p2", already ready, takes
    // over the card of "p1", the reverse order would end as not ready.
    card->SetReadyState(seat.ready);
    if (seat.started) card->SetGameStartState();
  }
}

void MatchmakingRoomDialog::ShowRoom(const RoomFlow& room) {
  const ClientLocalisationRepository* texts = localisationRepository_;
  const auto text = [texts](const char* key) { return texts != nullptr ? texts->GetTranslation(key) : std::string(); };
  if (room.setUp) {
    if (platform::ui::Label* label = rankedLabel.Get()) {
      label->SetText(text(room.isFriendlyBattle ? RoomFlow::kFriendlyKey : RoomFlow::kRankedKey));
    }
    SetActive(rankedGraphic, !room.isFriendlyBattle);
    if (platform::ui::Label* label = roomCodeLabel.Get()) label->SetText(text(RoomFlow::kRoomCodeLabelKey));
    // The mode panel is set up again only when the node or level differs from the last one drawn.
    // `modeShown_` covers the first draw, when both ids may be absent and so equal the stored
    // empty ones.
    if (BattleModeInfo* mode = battleModeInfo.Get();
        mode != nullptr && (!modeShown_ || shownNodeId_ != room.worldMapNodeId || shownLevelId_ != room.mapLevelId)) {
      mode->Init(room.WorldMapNode(), room.MapLevel(), false);
      modeShown_ = true;
      shownNodeId_ = room.worldMapNodeId;
      shownLevelId_ = room.mapLevelId;
    }
  }
  if (platform::ui::Label* code = roomCodeText.Get()) code->SetText(room.roomId.value_or(""));
  SetActive(enemyArea, room.showsOpposingColumn);
  if (platform::ui::Button* start = startBattleButton.Get()) {
    start->Object().SetActive(room.startShown);
    start->SetInteractable(room.startInteractive);
    if (texts != nullptr) UIHelper::SetControlLabel(&start->Object(), room.startLabelKey, *texts);
  }
  if (platform::ui::Button* quit = quitButton.Get()) {
    quit->Object().SetActive(room.quitShown);
    quit->SetInteractable(room.quitInteractive);
    if (texts != nullptr) UIHelper::SetControlLabel(&quit->Object(), RoomFlow::kQuitKey, *texts);
  }
  ShowColumn(localTeamPlayerViews, room.allySeats, allyPlayerParent.Get(), room);
  ShowColumn(enemyTeamPlayerViews, room.opposingSeats, enemyPlayerParent.Get(), room);
  ShowChat(room);
  // Worked out on every draw, so the last state shown decides whether OnDestroy runs `onClosed`; a
  // dialog closed with any other ending stays silent.
  returned_ = room.ending == RoomFlow::Ending::Left || room.ending == RoomFlow::Ending::Gone ||
              room.ending == RoomFlow::Ending::Kicked;
}

void MatchmakingRoomDialog::ShowChat(const RoomFlow& room) {
  ChatUI* chat = chatUI.Get();
  // ShowRoom runs repeatedly, so the chat starts only when a non-empty room id differs from the
  // one it already has.
  if (chat == nullptr || !room.roomId || room.roomId->empty() || chat->ChatRoomId() == room.roomId) return;
  chat->Init(*room.roomId, *room.roomId);
  chat->StartRefreshUI();
}

void MatchmakingRoomDialog::OnDestroy() {
  if (returned_ && onClosed) onClosed();
}
