// The two-team scoreboard in the built-in art: the dialog (title, score
// strip, each side's outcome over its column of cards, the proceed button),
// the player cards of either side and the score strip. The cards' animator
// clips are played by a small mover that slides the card's content in from
// its side and pulses the MVP's card.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "hud/dialogs/battle_end_dialog.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "resources/templates/card_templates.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/cards/hero_cards.h"
#include "screens/cards/player_element.h"
#include "ui/widgets/fit_text.h"

namespace trelk::templates::match {

namespace {

namespace ui = platform::ui;
namespace anim = platform::animation;
using parts::kWhite;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "Matchmaking";
constexpr const char* kAllyCardPath = "UI/BattleEnd/AllyPlayerInfo";
constexpr const char* kEnemyCardPath = "UI/BattleEnd/EnemyPlayerInfo";
constexpr const char* kScoreAreaPath = "UI/BattleEnd/ScoreArea";

// The hex bytes are divided by 255.0f because the colour takes fractions of one: 0x29 is 41, and
// 41 / 255 gives about 0.16. An integer divisor would cut every component below 255 down to zero.
constexpr ui::Color kAlly{0x29 / 255.0f, 0xAB / 255.0f, 0xE2 / 255.0f, 1};
constexpr ui::Color kEnemy{0xC1 / 255.0f, 0x27 / 255.0f, 0x2D / 255.0f, 1};
constexpr ui::Color kGold{1.0f, 0.79f, 0.24f, 1};
constexpr ui::Color kSoft{0.82f, 0.87f, 0.95f, 1};

// One size serves the card's slot, its preferred layout size and the width of the column and
// outcome word. On a dialog 1280 units wide the columns are centred at 320 and 960, so they cover
// 40 to 600 and 680 to 1240.
constexpr ui::Vector2 kCardSize{560, 84};
constexpr float kCardGap = 10;
// Longer than the card is wide (640 against 560), so a hidden card is moved entirely out of its
// own slot.
constexpr float kSlideDistance = 640;
// The clip lengths live only in the controllers. The movers read normalized time, so changing a
// length here changes the speed without touching their formulas.
constexpr double kSlideSeconds = 0.35;
constexpr double kPulseSeconds = 0.7;
constexpr double kOpenSeconds = 0.35;

// The size goes to the sprite, not to the rect, which the caller has already laid out. Raycasts
// are turned off so that decoration never takes a press; a face that must be pressed is built
// without this helper.
ui::Image& Picture(GameObject& o, const char* sprite, ui::Vector2 size, const char* sheet = kSheet) {
  ui::Image& image = o.AddComponent<ui::Image>();
  image.SetSprite(ui::MakeSprite(sprite, size, sheet));
  image.SetRaycastTarget(false);
  return image;
}

ui::Image& Sliced(GameObject& o, const char* sprite, ui::Vector2 size, ui::Color color = kWhite) {
  ui::Image& image = Picture(o, sprite, size);
  image.SetType(ui::Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

// A cubic that starts fast and settles: t = 0.5 already gives 1 - 0.125 = 0.875. The clamp matters
// to OpeningFade, which passes the animator's normalized time in as it comes.
float EaseOut(double t) {
  const double u = 1 - std::clamp(t, 0.0, 1.0);
  return static_cast<float>(1 - u * u * u);
}

// ---------------------------------------------------------------- the card

std::shared_ptr<const anim::Controller> CardAnimation() {
  // Built on the first call and then shared by each card's animator. It is const because a change
  // for one card would reach them all; the per-card state stays in the animator.
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    // The triggers take their names from PlayerInfo's constants, so the code that fires them and
    // the transitions below can't drift apart.
    for (const char* trigger : {PlayerInfo::kSlideInTrigger, PlayerInfo::kDrawTrigger, PlayerInfo::kWinningMvpTrigger,
                                PlayerInfo::kLosingMvpTrigger}) {
      d.parameters.push_back({.name = trigger, .type = anim::ParameterType::Trigger});
    }
    // The zero-length states are resting poses and the others are timed clips. CardMotion::Apply
    // compares these names as strings, so a state renamed here must be renamed there too, or the
    // card falls back to the plain resting pose.
    d.states = {{.name = "Hidden", .length = 0},
                {.name = "SlideIn", .length = kSlideSeconds},
                {.name = "Draw", .length = kSlideSeconds},
                {.name = "Shown", .length = 0},
                {.name = "WinningMVP", .length = kPulseSeconds},
                {.name = "LosingMVP", .length = kPulseSeconds},
                {.name = "MVP", .length = 0}};
    const auto on = [](const char* trigger) { return std::vector<anim::Condition>{{trigger, anim::ConditionMode::If}}; };
    // Either entrance starts from Hidden and passes to Shown by itself when its clip ends. The two
    // MVP transitions name no source state, so they are not tied to the card having reached Shown.
    d.transitions = {{.from = "Hidden", .to = "SlideIn", .conditions = on(PlayerInfo::kSlideInTrigger)},
                     {.from = "Hidden", .to = "Draw", .conditions = on(PlayerInfo::kDrawTrigger)},
                     {.from = "SlideIn", .to = "Shown", .hasExitTime = true},
                     {.from = "Draw", .to = "Shown", .hasExitTime = true},
                     {.from = "", .to = "WinningMVP", .conditions = on(PlayerInfo::kWinningMvpTrigger)},
                     {.from = "", .to = "LosingMVP", .conditions = on(PlayerInfo::kLosingMvpTrigger)},
                     {.from = "WinningMVP", .to = "MVP", .hasExitTime = true},
                     {.from = "LosingMVP", .to = "MVP", .hasExitTime = true}};
    // A new card rests in Hidden, clear and off to its side, until one of the entrance triggers is
    // fired.
    d.defaultState = "Hidden";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// Plays the card's clips on its content: off to its side and clear while
// hidden, eased in over the slide, a swelling pulse with a glow for the MVP
// (twice and gold on the winning side, once and silver on the losing one).
class CardMotion final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<anim::Animator> animator;
  platform::engine::WeakRef<ui::RectTransform> content;
  platform::engine::WeakRef<ui::CanvasGroup> group;
  platform::engine::WeakRef<ui::Image> glow;
  // -1 comes in from the left, 1 from the right.
  float side = -1;

 protected:
  // Applying once at the start puts the card in its hidden pose straight away, rather than leaving
  // it in place until the first LateUpdate.
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  // Works out the whole pose from the animator's current state and writes it on each call. A
  // position, scale or alpha set on the content from elsewhere therefore lasts only until the next
  // frame.
  void Apply() {
    anim::Animator* a = animator.Get();
    ui::RectTransform* c = content.Get();
    // The animator and the content are both required, while the group and the glow are checked
    // separately below and may be absent.
    if (a == nullptr || c == nullptr) return;
    const std::string& state = a->CurrentStateName();
    // Holds a timed clip at its last pose if the animator runs past the end. The resting states
    // don't read t at all.
    const double t = std::clamp(a->NormalizedTime(), 0.0, 1.0);
    // These defaults are the resting pose. Shown has no branch of its own and relies on them: no
    // offset, fully opaque, normal size, no glow.
    float offset = 0, alpha = 1, scale = 1, shine = 0;
    ui::Color tint = kGold;
    if (state == "Hidden" || state.empty()) {
      offset = side * kSlideDistance;
      alpha = 0;
    } else if (state == "SlideIn" || state == "Draw") {
      // Halfway through the clip EaseOut gives 0.875, so an ally card is at -640 * 0.125 = -80,
      // most of the way home.
      offset = side * kSlideDistance * (1 - EaseOut(t));
      // The card is opaque from t = 0.4 on, well before it stops, so the last part of the slide is
      // seen at full strength.
      alpha = std::min(1.0f, static_cast<float>(t) * 2.5f);
    } else if (state == "WinningMVP") {
      // The absolute value turns one full sine wave into two swells, peaking at t = 0.25 and 0.75.
      // It is back at zero when the clip ends, so the scale returns to 1 without a jump.
      const float wave = static_cast<float>(std::abs(std::sin(2 * M_PI * t)));
      scale = 1 + 0.07f * wave;
      // The floor equals the glow of the resting MVP state, so the brightness doesn't step when
      // the clip hands over.
      shine = std::max(0.45f, wave);
    } else if (state == "LosingMVP") {
      // Half a sine wave: one swell that peaks at t = 0.5 with a scale of 1.05 and a glow of 0.8.
      const float wave = static_cast<float>(std::sin(M_PI * t));
      scale = 1 + 0.05f * wave;
      shine = std::max(0.35f, wave * 0.8f);
      tint = kSoft;
    } else if (state == "MVP") {
      shine = 0.45f;
      tint = a->GetController() && lastTintGold_ ? kGold : kSoft;
    }
    if (state == "WinningMVP") lastTintGold_ = true;
    if (state == "LosingMVP") lastTintGold_ = false;
    c->SetAnchoredPosition({offset, 0});
    c->SetLocalScale({scale, scale, 1});
    if (ui::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
    if (ui::Image* image = glow.Get()) {
      image->SetColor({tint.r, tint.g, tint.b, shine});
      // Outside the MVP states the glow is fully clear, so its image is switched off rather than
      // drawn with no effect.
      image->SetEnabled(shine > 0);
    }
  }

  // Both pulses end in the same MVP state, whose name doesn't tell which side won. This remembers
  // the last pulse seen so that the resting glow can keep its colour.
  bool lastTintGold_ = true;
};

// A counter: its symbol and the number beside it.
ui::Label& Counter(GameObject& parent, const char* name, const char* sprite, float x, float width,
                   ui::Image** icon = nullptr) {
  // The x position is measured from the left edge of the content and the cell is centred
  // vertically.
  ui::RectTransform& cell = Place(parent, name, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, 56});
  ui::RectTransform& symbol = Place(cell.Object(), "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {24, 24});
  // A leading '#' marks a sprite from the CommonUI sheet and is skipped before the lookup, so
  // "#Trophy" loads "Trophy". Other names come from this file's own sheet. The name must not be
  // null, as its first character is read.
  ui::Image& image = sprite[0] == '#' ? Picture(symbol.Object(), sprite + 1, {64, 64}, "CommonUI")
                                      : Picture(symbol.Object(), sprite, {40, 40});
  if (icon) *icon = &image;
  // The number starts 3 units after the 24-unit symbol and stretches to the cell's right edge. A
  // cell 62 wide leaves it 35.
  ui::RectTransform& number = Place(cell.Object(), "Value", {0, 0}, {1, 1}, {0, 0.5f}, {27, 0}, {-27, 0});
  return Text(number.Object(), 24, kWhite, ui::TextAnchor::MiddleLeft);
}

// One player's card for the left (allies) or right (enemies) column: the
// slot keeps its place in the column while the content moves.
GameObject& PlayerCard(Engine& e, GameObject* parent, bool left) {
  ui::RectTransform& slot = ui::CreateUiObject(e, "PlayerInfo", parent);
  slot.SetSizeDelta(kCardSize);
  GameObject& o = slot.Object();
  ui::LayoutElement& layout = o.AddComponent<ui::LayoutElement>();
  // The size is given both to the rect and as the preferred size, so the slot measures the same
  // whichever of the two a layout group reads.
  layout.SetPreferredWidth(kCardSize.x);
  layout.SetPreferredHeight(kCardSize.y);
  PlayerInfo& info = o.AddComponent<PlayerInfo>();
  anim::Animator& animator = o.AddComponent<anim::Animator>();
  animator.SetController(CardAnimation());
  info.animator = &animator;

  ui::RectTransform& content = Stretched(o, "Content");
  ui::CanvasGroup& group = content.Object().AddComponent<ui::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  // Made before the background so that it lies behind it. The negative inset lets it reach past
  // the card's edge, where it can be seen.
  ui::RectTransform& glowRect = Stretched(content.Object(), "Glow", -10);
  // Starts clear and disabled, as CardMotion would set it for a card without a glow.
  ui::Image& glow = Sliced(glowRect.Object(), "BattleEnd_Glow", {64, 64}, {1, 1, 1, 0});
  glow.SetEnabled(false);
  ui::RectTransform& back = Stretched(content.Object(), "Background");
  Sliced(back.Object(), "BattleEnd_Card", {64, 64});
  // The outer edge as an anchor: 0 for allies, 1 for enemies. Only the stripe and the slide
  // direction are mirrored; the hero, the player and the counters keep the same x on both sides.
  const float outer = left ? 0.0f : 1.0f;
  ui::RectTransform& stripe =
      Place(content.Object(), "Stripe", {outer, 0.5f}, {outer, 0.5f}, {outer, 0.5f}, {left ? 6.0f : -6.0f, 0}, {8, 64});
  Sliced(stripe.Object(), "BattleEnd_Stripe", {12, 40}, left ? kAlly : kEnemy);

  ui::RectTransform& hero = Place(content.Object(), "Hero", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {70, 70});
  info.heroDisplay = &cards::BuildHeroDisplay(hero.Object(), {70, 70}, false);
  ui::RectTransform& player = Place(content.Object(), "Player", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {96, 0}, {180, 68});
  info.playerElement = &cards::BuildPlayerElement(player.Object(), {180, 68}, true);
  // The card's own frame is the element's: its row backing would box it twice.
  if (GameObject* rowBack = info.playerElement->Object().FindChild("Back")) rowBack->SetActive(false);

  // Wide enough for a two-digit count clear of the next symbol; the last
  // ends short of the enemy card's stripe.
  info.kills = &Counter(content.Object(), "Kills", "BattleEnd_Kills", 282, 62);
  // Each counter starts where the one before it ends: 282 + 62 = 344, then 406, then 470. Widening
  // one means moving those after it.
  info.deaths = &Counter(content.Object(), "Deaths", "BattleEnd_Deaths", 344, 62);
  info.mpvScore = &Counter(content.Object(), "MvpPoints", "BattleEnd_MvpPoints", 406, 64, &info.mvpIcon);
  // Ends at 470 + 76 = 546, exactly where the enemy stripe begins (560 - 6 - 8).
  info.trophyScore = &Counter(content.Object(), "Trophies", "#Trophy", 470, 76);

  // The MVP's badge over the hero's corner.
  ui::RectTransform& badge =
      Place(content.Object(), "IsMvp", {0, 1}, {0, 1}, {0, 0.5f}, {8, -6}, {64, 26});
  // The badge's middle is 6 below the card's top and it is 26 high, so it sticks out 7 units. That
  // stays within the 10-unit gap to the card above.
  Sliced(badge.Object(), "BattleEnd_MvpBadge", {64, 32});
  ui::RectTransform& badgeText = Stretched(badge.Object(), "Label");
  badgeText.SetOffsetMin({3, 0});
  badgeText.SetOffsetMax({-3, 0});
  Text(badgeText.Object(), 18, parts::kInk);
  // The word of another language may be longer than the badge.
  badgeText.Object().AddComponent<FitTextToWidth>();
  // Points to the whole badge and not just its label, so switching it on or off takes the frame
  // and the word together.
  info.isMvpText = &badge.Object();

  CardMotion& motion = o.AddComponent<CardMotion>();
  motion.animator = &animator;
  motion.content = &content;
  motion.group = &group;
  motion.glow = &glow;
  motion.side = left ? -1.0f : 1.0f;
  return o;
}

// A registered template takes just the engine and the parent, so the side is fixed by having one
// small function for each.
GameObject& AllyCardTemplate(Engine& e, GameObject* parent) { return PlayerCard(e, parent, true); }
GameObject& EnemyCardTemplate(Engine& e, GameObject* parent) { return PlayerCard(e, parent, false); }

// ---------------------------------------------------------------- the score strip

GameObject& ScoreAreaTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "ScoreArea", parent);
  top.Stretch();
  GameObject& o = top.Object();
  ScoreArea& area = o.AddComponent<ScoreArea>();
  // Either half sits beside the middle, the local team's on the left.
  const auto half = [&o](const char* name, float pivotX, ui::Color color) -> ui::Label& {
    // The pivot picks the edge that is held 16 units from the middle. The halves cover -136 to -16
    // and 16 to 136, which leaves the 28-unit colon 2 units clear on either side.
    ui::RectTransform& rect = Place(o, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {pivotX, 0.5f},
                                    {pivotX > 0.5f ? -16.0f : 16.0f, 0}, {120, 64});
    Sliced(rect.Object(), "BattleEnd_ScoreHalf", {64, 64}, color);
    ui::RectTransform& text = Stretched(rect.Object(), "Score", 4);
    return Text(text.Object(), 40, kWhite);
  };
  area.leftScore = &half("LeftScore", 1, kAlly);
  area.rightScore = &half("RightScore", 0, kEnemy);
  ui::RectTransform& dash = Place(o, "Versus", {0.5f, 0.5f}, {0, 0}, {28, 64});
  // No field of ScoreArea refers to the colon, so its text is set here once.
  Text(dash.Object(), 36, kWhite).SetText(":");
  return o;
}

// ---------------------------------------------------------------- the dialog

std::shared_ptr<const anim::Controller> OpeningAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    // The event sits at 1.0, the end of the clip, so it is raised when the fade is complete. This
    // template sets no handler for it.
    d.states = {{.name = "Opening", .length = kOpenSeconds, .events = {{1.0f, BattleEndDialog::kOpenedEvent}}},
                {.name = "Opened", .length = 0}};
    d.transitions = {{.from = "Opening", .to = "Opened", .hasExitTime = true}};
    d.defaultState = "Opening";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// The dialog fades in over its opening clip.
class OpeningFade final : public platform::engine::Component {
 public:
  platform::engine::WeakRef<anim::Animator> animator;
  platform::engine::WeakRef<ui::CanvasGroup> group;

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    anim::Animator* a = animator.Get();
    ui::CanvasGroup* g = group.Get();
    if (a == nullptr || g == nullptr) return;
    // Any state other than Opening means fully visible, so the dialog can't stay half clear once
    // the clip has passed.
    g->SetAlpha(a->IsInState("Opening") ? EaseOut(a->NormalizedTime()) : 1.0f);
  }
};

// A column of cards under its side's outcome word.
GameObject& Column(GameObject& parent, const char* name, float anchorX, ui::Label*& outcome, ui::Color color) {
  // The word takes up 150 to 194 below the top and the cards start at 200. The outcome parameter
  // is a reference to the dialog's own pointer, which is filled in here while the column itself is
  // returned.
  ui::RectTransform& word = Place(parent, std::string(name) + "Result", {anchorX, 1}, {anchorX, 1}, {0.5f, 1},
                                  {0, -150}, {kCardSize.x, 44});
  outcome = &Text(word.Object(), 34, color);
  // Stretched vertically: the height is the parent's less 310. On 720 units that is 410, from 200
  // to 610 below the top, which keeps the cards above the proceed button, whose top is 98 from the
  // bottom.
  ui::RectTransform& column = Place(parent, name, {anchorX, 0}, {anchorX, 1}, {0.5f, 1}, {0, -200}, {kCardSize.x, -310});
  ui::VerticalLayoutGroup& layout = column.Object().AddComponent<ui::VerticalLayoutGroup>();
  layout.SetSpacing(kCardGap);
  layout.SetChildAlignment(ui::TextAnchor::UpperCenter);
  // With control and expansion off, the cards keep their own 560 x 84 and stack from the top.
  // Otherwise the group would resize them or spread them over the column.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  return column.Object();
}

GameObject& BattleEndDialogTemplate(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BattleEndDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  BattleEndDialog& dialog = o.AddComponent<BattleEndDialog>();
  dialog.winningPlayerInfoTemplate = kEnemyCardPath;
  dialog.losingPlayerInfoTemplate = kAllyCardPath;
  // Placed on the root so that the fade covers the shade, the columns and the button as one.
  ui::CanvasGroup& group = o.AddComponent<ui::CanvasGroup>();
  anim::Animator& opening = o.AddComponent<anim::Animator>();
  opening.SetController(OpeningAnimation());
  dialog.openingAnimator = &opening;
  OpeningFade& fade = o.AddComponent<OpeningFade>();
  fade.animator = &opening;
  fade.group = &group;

  // The battle stays faintly visible behind; presses stop here.
  ui::RectTransform& shade = Stretched(o, "Background");
  ui::Image& dim = shade.Object().AddComponent<ui::Image>();
  dim.SetColor({0.03f, 0.05f, 0.12f, 0.92f});
  dim.SetRaycastTarget(true);

  ui::RectTransform& title = Place(o, "MatchOver", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -18}, {520, 60});
  Sliced(title.Object(), "BattleEnd_Band", {96, 48});
  ui::RectTransform& titleText = Stretched(title.Object(), "Text", 4);
  dialog.matchOverText = &Text(titleText.Object(), 38, kWhite);

