/*
 * Runs one chat room's view: Init binds the room and builds a ChatView, the refresh loop drives
 * it, and ChatView calls back through Shown to add, change, rekey or remove rows. The
 * shownChatMessaged map ties each line's key to its row and is shared by those callbacks and by
 * Order. InitDependencies comes before Init, since without the context no view is made. OnDisable
 * drops the view, so a new Init is needed before lines appear again.
 */
#include "screens/social/chat_ui.h"

#include <utility>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/repositories.h"
#include "net/flows/flows_ui.h"
#include "platform/ui/layout_groups.h"
#include "player/player_services.h"
#include "screens/social/chat_elements.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/template_pool.h"

namespace ui = platform::ui;
using platform::engine::GameObject;
using platform::engine::WeakRef;
using trelk::game::model::ChatMessageTO;

void ChatUI::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  pullingRepository = context.pullingRepository.get();
  const ClientLocalisationRepository* texts = context.localisationRepository.get();
  if (texts != nullptr) {
    if (ui::Label* hint = placeholderText.Get()) hint->SetText(texts->GetTranslation(kPlaceholderKey));
    if (ui::Label* label = sendLabel.Get()) label->SetText(texts->GetTranslation(kSendKey));
  }
}

void ChatUI::Init(const std::string& roomName, const std::string& roomId) {
  chatRoomId = roomId;
  if (ui::Label* title = roomTitle.Get()) title->SetText(ui::EscapeRichText(roomName));
  if (pullingRepository != nullptr) pullingRepository->SetChatRoomId(roomId);
  // The map is emptied with the rows, so no key of the former room can match a line of the new
  // one.
  shownChatMessaged.clear();
  if (GameObject* root = chatMsgsRoot.Get()) {
    for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i)->Destroy();
  }
  // Dropped before the new one is made, so without flows there is no view at all and sending and
  // refreshing do nothing.
  view_.reset();
  if (globalContext != nullptr) {
    if (FlowServices* flows = globalContext->GetFlowServices()) {
      view_ = ChatView::Create(SocialLogicHandler(flows->client, flows->rpc), shown_,
                               flows->backend.GetDeviceClock(), roomId);
    }
  }
  if (ui::InputField* input = chatInputField.Get()) {
    // Looked up now: a new configuration replaces the old one whole.
    const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
    if (config != nullptr && config->root) input->SetCharacterLimit(config->root->maxChatMessageLength);
    input->SetInteractable(true);
  }
  if (ui::Button* send = sendBtn.Get()) {
    send->SetInteractable(true);
    // Init runs again for another room; without this, one click would call OnSendChat once per
    // Init.
    send->onClick.RemoveAllListeners();
    const WeakRef<ChatUI> self(this);
    send->onClick.AddListener([self] {
      if (ChatUI* chat = self.Get()) chat->OnSendChat();
    });
  }
}

void ChatUI::StartRefreshUI() {
  // Stopping first keeps a second call from leaving two loops running.
  StopRefreshUI();
  refreshUITask = StartTask(RefreshLoop());
}

void ChatUI::StopRefreshUI() { refreshUITask.Stop(); }

void ChatUI::OnDisable() {
  // The loop stops first, then the pulled room is cleared. The room id is reset last because
  // LeaveChatRoom still needs it; the global room is not left this way.
  StopRefreshUI();
  if (pullingRepository != nullptr) pullingRepository->SetChatRoomId(std::nullopt);
  if (chatRoomId && *chatRoomId != kGlobalRoom && localPlayer != nullptr) localPlayer->LeaveChatRoom(*chatRoomId);
  chatRoomId.reset();
  // Replies to what this room sent change nothing now.
  view_.reset();
}

platform::engine::Task<> ChatUI::RefreshLoop() {
  while (true) {
    // The pass runs before the wait, so lines appear at once and not after the first two seconds.
    RefreshPass();
    co_await platform::engine::WaitSeconds(kRefreshSeconds);
  }
}

void ChatUI::RefreshPass() {
  if (view_ == nullptr) return;
  // ShowChatRow counts up from here, so the list jumps to the end only when this pass added a row;
  // otherwise the reader's scroll position is kept.
  added_ = 0;
  view_->Show();
  view_->Refresh();
  Order();
  if (added_ > 0) ScrollToNewest();
}

