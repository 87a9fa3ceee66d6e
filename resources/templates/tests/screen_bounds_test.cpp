// The screens laid out on the screens the game is played on (a phone's 16:9
// and 19.5:9, a tablet's 4:3) under the start-up scene's canvas scaling:
// every popup and dialog lies inside the screen, and on the home screen and
// the battle HUD no two panels side by side cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hud/areas/area_paths.h"
#include "hud/battle_hud.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "resources/templates/templates.h"
#include "resources/templates/tests/drawn_scene.h"
#include "screens/cards/hero_cards.h"
#include "screens/heroes/battle_deck_panel.h"
#include "screens/heroes/hero_profile_popup.h"
#include "screens/heroes/spell_display.h"
#include "screens/home/main_dialog.h"
#include "screens/home/menu_bar.h"
#include "screens/progress/pvp_map_panel.h"
#include "screens/progress/replay_popup.h"
#include "shell/global_context.h"
#include "ui/dialogs/popups.h"
#include "ui/dialogs/root_scene.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/widgets/spinners.h"

namespace {

namespace ui = platform::ui;
using dialogs_testing::DialogScene;
using platform::engine::GameObject;

struct ScreenSize {
  int width, height;
  const char* name;
};

std::string Name(const ScreenSize& s) {
  return std::string(s.name) + " (" + std::to_string(s.width) + " x " + std::to_string(s.height) + ")";
}

// A dialog scene with every built-in template and the start-up scene's
// canvas scaling.
struct Screen {
  explicit Screen(const ScreenSize& screen) : size(screen), scene(drawn_scene::BuiltInContent(screen.width, screen.height)) {
    trelk::templates::RegisterBuiltInTemplates(scene.templates);
    ScaleRootCanvas(scene.ui.canvas, {1280, 720});
    scene.Step();
  }

  // Through the context's pool, as the screens instantiate.
  GameObject& Make(const std::string& path, GameObject& parent) {
    TemplateRef t = scene.context->templatePool->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Instantiate(&parent);
  }

  ui::Rect Bounds() const {
    return {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  }

  // The home screen turned to `page` and laid out; null without one.
  MainDialog* HomeOn(PanelType page) {
    auto* home = dynamic_cast<MainDialog*>(scene.root->ShowMainDialog(false));
    if (home == nullptr) return nullptr;
    home->ToPanel(page);
    scene.Step(60);
    return home;
  }

  ScreenSize size;
  DialogScene scene;
};

ui::Rect RectOf(const GameObject& o) {
  const auto* rt = o.GetComponent<ui::RectTransform>();
  return rt != nullptr ? rt->WorldRect() : ui::Rect{};
}

// A pixel of rounding either way is no fault.
constexpr float kSlack = 1;

bool Inside(const ui::Rect& r, const ui::Rect& screen) {
  return r.XMin() >= screen.XMin() - kSlack && r.XMax() <= screen.XMax() + kSlack &&
         r.YMin() >= screen.YMin() - kSlack && r.YMax() <= screen.YMax() + kSlack;
}

bool Crosses(const ui::Rect& a, const ui::Rect& b) {
  const float w = std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin());
  const float h = std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin());
  return w > kSlack && h > kSlack;
}

bool Covers(const ui::Rect& outer, const ui::Rect& inner) {
  return outer.XMin() <= inner.XMin() + kSlack && outer.XMax() >= inner.XMax() - kSlack &&
         outer.YMin() <= inner.YMin() + kSlack && outer.YMax() >= inner.YMax() - kSlack;
}

ui::Rect Union(const ui::Rect& a, const ui::Rect& b) {
  const float x0 = std::min(a.XMin(), b.XMin()), y0 = std::min(a.YMin(), b.YMin());
  return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

std::string Describe(const ui::Rect& r) {
  std::ostringstream s;
  s << "(" << r.XMin() << ", " << r.YMin() << ") to (" << r.XMax() << ", " << r.YMax() << ")";
  return s.str();
}

std::string PathOf(const GameObject& o) {
  std::string path = o.Name();
  for (const GameObject* p = o.Parent(); p != nullptr && p->GetComponent<ui::Canvas>() == nullptr; p = p->Parent()) {
    path = p->Name() + "/" + path;
  }
  return path;
}

// Inactive, or under a page the home screen has faded out.
bool Hidden(const GameObject& o) {
  if (!o.ActiveInHierarchy()) return true;
  for (const GameObject* p = &o; p != nullptr; p = p->Parent()) {
    if (const auto* group = p->GetComponent<ui::CanvasGroup>(); group != nullptr && group->Alpha() < 0.01f) return true;
  }
  return false;
}

// The graphic a person sees on the object itself, if any.
const ui::Graphic* Drawn(const GameObject& o) {
  if (Hidden(o)) return nullptr;
  for (const ui::Graphic* g : o.GetComponents<ui::Graphic>()) {
    if (!g->Enabled() || g->GetColor().a < 0.01f) continue;
    if (const auto* label = dynamic_cast<const ui::Label*>(g); label != nullptr && label->Text().empty()) continue;
    if (const auto* image = dynamic_cast<const ui::Image*>(g); image != nullptr && !image->ActiveSprite() &&
                                                                image->GetColor().a < 0.01f) {
      continue;
    }
    return g;
  }
  return nullptr;
}

bool Masks(const GameObject& o) { return o.GetComponent<ui::RectMask2D>() != nullptr; }

// What an element and its descendants draw, less what a mask clips away
// (the mask's own rectangle stands for it).
std::optional<ui::Rect> DrawnBounds(const GameObject& o) {
  if (Hidden(o)) return std::nullopt;
  std::optional<ui::Rect> out;
  if (Drawn(o) != nullptr || Masks(o)) out = RectOf(o);
  if (Masks(o)) return out;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (auto r = DrawnBounds(*o.Child(i))) out = out ? Union(*out, *r) : *r;
  }
  return out;
}

