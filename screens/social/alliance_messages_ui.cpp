/*
 * Keeps the alliance feed on screen in step with the local player's cache and sends what is typed.
 * A repeating task runs RefreshPass, which asks the shared AllianceFeedView to show the feed. The
 * view calls back through Shown, which creates, updates, rekeys or removes elements in
 * shownMessages, and Order then arranges them. Sending goes through the same view, so a line
 * awaiting its reply is tracked alongside the feed. InitDependencies has to come before Init,
 * whose labels and character limit need the context.
 */
#include "screens/social/alliance_messages_ui.h"

#include <utility>

#include "gameconfig/game_config.h"
#include "net/flows/flows_ui.h"
#include "net/social/chat.h"
#include "player/player_services.h"
#include "screens/social/chat_elements.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/widgets/scroll_helpers.h"

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::AllianceNotificationTO;

namespace {

std::string Translate(const GlobalContext* context, const char* key) {
  // Without localisation the key itself is shown.
  if (context == nullptr || context->localisationRepository == nullptr) return key;
  return context->localisationRepository->GetTranslation(key);
}

}  // namespace

void AllianceMessagesUI::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  if (ui::Label* title = titleText.Get()) title->SetText(Translate(globalContext, kTitleKey));
  // If the object was enabled before it had a context, OnEnable did nothing, so the refresh is
  // started here.
  if (Object().ActiveInHierarchy() && Enabled()) StartRefreshUI();
}

void AllianceMessagesUI::Init() {
  // The listeners hold a weak reference, so an event that arrives after the screen is gone does
  // nothing.
  const WeakRef<AllianceMessagesUI> self(this);
  if (ui::Button* send = sendBtn.Get()) {
    // Init may run again; without this, one press would send twice.
    send->onClick.RemoveAllListeners();
    send->onClick.AddListener([self] {
      if (AllianceMessagesUI* screen = self.Get()) screen->OnSendChat();
    });
  }
  if (ui::Label* label = sendLabel.Get()) label->SetText(Translate(globalContext, kSendKey));
  if (ui::Label* hint = placeholderText.Get()) hint->SetText(Translate(globalContext, kPlaceholderKey));
  if (ui::InputField* input = chatInputField.Get()) {
    // Looked up now: a new configuration replaces the old one whole.
    const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
    if (config != nullptr && config->root) input->SetCharacterLimit(config->root->maxChatMessageLength);
    // Only this screen's own listeners go: the field's other listeners (the
    // label that shows what is typed) stay.
    if (inputListeners_) {
      input->onValueChanged.RemoveListener(inputListeners_->first);
      input->onSubmit.RemoveListener(inputListeners_->second);
    }
    const int changed = input->onValueChanged.AddListener([self](const std::string& text) {
      if (AllianceMessagesUI* screen = self.Get()) screen->ValidateMessage(text);
    });
    // Return sends, as the button does.
    const int submitted = input->onSubmit.AddListener([self](const std::string&) {
      if (AllianceMessagesUI* screen = self.Get()) screen->OnSendChat();
    });
    inputListeners_ = std::make_pair(changed, submitted);
    // Sets the send button for the text already in the field, as no change event has fired for it.
    ValidateMessage(input->Text());
  }
}

// Made on first use, because the flow services may be bound after this screen is set up. Until
// then it returns null and the next pass tries again.
std::shared_ptr<AllianceFeedView> AllianceMessagesUI::View() {
  if (view_ != nullptr || globalContext == nullptr) return view_;
  FlowServices* flows = globalContext->GetFlowServices();
  if (flows == nullptr) return nullptr;
  view_ = AllianceFeedView::Create(SocialLogicHandler(flows->client, flows->rpc), shown_,
                                   flows->backend.GetDeviceClock());
  return view_;
}

bool AllianceMessagesUI::ValidateMessage(const std::string& text) {
  const bool valid = !IsBlankChatText(text);
  if (ui::Button* send = sendBtn.Get()) send->SetInteractable(valid);
  return valid;
}

void AllianceMessagesUI::OnEnable() {
  if (globalContext != nullptr) StartRefreshUI();
}

void AllianceMessagesUI::OnDisable() { StopRefreshUI(); }

// Unlike OnEnable this does not check for a context; a pass without one gets no view and does
// nothing.
void AllianceMessagesUI::OnShown() { StartRefreshUI(); }

void AllianceMessagesUI::OnHidden() { StopRefreshUI(); }

void AllianceMessagesUI::StartRefreshUI() {
  // Showing and enabling can both start the refresh; stopping first keeps a single loop running.
  StopRefreshUI();
  refreshUITask = StartTask(RefreshLoop());
}

void AllianceMessagesUI::StopRefreshUI() { refreshUITask.Stop(); }

platform::engine::Task<> AllianceMessagesUI::RefreshLoop() {
  while (true) {
    // The first pass runs at once, so a newly shown screen does not wait 2 s for its content.
    RefreshPass();
    co_await platform::engine::WaitSeconds(kRefreshSeconds);
  }
}

bool AllianceMessagesUI::NearNewestEnd() const {
  const ui::ScrollRect* scroll = chatScrollRect.Get();
  if (scroll == nullptr) return true;
  // A list that fits its view cannot be scrolled away from anything (the
  // scroll view reads 1 for it).
  const ui::RectTransform* content = scroll->Content();
  const ui::RectTransform* view = scroll->Viewport() != nullptr ? scroll->Viewport() : ui::RectTransform::Of(&scroll->Object());
  // For example, content 300 high in a view 400 high reads position 1, which the test below would
  // take for scrolled away, and the feed would stop.
  if (content != nullptr && view != nullptr && content->GetRect().height <= view->GetRect().height) return true;
  // 0.25 still follows the feed; 0.3 and above does not.
  return scroll->VerticalNormalizedPosition() < kFollowBelow;
}

