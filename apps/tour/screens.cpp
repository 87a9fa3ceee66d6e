// The built-in screens as a player meets them, each on a 1280 x 720 screen
// after a second of frames (opening delays and animations have run): a
// bare template for whole screens, popups opened through the root UI in
// their frames with sample texts. Templates that no shot shows are listed.
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "apps/tour/tour.h"
#include "foundation/protobuf/message.h"
#include "gameconfig/editor_points.h"
#include "gameconfig/game_config.h"
#include "platform/present/frame.h"
#include "platform/resources/resources.h"
#include "resources/templates/templates.h"
#include "screens/home/home_pages.h"
#include "screens/home/main_dialog.h"
#include "screens/home/main_panel.h"
#include "screens/home/map_items.h"
#include "screens/login/login_dialogs.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/icon_selection_popup.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/settings_popup.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/transitions.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/currency_fly_in.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/page_scroll.h"

namespace trelk::tour {
namespace {
// The families the dialogs, meta and devtools parts draw, with the parts
// their screens place.
constexpr std::string_view kDialogsPartFolders[] = {
    "UI/WaitingToStart/", "UI/BattleEnd/",   "UI/BattleResult/",   "UI/MatchmakingRoom/", "UI/BattleWaitingLobby/",
    "UI/HeroProfile/",    "UI/PlayerProfile/", "UI/Panel/BattleDeckPanel", "UI/Panel/ShopPanel", "UI/Shop/",
    "UI/Gatcha/",
    "UI/MessageUI/", "UI/Panel/FriendsMemberElement", "UI/Leaderboard/", "UI/League/LeagueDialog",
    "UI/Panel/PVEMapPanel", "UI/Map/PVENodeSelector", "UI/Devtools/"};
// Matched whole, unlike the prefixes above: UI/IconSelectPopup here does not cover
// UI/IconSelectPopup/IconItem, which a shot below declares.
const std::set<std::string> kDialogsPartPaths = {"UI/RespawnDialog", "UI/Tutorial/ChooseFirstHeroPopup",
                                                 "UI/Tutorial/UITutorial",
                                                 "UI/Tutorial/TutorialBattleHud",
                                                 "UI/PlayerLevelUpDialog",
                                                 "UI/Panel/AlliancePanel",
                                                 "UI/IconSelectPopup",
                                                 "UI/Alliance/PrivateRoomNotificationElement",
                                                 "UI/Alliance/ReplayNotificationElement",
                                                 "UI/League/LeagueChangePopup",
                                                 "UI/League/LeaderboardRewardPopup",
                                                 "UI/Panel/BattleSlotSelector",
                                                 "UI/Panel/SpecialEventDisplayer",
                                                 "UI/Panel/PvPMapPanel"};
// Tells WriteScreens which templates not to report. A prefix ending in a slash covers a folder,
// one without it every path that starts so: UI/Panel/ShopPanel would also take in a
// UI/Panel/ShopPanelRow.
bool DrawnByTheDialogsPart(const std::string& path) {
  for (std::string_view folder : kDialogsPartFolders) {
    if (path.starts_with(folder)) return true;
  }
  return kDialogsPartPaths.contains(path);
}

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using gameconfig::CurrencyType;
using platform::engine::GameObject;

// One picture: WriteScreens runs open on a scene, steps the frames and saves the result as
// name.png. The shows list has no effect on the drawing; it only marks templates as covered for
// the report at the end.
struct Shot {
  std::string name;
  std::vector<std::string> shows;  // the template paths it draws
  // Runs once the scene has its templates and fonts, and may step frames itself; WriteScreens adds
  // 60 more afterwards.
  std::function<void(DialogScene&)> open;
  // Over the built-in content and its English texts, as the client shows it.
  bool builtIn = false;
};


// Small hand-made content for the shots that leave builtIn false: texts, two currencies, two
// chests and five player levels. A screen that needs other texts has to add them itself, as
// Settings does.
DialogSceneSetup Setup() {
  DialogSceneSetup s;
  s.translations = {
      {"Confirmation_Yes", "Yes"},
      {"Confirmation_Cancel", "No"},
      {"OK_Default", "OK"},
      {"Free", "Free"},
      {"Title_ProfileImageSelectionPopup", "Choose a badge"},
      {"Coins_CurrencyName", "Gold"},
      {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."},
      {"Shop_enum", "Shop"},
      {"Deck_enum", "Deck"},
      {"Main_enum", "Battle"},
      {"Friends_enum", "Friends"},
      {"Clan_enum", "Alliance"},
      {"ModeSelector_enum", "Modes"},
      {"login_guest", "Play as guest"}, {"login_facebook", "Log in with Facebook"}, {"login", "Log in"},
      {"enter_username", "User name"}, {"enter_host", "Server"}, {"Connecting", "Connecting..."},
      {"Title_DevLoginDialog", "Developer login"},
  };
  gameconfig::CurrencyTemplate coins;
  coins.id = "Coins";
  coins.currencyType = CurrencyType::Coins;
  coins.spritesheetName = "CommonUI";
  coins.icon = "currency_Coins";
  s.config.currencies.Add("Coins", coins);
  // Starts as a copy of coins, so the sheet name carries over; id, type and icon are then
  // replaced.
  gameconfig::CurrencyTemplate premium = coins;
  premium.id = "Premium";
  premium.currencyType = CurrencyType::Premium;
  premium.icon = "currency_Premium";
  s.config.currencies.Add("Premium", premium);
  // Each chest has one price and a zero for the other: 10 keys, or 120 of the premium currency.
  for (const auto& [id, keys, gems] : {std::tuple{"Wooden chest", 10, 0}, std::tuple{"Royal chest", 0, 120}}) {
    gameconfig::GatchaTemplate gacha;
    gacha.gatchaId = id;
    gacha.availableInShop = true;
    gacha.costKeys = keys;
    gacha.costPremium = gems;
    s.config.availableGatchas.Add(id, gacha);
  }
  for (int32_t level = 1; level <= 5; ++level) {
    gameconfig::PlayerLevelTemplate t;
    t.playerLevel = level;
    // Level 1 asks for 150, level 5 for 750.
    t.requiredXp = 150 * level;
    s.config.playerLevels.Add(level, t);
  }
  return s;
}

// Through the context's pool, as the screens instantiate: built inactive,
// then woken under the parent.
GameObject& Make(DialogScene& scene, const std::string& path, GameObject* parent) {
  TemplateRef t = scene.context->templatePool->LoadTemplate(path);
  // A wrong path throws here rather than giving an empty picture.
  if (t == nullptr) throw std::runtime_error("no template " + path);
  return t->Instantiate(parent);
}

// Goes straight under the canvas, with no root UI or frame in between; the login dialogs below are
// made under scene.dialogs instead.
void Bare(DialogScene& scene, const std::string& path) {
  Make(scene, path, &scene.ui.canvas.Object());
}

// A confirmation shown in a frame of the given kind.
Shot InFrame(const std::string& frame) {
  // Keeps what follows the last slash, so UI/PopupDialogs/LeaguePopupDialog becomes
  // LeaguePopupDialog. Without a slash rfind gives npos, npos + 1 wraps to 0 and the whole string
  // is kept.
  const std::string name = frame.substr(frame.rfind('/') + 1);
  return {name, {frame, "UI/ConfirmationPopup"}, [frame](DialogScene& scene) {
            // The lambda owns a copy of frame, because the shot runs after InFrame has returned.
            auto* p = scene.root->ShowPopupImmediate<ConfirmationPopup>("UI/ConfirmationPopup", frame, false);
            if (p != nullptr) {
              p->Init("Leave the alliance", "You can join again in a day.", [] {}, [] {});
            }
          }};
}

// The price is 250, so a balance of 1000 covers it and one of 100 falls 150 short; apart from
// their names the two shots differ in nothing else.
Shot Purchase(const std::string& name, int32_t balance) {
  return {name, {"UI/ConfirmationPurchasePopup", "UI/PopupDialogs/ConfirmationPopupDialog"},
          [balance](DialogScene& scene) {
            // Set before the popup opens and is initialised, so the balance is there from the
            // start.
            scene.SetBalance(CurrencyType::Coins, balance);
            if (auto* p = scene.root->ShowPurchaseConfirmationPopup()) {
              p->Init("Buy the skin", "Buy the knight's winter coat?", CurrencyType::Coins, [] {}, [] {}, 250,
                      false, {}, "");
            }
          }};
}

// The second page, dragged a third of the way toward the third.
void PagesMidSwipe(DialogScene& scene) {
  Bare(scene, "UI/Tour/PageScroller");
  scene.Step();
  // Searched for by type after one frame; without a handler the page stays undragged.
  auto* handler = scene.M().engine.FindComponent<PageScrollHandler>();
  if (handler == nullptr) return;
  // Pages count from zero, so 1 is the second.
  handler->ScrollToPanel(1, true);
  scene.Step();
  auto& events = scene.ui.ui.Events();
  const platform::ui::Vector2 from{900, 360};
  // The pointer goes down at x 900 and moves left in twelve steps of 25, one a frame, ending at
  // 600. It is never released, so the page is still held mid-drag when the picture is taken.
  events.PointerDown(0, from);
  for (int i = 1; i <= 12; ++i) {
    scene.Step();
    events.PointerMove(0, from - platform::ui::Vector2{25.0f * static_cast<float>(i), 0});
  }
}

// The login screen half loaded, or with its buttons once the bar is full;
// the developer one ready for a name.
void Login(DialogScene& scene, float progress) {
  // A template without the dialog component is left as instantiated. Otherwise the dependencies
  // are set first, before the progress and the label are updated.
  auto* d = Make(scene, LoginDialog::kTemplatePath, scene.dialogs).GetComponent<LoginDialog>();
  if (d == nullptr) return;
  d->InitDependencies(*scene.context);
  d->UpdateLoadingProgress(progress);
  d->UpdateLoadingLabel("Connecting");
}

void DevLogin(DialogScene& scene) {
  auto* d = Make(scene, DevLoginDialog::kTemplatePath, scene.dialogs).GetComponent<DevLoginDialog>();
  if (d == nullptr) return;
  d->InitDependencies(*scene.context);
  d->UpdateLoadingProgress(1);
  d->usernameTxt->SetText("alice");
  d->versionLbl->SetText("Build: 1.1.12.2@dev");
}

void IconPicker(DialogScene& scene) {
  auto* p = scene.root->ShowPopupImmediate<IconSelectionPopup>("UI/Tour/IconSelectPopup",
                                                               PopUpDialog::kDefaultFrame, false);
  if (p == nullptr) return;
  IconSelectionPopup::IconTable icons;
  const char* const stars[] = {"Red", "Blue", "Green", "Gold", "Purple"};
  for (int i = 0; i < 15; ++i) {
    gameconfig::IconTemplate icon;
    icon.name = "badge" + std::to_string(i);
    // The five colours repeat through the fifteen badges: badge6 has 6 % 5 = 1 and gets
    // Star_Blue_Profile.
    icon.spriteName = std::string("Star_") + stars[i % 5] + "_Profile";
    icons.Add(*icon.name, icon);
  }
  p->ShowIcons("badge6", "AllianceAndPlayerIcons", {"badge0", "badge1", "badge2", "badge5", "badge6", "badge9"}, icons,
               {});
  // The scene's sheets are not loaded: the pictures are set from the table.
  for (const auto& [id, item] : p->Items()) {
    if (platform::ui::Image* image = item->image.Get()) {
      // Relies on each item's id being a key of the table handed to ShowIcons above.
      image->SetSprite(platform::ui::MakeSprite(*icons.Find(id)->spriteName, {128, 128}, "AllianceAndPlayerIcons"));
    }
  }
}

// The settings popup of a player with sound on and Facebook linked; with
// `languages` the language choice open over it.
Shot Settings(const std::string& name, bool languages) {
  std::vector<std::string> shows{"UI/Settings/SettingsPopup", "UI/PopupDialogs/PopupDialog"};
  // Both popups are open in this variant, so the settings templates stay in the list.
  if (languages) shows.insert(shows.end(), {"UI/Settings/LanguageSelectionPopup", "UI/Settings/LanguageItem"});
  return {name, shows, [languages](DialogScene& scene) {
            // The texts are added to the scene's repository before the popup opens, because Setup
            // doesn't carry them.
            ClientLocalisationRepository& l = *scene.context->localisationRepository;
            for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                     {"Title_Settings", "Settings"}, {"On_Settings", "On"}, {"Off_Settings", "Off"},
                     {"SoundEffects_Settings", "Sound effects"}, {"Music_Settings", "Music"},
                     {"ControlPositionLabel_Settings", "Controls"}, {"LeftHand_enum", "Left hand"},
                     {"RightHand_enum", "Right hand"}, {"Community_Settings", "Community"},
                     {"Support_Settings", "Support"}, {"PrivacyPolicy_Settings", "Privacy"},
                     {"Facebook_AlreadyLinked", "Facebook linked"}, {"GooglePlay_LinkAccount", "Link Google Play"},
                     {"Version", "Version"}, {"Title_Language", "Language"}}) {
              l.AddMockTranslation(key, text);
            }
            scene.context->buildConfig.clientVersion = "1.4.2";
            auto& player = *scene.player.player;
            // Creates the additional info and the settings on the way; the other settings keep
            // their defaults.
            player.additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
            player.linkedAccounts.GetOrCreate().linkedFacebookId = "linked";
            scene.root->ShowPopup<SettingsPopup>(SettingsPopup::kTemplatePath, [languages](SettingsPopup* p) {
              if (p == nullptr) return;
              p->Init();
              // Needs Init first; the language popup is then opened through the popup's own click
              // handler, with no pointer event.
              if (languages) p->OnLanguageSelectionButtonClicked();
            });
          }};
}

// Four heroes of the built-in art on their stages: standing, striking,
// cheering and standing.
void ShowHeroes(DialogScene& scene) {
  // The live configuration of this scene, changed in place; each shot has its own scene, so no
  // other picture sees these heroes.
  gameconfig::GameConfig& config = *scene.context->gameConfigHandler->config;
  const std::pair<const char*, const char*> heroes[] = {
      {"ranger", "Ranger"}, {"brawler", "Brawler"}, {"mender", "Mender"}, {"knight", "Knight"}};
  for (const auto& [id, name] : heroes) {
    gameconfig::HeroTemplate hero;
    hero.id = id;
    hero.model = id;
    hero.isPlayerHero = true;
    config.heroes.Add(id, hero);
  }
  // Must come after the heroes are in the configuration, which is what this call is given, and
  // before the pool below is asked for their models.
  templates::RegisterHeroModelTemplates(scene.templates, config);
  scene.context->heroTemplatePool = std::make_shared<TemplatePool>(scene.M().engine, scene.source);
  // The view service shares the pool just made; both are in the context before a stage gets its
  // dependencies.
  scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(scene.context->heroTemplatePool);
  auto& display = scene.context->templatePool->LoadTemplate(std::string(templates::kHeroDisplayPath))
                      ->Instantiate(&scene.ui.canvas.Object());
  const auto stages = display.GetComponentsInChildren<UIHeroController>();
  // Stops at the shorter of the two lists, so a display with more stages than heroes leaves the
  // rest alone and one with fewer drops the last heroes.
  for (size_t i = 0; i < stages.size() && i < std::size(heroes); ++i) {
    stages[i]->InitDependencies(*scene.context);
    stages[i]->ShowHero(heroes[i].first, "");
    stages[i]->Object().FindChild("HeroName")->GetComponent<platform::ui::Label>()->SetText(heroes[i].second);
    if (auto* animator = stages[i]->hero3DAnimator(); animator != nullptr && i == 1) {
      // Speed 0 freezes the strike where Play put it, at 0.4; otherwise the 60 frames that follow
      // would carry it past that pose.
      animator->Play("attack", 0.4f);
      animator->SetSpeed(0);
    } else if (animator != nullptr && i == 2) {
      // Left running, so the frames that follow play the cheer.
      animator->SetBool("victory", true);
    }
  }
}

// A pooled instance of a template under the dialogs, placed at (x, y) from
// the middle of the screen.
platform::engine::GameObject& Placed(DialogScene& scene, const std::string& path, float x, float y) {
  // Needs a template with a RectTransform on its root; the returned object belongs to the scene's
  // tree, not to the caller.
  platform::engine::GameObject& o = scene.context->templatePool->LoadTemplate(path)->Instantiate(scene.dialogs);
  o.GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition({x, y});
  return o;
}

// Three bars and a counted amount, a second into their animations.
void BarsCounting(DialogScene& scene) {
  // The sample screen goes in first and so lies behind the bars.
  scene.templates.Load("UI/Tour/SampleScreen")->Instantiate(scene.M().engine, scene.dialogs);
  UpgradeBar* rising = Placed(scene, templates::kUpgradeBarPath, 0, 150).GetComponent<UpgradeBar>();
  rising->InitDependencies(scene.context->templatePool.get());
  rising->Init(1000, 100, false);
  // Init comes first, so the run to 900 starts from the bar's initial state.
  rising->AnimateToValue(900, 0.5f, {});
  UpgradeBar* full = Placed(scene, templates::kUpgradeBarPath, 0, 90).GetComponent<UpgradeBar>();
  full->InitDependencies(scene.context->templatePool.get());
  full->Init(10, 10, true);
  UpgradeBar* lap = Placed(scene, templates::kUpgradeBarPath, 0, 30).GetComponent<UpgradeBar>();
  lap->InitDependencies(scene.context->templatePool.get());
  // Set before Init, so the flag is already in place when the bar gets its 5 and 12.
  lap->wrapValue = true;
  lap->Init(5, 12, false);
  auto* display = Placed(scene, templates::kCurrencyDisplayPath, -40, -40).GetComponent<CurrencyDisplay>();
  display->InitDependencies(*scene.context);
  display->ShowCurrency(CurrencyType::Coins, 1250);
  auto* amount = Placed(scene, templates::kCurrencyAnimatorPath, 0, -120).GetComponent<CurrencyAnimator>();
  amount->BeginAnimation(100, 1300);
}

// Coins from the battle button to the top bar's gold, half a second after
// the pull began.
void CoinsFlying(DialogScene& scene) {
  platform::engine::GameObject& screen =
      scene.templates.Load("UI/Tour/SampleScreen")->Instantiate(scene.M().engine, scene.dialogs);
  auto* flyIn = Placed(scene, templates::kParticleCurrencyAnimatorPath, 0, 0).GetComponent<ParticleCurrencyAnimator>();
  // One frame passes before the positions of the button and the gold icon are handed over, so the
  // screen has had a chance to lay itself out.
  scene.Step();
  // Both paths must exist in the sample screen for the fly-in to have its two ends.
  const auto* source = screen.FindChild("Battle")->GetComponent<platform::ui::RectTransform>();
  const auto* target = screen.FindChild("TopBar/Gold/Icon")->GetComponent<platform::ui::RectTransform>();
  // The change carries the old and the new balance, so what flies stands for 500 coins.
  flyIn->AddCurrency(*source, *target, CurrencyChange(CurrencyType::Coins, 19000, 19500));
  scene.Step(30);
}

}  // namespace

