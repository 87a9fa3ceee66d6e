/*
 * Turns label lookup names into compile-time constants, so a mistyped constant stops the build
 * where a mistyped literal would compile. The struct names single keys for code that wants one
 * label, and the array after it gathers the same strings for code that walks the whole set. The
 * two are joined by hand: a constant added to the struct reaches the array when it is also entered
 * there and the array size is raised. Keys are grouped by their ending, then by topic towards the
 * end. The values are views of string literals, so nothing is allocated or freed.
 */
#pragma once

// Every fixed label key the screens look up. Each constant is named after
// its key, except where a key is not a usable or unique name.

#include <array>
#include <string_view>

// Serves as a named scope: the members are static, so no instance is needed, and static constexpr
// members are implicitly inline since C++17, so many source files can include them without a
// separate definition. A constant's name and its string are independent. Renaming the constant
// touches code alone, while editing the string asks for a different label. Each view spans a whole
// literal, so data() is followed by a terminating zero; a view cut from part of one would lose
// that.
struct UILabelConstants {
  // Shared by several screens.
  static constexpr std::string_view Version = "Version";
  // This whole key is also the start of longer ones, such as Error_ReplayPopup and
  // Error_DeviceLoggedOut. Keys therefore have to be compared in full: a starts-with test on
  // "Error" would match several entries.
  static constexpr std::string_view Error = "Error";
  static constexpr std::string_view ComingSoon = "ComingSoon";
  // The word Prefix belongs to this key and to PlayerLevelPrefix below, and both strings end
  // there. That differs from OutOfSync_ChangesPrefix, whose string carries a trailing underscore
  // after the word.
  static constexpr std::string_view HeroLevelPrefix = "HeroLevelPrefix";
  // The word Clan occurs in two keys, this one and View_Clan_Profile. The other keys of this kind
  // say Alliance, so a text search for either word alone gives an incomplete list.
  static constexpr std::string_view NoClan = "NoClan";
  static constexpr std::string_view BestTrophies = "BestTrophies";
  // The string has underscores that the constant lacks. Deriving the key from the constant's name
  // would give "AlliancePVPUnlockNote", which is not among the keys.
  static constexpr std::string_view AlliancePVPUnlockNote = "Alliance_PVP_Unlock_Note";
  // Separate from FreeBoost_ShopPanel and DescriptionFree_RevivePopup, which have strings of their
  // own; a change to one of the three leaves the other two as they were.
  static constexpr std::string_view Free = "Free";
  static constexpr std::string_view StartInit = "StartInit";
  static constexpr std::string_view Connecting = "Connecting";
  // A very short key that also begins the GooglePlay_ keys, another case where matching by prefix
  // would pick up unrelated entries.
  static constexpr std::string_view Go = "Go";
  static constexpr std::string_view Restart = "Restart";
  static constexpr std::string_view Quit = "Quit";
  static constexpr std::string_view Waiting = "Waiting";
  // Join_AllianceMembers, JoinRoom_CoopRoomListPopup and QuickJoin_CoopRoomListPopup are different
  // keys; this is the one without a group ending.
  static constexpr std::string_view Join = "Join";
  static constexpr std::string_view GachaNameFormat = "GachaNameFormat";
  static constexpr std::string_view NoResults = "NoResults";
  static constexpr std::string_view Close = "Close";
  // The string is lower case, unlike the constant. string_view comparison is case-sensitive, so
  // looking up "Battle" would not match this entry. Battle_MapPanel is another key again.
  static constexpr std::string_view Battle = "battle";
  // Here Format closes the key. In grouped keys it stands before the ending, as in
  // EventOpenFormat_MapPanel, and in the time keys it stands in the middle, as in TimeFormatDay,
  // so an ends-with test for Format finds part of them.
  static constexpr std::string_view RemainingFormat = "RemainingFormat";
  // Differs from its constant in two ways: an underscore is added and the e is lower case. Both
  // matter to an exact lookup of "Deck_enum".
  static constexpr std::string_view DeckEnum = "Deck_enum";
  // This key and the next are lower case throughout while their constants are capitalised, so code
  // that holds just the constant's name cannot rebuild the string from it.
  static constexpr std::string_view Login_Guest = "login_guest";
  static constexpr std::string_view Login_Facebook = "login_facebook";
  static constexpr std::string_view PriceFormat = "PriceFormat";
  // Month, year, day, hour and minute each have a singular key and a plural key made by adding s:
  // TimeFormatMonth gives TimeFormatMonths. The s is part of the key, so choosing between the two
  // forms has to happen before the lookup.
  static constexpr std::string_view TimeFormatMonth = "TimeFormatMonth";
  static constexpr std::string_view TimeFormatMonths = "TimeFormatMonths";
  // Years come after months here, and days follow years, so the order of the time keys is not an
  // order of length. A unit has to be picked by its constant, not by its distance from the first
  // time key.
  static constexpr std::string_view TimeFormatYear = "TimeFormatYear";
  static constexpr std::string_view TimeFormatYears = "TimeFormatYears";
  static constexpr std::string_view TimeFormatDay = "TimeFormatDay";
  static constexpr std::string_view TimeFormatDays = "TimeFormatDays";
  static constexpr std::string_view TimeFormatHour = "TimeFormatHour";
  static constexpr std::string_view TimeFormatHours = "TimeFormatHours";
  static constexpr std::string_view TimeFormatMinute = "TimeFormatMinute";
  static constexpr std::string_view TimeFormatMinutes = "TimeFormatMinutes";
  // Seconds have a plural key and no singular one. Code that forms the singular by dropping the s,
  // which works for the five units above, would ask for "TimeFormatSecond", which is not a key
  // here.
  static constexpr std::string_view TimeFormatSeconds = "TimeFormatSeconds";
  // This key and TimeFormatAgo share the TimeFormat start but name no unit and have no plural, so
  // a loop over units does not cover them.
  static constexpr std::string_view TimeFormatJustNow = "TimeFormatJustNow";
  static constexpr std::string_view TimeFormatAgo = "TimeFormatAgo";
  // Stands apart from the _GachaPurchaseConfirmation group further down, and its words come in
  // another order. A search for "GachaPurchaseConfirmation" does not find it.
  static constexpr std::string_view PurchaseGachaConfirmationTitle = "PurchaseGachaConfirmationTitle";
  static constexpr std::string_view SpellAtMaxLevel = "SpellAtMaxLevel";
  // Same shape as HeroLevelPrefix but a separate string, so hero and player levels can be worded
  // differently.
  static constexpr std::string_view PlayerLevelPrefix = "PlayerLevelPrefix";
  // The underscore between Player and Profile keeps this key out of the _PlayerProfile group:
  // "View_Player_Profile" does not end in "_PlayerProfile".
  static constexpr std::string_view View_Player_Profile = "View_Player_Profile";
  static constexpr std::string_view View_Clan_Profile = "View_Clan_Profile";
  // The four Confirmation_ keys put the shared word first and the answer last, the reverse of the
  // grouped keys below, so they are found by how they start.
  static constexpr std::string_view Confirmation_Yes = "Confirmation_Yes";
  static constexpr std::string_view Confirmation_No = "Confirmation_No";
  // Not interchangeable with OK_Default, OK_ReloadGame, OK_MaintenanceDialog,
  // OK_ForceUpgradeDialog or Ok_CreateCoopTeam, which are separate entries. The last of these also
  // writes the k in lower case.
  static constexpr std::string_view Confirmation_OK = "Confirmation_OK";
  static constexpr std::string_view Confirmation_Cancel = "Confirmation_Cancel";
  // Closes the ungrouped keys, which fill slots 0 to 46 of kUILabelKeys. Inserting a key among
  // them moves every later slot by one, so a stored slot number would not survive the change while
  // a key string does.
  static constexpr std::string_view Respawn_TimerTitle = "Respawn_TimerTitle";
  // Ending in _HeroStat.
  static constexpr std::string_view Health_HeroStat = "Health_HeroStat";
  // The ending is part of the string: "Speed" alone is not a key. SpeedBoostAmount_SpellStat, in
  // the next group, is unrelated to this entry as far as lookup goes.
  static constexpr std::string_view Speed_HeroStat = "Speed_HeroStat";
  static constexpr std::string_view AttackType_HeroStat = "AttackType_HeroStat";
  static constexpr std::string_view AttackAngle_HeroStat = "AttackAngle_HeroStat";
  static constexpr std::string_view AttackRange_HeroStat = "AttackRange_HeroStat";
  // Damage_SpellStat exists too, and the ending is all that separates the two. Dropping the
  // endings would make them collide.
  static constexpr std::string_view Damage_HeroStat = "Damage_HeroStat";
  // The digit sits before the ending, giving "Damage2_HeroStat". Adding 2 to the end of the first
  // damage key would give "Damage_HeroStat2", which is not in the list.
  static constexpr std::string_view Damage2_HeroStat = "Damage2_HeroStat";
  static constexpr std::string_view HealingPower_HeroStat = "HealingPower_HeroStat";
  // Third hero stat key to start with Damage, after Damage_HeroStat and Damage2_HeroStat, so a
  // prefix test on that word cannot tell the three apart.
  static constexpr std::string_view DamagePerSecond_HeroStat = "DamagePerSecond_HeroStat";
  static constexpr std::string_view ReloadTime_HeroStat = "ReloadTime_HeroStat";
  static constexpr std::string_view Aimable_HeroStat = "Aimable_HeroStat";
  // Named for the lack of a value, unlike the eleven entries before it. Code that walks the
  // _HeroStat keys as a list of stats has to treat this one apart.
  static constexpr std::string_view NoValue_HeroStat = "NoValue_HeroStat";
  // Ending in _SpellStat.
  static constexpr std::string_view Seconds_SpellStat = "Seconds_SpellStat";
  // The spell group has further damage keys, MainDamage, SecondaryDamage and DamageToTime, besides
  // this plain one. They are independent entries, and nothing here makes one a fallback for
  // another.
  static constexpr std::string_view Damage_SpellStat = "Damage_SpellStat";
  static constexpr std::string_view NumShots_SpellStat = "NumShots_SpellStat";
  static constexpr std::string_view Duration_SpellStat = "Duration_SpellStat";
  // Three keys in this group end in Duration before _SpellStat: Duration, MaxDuration and
  // SpellDuration. The last of them stands at the end of the group, away from the other two.
  static constexpr std::string_view MaxDuration_SpellStat = "MaxDuration_SpellStat";
  static constexpr std::string_view DizzyShotTime_SpellStat = "DizzyShotTime_SpellStat";
  static constexpr std::string_view AreaSlowDownAmount_SpellStat = "AreaSlowDownAmount_SpellStat";
  // Counts are named in two ways. This key puts Number last, while NumShots, NumMissiles,
  // NumAttacks and NumSpinAttacks put Num first, so a search for "Num" followed by the counted
  // thing passes over this one.
  static constexpr std::string_view BombNumber_SpellStat = "BombNumber_SpellStat";
  static constexpr std::string_view HealHealthPoints_SpellStat = "HealHealthPoints_SpellStat";
  static constexpr std::string_view MainDamage_SpellStat = "MainDamage_SpellStat";
  static constexpr std::string_view SecondaryDamage_SpellStat = "SecondaryDamage_SpellStat";
  static constexpr std::string_view NumMissiles_SpellStat = "NumMissiles_SpellStat";
  static constexpr std::string_view SpeedBoostAmount_SpellStat = "SpeedBoostAmount_SpellStat";
  static constexpr std::string_view CooldownReduction_SpellStat = "CooldownReduction_SpellStat";
  static constexpr std::string_view DamageToTime_SpellStat = "DamageToTime_SpellStat";
  // Followed two keys later by NumSpinAttacks_SpellStat. The shorter name is not a prefix of the
  // longer one, since Spin comes between Num and Attacks.
  static constexpr std::string_view NumAttacks_SpellStat = "NumAttacks_SpellStat";
  static constexpr std::string_view AmountDamageUsedToHeal_SpellStat = "AmountDamageUsedToHeal_SpellStat";
  static constexpr std::string_view NumSpinAttacks_SpellStat = "NumSpinAttacks_SpellStat";
  // Last spell stat, in slot 77. The group starts in slot 59, which makes 19 keys.
  static constexpr std::string_view SpellDuration_SpellStat = "SpellDuration_SpellStat";
  // Ending in _Quests.
  static constexpr std::string_view QuestComplete_Quests = "QuestComplete_Quests";
  // ClaimQuest has the singular Quest before the underscore and the plural in the ending. Both
  // spellings are part of the string.
  static constexpr std::string_view ClaimQuest_Quests = "ClaimQuest_Quests";
  static constexpr std::string_view InProgress_Quests = "InProgress_Quests";
  static constexpr std::string_view Title_Quests = "Title_Quests";
  static constexpr std::string_view TimerLabel_Quests = "TimerLabel_Quests";
  // Quests appears twice in this key and the next. The group ending is what follows the last
  // underscore: "ResetQuestsTab_Quests" splits into ResetQuestsTab and Quests.
  static constexpr std::string_view ResetQuestsTab_Quests = "ResetQuestsTab_Quests";
  static constexpr std::string_view OneTimeQuestsTab_Quests = "OneTimeQuestsTab_Quests";
  // Title and message keys in this group swap one word: AllCompleteTitle_Quests goes with
  // AllCompleteMessage_Quests. The word stands before the ending, not at the end of the key.
  static constexpr std::string_view AllCompleteTitle_Quests = "AllCompleteTitle_Quests";
  static constexpr std::string_view AllCompleteMessage_Quests = "AllCompleteMessage_Quests";
  // Ending in _MapPanel.
  static constexpr std::string_view MultiplayerMode_MapPanel = "MultiplayerMode_MapPanel";
  // Pairs with MultiplayerMode_MapPanel. The two differ in form as well, as Player is capitalised
  // here and not in Multiplayer, so replacing Single with Multi does not give the other key.
  static constexpr std::string_view SinglePlayerMode_MapPanel = "SinglePlayerMode_MapPanel";
  static constexpr std::string_view DifficultyLabel_MapPanel = "DifficultyLabel_MapPanel";
  static constexpr std::string_view ReplayButton_MapPanel = "ReplayButton_MapPanel";
  static constexpr std::string_view CreateRoomButton_MapPanel = "CreateRoomButton_MapPanel";
  static constexpr std::string_view LeaderboardButton_MapPanel = "LeaderboardButton_MapPanel";
  static constexpr std::string_view RejoinMessage_MapPanel = "RejoinMessage_MapPanel";
  // Here the title key is made by adding Title after Message. In the quest group Title replaces
  // Message, so no single rule leads from a message key to its title.
  static constexpr std::string_view RejoinMessageTitle_MapPanel = "RejoinMessageTitle_MapPanel";
  // Shares the start "Battle_" with the loading keys near the end of the struct, such as
  // Battle_ConfigReady. Picking those out by prefix would take in this key as well.
  static constexpr std::string_view Battle_MapPanel = "Battle_MapPanel";
  static constexpr std::string_view ChangeMode_MapPanel = "ChangeMode_MapPanel";
  // TimeUp_TimeUpDialog is a separate entry with the same first word.
  static constexpr std::string_view TimeUp_MapPanel = "TimeUp_MapPanel";
  // AllResourcesCollectedSlider_MapPanel, ten keys further down, differs from this one by the word
  // Resources and is a key in its own right.
  static constexpr std::string_view AllCollectedSlider_MapPanel = "AllCollectedSlider_MapPanel";
  static constexpr std::string_view ResetBattleMode_MapPanel = "ResetBattleMode_MapPanel";
  static constexpr std::string_view ExpiryRewardReady_MapPanel = "ExpiryRewardReady_MapPanel";
  // Begins a run of four keys that start with Locked. This one has no Format in its name, while
  // the three after it do, so it cannot stand in for them where a format string is expected.
  static constexpr std::string_view Locked_MapPanel = "Locked_MapPanel";
  static constexpr std::string_view LockedBattleSlotFormat_MapPanel = "LockedBattleSlotFormat_MapPanel";
  // The longer form of the key above, with ByLeague inserted before Format. Neither string is a
  // prefix of the other, because they part right after LockedBattleSlot.
  static constexpr std::string_view LockedBattleSlotByLeagueFormat_MapPanel = "LockedBattleSlotByLeagueFormat_MapPanel";
  // The league dialog has the opposite case under another name, WorldMapNodeUnlock_LeagueDialog.
  static constexpr std::string_view LockedWorldMapNodeFormat_MapPanel = "LockedWorldMapNodeFormat_MapPanel";
  static constexpr std::string_view BossLabel_MapPanel = "BossLabel_MapPanel";
  // BossLabel and BossDescription go together by their first word, and CoopBoss_ReplayPopup lies
  // outside this pair and outside this group.
  static constexpr std::string_view BossDescription_MapPanel = "BossDescription_MapPanel";
  static constexpr std::string_view ShowLeagues_MapPanel = "ShowLeagues_MapPanel";
  static constexpr std::string_view AllResourcesCollectedSlider_MapPanel = "AllResourcesCollectedSlider_MapPanel";
  // Four keys start with Event. The open and close ones carry Format in their names, while
  // EventLockedByLeague and EventComingSoon do not.
  static constexpr std::string_view EventOpenFormat_MapPanel = "EventOpenFormat_MapPanel";
  static constexpr std::string_view EventCloseFormat_MapPanel = "EventCloseFormat_MapPanel";
  static constexpr std::string_view EventLockedByLeague_MapPanel = "EventLockedByLeague_MapPanel";
  // Distinct from the ungrouped ComingSoon near the top, so a change to that label does not reach
  // this one.
  static constexpr std::string_view EventComingSoon_MapPanel = "EventComingSoon_MapPanel";
  // Ends the largest run so far: 27 keys, slots 87 to 113. The word Currency here does not place
  // it in the _Currency group, because the ending decides the group.
  static constexpr std::string_view CurrencyRewardFormat_MapPanel = "CurrencyRewardFormat_MapPanel";
  // Ending in _News.
  static constexpr std::string_view Exit_News = "Exit_News";
  // Title_ opens a key in many groups, among them _Quests, _Settings and _PlayerProfile. The part
  // after the underscore is what tells them apart, so it cannot be shortened away.
  static constexpr std::string_view Title_News = "Title_News";
  // Ending in _ShopPanel.
  static constexpr std::string_view Boosts_ShopPanel = "Boosts_ShopPanel";
  static constexpr std::string_view PremiumCollections_ShopPanel = "PremiumCollections_ShopPanel";
  // The order of words differs from PurchaseCurrencyConfirmation_ShopPanel below: here the bought
  // thing comes before Purchase, there it comes after. A key built from one pattern fails for the
  // other.
  static constexpr std::string_view BoostPurchaseConfirmation_ShopPanel = "BoostPurchaseConfirmation_ShopPanel";
  static constexpr std::string_view BoostActive_ShopPanel = "BoostActive_ShopPanel";
  static constexpr std::string_view FreeBoost_ShopPanel = "FreeBoost_ShopPanel";
  static constexpr std::string_view PurchaseCurrencyConfirmation_ShopPanel = "PurchaseCurrencyConfirmation_ShopPanel";
  // CurrencyBoost is one phrase in this key. The plain boost keys of this group, such as
  // BoostActive_ShopPanel, have no description key beside them.
  static constexpr std::string_view CurrencyBoostDescription_ShopPanel = "CurrencyBoostDescription_ShopPanel";
  // The keys for buying a bundle are elsewhere, under the _BundlePurchaseDialog ending.
  static constexpr std::string_view NoBundles_ShopPanel = "NoBundles_ShopPanel";
  // Ending in _GachaPurchaseConfirmation.
  static constexpr std::string_view UnlockTitleSuffix_GachaPurchaseConfirmation = "UnlockTitleSuffix_GachaPurchaseConfirmation";
  // Several keys combine the same two words: UnlockHeroes here, HeroUnlocked_GachaReward,
  // UnlockHero_HeroProfilePopup, HeroUnlock_LeagueDialog and the UnlockHero_Failure pair. They are
  // separate strings, so a global rename by text would merge keys that are meant to differ.
  static constexpr std::string_view UnlockHeroes_GachaPurchaseConfirmation = "UnlockHeroes_GachaPurchaseConfirmation";
  // Heroes, icons and skins each have their own key in this group, so adding another kind means
  // adding a key in the struct and in the array.
  static constexpr std::string_view UnlockIcons_GachaPurchaseConfirmation = "UnlockIcons_GachaPurchaseConfirmation";
  static constexpr std::string_view UnlockSkins_GachaPurchaseConfirmation = "UnlockSkins_GachaPurchaseConfirmation";
  // Ending in _GachaPanel.
  static constexpr std::string_view OpenFailedTitle_GachaPanel = "OpenFailedTitle_GachaPanel";
  // NotEnough starts keys in three groups. This one and the next name a particular currency, while
  // NotEnoughCurrency_PurchaseConfirmationPopup uses the general word.
  static constexpr std::string_view NotEnoughPremium_GachaPanel = "NotEnoughPremium_GachaPanel";
  static constexpr std::string_view NotEnoughAurexs_GachaPanel = "NotEnoughAurexs_GachaPanel";
  static constexpr std::string_view MegaGacha_GachaPanel = "MegaGacha_GachaPanel";
  // The two video keys of this group are unrelated by name to the VideoAdError_ keys at the end of
  // the struct, which hold the error title and messages.
  static constexpr std::string_view WatchVideo_GachaPanel = "WatchVideo_GachaPanel";
  static constexpr std::string_view NextVideo_GachaPanel = "NextVideo_GachaPanel";
  // Ending in _GachaReward.
  static constexpr std::string_view Overview_GachaReward = "Overview_GachaReward";
  // Heroes have two keys here, NewHero and HeroUnlocked, while skins have just SkinUnlocked.
  // Replacing Hero with Skin in this key gives "NewSkin_GachaReward", which is not in the list.
  static constexpr std::string_view NewHero_GachaReward = "NewHero_GachaReward";
  static constexpr std::string_view HeroUnlocked_GachaReward = "HeroUnlocked_GachaReward";
  static constexpr std::string_view SkinUnlocked_GachaReward = "SkinUnlocked_GachaReward";
  // Not the same as the ungrouped RemainingFormat, which has no ItemsRemaining in its string.
  static constexpr std::string_view ItemsRemaining_GachaReward = "ItemsRemaining_GachaReward";
  // Ending in _Currency.
  static constexpr std::string_view PlayerProfileIcon_Currency = "PlayerProfileIcon_Currency";
  // Besides this icon key the group covers PlayerProfileIcon, SkinPiece and HeroXP. Premium and
  // Aurexs, which occur in the gacha panel keys, have no entry here, so adding "_Currency" to a
  // currency's name does not yield a listed key for each of them.
  static constexpr std::string_view AllianceIcon_Currency = "AllianceIcon_Currency";
  static constexpr std::string_view SkinPiece_Currency = "SkinPiece_Currency";
  static constexpr std::string_view HeroXP_Currency = "HeroXP_Currency";
  // Ending in _BattleDeckPanel.
  static constexpr std::string_view ShowHeroProfile_BattleDeckPanel = "ShowHeroProfile_BattleDeckPanel";
  // UseHero_HeroProfilePopup has the same first part. Both are listed, and the two screens can
  // word the action differently.
  static constexpr std::string_view UseHero_BattleDeckPanel = "UseHero_BattleDeckPanel";
  // Leader, Support and Team are three keys of one word each. Support_Settings in the next group
  // repeats the word with another ending, so the ending has to be kept in any search.
  static constexpr std::string_view Leader_BattleDeckPanel = "Leader_BattleDeckPanel";
  static constexpr std::string_view Support_BattleDeckPanel = "Support_BattleDeckPanel";
  static constexpr std::string_view Team_BattleDeckPanel = "Team_BattleDeckPanel";
  // BattleDeck_Empty, among the topic keys, is a second key about an empty deck. Changing one does
  // not change the other.
  static constexpr std::string_view DeckEmptyError_BattleDeckPanel = "DeckEmptyError_BattleDeckPanel";
  static constexpr std::string_view Swap_BattleDeckPanel = "Swap_BattleDeckPanel";
  // Ending in _Settings.
  static constexpr std::string_view Title_Settings = "Title_Settings";
  // MessageTitle_MyAlliance repeats the first part of this key in another group.
  static constexpr std::string_view MessageTitle_Settings = "MessageTitle_Settings";
  static constexpr std::string_view MessagesPresent_Settings = "MessagesPresent_Settings";
  // The presence and absence of messages have a key each, made by putting No in front. The
  // negative form contains the whole positive key, so a substring search for
  // "MessagesPresent_Settings" matches both.
  static constexpr std::string_view NoMessagesPresent_Settings = "NoMessagesPresent_Settings";
  static constexpr std::string_view SwipeControl_Settings = "SwipeControl_Settings";
  // Description goes in front of the ending: SwipeControl_Settings leads to
  // SwipeControlDescription_Settings. Adding it at the end would give
  // "SwipeControl_SettingsDescription", which is no key. DPadControl follows the same pattern.
  static constexpr std::string_view SwipeControlDescription_Settings = "SwipeControlDescription_Settings";
  static constexpr std::string_view DPadControl_Settings = "DPadControl_Settings";
  static constexpr std::string_view DPadControlDescription_Settings = "DPadControlDescription_Settings";
  // The two hand keys have no Description partner, unlike the two control keys before them.
  static constexpr std::string_view LeftHand_Settings = "LeftHand_Settings";
  static constexpr std::string_view RightHand_Settings = "RightHand_Settings";
  static constexpr std::string_view ControlPositionLabel_Settings = "ControlPositionLabel_Settings";
  static constexpr std::string_view ControlTypeLabel_Settings = "ControlTypeLabel_Settings";
  // On and Off are listed under this ending and have no ungrouped form, so code elsewhere that
  // wants a plain on or off label finds just these two.
  static constexpr std::string_view On_Settings = "On_Settings";
  static constexpr std::string_view Off_Settings = "Off_Settings";
  static constexpr std::string_view SoundEffects_Settings = "SoundEffects_Settings";
  static constexpr std::string_view Music_Settings = "Music_Settings";
  static constexpr std::string_view Hints_Settings = "Hints_Settings";
  // Starts with "Facebook_" like the account messages in the topic block. A prefix scan for those
  // messages also returns this settings key.
  static constexpr std::string_view Facebook_Settings = "Facebook_Settings";
  static constexpr std::string_view Community_Settings = "Community_Settings";
  static constexpr std::string_view Support_Settings = "Support_Settings";
  static constexpr std::string_view PrivacyPolicy_Settings = "PrivacyPolicy_Settings";
  // The underscore makes the difference between FacebookConnected_Settings and Facebook_Connected:
  // the first is a settings key, the second a topic key. The Disconnected form exists in the
  // settings group alone.
  static constexpr std::string_view FacebookConnected_Settings = "FacebookConnected_Settings";
  static constexpr std::string_view FacebookDisconnected_Settings = "FacebookDisconnected_Settings";
  // Ending in _Language.
  static constexpr std::string_view Title_Language = "Title_Language";
  // Ending in _MessagesPopup.
  static constexpr std::string_view ChatButton_MessagesPopup = "ChatButton_MessagesPopup";
  // Chat and messages each have a button key and a title key. The halves differ in the word before
  // the ending: MessagesButton goes with MessagesTitle.
  static constexpr std::string_view MessagesButton_MessagesPopup = "MessagesButton_MessagesPopup";
  // Buttons are listed chat first, titles messages first. Pairing by position would put the chat
  // button with the messages title, so a pair has to be matched by name.
  static constexpr std::string_view MessagesTitle_MessagesPopup = "MessagesTitle_MessagesPopup";
  static constexpr std::string_view ChatTitle_MessagesPopup = "ChatTitle_MessagesPopup";
  // Ending in _RevivePopup.
  static constexpr std::string_view Title_RevivePopup = "Title_RevivePopup";
  // The next key, DescriptionFree_RevivePopup, puts Free between Description and the ending and is
  // a full alternative to this one, not an addition to it.
  static constexpr std::string_view Description_RevivePopup = "Description_RevivePopup";
  static constexpr std::string_view DescriptionFree_RevivePopup = "DescriptionFree_RevivePopup";
  static constexpr std::string_view ReviveButton_RevivePopup = "ReviveButton_RevivePopup";
  static constexpr std::string_view ExitButton_RevivePopup = "ExitButton_RevivePopup";
  // Has one more underscore than its neighbours, so splitting at the first underscore would give
  // Confirm and Title_RevivePopup. Splitting at the last gives the true ending. It goes with
  // Confirm_RevivePopup below, which has no Message in its name.
  static constexpr std::string_view Confirm_Title_RevivePopup = "Confirm_Title_RevivePopup";
  static constexpr std::string_view Confirm_RevivePopup = "Confirm_RevivePopup";
  // Ending in _HeroProfilePopup.
  static constexpr std::string_view UseSkin_HeroProfilePopup = "UseSkin_HeroProfilePopup";
  // Skin and hero have matching keys for this action. HeroInDeck below has no skin counterpart.
  static constexpr std::string_view UseHero_HeroProfilePopup = "UseHero_HeroProfilePopup";
  static constexpr std::string_view HeroInDeck_HeroProfilePopup = "HeroInDeck_HeroProfilePopup";
  static constexpr std::string_view UpgradeLevelNotReached_HeroProfilePopup = "UpgradeLevelNotReached_HeroProfilePopup";
  // Upgrade and unlock each have a spell key and a hero key, four in all. UpgradeLevelNotReached
  // above names neither, and HeroLocked below has no spell counterpart.
  static constexpr std::string_view UpgradeSpell_HeroProfilePopup = "UpgradeSpell_HeroProfilePopup";
  static constexpr std::string_view UpgradeHero_HeroProfilePopup = "UpgradeHero_HeroProfilePopup";
  static constexpr std::string_view UnlockHero_HeroProfilePopup = "UnlockHero_HeroProfilePopup";
  static constexpr std::string_view HeroLocked_HeroProfilePopup = "HeroLocked_HeroProfilePopup";
  static constexpr std::string_view UnlockSpell_HeroProfilePopup = "UnlockSpell_HeroProfilePopup";
  // ShowSpellInfo and ShowHeroProfile_BattleDeckPanel begin alike but belong to different groups.
  static constexpr std::string_view ShowSpellInfo_HeroProfilePopup = "ShowSpellInfo_HeroProfilePopup";
  // The word NoSkin here belongs to a filter's name. SkinCount, two keys on, is a separate label
  // and not its opposite.
  static constexpr std::string_view NoSkinFilter_HeroProfilePopup = "NoSkinFilter_HeroProfilePopup";
  static constexpr std::string_view StatTitle_HeroProfilePopup = "StatTitle_HeroProfilePopup";
  static constexpr std::string_view SkinCount_HeroProfilePopup = "SkinCount_HeroProfilePopup";
  // The constant says Confirmation and the string does not: this one stands for
  // "Upgrade_Popup_Title_HeroProfilePopup". Looking for the constant's name in the label data
  // finds nothing, so these four have to be traced through the string.
  static constexpr std::string_view Upgrade_Popup_Confirmation_Title_HeroProfilePopup = "Upgrade_Popup_Title_HeroProfilePopup";
  static constexpr std::string_view Upgrade_Popup_Confirmation_Msg_HeroProfilePopup = "Upgrade_Popup_Msg_HeroProfilePopup";
  // The spell versions put _Spell before the ending, and the versions above without it are the
  // other half of the set. With title and message that makes two times two, or four keys. Msg is
  // the spelling in both the constants and the strings, not Message.
  static constexpr std::string_view Upgrade_Popup_Confirmation_Title_Spell_HeroProfilePopup = "Upgrade_Popup_Title_Spell_HeroProfilePopup";
  static constexpr std::string_view Upgrade_Popup_Confirmation_Msg_Spell_HeroProfilePopup = "Upgrade_Popup_Msg_Spell_HeroProfilePopup";
  // Ending in _PlayerProfile.
  static constexpr std::string_view Title_PlayerProfile = "Title_PlayerProfile";
  // Matches no Unlock key of the other groups, since here the participle comes first:
  // UnlockedHeroes against HeroUnlocked_GachaReward.
  static constexpr std::string_view UnlockedHeroes_PlayerProfile = "UnlockedHeroes_PlayerProfile";
  static constexpr std::string_view HeroDeckLabel_PlayerProfile = "HeroDeckLabel_PlayerProfile";
  // The longer name contains the whole of the key above it, so a substring search for
  // HeroDeckLabel_PlayerProfile returns both; exact comparison keeps them apart.
  static constexpr std::string_view CurrentHeroDeckLabel_PlayerProfile = "CurrentHeroDeckLabel_PlayerProfile";
  // Promotion and demotion are written with InAlliance, and the kick key two lines down with
  // FromAlliance. Changing just the verb is therefore not enough to get from one action's key to
  // the next.
  static constexpr std::string_view PromoteInAlliance_PlayerProfile = "PromoteInAlliance_PlayerProfile";
  static constexpr std::string_view DemoteInAlliance_PlayerProfile = "DemoteInAlliance_PlayerProfile";
  static constexpr std::string_view KickFromAlliance_PlayerProfile = "KickFromAlliance_PlayerProfile";
  static constexpr std::string_view AllianceManagementTitle_PlayerProfile = "AllianceManagementTitle_PlayerProfile";
  static constexpr std::string_view MinionTitle_PlayerProfile = "MinionTitle_PlayerProfile";
  // Minion and tower follow one pattern, a Title key and a Description key each, so swapping the
  // first word leads from one pair to the other.
  static constexpr std::string_view MinionDescription_PlayerProfile = "MinionDescription_PlayerProfile";
  static constexpr std::string_view TowerTitle_PlayerProfile = "TowerTitle_PlayerProfile";
  static constexpr std::string_view TowerDescription_PlayerProfile = "TowerDescription_PlayerProfile";
  // Three actions with two outcomes give the six result keys from here on. They use nouns, so
  // PromoteInAlliance goes with PromotionSuccessful and PromotionFailed; the result key cannot be
  // made by adding a word to the action key.
  static constexpr std::string_view PromotionSuccessful_PlayerProfile = "PromotionSuccessful_PlayerProfile";
  static constexpr std::string_view PromotionFailed_PlayerProfile = "PromotionFailed_PlayerProfile";
  static constexpr std::string_view DemotionSuccessful_PlayerProfile = "DemotionSuccessful_PlayerProfile";
  static constexpr std::string_view DemotionFailed_PlayerProfile = "DemotionFailed_PlayerProfile";
  // Kick keeps its form in the result keys, unlike Promote and Demote, which become Promotion and
  // Demotion.
  static constexpr std::string_view KickSuccessful_PlayerProfile = "KickSuccessful_PlayerProfile";
  static constexpr std::string_view KickFailed_PlayerProfile = "KickFailed_PlayerProfile";
  // The failure messages for a name change are ChangeName_FailureTitle and
  // ChangeName_FailureMessage, without the word Player.
  static constexpr std::string_view ChangePlayerName_PlayerProfile = "ChangePlayerName_PlayerProfile";
  // Transfer of ownership has a confirmation title and message but no Successful or Failed keys,
  // which the three actions above do have.
  static constexpr std::string_view ConfirmTransferOwnershipTitle_PlayerProfile = "ConfirmTransferOwnershipTitle_PlayerProfile";
  static constexpr std::string_view ConfirmTransferOwnershipMessage_PlayerProfile = "ConfirmTransferOwnershipMessage_PlayerProfile";
  // Battle outcomes are named differently from group to group: Wins, Draws and Losses here,
  // Winner, Loser and Tie in _ReplayScrollItem, and Victory, GameOver and Draw in
  // _BattleResultDialog. A mapping from outcome to key has to be written for each group.
  static constexpr std::string_view NumWins_PlayerProfile = "NumWins_PlayerProfile";
  static constexpr std::string_view NumDraws_PlayerProfile = "NumDraws_PlayerProfile";
  static constexpr std::string_view NumLosses_PlayerProfile = "NumLosses_PlayerProfile";
  // The last three keys of this group say Heading, while the deck keys above say Label.
  static constexpr std::string_view NumTrophiesHeading_PlayerProfile = "NumTrophiesHeading_PlayerProfile";
  static constexpr std::string_view CurrentLeagueHeading_PlayerProfile = "CurrentLeagueHeading_PlayerProfile";
  static constexpr std::string_view ResultsHeading_PlayerProfile = "ResultsHeading_PlayerProfile";
  // Ending in _ProfileImageSelectionPopup.
  static constexpr std::string_view Title_ProfileImageSelectionPopup = "Title_ProfileImageSelectionPopup";
  // The key says Icon while its ending says Image, so neither word alone finds both this key and
  // the ones like PlayerProfileIcon_Currency.
  static constexpr std::string_view UsePlayerIcon_ProfileImageSelectionPopup = "UsePlayerIcon_ProfileImageSelectionPopup";
  // Ending in _AllianceSelectionPopup.
  static constexpr std::string_view Title_AllianceSelectionPopup = "Title_AllianceSelectionPopup";
  // Ending in _HeroSkinElement.
  static constexpr std::string_view SelectSkin_HeroSkinElement = "SelectSkin_HeroSkinElement";
  // Holds the key for a default skin's name; it is a fixed key, whereas nothing in this struct
  // names an individual skin.
  static constexpr std::string_view DefaultSkinName_HeroSkinElement = "DefaultSkinName_HeroSkinElement";
  // Ending in _WaitingToStartDialog.
  static constexpr std::string_view Loading_WaitingToStartDialog = "Loading_WaitingToStartDialog";
  // Vs occurs with three endings: here, in _MatchmakingLobbyDialog and in _ReplayScrollItem. There
  // is no ungrouped Vs key for them to share.
  static constexpr std::string_view Vs_WaitingToStartDialog = "Vs_WaitingToStartDialog";
  // Ending in _MatchmakingRoomDialog.
  static constexpr std::string_view RoomCodeLabel_MatchmakingRoomDialog = "RoomCodeLabel_MatchmakingRoomDialog";
  // The opposite state is the next key, with Not in front. Ready_MatchmakingRoomDialog is
  // contained in that longer string, so the lookup has to be exact.
  static constexpr std::string_view Ready_MatchmakingRoomDialog = "Ready_MatchmakingRoomDialog";
  static constexpr std::string_view NotReady_MatchmakingRoomDialog = "NotReady_MatchmakingRoomDialog";
  // Other text on the same subject sits under BattleCancelled_Title and BattleCancelled_Message.
  // This key is a single Msg entry with no title partner in its group.
  static constexpr std::string_view BattleCancelledMsg_MatchmakingRoomDialog = "BattleCancelledMsg_MatchmakingRoomDialog";
  static constexpr std::string_view Ranked_MatchmakingRoomDialog = "Ranked_MatchmakingRoomDialog";
  static constexpr std::string_view Friendly_MatchmakingRoomDialog = "Friendly_MatchmakingRoomDialog";
  // Takes the place that a Title_ key has in other groups: "Title_MatchmakingRoomDialog" is not
  // listed, so adding an ending to Title_ does not work for every group.
  static constexpr std::string_view RoomSelectionTitle_MatchmakingRoomDialog = "RoomSelectionTitle_MatchmakingRoomDialog";
  // Ending in _MatchmakingLobbyDialog.
  static constexpr std::string_view Title_MatchmakingLobbyDialog = "Title_MatchmakingLobbyDialog";
  // PlayerCount_CoopRoomListPopup has the same first part, and the two can have different wording.
  static constexpr std::string_view PlayerCount_MatchmakingLobbyDialog = "PlayerCount_MatchmakingLobbyDialog";
  static constexpr std::string_view StartBattle_MatchmakingLobbyDialog = "StartBattle_MatchmakingLobbyDialog";
  // The bots variant inserts WithBots before the ending, so it neither contains nor extends
  // StartBattle_MatchmakingLobbyDialog as a string.
  static constexpr std::string_view StartBattleWithBots_MatchmakingLobbyDialog = "StartBattleWithBots_MatchmakingLobbyDialog";
  static constexpr std::string_view KickPlayerLabel_MatchmakingLobbyDialog = "KickPlayerLabel_MatchmakingLobbyDialog";
  // Sits beside KickPlayerLabel with Label left out. Kicking has further keys in _PlayerProfile,
  // and the message for a kicked player joining a co-op room is CoopRoomJoinFailed_KickedMessage.
  static constexpr std::string_view KickPlayer_MatchmakingLobbyDialog = "KickPlayer_MatchmakingLobbyDialog";
  static constexpr std::string_view Vs_MatchmakingLobbyDialog = "Vs_MatchmakingLobbyDialog";
  static constexpr std::string_view KickedMsg_MatchmakingLobbyDialog = "KickedMsg_MatchmakingLobbyDialog";
  // Ending in _MatchmakingPlayerElement.
  static constexpr std::string_view WaitingForPlayer_MatchmakingPlayerElement = "WaitingForPlayer_MatchmakingPlayerElement";
  // Ending in _ReplayPopup.
  static constexpr std::string_view Title_ReplayPopup = "Title_ReplayPopup";
  // The number of players is written as a word, so a count of 2 or 4 has to be mapped to its
  // constant; putting the digit into the key would give "2Player_ReplayPopup", which is not
  // listed.
  static constexpr std::string_view TwoPlayer_ReplayPopup = "TwoPlayer_ReplayPopup";
  static constexpr std::string_view FourPlayer_ReplayPopup = "FourPlayer_ReplayPopup";
  static constexpr std::string_view ShowAll_ReplayPopup = "ShowAll_ReplayPopup";
  static constexpr std::string_view CoopBoss_ReplayPopup = "CoopBoss_ReplayPopup";
  // Separate from the ungrouped NoResults and from SearchNoResults_AllianceSearch.
  static constexpr std::string_view NoReplays_ReplayPopup = "NoReplays_ReplayPopup";
  // The grouped form of the ungrouped Error. With both present, the replay popup can show other
  // wording than the shared one.
  static constexpr std::string_view Error_ReplayPopup = "Error_ReplayPopup";
  // Ending in _LeaderboardPopup.
  static constexpr std::string_view PlayerLeaderboardTitle_LeaderboardPopup = "PlayerLeaderboardTitle_LeaderboardPopup";
  // This group has four title keys, for players, alliances, leagues and the hall of fame, in place
  // of one Title_LeaderboardPopup, which is not listed. The fourth lacks the word Leaderboard
  // before Title.
  static constexpr std::string_view AllianceLeaderboardTitle_LeaderboardPopup = "AllianceLeaderboardTitle_LeaderboardPopup";
  static constexpr std::string_view LeagueLeaderboardTitle_LeaderboardPopup = "LeagueLeaderboardTitle_LeaderboardPopup";
  static constexpr std::string_view HallOfFameTitle_LeaderboardPopup = "HallOfFameTitle_LeaderboardPopup";
  // Global and local regions have a key each, and a third scope would need a new key in both the
  // struct and the array.
  static constexpr std::string_view GlobalRegion_LeaderboardPopup = "GlobalRegion_LeaderboardPopup";
  static constexpr std::string_view LocalRegion_LeaderboardPopup = "LocalRegion_LeaderboardPopup";
  static constexpr std::string_view TopPlayers_LeaderboardPopup = "TopPlayers_LeaderboardPopup";
  // Players and alliances have a Top key. Leagues, which do have a title key above, have none, so
  // the two sets cannot be walked side by side.
  static constexpr std::string_view TopAlliances_LeaderboardPopup = "TopAlliances_LeaderboardPopup";
  static constexpr std::string_view ResetTime_LeaderboardPopup = "ResetTime_LeaderboardPopup";
  // Easy to confuse with the _LeaderboardReward group further down. Here Reward is the label and
  // LeaderboardPopup the ending; there LeaderboardReward is the ending.
  static constexpr std::string_view Reward_LeaderboardPopup = "Reward_LeaderboardPopup";
  static constexpr std::string_view NoHallOfFameMsg_LeaderboardPopup = "NoHallOfFameMsg_LeaderboardPopup";
  // Although it starts with NotEnough it is about players, so it does not belong with the currency
  // keys that share that start.
  static constexpr std::string_view NotEnoughPlayers_LeaderboardPopup = "NotEnoughPlayers_LeaderboardPopup";
  // Ending in _ReplayScrollItem.
  static constexpr std::string_view Winner_ReplayScrollItem = "Winner_ReplayScrollItem";
  // Winner, Loser and Tie are three separate keys, and the draw is called Tie in this group alone.
  static constexpr std::string_view Loser_ReplayScrollItem = "Loser_ReplayScrollItem";
  static constexpr std::string_view Tie_ReplayScrollItem = "Tie_ReplayScrollItem";
  static constexpr std::string_view Vs_ReplayScrollItem = "Vs_ReplayScrollItem";
  // WatchReplay_BattleResultDialog is the other key with this first part.
  static constexpr std::string_view WatchReplay_ReplayScrollItem = "WatchReplay_ReplayScrollItem";
  // Ending in _RejoinDialog.
  static constexpr std::string_view LostConnection_RejoinDialog = "LostConnection_RejoinDialog";
  // Rejoining is spread over several groups. Besides this dialog there are RejoinMessage_MapPanel
  // with its title, and the RejoinBattle keys in the topic block, so a change of wording has to
  // visit each place.
  static constexpr std::string_view WaitingToRejoin_RejoinDialog = "WaitingToRejoin_RejoinDialog";
  static constexpr std::string_view CancelRejoin_RejoinDialog = "CancelRejoin_RejoinDialog";
  // Loading is the first part of keys with three endings: _WaitingToStartDialog, this one and
  // _ReplayLoadingDialog.
  static constexpr std::string_view Loading_RejoinDialog = "Loading_RejoinDialog";
  // Ending in _BattleHud.
  static constexpr std::string_view LeaveReplayConfirmation_BattleHud = "LeaveReplayConfirmation_BattleHud";
  // Three keys start with LeaveReplay. The text beside the title is called Confirmation rather
  // than Message, so a swap of Title for Message finds nothing.
  static constexpr std::string_view LeaveReplayTitle_BattleHud = "LeaveReplayTitle_BattleHud";
  static constexpr std::string_view LeaveReplayButton_BattleHud = "LeaveReplayButton_BattleHud";
  // Unlike the three LeaveReplay keys before it, this one names an enemy and has PVE in capitals,
  // as PVP is in AlliancePVPUnlockNote.
  static constexpr std::string_view PVEEnemyName_BattleHud = "PVEEnemyName_BattleHud";
  // Ending in _KillReporter.
  static constexpr std::string_view KilledBy_KillReporter = "KilledBy_KillReporter";
  static constexpr std::string_view IsDefeated_KillReporter = "IsDefeated_KillReporter";
  // Ending in _PurchaseConfirmationPopup.
  static constexpr std::string_view NotEnoughCurrency_PurchaseConfirmationPopup = "NotEnoughCurrency_PurchaseConfirmationPopup";
  // Adds GoShop to the key above while keeping the ending. The two strings part after
  // NotEnoughCurrency, one going on with an underscore and the other with G.
  static constexpr std::string_view NotEnoughCurrencyGoShop_PurchaseConfirmationPopup = "NotEnoughCurrencyGoShop_PurchaseConfirmationPopup";
  // The same words stand before and after the underscore, with Popup added in the ending. The
  // repetition is part of the string.
  static constexpr std::string_view PurchaseConfirmation_PurchaseConfirmationPopup = "PurchaseConfirmation_PurchaseConfirmationPopup";
  // Ending in _AlliancePanel.
  static constexpr std::string_view FindAlliance_AlliancePanel = "FindAlliance_AlliancePanel";
  // Creating and updating have a key each, as they do again in _AllianceCreate and in the
  // CreateAllianceFailure and UpdateAllianceFailure messages.
  static constexpr std::string_view CreateAlliance_AlliancePanel = "CreateAlliance_AlliancePanel";
  static constexpr std::string_view UpdateAlliance_AlliancePanel = "UpdateAlliance_AlliancePanel";
  static constexpr std::string_view MyAlliance_AlliancePanel = "MyAlliance_AlliancePanel";
  // Begins with "Friends_" like the four friends messages in the topic block, so a prefix scan for
  // those returns this panel key too.
  static constexpr std::string_view Friends_AlliancePanel = "Friends_AlliancePanel";
  // Ending in _AllianceSearch.
  static constexpr std::string_view Members_AllianceSearch = "Members_AllianceSearch";
  // Four keys in this group start with Search. CloseSearch below has the word second and Members
  // lacks it, so the ending is the dependable way to collect the group.
  static constexpr std::string_view SearchNamePlaceholder_AllianceSearch = "SearchNamePlaceholder_AllianceSearch";
  static constexpr std::string_view SearchInputTip_AllianceSearch = "SearchInputTip_AllianceSearch";
  // Named SearchNoResults, while the ungrouped NoResults has no ending and is another entry.
  static constexpr std::string_view SearchNoResults_AllianceSearch = "SearchNoResults_AllianceSearch";
  static constexpr std::string_view SearchButton_AllianceSearch = "SearchButton_AllianceSearch";
  static constexpr std::string_view CloseSearch_AllianceSearch = "CloseSearch_AllianceSearch";
  // Ending in _AllianceCreate.
  static constexpr std::string_view Name_AllianceCreate = "Name_AllianceCreate";
  // Shortened to Desc in this key and in DescPlaceholder, where other groups write Description in
  // full.
  static constexpr std::string_view Desc_AllianceCreate = "Desc_AllianceCreate";
  // Placeholder goes before the ending, so Name_AllianceCreate leads to
  // NamePlaceholder_AllianceCreate. The description field follows the same rule.
  static constexpr std::string_view NamePlaceholder_AllianceCreate = "NamePlaceholder_AllianceCreate";
  static constexpr std::string_view DescPlaceholder_AllianceCreate = "DescPlaceholder_AllianceCreate";
  static constexpr std::string_view Badge_AllianceCreate = "Badge_AllianceCreate";
  // The absence of a badge has its own key, made by putting No in front of Badge.
  static constexpr std::string_view NoBadge_AllianceCreate = "NoBadge_AllianceCreate";
  static constexpr std::string_view Browse_AllianceCreate = "Browse_AllianceCreate";
  // The ending says Create for both actions: Update_AllianceCreate, the next key, is the updating
  // counterpart and does not have an ending of its own.
  static constexpr std::string_view Create_AllianceCreate = "Create_AllianceCreate";
  static constexpr std::string_view Update_AllianceCreate = "Update_AllianceCreate";
  static constexpr std::string_view AllianceType_AllianceCreate = "AllianceType_AllianceCreate";
  // Trophy is singular here and plural in RequiredTrophies_AllianceMembers. The difference goes
  // beyond the ending, so swapping endings does not lead from one to the other.
  static constexpr std::string_view RequiredTrophy_AllianceCreate = "RequiredTrophy_AllianceCreate";
  // The pair without a leading verb stands beside a second pair that starts with Update. Swapping
  // Title for Message works within each pair, and adding Update in front leads from the first pair
  // to the second.
  static constexpr std::string_view ConfirmationTitle_AllianceCreate = "ConfirmationTitle_AllianceCreate";
  static constexpr std::string_view ConfirmationMessage_AllianceCreate = "ConfirmationMessage_AllianceCreate";
  static constexpr std::string_view UpdateConfirmationTitle_AllianceCreate = "UpdateConfirmationTitle_AllianceCreate";
  static constexpr std::string_view UpdateConfirmationMessage_AllianceCreate = "UpdateConfirmationMessage_AllianceCreate";
  // Ending in _MyAlliance.
  static constexpr std::string_view AllianceTrophy_MyAlliance = "AllianceTrophy_MyAlliance";
  // Message does not mark one kind of key in this group: LeftMessage and JoinMessage have it as a
  // noun, while SendMessage names an action. The verb forms differ as well, Left against Join.
  static constexpr std::string_view LeftMessage_MyAlliance = "LeftMessage_MyAlliance";
  static constexpr std::string_view JoinMessage_MyAlliance = "JoinMessage_MyAlliance";
  // The H is a capital here, while the other placeholder keys write Placeholder. As comparison is
  // case-sensitive, spelling it their way would miss this entry.
  static constexpr std::string_view ChatPlaceHolder_MyAlliance = "ChatPlaceHolder_MyAlliance";
  static constexpr std::string_view SendMessage_MyAlliance = "SendMessage_MyAlliance";
  // Loading and Format are two keys for the same count of online members, one named for the wait
  // and one for a format string. Loading is inside the name here, not at its start as in the
  // Loading_ keys.
  static constexpr std::string_view OnlineMembersCountLoading_MyAlliance = "OnlineMembersCountLoading_MyAlliance";
  static constexpr std::string_view OnlineMembersCountFormat_MyAlliance = "OnlineMembersCountFormat_MyAlliance";
  static constexpr std::string_view RoomCreator_MyAlliance = "RoomCreator_MyAlliance";
  // Shares its first part with MessageTitle_Settings.
  static constexpr std::string_view MessageTitle_MyAlliance = "MessageTitle_MyAlliance";
  // Ending in _AllianceMembers.
  static constexpr std::string_view Title_AllianceMembers = "Title_AllianceMembers";
  // The opposite is Leave, the next key. In _MyAlliance the matching words are Join and Left.
  static constexpr std::string_view Join_AllianceMembers = "Join_AllianceMembers";
  static constexpr std::string_view Leave_AllianceMembers = "Leave_AllianceMembers";
  // Plural, whereas the key in the group above is AllianceTrophy_MyAlliance in the singular.
  static constexpr std::string_view AllianceTrophies_AllianceMembers = "AllianceTrophies_AllianceMembers";
  // AllianceType_AllianceCreate has the same first part, so the alliance type has one label per
  // group.
  static constexpr std::string_view AllianceType_AllianceMembers = "AllianceType_AllianceMembers";
  static constexpr std::string_view RequiredTrophies_AllianceMembers = "RequiredTrophies_AllianceMembers";
  // Members are counted under this name, and players in a lobby or room list under PlayerCount.
  static constexpr std::string_view MemberCount_AllianceMembers = "MemberCount_AllianceMembers";
  // Ending in _ReplayLoadingDialog.
  static constexpr std::string_view Loading_ReplayLoadingDialog = "Loading_ReplayLoadingDialog";
  // Ending in _TimeUpDialog.
  static constexpr std::string_view TimeUp_TimeUpDialog = "TimeUp_TimeUpDialog";
  // The group has two different end-of-game keys, this one and TimeUp_TimeUpDialog above it.
  static constexpr std::string_view MatchOver_TimeUpDialog = "MatchOver_TimeUpDialog";
  // Ending in _LeagueDialog.
  static constexpr std::string_view ThemeUnlock_LeagueDialog = "ThemeUnlock_LeagueDialog";
  // Theme, hero and world map node each have an Unlock key here. The unlocked thing comes first
  // and Unlock last, the reverse of the order in _HeroProfilePopup.
  static constexpr std::string_view HeroUnlock_LeagueDialog = "HeroUnlock_LeagueDialog";
  static constexpr std::string_view WorldMapNodeUnlock_LeagueDialog = "WorldMapNodeUnlock_LeagueDialog";
  // Named ResetLabel in this group, where the leaderboard popup has ResetTime.
  static constexpr std::string_view ResetLabel_LeagueDialog = "ResetLabel_LeagueDialog";
  // Ending in _LeaderboardReward.
  static constexpr std::string_view Title1_LeaderboardReward = "Title1_LeaderboardReward";
  // Two numbered titles are present in this group, while _LeagueChange has Title1 alone. A loop
  // over title numbers needs a different upper bound for each.
  static constexpr std::string_view Title2_LeaderboardReward = "Title2_LeaderboardReward";
  static constexpr std::string_view Text1_LeaderboardReward = "Text1_LeaderboardReward";
  // Stands between Text1 and Text3, and there is no Text2 key. A loop that builds "Text" plus a
  // number from 1 to 4 would ask for "Text2_LeaderboardReward", which is not listed, so the texts
  // have to be named one by one.
  static constexpr std::string_view MedalLabel_LeaderboardReward = "MedalLabel_LeaderboardReward";
  static constexpr std::string_view Text3_LeaderboardReward = "Text3_LeaderboardReward";
  static constexpr std::string_view Text4_LeaderboardReward = "Text4_LeaderboardReward";
  static constexpr std::string_view LeaderboardPosition_LeaderboardReward = "LeaderboardPosition_LeaderboardReward";
  // RewardHeading_LeagueChange has the same first part, so each of the two groups can have its own
  // heading.
  static constexpr std::string_view RewardHeading_LeaderboardReward = "RewardHeading_LeaderboardReward";
  static constexpr std::string_view HallTrophyLabel_LeaderboardReward = "HallTrophyLabel_LeaderboardReward";
  // Ending in _LeagueChange.
  static constexpr std::string_view Title1_LeagueChange = "Title1_LeagueChange";
  // The digit 1 has no follower in this group: neither Title2 nor Text2 exists with the
  // _LeagueChange ending.
  static constexpr std::string_view Text1_LeagueChange = "Text1_LeagueChange";
  static constexpr std::string_view RewardHeading_LeagueChange = "RewardHeading_LeagueChange";
  // Ending in _CoopRoomListPopup.
  static constexpr std::string_view PlayerCount_CoopRoomListPopup = "PlayerCount_CoopRoomListPopup";
  // Room and Team are both used in this group: JoinRoom and RoomFull beside CreateTeam. The ending
  // says Room, so searching for Team does not gather the group.
  static constexpr std::string_view JoinRoom_CoopRoomListPopup = "JoinRoom_CoopRoomListPopup";
  static constexpr std::string_view RoomFull_CoopRoomListPopup = "RoomFull_CoopRoomListPopup";
  static constexpr std::string_view CreateTeam_CoopRoomListPopup = "CreateTeam_CoopRoomListPopup";
  static constexpr std::string_view QuickJoin_CoopRoomListPopup = "QuickJoin_CoopRoomListPopup";
  // A required level and the lack of one have a key each. AnyLevel takes the place of the first
  // key and is not a value to insert into it.
  static constexpr std::string_view RequiredLevel_CoopRoomListPopup = "RequiredLevel_CoopRoomListPopup";
  static constexpr std::string_view AnyLevel_CoopRoomListPopup = "AnyLevel_CoopRoomListPopup";
  // The constant ends in _CoopTeam and the string in "_CoopRoomListPopup". By name it seems to
  // belong with Title_CoopTeam, but by key it belongs here, and the lookup goes by the string.
  static constexpr std::string_view Invite_CoopTeam = "Invite_CoopRoomListPopup";
  // Ending in _CreateCoopTeam.
  static constexpr std::string_view Title_CreateCoopTeam = "Title_CreateCoopTeam";
  // An ends-with test for this group and for _CoopTeam has to include the underscore. "CoopTeam"
  // alone also matches "Title_CreateCoopTeam", while "_CoopTeam" does not, because Create stands
  // between.
  static constexpr std::string_view NameLabel_CreateCoopTeam = "NameLabel_CreateCoopTeam";
  static constexpr std::string_view WaitingForResponse_CreateCoopTeam = "WaitingForResponse_CreateCoopTeam";
  // Written Ok with a lower-case k, unlike the OK_ keys. A case-sensitive search for "OK_" passes
  // over it.
  static constexpr std::string_view Ok_CreateCoopTeam = "Ok_CreateCoopTeam";
  static constexpr std::string_view PrivateGame_CreateCoopTeam = "PrivateGame_CreateCoopTeam";
  // Says Room in a group whose ending says Team, as the room and team words are mixed across the
  // co-op keys.
  static constexpr std::string_view DefaultRoomName_CreateCoopTeam = "DefaultRoomName_CreateCoopTeam";
  // Ending in _CoopTeam.
  static constexpr std::string_view Title_CoopTeam = "Title_CoopTeam";
  // Ending in _CreateCoopRoom.
  static constexpr std::string_view InvalidRoomNameTitle_CreateCoopRoom = "InvalidRoomNameTitle_CreateCoopRoom";
  // Room names have one invalid-name title and one message. The player name pair in the topic
  // block has another shape: InvalidPlayerName_Title and InvalidPlayerName_EmptyMessage.
  static constexpr std::string_view InvalidRoomNameMessage_CreateCoopRoom = "InvalidRoomNameMessage_CreateCoopRoom";
  // Ending in _MainDialog.
  static constexpr std::string_view MainDialog_GlobalChat = "GlobalChat_MainDialog";
  // Ending in _BattleResultDialog.
  static constexpr std::string_view Exit_BattleResultDialog = "Exit_BattleResultDialog";
  static constexpr std::string_view WatchReplay_BattleResultDialog = "WatchReplay_BattleResultDialog";
  static constexpr std::string_view WaitingForResult_BattleResultDialog = "WaitingForResult_BattleResultDialog";
  // Three wordings for one result meet in this group. A win uses Victory, CommentWin and
  // RewardWin; a loss uses GameOver, CommentLose and RewardLose.
  static constexpr std::string_view Victory_BattleResultDialog = "Victory_BattleResultDialog";
  static constexpr std::string_view GameOver_BattleResultDialog = "GameOver_BattleResultDialog";
  // A draw has Draw and RewardDraw but no comment key. Code that builds "Comment" plus the outcome
  // would ask for "CommentDraw_BattleResultDialog", which is not listed, so the draw needs a
  // branch of its own.
  static constexpr std::string_view Draw_BattleResultDialog = "Draw_BattleResultDialog";
  // A format key amid plain outcome keys, so it cannot be chosen by the same switch over win, lose
  // and draw.
  static constexpr std::string_view FinishPositionFormat_BattleResultDialog = "FinishPositionFormat_BattleResultDialog";
  static constexpr std::string_view CommentWin_BattleResultDialog = "CommentWin_BattleResultDialog";
  static constexpr std::string_view CommentLose_BattleResultDialog = "CommentLose_BattleResultDialog";
  static constexpr std::string_view RewardTitle_BattleResultDialog = "RewardTitle_BattleResultDialog";
  // The reward keys cover the three outcomes, one more than the comment keys just above them.
  static constexpr std::string_view RewardWin_BattleResultDialog = "RewardWin_BattleResultDialog";
  static constexpr std::string_view RewardLose_BattleResultDialog = "RewardLose_BattleResultDialog";
  static constexpr std::string_view RewardDraw_BattleResultDialog = "RewardDraw_BattleResultDialog";
  // Ending in _BattleEndDialog.
  static constexpr std::string_view Win_BattleEndDialog = "Win_BattleEndDialog";
  // Ending in _BundlePurchaseDialog.
  static constexpr std::string_view SpecialOffer_BundlePurchaseDialog = "SpecialOffer_BundlePurchaseDialog";
  static constexpr std::string_view OfferEndLabel_BundlePurchaseDialog = "OfferEndLabel_BundlePurchaseDialog";
  // Cancel_ForceUpgradeDialog and Confirmation_Cancel are the other keys with a plain cancel;
  // CancelRejoin_RejoinDialog names what is cancelled.
  static constexpr std::string_view Cancel_BundlePurchaseDialog = "Cancel_BundlePurchaseDialog";
  static constexpr std::string_view Purchase_BundlePurchaseDialog = "Purchase_BundlePurchaseDialog";
  static constexpr std::string_view ValueLabel_BundlePurchaseDialog = "ValueLabel_BundlePurchaseDialog";
  // Ending in _MaintenanceDialog.
  static constexpr std::string_view Message_MaintenanceDialog = "Message_MaintenanceDialog";
  // Message comes before Title here and in _ForceUpgradeDialog, the reverse of the topic keys such
  // as DownloadConfig. Code that takes a title and the slot after it as its message would mismatch
  // these.
  static constexpr std::string_view Title_MaintenanceDialog = "Title_MaintenanceDialog";
  static constexpr std::string_view OK_MaintenanceDialog = "OK_MaintenanceDialog";
  // Ending in _ForceUpgradeDialog.
  static constexpr std::string_view Message_ForceUpgradeDialog = "Message_ForceUpgradeDialog";
  static constexpr std::string_view Title_ForceUpgradeDialog = "Title_ForceUpgradeDialog";
  static constexpr std::string_view OK_ForceUpgradeDialog = "OK_ForceUpgradeDialog";
  // The force upgrade dialog has the same three keys as the maintenance dialog plus this one.
  // "Cancel_MaintenanceDialog" is not listed, so code shared by the two dialogs cannot assume a
  // cancel label.
  static constexpr std::string_view Cancel_ForceUpgradeDialog = "Cancel_ForceUpgradeDialog";
  // Ending in _ChooseFirstHeroPopup.
  static constexpr std::string_view Confirm_ChooseFirstHeroPopup = "Confirm_ChooseFirstHeroPopup";
  // Confirm, Or, Explanation and Title make up this group, with the title last, so position within
  // a group says nothing about the role of a key.
  static constexpr std::string_view Or_ChooseFirstHeroPopup = "Or_ChooseFirstHeroPopup";
  static constexpr std::string_view Explanation_ChooseFirstHeroPopup = "Explanation_ChooseFirstHeroPopup";
  static constexpr std::string_view Title_ChooseFirstHeroPopup = "Title_ChooseFirstHeroPopup";
  // Messages and their titles, named by topic first.
  static constexpr std::string_view DownloadConfig_Title = "DownloadConfig_Title";
  // From here the subject comes before the underscore and the role after it, so a title and its
  // message share their start and not their ending. DownloadingNewConfig_Finished, much further
  // down, does not share this start.
  static constexpr std::string_view DownloadConfig_Message = "DownloadConfig_Message";
  static constexpr std::string_view OK_Default = "OK_Default";
  // This key and Title_ReloadGame keep the older order inside the topic block: role first, subject
  // last. They have to be found by the ending _ReloadGame.
  static constexpr std::string_view OK_ReloadGame = "OK_ReloadGame";
  static constexpr std::string_view Title_ReloadGame = "Title_ReloadGame";
  static constexpr std::string_view Failed_ServerConnect = "Failed_ServerConnect";
  static constexpr std::string_view TimeOut_No_Reponse = "TimeOut_No_Reponse";
  // Prefix is the last word of the string and no underscore follows, so text joined directly to
  // the key would run into that word.
  static constexpr std::string_view Error_ReloadPrefix = "Error_ReloadPrefix";
  static constexpr std::string_view Error_NoInternetConnection = "Error_NoInternetConnection";
  // The title changes the first word from Error to ErrorTitle and leaves the end alone. Adding
  // Title at the end of the key above would give "Error_NoInternetConnectionTitle", which is not
  // listed.
  static constexpr std::string_view ErrorTitle_NoInternetConnection = "ErrorTitle_NoInternetConnection";
  // No title key goes with this one by name, unlike the connection error before it and the device
  // warning after it.
  static constexpr std::string_view Error_DeviceLoggedOut = "Error_DeviceLoggedOut";
  // Title and Message close these two names without an underscore before them, so "_Title" and
  // "_Message" are not enough to sort the topic keys by role.
  static constexpr std::string_view Warning_AnotherActiveDeviceTitle = "Warning_AnotherActiveDeviceTitle";
  static constexpr std::string_view Warning_AnotherActiveDeviceMessage = "Warning_AnotherActiveDeviceMessage";
  // A single word without an underscore, so splitting it into subject and role yields no second
  // part.
  static constexpr std::string_view Reconnect = "Reconnect";
  static constexpr std::string_view PlayerMissing_Title = "PlayerMissing_Title";
  static constexpr std::string_view PlayerMissing_Message = "PlayerMissing_Message";
  // Two outcomes, Failed and Timeout, each with a title and a message, give the four rejoin keys.
  // The outcome leads and RejoinBattle is common to them, so a change to one outcome needs both of
  // its keys.
  static constexpr std::string_view Failed_RejoinBattleTitle = "Failed_RejoinBattleTitle";
  static constexpr std::string_view Failed_RejoinBattleMessage = "Failed_RejoinBattleMessage";
  // Written Timeout with a lower-case o, whereas TimeOut_No_Reponse has a capital one. A
  // case-sensitive search for either form misses the other.
  static constexpr std::string_view Timeout_RejoinBattleTitle = "Timeout_RejoinBattleTitle";
  static constexpr std::string_view Timeout_RejoinBattleMessage = "Timeout_RejoinBattleMessage";
  // Error, RejoinBattle and BadConnection pairs share one shape: the key ends in Title or Message
  // with nothing between that word and the subject.
  static constexpr std::string_view Error_BattleReadyTitle = "Error_BattleReadyTitle";
  static constexpr std::string_view Error_BattleReadyMessage = "Error_BattleReadyMessage";
  static constexpr std::string_view BadConnection_RemoveFromBattleTitle = "BadConnection_RemoveFromBattleTitle";
  static constexpr std::string_view BadConnection_RemoveFromBattleMessage = "BadConnection_RemoveFromBattleMessage";
  // The create and update failure messages below have no title of their own by name; this is the
  // title key that stands beside them in the alliance errors.
  static constexpr std::string_view AllianceError_Title = "AllianceError_Title";
  static constexpr std::string_view CreateAllianceFailure_Message = "CreateAllianceFailure_Message";
  static constexpr std::string_view UpdateAllianceFailure_Message = "UpdateAllianceFailure_Message";
  // There is one failure title but no "BuyProduct_FailureMessage". The failure texts are named by
  // cause instead, such as IdNotFound, NotInitialised and UnknownStore, so the cause has to be
  // known before a message key can be chosen.
  static constexpr std::string_view BuyProduct_FailureTitle = "BuyProduct_FailureTitle";
  static constexpr std::string_view BuyProduct_IdNotFoundMessage = "BuyProduct_IdNotFoundMessage";
  static constexpr std::string_view BuyProduct_NotInitialisedMessage = "BuyProduct_NotInitialisedMessage";
  // Extends the key above by Prefix, so the shorter key is a true prefix of this one. A
  // starts-with comparison would accept either, which makes an exact match necessary.
  static constexpr std::string_view BuyProduct_NotInitialisedMessagePrefix = "BuyProduct_NotInitialisedMessagePrefix";
  // Says Failed where the title says Failure, and carries Format, which the neighbouring cause
  // messages do not.
  static constexpr std::string_view BuyProduct_FailedMessageFormat = "BuyProduct_FailedMessageFormat";
  static constexpr std::string_view BuyProduct_AlreadyProcessedMessage = "BuyProduct_AlreadyProcessedMessage";
  static constexpr std::string_view BuyProduct_UnknownStoreMessage = "BuyProduct_UnknownStoreMessage";
  // Ends in Prefix like the not-initialised variant above, but has no plain Message key beside it.
  static constexpr std::string_view BuyProduct_ValidationFailureMessagePrefix = "BuyProduct_ValidationFailureMessagePrefix";
  static constexpr std::string_view BuyProduct_SuccessTitle = "BuyProduct_SuccessTitle";
  // Success has a matching title and message, formed by swapping the last word, and so does
  // MissedGacha below. Failure is the one purchase outcome without that symmetry.
  static constexpr std::string_view BuyProduct_SuccessMessage = "BuyProduct_SuccessMessage";
  static constexpr std::string_view BuyProduct_MissedGachaTitle = "BuyProduct_MissedGachaTitle";
  static constexpr std::string_view BuyProduct_MissedGachaMessage = "BuyProduct_MissedGachaMessage";
  // UnlockHero, LevelUpSpell, JoinLobby and ChangeName each have a _FailureTitle and a
  // _FailureMessage, so those eight keys can be formed from the subject alone.
  static constexpr std::string_view UnlockHero_FailureTitle = "UnlockHero_FailureTitle";
  static constexpr std::string_view UnlockHero_FailureMessage = "UnlockHero_FailureMessage";
  // The action is called LevelUpSpell here and UpgradeSpell in _HeroProfilePopup, so the two names
  // have to be linked by code and not by text.
  static constexpr std::string_view LevelUpSpell_FailureTitle = "LevelUpSpell_FailureTitle";
  static constexpr std::string_view LevelUpSpell_FailureMessage = "LevelUpSpell_FailureMessage";
  static constexpr std::string_view JoinLobby_FailureTitle = "JoinLobby_FailureTitle";
  static constexpr std::string_view JoinLobby_FailureMessage = "JoinLobby_FailureMessage";
  // The lobby subject has one title and three texts: FailureMessage above, this league-lock format
  // and ErrorMessage below. The word order puts Format after Message, so an ends-with test for
  // Message leaves this key out.
  static constexpr std::string_view JoinLobby_LockedByLeagueMessageFormat = "JoinLobby_LockedByLeagueMessageFormat";
  static constexpr std::string_view JoinLobby_ErrorMessage = "JoinLobby_ErrorMessage";
  static constexpr std::string_view ChangeName_FailureTitle = "ChangeName_FailureTitle";
  static constexpr std::string_view ChangeName_FailureMessage = "ChangeName_FailureMessage";
  static constexpr std::string_view BattleCancelled_Title = "BattleCancelled_Title";
  // Separate from BattleCancelledMsg_MatchmakingRoomDialog, which writes the word as Msg.
  static constexpr std::string_view BattleCancelled_Message = "BattleCancelled_Message";
  static constexpr std::string_view Disconnected_Title = "Disconnected_Title";
  static constexpr std::string_view Disconnected_Message = "Disconnected_Message";
  // Starts with BattleDeck, while the _BattleDeckPanel group has the same words in its ending. No
  // Title key goes with it by name.
  static constexpr std::string_view BattleDeck_Empty = "BattleDeck_Empty";
  static constexpr std::string_view InvalidClientVersion_Title = "InvalidClientVersion_Title";
  // Client version problems have this pair; the ungrouped Version key at the top is a different
  // entry.
  static constexpr std::string_view InvalidClientVersion_Message = "InvalidClientVersion_Message";
  static constexpr std::string_view OutOfSync_Title = "OutOfSync_Title";
  // The text is a Format key and its title is not. "OutOfSync_Message" without Format is not
  // listed.
  static constexpr std::string_view OutOfSync_MessageFormat = "OutOfSync_MessageFormat";
  // The string ends in an underscore that the constant's name does not show. Text appended to it
  // must not bring an underscore of its own: adding "X" already gives "OutOfSync_ChangesPrefix_X".
  // The array holds the bare prefix, so it has no entry for such a completed string.
  static constexpr std::string_view OutOfSync_ChangesPrefix = "OutOfSync_ChangesPrefix_";
  static constexpr std::string_view InvalidPlayerName_Title = "InvalidPlayerName_Title";
  // The message is named after one cause, an empty name, and not simply Message. Another cause
  // would need a key beside it, while the title is general.
  static constexpr std::string_view InvalidPlayerName_EmptyMessage = "InvalidPlayerName_EmptyMessage";
  static constexpr std::string_view CoopRoomJoinFailed_Title = "CoopRoomJoinFailed_Title";
  // One title is followed by four texts, for Full, NotFound, Kicked and Generic. The title is the
  // same entry for each, so what varies with the cause is the message alone.
  static constexpr std::string_view CoopRoomJoinFailed_FullMessage = "CoopRoomJoinFailed_FullMessage";
  static constexpr std::string_view CoopRoomJoinFailed_NotFoundMessage = "CoopRoomJoinFailed_NotFoundMessage";
  static constexpr std::string_view CoopRoomJoinFailed_KickedMessage = "CoopRoomJoinFailed_KickedMessage";
  // Names no particular cause, unlike the three before it.
  static constexpr std::string_view CoopRoomJoinFailed_GenericMessage = "CoopRoomJoinFailed_GenericMessage";
  static constexpr std::string_view DownloadingNewConfig_Finished = "DownloadingNewConfig_Finished";
  // The notification has a title and a message here, while MembersTitle has no message and
  // NoFriendsMessage no title.
  static constexpr std::string_view Friends_MembersTitle = "Friends_MembersTitle";
  static constexpr std::string_view Friends_NotificationTitle = "Friends_NotificationTitle";
  static constexpr std::string_view Friends_NotificationMessage = "Friends_NotificationMessage";
  static constexpr std::string_view Friends_NoFriendsMessage = "Friends_NoFriendsMessage";
  // Facebook, GooglePlay and GameCenter each have the same six keys: LinkAccount, AlreadyLinked,
  // CouldNotLinkTitle, two AccountAlreadyLinked keys and FailedToLink. Facebook has eight more
  // after them, so the 26 lines make 6 + 6 + 6 + 8 keys.
  static constexpr std::string_view Facebook_LinkAccount = "Facebook_LinkAccount";
  static constexpr std::string_view Facebook_AlreadyLinked = "Facebook_AlreadyLinked";
  static constexpr std::string_view Facebook_CouldNotLinkTitle = "Facebook_CouldNotLinkTitle";
  // Three keys end in AlreadyLinked. Beside the plain one, this names the game account and the
  // next names the Facebook account, so the name tells which side has the link.
  static constexpr std::string_view Facebook_GameAccountAlreadyLinked = "Facebook_GameAccountAlreadyLinked";
  static constexpr std::string_view Facebook_FacebookAccountAlreadyLinked = "Facebook_FacebookAccountAlreadyLinked";
  static constexpr std::string_view Facebook_FailedToLink = "Facebook_FailedToLink";
  static constexpr std::string_view Facebook_Connected = "Facebook_Connected";
  // ConnectMessage and ConnectedMessage, the next key, differ by two letters, as do Connect and
  // Connected. Exact comparison keeps the four apart, but a starts-with test on "Facebook_Connect"
  // matches them all.
  static constexpr std::string_view Facebook_ConnectMessage = "Facebook_ConnectMessage";
  static constexpr std::string_view Facebook_ConnectedMessage = "Facebook_ConnectedMessage";
  static constexpr std::string_view Facebook_Connect = "Facebook_Connect";
  // The message for this key adds Message at the end, with no Title on the shorter one.
  static constexpr std::string_view Facebook_AddFriends = "Facebook_AddFriends";
  static constexpr std::string_view Facebook_AddFriendsMessage = "Facebook_AddFriendsMessage";
  // The invalid-account pair exists for Facebook alone; the other two services stop at
  // FailedToLink.
  static constexpr std::string_view Facebook_InvalidAccountTitle = "Facebook_InvalidAccountTitle";
  static constexpr std::string_view Facebook_InvalidAccountMessage = "Facebook_InvalidAccountMessage";
  // The six GooglePlay keys stand in the same order as the first six Facebook ones. That order
  // helps when comparing the sets by eye, but the array has no marker where a service begins.
  static constexpr std::string_view GooglePlay_LinkAccount = "GooglePlay_LinkAccount";
  static constexpr std::string_view GooglePlay_AlreadyLinked = "GooglePlay_AlreadyLinked";
  static constexpr std::string_view GooglePlay_CouldNotLinkTitle = "GooglePlay_CouldNotLinkTitle";
  static constexpr std::string_view GooglePlay_GameAccountAlreadyLinked = "GooglePlay_GameAccountAlreadyLinked";
  // The service name occurs twice, before and after the underscore. Code that builds this key from
  // a service name has to insert it in both places: GooglePlay gives
  // "GooglePlay_GooglePlayAccountAlreadyLinked".
  static constexpr std::string_view GooglePlay_GooglePlayAccountAlreadyLinked = "GooglePlay_GooglePlayAccountAlreadyLinked";
  static constexpr std::string_view GooglePlay_FailedToLink = "GooglePlay_FailedToLink";
  static constexpr std::string_view GameCenter_LinkAccount = "GameCenter_LinkAccount";
  static constexpr std::string_view GameCenter_AlreadyLinked = "GameCenter_AlreadyLinked";
  static constexpr std::string_view GameCenter_CouldNotLinkTitle = "GameCenter_CouldNotLinkTitle";
  // Easy to misread beside the next key, since GameAccount and GameCenterAccount both follow
  // "GameCenter_". This is the game's own account, the other the GameCenter one.
  static constexpr std::string_view GameCenter_GameAccountAlreadyLinked = "GameCenter_GameAccountAlreadyLinked";
  static constexpr std::string_view GameCenter_GameCenterAccountAlreadyLinked = "GameCenter_GameCenterAccountAlreadyLinked";
  static constexpr std::string_view GameCenter_FailedToLink = "GameCenter_FailedToLink";

