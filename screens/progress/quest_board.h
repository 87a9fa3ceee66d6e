#pragma once

// PLACEHOLDER: the quest board's owner replaces this file with the real
// classes and keeps the functions declared here (the UI tutorial calls them).

#include <map>
#include <string>

#include "platform/engine/scene.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"

class QuestElement : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/QuestsBoard/QuestsBoardScrollItem";
  std::string GetQuestId() const { return {}; }
  platform::ui::Button* GetClaimButton() const { return nullptr; }
};

class QuestBoardPopup : public UIPopup {
 public:
  static constexpr const char* kTemplatePath = "UI/QuestsBoard/QuestsBoardPopup";
  static constexpr const char* kFramePath = "UI/PopupDialogs/LeaguePopupDialog";
  static constexpr const char* kPopupId = "QuestsPopup";
  void InitDependencies(GlobalContext&) override {}
  std::string GetPopupID() const override { return kPopupId; }
  void HighlightQuest(const std::string& /*questId*/, bool /*immediate*/) {}
  QuestElement* GetQuestElementById(const std::string& /*questId*/) const { return nullptr; }
};

class QuestController : public DialogOpener {
 public:
  platform::ui::Button* GetQuestsButton() const { return nullptr; }

 protected:
  void InitDialogOpener() override {}
};
