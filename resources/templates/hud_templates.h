#pragma once

// The battle HUD in the built-in art. The HUD's template ("UI/BattleHud/
// BattleHud") is a stretched dialog whose parts each family builds in place
// under it; sizes are canvas units of the 1280 x 720 reference screen:
//   - the player area root: top centre, 760 x 120, 8 below the top edge;
//   - the kill feed's banners: 150 below the top edge at the left and right
//     edges, 380 x 56 each;
//   - the movement control: the left 45 % of the screen below its top 25 %;
//   - the attack bar: the bottom-right 560 x 420;
//   - the signal warning: the top-left corner;
//   - the centre message line: 170 above the middle;
//   - the replay controls: bottom centre;
//   - the off-screen indicators: over the whole screen.

#include "platform/engine/scene.h"
#include "platform/engine/templates.h"

class AttackButtonsUI;
class IndicatorUI;
class JoystickControl;
class KillReportDisplay;
class NetPanel;
class SignalWarningUI;

namespace trelk::templates::hud {

// Each builds its part under the HUD's (or the root UI's) object and
// returns the part's component, its values set.
JoystickControl& BuildJoystick(platform::engine::GameObject& hud);
AttackButtonsUI& BuildAttackBar(platform::engine::GameObject& hud);
SignalWarningUI& BuildSignalWarning(platform::engine::GameObject& hud);
KillReportDisplay& BuildKillFeed(platform::engine::GameObject& hud);
IndicatorUI& BuildIndicatorUI(platform::engine::GameObject& hud);
// The developer's signal and lag panel, top right under the root UI.
NetPanel& BuildNetPanel(platform::engine::GameObject& parent);

// The templates the parts load by path.
// "UI/Tutorial/HandClickAnim" and "UI/Tutorial/TargetSelector".
void RegisterTutorialArrowTemplates(platform::engine::TemplateRegistry& registry);
// The eight player areas.
void RegisterPlayerAreaTemplates(platform::engine::TemplateRegistry& registry);
// "UI/BattleHud/Indicator".
void RegisterIndicatorTemplates(platform::engine::TemplateRegistry& registry);
// The HUD itself, over all of the above.
void RegisterHudTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates::hud
