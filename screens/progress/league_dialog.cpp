/*
 * Builds the league overview from the game configuration and the local player's profile.
 * LeagueDialog::Init is the hub: it groups the unlocks by required league, makes one panel per
 * league and hands the progress bar a callback that scrolls to a panel. The bar picks a window of
 * neighbouring leagues and places icons, slider and marker on one common scale of vertical
 * anchors. Dependencies are set before each Init, because templates, texts and the profile are all
 * reached through the context. The first scroll position is set later, from Start, once a frame
 * has ended.
 */
#include "screens/progress/league_dialog.h"

#include <algorithm>
#include <utility>

#include "gameconfig/game_config.h"
#include "gameconfig/root_config.h"
#include "player/profile_rules.h"
#include "screens/cards/player_element.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/league_display.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/scroll_helpers.h"

using platform::engine::WeakRef;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::IconTemplate;
using trelk::gameconfig::LeagueTemplate;
namespace ui = platform::ui;

namespace {

// Player icons and alliance icons are both drawn from this one sheet.
constexpr const char* kIconSheet = "AllianceAndPlayerIcons";

// Null when the context, the local player or the profile is missing. The pointer is borrowed from
// the player's data, so callers use it at once and do not keep it.
const trelk::game::model::PlayerProfileTO* ProfileOf(const GlobalContext* context) {
  UserProfile* player = context ? context->GetLocalPlayerOrNull() : nullptr;
  return player && player->player ? player->player->profile.get() : nullptr;
}

// No value means either no profile or a profile without a league; callers treat the two alike.
std::optional<std::string> CurrentLeagueOf(const GlobalContext* context) {
  const auto* profile = ProfileOf(context);
  return profile ? profile->currentLeague : std::nullopt;
}

// Loads a template from the pool, instantiates it below the parent and returns its component of
// type T. Null comes back when the context, the pool or the parent is missing or the template does
// not load, so one failed piece need not stop the rest of the dialog.
template <class T>
T* MakeUnder(GlobalContext* context, const std::string& path, ui::RectTransform* parent) {
  if (context == nullptr || !context->templatePool || parent == nullptr) return nullptr;
  TemplateRef made = context->templatePool->LoadTemplate(path);
  if (!made) return nullptr;
  return made->Instantiate(&parent->Object()).GetComponent<T>();
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
  // Equal bounds would divide by zero below.
  if (a == b) return 0;
  // Clamped, so a score outside the two leagues stops at the nearer one: with bounds 400 and 600,
  // 500 gives 0.5, while 300 gives 0 and 700 gives 1.
  return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

// Both vertical anchors at `y`; the horizontal ones stay.
void SetVerticalAnchors(ui::RectTransform& rect, float bottom, float top) {
  rect.SetAnchors({rect.AnchorMin().x, bottom}, {rect.AnchorMax().x, top});
}

// Compares addresses, not ids, so both arguments must come from the same configuration. A null
// league gives -1, which is how Init notices that the player has no known league.
int IndexOf(const std::vector<const LeagueTemplate*>& sorted, const LeagueTemplate* league) {
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i] == league) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- bar icon

void LeagueProgressBarIcon::InitDependencies(GlobalContext& globalContext) {
  if (LeagueDisplay* display = leagueDisplay.Get()) display->InitDependencies(globalContext);
}

void LeagueProgressBarIcon::ShowLeague(const LeagueTemplate& league, LeagueClicked onClicked) {
  if (LeagueDisplay* display = leagueDisplay.Get()) display->ShowLeague(league);
  ui::Button* b = button.Get();
  if (b == nullptr) return;
  b->onClick.RemoveAllListeners();
  // The id is copied because the listener can outlive the configuration that `league` belongs to.
  const std::string id = league.id.value_or("");
  b->onClick.AddListener([onClicked = std::move(onClicked), id] {
    if (onClicked) onClicked(id);
  });
}

// Switches the backgrounds and the colour together; SetOriginalSprites undoes exactly these two,
// so a change to one method needs its match in the other.
void LeagueProgressBarIcon::SetOverrideSprites() {
  for (const auto& overrider : backgroundSpriteOverriders) {
    if (SpriteOverrider* o = overrider.Get()) o->SetUseOverrideSprite(true);
  }
  if (ObjectColorChanger* changer = colorChanger.Get()) changer->UseAlternateColor();
}

void LeagueProgressBarIcon::SetOriginalSprites() {
  for (const auto& overrider : backgroundSpriteOverriders) {
    if (SpriteOverrider* o = overrider.Get()) o->SetUseOverrideSprite(false);
  }
  if (ObjectColorChanger* changer = colorChanger.Get()) changer->ResetColor();
}

ui::RectTransform* LeagueProgressBarIcon::Rect() {
  // The flag, not the pointer, records the search, so a missing transform is not looked for again
  // at each call.
  if (!rectLooked_) {
    rect_ = Object().GetComponent<ui::RectTransform>();
    rectLooked_ = true;
  }
  return rect_.Get();
}

// ---------------------------------------------------------------- progress bar

void LeagueDialogProgressBar::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (PlayerElement* element = playerElement.Get()) element->InitDependencies(context);
  // The label is set on the button's object from a key, so it needs the repository; without one
  // the button keeps the text it has.
  if (ui::Button* button = currentLeagueButton.Get(); button && context.localisationRepository) {
    UIHelper::SetControlLabel(&button->Object(), "CurrentLeague_LeagueDialog", *context.localisationRepository);
  }
}

