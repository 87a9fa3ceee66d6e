/*
 * Gathers fixed numbers, names, resource paths and colours under one class name. Most members are
 * constexpr and therefore implicitly inline: they need no definition elsewhere, and a changed
 * value takes effect only in code that is compiled again. The outline width, the two maps and the
 * spell colours are merely declared here and get their values in constants.cpp. Texts are views of
 * string literals, so they last as long as the program and can be passed on without copying.
 */
#pragma once

// Fixed client values: they ship with the build and never come from the
// downloaded configuration.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "player/records/player_records.h"

namespace trelk::gameconfig {

class GameConfigConstants {
 public:
  // No object can be made; the class is only a scope, and members are reached as
  // GameConfigConstants::Name.
  GameConfigConstants() = delete;

  // Versions, cache files and fixed identifiers.
  static constexpr std::string_view CLIENT_VERSION = "1.1.12.2";
  static constexpr int32_t MaxDiffVersions = 2;
  static constexpr std::string_view ConfigVersionsFileName = "configVersions.json";
  static constexpr std::string_view ConfigBaseFileName = "v-config.bytes";
  static constexpr std::string_view LocalMockPlayerDataCache = "mockplayer.bytes";
  // In seconds, unlike the tick and millisecond values below; 180 is three minutes.
  static constexpr int32_t ReloginIdleSecs = 180;
  static constexpr int32_t MaxChatHistory = 40;
  static constexpr std::string_view GlobalChatRoomId = "@global";
  static constexpr std::string_view AllianceMemberIdPrefix = "Member";
  // Neither this prefix nor the tile prefix below is the beginning of the other, so a starts-with
  // test can tell the two kinds of id apart. The spelling and the closing colon are part of the
  // value.
  static constexpr std::string_view DestructibleObstacleNGCollidablePrefixId =
      "DestructibeObstacleNG:";
  static constexpr std::string_view DestructibleTileNGCollidablePrefixId = "DestructibeTileNG:";
  static constexpr std::string_view ObjectsConnection = "ObjectsConnection";
  // A day-first pattern of letters in which capital MM is the month; 5 March 2020 reads
  // 05/03/2020. It is not a strftime format, which would need percent signs.
  static constexpr std::string_view DateFormat = "dd/MM/yyyy";
  static constexpr std::string_view CurrencyXPId = "PlayerXP";
  static constexpr std::string_view DefaultSkinId = "DefaultSkin";
  static constexpr std::string_view DefaultAllianceBadgeId = "Star_Red_Profile";
  static constexpr std::string_view EmptyPlayerProfileName = "emptyPlayer";

  // Battle rules.
  static constexpr int32_t COLLISION_SEARCH_CAPCITY = 100;
  static constexpr int32_t NO_DIRECTION_CHANGE_IN_TICKS = 5;
  // In ticks. At NumOfTicksPerMinute, 36 ticks last 36 * 60 / 3529, about 0.61 seconds, and the 58
  // ticks of INVISIBLE_GAP_TICKS last about 0.99 seconds.
  static constexpr int32_t ATTACK_GAP_TICKS = 36;
  static constexpr int32_t INVISIBLE_GAP_TICKS = 58;
  static constexpr int32_t MAX_BULLETS = 3;
  static constexpr int32_t MaxNumOfHeroesPerDeck = 3;
  // Equal to MaxNumOfHeroesPerDeck but independent of it. ColorSpellsAreas has exactly three
  // entries, so a slot index of 3 would lie outside that array.
  static constexpr int32_t InventorySpellSlots = 3;
  static constexpr int32_t MaxSpellsPerHero = 2;
  static constexpr int32_t MaxSpellPercentageAttackingPower = 100;
  static constexpr int32_t MaxPercentageHeroStats = 100;
  static constexpr int32_t MaxBattleEventBatchSize = 10;
  // In milliseconds, not ticks, so it has to be converted before it is compared with a tick count:
  // 3000 * 3529 / 60000 is about 176 ticks.
  static constexpr int32_t startBattleMsDelay = 3000;
  static constexpr int32_t TeleportTicks = 5;
  static constexpr int32_t MinimumTrelkSpeed = 1;
  // A quarter of mapTileSize, if taken in map units.
  static constexpr int32_t MinimumReachDistance = 250;
  // About 58.8 ticks a second, or 17 ms a tick: 60000 / 17 is 3529.4, cut to a whole number.
  // Assuming 60 ticks a second would be off by 2 percent. In whole numbers multiply before
  // dividing: 10 seconds are 10 * 3529 / 60 = 588 ticks, while 3529 / 60 first gives 58 and then
  // only 580.
  static constexpr int32_t NumOfTicksPerMinute = 3529;
  static constexpr bool IsHeroBorderCollisionOn = true;
  static constexpr int64_t DefaultSimulatedPlayerSpellAreaCheck = 6000;
  // In milliseconds, as the suffix says; at the tick rate above, 2000 ms are about 117 ticks.
  static constexpr int32_t DefaultEffectDurationMS = 2000;
  static constexpr int32_t DizzyIndicatorDelayMS = 500;

