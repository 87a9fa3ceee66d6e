// The dialogs of a battle's moments: the start countdown with its two team
// columns, the respawn countdown with the deck's portraits, the revive offer,
// the rejoin cover and the match-over transition (which writes on the HUD's
// centre line and draws nothing of its own). Sizes are canvas units of the
// 1280 x 720 reference screen.
#include <algorithm>
#include <array>
#include <memory>

#include "hud/dialogs/match_over_dialog.h"
#include "hud/dialogs/rejoin_dialog.h"
#include "hud/dialogs/respawn_dialog.h"
#include "hud/dialogs/revive_popup.h"
#include "hud/dialogs/waiting_to_start_dialog.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/hero_cards.h"

namespace trelk::templates::match {

namespace {

using parts::kInk;
using parts::kWhite;
using parts::Place;
using parts::Stretched;
using parts::Text;

namespace ui = platform::ui;
namespace anim = platform::animation;
using platform::engine::Engine;
using platform::engine::GameObject;

// The pictures drawn for these dialogs.
constexpr const char* kSheet = "Matchmaking";
constexpr ui::Vector2 kCentre{0.5f, 0.5f};
constexpr ui::Color kGold{1.0f, 0.79f, 0.24f, 1};
constexpr ui::Color kEnemy{1.0f, 0.45f, 0.52f, 1};

// The scoreboard's templates share this namespace and have their own Picture with other
// parameters. The unnamed namespaces keep the two apart, so an edit here doesn't reach the other.
// Raycasts are off by default; a caller that needs presses turns them on afterwards.
ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, const char* sheet = kSheet,
                   bool sliced = false) {
  ui::Image& image = o.AddComponent<ui::Image>();
  image.SetSprite(ui::MakeSprite(sprite, size, sheet));
  if (sliced) image.SetType(ui::Image::Type::Sliced);
  image.SetRaycastTarget(false);
  return image;
}

// A coloured button with one label over it.
ui::Button& LabelledButton(GameObject& parent, const char* name, const char* colour, ui::Vector2 position,
                           ui::Vector2 size) {
  // The face is made without Picture so that it keeps taking presses. The colour argument is a
  // sprite name in the CommonUI sheet, not a tint.
  ui::RectTransform& rect = Place(parent, name, kCentre, position, size);
  ui::Image& face = rect.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite(colour, {128, 64}, "CommonUI"));
  face.SetType(ui::Image::Type::Sliced);
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&face);
  // The label is not returned and has no text yet; from the button it can be reached as the child
  // named "Label".
  ui::RectTransform& label = Stretched(rect.Object(), "Label", 8);
  Text(label.Object(), 28, kWhite);
  return button;
}

// The whole screen darkened; it takes the presses meant for what is below.
void Dim(GameObject& o, float alpha) {
  // Call this before building the contents it should lie under, as the templates here do; added
  // later it would cover them.
  ui::RectTransform& dim = Stretched(o, "Dim");
  ui::Image& back = dim.Object().AddComponent<ui::Image>();
  back.SetColor({0.02f, 0.03f, 0.08f, alpha});
  back.SetRaycastTarget(true);
}

// ------------------------------------------------------------ respawn

// The dialog's opening: the portraits turn half a second in.
std::shared_ptr<const anim::Controller> RespawnOpening() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    // A single state with no triggers or transitions. The event's time is a fraction of the clip,
    // so 0.5 of 1.0 second is half a second; changing the length moves the turn as well.
    d.states.push_back(
        {.name = RespawnDialog::kOpenState, .length = 1.0, .events = {{0.5f, RespawnDialog::kMoveHeroesEvent}}});
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

