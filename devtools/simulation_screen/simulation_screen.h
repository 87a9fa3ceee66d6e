#pragma once

// The headless simulator's developer screen: the developer picks a map level,
// sets up each of its players by hand (heroes, their levels, a spell and its
// level per hero, a team), and plays any number of complete battles of it
// at once. The screen shows who won how often and saves the detailed report.
// The choices and the battles are HeadlessSimulation's; this is only its
// drop-downs, field, button and text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/simulation/headless_simulation.h"
#include "foundation/common/logger.h"
#include "platform/engine/scene.h"
#include "platform/engine/task.h"
#include "platform/engine/templates.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"

namespace platform::resources {
class IResources;
}
namespace platform::storage {
class IFileSystem;
}
namespace platform::http {
class IHttpClient;
}
namespace platform::patch {
class IPatchApplier;
}
namespace platform::services {
class IInGameConsole;
}
namespace trelk::gameconfig {
class GameConfigHandler;
}
namespace trelk::simulation {
class NoLocalisation;
}

namespace devtools {

// What the screen runs over. `files` holds the configuration cache and the
// data directory the report is written under.
struct SimulationScreenServices {
  const platform::resources::IResources& resources;
  platform::storage::IFileSystem& files;
  platform::http::IHttpClient& http;
  const platform::patch::IPatchApplier& patcher;
  platform::services::IInGameConsole& console;
  // The battles' tick loop; tools may hand in their own.
  trelk::devtools::TickRunnerFactory makeLogic = trelk::devtools::MakeBattleLogicService;
};

// One player's row: its label and, per deck slot, the hero, hero level,
// spell and spell level drop-downs, and the team drop-down. Its choices are
// kept by the screen's PlayerSimulationConfig of the same position.
class PlayerSimulationConfigRow final : public platform::engine::Component {
 public:
  // Set in the template.
  platform::ui::Label* playerIdLabel = nullptr;
  std::vector<platform::ui::Dropdown*> heroSelection;
  std::vector<platform::ui::Dropdown*> heroLevelSelection;
  std::vector<platform::ui::Dropdown*> heroSpellSelection;
  std::vector<platform::ui::Dropdown*> heroSpellLevelSelection;
  platform::ui::Dropdown* teamSelection = nullptr;

  // Shows the row's choices and sends the drop-downs' changes to `config`,
  // which outlives the row.
  void Init(trelk::devtools::PlayerSimulationConfig& config,
            const trelk::simulation::BattleConfigHandler& battleConfigHandler);

  // Adds the row component to an instance of the row template and finds its
  // parts there.
  static PlayerSimulationConfigRow& Attach(platform::engine::GameObject& row);

 private:
  void OnHeroChanged(int32_t slot, int32_t index);
  void OnSpellChanged(int32_t slot, int32_t index);
  void ShowSlot(int32_t slot);

  trelk::devtools::PlayerSimulationConfig* config_ = nullptr;
  const trelk::simulation::BattleConfigHandler* handler_ = nullptr;
};

class HeadlessSimulationUI final : public platform::engine::Component {
 public:
  static constexpr const char* kInvalidMap = "Selected map is invalid";
  static constexpr const char* kSimulating = "Simulating Battle... Please Wait";
  static constexpr const char* kFailed = "Simulation failed: ";

  HeadlessSimulationUI();
  ~HeadlessSimulationUI() override;

  // Set in the template.
  std::shared_ptr<const platform::engine::Template> playerConfigTemplate;
  platform::engine::GameObject* playerConfigParent = nullptr;
  platform::ui::Dropdown* mapSelection = nullptr;
  platform::ui::Button* startSimulationButton = nullptr;
  platform::ui::Label* simulationResult = nullptr;
  platform::ui::InputField* numSimulations = nullptr;

  // The set-up: the type registry, the console logger, the frame rate, the
  // configuration and the simulation services, and the drop-downs.
  void InitDependencies(SimulationScreenServices services);

  void OnMapSelected(int32_t index);
  void OnStartSimulationClicked();
  platform::engine::Task<> StartSimulation(int32_t numberOfBattles);

  // The logic behind the screen; null before InitDependencies.
  trelk::devtools::HeadlessSimulation* Simulation() const { return simulation_.get(); }
  const std::vector<PlayerSimulationConfigRow*>& Rows() const { return rows_; }
  // The report's full path once one was saved.
  const std::string& LastReportPath() const { return lastReportPath_; }

  // Adds the screen component to an instance of the screen template and
  // finds its parts there (the row template from `templates`).
  static HeadlessSimulationUI& Attach(platform::engine::GameObject& screen,
                                      const platform::engine::TemplateRegistry& templates);

  // An open drop-down's list in the screen's look; one taller than the
  // screen scrolls inside it.
  void FitOpenList(platform::ui::Dropdown& dropdown);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ResetPlayerSimulationConfigs();

  std::unique_ptr<SimulationScreenServices> services_;
  std::unique_ptr<trelk::simulation::NoLocalisation> localisation_;
  std::unique_ptr<::BattleRepositoryFactory> battleRepositoryFactory_;
  std::unique_ptr<trelk::gameconfig::GameConfigHandler> gameConfigHandler_;
  std::unique_ptr<trelk::devtools::HeadlessSimulation> simulation_;
  std::vector<PlayerSimulationConfigRow*> rows_;
  std::string lastReportPath_;
  std::shared_ptr<const common::LoggerList> previousLoggers_;
  std::weak_ptr<common::Loggable> ownLogger_;
  platform::engine::WeakRef<platform::engine::GameObject> fittedList_;
};

// The screen on a root object of its own, under `parent` (a canvas's object)
// from the registry's template, set up over the services; null when the
// registry lacks the template.
HeadlessSimulationUI* OpenHeadlessSimulationScreen(const platform::engine::TemplateRegistry& templates,
                                                   platform::engine::GameObject& parent,
                                                   SimulationScreenServices services);

}  // namespace devtools
