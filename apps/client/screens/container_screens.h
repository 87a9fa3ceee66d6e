#pragma once

// The battle-session container's side of the screens: the rejoin cover, the
// home screen, its OK popup and the replay's loading dialog through the root
// UI, the number-count sounds through the audio service, and the battle
// pools of the global context.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/scene.h"
#include "shell/game_container.h"

class GlobalContext;
class RootUI;

namespace trelk::client {

class ContainerScreens final : public IGameContainerUi {
 public:
  // Until bound (the start-up's screen services do it), nothing is shown.
  void Bind(GlobalContext& context) { context_ = &context; }

  std::shared_ptr<IRejoinDialog> FindRejoinDialog() override;
  std::shared_ptr<IRejoinDialog> OpenRejoinDialog() override;
  void CloseRejoinDialog() override;
  void ShowMainDialog(bool checkTutorialAndBundles) override;
  void ShowOkConfirmation(const std::string& title, const std::string& message,
                          std::function<void()> action) override;
  void StopAllNumberChangeSounds() override;
  std::shared_ptr<IReplayLoadingDialog> ShowLoadingDialog() override;
  // The loading dialog kept is the replay's, the only one there is.
  void CloseAllDialogsExcept(const IReplayLoadingDialog* keep) override;
  void ClearBattlePools() override;
  // The engine keeps no assets beyond the pools: nothing more to let go.
  void ReleaseUnusedAssets() override {}

 private:
  RootUI* Root() const;

  GlobalContext* context_ = nullptr;
};

}  // namespace trelk::client
