// The gacha reveal over the home screen: the chest's intro while the draw is
// awaited, the coins won with the balance counting up, a hero's pieces on
// its card, a newly unlocked hero, and the overview of a draw and of a large
// one.
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "gameconfig/progression_templates.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/present/frame.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_reward_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/widgets/heroes/hero_display.h"

namespace trelk::tour {

namespace {

using gameconfig::CurrencyType;
using trelk::game::model::Currency;
using trelk::game::model::PlayerHeroTO;

// The time each reward stays, then a tap.
void Next(dialogs_testing::DialogScene& scene, int taps, double wait) {
  for (int i = 0; i < taps; ++i) {
    // The wait is turned into whole frames of 1/60 s, with any fraction cut off: 1.2 gives 72
    // steps and 1.05 gives 63.
    scene.Step(static_cast<int>(wait * 60), 1.0 / 60);
    // With a screen of 1280 by 720 this point is near the left edge at half height.
    scene.ui.driver.Tap({60, 360});
  }
}

// A player some way into the game, after the draw was applied.
void PreparePlayer(dialogs_testing::DialogScene& scene) {
  auto& player = scene.player.player.GetOrCreate();
  player.playerId = "me";
  scene.player.playerId = "me";
  player.profile.GetOrCreate().playerName = "Ada";
  // The sniper is already unlocked here, since the "hero" shot reveals it as part of a draw that
  // has been applied. The brawler is left out, so its pieces belong to a hero the player does not
  // have.
  for (const char* id : {"ranger", "knight", "mender", "sniper"}) {
    // The result of HeroById is used unchecked, so every id in the list has to exist in the
    // content.
    PlayerHeroTO hero = scene.context->GetGameConfig()->HeroById(id)->CreateNewPlayerHero(2);
    player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero);
  }
  // The core info must exist before the plain dereference below, which does not create it.
  player.coreInfo.GetOrCreate();
  scene.SetBalance(CurrencyType::Coins, 1250);
  scene.SetBalance(CurrencyType::Premium, 80);
  auto& core = *player.coreInfo;
  // These are totals after the draw. Of the 30 mender pieces 12 come from it, which leaves 18
  // before; the 8 brawler pieces are all new; and 14 skin pieces less the 6 won make 8.
  core.currencies.Set("HeroPiecemender", Currency("HeroPiecemender", 30));
  core.currencies.Set("HeroPiecebrawler", Currency("HeroPiecebrawler", 8));
  core.currencies.Set("SkinPieceknightGold", Currency("SkinPieceknightGold", 14));
}

// A rare skin of the knight, won by pieces.
void AddSkin(gameconfig::GameConfig& config) {
  // A skin needs three linked entries: its id in the hero's list, the skin template, and a piece
  // currency bound to that template. The knight is looked up unchecked and has to be in the
  // content.
  config.heroes.Find("knight")->skinIds.push_back("knightGold");
  gameconfig::SkinTemplate gold;
  gold.id = "knightGold";
  gold.iconName = "knightGold";
  // With the 14 pieces that PreparePlayer gives, the card stands at 14 of 20, so the skin is not
  // yet complete.
  gold.piecesRequired = 20;
  gold.rarity = trelk::game::model::CurrencyRarity::Rare;
  config.skins.Add("knightGold", gold);
  gameconfig::CurrencyTemplate pieces;
  pieces.id = "SkinPieceknightGold";
  pieces.currencyType = CurrencyType::SkinPiece;
  pieces.bindToTemplateId = "knightGold";
  config.currencies.Add("SkinPieceknightGold", pieces);
}

}  // namespace

