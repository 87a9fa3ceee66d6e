/*
 * Drives the gacha shop, the Main page's video gacha and the purchase popup on a scene with four
 * small test gachas. A tap travels from a tile through the purchaser to PopupFlowsUi and, once
 * confirmed, ends as a command in CommandLog, which keeps it instead of sending it. No answer
 * comes back by itself, so tests hand responses to the purchaser and watch the tiles change.
 * Balances, video records and the tutorial stage live in the scene's player, which the tests set
 * before or after opening the shop, depending on whether they check the first picture or an
 * update.
 */
#include "screens/gacha/gacha_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "net/backend/backend_command.h"
#include "net/flows/purchase_flows.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/ui/scroll_view.h"
#include "proto/shop_messages.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/shop_templates.h"
#include "resources/templates/templates.h"
#include "screens/gacha/gacha_purchase_confirmation.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_stand_ins.h"
#include "shell/global_context.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/media/time_format.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/color_changers.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using trelk::game::model::FreeGachaTO;
using trelk::gameconfig::CurrencyType;
using trelk::gameconfig::GatchaTemplate;

// In milliseconds, the unit of the server clock and of a record's end time.
constexpr int64_t kMinute = 60 * 1000;
// Used by the tests that click the video tile, the third in order, which the default size does not
// bring into view.
constexpr platform::ui::Vector2 kWide{900, 400};

// A cost of 0 means that the currency is not asked for. With both costs at 0 the gacha is free,
// unless it is marked as a reward for a video.
GatchaTemplate Gacha(const char* id, int32_t premium, int32_t keys, int32_t order, bool inShop = true) {
  GatchaTemplate g;
  g.gatchaId = id;
  g.costPremium = premium;
  g.costKeys = keys;
  g.shopOrder = order;
  g.availableInShop = inShop;
  g.spriteName = "Chest_Epic";
  return g;
}

// The built-in content with gachas in premium (order 1), keys (2), a video
// gacha (3) and one kept out of the shop (0); the Main page shows the video.
dialogs_testing::DialogSceneSetup GachaSetup() {
  // Built on the first call and shared by later ones, so tests change their own setup and leave
  // this config alone.
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    // Drops the built-in gachas, so the shop can hold only those added here.
    c.availableGatchas = {};
    // Added out of shop order on purpose: the tiles can come out as gems, keys, video only by
    // following shopOrder.
    c.availableGatchas.Add("keys", Gacha("keys", 0, 10, 2));
    // Has a price and the lowest order, so nothing but availableInShop keeps it off the shelf.
    c.availableGatchas.Add("hidden", Gacha("hidden", 5, 0, 0, false));
    GatchaTemplate video = Gacha("video", 0, 0, 3);
    // Both costs are 0, and this flag makes the tile offer a video instead of showing a price.
    video.isCommercialReward = true;
    video.resetTimeMin = 30;
    c.availableGatchas.Add("video", video);
    c.availableGatchas.Add("gems", Gacha("gems", 50, 0, 1));
    c.root->mainPanelGatcha = "video";
    return c;
  }();
  dialogs_testing::DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// Takes the place of the connection to the server: ExecuteCmd stores the command and the other
// calls do nothing. A test counts `commands` to learn whether a draw was sent.
class CommandLog final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override { commands.push_back(command); }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}
  std::vector<std::shared_ptr<BackEndServiceCommand>> commands;
};

class GachaShopTest : public ::testing::Test {
 protected:
  GachaShopTest() {
    // The shop, the popup and the Main page are made from these templates, so they are registered
    // before a test builds any of them.
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    popups.SetRoot(scene.root);
    // The normal state for the tests; with the tutorial open, a video response locks more than its
    // own tile.
    FinishTutorial(true);
  }

