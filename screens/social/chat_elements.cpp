/*
 * Fills the feed's rows, chat lines and join or leave notes, from the entries handed to them. Both
 * kinds look names up through the local player, so InitDependencies has to run before RefreshInfo,
 * or names come out as "?". A chat row accepts a bare message or a whole feed entry, and the entry
 * path goes through the message path. Widgets that are missing are skipped one by one.
 */
#include "screens/social/chat_elements.h"

#include "platform/engine/clock.h"
#include "player/player_services.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/ui_events.h"
#include "ui/dialogs/ui_helper.h"

using trelk::game::model::AllianceNotificationTO;
using trelk::game::model::AllianceNotificationType;
using trelk::game::model::ChatMessageTO;

std::string FormatChatTime(int64_t unixMs, const platform::ui::Screen& screen) {
  const platform::engine::CivilTime t = platform::engine::CivilFromUnixMs(unixMs);
  return platform::ui::FormatGeneralDateTime(screen, t.year, t.month, t.day, t.hour, t.minute);
}

void ChatElement::Init(const ChatMessageTO& line, std::function<void()>) { RefreshInfo(line); }

void ChatElement::Init(const AllianceNotificationTO& entry, std::function<void()>) { RefreshInfo(entry); }

void ChatElement::RefreshInfo(const ChatMessageTO& line) {
  // The base keeps the id; a line's id is its sender and time.
  AllianceNotificationTO keyed;
  keyed.notificationType = AllianceNotificationType::MessageAlliance;
  keyed.notificationId = line.GetId();
  AllianceNotificationElement::RefreshInfo(keyed);

  // The card stays null without a local player, without a sender id or when the lookup finds no
  // one; the row is still filled.
  const trelk::game::model::PlayerInfoTO* card =
      localPlayer != nullptr && line.senderId ? localPlayer->GetPlayerInfoById(*line.senderId) : nullptr;
  if (TextComponentInterface* name = senderNameText.Get()) {
    name->SetText(card != nullptr ? platform::ui::EscapeRichText(card->name.value_or("")) : std::string("?"));
  }
  if (uiHelper != nullptr && gameConfigHandler != nullptr) {
    uiHelper->SetPlayerProfileIconByID(card != nullptr ? card->portrait.value_or("") : std::string(),
                                       playerIcon.Get(), *gameConfigHandler);
  }
  if (TextComponentInterface* content = contentText.Get()) {
    content->SetText(platform::ui::EscapeRichText(line.text.value_or("")));
  }
  if (platform::ui::Label* date = dateText.Get()) {
    // Without a UI system a default Screen supplies the date pattern.
    const platform::ui::UiSystem* system = platform::ui::UiSystem::Of(GetEngine());
    date->SetText(FormatChatTime(line.timeOfSending, system != nullptr ? system->GetScreen() : platform::ui::Screen()));
  }
}

// The base call comes last on purpose: the message path has just stored the line's own id and
// kind, and this puts the entry's in their place. An entry without a message changes the id and
// kind but leaves the texts as they were.
void ChatElement::RefreshInfo(const AllianceNotificationTO& entry) {
  if (entry.messageAllianceNotificationTO && entry.messageAllianceNotificationTO->message) {
    RefreshInfo(*entry.messageAllianceNotificationTO->message);
  }
  AllianceNotificationElement::RefreshInfo(entry);
}

void JoinLeaveElement::RefreshInfo(const AllianceNotificationTO& entry) {
  AllianceNotificationElement::RefreshInfo(entry);
  const bool joined = entry.notificationType == AllianceNotificationType::JoinAlliance;
  std::optional<std::string> playerId;
  if (joined && entry.joinAllianceMessageNotificationTO) {
    playerId = entry.joinAllianceMessageNotificationTO->playerId;
    if (platform::ui::Image* bg = background.Get()) bg->SetColor(joinBgColor);
  } else if (entry.notificationType == AllianceNotificationType::LeaveAlliance &&
             entry.leaveAllianceMessageNotificationTO) {
    playerId = entry.leaveAllianceMessageNotificationTO->playerId;
    if (platform::ui::Image* bg = background.Get()) bg->SetColor(leaveBgColor);
  }
  // The verb follows the kind alone, so a join entry without its details still reads "? " and the
  // join text, on whatever background colour the row already had.
  const std::string verb =
      localisationRepository != nullptr ? localisationRepository->GetTranslation(joined ? kJoinKey : kLeftKey)
                                        : std::string(joined ? kJoinKey : kLeftKey);
  const trelk::game::model::PlayerInfoTO* card =
      localPlayer != nullptr && playerId ? localPlayer->GetPlayerInfoById(*playerId) : nullptr;
  if (platform::ui::Label* label = playerName.Get()) {
    label->SetText(card != nullptr ? platform::ui::EscapeRichText(card->name.value_or("")) + " " + verb
                                   : "? " + verb);
  }
}
