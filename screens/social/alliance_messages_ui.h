#pragma once

// The alliance feed with its chat: the alliance's chat lines, join and leave
// notes, open private rooms and shared replays, newest last, and the input
// that writes to the alliance chat. The feed is read from the local
// player's cache every 2 s while the list is scrolled near its newest end;
// what to show is AllianceFeedView's rule.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "net/social/alliance_feed.h"
#include "platform/engine/task.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "screens/social/alliance_content_panel.h"
#include "screens/social/social_screen_ui.h"

class AllianceNotificationElement;
class AutoScroller;
class GlobalContext;
class UserProfile;
namespace trelk::gameconfig {
class RootConfig;
}

class AllianceMessagesUI : public AllianceContentPanel {
 public:
  static constexpr const char* kTitleKey = "MessageTitle_MyAlliance";
  static constexpr const char* kSendKey = "SendMessage_MyAlliance";
  static constexpr const char* kPlaceholderKey = "ChatPlaceHolder_MyAlliance";
  static constexpr double kRefreshSeconds = 2;
  // Below this vertical position (0 is the newest end) the feed moves.
  static constexpr float kFollowBelow = 0.3f;

  void InitDependencies(GlobalContext& globalContext);
  void Init();

  void OnShown() override;
  void OnHidden() override;
  void StartRefreshUI();
  void StopRefreshUI();
  // One pass of the refresh; nothing while scrolled away from the newest end.
  void RefreshPass();
  bool ValidateMessage(const std::string& text);
  void OnSendChat();

  const std::map<std::string, platform::engine::WeakRef<AllianceNotificationElement>>& ShownMessages() const {
    return shownMessages;
  }
  bool Refreshing() const { return refreshUITask.IsRunning(); }

  // Set in the template.
  platform::engine::WeakRef<platform::ui::ScrollRect> chatScrollRect;
  platform::engine::WeakRef<AutoScroller> autoScroller;
  std::string chatMsgsTemplate;
  std::string myChatMsgsTemplate;
  std::string joinAndLeaveTemplate;
  std::string privateRoomTemplate;
  std::string replayTemplate;
  platform::engine::WeakRef<platform::engine::GameObject> chatMsgsRoot;
  platform::engine::WeakRef<platform::ui::InputField> chatInputField;
  platform::engine::WeakRef<platform::ui::Button> sendBtn;
  platform::engine::WeakRef<platform::ui::Label> sendLabel;
  platform::engine::WeakRef<platform::ui::Label> placeholderText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the feed's rule shows, put on this screen.
  class Shown final : public SocialScreenUi {
   public:
    explicit Shown(AllianceMessagesUI& screen) : screen_(&screen) {}
    void ShowFeedElement(const std::string& id, FeedElementKind kind,
                         const trelk::game::model::AllianceNotificationTO& entry) override;
    void RefreshFeedElement(const std::string& id, FeedElementKind kind,
                            const trelk::game::model::AllianceNotificationTO& entry) override;
    void RekeyFeedElement(const std::string& from, const std::string& to) override;
    void RemoveFeedElement(const std::string& id) override;
    void SetChatInputEnabled(bool enabled) override;

   private:
    AllianceMessagesUI* screen_;
  };

  platform::engine::Task<> RefreshLoop();
  platform::engine::Task<> ScrollToEndNextFrame();
  bool NearNewestEnd() const;
  std::shared_ptr<AllianceFeedView> View();
  // Elements follow the feed's order, the line awaiting its reply last.
  void Order();

  GlobalContext* globalContext = nullptr;
  UserProfile* localPlayer = nullptr;
  std::map<std::string, platform::engine::WeakRef<AllianceNotificationElement>> shownMessages;
  platform::engine::TaskHandle refreshUITask;
  Shown shown_{*this};
  std::shared_ptr<AllianceFeedView> view_;
  // This screen's listeners on the input: changes, Return.
  std::optional<std::pair<int, int>> inputListeners_;
};
