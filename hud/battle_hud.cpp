/*
 * Wires the HUD's template parts to the battle's and client's services, refreshes them each frame
 * and turns replay clicks into changes of battle time. InitDependencies comes first: it fills the
 * service pointers and services_, hands them to the child widgets and makes the mode's player
 * area. Init then sets the parts up for live play or a replay, and ShowAfterFlagCheck relies on
 * the mode Init stored. While the battle runs, Update feeds the area, the indicators and the
 * camera's margins, and outside calls report kills, spells and flashes. Leaving a replay or
 * jumping to a tick ends the session, and this HUD with it.
 */
#include "hud/battle_hud.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <typeinfo>

#include "devtools/flags/flags.h"
#include "hud/areas/area_paths.h"
#include "hud/areas/player_ui_area.h"
#include "hud/battle_ui_service.h"
#include "hud/controls/attack_buttons.h"
#include "hud/controls/joystick.h"
#include "hud/status/indicators.h"
#include "hud/status/kill_feed.h"
#include "hud/status/net_panels.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "presentation/views/battle_view.h"
#include "shell/game_container.h"
#include "shell/global_context.h"
#include "simulation/win_conditions.h"
#include "ui/dialogs/confirmation_popups.h"
#include "ui/dialogs/messages.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/media/audio_clips.h"
#include "ui/media/music_player.h"
#include "ui/widgets/element_effects.h"

namespace sim = trelk::simulation;
namespace wins = trelk::simulation::wins;

// ---------------------------------------------------------------- spell emotions

void SpellUsedAnimator::InitDependencies(GlobalContext& global) {
  global_ = &global;
  uiHelper_ = global.uiHelper.get();
  // Starts transparent, so nothing shows until the animation raises its ShowEmotion event.
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (!animator) return;
  // The animation's own events show and hide the display.
  platform::engine::WeakRef<platform::ui::CanvasGroup> group = canvasGroup;
  // The handlers hold a weak reference to the group, not this component, so an event that fires
  // after the group is destroyed does nothing.
  animator->SetEventHandler("ShowEmotion", [group] {
    if (auto* g = group.Get()) g->SetAlpha(1);
  });
  animator->SetEventHandler("HideEmotion", [group] {
    if (auto* g = group.Get()) g->SetAlpha(0);
  });
}

// An unknown hero or absent configuration returns before the counter and the trigger, so `shown`
// counts only emotions with a hero. Without a UI helper the animation still plays and counts, but
// the two images keep whatever they held.
void SpellUsedAnimator::ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId) {
  const trelk::gameconfig::GameConfig* config = global_ != nullptr ? global_->GetGameConfig() : nullptr;
  const trelk::gameconfig::HeroTemplate* hero = config != nullptr ? config->HeroById(heroTemplateId) : nullptr;
  if (!hero) return;
  ++shown;
  if (animator) animator->SetTrigger(SpellUsedAnimName);
  if (!uiHelper_) return;
  uiHelper_->SetHeroHexIcon(hero, heroImage);
  uiHelper_->SetSpellHexIcon(config->GetSpellTemplate(spellTemplateId), spellImage);
}

// ---------------------------------------------------------------- the HUD

const char* PlayerAreaPathFor(const trelk::gameconfig::MapLevelTemplate* level) {
  // A missing level and a level without a win condition both fall through to the kill-player area.
  const trelk::gameconfig::WinCondition* win = level ? level->winCondition.get() : nullptr;
  if (!win) return area_paths::kKillPlayer;
  // The exact kind decides: a kind derived from one of these is not it.
  const trelk::gameconfig::WinCondition& exact = *win;
  // typeid looks at the object behind the reference and gives its dynamic type; applied to the
  // pointer it would give the pointer's static type, and no comparison below would match.
  const std::type_info& kind = typeid(exact);
  if (kind == typeid(wins::CollectLoot)) return area_paths::kCollect;
  if (kind == typeid(wins::KillBosses)) return area_paths::kCoopBoss;
  if (kind == typeid(wins::KillNPCTrelks)) return area_paths::kKillNpc;
  if (kind == typeid(wins::SurviveWin)) return area_paths::kSurvive;
  if (kind == typeid(wins::KillTower)) return area_paths::kKillTower;
  if (kind == typeid(wins::KillZombies)) return area_paths::kKillZombies;
  if (kind == typeid(wins::DeathmatchTeam)) return area_paths::kDeathmatch;
  return area_paths::kKillPlayer;
}

