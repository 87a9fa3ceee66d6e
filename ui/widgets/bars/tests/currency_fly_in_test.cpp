// Currency gains on screen: the amount label's count and the fly-in of
// currency pieces from a reward to the top bar's icon.
#include "ui/widgets/bars/currency_fly_in.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/media/sound_source.h"
#include "ui/widgets/bars/tests/bars_test_support.h"

namespace {

using bars_test::BarsScene;
using bars_test::GameObject;
using trelk::gameconfig::CurrencyType;
namespace ui = platform::ui;
namespace render = platform::render;

// Together with the emission time below this bounds a flight: the last piece leaves by 0.5 s and
// is gone by 1.7 s, about 102 frames at 60 a second. The frame counts in the tests rest on this.
constexpr float kLifetime = 1.2f;
constexpr float kDuration = 0.5f;

// A cloud as its template makes it: a system of screen-plane pieces and an
// attractor beside it.
GameObject& Cloud(platform::engine::Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "CurrencyParticleCloud", parent);
  top.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto& system =
      top.Object().AddComponent<UiParticleSystem>(render::ParticleSettings{.emissionRate = 10,
                                                                           .lifetime = kLifetime,
                                                                           .startSpeed = 80,
                                                                           .startSize = 30,
                                                                           .maxParticles = 30,
                                                                           .loop = false,
                                                                           .duration = kDuration,
                                                                           .emitInXYPlane = true});
  // The order is the row number: Trophy is 0 and currency_Coins is 4. It has to agree with
  // animationRowNumbers and trophyAnimationRow, or a fly-in shows another currency's picture.
  for (const char* name :
       {"Trophy", "currency_Premium", "currency_Keys", "currency_PlayerXP", "currency_Coins"}) {
    system.rowSprites.push_back(ui::MakeSprite(name, {64, 64}, "CommonUI"));
  }
  // The attractor has its own child object because it pulls toward its own element: it can be put
  // on the target while the emitting system sits at the source.
  ui::RectTransform& pull = ui::CreateUiObject(top.Object(), "Attractor");
  auto& attractor = pull.Object().AddComponent<ParticleAttractor>();
  attractor.affectedParticles = &system;
  attractor.activationTreshold = 0.4f;
  attractor.easeInTime = 0.5f;
  attractor.deleteDistance = 12;
  auto& cloud = top.Object().AddComponent<CurrencyParticleCloud>();
  cloud.particleSystem = &system;
  cloud.particleAttractor = &attractor;
  return top.Object();
}

struct FlyInRig : BarsScene {
  FlyInRig() {
    source = &scene.Add("RewardIcon", nullptr, {400, 300}, {80, 80});
    target = &scene.Add("TopBarCoins", nullptr, {1100, 680}, {48, 48});
    ui::RectTransform& top = scene.Add("ParticleCurrencyAnimator", nullptr, {0, 0}, {1, 1},
                                       {0.5f, 0.5f}, {0, 0}, {0, 0});
    animator = &top.Object().AddComponent<ParticleCurrencyAnimator>();
    animator->uiParticleSystemTemplate = Cloud;
  }
  // Null for an index outside the pool or a cloud that is gone. SystemOf does not check, so call
  // it only once the cloud is known to exist.
  CurrencyParticleCloud* CloudAt(size_t i) const {
    return i < animator->uiParticleSystems.size() ? animator->uiParticleSystems[i].Get() : nullptr;
  }
  UiParticleSystem& SystemOf(size_t i) const { return *CloudAt(i)->particleSystem.Get(); }

  ui::RectTransform* source = nullptr;
  ui::RectTransform* target = nullptr;
  ParticleCurrencyAnimator* animator = nullptr;
};

