/*
 * Checks confirmation and purchase popups inside real frames, from the texts they show to the
 * actions they run. A test opens a popup through the root, initialises it, presses buttons of the
 * popup or its frame, and compares the names the actions left in a list or the counters they
 * raised. The test frames take time to close, so the tests can also press controls while a frame
 * is closing and see that no second action runs. The last test covers the placeholder formatting
 * of texts on its own.
 */
#include "ui/dialogs/confirmation_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameconfig/game_config.h"
#include "shell/global_context.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/testing/test_templates.h"

namespace {

using dialogs_testing::DialogScene;
using dialogs_testing::DialogSceneSetup;
using platform::engine::Engine;
using platform::engine::GameObject;
using trelk::gameconfig::CurrencyType;
namespace ui = platform::ui;

// Texts and currencies that the expectations below are built from: "Not enough {0}." with Coins,
// for example, becomes "Not enough Gold.".
DialogSceneSetup ShopSetup() {
  DialogSceneSetup s;
  s.translations = {
      {"Confirmation_Yes", "Yes"},
      {"Confirmation_Cancel", "Cancel"},
      {"Confirmation_OK", "Okay"},
      {"Free", "Free!"},
      {"Coins_CurrencyName", "Gold"},
      {"Premium_CurrencyName", "Gems"},
      {"Keys_CurrencyName", "Keys"},
      {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."},
      {"NotEnoughCurrencyGoShop_PurchaseConfirmationPopup", "You need {0} {1}. To the shop?"},
      {"BattleForMoreKeys", "Win battles for keys."},
  };
  // Keys gets no currency template here, and the keys case of the purchase test expects no icon.
  for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Premium}) {
    trelk::gameconfig::CurrencyTemplate c;
    c.id = std::string(trelk::gameconfig::CurrencyTypeName(type));
    c.currencyType = type;
    c.spritesheetName = "CommonUI";
    // The id is the currency's type name, so the purchase test can rebuild the sprite name from
    // the type.
    c.icon = "currency_" + *c.id;
    s.config.currencies.Add(*c.id, c);
  }
  return s;
}

class Home final : public AbstractMainDialog {
 public:
  void InitDependencies(GlobalContext&) override {}
  void CheckTutorialAndBundle() override {}
  void ToPanel(PanelType p) override { panels.push_back(p); }
  std::vector<PanelType> panels;
};

// Each test gets a fresh scene and root. The templates are registered before a test body first
// loads them, because the pool would otherwise remember their paths as empty.
struct ConfirmationTest : ::testing::Test {
  ConfirmationTest() {
    dialogs_testing::RegisterTestFrames(scene.templates);
    dialogs_testing::RegisterTestConfirmations(scene.templates);
    scene.templates.Register("UI/MainDialog", [](Engine& e, GameObject* p) -> GameObject& {
      GameObject& o = ui::CreateUiObject(e, "Main", p).Object();
      o.AddComponent<Home>();
      return o;
    });
  }

  // The open top-level popup frame. It dereferences the result unchecked, so a frame must be open;
  // one that is still closing counts.
  PopUpDialog& Frame() { return *dynamic_cast<PopUpDialog*>(root.FindDialog(PopUpDialog::kDialogId)); }
  // Also searches inactive children, so the text can be read from a button that is hidden.
  static std::string LabelOf(ui::Button* b) {
    return b->Object().GetComponentInChildren<ui::Label>(true)->Text();
  }

  DialogScene scene{ShopSetup()};
  // Must stay below scene, since the reference is bound from scene.root when the members are
  // initialised.
  RootUI& root = *scene.root;
  std::vector<std::string> ran;
  // Makes an action that appends its name to ran, so one comparison shows which actions ran, how
  // often and in what order.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { ran.push_back(what); };
  }
};

