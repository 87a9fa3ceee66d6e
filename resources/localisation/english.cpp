/*
 * Builds the English translation from three sources in a fixed order: the written texts, words
 * made from the interface's label keys, and words made from the ids of the game content and the
 * names of the battle modes. BuildEnglishTranslation sends each text through Set, which keeps the
 * first text a key receives, so the order of the sources is what lets a written text win over a
 * derived one. WordsOf does the deriving, turning a key or an id into spaced, capitalised words,
 * so new content has a readable label before a text is written for it.
 */
#include "resources/localisation/english.h"

#include <cctype>
#include <string>
#include <utility>

#include "foundation/common/enum_names.h"
#include "gameconfig/world_map.h"
#include "shell/services/label_keys.h"

namespace trelk::content {
namespace {

using trelk::i18n::TranslationConfiguration;

// The translation's version; raise it with every change of a text.
constexpr const char* kVersion = "5";

// The written texts, which win over derived ones because they are added first. A text that shows a
// value has to be listed here, since words derived from a key carry no {0} mark. The marks are
// numbered, so a text may place them in another order, as "Boost your {1} by {0}% for {2}?" does.
// Spaces at either end belong to the text and are stored as written, as in " s" or "Changes: ". If
// a key is listed twice, the earlier entry is the one kept.
constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
    {"Version", "Version {0}"},
    {"Error", "Error"},
    {"ComingSoon", "Coming soon"},
    {"Free", "Free"},
    {"StartInit", "Starting..."},
    {"Connecting", "Connecting..."},
    {"Go", "Go!"},
    {"Restart", "Restart"},
    {"Quit", "Quit"},
    {"Waiting", "Waiting..."},
    {"Join", "Join"},
    {"Close", "Close"},
    {"battle", "Battle"},
    {"login_guest", "Play as guest"},
    {"login_facebook", "Log in with Facebook"},
    {"login", "Log in"},
    {"enter_username", "User name"},
    {"enter_host", "Server"},
    {"Confirmation_Yes", "Yes"},
    {"Confirmation_No", "No"},
    {"Confirmation_OK", "OK"},
    {"Confirmation_Cancel", "Cancel"},
    {"Difficulty0", "Easy"},
    {"Difficulty1", "Hard"},
    {"Difficulty2", "Hell"},
    {"Battle_ConfigReady", "Preparing the battle..."},
    {"Battle_DataCreated", "Loading the battle data..."},
    {"RpcService_Created", "Connecting to the battle server..."},
    {"Battle_ModelCreated", "Setting up the arena..."},
    {"Battle_WorldCreated", "Building the world..."},
    {"Battle_ReadyCommandSent", "Waiting for the other players..."},
    {"Battle_Loading_Tips_1", "Tip: stay close to your team mates."},
    {"Battle_Loading_Tips_2", "Tip: spells cost nothing but time; use them."},
    {"Battle_Loading_Tips_3", "Tip: a dash gets you out of trouble."},
    {"VideoAdError_Title", "Video"},
    {"VideoAdError_NoAd", "No video is available right now. Please try again later."},
    {"VideoAdError_Error", "The video could not be shown. Please try again later."},
    {"FreeVideoGachaAvailable", "Your free video chest is ready!"},
    {"DownloadConfig_Title", "Update"},
    {"DownloadConfig_Message", "New game content is being downloaded."},
    {"DownloadingNewConfig_Finished", "The new game content is ready."},
    {"OK_Default", "OK"},
    {"OK_ReloadGame", "Reload"},
    {"Title_ReloadGame", "Reload needed"},
    {"Failed_ServerConnect", "Could not connect to the server."},
    {"TimeOut_No_Reponse", "The server did not answer in time."},
    {"Error_ReloadPrefix", "The game has to reload: "},
    {"Error_NoInternetConnection", "Please check your internet connection and try again."},
    {"ErrorTitle_NoInternetConnection", "No connection"},
    {"Error_DeviceLoggedOut", "You were logged out on this device."},
    {"Warning_AnotherActiveDeviceTitle", "Another device"},
    {"Warning_AnotherActiveDeviceMessage",
     "Your account is being played on another device. Continue here?"},
    {"Reconnect", "Reconnect"},
    {"PlayerMissing_Title", "Account not found"},
    {"PlayerMissing_Message", "Your player account could not be found."},
    {"InvalidClientVersion_Title", "Update required"},
    {"InvalidClientVersion_Message", "A new version of the game is available. Please update."},
    {"OutOfSync_Title", "Out of sync"},
    {"OutOfSync_MessageFormat", "Your game went out of sync with the server ({0})."},
    {"OutOfSync_ChangesPrefix_", "Changes: "},
    {"Disconnected_Title", "Disconnected"},
    {"Disconnected_Message", "The connection to the server was lost."},
    {"BattleCancelled_Title", "Battle cancelled"},
    {"BattleCancelled_Message", "The battle was cancelled."},
    {"BattleDeck_Empty", "Your battle deck is empty."},
    {"Title_Settings", "Settings"},
    {"On_Settings", "On"},
    {"Off_Settings", "Off"},
    {"Music_Settings", "Music"},
    {"SoundEffects_Settings", "Sound effects"},
    {"Title_Language", "Language"},
    {"Message_MaintenanceDialog", "The game is under maintenance. Please come back soon."},
    {"Title_MaintenanceDialog", "Maintenance"},
    {"OK_MaintenanceDialog", "OK"},
    {"Message_ForceUpgradeDialog", "Please update the game to keep playing."},
    {"Title_ForceUpgradeDialog", "Update"},
    {"OK_ForceUpgradeDialog", "Update"},
    {"Cancel_ForceUpgradeDialog", "Later"},
    // The home screen.
    {"Shop_enum", "Shop"},
    {"Deck_enum", "Deck"},
    {"Main_enum", "Battle"},
    {"Friends_enum", "Friends"},
    {"Clan_enum", "Alliance"},
    {"ModeSelector_enum", "Modes"},
    {"BuyProduct_MissedGachaTitle", "Your bundle"},
    {"BuyProduct_MissedGachaMessage", "You bought a bundle but did not open its chest yet. Open it now!"},
    {"Title_DeckPanel", "Your deck"},
    {"EmptyDeck_DeckPanel", "No heroes in the deck yet"},
    {"Title_ShopPanel", "Shop"},
    {"Empty_ShopPanel", "Nothing for sale right now"},
    {"Title_FriendsPanel", "Friends"},
    {"NoFriends_FriendsPanel", "No friends yet"},
    {"Title_AlliancePanel", "Alliance"},
    {"NoAlliance_AlliancePanel", "You are in no alliance yet"},
    // The Main page, the mode selector and the map entries.
    {"Battle_MapPanel", "Battle"},
    {"CreateRoomButton_MapPanel", "Create room"},
    {"ChangeMode_MapPanel", "Change mode"},
    {"KeyReward_MapPanel", "Win keys in battles"},
    {"Locked_MapPanel", "Locked"},
    {"LockedBattleSlotByLeagueFormat_MapPanel", "Reach {0} to unlock"},
    {"LockedBattleSlotFormat_MapPanel", "Unlock {0} heroes to play"},
    {"RejoinMessageTitle_MapPanel", "Battle running"},
    {"RejoinMessage_MapPanel", "Your last battle is still running. Join it again?"},
    {"Failed_RejoinBattleTitle", "Rejoin failed"},
    {"Failed_RejoinBattleMessage", "The battle has ended."},
    {"NotEnoughCurrency_PurchaseConfirmationPopup", "Not enough {0}."},
    {"IsDefeated_KillReporter", "{0} is defeated"},
    {"KilledBy_KillReporter", "by {0}"},
    {"Last_Minute", "Last minute!"},
    {"SpellCountdownReduced", "Spells recharge faster!"},
    {"LastLifeLeft", "Last life left!"},
    {"WinCondition_AllyWinning", "Your team takes the lead!"},
    {"WinCondition_EnemyWinning", "The enemies take the lead!"},
    {"SelfHoldXSecs", "Hold your loot to win!"},
    {"EnemyCollectEnoughLoots", "The enemies have enough loot!"},
    {"SurviveZoneReduced", "The safe zone shrinks!"},
    {"LeaveReplayButton_BattleHud", "Leave"},
    {"LeaveReplayTitle_BattleHud", "Leave the replay?"},
    {"LeaveReplayConfirmation_BattleHud", "You go back to the home screen."},
    // The cards.
    {"HeroLevelPrefix", "Lv."},
    {"PlayerLevelPrefix", "Lv."},
    {"NoClan", "No alliance"},
    {"Common_enum", "Common"},
    {"Rare_enum", "Rare"},
    {"Epic_enum", "Epic"},
    {"Legendary_enum", "Legendary"},
    // The in-battle dialogs.
    {"Respawn_TimerTitle", "Back in"},
    {"Title_RevivePopup", "Revive?"},
    {"Description_RevivePopup", "Bring your heroes back for {0} gems and fight on!"},
    {"DescriptionFree_RevivePopup", "Bring your heroes back and fight on!"},
    {"ReviveButton_RevivePopup", "Revive"},
    {"ExitButton_RevivePopup", "Give up"},
    {"Confirm_Title_RevivePopup", "Revive"},
    {"Confirm_RevivePopup", "Spend gems to bring your heroes back?"},
    {"WaitingToRejoin_RejoinDialog", "Joining your battle again..."},
    {"LostConnection_RejoinDialog", "The connection was lost"},
    {"TimeUp_TimeUpDialog", "Time is up!"},
    {"MatchOver_TimeUpDialog", "Match over!"},
    {"WinCondition_KillLives", "Knock out the other team until its lives run out"},
    {"WinCondition_Coop", "Defeat the boss together"},
    {"WinCondition_PvE", "Defeat {0} enemies"},
    {"WinCondition_EssenceMine", "Collect {0} loot to win"},
    {"WinCondition_Survive", "Stay in the safe zone and be the last one standing"},
    {"WinCondition_KillTower", "Destroy the enemy towers"},
    {"WinCondition_KillZombies_Defence", "Defend your base against the zombies"},
    {"WinCondition_KillZombies_Attack", "Break through to the enemy base"},
    {"WinCondition_DeathmatchTeam", "Knock out the most enemies"},
    // The battle end.
    {"NumWins_PlayerProfile", "Wins"},
    {"NumLosses_PlayerProfile", "Losses"},
    {"NumDraws_PlayerProfile", "Draws"},
    {"MVP_BattleEndDialog", "MVP"},
    // The battle result.
    {"Exit_BattleResultDialog", "Home"},
    {"PlayAgain", "Play again"},
    {"Skip_BattleResultDialog", "Skip"},
    {"WaitingForResult_BattleResultDialog", "Waiting for the result..."},
    {"Victory_BattleResultDialog", "Victory!"},
    {"Draw_BattleResultDialog", "Draw"},
    {"GameOver_BattleResultDialog", "Defeat"},
    {"FinishPositionFormat_BattleResultDialog", "You finished #{0}"},
    {"RewardTitle_BattleResultDialog", "Rewards"},
    {"HeroXP_Currency", "Hero pieces"},
    {"ClearBattleAssets", "Going home..."},
    {"Unverified_BattleResultDialog", "Result not confirmed: no rewards this time."},
    // The lobby.
    {"Title_MatchmakingLobbyDialog", "Finding players"},
    {"Loading_MatchmakingLobbyDialog", "Loading the battle"},
    {"PlayerCount_MatchmakingLobbyDialog", "Players: {0}/{1}"},
    {"Leave_MatchmakingLobbyDialog", "Leave"},
    {"KickedMsg_MatchmakingLobbyDialog", "You were removed from the lobby."},
    {"JoinLobby_FailureTitle", "Could not join"},
    {"JoinLobby_FailureMessage", "The lobby could not be joined. Please try again."},
    {"CannotChangePage_MatchmakingRoomDialog", "Leave the room to change pages."},
    // The private room.
    {"RoomCodeLabel_MatchmakingRoomDialog", "Room code"},
    {"Ready_MatchmakingRoomDialog", "Ready"},
    {"NotReady_MatchmakingRoomDialog", "Not ready"},
    {"YourTeam_MatchmakingRoomDialog", "Your team"},
    {"Opponents_MatchmakingRoomDialog", "Opponents"},
    {"ChatSoon_MatchmakingRoomDialog", "The room's chat comes here."},
    {"KickPlayer_MatchmakingLobbyDialog", "Kick"},
    {"KickPlayerLabel_MatchmakingLobbyDialog", "Remove from room?"},
    {"StartBattle_MatchmakingLobbyDialog", "Start"},
    {"StartBattleWithBots_MatchmakingLobbyDialog", "Start with bots"},
    // The hero widgets and spells.
    {"UpgradeLevelNotReached_HeroProfilePopup", "Reach hero level {0} to upgrade"},
    {"UpgradeSpell_HeroProfilePopup", "Upgrade"},
    {"Upgrade_Popup_Title_Spell_HeroProfilePopup", "Upgrade Spell"},
    {"Upgrade_Popup_Msg_Spell_HeroProfilePopup", "Upgrade this spell to its next level?"},
    {"SpellAtMaxLevel", "Max level"},
    {"Cooldown_SpellStat", "Cooldown"},
    {"Duration_SpellStat", "Duration"},
    {"SpellDuration_SpellStat", "Spell duration"},
    {"Seconds_SpellStat", " s"},
    {"Damage_SpellStat", "Damage"},
    {"MainDamage_SpellStat", "Main damage"},
    {"SecondaryDamage_SpellStat", "Splash damage"},
    {"DamageToTime_SpellStat", "Damage over time"},
    {"NumMissiles_SpellStat", "Missiles"},
    {"NumShots_SpellStat", "Shots"},
    {"NumAttacks_SpellStat", "Attacks"},
    {"NumSpinAttacks_SpellStat", "Spins"},
    {"BombNumber_SpellStat", "Bombs"},
    {"HealHealthPoints_SpellStat", "Healing"},
    {"AmountDamageUsedToHeal_SpellStat", "Damage turned to health"},
    {"AreaSlowDownAmount_SpellStat", "Slow-down"},
    {"CooldownReduction_SpellStat", "Cooldown cut"},
    {"MirrorHeroLevel_SpellStat", "Mirror level"},
    {"daze_SpellDesc", "A stunning shot: {0} damage, and the hero it hits is dizzy for {1} s."},
    // The hero profile.
    {"UseHero_HeroProfilePopup", "Use"},
    {"HeroInDeck_HeroProfilePopup", "In deck"},
    {"HeroLocked_HeroProfilePopup", "Locked"},
    {"UpgradeHero_HeroProfilePopup", "Upgrade"},
    {"UnlockHero_HeroProfilePopup", "Unlock"},
    {"Upgrade_Popup_Title_HeroProfilePopup", "Upgrade hero"},
    {"Upgrade_Popup_Msg_HeroProfilePopup", "Spend coins and hero pieces to raise this hero's level?"},
    {"UnlockHero_FailureTitle", "Upgrade failed"},
    {"UnlockHero_FailureMessage", "The hero could not be upgraded. Check your coins and hero pieces."},
    {"LevelUpSpell_FailureTitle", "Upgrade failed"},
    {"LevelUpSpell_FailureMessage", "The spell could not be upgraded. Check your coins."},
    {"StatTitle_HeroProfilePopup", "Stats"},
    {"Aimable_HeroStat", "Attacks can be aimed"},
    {"Health_HeroStat", "Health"},
    {"AttackAngle_HeroStat", "Attack angle"},
    {"Damage_HeroStat", "Damage"},
    {"Damage2_HeroStat", "per hit"},
    {"HealingPower_HeroStat", "Healing power"},
    {"ReloadTime_HeroStat", "Reload time (s)"},
    {"Speed_HeroStat", "Speed"},
    {"FULL_360_enum", "All around"},
    {"SIDES_enum", "Sides"},
    {"FRONT_180_enum", "Front"},
    {"BACK_enum", "Back"},
    {"HEROSPEED_45", "Very slow"},
    {"HEROSPEED_50", "Slow"},
    {"HEROSPEED_55", "Slow"},
    {"HEROSPEED_60", "Medium"},
    {"HEROSPEED_65", "Medium"},
    {"HEROSPEED_70", "Fast"},
    // The deck.
    {"Swap_BattleDeckPanel", "Swap"},
    {"AddHero_BattleDeckPanel", "Add a hero"},
    {"Heroes_BattleDeckPanel", "Your heroes"},
    {"ChooseHero_BattleDeckPanel", "Pick a hero from the list"},
    {"Cancel_BattleDeckPanel", "Cancel"},
    {"DeckEmptyError_BattleDeckPanel", "Fill your deck before you leave"},
    // The first-hero choice.
    {"Title_ChooseFirstHeroPopup", "Choose your hero"},
    {"Explanation_ChooseFirstHeroPopup", "Pick the hero you start with. You can win the other one later."},
    {"Or_ChooseFirstHeroPopup", "or"},
    {"Confirm_ChooseFirstHeroPopup", "Confirm"},
    // The player profile.
    {"Title_PlayerProfile", "Player profile"},
    {"UnlockedHeroes_PlayerProfile", "Heroes"},
    {"NumTrophiesHeading_PlayerProfile", "Champion trophies"},
    {"CurrentLeagueHeading_PlayerProfile", "League"},
    {"ResultsHeading_PlayerProfile", "Battle results"},
    {"MinionLevel_PlayerProfile", "Minion level"},
    {"TowerLevel_PlayerProfile", "Tower level"},
    {"Experience_PlayerProfile", "Experience"},
    {"PromoteInAlliance_PlayerProfile", "Promote"},
    {"DemoteInAlliance_PlayerProfile", "Demote"},
    {"KickFromAlliance_PlayerProfile", "Kick"},
    {"ConfirmTransferOwnershipTitle_PlayerProfile", "Transfer ownership?"},
    {"ConfirmTransferOwnershipMessage_PlayerProfile", "A promoted Lord becomes the owner of the alliance, and you become a Lord."},
    {"PromotionSuccessful_PlayerProfile", "Promoted to {0}."},
    {"PromotionFailed_PlayerProfile", "The promotion failed."},
    {"DemotionSuccessful_PlayerProfile", "Demoted to {0}."},
    {"DemotionFailed_PlayerProfile", "The demotion failed."},
    {"KickSuccessful_PlayerProfile", "The player has left the alliance."},
    {"KickFailed_PlayerProfile", "The player could not be removed."},
    {"AllianceManagementTitle_PlayerProfile", "Alliance"},
    {"ChangePlayerName_PlayerProfile", "Change your name"},
    {"Ok_CreateCoopTeam", "OK"},
    {"InvalidPlayerName_Title", "Invalid name"},
    {"InvalidPlayerName_EmptyMessage", "Your name cannot be empty."},
    {"ChangeName_FailureTitle", "Name not changed"},
    {"ChangeName_FailureMessage", "This name cannot be used. Please try another one."},
    {"Title_ProfileImageSelectionPopup", "Choose your picture"},
    {"Title_PlayerLevelUpDialog", "Level up!"},
    {"Members_AllianceSearch", "Members"},
    {"Member_enum", "Member"},
    {"Lord_enum", "Lord"},
    {"Owner_enum", "Owner"},
    // The shop page.
    {"PriceFormat", "${0}.{1}"},
    {"GachaHeader_ShopPanel", "Chests"},
    {"PremiumHeader_ShopPanel", "Gems"},
    {"AurexHeader_ShopPanel", "Gold"},
    {"NoBundles_ShopPanel", "No special offers right now. Check back soon!"},
    {"PurchaseConfirmation_PurchaseConfirmationPopup", "Confirm purchase"},
    {"PurchaseCurrencyConfirmation_ShopPanel", "Buy {0} {1} for {2} gems?"},
    {"BoostPurchaseConfirmation_ShopPanel", "Boost your {1} by {0}% for {2}?"},
    {"doubleCurrencyBoost_ProductDesc", "{0} boost"},
    {"CurrencyBoostDescription_ShopPanel", "Earn more {0} from battles"},
    {"BoostActive_ShopPanel", "Active"},
    {"FreeBoost_ShopPanel", "Free"},
    {"ValueLabel_BundlePurchaseDialog", "value"},
    {"Purchase_BundlePurchaseDialog", "Buy now"},
    {"SpecialOffer_BundlePurchaseDialog", "Special offer"},
    {"Cancel_BundlePurchaseDialog", "Not now"},
    // The gacha shop.
    {"GachaNameFormat", "{0}"},
    {"WatchVideo_GachaPanel", "Watch a video"},
    {"SkinPiece_Currency", "Skin pieces"},
    // The countdowns' words.
    {"TimeFormatSeconds", "s"},
    {"TimeFormatMinute", "min"},
    {"TimeFormatMinutes", "min"},
    {"TimeFormatHour", "h"},
    {"TimeFormatHours", "h"},
    {"TimeFormatDay", "day"},
    {"TimeFormatDays", "days"},
    {"TimeFormatDay_Short", "d"},
    {"TimeFormatDays_Short", "d"},
    {"TimeFormatMonth", "month"},
    {"TimeFormatMonths", "months"},
    {"TimeFormatYear", "year"},
    {"TimeFormatYears", "years"},
    {"NextVideo_GachaPanel", "Next video in"},
    {"UnlockHeroes_GachaPurchaseConfirmation", "A rare hero"},
    {"UnlockIcons_GachaPurchaseConfirmation", "A new player icon"},
    {"UnlockSkins_GachaPurchaseConfirmation", "A hero skin"},
    {"hero-chest_Chance_GachaPurchaseConfirmation", "Chance to unlock"},
    {"battle-chest_Chance_GachaPurchaseConfirmation", "Chance to unlock"},
    // The gacha reveal.
    {"Overview_GachaReward", "Your rewards"},
    {"NewHero_GachaReward", "New hero!"},
    {"SkinUnlocked_GachaReward", "New skin!"},
    {"ItemsRemaining_GachaReward", "{0} left"},
    {"TapToOpen_GachaReward", "Tap to open"},
    {"PlayerProfileIcon_Currency", "Player icon"},
    {"AllianceIcon_Currency", "Alliance icon"},
    {"HeroPiece_enum", "Hero pieces"},
    {"SkinPiece_enum", "Skin pieces"},
    // The purchases.
    {"BuyProduct_FailureTitle", "Purchase failed"},
    {"BuyProduct_NotInitialisedMessage", "The store is not ready yet. Please try again in a moment."},
    {"BuyProduct_IdNotFoundMessage", "This item cannot be bought right now."},
    {"BuyProduct_FailedMessageFormat", "The purchase of {0} did not go through ({1})."},
    {"BuyProduct_AlreadyProcessedMessage", "This purchase was already handled. Nothing more was charged."},
    {"BuyProduct_UnknownStoreMessage", "Your store could not be recognised. You have not been charged yet; please try again later."},
    {"BuyProduct_ValidationFailureMessagePrefix", "Your purchase could not be checked. You have not been charged yet; please try again later."},
    {"BuyBundle_UnavailableBundle", "This bundle is no longer on offer. You have not been charged."},
    {"OpenFailedTitle_GachaPanel", "Cannot open chest"},
    {"GachaDraw_RefusedMessage", "The chest could not be opened. Nothing was spent; please try again."},
    // The alliance tab.
    {"Alliance_PVP_Unlock_Note", "Win {0} on {1} to unlock alliances."},
    {"NamePlaceholder_AllianceCreate", "Alliance name"},
    {"DescPlaceholder_AllianceCreate", "Tell players about your alliance"},
    {"RequiredTrophy_AllianceCreate", "Trophies to join"},
    {"Create_AllianceCreate", "Create"},
    {"Update_AllianceCreate", "Save"},
    {"ConfirmationTitle_AllianceCreate", "Create alliance"},
    {"ConfirmationMessage_AllianceCreate", "Create your alliance for {0} gems?"},
    {"UpdateConfirmationTitle_AllianceCreate", "Save alliance"},
    {"UpdateConfirmationMessage_AllianceCreate", "Save the changes to your alliance?"},
    {"AllianceError_Title", "Alliance"},
    {"CreateAllianceFailure_Message", "The alliance could not be created. Your gems were given back."},
    {"UpdateAllianceFailure_Message", "The alliance could not be saved."},
    {"Join_AllianceMembers", "Join"},
    {"Leave_AllianceMembers", "Leave"},
    {"SearchButton_AllianceSearch", "Find alliance"},
    {"CloseSearch_AllianceSearch", "My alliance"},
    {"Title_AllianceSelectionPopup", "Choose a badge"},
    {"NotEnoughCurrencyGoShop_PurchaseConfirmationPopup", "You need {0} {1}. Get more in the shop?"},
    {"JoinAllianceRespStatus_AllianceFull_enum", "This alliance is full."},
    {"JoinAllianceRespStatus_NotEnoughTrophies_enum", "You need more trophies to join this alliance."},
    {"JoinAllianceRespStatus_AllianceIsPrivate_enum", "This alliance is private."},
    {"JoinAllianceRespStatus_MultipleJoinsAtSameTime_enum", "Another join is under way. Try again soon."},
    {"JoinAllianceRespStatus_InAnotherAlliance_enum", "You are already in an alliance."},
    {"JoinAllianceRespStatus_AllianceIsClosed_enum", "This alliance takes no new members."},
    // The alliance search and members.
    {"FindAlliance_AlliancePanel", "Find an alliance"},
    {"SearchNamePlaceholder_AllianceSearch", "Alliance name"},
    {"SearchNoResults_AllianceSearch", "No alliance matches that name."},
    {"MemberCount_AllianceMembers", "Members"},
    {"RoomCreator_MyAlliance", "{0}'s room"},
    {"JoinLobby_ErrorMessage", "This room cannot be joined right now."},
    {"JoinLobby_LockedByLeagueMessageFormat", "This room needs the {0} league."},
    {"WatchReplay_ReplayScrollItem", "Watch"},
    {"Error_ReplayPopup", "The replay could not be loaded. Please try again."},
    {"TimeFormatJustNow", "Just now"},
    {"TimeFormatAgo", "{0} ago"},
    // The alliance feed and chat.
    {"MessageTitle_MyAlliance", "Alliance chat"},
    {"SendMessage_MyAlliance", "Send"},
    {"ChatPlaceHolder_MyAlliance", "Write a message..."},
    {"JoinMessage_MyAlliance", "joined the alliance"},
    {"LeftMessage_MyAlliance", "left the alliance"},
    // The inbox and friends.
    {"MessagesTitle_MessagesPopup", "Messages"},
    {"ChatTitle_MessagesPopup", "Chat"},
    {"MessagesButton_MessagesPopup", "Messages"},
    {"ChatButton_MessagesPopup", "Chat"},
    {"SelectAll_MessagesPopup", "Select all"},
    {"MarkRead_MessagesPopup", "Mark read"},
    {"Delete_MessagesPopup", "Delete"},
    {"From_MessagesPopup", "From"},
    {"Sent_MessagesPopup", "Sent"},
    {"Expires_MessagesPopup", "Expires in"},
    {"Back_MessagesPopup", "Back"},
    {"Previous_MessagesPopup", "Previous"},
    {"Next_MessagesPopup", "Next"},
    {"Read_MessageElement", "Read"},
    {"Expires_MessageElement", "Expires in"},
    {"Friends_MembersTitle", "Friends"},
    {"Friends_NoFriendsMessage", "No friends here yet. Invite your friends to play!"},
    {"Facebook_Connect", "Connect"},
    {"Facebook_Connected", "Connected"},
    {"Facebook_AddFriends", "Add friends"},
    {"Facebook_ConnectMessage", "Connect your social account to play with your friends."},
    {"Facebook_ConnectedMessage", "Your social account is connected. Invite more friends!"},
    {"Facebook_AddFriendsMessage", "Come and play with me!"},
    {"Facebook_CouldNotLinkTitle", "Could not connect"},
    {"Facebook_FacebookAccountAlreadyLinked", "This social account is already linked to another player."},
    {"Facebook_GameAccountAlreadyLinked", "Your game account is already linked to another social account."},
    {"Facebook_FailedToLink", "The accounts could not be linked. Please try again later."},
    {"Facebook_InvalidAccountTitle", "Another account"},
    {"Facebook_InvalidAccountMessage", "You are logged in with a different social account than the one linked to this player."},
    // The leaderboards.
    {"LeaderboardButton_MapPanel", "Rankings"},
    {"LocalRegion_LeaderboardPopup", "League"},
    {"TopPlayers_LeaderboardPopup", "Top Players"},
    {"TopAlliances_LeaderboardPopup", "Top Alliances"},
    {"HallOfFameTitle_LeaderboardPopup", "Hall of Fame"},
    {"LeagueLeaderboardTitle_LeaderboardPopup", "League Leaderboard"},
    {"PlayerLeaderboardTitle_LeaderboardPopup", "Best Players"},
    {"AllianceLeaderboardTitle_LeaderboardPopup", "Best Alliances"},
    {"ResetTime_LeaderboardPopup", "Season ends in {0}"},
    {"NotEnoughPlayers_LeaderboardPopup", "Rewards need at least {0} players"},
    {"NoHallOfFameMsg_LeaderboardPopup", "No past seasons yet"},
    {"NoResults", "Nobody here yet"},
    {"Reward_LeaderboardPopup", "Reward"},
    // The league badge and the league overview.
    {"HeroUnlock_LeagueDialog", "Unlocks"},
    {"WorldMapNodeUnlock_LeagueDialog", "New battles"},
    {"ResetLabel_LeagueDialog", "Leaderboard reset"},
    {"CurrentLeague_LeagueDialog", "My league"},
    // The league change and season rewards.
    {"Title1_LeagueChange", "Promoted!"},
    {"Text1_LeagueChange", "You climbed to a new league. Collect your promotion reward!"},
    {"Title1_LeaderboardReward", "Season Over"},
    {"Title2_LeaderboardReward", "Your season rewards"},
    {"Text3_LeaderboardReward", "Close this to open your reward chest."},
    {"Text4_LeaderboardReward", "Your final place this season"},
    {"LeaderboardPosition_LeaderboardReward", "#{0}"},
    {"MedalLabel_LeaderboardReward", "You won the {0}!"},
    {"HallTrophyLabel_LeaderboardReward", "Hall of Fame: you won the {0}!"},
    {"TrophyIcon_1st", "Gold Trophy"},
    {"TrophyIcon_2nd", "Silver Trophy"},
    {"TrophyIcon_3rd", "Bronze Trophy"},
    {"MedalIcon_1st", "Gold Medal"},
    {"MedalIcon_2nd", "Silver Medal"},
    {"MedalIcon_3rd", "Bronze Medal"},
    // The battle slots and the PvP map.
    {"EventComingSoon_MapPanel", "New event coming soon"},
    {"EventOpenFormat_MapPanel", "Opens in {0}"},
    {"EventCloseFormat_MapPanel", "Ends in {0}"},
    {"EventLockedByLeague_MapPanel", "Reach {0} to play"},
    {"PvELevelName_BattleMode", "Adventure"},
    // The PvE map.
    {"Map_enum", "Adventure"},
    {"BossDescription_MapPanel", "Beat the boss for a rare reward!"},
    {"wilds_WorldMapNodeName", "The Wilds"},
    {"node_wilds", "The Wilds"},
    {"peaks_WorldMapNodeName", "Frost Peaks"},
    {"node_peaks", "Frost Peaks"},
    {"wildsessence_MapLevel", "Essence Well"},
    {"wildstowers_MapLevel", "Fenced Towers"},
    {"wildsmossjaw_MapLevel", "Mossjaw's Den"},
    {"peakstowers_MapLevel", "Peak Towers"},
    // The quest board.
    {"Title_Quests", "Quests"},
    {"QuestComplete_Quests", "Completed"},
    {"ClaimQuest_Quests", "Claim"},
    {"InProgress_Quests", "In progress"},
    {"TimerLabel_Quests", "New quests in"},
    {"ResetQuestsTab_Quests", "Daily quests"},
    {"OneTimeQuestsTab_Quests", "Achievements"},
    {"DailyLogin_QuestName", "Log in today"},
    {"DailyWinPvP_QuestName", "Win {0} PvP battles"},
    {"DailyAdventure_QuestName", "Play {0} adventure battles"},
    {"DailyTraining_QuestName", "Win the training battle"},
    {"DailyChests_QuestName", "Open {0} chests"},
    {"DailyHeroLevels_QuestName", "Level up heroes {0} times"},
    {"CompleteTutorial_QuestName", "Finish the tutorial"},
    {"PvPVeteran_QuestName", "Win {0} PvP battles in all"},
    {"HeroCollector_QuestName", "Unlock {0} heroes"},
    {"PlayerLevel5_QuestName", "Reach player level {0}"},
    {"QuestType_Unknown_enum", "Quest"},
    {"QuestType_Login_enum", "Daily login"},
    {"QuestType_CompleteAdventureBattles_enum", "Adventure battles"},
    {"QuestType_CompletePvPBattles_enum", "PvP battles"},
    {"QuestType_OpenGachas_enum", "Chests"},
    {"QuestType_LevelUpHeroes_enum", "Hero levels"},
    {"QuestType_LevelUpSpells_enum", "Spell levels"},
    {"QuestType_SpendCurrency_enum", "Spending"},
    {"QuestType_CompleteQuests_enum", "Quests"},
    {"QuestType_CompleteLevel_enum", "Levels"},
    {"QuestType_EarnCurrency_enum", "Earnings"},
    {"QuestType_EarnTrophies_enum", "Trophies"},
    {"QuestType_UnlockCharacters_enum", "Hero collection"},
    {"QuestType_WinPVPBattles_enum", "PvP wins"},
    {"QuestType_LevelUpPlayer_enum", "Player level"},
    // The battle tutorial's overlay.
    {"Tutorial_TapToContinue", "Tap to continue"},
    {"Tutorial_Hint_DoubleTap", "Tap twice quickly"},
    {"Tutorial_Hint_MoveJoystick", "Drag here to move"},
    {"Tutorial_Battle_Swipe_1", "Welcome, hero! Drag your thumb on the left of the screen to walk."},
    {"Tutorial_Battle_Swipe_2", "Well done! Now follow the markers."},
    {"Tutorial_Battle_Kill_Minion_1", "Grubs ahead! Tap the attack button to strike them."},
    {"Tutorial_Battle_Kill_Minion_2", "More are coming. Beat the next wave!"},
    {"Tutorial_Battle_Trigger_Spell_1", "A big one! Drag a spell button to aim, then let go to cast."},
    {"Tutorial_Battle_End_Complete", "Victory! You know the basics of battle now."},
    {"Tutorial_Battle_Defend_Tower_1", "This tower guards your base."},
    {"Tutorial_Battle_Defend_Tower_2", "Enemies are marching on it!"},
    {"Tutorial_Battle_Defend_Tower_3", "Stay near the tower and fight them off."},
    {"Tutorial_Battle_Defend_Tower_4", "The tower stands. Well fought!"},
    {"Tutorial_Battle_Attack_Enemy_Tower_1", "Now it is your turn to attack."},
    {"Tutorial_Battle_Attack_Enemy_Tower_2", "Go past the fence and destroy the enemy tower."},
    {"Tutorial_Battle_Attack_Enemy_Tower_3", "The enemy tower has fallen!"},
    {"Tutorial_Battle_Destroy_Enemy_Base_1", "Only the enemy base is left. Bring it down!"},
    {"Tutorial_Battle_Destroy_Enemy_Base_2", "You will never reach my base!"},
    {"Tutorial_Battle_CollectAurex_1", "Gold essence springs from the well."},
    {"Tutorial_Battle_CollectAurex_2", "Walk over the essence to pick it up."},
    {"Tutorial_Battle_CollectAurex_3", "Hold three essence for five seconds to win."},
    {"Tutorial_Battle_CollectAurex_4", "Careful, a grub is hunting you!"},
    {"Tutorial_Battle_CollectAurex_5", "Beaten heroes drop the essence they carry."},
    {"Tutorial_Battle_CollectAurex_6", "Defeat the hunter to keep yours."},
    {"Tutorial_Battle_CollectAurex_7", "Now gather the essence and hold it!"},
    // The UI tutorial.
    {"Tutorial_UI_Change_Name", "Welcome, commander! First, pick the name other players will see."},
    {"Tutorial_UI_Claim_Quest", "You finished the training quest. Open your quests and claim the reward!"},
    {"Tutorial_UI_Complete", "You are ready. Tap Battle to fight your first real match!"},
    {"Tutorial_UI_Passive_Purchase_Gacha", "You have enough keys to open a chest. Let's open it!"},
    {"Tutorial_UI_Equip_Hero_1", "You have a hero who is not in your squad yet."},
    {"Tutorial_UI_Equip_Hero_2", "Open your squad to add the hero to your team."},
    {"Tutorial_UI_Equip_Hero_3", "Tap {0} to see the hero, then add them to your team."},
    {"Tutorial_UI_Alliance_Intro", "Alliances are open to you! Join one to chat, trade and fight together."},
    {"Tutorial_UI_Hero_LevelUp", "{0} can level up! Open your squad to make them stronger."},
    {"Tutorial_UI_Passive_Spell_LevelUp", "A spell can be upgraded. Open the hero's profile to upgrade it."},
    // The replay browser.
    {"Title_ReplayPopup", "Replays"},
    {"NoReplays_ReplayPopup", "No replays of this mode yet. Come back after a few battles!"},
    {"Loading_ReplayLoadingDialog", "Loading the replay..."},
    {"ReplayButton_MapPanel", "Replays"},
};

// The cast is needed because std::isupper is undefined for a negative value other than EOF, and a
// plain char may be negative for bytes above 127. In the default "C" locale just A to Z count as
// upper case, so digits, separators and the bytes of multi-byte UTF-8 characters do not start a
// new word in WordsOf.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
// Takes the same cast for the same reason. A digit is neither upper nor lower case, so WordsOf
// sees no word border between a letter and a digit that follows it.
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// Adds a text under a key unless the key already has one. A later call for the same key is dropped
// silently, which lets BuildEnglishTranslation run broad loops over whole content maps without
// checking which of their keys were written by hand. To override a derived text, add the written
// one earlier; calling Set again afterwards changes nothing.
void Set(TranslationConfiguration& t, const std::string& key, std::string text) {
  // For example, "wilds_WorldMapNodeName" is in the table as "The Wilds". When the loop over the
  // world nodes offers "Wilds" for the same key, this line returns and the written text stays.
  if (t.label.Contains(key)) return;
  trelk::i18n::TranslationString s;
  // The entry repeats its own key as its id, so the two must be set from the same string to agree.
  s.id = key;
  s.translation = std::move(text);
  t.label.Add(key, std::move(s));
}

}  // namespace

