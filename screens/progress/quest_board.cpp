/*
 * Shows the player's quests as rows in a popup with a resettable list and a one-time list, pays
 * out a claimed quest, and lights a badge on the button that opens the popup. The popup builds its
 * rows from the player's quest entries, then polls them in Update against the copy taken last
 * time, so a change made anywhere reaches the rows. A claim writes straight into the same player
 * data: the row marks the entry completed, tops up the currencies and queues an audit change, and
 * the popup's next poll removes a one-time row and adds the quests it unlocked. A row needs
 * InitDependencies before Init. The button's badge check stops while the popup is open and starts
 * again when it closes.
 */
#include "screens/progress/quest_board.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "gameconfig/game_config.h"
#include "gameconfig/map_levels.h"
#include "gameconfig/quest_templates.h"
#include "net/backend/backend_rpc_service.h"
#include "player/audits.h"
#include "player/meta_kinds.h"
#include "player/player_state.h"
#include "screens/home/main_dialog.h"
#include "shell/global_context.h"
#include "shell/services/label_keys.h"
#include "shell/services/localisation.h"
#include "ui/animation/smoothed_slider.h"
#include "ui/animation/transform_animation.h"
#include "ui/dialogs/root_ui.h"
#include "ui/dialogs/template_pool.h"
#include "ui/dialogs/ui_helper.h"
#include "ui/widgets/bars/number_animation.h"
#include "ui/widgets/color_changers.h"
#include "ui/widgets/scroll_helpers.h"

namespace {

namespace engine = platform::engine;
namespace ui = platform::ui;
using trelk::game::model::Currency;
using trelk::game::model::PlayerQuestsProgressTO;
using trelk::game::model::QuestsProgressTO;
using trelk::gameconfig::quests::CompleteLevelQuestsTemplate;
using trelk::gameconfig::quests::QuestTemplate;

const std::string kTitle(UILabelConstants::Title_Quests);
const std::string kCompleted(UILabelConstants::QuestComplete_Quests);
const std::string kTimerLabel(UILabelConstants::TimerLabel_Quests);
const std::string kClaim(UILabelConstants::ClaimQuest_Quests);
const std::string kDailyHeader(UILabelConstants::ResetQuestsTab_Quests);
const std::string kAchievementHeader(UILabelConstants::OneTimeQuestsTab_Quests);
constexpr const char* kIconSheet = "HomeScreen";
constexpr ui::Color kInkOnHighlight{0.16f, 0.20f, 0.32f, 1};
constexpr ui::Color kSubtleOnHighlight{0.36f, 0.40f, 0.50f, 1};

// Null both when the config is not loaded and when the id is unknown, so callers need one check
// for the two cases.
const QuestTemplate* FindQuest(GlobalContext* context, const std::string& questId) {
  const trelk::gameconfig::GameConfig* config = context != nullptr ? context->GetGameConfig() : nullptr;
  if (config == nullptr) return nullptr;
  const auto* found = config->quests.Find(questId);
  return found != nullptr ? found->get() : nullptr;
}

std::vector<Currency> ListOf(const PlayerCoreService::CurrencyMap& currencies) {
  std::vector<Currency> list;
  list.reserve(currencies.size());
  for (const auto& [id, currency] : currencies) list.push_back(currency);
  return list;
}

// A missing id or an entry the player does not hold yet counts as 0, so a first reward of 50 reads
// as a change from 0 to 50.
int32_t AmountIn(const PlayerCoreService::CurrencyMap& currencies, const std::optional<std::string>& id) {
  const Currency* c = id ? currencies.Find(*id) : nullptr;
  return c != nullptr ? c->amount : 0;
}

}  // namespace

// ---------------------------------------------------------------- row

void QuestElement::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  localisationRepository = context.localisationRepository.get();
  gameRpcService = context.GetGameRpcService();
  playerBasicService = &context.GetPlayerCoreService();
  uiHelper = context.uiHelper.get();
  for (CurrencyDisplay* slot : questRewards) {
    if (slot != nullptr) slot->InitDependencies(context);
  }
  // The row may be made under a hidden list: the label is found whether shown or not.
  ui::Label* claimLabel = claimButton != nullptr ? claimButton->Object().GetComponentInChildren<ui::Label>(true) : nullptr;
  if (claimLabel != nullptr && localisationRepository != nullptr) {
    claimLabel->SetText(localisationRepository->GetTranslation(kClaim));
  }
}

const QuestTemplate* QuestElement::Template() const { return FindQuest(globalContext, GetQuestId()); }