RespawnHeroProfile& Profile(GameObject& row, const char* name, ui::Vector2 min, ui::Vector2 max, bool next) {
  ui::RectTransform& rect = ui::CreateUiObject(row, name);
  // With zero offsets the portrait fills exactly this share of the row. In a row of 420 x 120,
  // 0.06 to 0.28 and 0.115 to 0.885 come to about 92 x 92, and the middle slot to about 120 x 120.
  // The fractions keep the rings square only for that row shape.
  rect.SetAnchors(min, max);
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  Picture(rect.Object(), next ? "Ingame_Ring_Next" : "Ingame_Ring", {96, 96});
  RespawnHeroProfile& profile = rect.Object().AddComponent<RespawnHeroProfile>();
  // The inset keeps the portrait inside its ring, and the coming hero's ring gets a slightly
  // larger one.
  ui::RectTransform& icon = Stretched(rect.Object(), "Portrait", next ? 12 : 10);
  profile.heroProfileImage = &icon.Object().AddComponent<ui::Image>();
  // Keeps a picture that isn't square from being stretched to the slot. No sprite is set here; the
  // dialog reaches the image through the profile.
  profile.heroProfileImage->SetPreserveAspect(true);
  profile.heroProfileImage->SetRaycastTarget(false);
  return profile;
}

// Below the HUD's top area, clear of the controls at the bottom corners;
// touches pass through to the battle.
GameObject& RespawnDialogTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "RespawnDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  RespawnDialog& dialog = o.AddComponent<RespawnDialog>();
  // The parts fill the 270-unit height without touching: the title from 10 to 50 below the top,
  // the portraits from 56 to 176 and the time from 186 to 258.
  ui::RectTransform& panel = Place(o, "Panel", kCentre, {0, 20}, {440, 270});
  // Picture leaves raycasts off, which is what lets touches through. A Dim or another raycast
  // target added to this dialog would block the battle.
  Picture(panel.Object(), "Ingame_Band", {64, 64}, kSheet, true);
  ui::RectTransform& title = Place(panel.Object(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {400, 40});
  dialog.waitTitle = &Text(title.Object(), 28, kWhite);
  // Portraits: the lost hero in the middle, the coming one right, the one
  // after it left. Half a second in, the wheel turns: the lost hero leaves
  // to the left, the coming one takes the middle and the one after it
  // waits on the right.
  ui::RectTransform& row = Place(panel.Object(), "Heroes", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -56}, {420, 120});
  dialog.previousHero = &Profile(row.Object(), "PreviousHero", {0.06f, 0.115f}, {0.28f, 0.885f}, false);
  dialog.currentHero = &Profile(row.Object(), "CurrentHero", {0.357f, 0}, {0.643f, 1}, false);
  dialog.nextHero = &Profile(row.Object(), "NextHero", {0.72f, 0.115f}, {0.94f, 0.885f}, true);
  ui::RectTransform& time = Place(panel.Object(), "Time", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {200, 72});
  dialog.waitText = &Text(time.Object(), 56, kGold);
  anim::Animator& animator = o.AddComponent<anim::Animator>();
  animator.SetController(RespawnOpening());
  // The handler keeps a reference to the dialog, which is valid because the animator and the
  // dialog are components of the same object. The event name must be the one in RespawnOpening, or
  // the wheel never turns.
  animator.SetEventHandler(RespawnDialog::kMoveHeroesEvent, [&dialog] { dialog.MoveHeroes(); });
  dialog.animator = &animator;
  return o;
}

// ------------------------------------------------------------ revive

