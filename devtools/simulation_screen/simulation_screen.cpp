/*
 * Connects the widgets of the simulation screen to HeadlessSimulation, which holds the choices and
 * plays the battles. Attach finds the widgets in a template instance, then InitDependencies builds
 * the services and adds the listeners; the order matters, because the listeners go onto widgets
 * that Attach has found. Choosing a map rebuilds the player rows, and each row writes its changes
 * into the PlayerSimulationConfig it points to. The start button reads those configs, runs the
 * battles in a task one frame later, and shows the summary or the error. While the screen lives it
 * also replaces the process-wide loggers, which OnDestroy puts back.
 */
#include "devtools/simulation_screen/simulation_screen.h"

#include "devtools/simulation_screen/simulation_screen_opener.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "devtools/flags/console_logger.h"
#include "foundation/common/logger.h"
#include "gameconfig/loading/config_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_log_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/storage/files.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "resources/templates/templates.h"
#include "shell/game.h"
#include "shell/global_context.h"
#include "simulation/battle_services.h"
#include "simulation/repository_factory.h"

namespace devtools {

namespace {

namespace ui = platform::ui;
namespace names = trelk::templates::simulation_screen;
using platform::engine::GameObject;
using trelk::devtools::HeadlessSimulation;
using trelk::devtools::PlayerSimulationConfig;

// Colours FitOpenList gives to an open list: its background, its entries, the chosen entry, and
// the text and check mark.
constexpr ui::Color kListBack{0.45f, 0.50f, 0.62f, 1};
constexpr ui::Color kListItem{0.93f, 0.94f, 0.97f, 1};
constexpr ui::Color kListChosen{0.78f, 0.86f, 0.98f, 1};
constexpr ui::Color kListInk{0.10f, 0.12f, 0.20f, 1};

// The engine's messages reach the facade through one bridge for the run.
platform::engine::EngineLogBridge& EngineLog() {
  // A function-local static is built on the first call and lives until the process ends, so the
  // bridge outlasts every screen that listens through it.
  static platform::engine::EngineLogBridge bridge(platform::engine::EngineLog::Default());
  return bridge;
}

// Finds a widget on the child at `path` or below it. A missing child and a missing component both
// throw with the path in the message, so a broken template fails in Attach and not at the first
// click.
template <class T>
T* Part(const GameObject& root, std::string_view path) {
  GameObject* o = root.FindChild(path);
  T* t = o != nullptr ? o->GetComponentInChildren<T>(true) : nullptr;
  if (t == nullptr) throw std::logic_error("the simulation screen's template lacks " + std::string(path));
  return t;
}

// Replaces the options and the shown value together. The value is set without notifying because
// this also runs inside change listeners, where a notification would feed the shown value back as
// a new choice.
void Show(ui::Dropdown* dropdown, const std::vector<std::string>& options, int32_t value) {
  if (dropdown == nullptr) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
  dropdown->SetValueWithoutNotify(value);
}

// The integer value of the whole text, blanks around it allowed; anything
// else counts as one battle.
int32_t BattleCount(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // std::from_chars accepts a minus but no plus, so a leading plus is stepped over here.
  if (begin < end && text[begin] == '+') ++begin;
  int32_t n = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  const auto [at, error] = std::from_chars(first, last, n);
  // The parse must succeed and use up the text: " 12 " gives 12, while "", "12a" and "3000000000"
  // (too large for int32_t) give 1. Zero and negative numbers parse and are returned unchanged.
  return first != last && error == std::errc() && at == last ? n : 1;
}

}  // namespace

// ---- PlayerSimulationConfigRow ----------------------------------------------

PlayerSimulationConfigRow& PlayerSimulationConfigRow::Attach(GameObject& row) {
  // The four lists are filled in slot order, so a position in each of them is the slot number that
  // the listeners and ShowSlot use. Part throws rather than returning null, so a row that comes
  // back from here has every widget.
  auto& r = row.AddComponent<PlayerSimulationConfigRow>();
  r.playerIdLabel = Part<ui::Label>(row, names::kPlayerIdLabel);
  r.teamSelection = Part<ui::Dropdown>(row, names::kTeamSelection);
  for (int32_t k = 0; k < PlayerSimulationConfig::kChoosableSlots; ++k) {
    const std::string slot = names::kSlot + std::to_string(k) + "/";
    r.heroSelection.push_back(Part<ui::Dropdown>(row, slot + names::kHeroSelection));
    r.heroLevelSelection.push_back(Part<ui::Dropdown>(row, slot + names::kHeroLevelSelection));
    r.heroSpellSelection.push_back(Part<ui::Dropdown>(row, slot + names::kHeroSpellSelection));
    r.heroSpellLevelSelection.push_back(Part<ui::Dropdown>(row, slot + names::kHeroSpellLevelSelection));
  }
  return r;
}

// Needs the widgets from Attach. It is meant to run once per row, since each call adds another set
// of listeners. Both arguments are kept as pointers.
void PlayerSimulationConfigRow::Init(PlayerSimulationConfig& config,
                                     const trelk::simulation::BattleConfigHandler& battleConfigHandler) {
  config_ = &config;
  handler_ = &battleConfigHandler;
  // The id is made here, never typed by a player.
  if (playerIdLabel != nullptr) playerIdLabel->SetText(config.playerIdLabel);
  // The listeners belong to the widgets, so they hold the row weakly and do nothing once it is
  // gone.
  const platform::engine::WeakRef<PlayerSimulationConfigRow> self(this);
  for (int32_t k = 0; k < PlayerSimulationConfig::kChoosableSlots; ++k) {
    const auto slot = static_cast<size_t>(k);
    if (slot < heroSelection.size() && heroSelection[slot] != nullptr) {
      Show(heroSelection[slot], config.listHeroTemplateIds, 0);
      heroSelection[slot]->onValueChanged.AddListener([self, k](int32_t i) {
        if (PlayerSimulationConfigRow* r = self.Get()) r->OnHeroChanged(k, i);
      });
    }
    if (slot < heroSpellSelection.size() && heroSpellSelection[slot] != nullptr) {
      // The spell and level lists are not filled here, because their content depends on the hero;
      // ShowSlot does that at the end of each pass.
      heroSpellSelection[slot]->onValueChanged.AddListener([self, k](int32_t i) {
        if (PlayerSimulationConfigRow* r = self.Get()) r->OnSpellChanged(k, i);
      });
    }
    if (slot < heroSpellLevelSelection.size() && heroSpellLevelSelection[slot] != nullptr) {
      heroSpellLevelSelection[slot]->onValueChanged.AddListener([self, k](int32_t i) {
        // A level change affects no other drop-down, so it goes straight to the config. Hero and
        // spell changes go through the row's own methods, which refresh the dependent lists.
        if (PlayerSimulationConfigRow* r = self.Get()) r->config_->OnSpellLevelChanged(k, i);
      });
    }
    if (slot < heroLevelSelection.size() && heroLevelSelection[slot] != nullptr) {
      heroLevelSelection[slot]->onValueChanged.AddListener([self, k](int32_t i) {
        if (PlayerSimulationConfigRow* r = self.Get()) r->config_->OnHeroLevelChanged(k, i);
      });
    }
    ShowSlot(k);
  }
  if (teamSelection != nullptr) {
    Show(teamSelection, config.teamsIds, 0);
    teamSelection->onValueChanged.AddListener([self](int32_t i) {
      if (PlayerSimulationConfigRow* r = self.Get()) r->config_->OnTeamChanged(i);
    });
  }
}

void PlayerSimulationConfigRow::OnHeroChanged(int32_t slot, int32_t index) {
  // The config must change first: it works out the new spell and level options that ShowSlot then
  // reads.
  config_->OnHeroChanged(*handler_, slot, index);
  ShowSlot(slot);
}

void PlayerSimulationConfigRow::OnSpellChanged(int32_t slot, int32_t index) {
  config_->OnSpellChanged(*handler_, slot, index);
  const auto k = static_cast<size_t>(slot);
  // Only the spell level list depends on the spell, so the rest of the slot is left alone. Levels
  // count from 1 and list positions from 0, so level 1 is shown at index 0.
  if (k < heroSpellLevelSelection.size() && k < config_->selectedSpellLevels.size()) {
    Show(heroSpellLevelSelection[k], config_->spellLevelOptions[k], config_->selectedSpellLevels[k] - 1);
  }
}

// The slot's spell and level drop-downs offer what the row's choices allow.
void PlayerSimulationConfigRow::ShowSlot(int32_t slot) {
  const auto k = static_cast<size_t>(slot);
  // A slot for which the config has no options keeps its widgets as they are.
  if (k >= config_->spellOptions.size()) return;
  const bool chosen = k < config_->selectedHeroes.size() &&
                      std::find(config_->listHeroTemplateIds.begin(), config_->listHeroTemplateIds.end(),
                                config_->selectedHeroes[k]) != config_->listHeroTemplateIds.end();
  // Position of the slot's stored choice among the options, or 0 when it is not there, as with the
  // "invalid" spell of a slot without a hero.
  const auto at = [&](const std::vector<std::string>& options, const std::vector<std::string>& selected) {
    if (k >= selected.size()) return 0;
    const auto it = std::find(options.begin(), options.end(), selected[k]);
    return it != options.end() ? static_cast<int32_t>(it - options.begin()) : 0;
  };
  // Turns a stored level into a list index: level 3 becomes index 2. If the slot's hero is not in
  // the hero list, the stored level means nothing and index 0 is used.
  const auto level = [&](const std::vector<int32_t>& selected) {
    return chosen && k < selected.size() ? selected[k] - 1 : 0;
  };
  if (k < heroSpellSelection.size()) {
    Show(heroSpellSelection[k], config_->spellOptions[k], at(config_->spellOptions[k], config_->selectedSpells));
  }
  if (k < heroSpellLevelSelection.size()) {
    Show(heroSpellLevelSelection[k], config_->spellLevelOptions[k], level(config_->selectedSpellLevels));
  }
  if (k < heroLevelSelection.size()) {
    Show(heroLevelSelection[k], config_->heroLevelOptions[k], level(config_->selectedHeroeLevels));
  }
}

// ---- HeadlessSimulationUI ---------------------------------------------------

HeadlessSimulationUI::HeadlessSimulationUI() = default;
// Defaulted here and not in the header, because the header only forward-declares some of the types
// held by unique_ptr, and deleting them needs their full definitions.
HeadlessSimulationUI::~HeadlessSimulationUI() = default;

HeadlessSimulationUI& HeadlessSimulationUI::Attach(GameObject& screen,
                                                   const platform::engine::TemplateRegistry& templates) {
  auto& s = screen.AddComponent<HeadlessSimulationUI>();
  s.playerConfigTemplate = templates.Load(trelk::templates::kPlayerSimulationConfigPath);
  if (s.playerConfigTemplate == nullptr) throw std::logic_error("no player row template is registered");
  GameObject* rows = screen.FindChild(names::kPlayerConfigParent);
  if (rows == nullptr) throw std::logic_error("the simulation screen's template lacks its rows");
  s.playerConfigParent = rows;
  s.mapSelection = Part<ui::Dropdown>(screen, names::kMapSelection);
  s.startSimulationButton = Part<ui::Button>(screen, names::kStartSimulationButton);
  s.simulationResult = Part<ui::Label>(screen, names::kSimulationResult);
  s.numSimulations = Part<ui::InputField>(screen, names::kNumSimulations);
  // The close button is optional, unlike the parts fetched through Part: a template without one
  // still attaches.
  if (GameObject* close = screen.FindChild(names::kCloseButton)) {
    if (auto* button = close->GetComponent<ui::Button>()) {
      const platform::engine::WeakRef<HeadlessSimulationUI> self(&s);
      button->onClick.AddListener([self] {
        if (HeadlessSimulationUI* ui = self.Get()) ui->Object().Destroy();
      });
    }
  }
  return s;
}

void HeadlessSimulationUI::InitDependencies(SimulationScreenServices services) {
  // The screen keeps its own copy of the struct, but its members are references, so the services
  // themselves must outlive the screen.
  services_ = std::make_unique<SimulationScreenServices>(services);
  platform::services::IInGameConsole& console = services_->console;
  // The console may already be running for someone else, so it is started and given its opening
  // plugin only when there is none.
  if (!console.Exists()) {
    console.Start(false);
    console.RegisterOpenOnPressPlugin();
  }
  // Must be read before Init below replaces the list, or OnDestroy would have nothing to put back.
  previousLoggers_ = common::MWLogger::Loggers();
  common::LoggerList sinks{std::make_shared<InGameConsoleLogger>(console)};
  // Held weakly: the logger list owns the logger, and this only lets OnDestroy recognise it.
  ownLogger_ = sinks.front();
  common::MWLogger::Init(std::move(sinks));
  common::MWLogger::ListenForEngineLogs(EngineLog(), nullptr);
  GetEngine().GetTime().SetTargetFrameRate(60);

  // From here on the objects are built in the order in which the class declares them. Members are
  // destroyed in reverse, so simulation_ goes before the configuration and the factory it was
  // built from. Keep both orders in step.
  localisation_ = std::make_unique<trelk::simulation::NoLocalisation>();
  battleRepositoryFactory_ = std::make_unique<::BattleRepositoryFactory>(*localisation_, 100);
  gameConfigHandler_ = std::make_unique<trelk::gameconfig::GameConfigHandler>(
      trelk::gameconfig::GameConfigHandler::Services{services_->resources, services_->files, services_->http,
                                                     services_->patcher},
      "");
  // The configuration is dereferenced just below, so its absence has to stop the set-up here.
  if (!gameConfigHandler_->config) throw std::runtime_error("no built-in configuration was found");
  // Registers the types, takes its own copy of the configuration and logs
  // its version.
  simulation_ = std::make_unique<HeadlessSimulation>(*battleRepositoryFactory_, *gameConfigHandler_->config,
                                                     services_->makeLogic);
  // Clears away whatever rows the template instance already has under the row parent.
  ResetPlayerSimulationConfigs();

  const platform::engine::WeakRef<HeadlessSimulationUI> self(this);
  if (mapSelection != nullptr) {
    // The list starts on "None" without calling OnMapSelected, so no level is selected and the
    // start button refuses until one is chosen.
    Show(mapSelection, simulation_->mapLevelIds, 0);
    mapSelection->onValueChanged.AddListener([self](int32_t i) {
      if (HeadlessSimulationUI* s = self.Get()) s->OnMapSelected(i);
    });
  }
  if (startSimulationButton != nullptr) {
    startSimulationButton->onClick.AddListener([self] {
      if (HeadlessSimulationUI* s = self.Get()) s->OnStartSimulationClicked();
    });
  }
}

// Drops the rows and the configs they point to together, so that neither is left without the
// other.
void HeadlessSimulationUI::ResetPlayerSimulationConfigs() {
  if (playerConfigParent != nullptr) {
    // Destruction waits for the end of the frame, so the child count does not shrink during the
    // loop and no child is skipped.
    for (size_t i = 0; i < playerConfigParent->ChildCount(); ++i) {
      GameObject* row = playerConfigParent->Child(i);
      // Gone from the layout and the event system now, destroyed at the
      // frame's end.
      row->SetActive(false);
      // A new row may be named "auto-player0" in this same frame. The old one gives up the name so
      // that a lookup finds the new row.
      row->SetName(row->Name() + " (gone)");
      row->Destroy();
    }
  }
  // These are plain pointers that LateUpdate follows, so they must go before the rows are
  // destroyed.
  rows_.clear();
  if (simulation_ != nullptr) simulation_->playerSimulationConfigs.clear();
}

void HeadlessSimulationUI::OnMapSelected(int32_t index) {
  // The old rows go first, because selecting a level refills the vector of configs their pointers
  // lead into.
  ResetPlayerSimulationConfigs();
  simulation_->OnMapSelected(index);
  if (playerConfigTemplate == nullptr || playerConfigParent == nullptr) return;
  // Each row keeps the address of its config, so the loop takes references, and the vector must
  // not be resized while the rows are in use.
  for (PlayerSimulationConfig& config : simulation_->playerSimulationConfigs) {
    GameObject& row = playerConfigTemplate->Instantiate(GetEngine(), playerConfigParent);
    row.SetName(config.playerIdLabel);
    if (auto* rt = row.GetComponent<ui::RectTransform>()) rt->SetLocalScale({1, 1, 1});
    PlayerSimulationConfigRow& r = PlayerSimulationConfigRow::Attach(row);
    r.Init(config, *battleRepositoryFactory_->battleConfigHandler);
    rows_.push_back(&r);
  }
}

void HeadlessSimulationUI::OnStartSimulationClicked() {
  // "None" or an index outside the list leaves no selected level. The refusal is only logged; the
  // result text on the screen does not change.
  if (simulation_ == nullptr || simulation_->lastSelectedMapLevel == nullptr) {
    common::MWLogger::Log(kInvalidMap);
    return;
  }
  const int32_t n = BattleCount(numSimulations != nullptr ? numSimulations->Text() : std::string());
  if (simulationResult != nullptr) simulationResult->SetText(kSimulating);
  StartTask(StartSimulation(n));
}

// Builds a fresh battle configuration from the current choices, plays the battles, saves the JSON
// and then forms the summary. The battles run without a further suspension, so the screen stands
// still until they are done.
platform::engine::Task<> HeadlessSimulationUI::StartSimulation(int32_t numberOfBattles) {
  // One frame, so that the waiting text is drawn before the battles block.
  co_await platform::engine::NextFrame();
  std::string shown;
  try {
    trelk::devtools::HeadlessBattleManagerConfig config = simulation_->CreateSimulationConfig();
    const std::vector<trelk::devtools::BattleSimulationResult> results =
        simulation_->RunSimulations(config, numberOfBattles);
    // Saving comes before the summary, so a failed save is shown as a failure even though the
    // battles were played. lastReportPath_ then keeps the path of the last successful save.
    lastReportPath_ = HeadlessSimulation::SaveSimulationReport(results, services_->files);
    shown = HeadlessSimulation::GenerateResultsReport(results);
  } catch (const std::exception& e) {
    // A battle the players' choices cannot make (a player without heroes,
    // say) must not leave the waiting text up for good.
    common::MWLogger::Error(0, std::string(kFailed) + e.what());
    shown = std::string(kFailed) + e.what();
  }
  // Success and failure both end here, so the waiting text is replaced either way.
  if (simulationResult != nullptr) simulationResult->SetText(shown);
}

void HeadlessSimulationUI::OnDestroy() {
  // The console logger leaves with the screen whose console it writes to.
  const std::shared_ptr<const common::LoggerList> now = common::MWLogger::Loggers();
  // Restores the old loggers only if the current list is still exactly the one this screen
  // installed. If someone has replaced or extended it since, that newer set-up is left alone.
  if (now != nullptr && now->size() == 1 && now->front() == ownLogger_.lock()) {
    common::MWLogger::Init(previousLoggers_ != nullptr ? *previousLoggers_ : common::LoggerList{});
  }
}

// Looks at every drop-down each frame to catch a list that has just opened. FitOpenList returns at
// once for a list it has already handled.
void HeadlessSimulationUI::LateUpdate() {
  if (mapSelection != nullptr && mapSelection->IsExpanded()) FitOpenList(*mapSelection);
  for (PlayerSimulationConfigRow* row : rows_) {
    for (const auto* list : {&row->heroSelection, &row->heroLevelSelection, &row->heroSpellSelection,
                             &row->heroSpellLevelSelection}) {
      for (ui::Dropdown* d : *list) {
        if (d != nullptr && d->IsExpanded()) FitOpenList(*d);
      }
    }
    if (row->teamSelection != nullptr && row->teamSelection->IsExpanded()) FitOpenList(*row->teamSelection);
  }
}

void HeadlessSimulationUI::FitOpenList(ui::Dropdown& dropdown) {
  GameObject* list = dropdown.List();
  // Each list may be fitted only once: a second pass would wrap the items in another Content
  // object and add a second scroll component. The weak reference empties when the list is
  // destroyed, so a newly opened list is handled afresh.
  if (list == nullptr || list == fittedList_.Get()) return;
  fittedList_ = list;
  auto* rect = list->GetComponent<ui::RectTransform>();
  ui::Canvas* canvas = ui::Canvas::Of(list);
  if (rect == nullptr || canvas == nullptr) return;
  // The toolkit's list is plain white; the entries take the screen's look.
  if (auto* back = list->GetComponent<ui::Image>()) back->SetColor(kListBack);
  for (size_t i = 0; i < list->ChildCount(); ++i) {
    GameObject* item = list->Child(i);
    // Relies on the list's children standing in the same order as the drop-down's options.
    const bool chosen = static_cast<int32_t>(i) == dropdown.Value();
    if (auto* face = item->GetComponent<ui::Image>()) face->SetColor(chosen ? kListChosen : kListItem);
    if (GameObject* mark = item->FindChild("Item Checkmark")) {
      if (auto* m = mark->GetComponent<ui::Image>()) m->SetColor(kListInk);
    }
    if (GameObject* text = item->FindChild("Item Label")) {
      if (auto* l = text->GetComponent<ui::Label>()) {
        l->SetColor(kListInk);
        l->SetFontSize(15);
      }
    }
  }
  constexpr float kMargin = 16;
  // Measured on the root canvas, so the limits below are in canvas units and not in pixels of the
  // display.
  const float screen = canvas->RootCanvas()->Rect().GetRect().height;
  const float height = rect->SizeDelta().y;
  if (height <= screen - 2 * kMargin) {
    // Below or above the drop-down, whichever the list chose, but never off
    // the screen's edge.
    const float pivot = rect->Pivot().y;
    const float bottom = rect->AnchoredPosition().y - pivot * height;
    // Positive moves up, negative down. With a screen of 720 and a list of 200, a bottom at -50
    // gives 66 and lands on the margin of 16; a bottom at 560 puts the top at 760, past 704, and
    // gives -56. Since the list fits between the margins, at most one of the two terms is above
    // zero.
    const float shift = std::max(kMargin - bottom, 0.0f) - std::max(bottom + height - (screen - kMargin), 0.0f);
    if (shift != 0) rect->SetAnchoredPosition(rect->AnchoredPosition() + ui::Vector2{0, shift});
    return;
  }
  // Taller than the screen: the list takes the screen's height and its items
  // scroll inside it, the chosen one in view.
  std::vector<GameObject*> items;
  // The items are collected first, because creating Content adds a child to the list and
  // reparenting takes children away, which would upset a loop over the live children.
  for (size_t i = 0; i < list->ChildCount(); ++i) items.push_back(list->Child(i));
  ui::RectTransform& content = ui::CreateUiObject(*list, "Content");
  // Content spans the list's width and hangs from its top edge, so a positive y position scrolls
  // it upwards.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, height});
  content.SetAnchoredPosition({0, 0});
  for (GameObject* item : items) item->SetParent(&content.Object());
  const float shown = screen - 2 * kMargin;
  // With the pivot on the bottom edge, the position below is that edge's height. A list of screen
  // height less two margins, placed at one margin, leaves the same gap above.
  rect->SetPivot({rect->Pivot().x, 0});
  rect->SetSizeDelta({rect->SizeDelta().x, shown});
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, kMargin});
  // Clips the items that lie outside the shortened list.
  list->AddComponent<ui::RectMask2D>();
  auto& scroll = list->AddComponent<ui::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ui::ScrollRect::MovementType::Clamped);
  // Assumes entries of equal height. The lower bound of 1 avoids a division by zero when there are
  // no options.
  const float item = height / static_cast<float>(std::max<size_t>(dropdown.Options().size(), 1));
  // Puts the chosen entry near the middle, within the scroll range. For 40 entries of 30 (height
  // 1200) and 688 shown, entry 20 gives 600 - 344 = 256, entry 5 is held at 0, and entry 30 would
  // give 556 but stops at 1200 - 688 = 512.
  const float top = std::clamp(item * static_cast<float>(dropdown.Value()) - shown / 2, 0.0f, height - shown);
  content.SetAnchoredPosition({0, top});
}

