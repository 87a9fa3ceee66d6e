#include "screens/home/testing/home_scene.h"

#include <stdexcept>
#include <utility>

#include "gameconfig/constants.h"
#include "platform/ui/widgets.h"
#include "player/player_state.h"
#include "resources/templates/templates.h"
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/template_pool.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_effects.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/currency_fly_in.h"

namespace home_testing {

namespace engine = platform::engine;
namespace ui = platform::ui;
namespace gc = trelk::gameconfig;
using trelk::gameconfig::CurrencyType;

// Records the call and finishes without waiting, so a caller that awaits it goes straight on. Just
// the number of changes is kept, not their contents.
engine::Task<> TestMainPage::ShowBattleRewardCurrency_Routine(std::vector<CurrencyChange> changes, std::string,
                                                              int32_t previousTrophies, int32_t newTrophies) {
  rewards.push_back({changes.size(), previousTrophies, newTrophies});
  co_return;
}

namespace {

// Finds no clip for any path, so the audio service runs without sound files; the click used by the
// scene is created in memory instead.
class NoClips final : public IAudioClipLoader {
 public:
  AudioClipRef Load(const std::string&) override { return nullptr; }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

// The page's references are wired by hand here because TestMainPage::InitPanel merely counts its
// calls and looks nothing up.
engine::GameObject& MainPageTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MainPanel", parent);
  top.Stretch();
  auto& page = top.Object().AddComponent<TestMainPage>();
  ui::RectTransform& squad = ui::CreateUiObject(top.Object(), "Squad");
  squad.SetSizeDelta({160, 80});
  squad.SetAnchoredPosition({-300, 0});
  auto& image = squad.Object().AddComponent<ui::Image>();
  auto& button = squad.Object().AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  ui::RectTransform& badge = ui::CreateUiObject(squad.Object(), "Badge");
  badge.SetSizeDelta({20, 20});
  // The badge starts hidden, so a visible one means that something switched it on.
  badge.Object().SetActive(false);
  auto& panelButton = squad.Object().AddComponent<PanelButton>();
  panelButton.button = &button;
  panelButton.m_Type = PanelType::Deck;
  panelButton.notificationObject = &badge.Object();
  page.squad = &panelButton;
  ui::RectTransform& target = ui::CreateUiObject(top.Object(), "GachaTarget");
  target.SetSizeDelta({200, 40});
  target.SetAnchoredPosition({300, -200});
  page.gachaTarget = &target;
  return top.Object();
}

// A stretched root carrying just the page component is enough for pages that tests query but do
// not look inside; the four page templates that follow have the same form.
engine::GameObject& ModeSelectorTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ModeSelectorPanel", parent);
  top.Stretch();
  top.Object().AddComponent<TestModeSelector>();
  return top.Object();
}

engine::GameObject& DeckPageTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BattleDeckPanel", parent);
  top.Stretch();
  top.Object().AddComponent<TestDeckPage>();
  return top.Object();
}

engine::GameObject& ShopPageTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ShopPanel", parent);
  top.Stretch();
  top.Object().AddComponent<TestShopPage>();
  return top.Object();
}

engine::GameObject& ClanPageTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "AlliancePanel", parent);
  top.Stretch();
  top.Object().AddComponent<TestClanPage>();
  return top.Object();
}

engine::GameObject& FriendsPageTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "FriendsPanel", parent);
  top.Stretch();
  top.Object().AddComponent<TestFriendsPage>();
  return top.Object();
}

// Each instantiation is an ordinary function with the signature that registration takes, so the
// two test dialogs can share one body.
template <class D>
engine::GameObject& DialogTemplate(engine::Engine& e, engine::GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "Dialog", parent);
  top.Stretch();
  top.Object().AddComponent<D>();
  return top.Object();
}

// The id comes from the type's name and the icon from the id: a name of "Coins" would give the
// icon "currency_Coins".
gc::CurrencyTemplate Currency(CurrencyType type) {
  gc::CurrencyTemplate c;
  c.id = std::string(gc::CurrencyTypeName(type));
  c.currencyType = type;
  c.icon = "currency_" + *c.id;
  return c;
}

}  // namespace