void BattleHud::Awake() {
  // Pause and resume share one toggling handler, because only one of the two buttons is visible at
  // a time.
  if (btnPauseReplay) btnPauseReplay->onClick.AddListener([this] { OnPauseReplayClicked(); });
  if (btnResumeReplay) btnResumeReplay->onClick.AddListener([this] { OnPauseReplayClicked(); });
  if (btnFastForwardReplay) btnFastForwardReplay->onClick.AddListener([this] { OnFastForwardClicked(); });
  if (btnExitReplay) btnExitReplay->onClick.AddListener([this] { OnExitReplayClicked(); });
  if (btnOneTick) btnOneTick->onClick.AddListener([this] { OnOneTickClicked(); });
  isReplayPaused = false;
  speedFactor = 1;
  UpdateSpeedLabel();
  shouldShowRespawnDialog = true;
  isReviveShown = false;
  if (btnPauseReplay) btnPauseReplay->Object().SetActive(true);
  if (btnResumeReplay) btnResumeReplay->Object().SetActive(false);
}

// Can run again on the same HUD, so each step either overwrites its earlier result or checks for
// it. Without a root UI above there is no global context: the client services are then not taken
// here, and the methods below test them before use.
void BattleHud::InitDependencies(BattleContext& context) {
  RootUI* root = RootUIAbove(Object());
  GlobalContext* global = root ? root->GetGlobalContext() : nullptr;
  rootUI = root;
  battleContext = &context;
  battleModel = context.battleModel;
  battleTimeMultiplier = &context.battleTimeMultiplier;
  // Yields null when the context holds another implementation of the UI service; ShowKilledTrelk
  // then leaves out the respawn time.
  battleUIService = dynamic_cast<BattleUIService*>(context.battleUIService);
  // services_ must be filled before the kill feed, the indicators, the attack bar and the player
  // area receive it further down.
  services_.global = global;
  services_.messageDisplayer = m_MessageDisplayer;
  if (global) {
    gameContainer = global->GetGameContainer();
    buildConfig = &global->buildConfig;
    localisationRepository = global->localisationRepository.get();
    localPlayer = global->GetLocalPlayerOrNull();
    flagService = &global->flagsService;
    if (controlSystem) controlSystem->InitDependencies(*global);
    if (spellUsedAnimator) spellUsedAnimator->InitDependencies(*global);
  }
  if (killReportDisplay) killReportDisplay->InitDependencies(context, services_);
  if (indicatorUI) indicatorUI->InitDependencies(context, services_);
  if (attackButtonsUI) attackButtonsUI->InitDependencies(context, services_);

  // A missing build configuration counts as not being a developer, so the tick controls are
  // hidden.
  const bool developer = buildConfig && buildConfig->devMode;
  if (!developer) {
    if (btnGoToTick) btnGoToTick->Object().SetActive(false);
    if (tickNumInput) tickNumInput->Object().SetActive(false);
  }
  if (btnExitReplay && localisationRepository && global && global->uiHelper) {
    UIHelper::SetControlLabel(&btnExitReplay->Object(), "LeaveReplayButton_BattleHud", *localisationRepository);
  }
  if (btnGoToTick) {
    // Drops the listener of an earlier call first; otherwise, after a second InitDependencies, one
    // click would run OnGoToTickClicked twice.
    btnGoToTick->onClick.RemoveListener(goToTickListener_);
    goToTickListener_ = btnGoToTick->onClick.AddListener([this] { OnGoToTickClicked(); });
  }
  // Shown again (a new battle, or the same HUD re-shown) makes no second area.
  if (!playerUIArea) MakePlayerArea(context);
  // Kills remembered from the previous battle could share a key with kills of this one and would
  // suppress them.
  processedKillsCacheIds.clear();
}