// The entry inside the player's own data, as opposed to questProgress, which is this row's copy.
// Writing through it is what the popup's poll notices.
QuestsProgressTO* QuestElement::LiveProgress() const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  PlayerQuestsProgressTO* quests = localPlayer->player->questsProgress.get();
  return quests != nullptr ? quests->questsProgress.Find(GetQuestId()) : nullptr;
}

// May be called again whenever the entry changes. Once the row has shown a completed quest,
// further calls do nothing, so the completed look and its highlight stay until the row is
// destroyed.
void QuestElement::Init(const QuestsProgressTO& progress) {
  if (shown_ && questProgress.completed) return;
  shown_ = true;
  questProgress = progress;
  if (completedLabel != nullptr && localisationRepository != nullptr) {
    completedLabel->SetText(localisationRepository->GetTranslation(kCompleted));
  }
  const QuestTemplate* quest = Template();
  // Without a template the icon, name and type keep what they had, while the progress numbers and
  // the claim state below are still drawn from the entry.
  if (quest != nullptr) {
    if (questIcon != nullptr) {
      const bool hasIcon = quest->iconName && !quest->iconName->empty();
      questIcon->SetEnabled(hasIcon);
      if (hasIcon) questIcon->SetSprite(ui::MakeSprite(*quest->iconName, {96, 96}, kIconSheet));
    }
    // The countdown is to the quest reset, which one-time quests do not take part in.
    if (remainingTimeObject != nullptr) remainingTimeObject->SetActive(!quest->isOneTimeQuest);
    ShowName(*quest);
    if (questTypeText != nullptr && localisationRepository != nullptr) {
      questTypeText->SetText(localisationRepository->GetTypedEnum("QuestType", quest->questType));
    }
  }
  InitClaimButton();
  if (progressText != nullptr) {
    progressText->SetText(std::to_string(questProgress.amount) + "/" + std::to_string(questProgress.amountRequired));
  }
  if (progressSlider != nullptr) {
    // The upper end is at least 1, so a quest with amountRequired 0 gets the range 0 to 1 rather
    // than an empty one.
    progressSlider->SetRange(0, static_cast<float>(std::max(questProgress.amountRequired, 1)));
    const auto amount = static_cast<float>(questProgress.amount);
    if (auto* smoothed = progressSlider->Object().GetComponent<SmoothedSlider>()) {
      smoothed->Set(amount, false);
    } else {
      progressSlider->SetValueWithoutNotify(amount);
    }
  }
  InitRewardAreas();
}

// The translated name is a format whose arguments depend on the quest type. A complete-level quest
// passes the difficulty as {0} and the level name as {1}; other types pass the required amount, so
// a text like "Win {0} battles" with 5 reads "Win 5 battles".
void QuestElement::ShowName(const QuestTemplate& quest) {
  if (questNameText == nullptr || localisationRepository == nullptr) return;
  const std::string format = localisationRepository->GetQuestName(quest.GetTextId());
  if (quest.questType == trelk::gameconfig::quests::QuestType::CompleteLevel) {
    const auto* complete = dynamic_cast<const CompleteLevelQuestsTemplate*>(&quest);
    const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
    const trelk::gameconfig::MapLevelTemplate* level =
        complete != nullptr && complete->mapLevelId && config != nullptr ? config->GetMapLevelById(*complete->mapLevelId)
                                                                         : nullptr;
    const std::optional<std::string> difficulty = level != nullptr ? level->GetLevelDifficulty() : std::nullopt;
    // Both arguments are needed together: if the level is unknown or has no difficulty, the text
    // is formatted with no arguments at all.
    if (level != nullptr && difficulty) {
      questNameText->SetText(TimeFormatHelper::Format(
          format, {localisationRepository->GetTranslation(*difficulty),
                   localisationRepository->GetMapLevelName(level->levelId.value_or(std::string()))}));
    } else {
      questNameText->SetText(TimeFormatHelper::Format(format, {}));
    }
    return;
  }
  questNameText->SetText(TimeFormatHelper::Format(format, {std::to_string(quest.amountRequired)}));
}

