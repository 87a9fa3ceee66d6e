// The first-hero choice from its built-in template, opened as the login
// opens it, pressed through the event system on a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/protobuf/message.h"
#include "gameconfig/game_config.h"
#include "gameconfig/hero_templates.h"
#include "platform/ui/rect_transform.h"
#include "player/audits.h"
#include "player/player_services.h"
#include "resources/content/content.h"
#include "resources/localisation/english.h"
#include "resources/templates/templates.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/choose_first_hero.h"
#include "screens/login/login_ui.h"
#include "shell/global_context.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "wiring/client_types.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
namespace audit = trelk::game::audit::proto;

// Offered first and second, a third never offered, and the hero every
// choice brings along.
const std::string kA = "brawler";
const std::string kB = "mender";
const std::string kThird = "sniper";
const std::string kInit = "ranger";

// The content is built once, on the first call, and shared by the tests of this process.
// Registering the client types runs inside the same initialiser, ahead of the build. Each call
// then returns a fresh setup, so one test's scene does not reuse another's setup object.
DialogSceneSetup FirstHeroSetup() {
  static const trelk::gameconfig::GameConfig content = [] {
    trelk::wiring::RegisterClientTypes();
    trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
    auto& newPlayer = *c.root->newPlayerConfig;
    // Three heroes may be chosen but the popup has two cards, so the order of this list decides
    // who is offered: kA and kB are, kThird is not.
    newPlayer.choosableHeroes = {kA, kB, kThird};
    newPlayer.initHeroes = {kInit};
    return c;
  }();
  DialogSceneSetup setup;
  setup.config = content;
  for (const auto& [key, label] : trelk::content::BuildEnglishTranslation(content).label) {
    // Labels without a translation are left out of the map instead of being stored as empty text.
    if (label.translation) setup.translations[key] = *label.translation;
  }
  return setup;
}

// Stands in for the hero profile while it has no template of its own, so
// that a card opening it would show.
class StandInProfile final : public UIPopup, public IHeroProfilePopup {
 public:
  void InitDependencies(GlobalContext&) override {}
  void Init(const trelk::game::model::PlayerHeroTO&, HeroCallback, HeroCallback) override {}
};

