/*
 * Tests RootUI as a registry of dialogs: making one from a template, finding it again, ordering it
 * among its siblings and closing it. Registration goes by the dialog's own id, not by the
 * template's path. Template builders hand each test dialog a pointer to the fixture's Journal,
 * where wakings are noted, while closings are noted by a wrapper around the dialog's callback. A
 * closed dialog leaves the registry at once, but its object stays a child until the scene steps.
 * The last tests cover the adapter for the shell's calls by id and the date formats that follow
 * the language.
 */
#include "ui/dialogs/root_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battleclient/session/battle_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/global_context.h"
#include "shell/services/localisation.h"
#include "shell/services/testing/log_recorder.h"
#include "ui/dialogs/shell_root_adapter.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace {

using dialogs_testing::DialogScene;
using platform::engine::Engine;
using platform::engine::GameObject;

// What the test dialogs saw, shared by all of them in a test.
struct Journal {
  std::vector<std::string> closes;  // ids, in the order Close ran
  // One entry per waking, so the size tells how many instances were really made.
  std::vector<std::string> wakes;
};

// Takes the dialog kind as its base, so that global and battle dialogs share the same id, closing
// flag and counters.
template <class Base>
class Recorded : public Base {
 public:
  std::string id = "TestDialog";
  // Answered by IsCloseByDestroy. False makes a dialog that only hides itself when it closes.
  bool closeByDestroy = true;
  // Not owned. It stays null in dialogs that a test makes without a template, and their waking is
  // then not noted.
  Journal* journal = nullptr;
  int inits = 0;

  bool IsCloseByDestroy() const override { return closeByDestroy; }
  std::string GetDialogID() const override { return id; }

 protected:
  void Awake() override {
    // Both id and journal are set by the builder after AddComponent, so the note is right only
    // because waking waits for the builder to finish.
    if (journal != nullptr) journal->wakes.push_back(id);
  }
};

class MetaDialog final : public Recorded<GameUIDialog> {
 public:
  void InitDependencies(GlobalContext& c) override {
    ++inits;
    context = &c;
  }
  GlobalContext* context = nullptr;
};

// Another kind that takes the same context but is no MetaDialog, so asking for a MetaDialog here
// gives null.
class OtherMetaDialog final : public Recorded<GameUIDialog> {
 public:
  void InitDependencies(GlobalContext&) override { ++inits; }
};

class FightDialog final : public Recorded<BattleUIDialog> {
 public:
  void InitDependencies(BattleContext& c) override {
    ++inits;
    context = &c;
  }
  BattleContext* context = nullptr;
};

// Does not use Recorded, so its dialog id comes from its base classes. The test finds it under
// MainDialog.
class HomeDialog final : public AbstractMainDialog {
 public:
  void InitDependencies(GlobalContext&) override { ++inits; }
  void CheckTutorialAndBundle() override { ++checks; }
  void ToPanel(PanelType p) override { panels.push_back(p); }
  int inits = 0;
  int checks = 0;
  std::vector<PanelType> panels;
};

