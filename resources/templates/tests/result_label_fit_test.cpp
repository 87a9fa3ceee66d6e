// The battle result screen at its end, in each of the twelve languages: the
// outcome, the players' names, the MVP badge, the rewards with the trophy
// change and the league, the pieces bars and the buttons, every label inside
// its box at a readable size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battleclient/session/battle_recording.h"
#include "battleclient/session/offline_ports.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/result_rewards.h"
#include "platform/present/frame.h"
#include "platform/ui/widgets.h"
#include "resources/art/loader/builtin_sheets.h"
#include "resources/templates/tests/drawn_scene.h"
#include "resources/templates/tests/label_fit.h"
#include "shell/global_context.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/bars/number_animation.h"

namespace {

namespace ui = platform::ui;
using label_fit::CheckShown;
using label_fit::Lines;
using platform::engine::GameObject;
using trelk::game::model::Currency;
using trelk::i18n::Language;
using trelk::model::BattleResultTO;
using trelk::model::BattleRewardType;

// Stands in for a battle session where only the recording matters: the calls that start, leave or
// end a battle do nothing, and the service and HUD getters return null.
class NoSession final : public BattleSession {
 public:
  void StartPreparedBattle(int64_t) override {}
  void LeaveBattle(bool) override {}
  void EndBattle(int32_t) override {}
  // Points into the repository held below, so both recording getters show the same data, and the
  // pointer lasts only as long as this session.
  const trelk::model::BattleRecordingTO* GetBattleRecording() override { return &recording.battleRecording; }
  BattleRecordingRepository* GetBattleRecordingRepository() override { return &recording; }
  BattleRpcService* GetBattleRpcService() override { return nullptr; }
  IBattleHudDialog* GetBattleHud() override { return nullptr; }
  BattleRecordingRepository recording;
};

// As long as the name field takes.
constexpr const char* kLongNames[] = {"Wwwwwwwwwwwwwwww", "Ŵŵŵŵ Ŵŵŵŵ Ŵŵŵŵŵ", "Щщщщщщщщщщщщщщщщ", "MMMMMMMMMMMMMMMM"};

// The name labels the trace and goes into the picture's file name; the trophies are a signed
// change, negative for a loss.
struct Outcome {
  const char* name;
  BattleRewardType type;
  int32_t trophies;
};

class ResultLabelFitTest : public ::testing::TestWithParam<Language> {
 protected:
  // Static because the constructor calls it to build the scene, before the fixture's other members
  // exist.
  static hud_testing::HudSceneOptions Options() {
    hud_testing::HudSceneOptions options;
    // The language is switched in this hook, ahead of the battle, so that texts fetched from then
    // on are in the tested language.
    options.beforeBattle = [](GlobalContext& global) {
      label_fit::SwitchTo(*global.localisationRepository, GetParam());
    };
    return options;
  }

  ResultLabelFitTest() : scene(hud_testing::kKillPlayerLevel, Options()) {
    scene.Context().BindGameRpcService(&backend);
    scene.Context().BindBattleSession(&session);
    trelk::art::RegisterBuiltInSheets(sheets, content);
    UserProfile& player = scene.dialogs.player;
    auto& profile = player.player->profile.GetOrCreate();
    profile.playerName = kLongNames[0];
    profile.totalTrophyScore = 12345;
    player.player->additionalInfo.GetOrCreate();
    // Owned, so its pieces fill a bar toward the next level.
    trelk::game::model::PlayerHeroTO knight;
    // The same id ends the "HeroPieceknight" reward in Play, which ties those pieces to this owned
    // hero.
    knight.heroTemplateId = "knight";
    knight.level = 1;
    player.player->heroes.GetOrCreate().unlockedHeroes.Add("knight", knight);
    size_t named = 0;
    // The names are dealt out in turn and start over when they run out: with four names, a fifth
    // player gets the first one again.
    for (auto& p : scene.Model().battle.initSettings->players) {
      // Gives the local player's entry the profile's id; Result looks the player up by that id to
      // learn the team.
      if (p.mappedPlayerId == scene.Model().localMappedPlayerId) p.id = player.playerId;
      p.playerName = kLongNames[named++ % std::size(kLongNames)];
    }
  }

  // Builds the outcome from the local player's side only: one result entry and one ranking,
  // whatever the number of players in the battle.
  BattleResultTO Result(const Outcome& outcome) {
    const int32_t local = scene.Model().localMappedPlayerId;
    BattleResultTO r;
    trelk::model::BattlePlayerResultTO mine;
    mine.mappedPlayerId = local;
    mine.rewardType = outcome.type;
    r.results.push_back(mine);
    const auto* self = scene.Model().battle.initSettings->GetPlayerById(scene.dialogs.player.playerId);
    if (outcome.type == BattleRewardType::Win) {
      r.winnerIds.push_back(local);
      r.winnerTeamId = self != nullptr ? self->teamId : 0;
    } else {
      // A draw has -1 for its winning team. For a loss, 3 minus the own team gives the other one:
      // team 1 loses to 2, and team 2 to 1.
      r.winnerTeamId = outcome.type == BattleRewardType::Draw ? -1 : 3 - (self != nullptr ? self->teamId : 1);
    }
    trelk::model::BattlePlayerRankTO mvp;
    mvp.mappedPlayerId = local;
    mvp.rank = 1;
    // The local player is the MVP even in a loss or a draw, so the test can expect one badge for
    // every outcome.
    mvp.isMVP = true;
    r.rankings.push_back(mvp);
    r.isVerified = true;
    return r;
  }