// Instantiates the template chosen by the win condition under playerUIAreaRoot. If the template
// has no PlayerUIArea component, the reference stays empty and the next InitDependencies tries
// again.
void BattleHud::MakePlayerArea(BattleContext& context) {
  if (!playerUIAreaRoot || !services_.global || !services_.global->templatePool || !battleModel) return;
  const trelk::gameconfig::MapLevelTemplate* level = battleModel->mapLevelTemplate;
  TemplateRef area = services_.global->templatePool->LoadTemplate(PlayerAreaPathFor(level));
  if (!area) return;
  platform::engine::GameObject& made = area->Instantiate(playerUIAreaRoot);
  playerUIArea = made.GetComponent<PlayerUIArea>();
  if (!playerUIArea) return;
  playerUIArea.Get()->InitDependencies(context, services_);
  // The string_view makes this compare characters; two const char* would compare addresses.
  const bool npcMode = PlayerAreaPathFor(level) == std::string_view(area_paths::kKillNpc);
  // npcMode is tested first because it implies a level, while `level` itself may be null. In the
  // tutorial the area is still made and initialised, only left inactive.
  if (npcMode && level->HasTutorial()) made.SetActive(false);
}

// Needs InitDependencies to have run, since the settings, the model and the player area all come
// from there. The callback is moved on to the player area, which alone receives it.
void BattleHud::Init(int64_t targetTick, bool replayMode, std::function<void()> callback) {
  isReplayMode = replayMode;
  const auto* settings = localPlayer && localPlayer->player && localPlayer->player->additionalInfo
                             ? localPlayer->player->additionalInfo->settings.get()
                             : nullptr;
  // Only the two named layouts touch the flippers; without settings, or with another layout, the
  // controls keep the direction they have.
  if (settings) {
    using Layout = trelk::game::model::ControlLayout;
    UIElementFlipper* barFlipper = attackButtonsUI ? attackButtonsUI->flipper : nullptr;
    if (settings->controlLayout == Layout::LeftHand) {
      if (gamePlayControlsFlipper) gamePlayControlsFlipper->SetFlippedDirection();
      if (barFlipper) barFlipper->SetFlippedDirection();
    } else if (settings->controlLayout == Layout::RightHand) {
      if (gamePlayControlsFlipper) gamePlayControlsFlipper->ResetDirection();
      if (barFlipper) barFlipper->ResetDirection();
    }
  }
  if (attackButtonsUI && battleModel && battleModel->battle.initSettings) {
    if (const auto* player = battleModel->battle.initSettings->GetPlayer(battleModel->localMappedPlayerId)) {
      attackButtonsUI->Init(*player);
    }
    // The bar is initialised even for a replay and then hidden; ShowAfterFlagCheck keeps it hidden
    // through isReplayMode.
    if (replayMode) attackButtonsUI->Object().SetActive(false);
  }
  if (PlayerUIArea* area = playerUIArea.Get()) area->Init(targetTick, replayMode, std::move(callback));
  GlobalContext* global = services_.global;
  if (global && battleModel && battleModel->mapTemplate && battleModel->mapTemplate->audio && rootUI &&
      rootUI->musicPlayer() && global->audioClipPool) {
    if (AudioClipRef clip = global->audioClipPool->GetAudioClip(*battleModel->mapTemplate->audio, true)) {
      rootUI->musicPlayer()->PlayAudio(clip, true);
    }
  }
  if (replayMode) {
    // Switches off the player's own movement control, since the replay is driven by its recording.
    if (controlSystem) controlSystem->SetEnabled(false);
    if (gameUI) gameUI->SetActive(true);
    if (replayUI) replayUI->SetActive(true);
    if (developmentControls && buildConfig && buildConfig->devMode) developmentControls->SetActive(true);
  } else {
    if (controlSystem) controlSystem->SetEnabled(true);
    if (gameUI) gameUI->SetActive(true);
    if (replayUI) replayUI->SetActive(false);
  }
}