// Puts the row in one of three states: completed, ready to claim, or in progress. Completed wins
// over ready, so reaching the amount no longer enables the button once the reward is taken. Runs
// from Init and again right after a claim.
void QuestElement::InitClaimButton() {
  const bool completed = questProgress.completed;
  const bool ready = questProgress.IsReadyToComplete() && !completed;
  if (progressText != nullptr) progressText->SetEnabled(!completed);
  if (claimButton != nullptr) {
    // Init repeats as progress changes, so the old listener goes first; otherwise listeners would
    // pile up on the button.
    claimButton->onClick.RemoveAllListeners();
    claimButton->onClick.AddListener([this] { OnClaimQuestRewards(); });
    claimButton->SetInteractable(ready);
  }
  if (readyObject != nullptr) readyObject->SetActive(ready);
  if (completedObject != nullptr) completedObject->SetActive(completed);
  if (inProgressObject != nullptr) inProgressObject->SetActive(!ready && !completed);
  // These colours are not undone anywhere in the row, which works because a completed row ignores
  // later Init calls.
  if (completed) {
    if (uiHelper != nullptr && background != nullptr) uiHelper->HighlightListItem(background);
    // The highlight is light: dark texts stay readable on it.
    for (ui::Label* label : {questNameText, completedLabel}) {
      if (label != nullptr) label->SetColor(kInkOnHighlight);
    }
    for (ui::Label* label : {questTypeText, remainingTimeText}) {
      if (label != nullptr) label->SetColor(kSubtleOnHighlight);
    }
    for (CurrencyDisplay* slot : questRewards) {
      if (ui::Label* amount = slot != nullptr ? slot->amountText.Get() : nullptr) amount->SetColor(kInkOnHighlight);
    }
  } else if (const QuestTemplate* quest = Template(); quest != nullptr && bgSpriteOverrider != nullptr) {
    bgSpriteOverrider->SetUseOverrideSprite(!quest->isOneTimeQuest);
  }
}

// Pairs rewards with the template's slots by index. With 2 rewards and 3 slots the third slot is
// hidden; with 3 rewards and 2 slots the third reward is not drawn, though a claim still pays it.
void QuestElement::InitRewardAreas() {
  const QuestTemplate* quest = Template();
  if (quest == nullptr) return;
  questRewardCurrencies.clear();
  const size_t shown = std::min(quest->rewards.size(), questRewards.size());
  for (size_t i = 0; i < questRewards.size(); ++i) {
    CurrencyDisplay* slot = questRewards[i];
    if (slot == nullptr) continue;
    if (i < shown) {
      slot->Object().SetActive(true);
      SetUpReward(*slot, quest->rewards[i]);
    } else {
      slot->Object().SetActive(false);
    }
  }
}

void QuestElement::SetUpReward(CurrencyDisplay& slot, const Currency& reward) {
  if (globalContext != nullptr) slot.InitDependencies(*globalContext);
  slot.ShowCurrency(reward);
  slot.Object().SetActive(true);
  // Lets AnimateRewards find the slot a currency should fly from. If two rewards share a currency,
  // the later slot replaces the earlier one here.
  questRewardCurrencies[reward.currencyTemplateId.value_or(std::string())] = &slot;
}

// Ids of the rewards whose slots are switched on, in template order. ActiveSelf looks at the
// slot's own flag, so a hidden parent does not empty the result.
std::vector<std::string> QuestElement::shownRewards() const {
  std::vector<std::string> ids;
  const QuestTemplate* quest = Template();
  if (quest == nullptr) return ids;
  for (size_t i = 0; i < questRewards.size() && i < quest->rewards.size(); ++i) {
    if (questRewards[i] != nullptr && questRewards[i]->Object().ActiveSelf()) {
      ids.push_back(quest->rewards[i].currencyTemplateId.value_or(std::string()));
    }
  }
  return ids;
}

// Credits the reward locally at once and reports it afterwards through the audit queue, without
// waiting for an answer. The animation is for show: the currencies are already in the player's
// data when it starts.
void QuestElement::OnClaimQuestRewards() {
  if (questProgress.completed || !questProgress.IsReadyToComplete()) return;
  // Set before anything is paid, so a second call is turned away by the check above. The live
  // entry is marked too, which makes the popup see a difference on its next poll.
  questProgress.completed = true;
  if (QuestsProgressTO* live = LiveProgress()) live->completed = true;
  InitClaimButton();

  const QuestTemplate* quest = Template();
  const std::vector<Currency> rewards = quest != nullptr ? quest->rewards : std::vector<Currency>{};
  trelk::game::model::PlayerTO* player = localPlayer != nullptr ? localPlayer->player.get() : nullptr;
  if (player == nullptr || playerBasicService == nullptr) return;
  trelk::game::model::PlayerCoreTO& core = player->coreInfo.GetOrCreate();
  // Copies by value on both sides of the top-up, because TopupCurrency works on core itself. The
  // pair gives the animation its from and to amounts and the audit change its two currency lists.
  const PlayerCoreService::CurrencyMap before = core.currencies;
  for (const Currency& reward : rewards) playerBasicService->TopupCurrency(core, reward);
  const PlayerCoreService::CurrencyMap after = core.currencies;

  const trelk::gameconfig::GameConfig* config = globalContext->GetGameConfig();
  std::vector<CurrencyChange> changes;
  for (const Currency& reward : rewards) {
    const auto* currency = config != nullptr && reward.currencyTemplateId
                               ? config->currencies.Find(*reward.currencyTemplateId)
                               : nullptr;
    // A reward whose currency is not in the config is left out of the animation; the top-up above
    // has already been asked for.
    if (currency == nullptr) continue;
    changes.emplace_back(currency->currencyType, AmountIn(before, reward.currencyTemplateId),
                         AmountIn(after, reward.currencyTemplateId));
  }
  if (quest != nullptr) globalContext->analyticsHelper.LogQuestCompletion(quest->id.value_or(std::string()), rewards);
  TaskHost().StartTask(AnimateRewards(this, std::move(changes)));
  if (gameRpcService != nullptr) {
    gameRpcService->QueueAuditChange(
        std::make_shared<CompleteQuestAuditChange>(GetQuestId(), ListOf(before), ListOf(after)));
  }
}

