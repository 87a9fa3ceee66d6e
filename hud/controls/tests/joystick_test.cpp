/*
 * Checks how a joystick turns finger drags and held keys into directions, and what the stick shows
 * meanwhile. The first two tests call ControlSystem on plain points; the others build a
 * JoystickRig, which puts the control over a battle scene and records its direction and touch-end
 * events. Input enters through Events(): a pointer move sends its direction at once, while held
 * keys send one per frame, so key tests must run frames before they look. Checks of the pad's
 * position after steering also need frames, as the pad settles over time. The last test connects
 * the events to the battle world and watches the chain turn.
 */
#include "hud/controls/joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "hud/controls/testing/hud_scene.h"
#include "model/trelk.h"
#include "resources/templates/hud_templates.h"

namespace {

using platform::ui::Key;
using platform::ui::Vector2;
using trelk::gameconfig::Direction;

// Bearings run clockwise from screen up, which is why x takes the sine and y the cosine: 0 gives
// (0, length) and 90 gives (length, 0), with y growing upwards. The sector order in the tests
// below relies on this.
Vector2 AtBearing(double degrees, float length = 100) {
  const double r = degrees * 3.14159265358979323846 / 180.0;
  return {static_cast<float>(std::sin(r) * length), static_cast<float>(std::cos(r) * length)};
}

// Sectors are 22.5 degrees wide, so offsets of 10 degrees stay within the half width of 11.25.
// Sector 0 with -10 is bearing -10, that is 350, and must still give N across the wrap.
TEST(ControlSystemDirection, EachSectorGivesItsCompassDirection) {
  // Sector centres clockwise from screen up.
  const Direction expected[16] = {Direction::N,  Direction::NNE, Direction::NE, Direction::ENE,
                                  Direction::E,  Direction::ESE, Direction::SE, Direction::SSE,
                                  Direction::S,  Direction::SSW, Direction::SW, Direction::WSW,
                                  Direction::W,  Direction::WNW, Direction::NW, Direction::NNW};
  // An origin away from zero makes the test fail if the direction were taken from the point alone
  // and not from the difference.
  const Vector2 origin{300, 200};
  for (int sector = 0; sector < 16; ++sector) {
    for (double off : {-10.0, 0.0, 10.0}) {
      const Vector2 to = origin + AtBearing(sector * 22.5 + off);
      EXPECT_EQ(ControlSystem::GetDirection(to, origin), expected[sector]) << sector << " " << off;
    }
  }
}

// Covers the wrap at 360 degrees, vectors of different lengths and bearings that fall exactly
// between two sectors. Length must not matter: (0, -5) is as much S as a unit vector.
TEST(ControlSystemDirection, EdgesOfTheCircleAndHalfSectors) {
  struct Case {
    Vector2 v;
    Direction want;
  };
  const Case cases[] = {
      {{0, 1}, Direction::N},        // 0 degrees
      {{1, 0}, Direction::E},        // 90
      {{-1, -1}, Direction::SW},     // 225
      {AtBearing(354.5), Direction::N},  // sector 15.76 rounds to 16, which is 0
      {{0, -5}, Direction::S},
      {{-3, 0}, Direction::W},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlSystem::GetDirection(c.v, {0, 0}), c.want) << c.v.x << "," << c.v.y;
    // The same vector with both points shifted by (7, 9) must give the same answer.
    EXPECT_EQ(static_cast<int>(ControlSystem::GetDirection(Vector2{7, 9} + c.v, {7, 9})), static_cast<int>(c.want));
  }
  // Pins the numbers behind the names. Reordering the enumerators would leave the comparisons by
  // name passing but fail here.
  EXPECT_EQ(static_cast<int>(Direction::N), 3);
  EXPECT_EQ(static_cast<int>(Direction::E), 0);
  EXPECT_EQ(static_cast<int>(Direction::SW), 7);
  EXPECT_EQ(static_cast<int>(Direction::NE), 4);
  // Halves go to the even sector.
  EXPECT_EQ(ControlSystem::SectorOf(11.25), 0);
  // 33.75 / 22.5 is 1.5 and goes up to 2, while 56.25 / 22.5 is 2.5 and goes down to 2. Plain
  // rounding away from zero would give 3 for the second.
  EXPECT_EQ(ControlSystem::SectorOf(33.75), 2);
  EXPECT_EQ(ControlSystem::SectorOf(56.25), 2);
  // 359.99 / 22.5 is just under 16 and rounds to 16, which must wrap to 0 and not index past the
  // last sector.
  EXPECT_EQ(ControlSystem::SectorOf(359.99), 0);
}