// Turns a key or an id into words to show. It first drops a screen name at the end, if there is
// one, then walks the characters, making a space of each run of separators and adding one where a
// capital starts a new word. "Title_DeckPanel" becomes "Title", "hero-chest" becomes "Hero Chest"
// and "daze" becomes "Daze". An id written as one lower-case run has no border to find, so
// "wildsessence" gives "Wildsessence". An empty key gives an empty text.
std::string WordsOf(std::string_view key) {
  // A key names its screen after the last underscore; the words are before it.
  const size_t screen = key.rfind('_');
  // The ending is cut just when the key has a single underscore with text before it and a capital
  // after it. "Title_DeckPanel" qualifies. "login_guest" does not, as a small letter follows, and
  // becomes "Login Guest". "Confirm_Title_RevivePopup" does not either, since its first and last
  // underscores differ, and becomes "Confirm Title Revive Popup". The length test comes before the
  // character is read, so a key ending in an underscore is not read past its end; the test for a
  // position above 0 keeps a key such as "_Foo" from being cut to nothing.
  if (screen != std::string_view::npos && screen > 0 && screen + 1 < key.size() &&
      IsUpper(key[screen + 1]) && key.find('_') == screen) {
    // This narrows the view and copies nothing. From here on the key's size is the shortened one,
    // so the loop and its look-ahead stop before the screen name.
    key = key.substr(0, screen);
  }
  std::string out;
  // The loop goes by index because the border test below looks at the characters on both sides of
  // the current one.
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    // Hyphens count as separators along with underscores, since ids such as "hero-chest" use them.
    if (c == '_' || c == '-') {
      // A space is added only after a word, so separators at the start leave nothing behind and
      // several in a row leave one space. A separator at the end does leave a space, which is
      // trimmed after the loop: "OutOfSync_ChangesPrefix_" gives "Out Of Sync Changes Prefix".
      if (!out.empty() && out.back() != ' ') out += ' ';
      // The separator itself is not copied. The space now at the end of the output also tells the
      // code below that the next character begins a word.
      continue;
    }
    // A capital starts a word in two cases: after a small letter, as the M in "WorldMap", or
    // before one, as the B in "PVPBattles". The second case keeps a run of capitals together and
    // still splits off the word behind it: in "PVPBattles" the V and the second P have capitals on
    // both sides and get no space, while B is followed by "a", giving "PVP Battles". The bound on
    // i + 1 matters for a key ending in a capital, such as "MVP", where there is no next character
    // to read.
    if (i > 0 && IsUpper(c) && (IsLower(key[i - 1]) || (i + 1 < key.size() && IsLower(key[i + 1]))) &&
        !out.empty() && out.back() != ' ') {
      // The checks on the output above keep this from doubling a separator's space: in
      // "Sync_Changes" the underscore has already added one when the C is reached, so the C adds
      // none.
      out += ' ';
    }
    // The test looks at the output before this character is appended, so it is true for the first
    // letter of each word. "node_wilds" therefore becomes "Node Wilds". Other characters keep
    // their case, which leaves "PVP" as it is. A digit is unchanged by toupper and joins the word
    // before it, so "PlayerLevel5" becomes "Player Level5".
    out += out.empty() || out.back() == ' ' ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // The result is a string of its own, so it stays valid after the key that the view pointed into
  // is gone.
  return out;
}

