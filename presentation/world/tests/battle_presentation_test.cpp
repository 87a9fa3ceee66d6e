// Built-in battles played by bots with the presentation attached: the views
// follow the state, dead heroes are hidden, towers aim, and after a rollback
// or a rejoin the views equal those built fresh from the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/main_loop.h"
#include "platform/world/camera.h"
#include "platform/world/transform.h"
#include "presentation/views/camera.h"
#include "presentation/views/effects.h"
#include "presentation/views/hero_view.h"
#include "presentation/views/overlays.h"
#include "presentation/views/tower_view.h"
#include "presentation/views/view_math.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/view_creation.h"
#include "presentation/world/world_initializer.h"
#include "simulation/battle_model.h"
#include "simulation/direction_service.h"
#include "simulation/hero_service.h"

namespace presentation::testing {
// Readable on a mismatch.
void PrintTo(const ViewDigest& d, std::ostream* os) {
  *os << "spectating " << d.spectating << "\n";
  for (const auto& [trelk, heroes] : d.chains) {
    for (const auto& [id, h] : heroes) {
      *os << "  chain " << trelk << " hero " << id << (h.active ? " active" : " benched") << " at (" << h.x << ", "
          << h.y << ") " << h.health << "/" << h.totalHealth << " " << h.key << "\n";
    }
  }
  for (const auto& [id, t] : d.towers) *os << "  tower " << id << " at (" << t.x << ", " << t.y << ") " << t.health << "\n";
}
}  // namespace presentation::testing

namespace {

using presentation::testing::BattleScene;
using presentation::testing::ViewDigest;
namespace sim = trelk::simulation;

// Lets the views catch up with the state: moves ease in at a fifth a frame.
constexpr int kSettleFrames = 90;

// Every chain's lead hero stands where the state puts it (within a pixel of
// the camera), benched and dead heroes are not shown.
void ExpectViewsFollowState(BattleScene& s, const std::string& where) {
  // The ASSERT checks leave only this helper, not the test that called it, so a caller goes on
  // with its next sample after a fatal failure here.
  BattleView* view = s.world->battleView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(s.camera, nullptr) << "the local chain's camera";
  const auto& progress = *s.model->battle.progress;
  for (const trelk::model::TrelkTO& trelk : progress.trelks) {
    Trelk3DView* chain = view->FindTrelk3DView(trelk.trelkId);
    ASSERT_NE(chain, nullptr) << where << ": chain " << trelk.trelkId;
    for (const auto& [heroId, ref] : chain->hero3DView) {
      const Hero3DView* hero = ref.Get();
      ASSERT_NE(hero, nullptr) << where;
      // For a chain without a lead hero this is false throughout, so every view it holds must be
      // hidden.
      const bool lead = trelk.hero && trelk.hero->heroId == heroId;
      EXPECT_EQ(hero->Object().ActiveSelf(), lead) << where << ": hero " << heroId << " of chain " << trelk.trelkId;
    }
    // The loop above has already checked that the views are hidden, and there is no position to
    // compare.
    if (!trelk.hero) continue;
    const Hero3DView* hero = chain->Find(trelk.hero->heroId);
    // Gathered for the failure message: it tells a missing hero apart from a chain that holds the
    // wrong ones.
    std::string held;
    for (const auto& [id, ref] : chain->hero3DView) held += " " + std::to_string(id);
    ASSERT_NE(hero, nullptr) << where << ": the lead hero " << trelk.trelkId << "/" << trelk.hero->heroId
                             << " of chain " << trelk.trelkId << " holding" << held;
    // Both points go through the same camera, which makes the tolerance below one pixel whatever
    // the zoom.
    const auto shown = s.camera->WorldToScreen(platform::world::Transform::Of(hero->Object()).Position());
    const auto state = s.camera->WorldToScreen(view_math::ToWorld(*trelk.hero->position));
    EXPECT_LT(std::hypot(shown.x - state.x, shown.y - state.y), 1.0f)
        << where << ": hero " << trelk.hero->heroId << " of chain " << trelk.trelkId;
  }
  // Towers and bases share one map of views, keyed by hero id. The count comes before at(), so a
  // missing view is reported as a failure instead of throwing.
  for (const auto* list : {&progress.towers, &progress.bases}) {
    for (const trelk::model::HeroTO& tower : *list) {
      EXPECT_TRUE(view->towerViews.count(tower.heroId) && view->towerViews.at(tower.heroId).Get())
          << where << ": tower " << tower.heroId;
    }
  }
}

// Carries the level's name as its parameter, so each level runs and fails as a test of its own.
class EveryMode : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryMode, TheViewsFollowTheStateThroughTheBattle) {
  BattleScene s(GetParam());
  s.Build();
  // Up to six samples, 100 ticks apart; a battle that ends sooner just gives fewer.
  for (int sample = 0; sample < 6 && !s.Ended(); ++sample) {
    s.Ticks(100);
    // The views need these frames before the comparison, since they ease towards the state and
    // would still lag behind it right after the ticks.
    s.Frames(kSettleFrames);
    ExpectViewsFollowState(s, std::string(GetParam()) + " at tick " + std::to_string(s.model->GetCurrentTickNum()));
  }
}