struct RootTest : ::testing::Test {
  // A template of a dialog kind at `path` answering `id`.
  template <class T>
  void Register(const std::string& path, const std::string& id, std::function<void(T&)> more = {}) {
    // Copies id and more, because the arguments are gone when the builder runs, and captures the
    // fixture to reach the journal. The adjustment comes last so that it can override what was set
    // before it, as the Keeper template does with its closing flag.
    scene.templates.Register(path, [this, id, more](Engine& e, GameObject* parent) -> GameObject& {
      platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, id, parent);
      rt.Stretch();
      T& d = rt.Object().AddComponent<T>();
      d.id = id;
      d.journal = &journal;
      if (more) more(d);
      return rt.Object();
    });
  }

  void SetUp() override {
    Register<MetaDialog>("UI/A", "A");
    Register<MetaDialog>("UI/B", "B");
    Register<MetaDialog>("UI/C", "C");
    // A second path whose dialog answers the id A, for checking that registration goes by id.
    Register<MetaDialog>("UI/AlsoA", "A");
    Register<OtherMetaDialog>("UI/Other", "Other");
    Register<FightDialog>("UI/Fight", "Fight");
    Register<MetaDialog>("UI/Keeper", "Keeper", [](MetaDialog& d) { d.closeByDestroy = false; });
    scene.templates.Register("UI/NoDialog", [](Engine& e, GameObject* parent) -> GameObject& {
      return platform::ui::CreateUiObject(e, "Plain", parent).Object();
    });
  }

  // Notes in the journal when the dialog's Close tells the root.
  template <class T>
  T* Track(T* d) {
    // Keeps the callback that the root set and calls it after noting the id; if it were lost, the
    // root would not hear of the closing. The dialog must therefore be shown before it is tracked.
    std::function<void(const std::string&)> toRoot = d->Closed;
    d->Closed = [this, toRoot](const std::string& id) {
      journal.closes.push_back(id);
      if (toRoot) toRoot(id);
    };
    return d;
  }

  std::vector<std::string> ChildNames() const {
    std::vector<std::string> out;
    // Child order is drawing order, with the last on top. Destroyed dialogs are still listed until
    // the scene steps.
    for (size_t i = 0; i < scene.dialogs->ChildCount(); ++i) out.push_back(scene.dialogs->Child(i)->Name());
    return out;
  }

  // Declared before scene so that it is destroyed after it, since the dialogs in the scene point
  // to it.
  Journal journal;
  DialogScene scene;
  RootUI& root = *scene.root;
  // Created on the scene's engine but outside the dialog parent, so it does not show up in
  // ChildNames.
  BattleContext& battle = scene.ui.m.engine.CreateObject("Battle").AddComponent<BattleContext>();
};

TEST_F(RootTest, TheSameTemplateTwiceGivesOneInstanceInitialisedAsItsKindWants) {
  struct Case {
    const char* operation;
    std::function<UIDialog*(RootTest&)> show;
    int initsAfterTwo;
  };
  // The last number is the count of initialisations after two calls. ShowDialog leaves
  // initialising to its caller (0), ShowDialogByDefault does it for a new instance only (1), and
  // the battle calls repeat it on the open dialog (2), so a battle dialog's InitDependencies must
  // bear being run again.
  const Case cases[] = {
      {"ShowDialog", [](RootTest& t) { return t.root.ShowDialog<MetaDialog>("UI/A"); }, 0},
      {"ShowDialogByDefault", [](RootTest& t) { return t.root.ShowDialogByDefault<MetaDialog>("UI/A"); }, 1},
      {"ShowBattleDialog", [](RootTest& t) { return t.root.ShowBattleDialog<FightDialog>("UI/Fight", t.battle); },
       2},
      {"ShowBattleDialogBelowCurrent",
       [](RootTest& t) { return t.root.ShowBattleDialogBelowCurrent<FightDialog>("UI/Fight", t.battle); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Each row starts empty: CloseAll clears the registry, the step removes the objects, and the
    // reset drops old wakings. Assigning to the journal keeps its address, so pointers held by
    // dialogs stay valid.
    root.CloseAll();
    scene.Step();
    journal = {};
    UIDialog* first = c.show(*this);
    UIDialog* second = c.show(*this);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(journal.wakes.size(), 1u);
    EXPECT_EQ(ChildNames().size(), 1u);
    int inits = 0;
    if (auto* m = dynamic_cast<MetaDialog*>(first)) {
      inits = m->inits;
      if (inits > 0) {
        EXPECT_EQ(m->context, scene.context);
      }
    }
    if (auto* f = dynamic_cast<FightDialog*>(first)) {
      inits = f->inits;
      EXPECT_EQ(f->context, &battle);
    }
    EXPECT_EQ(inits, c.initsAfterTwo);
  }
}

TEST_F(RootTest, TheCreationCallbackSeesOnlyANewDialogThatHasWoken) {
  std::vector<MetaDialog*> created;
  auto note = [&](MetaDialog* d) {
    // Checked inside the callback, which proves that Awake had already run by then and not merely
    // by the end of the call.
    EXPECT_EQ(journal.wakes.size(), 1u);
    created.push_back(d);
  };
  MetaDialog* a = root.ShowDialog<MetaDialog>("UI/A", note);
  root.ShowDialog<MetaDialog>("UI/A", note);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], a);
  // Created as another kind: the callback and the result get null.
  std::vector<MetaDialog*> asMeta;
  EXPECT_EQ(root.ShowDialog<MetaDialog>("UI/Other", [&](MetaDialog* d) { asMeta.push_back(d); }), nullptr);
  EXPECT_EQ(asMeta, std::vector<MetaDialog*>{nullptr});
  // The dialog was made and registered all the same, so a null result does not mean that nothing
  // opened.
  EXPECT_NE(root.GetDialog("Other"), nullptr);
}