// The popup sets itself as host, so the claim animation and the delayed removal run on the popup
// instead of on the row being removed. The row is the fallback when no host is set or the host is
// destroyed.
engine::Component& QuestElement::TaskHost() {
  engine::Component* host = taskHost_.Get();
  return host != nullptr && !host->IsDestroyed() ? *host : *this;
}

// Takes a weak reference to the row because the task outlives the call and the row may be
// destroyed between pieces. If the main dialog is not found there is nothing to fly to, and the
// task ends.
engine::Task<> QuestElement::AnimateRewards(engine::WeakRef<QuestElement> row, std::vector<CurrencyChange> changes) {
  QuestElement* self = row.Get();
  GlobalContext* context = self != nullptr ? self->globalContext : nullptr;
  RootUI* root = context != nullptr ? context->GetRootUI() : nullptr;
  auto* home = root != nullptr ? dynamic_cast<MainDialog*>(root->FindDialog(AbstractMainDialog::kDialogId)) : nullptr;
  if (home == nullptr) co_return;
  engine::WeakRef<MainDialog> homeRef(home);
  for (const CurrencyChange& change : changes) {
    // Looked up anew on each round, since the dialog or the row may have gone during the wait.
    MainDialog* dialog = homeRef.Get();
    self = row.Get();
    if (dialog == nullptr || self == nullptr) co_return;
    // The slot map is keyed by the reward's template id, so the icon is found when the id derived
    // from the currency type is the same. Otherwise the pieces start from the row itself.
    const std::string id = trelk::gameconfig::CurrencyHelper::CurrencyTemplateId(change.currencyType, std::nullopt);
    ui::RectTransform* source = nullptr;
    if (auto it = self->questRewardCurrencies.find(id);
        it != self->questRewardCurrencies.end() && it->second != nullptr) {
      source = it->second->iconTransform();
    }
    if (source == nullptr) source = self->Object().GetComponent<ui::RectTransform>();
    dialog->AnimateCurrencyPieces(source, change, {});
    // Spaces the currencies out: with three changes they start at 0, 1 and 2 times
    // kRewardInterval.
    co_await engine::WaitSeconds(kRewardInterval);
  }
}

void QuestElement::Appear() {
  if (appearAnimator == nullptr) return;
  if (const KeyAnimationClip* clip = appearAnimator->GetClipByIndex(appearAnimationIndex)) appearAnimator->Play(clip->name);
}

// Plays the row out and destroys it later. The delay leaves time for the reward animation, one
// kRewardInterval per visible slot plus kRemoveTail, and is stretched if the disappear clip takes
// longer.
void QuestElement::UpdateAndRemove(const QuestsProgressTO& progress) {
  Init(progress);
  int32_t slotsInUse = 0;
  for (CurrencyDisplay* slot : questRewards) {
    if (slot != nullptr && slot->Object().ActiveSelf()) ++slotsInUse;
  }
  double delay = kRewardInterval * slotsInUse + kRemoveTail;
  if (appearAnimator != nullptr) {
    if (const KeyAnimationClip* asset = appearAnimator->GetClipByIndex(disappearAnimationIndex)) {
      appearAnimator->Play(asset->name);
      KeyAnimationClip settings(*asset);
      const float speed = settings.Speed() * appearAnimator->Speed();
      // Playing time is length over the combined speed: a 1 second clip at speed 2 takes 0.5
      // seconds. A speed of 0 or less would give no usable time, so the reward delay stands alone.
      if (speed > 0) delay = std::max(delay, static_cast<double>(settings.Length() / speed));
    }
  }
  removalDelay_ = delay;
  TaskHost().StartTask(RemoveAfter(this, delay));
}

