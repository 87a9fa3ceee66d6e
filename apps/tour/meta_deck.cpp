// The deck page over the home screen, for a player owning a few heroes:
// the deck as it stands, and a deck hero waiting for its replacement.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "apps/tour/tour.h"
#include "gameconfig/constants.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "platform/present/frame.h"
#include "player/player_parts.h"
#include "resources/templates/templates.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/deck_editor.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/sprite_pools.h"
#include "ui/widgets/heroes/hero_display.h"

namespace trelk::tour {

namespace {

using dialogs_testing::DialogScene;

constexpr int kW = 1280, kH = 720;

struct DeckShot {
  std::string name;
  bool replacing;
};

void Write(TourContext& tour, const DeckShot& shot) {
  DialogScene scene(BuiltInSetup());
  templates::RegisterBuiltInTemplates(scene.templates);
  const gameconfig::GameConfig& config = *scene.context->GetGameConfig();
  // The hero models have to be registered as templates before the pool is asked for them, and they
  // are made from the config's heroes. The view service then takes the pool, which fixes the order
  // of these three steps.
  templates::RegisterHeroModelTemplates(scene.templates, config);
  scene.context->heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
  scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(scene.context->heroTemplatePool);
  const auto sheets = InstallScreenSheets(tour, scene);
  // The client caches the spell icons at start-up and keeps them; the page
  // takes them as loaded.
  scene.context->spritesheetPool->LoadSpritesheet(std::string(gameconfig::GameConfigConstants::SpellSheetName));

  auto& player = *scene.player.player;
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 4;
  // Five heroes are owned and three of them are in the deck, which leaves the mender and the
  // bulwark as candidates for the replacement shot.
  const std::pair<const char*, int32_t> owned[] = {
      {"ranger", 3}, {"brawler", 5}, {"sniper", 2}, {"mender", 1}, {"bulwark", 2}};
  for (const auto& [id, level] : owned) {
    // A hero that the content doesn't define is skipped, so the player owns fewer heroes and the
    // tour goes on.
    if (const gameconfig::HeroTemplate* hero = config.HeroById(id)) {
      player.heroes.GetOrCreate().unlockedHeroes.Set(id, hero->CreateNewPlayerHero(level));
    }
  }
  game::model::HeroDeck deck;
  deck.heroes = {"ranger", "brawler", "sniper"};
  // The deck is stored under key 0, and currentDeckIndex must name the same key for the page to
  // show this deck.
  profile.decks.Set(0, deck);
  profile.currentDeckIndex = 0;
  scene.SetBalance(gameconfig::CurrencyType::Coins, 12500);
  scene.SetBalance(gameconfig::CurrencyType::Premium, 340);
  scene.SetBalance(gameconfig::CurrencyType::HeroPiece, 14);

  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
  frame.Render();
  // The cast gives null if the home screen is missing or of another type. The shot is then saved
  // without the deck page, so an unexpected picture here is the only sign of it.
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  scene.Step(30);
  if (home != nullptr) {
    home->ToPanel(PanelType::Deck);
    // The steps let the page open and build its hero elements before the slot is looked up in it.
    scene.Step(30);
    auto* page = dynamic_cast<BattleDeckPanel*>(home->GetPanel(PanelType::Deck));
    if (shot.replacing && page != nullptr && page->playerDeck != nullptr) {
      // The second slot is used, which the deck above fills with the brawler. With fewer than two
      // elements there is no slot, and the picture shows the deck at rest.
      SquadHero* slot = page->playerDeck->inDeckHeroElements.size() > 1 ? page->playerDeck->inDeckHeroElements[1]
                                                                        : nullptr;
      // Calling the click handler directly puts the page into its replacement state without having
      // to find the button on the screen.
      if (slot != nullptr) slot->OnSwapHeroClicked();
    }
  }
  scene.Step(60);
  frame.Render();
  Save(tour, frame, tour.out / "meta" / (shot.name + ".png"));
  // The dialogs are closed and given a step while the scene, its pool and its sheets still exist.
  scene.root->CloseAll();
  scene.Step(1);
}

}  // namespace

int WriteDeckScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "meta");
  int written = 0;
  for (const DeckShot& shot : {DeckShot{"BattleDeckPanel", false}, DeckShot{"BattleDeckPanel-replacement", true}}) {
    Write(tour, shot);
    ++written;
  }
  return written;
}

}  // namespace trelk::tour