GameObject& RevivePopupTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "RevivePvE", parent);
  top.Stretch();
  GameObject& o = top.Object();
  RevivePopup& popup = o.AddComponent<RevivePopup>();
  // First under the root, so that the frame and the buttons lie above it and still receive their
  // own presses.
  Dim(o, 0.6f);
  ui::RectTransform& frame = Place(o, "Frame", kCentre, {0, 0}, {640, 460});
  Picture(frame.Object(), "Popup_Frame", {160, 160}, "Popups", true);
  ui::RectTransform& title = Place(frame.Object(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -22}, {560, 52});
  popup.titleText = &Text(title.Object(), 38, kInk);
  ui::RectTransform& text = Place(frame.Object(), "Description", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -84}, {560, 76});
  popup.descriptionText = &Text(text.Object(), 25, kInk);
  // The deck: up to five portraits in a row.
  ui::RectTransform& heroes = Place(frame.Object(), "Heroes", kCentre, {0, 10}, {560, 110});
  // Five portraits of 96 with four gaps of 12 take 528 of the 560 units. The group only positions
  // them; with control and expansion off they keep their size and stay together in the middle.
  auto& rowLayout = heroes.Object().AddComponent<ui::HorizontalLayoutGroup>();
  rowLayout.SetSpacing(12);
  rowLayout.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  rowLayout.SetChildControlWidth(false);
  rowLayout.SetChildControlHeight(false);
  rowLayout.SetChildForceExpandWidth(false);
  rowLayout.SetChildForceExpandHeight(false);
  // All five displays are made up front, whatever the size of the deck, and stored from left to
  // right.
  for (int i = 0; i < 5; ++i) popup.heroDisplays.push_back(&cards::BuildHeroDisplay(heroes.Object(), {96, 96}, false));

  // Centred 140 units either side of the middle and 220 wide, the buttons leave a gap of 60
  // between them.
  popup.cancelBtn = &LabelledButton(frame.Object(), "CancelButton", "Button_Red", {-140, -160}, {220, 76});
  popup.premiumReviveBtn = &LabelledButton(frame.Object(), "ReviveButton", "Button_Green", {140, -160}, {220, 76});
  // The price sits above the revive button: a gem and the amount.
  ui::RectTransform& cost = Place(frame.Object(), "Cost", kCentre, {140, -98}, {200, 40});
  // Refers to the parent of the gem and the amount, so both can be shown or hidden in one step.
  popup.costArea = &cost.Object();
  ui::RectTransform& gem = Place(cost.Object(), "Gem", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {40, 40});
  Picture(gem.Object(), "currency_Premium", {48, 48}, "CommonUI").SetPreserveAspect(true);
  // Starts 78 from the left, 8 units past the gem, and the matching negative width ends it at the
  // area's right edge: 200 - 78 = 122 units for the amount.
  ui::RectTransform& price = Place(cost.Object(), "Price", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {78, 0}, {-78, 40});
  popup.premiumText = &Text(price.Object(), 30, kInk, ui::TextAnchor::MiddleLeft);
  return o;
}

// ------------------------------------------------------------ rejoin

GameObject& RejoinDialogTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "RejoinBattleDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  RejoinBattleDialog& dialog = o.AddComponent<RejoinBattleDialog>();
  Dim(o, 0.75f);
  ui::RectTransform& band = Place(o, "Band", kCentre, {0, 0}, {640, 200});
  Picture(band.Object(), "Ingame_Band", {64, 64}, kSheet, true);
  ui::RectTransform& spinner = Place(band.Object(), "Spinner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {64, 64});
  Picture(spinner.Object(), "Spinner", {64, 64}, "CommonUI");
  ui::RectTransform& waiting = Place(band.Object(), "Waiting", kCentre, {0, -10}, {580, 48});
  dialog.waitingText = &Text(waiting.Object(), 32, kWhite);
  ui::RectTransform& lost = Place(band.Object(), "LostConnection", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {440, 44});
  ui::RectTransform& mark = Place(lost.Object(), "Mark", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 40});
  Picture(mark.Object(), "Ingame_Disconnected", {64, 64});
  ui::RectTransform& lostLine = Stretched(lost.Object(), "Text");
  // Leaves room for the 40-unit mark and a gap of 12 before the text.
  lostLine.SetOffsetMin({52, 0});
  dialog.lostConnectionText = &Text(lostLine.Object(), 26, kEnemy, ui::TextAnchor::MiddleLeft);
  return o;
}

// ------------------------------------------------------------ match over

