/*
 * Gives a feed element its services and the identity of its entry; InitDependencies has to run
 * first, because the service pointers are null until then.
 */
#include "screens/social/alliance_notification_element.h"

#include "shell/global_context.h"

void AllianceNotificationElement::InitDependencies(GlobalContext& globalContext) {
  serverTime = &globalContext.serverTime;
  localPlayer = globalContext.GetLocalPlayerOrNull();
  uiHelper = globalContext.uiHelper.get();
  localisationRepository = globalContext.localisationRepository.get();
  gameConfigHandler = globalContext.gameConfigHandler.get();
}

void AllianceNotificationElement::RefreshInfo(const trelk::game::model::AllianceNotificationTO& entry) {
  // A missing id is kept as an empty string.
  elementId_ = entry.notificationId.value_or("");
  notificationType_ = entry.notificationType;
}