// Fills a new translation for the given configuration. The order of the steps is a rule to keep:
// the table first, then the interface's label keys, then the content. Moving a derived step in
// front of the table would replace written texts with derived words, because Set never overwrites.
// The configuration is only read, and content added to it receives its labels here without any
// change to this function, provided its map is one of those listed below.
TranslationConfiguration BuildEnglishTranslation(const gameconfig::GameConfig& config) {
  TranslationConfiguration t;
  // The version is a fixed string and is not computed from the texts. Derived texts also depend on
  // WordsOf and on the ids in the configuration, so a change to either alters the translation
  // while the version stays the same until it is raised by hand.
  t.version = kVersion;
  // This has to stay the first source. The table holds string views, and Set takes strings, to
  // which a view does not convert implicitly, hence the explicit copies.
  for (const auto& [key, text] : kTexts) Set(t, std::string(key), std::string(text));
  // Gives each key the interface lists a text, so a label that was added without one shows
  // readable words. Here the whole key goes to WordsOf, which removes the screen name: a key like
  // "Cancel_BattleDeckPanel" would give "Cancel". A derived text has no place for a value, so a
  // label that shows a number still needs an entry in the table.
  for (std::string_view key : kUILabelKeys) Set(t, std::string(key), WordsOf(key));
  // The keys of the loading tips are formed by adding a number to a common beginning, so they are
  // made here in the same way. The bound is inclusive, giving numbers 1, 2 and 3; a tip with a
  // higher number gets no derived text from this loop.
  for (int i = 1; i <= 3; ++i) {
    const std::string key = std::string(UILabelConstants::Battle_Loading_Tips) + std::to_string(i);
    Set(t, key, WordsOf(key));
  }
  // Adds one label per entry of a content map, under the entry's id followed by the suffix. It is
  // generic, so it serves maps with different value types: just the key of each entry is used, and
  // that key has to be a string to which the suffix can be appended. It writes into the
  // translation by reference, and an empty map adds nothing.
  const auto byId = [&](const auto& map, const char* suffix) {
    for (const auto& entry : map) {
      const auto& id = entry.first;
      // WordsOf receives the bare id, not the finished key. The two can differ: for an id such as
      // "dark_forest" the key "dark_forest_MapLevel" has two underscores, so its ending would not
      // be cut and the text would read "Dark Forest Map Level", while the id alone gives "Dark
      // Forest".
      Set(t, id + suffix, WordsOf(id));
    }
  };
  // The suffix is part of the contract with the code that looks a label up: a different spelling
  // on either side means the lookup asks for a key that was not added here. The suffixes also keep
  // apart a hero and a spell that happen to share an id.
  byId(config.heroes, "_HeroName");
  byId(config.skins, "_HeroSkinName");
  // Spells pass through twice, once for the name and once for the description. With a spell "daze"
  // in the configuration, "daze_SpellName" gets the derived "Daze", as the table has no such key.
  byId(config.spells, "_SpellName");
  // For that same spell the description stays the written one, "A stunning shot: ...", with its
  // marks for the damage and the seconds. A spell without a written description shows its name's
  // words in that place, with no numbers.
  byId(config.spells, "_SpellDesc");
  // Nodes can be named through two keys, this one built from the id and the one the node itself
  // carries, which the next loop covers. The table therefore writes "The Wilds" under both
  // "wilds_WorldMapNodeName" and "node_wilds", and a renamed node needs both entries changed.
  byId(config.worldNodes, "_WorldMapNodeName");
  // A node's own name key, as its entries show it.
  for (const auto& [id, node] : config.worldNodes) {
    // A node may have no name key, or an empty one, and is skipped then, so that no label is added
    // under an empty key. The words come from the node's id and not from the name key: for an id
    // "wilds" with the key "node_wilds" the derived text would be "Wilds" rather than "Node
    // Wilds". If two nodes carry the same name key, the one visited first supplies the text.
    if (node.nameTxtId && !node.nameTxtId->empty()) Set(t, *node.nameTxtId, WordsOf(id));
  }
  // Level ids written as one lower-case run come out of WordsOf as a single word: "peakstowers"
  // would read "Peakstowers". That is why such levels have texts in the table, here "Peak Towers",
  // and a new level with an id of this form wants one too.
  byId(config.mapLevels, "_MapLevel");
  byId(config.leagues, "_LeagueName");
  // A chest's name and description both fall back to the same words, so "hero-chest" would give
  // "Hero Chest" for each. The table's "hero-chest_Chance_GachaPurchaseConfirmation" is a separate
  // key and does not stand in for either.
  byId(config.availableGatchas, "_GachaName");
  byId(config.availableGatchas, "_GachaDesc");
  byId(config.currencies, "_CurrencyName");
  // Quest names often carry a count, as in "Open {0} chests". A quest that is missing from the
  // table gets just the words of its id, so "DailyChests" would read "Daily Chests" and its count
  // would have nowhere to appear.
  byId(config.quests, "_QuestName");
  // Products get a description key and no name key here. An id "doubleCurrencyBoost" would derive
  // "Double Currency Boost", but the table's "{0} boost" is kept because it came first.
  byId(config.products, "_ProductDesc");
  byId(config.playerIcons, "_IconName");
  // The modes come from the table of mode names and not from the configuration, so a mode has its
  // labels even when the configuration contains no level for it.
  for (const auto& mode : gameconfig::kBattleModeTypeNames) {
    const std::string name(mode.name);
    // Unlike the content suffixes, this one joins the mode's name without an underscore, so the
    // key of a mode "PvELevel" is "PvELevelName_BattleMode", which the table already gives as
    // "Adventure". The words are taken from the name alone, as otherwise "Name" would become part
    // of the text.
    Set(t, name + "Name_BattleMode", WordsOf(name));
    // The description is a key of its own, so a written name does not carry over to it. For a mode
    // "PvELevel" the name stays "Adventure" while the description, unless written too, is derived
    // as "Pv E Level".
    Set(t, name + "Desc_BattleMode", WordsOf(name));
  }
  return t;
}

}  // namespace trelk::content