  // Geometry (a tile is 1000 units).
  static constexpr int32_t mapTileSize = 1000;
  // Has the same value as mapTileSize and HeroDistance but is a constant of its own, so changing
  // one leaves the others as they are. Pick the one that fits the meaning, not the number.
  static constexpr int32_t PositionAccuracy = 1000;
  static constexpr int32_t HeroDistance = 1000;
  // Slightly less than a tile: an obstacle centred on its tile leaves (1000 - 950) / 2 = 25 units
  // free on each side, so obstacles on neighbouring tiles stay 50 units apart.
  static constexpr int32_t obstacleSize = 950;
  static constexpr int64_t HeroAttackAngle = 707;
  // Sixteen directions divide the circle into steps of 360 / 16 = 22.5 degrees. The two circle
  // ratios below belong to fractions of a thirty-second, which is half such a step, so a change
  // here calls for a look at them too.
  static constexpr int32_t NUM_OF_DIRECTIONS = 16;
  // The root of 2 times 1000, cut to a whole number, for arithmetic without floating point.
  // Multiply first and divide by 1000 afterwards: the diagonal of a 1000-unit tile is 1000 * 1414
  // / 1000 = 1414. In 32 bits the product overflows for lengths above 1518729, so widen to 64 bits
  // for larger ones.
  static constexpr int32_t SQUARE_ROOT_2_X1000 = 1414;
  // Scaled like the root of 2 above. The larger factor overflows 32 bits sooner, for lengths above
  // 960413.
  static constexpr int32_t SQUARE_ROOT_5_X1000 = 2236;
  // Equals 1000 times the cotangent of 11.25 degrees, one thirty-second of a circle, rounded:
  // 5.0273 becomes 5027. At that angle a vector is about 5.027 times as long along one axis as
  // along the other.
  static constexpr int32_t OneOverThirtyTwoCircleLengthRatio = 5027;
  // The same ratio at 33.75 degrees, three thirty-seconds of a circle: the cotangent is 1.4966,
  // which gives 1497. It is smaller than the value above because the ratio falls as the angle
  // grows.
  static constexpr int32_t ThreeOverThirtyTwoCircleLengthRatio = 1497;

  // Sentinel ids.
  static constexpr int32_t NpcPlayerId = 0;
  // Several sentinels below share -1, so the bare number does not say which one is meant; compare
  // with the constant that belongs to the field. NpcPlayerId is 0, so a test for negative values
  // does not catch NPCs.
  static constexpr int32_t NOT_FOLLOWING_PLAYER = -1;
  static constexpr int32_t EmptyTrelkId = -1;
  static constexpr int32_t EmptyHeroId = -1;
  static constexpr int32_t NoTick = -1;
  static constexpr int32_t EmptyMappedPlayerId = -1;
  // Differs from EmptyMappedPlayerId so that "invalid" and "empty" can be told apart. A check for
  // "less than zero" would merge the two.
  static constexpr int32_t InvalidMappedPlayerId = -99999;
  static constexpr int32_t NoRescheduleAction = -1;

