#pragma once

// The chat view of one room: the global chat ("@global") or a private
// room's. Choosing the room tells the request headers which chat to pull;
// the view re-reads the player's cached lines every 2 s, wherever the list
// is scrolled. What to show is ChatView's rule.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/social/chat.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/social/social_screen_ui.h"

class ChatElement;
class GlobalContext;
class PullingRepository;
class UserProfile;
namespace trelk::gameconfig {
class RootConfig;
}

class ChatUI : public platform::engine::Component {
 public:
  static constexpr const char* kGlobalRoom = "@global";
  static constexpr const char* kPlaceholderKey = "ChatPlaceHolder_MyAlliance";
  static constexpr const char* kSendKey = "SendMessage_MyAlliance";
  static constexpr double kRefreshSeconds = 2;

  void InitDependencies(GlobalContext& globalContext);
  // Selects the room; the refresh starts with StartRefreshUI.
  void Init(const std::string& roomName, const std::string& roomId);
  void StartRefreshUI();
  void StopRefreshUI();
  void RefreshPass();
  void OnSendChat();
  void ScrollToNewest();

  const std::optional<std::string>& ChatRoomId() const { return chatRoomId; }
  const std::map<std::string, platform::engine::WeakRef<ChatElement>>& ShownLines() const {
    return shownChatMessaged;
  }
  bool Refreshing() const { return refreshUITask.IsRunning(); }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::ScrollRect> chatScrollRect;
  std::string chatMsgsTemplate;
  std::string myChatMsgsTemplate;
  platform::engine::WeakRef<platform::engine::GameObject> chatMsgsRoot;
  platform::engine::WeakRef<platform::ui::InputField> chatInputField;
  platform::engine::WeakRef<platform::ui::Button> sendBtn;
  platform::engine::WeakRef<platform::ui::Label> sendLabel;
  platform::engine::WeakRef<platform::ui::Label> placeholderText;
  // May be missing.
  platform::engine::WeakRef<platform::ui::Label> roomTitle;

 protected:
  void OnDisable() override;

 private:
  class Shown final : public SocialScreenUi {
   public:
    explicit Shown(ChatUI& screen) : screen_(&screen) {}
    void ShowChatRow(const std::string& key, const trelk::game::model::ChatMessageTO& line) override;
    void RefreshChatRow(const std::string& key, const trelk::game::model::ChatMessageTO& line) override;
    void RekeyChatRow(const std::string& from, const std::string& to) override;
    void RemoveChatRow(const std::string& key) override;
    void SetChatInputEnabled(bool enabled) override;

   private:
    ChatUI* screen_;
  };

  platform::engine::Task<> RefreshLoop();
  void Order();

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  PullingRepository* pullingRepository = nullptr;
  std::map<std::string, platform::engine::WeakRef<ChatElement>> shownChatMessaged;
  platform::engine::TaskHandle refreshUITask;
  std::optional<std::string> chatRoomId;
  Shown shown_{*this};
  std::shared_ptr<ChatView> view_;
  // Lines added by the pass under way.
  int added_ = 0;
};
