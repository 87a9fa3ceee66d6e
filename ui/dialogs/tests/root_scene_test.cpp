/*
 * Checks the scene that BuildRootScene puts together: the parts it returns, the order in which
 * they are drawn, and the result when a template is missing. A part that could not be made is null
 * in the result, and the rest of the scene is still built. The last test stands apart and installs
 * ScreenServices twice on one context.
 */
#include "ui/dialogs/root_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/sprite_sheet.h"
#include "platform/resources/resources.h"
#include "platform/tests/test_support.h"
#include "platform/ui/testing/ui_scene.h"
#include "shell/global_context.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/screen_services.h"
#include "ui/dialogs/testing/dialog_scene.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/music_player.h"

namespace {

using platform::engine::GameObject;

// The least a toast template needs: a MessageDisplayer whose messageText points at a label. Both
// components sit on the same object, and the pointer is set before the object is handed back.
GameObject& Toast(platform::engine::Engine&, GameObject* parent) {
  GameObject& o = platform::ui::CreateUiObject(*parent, "Toast").Object();
  auto& toast = o.AddComponent<MessageDisplayer>();
  toast.messageText = &o.AddComponent<platform::ui::Label>();
  return o;
}

TEST(RootSceneTest, TheRootGetsTheMusicPlayerAndTheToastDrawnAboveTheDialogs) {
  platform::ui::testing::UiScene ui;
  platform::engine::TemplateRegistry templates;
  templates.Register(MessageDisplayer::kTemplatePath, Toast);
  GameObject& game = ui.m.engine.CreateObject("Game");
  const RootScene scene = BuildRootScene(game, templates, {1280, 720});

  ASSERT_NE(scene.root, nullptr);
  EXPECT_EQ(scene.root->musicPlayer(), scene.music);
  ASSERT_NE(scene.music, nullptr);
  EXPECT_NE(scene.music->audioSource1, nullptr);
  EXPECT_NE(scene.music->audioSource2, nullptr);
  EXPECT_NE(scene.music->audioSource1, scene.music->audioSource2);
  ASSERT_NE(scene.messages, nullptr);
  EXPECT_EQ(scene.root->messageDisplayer(), scene.messages);
  EXPECT_EQ(scene.root->DialogHuds(), scene.dialogs);
  // Siblings draw in order: the toast comes after the dialog parent.
  const GameObject& canvas = scene.canvas->Object();
  ASSERT_GE(canvas.ChildCount(), 2u);
  EXPECT_EQ(canvas.Child(0), scene.dialogs);
  // The toast is not a direct child of the canvas. Its parent holds the overlays too, and that
  // parent has to be the canvas's last child for the toast to be drawn above the dialogs.
  const GameObject* overlays = scene.messages->Object().Parent();
  EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1), overlays);
  EXPECT_TRUE(scene.messages->Object().ActiveInHierarchy());
}

// An overlay's components wake once its fields are set, as from the pool.
class WakeRecorder final : public platform::engine::Component {
 public:
  const char* setting = nullptr;
  // Holds what setting was when Awake ran. Null means that Awake came before the template had set
  // the field, or did not run.
  const char* seenOnAwake = nullptr;

 protected:
  void Awake() override { seenOnAwake = setting; }
};

TEST(RootSceneTest, OverlaysComeBetweenTheDialogsAndTheToastAndWakeWithTheirSettings) {
  platform::ui::testing::UiScene ui;
  platform::engine::TemplateRegistry templates;
  templates.Register(MessageDisplayer::kTemplatePath, Toast);
  templates.Register("UI/Overlay",
                     [](platform::engine::Engine&, GameObject* parent) -> GameObject& {
                       GameObject& o = platform::ui::CreateUiObject(*parent, "Overlay").Object();
                       // The field is set after AddComponent returns. If Awake ran inside that
                       // call, the recorder would see null, so waking has to wait until the
                       // builder is done.
                       o.AddComponent<WakeRecorder>().setting = "set";
                       return o;
                     });
  const RootScene scene = BuildRootScene(ui.m.engine.CreateObject("Game"), templates, {1280, 720},
                                         {"UI/Overlay", "UI/Missing"});
  // UI/Missing has no template but keeps its place as null, so each index in overlays matches the
  // path at the same index in the request.
  ASSERT_EQ(scene.overlays.size(), 2u);
  ASSERT_NE(scene.overlays[0], nullptr);
  EXPECT_EQ(scene.overlays[1], nullptr);
  const WakeRecorder* recorder = scene.overlays[0]->GetComponent<WakeRecorder>();
  ASSERT_NE(recorder, nullptr);
  EXPECT_STREQ(recorder->seenOnAwake, "set");
  const GameObject* overlays = scene.overlays[0]->Parent();
  EXPECT_EQ(overlays->Child(0), scene.overlays[0]);
  // Overlays and toast share one parent. The toast must be its last child, or an overlay would
  // cover the messages.
  EXPECT_EQ(overlays->Child(overlays->ChildCount() - 1), &scene.messages->Object());
}

// The toast is optional: without its template the root simply has none, while the music player is
// still made.
TEST(RootSceneTest, WithoutAToastTemplateTheRootHasNoToast) {
  platform::ui::testing::UiScene ui;
  platform::engine::TemplateRegistry templates;
  const RootScene scene = BuildRootScene(ui.m.engine.CreateObject("Game"), templates, {1280, 720});
  EXPECT_EQ(scene.messages, nullptr);
  EXPECT_EQ(scene.root->messageDisplayer(), nullptr);
  EXPECT_NE(scene.root->musicPlayer(), nullptr);
}

TEST(ScreenServicesTest, TheUiHelperIsMadeOnceAndNeverReplaced) {
  dialogs_testing::DialogScene scene;
  platform::testing::TempDir dir;
  platform::resources::DirectoryResources resources(dir.Path());
  platform::render::SheetRegistry sheets;
  platform::engine::TemplateRegistry templates;
  ScreenServices services(ScreenPlatform{scene.M().engine, resources, sheets, {}, templates});
  services.Install(*scene.context);
  // Holding a copy keeps the first helper alive. A replacement could then not be created at the
  // same address and pass the comparison below by chance.
  const std::shared_ptr<UIHelper> helper = scene.context->uiHelper;
  ASSERT_NE(helper, nullptr);
  EXPECT_NE(scene.context->spritePool, nullptr);
  EXPECT_NE(scene.context->timeService, nullptr);
  services.Install(*scene.context);
  EXPECT_EQ(scene.context->uiHelper, helper);
}

}  // namespace