int32_t LeagueDialogProgressBar::PlayerTrophies() const {
  const auto* profile = ProfileOf(globalContext);
  // Without a profile the score is 0, so the bar can still be drawn.
  return profile ? profile->totalTrophyScore : 0;
}

void LeagueDialogProgressBar::ClearIcons() {
  // The icons are held weakly: those already destroyed along with their parent are skipped.
  for (const auto& icon : icons_) {
    if (LeagueProgressBarIcon* i = icon.Get()) i->Object().Destroy();
  }
  icons_.clear();
  windowStart_ = -1;
  playerSlot_ = -1;
}

void LeagueDialogProgressBar::Init(LeagueClicked onClicked) {
  // Clearing comes before the early returns, so a failed Init leaves an empty bar with both window
  // indices at -1 instead of stale icons.
  ClearIcons();
  // Looked up now: a new configuration replaces the old one whole.
  const trelk::gameconfig::GameConfig* gameConfig = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (gameConfig == nullptr) return;
  const std::vector<const LeagueTemplate*> sorted = gameConfig->GetSortedLeagueTemplates();
  const int n = static_cast<int>(sorted.size());
  const std::optional<std::string> current = CurrentLeagueOf(globalContext);
  const LeagueTemplate* currentLeague = current ? gameConfig->leagues.Find(*current) : nullptr;
  const int c = IndexOf(sorted, currentLeague);
  if (c < 0) return;

  // The player's league is the second from the bottom where the ends allow;
  // with fewer leagues than the bar holds it shows them all.
  const int shown = std::min(LeaguesToShow, n);
  // With six leagues and four shown, c = 3 gives s = 2 and f = 1. At the ends the clamp takes
  // over: c = 0 gives s = 0 and f = 0, and c = 5 gives s = 2 and f = 3. As c >= 0 here, n is at
  // least 1 and the upper bound is not negative.
  const int s = std::clamp(c - 1, 0, n - shown);
  const int f = c - s;
  windowStart_ = s;
  playerSlot_ = f;
  // Four icons are three gaps apart, so the step is 1/3 and they sit at 0, 1/3, 2/3 and 1. A lone
  // icon has no gap, and the test avoids dividing by zero.
  step_ = shown > 1 ? 1.0f / static_cast<float>(shown - 1) : 0.0f;

  ui::RectTransform* parent = leagueIconParent.Get();
  for (int g = 0; g < shown; ++g) {
    auto* icon = MakeUnder<LeagueProgressBarIcon>(globalContext, leagueIconTemplate, parent);
    if (icon == nullptr) continue;
    icon->InitDependencies(*globalContext);
    // The callback is copied for each icon, as the button further down still needs it; only that
    // last use may move it.
    icon->ShowLeague(*sorted[static_cast<size_t>(s + g)], onClicked);
    if (ui::RectTransform* rect = icon->Rect()) {
      const float y = static_cast<float>(g) * step_;
      // Equal bottom and top anchors pin the icon to a single height of the parent.
      SetVerticalAnchors(*rect, y, y);
    }
    // Slots up to and including the player's own get the reached look. This follows the profile's
    // league, not the trophies that drive the slider.
    if (g <= f) {
      icon->SetOverrideSprites();
    } else {
      icon->SetOriginalSprites();
    }
    icons_.emplace_back(icon);
  }

  // The slider and the marker follow the league the trophies fall into,
  // which the backend may not have made the player's yet. A score below
  // every league counts in the lowest.
  const int32_t trophies = PlayerTrophies();
  const LeagueTemplate* league = gameConfig->GetLeagueForTrophyNumber(trophies);
  if (league == nullptr) league = sorted.front();
  const LeagueTemplate* next = gameConfig->GetNextLeague(league->id);
  // Can differ from c, as this league comes from the score. Slot h - s is therefore used for the
  // slider and the marker, and f for the icons.
  const int h = IndexOf(sorted, league);

  if (parent != nullptr) {
    const float bottom = parent->AnchorMin().y;
    const float top = parent->AnchorMax().y;
    // One gap between icons, expressed in the anchor units of the slider's parent space.
    const float r = (top - bottom) * step_;
    int segments = shown - 1;
    int b = h - s;
    float sliderBottom = bottom;
    float sliderTop = top;
    // Leagues hidden below the window let the slider run one gap further down. The added segment
    // lies below slot 0, so the player's segment number moves up by one too.
    if (s >= 1) {
      sliderBottom = bottom - r;
      b += 1;
      segments += 1;
    }
    // An extra gap at the top lengthens the slider but leaves b alone, since segments count from
    // the bottom.
    if (s + shown < n) {
      sliderTop = top + r;
      segments += 1;
    }
    if (ui::RectTransform* slider = sliderTransform.Get()) SetVerticalAnchors(*slider, sliderBottom, sliderTop);
    if (ui::Slider* slider = progressSlider.Get()) {
      float value = 1;
      if (next != nullptr && segments > 0) {
        const float t = InverseLerp(static_cast<float>(league->requiredTrophies),
                                    static_cast<float>(next->requiredTrophies), static_cast<float>(trophies));
        const float w = static_cast<float>(segments);
        // With n = 6, s = 1 and h = 2 the slider gains a gap at each end: segments = 5 and b = 2.
        // A score of 500 between 400 and 600 gives t = 0.5 and a value halfway from 2/5 to 3/5, so
        // 0.5. For a parent anchored from 0 to 1 that is the same height ShowPlayer gives the
        // marker: 1/3 + 0.5 * 1/3 = 0.5. Without a next league the slider stays full.
        value = Lerp(static_cast<float>(b) / w, static_cast<float>(b + 1) / w, t);
      }
      slider->SetValue(value);
    }
  }
  // With no league above, both bounds are the same and ShowPlayer leaves the marker on the league
  // itself.
  ShowPlayer(h - s, league->requiredTrophies, next ? next->requiredTrophies : league->requiredTrophies);

  if (ui::Button* button = currentLeagueButton.Get()) {
    button->onClick.RemoveAllListeners();
    const std::string id = current.value_or("");
    button->onClick.AddListener([onClicked = std::move(onClicked), id] {
      if (onClicked) onClicked(id);
    });
  }
}