// A joystick built from its template over a battle, its events recorded.
struct JoystickRig {
  // Before the scene: its last frames may still steer.
  std::vector<Direction> directions;
  // One entry per touch-end event, whether a finger, released keys or a focus change caused it.
  std::vector<Vector2> touchEnds;
  hud_testing::HudScene scene{hud_testing::kKillPlayerLevel};
  JoystickControl* control = nullptr;
  // Where most tests press. Out() measures from here, so its points fit a drag that began at this
  // spot.
  const Vector2 centre{300, 250};

  // The control gets its dependencies and one frame before the listeners are added, so whatever it
  // sends while starting up is not recorded. The listeners capture this, so a rig must stay where
  // it was built.
  JoystickRig() {
    control = &trelk::templates::hud::BuildJoystick(*scene.hudRoot);
    control->InitDependencies(*scene.services.global);
    scene.Frames(1);
    control->events.onDirectionInput.AddListener([this](Direction d) { directions.push_back(d); });
    control->events.onTouchEnded.AddListener([this](Vector2 p) { touchEnds.push_back(p); });
  }
  platform::ui::EventSystem& Events() { return scene.Driver().System().Events(); }
  // Scales the radius by the UI scale, to put it in the units of the pointer positions. Tests can
  // then speak in radii whatever the scene's canvas scale is.
  float Reach() const { return control->joystickRadius * control->UiScale(); }
  // A point `fraction` radii from the press at the bearing.
  Vector2 Out(double bearing, float fraction) const { return centre + AtBearing(bearing, fraction * Reach()); }
  bool IndicatorShown() const { return control->directionIndicator.Get()->Object().ActiveSelf(); }
};

// The dead area ends somewhere between 0.2 and 0.3 radii: the first point is silent, the second
// steers. The touch itself begins at the press, before a direction exists.
TEST(JoystickControl, InsideTheDeadAreaNoDirectionIsSent) {
  JoystickRig r;
  // With a reach of zero the points from Out() would all fall on the centre and the checks below
  // would tell nothing.
  ASSERT_GT(r.Reach(), 0);
  r.Events().PointerDown(0, r.centre);
  EXPECT_TRUE(r.control->hasTouch);
  EXPECT_FLOAT_EQ(r.control->canvasGroup.Get()->Alpha(), 1);
  r.Events().PointerMove(0, r.Out(0, 0.2f));
  EXPECT_TRUE(r.directions.empty());
  EXPECT_FALSE(r.IndicatorShown());

  r.Events().PointerMove(0, r.Out(0, 0.3f));
  EXPECT_EQ(r.directions, std::vector<Direction>{Direction::N});
  EXPECT_TRUE(r.IndicatorShown());
  // The same direction again is sent again: the world gates repeats.
  r.Events().PointerMove(0, r.Out(5, 0.6f));
  // Bearing 5 is still within sector 0, so this is a second N and not a new direction.
  EXPECT_EQ(r.directions.size(), 2u);

  // Back inside: the indicator goes, no direction.
  r.Events().PointerMove(0, r.Out(90, 0.1f));
  EXPECT_EQ(r.directions.size(), 2u);
  EXPECT_FALSE(r.IndicatorShown());
  r.Events().PointerMove(0, r.Out(180, 0.15f));
  EXPECT_EQ(r.directions.size(), 2u);
  EXPECT_FALSE(r.IndicatorShown());

  // Releasing inside the dead area still reports the end of the touch, once, and the stick fades
  // back to its idle alpha.
  r.Events().PointerUp(0, r.Out(180, 0.15f));
  EXPECT_FALSE(r.control->hasTouch);
  ASSERT_EQ(r.touchEnds.size(), 1u);
  EXPECT_FLOAT_EQ(r.control->canvasGroup.Get()->Alpha(), JoystickControl::kIdleAlpha);
}

