#include "screens/social/alliance_messages_ui.h"

void AllianceMessagesUI::InitDependencies(GlobalContext&) {}
void AllianceMessagesUI::Init() {}