  void FinishTutorial(bool finished) {
    // The cast takes its type from the field, so the enum need not be named here. The operand of
    // decltype is not evaluated, so it does not matter that additionalInfo may not exist yet.
    scene.player.player->additionalInfo.GetOrCreate().lastCompletedTutorialStage =
        static_cast<decltype(scene.player.player->additionalInfo->lastCompletedTutorialStage)>(finished ? 100 : 0);
  }
  // Read from the server clock, the one the countdown follows, so AddDebugMinutes moves it too.
  int64_t Now() { return scene.context->serverTime.GetCurrentTimeLongMs(); }
  // Adds a record without replacing an earlier one. `endMs` is a point in time on the server
  // clock, not a duration; the tests add it before Open.
  void AddRecord(const char* id, int64_t endMs) {
    FreeGachaTO record;
    record.gatchaId = id;
    record.endTimeMS = endMs;
    scene.player.player->additionalCollectibles.GetOrCreate().freeGachas.push_back(record);
  }
  // By default one column that shows a tile and a half; wide, every tile.
  GachaShop& Open(ui::Vector2 size = {300, 520}) {
    GachaShop& built = trelk::templates::shop::BuildGachaShop(*scene.dialogs, size);
    // The dependencies come before Init, which ties the shop to the purchaser. That link is how a
    // response given to the purchaser reaches the tiles.
    built.InitDependencies(*scene.context);
    built.Init(&purchaser);
    scene.Step(2);
    return built;
  }
  // Returns null for an id that has no tile. The pointer belongs to the shop.
  GachaElement* Tile(GachaShop& shop, const std::string& id) {
    for (GachaElement* e : shop.Elements()) {
      if (e->gachaTemplate().gatchaId == id) return e;
    }
    return nullptr;
  }
  static std::vector<std::string> Ids(const GachaShop& shop) {
    std::vector<std::string> out;
    for (GachaElement* e : shop.Elements()) out.push_back(e->gachaTemplate().gatchaId.value_or(""));
    return out;
  }
  // Looks for an open popup frame and then for the purchase content inside it. Null means that
  // there is no frame or that it holds something else, so tests use this for both the open and the
  // closed state.
  GachaPurchaseConfirmation* Confirmation() {
    auto* frame = dynamic_cast<PopUpDialog*>(scene.root->FindDialog(PopUpDialog::kDialogId));
    return frame != nullptr ? frame->Object().GetComponentInChildren<GachaPurchaseConfirmation>() : nullptr;
  }
  trelk::game::proto::RespPlayGatcha VideoResponse(int64_t endMs) {
    trelk::game::proto::RespPlayGatcha resp;
    // Creating freeGacha is what sets this answer apart from an empty one, which the shop ignores.
    FreeGachaTO& record = resp.freeGacha.GetOrCreate();
    record.gatchaId = "video";
    record.endTimeMS = endMs;
    return resp;
  }

  dialogs_testing::DialogScene scene{GachaSetup()};
  CommandLog rpc;
  OfflineFlowsUi offline;
  PopupFlowsUi popups{offline};
  OfflineAllianceFeed feed;
  RecordingFlowAnalytics analytics;
  // Takes the scene's context and the four helpers above, so it has to stay declared after them.
  GachaPurchaser purchaser{FlowServices{*scene.context, scene.context->GetBackendContext(), rpc, popups, feed,
                                        analytics}};
};

TEST_F(GachaShopTest, TilesFollowTheShopOrderAndShowTheirPriceOrTheVideoOffer) {
  GachaShop& shop = Open();
  // The hidden gacha is missing and the rest follow shopOrder 1, 2, 3, not the order in which they
  // were added.
  EXPECT_EQ(Ids(shop), (std::vector<std::string>{"gems", "keys", "video"}));
  struct Case {
    const char* id;
    bool video;
    std::string amount;
    std::string currency;
  };
  for (const Case& c : {Case{"gems", false, "50", "Premium"}, Case{"keys", false, "10", "Keys"},
                        Case{"video", true, "", ""}}) {
    SCOPED_TRACE(c.id);
    GachaElement& tile = *Tile(shop, c.id);
    // The price and the video label exclude each other, so both are checked for each tile.
    EXPECT_EQ(tile.costArea.Get()->ActiveSelf(), !c.video);
    EXPECT_EQ(tile.videoGachaLabelArea.Get()->ActiveSelf(), c.video);
    if (c.video) {
      EXPECT_EQ(tile.videoGachaLabel.Get()->Text(), "Watch a video");
    } else {
      auto* price = tile.costArea.Get()->GetComponent<CurrencyDisplay>();
      EXPECT_EQ(price->amountText.Get()->Text(), c.amount);
      ASSERT_TRUE(price->currencyTemplate.has_value());
      EXPECT_EQ(price->currencyTemplate->id, c.currency);
    }
    // Nobody has a video record yet, so even the video tile is open.
    EXPECT_FALSE(tile.lockedGraphicChanger.Get()->Locked());
  }
  ASSERT_NE(shop.GetFirstKeyGachaElement(), nullptr);
  EXPECT_EQ(shop.GetFirstKeyGachaElement()->gachaTemplate().gatchaId, "keys");
}