engine::Task<> QuestElement::RemoveAfter(engine::WeakRef<QuestElement> row, double seconds) {
  co_await engine::WaitSeconds(seconds);
  // The row may already be gone by now, for instance when a quest reset rebuilt the lists during
  // the wait.
  if (QuestElement* self = row.Get()) self->Object().Destroy();
}

void QuestElement::SetRemainingTimeText(const std::string& text) {
  if (remainingTimeText != nullptr) remainingTimeText->SetText(text);
}

// ---------------------------------------------------------------- popup

void QuestBoardPopup::InitDependencies(GlobalContext& context) {
  globalContext = &context;
  localPlayer = context.GetLocalPlayerOrNull();
  serverTime = &context.serverTime;
  localisationRepository = context.localisationRepository.get();
  templatePool = context.templatePool.get();
  // The baseline for UpdateFromPlayer. If the player has no quest data yet it stays unset, and the
  // first data to arrive counts as a change.
  if (const PlayerQuestsProgressTO* quests = PlayerQuests()) playerQuestsProgressTOClone = *quests;
  resetTimeClone = PlayerResetTime();
}

const PlayerQuestsProgressTO* QuestBoardPopup::PlayerQuests() const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return nullptr;
  return localPlayer->player->questsProgress.get();
}

// In milliseconds, on the same clock as serverTime. 0 when there is no player data, which
// ResetTimer treats as time already up.
int64_t QuestBoardPopup::PlayerResetTime() const {
  if (localPlayer == nullptr || localPlayer->player.get() == nullptr) return 0;
  const auto* core = localPlayer->player->coreInfo.get();
  return core != nullptr ? core->nextQuestsResetTime : 0;
}

const QuestTemplate* QuestBoardPopup::Template(const std::string& questId) const {
  return FindQuest(globalContext, questId);
}

// Rebuilds the whole popup and may be called more than once. The old countdown stops first, since
// the rows it was writing to are about to be replaced.
void QuestBoardPopup::Init() {
  if (titleText != nullptr && localisationRepository != nullptr) {
    titleText->SetText(localisationRepository->GetTranslation(kTitle));
  }
  if (dailyQuestHeader != nullptr && localisationRepository != nullptr) {
    dailyQuestHeader->SetText(localisationRepository->GetTranslation(kDailyHeader));
  }
  if (achievementHeader != nullptr && localisationRepository != nullptr) {
    achievementHeader->SetText(localisationRepository->GetTranslation(kAchievementHeader));
  }
  if (resetTimerRoutine.IsRunning()) StopTask(resetTimerRoutine);
  InitScrollItems();
  // A later Init (after the start) counts down anew rather than leaving the rows without one.
  if (started_) StartCountdown();
}

// Init usually fills the rows before this runs; started_ tells later Init calls that they must
// restart the countdown themselves.
void QuestBoardPopup::Start() {
  started_ = true;
  StartCountdown();
}

void QuestBoardPopup::StartCountdown() {
  if (resetTimerRoutine.IsRunning()) StopTask(resetTimerRoutine);
  resetTimerRoutine = StartTask(ResetTimer());
}

// Drops the id lookup before the rows, so nothing finds a row that is on its way out. The
// achievements come second because that pass recounts numActiveAchievements, which decides whether
// their list is shown.
void QuestBoardPopup::InitScrollItems() {
  questElements.clear();
  for (ui::RectTransform* parent : {dailyQuestItemParent, achievementItemParent}) {
    if (parent == nullptr) continue;
    engine::GameObject& list = parent->Object();
    // Walking forward by index counts on a destroyed child staying in the list for the moment;
    // ShownIds skips such children for the same reason.
    for (size_t i = 0; i < list.ChildCount(); ++i) list.Child(i)->Destroy();
  }
  DisplayDailyQuests();
  DisplayAchievements();
}

void QuestBoardPopup::Register(const std::string& questId, QuestElement* row) {
  if (row != nullptr) questElements[questId] = row;
}