// The count and the message go on the HUD's centre line; the battle stays
// playable under it during the time-up count.
GameObject& MatchOverTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "MatchOverTransitionDialog", parent);
  top.Stretch();
  MatchOverTransitionDialog& dialog = top.Object().AddComponent<MatchOverTransitionDialog>();
  // Where the HUD's template puts its centre line.
  ui::RectTransform& band = Place(top.Object(), "MessageBand", kCentre, {0, 170}, {420, 76});
  // Picture turns raycasts off, so turning them on has to come after this call; the other way
  // round the band would take no taps.
  ui::Image& bandFace = Picture(band.Object(), "Ingame_Band", {64, 64}, kSheet, true);
  // Tapped, the time-up count goes away; the battle plays on under it.
  bandFace.SetRaycastTarget(true);
  ui::Button& dismiss = parts::AddPlainButton(band.Object());
  dismiss.SetTargetGraphic(&bandFace);
  // The reference to the dialog holds because the band is a child of the dialog's own object.
  dismiss.onClick.AddListener([&dialog] { dialog.OnMessageBandClicked(); });
  // Starts inactive, so the band takes no taps from the battle until it is switched on through
  // messageBand.
  band.Object().SetActive(false);
  dialog.messageBand = &band.Object();
  return top.Object();
}

// ------------------------------------------------------------ start countdown

// Brings each intro part in as its phase begins and fades the whole out for
// the start; the animator's clip events call it.
class WaitingIntroLook final : public platform::engine::Component {
 public:
  // The time for a full change between 0 and 1; a smaller change takes proportionally less.
  static constexpr float kFadeSeconds = 0.3f;

  // Only sets where the group should go; Update does the moving. A group that was never passed to
  // Add is not found, and the call then does nothing.
  void Show(ui::CanvasGroup* group) { Target(group, 1); }
  void Disappear() {
    // Sends each registered group to zero, those not yet shown included. The parts and the cover
    // therefore fade together, whichever phase had been reached.
    for (auto& [group, target] : targets_) target = 0;
  }
  void Add(ui::CanvasGroup& group, float alpha) {
    // The group starts at its target, so nothing moves until Show or Disappear changes that
    // target.
    group.SetAlpha(alpha);
    targets_.emplace_back(&group, alpha);
  }

 protected:
  void Update() override {
    // The share of a full fade covered by this frame: at 60 frames a second about 0.0167 / 0.3 =
    // 0.056, so 18 frames for the whole way.
    const auto step = static_cast<float>(GetEngine().GetTime().FrameTime() / kFadeSeconds);
    for (auto& [group, target] : targets_) {
      const float a = group->Alpha();
      // Steps toward the target from either side. The min and max stop it exactly there, and a
      // group already at its target stays put instead of flickering around it.
      group->SetAlpha(a < target ? std::min(target, a + step) : std::max(target, a - step));
    }
  }

 private:
  void Target(ui::CanvasGroup* group, float alpha) {
    for (auto& [g, target] : targets_) {
      if (g == group) target = alpha;
    }
  }
  // Pairs each group with the alpha it is heading for. The pointers are plain and not owned, so a
  // registered group must live as long as this component; those added here sit below the same
  // dialog object.
  std::vector<std::pair<ui::CanvasGroup*, float>> targets_;
};