TEST_F(GachaShopTest, ACoolingVideoGachaCountsDownOnTheServerClockAndUnlocksAtItsEnd) {
  // Three and a half minutes: the label shows whole minutes, so 3:30 reads as 3 minutes, and two
  // minutes later 1:30 reads as 1. The spare half minute keeps the text away from the edge of a
  // minute.
  AddRecord("video", Now() + 3 * kMinute + 30000);
  GachaShop& shop = Open();
  GachaElement& tile = *Tile(shop, "video");
  EXPECT_TRUE(tile.lockedGraphicChanger.Get()->Locked());
  EXPECT_FALSE(tile.button.Get()->IsInteractable());
  EXPECT_EQ(tile.nextVideoLabel.Get()->Text(), "Next video in");
  const auto& texts = *scene.context->localisationRepository;
  EXPECT_EQ(tile.remainingTimeText.Get()->Text(),
            TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromParts(0, 0, 3, 0), texts, true, false));

  // Two minutes later on the server, the text follows at the next wake-up.
  scene.context->serverTime.AddDebugMinutes(2);
  // The server clock has jumped, but the label changes only when the countdown wakes, so enough
  // steps have to pass for that.
  scene.Step(10 * 60 + 5);
  EXPECT_EQ(tile.remainingTimeText.Get()->Text(),
            TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromParts(0, 0, 1, 0), texts, true, false));
  EXPECT_TRUE(tile.CountdownRunning());

  // Four minutes in all, past the end at three and a half. The tile has to unlock and stop its
  // countdown by itself, without being opened again.
  scene.context->serverTime.AddDebugMinutes(2);
  scene.Step(12);
  EXPECT_FALSE(tile.lockedGraphicChanger.Get()->Locked());
  EXPECT_TRUE(tile.button.Get()->IsInteractable());
  EXPECT_FALSE(tile.CountdownRunning());
}

TEST_F(GachaShopTest, ARecordAlreadyOverShowsTheVideoGachaOpenable) {
  // One second in the past. A record that is over counts like no record: no lock and no countdown.
  AddRecord("video", Now() - 1000);
  GachaShop& shop = Open();
  EXPECT_FALSE(Tile(shop, "video")->lockedGraphicChanger.Get()->Locked());
  EXPECT_FALSE(Tile(shop, "video")->CountdownRunning());
}

TEST_F(GachaShopTest, TappingAPricedTileAsksForConfirmationAndScrollsToIt) {
  GachaShop& shop = Open();
  GachaElement& keys = *Tile(shop, "keys");
  auto* content = shop.gachaElementParent.Get();
  // Noted before the click, as the list scrolls when the tile is tapped and the check below
  // compares the two positions.
  const float before = content->AnchoredPosition().y;
  scene.ui.driver.Click(keys.Object());
  // PopupFlowsUi was built on `offline`, whose list of calls shows the request together with the
  // gacha's id.
  EXPECT_EQ(offline.calls.back(), "ShowGachaPurchaseConfirmation keys");
  // Off until the flow is done with it.
  EXPECT_FALSE(keys.button.Get()->Enabled());
  // Gives the scroll time to run before the position is read.
  scene.Step(60);
  EXPECT_GT(content->AnchoredPosition().y, before + 100);

  GachaPurchaseConfirmation* popup = Confirmation();
  ASSERT_NE(popup, nullptr);
  popup->Close();
  // Closing the popup counts as a cancel and ends the flow, which gives the button back. The check
  // after it shows that no draw was sent.
  EXPECT_TRUE(keys.button.Get()->Enabled());
  EXPECT_TRUE(rpc.commands.empty());
}