  // The position equals the digit in the key, so Difficulties[1] is "Difficulty1" and the usable
  // indexes are 0 to 2; operator[] does not check the range, and reading past it is undefined.
  // kUILabelKeys lists the elements singly in slots 495 to 497. A fourth difficulty therefore
  // needs the size here raised to 4, a Difficulties[3] entry there and the total raised from 508
  // to 509.
  static constexpr std::array<std::string_view, 3> Difficulties = {"Difficulty0", "Difficulty1", "Difficulty2"};
  // Six keys from here name things that are ready, created or sent. RpcService_Created, the third,
  // does not start with "Battle_", so a scan by that prefix would lose it, and the scan would also
  // pick up keys of other kinds, such as Battle_MapPanel.
  static constexpr std::string_view Battle_ConfigReady = "Battle_ConfigReady";
  static constexpr std::string_view Battle_DataCreated = "Battle_DataCreated";
  static constexpr std::string_view RpcService_Created = "RpcService_Created";
  static constexpr std::string_view Battle_ModelCreated = "Battle_ModelCreated";
  static constexpr std::string_view Battle_WorldCreated = "Battle_WorldCreated";
  // Ends the six in slot 503. The next entry is a prefix and not a finished key, so a loop over
  // this run has to stop here.
  static constexpr std::string_view Battle_ReadyCommandSent = "Battle_ReadyCommandSent";
  // A prefix: the loading screen appends 1, 2 or 3.
  static constexpr std::string_view Battle_Loading_Tips = "Battle_Loading_Tips_";
  // One title is followed by two texts, for no ad and for an error.
  static constexpr std::string_view VideoAdError_Title = "VideoAdError_Title";
  static constexpr std::string_view VideoAdError_NoAd = "VideoAdError_NoAd";
  // Takes the last slot, 507. The struct has 505 single constants and the three difficulties,
  // which gives the array size of 508. With too many entries for its size the array does not
  // compile; with too few it does, and the leftover slots are empty string_views, so the size and
  // the entries have to be changed together.
  static constexpr std::string_view VideoAdError_Error = "VideoAdError_Error";

};