// Four ways to close, one action each: OK runs the first action, and Cancel, the close button and
// a click behind the frame run the second. The OK action also asks the frame for its state, so "ok
// while closing" proves that closing begins before the action runs.
TEST_F(ConfirmationTest, ATwoButtonConfirmationRunsOnlyTheActionOfTheWayItCloses) {
  struct Case {
    const char* way;
    std::function<void(ConfirmationTest&, ConfirmationPopup&)> close;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"OK", [](ConfirmationTest&, ConfirmationPopup& p) { p.okButton.Get()->Press(); }, {"ok while closing"}},
      {"Cancel", [](ConfirmationTest&, ConfirmationPopup& p) { p.cancelButton.Get()->Press(); }, {"cancel"}},
      {"the frame's close button",
       [](ConfirmationTest& t, ConfirmationPopup&) { t.Frame().closeButton.Get()->Press(); },
       {"cancel"}},
      {"behind the frame", [](ConfirmationTest& t, ConfirmationPopup&) { t.Frame().btnBehindPopup.Get()->Press(); },
       {"cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ran.clear();
    ConfirmationPopup* p = root.ShowConfirmationPopup();
    ASSERT_NE(p, nullptr);
    p->Init("Leave?", "Leave the alliance?", [this] { ran.push_back(Frame().IsClosing() ? "ok while closing" : "ok"); },
            Note("cancel"));
    EXPECT_EQ(p->GetTitle(), "Leave?");
    EXPECT_EQ(p->titleText.Get()->Text(), "Leave?");
    EXPECT_EQ(p->messageText.Get()->Text(), "Leave the alliance?");
    EXPECT_EQ(LabelOf(p->okButton.Get()), "Yes");
    EXPECT_EQ(LabelOf(p->cancelButton.Get()), "Cancel");
    c.close(*this, *p);
    EXPECT_EQ(ran, c.ran);
    // The frame is still there because its closing animation has not been stepped, which lets the
    // presses below reach a popup that has already given its answer.
    EXPECT_TRUE(Frame().IsClosing());
    // Whatever comes after runs nothing more.
    Frame().closeButton.Get()->Press();
    p->Close();
    EXPECT_EQ(ran, c.ran);
    // Clears the root and runs a frame, so the next case does not start with this one's closing
    // frame.
    root.CloseAll();
    scene.Step();
  }
}

// With a single button there is nothing to cancel, so closing through the frame runs the same
// action as OK.
TEST_F(ConfirmationTest, AOneButtonMessageRunsItsActionOnceEitherWay) {
  struct Case {
    const char* way;
    bool viaOk;
  };
  for (const Case& c : {Case{"OK", true}, Case{"the frame's close button", false}}) {
    SCOPED_TRACE(c.way);
    int runs = 0;
    ConfirmationPopup* p = root.ShowConfirmationPopup();
    p->InitOKMessage("Done", "Saved.", [&] { ++runs; });
    EXPECT_FALSE(p->cancelButton.Get()->Object().ActiveSelf());
    EXPECT_EQ(LabelOf(p->okButton.Get()), "Okay");
    if (c.viaOk) {
      p->okButton.Get()->Press();
    } else {
      Frame().closeButton.Get()->Press();
    }
    // A second way out after the first: the count would be 2 if the popup did not remember that it
    // had answered.
    Frame().closeButton.Get()->Press();
    EXPECT_EQ(runs, 1);
    root.CloseAll();
    scene.Step();
  }
}

TEST_F(ConfirmationTest, TheButtonTextsOfTheMessageKinds) {
  ConfirmationPopup* p = root.ShowConfirmationPopup();
  // An empty text that is passed explicitly is shown as it is. Leaving the argument out, as the
  // test above does, gives the translated "Okay" instead.
  p->InitOKMessage("T", "M", {}, std::string());
  EXPECT_EQ(LabelOf(p->okButton.Get()), "");
  p = root.ShowConfirmationPopup();
  p->InitOKMessage("T", "M", {}, std::string("Fine"));
  EXPECT_EQ(LabelOf(p->okButton.Get()), "Fine");

  int exits = 0, oks = 0;
  p = root.ShowConfirmationPopup();
  // The message has separate actions for OK and for leaving, so the close button must raise exits
  // and leave oks at 0.
  p->InitCancellableMessage("T", "M", [&] { ++oks; }, [&] { ++exits; });
  EXPECT_EQ(LabelOf(p->okButton.Get()), "Okay");
  Frame().closeButton.Get()->Press();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(oks, 0);

  p = root.ShowConfirmationPopup();
  p->InitMessageWithoutButtons("Wait", "Connecting");
  EXPECT_FALSE(p->okButton.Get()->Object().ActiveSelf());
  EXPECT_FALSE(p->cancelButton.Get()->Object().ActiveSelf());
  EXPECT_EQ(p->messageText.Get()->Text(), "Connecting");
}

// Handlers that piled up with each Init would make one press count 2.
TEST_F(ConfirmationTest, InitialisingTwiceKeepsOneSetOfHandlers) {
  int oks = 0;
  ConfirmationPopup* p = root.ShowConfirmationPopup();
  p->Init("T", "M", [&] { ++oks; }, {});
  p->Init("T", "M", [&] { ++oks; }, {});
  p->okButton.Get()->Press();
  EXPECT_EQ(oks, 1);
}

// Follows the parent id in its two outcomes: an id that no open frame shows replaces the top-level
// frame, while the id of the popup on show opens a child frame and leaves the top one in place.
TEST_F(ConfirmationTest, TheShortcutsOpenAChildFrameOrReplaceTheOpenOne) {
  ConfirmationPopup* outer = root.ShowConfirmationPopup();
  PopUpDialog* top = &Frame();
  EXPECT_TRUE(top->bgDarker.Get()->ActiveSelf());
  // A parent id that no frame shows gives a new top-level frame.
  ConfirmationPurchasePopup* inner = root.ShowPurchaseConfirmationPopup("SomeParent");
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(top->IsDestroyed());
  PopUpDialog* replaced = &Frame();
  EXPECT_EQ(replaced->GetCurrentPopup(), inner);
  EXPECT_NE(outer, nullptr);

  // A popup whose id is "Shop", the value passed as the parent id further down.
  struct Named final : UIPopup {
    void InitDependencies(GlobalContext&) override {}
    std::string GetPopupID() const override { return "Shop"; }
  };
  scene.templates.Register("UI/Shop", [](Engine& e, GameObject* p) -> GameObject& {
    GameObject& o = ui::CreateUiObject(e, "Shop", p).Object();
    o.AddComponent<Named>();
    return o;
  });
  root.ShowPopupImmediate<UIPopup>("UI/Shop", PopUpDialog::kDefaultFrame, false);
  PopUpDialog* shop = &Frame();
  ConfirmationPopup* child = root.ShowConfirmationPopup("Shop");
  ASSERT_NE(child, nullptr);
  ASSERT_NE(shop->childPopup(), nullptr);
  EXPECT_EQ(shop->childPopup()->GetCurrentPopup(), child);
  // The top-level frame is still the shop's, so the confirmation was added to it rather than put
  // in its place.
  EXPECT_EQ(&Frame(), shop);
}

// One purchase: the price and balance that go in, and the button, message and icon that must come
// out.
struct PurchaseCase {
  const char* name;
  CurrencyType type;
  int32_t price;
  int32_t balance;
  bool redirect;
  std::string extra;
  // What shows.
  std::string okText;
  bool shortColour;
  bool okInteractable;
  std::string message;
  bool icon;
};

TEST_F(ConfirmationTest, APurchaseShowsWhatTheBalanceAllows) {
  // The limit is inclusive: a balance of 100 buys at 100, and 99 does not. When short, the price
  // takes the short colour, the message is replaced and OK is disabled, unless the redirect is on,
  // which keeps OK usable as the way to the shop. Extra text follows the message after a space,
  // except for keys, which show their own message alone. A price of 0 reads "Free!" and hides the
  // icon.
  const PurchaseCase cases[] = {
      {"free", CurrencyType::Coins, 0, 0, false, "", "Free!", false, true, "Buy it?", false},
      {"exactly enough", CurrencyType::Coins, 100, 100, false, "", "100", false, true, "Buy it?", true},
      {"one short", CurrencyType::Coins, 100, 99, false, "", "100", true, false, "Not enough Gold.", true},
      {"one short with more to say", CurrencyType::Premium, 100, 99, false, "Come back later.", "100", true, false,
       "Not enough Gems. Come back later.", true},
      {"keys short", CurrencyType::Keys, 3, 1, false, "Come back later.", "3", true, false, "Win battles for keys.",
       false},
      {"short, to the shop", CurrencyType::Premium, 50, 0, true, "", "50", true, true,
       "You need 50 Gems. To the shop?", true},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Init, which works out the texts and the button's state from the balance.
    scene.SetBalance(c.type, c.balance);
    ConfirmationPurchasePopup* p = root.ShowPurchaseConfirmationPopup();
    ASSERT_NE(p, nullptr);
    p->Init("Buy", "Buy it?", c.type, Note("ok"), Note("cancel"), c.price, c.redirect, Note("shop"), c.extra);
    ui::Label* ok = p->okTextDisplay.Get();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Text(), c.okText);
    // Compares two truth values, so the check covers both directions: a short price must have the
    // colour and an affordable one must not.
    EXPECT_EQ(ok->GetColor() == ConfirmationPurchasePopup::kShortColor, c.shortColour);
    EXPECT_EQ(p->okButton.Get()->Interactable(), c.okInteractable);
    EXPECT_EQ(p->messageText.Get()->Text(), c.message);
    EXPECT_EQ(p->titleText.Get()->Text(), "Buy");
    EXPECT_EQ(p->currencyIcon.Get()->Object().ActiveSelf(), c.icon);
    if (c.icon) {
      EXPECT_EQ(p->currencyIcon.Get()->GetSprite()->name, "currency_" + std::string(CurrencyTypeName(c.type)));
      EXPECT_EQ(p->currencyIcon.Get()->GetSprite()->sheet, "CommonUI");
    }
    root.CloseAll();
    scene.Step();
  }
}

