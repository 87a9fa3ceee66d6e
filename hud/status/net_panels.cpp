/*
 * Shows the state of the connection through signal sprites, a lag label, a blinking warning image
 * and coloured bars. NetPanel turns lag or a network issue into a sprite index and passes it to
 * its signal panel. The blinks are tweens in the engine's shared manager, and the warning finds
 * its own again by id rather than by a stored handle.
 */
#include "hud/status/net_panels.h"

#include <algorithm>
#include <string>

#include "platform/tween/engine_tweens.h"
#include "platform/tween/tween.h"
#include "shell/global_context.h"
#include "ui/widgets/color_x.h"

namespace {

using platform::ui::Color;
using platform::ui::Image;

platform::tween::TweenManager& TweensOf(platform::engine::Component& c) {
  return platform::tween::EngineTweens::Of(c.GetEngine()).Tweens();
}

// An alpha tween on an image that ends with the image.
platform::tween::Tween AlphaTo(platform::tween::TweenManager& tweens, Image& img, float alpha, double seconds) {
  // Held weakly because the tween's callbacks must not keep or touch an image that is gone. Each
  // step rereads the colour and replaces only alpha, so a tint changed during the fade survives.
  platform::engine::WeakRef<Image> weak = &img;
  return tweens
      .To([weak] { return weak ? weak.Get()->GetColor().a : 1.0f; },
          [weak](float a) {
            if (Image* i = weak.Get()) {
              Color c = i->GetColor();
              c.a = a;
              i->SetColor(c);
            }
          },
          alpha, seconds)
      .SetLink(img.LifeToken());
}

}  // namespace

void NetSignalPanel::ShowSignal(int32_t index) {
  if (signals.empty()) return;
  Image* icon = currentSignal.Get();
  if (icon == nullptr) return;
  // Negative indices become 0 before the cast, which would otherwise make them huge. Indices past
  // the end take the last sprite: with four sprites, 7 gives 3.
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), signals.size() - 1);
  icon->SetSprite(signals[at]);
}

void NetSignalPanel::BlinkSignal() {
  Image* icon = currentSignal.Get();
  if (icon == nullptr) return;
  platform::tween::TweenManager& tweens = TweensOf(*this);
  // Fades down twice, jumping back to the starting alpha in between, then returns to full opacity.
  tweens.NewSequence()
      .Append(AlphaTo(tweens, *icon, kBlinkAlpha, kBlinkSeconds).SetLoops(2, platform::tween::LoopType::Restart))
      .Append(AlphaTo(tweens, *icon, 1, kBlinkSeconds))
      .SetLink(icon->LifeToken());
}

void LagPanel::ShowLag(int64_t lagMs) {
  if (!Object().ActiveInHierarchy()) return;
  if (platform::ui::Label* label = lagLbl.Get()) label->SetText("Lag: " + std::to_string(lagMs) + " ms");
}

// Higher is better, and each bound belongs to the better step: 299 gives 3, 300 gives 2, 1499
// gives 1 and 1500 gives 0.
int32_t NetPanel::SignalForLag(int64_t lagMs) {
  if (lagMs <= 299) return 3;
  if (lagMs <= 899) return 2;
  if (lagMs <= 1499) return 1;
  return 0;
}

void NetPanel::SetDisplayState(GlobalContext& globalContext) {
  shouldDisplay = !globalContext.IsProduction() &&
                  globalContext.flagsService.GetFlag(FlagsService::Flag::ShowBattleLag);
  if (NetSignalPanel* s = signalPanel.Get()) s->Object().SetActive(shouldDisplay);
  if (LagPanel* l = lagPanel.Get()) l->Object().SetActive(shouldDisplay);
}

void NetPanel::ShowLag(int64_t lagMs) {
  if (NetSignalPanel* s = signalPanel.Get()) s->ShowSignal(SignalForLag(lagMs));
  if (LagPanel* l = lagPanel.Get()) l->ShowLag(lagMs);
}

// Sending and receiving issues use the same sprite as the worst lag. NoIssue and Connecting leave
// the current sprite until something else sets it.
void NetPanel::ShowSignal(net::rpc::NetworkIssueSignalType signal) {
  using net::rpc::NetworkIssueSignalType;
  NetSignalPanel* s = signalPanel.Get();
  if (s == nullptr) return;
  switch (signal) {
    case NetworkIssueSignalType::Sending:
    case NetworkIssueSignalType::Receiving: s->ShowSignal(0); break;
    case NetworkIssueSignalType::FlushDelay: s->ShowSignal(1); break;
    case NetworkIssueSignalType::Reconnecting:
      s->ShowSignal(1);
      s->BlinkSignal();
      break;
    case NetworkIssueSignalType::NoIssue:
    case NetworkIssueSignalType::Connecting: break;
  }
}

void SignalWarningUI::TakeImage() {
  if (!image) image = Object().GetComponent<Image>();
  // A negative restAlpha_ means not recorded yet. It is taken only once, as a later reading could
  // catch the image half faded.
  if (Image* i = image.Get(); i != nullptr && restAlpha_ < 0) restAlpha_ = i->GetColor().a;
}

void SignalWarningUI::Start() { TakeImage(); }

void SignalWarningUI::StartBlinking() {
  Object().SetActive(true);
  if (IsBlinking()) return;
  TakeImage();
  blinkingTTL = TTLStepIncreaseSeconds;
  Image* img = image.Get();
  if (img == nullptr) return;
  // Each blink starts from the image's own alpha, not where a stopped one left it.
  Color c = img->GetColor();
  c.a = restAlpha_;
  img->SetColor(c);
  platform::engine::WeakRef<SignalWarningUI> self = this;
  // Swings between the rest alpha and the target without end, so only a kill finishes it. The kill
  // callback then hides the object, however the tween was ended.
  AlphaTo(TweensOf(*this), *img, target, durationCycleSeconds)
      .SetLoops(-1, platform::tween::LoopType::Yoyo)
      .SetId(blinkingTweenName)
      .OnKill([self] {
        if (SignalWarningUI* me = self.Get(); me != nullptr && !me->destroying_) me->Object().SetActive(false);
      });
}

void SignalWarningUI::StopBlinking() {
  if (IsBlinking()) TweensOf(*this).Kill(blinkingTweenName);
}

bool SignalWarningUI::IsBlinking() const {
  return platform::tween::EngineTweens::Of(GetEngine()).Tweens().IsTweening(blinkingTweenName);
}

// Counts down by frame time and stops on the first update that finds nothing left. With 0.03 s
// left and frames of 0.02 s, the third update stops it.
void SignalWarningUI::Update() {
  if (!IsBlinking()) return;
  if (blinkingTTL > 0) {
    blinkingTTL -= static_cast<float>(GetEngine().GetTime().FrameTime());
  } else {
    StopBlinking();
  }
}

void SignalWarningUI::OnDestroy() {
  // Set before the kill, because the kill callback would otherwise switch off an object that is
  // being destroyed.
  destroying_ = true;
  StopBlinking();
}

void SignalIndicator::SetSignal(int32_t bars) {
  const Color lit = ColorX::FromHexWithAlpha(activeColor);
  // The first `bars` images are lit and the rest turn white: 2 lights images 0 and 1. Zero or less
  // lights none, and a missing image still keeps its place in the count.
  for (size_t i = 0; i < indicatorImages.size(); ++i) {
    if (Image* img = indicatorImages[i].Get()) img->SetColor(static_cast<int32_t>(i) < bars ? lit : Color::White());
  }
}