void BattleHud::ShowAfterFlagCheck() {
  // The hide flag counts only outside production, and a missing flag service or global context
  // leaves the HUD visible.
  const bool hidden = flagService && services_.global && !services_.global->IsProduction() &&
                      flagService->GetFlag(FlagsService::Flag::HideBattleHud);
  const bool visible = !hidden;
  if (killReportDisplay) killReportDisplay->Object().SetActive(visible);
  if (indicatorUI) indicatorUI->Object().SetActive(visible);
  if (playerUIAreaRoot) playerUIAreaRoot->SetActive(visible);
  // Visibility is combined with the mode Init stored: an unhidden replay gets the replay controls
  // and no attack bar, a live battle the reverse.
  if (attackButtonsUI) attackButtonsUI->Object().SetActive(visible && !isReplayMode);
  if (replayUI) replayUI->SetActive(visible && isReplayMode);
  // Hides only the graphics; whether the control is enabled stays as Init decided.
  if (controlSystem) controlSystem->SetGraphicsVisible(visible);
  Show();
}

// noControls_ gives callers a real object to subscribe to when the template has no control system.
// Either way the reference is good only as long as its owner lives.
ControlSystemEvents& BattleHud::GetControlSystem() {
  return controlSystem ? controlSystem->events : noControls_;
}

void BattleHud::Update() {
  const float frame = static_cast<float>(GetEngine().GetTime().FrameTime());
  ++framesCount;
  totalTime += frame;
  // Moves a tenth of the way towards the latest frame time, which evens out single spikes. At
  // 0.020 a frame of 0.030 gives 0.021, so `current` below becomes 47, where the raw frame would
  // give 33.
  deltaTime += (frame - deltaTime) * 0.1f;
  // The mean over the HUD's whole life, not a recent window: 300 frames in 5 seconds give 60.
  if (totalTime > 0) averageFPS = static_cast<int32_t>(static_cast<float>(framesCount) / totalTime);
  if (deltaTime > 0) {
    const int32_t current = static_cast<int32_t>(1.0f / deltaTime);
    // Zero means no minimum has been taken yet; without that test no positive rate would ever be
    // below the starting value.
    if (current < minFPS || minFPS == 0) minFPS = current;
    if (current > maxFPS) maxFPS = current;
  }
  if (battleModel) {
    // Checked each frame, so a warning that began during play goes away once the battle pauses or
    // awaits its result.
    const sim::BattleStage stage = battleModel->battleStage;
    if ((stage == sim::BattleStage::Paused || stage == sim::BattleStage::WaitingForResult ||
         stage == sim::BattleStage::CalculatedResult) &&
        signalWarningUI) {
      signalWarningUI->Object().SetActive(false);
    }
  }
  if (PlayerUIArea* area = playerUIArea.Get()) area->UpdatePlayerUI();
  // Indicators hidden by ShowAfterFlagCheck are inactive and skip their update.
  if (indicatorUI && battleModel && indicatorUI->IsActiveAndEnabled()) indicatorUI->DoUpdate(*battleModel);
  // Each frame: the screen may change its shape, the hand its side.
  BattleView* view = battleContext ? BattleViewOf(*battleContext) : nullptr;
  if (FollowTarget* follow = view ? view->GetFollowTarget() : nullptr) follow->screenCover = HeroAreaCover();
}

// Measures the gap between the HUD's own rectangle and heroArea at each side, in the order XMin,
// XMax, YMin, YMax. With a screen from 0 to 1920 and an area from 300 to 1700, the first two
// margins are 300 and 220. An area reaching past an edge gives 0 there, not a negative margin, and
// an inactive area gives no margins at all.
ViewMargins BattleHud::HeroAreaCover() const {
  const auto* own = Object().GetComponent<platform::ui::RectTransform>();
  if (heroArea == nullptr || own == nullptr || !heroArea->Object().ActiveInHierarchy()) return {0, 0, 0, 0};
  const platform::ui::Rect screen = own->WorldRect();
  const platform::ui::Rect area = heroArea->WorldRect();
  return {std::max(0.0f, area.XMin() - screen.XMin()), std::max(0.0f, screen.XMax() - area.XMax()),
          std::max(0.0f, area.YMin() - screen.YMin()), std::max(0.0f, screen.YMax() - area.YMax())};
}

void BattleHud::OnDestroy() {
  // flashing_ is set from the start of a flash until its restore runs, so the tween manager is
  // asked only while a flash may be running.
  if (flashing_) tweens_.For(GetEngine()).Kill(kFlashTweenId);
}