std::shared_ptr<const anim::Controller> IntroAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    // Pairs the trigger that the dialog fires with a name that serves as both state and clip
    // event. The same names appear as strings in WaitingToStartTemplate's handlers, so the two
    // lists must be changed together.
    const std::array<std::pair<const char*, const char*>, 4> phases{{
        {WaitingToStartDialog::kMapNameTrigger, "ShowMapName"},
        {WaitingToStartDialog::kDisplayTeamsTrigger, "ShowTeams"},
        {WaitingToStartDialog::kBattleReadyTrigger, "ShowBattle"},
        {WaitingToStartDialog::kDisappearTrigger, "Disappear"},
    }};
    // The resting state before the first trigger. It has no event, so only the darkened cover
    // shows at that point.
    d.states.push_back({.name = "Idle", .length = 0.1});
    for (const auto& [trigger, event] : phases) {
      d.parameters.push_back({.name = trigger, .type = anim::ParameterType::Trigger});
      // The event sits at the very start of the clip, so the fade begins as soon as the phase is
      // entered. WaitingIntroLook times the fade itself; the clip's own 0.3 doesn't drive it.
      d.states.push_back({.name = event, .length = 0.3, .events = {{0.0f, event}}});
      // No source state is named, so a phase doesn't depend on the one before it: Disappear can
      // follow ShowMapName directly. Nothing leads out by exit time, so a phase lasts until
      // another trigger.
      d.transitions.push_back({.from = "", .to = event, .conditions = {{trigger, anim::ConditionMode::If}}});
    }
    d.defaultState = "Idle";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

ui::CanvasGroup& Group(GameObject& o) {
  ui::CanvasGroup& group = o.AddComponent<ui::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  return group;
}

// A column of player cards under its side's strip.
GameObject& Column(GameObject& parent, const char* name, float x, const char* strip) {
  // Placed 300 either side of the middle and 440 wide, the columns run from 80 to 520 outward. The
  // 96-unit versus mark between them has 32 units free on each side.
  ui::RectTransform& column = Place(parent, name, kCentre, {x, -14}, {440, 470});
  ui::RectTransform& head = Place(column.Object(), "Header", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 40});
  Picture(head.Object(), strip, {96, 40}, kSheet, true);
  // Starts 10 units under the 40-unit strip and ends at the column's bottom: 50 + 420 = 470.
  ui::RectTransform& list = Place(column.Object(), "Players", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {440, 420});
  auto& layout = list.Object().AddComponent<ui::VerticalLayoutGroup>();
  // Six cards of 62 with five gaps of 6 take 402 of the list's 420 units. As the group doesn't
  // control sizes, each card's height comes from its own template.
  layout.SetSpacing(6);
  layout.SetChildAlignment(ui::TextAnchor::UpperCenter);
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  return list.Object();
}

GameObject& WaitingToStartTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "WaitingToStartDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  WaitingToStartDialog& dialog = o.AddComponent<WaitingToStartDialog>();
  WaitingIntroLook& look = o.AddComponent<WaitingIntroLook>();
  ui::RectTransform& whole = Stretched(o, "Content");
  // This group holds the darkening and all the parts, so taking it to zero clears the whole intro,
  // not just the texts.
  ui::CanvasGroup& wholeGroup = Group(whole.Object());
  Dim(whole.Object(), 0.82f);

  // On a screen 720 high the header ends 134 below the top, the columns run from 139 to 609 and
  // the battle line starts at 622. Growing one of them means moving its neighbour.
  ui::RectTransform& header = Place(whole.Object(), "Header", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {1000, 116});
  ui::CanvasGroup& headerGroup = Group(header.Object());
  ui::RectTransform& mode = Place(header.Object(), "Mode", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, 60});
  dialog.gameModeNameText = &Text(mode.Object(), 46, kGold);
  ui::RectTransform& win = Place(header.Object(), "WinCondition", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -62}, {900, 50});
  dialog.winConditionText = &Text(win.Object(), 24, kWhite);

  ui::RectTransform& teams = Stretched(whole.Object(), "Teams");
  ui::CanvasGroup& teamsGroup = Group(teams.Object());
  // The strips' colours tell the sides apart.
  dialog.allyPlayerViewParent = &Column(teams.Object(), "Allies", -300, "Ingame_Strip_Ally");
  // The dialog gets the inner list, not the whole column, so cards added to it fall under the
  // strip and are stacked by the layout group.
  dialog.enemyPlayerViewParent = &Column(teams.Object(), "Enemies", 300, "Ingame_Strip_Enemy");
  ui::RectTransform& versus = Place(teams.Object(), "Versus", kCentre, {0, 40}, {96, 96});
  Picture(versus.Object(), "Ingame_Versus", {96, 96});
  // Listed among the enemy side's objects, so whatever the dialog does with that list also applies
  // to the versus mark.
  dialog.enemyPlayerObjects.push_back(&versus.Object());

  ui::RectTransform& battle = Place(whole.Object(), "Battle", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 18}, {800, 80});
  ui::CanvasGroup& battleGroup = Group(battle.Object());
  dialog.battleText = &Text(battle.Object(), 64, kGold);

  // The cover starts visible and the three parts clear. They are children of the cover's group, so
  // they are only seen while it is visible too.
  look.Add(wholeGroup, 1);
  look.Add(headerGroup, 0);
  look.Add(teamsGroup, 0);
  look.Add(battleGroup, 0);
  anim::Animator& animator = o.AddComponent<anim::Animator>();
  animator.SetController(IntroAnimation());
  // Each handler only starts a fade and returns. The references stay valid because the look, the
  // groups and the animator belong to the same dialog object and its children.
  animator.SetEventHandler("ShowMapName", [&look, &headerGroup] { look.Show(&headerGroup); });
  animator.SetEventHandler("ShowTeams", [&look, &teamsGroup] { look.Show(&teamsGroup); });
  animator.SetEventHandler("ShowBattle", [&look, &battleGroup] { look.Show(&battleGroup); });
  animator.SetEventHandler("Disappear", [&look] { look.Disappear(); });
  dialog.animator = &animator;
  return o;
}