gc::GameConfig HomeConfig() {
  gc::GameConfig config;
  config.root.GetOrCreate().version = "1";
  // The same amount as keyChest's costKeys below. The arrow is usable because the line before has
  // created the root.
  config.root->tutorialConfig.GetOrCreate().enoughCurrencyToOpenFirstGacha = 10;
  for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Premium, CurrencyType::Keys, CurrencyType::PlayerXP}) {
    gc::CurrencyTemplate c = Currency(type);
    config.currencies.Add(*c.id, c);
  }
  gc::GatchaTemplate common;
  common.gatchaId = "commonChest";
  common.availableInShop = true;
  common.costPremium = 50;
  // commonChest is added first but ordered second, so a list sorted by shopOrder differs from one
  // left in insertion order.
  common.shopOrder = 2;
  config.availableGatchas.Add("commonChest", common);
  gc::GatchaTemplate keys;
  keys.gatchaId = "keyChest";
  keys.availableInShop = true;
  keys.costKeys = 10;
  keys.shopOrder = 1;
  config.availableGatchas.Add("keyChest", keys);
  for (int32_t level = 1; level <= 3; ++level) {
    gc::PlayerLevelTemplate t;
    t.playerLevel = level;
    // Levels 1, 2 and 3 require 100, 200 and 300.
    t.requiredXp = 100 * level;
    config.playerLevels.Add(level, t);
  }
  return config;
}

// Member order matters: clips holds on to loader, so loader has to be constructed before it.
struct HomeScene::Sound {
  NoClips loader;
  AudioClipPool clips{loader};
  AudioClipRef click = std::make_shared<SoundClip>("click", 0.2);
};

namespace {
// Gathers everything the dialog scene needs into one value, so that the constructor can pass it in
// its initializer list.
dialogs_testing::DialogSceneSetup SetupWith(gc::GameConfig config, const std::map<std::string, std::string>& extra) {
  dialogs_testing::DialogSceneSetup setup;
  setup.config = std::move(config);
  setup.translations = {{"Shop_enum", "Shop"},     {"Deck_enum", "Deck"},      {"Main_enum", "Battle"},
                        {"Friends_enum", "Friends"}, {"Clan_enum", "Alliance"}, {"ModeSelector_enum", "Modes"},
                        {"BuyProduct_MissedGachaTitle", "Your bundle"},
                        {"BuyProduct_MissedGachaMessage", "Open your chest"}, {"Confirmation_OK", "OK"}};
  // Insert keeps existing keys, so extra texts can add entries but cannot replace those above; a
  // second "Deck_enum" would be dropped.
  setup.translations.insert(extra.begin(), extra.end());
  return setup;
}
}  // namespace

HomeScene::HomeScene(HomeSceneOptions options, gc::GameConfig config)
    : scene(SetupWith(std::move(config), options.translations)), sound_(std::make_unique<Sound>()) {
  trelk::templates::RegisterPopupTemplates(scene.templates);
  trelk::templates::RegisterCommonTemplates(scene.templates);
  trelk::templates::RegisterBarTemplates(scene.templates);
  trelk::templates::RegisterSettingsTemplates(scene.templates);
  trelk::templates::RegisterHomeTemplates(scene.templates);
  scene.templates.Register(TestMainPage::kPath, MainPageTemplate);
  scene.templates.Register(TestModeSelector::kPath, ModeSelectorTemplate);
  if (options.testDeckPage) scene.templates.Register(TestDeckPage::kPath, DeckPageTemplate);
  if (options.testShopPage) scene.templates.Register(TestShopPage::kPath, ShopPageTemplate);
  if (options.testClanPage) scene.templates.Register(TestClanPage::kPath, ClanPageTemplate);
  if (options.testFriendsPage) scene.templates.Register(TestFriendsPage::kPath, FriendsPageTemplate);
  if (options.tutorialDialogs) {
    scene.templates.Register(MainDialog::kTutorialDialogPath, DialogTemplate<TestTutorialDialog>);
    scene.templates.Register(MainDialog::kBundleDialogPath, DialogTemplate<TestBundleDialog>);
  }
  // Switched on so that the player's settings do not mute the click that Sounded looks for.
  Player().additionalInfo.GetOrCreate().settings.GetOrCreate().soundEffectsOn = true;
  // GetOrCreate has to come first here; the next line goes through the profile it creates.
  Player().profile.GetOrCreate().playerName = "Ada";
  Player().profile->level = 1;
  FinishTutorial();
  // Set before any panel initialises, because MenuBarPanel::InitPanel leaves its sound controller
  // alone when there is no audio service.
  scene.context->audioService = std::make_shared<AudioService>(sound_->clips, *scene.context);

  TemplatePool& pool = *scene.context->templatePool;
  // Relies on the registrations above, since the loaded template is dereferenced unchecked. The
  // toast and the particles share the dialogs' canvas, and this class keeps plain pointers to
  // them.
  toast = pool.LoadTemplate(MessageDisplayer::kTemplatePath)
              ->Instantiate(&scene.ui.canvas.Object())
              .GetComponent<MessageDisplayer>();
  particles = pool.LoadTemplate(trelk::templates::kParticleCurrencyAnimatorPath)
                  ->Instantiate(&scene.ui.canvas.Object())
                  .GetComponent<ParticleCurrencyAnimator>();
  // Both instances must exist by now; the single step then lets the new objects run a frame before
  // a test begins.
  scene.root->SetSceneComponents(nullptr, particles, toast, nullptr);
  scene.Step(1);
}

