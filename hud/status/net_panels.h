#pragma once

// How the battle's connection is doing: the developer's signal icon and lag
// readout, the HUD's blinking bad-connection warning, and a row of bars.

#include <cstdint>
#include <string>
#include <vector>

#include "net/rpc/rpc_commands.h"
#include "platform/engine/scene.h"
#include "platform/ui/graphics.h"

class GlobalContext;

// One of its sprites by signal strength, worst first.
class NetSignalPanel final : public platform::engine::Component {
 public:
  static constexpr float kBlinkAlpha = 0.1f;
  static constexpr double kBlinkSeconds = 1;

  std::vector<platform::ui::SpriteRef> signals;
  platform::engine::WeakRef<platform::ui::Image> currentSignal;

  // Past the end the last sprite; nothing without sprites.
  void ShowSignal(int32_t index);
  // Fades the icon out and in twice, then back to full.
  void BlinkSignal();
};

class LagPanel final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<platform::ui::Label> lagLbl;

  // Ignored while the panel is hidden.
  void ShowLag(int64_t lagMs);
};

// The developer's panel: shown only outside production with ShowBattleLag.
class NetPanel final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<NetSignalPanel> signalPanel;
  platform::engine::WeakRef<LagPanel> lagPanel;
  bool shouldDisplay = false;

  void SetDisplayState(GlobalContext& globalContext);
  void ShowLag(int64_t lagMs);
  void ShowSignal(net::rpc::NetworkIssueSignalType signal);

  // The icon for a lag: 3 up to 299 ms, 2 up to 899, 1 up to 1499, else 0.
  static int32_t SignalForLag(int64_t lagMs);
};

// The HUD's bad-connection warning: blinks for a few seconds, then hides.
// Signals while it blinks neither restart nor lengthen it.
class SignalWarningUI final : public platform::engine::Component {
 public:
  static constexpr const char* blinkingTweenName = "warn_blinking";

  platform::engine::WeakRef<platform::ui::Image> image;
  // The alpha the blink fades to (set in the template).
  float target = 0.2f;
  float blinkingTTL = 0;
  float durationCycleSeconds = 0.5f;
  float TTLStepIncreaseSeconds = 3;

  void StartBlinking();
  void StopBlinking();
  bool IsBlinking() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeImage();
  bool destroying_ = false;
  // The image's own alpha, which each blink starts from.
  float restAlpha_ = -1;
};

// A row of bars, the first n lit.
class SignalIndicator final : public platform::engine::Component {
 public:
  static constexpr const char* activeColor = "#51CE00FF";

  std::vector<platform::engine::WeakRef<platform::ui::Image>> indicatorImages;

  void SetSignal(int32_t bars);
};