// Owns a whole dialog scene with a new player who has an id and no heroes record. The login UI
// opens the popup. What the popup sends out lands in audits, and continued counts how often the
// login was told to go on.
struct FirstHero : ::testing::Test {
  FirstHero() {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    if (!scene.templates.Has(HeroDisplay::kHeroProfilePopupPath)) {
      scene.templates.Register(HeroDisplay::kHeroProfilePopupPath,
                               [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                   -> platform::engine::GameObject& {
                                 platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Profile", parent);
                                 rt.Object().AddComponent<StandInProfile>();
                                 return rt.Object();
                               });
    }
    scene.player.player.GetOrCreate().playerId = "new-player";
    // Each audit handed to this callback is kept instead of sent, so the tests can count the
    // audits and decode their bodies.
    scene.context->BindGameRpcService(nullptr, [this](std::shared_ptr<net::rpc::IAuditChange> change) {
      audits.push_back(std::move(change));
    });
  }

  // Opened as the login opens it; the continuation counts its runs.
  ChooseFirstHeroPopup& Open() {
    // The popup is looked up through the top-level frame, as ShowChooseFirstHeroPopup is not asked
    // for it. A missing frame or another popup type throws, which gtest reports as a failure of
    // the test; an ASSERT would not compile in a function that returns a reference.
    loginUi.ShowChooseFirstHeroPopup([this] { ++continued; });
    PopUpDialog* frame = scene.root->GetTopLevelFrame();
    auto* popup = frame != nullptr ? dynamic_cast<ChooseFirstHeroPopup*>(frame->GetCurrentPopup()) : nullptr;
    if (popup == nullptr) throw std::runtime_error("the choice did not open");
    scene.Step(2);
    return *popup;
  }
  void Tap(platform::engine::GameObject& o) { scene.ui.driver.Click(o); }
  void Tap(ChooseFirstHeroElement* item) { Tap(item->Object()); }
  void TapConfirm(ChooseFirstHeroPopup& popup) { Tap(popup.confirmButton.Get()->Object()); }
  // A card counts as dimmed only when it is both not unlocked and drawn with an alpha below 1. A
  // card without a canvas group is therefore reported as not dimmed.
  static bool Dimmed(const ChooseFirstHeroElement* item) {
    const platform::ui::CanvasGroup* group = item->lockedCanvasGroup.Get();
    return !item->unlocked() && group != nullptr && group->Alpha() < 1;
  }
  bool ConfirmEnabled(ChooseFirstHeroPopup& popup) { return popup.confirmButton.Get()->IsInteractable(); }
  trelk::game::model::PlayerTO& Player() { return *scene.player.player; }
  // The heroes record may not exist yet for a new player, and that reads as owning nothing.
  bool Owns(const std::string& id) {
    return Player().heroes && Player().heroes->unlockedHeroes.Contains(id);
  }

  // The scene must stay declared before loginUi, which is constructed from the scene's context;
  // members are initialised in the order of their declaration.
  DialogScene scene{FirstHeroSetup()};
  LoginUi loginUi{*scene.context};
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> audits;
  int continued = 0;
};

TEST_F(FirstHero, OpensInTheTutorialFrameWithTheFirstTwoHeroesAndNothingChosen) {
  ChooseFirstHeroPopup& popup = Open();
  EXPECT_EQ(popup.hero1Display.Get()->id(), kA);
  EXPECT_EQ(popup.hero2Display.Get()->id(), kB);
  // Searching the labels really drawn, and not the popup's fields, also shows that the third
  // hero's name appears nowhere on the screen.
  const std::vector<std::string> shown = scene.ui.driver.DrawnLabels();
  const auto drawn = [&](const std::string& text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
  const ClientLocalisationRepository& english = *scene.context->localisationRepository;
  EXPECT_TRUE(drawn(english.GetHeroName(kA)));
  EXPECT_TRUE(drawn(english.GetHeroName(kB)));
  EXPECT_FALSE(drawn(english.GetHeroName(kThird)));
  for (const char* text : {"Choose your hero", "or", "Confirm"}) EXPECT_TRUE(drawn(text)) << text;

  EXPECT_FALSE(popup.selectedHeroTemplateId());
  EXPECT_FALSE(ConfirmEnabled(popup));
  // With no choice made neither card is dimmed. Dimming marks the card passed over, so it needs a
  // chosen one beside it.
  for (ChooseFirstHeroElement* item : {popup.hero1Display.Get(), popup.hero2Display.Get()}) {
    EXPECT_FALSE(item->selected());
    EXPECT_FALSE(Dimmed(item));
  }
  // Neither the disabled confirm nor the frame's own controls let the
  // player out without a hero; the dead close button is not shown.
  TapConfirm(popup);
  PopUpDialog* frame = scene.root->GetTopLevelFrame();
  EXPECT_FALSE(frame->closeButton.Get()->Object().ActiveInHierarchy());
  // Two further ways out are tried, the frame's background and a bare point on the screen. The 30
  // steps after them give a close that had started time to show before the frame and popup are
  // compared.
  Tap(frame->popupBackground.Get()->Object());
  scene.ui.driver.Tap({20, 360});
  scene.Step(30);
  EXPECT_EQ(scene.root->GetTopLevelFrame(), frame);
  EXPECT_EQ(frame->GetCurrentPopup(), &popup);
  EXPECT_TRUE(audits.empty());
  EXPECT_EQ(continued, 0);
  EXPECT_FALSE(Owns(kA));
}

// Follows one choice from card to card. After each tap the selected id, the selected flags and the
// dimming must agree, so exactly one card is chosen and the other is dimmed.
TEST_F(FirstHero, TappingOneThenTheOtherMovesTheChoiceAndDimsTheOneNotChosen) {
  ChooseFirstHeroPopup& popup = Open();
  ChooseFirstHeroElement* a = popup.hero1Display.Get();
  ChooseFirstHeroElement* b = popup.hero2Display.Get();
  Tap(a);
  EXPECT_EQ(popup.selectedHeroTemplateId(), kA);
  EXPECT_TRUE(a->selected());
  EXPECT_FALSE(Dimmed(a));
  EXPECT_TRUE(Dimmed(b));
  EXPECT_TRUE(ConfirmEnabled(popup));

  // The dimmed card still takes the tap.
  Tap(b);
  EXPECT_EQ(popup.selectedHeroTemplateId(), kB);
  EXPECT_TRUE(b->selected());
  EXPECT_FALSE(a->selected());
  EXPECT_TRUE(Dimmed(a));
  EXPECT_FALSE(Dimmed(b));
  EXPECT_TRUE(ConfirmEnabled(popup));
  // Choosing opens no hero profile over the choice.
  scene.Step(30);
  EXPECT_EQ(scene.root->GetTopLevelFrame()->GetCurrentPopup(), &popup);
  EXPECT_TRUE(audits.empty());
}

TEST_F(FirstHero, ConfirmingGrantsTheChosenAndInitialHeroesAsTheDeckOnceAndContinuesTheLogin) {
  ChooseFirstHeroPopup& popup = Open();
  // The first hero is tapped and then given up for the second, so that the checks below can tell
  // the last choice from any choice made on the way.
  Tap(popup.hero1Display.Get());
  Tap(popup.hero2Display.Get());
  TapConfirm(popup);
  // A second tap while the frame closes grants nothing more.
  TapConfirm(popup);
  scene.Step(30);

  const trelk::gameconfig::GameConfig& config = *scene.context->GetGameConfig();
  for (const std::string& id : {kB, kInit}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Owns(id));
    const trelk::game::model::PlayerHeroTO& hero = *Player().heroes->unlockedHeroes.Find(id);
    // The starting spell is the first in the hero's configured list, and it must be both the
    // current spell and the only one unlocked, at level 1.
    const std::string firstSpell = config.heroes.Find(id)->spellsTemplateId.at(0);
    EXPECT_EQ(hero.heroTemplateId, id);
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.currentSpellTemplateId, firstSpell);
    ASSERT_EQ(hero.unlockedSpells.size(), 1u);
    ASSERT_NE(hero.unlockedSpells.Find(firstSpell), nullptr);
    EXPECT_EQ(hero.unlockedSpells.Find(firstSpell)->spellLevel, 1);
  }
  // Two heroes in all: the chosen one and the initial one. The hero tapped first and the one never
  // offered are both absent.
  EXPECT_EQ(Player().heroes->unlockedHeroes.size(), 2u);
  EXPECT_FALSE(Owns(kA));
  EXPECT_FALSE(Owns(kThird));
  ASSERT_NE(Player().profile->GetCurrentDeck(), nullptr);
  // The deck holds the chosen hero ahead of the initial one, and the comparison is sensitive to
  // that order.
  EXPECT_EQ(Player().profile->GetCurrentDeck()->heroes, (std::vector<std::string>{kB, kInit}));

