// The hero profile over the home screen, in the built-in content and its
// English: an owned hero out of the deck with pieces for its next level, a
// hero not owned and short of pieces, one not owned whose pieces pay the
// unlock, and the owned hero just after a level-up.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "screens/heroes/hero_profile_popup.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/media/sprite_pools.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/heroes/hero_display.h"
#include "wiring/client_types.h"

namespace trelk::tour {
namespace {

using dialogs_testing::DialogScene;
using gameconfig::CurrencyType;
using trelk::game::model::PlayerHeroTO;

// Draws one picture per case, with a new scene each time so that balances and levels start afresh.
// The case picks the piece balance before the home screen opens, and later whether the level-up
// button is pressed. The config must be priced and the hero templates registered before the player
// is filled in and the home screen shown, and the popup opens over that. An unknown hero or a
// popup that fails to open throws, which ends the whole run.
enum class Case { Owned, Locked, Unlockable, LevelledUp };

struct Shot {
  const char* name;
  Case kind;
  const char* hero;
};

// Fills in the player first and shows the home screen last, so the screen opens on finished data.
// The brawler is owned but left out of the deck, and the sniper is not added at all.
void PrepareHome(DialogScene& scene, const Shot& shot) {
  auto& player = scene.player.player.GetOrCreate();
  player.playerId = "me";
  scene.player.playerId = "me";
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 3;
  trelk::game::model::HeroDeck deck;
  deck.heroes = {"ranger", "knight", "mender"};
  profile.decks.Add(0, deck);
  for (const char* id : {"ranger", "knight", "mender", "brawler"}) {
    PlayerHeroTO hero;
    hero.heroTemplateId = id;
    hero.level = 2;
    // Each id in the list must be in the config with at least one spell, as the lookup and front()
    // are used directly.
    const std::string spellId = scene.context->GetGameConfig()->HeroById(id)->spellsTemplateId.front();
    hero.currentSpellTemplateId = spellId;
    trelk::game::model::PlayerHeroSpellTO spell;
    spell.spellTemplateId = spellId;
    spell.spellLevel = 2;
    hero.unlockedSpells.Add(spellId, spell);
    player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero);
  }
  player.coreInfo.GetOrCreate();
  scene.SetBalance(CurrencyType::Coins, 2400);
  // Chosen around the unlock price of 20 set in PriceTheUnlock: 3 pieces fall short and 25 cover
  // it. The two owned cases get 24.
  scene.SetBalance(CurrencyType::HeroPiece, shot.kind == Case::Locked ? 3 : shot.kind == Case::Unlockable ? 25 : 24);
  scene.root->ShowMainDialog(false);
}

// The unlock costs pieces: the built-in content prices only levels 2 to 5.
void PriceTheUnlock(DialogScene& scene) {
  auto& config = *scene.context->gameConfigHandler->config;
  // A price already in the content wins, and then the 20 pieces below do not apply.
  if (config.heroRankLevelUpMatrix.Find("1-1") != nullptr) return;
  gameconfig::RankLevelUpMatrix unlock;
  unlock.rankLevel = "1-1";
  unlock.cost = 0;
  unlock.piecesRequired = 20;
  config.heroRankLevelUpMatrix.Add("1-1", unlock);
}

}  // namespace

int WriteHeroProfileScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<Shot> shots = {
      {"owned", Case::Owned, "brawler"},
      {"locked", Case::Locked, "sniper"},
      {"unlockable", Case::Unlockable, "sniper"},
      {"levelup", Case::LevelledUp, "brawler"},
  };
  int written = 0;
  for (const Shot& shot : shots) {
    trelk::wiring::RegisterClientTypes();
    DialogScene scene(BuiltInSetup());
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    // Cached by the client at start-up and on the home screen.
    for (const char* sheet : {"SpellIcons", "HeroProfilePopup"}) scene.context->spritesheetPool->LoadSpritesheet(sheet);
    gameconfig::GameConfig& config = *scene.context->gameConfigHandler->config;
    templates::RegisterHeroModelTemplates(scene.templates, config);
    // The view service takes this pool, so the pool has to exist first.
    scene.context->heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
    scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(scene.context->heroTemplatePool);
    PriceTheUnlock(scene);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PrepareHome(scene, shot);

    const auto* hero = config.HeroById(shot.hero);
    if (hero == nullptr) throw std::runtime_error(std::string("no hero ") + shot.hero);
    const PlayerHeroTO* owned = scene.player.player->heroes->GetUnlockedHeroByTemplateId(shot.hero);
    // A copy, either of the owned record (the brawler at level 2) or of a new level 1 record for a
    // hero the player lacks, such as the sniper.
    const PlayerHeroTO record = owned != nullptr ? *owned : hero->CreateNewPlayerHero(1);
    GlobalContext* context = scene.context;
    // The record is captured by value, so the callback does not depend on when it runs.
    // Dependencies go in before Init.
    scene.root->ShowPopup<HeroProfilePopup>(HeroProfilePopup::kTemplatePath, [context, record](HeroProfilePopup* p) {
      if (p == nullptr) return;
      p->InitDependencies(*context);
      p->Init(record, [](const std::string&) {}, {});
    });
    scene.Step(30);
    // The popup sits inside a frame, so it is reached through the top one. The cast gives null if
    // another popup is showing.
    PopUpDialog* top = scene.root->GetTopLevelFrame();
    auto* popup = top != nullptr ? dynamic_cast<HeroProfilePopup*>(top->GetCurrentPopup()) : nullptr;
    if (popup == nullptr) throw std::runtime_error("the hero profile did not open");
    if (shot.kind == Case::LevelledUp) {
      // Goes through the popup's own click handler, so the picture shows the popup's reaction and
      // not a prepared state.
      popup->OnIncreaseHeroLevelClicked({});
      // The burst's ball is lit and the level count has landed.
      scene.Step(40);
    } else {
      scene.Step(30);
    }
    frame.Render();
    Save(tour, frame, tour.out / "meta" / (std::string("HeroProfile-") + shot.name + ".png"));
    ++written;
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