  // The result at the end of its counting, with large rewards.
  BattleResultDialog& Play(const Outcome& outcome) {
    const BattleResultTO result = Result(outcome);
    trelk::game::proto::RespVerifyBattleResult verified;
    verified.status = trelk::game::proto::VerifyBattleResultStatus::OK;
    verified.result = result;
    // Queued before the dialog is shown, so the reply is already waiting if a verification is
    // requested. It carries the same result that LoadFinalResult is given below.
    backend.verifyReplies.emplace_back(verified);
    BattleResultDialog* dialog = scene.dialogs.root->ShowBattleDialogBelowCurrent<BattleResultDialog>(
        BattleResultDialog::kTemplatePath, scene.Context());
    // An EXPECT, because the fatal ASSERT macros can only be used in functions returning void, and
    // this one returns the dialog.
    EXPECT_NE(dialog, nullptr);
    dialog->LoadFinalResult(result, scene.Model().localPlayerLagHistogram);
    trelk::game::model::BattleRewardsNotificationTO rewards;
    // Amounts with many digits make the reward labels wide, which is what puts their boxes to the
    // test.
    rewards.rewardedCurrencies = {Currency("Coins", 98765), Currency("Keys", 999), Currency("PlayerXP", 99999),
                                  Currency("HeroPieceknight", 999)};
    rewards.trophyChange = outcome.trophies;
    rewards.mapLevelTemplateId = scene.Model().mapLevelTemplate->levelId;
    rewards.battleModeType = static_cast<decltype(rewards.battleModeType)>(7);
    PopupFlowsUi flows;
    flows.SetRoot(scene.dialogs.root);
    flows.ShowBattleRewards(rewards);
    // Runs frame by frame and stops as soon as the exit button shows. The limit of 900 keeps a
    // stuck dialog from hanging the test; the check after the loop then reports it.
    for (int i = 0; i < 900 && !dialog->exitButtonShown; ++i) scene.Frames(1);
    EXPECT_TRUE(dialog->exitButtonShown);
    // Every counter at its end.
    scene.Frames(300);
    // Once drawn in the window's fonts, the fitted labels fit to them.
    frame.Render();
    scene.Frames(2);
    return *dialog;
  }

  // The order of these members matters: the renderer at the end is built from the scene's engine
  // and the sheet registry, so both must be declared before it.
  hud_testing::HudScene scene;
  RecordingBattleBackend backend;
  NoSession session;
  platform::resources::DirectoryResources content{TRELK_CONTENT_DIR};
  platform::render::SheetRegistry sheets;
  platform::present::FrameRenderer frame{scene.M().engine, 1280, 720, sheets, drawn_scene::Fonts()};
};

TEST_P(ResultLabelFitTest, EveryLabelOfTheEndedResultFitsItsBox) {
  // One change of trophies for each sign: 38, -38 and 0.
  const Outcome outcomes[] = {{"won", BattleRewardType::Win, 38}, {"lost", BattleRewardType::Lose, -38},
                              {"drawn", BattleRewardType::Draw, 0}};
  const ClientLocalisationRepository& texts = *scene.dialogs.context->localisationRepository;
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    BattleResultDialog& dialog = Play(outcome);
    std::vector<std::string> faults;
    // Faults are collected in a list instead of stopping at the first, so one run names every
    // label that does not fit.
    CheckShown(dialog.Object(), faults);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    // The badge in the player's language, on the player's figure.
    int badges = 0;
    for (const auto& display : dialog.uiHeroControllers) {
      if (display.Get() == nullptr || !display.Get()->IsMVPShown()) continue;
      ++badges;
      ASSERT_NE(display.Get()->mvpText.Get(), nullptr);
      EXPECT_TRUE(label_fit::Shown(*display.Get()->mvpText.Get()));
      EXPECT_EQ(display.Get()->mvpText.Get()->PlainText(), texts.GetTranslation("MVP_BattleEndDialog"));
    }
    // Exactly one, since Result marks a single player as MVP; a badge on another figure as well
    // would make it two.
    EXPECT_EQ(badges, 1);
    // A change of trophies reads with its sign first, in every direction.
    const ui::Label* trophies = dialog.trophyRewardDisplay.Get()->numberAnimator.Get()->m_TextComponent.Get();
    // A change of 0 matches neither branch, so the draw's label is not checked for a sign.
    if (outcome.trophies > 0) {
      EXPECT_TRUE(trophies->PlainText().starts_with("+")) << trophies->PlainText();
    } else if (outcome.trophies < 0) {
      EXPECT_TRUE(trophies->PlainText().starts_with("-")) << trophies->PlainText();
    }
    frame.Render();
    std::filesystem::create_directories(TRELK_FRAMES_DIR);
    // The language and the outcome are both in the name, as in "_result_won.png", so the runs do
    // not overwrite each other's pictures.
    frame.WritePng(std::string(TRELK_FRAMES_DIR) + "/labels_" + std::string(common::NameOf(GetParam())) +
                   "_result_" + outcome.name + ".png");
    // The next outcome plays in the same scene, so this dialog is destroyed and two frames are run
    // before another one is shown.
    dialog.Object().Destroy();
    scene.Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultLabelFitTest, ::testing::ValuesIn(label_fit::kLanguages),
                         label_fit::LanguageName);

}  // namespace