// Uses step_ from the last Init, so the slot index must belong to that same window. The score is
// read afresh from the profile, not passed in.
void LeagueDialogProgressBar::ShowPlayer(int lowerLeagueIndex, int lowerLeagueTrophies, int upperLeagueTrophies) {
  UserProfile* player = globalContext ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (PlayerElement* element = playerElement.Get(); element && player && player->player) element->Init(*player->player);
  ui::RectTransform* marker = playerIconTransform.Get();
  if (marker == nullptr) return;
  const float low = static_cast<float>(lowerLeagueIndex) * step_;
  float y = low;
  // Only a real range moves the marker up between two slots; the highest league has none.
  if (lowerLeagueTrophies < upperLeagueTrophies) {
    y = Lerp(low, low + step_,
             InverseLerp(static_cast<float>(lowerLeagueTrophies), static_cast<float>(upperLeagueTrophies),
                         static_cast<float>(PlayerTrophies())));
  }
  SetVerticalAnchors(*marker, y, y);
}

// ---------------------------------------------------------------- panel

void LeagueDialogPanel::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  if (LeagueDisplay* display = leagueDisplay.Get()) display->InitDependencies(context);
}

std::string LeagueDialogPanel::Translate(const std::string& key) const {
  const auto* texts = globalContext ? globalContext->localisationRepository.get() : nullptr;
  return texts ? texts->GetTranslation(key) : key;
}