TEST(ParticleCurrencyAnimator, FliesAPieceAGainUpToThirtyOnTheCurrencysRow) {
  struct Case {
    CurrencyType type;
    int previous, next;
    int pieces, row;
  };
  // Pieces are the gain, capped at 30: 1500 - 1000 = 500 gives 30, 15 - 3 gives 12, and 40 - 10
  // meets the cap exactly.
  const Case cases[] = {
      {CurrencyType::Coins, 1000, 1500, 30, 4},
      {CurrencyType::Premium, 3, 15, 12, 1},
      {CurrencyType::Keys, 0, 2, 2, 2},
      {CurrencyType::PlayerXP, 10, 40, 30, 3},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so the pool starts empty and cloud 0 is the one this gain made.
    FlyInRig r;
    SCOPED_TRACE(std::string(trelk::gameconfig::CurrencyTypeName(c.type)));
    r.animator->AddCurrency(*r.source, *r.target, CurrencyChange(c.type, c.previous, c.next));
    ASSERT_EQ(r.animator->uiParticleSystems.size(), 1u);
    UiParticleSystem& system = r.SystemOf(0);
    EXPECT_EQ(system.textureSheetRow, c.row);
    // The template allows 30 particles; a fly-in replaces that limit with its own number of
    // pieces.
    EXPECT_EQ(system.System().GetSettings().maxParticles, c.pieces);
    EXPECT_NEAR(system.WorldPosition().x, 400 + 640, 1e-3) << "not emitted at the source";
    int most = 0;
    // 40 frames are 0.67 s: past the 0.5 s of emission, but short of the 1 s pull delay and the
    // 1.2 s lifetime. All the pieces are alive together at some point, so the highest count is the
    // number emitted.
    for (int i = 0; i < 40; ++i) {
      r.Frames(1);
      most = std::max(most, system.System().ParticleCount());
    }
    EXPECT_EQ(most, c.pieces);
    // Drawn as pieces of the row's picture.
    ASSERT_GT(system.ShownCount(), 0u);
    ASSERT_NE(system.PieceImage(0), nullptr);
    EXPECT_EQ(system.PieceImage(0)->GetSprite()->name,
              system.rowSprites[static_cast<size_t>(c.row)]->name);
  }
}

// These types have no entry in animationRowNumbers. The pool must stay empty, which also rules out
// a cloud that was made and then left unused.
TEST(ParticleCurrencyAnimator, CurrenciesWithoutARowFlyNothing) {
  for (CurrencyType type :
       {CurrencyType::HeroPiece, CurrencyType::SkinPiece, CurrencyType::Tickets}) {
    FlyInRig r;
    r.animator->AddCurrency(*r.source, *r.target, CurrencyChange(type, 0, 500));
    r.Frames(10);
    EXPECT_TRUE(r.animator->uiParticleSystems.empty()) << trelk::gameconfig::CurrencyTypeName(type);
  }
}

TEST(ParticleCurrencyAnimator, PiecesAreCollectedAtTheTargetAfterTheDelay) {
  FlyInRig r;
  r.animator->AddTrophies(*r.source, *r.target, 100, 120);
  CurrencyParticleCloud& cloud = *r.CloudAt(0);
  EXPECT_EQ(r.SystemOf(0).textureSheetRow, 0);
  ParticleAttractor& attractor = *cloud.particleAttractor.Get();
  const ui::Vector2 goal = r.target->WorldPosition();
  // The attractor is moved to the target as soon as the fly-in starts, though it stays disabled
  // until the delay is over.
  EXPECT_NEAR(attractor.Object().GetComponent<ui::RectTransform>()->WorldPosition().x, goal.x,
              1e-3);
  // 55 frames are 0.92 s, just under the delayTime of 1 s; the ten frames after them bring the
  // total to 1.08 s.
  r.Frames(55);
  EXPECT_FALSE(attractor.Enabled()) << "pulled before the delay";
  r.Frames(10);
  EXPECT_TRUE(attractor.Enabled());
  // Every piece dies at the icon (within its delete distance) or on the way
  // in, and no piece is left.
  float nearest = 1e9f;
  // Up to two more seconds, well beyond the 1.7 s a flight can last, so a cloud that never becomes
  // free fails the check below rather than hanging the test.
  for (int i = 0; i < 120 && !cloud.IsFree(); ++i) {
    r.Frames(1);
    const UiParticleSystem& system = r.SystemOf(0);
    for (size_t k = 0; k < system.ShownCount(); ++k) {
      // Reads the images rather than the particles, so the placing of the pieces on the canvas is
      // tested too.
      const ui::Vector2 p = system.PieceImage(k)->Rect().WorldPosition();
      nearest = std::min(nearest, std::hypot(p.x - goal.x, p.y - goal.y));
    }
  }
  EXPECT_TRUE(cloud.IsFree());
  // Wider than the delete distance of 12, because positions are sampled once a frame and a piece
  // can vanish between two samples.
  EXPECT_LT(nearest, 60);
  // Images are placed at the end of a frame, so one more frame lets them follow the now empty
  // system. The image object is kept for reuse and only made clear.
  r.Frames(1);
  EXPECT_EQ(r.SystemOf(0).ShownCount(), 0u);
  EXPECT_EQ(r.SystemOf(0).PieceImage(0)->GetColor().a, 0)
      << "a piece without a particle still shows";
}

