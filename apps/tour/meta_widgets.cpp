// The spell panel of the hero profile over the home screen, in the built-in
// content and its English: the sniper's first spell when it can be bought
// (once more with its description open), when the next level waits for a
// higher hero level, and at its top level.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "platform/present/frame.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "player/meta_kinds.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/templates.h"
#include "screens/heroes/spell_display.h"
#include "shell/global_context.h"
#include "ui/media/sprite_pools.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;

constexpr const char* kHero = "sniper";
constexpr const char* kSpell = "daze";
// The level whose purchase the gate picture holds back, and the hero level
// it asks for.
constexpr int32_t kGatedLevel = 3;
constexpr int32_t kGateHeroLevel = 5;

// The hero profile the panel belongs to, as far as the panel needs one.
class ProfileHost final : public UIPopup {
 public:
  void InitDependencies(GlobalContext&) override {}
  std::string GetPopupID() const override { return "HeroProfile"; }
};

struct PanelShot {
  const char* name;
  int32_t heroLevel;
  int32_t spellLevel;
  int32_t coins;
  bool description = false;
};

DialogSceneSetup Setup() {
  trelk::wiring::RegisterClientTypes();
  DialogSceneSetup setup = BuiltInSetup();
  gameconfig::GameConfig& config = setup.config;
  gameconfig::requirements::HeroLevelGateRequirement gate;
  gate.level = kGateHeroLevel;
  const auto* spell = config.GetSpellTemplate(kSpell);
  const int32_t rank = spell != nullptr ? spell->rank : 1;
  if (auto* row = config.spellLevelUpMatrix.Find(std::to_string(rank) + "-" + std::to_string(kGatedLevel))) {
    row->requirements.push_back(gate);
  }
  // No price past the spell's last level of stats: that level is its top.
  for (int32_t level = 2; level < 20; ++level) {
    if (config.GetSpellStats(kSpell, level) == nullptr) {
      config.spellLevelUpMatrix.Remove(std::to_string(rank) + "-" + std::to_string(level));
    }
  }
  return setup;
}

int32_t TopLevel(const gameconfig::GameConfig& config) {
  int32_t level = 1;
  while (config.GetSpellStats(kSpell, level + 1) != nullptr) ++level;
  return level;
}

void PrepareHome(DialogScene& scene, const PanelShot& shot) {
  auto& player = scene.player.player.GetOrCreate();
  player.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 3;
  trelk::game::model::HeroDeck deck;
  deck.heroes = {kHero, "knight", "mender"};
  profile.decks.Add(0, deck);
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 260;
  const gameconfig::GameConfig& config = *scene.context->GetGameConfig();
  for (const std::string& id : deck.heroes) {
    trelk::game::model::PlayerHeroTO hero = config.HeroById(id)->CreateNewPlayerHero(3);
    if (id == kHero) {
      hero = config.HeroById(id)->CreateNewPlayerHero(shot.heroLevel);
      hero.unlockedSpells.Find(kSpell)->spellLevel = shot.spellLevel;
    }
    player.heroes.GetOrCreate().unlockedHeroes.Set(id, hero);
  }
  scene.SetBalance(gameconfig::CurrencyType::Coins, shot.coins);
  scene.root->ShowMainDialog(false);
}

}  // namespace

int WriteHeroWidgetScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  std::vector<PanelShot> shots = {
      {"upgradable", 5, 1, 2400},
      {"description", 5, 1, 2400, true},
      {"gated", kGateHeroLevel - 1, kGatedLevel - 1, 2400},
      {"top", 5, 0, 2400},
  };
  int written = 0;
  for (PanelShot& shot : shots) {
    DialogScene scene(Setup());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    // Cached by the client at start-up and on the home screen.
    for (const char* sheet : {"SpellIcons", "HeroProfilePopup"}) scene.context->spritesheetPool->LoadSpritesheet(sheet);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    if (shot.spellLevel == 0) shot.spellLevel = TopLevel(*scene.context->GetGameConfig());
    PrepareHome(scene, shot);
    scene.Step(2);

    // Over the home screen, dimmed as under a popup.
    ui::RectTransform& host = ui::CreateUiObject(*scene.dialogs, "HeroProfile");
    host.Stretch();
    ui::Image& shade = host.Object().AddComponent<ui::Image>();
    shade.SetColor({0.04f, 0.06f, 0.14f, 0.7f});
    host.Object().AddComponent<ProfileHost>();
    SpellStatsPopup& panel = templates::meta::BuildSpellStatsPanel(host.Object(), {600, 500});
    panel.InitDependencies(*scene.context);
    const trelk::game::model::PlayerHeroSpellTO spell =
        *scene.player.player->heroes->GetUnlockedHeroByTemplateId(kHero)->unlockedSpells.Find(kSpell);
    panel.Init(spell, kHero, [](const std::string&, const std::string&) { return false; });
    if (shot.description && panel.spellDescriptionObject != nullptr) panel.spellDescriptionObject->SetActive(true);
    scene.Step(30);
    frame.Render();
    const std::string file = std::string("SpellStatsPopup-") + shot.name + ".png";
    Save(tour, frame, tour.out / "meta" / file);
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