HeadlessSimulationUI* OpenHeadlessSimulationScreen(const platform::engine::TemplateRegistry& templates,
                                                   GameObject& parent, SimulationScreenServices services) {
  const std::shared_ptr<const platform::engine::Template> screen =
      templates.Load(trelk::templates::kHeadlessSimulationPath);
  // Only a missing screen template is reported by null. A missing row template or widget throws
  // from Attach, and a missing configuration throws from InitDependencies.
  if (screen == nullptr) return nullptr;
  GameObject& o = screen->Instantiate(parent.GetEngine(), &parent);
  HeadlessSimulationUI& s = HeadlessSimulationUI::Attach(o, templates);
  s.InitDependencies(services);
  return &s;
}

// Returns a function that can be called repeatedly and makes its checks at each call, not now. It
// holds references to the templates and services, which must outlive it, while the parent is
// watched weakly and may disappear first.
std::function<void()> SimulationScreenOpener(const platform::engine::TemplateRegistry& templates, GameObject& parent,
                                             const platform::resources::IResources& resources,
                                             platform::storage::IFileSystem& files, platform::http::IHttpClient& http,
                                             const platform::patch::IPatchApplier& patcher,
                                             platform::services::IInGameConsole& console) {
  const platform::engine::WeakRef<GameObject> at(&parent);
  const SimulationScreenServices services{resources, files, http, patcher, console};
  return [&templates, at, services] {
    GameObject* p = at.Get();
    if (p == nullptr) return;
    platform::engine::Engine& engine = p->GetEngine();
    const Game* game = engine.FindComponent<Game>();
    const GlobalContext* context = game != nullptr ? game->GetGlobalContext() : nullptr;
    // Without a running game and its context the build kind is unknown, and that is treated like
    // production: the screen does not open.
    if (context == nullptr || context->IsProduction()) return;
    // One screen at a time; a further call while one is open does nothing.
    if (engine.FindComponent<HeadlessSimulationUI>() != nullptr) return;
    OpenHeadlessSimulationScreen(templates, *p, services);
  };
}

}  // namespace devtools