TEST(ParticleCurrencyAnimator, ABusyCloudMakesTheNextFlyInUseANewOne) {
  FlyInRig r;
  r.animator->AddCurrency(*r.source, *r.target, CurrencyChange(CurrencyType::Coins, 0, 50));
  // After 0.67 s the emission is over but the coins are still in flight. A cloud is free only when
  // it neither emits nor holds a particle, so the second gain needs another one.
  r.Frames(40);
  r.animator->AddCurrency(*r.source, *r.target, CurrencyChange(CurrencyType::Premium, 0, 5));
  EXPECT_EQ(r.animator->uiParticleSystems.size(), 2u);
  EXPECT_EQ(r.SystemOf(0).textureSheetRow, 4);
  EXPECT_EQ(r.SystemOf(1).textureSheetRow, 1);
  EXPECT_EQ(r.CloudAt(1)->Object().Parent(), &r.animator->Object());
  // Once both are done the first is reused.
  r.Frames(200);
  // 200 frames are 3.3 s, more than either flight needs. The pool hands out its first free cloud,
  // so cloud 0 changes from the coins' row 4 to the keys' row 2.
  r.animator->AddCurrency(*r.source, *r.target, CurrencyChange(CurrencyType::Keys, 0, 3));
  EXPECT_EQ(r.animator->uiParticleSystems.size(), 2u);
  EXPECT_EQ(r.SystemOf(0).textureSheetRow, 2);
  // Stop ends the emission; the pieces in flight live on.
  r.Frames(10);
  // Ten frames are 0.17 s, inside the 0.5 s emission time, so Stop comes while the cloud is still
  // due to emit.
  const int flying = r.SystemOf(0).System().ParticleCount();
  r.animator->Stop();
  EXPECT_FALSE(r.SystemOf(0).System().IsPlaying());
  EXPECT_EQ(r.SystemOf(0).System().ParticleCount(), flying);
}

TEST(ParticleCurrencyAnimator, TellsWhenThePiecesArriveAndHowLongAFlightLasts) {
  FlyInRig r;
  // The timings depend on a cloud's components, so asking with an empty pool builds one. The later
  // question must reuse it, hence the size of 1 both times.
  EXPECT_FLOAT_EQ(r.animator->timeToReachDestination(), 1.5f);
  EXPECT_EQ(r.animator->uiParticleSystems.size(), 1u) << "no cloud was made to answer";
  // 0.5 + 1.2 = 1.7 s: a piece emitted at the very end of the emission still lives its full
  // lifetime.
  EXPECT_FLOAT_EQ(r.animator->duration(), kDuration + kLifetime);
  EXPECT_EQ(r.animator->uiParticleSystems.size(), 1u);
}

TEST(ParticleCurrencyAnimator, PlaysTheAwardSoundOnItsSource) {
  FlyInRig r;
  r.animator->PlayCurrencySound(r.audio, &r.settings);  // no source: nothing
  auto& source = r.animator->Object().AddComponent<SoundSource>();
  r.animator->audioSource = &source;
  r.animator->PlayCurrencySound(r.audio, &r.settings);
  EXPECT_EQ(r.clips.Count(), 1u);
  EXPECT_NE(r.clips.GetAudioClip("Currency_Award_SFX"), nullptr);
}