  // Left empty, because the score strip is a template of its own whose root stretches to fill the
  // parent it is given.
  ui::RectTransform& score = Place(o, "ScoreAreaParent", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -88}, {300, 64});
  dialog.scoreAreaParent = &score.Object();

  dialog.leftSide = &Column(o, "LeftSide", 0.25f, dialog.leftResultText, kAlly);
  dialog.rightSide = &Column(o, "RightSide", 0.75f, dialog.rightResultText, {0.93f, 0.33f, 0.36f, 1});

  ui::RectTransform& proceed = Place(o, "ProceedButton", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 22}, {260, 76});
  // Built directly and not through Picture, which would turn raycasts off and leave the button
  // without presses.
  ui::Image& face = proceed.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite("Button_Green", {128, 64}, "CommonUI"));
  face.SetType(ui::Image::Type::Sliced);
  dialog.proceedButton = &parts::AddButton(proceed.Object());
  dialog.proceedButton->SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(proceed.Object(), "Label", 8);
  Text(label.Object(), 30, kWhite);
  return o;
}

}  // namespace

void RegisterBattleEndTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(BattleEndDialog::kTemplatePath, BattleEndDialogTemplate);
  registry.Register(kScoreAreaPath, ScoreAreaTemplate);
  // The card paths are the same constants that the dialog template hands to its dialog, so
  // changing one keeps both in step.
  registry.Register(kAllyCardPath, AllyCardTemplate);
  registry.Register(kEnemyCardPath, EnemyCardTemplate);
}

}  // namespace trelk::templates::match