  // Colours.
  static constexpr std::string_view LocalPlayerColor = "29ABE2FF";
  // Like LocalPlayerColor, this value has eight digits and no leading '#', while the colours that
  // follow carry one. Code that expects the sign has to add it for these two.
  static constexpr std::string_view EnemyPlayerColor = "C1272DFF";
  static constexpr std::string_view WhiteColor = "#FFFFFF";
  // Eight digits where WhiteColor has six, so code that reads these colours must accept both
  // lengths.
  static constexpr std::string_view GreenColor = "#26FF00FF";
  static constexpr std::string_view RedColor = "#EA1E1EFF";
  static constexpr std::string_view TransparentColor = "#00000000";
  static constexpr std::string_view MySelfOutlineColor = "#51ff00";
  static constexpr std::string_view MySelfWarningOutlineColor = "#f2f210";
  static constexpr std::string_view MyTeamOutlineColor = "#00edff";
  static constexpr std::string_view EnemyTeamOutlineColor = "#f44177";
  // Own, team and enemy colours are repeated as literals: this one equals MySelfOutlineColor,
  // #00edff serves the team's outline, health bar and projectiles, and #f44177 does the same for
  // enemies. Nothing links them, so change each group together to keep the sides recognisable.
  static constexpr std::string_view MySelfHealthBarColor = "#51ff00";
  static constexpr std::string_view MyTeamHealthBarColor = "#00edff";
  static constexpr std::string_view EnemyHealthBarColor = "#f44177";
  static constexpr std::string_view AllyProjectileColor = "#00edff";
  static constexpr std::string_view EnemyProjectileColor = "#f44177";
  static constexpr std::string_view UpgradeGreenColor = "#00E414";

  // Minimap.
  static constexpr int32_t MinimapTileSizeInPixels = 8;
  // At 8 pixels a tile, 25 tiles make a map 200 pixels wide; changing either number changes that
  // width.
  static constexpr int32_t MinimapMaxHorizontalTiles = 25;
  // In ticks: 300 * 60 / 3529 is about 5.1 seconds.
  static constexpr int32_t MinimapItemCooldownAlertTicks = 300;
  static constexpr std::string_view EnemyMinimapHealingTileColor = "#425923";
  static constexpr std::string_view AllyMinimapHealingTileColor = "#a3f441";
  // Without the leading '#', unlike the other minimap colours in this group.
  static constexpr std::string_view EssenceItemColor = "6be8ff";
  // The minimap has its own tower shades; they do not follow the team outline colours above.
  static constexpr std::string_view EnemyMinimapTowerColor = "#ce3737";
  static constexpr std::string_view AllyMinimapTowerColor = "#28d4e0";
  static constexpr std::string_view MinimapFlameTilesColor = "#f45942";
  static constexpr std::string_view MinimapObstacleColor = "#5e5e5e";

  // Sprite sheets and sprite names.
  static constexpr std::string_view SpellSheetName = "SpellIcons";
  static constexpr std::string_view HeroIconSheetName = "HeroIcons";
  static constexpr std::string_view AllianceAndPlayersProfileSheetName = "AllianceAndPlayerIcons";
  static constexpr std::string_view CommonUISheetName = "CommonUI";
  // The same text ends the path in HeroProfilePopup further down, but this one names a sprite
  // sheet and the other a dialog resource. They are not interchangeable.
  static constexpr std::string_view HeroStatSheetName = "HeroProfilePopup";
  static constexpr std::string_view WorldMapNodeSheetName = "WorldMapNodeImages";
  static constexpr std::string_view TutorialSpritesheetName = "TutorialSheet";
  static constexpr std::string_view HomeSheetName = "HomeScreen";
  static constexpr std::string_view LeagueSheetName = "League";
  static constexpr std::string_view PopupsSheetName = "Popups";
  static constexpr std::string_view HeroSkinIconSheetName = "HeroSkinIcons";
  static constexpr std::string_view LockedSpriteName = "Graphic_Locked_Icon";
  static constexpr std::string_view SelectedListItemSprite = "Graphic_Scroll_Item_Selected";
  static constexpr std::string_view DialogIconZire = "zire_dialog";