// One resting particle of a system at the origin, pulled toward (100, 0).
struct PullRig : BarsScene {
  // Nothing is emitted by rate and the one particle starts without speed, so any distance it
  // covers comes from the attractor.
  explicit PullRig(float threshold) {
    ui::RectTransform& top = scene.Add("System", nullptr, {0, 0}, {10, 10});
    system = &top.Object().AddComponent<UiParticleSystem>(render::ParticleSettings{
        .emissionRate = 0, .lifetime = 1, .startSpeed = 0, .maxParticles = 4});
    GameObject& holder = scene.Add("Holder", nullptr, {0, 0}, {1, 1}).Object();
    // The attractor is added and set up under an inactive holder, so that it wakes with its
    // threshold already in place. Its multiplier is derived from that threshold.
    holder.SetActive(false);
    ui::RectTransform& pull = scene.Add("Attractor", &holder, {100, 0}, {1, 1});
    attractor = &pull.Object().AddComponent<ParticleAttractor>();
    attractor->affectedParticles = system;
    attractor->activationTreshold = threshold;
    attractor->deleteDistance = 0.5f;
    holder.SetActive(true);
    // No frame has run yet, so the system is put at its element by hand before the particle is
    // born there.
    system->System().SetPosition(system->WorldPosition());
    system->System().Emit(1);
    start = system->WorldPosition();
  }
  // Gives a default particle when none is alive, and Along() then means nothing. Check
  // ParticleCount() first wherever the particle may have died.
  render::Particle Only() const {
    std::vector<render::Particle> out(1);
    return system->System().GetParticles(out) == 1 ? out[0] : render::Particle{};
  }
  float Along() const { return Only().position.x - start.x; }

  UiParticleSystem* system = nullptr;
  ParticleAttractor* attractor = nullptr;
  render::Vec3 start;
};

TEST(ParticleAttractor, PullsFromTheThresholdAgeAndArrivesAsTheParticleDies) {
  PullRig r(0.5f);
  // 1 / (1 - 0.5) = 2, which stretches the second half of the life over the whole range from no
  // pull to full pull.
  EXPECT_FLOAT_EQ(r.attractor->m_fCursorMultiplier, 2);
  // The lifetime of 1 s is 60 frames. 29 frames end at age 0.48, just short of the threshold, and
  // three more reach 0.53, where the pull is still weak.
  r.Frames(29);
  EXPECT_EQ(r.Along(), 0) << "pulled before half its life";
  r.Frames(3);
  EXPECT_GT(r.Along(), 0);
  EXPECT_LT(r.Along(), 10);
  std::vector<float> track;
  // The position is recorded before the frame is run, so the last entry is where the particle was
  // last seen alive. The limit of 100 ends the loop if it never dies.
  while (r.system->System().ParticleCount() > 0 && track.size() < 100) {
    track.push_back(r.Along());
    r.Frames(1);
  }
  ASSERT_FALSE(track.empty());
  EXPECT_TRUE(std::is_sorted(track.begin(), track.end())) << "moved away from the target";
  EXPECT_GT(track.back(), 90) << "the particle died short of the target";
}

TEST(ParticleAttractor, AThresholdOfOneOrMorePullsNothingAndNeverMakesNaN) {
  // Unguarded, a threshold of 1 would divide by zero and 1.5 would give -2, a push away from the
  // target. Both have to end as 0.
  for (float threshold : {1.0f, 1.5f}) {
    PullRig r(threshold);
    EXPECT_EQ(r.attractor->m_fCursorMultiplier, 0);
    for (int i = 0; i < 70; ++i) {
      r.Frames(1);
      if (r.system->System().ParticleCount() == 0) break;
      EXPECT_EQ(r.Along(), 0);
    }
  }
  // A particle without a lifetime counts as at its end.
  PullRig r(0.5f);
  // With a delete distance of 0 the particle is not removed on arrival and can still be read.
  r.attractor->deleteDistance = 0;
  std::vector<render::Particle> one = {r.Only()};
  one[0].lifetime = 0;
  r.system->System().SetParticles(one, 1);
  // Called directly, because a frame would also age the particle, which has no lifetime left to
  // spend.
  r.attractor->Pull();
  const render::Particle p = r.Only();
  EXPECT_FALSE(std::isnan(p.position.x));
  EXPECT_FALSE(std::isnan(r.attractor->normalizedParticleAge));
  // Counted as fully aged, the particle gets (1 - 0.5) * 2 = 1, the whole way to the target in a
  // single pull.
  EXPECT_NEAR(p.position.x - r.start.x, 100, 1e-3);
}

TEST(ParticleAttractor, EasesItsPullInAfterBeingEnabled) {
  // A threshold of 0 pulls from birth, so only the ease-in can hold the particle back here.
  PullRig r(0);
  r.attractor->easeInTime = 1;
  r.attractor->SetEnabled(false);
  r.Frames(30);
  EXPECT_EQ(r.Along(), 0);
  r.attractor->SetEnabled(true);
  r.attractor->Pull();
  // ease 0 at the enabling: no pull yet, though the particle is half aged.
  EXPECT_EQ(r.Along(), 0);
  // Six frames are 0.1 s of the 1 s ease-in, enough for a first small movement.
  r.Frames(6);
  EXPECT_GT(r.Along(), 0);
}