// The control follows the pointer id that pressed first. The second finger's press, wide move and
// release must leave no trace, and finger 0 must go on steering afterwards.
TEST(JoystickControl, ASecondFingerChangesNeitherTheTouchNorTheDirection) {
  JoystickRig r;
  r.Events().PointerDown(0, r.centre);
  r.Events().PointerMove(0, r.Out(0, 0.5f));
  ASSERT_EQ(r.directions, std::vector<Direction>{Direction::N});

  const Vector2 second = r.centre + Vector2{150, -100};
  r.Events().PointerDown(1, second);
  r.Events().PointerMove(1, second + Vector2{200, 0});
  r.Events().PointerUp(1, second + Vector2{200, 0});
  EXPECT_EQ(r.control->touchId, 0);
  EXPECT_TRUE(r.control->hasTouch);
  EXPECT_EQ(r.directions, std::vector<Direction>{Direction::N});
  EXPECT_TRUE(r.touchEnds.empty());

  r.Events().PointerMove(0, r.Out(90, 0.5f));
  EXPECT_EQ(r.directions.back(), Direction::E);
  r.Events().PointerUp(0, r.Out(90, 0.5f));
  EXPECT_EQ(r.touchEnds.size(), 1u);
}

// The finger goes to 3 radii from the press. The pad ends under the finger and the ring follows
// until it is one radius away, having travelled about 2 radii.
TEST(JoystickControl, AFingerFarOutsideDragsTheCentreOneRadiusBehind) {
  JoystickRig r;
  r.Events().PointerDown(0, r.centre);
  const Vector2 far = r.Out(135, 3);
  r.Events().PointerMove(0, far);
  EXPECT_EQ(r.directions.back(), Direction::SE);
  // The ring and pad approach their places over several frames; positions read straight after the
  // move would not be the settled ones.
  r.scene.Frames(90);
  const Vector2 pad = r.control->joystickPadImage.Get()->Rect().WorldPosition();
  const Vector2 area = r.control->joystickAreaImage.Get()->WorldPosition();
  EXPECT_NEAR(pad.x, far.x, 0.5);
  EXPECT_NEAR(pad.y, far.y, 0.5);
  EXPECT_NEAR((area - far).Magnitude(), r.Reach(), 0.5);
  // Behind the finger, towards where the press was.
  const Vector2 back = r.centre - far;
  const Vector2 toArea = area - far;
  // A positive dot product means that the ring lies on the press's side of the finger. The
  // distance check above would also accept a ring beyond the finger.
  EXPECT_GT(back.x * toArea.x + back.y * toArea.y, 0);
  // Settled: the smoothing routine has ended.
  EXPECT_FALSE(r.control->positionUpdateRoutine.IsRunning());
  // The indicator points the way, counter-clockwise from up: south-east is 225.
  EXPECT_NEAR(std::remainder(r.control->directionIndicator.Get()->Rotation() - 225.0, 360.0), 0, 0.5);

  // No frame runs after the release, so the pad must snap to the ring's centre at once and not
  // glide there.
  r.Events().PointerUp(0, far);
  const Vector2 rest = r.control->joystickPadImage.Get()->Rect().WorldPosition();
  EXPECT_NEAR((rest - r.control->joystickAreaImage.Get()->WorldPosition()).Magnitude(), 0, 0.5);
}

// Losing focus alone keeps the touch; its end is reported when focus returns. That end comes
// without a pointer position, so its x is 0 and not the 300 of the press.
TEST(JoystickControl, RegainingFocusEndsTheTouch) {
  JoystickRig r;
  r.Events().PointerDown(0, r.centre);
  r.scene.M().engine.SetApplicationFocus(false);
  EXPECT_TRUE(r.touchEnds.empty());
  r.scene.M().engine.SetApplicationFocus(true);
  EXPECT_FALSE(r.control->hasTouch);
  ASSERT_EQ(r.touchEnds.size(), 1u);
  EXPECT_EQ(r.touchEnds[0].x, 0);
  // The finger's later moves and release belong to no touch.
  r.Events().PointerMove(0, r.Out(0, 0.8f));
  r.Events().PointerUp(0, r.Out(0, 0.8f));
  EXPECT_TRUE(r.directions.empty());
  EXPECT_EQ(r.touchEnds.size(), 1u);
}