  // UI resource paths.
  static constexpr std::string_view DevLoginUI = "UI/DevLoginDialog";
  // These paths are relative, with no leading slash and no file extension. Letter case and
  // spelling are part of the value and have to match the resource, so a path must not be tidied up
  // on its own.
  static constexpr std::string_view LoginUI = "UI/LoginDialog";
  static constexpr std::string_view RespawnDialog = "UI/RespawnDialog";
  static constexpr std::string_view BattleResultDialog =
      "UI/BattleResult/NewBattleResultDialog/BattleResultDialog";
  static constexpr std::string_view BattleEndDialog = "UI/BattleEnd/BattleEndDialog";
  static constexpr std::string_view MatchOverTransitionDialog =
      "UI/BattleResult/MatchOverTransitionDialog";
  static constexpr std::string_view DialogBackground = "UI/Background/Background";
  static constexpr std::string_view LoadingSpinner = "UI/Common/LoadingSpinner";
  static constexpr std::string_view HeroProfilePopup = "UI/HeroProfile/HeroProfilePopup";
  static constexpr std::string_view LeaderboardPopup = "UI/Leaderboard/LeaderboardPopup";
  static constexpr std::string_view QuestBoardPopup = "UI/QuestsBoard/QuestsBoardPopup";
  static constexpr std::string_view ConfirmationPopup = "UI/ConfirmationPopup";
  static constexpr std::string_view ConfirmationPurchasePopup = "UI/ConfirmationPurchasePopup";
  static constexpr std::string_view ReplayPopup = "UI/Replay/ReplayPopup";
  static constexpr std::string_view PlayerProfilePopup = "UI/PlayerProfile/PlayerProfilePopup";
  static constexpr std::string_view PlayerProfileImagePopup =
      "UI/PlayerProfile/PlayerProfileImagePopup";
  static constexpr std::string_view ChangePlayerNamePopup =
      "UI/PlayerProfile/ChangePlayerNamePopup";
  static constexpr std::string_view ReplayLoadingDialog = "UI/Replay/ReplayLoadingDialog";
  static constexpr std::string_view MessagesPopup = "UI/MessageUI/MessagesPopup";
  static constexpr std::string_view IconSelectionPopup = "UI/IconSelectPopup";
  static constexpr std::string_view SettingsPopup = "UI/Settings/SettingsPopup";
  static constexpr std::string_view LanguageSelectionPopup = "UI/Settings/LanguageSelectionPopup";
  // The folder is written Gatcha and the resource Gacha; GachaRewardUI and Gacha3DModelPath use
  // the same folder spelling.
  static constexpr std::string_view GachaPurchaseConfirmation =
      "UI/Gatcha/GachaPurchaseConfirmation";
  static constexpr std::string_view LeagueDialog = "UI/League/LeagueDialog";
  static constexpr std::string_view LeagueDialogPanel = "UI/League/LeagueDialogPanel";
  static constexpr std::string_view LeagueUnlockableHero = "UI/League/LeagueUnlockableHero";
  static constexpr std::string_view LeaderboardRewardPopup = "UI/League/LeaderboardRewardPopup";
  static constexpr std::string_view LeagueChangePopup = "UI/League/LeagueChangePopup";
  static constexpr std::string_view ChooseFirstHeroPopup = "UI/Tutorial/ChooseFirstHeroPopup";
  static constexpr std::string_view PopupDialog = "UI/PopupDialogs/PopupDialog";
  static constexpr std::string_view LeaguePopupDialog = "UI/PopupDialogs/LeaguePopupDialog";
  // The constant says Color and the path says Colour, so the path cannot be derived from the name.
  static constexpr std::string_view ColorChangingPopupDialog =
      "UI/PopupDialogs/ColourChangingPopupDialog";
  static constexpr std::string_view ConfirmationPopupDialog =
      "UI/PopupDialogs/ConfirmationPopupDialog";
  static constexpr std::string_view WaitingToStartDialog = "UI/WaitingToStart/WaitingToStartDialog";
  static constexpr std::string_view BattleHud = "UI/BattleHud/BattleHud";
  static constexpr std::string_view ReviveUI = "UI/BattleHud/RevivePvE";
  static constexpr std::string_view UITransitionDialog = "UI/WaitingToStart/UITransitionDialog";
  static constexpr std::string_view AnimatedNumberUI = "UI/Common/AnimatedNumber";
  static constexpr std::string_view UpgradableBarGreen = "UI/Common/UpgradableBarGreen";
  static constexpr std::string_view MainUI = "UI/MainDialog";
  static constexpr std::string_view NavigationAreaUI = "UI/Panel/NavigationArea";
  static constexpr std::string_view TopBarElementUI = "UI/Panel/TopBarElement";
  static constexpr std::string_view FriendsPanelUI = "UI/Panel/FriendsPanel";
  static constexpr std::string_view MainPanelUI = "UI/Panel/MainPanel";
  // The constant and the resource have different names here; a search for HeroesDeckPanel among
  // the resource paths finds nothing.
  static constexpr std::string_view HeroesDeckPanelUI = "UI/Panel/BattleDeckPanel";
  static constexpr std::string_view ShopPanelUI = "UI/Panel/ShopPanel";
  static constexpr std::string_view AlliancePanelUI = "UI/Panel/AlliancePanel";
  static constexpr std::string_view ModeSelectorPanelUI = "UI/Panel/ModeSelectorPanel";
  static constexpr std::string_view ProductBundleUI = "UI/Shop/BundlePurchaseDialog";
  static constexpr std::string_view MatchmakingRoomDialogUI =
      "UI/MatchmakingRoom/MatchmakingRoomDialog";
  static constexpr std::string_view MatchmakingRoomPlayer = "UI/MatchmakingRoom/MatchmakingRoomPlayer";
  // The path has a small f in "for", while WaitingForPlayersDialogId below has a capital one.
  // Building either text from the other would fail a case-sensitive match.
  static constexpr std::string_view WaitingForPlayersDialogUI =
      "UI/BattleWaitingLobby/WaitingforPlayersDialog";
  static constexpr std::string_view RejoinDialog = "UI/BattleWaitingLobby/RejoinBattleDialog";
  static constexpr std::string_view GachaRewardUI = "UI/Gatcha/GachaRewardDialog";
  static constexpr std::string_view LeaderboardElementUI = "UI/Leaderboard/LeaderboardScrollItem";
  static constexpr std::string_view AllianceLeaderboardElementUI =
      "UI/Leaderboard/AllianceLeaderboardScrollItem";
  static constexpr std::string_view PlayerLevelUpDialog = "UI/PlayerLevelUpDialog";
  static constexpr std::string_view QuestBoardItemUI = "UI/QuestsBoard/QuestsBoardScrollItem";
  static constexpr std::string_view TutorialBattleHud = "UI/Tutorial/TutorialBattleHud";
  static constexpr std::string_view TutorialUI = "UI/Tutorial/UITutorial";

