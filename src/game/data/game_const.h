/*
 * Holds names as compile-time character arrays, grouped by what they name: data caches, physics
 * layers, object tags, timeline tracks, a controller and pooled widgets. Being inline constexpr,
 * each array is one object for the whole program, however many files include the header. They are
 * plain text, so the compiler can't tell a layer from a tag or notice that a scene or template was
 * renamed. Both sides have to change together.
 */
#pragma once

/// Names that the code shares with scenes and templates.
namespace Game::GameConst {

// The two cache names differ, so what is kept under one can't be mistaken for the other. Using ==
// on two of these arrays compares addresses, not text; wrap one side in std::string or
// std::string_view first.
inline constexpr char configDBCache[] = "DB_Config_Cache";
inline constexpr char playerDBCache[] = "DB_Player_Cache";

// Physics layers
inline constexpr char Layer_Trigger[] = "Trigger";
// Layer_Player and Layer_AIPlayer hold the same text as Tag_Player and Tag_AIPlayer. A layer and a
// tag are separate settings, so use the constant of the kind being tested, even though the other
// would compile and match today.
inline constexpr char Layer_Player[] = "Player";
inline constexpr char Layer_AIPlayer[] = "AIPlayer";
inline constexpr char Layer_Building[] = "Building";

// Object tags
inline constexpr char Tag_Player[] = "Player";
inline constexpr char Tag_AIPlayer[] = "AIPlayer";
inline constexpr char Tag_Pet[] = "Pet";
inline constexpr char Tag_DeadArea[] = "DeadArea";
inline constexpr char Tag_Body[] = "Body";
inline constexpr char Tag_Slime[] = "Slime";
inline constexpr char Tag_Concrete[] = "Concrete";
inline constexpr char Tag_Wood[] = "Wood";
inline constexpr char Tag_Metal[] = "Metal";
inline constexpr char Tag_Dirt[] = "Dirt";
inline constexpr char Tag_Grass[] = "Grass";
inline constexpr char Tag_Untagged[] = "Untagged";
inline constexpr char Tag_EnvironmentCamera[] = "EnvironmentCamera";
inline constexpr char Tag_Weak[] = "Weak";

// Timeline tracks
inline constexpr char MonsterAnimator[] = "MonsterAnimator";
inline constexpr char RoleAnimator[] = "RoleAnimator";
inline constexpr char SceneItemAnimator[] = "SceneItemAnimator";

// The role's first-person controller
inline constexpr char PlayerFirstCtrl[] = "PlayerFirstCtrl";

// Pooled widgets
inline constexpr char PickUpItemPrefab[] = "PickUpItemPrefab";
inline constexpr char ExecuteBtn[] = "ExecuteBtn";
inline constexpr char BattleMessagePrefab[] = "BattleMessagePrefab";
inline constexpr char ExecuteTip[] = "ExecuteTip";
inline constexpr char SpecialKillTip[] = "SpecialKillTip";
inline constexpr char LordChallengePrefab[] = "LordChallengePrefab";
inline constexpr char BattleLevelInfoPrefab[] = "BattleLevelInfoPrefab";
inline constexpr char DropItemPrefab[] = "DropItemPrefab";
inline constexpr char ItemPrefab[] = "ItemPrefab";
inline constexpr char DealGoodsPrefab[] = "DealGoodsPrefab";
inline constexpr char HellWayRewardPrefab[] = "HellWayRewardPrefab";
inline constexpr char MailItemPrefab[] = "MailItemPrefab";
inline constexpr char ExploringlyPrefab[] = "ExploringlyPrefab";
inline constexpr char PetPrefab[] = "PetPrefab";
inline constexpr char PetSkinPrefab[] = "PetSkinPrefab";
inline constexpr char BackItemPrefab[] = "BackItemPrefab";
inline constexpr char BackPackBoxPrefab[] = "BackPackBoxPrefab";
inline constexpr char RoleProPertyPrefab[] = "RoleProPertyPrefab";
inline constexpr char PlayerRankPrefab[] = "PlayerRankPrefab";
inline constexpr char RankRewardPrefab[] = "RankRewardPrefab";
inline constexpr char BaseItemPrefab[] = "BaseItemPrefab";
inline constexpr char HeadPicturePrefab[] = "HeadPicturePrefab";
inline constexpr char PlayerLevelUPPrefab[] = "PlayerLevelUPPrefab";
inline constexpr char LanguageSettingPrefab[] = "LanguageSettingPrefab";
inline constexpr char AchievePrefab[] = "AchievePrefab";
inline constexpr char PlayerSummaryPrefab[] = "PlayerSummaryPrefab";
inline constexpr char SkinPrefab[] = "SkinPrefab";
inline constexpr char TaskPrefab[] = "TaskPrefab";
inline constexpr char ShootTips[] = "ShootTips";
inline constexpr char ObjFlyTextImmunity[] = "ObjFlyTextImmunity";
inline constexpr char LevelGiftPackageItem[] = "LevelGiftPackageItem";
inline constexpr char MonthySignItem[] = "MonthySignItem";
inline constexpr char DevilItem[] = "DevilItem";
inline constexpr char BattleEndDevilItem[] = "BattleEndDevilItem";
inline constexpr char DealGoods_RoleGarnisher[] = "DealGoods_RoleGarnisher";
inline constexpr char DemonGoldPrefab[] = "DemonGoldPrefab";
inline constexpr char PvpRoadPrefab[] = "PvpRoadPrefab";
inline constexpr char PVPInfoReardPrefab[] = "PVPInfoReardPrefab";
inline constexpr char PvpRoadTaskPrefab[] = "PvpRoadTaskPrefab";
// From here to the end the string is not the constant's own name: BuffItemPrefab holds "BuffItem",
// without the suffix. In the widgets above the two are equal, so a search for the constant's name
// finds the string there but not here.
inline constexpr char BuffItemPrefab[] = "BuffItem";
inline constexpr char EffectItemPrefab[] = "EffectItem";
inline constexpr char BloodLinePrefab[] = "BloodLine";
// FlayText and FlyText differ by one letter and are two separate names, so neither can stand in
// for the other.
inline constexpr char FlayTextPrefab[] = "FlayText";
inline constexpr char FlyTextPrefab[] = "FlyText";
inline constexpr char MonsterBuffItemPrefab[] = "MonsterBuffItem";
inline constexpr char MonsterUITipPrefab[] = "MonsterUITip";
inline constexpr char ObjFlyTextPrefab[] = "ObjFlyText";
inline constexpr char TalkUITipPrefab[] = "TalkUITip";
inline constexpr char FlyBulletTextPrefab[] = "FlyBulletText";
// The two gift names are equal up to their last part, Small or Big. Keep the spelling letter for
// letter, since one changed letter makes it a different name.
inline constexpr char GiftPrefab[] = "DealGoods_IapGiftPreafbSmall";
inline constexpr char GiftPrefab2[] = "DealGoods_IapGiftPreafbBig";

}  // namespace Game::GameConst