// Every key above in declaration order, the read-only keys after them.
inline constexpr std::array<std::string_view, 508> kUILabelKeys = {
    UILabelConstants::Version,
    UILabelConstants::Error,
    UILabelConstants::ComingSoon,
    UILabelConstants::HeroLevelPrefix,
    UILabelConstants::NoClan,
    UILabelConstants::BestTrophies,
    UILabelConstants::AlliancePVPUnlockNote,
    UILabelConstants::Free,
    UILabelConstants::StartInit,
    UILabelConstants::Connecting,
    UILabelConstants::Go,
    UILabelConstants::Restart,
    UILabelConstants::Quit,
    UILabelConstants::Waiting,
    UILabelConstants::Join,
    UILabelConstants::GachaNameFormat,
    UILabelConstants::NoResults,
    UILabelConstants::Close,
    UILabelConstants::Battle,
    UILabelConstants::RemainingFormat,
    UILabelConstants::DeckEnum,
    UILabelConstants::Login_Guest,
    UILabelConstants::Login_Facebook,
    UILabelConstants::PriceFormat,
    UILabelConstants::TimeFormatMonth,
    UILabelConstants::TimeFormatMonths,
    UILabelConstants::TimeFormatYear,
    UILabelConstants::TimeFormatYears,
    UILabelConstants::TimeFormatDay,
    UILabelConstants::TimeFormatDays,
    UILabelConstants::TimeFormatHour,
    UILabelConstants::TimeFormatHours,
    UILabelConstants::TimeFormatMinute,
    UILabelConstants::TimeFormatMinutes,
    UILabelConstants::TimeFormatSeconds,
    UILabelConstants::TimeFormatJustNow,
    UILabelConstants::TimeFormatAgo,
    UILabelConstants::PurchaseGachaConfirmationTitle,
    UILabelConstants::SpellAtMaxLevel,
    UILabelConstants::PlayerLevelPrefix,
    UILabelConstants::View_Player_Profile,
    UILabelConstants::View_Clan_Profile,
    UILabelConstants::Confirmation_Yes,
    UILabelConstants::Confirmation_No,
    UILabelConstants::Confirmation_OK,
    UILabelConstants::Confirmation_Cancel,
    UILabelConstants::Respawn_TimerTitle,
    UILabelConstants::Health_HeroStat,
    UILabelConstants::Speed_HeroStat,
    UILabelConstants::AttackType_HeroStat,
    UILabelConstants::AttackAngle_HeroStat,
    UILabelConstants::AttackRange_HeroStat,
    UILabelConstants::Damage_HeroStat,
    UILabelConstants::Damage2_HeroStat,
    UILabelConstants::HealingPower_HeroStat,
    UILabelConstants::DamagePerSecond_HeroStat,
    UILabelConstants::ReloadTime_HeroStat,
    UILabelConstants::Aimable_HeroStat,
    UILabelConstants::NoValue_HeroStat,
    UILabelConstants::Seconds_SpellStat,
    UILabelConstants::Damage_SpellStat,
    UILabelConstants::NumShots_SpellStat,
    UILabelConstants::Duration_SpellStat,
    UILabelConstants::MaxDuration_SpellStat,
    UILabelConstants::DizzyShotTime_SpellStat,
    UILabelConstants::AreaSlowDownAmount_SpellStat,
    UILabelConstants::BombNumber_SpellStat,
    UILabelConstants::HealHealthPoints_SpellStat,
    UILabelConstants::MainDamage_SpellStat,
    UILabelConstants::SecondaryDamage_SpellStat,
    UILabelConstants::NumMissiles_SpellStat,
    UILabelConstants::SpeedBoostAmount_SpellStat,
    UILabelConstants::CooldownReduction_SpellStat,
    UILabelConstants::DamageToTime_SpellStat,
    UILabelConstants::NumAttacks_SpellStat,
    UILabelConstants::AmountDamageUsedToHeal_SpellStat,
    UILabelConstants::NumSpinAttacks_SpellStat,
    UILabelConstants::SpellDuration_SpellStat,
    UILabelConstants::QuestComplete_Quests,
    UILabelConstants::ClaimQuest_Quests,
    UILabelConstants::InProgress_Quests,
    UILabelConstants::Title_Quests,
    UILabelConstants::TimerLabel_Quests,
    UILabelConstants::ResetQuestsTab_Quests,
    UILabelConstants::OneTimeQuestsTab_Quests,
    UILabelConstants::AllCompleteTitle_Quests,
    UILabelConstants::AllCompleteMessage_Quests,
    UILabelConstants::MultiplayerMode_MapPanel,
    UILabelConstants::SinglePlayerMode_MapPanel,
    UILabelConstants::DifficultyLabel_MapPanel,
    UILabelConstants::ReplayButton_MapPanel,
    UILabelConstants::CreateRoomButton_MapPanel,
    UILabelConstants::LeaderboardButton_MapPanel,
    UILabelConstants::RejoinMessage_MapPanel,
    UILabelConstants::RejoinMessageTitle_MapPanel,
    UILabelConstants::Battle_MapPanel,
    UILabelConstants::ChangeMode_MapPanel,
    UILabelConstants::TimeUp_MapPanel,
    UILabelConstants::AllCollectedSlider_MapPanel,
    UILabelConstants::ResetBattleMode_MapPanel,
    UILabelConstants::ExpiryRewardReady_MapPanel,
    UILabelConstants::Locked_MapPanel,
    UILabelConstants::LockedBattleSlotFormat_MapPanel,
    UILabelConstants::LockedBattleSlotByLeagueFormat_MapPanel,
    UILabelConstants::LockedWorldMapNodeFormat_MapPanel,
    UILabelConstants::BossLabel_MapPanel,
    UILabelConstants::BossDescription_MapPanel,
    UILabelConstants::ShowLeagues_MapPanel,
    UILabelConstants::AllResourcesCollectedSlider_MapPanel,
    UILabelConstants::EventOpenFormat_MapPanel,
    UILabelConstants::EventCloseFormat_MapPanel,
    UILabelConstants::EventLockedByLeague_MapPanel,
    UILabelConstants::EventComingSoon_MapPanel,
    UILabelConstants::CurrencyRewardFormat_MapPanel,
    UILabelConstants::Exit_News,
    UILabelConstants::Title_News,
    UILabelConstants::Boosts_ShopPanel,
    UILabelConstants::PremiumCollections_ShopPanel,
    UILabelConstants::BoostPurchaseConfirmation_ShopPanel,
    UILabelConstants::BoostActive_ShopPanel,
    UILabelConstants::FreeBoost_ShopPanel,
    UILabelConstants::PurchaseCurrencyConfirmation_ShopPanel,
    UILabelConstants::CurrencyBoostDescription_ShopPanel,
    UILabelConstants::NoBundles_ShopPanel,
    UILabelConstants::UnlockTitleSuffix_GachaPurchaseConfirmation,
    UILabelConstants::UnlockHeroes_GachaPurchaseConfirmation,
    UILabelConstants::UnlockIcons_GachaPurchaseConfirmation,
    UILabelConstants::UnlockSkins_GachaPurchaseConfirmation,
    UILabelConstants::OpenFailedTitle_GachaPanel,
    UILabelConstants::NotEnoughPremium_GachaPanel,
    UILabelConstants::NotEnoughAurexs_GachaPanel,
    UILabelConstants::MegaGacha_GachaPanel,
    UILabelConstants::WatchVideo_GachaPanel,
    UILabelConstants::NextVideo_GachaPanel,
    UILabelConstants::Overview_GachaReward,
    UILabelConstants::NewHero_GachaReward,
    UILabelConstants::HeroUnlocked_GachaReward,
    UILabelConstants::SkinUnlocked_GachaReward,
    UILabelConstants::ItemsRemaining_GachaReward,
    UILabelConstants::PlayerProfileIcon_Currency,
    UILabelConstants::AllianceIcon_Currency,
    UILabelConstants::SkinPiece_Currency,
    UILabelConstants::HeroXP_Currency,
    UILabelConstants::ShowHeroProfile_BattleDeckPanel,
    UILabelConstants::UseHero_BattleDeckPanel,
    UILabelConstants::Leader_BattleDeckPanel,
    UILabelConstants::Support_BattleDeckPanel,
    UILabelConstants::Team_BattleDeckPanel,
    UILabelConstants::DeckEmptyError_BattleDeckPanel,
    UILabelConstants::Swap_BattleDeckPanel,
    UILabelConstants::Title_Settings,
    UILabelConstants::MessageTitle_Settings,
    UILabelConstants::MessagesPresent_Settings,
    UILabelConstants::NoMessagesPresent_Settings,
    UILabelConstants::SwipeControl_Settings,
    UILabelConstants::SwipeControlDescription_Settings,
    UILabelConstants::DPadControl_Settings,
    UILabelConstants::DPadControlDescription_Settings,
    UILabelConstants::LeftHand_Settings,
    UILabelConstants::RightHand_Settings,
    UILabelConstants::ControlPositionLabel_Settings,
    UILabelConstants::ControlTypeLabel_Settings,
    UILabelConstants::On_Settings,
    UILabelConstants::Off_Settings,
    UILabelConstants::SoundEffects_Settings,
    UILabelConstants::Music_Settings,
    UILabelConstants::Hints_Settings,
    UILabelConstants::Facebook_Settings,
    UILabelConstants::Community_Settings,
    UILabelConstants::Support_Settings,
    UILabelConstants::PrivacyPolicy_Settings,
    UILabelConstants::FacebookConnected_Settings,
    UILabelConstants::FacebookDisconnected_Settings,
    UILabelConstants::Title_Language,
    UILabelConstants::ChatButton_MessagesPopup,
    UILabelConstants::MessagesButton_MessagesPopup,
    UILabelConstants::MessagesTitle_MessagesPopup,
    UILabelConstants::ChatTitle_MessagesPopup,
    UILabelConstants::Title_RevivePopup,
    UILabelConstants::Description_RevivePopup,
    UILabelConstants::DescriptionFree_RevivePopup,
    UILabelConstants::ReviveButton_RevivePopup,
    UILabelConstants::ExitButton_RevivePopup,
    UILabelConstants::Confirm_Title_RevivePopup,
    UILabelConstants::Confirm_RevivePopup,
    UILabelConstants::UseSkin_HeroProfilePopup,
    UILabelConstants::UseHero_HeroProfilePopup,
    UILabelConstants::HeroInDeck_HeroProfilePopup,
    UILabelConstants::UpgradeLevelNotReached_HeroProfilePopup,
    UILabelConstants::UpgradeSpell_HeroProfilePopup,
    UILabelConstants::UpgradeHero_HeroProfilePopup,
    UILabelConstants::UnlockHero_HeroProfilePopup,
    UILabelConstants::HeroLocked_HeroProfilePopup,
    UILabelConstants::UnlockSpell_HeroProfilePopup,
    UILabelConstants::ShowSpellInfo_HeroProfilePopup,
    UILabelConstants::NoSkinFilter_HeroProfilePopup,
    UILabelConstants::StatTitle_HeroProfilePopup,
    UILabelConstants::SkinCount_HeroProfilePopup,
    UILabelConstants::Upgrade_Popup_Confirmation_Title_HeroProfilePopup,
    UILabelConstants::Upgrade_Popup_Confirmation_Msg_HeroProfilePopup,
    UILabelConstants::Upgrade_Popup_Confirmation_Title_Spell_HeroProfilePopup,
    UILabelConstants::Upgrade_Popup_Confirmation_Msg_Spell_HeroProfilePopup,
    UILabelConstants::Title_PlayerProfile,
    UILabelConstants::UnlockedHeroes_PlayerProfile,
    UILabelConstants::HeroDeckLabel_PlayerProfile,
    UILabelConstants::CurrentHeroDeckLabel_PlayerProfile,
    UILabelConstants::PromoteInAlliance_PlayerProfile,
    UILabelConstants::DemoteInAlliance_PlayerProfile,
    UILabelConstants::KickFromAlliance_PlayerProfile,
    UILabelConstants::AllianceManagementTitle_PlayerProfile,
    UILabelConstants::MinionTitle_PlayerProfile,
    UILabelConstants::MinionDescription_PlayerProfile,
    UILabelConstants::TowerTitle_PlayerProfile,
    UILabelConstants::TowerDescription_PlayerProfile,
    UILabelConstants::PromotionSuccessful_PlayerProfile,
    UILabelConstants::PromotionFailed_PlayerProfile,
    UILabelConstants::DemotionSuccessful_PlayerProfile,
    UILabelConstants::DemotionFailed_PlayerProfile,
    UILabelConstants::KickSuccessful_PlayerProfile,
    UILabelConstants::KickFailed_PlayerProfile,
    UILabelConstants::ChangePlayerName_PlayerProfile,
    UILabelConstants::ConfirmTransferOwnershipTitle_PlayerProfile,
    UILabelConstants::ConfirmTransferOwnershipMessage_PlayerProfile,
    UILabelConstants::NumWins_PlayerProfile,
    UILabelConstants::NumDraws_PlayerProfile,
    UILabelConstants::NumLosses_PlayerProfile,
    UILabelConstants::NumTrophiesHeading_PlayerProfile,
    UILabelConstants::CurrentLeagueHeading_PlayerProfile,
    UILabelConstants::ResultsHeading_PlayerProfile,
    UILabelConstants::Title_ProfileImageSelectionPopup,
    UILabelConstants::UsePlayerIcon_ProfileImageSelectionPopup,
    UILabelConstants::Title_AllianceSelectionPopup,
    UILabelConstants::SelectSkin_HeroSkinElement,
    UILabelConstants::DefaultSkinName_HeroSkinElement,
    UILabelConstants::Loading_WaitingToStartDialog,
    UILabelConstants::Vs_WaitingToStartDialog,
    UILabelConstants::RoomCodeLabel_MatchmakingRoomDialog,
    UILabelConstants::Ready_MatchmakingRoomDialog,
    UILabelConstants::NotReady_MatchmakingRoomDialog,
    UILabelConstants::BattleCancelledMsg_MatchmakingRoomDialog,
    UILabelConstants::Ranked_MatchmakingRoomDialog,
    UILabelConstants::Friendly_MatchmakingRoomDialog,
    UILabelConstants::RoomSelectionTitle_MatchmakingRoomDialog,
    UILabelConstants::Title_MatchmakingLobbyDialog,
    UILabelConstants::PlayerCount_MatchmakingLobbyDialog,
    UILabelConstants::StartBattle_MatchmakingLobbyDialog,
    UILabelConstants::StartBattleWithBots_MatchmakingLobbyDialog,
    UILabelConstants::KickPlayerLabel_MatchmakingLobbyDialog,
    UILabelConstants::KickPlayer_MatchmakingLobbyDialog,
    UILabelConstants::Vs_MatchmakingLobbyDialog,
    UILabelConstants::KickedMsg_MatchmakingLobbyDialog,
    UILabelConstants::WaitingForPlayer_MatchmakingPlayerElement,
    UILabelConstants::Title_ReplayPopup,
    UILabelConstants::TwoPlayer_ReplayPopup,
    UILabelConstants::FourPlayer_ReplayPopup,
    UILabelConstants::ShowAll_ReplayPopup,
    UILabelConstants::CoopBoss_ReplayPopup,
    UILabelConstants::NoReplays_ReplayPopup,
    UILabelConstants::Error_ReplayPopup,
    UILabelConstants::PlayerLeaderboardTitle_LeaderboardPopup,
    UILabelConstants::AllianceLeaderboardTitle_LeaderboardPopup,
    UILabelConstants::LeagueLeaderboardTitle_LeaderboardPopup,
    UILabelConstants::HallOfFameTitle_LeaderboardPopup,
    UILabelConstants::GlobalRegion_LeaderboardPopup,
    UILabelConstants::LocalRegion_LeaderboardPopup,
    UILabelConstants::TopPlayers_LeaderboardPopup,
    UILabelConstants::TopAlliances_LeaderboardPopup,
    UILabelConstants::ResetTime_LeaderboardPopup,
    UILabelConstants::Reward_LeaderboardPopup,
    UILabelConstants::NoHallOfFameMsg_LeaderboardPopup,
    UILabelConstants::NotEnoughPlayers_LeaderboardPopup,
    UILabelConstants::Winner_ReplayScrollItem,
    UILabelConstants::Loser_ReplayScrollItem,
    UILabelConstants::Tie_ReplayScrollItem,
    UILabelConstants::Vs_ReplayScrollItem,
    UILabelConstants::WatchReplay_ReplayScrollItem,
    UILabelConstants::LostConnection_RejoinDialog,
    UILabelConstants::WaitingToRejoin_RejoinDialog,
    UILabelConstants::CancelRejoin_RejoinDialog,
    UILabelConstants::Loading_RejoinDialog,
    UILabelConstants::LeaveReplayConfirmation_BattleHud,
    UILabelConstants::LeaveReplayTitle_BattleHud,
    UILabelConstants::LeaveReplayButton_BattleHud,
    UILabelConstants::PVEEnemyName_BattleHud,
    UILabelConstants::KilledBy_KillReporter,
    UILabelConstants::IsDefeated_KillReporter,
    UILabelConstants::NotEnoughCurrency_PurchaseConfirmationPopup,
    UILabelConstants::NotEnoughCurrencyGoShop_PurchaseConfirmationPopup,
    UILabelConstants::PurchaseConfirmation_PurchaseConfirmationPopup,
    UILabelConstants::FindAlliance_AlliancePanel,
    UILabelConstants::CreateAlliance_AlliancePanel,
    UILabelConstants::UpdateAlliance_AlliancePanel,
    UILabelConstants::MyAlliance_AlliancePanel,
    UILabelConstants::Friends_AlliancePanel,
    UILabelConstants::Members_AllianceSearch,
    UILabelConstants::SearchNamePlaceholder_AllianceSearch,
    UILabelConstants::SearchInputTip_AllianceSearch,
    UILabelConstants::SearchNoResults_AllianceSearch,
    UILabelConstants::SearchButton_AllianceSearch,
    UILabelConstants::CloseSearch_AllianceSearch,
    UILabelConstants::Name_AllianceCreate,
    UILabelConstants::Desc_AllianceCreate,
    UILabelConstants::NamePlaceholder_AllianceCreate,
    UILabelConstants::DescPlaceholder_AllianceCreate,
    UILabelConstants::Badge_AllianceCreate,
    UILabelConstants::NoBadge_AllianceCreate,
    UILabelConstants::Browse_AllianceCreate,
    UILabelConstants::Create_AllianceCreate,
    UILabelConstants::Update_AllianceCreate,
    UILabelConstants::AllianceType_AllianceCreate,
    UILabelConstants::RequiredTrophy_AllianceCreate,
    UILabelConstants::ConfirmationTitle_AllianceCreate,
    UILabelConstants::ConfirmationMessage_AllianceCreate,
    UILabelConstants::UpdateConfirmationTitle_AllianceCreate,
    UILabelConstants::UpdateConfirmationMessage_AllianceCreate,
    UILabelConstants::AllianceTrophy_MyAlliance,
    UILabelConstants::LeftMessage_MyAlliance,
    UILabelConstants::JoinMessage_MyAlliance,
    UILabelConstants::ChatPlaceHolder_MyAlliance,
    UILabelConstants::SendMessage_MyAlliance,
    UILabelConstants::OnlineMembersCountLoading_MyAlliance,
    UILabelConstants::OnlineMembersCountFormat_MyAlliance,
    UILabelConstants::RoomCreator_MyAlliance,
    UILabelConstants::MessageTitle_MyAlliance,
    UILabelConstants::Title_AllianceMembers,
    UILabelConstants::Join_AllianceMembers,
    UILabelConstants::Leave_AllianceMembers,
    UILabelConstants::AllianceTrophies_AllianceMembers,
    UILabelConstants::AllianceType_AllianceMembers,
    UILabelConstants::RequiredTrophies_AllianceMembers,
    UILabelConstants::MemberCount_AllianceMembers,
    UILabelConstants::Loading_ReplayLoadingDialog,
    UILabelConstants::TimeUp_TimeUpDialog,
    UILabelConstants::MatchOver_TimeUpDialog,
    UILabelConstants::ThemeUnlock_LeagueDialog,
    UILabelConstants::HeroUnlock_LeagueDialog,
    UILabelConstants::WorldMapNodeUnlock_LeagueDialog,
    UILabelConstants::ResetLabel_LeagueDialog,
    UILabelConstants::Title1_LeaderboardReward,
    UILabelConstants::Title2_LeaderboardReward,
    UILabelConstants::Text1_LeaderboardReward,
    UILabelConstants::MedalLabel_LeaderboardReward,
    UILabelConstants::Text3_LeaderboardReward,
    UILabelConstants::Text4_LeaderboardReward,
    UILabelConstants::LeaderboardPosition_LeaderboardReward,
    UILabelConstants::RewardHeading_LeaderboardReward,
    UILabelConstants::HallTrophyLabel_LeaderboardReward,
    UILabelConstants::Title1_LeagueChange,
    UILabelConstants::Text1_LeagueChange,
    UILabelConstants::RewardHeading_LeagueChange,
    UILabelConstants::PlayerCount_CoopRoomListPopup,
    UILabelConstants::JoinRoom_CoopRoomListPopup,
    UILabelConstants::RoomFull_CoopRoomListPopup,
    UILabelConstants::CreateTeam_CoopRoomListPopup,
    UILabelConstants::QuickJoin_CoopRoomListPopup,
    UILabelConstants::RequiredLevel_CoopRoomListPopup,
    UILabelConstants::AnyLevel_CoopRoomListPopup,
    UILabelConstants::Invite_CoopTeam,
    UILabelConstants::Title_CreateCoopTeam,
    UILabelConstants::NameLabel_CreateCoopTeam,
    UILabelConstants::WaitingForResponse_CreateCoopTeam,
    UILabelConstants::Ok_CreateCoopTeam,
    UILabelConstants::PrivateGame_CreateCoopTeam,
    UILabelConstants::DefaultRoomName_CreateCoopTeam,
    UILabelConstants::Title_CoopTeam,
    UILabelConstants::InvalidRoomNameTitle_CreateCoopRoom,
    UILabelConstants::InvalidRoomNameMessage_CreateCoopRoom,
    UILabelConstants::MainDialog_GlobalChat,
    UILabelConstants::Exit_BattleResultDialog,
    UILabelConstants::WatchReplay_BattleResultDialog,
    UILabelConstants::WaitingForResult_BattleResultDialog,
    UILabelConstants::Victory_BattleResultDialog,
    UILabelConstants::GameOver_BattleResultDialog,
    UILabelConstants::Draw_BattleResultDialog,
    UILabelConstants::FinishPositionFormat_BattleResultDialog,
    UILabelConstants::CommentWin_BattleResultDialog,
    UILabelConstants::CommentLose_BattleResultDialog,
    UILabelConstants::RewardTitle_BattleResultDialog,
    UILabelConstants::RewardWin_BattleResultDialog,
    UILabelConstants::RewardLose_BattleResultDialog,
    UILabelConstants::RewardDraw_BattleResultDialog,
    UILabelConstants::Win_BattleEndDialog,
    UILabelConstants::SpecialOffer_BundlePurchaseDialog,
    UILabelConstants::OfferEndLabel_BundlePurchaseDialog,
    UILabelConstants::Cancel_BundlePurchaseDialog,
    UILabelConstants::Purchase_BundlePurchaseDialog,
    UILabelConstants::ValueLabel_BundlePurchaseDialog,
    UILabelConstants::Message_MaintenanceDialog,
    UILabelConstants::Title_MaintenanceDialog,
    UILabelConstants::OK_MaintenanceDialog,
    UILabelConstants::Message_ForceUpgradeDialog,
    UILabelConstants::Title_ForceUpgradeDialog,
    UILabelConstants::OK_ForceUpgradeDialog,
    UILabelConstants::Cancel_ForceUpgradeDialog,
    UILabelConstants::Confirm_ChooseFirstHeroPopup,
    UILabelConstants::Or_ChooseFirstHeroPopup,
    UILabelConstants::Explanation_ChooseFirstHeroPopup,
    UILabelConstants::Title_ChooseFirstHeroPopup,
    UILabelConstants::DownloadConfig_Title,
    UILabelConstants::DownloadConfig_Message,
    UILabelConstants::OK_Default,
    UILabelConstants::OK_ReloadGame,
    UILabelConstants::Title_ReloadGame,
    UILabelConstants::Failed_ServerConnect,
    UILabelConstants::TimeOut_No_Reponse,
    UILabelConstants::Error_ReloadPrefix,
    UILabelConstants::Error_NoInternetConnection,
    UILabelConstants::ErrorTitle_NoInternetConnection,
    UILabelConstants::Error_DeviceLoggedOut,
    UILabelConstants::Warning_AnotherActiveDeviceTitle,
    UILabelConstants::Warning_AnotherActiveDeviceMessage,
    UILabelConstants::Reconnect,
    UILabelConstants::PlayerMissing_Title,
    UILabelConstants::PlayerMissing_Message,
    UILabelConstants::Failed_RejoinBattleTitle,
    UILabelConstants::Failed_RejoinBattleMessage,
    UILabelConstants::Timeout_RejoinBattleTitle,
    UILabelConstants::Timeout_RejoinBattleMessage,
    UILabelConstants::Error_BattleReadyTitle,
    UILabelConstants::Error_BattleReadyMessage,
    UILabelConstants::BadConnection_RemoveFromBattleTitle,
    UILabelConstants::BadConnection_RemoveFromBattleMessage,
    UILabelConstants::AllianceError_Title,
    UILabelConstants::CreateAllianceFailure_Message,
    UILabelConstants::UpdateAllianceFailure_Message,
    UILabelConstants::BuyProduct_FailureTitle,
    UILabelConstants::BuyProduct_IdNotFoundMessage,
    UILabelConstants::BuyProduct_NotInitialisedMessage,
    UILabelConstants::BuyProduct_NotInitialisedMessagePrefix,
    UILabelConstants::BuyProduct_FailedMessageFormat,
    UILabelConstants::BuyProduct_AlreadyProcessedMessage,
    UILabelConstants::BuyProduct_UnknownStoreMessage,
    UILabelConstants::BuyProduct_ValidationFailureMessagePrefix,
    UILabelConstants::BuyProduct_SuccessTitle,
    UILabelConstants::BuyProduct_SuccessMessage,
    UILabelConstants::BuyProduct_MissedGachaTitle,
    UILabelConstants::BuyProduct_MissedGachaMessage,
    UILabelConstants::UnlockHero_FailureTitle,
    UILabelConstants::UnlockHero_FailureMessage,
    UILabelConstants::LevelUpSpell_FailureTitle,
    UILabelConstants::LevelUpSpell_FailureMessage,
    UILabelConstants::JoinLobby_FailureTitle,
    UILabelConstants::JoinLobby_FailureMessage,
    UILabelConstants::JoinLobby_LockedByLeagueMessageFormat,
    UILabelConstants::JoinLobby_ErrorMessage,
    UILabelConstants::ChangeName_FailureTitle,
    UILabelConstants::ChangeName_FailureMessage,
    UILabelConstants::BattleCancelled_Title,
    UILabelConstants::BattleCancelled_Message,
    UILabelConstants::Disconnected_Title,
    UILabelConstants::Disconnected_Message,
    UILabelConstants::BattleDeck_Empty,
    UILabelConstants::InvalidClientVersion_Title,
    UILabelConstants::InvalidClientVersion_Message,
    UILabelConstants::OutOfSync_Title,
    UILabelConstants::OutOfSync_MessageFormat,
    UILabelConstants::OutOfSync_ChangesPrefix,
    UILabelConstants::InvalidPlayerName_Title,
    UILabelConstants::InvalidPlayerName_EmptyMessage,
    UILabelConstants::CoopRoomJoinFailed_Title,
    UILabelConstants::CoopRoomJoinFailed_FullMessage,
    UILabelConstants::CoopRoomJoinFailed_NotFoundMessage,
    UILabelConstants::CoopRoomJoinFailed_KickedMessage,
    UILabelConstants::CoopRoomJoinFailed_GenericMessage,
    UILabelConstants::DownloadingNewConfig_Finished,
    UILabelConstants::Friends_MembersTitle,
    UILabelConstants::Friends_NotificationTitle,
    UILabelConstants::Friends_NotificationMessage,
    UILabelConstants::Friends_NoFriendsMessage,
    UILabelConstants::Facebook_LinkAccount,
    UILabelConstants::Facebook_AlreadyLinked,
    UILabelConstants::Facebook_CouldNotLinkTitle,
    UILabelConstants::Facebook_GameAccountAlreadyLinked,
    UILabelConstants::Facebook_FacebookAccountAlreadyLinked,
    UILabelConstants::Facebook_FailedToLink,
    UILabelConstants::Facebook_Connected,
    UILabelConstants::Facebook_ConnectMessage,
    UILabelConstants::Facebook_ConnectedMessage,
    UILabelConstants::Facebook_Connect,
    UILabelConstants::Facebook_AddFriends,
    UILabelConstants::Facebook_AddFriendsMessage,
    UILabelConstants::Facebook_InvalidAccountTitle,
    UILabelConstants::Facebook_InvalidAccountMessage,
    UILabelConstants::GooglePlay_LinkAccount,
    UILabelConstants::GooglePlay_AlreadyLinked,
    UILabelConstants::GooglePlay_CouldNotLinkTitle,
    UILabelConstants::GooglePlay_GameAccountAlreadyLinked,
    UILabelConstants::GooglePlay_GooglePlayAccountAlreadyLinked,
    UILabelConstants::GooglePlay_FailedToLink,
    UILabelConstants::GameCenter_LinkAccount,
    UILabelConstants::GameCenter_AlreadyLinked,
    UILabelConstants::GameCenter_CouldNotLinkTitle,
    UILabelConstants::GameCenter_GameAccountAlreadyLinked,
    UILabelConstants::GameCenter_GameCenterAccountAlreadyLinked,
    UILabelConstants::GameCenter_FailedToLink,
    UILabelConstants::Difficulties[0],
    UILabelConstants::Difficulties[1],
    UILabelConstants::Difficulties[2],
    UILabelConstants::Battle_ConfigReady,
    UILabelConstants::Battle_DataCreated,
    UILabelConstants::RpcService_Created,
    UILabelConstants::Battle_ModelCreated,
    UILabelConstants::Battle_WorldCreated,
    UILabelConstants::Battle_ReadyCommandSent,
    UILabelConstants::Battle_Loading_Tips,
    UILabelConstants::VideoAdError_Title,
    UILabelConstants::VideoAdError_NoAd,
    UILabelConstants::VideoAdError_Error,
};
