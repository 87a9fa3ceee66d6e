// The battle result screen: the outcome in a band at the top (rays behind a
// win), the heroes on their stands on the left with the pieces bars below,
// the rewards panel with the league, its trophy bar and the counters on the
// right, and the buttons at the bottom right; with its reward counter and
// hero bar copied per reward.
#include <memory>
#include <string>

#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/result_rewards.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout_groups.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/world/transform.h"
#include "resources/templates/match_templates.h"
#include "resources/templates/template_parts.h"
#include "resources/templates/templates.h"
#include "screens/home/map_stand_ins.h"
#include "screens/home/text_direction.h"
#include "ui/dialogs/transitions.h"
#include "ui/media/sound_source.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/bars/upgrade_bar.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/heroes/hero_display.h"
#include "ui/widgets/ui_mesh.h"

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
using Shared = std::shared_ptr<const platform::engine::Template>;

constexpr const char* kSheet = "Matchmaking";
// These two keys belong to the small templates registered at the end; the dialog's own key comes
// from its class.
constexpr const char* kHeroXPPath = "UI/BattleResult/NewBattleResultDialog/HeroXPElement";
constexpr const char* kRewardAreaPath = "UI/BattleResult/NewBattleResultDialog/RewardArea";
// Sets both the number of slots built and how they are centred. Three slots of 180 at a spacing of
// 190 span 560 of the 580 wide row; a fourth would need 750, so raising this means resizing the
// row as well.
constexpr int kHeroSlots = 3;
constexpr ui::Color kGoldText{1.0f, 0.84f, 0.3f, 1};

// The controller is built on the first call and kept in a static, so every dialog's animator
// shares one read-only copy. The trigger's name comes from BattleResultDialog, which keeps the
// parameter, the condition and the dialog in step.
std::shared_ptr<const anim::Controller> DialogAnimation() {
  static const std::shared_ptr<const anim::Controller> controller = [] {
    anim::ControllerDescription d;
    d.parameters = {{.name = BattleResultDialog::kShowExitTrigger, .type = anim::ParameterType::Trigger}};
    d.states = {{.name = "Result", .length = 1.0}, {.name = "Exit", .length = 0.3}};
    d.transitions = {
        {.from = "", .to = "Exit", .conditions = {{BattleResultDialog::kShowExitTrigger, anim::ConditionMode::If}}}};
    d.defaultState = "Result";
    return anim::Controller::Make(std::move(d));
  }();
  return controller;
}

// Takes no presses, so a picture lying near or over a button cannot swallow its taps. Button faces
// are therefore built separately in LabelledButton.
ui::Image& Picture(GameObject& o, const char* sheet, const char* name, ui::Vector2 size, bool sliced = false) {
  ui::Image& img = o.AddComponent<ui::Image>();
  img.SetSprite(ui::MakeSprite(name, size, sheet));
  if (sliced) img.SetType(ui::Image::Type::Sliced);
  img.SetRaycastTarget(false);
  return img;
}

// Anchors and pivot are all the bottom right corner, so the position is that of the button's own
// bottom right corner and x is negative to move inward. The face keeps its raycast, because the
// press has to land on it.
ui::Button& LabelledButton(GameObject& parent, const char* name, const char* sprite, ui::Vector2 position,
                           ui::Vector2 size, float fontSize) {
  ui::RectTransform& rect = Place(parent, name, {1, 0}, {1, 0}, {1, 0}, position, size);
  ui::Image& face = rect.Object().AddComponent<ui::Image>();
  face.SetSprite(ui::MakeSprite(sprite, {128, 64}, "CommonUI"));
  face.SetType(ui::Image::Type::Sliced);
  ui::Button& button = parts::AddButton(rect.Object());
  button.SetTargetGraphic(&face);
  // The child's name matters: ResultDialog finds the skip button's text by looking up "Label".
  ui::RectTransform& label = Stretched(rect.Object(), "Label", 8);
  // The object name serves as the first text, so a button whose wording is not set afterwards
  // shows its name.
  Text(label.Object(), fontSize, kWhite).SetText(name);
  // Another language's word may be longer than the English one.
  label.Object().AddComponent<FitTextToWidth>();
  return button;
}

