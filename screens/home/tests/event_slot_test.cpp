/*
 * Shows a special event entry in each of its looks, follows its countdown into the opening, and
 * checks what it demands before a battle and how an adapter swaps it with an ordinary slot. The
 * fixture sets the server clock to noon of a fixed day, so the dates written on the arena node
 * decide whether the event is ahead, open or over. Init reads node and profile and picks the look,
 * so both have to be edited before it. Expected times are worked out from the same clock, after
 * its last move.
 */
#include "screens/home/event_slot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "screens/home/battle_mode_info.h"
#include "screens/home/battle_slots.h"
#include "screens/home/tests/map_scene.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "ui/media/time_format.h"
#include "ui/widgets/color_changers.h"

namespace {

namespace ui = platform::ui;
using map_testing::MapScene;
using platform::engine::GameObject;
using trelk::gameconfig::GameConfig;
using trelk::gameconfig::WorldMapNode;

// 10 March 2026, noon, on the server clock.
const common::DateTime kNoon = common::DateTime::FromCivil(2026, 3, 10, 12);

// Writes a day of the month in the day/month/year text that the node's dates use: Day(9) gives
// "09/03/2026". Its ten characters and the terminator fit the buffer.
std::string Day(int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/03/2026", day);
  return text;
}

std::string SpriteOf(const ui::Image* image) {
  return image != nullptr && image->GetSprite() != nullptr ? image->GetSprite()->name : "";
}

// An event slot offering the arena's node for a limited time.
GameConfig EventConfig() {
  GameConfig c = map_testing::MapConfig();
  trelk::gameconfig::BattleSlotTemplate slot;
  slot.battleSlotId = "slot-event";
  // The node is listed only as a time-limited one; this is the slot the displayer is expected to
  // find by itself, as its Init is given no id.
  slot.timeLimitedWorldMapNodes = {"node-arena"};
  slot.sortOrder = 9;
  c.battleSlots.Add("slot-event", slot);
  return c;
}

class EventTest : public ::testing::Test {
 protected:
  EventTest() : s(EventConfig()) {
    GlobalContext& context = *s.scene.context;
    // The difference is assigned and not added, so the clock lands on noon only if the offset was
    // still zero up to this point.
    context.serverTime.serverTimeMsOffset =
        common::DateUtils::DateTimeToUnixMs(kNoon) - context.serverTime.GetCurrentTimeLongMs();
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"EventComingSoon_MapPanel", "Soon"},
             {"EventOpenFormat_MapPanel", "Opens in {0}"},
             {"EventCloseFormat_MapPanel", "Ends in {0}"},
             {"EventLockedByLeague_MapPanel", "Reach {0}"}}) {
      context.localisationRepository->AddMockTranslation(key, text);
    }
    home = &s.OpenHome();
    ui::testing::UiScene& u = s.scene.ui;
    ui::Button& face = u.AddButton("Event", s.scene.dialogs, "", {0, 0}, {500, 100});
    GameObject& row = face.Object();
    event = &row.AddComponent<SpecialEventDisplayer>();
    event->battleButton = &face;
    GameObject& infoObject = u.Add("Info", &row, {0, 0}, {500, 100}).Object();
    info = &infoObject.AddComponent<BattleModeInfo>();
    ui::Label& name = u.Add("Name", &infoObject, {0, 20}, {260, 36}).Object().AddComponent<ui::Label>();
    name.SetRaycastTarget(false);
    info->battleModeNameText = &name;
    event->battleModeInfo = info;
    time = &u.Add("Time", &row, {0, -20}, {260, 36}).Object().AddComponent<ui::Label>();
    // Area and text are the same object here, so hiding the area hides the countdown as well.
    event->activationTimeArea = &time->Object();
    event->activationTimeText = time;
    why = &u.Add("Why", &row, {0, -20}, {260, 36}).Object().AddComponent<ui::Label>();
    event->lockedExplanationLabel = why;
    cost = &u.Add("Cost", &row, {200, -20}, {30, 30}).Object();
    event->cost = cost;
    badge = &u.AddImage("Badge", &row, {200, 20}, {50, 50});
    // The badge starts with a picture of its own, which the changer's override can then cover or,
    // once cleared, uncover.
    badge->SetSprite(ui::MakeSprite("Slots_Event", {64, 64}, "ProgressScreens"));
    changer = &row.AddComponent<LockedGraphicChanger>();
    changer->overrideSpriteImages.emplace_back(badge);
    event->lockedGraphicChanger = changer;
    event->noEventSprite = ui::MakeSprite("Slots_NoEvent", {64, 64}, "ProgressScreens");
    for (ui::Graphic* g : std::initializer_list<ui::Graphic*>{&name, time, why, badge}) g->SetRaycastTarget(false);
    // Comes last, when all parts are wired, and before any Init.
    event->InitDependencies(context);
  }

  // Hands out the live node of the scene's config, so a change made through it counts from the
  // next Init on.
  WorldMapNode& Arena() { return *s.Config().worldNodes.Find("node-arena"); }
  bool Clickable() { return event->battleButton.Get()->IsInteractable(); }
  // Measures from the clock at the moment of the call, so call it only after the clock has been
  // moved for the last time.
  std::string Span(common::DateTime end) {
    const int64_t ms = common::DateUtils::DateTimeToUnixMs(end) - s.scene.context->serverTime.GetCurrentTimeLongMs();
    return TimeFormatHelper::FormatTimeSpanText(TimeSpan::FromMilliseconds(ms),
                                                *s.scene.context->localisationRepository, true, false);
  }

  MapScene s;
  map_testing::TestHome* home = nullptr;
  SpecialEventDisplayer* event = nullptr;
  BattleModeInfo* info = nullptr;
  ui::Label* time = nullptr;
  ui::Label* why = nullptr;
  GameObject* cost = nullptr;
  ui::Image* badge = nullptr;
  LockedGraphicChanger* changer = nullptr;
  std::vector<std::string> battles;
};