TEST_F(GachaShopTest, TappingTheVideoTileAsksForAVideoAndStaysOff) {
  GachaShop& shop = Open(kWide);
  GachaElement& video = *Tile(shop, "video");
  scene.ui.driver.Click(video.button.Get()->Object());
  EXPECT_EQ(offline.calls.back(), "ShowRewardedVideo");
  // The tile gave no completion: a cancelled video leaves it off.
  EXPECT_FALSE(static_cast<bool>(offline.videoCancelled));
  EXPECT_FALSE(video.button.Get()->Enabled());
}

TEST_F(GachaShopTest, TheBadgeLightsOncePerGachaThatBecomesOpenable) {
  // With both balances at 0 neither gems nor keys can be paid for, so the video gacha alone lights
  // the badge.
  scene.SetBalance(CurrencyType::Keys, 0);
  scene.SetBalance(CurrencyType::Premium, 0);
  GachaShop& shop = Open();
  // The video gacha without a record is free to open.
  EXPECT_TRUE(shop.HasNotifications());
  // Marks what can be opened now as seen, which puts the badge out until another gacha becomes
  // openable.
  shop.UpdateNotifications();
  EXPECT_FALSE(shop.HasNotifications());
  // Exactly the price of the keys gacha: 10 held for a cost of 10 is enough to light the badge.
  scene.SetBalance(CurrencyType::Keys, 10);
  EXPECT_TRUE(shop.HasNotifications());
  shop.UpdateNotifications();
  EXPECT_FALSE(shop.HasNotifications());
  // Losing the keys and getting them back does not light it again, because this gacha has already
  // been seen.
  scene.SetBalance(CurrencyType::Keys, 0);
  scene.SetBalance(CurrencyType::Keys, 10);
  EXPECT_FALSE(shop.HasNotifications());
}

TEST_F(GachaShopTest, AVideoResponseLocksItsTileOrDuringTheTutorialEveryTile) {
  GachaShop& shop = Open(kWide);
  const GatchaTemplate& video = *scene.context->GetGameConfig()->GatchaById("video");

  // Without a record nothing changes.
  purchaser.OnPlayGatchaResponded(video, {});
  for (GachaElement* tile : shop.Elements()) EXPECT_TRUE(tile->button.Get()->IsInteractable());

  // The record ends 30 minutes from now. Only the video tile locks and counts down, while the tile
  // for keys stays usable.
  purchaser.OnPlayGatchaResponded(video, VideoResponse(Now() + 30 * kMinute));
  EXPECT_TRUE(Tile(shop, "video")->lockedGraphicChanger.Get()->Locked());
  EXPECT_TRUE(Tile(shop, "video")->CountdownRunning());
  EXPECT_TRUE(Tile(shop, "keys")->button.Get()->IsInteractable());

  // The same response with the tutorial open: now each tile refuses taps, including the two with a
  // price.
  FinishTutorial(false);
  purchaser.OnPlayGatchaResponded(video, VideoResponse(Now() + 30 * kMinute));
  for (GachaElement* tile : shop.Elements()) {
    SCOPED_TRACE(tile->gachaTemplate().gatchaId.value_or(""));
    EXPECT_FALSE(tile->button.Get()->IsInteractable());
    const int before = static_cast<int>(offline.calls.size());
    scene.ui.driver.Click(tile->button.Get()->Object());
    // An unchanged number of calls proves that the click reached no flow, not merely that the
    // button looks disabled.
    EXPECT_EQ(static_cast<int>(offline.calls.size()), before);
  }
}

