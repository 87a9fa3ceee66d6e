/*
 * Each kill report waits in a queue on the display until a coroutine draws it on a banner. The
 * coroutine alternates between the banners and draws only when the last one used is no longer
 * showing. A banner counts as showing while its own delay task runs, so that task handle is the
 * state shared between banner and queue. InitDependencies has to run first, since it builds the
 * banners and gives them the battle they read names and sides from.
 */
#include "hud/status/kill_feed.h"

#include <utility>

#include "battleclient/session/battle_context.h"
#include "hud/controls/hud_services.h"
#include "platform/animation/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "presentation/views/animators.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "simulation/battle_model.h"
#include "simulation/init_helpers.h"
#include "simulation/repository_factory.h"
#include "ui/media/time_format.h"

namespace {

// The name the player goes by in the battle's set-up; empty for none.
std::string ShownName(const trelk::simulation::BattleModel& model, int32_t mappedId, const LocalisationRepository* texts) {
  if (model.battle.initSettings.get() == nullptr) return {};
  const trelk::model::BattlePlayerInitTO* player = model.battle.initSettings->GetPlayer(mappedId);
  return player != nullptr ? ShownPlayerName(*player, texts) : std::string();
}

// Without a repository the key itself is shown, so a label still gets some text.
std::string Translated(const LocalisationRepository* texts, std::string_view key) {
  return texts != nullptr ? texts->GetTranslation(std::string(key)) : std::string(key);
}

// A name from another player reaches the label as text, never as markup.
std::string NameLine(const LocalisationRepository* texts, std::string_view key, const std::string& name) {
  // The name is cut before it is escaped. Cutting afterwards could split an escape sequence and
  // would count the added characters towards the limit.
  return TimeFormatHelper::Format(Translated(texts, key),
                            {platform::ui::EscapeRichText(KillReporter::CutName(name))});
}

}  // namespace

// ---- KillReporter ----------------------------------------------------------

void KillReporter::Awake() { thisTransform = Object().GetComponent<platform::ui::RectTransform>(); }

// Keeps plain pointers to the battle and the texts, so both have to outlive the banner or be
// replaced by another call.
void KillReporter::InitDependencies(BattleContext& battleContext, const HudServices& services) {
  battleContext_ = &battleContext;
  localisationRepository_ =
      services.global != nullptr ? services.global->localisationRepository.get() : nullptr;
  trelk::simulation::BattleInitSettingsHelper* helper =
      battleContext.battleRepositoryFactory ? battleContext.battleRepositoryFactory->battleInitSettingsHelper.get()
                                            : nullptr;
  for (auto* ref : {&defeatedTeamColorSetter, &attackingTeamColorSetter}) {
    if (TeamColorSetter* setter = ref->Get()) setter->InitDependencies(battleContext.battleModel, helper);
  }
}

// Decodes first so that the cut falls between characters and never inside a multi-byte sequence.
// With the default limit of 10, "Überraschung" (12 letters, 13 bytes) becomes "Überraschu". A
// negative limit counts as 0 and gives an empty string.
std::string KillReporter::CutName(std::string_view name, int32_t maxCharacters) {
  std::u32string letters = platform::ui::DecodeUtf8(name);
  if (maxCharacters < 0) maxCharacters = 0;
  if (letters.size() > static_cast<size_t>(maxCharacters)) letters.resize(static_cast<size_t>(maxCharacters));
  return platform::ui::EncodeUtf8(letters);
}

// The early returns leave the banner untouched and start no timer, so the queue can go straight on
// to its next report.
void KillReporter::ShowTrelkKilled(int32_t attackingPlayerMappedId, int32_t killedPlayerMappedId) {
  const trelk::simulation::BattleModel* model = battleContext_ != nullptr ? battleContext_->battleModel : nullptr;
  if (model == nullptr) return;
  const std::string victim = ShownName(*model, killedPlayerMappedId, localisationRepository_);
  if (victim.empty()) return;
  const std::string attacker = ShownName(*model, attackingPlayerMappedId, localisationRepository_);

  if (platform::ui::Label* text = defeatedPlayerText.Get()) {
    text->SetText(NameLine(localisationRepository_, UILabelConstants::IsDefeated_KillReporter, victim));
  }
  if (platform::ui::Label* text = attackerText.Get()) {
    if (!attacker.empty()) {
      text->SetText(NameLine(localisationRepository_, UILabelConstants::KilledBy_KillReporter, attacker));
    }
    // Switching the line off also keeps an attacker's name from an earlier report from showing
    // again on this reused banner.
    text->Object().SetActive(!attacker.empty());
  }

  // initSettings can be dereferenced here because a non-empty victim name is only possible when it
  // is set. Without progress the victim counts as the other side, and the report goes to the right
  // edge.
  const bool localSide = model->battle.progress.get() != nullptr &&
                         trelk::simulation::BattleInitSettingsHelper::IsLocalPlayerOrAlly(
                             *model->battle.initSettings, *model->battle.progress, model->localMappedPlayerId,
                             killedPlayerMappedId);
  SetScreenPosition(localSide);
  if (TeamColorSetter* setter = defeatedTeamColorSetter.Get()) setter->SetColors(localSide);
  // The attacker's colours follow from the victim's side, as its opposite.
  if (TeamColorSetter* setter = attackingTeamColorSetter.Get()) setter->SetColors(!localSide);

  SetVisibleParameter(true);
  // A report drawn over one still showing gets its full time.
  waitingToDisappearRoutine.Stop();
  // This handle is what isVisible() reads, so the banner counts as occupied from here until the
  // delay ends or Hide or Disappear stops it.
  waitingToDisappearRoutine = StartTask(DisappearAfterDelay(timeToShow));
}

