// The league change dialog and the season reward popup in the built-in art:
// the dialog is a panel under a ribbon with the new league's badge on a
// burst of light, a line of text and one button; the popup fills the league
// frame with its two headings, the prize (medal or trophy, laurel for the
// hall of fame) or the final position, and a line on the reward.
#include <string>

#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "resources/templates/progress_templates.h"
#include "resources/templates/template_parts.h"
#include "screens/home/league_display.h"
#include "screens/progress/league_change.h"

namespace trelk::templates::progress {

namespace {

namespace ui = platform::ui;
using parts::kDim;
using parts::kInk;
using parts::kWhite;
using parts::Picture;
using parts::Place;
using parts::Stretched;
using parts::Text;
using platform::engine::Engine;
using platform::engine::GameObject;

constexpr const char* kSheet = "ProgressScreens";
// Dark enough to read over the pale burst.
constexpr ui::Color kPlaceText{0.80f, 0.38f, 0.04f, 1};
constexpr ui::Color kDeepInk{0.12f, 0.15f, 0.26f, 1};

ui::Label& PlacedText(GameObject& parent, std::string name, ui::Vector2 at, ui::Vector2 size, float font,
                       ui::Color colour) {
  ui::RectTransform& rt = Place(parent, std::move(name), {0.5f, 0.5f}, at, size);
  return Text(rt.Object(), font, colour);
}

GameObject& LeagueChange(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeagueChangePopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  // The shade takes every press: the dialog is left through its button only.
  o.AddComponent<ui::Image>().SetColor(kDim);
  LeagueChangeDialog& dialog = o.AddComponent<LeagueChangeDialog>();

  ui::RectTransform& panel = Place(o, "Panel", {0.5f, 0.5f}, {0, -16}, {600, 560});
  Picture(panel.Object(), "CommonUI", "Panel", {96, 96}, true);
  ui::RectTransform& ribbon = Place(panel.Object(), "Header", {0.5f, 1}, {0, 6}, {460, 92});
  Picture(ribbon.Object(), "League", "Ribbon", {160, 56}, true);
  ui::RectTransform& title = Stretched(ribbon.Object(), "Title");
  title.SetOffsetMin({40, 22});
  title.SetOffsetMax({-40, -10});
  dialog.titleText = &Text(title.Object(), 36, kWhite);

  ui::RectTransform& league = Place(panel.Object(), "League", {0.5f, 0.5f}, {0, 60}, {420, 280});
  Picture(Place(league.Object(), "Burst", {0.5f, 0.5f}, {0, 30}, {260, 260}).Object(), kSheet, "LeagueChange_Burst",
          {256, 256});
  LeagueDisplay& display = league.Object().AddComponent<LeagueDisplay>();
  ui::Image& shield = Picture(Place(league.Object(), "Shield", {0.5f, 0.5f}, {0, 30}, {170, 170}).Object(), "League",
                              "league_bronze", {128, 128});
  shield.SetPreserveAspect(true);
  display.leagueIconImage = &shield;
  display.leagueNameText = &Text(Place(league.Object(), "Name", {0.5f, 0}, {0, 22}, {420, 48}).Object(), 38, kDeepInk);
  dialog.leagueDisplay = &display;

  dialog.text1 = &PlacedText(panel.Object(), "Text", {0, -130}, {520, 84}, 26, kInk);

  ui::RectTransform& button = Place(panel.Object(), "Button", {0.5f, 0}, {0, 62}, {250, 84});
  ui::Image& face = Picture(button.Object(), "CommonUI", "Button_Green", {128, 64}, true);
  face.SetRaycastTarget(true);
  ui::Button& b = parts::AddButton(button.Object());
  b.SetTargetGraphic(&face);
  ui::RectTransform& label = Stretched(button.Object(), "Label");
  label.SetOffsetMin({12, 8});
  label.SetOffsetMax({-12, -4});
  dialog.buttonText = &Text(label.Object(), 34, kWhite);
  dialog.button = &b;
  return o;
}

GameObject& Reward(Engine& e, GameObject* parent) {
  ui::RectTransform& top = ui::CreateUiObject(e, "LeaderboardRewardPopup", parent);
  top.Stretch();
  GameObject& o = top.Object();
  LeaderboardRewardPopup& popup = o.AddComponent<LeaderboardRewardPopup>();
  popup.SetSize(0.7f, 0.85f);

  ui::RectTransform& objects = ui::CreateUiObject(o, "TitleObjects");
  objects.Stretch();
  objects.Object().SetActive(false);
  popup.titleObjects = &objects;
  popup.titleText = &Text(Stretched(objects.Object(), "Title").Object(), 34, kWhite);

  ui::RectTransform& heading = Place(o, "Heading", {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-60, 48});
  popup.titleText2 = &Text(heading.Object(), 32, kDeepInk);

  // The prize and its line, or the final position in its place.
  ui::RectTransform& prize = Place(o, "Prize", {0.5f, 0.5f}, {0, 20}, {700, 300});
  Picture(Place(prize.Object(), "Burst", {0.5f, 0.5f}, {0, 40}, {250, 250}).Object(), kSheet, "LeagueChange_Burst",
          {256, 256});
  ui::RectTransform& area = Stretched(prize.Object(), "SpecialIconArea");
  popup.specialIconArea = &area.Object();
  ui::RectTransform& hall = Place(area.Object(), "HallOfFame", {0.5f, 0.5f}, {0, 40}, {236, 236});
  Picture(hall.Object(), kSheet, "LeagueChange_Laurel", {256, 256});
  hall.Object().SetActive(false);
  popup.hallOfFameObject = &hall.Object();
  // Without a sprite until a prize is shown.
  ui::Image& medal = Place(area.Object(), "Medal", {0.5f, 0.5f}, {0, 40}, {150, 150}).Object().AddComponent<ui::Image>();
  medal.SetRaycastTarget(false);
  medal.SetPreserveAspect(true);
  medal.SetEnabled(false);
  popup.medalImage = &medal;
  ui::RectTransform& iconLabel = Place(area.Object(), "Label", {0.5f, 0}, {0, 30}, {680, 60});
  popup.specialIconLabel = &Text(iconLabel.Object(), 28, kDeepInk);
  ui::RectTransform& position = Place(prize.Object(), "Position", {0.5f, 0.5f}, {0, 40}, {300, 120});
  popup.positionText = &Text(position.Object(), 80, kPlaceText);

  ui::RectTransform& text = Place(o, "Text", {0, 0}, {1, 0}, {0.5f, 0}, {0, 34}, {-80, 70});
  popup.textLabel = &Text(text.Object(), 26, kInk);
  return o;
}

}  // namespace

void RegisterLeagueChangeTemplates(platform::engine::TemplateRegistry& registry) {
  registry.Register(LeagueChangeDialog::kTemplatePath, LeagueChange);
  registry.Register(LeaderboardRewardPopup::kTemplatePath, Reward);
}

}  // namespace trelk::templates::progress