  // Dialog ids.
  static constexpr std::string_view MainDialogId = "MainDialog";
  // Ids are bare names without a folder. This one equals the last part of the PopupDialog path,
  // but that is no rule: HeroPopupId is "HeroProfile" while its popup's path ends in
  // "HeroProfilePopup".
  static constexpr std::string_view PopupDialogID = "PopupDialog";
  static constexpr std::string_view HeroPopupId = "HeroProfile";
  static constexpr std::string_view MatchmakingRoomDialogID = "MatchmakingRoomDialog";
  static constexpr std::string_view WaitingForPlayersDialogId = "WaitingForPlayersDialog";
  static constexpr std::string_view UITransitionDialogId = "UITransitionDialog";
  static constexpr std::string_view LeaderboardPopupId = "LeaderboardPopup";
  static constexpr std::string_view BattleResultDialogId = "BattleResultDialog";
  static constexpr std::string_view UINameTutorialDialog = "UITutorialDialog";
  static constexpr std::string_view UINameLoginDialog = "LoginDialog";

  // World, effect and sound resources.
  static constexpr std::string_view HEROES_PATH = "World/Heroes/";
  // A complete path, whereas HEROES_PATH above ends in a slash and needs a name after it. The
  // slash shows which kind a constant is: appending a name to this one would run the two together.
  static constexpr std::string_view HERO3DView_PATH = "World/Hero3DView";
  static constexpr std::string_view Tower3DViewPath = "World/Tower3DView";
  static constexpr std::string_view SpellCastAreaTemplatesPath = "World/Spells/";
  static constexpr std::string_view HERO_FROZEN_VFX = "freeze-vfx";
  static constexpr std::string_view TOWER_FROZEN_VFX = "freeze-tower-vfx";
  static constexpr std::string_view HERO_FROZEN_SFX = "";
  static constexpr std::string_view UNFREEZE_SFX = "Spell_Ice_Smash";
  static constexpr std::string_view CurrencyAwardSFX = "Currency_Award_SFX";
  static constexpr std::string_view DefaultCollectItemEffect = "DefaultCollectItemEffect";
  static constexpr std::string_view DefaultCollectItemAudio = "DefaultCollectItem_04";
  static constexpr std::string_view VFX_Collect_MysteryBox = "collect-mysteryBox";
  static constexpr std::string_view VFX_Collect_Crystals = "collect-crystals";
  static constexpr std::string_view VFX_Collect_Coins = "collect-coins";
  static constexpr std::string_view HeroHealTemplateName = "HeroHealEffect";
  static constexpr std::string_view TowerDestroyedEffect = "tower-destroyed-effect";
  // A folder prefix whose slash is included, so names are appended directly; "SFX/" with
  // UNFREEZE_SFX gives "SFX/Spell_Ice_Smash".
  static constexpr std::string_view SoundEffectsPath = "SFX/";
  static constexpr std::string_view BattleMusicPath = "BattleMusic/";
  static constexpr std::string_view Gacha3DModelPath = "UI/Gatcha/";
  static constexpr std::string_view LeagueGachaTexturePath = "LeagueGachaTextures/";
  static constexpr std::string_view boostedCurrencyPath = "UI/CurrencyBoosts/";