TEST_F(GachaShopTest, TheMainPageShowsTheConfiguredVideoGacha) {
  TemplateRef ad = scene.context->templatePool->LoadTemplate(GatchaMainPanelAd::kTemplatePath);
  ASSERT_NE(ad, nullptr);
  auto* opener = ad->Instantiate(scene.dialogs).GetComponent<GatchaMainPanelAd>();
  // The dependencies alone fill the tile: it finds its gacha through mainPanelGatcha in the
  // config, without a shop or an Init.
  opener->InitDependencies(*scene.context);
  GachaElement& tile = *opener->gachaElement.Get();
  EXPECT_TRUE(tile.Object().ActiveSelf());
  EXPECT_EQ(tile.gachaTemplate().gatchaId, "video");
  EXPECT_EQ(tile.gachaDisplay.Get()->shownGacha, "video");
  EXPECT_EQ(tile.videoGachaLabel.Get()->Text(), "Watch a video");
}

TEST_F(GachaShopTest, TheMainPageCarriesTheVideoGachaAmongItsOpeners) {
  TemplateRef built = scene.context->templatePool->LoadTemplate(trelk::templates::kMainPanelPath);
  ASSERT_NE(built, nullptr);
  auto* page = built->Instantiate(scene.dialogs).GetComponent<MainPanel>();
  ASSERT_NE(page, nullptr);
  GatchaMainPanelAd* ad = nullptr;
  for (const auto& opener : page->dialogOpeners) {
    // The list holds openers of several kinds, so the cast picks out the wanted one and gives null
    // for the others.
    if (auto* found = dynamic_cast<GatchaMainPanelAd*>(opener.Get())) ad = found;
  }
  ASSERT_NE(ad, nullptr);
  // Until this call the page's ad has not been given its gacha; the test does it by hand because
  // it only instantiates the template.
  ad->InitDependencies(*scene.context);
  EXPECT_EQ(ad->gachaElement.Get()->gachaTemplate().gatchaId, "video");
}

// The name goes through the language's format; the picture is the gacha's
// sprite of the home screen's sheet, and a gacha without one keeps the
// picture it had.
TEST(GachaDisplayTest, ShowsTheFormattedNameAndTheHomeScreenPicture) {
  dialogs_testing::DialogSceneSetup setup = GachaSetup();
  // Set before the scene is built from the setup. The {0} takes the gacha's own name, so "Gem
  // Chest" becomes "~ Gem Chest ~". The setup is this test's copy, so other tests keep their
  // texts.
  setup.translations["GachaNameFormat"] = "~ {0} ~";
  // The key is the gacha's id followed by "_GachaName".
  setup.translations["gems_GachaName"] = "Gem Chest";
  dialogs_testing::DialogScene scene(setup);
  ui::RectTransform& top = ui::CreateUiObject(*scene.dialogs, "GachaDisplay");
  auto& display = top.Object().AddComponent<GachaDisplay>();
  // The display is put together by hand here, so its picture and label have to be attached before
  // ShowGacha fills them.
  display.icon = &ui::CreateUiObject(top.Object(), "Image").Object().AddComponent<ui::Image>();
  display.nameText = &ui::CreateUiObject(top.Object(), "Name").Object().AddComponent<ui::Label>();
  display.InitDependencies(*scene.context);

  display.ShowGacha(Gacha("gems", 50, 0, 1));
  EXPECT_EQ(display.nameText.Get()->Text(), "~ Gem Chest ~");
  ASSERT_NE(display.icon.Get()->GetSprite(), nullptr);
  EXPECT_EQ(display.icon.Get()->GetSprite()->name, "Chest_Epic");
  EXPECT_EQ(display.icon.Get()->GetSprite()->sheet, "HomeScreen");

  GatchaTemplate bare = Gacha("bare", 5, 0, 1);
  // Without a sprite name ShowGacha leaves the picture alone, so the one from the call before is
  // still there.
  bare.spriteName.reset();
  display.ShowGacha(bare);
  EXPECT_EQ(display.icon.Get()->GetSprite()->name, "Chest_Epic");
}

// ---------------------------------------------------------------- confirmation

