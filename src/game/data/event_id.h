/*
 * Supplies the strings by which senders and listeners find each other: three channel names, then
 * event names grouped by channel and, within it, by argument list. A plain char array says nothing
 * about arguments, so the compiler cannot check them from the constant, and the note over each
 * group is the record to follow. Many events come in sets such as add and remove or start and end,
 * and the members of a set do not always share an argument list. To match a constant against text
 * read at run time, compare the characters; == on two arrays compares addresses.
 */
#pragma once

/// The channels of the event centre.
namespace Game::EventType {

inline constexpr char UI[] = "EventType_UI";
inline constexpr char Battle[] = "EventType_Battle";
// The channel of a single event, OnMaxScoreChanged; a listener on UI or Battle does not get it.
inline constexpr char Common[] = "EventType_Common";

}  // namespace Game::EventType

/// The game's events. Each travels on one channel with one argument list, given above it: an event reaches only the
/// listeners that take exactly those types. Level files name events by value, so the irregular values must stay.
namespace Game::EventID {

// ---- On EventType::UI ----

// ()
inline constexpr char BackPackDataChanged[] = "EventID_BackPackDataChanged";
// Carries no figure, so a listener has to read the new state for itself, unlike CurrencyAdd and
// CurrencyCost, which send int64 amounts along.
inline constexpr char VitInfoChanged[] = "EventID_VitInfoChanged";
inline constexpr char OnClosePopBtn[] = "EventID_OnClosePopBtn";
inline constexpr char OnUseDNA[] = "EventID_OnUseDNA";
inline constexpr char OnEnhance[] = "EventID_OnEnhance";
inline constexpr char OnBuyIap[] = "EventID_OnBuyIap";
inline constexpr char OnShowUseBtn[] = "EventID_OnShowUseBtn";
// The value has no EventID_ prefix, unlike that of OnBuyIap, so text that names this event must
// read plain OnBuyIapSuccess.
inline constexpr char OnBuyIapSuccess[] = "OnBuyIapSuccess";

// (bool)
inline constexpr char OnEnhanceOpen[] = "EventID_OnEnhanceOpen";
// The value drops the On of the constant's name: text that names the event must read
// EventID_ItemBaseShowIsOpenOrClose.
inline constexpr char OnItemBaseShowIsOpenOrClose[] = "EventID_ItemBaseShowIsOpenOrClose";
inline constexpr char OnGiftPopClose[] = "EventID_OnGiftPopClose";

// (int)
inline constexpr char ShowExecuteButton[] = "EventID_ShowExecuteButton";
inline constexpr char ShowSkin2SkinFragmentTips[] = "EventID_ShowSkin2SkinFragmentTips";
// DivineSkillSystem and DivineSkillLevelChanged travel on Battle, so code that follows all three
// events needs listeners on two channels.
inline constexpr char OnDivineSkillPointMax[] = "EventID_OnDivineSkillPointMax";

// (IItemInfo)
inline constexpr char OnEquipBtn[] = "EventID_OnEquipBtn";

// (ActivityType, ActivityStatus)
inline constexpr char OnActivityStatusChanged[] = "EventID_ActivityStatusChanged";

// (FunctionName)
inline constexpr char UnLockFunctionItem[] = "EventID_UnLockFunctionItem";

// (the key)
inline constexpr char KeyDown[] = "KeyDown";

// (CurrencyInfo, then soul, gold, mithril ore and medals as int64)
inline constexpr char CurrencyAdd[] = "EventID_CurrencyAdd";

// (CurrencyInfo, CurrencyType, int64)
inline constexpr char CurrencyCost[] = "EventID_CurrencyCost";

// (RolePropertyChangedType, the change, the combat scores before and after)
inline constexpr char RolePropertyChanged[] = "EventID_RolePropertyChanged";

// ---- On EventType::Common ----

// (int)
inline constexpr char OnMaxScoreChanged[] = "EventID_OnMaxScoreChanged";

// ---- On EventType::Battle ----

// ()
inline constexpr char RoleExpChanged[] = "EventID_RoleExpChanged";
inline constexpr char DivineSkillSystem[] = "EventID_DivineSkillSystem";
inline constexpr char OnNextNodeForceShow[] = "EventID_OnNextNodeForceShow";
inline constexpr char OnShowBuyBuffBtn[] = "EventID_OnShowBuyBuffBtn";
inline constexpr char RoleBuffChanged[] = "EventID_RoleBuffChanged";
inline constexpr char HideWeaponCrosshair[] = "EventID_HideWeaponCrosshair";
// Does not repeat the WeaponType that SwitchWeaponStart sends, so a listener that needs the type
// here has to remember it from the start event or look it up.
inline constexpr char SwitchWeaponDone[] = "EventID_SwitchWeaponDone";
inline constexpr char SightAimingDone[] = "EventID_SightAimingDone";
inline constexpr char CancelSightAiming[] = "EventID_CancelSightAiming";
inline constexpr char DoubleClick[] = "EventID_DoubleClick";
/// The revive offer is about to open: the HUD puts its settings button away.
inline constexpr char HideSettingButton[] = "EventID_HideSettingButton";
// The value is not spelled like the constant, and a match by value has to be letter for letter:
// EventID_BttleRoleRevertHp.
inline constexpr char BattleRoleRevertHp[] = "EventID_BttleRoleRevertHp";
inline constexpr char DoneStarTask[] = "EventID_DoneStarTask";
inline constexpr char KillAllMonster[] = "EventID_KillAllMonster";
inline constexpr char OnKlokBorn[] = "EventID_OnKlokBorn";
inline constexpr char OnHideGetWeaponShow[] = "EventID_OnHideGetWeaponShow";
inline constexpr char TouchPadStartDarg[] = "EventID_TouchPadStartDarg";
// Start and stop carry nothing; the drag itself comes with TouchPadDarging, so a listener that
// follows a whole gesture needs all three events.
inline constexpr char TouchPadStopDarg[] = "EventID_TouchPadStopDarg";
// Takes no argument although SerialKillStart takes an int, so one handler cannot serve both ends
// of a streak.
inline constexpr char SerialKillBreak[] = "EventID_SerialKillBreak";
// Travels on Battle, not UI, so a screen that wants to react to it has to listen on the battle
// channel.
inline constexpr char SwitchLanguage[] = "EventID_SwitchLanguage";
inline constexpr char ResetRoleSkill[] = "EventID_ResetRoleSkill";
inline constexpr char OnTransferBlackEffect[] = "EventID_OnTransferBlackEffect";
inline constexpr char OnMammonSmoke[] = "EventID_OnMammonSmoke";
inline constexpr char OnArmorBreak[] = "EventID_OnArmorBreak";
// Does not say who released the skill, whereas PetSkillReleaseOut sends the BattlePet and
// SkillReleaseOut the FrameMonster.
inline constexpr char NpcPetSkillReleaseOut[] = "EventID_NpcPetSkillReleaseOut";
inline constexpr char BattleFlowEnter[] = "EventID_BattleFlowEnter";
inline constexpr char BattleFlowRestart[] = "EventID_BattleFlowRestart";
// Enter, Restart and Exit carry nothing. BattleFlowGameEnd is the event that sends the
// BattleResult, so a listener that needs the outcome belongs there and not here.
inline constexpr char BattleFlowExit[] = "EventID_BattleFlowExit";
// Distinct from PlotSequencesEnd, which carries an int: of the two, a handler without parameters
// can hear only this one.
inline constexpr char PlotEnd[] = "EventID_PlotEnd";
inline constexpr char PVPHotTime[] = "EventID_PVPHotTime";
inline constexpr char PVPSeasonNew[] = "EventID_PVPSeasonNew";
inline constexpr char ShowPVPTimeDown[] = "EventID_ShowPVPTimeDown";

// (int)
inline constexpr char RoleRankChanged[] = "EventID_RoleRankChanged";
inline constexpr char OnLeftMonsterCountChanged[] = "EventID_OnLeftMonsterCountChanged";
inline constexpr char PickUpMonsterDrop[] = "EventID_PickUpMonsterDrop";
inline constexpr char EnterLevel[] = "EventID_EnterLevel";
inline constexpr char GetKlokGold[] = "EventID_GetKlokGold";
inline constexpr char OnGetWeapon[] = "EventID_OnGetWeapon";
// The value leaves out the Get of the constant's name: it is EventID_OnPVPEnergyBall.
inline constexpr char OnGetPVPEnergyBall[] = "EventID_OnPVPEnergyBall";
inline constexpr char SerialKillStart[] = "EventID_SerialKillStart";
inline constexpr char PlotSequencesEnd[] = "EventID_PlotSequencesEnd";

// (bool)
inline constexpr char MammonUseSweepMeleeSkill[] = "EventID_MammonUseSweepMeleeSkill";
inline constexpr char OnBackTowerUI[] = "EventID_OnBackTowerUI";
inline constexpr char ShowBlackLoading[] = "EventID_ShowBlackLoading";
inline constexpr char ShowImprisonedChain[] = "EventID_ShowImprisonedChain";
// Show and hide each take a bool, so a handler must declare the parameter even if it ignores it;
// one without parameters is not reached.
inline constexpr char HideImprisonedChain[] = "EventID_HideImprisonedChain";
// Its partner StartQTEUIInTimeLine takes a DragDir and a float instead, and has the irregular
// value EventID_StartEUIInTimeLine.
inline constexpr char StopQTEUIInTimeLine[] = "EventID_StopQTEUIInTimeLine";
inline constexpr char OnMammonSweepTreggerTip[] = "EventID_OnMammonSweepTreggerTip";
inline constexpr char OnFoodKingSwallow[] = "EventID_OnFoodKingSwallow";
inline constexpr char OnMountDive[] = "EventID_OnMountDive";
// Takes a bool, while ClearMonsterCacheOnDestroy takes the FrameMonster, so a handler moved from
// one to the other needs a new parameter.
inline constexpr char ClearMonsterCache[] = "EventID_ClearMonsterCache";

// (RoleState, Args)
inline constexpr char RoleAddState[] = "EventID_RoleAddState";
// Adding and removing share one argument list, as they do for pets, the camera and the joystick
// below. Only the state type differs between these pairs, and it decides which handlers fit.
inline constexpr char RoleRemoveState[] = "EventID_RoleRemoveState";

// (BattlePetState, Args)
inline constexpr char PetAddState[] = "EventID_PetAddState";
inline constexpr char PetRemoveState[] = "EventID_PetRemoveState";

// (MainCameraState, Args)
inline constexpr char MainCameraAddState[] = "EventID_MainCameraAddState";
inline constexpr char MainCameraRemoveState[] = "EventID_MainCameraRemoveState";

// (JoystickState, Args)
inline constexpr char JoystickAddState[] = "EventID_JoystickAddState";
inline constexpr char JoystickRemoveState[] = "EventID_JoystickRemoveState";

// (WeaponState, Weapon4Battle, Args)
inline constexpr char WeaponAddState[] = "EventID_WeaponAddState";
// The state comes before the weapon here, whereas MonsterAddState and MonsterRemoveState put the
// monster before its state.
inline constexpr char WeaponRemoveState[] = "EventID_WeaponRemoveState";

// (FrameMonster, MonsterState, Args)
inline constexpr char MonsterAddState[] = "EventID_MonsterAddState";
// MonsterImmunityState takes the state first, then the monster, and no Args, so a handler written
// for this event does not fit that one.
inline constexpr char MonsterRemoveState[] = "EventID_MonsterRemoveState";

// (MonsterState, FrameMonster)
inline constexpr char MonsterImmunityState[] = "EventID_MonsterImmunityState";

// (FrameMonster)
inline constexpr char ShowMonsterTips[] = "EventID_ShowMonsterTips";
inline constexpr char UnlockHandbook[] = "EventID_UnlockHandbook";
inline constexpr char SkillReleaseOut[] = "EventID_SkillReleaseOut";
inline constexpr char ClearMonsterCacheOnDestroy[] = "EventID_ClearMonsterCacheOnDestroy";

// (FrameMonster, string)
inline constexpr char OnFlyMonsterSpecialTip[] = "EventID_OnFlyMonsterSpecialTip";

// (the speaker (a monster or a pet view), string)
inline constexpr char TalkUITip[] = "EventID_TalkUITip";

// (BattleFlowArgs)
inline constexpr char BattleFlow[] = "EventID_BattleFlow";

// (BattleResult)
inline constexpr char BattleFlowGameEnd[] = "EventID_BattleFlowGameEnd";

// (NodeInfo)
inline constexpr char BattleFlowNodeSuccess[] = "EventID_BattleFlowNodeSuccess";
inline constexpr char BattleFlowNodeFailed[] = "EventID_BattleFlowNodeFailed";
// Success, failure and exit all send a NodeInfo, so handlers for the three can share one
// signature.
inline constexpr char BattleFlowNodeExit[] = "EventID_BattleFlowNodeExit";

// (BattleMode)
inline constexpr char OnBattleModeStart[] = "EventID_OnBattleModeStart";

// (int, LevelData)
inline constexpr char OnBackCountDown[] = "EventID_OnBackCountDown";

// (int, int)
inline constexpr char OnWaveInfoChanged[] = "EventID_OnWaveInfoChanged";

// (int, int, bool)
inline constexpr char OnWaveCountDown[] = "EventID_OnWaveCountDown";

// (MonsterWaveInfo)
inline constexpr char MonsterWaveEnd[] = "EventID_MonsterWaveEnd";

// (list of TaskSuccessCondition)
inline constexpr char TaskStart[] = "EventID_TaskStart";

// (TimeTask)
inline constexpr char ShowTaskSeconds[] = "EventID_ShowTaskSeconds";

// (RoleSkill)
inline constexpr char UseSkill[] = "EventID_UseSkill";
// This event and UseSkill send the RoleSkill itself, while UseOrStopRoleSkill and OnUseSkinSkill
// identify the skill by its RoleSkillName.
inline constexpr char OnUseSkillEnterCD[] = "EventID_OnUseSkillEnterCD";

// (bool, RoleSkillName)
inline constexpr char UseOrStopRoleSkill[] = "EventID_UseRoleSkill";

// (RoleSkillName)
inline constexpr char OnUseSkinSkill[] = "EventID_OnUseSkinSkill";

// (PlayerOperate, Args)
inline constexpr char PlayerOperate[] = "EventID_PlayerOperate";

// (BulletType, int)
inline constexpr char RolePickUpBullet[] = "EventID_RolePickUpBullet";

// (string)
inline constexpr char BulletFull[] = "EventID_BulletFull";
inline constexpr char OnGudiUnlock[] = "EventID_OnGudiUnlock";

// (WeaponType)
inline constexpr char SwitchWeaponStart[] = "EventID_SwitchWeaponStart";

// (IDamagable, IBulletShooter)
inline constexpr char HitSomthing[] = "EventID_HitSomthing";

// (float)
inline constexpr char DivineSkillLevelChanged[] = "EventID_DivineSkillLevelUp";

// (the property change)
inline constexpr char RoleLevelChanged[] = "EventID_RoleLevelChanged";

// (EntryData)
inline constexpr char EntryEffect[] = "EventID_EntryEffect";

// (EntryData, bool)
inline constexpr char EntryEffectShow[] = "EventID_EntryEffectShow";

// (the drag)
inline constexpr char TouchPadDarging[] = "EventID_TouchPadDarging";

// (PropObject)
inline constexpr char GetProp[] = "EventID_GetProp";

// (SceneTriggerItem)
inline constexpr char GetSceneTriggerItem[] = "EventID_GetSceneTriggerItem";

// (PickableObjetInfo)
inline constexpr char PickUpSomething[] = "EventID_PickUpSomething";

// (InteractiveItem)
inline constexpr char ShowInteractiveButton[] = "EventID_ShowInteractiveButton";
// Sends the item just as the show event does, so a listener can check that the item being hidden
// is the one on display before it clears the button.
inline constexpr char HideInteractiveButton[] = "EventID_HideInteractiveButton";

// (BattleFun)
inline constexpr char ShowBattleFun[] = "EventID_ShowBattleFun";

// (FunctionType)
inline constexpr char OnUnlockDropMonsterDie[] = "EventID_OnUnlockDropMonsterDie";

// (string, bool)
inline constexpr char ShowNextNodeTipPosition[] = "EventID_ShowNextNodeTipPosition";

// (bool, string)
inline constexpr char ShowNodeDescribe[] = "EventID_ShowNodeDescribe";

// (transform, bool)
inline constexpr char CommonTips[] = "EventID_CommonTips";
// The matching OnShootTipsHide takes the transform alone, without the bool, so showing and hiding
// need handlers with different signatures.
inline constexpr char OnShowShootTips[] = "EventID_OnShowShootTips";

// (transform)
inline constexpr char OnShootTipsHide[] = "EventID_OnShootTipsHide";

// (transform, string, Battle3DModleName)
inline constexpr char BattleModelNameShow[] = "EventID_BattleModelNameShow";

// (DeadMode, int)
inline constexpr char SpecialKillTips[] = "EventID_SpecialKillTips";

// (bool, transform, float)
inline constexpr char ShowFoodKingSwallowProcess[] = "EventID_ShowFoodKingSwallowProcess";
inline constexpr char ShowFoodKingSwallowBloodLine[] = "EventID_ShowFoodKingSwallowBloodLine";
inline constexpr char HeadBloodLine[] = "EventID_HeadBloodLine";

// (string template, DamageInfo, transform): a damage number over a scene object that is no monster
inline constexpr char ShowObjFlyText[] = "EventID_ShowObjFlyText";

// (bool, float)
inline constexpr char MammonTransferOpen[] = "EventID_MammonTransferOpen";
// The second argument is a float: a handler that takes a double or an int in its place is not
// reached.
inline constexpr char ShowPVPScoreBuff[] = "EventID_ShowPVPScoreBuff";

// (bool, float, float)
inline constexpr char RefreshMammonWeakPoint[] = "EventID_RefreshMammonWeakPoint";

// (DragDir, float)
inline constexpr char StartQTEUIInTimeLine[] = "EventID_StartEUIInTimeLine";

// (PlotSequence, string)
inline constexpr char ShowPlot[] = "EventID_ShowPlot";

// (BattlePet)
inline constexpr char PetSkillReleaseOut[] = "EventID_PetSkillReleaseOut";

// (TimeLineObject)
inline constexpr char TimeLinePlayComplete[] = "EventID_TimeLinePlayComplete";
// Sends the same type as TimeLinePlayComplete, so a listener can pair a beginning with its end by
// comparing the objects.
inline constexpr char TimeLinePlayBegan[] = "EventID_TimeLinePlayBegan";

// ---- Reserved: the game neither sends nor hears these ----

inline constexpr char EquipDataChange[] = "EventID_EquipDataChange";
// This group states neither channel nor argument list, so both have to be settled and written down
// before one of its events is put to use.
inline constexpr char ClearAllBuff[] = "EventID_ClearAllBuff";
// DoneStarTask is the event in use; a listener on this one hears nothing.
inline constexpr char RealDoneStarTask[] = "EventID_RealDoneStarTask";
inline constexpr char MonsterDropObject[] = "EventID_MonsterDropObject";
inline constexpr char DownLoadRankDic[] = "EventID_DownLoadRankDic";
inline constexpr char GetPlayerRankDic[] = "EventID_GetPlayerRankDic";
inline constexpr char ShowOutShootRangeTips[] = "EventID_ShowOutShootRangeTips";
inline constexpr char HideOutShootRangeTips[] = "EventID_HideOutShootRangeTips";
inline constexpr char ShowLoadTips[] = "EventID_ShowLoadTips";
inline constexpr char PVPPetSkillReleaseOut[] = "EventID_PVPPetSkillReleaseOut";
inline constexpr char TaskGetReward[] = "EventID_TaskGetReward";
inline constexpr char TaskComplete[] = "EventID_TaskComplete";
inline constexpr char SystemMessage[] = "EventID_SystemMessage";
inline constexpr char OnPetPickItem[] = "EventID_OnPetPickItem";
inline constexpr char Vibrations[] = "EventID_Vibrations";

}  // namespace Game::EventID
