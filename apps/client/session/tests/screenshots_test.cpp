// The screenshot tour: its file names, its index, and a short session run
// twice with one seed giving the same lines and the same bytes.
#include "apps/client/session/screenshots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/session/client_script.h"
#include "platform/render/texture.h"
#include "platform/tests/test_support.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/testing/dialog_scene.h"

namespace trelk::client {
namespace {

// Each run of other characters becomes one underscore, and such runs at either end are dropped: in
// "a b\t/c" the tab and slash together give one, and in "Ünïcode" the first letter vanishes while
// the two bytes of "ï" give one. Dots stay, but a name of only ".." gets an underscore in front so
// that it can't mean the parent folder, and an empty id still yields a usable name.
TEST(ScreenshotTourTest, DialogIdsBecomePlainFileNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"UI/Battle/ResultDialog", "UI_Battle_ResultDialog"},
      {"PopupDialog", "PopupDialog"},
      {"a b\t/c", "a_b_c"},
      {"/leading and trailing/", "leading_and_trailing"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"..", "_.."},
      {"", "_"},
      {"Ünïcode", "n_code"},
  };
  for (const auto& [id, safe] : cases) EXPECT_EQ(FileSafe(id), safe) << id;
}

// Names start with the step number in two digits, then the step, then a dialog number that starts
// again at 01 with each step. The step's own shot has no dialog number. No images are given here:
// the calls for names alone fill the index.
TEST(ScreenshotTourTest, RowsAreNamedByStepAndDialogAndTheIndexEscapesTheirText) {
  ScreenshotTour tour("shots");
  tour.BeginStep(3, "tutorial-battle");
  tour.AddLine("player: <b>Boss</b> & co");
  EXPECT_EQ(tour.DialogShot("UI/Battle/ResultDialog"),
            (std::filesystem::path("shots") / "03-tutorial-battle-01-UI_Battle_ResultDialog.png").string());
  EXPECT_EQ(tour.DialogShot("PopupDialog"),
            (std::filesystem::path("shots") / "03-tutorial-battle-02-PopupDialog.png").string());
  EXPECT_EQ(tour.StepShot(), (std::filesystem::path("shots") / "03-tutorial-battle.png").string());
  tour.BeginStep(4, "home");
  EXPECT_EQ(tour.DialogShot("X"), (std::filesystem::path("shots") / "04-home-01-X.png").string());

  const std::string html = tour.IndexHtml();
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // The line must not stand as markup, and must be there in escaped form, so that a page which
  // merely dropped it would fail too.
  EXPECT_EQ(html.find("<b>Boss"), std::string::npos) << html;
  EXPECT_NE(html.find("player: &lt;b&gt;Boss&lt;/b&gt; &amp; co"), std::string::npos) << html;
  // Relative paths, one image per row in the order taken.
  size_t at = 0;
  for (const char* file : {"03-tutorial-battle-01-UI_Battle_ResultDialog.png", "03-tutorial-battle-02-PopupDialog.png",
                           "03-tutorial-battle.png", "04-home-01-X.png"}) {
    // The search starts from the last match, so a row out of order is not found. The closing quote
    // is part of the needle, which keeps the names exact.
    const size_t found = html.find(std::string("<img src=\"") + file + "\"", at);
    ASSERT_NE(found, std::string::npos) << file << "\n" << html;
    at = found;
  }
}

struct SessionRun {
  int code = 0;
  std::string out;
  std::string err;
  // Sorted by name, so two runs compare alike whatever order the file system lists the folder in.
  std::map<std::string, std::string> files;  // name -> bytes
};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the client's whole command line in this process, with data and shots under the given root.
// The seed is fixed, so two calls with the same steps differ only in their root.
SessionRun Session(const std::filesystem::path& root,
                   const std::vector<std::string>& steps = {"login-mock", "home", "profile", "popup", "popup-ok",
                                                            "quit"}) {
  std::vector<std::string> args = {"--data",  (root / "data").string(), "--screenshots",
                                   (root / "shots").string(), "--seed", "4242", "--skip-tutorial"};
  args.insert(args.end(), steps.begin(), steps.end());
  std::ostringstream out, err;
  SessionRun run;
  run.code = ClientMain(args, TRELK_CONTENT_DIR, out, err);
  run.out = out.str();
  run.err = err.str();
  // The iterator throws when the run left no shots folder, so a session that wrote nothing fails
  // here.
  for (const auto& e : std::filesystem::directory_iterator(root / "shots")) {
    run.files[e.path().filename().string()] = Read(e.path());
  }
  return run;
}

