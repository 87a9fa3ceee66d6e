// The item views over a built-in battle: shown when activated, gone with
// their flash and sound, the blink of a disappearing item, the loot's glide
// and clips, the bomb's fuse and its grid of explosions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/item_kinds.h"
#include "platform/render/cairo_backend.h"
#include "platform/render/material.h"
#include "platform/render/text.h"
#include "platform/tween/engine_tweens.h"
#include "platform/world/renderers.h"
#include "platform/world/transform.h"
#include "platform/world/world_pass.h"
#include "player/records/player_records.h"
#include "presentation/views/item_views.h"
#include "presentation/world/testing/battle_scene.h"
#include "presentation/world/view_creation.h"
#include "resources/templates/templates.h"
#include "simulation/battle_model.h"
#include "simulation/repository_factory.h"
#include "ui/animation/transform_animation.h"
#include "ui/media/audio_clips.h"
#include "ui/media/audio_service.h"

namespace {

namespace sim = trelk::simulation;
namespace items = trelk::model::items;
using platform::engine::GameObject;
using platform::world::Transform;
using platform::world::Vec3;
using presentation::testing::BattleScene;

// Each of these names serves twice: as the end of the path its template is registered under, and
// as the name of the object that template makes, which is how Effects finds it again.
constexpr const char* kBlast = "test_blast";
constexpr const char* kBoom = "test_boom";
constexpr const char* kFlash = "test_flash";
constexpr const char* kSpriteItem = "test_sprite_item";

// A plain effect: its name tells it apart among the battle's effects.
GameObject& Effect(platform::engine::Engine& engine, GameObject* parent, const char* name) {
  GameObject& o = engine.CreateObject(name, parent);
  // Effects reads a position from the Transform of every match, so even an effect with nothing to
  // draw carries one.
  o.AddComponent<Transform>();
  return o;
}

// A battle on the meadow (two teams of two) with templates of the tests'
// own: effects to find among the battle's, a sprite-only item, and item
// templates added to the battle's configuration.
struct ItemScene {
  // The templates are registered before Build, so they are in the registry when the battle's world
  // is made. Tests change the configuration afterwards, through the helpers below, and do so
  // before the item concerned is shown.
  explicit ItemScene(const std::string& level = "meadow") : s(level) {
    for (const char* name : {kBlast, kBoom, kFlash}) {
      // The name is captured by value because the template is called after this loop and its
      // variable are gone.
      s.templates.Register(std::string("Particles/") + name, [name](platform::engine::Engine& e, GameObject* p)
                                                                 -> GameObject& { return Effect(e, p, name); });
    }
    s.templates.Register(std::string("World/Items/") + kSpriteItem,
                         [](platform::engine::Engine& e, GameObject* p) -> GameObject& {
                           GameObject& o = Effect(e, p, kSpriteItem);
                           auto& view = o.AddComponent<ItemView>();
                           // The view gets a sprite renderer and no mesh renderer, which makes it
                           // the item that has no mesh to fade.
                           view.spriteRenderer = &o.AddComponent<platform::world::SpriteRenderer>();
                           return o;
                         });
    s.Build();
  }

  // This is a live reference: what a test writes here lands in the configuration that the battle's
  // factory holds, with no copy to put back.
  trelk::gameconfig::GameConfig& Config() { return *s.context->battleRepositoryFactory->battleConfigHandler->config; }
  BattleView& View() { return *s.world->battleView(); }
  ViewCreatingService& Creating() { return *s.world->Kit()->viewCreating; }
  BattleViewService& Service() { return *s.world->Kit()->viewService; }

  // A template of the battle's configuration, added under `id`.
  trelk::gameconfig::items::ItemTemplate& AddTemplate(const std::string& id, const std::string& viewName,
                                                      int32_t disappearAfterTicks) {
    // The added template has a coin's type whatever item a test pairs it with. The healing items
    // shown with it depend on the asset name and the tick count set here; the other fields keep
    // their defaults.
    trelk::gameconfig::items::BattleCoinItem t;
    t.id = id;
    t.itemViewAsset = viewName;
    t.disappearAfterTicks = disappearAfterTicks;
    Config().items.Add(id, t);
    // The entry is looked up again because t is a local that ends with this call, and a change
    // made to it would not reach the battle.
    return Template(id);
  }
  trelk::gameconfig::items::ItemTemplate& Template(const std::string& id) { return *Config().items.At(id).get(); }

