// The gacha tiles over the home screen's shop page (priced in premium, in
// keys, and a video gacha cooling down with its countdown), and the gacha
// purchase confirmation, affordable and short of the price; and the Main
// page with its video chest.
#include <filesystem>
#include <string>

#include "apps/tour/tour.h"
#include "gameconfig/game_config.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/present/frame.h"
#include "platform/ui/scroll_view.h"
#include "player/player_parts.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_shop.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::tour {

namespace {

using dialogs_testing::DialogScene;

constexpr int kW = 1280, kH = 720;

enum class Shot { Tiles, Confirmation, ConfirmationShort, MainPage };

// The content's chests with pictures, the battle chest sold too, and a
// video chest.
dialogs_testing::DialogSceneSetup GachaSetup() {
  dialogs_testing::DialogSceneSetup setup = BuiltInSetup();
  auto& gachas = setup.config.availableGatchas;
  if (gameconfig::GatchaTemplate* hero = gachas.Find("hero-chest")) {
    hero->spriteName = "Chest_Epic";
    hero->containedHeroXP = "24";
    hero->containedSkinPieces = "0-2";
    hero->containedAurex = "200";
  }
  if (gameconfig::GatchaTemplate* battle = gachas.Find("battle-chest")) {
    battle->availableInShop = true;
    battle->shopOrder = 2;
  }
  gameconfig::GatchaTemplate video;
  video.gatchaId = "video-chest";
  video.isCommercialReward = true;
  video.resetTimeMin = 240;
  video.availableInShop = true;
  video.shopOrder = 3;
  video.spriteName = "Chest_Common";
  gachas.Add("video-chest", video);
  setup.translations["video-chest_GachaName"] = "Video Chest";
  setup.config.root.GetOrCreate().mainPanelGatcha = "video-chest";
  return setup;
}

void Write(TourContext& tour, Shot shot, const std::string& name) {
  DialogScene scene(GachaSetup());
  templates::RegisterBuiltInTemplates(scene.templates);
  const auto sheets = InstallScreenSheets(tour, scene);
  auto& player = *scene.player.player;
  auto& profile = player.profile.GetOrCreate();
  profile.playerName = "Ada";
  profile.level = 4;
  player.additionalInfo.GetOrCreate().lastCompletedTutorialStage =
      static_cast<decltype(player.additionalInfo->lastCompletedTutorialStage)>(100);
  game::model::FreeGachaTO cooling;
  cooling.gatchaId = "video-chest";
  cooling.endTimeMS = scene.context->serverTime.GetCurrentTimeLongMs() + (85 * 60 + 20) * 1000;
  player.additionalCollectibles.GetOrCreate().freeGachas.push_back(cooling);
  // A league and the battle slots, as a player back from a battle has them.
  const gameconfig::GameConfig& config = *scene.context->GetGameConfig();
  if (!config.leagues.empty()) profile.currentLeague = config.leagues.begin()->first;
  profile.totalTrophyScore = 120;
  for (const auto& [slotId, slot] : config.battleSlots) {
    if (slot.rotationWorldMapNodes.empty()) continue;
    game::model::BattleSlotTO entry;
    entry.battleSlotId = slot.battleSlotId;
    entry.worldMapNodeId = slot.rotationWorldMapNodes.front();
    profile.battleSlots.Add(slotId, entry);
    if (scene.context->Preferences().GetString("LastPlayedSlot", "").empty()) {
      scene.context->Preferences().SetString("LastPlayedSlot", slotId);
    }
  }
  scene.SetBalance(gameconfig::CurrencyType::Coins, 12500);
  scene.SetBalance(gameconfig::CurrencyType::Premium, shot == Shot::ConfirmationShort ? 40 : 340);
  scene.SetBalance(gameconfig::CurrencyType::Keys, 12);

  platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
  frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
  frame.Render();
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
  scene.Step(30);
  if (home != nullptr && shot != Shot::MainPage) home->ToPanel(PanelType::Shop);
  scene.Step(30);

  OfflineFlowsUi rest;
  PopupFlowsUi flows(rest);
  flows.SetRoot(scene.root);
  if (shot == Shot::Tiles) {
    // The page's own gacha section, scrolled up into view as a player would.
    UIDialogCanvasPanel* page = home != nullptr ? home->GetPanel(PanelType::Shop) : nullptr;
    platform::ui::ScrollRect* pageScroll =
        page != nullptr ? page->Object().GetComponentInChildren<platform::ui::ScrollRect>() : nullptr;
    if (pageScroll != nullptr) pageScroll->SetNormalizedPosition({0, 0});
  } else if (shot == Shot::MainPage) {
    // The Main page with the video chest's tile beside the mode card.
  } else if (const gameconfig::GatchaTemplate* gacha = scene.context->GetGameConfig()->GatchaById("hero-chest")) {
    flows.ShowGachaPurchaseConfirmation(*gacha, {}, {});
  }
  scene.Step(60);
  frame.Render();
  Save(tour, frame, tour.out / "shop" / (name + ".png"));
  scene.root->CloseAll();
  scene.Step(1);
}

}  // namespace

int WriteGachaShopScreens(TourContext& tour) {
  std::filesystem::create_directories(tour.out / "shop");
  Write(tour, Shot::Tiles, "GachaShop");
  Write(tour, Shot::Confirmation, "GachaPurchaseConfirmation");
  Write(tour, Shot::ConfirmationShort, "GachaPurchaseConfirmation-short");
  Write(tour, Shot::MainPage, "MainPanel-video");
  return 4;
}

}  // namespace trelk::tour