// One hero on its stand, the player's name below and the MVP badge above.
BattleResultPlayerHeroDisplay& HeroSlot(Engine& e, GameObject& parent, int index) {
  // Centres the row on its parent: with three slots, indices 0, 1 and 2 give (0 - 1) * 190 = -190,
  // then 0, then 190. Dividing by 2.0f keeps the half step an even count would need.
  const float x = (static_cast<float>(index) - (kHeroSlots - 1) / 2.0f) * 190;
  ui::RectTransform& slot = Place(parent, "Hero" + std::to_string(index), {0.5f, 0.5f}, {x, 0}, {180, 260});
  auto& display = slot.Object().AddComponent<BattleResultPlayerHeroDisplay>();
  display.victoryAnimatorTrigger = "victory";

  ui::RectTransform& stand = Place(slot.Object(), "Stand", {0.5f, 0}, {0, 70}, {170, 50});
  Picture(stand.Object(), kSheet, "Result_HeroStand", {160, 48});
  // The pivot is the bottom centre, so 62 is where the model's lower edge sits. The stand, 50 high
  // around 70, covers 45 to 95, which puts that edge within the stand.
  ui::RectTransform& model = Place(slot.Object(), "HeroModel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 62}, {190, 190});
  UIMeshAnimated& mesh = model.Object().AddComponent<UIMeshAnimated>();
  mesh.fitToRect = true;
  mesh.SetRaycastTarget(false);
  // This parent for the 3D models carries a world transform and is no part of the 2D layout. The
  // controller is given both sides: this object for the models and the mesh for the picture in the
  // slot.
  GameObject& models = e.CreateObject("Hero3D", &slot.Object());
  models.AddComponent<platform::world::Transform>();
  auto& controller = slot.Object().AddComponent<UIHeroController>();
  controller.hero3DParent = &models;
  controller.uiHeroModel = &mesh;
  display.uiHeroController = &controller;

  // As wide as the slots' spacing; a long name takes a smaller font.
  ui::RectTransform& name = Place(slot.Object(), "PlayerName", {0.5f, 0}, {0, 22}, {186, 36});
  display.playerNameText = &Text(name.Object(), 22, kWhite);
  // At full width, 186 against a spacing of 190 leaves 4 units between neighbouring names.
  name.Object().AddComponent<FitTextToWidth>();

  ui::RectTransform& mvp = Place(slot.Object(), "MVP", {1, 1}, {-26, -22}, {60, 60});
  ui::Image& badge = Picture(mvp.Object(), kSheet, "Result_MVP", {64, 64});
  // Holds the grey badge as the alternative to the coloured one. Both sprites have the same size
  // and sheet, so a swap leaves the layout alone.
  auto& overrider = mvp.Object().AddComponent<SpriteOverrider>();
  overrider.image = &badge;
  overrider.overrideSprite = ui::MakeSprite("Result_MVP_Grey", {64, 64}, kSheet);
  ui::RectTransform& mvpText = Place(mvp.Object(), "Text", {0.5f, 0}, {0, -10}, {80, 24});
  display.mvpText = &Text(mvpText.Object(), 18, kGoldText);
  // The field is a handle, not a plain pointer, so the label behind it is reached through Get().
  // The same holds for the other dialog fields used this way below.
  display.mvpText.Get()->SetText("<b>MVP</b>");
  // Another language's word may be longer.
  mvpText.Object().AddComponent<FitTextToWidth>();
  // The text is a child of the badge, so switching this one object shows or hides both.
  display.mvpObjects = &mvp.Object();
  display.mvpIcon = &overrider;
  return display;
}

// Builds the screen region by region and fills in the dialog's fields as each part comes into
// being. The upgrade bar template is passed in and may be empty, in which case the screen is made
// without its trophy bar.
GameObject& ResultDialog(Engine& e, GameObject* parent, const Shared& bar) {
  ui::RectTransform& top = ui::CreateUiObject(e, "BattleResultDialog", parent);
  top.Stretch();
  GameObject& o = top.Object();
  auto& dialog = o.AddComponent<BattleResultDialog>();
  anim::Animator& animator = o.AddComponent<anim::Animator>();
  animator.SetController(DialogAnimation());
  dialog.animator = &animator;
  dialog.musicSource = &o.AddComponent<SoundSource>();

  // Everything fades in together.
  ui::RectTransform& content = Stretched(o, "Content");
  // The group sits on Content, the parent of all the visible parts, so one alpha covers the whole
  // screen. A part added directly to the root would not fade with the rest.
  auto& group = content.Object().AddComponent<ui::CanvasGroup>();
  auto& transition = content.Object().AddComponent<TransitionUI>();
  transition.canvasGroup = &group;
  transition.durationMS = 400;
  dialog.transitionUI = &transition;
  GameObject& c = content.Object();

  // The outcome.
  ui::RectTransform& rays = Place(c, "WinRays", {0.5f, 1}, {0, -84}, {420, 420});
  // Made before the band so that they lie behind it. At 420 high around -84 the rays reach from
  // 126 above the screen's top edge to 294 below it, so only their lower part is seen.
  Picture(rays.Object(), kSheet, "Result_WinRays", {256, 256});
  // Starts hidden; the dialog gets the rays through winGraphics, a list, so further graphics for a
  // win can be added in the same way.
  rays.Object().SetActive(false);
  dialog.winGraphics.emplace_back(&rays.Object());
  ui::RectTransform& band = Place(c, "ResultBand", {0.5f, 1}, {0, -78}, {620, 100});
  Picture(band.Object(), kSheet, "Result_TitleBand", {96, 96}, true);
  ui::RectTransform& title = Stretched(band.Object(), "ResultText", 12);
  dialog.battleResultText = &Text(title.Object(), 50, kWhite);

  // The heroes.
  ui::RectTransform& heroes = Place(c, "Heroes", {0.5f, 0.5f}, {-300, 50}, {580, 260});
  dialog.heroParent3D = &heroes.Object();
  // The list runs from left to right, because slot 0 has the smallest x. Code that pairs players
  // with slots by index depends on this order.
  for (int i = 0; i < kHeroSlots; ++i) dialog.uiHeroControllers.emplace_back(&HeroSlot(e, heroes.Object(), i));

  // The heroes' pieces.
  ui::RectTransform& xp = Place(c, "HeroXPArea", {0.5f, 0.5f}, {-300, -188}, {600, 130});
  Picture(xp.Object(), kSheet, "Result_RewardSlot", {64, 64}, true);
  dialog.heroXPAreaCanvasGroup = &xp.Object().AddComponent<ui::CanvasGroup>();
  // Transparent rather than inactive: the area and its row stay in the layout while unseen, and
  // can be faded in through this group apart from the rest of the content.
  dialog.heroXPAreaCanvasGroup.Get()->SetAlpha(0);
  ui::RectTransform& xpTitle = Place(xp.Object(), "ExperienceTitle", {0.5f, 1}, {0, -20}, {560, 32});
  dialog.experienceTitleText = &Text(xpTitle.Object(), 24, kGoldText);
  // Stretches across the area less 24, so 576 wide, and is as high as one HeroXPElement, 84. Three
  // elements of 180 with two gaps of 8 take 556 and fit; a fourth would make 744.
  ui::RectTransform& bars = Place(xp.Object(), "Bars", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-24, 84});
  auto& barRow = bars.Object().AddComponent<ui::HorizontalLayoutGroup>();
  barRow.SetSpacing(8);
  barRow.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  // With size control and expansion off, the group only places its children. Each copy keeps the
  // size its template sets, so a template that set none would have no proper width here.
  barRow.SetChildControlWidth(false);
  barRow.SetChildControlHeight(false);
  barRow.SetChildForceExpandWidth(false);
  barRow.SetChildForceExpandHeight(false);
  dialog.heroXPObjectParent = &bars.Object();

  // The rewards.
  ui::RectTransform& rewards = Place(c, "RewardArea", {0.5f, 0.5f}, {330, 30}, {500, 330});
  Picture(rewards.Object(), "CommonUI", "Panel_Dark", {96, 96}, true);
  dialog.rewardArea = &rewards.Object().AddComponent<ui::CanvasGroup>();
  ui::RectTransform& rewardsTitle = Place(rewards.Object(), "RewardsTitle", {0.5f, 1}, {0, -34}, {440, 40});
  dialog.rewardsTitleText = &Text(rewardsTitle.Object(), 30, kGoldText);

  ui::RectTransform& league = Place(rewards.Object(), "League", {0, 1}, {0, 1}, {0, 1}, {28, -70}, {444, 96});
  LeagueDisplay& leagueDisplay = league.Object().AddComponent<LeagueDisplay>();
  ui::RectTransform& shield = Place(league.Object(), "Shield", {0, 0.5f}, {44, 0}, {80, 80});
  leagueDisplay.leagueIconImage = &Picture(shield.Object(), "League", "league_bronze", {96, 96});
  // Starts 96 in, clear of the shield, which ends at 84. The size delta of -96 takes the same
  // amount off the width, so the name runs to the right edge: 348 of 444.
  ui::RectTransform& leagueName = Place(league.Object(), "Name", {0, 1}, {1, 1}, {0, 1}, {96, -4}, {-96, 36});
  leagueDisplay.leagueNameText = &Text(leagueName.Object(), 24, kWhite, ui::TextAnchor::MiddleLeft);
  // Starts level with the name but takes 110 off the width, so it is 334 wide and stops 14 short
  // of the right edge.
  ui::RectTransform& barSlot = Place(league.Object(), "TrophyBar", {0, 0}, {1, 0}, {0, 0}, {96, 14}, {-110, 34});
  // Without the template the slot stays empty and neither trophyBar field is set here, so code
  // using them has to allow for that.
  if (bar) {
    GameObject& made = bar->Instantiate(e, &barSlot.Object());
    auto* rect = made.GetComponent<ui::RectTransform>();
    if (rect != nullptr) {
      // The copy arrives with its template's own size and place. Stretching it and zeroing the
      // offsets makes it fill the slot exactly.
      rect->Stretch();
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    dialog.trophyBar = made.GetComponent<UpgradeBar>();
    // The dialog and the league display point at the same bar, so a change made through one is
    // seen through the other.
    leagueDisplay.trophyBar = dialog.trophyBar;
  }
  dialog.leagueDisplay = &leagueDisplay;

  // The trophy change, beside its bar.
  ui::RectTransform& trophies = Place(rewards.Object(), "Trophies", {0.5f, 0}, {0, 140}, {220, 52});
  auto& trophyArea = trophies.Object().AddComponent<BattleResultRewardArea>();
  // The visible parts hang below a child of their own, so they can be switched off while the
  // object carrying the reward area stays active.
  ui::RectTransform& trophyGraphics = Stretched(trophies.Object(), "Graphics");
  ui::RectTransform& trophyIcon = Place(trophyGraphics.Object(), "Icon", {0, 0.5f}, {28, 0}, {48, 48});
  Picture(trophyIcon.Object(), "CommonUI", "Trophy", {64, 64});
  ui::RectTransform& trophyCount = Place(trophyGraphics.Object(), "Amount", {0, 0}, {1, 1}, {0, 0.5f}, {60, 0}, {-60, 0});
  ui::Label& trophyText = Text(trophyCount.Object(), 32, kWhite, ui::TextAnchor::MiddleLeft);
  auto& trophyNumber = trophyCount.Object().AddComponent<NumberAnimator>();
  trophyNumber.m_TextComponent = &trophyText;
  // Trophies can be lost as well as won, so the figure carries its sign. The counters from
  // RewardArea leave this at its default.
  trophyNumber.showSign = true;
  // A signed figure in a right-to-left language keeps its sign before it.
  trophyCount.Object().AddComponent<TextDirectionFixer>();
  trophyArea.numberAnimator = &trophyNumber;
  trophyArea.graphicParentObject = &trophyGraphics.Object();
  // This counter is built in place, not copied from the RewardArea template, and has no currency
  // display: its icon is a fixed trophy.
  dialog.trophyRewardDisplay = &trophyArea;

  // The row is 460 wide (500 less 40). Three counters of 130 with two gaps of 12 take 414; a
  // fourth would need 556 and spill over the panel.
  ui::RectTransform& row = Place(rewards.Object(), "Currencies", {0, 0}, {1, 0}, {0.5f, 0}, {0, 26}, {-40, 96});
  auto& rowLayout = row.Object().AddComponent<ui::HorizontalLayoutGroup>();
  rowLayout.SetSpacing(12);
  rowLayout.SetChildAlignment(ui::TextAnchor::MiddleCenter);
  rowLayout.SetChildControlWidth(false);
  rowLayout.SetChildControlHeight(false);
  rowLayout.SetChildForceExpandWidth(false);
  rowLayout.SetChildForceExpandHeight(false);
  dialog.rewardCurrencyParent = &row.Object();

  // The footer and the buttons.
  ui::RectTransform& footer = Place(c, "Footer", {0, 0}, {0, 0}, {0, 0.5f}, {40, 64}, {680, 48});
  dialog.footerMsg = &Text(footer.Object(), 24, kWhite, ui::TextAnchor::MiddleLeft);
  // Hidden until there is a message. On a 1280 wide screen the footer ends at 720 and the play
  // again button starts at 750, so a wider footer would soon run under it.
  footer.Object().SetActive(false);
  dialog.btnPlayAgain = &LabelledButton(c, "PlayAgainButton", "Button_Green", {-290, 24}, {240, 80}, 30);
  // The object is kept beside the button so that the dialog can hide it whole, which is separate
  // from making it not interactable.
  dialog.btnPlayAgainObj = &dialog.btnPlayAgain.Get()->Object();
  dialog.btnClose = &LabelledButton(c, "CloseButton", "Button_Yellow", {-32, 24}, {240, 80}, 30);
  dialog.btnCloseObj = &dialog.btnClose.Get()->Object();
  // Home and play again wait for the rewards.
  dialog.btnPlayAgain.Get()->SetInteractable(false);
  dialog.btnClose.Get()->SetInteractable(false);
  // Sits above the close button, whose top is at 24 + 80 = 104, with a gap of 12. Unlike the other
  // two it is left interactable, since it is of use while the rewards are still running.
  dialog.btnSkip = &LabelledButton(c, "SkipButton", "Button_Grey", {-32, 116}, {160, 60}, 26);
  // Replaces the object name that LabelledButton put in. The lookup is by child name, so it has to
  // follow any renaming of the label there.
  dialog.btnSkip.Get()->Object().FindChild("Label")->GetComponent<ui::Label>()->SetText("Skip");
  return o;
}

// One reward's counter: its icon and the number counting up.
GameObject& RewardArea(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "RewardArea", parent);
  // The currency row does not size its children, so the counter's width and height come from here.
  top.SetSizeDelta({130, 96});
  auto& area = top.Object().AddComponent<BattleResultRewardArea>();
  ui::RectTransform& graphics = Stretched(top.Object(), "Graphics");
  Picture(graphics.Object(), kSheet, "Result_RewardSlot", {64, 64}, true);
  ui::RectTransform& icon = Place(graphics.Object(), "Icon", {0.5f, 1}, {0, -30}, {48, 48});
  ui::Image& image = Picture(icon.Object(), "CommonUI", "currency_Coins", {64, 64});
  ui::RectTransform& amount = Place(graphics.Object(), "Amount", {0.5f, 0}, {0, 22}, {120, 34});
  ui::Label& text = Text(amount.Object(), 28, kWhite);
  // The currency display and the number animator both write to the same label; whichever writes
  // last is what the player sees.
  auto& display = top.Object().AddComponent<CurrencyDisplay>();
  display.currencyImage = &image;
  display.amountText = &text;
  auto& number = amount.Object().AddComponent<NumberAnimator>();
  number.m_TextComponent = &text;
  area.currencyDisplay = &display;
  area.numberAnimator = &number;
  area.graphicParentObject = &graphics.Object();
  return top.Object();
}