TEST(ParticleAttractor2, MovesEachParticleAtItsSpeedNeverPastTheTarget) {
  BarsScene s;
  ui::RectTransform& top = s.scene.Add("System", nullptr, {0, 0}, {10, 10});
  auto& system = top.Object().AddComponent<UiParticleSystem>(render::ParticleSettings{
      .emissionRate = 0, .lifetime = 100, .startSpeed = 0, .maxParticles = 4});
  ui::RectTransform& pull = s.scene.Add("Pull", nullptr, {30, 40}, {1, 1});
  auto& attractor = pull.Object().AddComponent<ParticleAttractor2>();
  attractor.pSys = &system;
  attractor.attraction = 10;
  system.System().SetPosition(system.WorldPosition());
  system.System().Emit(1);
  const render::Vec3 from = system.WorldPosition();
  // The target lies at (30, 40), a distance of 50. One second at speed 10 covers a fifth of it,
  // which is (6, 8).
  attractor.Pull(1);
  std::vector<render::Particle> out(1);
  system.System().GetParticles(out);
  EXPECT_NEAR(out[0].position.x - from.x, 6, 1e-4);
  EXPECT_NEAR(out[0].position.y - from.y, 8, 1e-4);
  // Ten seconds would cover 100 units with only 40 left, so the step has to be cut off at the
  // target.
  attractor.Pull(10);
  system.System().GetParticles(out);
  EXPECT_NEAR(out[0].position.x - from.x, 30, 1e-4);
  EXPECT_NEAR(out[0].position.y - from.y, 40, 1e-4);
  // Local particles are pulled toward the target relative to the system.
  attractor.worldSpaceParticles = false;
  // The two flags change together: the attractor and the system must agree on the frame in which
  // the positions are read.
  system.simulateInWorldSpace = false;
  out[0].position = {0, 0, 0};
  system.System().SetParticles(out, 1);
  attractor.Pull(1);
  system.System().GetParticles(out);
  EXPECT_NEAR(out[0].position.x, 6, 1e-4);
  EXPECT_NEAR(out[0].position.y, 8, 1e-4);
}

TEST(ParticleDrag, SlowsTheParticlesOfItsSystem) {
  BarsScene s;
  ui::RectTransform& top = s.scene.Add("System", nullptr, {0, 0}, {10, 10});
  auto& system = top.Object().AddComponent<UiParticleSystem>(render::ParticleSettings{
      .lifetime = 100, .startSpeed = 10, .maxParticles = 4, .emitInXYPlane = true});
  // Drag is given no system to work on; it uses the one on its own object, which is therefore
  // added first.
  auto& drag = top.Object().AddComponent<ParticleDrag>();
  system.System().Emit(2);
  // Speed 10 times (1 - 5 * 0.1) gives 5. The reduction is linear in the step; an exponential
  // decay would leave about 6.07. Directions differ between particles, so only the length of the
  // velocity is compared.
  drag.Apply(0.1f);
  std::vector<render::Particle> out(2);
  ASSERT_EQ(system.System().GetParticles(out), 2);
  for (const render::Particle& p : out)
    EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 5, 1e-4);
}

// An amount label bound to a dialog's counting sound.
struct AmountRig : BarsScene {
  AmountRig() {
    label = &AddLabel("Amount");
    counter = &label->Object().AddComponent<CurrencyAnimator>();
    counter->currencyAmountText = label;
    counter->waitTimeBeforeAddingCurrency = 0.5f;
    counter->InitSounds(&audio, FixedSettings(&settings), &dialog);
  }
  std::string Shown() const { return label->Text(); }
  ui::Label* label = nullptr;
  CurrencyAnimator* counter = nullptr;
};