void BattleHud::SignalBadConnection() {
  if (!battleModel || !signalWarningUI) return;
  const sim::BattleStage stage = battleModel->battleStage;
  // The warning starts only in these two stages; the stages in which Update hides it are not among
  // them.
  if (stage != sim::BattleStage::Preparation && stage != sim::BattleStage::BattleStarted) return;
  // Repeated signals leave a running blink alone instead of starting it over.
  if (!signalWarningUI->IsBlinking()) signalWarningUI->StartBlinking();
}

void BattleHud::ShowKilledTrelk(int32_t attacker, int32_t victim, int64_t respawnTick) {
  // The key identifies one kill, so a repeated report of it is dropped, while the same pair with a
  // later respawn tick counts as new. The slashes keep the numbers apart: without them, attacker 1
  // with victim 12 and attacker 11 with victim 2 would look alike.
  const std::string key = std::to_string(attacker) + "/" + std::to_string(victim) + "/" + std::to_string(respawnTick);
  if (!processedKillsCacheIds.insert(key).second) return;
  BattleView* view = battleContext ? BattleViewOf(*battleContext) : nullptr;
  // Follows the spectated player, who need not be the local one. DisableRespawnDialog suppresses
  // this part only; the kill feed below still gets its line.
  if (view && victim == view->GetSpectatingMappedPlayerId() && shouldShowRespawnDialog && battleUIService) {
    battleUIService->ShowTrelkRespawnTime(attacker, victim);
  }
  // Victim 0 gets no line in the feed.
  if (victim != 0 && killReportDisplay) killReportDisplay->ShowTrelkKilled(attacker, victim);
}

void BattleHud::ShowSpellEmotion(const std::string& heroTemplateId, const std::string& spellTemplateId) {
  if (spellUsedAnimator) spellUsedAnimator->ShowSpellEmotion(heroTemplateId, spellTemplateId);
}

void BattleHud::ShowFlashingBG() {
  if (!flashingBG) return;
  platform::tween::TweenManager& tweens = tweens_.For(GetEngine());
  // A flash cut short restores its colour at once, so the next one starts
  // from the image's own colour.
  tweens.Kill(kFlashTweenId);
  flashColor_ = flashingBG->GetColor();
  flashing_ = true;
  platform::engine::WeakRef<BattleHud> self = this;
  // Registered for both completion and kill, so the colour returns however the tween ends; a
  // second run just writes the same colour again. The weak reference covers a HUD destroyed before
  // the tween.
  auto restore = [self] {
    if (BattleHud* hud = self.Get(); hud && hud->flashingBG) {
      hud->flashingBG->SetColor(hud->flashColor_);
      hud->flashing_ = false;
    }
  };
  platform::ui::Image* image = flashingBG;
  // Takes the alpha from its present value linearly to 0.2, after which restore puts the original
  // back. The link to the image's object ends the tween with it, which matters because the getter
  // and setter hold a plain pointer to the image.
  tweens
      .To(std::function<float()>([image] { return image->GetColor().a; }),
          std::function<void(float)>([image](float a) {
            // Reads the colour afresh at each step, so only the alpha is changed.
            platform::ui::Color c = image->GetColor();
            c.a = a;
            image->SetColor(c);
          }),
          0.2f, 0.2)
      .SetEase(platform::tween::Ease::Linear)
      .SetId(kFlashTweenId)
      .SetLink(flashingBG->Object().LifeToken())
      .OnComplete(restore)
      .OnKill(restore);
}

void BattleHud::ShowSpellAndEssenceUI() {
  if (sideUIParent) sideUIParent->SetActive(true);
}

void BattleHud::HideSpellAndEssenceUI() {
  if (sideUIParent) sideUIParent->SetActive(false);
}

// ---------------------------------------------------------------- replays

void BattleHud::UpdateSpeedLabel() {
  if (!txtFastforward) return;
  switch (speedFactor) {
    case 1:
    case 2:
    case 4:
    case 8:
      txtFastforward->SetText("x" + std::to_string(speedFactor));
      break;
    default:
      break;
  }
}

