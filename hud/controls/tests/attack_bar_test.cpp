/*
 * Drives the attack bar with taps and drags and checks what reaches the battle. The fixture owns a
 * whole HUD scene, builds the bar under its root, and hooks the model's callback for received
 * events, so that what the bar sends lands in a list with its kind, tick, sequence id and aim.
 * Tests write straight into the chain and hero records, run frames, and then read the widgets or
 * that list. Frames do not advance the battle's tick, so a cooldown set relative to the current
 * tick stays put until a test ticks the battle. Build must run before a helper that reaches the
 * bar, as it sets the pointer they use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/long_position.h"
#include "gameconfig/battle_settings.h"
#include "gameconfig/game_config.h"
#include "gameconfig/map_templates.h"
#include "gameconfig/root_config.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/spell_aim.h"
#include "spells/projectile_spells.h"
#include "hud/controls/spell_buttons.h"
#include "hud/controls/testing/hud_scene.h"
#include "model/battle_state.h"
#include "model/hero.h"
#include "model/trelk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "presentation/views/battle_view.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/spell_views.h"
#include "presentation/world/view_service.h"
#include "resources/templates/hud_templates.h"
#include "simulation/battle_events.h"
#include "simulation/battle_services.h"
#include "simulation/view_events.h"
#include "spells/area_spells.h"
#include "ui/animation/transform_animation.h"
#include "ui/widgets/element_effects.h"

namespace {

namespace ev = trelk::model::events;
using platform::ui::Vector2;

// What the battle model was handed as the local player's events.
struct SentEvent {
  // One of attack, spell, powerup, dash or other, as Record sorts them.
  std::string kind;
  int32_t tick = 0;
  int32_t seq = 0;
  // Empty when the event carries no position, as after a tap.
  std::optional<common::LongPosition> aim;
};

class AttackBarTest : public ::testing::Test {
 protected:
  AttackBarTest() : scene(hud_testing::kKillPlayerLevel) {
    // Set before the bar exists, so nothing the bar sends is missed. The first argument is
    // ignored.
    scene.Model().OnReceivedBattleEvent = [this](int32_t, const ev::BattleEvent& e) { Record(e); };
  }

  // The deck is cut on a copy of the player's settings, so the battle keeps its full deck while
  // the bar sees, for example, two heroes. The closing frame gives the new widgets a first update.
  void Build(std::optional<size_t> deckSize = std::nullopt) {
    bar = &trelk::templates::hud::BuildAttackBar(*scene.hudRoot);
    bar->InitDependencies(scene.Context(), scene.services);
    trelk::model::BattlePlayerInitTO player = LocalPlayer();
    if (deckSize) player.initDeckHeros.resize(*deckSize);
    bar->Init(player);
    scene.Frames(1);
  }

  const trelk::model::BattlePlayerInitTO& LocalPlayer() const {
    for (const auto& p : scene.Model().battle.initSettings->players) {
      if (p.mappedPlayerId == scene.Model().localMappedPlayerId) return p;
    }
    // The function returns a reference, so there is no way to report a missing player but to
    // throw, which fails the test at once.
    throw std::runtime_error("no local player");
  }

  // Looks the chain up anew on each call, since a rollback or rejoin replaces its record. The
  // result is dereferenced without a check, so a test that takes the chain away must hold a
  // reference to it beforehand.
  trelk::model::TrelkTO& Chain() const {
    return *scene.Model().GetTrelkForPlayer(scene.Model().localMappedPlayerId);
  }
  // Must not be called while the chain's hero is null.
  trelk::model::HeroTO& Leader() const { return *Chain().hero; }
  int32_t Tick() const { return scene.Model().GetCurrentTickNum(); }
  int32_t TicksPerBatch() const {
    return scene.Model().battleConfigHandler->Root()->battleConfig->battleTicksPerBatch;
  }
  // Needs a leader that has a spell id at that moment.
  const trelk::gameconfig::spells::SpellTemplate& LeaderSpell() const {
    return *scene.Model().battleConfigHandler->config->GetSpellTemplate(*Leader().spellTemplateId);
  }

  InventorySpellButton& Spell(size_t i) const { return *bar->spellButtons.at(i).Get(); }
  SpellButtonStateType StateOf(size_t i) const { return Spell(i).CurrentStateType(); }
  SpellAimControls& AimOf(platform::engine::GameObject& o) const { return *o.GetComponent<SpellAimControls>(); }
  Vector2 CentreOf(const platform::engine::GameObject& o) { return scene.Driver().CenterOf(o); }
  platform::ui::EventSystem& Events() { return scene.Driver().System().Events(); }

  // Frames until the arriving hero's second is over.
  void WaitOutArrival() { scene.Frames(66); }
  // A button that shows its spell ready to fire.
  void MakeSpellReady() {
    // Ready means that the available tick is not after the current one. As frames do not tick,
    // this still holds when the wait is over.
    Leader().nextSpellAvailableTick = Tick();
    WaitOutArrival();
    // A fatal failure here leaves just this helper and not the test that called it, so the
    // caller's next lines still run.
    ASSERT_EQ(StateOf(0), SpellButtonStateType::ReadyToFire);
  }

  // Goes through the battle's view to the leader's 3D view. The result is null when that hero has
  // no view, so callers assert on it.
  SpellCastAreaView* LeaderCastArea(bool autoAttack) {
    BattleView* view = BattleViewOf(scene.Context());
    Hero3DView* hero = ViewServiceOf(scene.Context())->GetHero3DViewById(*view, Chain().trelkId, Leader().heroId);
    return hero ? hero->GetSpellCastAreaView(autoAttack) : nullptr;
  }

  // Press, move out along `path` a frame at a time, release at its end.
  void DragThrough(Vector2 from, const std::vector<Vector2>& path) {
    // Needs a path that is not empty, since the release uses its last point. A frame follows the
    // press and each move, so the controls see them one after another and not as one jump. None
    // follows the release.
    Events().PointerDown(0, from);
    scene.Frames(1);
    for (Vector2 p : path) {
      Events().PointerMove(0, p);
      scene.Frames(1);
    }
    Events().PointerUp(0, path.back());
  }

  // Copies in the order of sending, which the check on consecutive sequence ids relies on.
  std::vector<SentEvent> SentOf(const std::string& kind) const {
    std::vector<SentEvent> out;
    for (const SentEvent& e : sent) {
      if (e.kind == kind) out.push_back(e);
    }
    return out;
  }

  hud_testing::HudScene scene;
  AttackButtonsUI* bar = nullptr;
  std::vector<SentEvent> sent;

 private:
  void Record(const ev::BattleEvent& e) {
    SentEvent s;
    s.tick = e.tickNum;
    // Minus one marks an event without a key and stands apart from the default of 0.
    s.seq = e.eventKey ? e.eventKey->seqId : -1;
    if (auto* a = dynamic_cast<const ev::ApplyAttackEvent*>(&e)) {
      s.kind = "attack";
      // Copied by value, because the event is just borrowed for the length of the callback.
      if (a->aimPosition) s.aim = *a->aimPosition;
    } else if (auto* sp = dynamic_cast<const ev::ApplySpellEvent*>(&e)) {
      s.kind = "spell";
      if (sp->aimPosition) s.aim = *sp->aimPosition;
    } else if (dynamic_cast<const ev::ApplyPowerUpEvent*>(&e)) {
      s.kind = "powerup";
    } else if (dynamic_cast<const ev::ApplyTrelkSpellEvent*>(&e)) {
      s.kind = "dash";
    } else {
      s.kind = "other";
    }
    sent.push_back(s);
  }
};

// The button follows the chain through its four looks: the arriving hero,
// the cooling spell, the spell ready, and hidden without a chain.
TEST_F(AttackBarTest, SpellButtonStatesFollowTheChain) {
  Build();
  ASSERT_EQ(bar->spellButtons.size(), 3u);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::WaitingForHero);
  platform::engine::GameObject& button = Spell(0).Object();
  auto& group = *button.GetComponent<platform::ui::CanvasGroup>();
  EXPECT_EQ(group.Alpha(), 1);

  // The hero's face stays for a second, then the spell is still cooling.
  scene.Frames(30);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::WaitingForHero);
  WaitOutArrival();
  // Guards the premise: were the spell already cooled down, the button would go from the face
  // straight to ReadyToFire.
  ASSERT_GT(Leader().nextSpellAvailableTick, Tick());
  EXPECT_EQ(StateOf(0), SpellButtonStateType::WaitingForSpell);
  EXPECT_FALSE(button.GetComponent<platform::ui::Button>()->IsInteractable());

  // Cooled down: ready, and touchable.
  Leader().nextSpellAvailableTick = Tick();
  scene.Frames(1);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::ReadyToFire);
  EXPECT_TRUE(button.GetComponent<platform::ui::Button>()->IsInteractable());

  // Cooling again.
  Leader().nextSpellAvailableTick = Tick() + 50;
  scene.Frames(1);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::WaitingForSpell);

  // A hero without a spell counts as no hero: back to waiting for one.
  const std::optional<std::string> spell = Leader().spellTemplateId;
  Leader().spellTemplateId.reset();
  scene.Frames(1);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::WaitingForHero);
  Leader().spellTemplateId = spell;
  Leader().nextSpellAvailableTick = Tick();
  // The spell is ready at once, but the returning hero counts as a new arrival, so its second has
  // to pass first.
  WaitOutArrival();
  EXPECT_EQ(StateOf(0), SpellButtonStateType::ReadyToFire);

  // No chain: invisible and not touchable; the chain back: the hero arrives.
  trelk::model::TrelkTO& chain = Chain();
  const int32_t owner = chain.mappedPlayerId;
  // With a foreign owner id the lookup by player finds no chain, though the record lives on. The
  // reference taken above is needed to undo this, as Chain() would now dereference null.
  chain.mappedPlayerId = owner + 1000;
  scene.Frames(2);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::Disabled);
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(group.BlocksRaycasts());
  chain.mappedPlayerId = owner;
  scene.Frames(1);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::WaitingForHero);
  EXPECT_EQ(group.Alpha(), 1);

  // A dead chain hides it too.
  Chain().hero = nullptr;
  scene.Frames(2);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::Disabled);
  EXPECT_EQ(group.Alpha(), 0);
}

// The cases follow from a cooldown of 100 ticks: with 25 left, 75 have passed, which gives 0.75;
// with 1 left it is 0.99. From 0 left downwards the result stays at 1, so a tick long past does
// not overfill the slider.
TEST_F(AttackBarTest, CooldownProgressIsThePartOfTheCooldownPassed) {
  trelk::gameconfig::spells::LightningSpellTemplate spell;
  spell.cooldownTicks = 100;
  // Equal to the plain cooldown, so that the boost near the end leaves the expected values alone.
  spell.boostedCooldownTicks = 100;
  trelk::model::HeroTO hero;
  struct Case {
    int32_t remaining;
    float progress;
  };
  for (const Case c : {Case{25, 0.75f}, Case{100, 0.0f}, Case{1, 0.99f}, Case{0, 1.0f}, Case{-40, 1.0f}}) {
    hero.nextSpellAvailableTick = Tick() + c.remaining;
    EXPECT_FLOAT_EQ(SpellCooldownProgress(scene.Model(), &hero, &spell), c.progress) << c.remaining;
  }
  EXPECT_EQ(SpellCooldownProgress(scene.Model(), nullptr, &spell), 0);
  EXPECT_EQ(SpellCooldownProgress(scene.Model(), &hero, nullptr), 0);

  // And on the button: a quarter of the real spell's cooldown left.
  Build();
  WaitOutArrival();
  // The integer division may drop a remainder, which the tolerance below allows for: of 90 ticks
  // it takes 22, so 68 of 90 have passed, 0.756 instead of 0.75.
  Leader().nextSpellAvailableTick = Tick() + LeaderSpell().cooldownTicks / 4;
  scene.Frames(1);
  ASSERT_EQ(StateOf(0), SpellButtonStateType::WaitingForSpell);
  EXPECT_NEAR(Spell(0).waitingForSpellState.spellProgressSlider.Get()->Value(), 0.75f, 0.01f);
}

// A drag opens the circle at the press point, steers the hero's cast area,
// and the release fires the spell at the area's aimed point in map units.
TEST_F(AttackBarTest, DragFromSpellButtonFiresAtTheAimedPoint) {
  Build();
  MakeSpellReady();
  platform::engine::GameObject& button = Spell(0).Object();
  SpellAimControls& aim = AimOf(button);
  const Vector2 press = CentreOf(button);

  Events().PointerDown(0, press);
  scene.Frames(1);
  // Left and up, as y grows upward; the checks against the hero's position below expect a smaller
  // x and a larger y.
  for (float dx : {20.0f, 40.0f, 60.0f}) {
    Events().PointerMove(0, {press.x - dx, press.y + dx});
    scene.Frames(1);
  }
  ASSERT_TRUE(aim.aiming());
  platform::ui::RectTransform& circle = *aim.aimAreaIndicator.Get();
  EXPECT_TRUE(circle.Object().ActiveInHierarchy());
  EXPECT_NEAR(circle.WorldRect().Center().x, press.x, 0.5f);
  // The range is the circle's width, so the marker's reach from the centre is half of it.
  EXPECT_NEAR(circle.WorldRect().width, aim.AimRange(), 0.5f);
  SpellCastAreaView* area = LeaderCastArea(false);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isVisible());
  // Released where the last move ended, so the aimed point does not change between the last frame
  // and the event.
  Events().PointerUp(0, {press.x - 60, press.y + 60});

  // Read with no frame after the release, while the area still holds the point that was sent.
  const platform::world::Vec3 target = area->GetTargetWorldPosition();
  // Floor matters below zero, where a bare cast rounds towards zero: a target of -0.0015 has to
  // become -2, while the cast alone would give -1.
  const common::LongPosition expected(static_cast<int64_t>(std::floor(target.x * 1000.0f)),
                                      static_cast<int64_t>(std::floor(target.y * 1000.0f)));
  const auto spells = SentOf("spell");
  ASSERT_EQ(spells.size(), 1u);
  ASSERT_TRUE(spells[0].aim.has_value());
  EXPECT_EQ(*spells[0].aim, expected);
  // Aimed up and left of the hero, not at its feet.
  const platform::world::Vec3 hero = platform::world::Transform::Of(area->Object()).Position();
  EXPECT_LT(target.x, hero.x - 0.25f);
  EXPECT_GT(target.y, hero.y + 0.25f);
  // The cast delay is longer than a batch, so it leads the event.
  ASSERT_GT(LeaderSpell().castDelayTicks, TicksPerBatch());
  EXPECT_EQ(spells[0].tick, Tick() + LeaderSpell().castDelayTicks);
  EXPECT_FALSE(aim.aiming());
  EXPECT_FALSE(circle.Object().ActiveSelf());
}

// While the finger is still down the aim shows where it goes: the marker
// leaves the circle's centre towards the finger, and the area on the hero
// points that way (its reach is far smaller than the area, so moving alone
// would hardly show), through the views' resynchronisations of a battle.
TEST_F(AttackBarTest, TheAimShowsItsDirectionWhileTheDragGoesOn) {
  Build();
  MakeSpellReady();
  ASSERT_GT(LeaderSpell().manualAimExtraRange, 0) << "a spell aimed within a reach";
  platform::engine::GameObject& button = Spell(0).Object();
  SpellAimControls& aim = AimOf(button);
  const Vector2 press = CentreOf(button);
  SpellCastAreaView* area = LeaderCastArea(false);
  ASSERT_NE(area, nullptr);

  Events().PointerDown(0, press);
  scene.Frames(1);
  // Slowly up and to the left, a few pixels a frame, and held there.
  for (int step = 1; step <= 60; ++step) {
    // Grows by 3 pixels a step to 60 at step 20 and then holds: step 10 stands at 30, step 45
    // still at 60.
    const float d = std::min(60.0f, 3.0f * static_cast<float>(step));
    Events().PointerMove(0, {press.x - d, press.y + d});
    // Happens eight times, at steps 7, 14 and so on to 56, so resynchronisations fall into the
    // moving part as well as the held one.
    if (step % 7 == 0) scene.Model().actionEvents.Enqueue<trelk::simulation::ResyncViewEvent>();
    scene.Frames(1);
    // Leaves the checks to steps 20, 30, 40, 50 and 60, when the finger has reached its full
    // distance.
    if (step < 20 || step % 10 != 0) continue;
    SCOPED_TRACE("after " + std::to_string(step) + " moves");
    ASSERT_TRUE(aim.aiming());
    const Vector2 marker = aim.aimTargetIndicator.Get()->WorldRect().Center();
    const Vector2 centre = aim.aimAreaIndicator.Get()->WorldRect().Center();
    EXPECT_LT(marker.x, centre.x - 10) << "the marker goes with the finger";
    EXPECT_GT(marker.y, centre.y + 10);
    ASSERT_TRUE(area->isVisible());
    ASSERT_NE(area->AreaTransform(), nullptr);
    platform::engine::GameObject* pointer = area->AreaTransform()->Object().FindChild("Pointer");
    ASSERT_NE(pointer, nullptr) << "the area has a look that shows a way";
    ASSERT_TRUE(pointer->ActiveInHierarchy());
    const platform::world::Vec3 from = area->AreaTransform()->Position();
    const platform::world::Vec3 to = platform::world::Transform::Of(*pointer).Position();
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // Also keeps the division below away from a length of zero.
    ASSERT_GT(length, 0.5f) << "the arrow reaches out over the area";
    // This is the cosine between the arrow and the diagonal up and left: the dot product with (-1,
    // 1) over both lengths. Above 0.95 means within about 18 degrees.
    EXPECT_GT((from.x - to.x + to.y - from.y) / (length * std::sqrt(2.0f)), 0.95f)
        << "the area points up and left, as the finger went";
  }
  Events().PointerUp(0, {press.x - 60, press.y + 60});
  EXPECT_EQ(SentOf("spell").size(), 1u);
}

// Back inside a tenth of the range around the press point, the release
// cancels: nothing is sent and the circle's colours come back.
TEST_F(AttackBarTest, ReleaseInsideTheDeadAreaCancels) {
  Build();
  MakeSpellReady();
  platform::engine::GameObject& button = Spell(0).Object();
  SpellAimControls& aim = AimOf(button);
  const Vector2 press = CentreOf(button);
  // Makes sure that the 12 pixels used below lie inside the dead area; at a tenth of the range,
  // the range has to be above 120.
  ASSERT_LT(12.0f, aim.AimRange() * SpellAimControls::DeadArea);
  auto* changer = aim.colorChangingGraphics.at(0).Get();
  // Taken before the press, as the drag back into the dead area changes the colour.
  const platform::ui::Color original = changer->GetCurrentColor();

  Events().PointerDown(0, press);
  scene.Frames(1);
  // Goes well out of the dead area first, so that the return cancels an aim that has begun and is
  // not just a press that hardly moved.
  Events().PointerMove(0, {press.x - 80, press.y});
  scene.Frames(1);
  EXPECT_FALSE(aim.overCancelButton);
  Events().PointerMove(0, {press.x - 12, press.y});
  scene.Frames(1);
  EXPECT_TRUE(aim.overCancelButton);
  EXPECT_EQ(changer->GetCurrentColor().a, 0);
  Events().PointerUp(0, {press.x - 12, press.y});

  EXPECT_TRUE(SentOf("spell").empty());
  EXPECT_FALSE(aim.aiming());
  EXPECT_FALSE(aim.overCancelButton);
  EXPECT_EQ(changer->GetCurrentColor().a, original.a);
  EXPECT_EQ(StateOf(0), SpellButtonStateType::ReadyToFire);
}

// The first tap sends its event for a later tick, and no tick passes before the second, so by its
// cooldown the spell still looks ready. The button itself has to know that a cast is on its way.
TEST_F(AttackBarTest, TwoTapsWithinTheCastDelaySendOneSpell) {
  Build();
  MakeSpellReady();
  scene.Driver().Click(Spell(0).Object());
  scene.Frames(1);
  scene.Driver().Click(Spell(0).Object());
  const auto spells = SentOf("spell");
  ASSERT_EQ(spells.size(), 1u);
  EXPECT_FALSE(spells[0].aim.has_value());
  // The lead is the longer of batch and cast delay: with a batch of 4 and a delay of 10, the event
  // is set 10 ticks ahead.
  EXPECT_EQ(spells[0].tick, Tick() + std::max(TicksPerBatch(), LeaderSpell().castDelayTicks));
}

// Unlike spell taps, attack taps are not held back by one that is pending: two in the same tick
// give two events for the same later tick, told apart by their sequence ids.
TEST_F(AttackBarTest, AttackTapsCarryTheBatchLeadAndConsecutiveSequenceIds) {
  Build();
  platform::engine::GameObject& attack = bar->attackButton.Get()->Object();
  ASSERT_TRUE(Chain().IsAllowedToFireBullet(Tick()));
  ASSERT_GT(Leader().numAvailableBullets, 0);
  scene.Driver().Click(attack);
  scene.Driver().Click(attack);
  const auto attacks = SentOf("attack");
  ASSERT_EQ(attacks.size(), 2u);
  for (const SentEvent& a : attacks) {
    EXPECT_EQ(a.tick, Tick() + TicksPerBatch());
    EXPECT_FALSE(a.aim.has_value());
  }
  EXPECT_EQ(attacks[1].seq, attacks[0].seq + 1);

  // Not allowed to fire at this tick: dropped; out of bullets: nothing sent.
  Chain().nextAttackAvailableTick = Tick() + 5;
  scene.Driver().Click(attack);
  // Cleared, so that the next tap can be refused for the missing bullets alone.
  Chain().nextAttackAvailableTick = 0;
  Leader().numAvailableBullets = 0;
  scene.Driver().Click(attack);
  // Still the two from before; neither refused tap left an event.
  EXPECT_EQ(SentOf("attack").size(), 2u);

  // Auto-aim off keeps the tap of an attack that cannot be aimed, which
  // would else leave no way to attack.
  Leader().numAvailableBullets = 3;
  SpellAimControls& aim = *bar->attackButton.Get()->spellAimControls.Get();
  const auto* equipped = aim.equippedSpellTemplate;
  ASSERT_NE(equipped, nullptr);
  ASSERT_FALSE(equipped->canAim);
  bar->ToggleAttackButtonAutoAim(false);
  scene.Driver().Click(attack);
  EXPECT_EQ(SentOf("attack").size(), 3u);
  bar->ToggleAttackButtonAutoAim(true);

  // Of one that can, it takes the tap away; on again gives one attack per tap.
  trelk::gameconfig::spells::AccurateProjectilesSpellTemplate aimable;
  aimable.canAim = true;
  // Swaps the template on the controls and leaves the hero's own spell alone. From here on the
  // controls point to a local of this test.
  aim.equippedSpellTemplate = &aimable;
  bar->ToggleAttackButtonAutoAim(false);
  scene.Driver().Click(attack);
  EXPECT_EQ(SentOf("attack").size(), 3u);
  bar->ToggleAttackButtonAutoAim(true);
  // Switching on again must add nothing: a click handler attached twice would turn the next tap
  // into two attacks, and the count would be 5 instead of 4.
  bar->ToggleAttackButtonAutoAim(true);
  scene.Driver().Click(attack);
  EXPECT_EQ(SentOf("attack").size(), 4u);
  // Put back because the controls outlive the local template: the fixture is torn down after the
  // test body has returned.
  aim.equippedSpellTemplate = equipped;
}

TEST_F(AttackBarTest, PowerUpIsUsableExactlyWithTheCostInCoinsAndRoomUnderTheCap) {
  Build();
  PowerUpButton& button = *bar->powerUpButtons.at(0).Get();
  ASSERT_NE(button.powerUpTemplate, nullptr);
  const int32_t cost = button.powerUpTemplate->cost;
  const auto* max = scene.Model().battleConfigHandler->Root()->maxPowerUpConfig.get();
  struct Case {
    int32_t coins;
    bool capped;
    bool usable;
  };
  // The first case meets both conditions; the other two break one each, a coin short and then rich
  // but capped.
  for (const Case c : {Case{cost, false, true}, Case{cost - 1, false, false}, Case{cost + 5, true, false}}) {
    Chain().battleCoins = c.coins;
    if (c.capped) {
      Chain().powerUpStatus = trelk::gameconfig::PowerUpInfo(max->maxAttackIncreasePercentage,
                                                             max->maxHealthIncreasePercentage);
    } else {
      Chain().powerUpStatus = nullptr;
    }
    scene.Frames(1);
    EXPECT_EQ(button.button.Get()->IsInteractable(), c.usable) << c.coins;
    EXPECT_FLOAT_EQ(button.canvasGroup.Get()->Alpha(), c.usable ? 1.0f : 0.5f) << c.coins;
    // The bar stops at the cost, so 5 coins above it still read as just full.
    EXPECT_FLOAT_EQ(button.coinBar.Get()->slider.Get()->Value(), static_cast<float>(std::min(c.coins, cost)));
  }

  // The loop ends capped and with surplus coins, so both are put back before the tap.
  Chain().powerUpStatus = nullptr;
  Chain().battleCoins = cost;
  scene.Frames(1);
  // A chain without a power-up status reads as a bonus of zero.
  EXPECT_EQ(button.currentPercentageText.Get()->Text(), "+0%");
  scene.Driver().Click(button.Object());
  const auto sent_ = SentOf("powerup");
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].tick, Tick() + TicksPerBatch());
}

TEST_F(AttackBarTest, PowerUpCardReadsItsBonusOverItsCapInsideTheCardEitherWayRound) {
  Build();
  PowerUpButton& button = *bar->powerUpButtons.at(0).Get();
  const auto* max = scene.Model().battleConfigHandler->Root()->maxPowerUpConfig.get();
  ASSERT_NE(max, nullptr);
  for (const bool flipped : {false, true}) {
    // Flipped in the second round, so the same bar is measured in both directions.
    if (flipped) bar->flipper->Flip();
    scene.Frames(1);
    const platform::ui::Label& current = *button.currentPercentageText.Get();
    const platform::ui::Label& total = *button.totalPercentageText.Get();
    EXPECT_EQ(current.Text(), "+0%") << flipped;
    // The larger of the two caps is shown: with 40 for attack and 60 for health the text would be
    // /60%.
    EXPECT_EQ(total.Text(), "/" + std::to_string(std::max(max->maxAttackIncreasePercentage,
                                                          max->maxHealthIncreasePercentage)) + "%")
        << flipped;
    const platform::ui::Rect card = platform::ui::RectTransform::Of(&button.Object())->WorldRect();
    for (const platform::ui::Label* label : {&current, &total}) {
      const platform::ui::Rect r = label->Rect().WorldRect();
      // The half unit is slack for rounding in the layout.
      EXPECT_GE(r.XMin(), card.XMin() - 0.5f) << flipped;
      EXPECT_LE(r.XMax(), card.XMax() + 0.5f) << flipped;
      EXPECT_GE(r.YMin(), card.YMin() - 0.5f) << flipped;
      EXPECT_LE(r.YMax(), card.YMax() + 0.5f) << flipped;
      // Centred on the card, so a mirrored card reads the same.
      EXPECT_NEAR(r.XMin() + r.width / 2, card.XMin() + card.width / 2, 0.5f) << flipped;
    }
    // The bonus stands above the cap without overlapping it, as y grows upward.
    EXPECT_GE(current.Rect().WorldRect().YMin(), total.Rect().WorldRect().YMax()) << flipped;
  }
}

// The animation marks the change to ready and not the ready state itself, so passing the same
// value again must leave it still.
TEST_F(AttackBarTest, DashReadyPlaysItsAnimationOnlyWhenBecomingReady) {
  Build();
  DashButton& dash = *bar->dashButton.Get();
  SimpleTransformAnimation& animation = *dash.animator.Get();
  EXPECT_FALSE(dash.button.Get()->IsInteractable());
  bar->UpdateDashReadyState(true);
  scene.Frames(1);
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_TRUE(dash.button.Get()->IsInteractable());
  // Long enough for the animation to end. The assertion after it confirms that; otherwise the
  // check on the repeated call could see the first run.
  scene.Frames(40);
  ASSERT_FALSE(animation.IsPlaying());
  bar->UpdateDashReadyState(true);
  scene.Frames(1);
  EXPECT_FALSE(animation.IsPlaying());

  // Hidden while the chain is dead, and ready again once it is back.
  auto hero = Chain().hero;
  Chain().hero = nullptr;
  scene.Frames(1);
  EXPECT_FALSE(dash.button.Get()->IsInteractable());
  EXPECT_FALSE(dash.buttonImage.Get()->Enabled());
  // The chain's return makes the button usable again without another call to UpdateDashReadyState,
  // and it does not count as becoming ready, so no animation plays.
  Chain().hero = hero;
  scene.Frames(1);
  EXPECT_TRUE(dash.button.Get()->IsInteractable());
  EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AttackBarTest, DashWhileHaltedSendsNothingAndMovingLeadsByTheLongerDelay) {
  Build();
  bar->UpdateDashReadyState(true);
  scene.Frames(1);
  DashButton& dash = *bar->dashButton.Get();
  // The local chain waits for input at the start, so it is halted without further setup.
  ASSERT_TRUE(Chain().isStopped);
  scene.Driver().Click(dash.Object());
  EXPECT_TRUE(SentOf("dash").empty());
  // Written by hand, so the same tap is tried again with nothing but the halt removed.
  Chain().isStopped = false;
  scene.Driver().Click(dash.Object());
  const auto dashes = SentOf("dash");
  ASSERT_EQ(dashes.size(), 1u);
  EXPECT_EQ(dashes[0].tick, Tick() + std::max(TicksPerBatch(), dash.defaultTrelkSpell->castDelayTicks));
}

// The full deck gives three spell buttons. For a shorter one the surplus button has to be gone
// from the scene together with its aim area, which is why the test looks both up by name.
TEST_F(AttackBarTest, ADeckOfTwoKeepsTwoSpellButtons) {
  Build(2);
  EXPECT_EQ(bar->spellButtons.size(), 2u);
  scene.Frames(1);
  EXPECT_EQ(scene.Driver().Find("Canvas/Dialogs/Hud/AttackBar/Buttons/SpellButton2"), nullptr);
  EXPECT_NE(scene.Driver().Find("Canvas/Dialogs/Hud/AttackBar/Buttons/SpellButton1"), nullptr);
  platform::engine::GameObject* aimLayer = scene.Driver().Find("Canvas/Dialogs/Hud/AttackBar/Aim");
  ASSERT_NE(aimLayer, nullptr);
  // The aim areas hang in a layer of their own and not under their buttons, so removing a button
  // does not take its area along.
  for (size_t i = 0; i < aimLayer->ChildCount(); ++i) EXPECT_NE(aimLayer->Child(i)->Name(), "SpellButton2AimArea");
  EXPECT_EQ(bar->powerUpButtons.size(), 2u);
}

// The arriving hero's second outlives neither its button nor its battle.
TEST_F(AttackBarTest, ArrivalWaitEndsWithTheButtonOrTheBattle) {
  Build();
  ASSERT_TRUE(Spell(0).waitingForHeroState.ExitPending());
  // Destroyed in the middle of the wait. The 70 frames after it carry the engine past the second,
  // when a resumed task would touch a dead button; getting through them is the check.
  bar->Object().Destroy();
  scene.Frames(70);

  // A second scene, since here the battle has to end while the bar lives on.
  hud_testing::HudScene other(hud_testing::kKillPlayerLevel);
  AttackButtonsUI& second = trelk::templates::hud::BuildAttackBar(*other.hudRoot);
  second.InitDependencies(other.Context(), other.services);
  for (const auto& p : other.Model().battle.initSettings->players) {
    if (p.mappedPlayerId == other.Model().localMappedPlayerId) second.Init(p);
  }
  other.Frames(1);
  ASSERT_TRUE(second.spellButtons.at(0).Get()->waitingForHeroState.ExitPending());
  other.battle.reset();
  // Steps the dialogs directly, because Frames goes through the battle, which is now null.
  other.dialogs.Step(70);
  // With the battle gone, the expired wait must not switch the button.
  EXPECT_EQ(second.spellButtons.at(0).Get()->CurrentStateType(), SpellButtonStateType::WaitingForHero);
}

// In the tutorial a tap on a ready spell sends nothing while an aimed drag
// still casts; arrows without their template show nothing.
TEST_F(AttackBarTest, TutorialTakesTheTapButNotTheDrag) {
  Build();
  bar->EnableTutorialComponents();
  ASSERT_NE(Spell(0).tutorialSpellButton(), nullptr);
  ASSERT_NE(bar->attackButton.Get()->tutorialSpellButton(), nullptr);
  bar->ShowTutorialArrowOnSpellButton(0);
  bar->ShowTutorialArrowOnAttackbutton();
  // No button has this index, and the call must do nothing.
  bar->HideTutorialArrowOnSpellButton(7);
  MakeSpellReady();
  platform::engine::GameObject& button = Spell(0).Object();
  const bool shown = scene.Driver().Find("Canvas/Dialogs/Hud/AttackBar/Buttons/SpellButton0") != nullptr;
  ASSERT_TRUE(shown);
  Events().Tap(CentreOf(button));
  EXPECT_TRUE(SentOf("spell").empty());
  const Vector2 press = CentreOf(button);
  // Both moves lie well outside the dead area, so the release counts as an aimed cast.
  DragThrough(press, {{press.x - 30, press.y + 30}, {press.x - 60, press.y + 60}});
  EXPECT_EQ(SentOf("spell").size(), 1u);
}

// The next hero of the deck: after the death the button shows that hero's
// face for its second, then that hero's spell.
TEST_F(AttackBarTest, SpellButtonTakesUpTheNextHeroOfTheDeck) {
  Build();
  MakeSpellReady();
  const auto& deck = LocalPlayer().initDeckHeros;
  ASSERT_GE(deck.size(), 2u);
  const auto* config = scene.Model().battleConfigHandler->config.get();
  // Taken from the battle's own configuration, so that the checks below can compare by address:
  // the states must use these very templates.
  const auto* nextHero = config->HeroById(*deck[1].heroTemplateId);
  const auto* nextSpell = config->GetSpellTemplate(*deck[1].spellTemplateId);
  ASSERT_TRUE(nextHero && nextSpell);

  auto hero = Chain().hero;
  Chain().hero = nullptr;
  scene.Frames(2);
  ASSERT_EQ(StateOf(0), SpellButtonStateType::Disabled);
  // The old record is reused under the next hero's templates. Its hero id stays the same, so the
  // change has to be noticed by the template ids.
  hero->templateId = deck[1].heroTemplateId;
  hero->spellTemplateId = deck[1].spellTemplateId;
  // Cooled down from the start, so the face is followed directly by ReadyToFire.
  hero->nextSpellAvailableTick = Tick();
  Chain().hero = hero;
  scene.Frames(1);
  ASSERT_EQ(StateOf(0), SpellButtonStateType::WaitingForHero);
  EXPECT_EQ(Spell(0).heroTemplateId, deck[1].heroTemplateId);
  EXPECT_EQ(Spell(0).waitingForHeroState.heroTemplate(), nextHero);
  WaitOutArrival();
  ASSERT_EQ(StateOf(0), SpellButtonStateType::ReadyToFire);
  EXPECT_EQ(Spell(0).spellReadyState.equippedSpellTemplate(), nextSpell);
  scene.Driver().Click(Spell(0).Object());
  EXPECT_EQ(SentOf("spell").size(), 1u);
}

// A press near the screen's bottom edge moves the circle up onto the screen;
// the marker stays on the circle's rim however far the finger goes.
TEST_F(AttackBarTest, AimCircleStaysOnScreenAndTheMarkerOnItsRim) {
  Build();
  MakeSpellReady();
  platform::engine::GameObject& button = Spell(0).Object();
  SpellAimControls& aim = AimOf(button);
  const Vector2 centre = CentreOf(button);
  const Vector2 press{centre.x, centre.y - 55};
  // Makes sure that a circle centred on the press would cross the bottom edge: with a range of 300
  // and a press at y 90 it would reach down to -60 and have to move up by 60.
  ASSERT_LT(press.y, aim.AimRange() / 2);
  Events().PointerDown(0, press);
  scene.Frames(1);
  Events().PointerMove(0, {press.x - 30, press.y + 20});
  scene.Frames(1);
  // Far beyond the rim, so the marker has to be held back.
  Events().PointerMove(0, {press.x - 400, press.y + 20});
  scene.Frames(1);
  const platform::ui::Rect circle = aim.aimAreaIndicator.Get()->WorldRect();
  EXPECT_NEAR(circle.YMin(), 0, 0.5f);
  // The shift is vertical alone; the centre keeps the x of the press.
  EXPECT_NEAR(circle.Center().x, press.x, 0.5f);
  const Vector2 marker = aim.aimTargetIndicator.Get()->WorldRect().Center();
  EXPECT_NEAR(std::hypot(marker.x - circle.Center().x, marker.y - circle.Center().y), aim.AimRange() / 2, 0.5f);
  Events().PointerUp(0, {press.x - 400, press.y + 20});
  EXPECT_EQ(SentOf("spell").size(), 1u);
}

// A rollback and a rejoin replace the chain's record: the button reads the
// new one, points its aim at the hero again, and a tap still casts.
TEST_F(AttackBarTest, SpellButtonFollowsTheChainThroughRollbackAndRejoin) {
  Build();
  // Gives the battle some history to roll back into.
  scene.Ticks(4);
  MakeSpellReady();
  scene.battle->RollBackTo(1);
  scene.Frames(1);
  EXPECT_TRUE(Spell(0).refreshAfterRevert);
  // The frame after the rollback left the flag set; it takes a played tick to clear it.
  scene.TickAndFrame();
  scene.Frames(1);
  EXPECT_FALSE(Spell(0).refreshAfterRevert);
  scene.battle->Rejoin();
  scene.Frames(2);
  // Leader() is asked again after the rejoin, so the tick is written to the new record and not to
  // the replaced one.
  Leader().nextSpellAvailableTick = Tick();
  scene.Frames(1);
  // Long enough in case the button shows the hero as arriving again.
  WaitOutArrival();
  ASSERT_EQ(StateOf(0), SpellButtonStateType::ReadyToFire);
  // The aim keeps an id and not a pointer, which the replaced record could have left dangling.
  EXPECT_EQ(AimOf(Spell(0).Object()).spellOwnerId, Leader().heroId);
  scene.Driver().Click(Spell(0).Object());
  EXPECT_EQ(SentOf("spell").size(), 1u);
}

}  // namespace