  // Plays one event through the view service's queue.
  template <class E, class... Args>
  void Play(Args&&... args) {
    // Enqueue puts the event in the queue, and the frame after it gives the view service its turn,
    // so a test can check the effect as soon as Play returns. That frame, a sixtieth of a second,
    // also counts towards any blink, glide or clip that is being timed.
    s.model->actionEvents.Enqueue<E>(std::forward<Args>(args)...);
    s.Frames(1);
  }

  ItemView* Show(items::ItemTO& item) {
    // The event carries a clone, so the test keeps its own item and can show the same one twice.
    Play<sim::ItemActivatedEvent>(protobuf::Poly<items::ItemTO>(item.ClonePoly()));
    // The view is looked up by the item's id after the frame, so null here means that the
    // activation made no view.
    return Service().GetItemView(item.id, View());
  }

  // The active effects of that name under the battle's effect root, in the
  // order they were made.
  std::vector<Vec3> Effects(const std::string& name) {
    std::vector<Vec3> out;
    GameObject& root = View().vfxParent;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      GameObject* o = root.Child(i);
      // Positions are copied out as values, so the list stays usable after later frames have
      // changed or removed the effects.
      if (o->Name() == name && o->ActiveSelf()) out.push_back(Transform::Of(*o).Position());
    }
    return out;
  }

  BattleScene s;
};

// Positions are given in the simulation's units, a thousand to one world unit: an item made at
// (2500, -1500) is expected to show at (2.5, -1.5).
template <class T>
T MakeItem(int32_t id, const std::string& templateId, common::LongPosition at) {
  T item;
  item.id = id;
  item.templateId = templateId;
  item.position = at;
  return item;
}

// A view without a mesh, a mesh without a material and a material with no value for the property
// all count as fully opaque, so a view whose alpha was never set reads 1.
float Alpha(ItemView& view) {
  auto* mesh = view.meshRenderer.Get();
  const auto& material = mesh ? mesh->GetMaterial() : nullptr;
  return material ? material->GetFloat(ItemView::kAlphaProperty).value_or(1) : 1;
}

// ---------------------------------------------------------------- showing and removing

TEST(ItemViews, AnActivatedItemShowsOnceAtItsPlaceAndAnItemWithoutAViewNameGetsNone) {
  ItemScene f;
  auto heart = MakeItem<items::HealingItemTO>(901, "heartfruit", common::LongPosition(2500, -1500));
  ItemView* view = f.Show(heart);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Object().Name(), "heartfruit-901");
  const Vec3 at = Transform::Of(view->Object()).Position();
  EXPECT_FLOAT_EQ(at.x, 2.5f);
  EXPECT_FLOAT_EQ(at.y, -1.5f);
  EXPECT_EQ(view->itemTemplate, f.Config().GetItemTemplate("heartfruit"));
  EXPECT_EQ(f.Show(heart), view) << "a second activation makes no second view";

  // An empty asset name is how a template says that its item has no view. The item still exists
  // for the HUD, so its removal has to report id 902 although no view is found.
  f.AddTemplate("hidden", "", 0);
  auto hidden = MakeItem<items::BattleCoinItemTO>(902, "hidden", common::LongPosition(0, 0));
  EXPECT_EQ(f.Show(hidden), nullptr);
  f.Play<sim::RemoveItemEvent>(902, f.View().spectatingMappedPlayerId);
  EXPECT_TRUE(f.Effects(kFlash).empty());
  EXPECT_EQ(f.s.hud.removedItemIndicators, (std::vector<int32_t>{902})) << "the indicator goes all the same";
}