TEST_F(RootTest, TemplatesWithOneIdShareOneRegistration) {
  MetaDialog* a = root.ShowDialog<MetaDialog>("UI/A");
  EXPECT_EQ(root.ShowDialog<MetaDialog>("UI/AlsoA"), a);
  // Takes a template path but answers by the id behind it, so this is true although A was opened
  // from another path.
  EXPECT_TRUE(root.IsDialogOpen("UI/AlsoA"));
  EXPECT_EQ(ChildNames(), std::vector<std::string>{"A"});
}

TEST_F(RootTest, ANewDialogIsDrawnOnTopAndShowingAnOpenOneAgainKeepsItsPlace) {
  MetaDialog* a = root.ShowDialog<MetaDialog>("UI/A");
  root.ShowDialog<MetaDialog>("UI/B");
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "B"}));
  // Hiding does not unregister the dialog, so showing it again gives the same instance, switches
  // it on and leaves it below B.
  a->Hide();
  EXPECT_TRUE(root.IsDialogOpen("UI/A"));
  EXPECT_EQ(root.ShowDialog<MetaDialog>("UI/A"), a);
  EXPECT_TRUE(a->Object().ActiveSelf());
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "B"}));
  root.ShowDialog<MetaDialog>("UI/C");
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(RootTest, BelowCurrentEndsSecondFromTheTopOnceThereAreTwo) {
  struct Case {
    std::vector<const char*> before;
    std::vector<std::string> order;
  };
  // The new dialog ends directly below the one that was on top: with A and B open the order
  // becomes A, Fight, B. With nothing open, Fight is simply alone.
  const Case cases[] = {
      {{}, {"Fight"}},
      {{"UI/A"}, {"Fight", "A"}},
      {{"UI/A", "UI/B"}, {"A", "Fight", "B"}},
      {{"UI/A", "UI/B", "UI/C"}, {"A", "B", "Fight", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.size());
    root.CloseAll();
    scene.Step();
    for (const char* p : c.before) root.ShowDialog<MetaDialog>(p);
    FightDialog* f = root.ShowBattleDialogBelowCurrent<FightDialog>("UI/Fight", battle);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->inits, 1);
    EXPECT_EQ(ChildNames(), c.order);
  }
  // Already open at the bottom: it moves up below the topmost as well.
  root.CloseAll();
  scene.Step();
  root.ShowBattleDialog<FightDialog>("UI/Fight", battle);
  root.ShowDialog<MetaDialog>("UI/A");
  root.ShowDialog<MetaDialog>("UI/B");
  root.ShowBattleDialogBelowCurrent<FightDialog>("UI/Fight", battle);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"A", "Fight", "B"}));
}

