#pragma once

// The league overview: every league as a panel, highest at the top, with
// what it unlocks and where the leaderboard reset falls, beside a bar of the
// leagues around the player's own with the player's marker. A league of the
// bar scrolls to its panel.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameconfig/meta_templates.h"
#include "gameconfig/progression_templates.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widgets.h"
#include "ui/dialogs/ui_dialog.h"

class AutoScroller;
class GlobalContext;
class LeagueDisplay;
class LockedGraphicChanger;
class ObjectColorChanger;
class PlayerElement;
class SimpleTransformAnimation;
class SpriteOverrider;

namespace trelk::gameconfig {
class GameConfig;
}

using LeagueClicked = std::function<void(const std::string& leagueId)>;

// One league of the progress bar: its badge as a button, drawn reached or not.
class LeagueProgressBarIcon : public platform::engine::Component {
 public:
  void InitDependencies(GlobalContext& globalContext);
  // A click calls `onClicked` with the league's id, replacing earlier ones.
  void ShowLeague(const trelk::gameconfig::LeagueTemplate& league, LeagueClicked onClicked);
  // The reached look.
  void SetOverrideSprites();
  void SetOriginalSprites();
  platform::ui::RectTransform* Rect();

  platform::engine::WeakRef<platform::ui::Button> button;
  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  std::vector<platform::engine::WeakRef<SpriteOverrider>> backgroundSpriteOverriders;
  platform::engine::WeakRef<ObjectColorChanger> colorChanger;

 private:
  platform::engine::WeakRef<platform::ui::RectTransform> rect_;
  bool rectLooked_ = false;
};

// Up to four leagues around the player's own, bottom up, the slider of the
// player's trophies through them and the player's marker.
class LeagueDialogProgressBar : public platform::engine::Component {
 public:
  static constexpr int LeaguesToShow = 4;
  static constexpr const char* kIconTemplatePath = "UI/League/LeagueProgressBarIcon";

  void InitDependencies(GlobalContext& globalContext);
  void Init(LeagueClicked onClicked);
  // `lowerLeagueIndex` counts window slots from the bottom.
  void ShowPlayer(int lowerLeagueIndex, int lowerLeagueTrophies, int upperLeagueTrophies);

  // The window of the last Init: the sorted index of its lowest league, the
  // player's slot in it and the icons made, bottom up.
  int windowStart() const { return windowStart_; }
  int playerSlot() const { return playerSlot_; }
  const std::vector<platform::engine::WeakRef<LeagueProgressBarIcon>>& icons() const { return icons_; }

  std::string leagueIconTemplate = kIconTemplatePath;
  platform::engine::WeakRef<platform::ui::RectTransform> leagueIconParent;
  platform::engine::WeakRef<PlayerElement> playerElement;
  platform::engine::WeakRef<platform::ui::RectTransform> sliderTransform;
  platform::engine::WeakRef<platform::ui::Slider> progressSlider;
  platform::engine::WeakRef<platform::ui::RectTransform> playerIconTransform;
  platform::engine::WeakRef<platform::ui::Button> currentLeagueButton;

 private:
  int32_t PlayerTrophies() const;
  void ClearIcons();

  GlobalContext* globalContext = nullptr;
  std::vector<platform::engine::WeakRef<LeagueProgressBarIcon>> icons_;
  int windowStart_ = -1;
  int playerSlot_ = -1;
  // The parent's height fraction between neighbouring icons.
  float step_ = 1.0f / 3.0f;
};

// One league's panel: the badge, the heroes, icons and world-map nodes it
// unlocks and the leaderboard reset marker.
class LeagueDialogPanel : public platform::engine::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/League/LeagueDialogPanel";
  static constexpr const char* kUnlockableHeroPath = "UI/League/LeagueUnlockableHero";

  void InitDependencies(GlobalContext& globalContext);
  // Null sets are empty ones.
  void Init(const trelk::gameconfig::LeagueTemplate& league, const std::set<std::string>* unlockableHeroes,
            const std::set<std::string>* unlockableWorldMapNodes,
            const std::vector<trelk::gameconfig::IconTemplate>* unlockableIcons);

  platform::engine::WeakRef<LeagueDisplay> leagueDisplay;
  platform::engine::WeakRef<LockedGraphicChanger> lockedLeagueGraphicChanger;
  std::vector<platform::engine::WeakRef<platform::ui::CanvasGroup>> currentLeagueOnlyObjects;
  platform::engine::WeakRef<SimpleTransformAnimation> currentLeagueAnimation;

  platform::engine::WeakRef<platform::engine::GameObject> worldMapNodeUnlockArea;
  platform::engine::WeakRef<platform::ui::Label> worldMapNodeUnlockTitleText;
  std::string unlockableMapNodeTemplate = "UI/League/LeagueUnlockableMapNode";
  platform::engine::WeakRef<platform::ui::RectTransform> unlockableMapNodeParent;

  platform::engine::WeakRef<platform::engine::GameObject> heroAndIconUnlockArea;
  platform::engine::WeakRef<platform::ui::Label> heroUnlockTitleText;
  platform::engine::WeakRef<platform::ui::RectTransform> unlockableHeroParent;
  platform::engine::WeakRef<platform::ui::RectTransform> unlockableIconParent;
  std::string unlockableIconTemplate = "UI/League/LeagueUnlockableIcon";

  platform::engine::WeakRef<platform::engine::GameObject> leaderboardResetArea;
  platform::engine::WeakRef<platform::ui::Label> leaderboardResetLabel;
  platform::engine::WeakRef<platform::ui::Label> leaderboardResetText;

 private:
  std::string Translate(const std::string& key) const;

  GlobalContext* globalContext = nullptr;
};

class LeagueDialog : public GameUIDialog {
 public:
  static constexpr const char* kDialogId = "LeagueDialog";
  static constexpr const char* kTemplatePath = "UI/League/LeagueDialog";

  void InitDependencies(GlobalContext& globalContext) override;
  void Init();
  // Scrolls smoothly to the league's panel; unknown ids do nothing.
  void ScrollToLeague(const std::string& leagueId);
  std::string GetDialogID() const override { return kDialogId; }
  bool IsCloseByDestroy() const override { return true; }

  const std::map<std::string, platform::engine::WeakRef<LeagueDialogPanel>>& panels() const { return leaguePanels; }

  platform::engine::WeakRef<platform::ui::Button> btnClose;
  platform::engine::WeakRef<platform::ui::ScrollRect> panelScroller;
  platform::engine::WeakRef<LeagueDialogProgressBar> leagueDialogProgressBar;
  platform::engine::WeakRef<AutoScroller> autoScroller;

 protected:
  void Start() override;

 private:
  platform::engine::Task<> InitLayout();

  GlobalContext* globalContext = nullptr;
  platform::engine::WeakRef<platform::ui::RectTransform> initialPanelTransform;
  std::map<std::string, platform::engine::WeakRef<LeagueDialogPanel>> leaguePanels;
  bool backgroundAdded_ = false;
};
