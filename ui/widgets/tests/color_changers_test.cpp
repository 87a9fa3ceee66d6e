/*
 * Checks components that recolour graphics, world sprites and materials, one that switches a whole
 * group between a locked and an unlocked look, and one that overrides a sprite. The colour
 * changers remember one original colour, stored when their object is first shown or just before
 * the alternate colour is used, and go back to it on reset. The locked look drives such a changer
 * along with sprites, materials and objects. Targets are mostly wired up on a template before it
 * is shown, because showing it triggers the storing, while flags written straight to a field wait
 * for the end of the first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/world/renderers.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/tests/widget_scene.h"

namespace {

using namespace widgets_testing;
using Color = ui::Color;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// Half transparent, so a comparison with it also shows whether the alpha was carried over.
constexpr Color kBlue{0, 0, 1, 0.5f};

TEST(GraphicColorChanger, TheFirstListEntryIsPreferredAndNothingReadsWhite) {
  WidgetScene s;
  ui::Image& single = s.AddImage("Single", nullptr, {0, 0}, {10, 10});
  ui::Image& listed = s.AddImage("Listed", nullptr, {0, 0}, {10, 10});
  single.SetColor(kRed);
  listed.SetColor(kGreen);
  auto& changer = s.Add("Changer", nullptr, {0, 0}, {1, 1}).Object().AddComponent<GraphicColorChanger>();
  // With no target there is no colour to read, and the answer is opaque white.
  EXPECT_EQ(changer.GetCurrentColor(), Color::White());
  EXPECT_FLOAT_EQ(changer.Alpha(), 1);
  changer.graphic = &single;
  EXPECT_EQ(changer.GetCurrentColor(), kRed);
  // `graphic` is still set to the red image, so reading green shows that the list wins over it.
  changer.graphics.emplace_back(&listed);
  EXPECT_EQ(changer.GetCurrentColor(), kGreen);
}

TEST(GraphicColorChanger, ColoursGoBackToTheOneRememberedAtCreation) {
  WidgetScene s;
  GameObject& t = s.Template();
  ui::Image& a = s.AddImage("A", &t, {0, 0}, {10, 10});
  ui::Image& b = s.AddImage("B", &t, {0, 0}, {10, 10});
  a.SetColor(kRed);
  b.SetColor({0.2f, 0.3f, 0.4f, 1});
  auto& changer = t.AddComponent<GraphicColorChanger>();
  changer.graphic = &a;
  changer.graphics.emplace_back(&b);
  changer.alternateColor = kBlue;
  // Adding the component to a template that is not shown yet stores nothing; Show does.
  EXPECT_FALSE(changer.originalColorStored);
  WidgetScene::Show(t);
  ASSERT_TRUE(changer.originalColorStored);
  EXPECT_EQ(changer.originalColor, (Color{0.2f, 0.3f, 0.4f, 1})) << "the first list entry's colour";

  changer.UseAlternateColor();
  EXPECT_EQ(a.GetColor(), kBlue);
  EXPECT_EQ(b.GetColor(), kBlue);
  changer.ChangeColor(kGreen);
  EXPECT_EQ(a.GetColor(), kGreen);
  EXPECT_EQ(changer.originalColor, (Color{0.2f, 0.3f, 0.4f, 1})) << "changing a colour stores nothing";
  // One colour is remembered for all targets: `a` started red, yet it gets the colour that `b`,
  // the first list entry, had.
  changer.ResetColor();
  EXPECT_EQ(a.GetColor(), (Color{0.2f, 0.3f, 0.4f, 1}));

  // The two targets get different colours first, so that spreading one target's colour over both
  // would be noticed.
  a.SetColor({0.1f, 0.2f, 0.3f, 1});
  b.SetColor({0.5f, 0.6f, 0.7f, 0.8f});
  changer.SetAlpha(0.25f);
  EXPECT_EQ(a.GetColor(), (Color{0.1f, 0.2f, 0.3f, 0.25f})) << "each target keeps its own red, green, blue";
  EXPECT_EQ(b.GetColor(), (Color{0.5f, 0.6f, 0.7f, 0.25f}));
}

TEST(GraphicColorChanger, BeforeCreationResetDoesNothingAndTheAlternateStoresFirst) {
  WidgetScene s;
  GameObject& t = s.Template();
  ui::Image& image = s.AddImage("I", &t, {0, 0}, {10, 10});
  image.SetColor(kRed);
  auto& fresh = t.AddComponent<GraphicColorChanger>();
  fresh.graphic = &image;
  // Nothing is stored yet, so a reset that went ahead would paint an originalColor that was never
  // read from the image.
  fresh.ResetColor();
  EXPECT_EQ(image.GetColor(), kRed);
  EXPECT_FALSE(fresh.originalColorStored);

  fresh.alternateColor = kGreen;
  // Has to store the red before it paints the green, or there would be nothing to go back to.
  fresh.UseAlternateColor();
  EXPECT_EQ(image.GetColor(), kGreen);
  // Storing again here would read the green now on the image, and the reset below would then bring
  // back green instead of red.
  WidgetScene::Show(t);  // the creation step keeps what was stored
  fresh.ResetColor();
  EXPECT_EQ(image.GetColor(), kRed);

  fresh.StoreOriginalColor();  // stores over a stored colour
  fresh.ChangeColor(kBlue);
  fresh.ResetColor();
  EXPECT_EQ(image.GetColor(), kRed);
}

TEST(SpriteColorChanger, ChangesWorldSpriteRenderers) {
  platform::engine::ManualEngine m;
  GameObject& o = m.engine.CreateObject("Sprites");
  // Inactive during the setup: activating it stores the first renderer's colour, so the list has
  // to be filled by then.
  o.SetActive(false);
  auto& first = m.engine.CreateObject("A", &o).AddComponent<platform::world::SpriteRenderer>();
  auto& second = m.engine.CreateObject("B", &o).AddComponent<platform::world::SpriteRenderer>();
  first.SetColor({1, 0, 0, 1});
  second.SetColor({0, 0, 1, 0.5f});
  auto& changer = o.AddComponent<SpriteColorChanger>();
  EXPECT_EQ(changer.GetCurrentColor(), Color::White());
  changer.spriteRenderers = {&first, &second};
  o.SetActive(true);
  EXPECT_EQ(changer.originalColor, kRed);
  changer.SetAlpha(0.2f);
  EXPECT_FLOAT_EQ(first.Color().a, 0.2f);
  // Blue is still 1, so the second renderer kept its own colour and took only the new alpha.
  EXPECT_FLOAT_EQ(second.Color().b, 1);
  changer.ChangeColor(kGreen);
  EXPECT_FLOAT_EQ(second.Color().g, 1);
  // Both renderers get the first one's red. The second started out blue and does not get its own
  // colour back.
  changer.ResetColor();
  EXPECT_FLOAT_EQ(second.Color().r, 1);
  EXPECT_FLOAT_EQ(second.Color().b, 0);
}

TEST(ObjectColorChanger, MaterialsTakeTheTintColourFirst) {
  WidgetScene s;
  auto& changer = s.Add("C", nullptr, {0, 0}, {1, 1}).Object().AddComponent<GraphicColorChanger>();
  platform::render::Material both, plain, none;
  // Each property holds a grey of its own, so the red channel alone tells which one was read: 0.1
  // for the tint, 0.9 for the other.
  both.SetColor("_TintColor", {0.1f, 0.1f, 0.1f, 1});
  both.SetColor("_Color", {0.9f, 0.9f, 0.9f, 1});
  plain.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(changer.GetColorFromMaterial(both).r, 0.1f);
  EXPECT_FLOAT_EQ(changer.GetColorFromMaterial(plain).r, 0.5f);
  EXPECT_EQ(changer.GetColorFromMaterial(none), Color::White());

  ObjectColorChanger::ApplyColorToMaterial(&both, kRed);
  ObjectColorChanger::ApplyColorToMaterial(&plain, kRed);
  ObjectColorChanger::ApplyColorToMaterial(&none, kRed);
  // A null material is accepted and ignored.
  ObjectColorChanger::ApplyColorToMaterial(nullptr, kRed);
  // Red has no green in it, so a property that was written reads 0 in that channel and an
  // untouched one keeps its grey.
  EXPECT_FLOAT_EQ(both.GetColor("_TintColor")->g, 0);
  EXPECT_FLOAT_EQ(both.GetColor("_Color")->g, 0.9f) << "only the first property there is";
  EXPECT_FLOAT_EQ(plain.GetColor("_Color")->g, 0);
  EXPECT_FALSE(none.HasProperty("_Color")) << "a material without either is left alone";
}

// Holds a fully wired group on a template that is not shown yet. A test calls Show itself and can
// therefore write state before it. `s` has to stay first, as the references below it are
// initialised from it.
struct LockedLook {
  WidgetScene s;
  GameObject& t = s.Template();
  ui::Image& icon = s.AddImage("Icon", &t, {0, 0}, {10, 10});
  ui::Image& frame = s.AddImage("Frame", &t, {0, 0}, {10, 10});
  GameObject& padlock = s.Add("Padlock", &t, {0, 0}, {1, 1}).Object();
  GameObject& price = s.Add("Price", &t, {0, 0}, {1, 1}).Object();
  GraphicColorChanger& tint = t.AddComponent<GraphicColorChanger>();
  LockedGraphicChanger& changer = t.AddComponent<LockedGraphicChanger>();
  ui::SpriteRef own = ui::MakeSprite("hero", {10, 10});
  ui::SpriteRef lockedSprite = ui::MakeSprite("lock", {10, 10});

  LockedLook() {
    icon.SetSprite(own);
    // Showing the template stores this red as the tint's original, so red stands for unlocked and
    // the alternate green for locked.
    frame.SetColor(kRed);
    tint.graphic = &frame;
    tint.alternateColor = kGreen;
    changer.overrideSpriteImages = {&icon};
    changer.overrideSprite = lockedSprite;
    changer.overrideMaterialImages = {&icon};
    changer.lockedMaterial = "_Greyscale";
    changer.lockedOnlyObjects = {&padlock};
    changer.unlockedOnlyObjects = {&price};
    changer.graphicColorChanger = &tint;
  }
};

TEST(LockedGraphicChanger, SwitchesTheWholeGroupAndNeverTouchesTheOwnSprite) {
  LockedLook l;
  WidgetScene::Show(l.t);
  l.changer.SetLocked(true);
  EXPECT_EQ(l.icon.ActiveSprite(), l.lockedSprite);
  // Locking lays the lock over the image as an override; the own sprite is still there to show
  // again on unlocking.
  EXPECT_EQ(l.icon.GetSprite(), l.own);
  EXPECT_EQ(l.icon.Material(), "_Greyscale");
  EXPECT_TRUE(l.padlock.ActiveSelf());
  EXPECT_FALSE(l.price.ActiveSelf());
  EXPECT_EQ(l.frame.GetColor(), kGreen);
  l.changer.SetLocked(false);
  EXPECT_EQ(l.icon.ActiveSprite(), l.own);
  EXPECT_EQ(l.icon.Material(), "");
  EXPECT_FALSE(l.padlock.ActiveSelf());
  EXPECT_TRUE(l.price.ActiveSelf());
  EXPECT_EQ(l.frame.GetColor(), kRed);
}

TEST(LockedGraphicChanger, OnlyADisabledButtonLocks) {
  LockedLook l;
  WidgetScene::Show(l.t);
  struct Case {
    ButtonSelectionState state;
    bool locked;
  };
  // Disabled comes before each of the other states, so every unlock is a real change from locked
  // and not a leftover of the round before.
  const std::vector<Case> cases = {{ButtonSelectionState::Disabled, true},
                                   {ButtonSelectionState::Pressed, false},
                                   {ButtonSelectionState::Disabled, true},
                                   {ButtonSelectionState::Highlighted, false},
                                   {ButtonSelectionState::Disabled, true},
                                   {ButtonSelectionState::Normal, false}};
  for (const Case& c : cases) {
    l.changer.SetUsingButtonState(c.state);
    EXPECT_EQ(l.changer.Locked(), c.locked) << static_cast<int>(c.state);
    // Looks at an object of the group as well, since the flag alone would not prove that the look
    // followed.
    EXPECT_EQ(l.padlock.ActiveSelf(), c.locked);
  }
}

TEST(LockedGraphicChanger, AStateWrittenBeforeTheTemplateWasReadyTakesEffectAtTheEndOfTheFirstFrame) {
  LockedLook l;
  // Writing the field skips SetLocked, so nothing is switched at this moment.
  l.changer.m_Locked = true;  // as a screen sets it before the first frame
  WidgetScene::Show(l.t);
  // Showing the template does not apply the flag either; it takes the frame below.
  EXPECT_EQ(l.icon.ActiveSprite(), l.own);
  l.s.m.loop.Step();
  EXPECT_EQ(l.icon.ActiveSprite(), l.lockedSprite);
  EXPECT_TRUE(l.padlock.ActiveSelf());
}

// Disables a component in its first update, before that frame ends.
class DisableInUpdate final : public platform::engine::Component {
 public:
  // With no target set, Update does nothing.
  platform::engine::Component* target = nullptr;

 protected:
  void Update() override {
    if (target != nullptr) target->SetEnabled(false);
    // Cleared so that it acts once; otherwise it would switch the target off again in every later
    // frame.
    target = nullptr;
  }
};

TEST(SpriteOverrider, OverridesOnlyWhileAskedAndReappliesAtTheEndOfTheFirstFrameUnlessDisabled) {
  // The two rounds differ only in whether the overrider is still enabled when the first frame
  // ends.
  for (const bool disabledInFirstFrame : {false, true}) {
    SCOPED_TRACE(disabledInFirstFrame);
    WidgetScene s;
    GameObject& t = s.Template();
    ui::Image& image = s.AddImage("Image", &t, {0, 0}, {10, 10});
    const ui::SpriteRef own = ui::MakeSprite("own", {4, 4});
    const ui::SpriteRef other = ui::MakeSprite("other", {4, 4});
    image.SetSprite(own);
    auto& overrider = t.AddComponent<SpriteOverrider>();
    overrider.image = &image;
    overrider.overrideSprite = other;
    // Written to the field, not through SetUseOverrideSprite, so the override is still to be
    // applied.
    overrider.m_UseOverrideSprite = true;
    // The target is set before Show, so the very first update already finds it.
    if (disabledInFirstFrame) t.AddComponent<DisableInUpdate>().target = &overrider;
    WidgetScene::Show(t);
    EXPECT_EQ(image.OverrideSprite(), nullptr);
    // Runs the updates and then the end of the frame. In the second round the overrider has been
    // disabled in between, so the pending override is not applied.
    s.m.loop.Step();
    if (disabledInFirstFrame) {
      EXPECT_EQ(image.OverrideSprite(), nullptr);
      // No override was applied in this round, so there is none to take away below.
      continue;
    }
    EXPECT_EQ(image.ActiveSprite(), other);
    // Takes the override off at once, with no frame in between.
    overrider.SetUseOverrideSprite(false);
    EXPECT_EQ(image.ActiveSprite(), own);
    EXPECT_FALSE(overrider.UseOverrideSprite());
    EXPECT_EQ(image.GetSprite(), own);
  }
}

}  // namespace