// Lists the quests that reset. Required ones are held back and added after the others, so they
// stand at the end. Completed quests are listed too, unlike in the achievements.
void QuestBoardPopup::DisplayDailyQuests() {
  const PlayerQuestsProgressTO* quests = PlayerQuests();
  const trelk::gameconfig::GameConfig* config = globalContext != nullptr ? globalContext->GetGameConfig() : nullptr;
  if (quests != nullptr) {
    std::vector<const QuestsProgressTO*> required;
    for (const auto& [id, progress] : quests->questsProgress) {
      const QuestTemplate* quest = Template(id);
      if (quest == nullptr || quest->isOneTimeQuest) continue;
      if (config != nullptr && config->root.get() != nullptr && config->root->questsConfig.get() != nullptr &&
          config->root->questsConfig->IsRequiredQuest(id)) {
        required.push_back(&progress);
        continue;
      }
      Register(id, AddQuestItem(progress, dailyQuestItemParent));
    }
    for (const QuestsProgressTO* progress : required) {
      Register(progress->questId.value_or(std::string()), AddQuestItem(*progress, dailyQuestItemParent));
    }
  }
  DisplayQuestTab();
}

// The order is the highlighted quest, then those ready to claim, then the rest. Ready ones are put
// in front one by one and so come out reversed: with A in progress, B and C ready and D
// highlighted, the list is D, C, B, A.
void QuestBoardPopup::DisplayAchievements() {
  numActiveAchievements = 0;
  const PlayerQuestsProgressTO* quests = PlayerQuests();
  if (quests != nullptr) {
    std::vector<std::string> completedIds;
    std::vector<const QuestsProgressTO*> candidates;
    const QuestsProgressTO* highlighted = nullptr;
    for (const auto& [id, progress] : quests->questsProgress) {
      // Collected over the whole map before any quest is filtered, so a prerequisite counts even
      // if its entry comes after the quest that needs it.
      if (progress.completed) completedIds.push_back(id);
      if (!highlightedQuestId.empty() && id == highlightedQuestId) {
        highlighted = &progress;
      } else if (progress.IsReadyToComplete()) {
        candidates.insert(candidates.begin(), &progress);
      } else {
        candidates.push_back(&progress);
      }
    }
    if (highlighted != nullptr) candidates.insert(candidates.begin(), highlighted);
    for (const QuestsProgressTO* progress : candidates) {
      const std::string id = progress->questId.value_or(std::string());
      const QuestTemplate* quest = Template(id);
      if (quest == nullptr || !quest->isOneTimeQuest || progress->completed) continue;
      if (!ContainsAll(completedIds, quest->requiredCompletedQuestsToDisplay)) continue;
      ++numActiveAchievements;
      Register(id, AddQuestItem(*progress, achievementItemParent));
    }
  }
  DisplayQuestTab();
}

// Null when a part is missing or the template does not load or has no QuestElement; Register
// ignores a null row. The dependencies and the task host are set before Init, which reads the
// template and the translations through them.
QuestElement* QuestBoardPopup::AddQuestItem(const QuestsProgressTO& progress, ui::RectTransform* parent) {
  if (templatePool == nullptr || parent == nullptr || globalContext == nullptr) return nullptr;
  TemplateRef made = templatePool->LoadTemplate(QuestElement::kTemplatePath);
  if (!made) return nullptr;
  QuestElement* row = made->Instantiate(&parent->Object()).GetComponent<QuestElement>();
  if (row == nullptr) return nullptr;
  row->InitDependencies(*globalContext);
  row->SetTaskHost(this);
  row->Init(progress);
  return row;
}

// Runs after each list build and each detected change, so a highlighted quest is snapped back into
// view then as well.
void QuestBoardPopup::DisplayQuestTab() {
  if (achievementItemParent != nullptr) achievementItemParent->Object().SetActive(numActiveAchievements > 0);
  HighlightQuest(highlightedQuestId, true);
}

void QuestBoardPopup::HighlightQuest(const std::string& questId, bool immediate) {
  // Kept even if no row exists yet, so a later build can put the quest first and scroll to it.
  // DisplayQuestTab passes this very member in, which makes the assignment a harmless
  // self-assignment.
  highlightedQuestId = questId;
  if (questId.empty()) return;
  QuestElement* row = GetQuestElementById(questId);
  if (row == nullptr) return;
  // The scroller of the list that holds the row.
  const QuestTemplate* quest = Template(questId);
  AutoScroller* scroller =
      quest != nullptr && quest->isOneTimeQuest ? achievementAutoScroller : dailyQuestAutoScroller;
  auto* rect = row->Object().GetComponent<ui::RectTransform>();
  if (scroller != nullptr && rect != nullptr) scroller->SnapToElement(*rect, immediate);
}

QuestElement* QuestBoardPopup::GetQuestElementById(const std::string& questId) const {
  auto it = questElements.find(questId);
  if (it == questElements.end()) return nullptr;
  QuestElement* row = it->second.Get();
  return row != nullptr && !row->IsDestroyed() ? row : nullptr;
}