// Expects the built-in content: every battle slot with at least one rotation node, and the heroes
// ranger, knight and mender. The home shots set builtIn for that. Call it before the main dialog
// is shown, as Home does, so the screen opens on this player.
void SetUpHomePlayer(DialogScene& scene) {
  // The player's slots, as the offline backend gives them.
  for (const auto& [slotId, slot] : scene.context->GetGameConfig()->battleSlots) {
    trelk::game::model::BattleSlotTO entry;
    entry.battleSlotId = slot.battleSlotId;
    entry.worldMapNodeId = slot.rotationWorldMapNodes.front();
    scene.player.player->profile.GetOrCreate().battleSlots.Set(slotId, entry);
  }
  trelk::game::model::PlayerTO& player = *scene.player.player;
  auto& profile = player.profile.GetOrCreate();
  // The angle brackets belong to the name, so the picture shows whether they are drawn or read as
  // a tag.
  profile.playerName = "Ada <the bold>";
  profile.level = 2;
  trelk::game::model::HeroDeck deck;
  deck.heroes = {"ranger", "knight", "mender"};
  profile.decks.Add(0, deck);
  // Goes over the deck itself, so every hero in it is also unlocked; each is made by
  // CreateNewPlayerHero with the argument 4.
  for (const std::string& id : deck.heroes) {
    // Owned as the backend makes a hero: with its first spell current.
    trelk::game::model::PlayerHeroTO hero =
        scene.context->GetGameConfig()->heroes.Find(id)->CreateNewPlayerHero(4);
    player.heroes.GetOrCreate().unlockedHeroes.Add(id, hero);
  }
  player.playerAlliance.GetOrCreate().coreInfo.GetOrCreate().name = "Night Owls";
  // Reads through the alliance and the core info that the line before has created.
  player.playerAlliance->coreInfo->description = "We play every evening. Friendly folk welcome!";
  scene.SetBalance(CurrencyType::Coins, 12500);
  scene.SetBalance(CurrencyType::Premium, 340);
  scene.SetBalance(CurrencyType::PlayerXP, 210);
  scene.SetBalance(CurrencyType::Keys, 7);
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 260;
}