TEST_F(RootTest, ADialogThatClosesItselfIsForgottenAtOnceAndGoneAtTheFrameEnd) {
  MetaDialog* a = root.ShowDialog<MetaDialog>("UI/A");
  a->Close();
  EXPECT_EQ(root.GetDialog("A"), nullptr);
  EXPECT_FALSE(root.IsDialogOpen("UI/A"));
  EXPECT_EQ(scene.dialogs->ChildCount(), 1u);
  scene.Step();
  EXPECT_EQ(scene.dialogs->ChildCount(), 0u);

  // A kind that only hides when it closes is destroyed all the same.
  MetaDialog* keeper = root.ShowDialog<MetaDialog>("UI/Keeper");
  // IsCloseByDestroy answers false here, yet the object goes as well, because the dialog is
  // registered with the root when it closes.
  keeper->Close();
  EXPECT_EQ(root.GetDialog("Keeper"), nullptr);
  scene.Step();
  EXPECT_EQ(scene.dialogs->ChildCount(), 0u);
}

TEST_F(RootTest, CloseAllClosesParentsBeforeChildrenAndKeepsHiddenOnesUnregistered) {
  MetaDialog* a = Track(root.ShowDialog<MetaDialog>("UI/A"));
  // A dialog nested in A, as a child popup frame is.
  MetaDialog* inner = Track(root.ShowDialog<MetaDialog>("UI/B"));
  // B now goes down together with A, but it must still get its own Close call, noted after its
  // parent's.
  inner->Object().SetParent(&a->Object());
  MetaDialog* keeper = Track(root.ShowDialog<MetaDialog>("UI/Keeper"));
  MetaDialog* c = Track(root.ShowDialog<MetaDialog>("UI/C"));
  // A hidden dialog is passed over by CloseAll: no Close call and no destruction. It only loses
  // its registration, which frees its id.
  keeper->Hide();

  root.CloseAll();
  EXPECT_EQ(journal.closes, (std::vector<std::string>{"A", "B", "C"}));
  for (const char* id : {"A", "B", "C", "Keeper"}) EXPECT_EQ(root.GetDialog(id), nullptr) << id;
  EXPECT_TRUE(c->Object().IsDestroyed());

  // Closing again, and closing what is already closing, is harmless.
  root.CloseAll();
  // Comes before the step on purpose, while c is still among the children and only marked as
  // destroyed.
  c->Close();
  root.CloseDialog("C");
  scene.Step();
  EXPECT_EQ(ChildNames(), std::vector<std::string>{"Keeper"});
  EXPECT_FALSE(keeper->Object().ActiveSelf());

  // The hidden one is forgotten: its template makes a new instance.
  MetaDialog* fresh = root.ShowDialog<MetaDialog>("UI/Keeper");
  EXPECT_NE(fresh, keeper);
  // The forgotten one closing later leaves the new one alone.
  keeper->Close();
  // Both instances answer the id Keeper. If the root forgot dialogs by id alone, the old one's
  // closing would drop the new one.
  EXPECT_EQ(root.GetDialog("Keeper"), &fresh->Object());
  scene.Step();
  EXPECT_FALSE(fresh->Object().IsDestroyed());
}

// Closing by id goes straight to destroying the object, so whatever a dialog does in its own Close
// is skipped. An empty or unknown id changes nothing.
TEST_F(RootTest, CloseDialogDestroysWithoutTheDialogsOwnClose) {
  Track(root.ShowDialog<MetaDialog>("UI/A"));
  root.CloseDialog("");
  root.CloseDialog("Nobody");
  EXPECT_NE(root.GetDialog("A"), nullptr);
  root.CloseDialog("A");
  EXPECT_EQ(root.GetDialog("A"), nullptr);
  EXPECT_TRUE(journal.closes.empty());
  scene.Step();
  EXPECT_EQ(scene.dialogs->ChildCount(), 0u);
  EXPECT_EQ(root.GetDialog(""), nullptr);
}