TEST_F(EventTest, EachLookSaysWhetherWhenAndWhyTheEventCanBePlayed) {
  struct Case {
    const char* name;
    std::string start;
    std::string end;
    const char* league;
    int32_t ticketCost;
    bool preparation;
    // Null where the text carries a running time; that case compares it with the countdown label
    // further down.
    const char* explanation;
    bool timeShown;
    bool locked;
    bool clickable;
    bool costShown;
  };
  // Seen from noon on the 10th, days 9 to 13 are open, 11 to 13 lie ahead and 1 to 5 are over.
  const Case cases[] = {
      {"playable", Day(9), Day(13), nullptr, 0, false, "", true, false, true, true},
      // The explanation counts down with the opening time.
      {"in preparation", Day(11), Day(13), nullptr, 0, true, nullptr, true, true, false, true},
      {"locked by league", Day(9), Day(13), "silver", 0, false, "Reach Silver", false, true, false, false},
      // Over: no node is offered at all.
      {"ended", Day(1), Day(5), nullptr, 0, false, "Soon", false, true, false, true},
      // Chosen though unaffordable, then shown as no event.
      {"unaffordable", Day(9), Day(13), nullptr, 5, false, "Soon", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldMapNode& arena = Arena();
    arena.startTime = c.start;
    arena.endTime = c.end;
    // A preparation time of 24 hours. The opening at midnight is 12 hours away and so falls inside
    // it, which is why the node is already offered before it starts.
    arena.prepareTimeMS = c.preparation ? 24 * 3'600'000 : 0;
    arena.requiredLeague = c.league ? std::optional<std::string>(c.league) : std::nullopt;
    arena.cost.clear();
    if (c.ticketCost > 0) {
      trelk::game::model::Currency tickets;
      tickets.currencyTemplateId = "Tickets";
      tickets.amount = c.ticketCost;
      arena.cost.push_back(tickets);
    }
    // Text and cost are put back before each look, so a message or a hidden cost left by the case
    // before can't decide the checks.
    why->SetText("");
    cost->SetActive(true);
    event->Init([this](const std::string& id) { battles.push_back(id); });
    s.Step();
    EXPECT_EQ(event->eventSlotId, "slot-event");
    if (c.explanation != nullptr) {
      EXPECT_EQ(why->Text(), c.explanation);
    }
    EXPECT_EQ(time->Object().ActiveSelf(), c.timeShown);
    EXPECT_EQ(changer->Locked(), c.locked);
    EXPECT_EQ(Clickable(), c.clickable);
    EXPECT_EQ(cost->ActiveSelf(), c.costShown);
    if (std::string(c.name) == "playable") {
      EXPECT_EQ(time->Text(), "Ends in " + Span(arena.GetEndTime(s.scene.context->serverTime)));
      EXPECT_EQ(info->battleModeNameText.Get()->Text(), "Arena");
    } else if (std::string(c.name) == "in preparation") {
      EXPECT_EQ(time->Text(), "Opens in " + Span(arena.GetStartTime(s.scene.context->serverTime)));
      // In preparation the explanation repeats the opening time word for word, so the two labels
      // have to be updated together.
      EXPECT_EQ(why->Text(), time->Text());
      EXPECT_EQ(changer->overrideSprite, event->noEventSprite);
    } else if (std::string(c.name) == "locked by league") {
      // The shield, uncovered by the no-event picture an earlier look left.
      EXPECT_EQ(changer->overrideSprite, nullptr);
      EXPECT_EQ(SpriteOf(badge), "league_silver");
    } else {
      EXPECT_EQ(changer->overrideSprite, event->noEventSprite);
    }
  }
}

TEST_F(EventTest, WithoutAnEventSlotItShowsNoEvent) {
  // Leaves Init nothing to offer, which gives the same look as an event that has ended: the
  // explanation, no time and the locked graphics.
  s.Config().battleSlots.Remove("slot-event");
  event->Init({});
  EXPECT_EQ(why->Text(), "Soon");
  EXPECT_FALSE(time->Object().ActiveSelf());
  EXPECT_TRUE(changer->Locked());
}

TEST_F(EventTest, AnOpeningCountdownEndsInThePlayableLook) {
  WorldMapNode& arena = Arena();
  arena.startTime = Day(11);
  arena.endTime = Day(13);
  arena.prepareTimeMS = 24 * 3'600'000;
  event->Init([this](const std::string& id) { battles.push_back(id); });
  ASSERT_FALSE(Clickable());
  // Midnight passes.
  s.scene.context->serverTime.serverTimeMsOffset += 12 * 3'600'000;
  // Only the clock has jumped, from noon to midnight. The entry notices while its countdown runs,
  // and 61 seconds of frames are enough even for one that wakes once a minute.
  s.Seconds(61);
  EXPECT_TRUE(Clickable());
  EXPECT_FALSE(changer->Locked());
  EXPECT_EQ(time->Text(), "Ends in " + Span(arena.GetEndTime(s.scene.context->serverTime)));
  // The same Init now serves the open event: its callback gets the event slot's id without having
  // been set again.
  s.Driver().Click(event->Object());
  EXPECT_EQ(battles, std::vector<std::string>{"slot-event"});
}

TEST_F(EventTest, ABattleWantsTheDeckFirstThenTheTicketsThenTheLeague) {
  struct Case {
    const char* name;
    bool emptyDeck;
    bool unaffordable;
    bool silverNode;
    const char* message;
  };
  // The first case fails every check and each later one drops the check that spoke before, so the
  // messages reveal the order: deck, cost, league.
  const Case cases[] = {
      {"all wrong", true, true, true, "Fill your deck first."},
      // The event costs Keys; the popup names Tickets all the same.
      {"unaffordable in another league", false, true, true, "Not enough Tickets."},
      {"locked by league", false, false, true, "Reach Bronze"},
      {"fine", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldMapNode& arena = Arena();
    arena.startTime = Day(9);
    arena.endTime = Day(13);
    arena.requiredLeague = c.silverNode ? std::optional<std::string>("silver") : std::nullopt;
    arena.cost.clear();
    if (c.unaffordable) {
      trelk::game::model::Currency keys;
      keys.currencyTemplateId = "Keys";
      keys.amount = 3;
      arena.cost.push_back(keys);
    }
    // One hero is enough for the deck to count as filled.
    s.Player().profile->decks.Find(0)->heroes = c.emptyDeck ? std::vector<std::string>{}
                                                            : std::vector<std::string>{"knight"};
    event->Init({});
    // The expected message also gives the expected result: the call returns true exactly where no
    // message is listed, and otherwise raises the popup itself.
    EXPECT_EQ(event->VerifyAbleToBeginBattle(), std::string(c.message).empty());
    EXPECT_EQ(s.PopupMessage(), c.message);
    // Forgets earlier navigation, so the pages compared below come from pressing this popup's
    // button.
    home->pages.clear();
    if (*c.message) {
      EXPECT_TRUE(s.PressPopupOk());
      // Only the deck's popup leads anywhere.
      EXPECT_EQ(home->pages, c.emptyDeck ? std::vector<PanelType>{PanelType::Deck} : std::vector<PanelType>{});
    }
  }
}

TEST_F(EventTest, AnEventWhoseEndHasPassedShowsNoCountdownRatherThanLooping) {
  // Without dates the node closes at today's midnight, already behind.
  Arena().startTime.reset();
  Arena().endTime.reset();
  event->Init({});
  EXPECT_TRUE(Clickable());
  EXPECT_EQ(time->Text(), "");
  // No timer may be started for an end that has passed: it would run out at once, look again, find
  // the same end and start over.
  EXPECT_FALSE(event->timerTask);
  // A few more frames show that nothing starts the countdown later on either.
  s.Step(5);
}

TEST_F(EventTest, AnAdapterShowsExactlyOneOfItsParts) {
  ui::testing::UiScene& u = s.scene.ui;
  GameObject& entry = u.Add("Entry", s.scene.dialogs, {0, 200}, {500, 100}).Object();
  BattleSlotAdapter& adapter = entry.AddComponent<BattleSlotAdapter>();
  GameObject& slotObject = u.Add("Slot", &entry, {0, 0}, {500, 100}).Object();
  adapter.battleSlotSelector = &slotObject.AddComponent<BattleSlotSelector>();
  // Moves the fixture's fully wired entry under the adapter, so that both parts are children of
  // one row and can be switched against each other.
  event->Object().SetParent(&entry);
  adapter.specialEventDisplayer = event;
  adapter.InitDependencies(*s.scene.context);
  // The form that takes an id selects the ordinary slot, and the form without one selects the
  // event. Each call has to switch the other part off, and battleSlotId then answers from the part
  // that is shown.
  adapter.Init("slot-arena", {});
  EXPECT_FALSE(adapter.isSpecialEvent);
  EXPECT_TRUE(slotObject.ActiveSelf());
  EXPECT_FALSE(event->Object().ActiveSelf());
  EXPECT_EQ(adapter.battleSlotId(), "slot-arena");
  adapter.Init({});
  EXPECT_TRUE(adapter.isSpecialEvent);
  EXPECT_FALSE(slotObject.ActiveSelf());
  EXPECT_TRUE(event->Object().ActiveSelf());
  EXPECT_EQ(adapter.battleSlotId(), "slot-event");
}

}  // namespace
