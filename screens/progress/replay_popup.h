/*
 * Declares a popup that shows the replays of one battle mode at a time, the rows it fills, and the
 * dialog a row shows while its recording loads. Control runs downwards: the popup is initialised
 * for a mode, its row manager asks for rows, each row is given one replay, and the row builds an
 * entry per player in a left and a right column. Most types are set up in two steps, first
 * InitDependencies with the shared context and then Init with the data to show. Widget pointers
 * are public and start null, so they have to be bound before a method uses them. A small opener
 * component and a filter tab stand beside the popup.
 */
#pragma once

// The replay browser: recent battles of all players, one battle mode at a
// time, in a lazily filled list of rows; a row shows both sides with their
// decks and starts the replay behind a loading dialog.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/world_map.h"
#include "model/players.h"
#include "model/recording.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "proto/replay_messages.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/replay_popup_init.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/scroll_items.h"

// What the header uses of these it holds through pointers, references or shared_ptr, so
// declarations are enough here. A source file that calls into one of them has to include its real
// header.
class BattleModeInfo;
class ClientLocalisationRepository;
class GameContainer;
class GameRpcService;
class PlayerElement;
class PlayerHeroDisplay;
class ReplayBrowser;
class ReplayService;
class SpriteOverrider;
class TextSpinner;

// One player of a replay: the card and the deck.
class ReplayPlayerData : public platform::engine::Component {
 public:
  // Belongs before Init, which is given only the player and no context of its own.
  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::model::BattlePlayerInitTO& player);

  PlayerElement* playerDisplay = nullptr;
  // As many as the entry can show; later deck heroes are left out.
  std::vector<PlayerHeroDisplay*> heroIcons;

 private:
  GlobalContext* globalContext = nullptr;
};

// Passed to FillColumn and CreatePlayerDataElement, so that one helper serves both columns; the
// row's player lists, entries and templates come in matching left and right pairs.
enum class ReplayPlayerColumn { Left = 0, Right = 1 };

class ReplayLoadingDialog : public GameUIDialog {
 public:
  // Two separate keys: the id is what GetDialogID returns and identifies the open dialog, while
  // the path names the template.
  static constexpr const char* kDialogId = "ReplayLoadingDialog";
  static constexpr const char* kTemplatePath = "UI/Replay/ReplayLoadingDialog";

  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return kDialogId; }
  void InitDependencies(GlobalContext& globalContext) override;

  platform::ui::Label* loadingText = nullptr;
  platform::ui::RectTransform* loadingIconParent = nullptr;
};

// One replay: the node and level, the two columns of players, the age and
// the watch button.
class ReplayScrollItem : public platform::engine::Component {
 public:
  static constexpr int32_t MaxPlayersPerTeam = 5;

  void InitDependencies(GlobalContext& globalContext);
  void Init(const trelk::game::model::BattleReplayInfo& info);
  void OnWatchReplayClicked();

  // This and the accessors below return references into the row itself, so they must not be kept
  // longer than the row.
  const trelk::game::model::BattleReplayInfo& replay() const { return replayInfo; }
  const std::vector<trelk::model::BattlePlayerInitTO>& left() const { return leftPlayers; }
  const std::vector<trelk::model::BattlePlayerInitTO>& right() const { return rightPlayers; }
  const std::vector<ReplayPlayerData*>& leftElements() const { return leftPlayerDataElements; }
  const std::vector<ReplayPlayerData*>& rightElements() const { return rightPlayerDataElements; }

  BattleModeInfo* battleModeInfoDisplay = nullptr;
  platform::ui::Label* battleTimeText = nullptr;
  platform::ui::Button* watchButton = nullptr;
  platform::engine::GameObject* vsObj = nullptr;
  SpriteOverrider* backgroundSpriteOverrider = nullptr;
  // Template paths of the columns' entries.
  std::string leftPlayerDataTemplate = "UI/Replay/ReplayPlayerDataLeft";
  std::string rightPlayerDataTemplate = "UI/Replay/ReplayPlayerDataRight";
  platform::ui::RectTransform* winnerDataParent = nullptr;
  platform::ui::RectTransform* loserDataParent = nullptr;

 private:
  void ShowCoopLayout();
  void ShowVersusLayout();
  void FillColumn(ReplayPlayerColumn side);
  ReplayPlayerData* CreatePlayerDataElement(ReplayPlayerColumn side);
  // Takes the recording by value, so the row owns it for the call and can move it onwards without
  // a copy.
  void OnReplayReceived(trelk::model::BattleRecordingTO recording);
  void ShowCommandError();
  void CloseLoadingDialog();

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  // A copy, not the reference given to Init, so the row does not depend on the caller's list
  // staying in place.
  trelk::game::model::BattleReplayInfo replayInfo;
  std::vector<trelk::model::BattlePlayerInitTO> leftPlayers;
  std::vector<trelk::model::BattlePlayerInitTO> rightPlayers;
  std::vector<ReplayPlayerData*> leftPlayerDataElements;
  std::vector<ReplayPlayerData*> rightPlayerDataElements;
  // Weak, because the dialog declares that it closes by being destroyed; a plain pointer held here
  // could then outlive it.
  platform::engine::WeakRef<ReplayLoadingDialog> loadingDialog;
  // Ends the download's callbacks with the row.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Implements IReplayPopupInit as well, so a caller can start it through that interface without
// knowing this class.
class ReplayPopup : public UIPopup, public IReplayPopupInit {
 public:
  using BattleModeType = trelk::gameconfig::BattleModeType;
  static constexpr const char* kPopupId = "ReplayTVPopup";
  static constexpr int32_t kPreloadedRows = 3;