namespace {

// The home screen with one of its pages, for a player of some standing.
// The Main page and the mode selector come with their own screens; until
// they are registered the row shows over the empty middle.
Shot Home(const std::string& name, PanelType page, std::vector<std::string> pagePaths) {
  // The home screen's own templates count for every page; those of the page are appended to them.
  std::vector<std::string> shows{"UI/MainDialog", MainDialog::kNavigationAreaPath, "UI/Panel/TopBarElement"};
  shows.insert(shows.end(), pagePaths.begin(), pagePaths.end());
  return {name, shows, [page](DialogScene& scene) {
            SetUpHomePlayer(scene);
            auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
            // None keeps the page the home screen opened with. For the others the page is switched
            // after the dialog is shown, since ToPanel is a call on it.
            if (home != nullptr && page != PanelType::None) home->ToPanel(page);
          },
          true};
}

// The battle pages over nodes of the built-in content, whose pictures the
// sheets hold: a home screen that only records, a player with four slots.
class TourHome final : public AbstractMainDialog, public IHomeScreen {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  // Ignored, so a page's request to move elsewhere leaves it where it is.
  void ToPanel(PanelType) override {}
  GachaPurchaser* gachaPurchaser() override { return nullptr; }
  void OnBattleSelected(const std::string&) override {}
  PanelType GetCurrentlySelectedPanel() const override { return PanelType::Main; }
};

// Gives the page shots their ground: configuration, player, balance, last played slot, then the
// bound home object the caller hangs its page or entries under. Callers run it first, so all this
// is in place when they initialise a page.
TourHome& MapPages(DialogScene& scene) {
  using namespace gameconfig;
  // The built-in content, with the bastion behind a league to show a lock.
  auto config = std::make_shared<GameConfig>(*scene.context->gameConfigHandler->config);
  // One hero per deck, the size of the deck made below.
  config->root->battleConfig.GetOrCreate().maxNumberHeroesPerDeck = 1;
  config->worldNodes.Find("bastion")->requiredLeague = "silver";
  // Only now does the scene see the edits: they were made on a copy, and what is opened afterwards
  // works with the new configuration.
  scene.context->gameConfigHandler->config = config;

  auto& player = scene.player.player.GetOrCreate();
  auto& profile = player.profile.GetOrCreate();
  profile.currentLeague = "bronze";
  profile.totalTrophyScore = 260;
  game::model::HeroDeck deck;
  deck.heroes = {"ranger"};
  profile.decks.Add(0, deck);
  game::model::PlayerHeroTO ranger;
  ranger.heroTemplateId = "ranger";
  // Filed under its own template id, the same one the deck names.
  player.heroes.GetOrCreate().unlockedHeroes.Add("ranger", ranger);
  for (const auto& [slotId, slot] : config->battleSlots) {
    game::model::BattleSlotTO entry;
    entry.battleSlotId = slot.battleSlotId;
    entry.worldMapNodeId = slot.rotationWorldMapNodes.front();
    profile.battleSlots.Add(slotId, entry);
  }
  scene.SetBalance(CurrencyType::Keys, 7);
  scene.context->Preferences().SetString("LastPlayedSlot", "slot-meadow");
  platform::ui::RectTransform& rt = platform::ui::CreateUiObject(*scene.dialogs, "MainDialog");
  rt.Stretch();
  TourHome& home = rt.Object().AddComponent<TourHome>();
  // Binding comes after the component exists on its object, since the root UI is handed the
  // component itself.
  scene.root->BindDialog(home);
  return home;
}

template <class Page>
void OpenPage(DialogScene& scene, const char* path) {
  TourHome& home = MapPages(scene);
  Page* page = Make(scene, path, &home.Object()).GetComponent<Page>();
  // Page must sit on the template's root object, where GetComponent looks; failing that an
  // exception names the path.
  if (page == nullptr) throw std::runtime_error(std::string("no page in ") + path);
  // The page is given its canvas, then the context and the home object, and is enabled last, when
  // it has all of them.
  page->InitCanvas();
  page->InitDialogPanel(*scene.context, home);
  page->SetEnabled(true);
}

// The meadow's entry, and the bastion's, locked by league, with two levels.
void MapEntries(DialogScene& scene) {
  TourHome& home = MapPages(scene);
  // The entries stand 320 either side of the centre and 100 up; the two levels share the same
  // columns at 240 down.
  for (const auto& [slot, x] : {std::pair{"slot-meadow", -320.0f}, std::pair{"slot-bastion", 320.0f}}) {
    GameObject& entry = Make(scene, templates::kMultiplayerMapMenuPath, &home.Object());
    entry.GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition({x, 100});
    auto* menu = entry.GetComponent<MultiplayerMapMenu>();
    menu->InitDependencies(*scene.context);
    // Empty callbacks, since the shot sends no taps.
    menu->Init(slot, [](const auto&, const auto&, const auto&) {}, [](const auto&, const auto&) {});
  }
  for (const auto& [level, x] : {std::pair{"meadow", -320.0f}, std::pair{"lairshadepaw", 320.0f}}) {
    GameObject& item = Make(scene, templates::kMapLevelScrollItemPath, &home.Object());
    item.GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition({x, -240});
    auto* entry = item.GetComponent<MapLevelScrollItem>();
    entry->InitDependencies(*scene.context);
    entry->InitMapLevel(level, {});
  }
}

// The list of pictures in drawing order. Names become file names, so they must differ or a later
// picture overwrites an earlier one. The entries ending in true, and those from Home, use the
// built-in content.
std::vector<Shot> Shots() {
  return {
      {"SampleScreen", {"UI/Tour/SampleScreen"}, [](DialogScene& s) { Bare(s, "UI/Tour/SampleScreen"); }},
      {"WidgetBoard", {"UI/Tour/WidgetBoard"}, [](DialogScene& s) { Bare(s, "UI/Tour/WidgetBoard"); }},
      {"ConfirmationPopup",
       {"UI/ConfirmationPopup", "UI/PopupDialogs/ConfirmationPopupDialog"},
       [](DialogScene& scene) {
         if (auto* p = scene.root->ShowConfirmationPopup()) {
           p->Init("Leave the battle?", "Your team will play on without you.", [] {}, [] {});
         }
       }},
      {"ConfirmationPopup_OneButton",
       {"UI/ConfirmationPopup", "UI/PopupDialogs/ConfirmationPopupDialog"},
       [](DialogScene& scene) {
         if (auto* p = scene.root->ShowConfirmationPopup()) {
           p->InitOKMessage("Battle not ready", "The battle could not start. Try again.", [] {}, "OK");
         }
       }},
      Purchase("ConfirmationPurchasePopup", 1000),
      Purchase("ConfirmationPurchasePopup_Short", 100),
      InFrame("UI/PopupDialogs/PopupDialog"),
      InFrame("UI/PopupDialogs/ColourChangingPopupDialog"),
      InFrame("UI/PopupDialogs/LeaguePopupDialog"),
      {"Background", {UIHelper::kBackgroundPath},
       [](DialogScene& scene) { UIHelper(nullptr, nullptr, scene.context->templatePool).AddHexagonBackground(*scene.dialogs); }},
      {"LoadingSpinner", {UIHelper::kLoadingSpinnerPath},
       [](DialogScene& scene) {
         Make(scene, "UI/Tour/SampleScreen", scene.dialogs);
         UIHelper(nullptr, nullptr, scene.context->templatePool).ShowLoadingIcon(*scene.dialogs);
       }},
      {"MessageDisplayer", {MessageDisplayer::kTemplatePath},
       [](DialogScene& scene) {
         Make(scene, "UI/Tour/SampleScreen", scene.dialogs);
         GameObject& toast = Make(scene, MessageDisplayer::kTemplatePath, scene.dialogs);
         toast.GetComponent<MessageDisplayer>()->ShowMessage("You cannot change panels now", 5, "");
       }},
      {"Callout", {Callout::kTemplatePath},
       [](DialogScene& scene) {
         Make(scene, "UI/Tour/SampleScreen", scene.dialogs);
         GameObject& callout = Make(scene, Callout::kTemplatePath, scene.dialogs);
         callout.GetComponent<Callout>()->Open("Tap a hero to see its skills");
       }},
      {"UITransitionDialog", {UITransitionDialog::kTemplatePath},
       [](DialogScene& scene) {
         Make(scene, "UI/Tour/SampleScreen", scene.dialogs);
         scene.root->ShowDialogByDefault<UITransitionDialog>(UITransitionDialog::kTemplatePath);
       }},
      Settings("SettingsPopup", false),
      Settings("LanguageSelectionPopup", true),
      {"HeroDisplay", {std::string(templates::kHeroDisplayPath)}, ShowHeroes},
      {"ScrollList", {"UI/Tour/ScrollList"}, [](DialogScene& s) { Bare(s, "UI/Tour/ScrollList"); }},
      {"PageScroller", {"UI/Tour/PageScroller"}, [](DialogScene& s) { PagesMidSwipe(s); }},
      {"IconSelectPopup", {"UI/Tour/IconSelectPopup", "UI/IconSelectPopup/IconItem", "UI/PopupDialogs/PopupDialog"},
       [](DialogScene& s) { IconPicker(s); }},
      {"UpgradeBar_Counting",
       {templates::kUpgradeBarPath, UpgradeBar::kUpgradableOverlayPath, templates::kCurrencyDisplayPath,
        templates::kCurrencyAnimatorPath},
       BarsCounting},
      {"CurrencyFlyIn", {templates::kParticleCurrencyAnimatorPath, templates::kCurrencyParticleCloudPath}, CoinsFlying},
      Home("HomeScreen", PanelType::None, {}),
      Home("HomeScreen_Deck", PanelType::Deck, {MainDialog::kDeckPanelPath}),
      Home("HomeScreen_Shop", PanelType::Shop, {MainDialog::kShopPanelPath}),
      Home("HomeScreen_Friends", PanelType::Friends, {MainDialog::kFriendsPanelPath}),
      Home("HomeScreen_Alliance", PanelType::Clan, {MainDialog::kClanPanelPath}),
      {"LoginDialog_Loading", {LoginDialog::kTemplatePath}, [](DialogScene& s) { Login(s, 0.5f); }},
      {"LoginDialog_Buttons", {LoginDialog::kTemplatePath}, [](DialogScene& s) { Login(s, 1); }},
      {"DevLoginDialog", {DevLoginDialog::kTemplatePath}, DevLogin},
      {"MainPanel", {templates::kMainPanelPath}, [](DialogScene& s) { OpenPage<MainPanel>(s, templates::kMainPanelPath); }, true},
      {"ModeSelectorPanel", {templates::kModeSelectorPanelPath, templates::kModeSelectorEntryPath},
       [](DialogScene& s) { OpenPage<ModeSelectorPanel>(s, templates::kModeSelectorPanelPath); }, true},
      {"MapEntries", {templates::kMultiplayerMapMenuPath, templates::kMapLevelScrollItemPath}, MapEntries, true},
  };
}

}  // namespace

