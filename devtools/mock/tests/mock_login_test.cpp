// The offline login: the saved or a new player, and where the game opens.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "devtools/mock/mock_player_file.h"
#include "devtools/mock/testing/mock_fixture.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "player/audits.h"

namespace {

using namespace trelk::game::model;
using trelk::mock::fixture::MockHarness;
using trelk::mock::fixture::MockLoginContext;

// Runs the mock login over a harness and checks which player it installs, what it leaves in the
// player file and which screens it opens. The login tries the saved player first and creates one
// under the given name only when none can be loaded; the tutorial stage then decides between the
// first battle and the home screen. A second session is played by emptying the client's profile
// and logging in through a new context on the same harness, so what carries over comes from the
// saved file.
TEST(MockLogin, ANewPlayerStartsInTheTutorialBattle) {
  MockHarness h;
  MockLoginContext login(h);
  login.Login(std::string("alice"));
  EXPECT_EQ(login.sequence.LastPlayerLoad().status, MockPlayerLoad::Status::Missing);
  EXPECT_EQ(h.context.client.profile.playerId, "alice");
  EXPECT_EQ(h.Player().additionalInfo->lastCompletedTutorialStage, TutorialStage::JoystickControl);
  EXPECT_EQ(h.Player().battleConnection->selectedMapLevelTemplateId, "arena-1");
  EXPECT_EQ(h.Player().battleConnection->selectedWorldMapNodeId, "pve-node");
  EXPECT_EQ(login.ui.events,
            (std::vector<std::string>{"battle arena-1 pve-node", "close login dialog"}));
  ASSERT_EQ(login.ui.battles.size(), 1u);
  ASSERT_EQ(login.ui.battles[0].participants.size(), 1u);
  EXPECT_EQ(login.ui.battles[0].participants[0].playerId, "alice");
  EXPECT_EQ(login.componentsInited, 1);
  // The new player is saved at once, as the login left it.
  const MockPlayerLoad saved = MockPlayerFile(h.files).Load(0);
  ASSERT_EQ(saved.status, MockPlayerLoad::Status::Loaded) << saved.problem;
  EXPECT_EQ(*saved.player, h.Player());
}

TEST(MockLogin, WhereTheGameOpensByTutorialStage) {
  struct Case {
    int32_t stage;
    bool skipTutorial;
    std::vector<std::string> events;
  };
  // Stage 5 still opens the battle, 25 and 99 open the home screen with their tutorial, and 100
  // opens it alone. With the skip flag stage 5 is treated like a finished tutorial.
  const Case cases[] = {
      {5, false, {"battle arena-1 pve-node", "close login dialog"}},
      {25, false, {"home", "ui tutorial 25", "close login dialog"}},
      {99, false, {"home", "ui tutorial 99", "close login dialog"}},
      {100, false, {"home", "close login dialog"}},
      {5, true, {"home", "close login dialog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.skipTutorial ? " skipping" : ""));
    MockHarness h;
    h.NewPlayer("saved");
    h.Player().additionalInfo->lastCompletedTutorialStage = static_cast<TutorialStage>(c.stage);
    // Saved after the stage is set and before the profile is emptied, so the login can get this
    // stage only from the file.
    h.service->SaveMockPlayer();
    h.context.client.profile.player.reset();
    MockLoginContext login(h);
    login.skipTutorial = c.skipTutorial;
    login.Login(std::string("other"));
    EXPECT_EQ(login.sequence.LastPlayerLoad().status, MockPlayerLoad::Status::Loaded);
    EXPECT_EQ(login.ui.events, c.events);
    // The saved player keeps its own name.
    EXPECT_EQ(h.context.client.profile.playerId, "saved");
    if (c.skipTutorial) {
      // Skipping is written to the player as well, not just applied to the choice of screen.
      EXPECT_EQ(h.Player().additionalInfo->lastCompletedTutorialStage, TutorialStage::End);
    }
  }
}

TEST(MockLogin, ASecondSessionResumesTheSavedPlayerWithAFreshService) {
  MockHarness h;
  MockLoginContext first(h);
  first.Login(std::string("alice"));
  h.Run(std::make_shared<CompleteTutotrialStageCommand>(static_cast<TutorialStage>(30)));
  h.service->QueueAuditChange(std::make_shared<DeleteNotificationAuditChange>(std::string("4")));
  // A copy, since the profile is replaced below. The test never saves by itself, so equality after
  // the second login means the stage command's change had already reached the file.
  const PlayerTO saved = h.Player();

  h.context.client.profile = UserProfile{};
  MockLoginContext second(h);
  second.Login(std::string("bob"));
  EXPECT_EQ(h.Player(), saved);
  EXPECT_EQ(h.context.client.profile.playerId, "alice");
  EXPECT_EQ(second.ui.events,
            (std::vector<std::string>{"home", "ui tutorial 30", "close login dialog"}));
  // The new service forgot the deletion.
  auto poll = h.Run(std::make_shared<PollCommand>());
  EXPECT_EQ(poll->respHeaders->notifications.size(), 20u);
}

TEST(MockLogin, APlayerWhoLeftTheirAllianceIsResumed) {
  MockHarness h;
  MockLoginContext first(h);
  first.Login(std::string("alice"));
  ASSERT_TRUE(h.Player().playerAlliance);
  // This sends the bare command without the client's handler, which is why the two alliance fields
  // are cleared by hand afterwards. Both go, so that the player keeps no id of an alliance it no
  // longer has.
  h.Run(std::make_shared<LeaveAllianceCommand>(std::string("mockAlliance")));
  // What the client's rule does with the reply; the next save keeps it.
  h.Player().playerAlliance.reset();
  h.Player().coreInfo->allianceId.reset();
  h.service->SaveMockPlayer();
  const PlayerTO saved = h.Player();

  h.context.client.profile = UserProfile{};
  MockLoginContext second(h);
  second.Login(std::string("bob"));
  // A player without an alliance has to count as a valid save; if the load refused it, the login
  // would create "bob" instead.
  EXPECT_EQ(second.sequence.LastPlayerLoad().status, MockPlayerLoad::Status::Loaded)
      << second.sequence.LastPlayerLoad().problem;
  EXPECT_EQ(h.context.client.profile.playerId, "alice");
  EXPECT_EQ(h.Player(), saved);
  EXPECT_FALSE(h.Player().playerAlliance);
}

TEST(MockLogin, ACorruptSavedPlayerIsReportedKeptAsideAndReplacedByANewOne) {
  MockHarness h;
  const std::vector<uint8_t> garbage = {0x0a, 0x40, 'x'};
  MockPlayerFile file(h.files);
  h.files.WriteBytes(file.Path(), std::span<const uint8_t>(garbage.data(), garbage.size()));
  MockLoginContext login(h);
  login.Login(std::string("fresh"));
  const MockPlayerLoad& load = login.sequence.LastPlayerLoad();
  EXPECT_EQ(load.status, MockPlayerLoad::Status::Refused);
  // The refused bytes must survive unchanged under the new path, because the player created by
  // this login takes over the usual file.
  EXPECT_EQ(h.files.ReadBytes(load.keptAsidePath), garbage);
  EXPECT_EQ(h.context.client.profile.playerId, "fresh");
  EXPECT_EQ(login.ui.events.front(), "battle arena-1 pve-node");
  // Once a command has run, the file must load again and hold the new player as it stands in the
  // profile.
  h.Run(std::make_shared<GetFriendsCommand>(0, 5));
  EXPECT_EQ(*file.Load(2).player, h.Player());
}

}  // namespace