TEST(ItemViews, RemovalDestroysTheViewWithItsFlashAndDropsTheIndicator) {
  ItemScene f;
  f.Template("heartfruit").eatItemVFX = kFlash;
  auto heart = MakeItem<items::HealingItemTO>(903, "heartfruit", common::LongPosition(-3000, 2000));
  ItemView* view = f.Show(heart);
  ASSERT_NE(view, nullptr);
  // The raw pointer would dangle once the view is destroyed, so the check goes through a weak
  // reference. It turns null on destruction but would stay set if the view were merely switched
  // off and kept for reuse.
  platform::engine::WeakRef<ItemView> held = view;
  f.Play<sim::RemoveItemEvent>(903, 0);
  EXPECT_EQ(held.Get(), nullptr) << "destroyed, not pooled";
  EXPECT_EQ(f.Service().GetItemView(903, f.View()), nullptr);
  const auto flashes = f.Effects(kFlash);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_FLOAT_EQ(flashes[0].x, -3.0f);
  EXPECT_FLOAT_EQ(flashes[0].y, 2.0f);
  EXPECT_EQ(f.s.hud.removedItemIndicators, (std::vector<int32_t>{903}));

  // The same id is removed again to separate the two effects of a removal: the flash depends on
  // finding a view, the HUD call does not. The HUD's list therefore holds 903 twice while the
  // flashes stay at one.
  f.Play<sim::RemoveItemEvent>(903, 0);
  EXPECT_EQ(f.Effects(kFlash).size(), 1u) << "a second removal finds no view and flashes nothing";
  EXPECT_EQ(f.s.hud.removedItemIndicators, (std::vector<int32_t>{903, 903}));
}

// Records the clips asked of it.
class AskedClips final : public IAudioClipLoader {
 public:
  // The path is noted and no clip is given back, so nothing is played and the test compares which
  // clips were wanted.
  AudioClipRef Load(const std::string& path) override {
    asked.push_back(path);
    return nullptr;
  }
  std::vector<AudioClipRef> LoadAll(const std::string&) override { return {}; }
  std::vector<std::string> asked;
};

// It has no behaviour of its own and merely supplies the component that AudioService is
// constructed with.
class SoundHost final : public platform::engine::Component {};

TEST(ItemViews, OnlyTheWatchedCollectorHearsThePickUpAndTheDefaultSoundStandsInForNone) {
  ItemScene f;
  // The loader, the pool and the service are declared in this order because each is built on the
  // one before, and they are destroyed in reverse.
  AskedClips loader;
  AudioClipPool clips(loader);
  AudioService audio(clips, f.s.engine.engine.CreateObject("Sounds").AddComponent<SoundHost>());
  trelk::game::model::PlayerSettingsTO settings;
  settings.soundEffectsOn = true;
  f.Service().audioService = &audio;
  f.Service().localPlayer = [&settings] { return &settings; };
  // The helper sets no pick-up sound, so this template is the one that has to fall back to the
  // default clip.
  f.AddTemplate("quiet", "item_battlecoin", 0);
  const int32_t watched = f.View().spectatingMappedPlayerId;

  struct Case {
    const char* templateId;
    int32_t collector;
    std::vector<std::string> asked;
  };
  int32_t id = 910;
  // In the first case someone other than the watched player collects the item, so no clip may be
  // asked for. The other two are collected by the watched player and differ in whether the
  // template names a sound.
  for (const Case& c : {Case{"heartfruit", watched + 1, {}}, Case{"heartfruit", watched, {"SFX/pick_heartfruit"}},
                        Case{"quiet", watched, {"SFX/DefaultCollectItem_04"}}}) {
    // The one loader serves all cases, so its list is emptied for each. This happens before the
    // item shows, so a clip asked for on its appearance would fail the comparison too.
    loader.asked.clear();
    // The id is raised before use, giving 911, 912 and 913, so that no case meets the view of an
    // earlier one.
    auto item = MakeItem<items::HealingItemTO>(++id, c.templateId, common::LongPosition(0, 0));
    ASSERT_NE(f.Show(item), nullptr) << c.templateId;
    f.Play<sim::RemoveItemEvent>(id, c.collector);
    EXPECT_EQ(loader.asked, c.asked) << c.templateId << " picked by " << c.collector;
  }
  // The audio service was declared after the scene and is destroyed before it. Without this reset
  // the view service would hold a pointer to a dead object while the scene is taken down.
  f.Service().audioService = nullptr;
}

// ---------------------------------------------------------------- the blink