TEST_F(RootTest, BindDialogAdoptsADialogMadeElsewhereKeepingItsPlacement) {
  auto make = [&](const std::string& id) -> MetaDialog& {
    platform::ui::RectTransform& rt = platform::ui::CreateUiObject(scene.ui.canvas.Object(), "Login " + id);
    // Differs from the default position, so a reset during the change of parent would be noticed.
    rt.SetAnchoredPosition({12, 34});
    MetaDialog& d = rt.Object().AddComponent<MetaDialog>();
    d.id = id;
    return d;
  };
  MetaDialog& login = make("LoginDialog");
  root.BindDialog(login);
  EXPECT_EQ(login.Object().Parent(), scene.dialogs);
  EXPECT_EQ(login.Object().GetComponent<platform::ui::RectTransform>()->AnchoredPosition(),
            platform::ui::Vector2(12, 34));
  EXPECT_EQ(root.GetDialog("LoginDialog"), &login.Object());
  // A dialog shown from a template gets a Closed callback from the root, but a bound one is left
  // without it. The caller closes it by id, as below.
  EXPECT_FALSE(static_cast<bool>(login.Closed));

  // A second one with the id taken is only moved.
  MetaDialog& twin = make("LoginDialog");
  root.BindDialog(twin);
  EXPECT_EQ(twin.Object().Parent(), scene.dialogs);
  EXPECT_EQ(root.GetDialog("LoginDialog"), &login.Object());

  root.CloseDialog("LoginDialog");
  EXPECT_EQ(root.GetDialog("LoginDialog"), nullptr);
  scene.Step();
  // The one left is the twin. It shares the name but was not registered, so closing by id did not
  // touch it.
  EXPECT_EQ(ChildNames(), std::vector<std::string>{"Login LoginDialog"});
}

TEST_F(RootTest, AMissingTemplateIsAClearErrorAndNoDialog) {
  shell_testing::LogRecorder log;
  root.ShowDialog<MetaDialog>("UI/A");
  struct Case {
    const char* path;
    const char* logged;
  };
  // Three ways to fail, each with its own message: no template at the path, a template that holds
  // no dialog, and a path with ".." that cannot be loaded.
  const Case cases[] = {
      {"UI/Nowhere", "There is no dialog template at UI/Nowhere"},
      {"UI/NoDialog", "The template UI/NoDialog holds no dialog"},
      {"../UI/A", "Cannot load the dialog template ../UI/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each row, so that a message from an earlier row cannot satisfy the check.
    log.sink->lines.clear();
    EXPECT_EQ(root.ShowDialog<UIDialog>(c.path), nullptr);
    EXPECT_EQ(root.ShowDialogByDefault<MetaDialog>(c.path), nullptr);
    EXPECT_EQ(root.ShowBattleDialog<FightDialog>(c.path, battle), nullptr);
    EXPECT_FALSE(root.IsDialogOpen(c.path));
    EXPECT_TRUE(log.sink->Has(common::LogLevel::Error, c.logged));
    // UI/NoDialog does build an object before it fails, and that object may not be left among the
    // dialogs.
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"A"});
  }
  EXPECT_NE(root.GetDialog("A"), nullptr);
}

TEST_F(RootTest, TheHomeScreenIsShownOnceAndCheckedWhenAsked) {
  scene.templates.Register("UI/MainDialog", [](Engine& e, GameObject* parent) -> GameObject& {
    platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Main", parent);
    rt.Object().AddComponent<HomeDialog>();
    return rt.Object();
  });
  EXPECT_EQ(root.GetMainDialog(), nullptr);
  auto* home = dynamic_cast<HomeDialog*>(root.ShowMainDialog(false));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->checks, 0);
  // True asks for CheckTutorialAndBundle to be run on the home screen, here on the one already
  // open. It is not initialised again.
  EXPECT_EQ(root.ShowMainDialog(true), home);
  EXPECT_EQ(home->checks, 1);
  EXPECT_EQ(home->inits, 1);
  EXPECT_EQ(root.GetMainDialog(), home);
  EXPECT_EQ(root.GetDialog("MainDialog"), &home->Object());
}

TEST_F(RootTest, TheCanvasSizeIsTheRootCanvasRectangle) {
  scene.Step();
  EXPECT_FLOAT_EQ(root.GetCanvasWidth(), 1280);
  EXPECT_FLOAT_EQ(root.GetCanvasHeight(), 720);
}

