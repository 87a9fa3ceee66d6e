#pragma once

// Every built-in template, registered by its resource path. A family's file
// builds its objects with the components and the values a screen leaves to
// its template (targets, lists, timings, colours, sprites).

#include <string_view>

#include "platform/engine/templates.h"

class CurrencyDisplay;

namespace trelk::gameconfig {
class GameConfig;
}

namespace trelk::templates {

void RegisterBuiltInTemplates(platform::engine::TemplateRegistry& registry);

// The families.
void RegisterTourTemplates(platform::engine::TemplateRegistry& registry);
// The popup frames and the confirmation popups.
void RegisterPopupTemplates(platform::engine::TemplateRegistry& registry);
// The hexagon background, the loading spinner, the toast and the callout.
void RegisterCommonTemplates(platform::engine::TemplateRegistry& registry);
// The blocking screen of a running purchase.
void RegisterTransitionTemplates(platform::engine::TemplateRegistry& registry);
// The settings popup and its language choice.
void RegisterSettingsTemplates(platform::engine::TemplateRegistry& registry);
// The tour's hero display.
inline constexpr std::string_view kHeroDisplayPath = "UI/Tour/HeroDisplay";
void RegisterHeroTemplates(platform::engine::TemplateRegistry& registry);
// The model of every hero and skin of a configuration under "World/Heroes/",
// over the built-in art's frames of its model (paths already registered are
// left as they are).
void RegisterHeroModelTemplates(platform::engine::TemplateRegistry& registry,
                                const gameconfig::GameConfig& config);
// The tour's board of spinners, a fitted grid and drop slots.
void RegisterWidgetTourTemplates(platform::engine::TemplateRegistry& registry);
// The icon picker's item and the tour's scroll list and pages.
void RegisterScrollTemplates(platform::engine::TemplateRegistry& registry);
// The progress bar and its upgradable overlay, the currency display and
// amount label, and the currency fly-in.
inline constexpr const char* kUpgradeBarPath = "UI/Common/UpgradeBar";
inline constexpr const char* kCurrencyDisplayPath = "UI/Common/CurrencyDisplay";
inline constexpr const char* kCurrencyAnimatorPath = "UI/Common/CurrencyAnimator";
inline constexpr const char* kCurrencyParticleCloudPath = "UI/Common/CurrencyParticleCloud";
inline constexpr const char* kParticleCurrencyAnimatorPath = "UI/Common/ParticleCurrencyAnimator";
void RegisterBarTemplates(platform::engine::TemplateRegistry& registry);
// The currency display's icon and amount, under the display's own object.
void LayOutCurrencyDisplay(CurrencyDisplay& display);
// The home screen, its navigation row, top-bar currencies, boost markers and
// the deck, shop, friends and alliance pages (the Main page and the mode
// selector come from their own family).
void RegisterHomeTemplates(platform::engine::TemplateRegistry& registry);
// The login dialog and the developer login dialog.
void RegisterLoginTemplates(platform::engine::TemplateRegistry& registry);
// The home screen's Main page and mode selector with its entry, the PvP map
// entry and the map level item; registered after the bar templates, whose
// bar and currency display they hold.
inline constexpr const char* kMainPanelPath = "UI/Panel/MainPanel";
inline constexpr const char* kModeSelectorPanelPath = "UI/Panel/ModeSelectorPanel";
inline constexpr const char* kModeSelectorEntryPath = "UI/Panel/ModeSelectorEntry";
inline constexpr const char* kMultiplayerMapMenuPath = "UI/Map/MultiplayerMapMenu";
inline constexpr const char* kMapLevelScrollItemPath = "UI/Map/MapLevelScrollItem";
void RegisterMapTemplates(platform::engine::TemplateRegistry& registry);
// The battle world's hero and tower views and the floating number.
void RegisterWorldTemplates(platform::engine::TemplateRegistry& registry);
// A tower model under "World/Towers/" for every hero model of a
// configuration (towers and bases are heroes).
void RegisterTowerModelTemplates(platform::engine::TemplateRegistry& registry,
                                 const gameconfig::GameConfig& config);
// Every template a battle of that configuration needs: tower and obstacle
// models, effects, projectiles and weapons, items, tiles, spell areas and
// the tutorial's marker.
void RegisterBattleTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config);
// Its parts. Effects under "Particles/" and "BattleParticles/" for every
// effect the configuration names and the fixed ones.
void RegisterEffectTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config);
// Projectiles under "BattleParticles/", the melee swing and its weapons.
void RegisterProjectileTemplates(platform::engine::TemplateRegistry& registry,
                                 const gameconfig::GameConfig& config);
// Items under "World/Items/".
void RegisterItemTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config);
// Tiles under "World/Tiles/" and their cells, and an obstacle under
// "World/Obstacles/" for every obstacle (the storm rods' line is an effect).
void RegisterTileTemplates(platform::engine::TemplateRegistry& registry, const gameconfig::GameConfig& config);
// Spell aim areas under "World/Spells/" and the tutorial's target marker.
void RegisterSpellAreaTemplates(platform::engine::TemplateRegistry& registry,
                                const gameconfig::GameConfig& config);
// The battle's map backgrounds, "Maps/" and a look ("meadow", "desert",
// "snow", "swamp"): a MapView building its layers under "Layers", over a
// backdrop of the look's colour.
inline constexpr const char* kMapBackgroundFolder = "Maps/";
void RegisterMapBackgroundTemplates(platform::engine::TemplateRegistry& registry);

// The headless simulator's developer screen and its player row. The
// developer tools add the screen's components to an instance and find its
// parts by these names.
inline constexpr const char* kHeadlessSimulationPath = "UI/Devtools/HeadlessSimulation";
inline constexpr const char* kPlayerSimulationConfigPath = "UI/Devtools/PlayerSimulationConfig";
namespace simulation_screen {
inline constexpr const char* kControls = "Controls";
inline constexpr const char* kMapSelection = "Controls/MapSelection";
inline constexpr const char* kNumSimulations = "Controls/NumSimulations";
inline constexpr const char* kStartSimulationButton = "Controls/StartSimulationButton";
inline constexpr const char* kSimulationResult = "Controls/SimulationResult";
inline constexpr const char* kCloseButton = "Controls/CloseButton";
inline constexpr const char* kPlayerConfigParent = "Players/View/Rows";
// Within a row; a slot's drop-downs are under kSlot followed by its index.
inline constexpr const char* kPlayerIdLabel = "PlayerIdLabel";
inline constexpr const char* kTeamSelection = "TeamSelection";
inline constexpr const char* kSlot = "Slot";
inline constexpr const char* kHeroSelection = "HeroSelection";
inline constexpr const char* kHeroLevelSelection = "HeroLevelSelection";
inline constexpr const char* kHeroSpellSelection = "HeroSpellSelection";
inline constexpr const char* kHeroSpellLevelSelection = "HeroSpellLevelSelection";
inline constexpr float kRowWidth = 940;
inline constexpr float kRowHeight = 70;
}  // namespace simulation_screen
void RegisterDevtoolsSimulationTemplates(platform::engine::TemplateRegistry& registry);

}  // namespace trelk::templates