class GachaConfirmationTest : public GachaShopTest {
 protected:
  // Opens the popup directly, without a shop or a purchaser. The two callbacks only count, so a
  // test can tell which one ran and how often.
  GachaPurchaseConfirmation& Show(const GatchaTemplate& gacha) {
    popups.ShowGachaPurchaseConfirmation(gacha, [this] { ++oks; }, [this] { ++cancels; });
    GachaPurchaseConfirmation* popup = Confirmation();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  int oks = 0;
  int cancels = 0;
};

TEST_F(GachaConfirmationTest, ThePriceDecidesTheLabelTheIconAndWhetherOkWorks) {
  // Each row gives a price, the balance in the currency that is charged, and the label, icon and
  // button expected from them. A balance of 50 for a price of 50 is enough; 49 is not.
  struct Case {
    const char* name;
    int32_t premium;
    int32_t keys;
    int32_t held;
    std::string price;
    bool icon;
    bool ok;
  };
  const Case cases[] = {
      {"free", 0, 0, 0, "Free", false, true},
      {"affordable", 50, 0, 50, "50", true, true},
      {"short", 50, 0, 49, "50", true, false},
      // Keys win over premium when both are set.
      {"keys", 50, 10, 10, "10", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fills the currency that will be charged. In the last row that is keys, although a premium
    // price is set as well.
    scene.SetBalance(c.keys > 0 ? CurrencyType::Keys : CurrencyType::Premium, c.held);
    GachaPurchaseConfirmation& popup = Show(Gacha("gems", c.premium, c.keys, 1));
    EXPECT_EQ(popup.priceLabel.Get()->Text(), c.price);
    EXPECT_EQ(popup.purchaseCurrencyIcon.Get()->Object().ActiveSelf(), c.icon);
    EXPECT_EQ(popup.okButton.Get()->IsInteractable(), c.ok);
    const ui::Color colour = popup.priceLabel.Get()->GetColor();
    // Only the green channel is compared: it is enough to tell the normal colour from the one for
    // a short balance.
    EXPECT_EQ(colour.g, (c.ok ? GachaPurchaseConfirmation::kPriceColor : GachaPurchaseConfirmation::kShortColor).g);
    if (c.keys > 0) {
      EXPECT_EQ(popup.purchaseCurrencyIcon.Get()->GetSprite()->name, "currency_Keys");
    }
  }
}

TEST_F(GachaConfirmationTest, OkRunsItsActionOnceWithoutTheCancelAndClosing) {
  // Above the price of 50, as OK does not react when the balance is short.
  scene.SetBalance(CurrencyType::Premium, 100);
  GachaPurchaseConfirmation& popup = Show(Gacha("gems", 50, 0, 1));
  EXPECT_EQ(popup.gachaDisplay.Get()->shownGacha, "gems");
  EXPECT_EQ(popup.rareHeroLabel.Get()->Text(), "A rare hero");
  EXPECT_EQ(popup.skinPieceLabel.Get()->Text(), "Skin pieces");
  // Pressed once it stands open.
  scene.Step(20);
  scene.ui.driver.Click(popup.okButton.Get()->Object());
  scene.Step(30);
  EXPECT_EQ(oks, 1);
  // OK closes the popup too, but that closing must not count as a cancel. The steps before this
  // let it go, so Confirmation finds nothing.
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(Confirmation(), nullptr);
}

TEST_F(GachaConfirmationTest, TheFramesCloseRunsTheCancelOnce) {
  GachaPurchaseConfirmation& popup = Show(Gacha("gems", 50, 0, 1));
  popup.Close();
  // The second call checks that a popup already closed does not run its cancel again.
  popup.Close();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 0);
}

TEST_F(GachaConfirmationTest, ConfirmingThroughTheShopSendsTheDraw) {
  // Has to cover the price of 50 before the popup opens, or its OK would be off and no command
  // would follow.
  scene.SetBalance(CurrencyType::Premium, 100);
  GachaShop& shop = Open();
  scene.ui.driver.Click(Tile(shop, "gems")->Object());
  GachaPurchaseConfirmation* popup = Confirmation();
  ASSERT_NE(popup, nullptr);
  scene.Step(20);
  scene.ui.driver.Click(popup->okButton.Get()->Object());
  // One click on OK makes exactly one command. It is recorded during the click itself, without a
  // further step.
  EXPECT_EQ(rpc.commands.size(), 1u);
  // CommandLog gives no answer, so the tile gets its button back once the draw is sent and does
  // not wait for the response.
  EXPECT_TRUE(Tile(shop, "gems")->button.Get()->Enabled());
}

}  // namespace