TEST_F(RootTest, TheShellsCallsByIdReachTheRoot) {
  ShellRootUIAdapter adapter(root);
  IRootUI& shell = adapter;
  shell.InitDependencies(*scene.context);
  EXPECT_EQ(root.GetGlobalContext(), scene.context);

  // The start-up makes the login dialog under the canvas, then binds it.
  platform::ui::RectTransform& rt = platform::ui::CreateUiObject(scene.ui.canvas.Object(), "Login");
  MetaDialog& login = rt.Object().AddComponent<MetaDialog>();
  login.id = "LoginDialog";
  // The dialog already exists under the canvas, but the shell does not count it as open until it
  // has been bound.
  EXPECT_FALSE(shell.IsDialogOpen("LoginDialog"));
  shell.BindDialog("LoginDialog");
  EXPECT_TRUE(shell.IsDialogOpen("LoginDialog"));
  EXPECT_EQ(login.Object().Parent(), scene.dialogs);
  // Binding again finds nothing new outside the root.
  shell.BindDialog("LoginDialog");
  EXPECT_EQ(root.GetDialog("LoginDialog"), &login.Object());

  shell.CloseDialog("LoginDialog");
  EXPECT_FALSE(shell.IsDialogOpen("LoginDialog"));
  // A stand-in of the shell's own, no dialog of the framework, is kept by id.
  shell.BindDialog("StandIn");
  // Nothing in the scene answers this id, so the adapter itself has to remember it. The shell then
  // sees no difference between the two kinds.
  EXPECT_TRUE(shell.IsDialogOpen("StandIn"));
  shell.CloseDialog("StandIn");
  EXPECT_FALSE(shell.IsDialogOpen("StandIn"));
  shell.BindDialog("StandIn");
  root.ShowDialog<MetaDialog>("UI/A");
  shell.CloseAll();
  EXPECT_FALSE(shell.IsDialogOpen("A"));
  // CloseAll has to clear both places: the root's dialogs and the ids kept by the adapter.
  EXPECT_FALSE(shell.IsDialogOpen("StandIn"));
  // Calls after the root is gone find nothing and break nothing.
  shell.BindDialog("StandIn");
  root.Destroy();
  scene.Step();
  // The kept id outlives the root, because it is stored in the adapter. The question about A below
  // would go to the root, so the adapter must notice that the root is gone.
  EXPECT_TRUE(shell.IsDialogOpen("StandIn"));
  EXPECT_FALSE(shell.IsDialogOpen("A"));
  shell.CloseAll();
  EXPECT_FALSE(shell.IsDialogOpen("StandIn"));
}

// The screen's date and time read as a phone set to the game's language
// writes them, and follow a change of language.
TEST(RootDevicePatternsTest, DatesAndTimesFollowTheGamesLanguage) {
  DialogScene scene;
  scene.Step();
  auto& ui = scene.ui.ui;
  // The arguments run from year to minute, so this is 7 March at 21:05. English puts the month
  // first and uses a 12-hour clock.
  EXPECT_EQ(platform::ui::FormatGeneralDateTime(ui.GetScreen(), 2026, 3, 7, 21, 5), "3/7/2026 9:05 PM");
  scene.context->localisationRepository->SetLaunguage(trelk::i18n::Language::German);
  // The new language is picked up during a step, so each check comes after one.
  scene.Step();
  EXPECT_EQ(platform::ui::FormatGeneralDateTime(ui.GetScreen(), 2026, 3, 7, 21, 5), "07.03.2026 21:05");
  scene.context->localisationRepository->SetLaunguage(trelk::i18n::Language::Japanese);
  scene.Step();
  EXPECT_EQ(platform::ui::FormatGeneralDateTime(ui.GetScreen(), 2026, 3, 7, 21, 5), "2026/03/07 21:05");
}

}  // namespace