// Sorts by moving each row to the end in turn, walking the cache backwards. With a cache of C, B,
// A the moves are A, B, C, so C, the cache's first line, ends up at the bottom. Lines without a
// row are passed over.
void ChatUI::Order() {
  if (localPlayer == nullptr || !chatRoomId) return;
  const auto& lines = localPlayer->GetChatRoomMessages(*chatRoomId);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    auto shown = shownChatMessaged.find((*it)->GetId());
    if (shown == shownChatMessaged.end()) continue;
    if (ChatElement* element = shown->second.Get()) element->Object().SetAsLastSibling();
  }
  // The line still being sent goes last of all, below the cached ones.
  if (view_ != nullptr && view_->PendingKey()) {
    auto pending = shownChatMessaged.find(*view_->PendingKey());
    if (pending != shownChatMessaged.end()) {
      if (ChatElement* element = pending->second.Get()) element->Object().SetAsLastSibling();
    }
  }
}

void ChatUI::ScrollToNewest() {
  ui::ScrollRect* scroll = chatScrollRect.Get();
  if (scroll == nullptr) return;
  ui::RectTransform* content = scroll->Content();
  // Sized first, so the position is measured against the new lines.
  if (content != nullptr) ui::layout::Rebuild(*content);
  // 0 is the bottom end of the vertical range.
  scroll->SetVerticalNormalizedPosition(0);
}

void ChatUI::OnSendChat() {
  ui::InputField* input = chatInputField.Get();
  if (input == nullptr || view_ == nullptr) return;
  const std::string typed = input->Text();
  if (IsBlankChatText(typed)) return;
  added_ = 0;
  // A refused send leaves the typed text in the field, so nothing is lost; it is cleared once Send
  // accepts it.
  if (!view_->Send(typed)) return;
  input->SetText("");
  ScrollToNewest();
}

void ChatUI::Shown::ShowChatRow(const std::string& key, const ChatMessageTO& line) {
  ChatUI& s = *screen_;
  GameObject* root = s.chatMsgsRoot.Get();
  if (s.globalContext == nullptr || s.globalContext->templatePool == nullptr || root == nullptr) return;
  // A line without a sender counts as someone else's. The choice between the two templates is made
  // once here; RefreshChatRow changes the contents, not the template.
  const bool own = s.localPlayer != nullptr && line.senderId && line.senderId == s.localPlayer->playerId;
  TemplateRef made = s.globalContext->templatePool->LoadTemplate(own ? s.myChatMsgsTemplate : s.chatMsgsTemplate);
  if (!made) return;
  GameObject& object = made->Instantiate(root);
  auto* element = object.GetComponent<ChatElement>();
  if (element == nullptr) {
    object.Destroy();
    return;
  }
  element->InitDependencies(*s.globalContext);
  element->Init(line);
  object.SetAsLastSibling();
  s.shownChatMessaged[key] = element;
  ++s.added_;
}

void ChatUI::Shown::RefreshChatRow(const std::string& key, const ChatMessageTO& line) {
  auto shown = screen_->shownChatMessaged.find(key);
  if (shown == screen_->shownChatMessaged.end()) return;
  if (ChatElement* element = shown->second.Get()) element->RefreshInfo(line);
}

// Moves the same row to a new key, so it is neither rebuilt nor moved in the list. An unknown key
// is ignored.
void ChatUI::Shown::RekeyChatRow(const std::string& from, const std::string& to) {
  auto shown = screen_->shownChatMessaged.find(from);
  if (shown == screen_->shownChatMessaged.end()) return;
  // Copied out first, since erase invalidates the iterator.
  WeakRef<ChatElement> element = shown->second;
  screen_->shownChatMessaged.erase(shown);
  screen_->shownChatMessaged[to] = element;
}

void ChatUI::Shown::RemoveChatRow(const std::string& key) {
  auto shown = screen_->shownChatMessaged.find(key);
  if (shown == screen_->shownChatMessaged.end()) return;
  if (ChatElement* element = shown->second.Get()) element->Object().Destroy();
  screen_->shownChatMessaged.erase(shown);
}

void ChatUI::Shown::SetChatInputEnabled(bool enabled) {
  if (ui::InputField* input = screen_->chatInputField.Get()) input->SetInteractable(enabled);
  if (ui::Button* send = screen_->sendBtn.Get()) send->SetInteractable(enabled);
}
