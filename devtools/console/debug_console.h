#pragma once

// The developer menu of the in-game log console, outside production builds:
// each entry a "/"-separated label (submenus) and an action.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "battleclient/session/battle_ports.h"
#include "platform/services/platform_services.h"
#include "shell/game.h"

class BattleContext;
class GlobalContext;
namespace trelk::model {
class BattleRecordingTO;
}

namespace devtools {

class AbstractDebugConsole {
 public:
  explicit AbstractDebugConsole(platform::services::IInGameConsole* console) : console_(console) {}
  virtual ~AbstractDebugConsole() = default;

  // Remembered always; a menu entry only while a console exists.
  void Add(const std::string& label, platform::services::Action action);
  // Takes every remembered label out of the console's menu.
  void Destroy();

  std::vector<std::string> names;

 protected:
  platform::services::IInGameConsole* console_;
};

// The meta-game menu: built once at start-up, kept for the run.
class DebugConsole final : public AbstractDebugConsole, public IDebugConsole {
 public:
  static constexpr const char* kReplayFile = "Configs/Resources/replay.bytes";
  static constexpr int32_t kAwardAmount = 500;
  static constexpr int32_t kDeveloperPort = 8030;
  // A replay file bigger than this once unpacked is refused.
  static constexpr size_t kMaxReplayBytes = size_t{64} << 20;

  DebugConsole() : AbstractDebugConsole(nullptr) {}
  explicit DebugConsole(platform::services::IInGameConsole& console) : AbstractDebugConsole(&console) {}

  void Start(GlobalContext& context) override { InitDependencies(context); }
  void InitDependencies(GlobalContext& context);
  void LoadReplayTask();
  // Parses an unpacked recording and replays it; false (and a logged reason)
  // when the bytes are no recording.
  bool StartReplayMenuItem(const std::vector<uint8_t>& bytes);
  void StartReplayBattle(trelk::model::BattleRecordingTO recording);
  // The award page's address, or nothing without a developer host.
  std::optional<std::string> AwardUrl(const char* currencyParameter) const;

 private:
  void ToggleFlag(int32_t flag);
  void SetFlag(int32_t flag, bool on);
  void HideConsole();
  void ShowLoginIds();
  void DeletePlayerCache();
  void Award(const char* currencyTemplateId, const char* currencyParameter);
  bool ReplayFromBytes(const std::vector<uint8_t>& gzip);

  GlobalContext* context_ = nullptr;
};

// The in-battle menu: made when a battle starts, its entries gone when the
// battle is left (the menu dropped).
class DebugBattleConsole final : public AbstractDebugConsole, public IBattleDebugMenu {
 public:
  static constexpr int32_t kHeroesAdded = 19;
  static constexpr int32_t kAddedHeroHealth = 1000;

  DebugBattleConsole(platform::services::IInGameConsole& console, BattleContext& battle, GlobalContext& global);
  ~DebugBattleConsole() override { Destroy(); }

  void SendRecording();
  void AddRandomHeroes();
  // The upload's address: the build settings' game host, port 8030; nothing
  // without a host.
  std::optional<std::string> RecordingUrl() const;

  // The engine's randomness for the developer's picks; the battle's own
  // generator is never touched.
  std::mt19937 random{std::random_device{}()};

 private:
  BattleContext& battle_;
  GlobalContext& global_;
  std::vector<std::shared_ptr<void>> uploads_;
};

}  // namespace devtools
