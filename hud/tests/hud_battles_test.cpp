// A battle of each mode played through the HUD as a person plays it: the
// joystick dragged to steer, the attack button tapped, a ready spell button
// dragged to aim, the dash button pressed, all through the event system. The
// battle reaches its end, and every input went down the battle client's road
// as the battle event of its kind.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "hud/controls/attack_buttons.h"
#include "hud/controls/dash_powerup.h"
#include "hud/controls/joystick.h"
#include "hud/controls/spell_buttons.h"
#include "hud/testing/hud_battle.h"
#include "model/trelk.h"
#include "simulation/battle_events.h"

namespace {

using hud_testing::HudBattle;
namespace sim = trelk::simulation;

struct Sent {
  std::set<int32_t> directions, attacks, spells, dashes;
};

void Record(const trelk::model::events::BattleEvent& e, int32_t local, Sent& sent) {
  if (!e.eventKey || e.eventKey->mappedPlayerId != local) return;
  const int32_t seq = e.eventKey->seqId;
  if (dynamic_cast<const trelk::model::events::ChangeDirectionEvent*>(&e)) sent.directions.insert(seq);
  if (dynamic_cast<const trelk::model::events::ApplyAttackEvent*>(&e)) sent.attacks.insert(seq);
  if (dynamic_cast<const trelk::model::events::ApplySpellEvent*>(&e)) sent.spells.insert(seq);
  if (dynamic_cast<const trelk::model::events::ApplyTrelkSpellEvent*>(&e)) sent.dashes.insert(seq);
}

class HudBattles : public ::testing::TestWithParam<const char*> {};

TEST_P(HudBattles, APersonPlaysTheBattleToItsEndThroughTheHud) {
  HudBattle battle(GetParam());
  hud_testing::HudScene& scene = battle.Scene();
  sim::BattleModel& model = scene.Model();
  platform::ui::UiDriver& driver = battle.Driver();
  AttackButtonsUI& bar = *battle.hud->attackButtonsUI;
  Sent sent;
  const int32_t local = model.localMappedPlayerId;
  model.OnReceivedBattleEvent = [&sent, local](int32_t, const trelk::model::events::BattleEvent& e) {
    Record(e, local, sent);
  };

  // Steering starts in the left half, well inside the control area.
  const platform::ui::Vector2 stick{300, 430};
  const platform::ui::Vector2 ways[] = {{0, -120}, {120, 0}, {0, 120}, {-120, 0}, {90, -90}};
  const int32_t duration = model.battle.initSettings->durationInTicks;
  int32_t step = 0;
  // A battle ends by its rule, or at its time through the HUD's clock, whose
  // callback the session would end it with.
  const auto ended = [&] { return !scene.battle->session.ends.empty() || battle.timerCallbacks > 0; };
  while (!ended() && model.GetCurrentTickNum() < duration + 600) {
    ++step;
    const bool playing = model.GetCurrentTickNum() < 1500;
    if (playing && step % 20 == 0) {
      const platform::ui::Vector2 way = ways[(step / 20) % 5];
      driver.Drag(stick, {stick.x + way.x, stick.y + way.y}, 4);
    }
    if (playing && step % 7 == 0 && bar.attackButton && bar.attackButton.Get()->Object().ActiveInHierarchy()) {
      driver.Tap(driver.CenterOf(bar.attackButton.Get()->Object()));
    }
    if (playing && step % 13 == 0) {
      for (const auto& ref : bar.spellButtons) {
        InventorySpellButton* button = ref.Get();
        if (!button || button->currentStateType != SpellButtonStateType::ReadyToFire) continue;
        const platform::ui::Vector2 from = driver.CenterOf(button->Object());
        driver.Drag(from, {from.x - 90, from.y + 60}, 4);
        break;
      }
    }
    if (playing && step % 31 == 0 && bar.dashButton && bar.dashButton.Get()->dashReady()) {
      driver.Tap(driver.CenterOf(bar.dashButton.Get()->Object()));
    }
    // Past the person's part the battle runs on faster to its end.
    if (!playing) {
      for (int i = 0; i < 9; ++i) scene.battle->Tick();
    }
    scene.TickAndFrame();
  }
  EXPECT_TRUE(ended()) << "still running at tick " << model.GetCurrentTickNum();
  EXPECT_FALSE(sent.directions.empty());
  EXPECT_FALSE(sent.attacks.empty());
  EXPECT_FALSE(sent.spells.empty());
  EXPECT_FALSE(sent.dashes.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, HudBattles,
                         ::testing::Values(hud_testing::kKillPlayerLevel, hud_testing::kCollectLevel,
                                           hud_testing::kSurviveLevel, hud_testing::kKillTowerLevel,
                                           hud_testing::kKillZombiesLevel, hud_testing::kDeathmatchLevel,
                                           hud_testing::kCoopBossLevel, hud_testing::kKillNpcLevel),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