// Keeps the flag, the two buttons and the battle's time in step; go through here rather than
// setting isReplayPaused alone. The buttons switch even when there is no time multiplier.
void BattleHud::SetReplayPaused(bool paused) {
  isReplayPaused = paused;
  if (btnPauseReplay) btnPauseReplay->Object().SetActive(!paused);
  if (btnResumeReplay) btnResumeReplay->Object().SetActive(paused);
  if (!battleTimeMultiplier) return;
  if (paused) {
    battleTimeMultiplier->Pause();
  } else {
    battleTimeMultiplier->Unpause();
  }
}

void BattleHud::OnPauseReplayClicked() { SetReplayPaused(!isReplayPaused); }

// Cycles 1, 2, 4, 8 and back to 1; another value stays as it is and UpdateSpeedLabel leaves the
// text alone for it. A speed added here needs a case there too.
void BattleHud::OnFastForwardClicked() {
  switch (speedFactor) {
    case 1:
      speedFactor = 2;
      break;
    case 2:
      speedFactor = 4;
      break;
    case 4:
      speedFactor = 8;
      break;
    case 8:
      speedFactor = 1;
      break;
    default:
      break;
  }
  if (battleTimeMultiplier) battleTimeMultiplier->SetTimeMultiplier(speedFactor);
  UpdateSpeedLabel();
}

void BattleHud::OnExitReplayClicked() {
  // Stops time directly, without SetReplayPaused, so the flag and the buttons keep their state
  // while the question is open.
  if (battleTimeMultiplier) battleTimeMultiplier->Pause();
  ConfirmationPopup* popup = rootUI ? rootUI->ShowConfirmationPopup() : nullptr;
  if (!popup) return;
  auto text = [this](const char* key) {
    // Without a localisation repository the key itself serves as the text.
    return localisationRepository ? localisationRepository->GetTranslation(std::string(key)) : std::string(key);
  };
  // The popup belongs to the root UI, not to this HUD, so its callbacks check that the HUD still
  // exists.
  platform::engine::WeakRef<BattleHud> self = this;
  popup->Init(text("LeaveReplayTitle_BattleHud"), text("LeaveReplayConfirmation_BattleHud"),
              [self] {
                if (BattleHud* hud = self.Get()) hud->LeaveReplay();
              },
              [self] {
                if (BattleHud* hud = self.Get()) hud->OnCancelExitClicked();
              });
}

void BattleHud::LeaveReplay() {
  // Copied to locals because the members are gone once the session has ended.
  RootUI* root = rootUI;
  GameContainer* container = gameContainer;
  // Ending the session destroys this HUD.
  if (container) container->EndCurrentBattleSession(true);
  if (root) {
    // Closing comes before showing the main dialog, which CloseAll would otherwise take down too.
    root->CloseAll();
    root->ShowMainDialog(false);
  }
}

void BattleHud::OnCancelExitClicked() {
  // The replay runs on; the pause toggle reads the flag, so it follows.
  SetReplayPaused(false);
}

void BattleHud::OnOneTickClicked() {
  if (OnOneTickClickedEvent) OnOneTickClickedEvent();
}

void BattleHud::OnGoToTickClicked() {
  if (!tickNumInput || !gameContainer) return;
  const std::string& text = tickNumInput->Text();
  int32_t tick = 0;
  // The whole text must be one int32 number: "120" passes, while "12a" stops early, " 12" fails at
  // the space and 2147483648 is out of range. A rejected entry leaves the running replay
  // untouched.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tick);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return;
  BattleSession* session = gameContainer->GetCurrentBattleSession();
  if (!session) return;
  const trelk::model::BattleRecordingTO* recording = session->GetBattleRecording();
  if (!recording) return;
  // The recording is reached through the session about to end, so the new replay needs its own
  // copy.
  trelk::model::BattleRecordingTO copy = *recording;
  GameContainer* container = gameContainer;
  RootUI* root = rootUI;
  // Read now for the same reason as the locals above: buildConfig is a member of the HUD.
  const bool reverting = buildConfig && buildConfig->replayWithReverting;
  // Ending the session destroys this HUD: nothing of it is used after.
  container->EndCurrentBattleSession(false);
  // Old dialogs close before the new replay starts, so that those it opens are not closed with
  // them.
  if (root) root->CloseAll();
  container->StartBattleReplay(std::move(copy), reverting, false, tick, nullptr);
}