TEST(ItemViews, AMeshItemBlinksThroughItsLastTwoSeconds) {
  // A tick count of 0 stands for an item that does not run out, which is why that case expects no
  // blink at all.
  struct Case {
    int32_t disappearAfterTicks;
    int32_t framesBeforeBlink;  // -1: never
  };
  // 16 ms ticks: 300 ticks are 4.8 s, so the blink starts at 2.8 s; 100
  // ticks (1.6 s) blink all their life.
  for (const Case c : {Case{0, -1}, Case{300, 168}, Case{100, 0}}) {
    ItemScene f;
    // The interval is set before the item shows, because the start of the blink is worked out from
    // ticks times this value.
    f.s.model->tickConstants->tickIntervalMs = 16;
    f.AddTemplate("fading", "item_heartfruit", c.disappearAfterTicks);
    auto item = MakeItem<items::HealingItemTO>(920, "fading", common::LongPosition(0, 0));
    ItemView* view = f.Show(item);
    ASSERT_NE(view, nullptr);
    int32_t frames = 0;
    // The limit of 600 frames is 10 s. It ends the loop for the case that must not blink, and it
    // keeps a blink that fails to start from hanging the test.
    while (!view->IsBlinking() && frames < 600) {
      f.s.Frames(1);
      ++frames;
    }
    if (c.framesBeforeBlink < 0) {
      EXPECT_FALSE(view->IsBlinking());
      EXPECT_FLOAT_EQ(Alpha(*view), 1);
      continue;
    }
    // At 60 frames a second 2.8 s are 168 frames. The tolerance of one leaves room for the frame
    // that Play already ran while showing the item.
    EXPECT_NEAR(frames, c.framesBeforeBlink, 1) << c.disappearAfterTicks;
    auto& tweens = platform::tween::EngineTweens::Of(f.s.engine.engine).Tweens();
    EXPECT_TRUE(tweens.IsTweening("blinkTweenId920"));
    // 0.2 s to transparent and 0.2 s back, for ever.
    f.s.Frames(12);
    // Twelve frames are 0.2 s, so this check falls near the bottom of the fade and the next one,
    // twelve frames on, near its return to full.
    EXPECT_LT(Alpha(*view), 0.05f) << c.disappearAfterTicks;
    f.s.Frames(12);
    EXPECT_GT(Alpha(*view), 0.95f) << c.disappearAfterTicks;
    // Two more seconds take the 300-tick item to about 5.2 s, past its 4.8 s of life. No removal
    // event was played, so the blink must still be running.
    f.s.Frames(120);
    EXPECT_TRUE(tweens.IsTweening("blinkTweenId920"));
  }
}

TEST(ItemViews, ADestroyedItemStopsItsOwnBlinkOnly) {
  ItemScene f;
  // Sixty ticks leave less than the two seconds of warning, so both items have to blink as soon as
  // they show, which the assertions below require before one of them is removed.
  f.AddTemplate("fading", "item_heartfruit", 60);
  auto first = MakeItem<items::HealingItemTO>(930, "fading", common::LongPosition(0, 0));
  auto second = MakeItem<items::HealingItemTO>(931, "fading", common::LongPosition(2000, 0));
  ItemView* a = f.Show(first);
  ItemView* b = f.Show(second);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->IsBlinking() && b->IsBlinking());
  f.s.Frames(5);
  f.Play<sim::RemoveItemEvent>(930, 0);
  auto& tweens = platform::tween::EngineTweens::Of(f.s.engine.engine).Tweens();
  // The item's id is part of the tween's name, so stopping the blink of 930 leaves the tween of
  // 931 alone.
  EXPECT_FALSE(tweens.IsTweening("blinkTweenId930"));
  EXPECT_TRUE(tweens.IsTweening("blinkTweenId931")) << "the other item still warns that it goes";
  EXPECT_TRUE(b->IsBlinking());
}

TEST(ItemViews, ASpriteOnlyItemNeverBlinksAndSortsByItsPlace) {
  ItemScene f;
  f.AddTemplate("flat", kSpriteItem, 120);
  auto item = MakeItem<items::HealingItemTO>(940, "flat", common::LongPosition(1000, 2550));
  ItemView* view = f.Show(item);
  ASSERT_NE(view, nullptr);
  // Here 2550 / -100 is -25.5, which is cut to -25; rounding down would give -26. The minus sign
  // gives items further up the map a lower order.
  EXPECT_EQ(view->spriteRenderer.Get()->SortingOrder(), -25) << "y / -100, towards zero";
  f.s.Frames(300);
  EXPECT_FALSE(view->IsBlinking());
  EXPECT_FALSE(platform::tween::EngineTweens::Of(f.s.engine.engine).Tweens().IsTweening("blinkTweenId940"));
}