// With 500 against a price of 100 the purchase goes through. The action sees the frame already
// closing, and OK is disabled afterwards, so a second press cannot buy again.
TEST_F(ConfirmationTest, AnAffordablePurchaseClosesThenRunsItsActionAndCancelsNothingAfter) {
  scene.SetBalance(CurrencyType::Coins, 500);
  ConfirmationPurchasePopup* p = root.ShowPurchaseConfirmationPopup();
  p->Init("Buy", "Buy it?", CurrencyType::Coins, [this] { ran.push_back(Frame().IsClosing() ? "ok closing" : "ok"); },
          Note("cancel"), 100, false, {}, "");
  p->okButton.Get()->Press();
  EXPECT_EQ(ran, std::vector<std::string>{"ok closing"});
  EXPECT_FALSE(p->okButton.Get()->Interactable());
  // The frame's controls during the closing animation cancel nothing.
  Frame().closeButton.Get()->Press();
  EXPECT_EQ(ran, std::vector<std::string>{"ok closing"});
}

// One coin short, 99 against 100, and without a redirect OK is disabled: pressing it runs nothing
// and leaves the frame open. The frame's close button is the way out, and pressing it twice still
// cancels once.
TEST_F(ConfirmationTest, AnUnaffordablePurchaseClosesOnlyThroughTheFrameRunningTheCancelOnce) {
  scene.SetBalance(CurrencyType::Coins, 99);
  ConfirmationPurchasePopup* p = root.ShowPurchaseConfirmationPopup();
  p->Init("Buy", "Buy it?", CurrencyType::Coins, Note("ok"), Note("cancel"), 100, false, {}, "");
  p->okButton.Get()->Press();
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(Frame().IsClosing());
  Frame().closeButton.Get()->Press();
  Frame().closeButton.Get()->Press();
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
}