// Arrows and the letters w, a, s, d add up to one direction, in either letter case: w with a
// capital A is NW. Opposite keys cancel, so Left with Right sends nothing, and q has no effect.
TEST(JoystickControl, HeldKeysSteerInEightDirections) {
  struct Case {
    std::vector<Key> keys;
    std::vector<char32_t> letters;
    // When this is false, want is ignored and just fills the field.
    bool steers;
    Direction want;
  };
  const Case cases[] = {
      {{Key::Up}, {}, true, Direction::N},
      {{Key::Up, Key::Right}, {}, true, Direction::NE},
      {{Key::Right}, {}, true, Direction::E},
      {{Key::Down, Key::Right}, {}, true, Direction::SE},
      {{Key::Down}, {}, true, Direction::S},
      {{}, {U's', U'a'}, true, Direction::SW},
      {{}, {U'a'}, true, Direction::W},
      {{}, {U'w', U'A'}, true, Direction::NW},
      {{}, {U'd'}, true, Direction::E},
      {{Key::Left, Key::Right}, {}, false, Direction::E},
      {{}, {U'q'}, false, Direction::E},
  };
  // One rig serves the whole table, so each case must release what it pressed, or its keys would
  // leak into the next.
  JoystickRig r;
  for (const Case& c : cases) {
    r.directions.clear();
    r.touchEnds.clear();
    for (Key k : c.keys) r.Events().KeyDown(k);
    for (char32_t ch : c.letters) r.Events().KeyStroke(Key::Character, ch, true);
    r.scene.Frames(3);
    if (c.steers) {
      // Every frame, so that the world may turn the trelk when its gate opens.
      EXPECT_EQ(r.directions, std::vector<Direction>(3, c.want)) << static_cast<int>(c.want);
    } else {
      EXPECT_TRUE(r.directions.empty());
    }
    for (Key k : c.keys) r.Events().KeyUp(k);
    for (char32_t ch : c.letters) r.Events().KeyStroke(Key::Character, ch, false);
    // The keys are let go without a frame between them. For Left with Right, no direction was ever
    // sent, so no end is due either; a steering pair gives one end, at its last release.
    EXPECT_EQ(r.touchEnds.size(), c.steers ? 1u : 0u);
    r.scene.Frames(2);
    // Two more frames add nothing to the three directions already sent.
    EXPECT_EQ(r.directions.size(), c.steers ? 3u : 0u);
  }
}

// Both keys give NW for one frame, then Left alone gives W. The end is held back until the last
// steering key is up.
TEST(JoystickControl, ReleasingOneOfTwoKeysKeepsSteeringWithTheOther) {
  JoystickRig r;
  r.Events().KeyDown(Key::Up);
  r.Events().KeyDown(Key::Left);
  r.scene.Frames(1);
  r.Events().KeyUp(Key::Up);
  EXPECT_TRUE(r.touchEnds.empty());
  r.scene.Frames(1);
  EXPECT_EQ(r.directions, (std::vector<Direction>{Direction::NW, Direction::W}));
  r.Events().KeyUp(Key::Left);
  EXPECT_EQ(r.touchEnds.size(), 1u);
}

// Takes keys while selected, as an input field does.
class KeyTaker final : public platform::engine::Component, public platform::ui::IKeyHandler {
 public:
  // Records the keys that reach the selected object, so the test can tell a key taken by the field
  // from one that was lost.
  void OnKey(platform::ui::KeyEventData& e) override { heard.push_back(e.key); }
  std::vector<Key> heard;
};

// Up goes down before the field is selected and keeps steering N. Right is pressed afterwards, so
// it goes to the field and does not turn N into NE.
TEST(JoystickControl, KeysIntoAFocusedFieldDoNotSteerAndAReleaseIsAlwaysHeard) {
  JoystickRig r;
  platform::ui::RectTransform& field = platform::ui::CreateUiObject(*r.scene.hudRoot, "Field");
  KeyTaker& taker = field.Object().AddComponent<KeyTaker>();
  r.Events().KeyDown(Key::Up);
  r.Events().SetSelected(&field.Object());
  r.Events().KeyDown(Key::Right);
  r.Events().KeyStroke(Key::Character, U'a', true);
  r.scene.Frames(1);
  EXPECT_EQ(r.directions, std::vector<Direction>{Direction::N});
  EXPECT_EQ(taker.heard, std::vector<Key>{Key::Right});
  // Let go while the field has the focus: the joystick hears it all the same.
  r.Events().KeyUp(Key::Up);
  // If this release were lost to the field, Up would count as held and steer on without end.
  EXPECT_EQ(r.touchEnds.size(), 1u);
  r.scene.Frames(2);
  EXPECT_EQ(r.directions.size(), 1u);
}