// A panel's face: a framed (sliced) picture of its own.
bool HasFace(const GameObject& o) {
  const ui::Graphic* g = Drawn(o);
  const auto* image = dynamic_cast<const ui::Image*>(g);
  return image != nullptr && image->GetType() == ui::Image::Type::Sliced;
}

struct Panel {
  const GameObject* object;
  ui::Rect rect;
};

// The panels side by side under `parent`: children with a face of their
// own (by their own rectangle, so a badge on a corner does not count), and
// holders that draw nothing themselves (by what they hold). A child that
// covers its parent is a layer: its children stand beside its siblings.
void CollectPanels(const GameObject& parent, const ui::Rect& parentRect, std::vector<Panel>& out) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    const GameObject& c = *parent.Child(i);
    if (Hidden(c) || c.GetComponent<ui::RectTransform>() == nullptr) continue;
    const ui::Rect rect = RectOf(c);
    if (Covers(rect, parentRect) && !Masks(c)) {
      CollectPanels(c, parentRect, out);
      continue;
    }
    if (HasFace(c)) {
      out.push_back({&c, rect});
    } else if (Drawn(c) == nullptr) {
      if (auto held = DrawnBounds(c)) out.push_back({&c, *held});
    }
  }
}

// Every level from `root` down: no two panels side by side cross, and
// every one lies inside the screen.
void CheckPanels(const GameObject& root, const ui::Rect& screen, std::vector<std::string>& faults) {
  std::vector<Panel> panels;
  CollectPanels(root, RectOf(root), panels);
  for (size_t i = 0; i < panels.size(); ++i) {
    if (!Inside(panels[i].rect, screen)) {
      faults.push_back(PathOf(*panels[i].object) + " leaves the screen: " + Describe(panels[i].rect));
    }
    for (size_t j = i + 1; j < panels.size(); ++j) {
      // A panel laid on another (a card on its bar, a line under its
      // button) stands inside it.
      const bool laid = Covers(panels[i].rect, panels[j].rect) || Covers(panels[j].rect, panels[i].rect);
      if (!laid && Crosses(panels[i].rect, panels[j].rect)) {
        faults.push_back(PathOf(*panels[i].object) + " " + Describe(panels[i].rect) + " crosses " +
                         PathOf(*panels[j].object) + " " + Describe(panels[j].rect));
      }
    }
  }
  for (const Panel& p : panels) {
    if (!Masks(*p.object)) CheckPanels(*p.object, screen, faults);
  }
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

constexpr ScreenSize kPhone{1280, 720, "16:9"};
constexpr ScreenSize kTablet{1024, 768, "4:3"};
constexpr ScreenSize kLongPhone{1560, 720, "19.5:9"};

bool IsUiPath(const std::string& path) { return path.rfind("UI/", 0) == 0; }

TEST(ScreenBoundsTest, EveryPopupInItsFrameAndEveryDialogLiesInsideTheScreen) {
  for (const ScreenSize& size : {kPhone, kTablet}) {
    SCOPED_TRACE(Name(size));
    Screen s(size);
    const ui::Rect screen = s.Bounds();
    std::vector<std::string> faults;
    int popups = 0, dialogs = 0;
    for (const std::string& path : s.scene.templates.Paths()) {
      if (!IsUiPath(path)) continue;
      GameObject& o = s.Make(path, *s.scene.dialogs);
      s.scene.Step();
      GameObject* frameObject = nullptr;
      PopUpDialog* frame = o.GetComponent<PopUpDialog>();
      if (auto* popup = o.GetComponent<UIPopup>()) {
        // As the root shows it: in the default frame, at its share.
        frameObject = &s.Make(PopUpDialog::kDefaultFrame, *s.scene.dialogs);
        frame = frameObject->GetComponent<PopUpDialog>();
        frame->SetPopupSize(popup->width(), popup->height());
        o.SetParent(&frame->popupParent.Get()->Object());
        s.scene.Step();
        ++popups;
        if (auto drawn = DrawnBounds(o); drawn && !Inside(*drawn, screen)) {
          faults.push_back(path + ": the popup leaves the screen: " + Describe(*drawn));
        }
      } else if (frame != nullptr) {
        frame->SetPopupSize(1, 1);
        s.scene.Step();
      } else if (o.GetComponent<UIDialog>() != nullptr) {
        // Its panels; scenery behind them may run past the edges.
        ++dialogs;
        std::vector<Panel> panels;
        CollectPanels(o, RectOf(o), panels);
        for (const Panel& p : panels) {
          if (!Inside(p.rect, screen)) faults.push_back(path + ": " + PathOf(*p.object) + " leaves the screen: " + Describe(p.rect));
        }
      }
      if (frame != nullptr) {
        for (const auto* part : {frame->popupFrame.Get(), frame->titleObjectParent.Get()}) {
          if (part != nullptr && !Inside(part->WorldRect(), screen)) {
            faults.push_back(path + ": " + PathOf(part->Object()) + " leaves the screen: " +
                             Describe(part->WorldRect()));
          }
        }
        if (const ui::Button* close = frame->closeButton.Get(); close != nullptr && close->Object().ActiveInHierarchy()) {
          const ui::Rect r = RectOf(close->Object());
          if (!Inside(r, screen)) faults.push_back(path + ": the close button leaves the screen: " + Describe(r));
        }
      }
      o.SetParent(nullptr);
      o.Destroy();
      if (frameObject != nullptr) frameObject->Destroy();
      s.scene.Step();
    }
    EXPECT_GT(popups, 10);
    EXPECT_GT(dialogs, 10);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
  }
}

TEST(ScreenBoundsTest, TheHomeScreensPanelsStandApartOnEveryAspect) {
  for (const ScreenSize& size : {kTablet, kPhone, kLongPhone}) {
    SCOPED_TRACE(Name(size));
    Screen s(size);
    s.scene.SetBalance(trelk::gameconfig::CurrencyType::Coins, 123456);
    s.scene.SetBalance(trelk::gameconfig::CurrencyType::Premium, 98765);
    auto* home = dynamic_cast<MainDialog*>(s.scene.root->ShowMainDialog(false));
    ASSERT_NE(home, nullptr);
    s.scene.Step(30);
    for (PanelType page : {PanelType::Main, PanelType::Shop, PanelType::Deck, PanelType::ModeSelector}) {
      SCOPED_TRACE(std::string(PanelTypeName(page)));
      home->ToPanel(page);
      s.scene.Step(60);
      std::vector<std::string> faults;
      CheckPanels(home->Object(), s.Bounds(), faults);
      EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
  }
}

// The deck page's cells grow with a wider screen; a locked hero's padlock
// stays over its portrait instead of sliding down onto its name.
TEST(ScreenBoundsTest, ALockedHerosPadlockStaysOffItsNameOnEveryAspect) {
  for (const ScreenSize& size : {kTablet, kPhone, kLongPhone}) {
    SCOPED_TRACE(Name(size));
    Screen s(size);
    MainDialog* home = s.HomeOn(PanelType::Deck);
    ASSERT_NE(home, nullptr);
    auto* deck = dynamic_cast<BattleDeckPanel*>(home->GetPanel(PanelType::Deck));
    ASSERT_NE(deck, nullptr);
    int locked = 0;
    for (BattleDeckSelectableHero* card : deck->heroScrollItems()) {
      GameObject* padlock = card->Object().FindChild("Locked");
      padlock = padlock != nullptr ? padlock->FindChild("Padlock") : nullptr;
      if (padlock == nullptr || !padlock->ActiveInHierarchy()) continue;
      ++locked;
      ASSERT_NE(card->heroDisplay, nullptr);
      const ui::Rect lock = RectOf(*padlock);
      EXPECT_FALSE(Crosses(lock, RectOf(card->heroDisplay->heroNameText->Object())))
          << card->heroDisplay->heroTemplateId() << ": padlock " << Describe(lock);
      EXPECT_TRUE(Crosses(lock, RectOf(card->heroDisplay->heroIcon->Object())))
          << card->heroDisplay->heroTemplateId() << ": over the portrait";
    }
    EXPECT_GT(locked, 0) << "the new player's deck page shows locked heroes";
  }
}

// On a taller screen the slot list grows down to the event row instead of
// leaving a gap above it.
TEST(ScreenBoundsTest, ThePvpPagesSlotListReachesDownToTheEventOnEveryAspect) {
  for (const ScreenSize& size : {kTablet, kPhone, kLongPhone}) {
    SCOPED_TRACE(Name(size));
    Screen s(size);
    MainDialog* home = s.HomeOn(PanelType::Tournament);
    ASSERT_NE(home, nullptr);
    auto* panel = home->Object().GetComponentInChildren<PvPMapPanel>();
    ASSERT_NE(panel, nullptr);
    GameObject* page = &panel->Object();
    GameObject* slots = page->FindChild("Slots");
    GameObject* event = page->FindChild("SpecialEventDisplayer");
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(event, nullptr);
    const ui::Rect list = RectOf(*slots), row = RectOf(*event);
    // In reference units; negative where the two overlap.
    const float gap = std::max(row.y - (list.y + list.height), list.y - (row.y + row.height)) /
                      s.scene.ui.canvas.ScaleFactor();
    EXPECT_GE(gap, 0) << "the list runs over the event row";
    EXPECT_LE(gap, 20) << "list " << Describe(list) << ", event " << Describe(row);
  }
}

TEST(ScreenBoundsTest, TheBattleHudsPanelsStandApartOnEveryAspect) {
  for (const ScreenSize& size : {kTablet, kPhone, kLongPhone}) {
    SCOPED_TRACE(Name(size));
    Screen s(size);
    GameObject& hud = s.Make(BattleHud::kTemplatePath, *s.scene.dialogs);
    s.scene.Step();
    // The lives mode's area in its place at the top, as a battle puts it.
    s.Make(area_paths::kKillPlayer, *hud.GetComponent<BattleHud>()->playerUIAreaRoot);
    // The replay band shows only when a replay plays.
    if (GameObject* replay = hud.GetComponent<BattleHud>()->replayUI) replay->SetActive(false);
    s.scene.Step(2);
    std::vector<std::string> faults;
    CheckPanels(hud, s.Bounds(), faults);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
  }
}

// The hero profile's skin row, arrows and all, under the model and clear of
// the card column on its left and the spell panel on its right.
TEST(ScreenBoundsTest, TheHeroProfilesSkinRowStandsClearOfTheSpellPanel) {
  Screen s(kPhone);
  GameObject& o = s.Make(HeroProfilePopup::kTemplatePath, *s.scene.dialogs);
  s.scene.Step();
  auto* popup = o.GetComponent<HeroProfilePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->skinSelectionSpinner, nullptr);
  ASSERT_NE(popup->spellStatsDisplay, nullptr);
  GameObject* cards = o.FindChild("Content/CardColumn");
  ASSERT_NE(cards, nullptr);
  const ui::Rect row = RectOf(popup->skinSelectionSpinner->Object());
  const GameObject* spell = &popup->spellStatsDisplay->Object();
  for (const GameObject* other : {spell, static_cast<const GameObject*>(cards)}) {
    const ui::Rect r = RectOf(*other);
    EXPECT_FALSE(Crosses(row, r)) << "the skin row " << Describe(row) << " runs under " << PathOf(*other) << " "
                                  << Describe(r);
  }
}

// A replay's row in the popup at its shown width: the watch button at the
// row's right end stands clear of the losing team's heroes.
TEST(ScreenBoundsTest, TheReplayRowsWatchButtonLeavesTheLosersHeroesUncovered) {
  for (const ScreenSize& size : {kPhone, kTablet}) {
    SCOPED_TRACE(Name(size));
    Screen s(size);
    GameObject& o = s.Make(ReplayPopup::kTemplatePath, *s.scene.dialogs);
    auto* popup = o.GetComponent<ReplayPopup>();
    ASSERT_NE(popup, nullptr);
    GameObject& frameObject = s.Make(PopUpDialog::kDefaultFrame, *s.scene.dialogs);
    auto* frame = frameObject.GetComponent<PopUpDialog>();
    frame->SetPopupSize(popup->width(), popup->height());
    o.SetParent(&frame->popupParent.Get()->Object());
    ASSERT_NE(popup->scrollItemParent, nullptr);
    GameObject& rowObject = s.Make("UI/Replay/ReplayScrollItem", popup->scrollItemParent->Object());
    auto* row = rowObject.GetComponent<ReplayScrollItem>();
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 2; ++i) s.Make("UI/Replay/ReplayPlayerDataRight", row->loserDataParent->Object());
    s.scene.Step(2);
    const ui::Rect watch = RectOf(row->watchButton->Object());
    for (size_t i = 0; i < row->loserDataParent->Object().ChildCount(); ++i) {
      const ui::Rect entry = RectOf(*row->loserDataParent->Object().Child(i));
      EXPECT_FALSE(Crosses(watch, entry)) << "watch " << Describe(watch) << " over " << Describe(entry);
    }
  }
}

}  // namespace