TEST(CurrencyAnimator, CountsAtASixthOfTheGainPerSecondOrThirtyAtLeast) {
  struct Case {
    int from, to;
    double rate;
  };
  // The rate is the gain divided by the longest time of 6 s: 1200 / 6 = 200 a second. For a gain
  // of 10 that would be under 2, so the minimum of 30 applies.
  for (const Case c : {Case{100, 1300, 200}, Case{100, 110, 30}}) {
    AmountRig r;
    r.counter->BeginAnimation(c.from, c.to);
    EXPECT_EQ(r.counter->parentId(), "RewardDialog");
    r.Frames(30);  // the first frame and the pause
    EXPECT_EQ(r.Shown(), std::to_string(c.from));
    EXPECT_FALSE(r.counter->startedAndNotFinishedCurrencySound());
    r.Frames(1);
    ASSERT_TRUE(r.counter->startedAndNotFinishedCurrencySound());
    EXPECT_EQ(r.Holds(), 1);
    const int a = std::stoi(r.Shown());
    // 12 frames are 0.2 s, a fifth of the rate: 40 or 6. The label shows whole numbers, so the
    // difference between two readings may be off by one.
    r.Frames(12);
    const int b = std::stoi(r.Shown());
    EXPECT_NEAR(b - a, c.rate / 5, 1.01) << c.from << " to " << c.to;
    for (int i = 0; i < 600 && r.counter->IsAnimating(); ++i) r.Frames(1);
    EXPECT_EQ(r.Shown(), std::to_string(c.to));
    EXPECT_FALSE(r.counter->startedAndNotFinishedCurrencySound());
    EXPECT_EQ(r.Holds(), 0);
  }
}

TEST(CurrencyAnimator, ALowerAmountShowsAfterThePauseWithoutCounting) {
  AmountRig r;
  r.counter->BeginAnimation(100, 90);
  std::vector<std::string> seen{r.Shown()};
  for (int i = 0; i < 60 && r.counter->IsAnimating(); ++i) {
    r.Frames(1);
    // Records each change of the text, so any number shown between 100 and 90 would appear as an
    // extra entry.
    if (seen.back() != r.Shown()) seen.push_back(r.Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "90"}));
  EXPECT_FALSE(r.counter->IsAnimating());
  EXPECT_EQ(r.Holds(), 0);
}

TEST(CurrencyAnimator, ANewCountGivesBackTheHoldBeforeTakingItsOwn) {
  AmountRig r;
  r.counter->BeginAnimation(0, 600);
  // 0.67 s is past the pause of 0.5 s, and a gain of 600 takes 6 s, so the first count is running
  // and holds the sound when it is replaced.
  r.Frames(40);
  ASSERT_EQ(r.Holds(), 1);
  r.counter->BeginAnimation(600, 900);
  EXPECT_EQ(r.Holds(), 0) << "the replaced count kept its hold";
  r.Frames(40);
  EXPECT_EQ(r.Holds(), 1);
  // Gives back the sound but does not stop the count, which still runs on to 900 below. The
  // repeated call must not take away a hold that is no longer there.
  r.counter->CleanUpCurrentAnimationBeforeStop();
  EXPECT_EQ(r.Holds(), 0);
  r.counter->CleanUpCurrentAnimationBeforeStop();
  for (int i = 0; i < 600 && r.counter->IsAnimating(); ++i) r.Frames(1);
  EXPECT_EQ(r.Shown(), "900");
  EXPECT_EQ(r.audio.RegisteredOwnerId(), std::nullopt);
}

// A host that waits for the count as a reward screen does.
class Waiter final : public platform::engine::Component {
 public:
  platform::engine::Task<> Run(CurrencyAnimator& counter) {
    co_await counter.AnimateAndWait(10, 70);
    // Read right after the wait, so the string stays empty while the count runs and then keeps
    // what the label showed when it ended.
    finishedShowing = counter.currencyAmountText.Get()->Text();
  }
  std::string finishedShowing;
};

TEST(CurrencyAnimator, AnimateAndWaitEndsWithTheCount) {
  AmountRig r;
  auto& waiter = r.scene.m.engine.CreateObject("Screen").AddComponent<Waiter>();
  waiter.StartTask(waiter.Run(*r.counter));
  // The gain of 60 runs at the minimum of 30 a second: 0.5 s of pause and 2 s of counting, 150
  // frames in all. Frame 40 is in the middle and frame 240 well past the end.
  r.Frames(40);
  EXPECT_TRUE(waiter.finishedShowing.empty());
  r.Frames(200);
  EXPECT_EQ(waiter.finishedShowing, "70");
}

}  // namespace