TEST(ItemViews, AResyncKeepsAViewAndItsRunningBlink) {
  ItemScene f;
  f.s.model->tickConstants->tickIntervalMs = 16;
  f.AddTemplate("fading", "item_heartfruit", 300);
  auto item = MakeItem<items::HealingItemTO>(950, "fading", common::LongPosition(0, 0));
  ItemView* view = f.Show(item);
  ASSERT_NE(view, nullptr);
  // Show plays the activation event and does not enter the item in the battle's own list. It is
  // added here so that the battle still has the item when the view is resynchronised.
  f.s.model->battle.progress->items.Add(950, protobuf::Poly<items::ItemTO>(item));
  // The 120 frames are 2 s, short of the 2.8 s at which the blink starts. With the 50 frames after
  // the resync the total passes 168, whereas a countdown begun anew at the resync would still have
  // 118 to go.
  f.s.Frames(120);
  f.Play<sim::ResyncViewEvent>();
  EXPECT_EQ(f.Service().GetItemView(950, f.View()), view);
  f.s.Frames(50);
  EXPECT_TRUE(view->IsBlinking()) << "2.8 s after the item showed, not after the resync";
}

// ---------------------------------------------------------------- loot

TEST(ItemViews, LootGlidesFromWhereItWasDroppedAtFiveUnitsASecond) {
  ItemScene f;
  // The target (6, 8) lies 10 units from the drop point at the origin, so at five units a second
  // the glide lasts 2 s, or 120 frames.
  auto loot = MakeItem<items::CoinLootItemTO>(960, "coinLootItem", common::LongPosition(6000, 8000));
  loot.spawnPosition = common::LongPosition(0, 0);
  auto* view = dynamic_cast<LootView*>(f.Show(loot));
  ASSERT_NE(view, nullptr);
  Transform& moved = *view->viewTransform.Get();
  auto distance = [&] {
    const Vec3 p = moved.Position();
    return std::hypot(p.x - 6.0f, p.y - 8.0f);
  };
  // Show has already run one frame, and the glide is fastest at its start, so a little of the 10
  // units may be gone by now.
  EXPECT_GT(distance(), 9.8f) << "it starts where it was dropped";
  f.s.Frames(60);
  EXPECT_NEAR(distance(), 2.5f, 0.2f) << "easing out: three quarters of the way at half time";
  // This makes 115 frames since the item showed, just short of the 120 the glide needs; the ten
  // after it carry the loot past the end.
  f.s.Frames(55);
  EXPECT_GT(distance(), 0.001f) << "still gliding before 2 s";
  f.s.Frames(10);
  EXPECT_LT(distance(), 1e-4f);
}

TEST(ItemViews, LootPlaysItsSpawnOrDropClipAndThenItsLoop) {
  for (const bool spawned : {true, false}) {
    ItemScene f;
    auto loot = MakeItem<items::CoinLootItemTO>(970, "coinLootItem", common::LongPosition(0, 0));
    // A spawn point's name marks loot that came out of a spawn point and selects the spawn clip;
    // without one the loot counts as dropped.
    if (spawned) loot.spawnPointName = "well";
    auto* view = dynamic_cast<LootView*>(f.Show(loot));
    ASSERT_NE(view, nullptr);
    SimpleTransformAnimation& clips = *view->animation.Get();
    const std::string first = spawned ? LootView::spawnAnimationName : LootView::dropAnimationName;
    f.s.Frames(1);
    EXPECT_EQ(clips.CurrentClipName(), first);
    const double length = clips.GetClip(first)->SpeedAdjustedLength();
    // The clip's length in seconds is turned into frames and given three more, since the cast cuts
    // off any fraction. A clip of 0.75 s would get 45 + 3 frames, enough for the loop to have
    // taken over.
    f.s.Frames(static_cast<int32_t>(length * 60) + 3);
    EXPECT_EQ(clips.CurrentClipName(), LootView::loopAnimationName) << first;
    EXPECT_TRUE(clips.IsPlaying());
  }
}