  // Presentation and input tuning.
  static constexpr float HeroViewPositionLerpMult = 0.2f;
  static constexpr float timeBetweenCurrencyParticles = 0.3f;
  static constexpr float soundEffectVolume = 1.0f;
  static constexpr float HeroAngle = -60.0f;
  static constexpr float HeroDamageBlinkingDurationSecs = 0.1f;
  static constexpr float EndZoomAnimationSeconds = 2.5f;
  static constexpr float DefaultCameraZoom = 11.0f;
  static constexpr float CurrencyTransferSpeed = 30.0f;
  static constexpr float MaxCurrencyTransferTime = 6.0f;
  static constexpr float MaxCurrencyCountUpTime = 2.0f;
  // Twelve pulses a second leave about 0.083 seconds for each.
  static constexpr float TextPulsesPerSecond = 12.0f;
  // The three input thresholds rise from 20 through 30 to 200, so whoever tunes one should look at
  // its distance from the others.
  static constexpr float inputJoystickThreshold = 20.0f;
  static constexpr float doubleSwipeDashThreshold = 30.0f;
  static constexpr float swipeToSameDirectionDashJoystickThreshold = 200.0f;
  static constexpr float doubleTapTime = 0.5f;
  static constexpr bool AutomaticEmojis = true;

  // Class-level values, made once in this order.
  static const float SpawnHeroOutlineWidth;
  // A const map cannot be a constexpr member of this kind, because its nodes are allocated at run
  // time; hence the definition in constants.cpp. Read it with find() or at(), since operator[]
  // does not work on a const map.
  static const std::map<game::model::CurrencyRarity, std::string> RarityColors;
  // `None` has no entry.
  static const std::map<game::model::LeaderboardChampion, std::string> LeaderboardChampionSprites;
  // By the spell's slot index, 0 to 2.
  static const std::array<std::string, 3> ColorSpellsAreas;