// Adds unlock entries without removing earlier ones, so a panel is meant to be filled once.
// LeagueDialog::Init keeps to this by destroying its panels and making new ones.
void LeagueDialogPanel::Init(const LeagueTemplate& league, const std::set<std::string>* unlockableHeroes,
                             const std::set<std::string>* unlockableWorldMapNodes,
                             const std::vector<IconTemplate>* unlockableIcons) {
  const GameConfig* config = globalContext ? globalContext->GetGameConfig() : nullptr;
  if (LeagueDisplay* display = leagueDisplay.Get()) display->ShowLeague(league);

  const std::optional<std::string> current = CurrentLeagueOf(globalContext);
  const bool isCurrent = current.has_value() && current == league.id;
  // The rules hold no state: a context without the service asks a plain one.
  static const PlayerProfileService kProfiles;
  const PlayerProfileService* profiles =
      globalContext && globalContext->playerProfileService ? globalContext->playerProfileService.get() : &kProfiles;
  // The argument order matters: this asks whether the player's league is higher than this panel's,
  // which means the player has already passed it.
  const bool isLower = config != nullptr && profiles->IsLeagueHigher(current, league.id, config->leagues);
  // Locked is what remains: neither the player's league nor one below it. Without a configuration
  // isLower is false, so only the current league is open.
  if (LockedGraphicChanger* locked = lockedLeagueGraphicChanger.Get()) locked->SetLocked(!isCurrent && !isLower);
  for (const auto& group : currentLeagueOnlyObjects) {
    // Hidden through alpha, so the objects themselves stay active.
    if (ui::CanvasGroup* g = group.Get()) g->SetAlpha(isCurrent ? 1.0f : 0.0f);
  }
  if (SimpleTransformAnimation* animation = currentLeagueAnimation.Get()) {
    if (isCurrent) {
      animation->Play();
    } else {
      animation->Stop();
    }
  }

  if (ui::Label* title = heroUnlockTitleText.Get()) title->SetText(Translate("HeroUnlock_LeagueDialog"));
  if (ui::Label* title = worldMapNodeUnlockTitleText.Get()) title->SetText(Translate("WorldMapNodeUnlock_LeagueDialog"));

  const bool anyHero = unlockableHeroes != nullptr && !unlockableHeroes->empty();
  const bool anyIcon = unlockableIcons != nullptr && !unlockableIcons->empty();
  // Heroes and icons share one area, so either of them is enough to show it.
  if (platform::engine::GameObject* area = heroAndIconUnlockArea.Get()) area->SetActive(anyHero || anyIcon);
  if (anyHero) {
    for (const std::string& heroId : *unlockableHeroes) {
      auto* hero = MakeUnder<HeroProfileOpener>(globalContext, kUnlockableHeroPath, unlockableHeroParent.Get());
      if (hero == nullptr) continue;
      // Dependencies go first, as in the other elements made here; MakeUnder returns null without
      // a context, so the dereference is covered by the check above.
      hero->InitDependencies(*globalContext);
      hero->Init(heroId, false);
    }
  }
  if (anyIcon) {
    const UIHelper* helper = globalContext->uiHelper.get();
    for (const IconTemplate& icon : *unlockableIcons) {
      auto* image = MakeUnder<ui::Image>(globalContext, unlockableIconTemplate, unlockableIconParent.Get());
      map_screens::ShowSheetSprite(helper, kIconSheet, icon.spriteName.value_or(""), image);
    }
  }

  const bool anyNode = unlockableWorldMapNodes != nullptr && !unlockableWorldMapNodes->empty();
  if (platform::engine::GameObject* area = worldMapNodeUnlockArea.Get()) area->SetActive(anyNode);
  if (anyNode && config != nullptr) {
    for (const std::string& nodeId : *unlockableWorldMapNodes) {
      const auto* node = config->GetWorldMapNodeById(nodeId);
      // An id the configuration does not know is skipped, and the other nodes still appear.
      if (node == nullptr) continue;
      auto* info = MakeUnder<BattleModeInfo>(globalContext, unlockableMapNodeTemplate, unlockableMapNodeParent.Get());
      if (info == nullptr) continue;
      info->InitDependencies(*globalContext);
      info->Init(node, false);
    }
  }

  // The reset brings every score above it down to it: the marker goes on the
  // league just above the one that holds it.
  bool reset = false;
  int32_t resetTrophies = 0;
  if (config != nullptr && config->root) {
    resetTrophies = config->root->maxTrophiesAtLeaderboardReset;
    const LeagueTemplate* previous = config->GetPreviousLeague(league.id);
    // Suppose the reset value is 1000 and leagues start at 900 and 1200. The 1200 league gets the
    // marker, since 1000 < 1200 and 1000 >= 900; the 900 league fails the first test and one at
    // 1500 the second. A value of exactly 900 still marks the 1200 league. The lowest league has
    // no previous one and is not marked.
    reset = resetTrophies < league.requiredTrophies && previous != nullptr &&
            resetTrophies >= previous->requiredTrophies;
  }
  if (platform::engine::GameObject* area = leaderboardResetArea.Get()) area->SetActive(reset);
  if (reset) {
    if (ui::Label* label = leaderboardResetLabel.Get()) label->SetText(Translate("ResetLabel_LeagueDialog"));
    if (ui::Label* text = leaderboardResetText.Get()) text->SetText(std::to_string(resetTrophies));
  }
}