// ---------------------------------------------------------------- bombs

TEST(ItemViews, TheFuseShowsTheAllyLookToTheOwnersSideAndTheEnemyLookToTheOther) {
  ItemScene f;
  const auto& teams = f.s.model->battle.progress->teams;
  const int32_t watched = f.View().spectatingMappedPlayerId;
  int32_t id = 980;
  // Each player in turn owns a bomb, the watched one included, so the test sees owners from both
  // sides. The side is judged from the watched player's team, not from the owner's.
  for (const auto& [player, team] : teams) {
    const bool enemy = team.teamId != teams.At(watched).teamId;
    auto bomb = MakeItem<items::BombermanBombItemTO>(++id, "powderkeg", common::LongPosition(0, 0));
    bomb.ownerPlayerId = player;
    auto* view = dynamic_cast<BombermanBombItemView*>(f.Show(bomb));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->allyBombFuse.Get()->ActiveSelf(), !enemy) << "owner " << player;
    EXPECT_EQ(view->enemyBombFuse.Get()->ActiveSelf(), enemy) << "owner " << player;
  }
}

TEST(ItemViews, ABombExplodesOnAGridFromItsCornerAndAlwaysPlaysItsSound) {
  struct Case {
    int32_t length, width;
    std::vector<std::pair<float, float>> offsets;  // map units from the bomb, in order
  };
  // The expected grid has one blast for every full 1000 units of a side, 1200 apart, starting at
  // minus half that side. A side of 2500 gives -1250 and -50, and 3000 gives -1500, -300 and 900.
  // A side of 999 holds none, which empties the whole grid. The length runs along x and changes
  // fastest.
  const std::vector<Case> cases = {
      {2500, 1000, {{-1250, -500}, {-50, -500}}},
      {2500, 999, {}},
      {999, 3000, {}},
      {3000, 3000,
       {{-1500, -1500}, {-300, -1500}, {900, -1500}, {-1500, -300}, {-300, -300}, {900, -300},
        {-1500, 900}, {-300, 900}, {900, 900}}},
  };
  for (const Case& c : cases) {
    ItemScene f;
    const common::LongPosition at(3000, -2000);
    f.Play<sim::BombermanBombItemExplosionEvent>(f.View().spectatingMappedPlayerId, at, c.length, c.width,
                                                  std::string(kBlast), 500, std::string(kBoom), 0);
    const auto blasts = f.Effects(kBlast);
    ASSERT_EQ(blasts.size(), c.offsets.size()) << c.length << " x " << c.width;
    for (size_t i = 0; i < blasts.size(); ++i) {
      // Offsets are added in map units and then scaled: the first blast of the first case lies at
      // (3000 - 1250) / 1000 = 1.75 and (-2000 - 500) / 1000 = -2.5.
      EXPECT_NEAR(blasts[i].x, (3000 + c.offsets[i].first) / 1000, 1e-5) << i;
      EXPECT_NEAR(blasts[i].y, (-2000 + c.offsets[i].second) / 1000, 1e-5) << i;
    }
    const auto sounds = f.Effects(kBoom);
    ASSERT_EQ(sounds.size(), 1u) << "the sound plays at the centre whatever the grid";
    EXPECT_FLOAT_EQ(sounds[0].x, 3.0f);
    EXPECT_FLOAT_EQ(sounds[0].y, -2.0f);
  }
}

// ---------------------------------------------------------------- the looks

