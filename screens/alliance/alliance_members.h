#pragma once

// The member list of an alliance: the cards of the members not cached yet
// are fetched first, then the members are shown by role and trophies, one
// row each; a member whose card the backend does not return is left out. A
// row's click opens the member's profile with its alliance controls.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "player/player_parts.h"
#include "screens/social/alliance_content_panel.h"

class ClientLocalisationRepository;
class GlobalContext;
class PlayerElement;
class RootUI;
class UIHelper;
class UserProfile;

class AllianceMemberElement : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::game::model::AlliancePlayerInfo& member, int32_t position,
            const trelk::game::model::PlayerInfoTO& card, const std::string& parentPopupId);
  // Opens the member's profile, as a child of the parent popup when there is one.
  void OnClicked();

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  RootUI* rootUI = nullptr;
  trelk::game::model::PlayerInfoTO playerInfo;
  std::string parentPopupId;

  // Set in the template.
  platform::ui::Button* button = nullptr;
  platform::ui::Label* resultPositionText = nullptr;
  PlayerElement* playerDisplay = nullptr;
  platform::ui::Label* playerRole = nullptr;
};

class AllianceMemberLister : public AllianceContentPanel {
 public:
  using Members = std::vector<trelk::game::model::AlliancePlayerInfo>;
  using MemberTemplate = std::function<AllianceMemberElement&(platform::engine::GameObject& parent)>;
  static constexpr std::string_view kMemberPrefix = "Member";

  void InitDependencies(GlobalContext& globalContext);
  void Init(const Members& members) { GetMissingPlayerInfosAndShowMembers(members); }
  // Fetches the cards not cached yet, then sorts and shows.
  void GetMissingPlayerInfosAndShowMembers(const std::vector<trelk::game::model::AlliancePlayerInfo>& members);
  // The loading look.
  void ShowEmpty();
  // Owners first, then lords, then members; each by trophies, most first.
  static void SortMembers(Members& members);
  // The player id of a member id, without the "Member" prefix it may carry.
  static std::string PlayerIdOf(const std::optional<std::string>& memberId);

  GlobalContext* globalContext = nullptr;
  const UIHelper* uiHelper = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  UserProfile* localPlayer = nullptr;
  RootUI* rootUI = nullptr;

  // Set in the template.
  platform::ui::RectTransform* loadingIconParent = nullptr;
  MemberTemplate memberTemplate;
  platform::ui::RectTransform* memberParent = nullptr;
  platform::ui::CanvasGroup* memberParentCanvasGroup = nullptr;

  // The rows shown, in order; inactive ones past the last member.
  std::vector<AllianceMemberElement*> allianceMemberItems;

 private:
  void OnPlayerInfos(Members members, const std::vector<trelk::game::model::PlayerInfoTO>& infos,
                     const std::vector<std::string>& invalid);
  void ShowAllianceMembers(Members members);

  platform::engine::GameObject* loadingIcon_ = nullptr;
};