// True for an empty requirement list, so a quest without prerequisites is displayed from the
// start.
bool QuestBoardPopup::ContainsAll(const std::vector<std::string>& have, const std::vector<std::string>& required) {
  return std::all_of(required.begin(), required.end(),
                     [&have](const std::string& id) { return std::find(have.begin(), have.end(), id) != have.end(); });
}

void QuestBoardPopup::Update() { UpdateFromPlayer(); }

// Works in two steps: a new reset time rebuilds both lists, then a difference in the quest data is
// applied row by row. After a rebuild the second step finds the rows already matching and leaves
// them alone.
void QuestBoardPopup::UpdateFromPlayer() {
  const int64_t resetTime = PlayerResetTime();
  if (resetTime != resetTimeClone) {
    const bool counting = resetTimerRoutine.IsRunning();
    InitScrollItems();
    // After the rebuild, so that the new rows get the first text at once.
    if (counting) StartCountdown();
    resetTimeClone = resetTime;
  }
  const PlayerQuestsProgressTO* quests = PlayerQuests();
  // The comparison covers the whole quest data, so an unchanged player costs one comparison per
  // poll and no row work.
  if (quests == nullptr || (playerQuestsProgressTOClone && *playerQuestsProgressTOClone == *quests)) return;

  // Gathered first so that one pass handles a chain: when A is claimed and B requires A, A's row
  // is removed and B's is added together, whichever entry comes first.
  std::vector<std::string> completedIds;
  for (const auto& [id, progress] : quests->questsProgress) {
    if (progress.completed) completedIds.push_back(id);
  }
  for (const auto& [id, progress] : quests->questsProgress) {
    const QuestTemplate* quest = Template(id);
    QuestElement* row = GetQuestElementById(id);
    if (row == nullptr) {
      if (quest == nullptr) continue;
      const bool achievement = quest->isOneTimeQuest;
      // An achievement without a row is normal if it is already claimed or still locked, so
      // neither case creates one.
      if (achievement &&
          (progress.completed || !ContainsAll(completedIds, quest->requiredCompletedQuestsToDisplay))) {
        continue;
      }
      QuestElement* made = AddQuestItem(progress, achievement ? achievementItemParent : dailyQuestItemParent);
      if (made == nullptr) continue;
      made->Appear();
      Register(id, made);
      if (achievement) ++numActiveAchievements;
    } else if (progress.completed) {
      // A claimed quest that resets keeps its row, which redrew itself as completed during the
      // claim.
      if (quest != nullptr && quest->isOneTimeQuest) {
        // Taken out of the lookup before the animation. If it stayed, further changes during the
        // delay would find the row again, start another removal and lower the count twice.
        questElements.erase(id);
        row->UpdateAndRemove(progress);
        --numActiveAchievements;
      }
    } else if (!(row->progress() == progress)) {
      // Rows whose entry did not change keep what they show.
      row->Init(progress);
    }
  }
  playerQuestsProgressTOClone = *quests;
  DisplayQuestTab();
}

// Reads the reset time anew on every round, so a moved reset is picked up at the next tick. The
// loop tests the value from before the wait: with 400 ms left it shows that, waits 1 second, finds
// about -600 ms, shows zero, waits once more and then ends.
engine::Task<> QuestBoardPopup::ResetTimer() {
  int64_t remainingMs = PlayerResetTime() - (serverTime != nullptr ? serverTime->NowMs() : 0);
  while (true) {
    if (remainingMs <= 0) {
      UpdateRemainingTime(TimeSpan());
      co_return;
    }
    remainingMs = PlayerResetTime() - (serverTime != nullptr ? serverTime->NowMs() : 0);
    UpdateRemainingTime(TimeSpan::FromMilliseconds(std::max<int64_t>(remainingMs, 0)));
    // Far from the reset a 10 second step is enough. The choice uses whole seconds before the
    // wait, so the first fine step may start up to 10 seconds below kFineCountdownSeconds.
    co_await engine::WaitSeconds(remainingMs / 1000 >= kFineCountdownSeconds ? 10.0 : 1.0);
  }
}

void QuestBoardPopup::UpdateRemainingTime(const TimeSpan& remaining) {
  if (localisationRepository == nullptr) return;
  const std::string text =
      TimeFormatHelper::Format("{0} {1}", {localisationRepository->GetTranslation(kTimerLabel),
                                           TimeFormatHelper::FormatTimeSpanText(remaining, *localisationRepository,
                                                                                true, false)});
  // One text for all registered rows. One-time rows receive it too, but Init has switched off
  // their remainingTimeObject.
  for (const auto& [id, ref] : questElements) {
    if (QuestElement* row = ref.Get()) row->SetRemainingTimeText(text);
  }
}