// The last argument names each case after its level, so a failure shows "meadow" instead of an
// index. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BuiltInLevels, EveryMode,
                         ::testing::Values("meadow", "quarry", "marsh", "bastion", "graveyard", "arena",
                                           "lairmossjaw"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The same views, positions to a fiftieth of a tile (two settled views of one
// state differ by rounding only).
::testing::AssertionResult SameViews(const ViewDigest& a, const ViewDigest& b) {
  // Prints both digests after the reason, so a mismatch can be read without running the test
  // again.
  auto fail = [&](const std::string& what) {
    std::ostringstream out;
    presentation::testing::PrintTo(a, &out);
    out << "versus\n";
    presentation::testing::PrintTo(b, &out);
    return ::testing::AssertionFailure() << what << "\n" << out.str();
  };
  if (a.spectating != b.spectating) return fail("the watched player");
  // With equal sizes, finding each key of a in b is enough to prove that both hold the same keys;
  // the loops below need not run the other way. The heroes of a chain are treated alike.
  if (a.chains.size() != b.chains.size() || a.towers.size() != b.towers.size()) return fail("the views");
  for (const auto& [id, heroes] : a.chains) {
    const auto it = b.chains.find(id);
    if (it == b.chains.end() || it->second.size() != heroes.size()) return fail("chain " + std::to_string(id));
    for (const auto& [hid, h] : heroes) {
      const auto other = it->second.find(hid);
      if (other == it->second.end()) return fail("hero " + std::to_string(hid));
      const auto& o = other->second;
      // Health and key must match exactly, while positions may differ by 0.02: x of 1.00 against
      // 1.01 passes, 1.00 against 1.03 fails.
      if (h.active != o.active || h.health != o.health || h.totalHealth != o.totalHealth || h.key != o.key ||
          std::fabs(h.x - o.x) > 0.02f || std::fabs(h.y - o.y) > 0.02f) {
        return fail("hero " + std::to_string(hid));
      }
    }
  }
  for (const auto& [id, t] : a.towers) {
    const auto it = b.towers.find(id);
    if (it == b.towers.end() || it->second.health != t.health || std::fabs(it->second.x - t.x) > 0.02f ||
        std::fabs(it->second.y - t.y) > 0.02f) {
      return fail("tower " + std::to_string(id));
    }
  }
  return ::testing::AssertionSuccess();
}

// Builds a second scene from the given one and lets it settle for the same number of frames as the
// tests give theirs, so unfinished easing does not count as a difference.
ViewDigest Fresh(const BattleScene& s) {
  BattleScene fresh(s, {});
  fresh.Build();
  fresh.Frames(kSettleFrames);
  return fresh.Digest();
}

// Health goes to the views by events only, so the views are compared with
// fresh ones right after the resync, before later ticks' events.
TEST(Resync, AfterRollbacksTheViewsEqualThoseBuiltFreshFromTheState) {
  BattleScene s("meadow");
  s.Build();
  // Leaves room for the steps back. Even if each of the six rounds below lost five ticks, the
  // battle would stand at tick 130, and the last step of 40 would still land well above zero.
  s.Ticks(160);
  // Rollbacks now and then, the views ticking on in between.
  for (int i = 0; i < 6; ++i) {
    s.RollBackTo(s.model->GetCurrentTickNum() - 25);
    s.Ticks(20);
  }
  s.RollBackTo(s.model->GetCurrentTickNum() - 40);
  s.TickAndFrame();  // re-simulates, queues the resync, plays it
  s.Frames(kSettleFrames);
  EXPECT_TRUE(SameViews(s.Digest(), Fresh(s)));
}

TEST(Resync, AfterARejoinMidBattleTheViewsEqualThoseBuiltFresh) {
  BattleScene s("arena");
  s.Build();
  s.Ticks(240);
  // The second rejoin, 30 ticks on, meets views that have already been through one. No ticks
  // follow it, so later health events cannot hide a view that came back wrong.
  s.Rejoin();
  s.Ticks(30);
  s.Rejoin();
  s.Frames(kSettleFrames);
  EXPECT_TRUE(SameViews(s.Digest(), Fresh(s)));
}

TEST(Resync, AResyncBringsTheWatchedPlayerBackToTheLocalOne) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(10);
  BattleView& view = *s.world->battleView();
  // Stays -1 if the battle has no other player, which the ASSERT below turns into a clear failure.
  int32_t other = -1;
  for (const auto& t : s.model->battle.progress->trelks) {
    if (t.mappedPlayerId != s.model->localMappedPlayerId) other = t.mappedPlayerId;
  }
  ASSERT_NE(other, -1);
  view.UpdateSpectatingMappedPlayerId(other);
  // Queued by hand, without a rollback, so the test covers what the event itself does; a single
  // frame is enough to play it.
  s.model->actionEvents.Enqueue<sim::ResyncViewEvent>();
  s.Frames(1);
  EXPECT_EQ(view.spectatingMappedPlayerId, s.model->localMappedPlayerId);
}

TEST(Towers, ATowerAimsAtItsTargetForTheHoldAndSwingsBack) {
  BattleScene s("bastion");
  s.Build();
  s.Frames(2);
  BattleView& view = *s.world->battleView();
  Tower3DView* tower = nullptr;
  // Towers whose model has no turret pivot are passed over, because the angle is read from that
  // pivot. The last match wins.
  for (auto& [id, ref] : view.towerViews) {
    if (ref && ref.Get()->Model() && ref.Get()->Model()->turretPivot) tower = ref.Get();
  }
  ASSERT_NE(tower, nullptr) << "a tower that shoots";
  const auto start = tower->DefaultDirection();
  // Has to differ from the starting direction, or the checks for aiming and for swinging back
  // would pass without any movement.
  const auto aim = start == trelk::gameconfig::Direction::E ? trelk::gameconfig::Direction::W
                                                            : trelk::gameconfig::Direction::E;
  s.model->actionEvents.Enqueue<sim::ChangeHero3DViewFacingEvent>(tower->HeroId(), aim, 20);
  s.Frames(12);
  EXPECT_EQ(tower->currentDirection, aim);
  // The direction changes at once as a value, but the pivot turns over several frames, so the
  // angle is checked on its own and loosely.
  const float aimed = platform::world::Transform::Of(tower->Model()->turretPivot.Get()->Object()).LocalEulerAngles().z;
  // Both angles are brought into 0 to 360 before they are compared: a turret at -90 and a wanted
  // 270 are the same.
  const float want = std::fmod(360 + view_math::CounterClockwiseAngle(aim), 360.0f);
  EXPECT_NEAR(std::fmod(aimed + 360, 360.0f), want, 25) << "turned most of the way";
  s.Frames(40);
  EXPECT_EQ(tower->currentDirection, start) << "back to where it stood";
}

TEST(Numbers, HitsWithinANumbersLifeJoinIt) {
  BattleScene s("meadow");
  s.Build();
  s.Frames(2);
  Hero3DView* hero = nullptr;
  for (auto& [id, chain] : s.world->battleView()->trelk3DViews) {
    // Picks a hero that is shown, since benched ones have inactive objects.
    for (auto& [hid, ref] : chain->hero3DView) {
      if (ref && ref.Get()->Object().ActiveSelf()) hero = ref.Get();
    }
  }
  ASSERT_NE(hero, nullptr);
  s.Ticks(1);
  // Lists each number now alive under the effects parent. Comparing whole lists checks the count
  // as well as the value: two separate hits would give {10, 20}, a joined one gives {30}.
  auto shown = [&]() -> std::vector<int32_t> {
    std::vector<int32_t> out;
    for (auto* n : s.world->battleView()->vfxParent.GetComponentsInChildren<DamageView>()) out.push_back(n->numberToShow);
    return out;
  };
  // Frames, but no ticks: the number is fed by the view service's pass.
  hero->ApplyDamage(10);
  s.Frames(1);
  EXPECT_EQ(shown(), std::vector<int32_t>{10});
  hero->ApplyDamage(20);
  s.Frames(20);
  EXPECT_EQ(shown(), std::vector<int32_t>{30});
  hero->ApplyDamage(30);
  s.Frames(20);
  // The sum so far: 10 + 20 + 30.
  EXPECT_EQ(shown(), std::vector<int32_t>{60});
  s.Frames(60);  // past 1.2 s
  EXPECT_TRUE(shown().empty());
  hero->ApplyDamage(5);
  s.Frames(1);
  EXPECT_EQ(shown(), std::vector<int32_t>{5}) << "a new number after the last one ended";
}

// The size is half the view's height. 1920x1080 and 1280x720 have the same shape and so the same
// size, 6.1875, which is a half width of 6.1875 * 16 / 9 = 11. The wider 2340x1080 shows more to
// the sides: 5.769 * 2340 / 1080 is about 12.5.
TEST(Camera, SizeFromTheScreen) {
  struct Case {
    int w, h;
    float size;
  };
  for (const Case c : {Case{2340, 1080, 5.769f}, Case{1920, 1080, 6.1875f}, Case{2000, 1000, 6.0f},
                       Case{1080, 1920, 11.0f}, Case{1280, 720, 6.1875f}}) {
    EXPECT_NEAR(FollowTarget::CalculateCameraSize(c.w, c.h), c.size, 0.001f) << c.w << "x" << c.h;
  }
  // Map sizes are in thousandths of a unit and the fraction is cut, not rounded: 15999 gives 15.
  const auto bounds = BattleWorldInitializer::CameraBoundsSize(25500, 15999);
  EXPECT_EQ(bounds.x, 25);
  EXPECT_EQ(bounds.y, 15);
}

TEST(Camera, FollowsTheLocalHeroAndStaysInsideTheMap) {
  BattleScene s("meadow");
  s.Build();
  ASSERT_NE(s.camera, nullptr);
  const auto& map = *s.model->mapTemplate;
  for (int i = 0; i < 8; ++i) {
    s.Ticks(40);
    const auto bounds = CameraExtensions::OrthographicBounds(*s.camera);
    // The map is centred on the origin, so a width of 25500 reaches from -12.5 to 12.5. The
    // division is done in whole numbers, and 0.01 allows for float rounding.
    EXPECT_GE(bounds.Min().x, -static_cast<float>(map.width / 1000) / 2 - 0.01f);
    EXPECT_LE(bounds.Max().x, static_cast<float>(map.width / 1000) / 2 + 0.01f);
    EXPECT_GE(bounds.Min().y, -static_cast<float>(map.height / 1000) / 2 - 0.01f);
    EXPECT_LE(bounds.Max().y, static_cast<float>(map.height / 1000) / 2 + 0.01f);
  }
  FollowTarget& follow = *s.world->battleView()->GetFollowTarget();
  ASSERT_NE(follow.Target(), nullptr);
  follow.ShakeCamera(300);
  EXPECT_TRUE(follow.isShaking);
  follow.ShakeCamera(300);  // a second one while shaking is dropped
  s.Frames(30);
  EXPECT_FALSE(follow.isShaking);
  follow.ZoomOutCameraForBattleEnd(0.5f);
  s.Frames(45);
  // The widest view that still fits the map: its width is the tighter side here.
  const float aspect = 1280.0f / 720.0f;
  // A view of size s is 2 * s * aspect wide, so the width allows at most width / 2 / aspect. A map
  // of 32 by 20 units would allow 9 by its width and 10 by its height, and the smaller one counts.
  const float fits = std::min(static_cast<float>(map.width / 1000) / 2 / aspect, static_cast<float>(map.height / 1000) / 2);
  EXPECT_NEAR(s.camera->OrthographicSize(), std::min(follow.maxSizeBattleEndZoom, fits), 0.01f);
  EXPECT_GT(fits, FollowTarget::CalculateCameraSize(1280, 720)) << "the battle size itself is not cut";
  // Taken once the zoom is over. The battle then ticks on, and the position must stay exactly
  // equal, not just near.
  const auto still = platform::world::Transform::Of(s.camera->Object()).Position();
  s.Ticks(30);
  EXPECT_EQ(platform::world::Transform::Of(s.camera->Object()).Position(), still) << "the end zoom holds the camera";
}

TEST(Camera, KeepsAPointInsideTheMarginsOfItsView) {
  // A bare engine with one camera is enough, since KeepInView works on the camera, a point and the
  // margins alone.
  platform::engine::ManualEngine engine;
  auto& object = engine.engine.CreateObject("Camera");
  auto& camera = object.AddComponent<platform::world::Camera>(1280, 720);
  camera.SetOrthographicSize(4);  // a view of 14.2 x 8
  // The 2 is the margin at the top, as the cases show: a point at height 3 lifts the camera to 1,
  // which puts the top edge at 5.
  const ViewMargins margins{1, 1, 1, 2};
  struct Case {
    platform::world::Vec3 camera, point, want;
  };
  // Each case gives the camera, the point and where the camera must end. In the last one the
  // view's lower edge is at 20 - 4 = 16. The point at 4 needs that edge at 3, one unit below it,
  // so the camera comes down to 7 and keeps its x of 2.
  const Case cases[] = {
      {{0, 0, -10}, {3, 1, 0}, {0, 0, -10}},          // inside: nothing moves
      {{0, 0, -10}, {9, 0, 0}, {9 - 7.111f + 1, 0, -10}},  // off the right edge
      {{0, 0, -10}, {-9, 0, 0}, {-9 + 7.111f - 1, 0, -10}},
      {{0, 0, -10}, {0, 3, 0}, {0, 1, -10}},          // under the top margin
      {{0, 0, -10}, {0, -5, 0}, {0, -2, -10}},        // below the bottom edge
      {{2, 20, -10}, {0, 4, 0}, {2, 7, -10}},         // a camera far above the point comes down
  };
  for (const Case& c : cases) {
    platform::world::Transform::Of(object).SetPosition(c.camera);
    CameraBounds::KeepInView(camera, c.point, margins);
    const auto at = platform::world::Transform::Of(object).Position();
    EXPECT_NEAR(at.x, c.want.x, 1e-3f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(at.y, c.want.y, 1e-3f) << c.point.x << "," << c.point.y;
    // The depth must come through unchanged.
    EXPECT_EQ(at.z, c.want.z);
  }
  // A view lower than its margins: the point sits where they balance.
  camera.SetOrthographicSize(1);
  platform::world::Transform::Of(object).SetPosition({0, 9, -10});
  CameraBounds::KeepInView(camera, {0, 4, 0}, margins);
  // The view is 2 high but the margins ask for 1 + 2 = 3, so each side gives up half of the
  // missing unit. From 3.5 to 5.5, the point at 4 has 0.5 below it and 1.5 above.
  EXPECT_NEAR(platform::world::Transform::Of(object).Position().y, 4.5f, 1e-3f);
}

// The local hero stays in sight while the camera is pulled elsewhere: to an
// item far up the map, and at the map's edge with the hero beyond it.
TEST(Camera, TheLocalHeroStaysInViewWhileAnItemHasTheCameraAndBeyondTheMapsEdge) {
  BattleScene s("training");
  s.Build();
  s.Frames(5);
  FollowTarget& follow = *s.world->battleView()->GetFollowTarget();
  // Fetched while the camera still targets the local hero; after SetTarget below, Target() would
  // give the item.
  platform::world::Transform* hero = follow.Target();
  ASSERT_NE(hero, nullptr);
  // Reads the view and the hero afresh at each call. The hero must keep one unit from the sides
  // and the bottom, and two from the top.
  const auto inView = [&](const char* what) {
    const auto view = CameraExtensions::OrthographicBounds(*s.camera);
    const auto at = hero->Position();
    EXPECT_GE(at.x, view.Min().x + 1) << what;
    EXPECT_LE(at.x, view.Max().x - 1) << what;
    EXPECT_GE(at.y, view.Min().y + 1) << what;
    EXPECT_LE(at.y, view.Max().y - 2) << what;
  };
  auto& far = s.engine.engine.CreateObject("FarItem");
  auto& farAt = platform::world::Transform::Of(far);
  // At the battle size of 6.1875 a view is about 12.4 high, so hero and item cannot both be in it
  // and the camera has to stop short.
  farAt.SetPosition({0, hero->Position().y + 30, 0});
  s.world->battleView()->spectatingMappedPlayerId = -1;
  follow.SetTarget(&farAt);
  follow.MoveToTarget(1, 0, 0);
  // Checked every ten frames, so the hero may not slip out of view on the way either, not just at
  // the end.
  for (int i = 0; i < 8; ++i) {
    s.Frames(10);
    inView("an item far up has the camera");
  }
  EXPECT_GT(platform::world::Transform::Of(s.camera->Object()).Position().y, hero->Position().y)
      << "the camera went the item's way as far as the hero allows";
  // Back on the hero, which then stands beyond the map's right edge.
  s.world->battleView()->UpdateSpectatingMappedPlayerId(s.model->localMappedPlayerId);
  // Destroyed after the camera has been pointed back at the local player, because SetTarget was
  // given a pointer to this object's transform.
  far.Destroy();
  const float edge = static_cast<float>(s.model->mapTemplate->width / 1000) / 2;
  trelk::model::TrelkTO* chain =
      s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId);
  ASSERT_TRUE(chain != nullptr && chain->hero && chain->hero->position);
  // The state counts in thousandths, and the cast cuts the fraction before scaling: an edge of
  // 12.5 gives 15.5, then 15, then 15000, still 2.5 units past the edge.
  chain->hero->position->x = static_cast<int64_t>(edge + 3) * 1000;
  s.Frames(30);
  // Makes sure the view has really followed the hero out; otherwise the last check would say
  // nothing about the edge.
  ASSERT_GT(hero->Position().x, edge);
  inView("the hero beyond the map's edge");
}

TEST(Sounds, AnyClipOfAListButTheLastOfALongerOneMayPlay) {
  // A fixed seed repeats the same draws on every run, so the result does not change from one run
  // to the next.
  std::minstd_rand random(7);
  EXPECT_EQ(PickRandomClip(random, {}), "");
  EXPECT_EQ(PickRandomClip(random, {"only"}), "only");
  const struct {
    std::vector<std::string> clips;
    std::set<std::string> played;
  } cases[] = {
      {{"a", "b"}, {"a"}},
      {{"a", "b", "c"}, {"a", "b"}},
      {{"a", "b", "c", "d"}, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    std::set<std::string> seen;
    // The seen set must equal the expected one, which checks two things: the last clip never
    // plays, and each of the others does. With three clips drawn evenly, missing one in 200 draws
    // is practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(PickRandomClip(random, c.clips));
    EXPECT_EQ(seen, c.played) << c.clips.size() << " clips";
  }
}

TEST(Timer, TextsAndTheLastSeconds) {
  // Not built, because the text needs just the model and the service.
  BattleScene s("meadow");
  // Converts the cases from seconds to ticks. With a tick of 50 ms this is 20, and 75 seconds are
  // 1500 ticks.
  const int32_t perSecond = 1000 / s.model->tickConstants->tickIntervalMs;
  const BattleViewService& service = *s.world->battleViewService;
  struct Case {
    int32_t ticksLeft;
    bool seconds;
    std::string text;
    bool red;
  };
  // Red starts at exactly 30 seconds: 31 is still plain. Past the end the text stays at "0:00"
  // instead of going negative, and the bare seconds form is not red even at 9.
  for (const Case& c : {Case{75 * perSecond, false, "1:15", false}, Case{31 * perSecond, false, "0:31", false},
                        Case{30 * perSecond, false, "0:30", true}, Case{9 * perSecond, false, "0:09", true},
                        Case{0, false, "0:00", true}, Case{-5, false, "0:00", true},
                        Case{9 * perSecond, true, "9", false}}) {
    const auto text = service.TimerTextAt(*s.model, 1000 + c.ticksLeft, 1000, c.seconds, false);
    EXPECT_EQ(text.text, c.text) << c.ticksLeft;
    EXPECT_EQ(text.red, c.red) << c.ticksLeft;
  }
  // The last flag appends the current tick, here 990, to the time.
  EXPECT_EQ(service.TimerTextAt(*s.model, 1000, 990, false, true).text, "0:01 - 990");
}

TEST(TurnIndicator, StandsWhereTheHeroWillBeWhenTheTurnIsDue) {
  BattleScene s("meadow");
  s.Build();
  s.Frames(2);
  trelk::model::TrelkTO* trelk = s.world->GetLocalPlayerTrelk();
  ASSERT_TRUE(trelk != nullptr && trelk->hero);
  Trelk3DView* chain = s.world->battleView()->FindTrelk3DView(trelk->trelkId);
  ASSERT_NE(chain, nullptr);
  trelk::model::HeroTO& hero = *trelk->hero;
  const float x = static_cast<float>(hero.position->x) / 1000;
  const float y = static_cast<float>(hero.position->y) / 1000;
  constexpr int32_t kTicks = 3;
  // Speed is in thousandths of a unit per tick: at 150, three ticks make 450, or 0.45 units.
  const float reach = static_cast<float>(sim::BattleHeroService::GetHeroSpeed(hero, trelk->speed) * kTicks) / 1000;
  ASSERT_GT(reach, 0);
  TurnIndicationService turns;
  const sim::DirectionService directions;
  // Tries the sixteen direction values by number, overwriting the hero's direction in the state
  // without a tick, so the starting point x, y stays valid.
  for (int32_t d = 0; d < 16; ++d) {
    hero.direction = static_cast<trelk::gameconfig::Direction>(d);
    turns.AddTurnIndicator(s.world->battleView(), trelk, kTicks, 0);
    const float dx = chain->turnIndicatorPosition.x - x;
    const float dy = chain->turnIndicatorPosition.y - y;
    // As far as the hero goes in those ticks, along the direction.
    EXPECT_NEAR(std::hypot(dx, dy), reach, reach * 0.01f) << d;
    const common::LongPosition unit = directions.ConvertDirectionToPosition(hero.direction);
    // The direction's vector need not have length one, hence the division. The distance check
    // above would accept any heading; this projection does not, as a heading 22.5 degrees off
    // would reach just 0.92 of the distance, outside the 1% allowed.
    const float along = static_cast<float>((dx * unit.x + dy * unit.y) / std::hypot(unit.x, unit.y));
    EXPECT_NEAR(along, reach, reach * 0.01f) << d;
  }
  hero.direction = trelk::gameconfig::Direction::E;
  turns.AddTurnIndicator(s.world->battleView(), trelk, kTicks, 0);
  // East is the positive x axis, so here the whole reach lands in x and y stays as it was.
  EXPECT_FLOAT_EQ(chain->turnIndicatorPosition.x, x + reach);
  EXPECT_FLOAT_EQ(chain->turnIndicatorPosition.y, y);
}

TEST(Joystick, OneTurnPerGateAndNoneAtTickZero) {
  BattleScene s("meadow");
  s.Build();
  // Counts the events the model holds for ticks 0 to 399, well beyond the thirty or so played
  // here, so an event filed under a later tick is counted too. A tick without a list adds nothing.
  auto localEvents = [&] {
    size_t n = 0;
    for (int32_t t = 0; t < 400; ++t) {
      if (auto* list = s.model->EventsAtTick(t)) n += list->size();
    }
    return n;
  };
  const size_t before = localEvents();
  s.world->OnTouchMoveJoystick(trelk::gameconfig::Direction::N);
  EXPECT_EQ(localEvents(), before) << "tick 0 is never past the gate";
  s.Ticks(30);
  const size_t atThirty = localEvents();
  const auto facing = s.world->GetLocalPlayerTrelk()->facing;
  // Chosen to differ from where the hero faces now, so that it is a real turn.
  const auto turn = facing == trelk::gameconfig::Direction::N ? trelk::gameconfig::Direction::S
                                                                : trelk::gameconfig::Direction::N;
  s.world->OnTouchMoveJoystick(turn);
  // West is neither north nor south, so this turn cannot be dropped as a repeat of the one before;
  // what stops it is the gate.
  s.world->OnTouchMoveJoystick(trelk::gameconfig::Direction::W);
  EXPECT_EQ(localEvents(), atThirty + 1) << "the second turn of a tick is dropped";
}

}  // namespace

namespace {

// The end of a single-player battle: a chain without heroes is offered one
// revive, whatever the number of end events, and the revive goes to the
// recorder once; a battle whose local chain is gone ends.
TEST(BattleEnd, ALostChainIsOfferedOneReviveReportedOnce) {
  BattleScene s("trainingtowers");
  s.session.singlePlayer = true;
  s.Build();
  s.Ticks(5);
  // The revive offer is for single-player maps, so a change to this level should fail here and not
  // further down.
  ASSERT_TRUE(s.model->mapTemplate->isSinglePlayerMap);
  int32_t reported = 0;
  s.model->OnReceivedBattleEvent = [&](int32_t, const trelk::model::events::BattleEvent&) { ++reported; };
  trelk::model::TrelkTO* local = s.model->battle.progress->GetUniquePlayerTrelkByPlayerId(s.model->localMappedPlayerId);
  ASSERT_NE(local, nullptr);
  // The chain itself stays, just without a lead hero, unlike the next test, where the local player
  // has no chain at all.
  local->hero = nullptr;  // every hero lost
  // All three are queued before the one frame that plays them, so the offer has to be held back
  // within a single pass.
  for (int i = 0; i < 3; ++i) s.model->actionEvents.Enqueue<sim::BattleEndEvent>(s.model->GetCurrentTickNum());
  s.Frames(1);
  // The sum accepts either kind of popup but not both.
  EXPECT_EQ(s.hud.reviveOffers + s.hud.tutorialReviveOffers, 1);
  EXPECT_TRUE(s.context->battleTimeMultiplier.IsPaused());
  EXPECT_TRUE(s.session.ends.empty());
  // Read before the answer, so that exactly one new event can be pinned on the press.
  const int32_t seq = s.model->GetCurrentEventSeqId();
  // Runs the stored callback before it returns, so the checks below need no further frame.
  ASSERT_TRUE(s.hud.PressRevive());
  EXPECT_FALSE(s.context->battleTimeMultiplier.IsPaused());
  EXPECT_EQ(s.model->GetCurrentEventSeqId(), seq + 1);
  EXPECT_EQ(reported, 1) << "the revive reaches the recorder once";
}

TEST(BattleEnd, WithoutALocalChainTheBattleEnds) {
  BattleScene s("trainingtowers");
  s.session.singlePlayer = true;
  s.Build();
  s.Ticks(5);
  s.model->localMappedPlayerId = 9999;  // no chain of that player
  s.model->actionEvents.Enqueue<sim::BattleEndEvent>(123);
  s.Frames(1);
  // The number given to the event must arrive unchanged as the battle's end.
  EXPECT_EQ(s.session.ends, std::vector<int32_t>{123});
  EXPECT_EQ(s.hud.reviveOffers + s.hud.tutorialReviveOffers, 0);
}

TEST(BattleEnd, AnOnlineBattleEndsAtEveryEndEvent) {
  BattleScene s("meadow");
  s.Build();
  s.Ticks(5);
  s.model->actionEvents.Enqueue<sim::BattleEndEvent>(40);
  s.model->actionEvents.Enqueue<sim::BattleEndEvent>(41);
  s.Frames(1);
  // Both ends arrive, in the order they were queued, with no merging as in the single-player case.
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(s.session.ends, (std::vector<int32_t>{40, 41}));
}

}  // namespace
