// PLACEHOLDER: the alliance feed and the chat view.
#include "resources/templates/social_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/social/alliance_messages_ui.h"
#include "screens/social/chat_ui.h"
namespace trelk::templates::social {

namespace ui = platform::ui;
using platform::engine::GameObject;

AllianceMessagesUI& BuildAllianceMessages(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = parts::Place(parent, "AllianceMessages", {0.5f, 0.5f}, {0, 0}, size);
  return rect.Object().AddComponent<AllianceMessagesUI>();
}

ChatUI& BuildChatUI(GameObject& parent, ui::Vector2 size) {
  ui::RectTransform& rect = parts::Place(parent, "ChatUI", {0.5f, 0.5f}, {0, 0}, size);
  return rect.Object().AddComponent<ChatUI>();
}

void RegisterSocialFeedTemplates(platform::engine::TemplateRegistry&) {}

}  // namespace trelk::templates::social