// Every item of the built-in content drawn from above, a tile apart, each
// told by its own colour.
TEST(ItemLooks, EveryContentItemHasAViewOfItsKindInItsOwnColour) {
  const auto& content = BattleScene::Content();
  platform::engine::TemplateRegistry templates;
  trelk::templates::RegisterBattleTemplates(templates, content);
  platform::engine::ManualEngine m;
  using Rgb = std::array<int, 3>;
  // The colour test is a plain function pointer, which works because the lambdas below capture
  // nothing. It takes red, green and blue from 0 to 255.
  struct Look {
    const char* item;
    bool (*colour)(Rgb);
  };
  const std::vector<Look> looks = {
      {"frostorb", [](Rgb c) { return c[2] > 200 && c[1] > 170 && c[0] < 190; }},
      {"hourglass", [](Rgb c) { return c[0] > 220 && c[1] > 150 && c[1] < 210 && c[2] < 90; }},
      {"powderkeg", [](Rgb c) { return c[0] > 100 && c[0] < 150 && c[1] > 60 && c[1] < 90 && c[2] < 50; }},
      {"heartfruit", [](Rgb c) { return c[0] > 200 && c[1] < 60 && c[2] < 90; }},
      {"coinLootItem", [](Rgb c) { return c[0] > 130 && c[0] < 170 && c[1] < 90 && c[2] > 220; }},
      {"shield", [](Rgb c) { return c[0] < 70 && c[1] > 100 && c[1] < 130 && c[2] > 220; }},
      {"mysterybox", [](Rgb c) { return c[0] > 120 && c[0] < 145 && c[1] < 85 && c[2] > 170 && c[2] < 195; }},
      {"battlecoin", [](Rgb c) { return c[0] > 245 && c[1] > 190 && c[1] < 215 && c[2] < 60; }},
      {"waymark", [](Rgb c) { return c[0] < 110 && c[1] > 210 && c[2] > 240; }},
  };
  GameObject& camera = m.engine.CreateObject("Camera");
  camera.AddComponent<Transform>(Vec3{0, 0, -10});
  constexpr int kWidth = 900, kHeight = 100;
  auto& cam = camera.AddComponent<platform::world::Camera>(kWidth, kHeight);
  // The size is half the view's height, so the picture is one unit high and nine wide, with one
  // tile for each of the nine looks.
  cam.SetOrthographicSize(0.5f);  // 100 pixels a tile
  for (size_t i = 0; i < looks.size(); ++i) {
    const auto* templ = content.GetItemTemplate(looks[i].item);
    ASSERT_NE(templ, nullptr) << looks[i].item;
    auto made = templates.Load("World/Items/" + templ->itemViewAsset.value_or(""));
    ASSERT_NE(made, nullptr) << looks[i].item;
    GameObject& o = made->Instantiate(m.engine);
    // Positions run from -4 to 4 around the camera's centre, which puts item i in the pixel
    // columns from 100 * i up to 100 * (i + 1).
    Transform::Of(o).SetPosition({static_cast<float>(i) - 4, 0, 0});
    auto* view = o.GetComponent<ItemView>();
    ASSERT_NE(view, nullptr) << looks[i].item;
    EXPECT_NE(view->meshRenderer.Get(), nullptr) << looks[i].item << " can blink";
  }
  m.loop.Step(1.0 / 60);
  platform::world::WorldPass pass(m.engine);
  platform::render::DrawList list;
  pass.Draw(cam, list);
  platform::render::SheetRegistry sheets;
  platform::render::PangoText text;
  platform::render::CairoBackend backend(kWidth, kHeight, sheets, text);
  backend.Draw(list);
  const platform::render::Texture& image = backend.Image();
  for (size_t i = 0; i < looks.size(); ++i) {
    int hits = 0;
    // Only the middle 60 by 60 pixels of a tile are searched, so a neighbour reaching over the
    // edge cannot supply the colour.
    for (int y = 20; y < 80; ++y) {
      for (int x = 100 * static_cast<int>(i) + 20; x < 100 * static_cast<int>(i) + 80; ++x) {
        const uint32_t argb = image.At(x, y);
        hits += looks[i].colour({static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
                                 static_cast<int>(argb & 0xFF)})
                    ? 1
                    : 0;
      }
    }
    // The threshold is 200 of 3600 pixels: enough to rule out stray edge pixels, while leaving
    // room for outlines and other colours.
    EXPECT_GT(hits, 200) << looks[i].item;
  }
}