// Reads the list's child objects rather than questElements, so the ids come in displayed order and
// include a row that is still playing its removal.
std::vector<std::string> QuestBoardPopup::ShownIds(QuestType list) const {
  std::vector<std::string> ids;
  ui::RectTransform* parent = list == QuestType::Achievement ? achievementItemParent : dailyQuestItemParent;
  if (parent == nullptr) return ids;
  const engine::GameObject& rows = parent->Object();
  for (size_t i = 0; i < rows.ChildCount(); ++i) {
    engine::GameObject* child = rows.Child(i);
    if (child->IsDestroyed()) continue;
    if (auto* row = child->GetComponent<QuestElement>()) ids.push_back(row->GetQuestId());
  }
  return ids;
}

// ---------------------------------------------------------------- button

void QuestController::InitDialogOpener() {
  if (questsButton == nullptr) questsButton = button;
  localPlayer = globalContext != nullptr ? globalContext->GetLocalPlayerOrNull() : nullptr;
  if (questsButton != nullptr) {
    questsButton->onClick.RemoveAllListeners();
    questsButton->onClick.AddListener([this] { OnQuestsClicked(); });
    if (localisation != nullptr) UIHelper::SetControlLabel(&questsButton->Object(), kTitle, *localisation);
  }
  // Lets OnEnable start the check; before this point there is no player to look at.
  initialised_ = true;
  StartBadgeTask();
}

void QuestController::OnEnable() {
  // A lit badge must not be checked again here: its quests are already noted in completedQuests,
  // so a new check would find nothing new and switch the badge off.
  if (initialised_ && !badgeLit_ && !boardOpen_ && !badgeRoutine.IsRunning()) StartBadgeTask();
}

void QuestController::StartBadgeTask() {
  if (badgeRoutine.IsRunning()) StopTask(badgeRoutine);
  badgeRoutine = StartTask(BadgeRoutine());
}

// Ends as soon as it finds something, so there is no polling while the badge is lit. Closing the
// board starts it again.
engine::Task<> QuestController::BadgeRoutine() {
  while (!CheckForNewCompleteQuests()) co_await engine::WaitSeconds(kCheckInterval);
}

// Counts only quests not reported before. If A becomes ready the badge lights; if the player
// closes the board without claiming A, the next check leaves the badge off until, say, B is ready
// too.
bool QuestController::CheckForNewCompleteQuests() {
  bool added = false;
  const PlayerQuestsProgressTO* quests = localPlayer != nullptr && localPlayer->player.get() != nullptr
                                             ? localPlayer->player->questsProgress.get()
                                             : nullptr;
  if (quests != nullptr) {
    for (const auto& [id, progress] : quests->questsProgress) {
      if (progress.completed || !progress.IsReadyToComplete()) continue;
      if (completedQuests.insert(id).second) added = true;
    }
  }
  if (questsNotification != nullptr) questsNotification->SetActive(added);
  badgeLit_ = added;
  return added;
}

void QuestController::OnQuestsClicked() {
  if (rootUI == nullptr) return;
  // Stays off until OnBoardOpened, so a second click cannot ask for another popup while this one
  // is loading.
  if (questsButton != nullptr) questsButton->SetInteractable(false);
  if (questsNotification != nullptr) questsNotification->SetActive(false);
  badgeLit_ = false;
  // Set before the popup is requested, so that OnEnable does not start a badge check in the
  // meantime.
  boardOpen_ = true;
  // The popup callback may run after this controller is gone, so it holds a weak reference and not
  // the bare pointer.
  engine::WeakRef<QuestController> self(this);
  rootUI->ShowPopup<QuestBoardPopup>(QuestBoardPopup::kFramePath, QuestBoardPopup::kTemplatePath,
                                     [self](QuestBoardPopup* popup) {
                                       if (QuestController* controller = self.Get()) controller->OnBoardOpened(popup);
                                     });
}

// A null popup means the board did not open: the flag is taken back, and the button becomes usable
// again in both cases.
void QuestController::OnBoardOpened(QuestBoardPopup* popup) {
  if (popup != nullptr) {
    popup->Init();
    // Ends the badge check, which could otherwise light the badge behind the open board. The close
    // action starts a fresh one.
    StopAllTasks();
    engine::WeakRef<QuestController> self(this);
    popup->AddCloseAction([self] {
      if (QuestController* controller = self.Get()) {
        controller->boardOpen_ = false;
        controller->StartBadgeTask();
      }
    });
  } else {
    boardOpen_ = false;
  }
  if (questsButton != nullptr) questsButton->SetInteractable(true);
}