// Switching off drops the touch and the held keys silently: no touch end is raised, neither at
// that moment nor at the finger's late release. Presses made while off are not remembered.
TEST(JoystickControl, SwitchedOffItNeitherSteersNorTakesTouches) {
  JoystickRig r;
  r.Events().PointerDown(0, r.centre + Vector2{0, -60});
  r.Events().KeyDown(Key::Up);
  r.control->SetEnabled(false);
  EXPECT_FALSE(r.control->hasTouch);
  r.Events().PointerUp(0, r.centre + Vector2{0, -60});
  EXPECT_TRUE(r.touchEnds.empty());
  r.scene.Frames(2);
  r.Events().KeyDown(Key::Down);
  r.Events().PointerDown(0, r.centre);
  r.Events().PointerMove(0, r.Out(0, 0.8f));
  r.scene.Frames(2);
  EXPECT_TRUE(r.directions.empty());
  EXPECT_FALSE(r.control->hasTouch);
  r.Events().PointerUp(0, r.Out(0, 0.8f));
  // Back on, nothing is still held from before.
  r.control->SetEnabled(true);
  // Up and Down were never released here, so a control that kept its key state would steer in
  // these frames.
  r.scene.Frames(2);
  EXPECT_TRUE(r.directions.empty());
}

// Visibility and input are separate: a hidden stick still takes the touch and sends W for bearing
// 270.
TEST(JoystickControl, GraphicsHideWithoutStoppingTheControl) {
  JoystickRig r;
  EXPECT_TRUE(r.control->graphicsVisible());
  r.control->SetGraphicsVisible(false);
  EXPECT_FALSE(r.control->graphicsVisible());
  r.Events().PointerDown(0, r.centre);
  r.Events().PointerMove(0, r.Out(270, 0.8f));
  EXPECT_EQ(r.directions, std::vector<Direction>{Direction::W});
}

// Where the pad stands from the ring's centre, in radii.
Vector2 PadTilt(const JoystickRig& r) {
  const Vector2 pad = r.control->joystickPadImage.Get()->Rect().WorldPosition();
  const Vector2 ring = r.control->joystickAreaImage.Get()->WorldPosition();
  // Dividing by the reach makes tilts comparable between rigs: (0, 0) is a centred pad, (1, 0) a
  // pad on the rim to the right.
  return {(pad.x - ring.x) / r.Reach(), (pad.y - ring.y) / r.Reach()};
}

// Held keys lean the pad to the rim their way and light the stick, as a
// drag there does; letting go brings it back.
TEST(JoystickControl, HeldKeysTiltThePadAsADragWould) {
  struct Case {
    std::vector<Key> keys;
    double bearing;
  };
  const Case cases[] = {{{Key::Right}, 90}, {{Key::Up}, 0}, {{Key::Down, Key::Left}, 225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearing);
    // A fresh rig per case starts with a centred pad, so no lean is left over from the case
    // before.
    JoystickRig r;
    for (Key k : c.keys) r.Events().KeyDown(k);
    r.scene.Frames(20);
    // A unit vector, so a diagonal also ends on the rim: 225 gives about (-0.71, -0.71), not (-1,
    // -1).
    const Vector2 want = AtBearing(c.bearing, 1);
    EXPECT_NEAR(PadTilt(r).x, want.x, 0.02f);
    EXPECT_NEAR(PadTilt(r).y, want.y, 0.02f);
    EXPECT_TRUE(r.IndicatorShown());
    EXPECT_FLOAT_EQ(r.control->canvasGroup.Get()->Alpha(), 1);
    // The same lean by a drag from the ring's centre.
    JoystickRig dragged;
    const Vector2 ring = dragged.control->joystickAreaImage.Get()->WorldPosition();
    // Keeps the ring in place on the press, so that the drag of exactly one reach leans the pad
    // against the same centre as the keys do.
    dragged.control->centerOnTouch = false;
    dragged.Events().PointerDown(0, ring);
    dragged.Events().PointerMove(0, ring + AtBearing(c.bearing, dragged.Reach()));
    dragged.scene.Frames(20);
    EXPECT_NEAR(PadTilt(dragged).x, PadTilt(r).x, 0.02f);
    EXPECT_NEAR(PadTilt(dragged).y, PadTilt(r).y, 0.02f);

    for (Key k : c.keys) r.Events().KeyUp(k);
    // Coming back is quick: two frames must be enough for the pad to stand in the centre.
    r.scene.Frames(2);
    EXPECT_NEAR(PadTilt(r).x, 0, 0.02f);
    EXPECT_NEAR(PadTilt(r).y, 0, 0.02f);
    EXPECT_FALSE(r.IndicatorShown());
    EXPECT_FLOAT_EQ(r.control->canvasGroup.Get()->Alpha(), JoystickControl::kIdleAlpha);
  }
}