// ---------------------------------------------------------------- dialog

void LeagueDialog::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  // The bar needs its context before Init below fills it; without one it would stay empty.
  if (LeagueDialogProgressBar* bar = leagueDialogProgressBar.Get()) bar->InitDependencies(context);
  Init();
}

// Can be called again to rebuild the dialog: listeners are replaced, panels are destroyed and
// remade, and the background is added only once.
void LeagueDialog::Init() {
  if (globalContext == nullptr) return;
  if (ui::Button* close = btnClose.Get()) {
    close->onClick.RemoveAllListeners();
    // The listener holds the dialog weakly, so a click after its destruction does nothing.
    WeakRef<LeagueDialog> self(this);
    close->onClick.AddListener([self] {
      if (LeagueDialog* dialog = self.Get()) dialog->Close();
    });
    if (globalContext->localisationRepository) {
      UIHelper::SetControlLabel(&close->Object(), "Close", *globalContext->localisationRepository);
    }
  }
  if (!backgroundAdded_ && globalContext->uiHelper) {
    globalContext->uiHelper->AddHexagonBackground(Object());
    backgroundAdded_ = true;
  }
  WeakRef<LeagueDialog> self(this);
  if (LeagueDialogProgressBar* bar = leagueDialogProgressBar.Get()) {
    // The bar is filled before the panels exist. That works because the callback looks a panel up
    // only when a league is clicked.
    bar->Init([self](const std::string& leagueId) {
      if (LeagueDialog* dialog = self.Get()) dialog->ScrollToLeague(leagueId);
    });
  }

  for (auto& [id, panel] : leaguePanels) {
    if (LeagueDialogPanel* p = panel.Get()) p->Object().Destroy();
  }
  leaguePanels.clear();
  // Forgotten together with the panels; it stays null if no league matches the player's, and
  // InitLayout then leaves the scroll position alone.
  initialPanelTransform = nullptr;
  const GameConfig* config = globalContext->GetGameConfig();
  if (config == nullptr) return;

  std::map<std::string, std::set<std::string>> heroes;
  for (const auto& [id, hero] : config->heroes) {
    // Things without a required league belong to no panel and are left out. The map's key stands
    // in for a template that carries no id of its own.
    if (hero.requiredLeague && !hero.requiredLeague->empty()) heroes[*hero.requiredLeague].insert(hero.id.value_or(id));
  }
  std::map<std::string, std::set<std::string>> nodes;
  for (const auto& [id, node] : config->worldNodes) {
    if (node.requiredLeague && !node.requiredLeague->empty()) nodes[*node.requiredLeague].insert(node.id.value_or(id));
  }
  std::map<std::string, std::vector<IconTemplate>> icons;
  // Player icons come first and alliance icons after them, in one list per league.
  for (const auto* set : {&config->playerIcons, &config->allianceIcons}) {
    for (const auto& [id, icon] : *set) {
      if (icon.requiredLeague && !icon.requiredLeague->empty()) icons[*icon.requiredLeague].push_back(icon);
    }
  }

  ui::ScrollRect* scroller = panelScroller.Get();
  ui::RectTransform* content = scroller ? scroller->Content() : nullptr;
  const std::optional<std::string> current = CurrentLeagueOf(globalContext);
  for (const LeagueTemplate* league : config->GetSortedLeagueTemplates()) {
    auto* panel = MakeUnder<LeagueDialogPanel>(globalContext, LeagueDialogPanel::kTemplatePath, content);
    if (panel == nullptr) continue;
    // The leagues come lowest first, so putting each new panel in front leaves the highest at the
    // top.
    panel->Object().SetAsFirstSibling();
    panel->InitDependencies(*globalContext);
    const std::string id = league->id.value_or("");
    const auto hero = heroes.find(id);
    const auto node = nodes.find(id);
    const auto icon = icons.find(id);
    // The panel gets pointers into the local maps. They are valid only during this call, so the
    // panel must not keep them.
    panel->Init(*league, hero != heroes.end() ? &hero->second : nullptr, node != nodes.end() ? &node->second : nullptr,
                icon != icons.end() ? &icon->second : nullptr);
    // Remembered for InitLayout, which opens the dialog at the player's league.
    if (current && *current == id) initialPanelTransform = panel->Object().GetComponent<ui::RectTransform>();
    leaguePanels[id] = panel;
  }
}