// Each case gets a new scene and runs the same course: open the reveal without results, hand over
// the draw, tap forward as far as the case needs, then save. The intro case is never given a draw,
// so it stays waiting.
int WriteGachaRevealScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  // The names choose the branches below and also become part of the file names, so renaming one
  // means changing both the comparisons and the expected pictures.
  const char* const cases[] = {"intro", "reveal", "heropieces", "skinpieces", "hero", "overview", "overview-large"};
  const std::vector<Currency> draw = {{"Coins", 250}, {"HeroPiecemender", 12}, {"HeroPiecebrawler", 8},
                                      {"Premium", 20}};
  int written = 0;
  // Copying each entry into a std::string makes the == tests below compare text, not pointers, and
  // lets the file name be joined with +.
  for (const std::string shot : cases) {
    dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
    trelk::gameconfig::IconTemplate star;
    star.name = "star";
    star.spriteName = "Star_Red_Profile";
    // The icon has to be in the configuration before the scene takes it over, because two of the
    // draws hand out "star" by this name.
    setup.config.playerIcons.Add("star", star);
    AddSkin(setup.config);
    dialogs_testing::DialogScene scene(std::move(setup));
    templates::RegisterBuiltInTemplates(scene.templates);
    const auto sheets = InstallScreenSheets(tour, scene);
    // The hero models are registered from the configuration the scene holds, so this can only
    // follow its construction. The pool and the view service built on it come next, before any
    // dialog is shown.
    templates::RegisterHeroModelTemplates(scene.templates, *scene.context->gameConfigHandler->config);
    scene.context->heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
    scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(scene.context->heroTemplatePool);
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    frame.Render();
    PreparePlayer(scene);
    scene.root->ShowMainDialog(false);
    scene.Step(2);

    OfflineFlowsUi offline;
    PopupFlowsUi popups(offline);
    // The popups need the scene's root before the reveal can be opened on it.
    popups.SetRoot(scene.root);
    trelk::gameconfig::GatchaTemplate gacha;
    gacha.gatchaId = "hero-chest";
    popups.OpenGachaReveal(gacha, 0);
    if (scene.root->FindDialog(IGachaRevealDialog::kDialogId) == nullptr) {
      // Stops the run, so that a reveal that failed to open is not saved as a picture of the bare
      // home screen.
      throw std::runtime_error("the gacha reveal did not open");
    }
    scene.Step(30);
    if (shot == "hero") {
      popups.ShowGachaData({{"HeroPiecesniper", 20}, {"Coins", 100}}, {}, {"sniper"});
    } else if (shot == "skinpieces") {
      popups.ShowGachaData({{"SkinPieceknightGold", 6}, {"Coins", 100}}, {}, {});
    } else if (shot == "overview-large") {
      std::vector<Currency> many;
      const char* const ids[] = {"Coins", "Premium", "HeroPiecemender", "HeroPiecebrawler", "HeroPieceranger"};
      // Nineteen entries cycle through the five ids with amounts from 10 to 100. Coins, for
      // instance, come at i = 0, 5, 10 and 15 with 10, 35, 60 and 85, as separate entries.
      for (int i = 0; i < 19; ++i) many.push_back({ids[i % 5], 10 + 5 * i});
      popups.ShowGachaData(many, {"star"}, {});
    } else if (shot != "intro") {
      // Works on a copy, as `draw` is const and shared by all the cases.
      std::vector<Currency> withSkin = draw;
      withSkin.push_back({"SkinPieceknightGold", 6});
      popups.ShowGachaData(withSkin, {"star"}, {});
    }
    scene.Step(shot == "intro" ? 1 : 70);
    // One tap moves on from the Coins, the first entry of the draw, to the mender's pieces, the
    // second.
    if (shot == "heropieces") Next(scene, 1, 1.2);
    // Six taps for six rewards: the four currencies of the draw, the skin pieces and the star
    // icon.
    if (shot == "overview") Next(scene, 6, 1.2);
    // Twenty taps for nineteen currencies and the star. If the number of entries changes, this
    // count has to follow.
    if (shot == "overview-large") Next(scene, 20, 1.05);
    if (shot == "intro") scene.Step(10);
    // The counts and bars land.
    scene.Step(shot == "reveal" ? 90 : 200);
    frame.Render();
    Save(tour, frame, tour.out / "shop" / ("GachaRewardDialog-" + shot + ".png"));
    ++written;
    // The dialogs are closed and one more step is run while the popups, the pools and the sheets
    // still exist; they go at the end of the loop body.
    scene.root->CloseAll();
    scene.Step(1);
  }
  return written;
}

}  // namespace trelk::tour
