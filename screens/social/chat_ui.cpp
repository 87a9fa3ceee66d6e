#include "screens/social/chat_ui.h"

void ChatUI::InitDependencies(GlobalContext&) {}
void ChatUI::Init(const std::string&, const std::string&) {}
void ChatUI::StartRefreshUI() {}
void ChatUI::StopRefreshUI() {}