  // External services (settings of the deployment).
  static constexpr std::string_view URL_LOGGLY =
      "https://logs.trelk.invalid/inputs/3f9c2a71-5d04-4b8e-a6f1-0c7e9b2d4a58/tag/android";
  static constexpr std::string_view AdNetworkAndroidAppKey = "7c3e91ab";
  static constexpr std::string_view URL_GOOGLE_PLAY =
      "https://play.google.com/store/apps/details?id=invalid.trelk.client";
  static constexpr std::string_view URL_FACEBOOK = "https://community.trelk.invalid/";
  static constexpr std::string_view URL_News = "https://news.trelk.invalid/?lang=en";

  // Values that nothing in the client reads; kept with the build's constants.
  static constexpr std::string_view AmberColor = "#FAAF40FF";
  static constexpr std::string_view LoadingGameConfigUI = "UI/LoadingGameConfigDialog";
  static constexpr std::string_view MessageDialog = "UI/MessageDialog";
  static constexpr std::string_view MaintenanceDialog = "UI/MaintenanceDialog";
  static constexpr std::string_view BattleCelebrationDialog =
      "UI/BattleResult/BattleCelebrationDialog";
  static constexpr std::string_view PlayerResultUI = "UI/BattleResult/PlayerResultUI";
  static constexpr std::string_view ReplayPopupElement = "UI/Replay/ReplayScrollItem";
  static constexpr std::string_view SpellStatsDialog = "UI/Spell/SpellStatsDialog";
  static constexpr std::string_view SpellStatsPopup = "UI/HeroProfile/SpellStatsPopup";
  static constexpr std::string_view LeagueUnlockableSkin = "UI/League/LeagueUnlockableSkin";
  static constexpr std::string_view HallOfFameNotificationPopup =
      "UI/League/HallOfFameNotificationPopup";
  static constexpr std::string_view CoopRoomListDialog = "UI/Coop/CoopRoomListDialog";
  static constexpr std::string_view CoopRoomListPopup = "UI/Coop/CoopRoomListPopup";
  static constexpr std::string_view CreateCoopTeamPopup = "UI/Coop/CreateCoopTeamPopup";
  static constexpr std::string_view VersusPlayer = "UI/WaitingToStart/VersusPlayer";
  static constexpr std::string_view MinionInfoUI = "UI/BattleHud/MinionInfoUI";
  static constexpr std::string_view BossInfoUI = "UI/BattleHud/BossInfoUI";
  static constexpr std::string_view ReviveTutorialUI = "UI/Tutorial/ReviveTutorial";
  static constexpr std::string_view MenuBarPanelUI = "UI/Panel/MenuBar";
  static constexpr std::string_view TopBarPanelUI = "UI/Panel/TopBar";
  static constexpr std::string_view MapPanelUI = "UI/Panel/AdventureMapPanel";
  static constexpr std::string_view PvPMapPanelUI = "UI/Panel/PvPMapPanel";
  static constexpr std::string_view ExperienceTabUI = "UI/Panel/ExperienceTab";
  static constexpr std::string_view TournamentPanelUI = "UI/Panel/TournamentPanel";
  static constexpr std::string_view GachaPanelUI = "UI/Panel/GachaPanel";
  static constexpr std::string_view AllianceMembersPopupUI = "UI/Alliance/AllianceMembersPopup";
  static constexpr std::string_view GachaRewardElementUI = "UI/Gatcha/GachaRewardElement";
  static constexpr std::string_view MiniMapChargableAttackingItemChargingColor = "#ff2876";
  static constexpr std::string_view MiniMapChargableAttackingItemCooldownColor = "#42cef4";
  static constexpr std::string_view NormalEssenceColorBar = "#17ffee";
  static constexpr std::string_view AnimatedEssenceColorBar = "#ffb600";
  static constexpr std::string_view MinimapTexturesPath = "MinimapTextures/";
  static constexpr std::string_view AdNetworkIosAppKey = "4e8d20f6";
  static constexpr std::string_view URL_IOS = "https://apps.apple.com/app/id0000000000";
  static constexpr std::string_view APPSTORE_APP_ID = "0000000000";
  static constexpr std::string_view TutorialBattleTarget = "TutorialBattleTarget";
  static constexpr std::string_view TargetSelector = "TargetSelector";
  static constexpr std::string_view HandClickAnim = "HandClickAnim";
};

}  // namespace trelk::gameconfig
