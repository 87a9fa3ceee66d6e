/*
 * Runs the battle result screen against built-in levels: verdicts, rewards notifications and
 * clicks go in, and the dialog's state, the commands sent, the player's profile and the analytics
 * events are checked. A test builds a Rig, scripts the backend's replies, opens the dialog with a
 * hand-made result, delivers rewards if it needs them, and runs frames until the animations are
 * over. Replies have to be queued before the dialog opens, because the verification goes out while
 * the result is being loaded. A Rig holds the scene, the player and the recorders together, so
 * looped cases build a new one on each pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "battleclient/session/battle_recording.h"
#include "battleclient/session/offline_ports.h"
#include "battleclient/testing/recording_presentation.h"
#include "gameconfig/game_config.h"
#include "hud/controls/testing/hud_scene.h"
#include "hud/dialogs/battle_result_dialog.h"
#include "hud/dialogs/dialogs_presentation.h"
#include "hud/dialogs/result_rewards.h"
#include "net/backend/backend_rpc_service.h"
#include "net/backend/game_commands.h"
#include "net/backend/login_commands.h"
#include "net/flows/testing/offline_flows_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/widgets.h"
#include "shell/global_context.h"
#include "simulation/battle_events.h"
#include "simulation/battle_model.h"
#include "ui/dialogs/popup_flows_ui.h"
#include "ui/dialogs/root_ui.h"
#include "ui/widgets/bars/number_animation.h"

namespace {

namespace tp = trelk::game::proto;
using trelk::game::model::Currency;
using trelk::gameconfig::CurrencyType;
using trelk::model::BattleResultTO;
using trelk::model::BattleRewardType;

// The commands the client sends, by kind.
class RecordingRpc final : public GameRpcService {
 public:
  void InitDependencies(BackendContext&) override {}
  void QueueAuditChange(std::shared_ptr<net::rpc::IAuditChange>) override {}
  void QueueAuditChanges(std::vector<std::shared_ptr<net::rpc::IAuditChange>>) override {}
  // Commands are kept and not carried out, so a test sees only what the client changes by itself.
  // The shared pointer keeps a command alive for Count after the sender has dropped it.
  void ExecuteCmd(std::shared_ptr<BackEndServiceCommand> command, bool) override { commands.push_back(command); }
  void Disconnect() override {}
  void SwitchOnSilentMode() override {}
  void SwitchOffSilentMode() override {}

  template <class C>
  int Count() const {
    // The cast makes a command of a class derived from C count as well, not just an exact match.
    return static_cast<int>(std::count_if(commands.begin(), commands.end(), [](const auto& c) {
      return dynamic_cast<const C*>(c.get()) != nullptr;
    }));
  }
  std::vector<std::shared_ptr<BackEndServiceCommand>> commands;
};

// A session that keeps a recording.
class RecordedSession final : public BattleSession {
 public:
  void StartPreparedBattle(int64_t) override {}
  // Only the flag is noted and no battle is torn down. Comparing the list with {true} checks two
  // things at once: the battle was left exactly once, and with its caches cleared.
  void LeaveBattle(bool clearCache) override { leaves.push_back(clearCache); }
  void EndBattle(int32_t) override {}
  // This points into the same repository that the next getter returns, so a result stored through
  // either one is visible to the test in recording.battleRecording.
  const trelk::model::BattleRecordingTO* GetBattleRecording() override { return &recording.battleRecording; }
  BattleRecordingRepository* GetBattleRecordingRepository() override { return &recording; }
  BattleRpcService* GetBattleRpcService() override { return nullptr; }
  IBattleHudDialog* GetBattleHud() override { return nullptr; }
  BattleRecordingRepository recording;
  std::vector<bool> leaves;
};

// A built-in battle ended by the test, its result screen over it with a
// recording backend, a recording session and the client's commands counted.
class Rig {
 public:
  explicit Rig(const std::string& level) : scene(level) {
    BattleContext& ctx = scene.Context();
    // Both bindings come before a dialog opens, since the dialog sends its verification as soon as
    // it loads a result. A test that wants another backend rebinds it between building the Rig and
    // calling Open.
    ctx.BindGameRpcService(&backend);
    ctx.BindBattleSession(&session);
    // The component belongs to the engine object it was added to; the Rig and the global context
    // only borrow the pointer.
    rpc = &scene.M().engine.CreateObject("Rpc").AddComponent<RecordingRpc>();
    Global().gameRpcService = rpc;
    scene.dialogs.Services().analytics.StartSdk("key", "collect", "engage", "user");
    UserProfile& player = scene.dialogs.player;
    // The helpers and tests below dereference profile and additionalInfo without a check, so both
    // have to exist from the start.
    player.player->profile.GetOrCreate();
    player.player->additionalInfo.GetOrCreate();
    // The level comes with player ids of its own. Giving the local slot the profile's id lets
    // GetPlayerById(playerId) find the local player, which Result relies on for the winning team.
    // A test that changes playerId later cuts this link and becomes a spectator.
    for (auto& p : Model().battle.initSettings->players) {
      if (p.mappedPlayerId == Model().localMappedPlayerId) p.id = player.playerId;
    }
    // The built-in content holds the knight's pieces.
    EXPECT_NE(ctx.battleRepositoryFactory->battleConfigHandler->config->currencies.Find("HeroPieceknight"), nullptr);
  }

  trelk::simulation::BattleModel& Model() { return scene.Model(); }
  GlobalContext& Global() { return *scene.dialogs.context; }
  UserProfile& Player() { return scene.dialogs.player; }
  int32_t Local() { return Model().localMappedPlayerId; }
  // Returns the first player besides the local one who is on the same team, or on another team
  // when sameTeam is false. It is null when the level has no such player, so callers assert on it.
  // The pointer refers into the players list of the init settings and does not survive a change to
  // that list.
  const trelk::model::BattlePlayerInitTO* Other(bool sameTeam) {
    const auto& teams = Model().battle.progress->teams;
    for (const auto& p : Model().battle.initSettings->players) {
      if (p.mappedPlayerId == Local()) continue;
      if (trelk::simulation::BattleModelHelper::ArePlayersOnSameTeam(teams, Local(), p.mappedPlayerId) == sameTeam) {
        return &p;
      }
    }
    return nullptr;
  }

  // Builds a result with one entry, the local player's. A win names that player and team as the
  // winners; any other outcome leaves winnerIds empty and the team at -1, so a draw and a loss
  // differ only in rewardType. Rankings stay empty until a test adds them.
  BattleResultTO Result(BattleRewardType type, bool verified) {
    BattleResultTO r;
    trelk::model::BattlePlayerResultTO mine;
    mine.mappedPlayerId = Local();
    mine.rewardType = type;
    r.results.push_back(mine);
    if (type == BattleRewardType::Win) {
      r.winnerIds.push_back(Local());
      const auto* self = Model().battle.initSettings->GetPlayerById(Player().playerId);
      r.winnerTeamId = self != nullptr ? self->teamId : 0;
    } else {
      r.winnerTeamId = -1;
    }
    r.isVerified = verified;
    return r;
  }

  BattleResultDialog& Open(const BattleResultTO& result) {
    // Loading the result starts the verification, and the recording backend answers within the
    // call. When Open returns, resends are done too and the verdict can be checked without running
    // a frame.
    dialog = scene.dialogs.root->ShowBattleDialogBelowCurrent<BattleResultDialog>(BattleResultDialog::kTemplatePath,
                                                                                  scene.Context());
    // ASSERT_NE cannot be used here, because it returns without a value and this function has to
    // return a reference.
    EXPECT_NE(dialog, nullptr);
    dialog->LoadFinalResult(result, Model().localPlayerLagHistogram);
    return *dialog;
  }
  // The rewards notification as the listener hands it on.
  void Notify(std::vector<Currency> currencies, int32_t trophies, int32_t mode = 7) {
    trelk::game::model::BattleRewardsNotificationTO rewards;
    rewards.rewardedCurrencies = std::move(currencies);
    rewards.trophyChange = trophies;
    // battleId is left unset, so only the level ties these rewards to a battle.
    rewards.mapLevelTemplateId = Model().mapLevelTemplate->levelId;
    rewards.battleModeType = static_cast<decltype(rewards.battleModeType)>(mode);
    // The adapter hands the rewards to the dialogs under the root and passes the call on to flows,
    // which logs it. It is a local object, yet rewards that find no open screen outlive it: the
    // root keeps them for a result screen opened later. The player's balance is not touched on
    // this path.
    PopupFlowsUi ui(flows);
    ui.SetRoot(scene.dialogs.root);
    ui.ShowBattleRewards(rewards);
  }
  void Frames(int n) { scene.Frames(n); }
  bool Active(const platform::engine::WeakRef<platform::engine::GameObject>& o) {
    // A destroyed object counts as inactive, and so does one whose parent is switched off.
    return o.Get() != nullptr && o.Get()->ActiveInHierarchy();
  }
  // A missing label reads as an empty text, so an expected "" does not prove that the label
  // exists.
  std::string Text(const platform::engine::WeakRef<platform::ui::Label>& l) { return l.Get() ? l.Get()->Text() : ""; }
  bool HasToken() {
    // Tokens are level ids, so this asks whether the level being played has been granted to the
    // player. The level must have an id, since it is dereferenced unchecked.
    const auto& tokens = Player().player->profile->mapTokens;
    return std::find(tokens.begin(), tokens.end(), *Model().mapLevelTemplate->levelId) != tokens.end();
  }
  int32_t Balance(CurrencyType type) {
    return Global().GetPlayerCoreService().GetTotalAvailableCurrencyAmount(*Player().player->coreInfo, type, {});
  }
  const platform::services::EventParams* LastEvent(const std::string& name) {
    const auto& events = scene.dialogs.Services().analytics.events;
    // Searched from the end, so the latest event of that name wins. The result points into the
    // event list and should be read before more events are logged.
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->name == name) return &it->params;
    }
    return nullptr;
  }
  // Plays the animations out.
  void Settle() {
    // Waits at most 600 frames, ten seconds at 60 a second, for the exit button, then gives later
    // animations 120 more. Running out of frames is no failure here, so tests that depend on the
    // button check exitButtonShown themselves. Open must have been called first, as dialog is null
    // until then.
    for (int i = 0; i < 600 && !dialog->exitButtonShown; ++i) Frames(1);
    Frames(120);
  }

  hud_testing::HudScene scene;
  RecordingBattleBackend backend;
  RecordedSession session;
  RecordingRpc* rpc = nullptr;
  OfflineFlowsUi flows;
  // Set by Open and not reset when the dialog closes. After a close, Open has to run again before
  // Settle is used.
  BattleResultDialog* dialog = nullptr;
};

tp::RespVerifyBattleResult Reply(tp::VerifyBattleResultStatus status, const BattleResultTO& result) {
  tp::RespVerifyBattleResult r;
  r.status = status;
  r.result = result;
  return r;
}

// ---------------------------------------------------------------- verification

TEST(BattleResultVerificationTest, OnlineResultIsResentWhileTheBackendWaitsAndGrantsOnlyWhenVerified) {
  using S = tp::VerifyBattleResultStatus;
  struct Case {
    const char* name;
    std::vector<S> replies;
    size_t sends;
    bool verified;
  };
  // The first case pins the limit: one send and three resends, after which the result stays
  // unverified. A fifth send would show up in the count. In the second case the OK answers the
  // second send and ends the waiting.
  const Case cases[] = {
      {"four waits", {S::WaitingForFinalBattleSave, S::WaitingForFinalBattleSave, S::WaitingForFinalBattleSave,
                      S::WaitingForFinalBattleSave}, 4, false},
      {"wait then ok", {S::WaitingForFinalBattleSave, S::OK}, 2, true},
  };
  for (const Case& c : cases) {
    Rig rig(hud_testing::kKillPlayerLevel);
    // The result starts out unverified even in the case that ends well, so a true isVerified later
    // can only come from the backend's verdict.
    const BattleResultTO won = rig.Result(BattleRewardType::Win, false);
    for (S s : c.replies) rig.backend.verifyReplies.emplace_back(Reply(s, won));
    BattleResultDialog& dialog = rig.Open(won);

    EXPECT_EQ(rig.backend.verifies.size(), c.sends) << c.name;
    EXPECT_EQ(dialog.resultUnverified, !c.verified) << c.name;
    ASSERT_TRUE(dialog.shownResult) << c.name;
    EXPECT_EQ(dialog.shownResult->isVerified, c.verified) << c.name;
    // The token for the level is the grant that depends on the verdict: without it the profile
    // must stay as it was.
    EXPECT_EQ(rig.HasToken(), c.verified) << c.name;
    // The recording goes up either way, with the result as it stands.
    EXPECT_EQ(rig.rpc->Count<RecordBattleCommand>(), 1) << c.name;
    ASSERT_TRUE(rig.session.recording.battleRecording.battleResult) << c.name;
    EXPECT_EQ(rig.session.recording.battleRecording.battleResult->isVerified, c.verified) << c.name;
    // The footer message is there for the unverified case only. The expression turns a missing
    // label into a null object, which Active reports as inactive.
    EXPECT_EQ(rig.Active(dialog.footerMsg.Get() ? &dialog.footerMsg.Get()->Object() : nullptr), !c.verified)
        << c.name;
    // The backend service polls again, and once, a second after the send.
    EXPECT_EQ(rig.backend.silentModes, std::vector<bool>{false}) << c.name;
    // At 60 frames a second this is about 1.17 seconds, just past the one-second delay. Four sends
    // must still lead to a single poll, not one for each.
    rig.Frames(70);
    EXPECT_EQ(rig.backend.polls, 1) << c.name;
    EXPECT_EQ(rig.Text(dialog.battleResultText), "Victory!") << c.name;
  }
}

TEST(BattleResultVerificationTest, SinglePlayerResultGoesWithoutEventsAndCreditsItsRewards) {
  for (const bool answered : {true, false}) {
    Rig rig(hud_testing::kKillPlayerLevel);
    // The model refers to its map template by pointer, so the flag is set on a local copy and the
    // loaded config stays unchanged. The copy has to live as long as frames are run.
    trelk::gameconfig::MapTemplate solo = *rig.Model().mapTemplate;
    solo.isSinglePlayerMap = true;
    rig.Model().mapTemplate = &solo;
    trelk::model::events::ChangeDirectionEvent turn;
    turn.tickNum = 4;
    rig.session.recording.RecordEvent(9, turn);
    rig.session.recording.RecordEvent(12, turn);
    const BattleResultTO won = rig.Result(BattleRewardType::Win, false);
    // With no reply queued the verification fails, and the else values below check that nothing
    // was granted: no coins, no token and no game counted.
    if (answered) {
      tp::RespVerifySinglePlayerBattleResult reply;
      reply.result = won;
      // One of each kind: two plain currencies, a piece that ends up in xpToAdd under the hero's
      // id, so "HeroPieceknight" becomes "knight", and a name the config does not have.
      reply.rewardedCurrencies = {Currency("Coins", 50), Currency("Keys", 2), Currency("HeroPieceknight", 3),
                                  Currency("mystery", 7)};
      rig.backend.singleVerifyReplies.emplace_back(reply);
    }
    BattleResultDialog& dialog = rig.Open(won);

    ASSERT_EQ(rig.backend.singleVerifies.size(), 1u);
    // Though the battle recorded some.
    EXPECT_TRUE(rig.backend.singleVerifies[0].events.empty());
    EXPECT_EQ(rig.backend.singleVerifies[0].initBattleTO, rig.Model().battle);
    // The balance starts at 0, so 50 is the whole credit. For a single-player battle it is in
    // place as soon as the dialog has opened, unlike rewards that come through Notify.
    EXPECT_EQ(rig.Balance(CurrencyType::Coins), answered ? 50 : 0);
    EXPECT_EQ(rig.HasToken(), answered);
    EXPECT_EQ(rig.Player().player->additionalInfo->playedPvEGames, answered ? 1 : 0);
    EXPECT_EQ(dialog.resultUnverified, !answered);
    if (answered) {
      // The unknown currency is credited, but neither booked nor shown.
      EXPECT_EQ(rig.Player().player->coreInfo->currencies.Find("mystery")->amount, 7);
      EXPECT_EQ(dialog.numOfCoinsRewardeded, 50);
      EXPECT_EQ(dialog.numOfKeysRewarded, 2);
      EXPECT_EQ(dialog.xpToAdd.at("knight"), 3);
      ASSERT_FALSE(dialog.currencyChanges.empty());
      EXPECT_EQ(dialog.currencyChanges[0].currencyType, CurrencyType::Coins);
      EXPECT_EQ(dialog.currencyChanges[0].newValue, 50);
      rig.Settle();
      // Coins and keys get counters; the pieces a bar.
      EXPECT_EQ(dialog.currencyRewardDisplays.size(), 2u);
    }
  }
}

// ---------------------------------------------------------------- buttons

TEST(BattleResultButtonsTest, TutorialAndCoopBattlesTrimTheirButtons) {
  struct Case {
    const char* level;
    BattleRewardType outcome;
    bool close, playAgain;
    int completions;
  };
  // A won tutorial leaves only the way home and completes the stage; a lost one leaves only
  // another try. The co-op level offers no replay whatever the outcome, and an ordinary lost
  // battle offers both buttons.
  const Case cases[] = {
      {hud_testing::kKillNpcLevel, BattleRewardType::Win, true, false, 1},
      {hud_testing::kKillNpcLevel, BattleRewardType::Lose, false, true, 0},
      {hud_testing::kCoopBossLevel, BattleRewardType::Win, true, false, 0},
      {hud_testing::kCoopBossLevel, BattleRewardType::Lose, true, false, 0},
      {hud_testing::kKillPlayerLevel, BattleRewardType::Lose, true, true, 0},
  };
  for (const Case& c : cases) {
    Rig rig(c.level);
    // A tutorial level needs a current stage, because a win reports that very stage as completed.
    // The check after the loop's counts looks for the same value in the profile.
    if (rig.Model().mapLevelTemplate->HasTutorial()) {
      rig.Model().battle.progress->tutorialSM.GetOrCreate().tutorialStage =
          trelk::model::tutorial::TutorialStage::JoystickControl;
    }
    BattleResultDialog& dialog = rig.Open(rig.Result(c.outcome, true));
    rig.Frames(2);
    EXPECT_EQ(rig.Active(dialog.btnCloseObj), c.close) << c.level;
    EXPECT_EQ(rig.Active(dialog.btnPlayAgainObj), c.playAgain) << c.level;
    EXPECT_EQ(rig.rpc->Count<CompleteTutotrialStageCommand>(), c.completions) << c.level;
    if (c.completions > 0) {
      EXPECT_EQ(rig.Player().player->additionalInfo->lastCompletedTutorialStage,
                trelk::model::tutorial::TutorialStage::JoystickControl);
    }
  }
}

TEST(BattleResultButtonsTest, CloseLeavesTheBattleClearingItsCaches) {
  Rig rig(hud_testing::kKillPlayerLevel);
  BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Lose, true));
  rig.Frames(2);
  // Home waits for the rewards.
  EXPECT_FALSE(dialog.btnClose.Get()->Interactable());
  // Even a loss of trophies counts as the rewards having arrived, and that is what makes the
  // button usable for the click below.
  rig.Notify({Currency("Coins", 5)}, -3);
  rig.Settle();
  rig.scene.Driver().Click(dialog.btnClose.Get()->Object());
  rig.Frames(3);
  EXPECT_EQ(rig.session.leaves, std::vector<bool>{true});
  EXPECT_EQ(rig.scene.dialogs.root->FindDialog(BattleResultDialog::kDialogId), nullptr);
}

// ---------------------------------------------------------------- outcome

TEST(BattleResultOutcomeTest, SurviveShowsTheFinishingPlaceWhateverTheRewardType) {
  Rig rig(hud_testing::kSurviveLevel);
  rig.Model().battle.initSettings->worldMapNodeId = "marsh";
  // A draw carries no winner ids and team -1, so the place shown can come only from the ranking
  // added below.
  BattleResultTO result = rig.Result(BattleRewardType::Draw, true);
  trelk::model::BattlePlayerRankTO second;
  second.mappedPlayerId = rig.Local();
  second.rank = 2;
  result.rankings.push_back(second);
  BattleResultDialog& dialog = rig.Open(result);
  EXPECT_EQ(rig.Text(dialog.battleResultText), "You finished #2");
  // Second place is treated as a loss: loss music and no win graphics.
  EXPECT_EQ(dialog.playedMusic, dialog.lossAudioClip);
  EXPECT_FALSE(rig.Active(dialog.winGraphics[0]));
}

TEST(BattleResultOutcomeTest, TheMvpMarkerShowsOnlyForTheLocalTeam) {
  for (const bool ally : {true, false}) {
    Rig rig(hud_testing::kKillPlayerLevel);
    // The marker goes to an ally on the first pass and to an enemy on the second; the ranking has
    // no other entry.
    const auto* mvp = rig.Other(ally);
    ASSERT_NE(mvp, nullptr);
    BattleResultTO result = rig.Result(BattleRewardType::Win, true);
    trelk::model::BattlePlayerRankTO rank;
    rank.mappedPlayerId = mvp->mappedPlayerId;
    rank.rank = 1;
    rank.isMVP = true;
    result.rankings.push_back(rank);
    BattleResultDialog& dialog = rig.Open(result);
    rig.Notify({Currency("Coins", 10)}, 5);
    rig.Settle();
    int shown = 0;
    for (const auto& [id, display] : dialog.uiHeroesById) {
      if (display.Get()->IsMVPShown()) {
        ++shown;
        EXPECT_EQ(id, mvp->mappedPlayerId);
      }
    }
    // An enemy MVP has no figure on this screen, so no marker shows and playerTeamMVPId stays at
    // kNoMVP.
    EXPECT_EQ(shown, ally ? 1 : 0);
    EXPECT_EQ(dialog.playerTeamMVPId, ally ? mvp->mappedPlayerId : BattleResultDialog::kNoMVP);
    // The team of two shows both players.
    EXPECT_EQ(dialog.uiHeroesById.size(), 2u);
  }
}

// An ally the battle made to fill its places has no name: its figure reads
// its lead hero's name, as on the HUD, beside the person's own.
TEST(BattleResultOutcomeTest, AnAllyBotTheBattleMadeIsNamedByItsLeadHero) {
  Rig rig(hud_testing::kKillPlayerLevel);
  const auto* other = rig.Other(true);
  ASSERT_NE(other, nullptr);
  // Other returns a const pointer, so the same player is looked up again by mapped id to be
  // changed in place. This has to happen before Open, which reads the names.
  trelk::model::BattlePlayerInitTO& bot =
      *rig.Model().battle.initSettings->GetPlayer(other->mappedPlayerId);
  bot.isBot = true;
  bot.playerName.reset();
  const std::string lead = bot.initDeckHeros.front().heroTemplateId.value_or("");
  BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
  ASSERT_EQ(dialog.uiHeroesById.count(bot.mappedPlayerId), 1u);
  const std::string shown =
      rig.Text(dialog.uiHeroesById.at(bot.mappedPlayerId).Get()->playerNameText);
  // The hero's name and the number the battle gave the bot.
  const std::string hero = rig.Global().localisationRepository->GetHeroName(lead);
  // The trailing space fixes the form, hero name and then a number, while the number itself is
  // left open.
  EXPECT_TRUE(shown.starts_with(hero + " ")) << shown;
  // These two keep the check above honest: an empty hero name would match any text starting with a
  // space, and a name equal to the template id would mean that no translation was found.
  EXPECT_NE(hero, "");
  EXPECT_NE(hero, lead);
}

TEST(BattleResultOutcomeTest, ASoloPlayerShowsHisDeckUpToTheDisplaysAndASpectatorTheFirstWinner) {
  {
    Rig rig(hud_testing::kKillNpcLevel);
    auto* self = rig.Model().battle.initSettings->GetPlayerById(rig.Player().playerId);
    ASSERT_NE(self, nullptr);
    // The deck is made larger than the row of displays, so every display is filled and the surplus
    // heroes are dropped. The map still has one entry, because it is keyed by player and not by
    // hero.
    self->initDeckHeros.resize(5);
    for (size_t i = 0; i < self->initDeckHeros.size(); ++i) self->initDeckHeros[i].heroTemplateId = "knight";
    BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
    int active = 0;
    for (const auto& d : dialog.uiHeroControllers) active += d.Get()->Object().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, static_cast<int>(dialog.uiHeroControllers.size()));
    EXPECT_EQ(dialog.uiHeroesById.size(), 1u);
    // A lone player's heroes go without his name.
    EXPECT_EQ(rig.Text(dialog.uiHeroControllers[0].Get()->playerNameText), "");
  }
  {
    Rig rig(hud_testing::kKillPlayerLevel);
    const auto* enemy = rig.Other(false);
    ASSERT_NE(enemy, nullptr);
    const int32_t winner = enemy->mappedPlayerId;
    // No player in the battle has this id, so the dialog finds no local player and falls back to
    // the first of winnerIds, whose figure then comes first and bears the player's name.
    rig.Player().playerId = "spectator";
    BattleResultTO result = rig.Result(BattleRewardType::Lose, true);
    result.winnerIds = {winner};
    BattleResultDialog& dialog = rig.Open(result);
    ASSERT_FALSE(dialog.uiHeroesById.empty());
    EXPECT_EQ(dialog.uiHeroesById.count(winner), 1u);
    EXPECT_EQ(rig.Text(dialog.uiHeroControllers[0].Get()->playerNameText), enemy->playerName.value_or(""));
  }
}

// An online battle whose backend never answers the verification.
class UnansweringBackend final : public IBattleBackend {
 public:
  void SendBattleReady(const tp::ReqBattleReady&, std::function<void(tp::BattleReadyRespStatus)>) override {}
  void VerifyBattleResult(const tp::ReqVerifyBattleResult&,
                          std::function<void(const std::optional<tp::RespVerifyBattleResult>&)>) override {
    // The callback is dropped, so not even an empty answer comes back. An empty answer would
    // settle the result as unverified at once; total silence leaves the dialog to its own timeout.
    ++verifies;
  }
  void VerifySinglePlayerBattleResult(
      const tp::ReqVerifySinglePlayerBattleResult&,
      std::function<void(const std::optional<tp::RespVerifySinglePlayerBattleResult>&)>) override {}
  void Poll() override {}
  void SetSilentMode(bool) override {}
  int verifies = 0;
};

// Tells whether a click would be accepted, not whether the button can be seen.
bool Pressable(const platform::engine::WeakRef<platform::ui::Button>& b) {
  return b.Get() != nullptr && b.Get()->Interactable();
}

TEST(BattleResultButtonsTest, TheWayHomeOpensWhenTheBackendHasTheResultOrHasKeptSilent) {
  constexpr int kFps = 60;
  {
    // Verified, and the rewards never come: home at once, play again when
    // the wait for the rewards gives up.
    Rig rig(hud_testing::kKillPlayerLevel);
    const BattleResultTO won = rig.Result(BattleRewardType::Win, false);
    rig.backend.verifyReplies.emplace_back(Reply(tp::VerifyBattleResultStatus::OK, won));
    BattleResultDialog& dialog = rig.Open(won);
    rig.Frames(2);
    // The verdict alone opens the way home. Play again and exitButtonShown stay tied to the
    // rewards, which are still awaited here.
    EXPECT_TRUE(Pressable(dialog.btnClose));
    EXPECT_FALSE(Pressable(dialog.btnPlayAgain));
    EXPECT_FALSE(dialog.exitButtonShown);
    // Ten frames past the limit, on top of the two already run, so the timeout has certainly
    // fired.
    rig.Frames(static_cast<int>(BattleResultDialog::kRewardsWaitSeconds) * kFps + 10);
    EXPECT_TRUE(dialog.exitButtonShown);
    EXPECT_TRUE(Pressable(dialog.btnPlayAgain));
    EXPECT_EQ(dialog.rewardArea.Get()->Alpha(), 0.0f);
    // Rewards that come after all are still counted, though the screen was
    // hidden when they came.
    dialog.Hide();
    rig.Notify({Currency("Coins", 25)}, 4);
    dialog.Show();
    rig.Settle();
    EXPECT_EQ(dialog.currencyRewardDisplays.size(), 1u);
    EXPECT_EQ(dialog.rewardArea.Get()->Alpha(), 1.0f);
  }
  {
    // No verdict at all: home once the wait for it gives up.
    Rig rig(hud_testing::kKillPlayerLevel);
    UnansweringBackend silent;
    // Replaces the backend bound by the Rig, and must do so before Open sends the verification.
    rig.scene.Context().BindGameRpcService(&silent);
    BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, false));
    EXPECT_EQ(silent.verifies, 1);
    // Stops half a second short of the limit; the 60 frames below end half a second after it. The
    // pair brackets the timeout, so a wait that is too short fails as surely as one that is too
    // long.
    rig.Frames(static_cast<int>(BattleResultDialog::kVerifyWaitSeconds) * kFps - 30);
    EXPECT_FALSE(Pressable(dialog.btnClose));
    rig.Frames(60);
    EXPECT_TRUE(Pressable(dialog.btnClose));
    // The timeout opens the button but decides nothing: the unconfirmed win is not announced.
    EXPECT_EQ(rig.Text(dialog.battleResultText), "Waiting for the result...");
    rig.scene.Driver().Click(dialog.btnClose.Get()->Object());
    rig.Frames(3);
    EXPECT_EQ(rig.session.leaves, std::vector<bool>{true});
  }
}

// ---------------------------------------------------------------- rewards

TEST(BattleResultRewardsTest, TheNotificationReachesTheOpenScreenBeforeTheRest) {
  Rig rig(hud_testing::kKillPlayerLevel);
  BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
  rig.Notify({Currency("Coins", 30), Currency("Premium", 4), Currency("unknown", 9)}, 6);
  EXPECT_TRUE(dialog.rewardsReceived);
  EXPECT_EQ(dialog.numOfCoinsRewardeded, 30);
  EXPECT_EQ(dialog.numOfTrophiesRewarded, 6);
  // Premium is counted on screen but not booked; the unknown currency neither.
  rig.Settle();
  EXPECT_EQ(dialog.currencyRewardDisplays.size(), 2u);
  ASSERT_EQ(rig.flows.calls.size(), 1u);
  // A prefix test: rfind limited to position 0 gives 0 only when the logged call starts with that
  // name.
  EXPECT_EQ(rig.flows.calls[0].rfind("ShowBattleRewards", 0), 0u);
}

TEST(BattleResultRewardsTest, RewardsThatCameEarlyOrWhileHiddenAreCountedOnce) {
  // The two ways to miss the screen: the rewards come before it exists and are kept by the root,
  // or they come while it is open but hidden.
  for (const bool early : {true, false}) {
    Rig rig(hud_testing::kKillPlayerLevel);
    // Read before the rewards arrive, as the values the counters have to start from.
    const int32_t coins = rig.Balance(CurrencyType::Coins);
    const int32_t trophies = rig.Player().player->profile->totalTrophyScore;
    BattleResultDialog* dialog = nullptr;
    if (!early) {
      dialog = &rig.Open(rig.Result(BattleRewardType::Win, true));
      dialog->Hide();
    }
    rig.Notify({Currency("Coins", 30), Currency("HeroPieceknight", 2)}, 6);
    // The listener credits them as soon as the screen had its word.
    rig.Global().GetPlayerCoreService().TopupCurrency(*rig.Player().player->coreInfo, Currency("Coins", 30));
    rig.Player().player->profile->totalTrophyScore += 6;
    if (early) {
      dialog = &rig.Open(rig.Result(BattleRewardType::Win, true));
    } else {
      dialog->Show();
    }
    rig.Settle();
    EXPECT_TRUE(dialog->exitButtonShown) << early;
    EXPECT_EQ(dialog->currencyRewardDisplays.size(), 1u) << early;
    // Only the coins make a booked change; the hero pieces go to xpToAdd.
    ASSERT_EQ(dialog->currencyChanges.size(), 1u) << early;
    EXPECT_EQ(dialog->currencyChanges[0].previousValue, coins) << early;
    EXPECT_EQ(dialog->currencyChanges[0].newValue, coins + 30) << early;
    EXPECT_EQ(dialog->previousTrophies, trophies) << early;
    EXPECT_EQ(dialog->xpToAdd.at("knight"), 2) << early;
  }
}

TEST(BattleResultRewardsTest, KeptRewardsOfAnotherBattleStayKept) {
  Rig rig(hud_testing::kKillPlayerLevel);
  rig.Model().battle.initSettings->battleId = "this";
  trelk::game::model::BattleRewardsNotificationTO other;
  other.battleId = "that";
  other.rewardedCurrencies = {Currency("Coins", 30)};
  rig.scene.dialogs.root->KeepBattleRewards(other);
  BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
  EXPECT_FALSE(dialog.rewardsReceived);
  // Taking them by their own battle id succeeds only if the screen of the other battle left them
  // in place.
  EXPECT_TRUE(rig.scene.dialogs.root->TakeBattleRewards(std::string("that"), std::nullopt));
}

// Rewards that came after their result screen was left belong to that
// battle (the offline backend names no battle, only the level): the next
// battle's start lets them go, and its result screen, of the same level,
// counts and books its own rewards only.
TEST(BattleResultRewardsTest, RewardsLeftBehindGoWhenTheNextBattleStarts) {
  Rig rig(hud_testing::kKillPlayerLevel);
  RecordingBattlePresentation screens;
  // This layer stands for the start of a battle. It gets the same global context as the screen, so
  // it acts on the same kept rewards.
  DialogsPresentation layer(screens);
  layer.BindGlobal(&rig.Global());
  BattleResultDialog& left = rig.Open(rig.Result(BattleRewardType::Win, true));
  // The screen must be gone before the notification, or it would take the rewards itself and
  // nothing would be left behind.
  left.Close();
  rig.Frames(2);
  ASSERT_EQ(rig.scene.dialogs.root->FindDialog(BattleResultDialog::kDialogId), nullptr);
  rig.Notify({Currency("Coins", 120), Currency("HeroPieceknight", 2)}, 8);

  // Starting the next battle drops the kept rewards. Without this step the next screen would pick
  // them up, since both battles share a level and no battle id is given.
  layer.ShowBattleHud(rig.scene.Context());
  const int32_t coins = rig.Balance(CurrencyType::Coins);
  BattleResultDialog& next = rig.Open(rig.Result(BattleRewardType::Win, true));
  rig.Frames(2);
  EXPECT_FALSE(next.rewardsReceived);
  rig.Notify({Currency("Coins", 30)}, 6);
  rig.Settle();
  // 30 and not 120 or 150: nothing of the earlier reward is shown or added in. The empty xpToAdd
  // says the same for the pieces.
  EXPECT_EQ(next.numOfCoinsRewardeded, 30);
  EXPECT_EQ(next.numOfTrophiesRewarded, 6);
  EXPECT_TRUE(next.xpToAdd.empty());
  std::vector<std::string> counts;
  for (const auto& display : next.currencyRewardDisplays) {
    counts.push_back(display.Get()->numberAnimator.Get()->m_TextComponent.Get()->Text());
  }
  EXPECT_EQ(counts, std::vector<std::string>{"30"});
  ASSERT_EQ(next.currencyChanges.size(), 1u);
  EXPECT_EQ(next.currencyChanges[0].previousValue, coins);
  EXPECT_EQ(next.currencyChanges[0].newValue, coins + 30);
}

TEST(BattleResultRewardsTest, RewardsAfterAnUnverifiedResultAreStillCounted) {
  Rig rig(hud_testing::kKillPlayerLevel);
  const BattleResultTO won = rig.Result(BattleRewardType::Win, false);
  // Only the first send gets a reply. The resend finds the queue empty, and the result ends up
  // unverified.
  rig.backend.verifyReplies.emplace_back(Reply(tp::VerifyBattleResultStatus::WaitingForFinalBattleSave, won));
  BattleResultDialog& dialog = rig.Open(won);
  rig.Frames(2);
  ASSERT_TRUE(dialog.resultUnverified);
  // With no verdict to come, the dialog does not hold the player for rewards: the exit is there
  // after two frames. Rewards that do come still open the panel.
  EXPECT_TRUE(dialog.exitButtonShown);
  EXPECT_TRUE(Pressable(dialog.btnClose));
  rig.Notify({Currency("Coins", 30), Currency("Keys", 2)}, 6);
  rig.Settle();
  EXPECT_EQ(dialog.numOfCoinsRewardeded, 30);
  EXPECT_EQ(dialog.currencyRewardDisplays.size(), 2u);
  EXPECT_EQ(dialog.rewardArea.Get()->Alpha(), 1.0f);
  EXPECT_TRUE(dialog.trophyRewardDisplay.Get()->graphicParentObject.Get()->ActiveSelf());
}

TEST(BattleResultRewardsTest, SkipCompletesEveryCounterAtOnce) {
  Rig rig(hud_testing::kKillPlayerLevel);
  BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
  rig.Notify({Currency("Coins", 120), Currency("Keys", 3)}, 8);
  // Enough for the counters to be created. The skip has to find them there, and must then bring
  // them to their final numbers.
  rig.Frames(2);
  ASSERT_EQ(dialog.currencyRewardDisplays.size(), 2u);
  rig.scene.Driver().Click(dialog.btnSkip.Get()->Object());
  rig.Frames(2);
  EXPECT_FALSE(dialog.animate);
  EXPECT_TRUE(dialog.exitButtonShown);
  std::vector<std::string> counts;
  for (const auto& display : dialog.currencyRewardDisplays) {
    counts.push_back(display.Get()->numberAnimator.Get()->m_TextComponent.Get()->Text());
  }
  // The counters keep the order of the notification, coins before keys.
  EXPECT_EQ(counts, (std::vector<std::string>{"120", "3"}));
}

TEST(BattleResultRewardsTest, FriendlyPvPShowsNoCountersButFriendlyCoopDoes) {
  struct Case {
    const char* level;
    int32_t mode;
    size_t counters;
  };
  // The mode goes into the notification and has to suit the level. Both battles are marked
  // friendly, so the difference in counters comes from the kind of battle.
  const Case cases[] = {{hud_testing::kKillPlayerLevel, 7, 0}, {hud_testing::kCoopBossLevel, 6, 1}};
  for (const Case& c : cases) {
    Rig rig(c.level);
    rig.Model().battle.initSettings->isFriendlyBattle = true;
    BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
    rig.Notify({Currency("Coins", 40)}, 7, c.mode);
    rig.Frames(1);
    if (c.counters == 0) {
      // A friendly PvP battle has nothing to wait for: the exit shows within a frame, and the 7
      // trophies in the notification are ignored.
      EXPECT_TRUE(dialog.exitButtonShown) << c.level;
      EXPECT_EQ(dialog.rewardArea.Get()->Alpha(), 0.0f) << c.level;
      EXPECT_EQ(dialog.numOfTrophiesRewarded, 0) << c.level;
    }
    rig.Settle();
    EXPECT_EQ(dialog.currencyRewardDisplays.size(), c.counters) << c.level;
  }
}

TEST(BattleResultRewardsTest, TheRewardsPanelShowsOnlyWhenItHasSomethingToCount) {
  struct Case {
    const char* name;
    std::vector<Currency> rewarded;
    float panel;
  };
  // A single-player map shows no trophies: pieces alone leave the panel out.
  const Case cases[] = {{"pieces", {Currency("HeroPieceknight", 2)}, 0.0f},
                        {"pieces and coins", {Currency("HeroPieceknight", 2), Currency("Coins", 15)}, 1.0f}};
  for (const Case& c : cases) {
    Rig rig(hud_testing::kKillPlayerLevel);
    trelk::gameconfig::MapTemplate solo = *rig.Model().mapTemplate;
    solo.isSinglePlayerMap = true;
    rig.Model().mapTemplate = &solo;
    const BattleResultTO won = rig.Result(BattleRewardType::Win, false);
    tp::RespVerifySinglePlayerBattleResult reply;
    reply.result = won;
    reply.rewardedCurrencies = c.rewarded;
    rig.backend.singleVerifyReplies.emplace_back(reply);
    BattleResultDialog& dialog = rig.Open(won);
    rig.Settle();
    EXPECT_EQ(dialog.rewardArea.Get()->Alpha(), c.panel) << c.name;
    // The expected panel alpha also gives the number of counters: 0 means none, 1 means the one
    // for coins.
    EXPECT_EQ(dialog.currencyRewardDisplays.size(), c.panel > 0 ? 1u : 0u) << c.name;
    // The pieces show in their own area either way.
    EXPECT_EQ(dialog.heroXPAreaCanvasGroup.Get()->Alpha(), 1.0f) << c.name;
    EXPECT_TRUE(dialog.exitButtonShown) << c.name;
  }
}

TEST(BattleResultRewardsTest, TwoPieceRewardsForOneHeroLeaveOneBarWithTheLaterAmount) {
  Rig rig(hud_testing::kKillPlayerLevel);
  BattleResultDialog& dialog = rig.Open(rig.Result(BattleRewardType::Win, true));
  rig.Notify({Currency("HeroPieceknight", 3), Currency("HeroPieceknight", 5)}, 0);
  rig.Settle();
  // The later amount replaces the earlier one and is not added to it: 3 and then 5 gives 5, not 8.
  EXPECT_EQ(dialog.xpToAdd.at("knight"), 5);
  ASSERT_EQ(dialog.heroXPIndicators.size(), 1u);
  int bars = 0;
  // Bars are counted among the scene's objects as well, so one left over from the first reward
  // would be noticed even if heroXPIndicators no longer listed it.
  for (auto* element : dialog.heroXPObjectParent.Get()->GetComponentsInChildren<BattleResultHeroRewardElement>()) {
    if (element->Object().ActiveInHierarchy()) ++bars;
  }
  EXPECT_EQ(bars, 1);
  EXPECT_EQ(dialog.heroXPAreaCanvasGroup.Get()->Alpha(), 1.0f);
}

// ---------------------------------------------------------------- analytics

TEST(BattleResultAnalyticsTest, BattleEndReportsTheReviveAndThePlayTime) {
  Rig rig(hud_testing::kKillPlayerLevel);
  // The revive has to be logged, and the tick values set, before Open, because the event is sent
  // while the dialog opens. The true flag is what comes out as "Ads".
  rig.Global().analyticsHelper.LogBattleRevive(true, 0);
  rig.Model().battle.progress->tickNum = 3750;
  rig.scene.Context().battleRepositoryFactory->battleConfigHandler->config->root->battleConfig->battleTickIntervalMs =
      16;
  rig.Open(rig.Result(BattleRewardType::Win, true));
  const auto* event = rig.LastEvent("battleEnded");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ((*event)["revived"], "Ads");
  // 3750 ticks of 16 ms are 60000 ms, reported as 60 seconds.
  EXPECT_EQ((*event)["playtimeDuration"], 60);
  EXPECT_EQ((*event)["battleResult"], "Win");
}

}  // namespace