// While the world takes no directions the stick shows it is off: grey, its
// pad still, neither keys nor a finger move it; it comes back when allowed.
TEST(JoystickControl, WhileSteeringIsHeldOffTheStickLooksOffAndStaysStill) {
  JoystickRig r;
  bool allowed = false;
  // The control asks this again as it runs, so flipping the flag later changes its state without a
  // new callback.
  r.control->events.steeringAllowed = [&allowed] { return allowed; };
  r.Events().KeyDown(Key::Right);
  r.scene.Frames(10);
  EXPECT_TRUE(r.control->ShowsOff());
  EXPECT_FLOAT_EQ(r.control->canvasGroup.Get()->Alpha(), JoystickControl::kOffAlpha);
  EXPECT_EQ(r.control->joystickPadImage.Get()->GetColor(), JoystickControl::kOffTint);
  EXPECT_NEAR(PadTilt(r).x, 0, 0.02f);
  r.Events().PointerDown(0, r.centre);
  r.Events().PointerMove(0, r.Out(0, 0.8f));
  r.scene.Frames(5);
  // The press itself is refused, so the moves after it have no touch to belong to.
  EXPECT_FALSE(r.control->hasTouch);
  EXPECT_TRUE(r.directions.empty());
  EXPECT_NEAR(PadTilt(r).y, 0, 0.02f);
  r.Events().PointerUp(0, r.Out(0, 0.8f));

  // Right was pressed while steering was held off and is still down. Unlike switching the control
  // off, this state keeps the held keys, so the pad leans right without a new press.
  allowed = true;
  r.scene.Frames(20);
  EXPECT_FALSE(r.control->ShowsOff());
  EXPECT_EQ(r.control->joystickPadImage.Get()->GetColor(), platform::ui::Color::White());
  EXPECT_FALSE(r.directions.empty()) << "the key still held steers";
  EXPECT_NEAR(PadTilt(r).x, 1, 0.02f);
}

// The world turns the local chain from the joystick's directions.
TEST(JoystickControl, ADragOverTheBattleTurnsTheLocalChain) {
  JoystickRig r;
  BattleWorld* world = r.scene.battle->world;
  ASSERT_NE(world, nullptr);
  // The rig leaves the control unconnected to the world, so the test passes both events on itself.
  r.control->events.onDirectionInput.AddListener([world](Direction d) { world->OnTouchMoveJoystick(d); });
  r.control->events.onTouchEnded.AddListener([world](Vector2 p) { world->OnTouchEndedJoystick(p); });
  auto& model = r.scene.Model();
  const trelk::model::TrelkTO* chain = model.GetTrelkForPlayer(model.localMappedPlayerId);
  ASSERT_NE(chain, nullptr);
  // Picks a direction the chain does not face yet: N if it faces S, otherwise S. A chain that
  // ignored the joystick would then fail the check.
  const Direction want = chain->facing == Direction::S ? Direction::N : Direction::S;
  const double bearing = want == Direction::S ? 180 : 0;
  const auto start = chain->trelkPosition;

  r.Events().PointerDown(0, r.centre);
  // The finger moves out by a tenth of a radius per step. The first steps stay in the dead area;
  // later ones send the direction again and again, with a tick after each so the world can take it
  // when it is ready.
  for (int i = 1; i <= 10; ++i) {
    r.Events().PointerMove(0, r.Out(bearing, 0.1f * static_cast<float>(i)));
    r.scene.TickAndFrame();
  }
  // The finger stays down, giving the chain time to finish the turn and move on.
  r.scene.Ticks(20);
  // Looked up again, as in the first lookup, so the checks do not rest on a pointer taken before
  // the ticks.
  chain = model.GetTrelkForPlayer(model.localMappedPlayerId);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->facing, want);
  EXPECT_NE(chain->trelkPosition, start);
}

}  // namespace