  // One audit for two taps on confirm. Its body is decoded again to show that it names the hero
  // finally chosen, not the first one tapped.
  ASSERT_EQ(audits.size(), 1u);
  EXPECT_EQ(audits[0]->AuditType(), static_cast<int32_t>(GameAuditChangeType::ChooseFirstHero));
  audit::ChooseFirstHeroAudit sent;
  protobuf::MessageReader::MergeFrom(sent, audits[0]->GetRequestBody().value());
  EXPECT_EQ(sent.heroTemplateId, kB);

  // The login goes on exactly once, and by then both the frame and the popup component are gone
  // from the scene.
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(scene.root->GetTopLevelFrame(), nullptr);
  EXPECT_EQ(scene.M().engine.FindComponent<ChooseFirstHeroPopup>(), nullptr);
}

// Calls the unlock directly, with no popup open. An id without a template must leave the player as
// it was, while a known hero gets the same record that its template creates for level 1, compared
// field by field through operator==.
TEST_F(FirstHero, UnlockingAddsTheLevelOneRecordAndSkipsAnUnknownHero) {
  const trelk::gameconfig::GameConfigHandler& handler = *scene.context->gameConfigHandler;
  ChooseFirstHeroPopup::UnlockNewHeroes(handler, scene.player, "no-such-hero");
  EXPECT_FALSE(Owns("no-such-hero"));
  ChooseFirstHeroPopup::UnlockNewHeroes(handler, scene.player, kThird);
  ASSERT_TRUE(Owns(kThird));
  EXPECT_EQ(*Player().heroes->unlockedHeroes.Find(kThird),
            scene.context->GetGameConfig()->heroes.Find(kThird)->CreateNewPlayerHero(1));
}

}  // namespace