// Returns the number of pictures written. Nothing here catches an exception from a shot, so one
// failing shot ends the run and the report below is not reached.
int WriteScreens(TourContext& tour) {
  constexpr int kW = 1280, kH = 720;
  const std::filesystem::path out = tour.out / "screens";
  std::filesystem::create_directories(out);
  std::set<std::string> shown;
  std::vector<std::string> paths;
  int written = 0;
  for (const Shot& shot : Shots()) {
    // A fresh scene for each shot, so nothing a shot opens or changes in it carries over to the
    // next.
    DialogScene scene(shot.builtIn ? BuiltInSetup() : Setup());
    templates::RegisterBuiltInTemplates(scene.templates);
    // Taken from the first scene before its shot runs, so the templates ShowHeroes registers later
    // are not in the list.
    if (paths.empty()) paths = scene.templates.Paths();
    platform::present::FrameRenderer frame(scene.M().engine, kW, kH, tour.sheets, tour.text);
    frame.SetBackground(platform::render::Color::Rgb(0x3A86C8));
    // Serves the renderer's fonts to the UI before anything is measured.
    frame.Render();
    shot.open(scene);
    // Comes on top of any frames the shot stepped itself: the mid-swipe one has made fourteen Step
    // calls by now.
    scene.Step(60);
    frame.Render();
    Save(tour, frame, out / (shot.name + ".png"));
    // Goes by what the shot declares, not by what the frame drew.
    shown.insert(shot.shows.begin(), shot.shows.end());
    ++written;
  }
  for (const std::string& path : paths) {
    // The HUD's templates are drawn over their battles by the hud part, the
    // dialogs around a battle by the dialogs part.
    if (path.starts_with("UI/BattleHud/") || DrawnByTheDialogsPart(path)) continue;
    // Only a line on the error stream: a template without a picture neither fails the run nor
    // changes the count. Paths outside UI/ are not reported.
    if (path.starts_with("UI/") && !shown.contains(path)) std::cerr << "tour: not in the tour: " << path << "\n";
  }
  return written;
}

// The built-in content's configuration and every text of its English.
dialogs_testing::DialogSceneSetup BuiltInSetup() {
  // Reads both files afresh on each call, so each caller owns its setup and may change it, as
  // WriteSlotScreens does, without touching another scene.
  dialogs_testing::DialogSceneSetup s;
  const platform::resources::DirectoryResources files(TRELK_RESOURCES_DIR);
  const auto config = files.LoadBytes("config.bytes");
  const auto english = files.LoadBytes("localisation-ENGLISH.bytes");
  // Both files are needed; the folder is a macro holding a string literal, joined to the message
  // at compile time.
  if (!config || !english) throw std::runtime_error("the tour needs the built-in content in " TRELK_RESOURCES_DIR);
  protobuf::MessageReader::MergeFrom(s.config, *config);
  trelk::i18n::TranslationConfiguration texts;
  protobuf::MessageReader::MergeFrom(texts, *english);
  // A label without a translation still gets its key, with the fallback as its text.
  for (const auto& [key, label] : texts.label) s.translations[key] = label.translation.value_or("");
  return s;
}

}  // namespace trelk::tour