// Reports no news unless the player, the profile and the heroes are all present, so the deck check
// runs on complete data.
bool TestDeckPage::HasNotifications() const {
  const UserProfile* profile = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  const trelk::game::model::PlayerTO* player = profile != nullptr ? profile->player.get() : nullptr;
  return player != nullptr && player->profile.get() != nullptr && player->heroes.get() != nullptr &&
         player->IsCurrentPlayerDeckNotFilled(trelk::gameconfig::GameConfigConstants::MaxNumOfHeroesPerDeck);
}

// Defaulted here, where Sound is a complete type; the header just declares it, and unique_ptr
// cannot delete an incomplete type.
HomeScene::~HomeScene() = default;

// The list of passive stages is assigned rather than extended, so calling this again after a test
// has altered the player restores the same state.
void HomeScene::FinishTutorial() {
  Player().additionalInfo.GetOrCreate().lastCompletedTutorialStage = static_cast<trelk::model::tutorial::TutorialStage>(100);
  // Both passive tutorials are behind the player unless a test says otherwise.
  Player().additionalInfo->completedPassiveTutorialStages = {
      trelk::game::model::PassiveTutorialStage::FirstTime10KeysCollected,
      trelk::game::model::PassiveTutorialStage::FirstTimeAddHeroToDeck};
}

MainDialog& HomeScene::Open(bool checkTutorialAndBundle) {
  // The cast gives null both when no dialog came up and when it is of another type, so either case
  // ends in the exception.
  auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(checkTutorialAndBundle));
  if (home == nullptr) throw std::logic_error("the home screen did not open");
  if (NavigationArea* nav = home->GetNavigationArea()) {
    // Sounded compares against this same clip, so it must be in place before a test clicks
    // anything.
    if (SoundEffectController* click = nav->soundEffectController.Get()) click->audioClipsToPlay = {sound_->click};
  }
  StepSeconds(0.5);
  // Discards a click set while opening, so the test's first look reports just what happened
  // afterwards.
  Sounded();
  return *home;
}

MainDialog* HomeScene::Home() const { return dynamic_cast<MainDialog*>(scene.root->GetMainDialog()); }

TestMainPage* HomeScene::MainPage() const {
  return Home() != nullptr ? dynamic_cast<TestMainPage*>(Home()->GetPanel(PanelType::Main)) : nullptr;
}

TestModeSelector* HomeScene::ModeSelector() const {
  return Home() != nullptr ? dynamic_cast<TestModeSelector*>(Home()->GetPanel(PanelType::ModeSelector)) : nullptr;
}

// Throws instead of returning null, so tests can use the reference directly and a missing button
// fails at the lookup.
engine::GameObject& HomeScene::NavButton(PanelType type) const {
  engine::GameObject* o = Home() != nullptr ? Home()->GetMenuBarButton(type) : nullptr;
  if (o == nullptr) throw std::logic_error("no navigation button of that type");
  return *o;
}

// Call only after Open has succeeded, with a navigation area that has its back button; none of
// these steps is checked.
engine::GameObject& HomeScene::BackButton() const {
  return Home()->GetNavigationArea()->backButton.Get()->Object();
}

// Judges by the clip left on the audio source, not by playback, and clears it so that the next
// call sees just later clicks. Two clicks between looks therefore count as one.
bool HomeScene::Sounded() {
  NavigationArea* nav = Home() != nullptr ? Home()->GetNavigationArea() : nullptr;
  SoundEffectController* click = nav != nullptr ? nav->soundEffectController.Get() : nullptr;
  if (click == nullptr || click->audioSource == nullptr) return false;
  const bool played = click->audioSource->Clip() == sound_->click;
  click->audioSource->SetClip(nullptr);
  return played;
}

void HomeScene::StepSeconds(double seconds) {
  // Rounds to the nearest frame of 1/64 second: 0.5 gives 32.5, cut to 32 frames, while 0.005
  // gives 0.82 and so no frame at all. A step of 1/64 is exact in binary, so the frame times add
  // up without drift.
  const int frames = static_cast<int>(seconds * 64 + 0.5);
  scene.Step(frames, 1.0 / 64);
}

}  // namespace home_testing