// One hero's pieces: the icon and the bar toward the next level.
GameObject& HeroXPElement(Engine& e, GameObject* parent, const Shared& bar) {
  ui::RectTransform& top = ui::CreateUiObject(e, "HeroXPElement", parent);
  // Sized for the Bars row in ResultDialog: 84 is that row's height, and three of these widths fit
  // into it.
  top.SetSizeDelta({180, 84});
  auto& element = top.Object().AddComponent<BattleResultHeroRewardElement>();
  ui::RectTransform& icon = Place(top.Object(), "HeroIcon", {0.5f, 1}, {0, -26}, {52, 52});
  element.heroIcon = &Picture(icon.Object(), "HeroIcons", "portrait_default", {64, 64});
  ui::RectTransform& slot = Place(top.Object(), "Bar", {0.5f, 0}, {0, 14}, {170, 26});
  if (bar) {
    GameObject& made = bar->Instantiate(e, &slot.Object());
    if (auto* rect = made.GetComponent<ui::RectTransform>()) {
      rect->Stretch();
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    // Stays unset when there is no bar template, and is null if the copy's root has no UpgradeBar.
    element.progressBar = made.GetComponent<UpgradeBar>();
  }
  return top.Object();
}

}  // namespace

void RegisterBattleResultTemplates(platform::engine::TemplateRegistry& registry) {
  // Loaded once, before the builders are registered, and captured by value, so the shared pointer
  // keeps the template alive as long as they do. The upgrade bar has to be registered before this
  // runs: one registered later does not reach the builders, which hold what was loaded here.
  const Shared bar = registry.Load(kUpgradeBarPath);
  registry.Register(BattleResultDialog::kTemplatePath,
                    [bar](Engine& e, GameObject* parent) -> GameObject& { return ResultDialog(e, parent, bar); });
  // Needs no upgrade bar, so the function is registered as it is, without a lambda to carry one.
  registry.Register(kRewardAreaPath, RewardArea);
  registry.Register(kHeroXPPath,
                    [bar](Engine& e, GameObject* parent) -> GameObject& { return HeroXPElement(e, parent, bar); });
}

}  // namespace trelk::templates::match