// No balance is set, so a price of 50 is more than the player has, and the redirect turns OK into
// the way to the shop. Neither the purchase action nor the cancel action may run on that path.
TEST_F(ConfirmationTest, AShortPurchaseSendsThePlayerToTheShop) {
  // The home screen has to be open for the redirect to have a panel to switch.
  Home* home = dynamic_cast<Home*>(root.ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  ConfirmationPurchasePopup* p = root.ShowPurchaseConfirmationPopup();
  p->Init("Buy", "Buy it?", CurrencyType::Premium, Note("ok"), Note("cancel"), 50, true, Note("shop"), "");
  p->okButton.Get()->Press();
  EXPECT_EQ(ran, std::vector<std::string>{"shop"});
  EXPECT_EQ(home->panels, std::vector<AbstractMainDialog::PanelType>{AbstractMainDialog::PanelType::Shop});
  EXPECT_TRUE(Frame().IsClosing());

  // Without the home screen, only the shop action.
  root.CloseAll();
  scene.Step();
  ran.clear();
  p = root.ShowPurchaseConfirmationPopup();
  // The shop action is empty this time, so with the home screen gone as well the press has nothing
  // to call, and the popup must still close.
  p->Init("Buy", "Buy it?", CurrencyType::Premium, Note("ok"), Note("cancel"), 50, true, {}, "");
  p->okButton.Get()->Press();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(Frame().IsClosing());
}

// Placeholders count from 0 over the arguments "a" and "b", and an index may be repeated or come
// in any order. Doubled braces stand for literal ones. What does not resolve is kept as written:
// index 2 with two arguments, a name, empty braces, a missing closing brace, and an overlong run
// of digits even though its value would be 1.
TEST(FormatIndexedTest, PlacesAndBraces) {
  struct Case {
    const char* pattern;
    std::string out;
  };
  const Case cases[] = {
      {"{0} and {1}", "a and b"},
      {"{1}{0}{1}", "bab"},
      {"{2} stays", "{2} stays"},
      {"{{0}} is literal", "{0} is literal"},
      {"{x} {} {0", "{x} {} {0"},
      {"{0000000000001}", "{0000000000001}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatIndexed(c.pattern, {"a", "b"}), c.out) << c.pattern;
}

}  // namespace