TEST(ItemLooks, TheFrostFlakeTurnsTheLootGlowBreathesAndTheCoinStarTwinkles) {
  const auto& content = BattleScene::Content();
  platform::engine::TemplateRegistry templates;
  trelk::templates::RegisterBattleTemplates(templates, content);
  platform::engine::ManualEngine m;
  // Each call makes a fresh item in the engine and returns the Transform of one part of it. The
  // reference stays valid as long as the engine keeps that object.
  auto part = [&](const char* item, const char* path) -> Transform& {
    const auto* templ = content.GetItemTemplate(item);
    auto made = templates.Load("World/Items/" + templ->itemViewAsset.value_or(""));
    GameObject* o = made->Instantiate(m.engine).FindChild(path);
    EXPECT_NE(o, nullptr) << item << " " << path;
    return Transform::Of(*o);
  };
  Transform& flake = part("frostorb", "Body/Flake");
  Transform& glow = part("coinLootItem", "Body/Glow");
  Transform& star = part("battlecoin", "Body/Star");
  // One step runs before the starting angles are read, so the measured span covers running
  // animation and not the first frame's set-up.
  m.loop.Step(1.0 / 60);
  const float flakeAt = flake.LocalEulerAngles().z;
  const float starAt = star.LocalEulerAngles().z;
  std::vector<float> glowScales;
  for (int frame = 0; frame < 120; ++frame) {
    m.loop.Step(1.0 / 60);
    glowScales.push_back(glow.LocalScale().x);
  }
  // Two seconds at 40 degrees a second, whatever angle it started from.
  const float turned = std::fmod(flake.LocalEulerAngles().z - flakeAt + 720.0f, 360.0f);
  // Adding 720 keeps the value positive for fmod: turning from 350 to 70 degrees gives 440, hence
  // 80. A turn the other way, from 30 to 310, gives 280, and the smaller of 280 and 80 is
  // compared, so the direction does not matter.
  EXPECT_NEAR(std::min(turned, 360 - turned), 80.0f, 2.0f);
  EXPECT_NE(star.LocalEulerAngles().z, starAt);
  // The extremes are taken over all 120 frames, so the test does not depend on the phase in which
  // the glow started.
  EXPECT_GE(*std::max_element(glowScales.begin(), glowScales.end()), 1.19f);
  EXPECT_LE(*std::min_element(glowScales.begin(), glowScales.end()), 0.91f);
}

// ---------------------------------------------------------------- a real battle

TEST(ItemViews, TheMeadowsKegsShowAndGoWithTheirFlash) {
  ItemScene f;
  for (const char* id : {"powderkeg", "shield", "heartfruit", "hourglass", "mysterybox", "battlecoin"}) {
    // Several kinds get the flash, and before the first tick, so that it is in place when the
    // battle places and removes its items.
    f.Template(id).eatItemVFX = kFlash;
  }
  f.s.Ticks(3);
  std::map<int32_t, Vec3> kegs;
  for (const auto& [id, ref] : f.View().itemsViews) {
    // Positions are copied while the views exist, because the keg's view is gone by the time its
    // flash is looked for.
    if (auto* keg = dynamic_cast<BombermanBombItemView*>(ref.Get())) kegs[id] = Transform::Of(keg->Object()).Position();
  }
  ASSERT_EQ(kegs.size(), 2u) << "the two kegs the meadow places";
  for (const auto& [id, p] : kegs) EXPECT_FLOAT_EQ(std::abs(p.x), 6.0f) << id;

  // The map is ordered by id, so this is the keg with the lowest one.
  const int32_t gone = kegs.begin()->first;
  // The loop after this gives the battle at most 600 ticks to remove the keg, so a keg that stays
  // fails the assertion and does not hang the test.
  int32_t ticks = 0;
  while (f.Service().GetItemView(gone, f.View()) && ticks++ < 600) f.s.Ticks(1);
  ASSERT_EQ(f.Service().GetItemView(gone, f.View()), nullptr) << "the keg went off or was taken";
  bool flashed = false;
  // Other items may have flashed in the meantime, so the test looks for one flash at the keg's
  // place and does not count them.
  for (const Vec3& p : f.Effects(kFlash)) {
    flashed = flashed || (std::abs(p.x - kegs[gone].x) < 1e-4 && std::abs(p.y - kegs[gone].y) < 1e-4);
  }
  EXPECT_TRUE(flashed) << "its flash where it lay";
  EXPECT_FALSE(f.s.hud.removedItemIndicators.empty());
}

}  // namespace
