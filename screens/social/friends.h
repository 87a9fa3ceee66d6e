#pragma once

// The home screen's friends page: connecting the social-network account,
// inviting its friends, and the list of the friends the backend links to it,
// highest trophies first with an online marker, refreshed while the page is
// shown. A friend's row opens the profile popup.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/social/social_ui.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "ui/dialogs/dialog_panels.h"

class AbstractMainDialog;
class ClientLocalisationRepository;
class GlobalContext;
class PlayerElement;
class RootUI;
class UIHelper;
class UserProfile;

class FriendsMemberElement final : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  void Init(int32_t position, const trelk::game::model::PlayerInfoTO& info, const std::string& parentPopupId = {});
  const trelk::game::model::PlayerInfoTO& playerInfo() const { return playerInfo_; }
  bool online() const { return online_; }

  // Set on the template.
  platform::ui::Button* button = nullptr;
  platform::ui::Label* resultPositionText = nullptr;
  PlayerElement* playerDisplay = nullptr;
  platform::engine::GameObject* onlineImage = nullptr;
  platform::engine::GameObject* offlineImage = nullptr;

 private:
  void OpenProfile();

  GlobalContext* globalContext_ = nullptr;
  trelk::game::model::PlayerInfoTO playerInfo_;
  std::string parentPopupId_;
  bool online_ = false;
};

class FriendsLister final : public platform::engine::Component {
 public:
  static constexpr const char* kRowTemplatePath = "UI/Panel/FriendsMemberElement";
  // No account has more; a backend that ignores the start index stops here.
  static constexpr size_t kMaxFriends = 5000;

  void InitDependencies(GlobalContext& globalContext);
  // Asks for the next page, from the number of friends held.
  void GetAndShowFriends();
  void Init() { GetAndShowFriends(); }
  // Forgets the friends held and lists them again from the start.
  void Refresh();
  const std::vector<trelk::game::model::PlayerInfoTO>& friendsInfo() const { return friendsInfo_; }
  std::vector<FriendsMemberElement*> Rows() const;
  int64_t lastGetFriendsTime() const { return lastGetFriendsTime_; }

  // The page the lister sits on; it refreshes only while that page is shown.
  AbstractMainDialog* mainDialog = nullptr;

  // Set on the template.
  platform::engine::GameObject* loadingIconParent = nullptr;
  std::string memberTemplate = kRowTemplatePath;
  platform::ui::RectTransform* memberParent = nullptr;
  platform::ui::CanvasGroup* memberParentCanvasGroup = nullptr;
  platform::ui::Label* titleText = nullptr;
  platform::ui::Label* noFriendsMessage = nullptr;

 protected:
  void Update() override;

 private:
  void OnPage(uint64_t generation, const std::vector<trelk::game::model::PlayerInfoTO>& page);
  void ShowLoading();
  void ShowFriends();
  std::string Translate(std::string_view key) const;

  GlobalContext* globalContext_ = nullptr;
  int64_t lastGetFriendsTime_ = 0;
  std::vector<trelk::game::model::PlayerInfoTO> friendsInfo_;
  // A reply to an older listing (before a refresh) is dropped.
  uint64_t generation_ = 0;
  // The next page is asked for on the next frame, so that a backend that
  // answers at once never nests one page inside another.
  bool nextPageDue_ = false;
};

class FriendsPanel final : public UIDialogCanvasPanel {
 public:
  static constexpr double kLoginCheckSeconds = 0.2;

  void InitPanel() override;
  void InitButtons();
  void ConnectToFacebook();
  void AddFacebookFriends();
  bool connectedShown() const;

  // Set on the template.
  FriendsLister* friendsLister = nullptr;
  platform::engine::GameObject* connectedParent = nullptr;
  platform::engine::GameObject* notConnectedParent = nullptr;
  platform::ui::Label* connectMessage = nullptr;
  platform::ui::Label* connectedMessage = nullptr;
  platform::ui::Button* connectButton = nullptr;
  platform::ui::Button* addFriendsButton = nullptr;

 private:
  void ShowConnected(bool connected);

  ClientLocalisationRepository* localisation_ = nullptr;
  UserProfile* localPlayer_ = nullptr;
  UIHelper* uiHelper_ = nullptr;
};
