/*
 * Tests the deck page through a whole home screen: the player's data is set up first, the page is
 * opened, and changes are made by clicks, drags or the calls the hero profile would make. Results
 * are read in several places, namely the saved deck in the profile, the slots and list cards on
 * screen, the audit changes and the clip on the page's sound source. The fixture collects audits
 * in a list and clears it, with the clip, once the page is open, so a test sees only what its own
 * steps caused. The last tests measure layout and clipping in world rectangles.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "gameconfig/hero_templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "player/audits.h"
#include "player/player_parts.h"
#include "player/player_state.h"
#include "resources/content/content.h"
#include "resources/templates/meta_templates.h"
#include "resources/templates/templates.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/deck_editor.h"
#include "screens/home/main_dialog.h"
#include "screens/home/testing/home_scene.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_ui.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/drag_drop.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/rect_mask.h"
#include "ui/widgets/ui_behaviour_event_trigger.h"
#include "wiring/client_types.h"

namespace {

namespace ui = platform::ui;
using home_testing::HomeScene;
using home_testing::HomeSceneOptions;
using trelk::game::model::HeroDeck;
using trelk::game::model::PlayerHeroTO;

// Every clip asked for exists.
class AnyClips final : public IAudioClipLoader {
 public:
  // The clip takes its path as its name, which is what Sound() later compares.
  AudioClipRef Load(const std::string& path) override { return std::make_shared<SoundClip>(path, 0.5); }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
};

trelk::gameconfig::GameConfig Content() {
  trelk::wiring::RegisterClientTypes();
  trelk::gameconfig::GameConfig c = trelk::content::BuildGameConfig();
  // Ranks that order the list: brawler before sniper, bulwark last.
  const std::pair<const char*, int32_t> ranks[] = {{"sniper", 3}, {"brawler", 2}, {"bulwark", 4}};
  // The result of Find is used without a check, so each id in the table must exist in the built
  // content.
  for (const auto& [id, rank] : ranks) c.heroes.Find(id)->rank = rank;
  return c;
}

// Stands in for the hero profile: keeps what the card gave it.
class FakeProfile final : public UIPopup, public IHeroProfilePopup {
 public:
  void InitDependencies(GlobalContext&) override {}
  // The callbacks are kept exactly as given, empty ones included, so a test can tell whether the
  // card passed any.
  void Init(const PlayerHeroTO& record, HeroCallback usedCallback, HeroCallback modifiedCallback) override {
    hero = record;
    used = std::move(usedCallback);
    modified = std::move(modifiedCallback);
  }
  PlayerHeroTO hero;
  HeroCallback used;
  HeroCallback modified;
};

// Gives each test a home scene with the real deck and hero templates, a sound service whose clips
// all load, and a list that collects audit changes. Tests call Own and SetDeck first and then
// OpenPage; Editor, Slot, Source and the helpers built on them read the page pointer, which is
// null until then.
struct Deck : ::testing::Test {
  Deck() : home(HomeSceneOptions{.testDeckPage = false}, Content()), clips(loader) {
    trelk::templates::meta::RegisterDeckTemplates(home.scene.templates);
    trelk::templates::RegisterHeroModelTemplates(home.scene.templates, *home.scene.context->GetGameConfig());
    home.scene.context->audioService = std::make_shared<AudioService>(clips, *home.scene.context);
    home.scene.context->playerViewService = std::make_shared<PlayerHeroViewService>(home.scene.context->templatePool);
    // The change handler stores each change in arrival order, so tests can count the saves and
    // look into them.
    home.scene.context->BindGameRpcService(
        nullptr, [this](std::shared_ptr<net::rpc::IAuditChange> change) { audits.push_back(std::move(change)); });
  }

  void Own(const std::string& id, int32_t level = 1) {
    // Builds the record from the hero's template at the wanted level, so the id must exist in the
    // content. Calling it again for the same id replaces the record.
    PlayerHeroTO hero = home.scene.context->GetGameConfig()->HeroById(id)->CreateNewPlayerHero(level);
    home.Player().heroes.GetOrCreate().unlockedHeroes.Set(id, hero);
  }
  // Writes straight into the player's profile, past the editor, so setting up a deck goes through
  // none of the editor's checks.
  void SetDeck(std::vector<std::string> heroes) {
    HeroDeck deck;
    deck.heroes = std::move(heroes);
    home.Player().profile->decks.Set(0, deck);
    home.Player().profile->currentDeckIndex = 0;
  }
  // Reads the deck from the profile and not from the slots; tests compare the two separately, to
  // catch a screen that differs from the data.
  std::vector<std::string> DeckHeroes() { return home.Player().profile->GetCurrentDeck()->heroes; }

  // Opens the home screen on the deck page.
  BattleDeckPanel& OpenPage() {
    MainDialog& dialog = home.Open();
    dialog.ToPanel(PanelType::Deck);
    home.StepSeconds(0.5);
    page = dynamic_cast<BattleDeckPanel*>(dialog.GetPanel(PanelType::Deck));
    // Throws because the ASSERT macros can only be used in functions that return void, and this
    // one returns a reference.
    if (page == nullptr) throw std::logic_error("no deck page");
    // Drops whatever opening the page caused, so that later checks for no audits and no sound
    // speak of the test's own steps.
    audits.clear();
    Source().SetClip(nullptr);
    return *page;
  }
  PlayerDeckUI& Editor() { return *page->playerDeck; }
  SquadHero& Slot(size_t i) { return *Editor().inDeckHeroElements.at(i); }
  SoundSource& Source() { return *page->audioSource; }
  // Names the clip last put on the source, whether or not it has finished. Tests clear the clip
  // before checking that a step made no sound.
  std::string Sound() { return Source().Clip() != nullptr ? Source().Clip()->Name() : ""; }

  // Picks the deck saves out of all collected audits, in order. When previous is given it grows in
  // step with the result, so previous[i] is the deck that the i-th save replaced.
  std::vector<HeroDeck> SavedDecks(std::vector<HeroDeck>* previous = nullptr) {
    std::vector<HeroDeck> out;
    for (const auto& change : audits) {
      auto* save = dynamic_cast<SaveDeckAuditChange*>(change.get());
      if (save == nullptr) continue;
      out.push_back(*save->audit.newDeck);
      if (previous != nullptr) previous->push_back(*save->audit.previousDeck);
    }
    return out;
  }
  // Returns the ids in list order, leaving out missing and hidden cards. The locked flags are
  // filled in parallel, one for each returned id.
  std::vector<std::string> ShownList(std::vector<bool>* locked = nullptr) {
    std::vector<std::string> ids;
    for (BattleDeckSelectableHero* card : page->heroScrollItems()) {
      if (card == nullptr || !card->Object().ActiveSelf()) continue;
      ids.push_back(card->heroTemplateId());
      if (locked != nullptr) locked->push_back(card->locked());
    }
    return ids;
  }
  std::string Toast() const {
    return home.toast->showingMessage() ? home.toast->messageText->Text() : std::string();
  }

  // A drag of a slot's card through the event system, from a point of its
  // model (clear of the buttons) to a screen point.
  void DragSlot(size_t from, ui::Vector2 to) {
    const ui::Vector2 start = home.scene.ui.driver.CenterOf(Slot(from).Object()) + ui::Vector2{0, -150};
    ui::EventSystem& events = home.scene.ui.ui.Events();
    events.PointerDown(0, start);
    // The pointer goes by a short move, then half way, then to the target, with a frame after
    // each, so the drag passes through its start, its movement and its drop as a real one would.
    events.PointerMove(0, start + ui::Vector2{20, 0});
    home.scene.Step(1);
    events.PointerMove(0, (start + to) * 0.5f);
    home.scene.Step(1);
    events.PointerMove(0, to);
    home.scene.Step(1);
    events.PointerUp(0, to);
    // Gives the cards time to travel back to their slots before a test looks at positions or
    // parents.
    home.StepSeconds(0.5);
  }

  HomeScene home;
  // Must be declared before clips: members are built in declaration order, and the pool is built
  // from this loader.
  AnyClips loader;
  AudioClipPool clips;
  std::vector<std::shared_ptr<net::rpc::IAuditChange>> audits;
  BattleDeckPanel* page = nullptr;
};

TEST_F(Deck, ADeckOfTwoShowsTwoNumberedSlotsAndAnEmptyThird) {
  // Three heroes are owned but two are in the deck, so the third slot is empty by choice and not
  // for lack of a hero.
  for (const char* id : {"ranger", "sniper", "brawler"}) Own(id);
  SetDeck({"ranger", "sniper"});
  OpenPage();

  EXPECT_EQ(Slot(0).heroTemplateId(), "ranger");
  EXPECT_EQ(Slot(1).heroTemplateId(), "sniper");
  EXPECT_EQ(Slot(0).deckNumberText->Text(), "1");
  // The shown numbers start at one while slot indices start at zero, so slot 1 reads "2".
  EXPECT_EQ(Slot(1).deckNumberText->Text(), "2");
  EXPECT_TRUE(Slot(2).isEmpty());
  EXPECT_EQ(Slot(2).heroTemplateId(), "");
  // An empty slot keeps both of its groups and switches them by alpha: the hero's part is
  // invisible and the empty part fully visible.
  EXPECT_EQ(Slot(2).heroCanvasGroup->Alpha(), 0);
  EXPECT_EQ(Slot(2).emptyCanvasGroup->Alpha(), 1);
  EXPECT_FALSE(Editor().isDeckFull());
  EXPECT_EQ(Editor().GetFirstEmptySlotNum(), 2);
  // Health and power come from the hero's stats at its level.
  EXPECT_NE(Slot(0).healthText->Text(), "");
  // The exact figure depends on the content, so the test only rules out a label left blank or
  // filled with zero.
  EXPECT_NE(Slot(0).healthText->Text(), "0");
}

TEST_F(Deck, AnAddedHeroFillsTheNextSlotWithOneAuditAndTheSoundAndAFourthIsRefused) {
  for (const char* id : {"ranger", "sniper", "brawler", "bulwark"}) Own(id);
  SetDeck({"ranger", "sniper"});
  OpenPage();

  // As the hero profile's use button does.
  page->OnHeroAddedToDeck("brawler");
  EXPECT_EQ(DeckHeroes(), (std::vector<std::string>{"ranger", "sniper", "brawler"}));
  EXPECT_EQ(Slot(2).heroTemplateId(), "brawler");
  EXPECT_EQ(Slot(2).deckNumberText->Text(), "3");
  std::vector<HeroDeck> previous;
  const std::vector<HeroDeck> saved = SavedDecks(&previous);
  // One save for one added hero. It also guards the reads of saved[0] and previous[0] below.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].heroes, DeckHeroes());
  // The audit carries the deck from before the change as well, so it must have been copied before
  // the new hero went in.
  EXPECT_EQ(previous[0].heroes, (std::vector<std::string>{"ranger", "sniper"}));
  EXPECT_EQ(Sound(), std::string(AudioClipPool::kSoundEffectsFolder) + "hero_added");
  EXPECT_TRUE(Editor().isDeckFull());

  // Cleared so that the checks at the end see only the two refused attempts.
  audits.clear();
  Source().SetClip(nullptr);
  page->OnHeroAddedToDeck("bulwark");
  // The refusal is tried through the page and directly through the editor, since the profile's
  // callback takes the first way and other callers may take the second.
  EXPECT_FALSE(Editor().AddHeroToDeck("bulwark"));
  EXPECT_EQ(DeckHeroes(), (std::vector<std::string>{"ranger", "sniper", "brawler"}));
  EXPECT_TRUE(audits.empty());
  EXPECT_EQ(Sound(), "");
}

TEST_F(Deck, RefusedChangesLeaveDeckAndAuditsAlone) {
  for (const char* id : {"ranger", "sniper"}) Own(id);
  // One hero in a deck of three slots leaves room, so none of the refusals below can come from a
  // full deck.
  SetDeck({"ranger"});
  OpenPage();
  struct Case {
    const char* name;
    std::string removed;
    std::string added;
  };
  const Case cases[] = {{"already in the deck", "", "ranger"},
                        {"not owned", "", "mender"},
                        {"empty id", "ranger", ""},
                        {"replace by a deck hero", "ranger", "ranger"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case goes through replacing and adding alike, so both ways must apply the same checks
    // on the new hero.
    EXPECT_FALSE(Editor().ReplaceHeroInDeck(c.removed, c.added));
    EXPECT_FALSE(Editor().AddHeroToDeck(c.added));
  }
  EXPECT_EQ(DeckHeroes(), std::vector<std::string>{"ranger"});
  EXPECT_TRUE(audits.empty());
  // Swapping needs two different deck heroes.
  Editor().SwapDeckOrder("ranger", "sniper");
  // The call above names an owned hero outside the deck, and this one names the same hero twice.
  // Neither may save anything.
  Editor().SwapDeckOrder("ranger", "ranger");
  EXPECT_TRUE(audits.empty());
}

TEST_F(Deck, ReplacingSlotTwoKeepsTheOrderPlaysLevelUpAndTheListCardShowsTheRemovedHero) {
  for (const char* id : {"ranger", "sniper", "brawler"}) Own(id);
  // A level other than the default of one, so that the list card at the end can be seen to show
  // the sniper's own record.
  home.Player().heroes->unlockedHeroes.Find("sniper")->level = 4;
  SetDeck({"ranger", "sniper"});
  OpenPage();
  BattleDeckSelectableHero* brawlerCard = page->GetHeroElement("brawler");
  ASSERT_NE(brawlerCard, nullptr);

  home.scene.ui.driver.Click(Slot(1).swapButton->Object());
  EXPECT_TRUE(page->replacementMode());
  EXPECT_TRUE(Editor().replacingDeckHero);
  // Pressing the swap button marks the hero in that slot as the one to leave; the next hero added
  // takes its place instead of a free slot.
  EXPECT_EQ(Editor().heroBeingReplacedId(), std::optional<std::string>("sniper"));
  // Only the slot that gives way is marked.
  EXPECT_TRUE(Slot(1).highlightObjects.at(0)->ActiveSelf());
  EXPECT_FALSE(Slot(0).highlightObjects.at(0)->ActiveSelf());
  // A second press while replacing does nothing.
  home.scene.ui.driver.Click(Slot(0).swapButton->Object());
  EXPECT_EQ(Editor().heroBeingReplacedId(), std::optional<std::string>("sniper"));

  page->OnHeroAddedToDeck("brawler");
  // The new hero takes the index of the one it replaced: ranger stays first and brawler becomes
  // second, although the third slot was free.
  EXPECT_EQ(DeckHeroes(), (std::vector<std::string>{"ranger", "brawler"}));
  EXPECT_EQ(Slot(1).heroTemplateId(), "brawler");
  EXPECT_EQ(Slot(1).deckNumberText->Text(), "2");
  platform::animation::Animator* model = Slot(1).uiHeroController->hero3DAnimator();
  ASSERT_NE(model, nullptr);
  // The trigger is read back as a flag on the slot's model, which shows that the level-up
  // animation was asked for.
  EXPECT_TRUE(model->GetBool(SquadHero::kLevelUpTrigger));
  EXPECT_EQ(SavedDecks().size(), 1u);
  // The card that showed the new deck hero shows the one that left, with its level.
  EXPECT_EQ(brawlerCard->heroTemplateId(), "sniper");
  EXPECT_EQ(brawlerCard->heroDisplay->playerHero->level, 4);
  // The same card object is reused for the hero that left, so looking it up by the new id must
  // find it and the old id must find nothing.
  EXPECT_EQ(page->GetHeroElement("sniper"), brawlerCard);
  EXPECT_EQ(page->GetHeroElement("brawler"), nullptr);
  // A finished replacement must end the mode in the page and in the editor, and take away the mark
  // on the slot.
  EXPECT_FALSE(page->replacementMode());
  EXPECT_FALSE(Editor().replacingDeckHero);
  EXPECT_FALSE(Slot(1).highlightObjects.at(0)->ActiveSelf());
}

TEST_F(Deck, TheCancelButtonEndsReplacement) {
  for (const char* id : {"ranger", "sniper", "brawler"}) Own(id);
  SetDeck({"ranger", "sniper"});
  OpenPage();
  // The add button of an empty slot starts the same mode as a swap button, only with no hero that
  // has to leave.
  home.scene.ui.driver.Click(Slot(2).addHeroButton->Object());
  EXPECT_EQ(Editor().heroBeingReplacedId(), std::optional<std::string>(""));
  ASSERT_FALSE(page->cancelButtons.empty());
  home.scene.ui.driver.Click(page->cancelButtons[0]->Object());
  // The mode is kept by the page, the editor and the slot, so cancelling has to reset it in all
  // three.
  EXPECT_FALSE(page->replacementMode());
  EXPECT_FALSE(Editor().replacingDeckHero);
  EXPECT_FALSE(Slot(2).replacementMode());
}

TEST_F(Deck, DraggingSlotOneOntoSlotThreeSwapsThemAndADropElsewhereChangesNothing) {
  for (const char* id : {"ranger", "sniper", "brawler"}) Own(id);
  SetDeck({"ranger", "sniper", "brawler"});
  OpenPage();

  DragSlot(0, home.scene.ui.driver.CenterOf(Slot(2).Object()));
  // The first and last heroes change places and the middle one stays; inserting the dragged hero
  // would have given sniper, brawler, ranger.
  EXPECT_EQ(DeckHeroes(), (std::vector<std::string>{"brawler", "sniper", "ranger"}));
  EXPECT_EQ(Slot(0).heroTemplateId(), "brawler");
  EXPECT_EQ(Slot(2).heroTemplateId(), "ranger");
  const std::vector<HeroDeck> saved = SavedDecks();
  // A swap moves two heroes but is saved once, with the final order.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].heroes, DeckHeroes());
  EXPECT_EQ(Sound(), "");
  EXPECT_EQ(Editor().draggingHero, nullptr);
  // Both cards are back home, under their slots.
  EXPECT_EQ(Slot(0).cardTransform()->Object().Parent(), &Slot(0).Object());

  audits.clear();
  // Taken after the first drag has settled, as the place the card must return to.
  const ui::Vector2 home0 = home.scene.ui.driver.CenterOf(Slot(0).cardTransform()->Object());
  // The target point lies on no slot, so the drop has no partner to swap with.
  DragSlot(0, {1200, 80});
  EXPECT_EQ(DeckHeroes(), (std::vector<std::string>{"brawler", "sniper", "ranger"}));
  EXPECT_TRUE(audits.empty());
  // Compared without tolerance: the card must come back to exactly its old place, not merely close
  // to it.
  EXPECT_EQ(home.scene.ui.driver.CenterOf(Slot(0).cardTransform()->Object()), home0);
}

TEST_F(Deck, ADragStartEndsTheEditorsReplacementMode) {
  for (const char* id : {"ranger", "sniper"}) Own(id);
  SetDeck({"ranger", "sniper"});
  OpenPage();
  home.scene.ui.driver.Click(Slot(0).swapButton->Object());
  // The mode must be on before the drag, otherwise the check after it would pass without proving
  // anything.
  ASSERT_TRUE(Editor().replacingDeckHero);
  // Drags the other slot's card and drops it beside the slots, so the mode ends through the start
  // of the drag and no swap is saved.
  DragSlot(1, {1200, 80});
  EXPECT_FALSE(Editor().replacingDeckHero);
  EXPECT_TRUE(audits.empty());
}

TEST_F(Deck, AShortDeckKeepsThePageUntilItHoldsAsManyAsItCan) {
  // Two owned heroes set the limit here: one in the deck is too few, and two are enough although
  // the deck has three slots.
  for (const char* id : {"ranger", "sniper"}) Own(id);
  SetDeck({"ranger"});
  BattleDeckPanel& deckPage = OpenPage();
  MainDialog& dialog = *home.Home();
  dialog.ToPanel(PanelType::Shop);
  // The request to change the page is refused as a whole: the deck page stays selected and the
  // toast gives the reason.
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Deck);
  EXPECT_EQ(Toast(), home.scene.context->localisationRepository->GetTranslation(BattleDeckPanel::kDeckEmptyKey));

  deckPage.OnHeroAddedToDeck("sniper");
  dialog.ToPanel(PanelType::Shop);
  EXPECT_EQ(dialog.GetCurrentlySelectedPanel(), PanelType::Shop);
}

TEST_F(Deck, TheListShowsOwnedHeroesByRankThenTheLockedOnes) {
  for (const char* id : {"ranger", "sniper", "brawler"}) Own(id);
  SetDeck({"ranger"});
  OpenPage();
  std::vector<bool> locked;
  const std::vector<std::string> ids = ShownList(&locked);
  // Guards the fixed indices below: two owned cards and at least one locked one.
  ASSERT_GE(ids.size(), 3u);
  // Ranks from Content() put brawler with 2 before sniper with 3. Ranger is owned too but is in
  // the deck, so the list leaves it out.
  EXPECT_EQ(ids[0], "brawler");
  EXPECT_EQ(ids[1], "sniper");
  EXPECT_FALSE(locked[0]);
  EXPECT_FALSE(locked[1]);
  // Every other player hero follows, locked, lower rank first; bulwark last.
  size_t players = 0;
  for (const auto& [id, hero] : home.scene.context->GetGameConfig()->heroes) players += hero.isPlayerHero ? 1 : 0;
  // All player heroes are listed except ranger, the one in the deck. The total is counted from the
  // configuration, so added content does not break the test.
  EXPECT_EQ(ids.size(), players - 1);
  for (size_t i = 2; i < ids.size(); ++i) EXPECT_TRUE(locked[i]) << ids[i];
  EXPECT_EQ(ids.back(), "bulwark");
  EXPECT_EQ(page->GetAvailableHeroElement(0), &page->heroScrollItems()[0]->Object());
  // A locked card's profile gets no callbacks.
  EXPECT_FALSE(page->heroScrollItems()[2]->heroDisplay->playerHero.has_value());
}

TEST_F(Deck, AListCardsProfileUsesItsHeroAndALockedCardsGivesNoCallbacks) {
  // Registered under the path the card opens its profile from, so a click brings up the fake in
  // place of the real popup.
  home.scene.templates.Register(HeroDisplay::kHeroProfilePopupPath,
                                [](platform::engine::Engine& e, platform::engine::GameObject* parent)
                                    -> platform::engine::GameObject& {
                                  ui::RectTransform& rt = ui::CreateUiObject(e, "HeroProfilePopup", parent);
                                  rt.Stretch();
                                  rt.Object().AddComponent<FakeProfile>();
                                  return rt.Object();
                                });
  for (const char* id : {"ranger", "brawler"}) Own(id, 2);
  SetDeck({"ranger"});
  OpenPage();
  // Clicks through the real button and waits for the popup to open. Null means that no frame
  // opened or that its popup is not the fake.
  auto openProfile = [&](BattleDeckSelectableHero& card) -> FakeProfile* {
    home.scene.ui.driver.Click(card.heroDisplay->profileButton->Object());
    home.StepSeconds(0.5);
    PopUpDialog* frame = home.scene.root->GetTopLevelFrame();
    return frame != nullptr ? dynamic_cast<FakeProfile*>(frame->GetCurrentPopup()) : nullptr;
  };

  // Brawler is the only owned hero outside the deck, so its card comes first and the locked ones
  // start at index 1.
  BattleDeckSelectableHero& owned = *page->heroScrollItems().at(0);
  ASSERT_EQ(owned.heroTemplateId(), "brawler");
  FakeProfile* profile = openProfile(owned);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->hero.heroTemplateId, std::optional<std::string>("brawler"));
  EXPECT_EQ(profile->hero.level, 2);
  // Calling an empty std::function throws, so both callbacks are checked before one of them is
  // used.
  ASSERT_TRUE(profile->used);
  ASSERT_TRUE(profile->modified);
  // Stands for the profile's use button: the card's callback must lead all the way to the saved
  // deck and the second slot.
  profile->used("brawler");
  EXPECT_EQ(DeckHeroes(), (std::vector<std::string>{"ranger", "brawler"}));
  EXPECT_EQ(Slot(1).heroTemplateId(), "brawler");
  // The first profile has to be gone before the next click; otherwise it would cover the cards and
  // still be the top frame.
  profile->Close();
  home.StepSeconds(1);

  BattleDeckSelectableHero& locked = *page->heroScrollItems().at(1);
  ASSERT_TRUE(locked.locked());
  profile = openProfile(locked);
  ASSERT_NE(profile, nullptr);
  // A locked card still describes its hero in the profile, and only the callbacks that would
  // change the deck are left out.
  EXPECT_EQ(profile->hero.heroTemplateId, std::optional<std::string>(locked.heroTemplateId()));
  EXPECT_FALSE(profile->used);
  EXPECT_FALSE(profile->modified);
}

TEST_F(Deck, TheBadgeLightsForAnUpgradableHeroUntilThePageIsShown) {
  for (const char* id : {"ranger", "sniper"}) Own(id);
  SetDeck({"ranger", "sniper"});
  // Opens the home screen without OpenPage, because showing the deck page is the very step that
  // puts the badge out.
  MainDialog& dialog = home.Open();
  auto* deckPage = dynamic_cast<BattleDeckPanel*>(dialog.GetPanel(PanelType::Deck));
  ASSERT_NE(deckPage, nullptr);
  EXPECT_FALSE(deckPage->HasNotifications());

  // Enough hero pieces to pay for an upgrade, so the badge lights through the balance alone while
  // the heroes stay the same.
  home.scene.SetBalance(trelk::gameconfig::CurrencyType::HeroPiece, 100000);
  EXPECT_TRUE(deckPage->HasNotifications());
  dialog.ToPanel(PanelType::Deck);
  EXPECT_FALSE(deckPage->HasNotifications());
  dialog.ToPanel(PanelType::Main);
  // The balance still allows an upgrade, so the badge stays out because the page has been seen and
  // not because the reason went away.
  EXPECT_FALSE(deckPage->HasNotifications());
}

}  // namespace

namespace {

// The part of the fill drawn, or nothing when it is not drawn.
std::optional<ui::Rect> DrawnPart(ui::UiSystem& system, const ui::Graphic& fill) {
  // Finds the first draw item made by this graphic and takes its opposite corners as a rectangle.
  for (const ui::DrawItem& item : system.DrawList()) {
    if (item.graphic != &fill) continue;
    ui::Rect r = ui::Rect::MinMax(item.corners[0].x, item.corners[0].y, item.corners[2].x, item.corners[2].y);
    // The item's corners are those before clipping, so the visible part is their overlap with the
    // clip. Without a clip the whole rectangle is drawn.
    if (item.clipped) r = r.Intersect(item.clip);
    return r;
  }
  return std::nullopt;
}

}  // namespace

// A card's bar half scrolled out of the list is cut at the list's edge,
// also while the tutorial lifts the card over the screen (a canvas of its
// own, which the list's mask above does not reach) and after the bar moves.
TEST_F(Deck, AListCardsBarHalfScrolledOutIsCutAtTheListsEdgeEvenWhenLifted) {
  for (const char* id : {"ranger", "sniper", "brawler", "knight"}) Own(id);
  SetDeck({"ranger"});
  OpenPage();
  ASSERT_NE(page->viewportMask, nullptr);
  BattleDeckSelectableHero* card = page->heroScrollItems().at(0);
  UpgradeBar& bar = *card->heroDisplay->levelSlider;
  bar.Init(10, 6, false);
  const ui::Graphic& fill = *bar.slider.Get()->FillRect()->Object().GetComponent<ui::Graphic>();

  // The list scrolled up until the bar's middle is at the view's top edge.
  const ui::Rect view = page->viewportMask->Object().GetComponent<ui::RectTransform>()->WorldRect();
  ui::RectTransform& content = *page->heroElementParent;
  // The scroll rect is switched off so that it does not move the content back from where the test
  // places it.
  page->scrollRect->SetEnabled(false);
  // The distance from the bar's middle to the view's top edge: with the edge at 500 and the middle
  // at 420, the content moves up by 80.
  const float lift = view.YMax() - fill.Rect().WorldRect().Center().y;
  content.SetAnchoredPosition(content.AnchoredPosition() + ui::Vector2{0, lift});
  home.Step(2);
  ui::UiSystem& system = home.scene.ui.ui;
  const ui::Rect whole = fill.Rect().WorldRect();
  // The bar must really cross the edge, with its bottom inside the view and its top outside, or
  // the cut below would prove nothing.
  ASSERT_LT(whole.YMin(), view.YMax());
  ASSERT_GT(whole.YMax(), view.YMax());

  // Checks that the drawn part ends at the view's top edge but keeps the bar's own bottom, so it
  // is neither left whole nor cut too far. The bar's rectangle is read anew at each call because
  // it changes between them.
  const auto cutAtTheEdge = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::optional<ui::Rect> drawn = DrawnPart(system, fill);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NEAR(drawn->YMax(), view.YMax(), 0.5f);
    EXPECT_NEAR(drawn->YMin(), fill.Rect().WorldRect().YMin(), 0.5f);
  };
  cutAtTheEdge("in the list");

  // Lifted as the tutorial lifts what it points at.
  ui::Canvas& own = card->Object().AddComponent<ui::Canvas>();
  own.SetOverrideSorting(true);
  own.SetSortingOrder(50);
  home.Step(2);
  cutAtTheEdge("lifted");

  // A longer bar gets a new fill rectangle, and the cut has to hold for that one as well.
  bar.setCurrentValue(9);
  home.Step(2);
  cutAtTheEdge("lifted, the bar longer");
}

// The list's three columns fill its width at the cards' shape, on a wider
// screen too.
TEST_F(Deck, TheListsThreeColumnsFillItsWidthAtTheCardsShape) {
  for (const char* id : {"ranger", "sniper", "brawler", "knight"}) Own(id);
  SetDeck({"ranger"});
  OpenPage();
  for (const float width : {1280.0f, 1700.0f}) {
    SCOPED_TRACE(width);
    // Only the width changes, so the columns have to grow with the screen while the margins stay
    // at 10 units.
    home.scene.ui.ui.SetScreenSize(width, 720);
    home.Step(2);
    const ui::Rect content = page->heroElementParent->WorldRect();
    std::vector<ui::Rect> row;
    for (BattleDeckSelectableHero* card : page->heroScrollItems()) {
      if (card != nullptr && card->Object().ActiveSelf()) row.push_back(card->Object().GetComponent<ui::RectTransform>()->WorldRect());
    }
    // The fourth card shows where the second row begins, so there must be at least four visible
    // ones.
    ASSERT_GE(row.size(), 4u);
    // Three in the first row, the fourth below the first.
    EXPECT_NEAR(row[0].XMin(), content.XMin() + 10, 0.5f);
    EXPECT_NEAR(row[2].XMax(), content.XMax() - 10, 1.0f);
    EXPECT_NEAR(row[2].YMax(), row[0].YMax(), 0.5f);
    EXPECT_NEAR(row[3].XMin(), row[0].XMin(), 0.5f);
    // World y grows upwards: the fourth card's top must lie under the first card's bottom.
    EXPECT_LT(row[3].YMax(), row[0].YMin());
    // The height follows from the width at a fixed ratio of about 1.256: a card 156 wide is 196
    // high, and one 312 wide would be 392.
    EXPECT_NEAR(row[0].height / row[0].width, 196.0f / 156.0f, 0.01f);
  }
}

// Every card's bar mask follows the list's mask, not only the first card's:
// when the list changes size, each one runs its enabling again (gathering
// the masks it is cut by), also one switched off meanwhile.
TEST_F(Deck, EveryCardsBarMaskFollowsTheListsMaskWhenTheListChangesSize) {
  for (const char* id : {"ranger", "sniper", "brawler", "knight"}) Own(id);
  SetDeck({"ranger"});
  OpenPage();
  ASSERT_NE(page->viewportMask, nullptr);
  for (BattleDeckSelectableHero* card : page->heroScrollItems()) card->heroDisplay->levelSlider->Init(10, 6, false);
  home.Step(2);
  std::vector<CustomRectMask*> masks;
  for (BattleDeckSelectableHero* card : page->heroScrollItems()) {
    for (CustomRectMask* m : card->Object().GetComponentsInChildren<CustomRectMask>()) masks.push_back(m);
  }
  ASSERT_GE(masks.size(), 4u);
  // The cards share one trigger on the list's mask; a trigger added for each card would make this
  // count grow with the list.
  EXPECT_EQ(page->viewportMask->Object().GetComponents<UIBehaviourEventTrigger>().size(), 1u);
  for (CustomRectMask* m : masks) {
    EXPECT_EQ(m->targetMask.Get(), page->viewportMask);
    // Switched off by hand, so that only the list's change of size can switch them on again.
    m->SetEnabled(false);
  }

  const ui::Rect before = page->viewportMask->Object().GetComponent<ui::RectTransform>()->WorldRect();
  home.scene.ui.ui.SetScreenSize(1280, 900);
  home.Step(2);
  // The list must really have changed its height, because without that change no mask would have a
  // reason to react.
  ASSERT_NE(before.height, page->viewportMask->Object().GetComponent<ui::RectTransform>()->WorldRect().height);
  // The index goes into the message, so a failure shows whether only the first card's mask
  // followed.
  for (size_t i = 0; i < masks.size(); ++i) EXPECT_TRUE(masks[i]->IsActiveAndEnabled()) << "card mask " << i;
}