// Pivot and both anchors get the same x, 0 for left and 1 for right, so the banner lies against
// that edge whatever its width. The y values are kept from the layout.
void KillReporter::SetScreenPosition(bool isLeft) {
  if (platform::engine::GameObject* bg = allyAttackBg.Get()) bg->SetActive(isLeft);
  if (platform::engine::GameObject* bg = enemyAttackBg.Get()) bg->SetActive(!isLeft);
  if (thisTransform == nullptr) return;
  const float x = isLeft ? 0.0f : 1.0f;
  const platform::ui::Vector2 pivot = thisTransform->Pivot();
  const platform::ui::Vector2 min = thisTransform->AnchorMin();
  const platform::ui::Vector2 max = thisTransform->AnchorMax();
  thisTransform->SetPivot({x, pivot.y});
  thisTransform->SetAnchors({x, min.y}, {x, max.y});
}

void KillReporter::Hide() {
  if (platform::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
  SetVisibleParameter(false);
  waitingToDisappearRoutine.Stop();
  waitingToDisappearRoutine = {};
}

// Unlike Hide, this leaves the alpha alone and only clears the animator's parameter. The banner is
// free for the queue at once, even if its exit is still being drawn.
void KillReporter::Disappear() {
  SetVisibleParameter(false);
  waitingToDisappearRoutine.Stop();
  waitingToDisappearRoutine = {};
}

platform::engine::Task<> KillReporter::DisappearAfterDelay(float seconds) {
  co_await platform::engine::WaitSeconds(seconds);
  // Cleared before the task ends, so the queue sees the banner free at once.
  waitingToDisappearRoutine = {};
  SetVisibleParameter(false);
}

void KillReporter::SetVisibleParameter(bool visible) {
  if (platform::animation::Animator* a = animator.Get()) a->SetBool(kVisibleParameter, visible);
}

// ---- KillReportDisplay -----------------------------------------------------

void KillReportDisplay::InitDependencies(BattleContext& battleContext, const HudServices& services) {
  // Banners from an earlier call are destroyed first, so calling this again does not pile them up.
  // Without a template the slots stay empty, and queued reports are then dropped undrawn.
  for (auto& ref : reporters) {
    if (KillReporter* old = ref.Get()) old->Object().Destroy();
    ref = {};
  }
  if (!barTemplate) return;
  for (auto& ref : reporters) {
    KillReporter& reporter = barTemplate(Object());
    reporter.InitDependencies(battleContext, services);
    reporter.Hide();
    ref = &reporter;
  }
}

void KillReportDisplay::ShowTrelkKilled(int32_t attackingPlayerMappedId, int32_t victimPlayerMappedId) {
  AddKillState(std::make_unique<TrelkKillState>(attackingPlayerMappedId, victimPlayerMappedId));
}

// A new report removes the waiting ones of lower priority and joins the end. With priorities 1, 2,
// 1 waiting, a new 2 leaves 2, 2. Equal priorities stay in order of arrival.
void KillReportDisplay::AddKillState(std::unique_ptr<KillState> newState) {
  if (!newState) return;
  // Runs from the back so that erasing an entry does not shift those still to be checked.
  for (size_t i = killStates.size(); i-- > 0;) {
    if (killStates[i]->priority() >= newState->priority()) continue;
    if (i == 0 && LastUsedIsShowing()) lastUsedReporter()->Disappear();
    killStates.erase(killStates.begin() + static_cast<std::ptrdiff_t>(i));
  }
  killStates.push_back(std::move(newState));
  // One routine serves the whole queue, so a second is not started while it runs. A report added
  // while the display is inactive stays queued until a later add finds it active.
  if (!queueRoutine.IsRunning() && IsActiveAndEnabled()) queueRoutine = StartTask(ShowKillsRoutine());
}

KillReporter* KillReportDisplay::Reporter(int32_t index) const {
  if (index < 0 || index >= kReporterCount) return nullptr;
  return reporters[static_cast<size_t>(index)].Get();
}

KillReporter* KillReportDisplay::lastUsedReporter() const { return Reporter(currentBarIndex); }

// A missing banner counts as not showing; otherwise the queue would wait on it forever.
bool KillReportDisplay::LastUsedIsShowing() const {
  const KillReporter* last = lastUsedReporter();
  return last != nullptr && last->isVisible();
}

// Advances before use, so from the initial index 0 the first report goes to banner 1, the next to
// banner 0, and so on.
KillReporter* KillReportDisplay::GetNextKillReporter() {
  currentBarIndex = (currentBarIndex + 1) % kReporterCount;
  return lastUsedReporter();
}

void KillReportDisplay::ShowNextInQueue() {
  if (killStates.empty()) return;
  // Taken out of the queue before drawing, so the report stays alive through Draw whatever happens
  // to the queue. It is used up even if no banner is there.
  std::unique_ptr<KillState> head = std::move(killStates.front());
  killStates.erase(killStates.begin());
  if (KillReporter* reporter = GetNextKillReporter()) head->Draw(*reporter);
}

// Waits before each report, not after it, so the routine ends once the last one is drawn. A report
// added later starts a new routine, which first waits for that banner. With timeToShow at 1, three
// kills at once take about three seconds.
platform::engine::Task<> KillReportDisplay::ShowKillsRoutine() {
  while (!killStates.empty()) {
    while (LastUsedIsShowing()) co_await platform::engine::NextFrame();
    ShowNextInQueue();
  }
  queueRoutine = {};
}
