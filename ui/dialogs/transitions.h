#pragma once

// Fades of a whole screen: TransitionUI fades a canvas group together with
// the meshes drawn in it, and UITransitionDialog is the blocking screen
// shown while a store purchase runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/tween/engine_tweens.h"
#include "platform/ui/canvas.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/fadable_mesh.h"

class TransitionUI : public platform::engine::Component {
 public:
  // One transition runs at a time in the whole UI: a new one, on any
  // screen, stops the running one where it stands and drops its callback.
  static constexpr const char* kTweenId = "transitionId";

  // From 0 to 1 (1 to 0) over durationMS; then the callback, if any.
  void PlayOpenAnimation(std::function<void()> callback);
  void PlayCloseAnimation(std::function<void()> callback);

  platform::engine::WeakRef<platform::ui::CanvasGroup> canvasGroup;
  float durationMS = 500;

  struct Mesh {
    std::weak_ptr<const void> life;
    IFadableUIMesh* mesh = nullptr;
  };
  // The meshes under the group that were active when the first transition
  // collected them.
  std::vector<Mesh> listMeshes;

 private:
  void Play(float target, std::function<void()> callback);
  void Apply(float alpha);

  platform::tween::EngineTweensRef tweens_;
  // The fade's value when there is no group to hold it.
  float alpha_ = 1;
};

class UITransitionDialog final : public GameUIDialog {
 public:
  static constexpr const char* kDialogId = "UITransitionDialog";
  static constexpr const char* kTemplatePath = "UI/WaitingToStart/UITransitionDialog";

  std::string GetDialogID() const override { return kDialogId; }
  bool IsCloseByDestroy() const override { return true; }
  void InitDependencies(GlobalContext& /*context*/) override {}
};