  float width() const override { return 0.8f; }
  float height() const override { return 1.0f; }
  void InitDependencies(GlobalContext& globalContext) override;
  std::string GetPopupID() const override { return kPopupId; }
  virtual std::string GetTitle() const;

  // EssenceMine is the fallback in three places: this default argument, InitForMode for an empty
  // mode, and the initial battleModeTypeToShow. Change them together, or the first list will
  // depend on how the popup was started.
  void Init(BattleModeType battleModeToShow = BattleModeType::EssenceMine);
  // An empty mode becomes EssenceMine here, so InitForMode(std::nullopt) and Init() show the same
  // mode.
  void InitForMode(std::optional<BattleModeType> mode) override { Init(mode.value_or(BattleModeType::EssenceMine)); }
  void OnBattleModeChanged(int32_t index);
  void OnScroll();
  void OnDestroy() override;

  BattleModeType shownMode() const { return battleModeTypeToShow; }
  const std::vector<BattleModeType>& modes() const { return battleModes; }
  // Null before Init.
  const LazyScrollItemManager<ReplayScrollItem>* rows() const { return scrollItemManager.get(); }
  // Null while the shown mode has no list.
  const std::vector<trelk::game::model::BattleReplayInfo>* shownList() const;
  bool loading() const { return loading_; }

  platform::ui::Label* titleText = nullptr;
  platform::ui::Label* noReplaysText = nullptr;
  // The row's template path.
  std::string scrollItemTemplate = "UI/Replay/ReplayScrollItem";
  platform::ui::RectTransform* scrollItemParent = nullptr;
  platform::ui::ScrollRect* scrollRect = nullptr;
  TextSpinner* mapSelector = nullptr;
  platform::ui::RectTransform* loadingIconParent = nullptr;

 private:
  void DownloadReplayEntries();
  void ListSelectedBattleModeReplays();
  void ShowLoading(bool on);
  ReplayScrollItem* CreateReplayScrollItem();
  void OnScrollItemAdded(ReplayScrollItem& row, int32_t index);

  GlobalContext* globalContext = nullptr;
  const ClientLocalisationRepository* localisationRepository = nullptr;
  std::vector<BattleModeType> battleModes;
  // Owned by the popup alone; rows() lends out a read-only pointer that is good only while this
  // manager lives.
  std::unique_ptr<LazyScrollItemManager<ReplayScrollItem>> scrollItemManager;
  // A shared_ptr fixes its deleter when it is created, so it can hold the forward-declared
  // ReplayBrowser; a unique_ptr would need the full type wherever the popup is destroyed.
  std::shared_ptr<ReplayBrowser> browser;
  BattleModeType battleModeTypeToShow = BattleModeType::EssenceMine;
  platform::engine::GameObject* loadingIcon = nullptr;
  int scrollListener_ = 0;
  bool loading_ = false;
};

// The Main page's replay button.
class ReplayDialogOpener final : public DialogOpener {
 public:
  void OnReplayClicked();

 protected:
  void InitDialogOpener() override;
};

// A selectable filter tab.
class ReplayFilterButton : public platform::engine::Component {
 public:
  // Channels run from 0 to 1 and are written as an eight-bit value over 255. The f suffix matters:
  // 34 / 255 in integers is 0, while 34.0f / 255 is about 0.13. Background and text colours go in
  // pairs, bright behind dark text when selected and dark behind white text when not.
  static constexpr platform::ui::Color BgSelectColor{0, 1, 248.0f / 255, 1};
  static constexpr platform::ui::Color BgUnSelectColor{2.0f / 255, 34.0f / 255, 48.0f / 255, 1};
  static constexpr platform::ui::Color TextSelectColor{4.0f / 255, 53.0f / 255, 71.0f / 255, 1};
  static constexpr platform::ui::Color TextUnSelectColor{1, 1, 1, 1};

  void Init(const ClientLocalisationRepository& localisation, const std::string& textId,
            std::function<void()> onFilter);
  void Select();
  void UnSelect();

  platform::ui::Label* text = nullptr;
  platform::ui::Button* button = nullptr;
  platform::ui::Image* bg = nullptr;

 private:
  // Empty until it is set; calling an empty std::function throws std::bad_function_call.
  std::function<void()> OnFilter;
};