void AllianceMessagesUI::RefreshPass() {
  // New lines would shift the list under a player who is reading older ones.
  if (!NearNewestEnd()) return;
  std::shared_ptr<AllianceFeedView> view = View();
  if (view == nullptr) return;
  view->Show();
  Order();
}

void AllianceMessagesUI::Order() {
  if (localPlayer == nullptr) return;
  const auto& feed = localPlayer->GetAllianceNotifications();
  // The cache is newest first. Walking it backwards and moving each element to the end turns C, B,
  // A into A, B, C on screen.
  for (auto it = feed.rbegin(); it != feed.rend(); ++it) {
    auto shown = shownMessages.find((*it)->notificationId);
    if (shown == shownMessages.end()) continue;
    if (AllianceNotificationElement* element = shown->second.Get()) element->Object().SetAsLastSibling();
  }
  // Moved after the whole feed, so the pending line ends up below it.
  if (view_ != nullptr && view_->PendingKey()) {
    auto pending = shownMessages.find(*view_->PendingKey());
    if (pending != shownMessages.end()) {
      if (AllianceNotificationElement* element = pending->second.Get()) element->Object().SetAsLastSibling();
    }
  }
}

void AllianceMessagesUI::OnSendChat() {
  ui::InputField* input = chatInputField.Get();
  if (input == nullptr) return;
  const std::string typed = input->Text();
  // Return gets here even while the button is off, so the text is checked again.
  if (!ValidateMessage(typed)) return;
  std::shared_ptr<AllianceFeedView> view = View();
  // If the view does not take the message, the typed text stays in the field.
  if (view == nullptr || !view->Send(typed)) return;
  input->SetText("");
  if (ui::Button* send = sendBtn.Get()) send->SetInteractable(false);
  StartTask(ScrollToEndNextFrame());
}

platform::engine::Task<> AllianceMessagesUI::ScrollToEndNextFrame() {
  // The scroll waits a frame so that it runs after this frame's changes to the list.
  co_await platform::engine::NextFrame();
  if (AutoScroller* scroller = autoScroller.Get()) scroller->ScrollToBottom();
}

// Creates the element from the template for its kind and records it under its id. If the context,
// pool, parent or template is missing, nothing is shown or recorded.
void AllianceMessagesUI::Shown::ShowFeedElement(const std::string& id, FeedElementKind kind,
                                                const AllianceNotificationTO& entry) {
  AllianceMessagesUI& s = *screen_;
  GameObject* root = s.chatMsgsRoot.Get();
  if (s.globalContext == nullptr || s.globalContext->templatePool == nullptr || root == nullptr) return;
  std::string path;
  switch (kind) {
    case FeedElementKind::ChatLine: {
      const auto& line = entry.messageAllianceNotificationTO->message;
      // A line without a sender, or shown with no local player, uses the template for other
      // people's messages.
      const bool own = s.localPlayer != nullptr && line && line->senderId && line->senderId == s.localPlayer->playerId;
      path = own ? s.myChatMsgsTemplate : s.chatMsgsTemplate;
      break;
    }
    case FeedElementKind::JoinOrLeave: path = s.joinAndLeaveTemplate; break;
    case FeedElementKind::RoomInvitation: path = s.privateRoomTemplate; break;
    case FeedElementKind::Replay: path = s.replayTemplate; break;
  }
  TemplateRef made = s.globalContext->templatePool->LoadTemplate(path);
  if (!made) return;
  GameObject& object = made->Instantiate(root);
  auto* element = object.GetComponent<AllianceNotificationElement>();
  // An object without the element component could not be refreshed or removed later, so it is not
  // kept.
  if (element == nullptr) {
    object.Destroy();
    return;
  }
  element->InitDependencies(*s.globalContext);
  element->RefreshInfo(entry);
  object.SetAsLastSibling();
  s.shownMessages[id] = element;
}

void AllianceMessagesUI::Shown::RefreshFeedElement(const std::string& id, FeedElementKind,
                                                   const AllianceNotificationTO& entry) {
  auto shown = screen_->shownMessages.find(id);
  if (shown == screen_->shownMessages.end()) return;
  if (AllianceNotificationElement* element = shown->second.Get()) element->RefreshInfo(entry);
}

void AllianceMessagesUI::Shown::RekeyFeedElement(const std::string& from, const std::string& to) {
  auto shown = screen_->shownMessages.find(from);
  if (shown == screen_->shownMessages.end()) return;
  // Copied before the erase, which invalidates the iterator. The object on screen stays; just its
  // key changes.
  WeakRef<AllianceNotificationElement> element = shown->second;
  screen_->shownMessages.erase(shown);
  screen_->shownMessages[to] = element;
}

void AllianceMessagesUI::Shown::RemoveFeedElement(const std::string& id) {
  auto shown = screen_->shownMessages.find(id);
  if (shown == screen_->shownMessages.end()) return;
  // The object may already be gone; the record is erased either way.
  if (AllianceNotificationElement* element = shown->second.Get()) element->Object().Destroy();
  screen_->shownMessages.erase(shown);
}

void AllianceMessagesUI::Shown::SetChatInputEnabled(bool enabled) {
  ui::InputField* input = screen_->chatInputField.Get();
  if (input != nullptr) input->SetInteractable(enabled);
  if (!enabled) {
    if (ui::Button* send = screen_->sendBtn.Get()) send->SetInteractable(false);
  } else if (input != nullptr) {
    // Enabling the input brings the button back only if the text is not blank.
    screen_->ValidateMessage(input->Text());
  }
}