// Each run has its own folder, so the second can't pick up data saved by the first. As the two
// roots differ, equal output also means that the printed lines don't contain those paths.
TEST(ScreenshotTourTest, TwoSessionsWithOneSeedPrintTheSameLinesAndWriteTheSameBytes) {
  platform::testing::TempDir a, b;
  const SessionRun first = Session(a.Path());
  const SessionRun second = Session(b.Path());
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(first.out, second.out);

  std::vector<std::string> names, otherNames;
  for (const auto& [name, bytes] : first.files) names.push_back(name);
  for (const auto& [name, bytes] : second.files) otherNames.push_back(name);
  // Compared before the bytes, so that at() below finds every name in the second run.
  ASSERT_EQ(names, otherNames);
  for (const auto& [name, bytes] : first.files) {
    // A plain comparison inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print
    // both images' bytes.
    EXPECT_TRUE(bytes == second.files.at(name)) << name << " differs between the runs";
  }

  // Each step has its frame, and the steps with dialogs their dialogs once
  // they opened: the profile and its name popup, the leave-the-game popup.
  for (const char* shot : {"01-login-mock.png", "02-home.png", "03-profile.png", "04-popup.png", "05-popup-ok.png",
                           "06-quit.png", "03-profile-01-PlayerProfilePopup.png",
                           "03-profile-02-ChangePlayerNamePopup.png"}) {
    EXPECT_TRUE(first.files.count(shot)) << shot << " in " << ::testing::PrintToString(names);
  }
  bool popupShot = false;
  // rfind from position 0 tests only the start of the name, as the dialog's own name after the
  // number is left open.
  for (const std::string& name : names) popupShot = popupShot || name.rfind("04-popup-01-", 0) == 0;
  EXPECT_TRUE(popupShot) << ::testing::PrintToString(names);

  // The index shows every image written, and names none that is not.
  ASSERT_TRUE(first.files.count("index.html"));
  const std::string& index = first.files.at("index.html");
  size_t images = 0;
  for (const std::string& name : names) {
    // The length is checked first, since size() - 4 would wrap round for a shorter name. This
    // passes over index.html.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png") continue;
    ++images;
    EXPECT_NE(index.find("<img src=\"" + name + "\""), std::string::npos) << name;
  }
  size_t shown = 0;
  // Every image was found above, so equal counts leave no room for a row that repeats one or names
  // a missing file.
  for (size_t at = index.find("<img src="); at != std::string::npos; at = index.find("<img src=", at + 1)) ++shown;
  EXPECT_EQ(shown, images);
}

// A battle's frames too: the poison closing in on marsh and the obstacles
// are drawn by the views, which must take their looks from the seed.
TEST(ScreenshotTourTest, TwoSurviveBattlesWithOneSeedWriteTheSameBytes) {
  platform::testing::TempDir a, b;
  const std::vector<std::string> steps = {"login-mock", "battle-survive"};
  const SessionRun first = Session(a.Path(), steps);
  const SessionRun second = Session(b.Path(), steps);
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(first.out, second.out);
  // Without this, two runs that both ended before the battle's result would count as equal.
  ASSERT_NE(first.out.find("survive battle result:"), std::string::npos) << first.out;
  bool overShot = false;
  for (const auto& [name, bytes] : first.files) {
    overShot = overShot || name.find("MatchOverTransitionDialog") != std::string::npos;
    ASSERT_TRUE(second.files.count(name)) << name << " only in the first run";
    EXPECT_TRUE(bytes == second.files.at(name)) << name << " differs between the runs";
  }
  EXPECT_TRUE(overShot) << "the battle's last frame is among the shots";
  // The loop shows that each file of the first run is in the second. Equal counts then rule out
  // extra ones in the second.
  EXPECT_EQ(first.files.size(), second.files.size());
}

// The least a dialog needs to be shown. Its id is what the watcher must hand over with the shot.
class CountingDialog final : public GameUIDialog {
 public:
  bool IsCloseByDestroy() const override { return true; }
  std::string GetDialogID() const override { return "Counting"; }
  void InitDependencies(GlobalContext&) override {}
};

// A result dialog counts its rewards up for a while after it opened: its
// shot is the picture once the counting has stopped, not the first one.
TEST(DialogWatcherTest, ADialogIsShotOnceItsPictureStopsChanging) {
  struct Case {
    int changingFrames;  // at 60 frames a second
    int shotAfterFrames;
  };
  // A still picture is shot at frame 30, half a second in. One that changes until frame 90 needs
  // 15 still frames more, so 90 + 15 = 105. One that changes until 900 is shot at 480, after 8
  // seconds, while it is still changing.
  const Case cases[] = {
      {0, 30},     // still from the start: after settling
      {90, 105},   // counting for 1.5 s: once still for a quarter second
      {900, 480},  // never still: at the longest wait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changingFrames);
    dialogs_testing::DialogScene scene;
    // Registered before ShowDialog asks for this path.
    scene.templates.Register("UI/Counting", [](platform::engine::Engine& e,
                                               platform::engine::GameObject* parent) -> platform::engine::GameObject& {
      platform::ui::RectTransform& rt = platform::ui::CreateUiObject(e, "Counting", parent);
      rt.Stretch();
      rt.Object().AddComponent<CountingDialog>();
      return rt.Object();
    });
    auto& watcher = scene.M().engine.CreateObject("Watcher").AddComponent<DialogWatcher>();
    int frame = 0;
    std::shared_ptr<const platform::render::Texture> picture = std::make_shared<platform::render::Texture>(1, 1);
    std::vector<std::pair<int, const platform::render::Texture*>> shots;
    watcher.Watch([&] { return scene.root; },
                  [&] {
                    // A change is a new texture object, as the size stays 1 by 1. The loop counts
                    // from frame 1, so the case with 0 keeps one picture throughout it, and the
                    // case with 90 gets its last new one in frame 90.
                    if (frame <= c.changingFrames) picture = std::make_shared<platform::render::Texture>(1, 1);
                    return picture;
                  },
                  [&](const std::string& id, const platform::render::Texture& t) {
                    EXPECT_EQ(id, "Counting");
                    shots.emplace_back(frame, &t);
                  });
    ASSERT_NE(scene.root->ShowDialog<CountingDialog>("UI/Counting"), nullptr);
    // This counts in the outer variable, which the callbacks read. The bound of 1000 lies beyond
    // the longest wait of 480, so a watcher that never shoots fails the count below and doesn't
    // hang.
    for (frame = 1; frame <= 1000 && shots.empty(); ++frame) scene.Step();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].first, c.shotAfterFrames, 2);
    // The loop stops with the step that took the shot, so picture is still the one drawn then.
    // Addresses are compared, so an earlier texture of the same look would fail.
    EXPECT_EQ(shots[0].second, picture.get()) << "the last picture drawn";
  }
}

}  // namespace
}  // namespace trelk::client
