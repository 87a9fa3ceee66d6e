#pragma once

// Recording implementations of what the start-up reaches above the shell:
// the root UI, the login dialog, the frame-rate counter, the developer
// console and the battle-session container's dialogs. Tests give them to a
// Game in place of the screens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battleclient/testing/recording_presentation.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/engine/scene.h"
#include "shell/game.h"
#include "shell/game_container.h"

class RecordingLoginDialog final : public platform::engine::Component, public ILoginDialog {
 public:
  using platform::engine::Component::Object;

  explicit RecordingLoginDialog(bool developer) : developer_(developer) {}
  void InitDependencies(GlobalContext& context) override { context_ = &context; }
  bool IsDeveloperDialog() const override { return developer_; }
  void SetReloadMode() override { reload_ = true; }
  platform::engine::Component& DialogComponent() override { return *this; }
  void UpdateLoadingProgress(float progress) override { progress_.push_back(progress); }

  GlobalContext* Context() const { return context_; }
  const std::vector<float>& Progress() const { return progress_; }
  bool ReloadMode() const { return reload_; }

 private:
  bool developer_;
  bool reload_ = false;
  GlobalContext* context_ = nullptr;
  std::vector<float> progress_;
};

// Makes a recording login dialog on an object of its own, named as the
// screens' dialog would be.
std::function<ILoginDialog*(platform::engine::Engine&, bool developer)> RecordingLoginDialogMaker();

class RecordingRootUI final : public IRootUI {
 public:
  void InitDependencies(GlobalContext& globalContext) override { context = &globalContext; }
  void BindDialog(const std::string& id) override { open.push_back(id); }
  bool IsDialogOpen(const std::string& id) const override;
  void CloseDialog(const std::string& id) override { std::erase(open, id); }
  void CloseAll() override {
    open.clear();
    ++closeAlls;
  }

  GlobalContext* context = nullptr;
  std::vector<std::string> open;
  int32_t closeAlls = 0;
};

class RecordingFpsDisplay final : public IFpsDisplay {
 public:
  void Init(bool show) override { shown = show; }
  std::optional<bool> shown;
};

class RecordingDebugConsole final : public IDebugConsole {
 public:
  void Start(GlobalContext&) override { ++starts; }
  int32_t starts = 0;
};

// Records what the container asked; dialogs stay open until closed.
class OfflineGameContainerUi final : public IGameContainerUi {
 public:
  struct Popup {
    std::string title, message;
    std::function<void()> action;
  };
  class LoadingDialog final : public IReplayLoadingDialog {
   public:
    bool IsOpen() const override { return open; }
    void Close() override { open = false; }
    bool open = true;
  };

  std::shared_ptr<IRejoinDialog> FindRejoinDialog() override {
    return rejoinDialog && rejoinDialog->IsOpen() ? rejoinDialog : nullptr;
  }
  // A recording dialog, open.
  std::shared_ptr<IRejoinDialog> OpenRejoinDialog() override;
  void CloseRejoinDialog() override;
  void ShowMainDialog(bool) override { ++mainDialogs; }
  void ShowOkConfirmation(const std::string& title, const std::string& message,
                          std::function<void()> action) override {
    popups.push_back({title, message, std::move(action)});
  }
  void StopAllNumberChangeSounds() override { ++soundStops; }
  std::shared_ptr<IReplayLoadingDialog> ShowLoadingDialog() override;
  void CloseAllDialogsExcept(const IReplayLoadingDialog* keep) override;
  void ClearBattlePools() override { ++poolClears; }
  void ReleaseUnusedAssets() override { ++assetReleases; }
  // Closes the oldest popup (by OK or otherwise: the action runs either way).
  bool ClosePopup();

  std::shared_ptr<IRejoinDialog> rejoinDialog;
  std::vector<Popup> popups;
  std::vector<std::shared_ptr<LoadingDialog>> loadingDialogs;
  int32_t mainDialogs = 0;
  int32_t soundStops = 0;
  int32_t poolClears = 0;
  int32_t assetReleases = 0;
  int32_t closeAlls = 0;
  int32_t rejoinDialogCloses = 0;
  int32_t rejoinDialogOpens = 0;
};

namespace shell_testing {

// The screens a Game needs, all recording; Fill gives them to the services
// that have none. Declare it before the engine so it outlives the run.
struct RecordingGameScreens {
  void Fill(GameServices& services);

  RecordingRootUI rootUi;
  RecordingFpsDisplay fps;
  RecordingDebugConsole console;
  OfflineFlowsUi flowsUi;
  RecordingFlowAnalytics analytics;
  OfflineGameContainerUi containerUi;
  RecordingBattlePresentation battlePresentation;
};

}  // namespace shell_testing