// A player's card: the deck leader large, three more as small hexagons.
GameObject& PlayerViewTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "WaitingToStartPlayerView", parent);
  // The column's layout group doesn't control sizes and no LayoutElement is added, so this is what
  // fixes the card's size. It is 20 units narrower than the list.
  top.SetSizeDelta({420, 62});
  GameObject& o = top.Object();
  WaitingToStartPlayerView& view = o.AddComponent<WaitingToStartPlayerView>();
  Picture(o, "Ingame_Band", {64, 64}, kSheet, true);
  ui::RectTransform& main = Place(o, "MainHero", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {54, 54});
  view.mainHeroDisplay = &cards::BuildHeroDisplay(main.Object(), {54, 54}, false);
  // The name covers 68 to 268. The first small portrait starts at 420 - 98 - 42 = 280, which
  // leaves 12 units between them.
  ui::RectTransform& name = Place(o, "Name", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {68, 0}, {200, 50});
  view.playerNameText = &Text(name.Object(), 22, kWhite, ui::TextAnchor::MiddleLeft);
  for (int i = 0; i < 3; ++i) {
    // Counted back from the right edge in steps of 46, a 42-unit portrait and a gap of 4: i = 0
    // gives -98, i = 1 gives -52 and i = 2 gives -6. Hero1 is therefore the leftmost.
    ui::RectTransform& slot =
        Place(o, "Hero" + std::to_string(i + 1), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6.0f - 46.0f * static_cast<float>(2 - i), 0}, {42, 42});
    // Stored from left to right without the leader, who has mainHeroDisplay; index 0 is the first
    // of the small portraits.
    view.heroDisplays.push_back(&cards::BuildHeroDisplay(slot.Object(), {42, 42}, false));
  }
  return o;
}

}  // namespace

void RegisterInBattleDialogTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(WaitingToStartDialog::kTemplatePath, WaitingToStartTemplate);
  // The player's card is registered separately from the dialog, which builds only the two empty
  // lists for the cards to go into.
  registry.Register(WaitingToStartPlayerView::kTemplatePath, PlayerViewTemplate);
  registry.Register(RespawnDialog::kTemplatePath, RespawnDialogTemplate);
  registry.Register(RevivePopup::kTemplatePath, RevivePopupTemplate);
  registry.Register(RejoinBattleDialog::kTemplatePath, RejoinDialogTemplate);
  registry.Register(MatchOverTransitionDialog::kTemplatePath, MatchOverTemplate);
}

}  // namespace trelk::templates::match