void LeagueDialog::Start() { StartTask(InitLayout()); }

platform::engine::Task<> LeagueDialog::InitLayout() {
  // Positions and sizes of panels made in this frame are not settled until layout has run, so they
  // are measured only after it.
  co_await platform::engine::WaitForEndOfFrame();
  ui::RectTransform* panel = initialPanelTransform.Get();
  ui::ScrollRect* scroller = panelScroller.Get();
  ui::RectTransform* content = scroller ? scroller->Content() : nullptr;
  // The references are read after the wait, as the panel may have been destroyed or replaced in
  // the meantime.
  if (panel == nullptr || content == nullptr) co_return;
  // The panel's pivot in the content's own space.
  ui::Vector2 local;
  if (!content->ScreenPointToLocal(panel->WorldPosition(), local)) co_return;
  // Goes from the pivot up to the top edge: with the pivot at y = -500, a height of 200 and a
  // pivot fraction of 0.5, top is -500 + 100 = -400. The content is then placed at y = 400, and
  // its x is kept.
  const float top = local.y + panel->GetRect().height * (1 - panel->Pivot().y);
  content->SetAnchoredPosition({content->AnchoredPosition().x, -top});
}

void LeagueDialog::ScrollToLeague(const std::string& leagueId) {
  const auto found = leaguePanels.find(leagueId);
  if (found == leaguePanels.end()) return;
  // An entry may outlive its panel, so the weak reference is checked as well as the id.
  LeagueDialogPanel* panel = found->second.Get();
  AutoScroller* scroller = autoScroller.Get();
  auto* rect = panel ? panel->Object().GetComponent<ui::RectTransform>() : nullptr;
  if (scroller != nullptr && rect != nullptr) scroller->SnapToElement(*rect, false);
}
