#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/core/events/notify_data.h"
#include "framework/ui/panels/panel_view.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/model_name.h"
#include "game/data/enums/equipment_enums.h"
#include "game/namespace.h"
#include "game/startup/game_setting_data.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Slider;
class Text;
class Tween;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Torvex {
enum class GuideStepType : int;
class EventKey;
class MButton;
class PopPanel;
class SceneEffect;
class TimeLineObject;
class TimeTask;
class UpdateButton;
}  // namespace Torvex

namespace Game {
class Buff;
class DamageInfo;
enum class BuffChangeType : int;
enum class BuffGroup : int;
enum class FunctionType : int;
enum class RoleSkillName : int;
class FrameMonster;
class RoleSkill;
struct EntryData;
struct PlotSequence;
struct PickableObjetInfo;
}  // namespace Game

namespace Game::UI {

TORVEX_PLAIN_PANEL(Battle);

/// Stops the HUD's timer, when there is one, and forgets it.
void StopTask(Ptr<TimeTask>& task);

class RestartTransition;
class SettingInBattle;
class RoleHurtEffect;
class WeaponSelect;
class BossBloodLine;
class MonsterSelect;
class DistanceItem;
class InteractiveItemTips;
class KillTip;
class SceneTip;
class BattleNpcTalk;
class Battle_PvpEnergyBall;
class BattleModeName;
class BattleTask;
class ObjBloodLine;
class ObjProcess;
class EffectItem;
class SpecialKillTip;

/// The fire, weapon, skill and action buttons, and the ammunition counters.
struct BattleControls final : Component {
    Ref<MButton> shootBtn;
    Ref<SceneObject> shotBtnBg;
    Ref<MButton> switchWeaponBtn;
    /// The weapon wheel, shown by a long press of the switch button.
    Ref<SceneObject> weaponSelectView;
    Ref<WeaponSelect> weaponSelect;
    Ref<Button> rifleBtn;
    Ref<Button> rpgBtn;
    Ref<Button> shotGunBtn;
    Ref<Button> pistolBtn;
    /// One of each per tab, in the same order; a fade group's object is named after its bullet type.
    std::vector<Ref<FadeGroup>> weaponCGs;
    std::vector<Ref<SceneObject>> weaponObjList;
    std::vector<Ref<SceneObject>> bulletSelectTipList;
    std::vector<Ref<Image>> bulletIcons;
    std::vector<Ref<Text>> bulletTexts;
    Color notSelectColor{0.58f, 0.63f, 0.70f, 1};
    Ref<Text> normalBullet;
    Ref<Text> shrapnelBullet;
    Ref<Text> rocketBullet;
    Ref<Text> bullet;
    Ref<SceneObject> bulletTip;
    /// Points the rocket launcher's tab out until tutorial guide 401 is done.
    Ref<SceneObject> teach401;

    Ref<MButton> sprintBtn;
    Ref<Image> cdImage;
    Ref<Text> sprintText;
    Ref<SceneObject> sprintCdOkEffect;
    Ref<SceneObject> sprintEffectImage;
    Ref<SceneObject> sprintIcon;
    Ref<Button> executeBtn;
    Ref<SceneObject> executeEffect;
    Ref<Button> useBtn;
    /// Stays beside the item that the use button works, wherever it is on screen.
    Ref<UpdateButton> useBtnTip;
    Ref<Button> settingBtn;

    /// The skin's skill, with its cool-down and its time in use.
    Ref<MButton> skillBtn;
    Ref<Image> skillBtnIcon;
    Ref<Image> roleSkillCDImage;
    Ref<Text> roleSkillCDText;
    Ref<SceneObject> skillCdOkEffect;
    Ref<SceneObject> skillUseBg;
    Ref<Image> skillUseIngIcon;

    /// The skin skills' overlays over the screen, and those of two active skills.
    Ref<SceneObject> reassembly;
    Ref<SceneObject> timePause;
    Ref<FadeGroup> timePauseCg;
    Ref<SceneObject> goldArmour;
    Ref<SceneObject> fatty;
    Ref<SceneObject> overloadEffect;
    Ref<SceneObject> imprisonLightEffect;
    /// The role's passive skill; a press describes it.
    Ref<Button> passiveSkillBtn;
    Ref<Image> passiveSkillIcon;
    Ref<SceneObject> passiveSkillItem;
    /// The tutorial's flashes of the skill and sprint buttons when they unlock.
    Ref<SceneObject> skillObj;
    Ref<SceneObject> sptrintObj;

    /// While the fire button is hidden its keys still fire: true when they go down, false when they are let go.
    Signal<bool> onHiddenFireKeys;

private:
    void OnFrame() override;
    void OnDisabled() override;
    void SetFireKeysDown(bool isDown);

    bool areFireKeysDown_ = false;
};

/// The role's health and armour.
struct BattleStatus final : Component {
    Ref<Text> hp;
    Ref<Text> armor;
    Ref<Slider> hpImageTop;
    Ref<Slider> hpImageBottom;
    Ref<Slider> hpImageMax;
    Ref<Image> armorImageTop;
    Ref<Image> armorImageBottom;
    Ref<SceneObject> armorObj;
    Ref<Image> tempArmor;
    Ref<SceneObject> tempArmorObj;
    Ref<SceneObject> roleNearDeath;
    Ref<SceneObject> zhiliaoEffect;
    Ref<SceneObject> hpEffect;
    Ref<SceneObject> armorEffect;
    Ref<FadeGroup> armorEffectGroup;
    Ref<SceneObject> armorReduce;
    Ref<SceneObject> armorBreak;
    /// Over the whole screen while the role burns, is poisoned or carries a skill's buff.
    Ref<SceneObject> fireEffect;
    Ref<SceneObject> poisonEffect;
    Ref<SceneObject> skillEffect;
    /// A skill's shield raised and broken.
    Ref<SceneObject> armorOpen;
    Ref<SceneObject> armorClose;
    /// The mark of an armour that always acts, hidden while an armour-break effect cools down; that effect's flash,
    /// and the flash of an effect set off by a hit on health.
    Ref<SceneObject> armorResident;
    Ref<SceneObject> armorBreakEffect;
    Ref<SceneObject> hpHurtEffect;
    /// The chains of an imprisonment, shown while it holds and breaking when it ends; the spider's own; and the
    /// flash of a small spider's bite.
    Ref<SceneObject> showImprisonedChain;
    Ref<SceneObject> hideImprisonedChain;
    Ref<SceneObject> spiderShowImprisonedChain;
    Ref<SceneObject> spiderHideImprisonedChain;
    Ref<SceneObject> smallSpiderAttack;
    /// The description bubble of buffs, effects and skills.
    Ref<SceneObject> effectOrBuffItem;
    Ref<Text> effectOrBuffName;
    Ref<Text> effectOrBuffDesc;
    /// The rows of buff, debuff and equipment-effect icons, and their templates.
    Ref<SceneObject> buffParent;
    Ref<SceneObject> debuffParent;
    std::string buffPrefab = "BuffItem";
    std::string effectPrefab = "EffectItem";
    /// Seconds before the bottom health bar starts to follow.
    float downDelay = 0.2f;
    /// Share of the bar a second.
    float downHpSpeed = 0.2f;
    float armorContinueTiem = 2;
};

/// What the fight tells the player: kills, rewards and hits taken.
struct BattleFeedback final : Component {
    Ref<SceneObject> serialKillTip;
    Ref<Text> serialKillCount;
    Ref<Text> serialKillCountEffect;
    Ref<Text> getGrouthCount;
    Ref<RoleHurtEffect> roleHurtEffect;
    /// The layers of the monsters' bars and of the damage numbers, and the templates put there.
    Ref<SceneObject> bloodLineParent;
    Ref<SceneObject> flyTextParent;
    std::string bloodLinePrefab = "BloodLine";
    std::string flayTextPrefab = "FlayText";
    std::string flyTextPrefab = "FlyText";
    std::string flyImmunity = "ObjFlyTextImmunity";
    Ref<SceneObject> outShootRangeTips;
    /// The layer of the monster hints.
    Ref<SceneObject> monsterTipsParent;
    Ref<MonsterSelect> monsterSelect;
    Ref<DistanceItem> distanceItem;
    /// The marker over a scene object that asks for the player's attention.
    Ref<InteractiveItemTips> commonTips;
    /// The markers of tracking missiles, and their layer.
    std::string shootTips = "ShootTips";
    Ref<SceneObject> shootTipsTrans;
    /// The mark of a kill and the banner of a special one.
    Ref<KillTip> killTip;
    Ref<SpecialKillTip> specialKillTip;
    /// The layers of the pick-up cards and of the notices of earnings.
    Ref<SceneObject> pickUpObjParent;
    Ref<SceneObject> battleMessageParent;
    /// The arrows toward monsters just born, round the screen's centre, and the speech bubbles.
    std::string monsterUITip = "MonsterUITip";
    Ref<SceneObject> monsterUITipParent;
    std::string talkUITip = "TalkUITip";
    Ref<SceneObject> talkUITipParent;
    /// Shown for a while when a gold carrier appears.
    Ref<SceneObject> klokBorn;
};

/// Short notices about ammunition and weapons.
struct BattleNotices final : Component {
    Ref<SceneObject> addBullutTip;
    Ref<Image> addBullutIcon;
    Ref<Text> addBullutCount;
    /// 0 pistol, 1 shrapnel, 2 rifle, 3 rocket.
    std::vector<std::string> bulletIconList;
    Ref<SceneObject> bulletFullObj;
    Ref<Text> bulletFullTexct;
    /// Covers the screen while the loading tips show.
    Ref<SceneObject> mask;
    Ref<SceneObject> weaponUnlockObj;
    Ref<Image> weaponUnlockImage;
    Ref<Text> weaponUnlockText;
    std::vector<std::string> weaponUnlockSprites;
    /// The marker of the node's target, and its layer.
    Ref<SceneTip> sceneTip;
    Ref<SceneObject> sceneTipsParent;
    /// The names over the player's pet, over a companion or the opponent, and over their pet.
    Ref<BattleModeName> petNames;
    Ref<BattleModeName> npcName;
    Ref<BattleModeName> npcPetName;
    Ref<SceneObject> petNameParent;
    /// The story NPC's dialogue, inside the group shown while it talks.
    Ref<SceneObject> other;
    Ref<BattleNpcTalk> battleNpcTalk;
    /// The energy balls collected in a PVP race.
    Ref<Battle_PvpEnergyBall> energyBall;

    /// The banner of a boss's mechanic, with the count-down and icon of Mammon's portals.
    Ref<SceneObject> mammonTransferOpen;
    Ref<Text> mammonSkillText;
    Ref<Text> mammonTransferOpenText;
    Ref<SceneObject> mammonTransferOpenIcon;
    /// Black over the screen while Mammon carries the role away; it fades in `maskCD` seconds.
    Ref<FadeGroup> maskGroup;
    float maskCD = 1;
    /// The bars over a monster skill's object that has to be shot down.
    Ref<ObjBloodLine> objBloodLine;
    Ref<ObjProcess> objProcess;
    /// The feature that a monster's drop has unlocked; one sprite for each `FunctionType`.
    Ref<SceneObject> unlockDrop;
    Ref<Image> unlockIcon;
    Ref<Text> unlockDropName;
    Ref<Text> unlockDropDesc;
    std::vector<std::string> unlockDropSprs;
    /// The unlock card's picture of the pet egg that a tutorial hands over.
    std::string eggSpr;
    /// The PVP hot time, and what it gives.
    Ref<SceneObject> pVPHotTime;
    Ref<SceneObject> addDamage;
    Ref<SceneObject> getScore;
};

struct BattlePanelViewComponent final : PanelViewComponent {
    Ref<BattleControls> controls;
    Ref<BattleStatus> status;
    Ref<BattleFeedback> feedback;
    Ref<BattleNotices> notices;
    Ref<SettingInBattle> setting;
    Ref<RestartTransition> restartTransition;
    Ref<BossBloodLine> bossBloodLine;
    Ref<BattleTask> battleTask;
    Ref<SceneObject> crosshair;
    /// A lesson's mark over what to shoot; hidden unless a lesson shows it.
    Ref<SceneObject> shootTips;
    Ref<SceneObject> defo;
    /// Around the move stick, which the settings show or hide by it.
    Ref<FadeGroup> joystickGorup;
    /// Hidden while a story NPC talks.
    std::vector<Ref<SceneObject>> needHideObj;
};

/// The battle on screen. The object lives across battles: each battle opens it when its first node is entered, and
/// the game end hides it.
class BattlePanelView final : public PanelViewOf<BattlePanelViewComponent>,
                              public IMainCameraAddStateListener,
                              public IMainCameraRemoveStateListener,
                              public IRoleAddStateListener,
                              public IMonsterAddStateListener,
                              public IRoleRemoveStateListener,
                              public IMonsterRemoveStateListener,
                              public IBattleFlowGameEnd {
public:
    /// The HUD opened last.
    static inline Ref<BattlePanelView> panelView;

    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnRegistEvent() override;
    void OnHideStart(TransitionType transitionType, UICloseMode mode) override;
    void OnUnRegistEvent() override;
    void OnDestroy() override;

    void OnMainCameraAddState(MainCameraState state, const Args& args) override;
    void OnMainCameraRemoveState(MainCameraState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnBattleFlowGameEnd(BattleResult result) override;

    /// From the pause menu: the battle starts again, or is left.
    void RestartAction();
    void ExitAction();
    /// Every crosshair back to its first look: the normal colour, and the sprint's put away.
    void ResetCrosshairs();

    // Weapons and ammunition
    void OnWeaponBtn(BulletType type);
    /// While tutorial guide 401 is not done; the rocket launcher's tab hides it again.
    void ShowRpgHint();
    void OnSwitchWeapon();
    void ChangeBulletInfo();
    void SwitchBulletIcon(BulletType type);

    /// The ammunition of a kind of weapon.
    static BulletType BulletTypeOf(WeaponType type);

    // Health and armour
    void SetRoleNearDeath(float fraction);
    /// The description bubble of a buff, an equipment effect or a skill, beside the icon at that screen point.
    /// A second call for the same item closes it; a skill's stays until closed, the others for 3 s.
    void SetBuffOrEffectShow(float x, float y, const std::string& name, const std::string& desc, bool isSkill,
                             bool isPlayer, int itemId);
    void HideDescShow();
    /// A passive skill's description, its localised pattern filled from the values of its level.
    static std::string PassiveSkillDescribe(std::string_view pattern, const std::string& describeValue);
    /// Lets the special-kill banner fade.
    void SetFadeSpecialKillTip();
    /// The name tag of that kind shows `name` over `target`.
    void OnPetNameShow(Ref<SceneObject> target, const std::string& name, Battle3DModleName kind);

    int curID = 0;
    BulletType curTweenType = BulletType::Normal;
    bool isFull = false;
    bool canPlayHpEffect = false;
    float befoArmor = 1;
    float roleNearDeathPercentHp = 0.3f;
    int maxTempArmor = 0;
    bool isDescShow = false;
    int showDescId = -1;
    /// The next missile marker to take away, in the order they were placed.
    int resectIndex = -1;
    /// The energy-ball slot that the next ball fills, 0 to 2.
    int ballIndex = 0;
    bool isKlokBorn = false;
    /// A tutorial reward pop-up is coming: special kills show nothing meanwhile.
    bool isShowGuidPop = false;
    /// An imprisonment's chains are showing.
    bool isShow = false;
    /// Set when a skill enters its cool-down, cleared when one is used and after the skin skill's is over.
    bool skillCanUse = false;

    Color normalColor = kWhite;
    Color redColor{1, 0, 0, 1};
    Color rifleIconColor{1, 0.5882353f, 0.25882354f, 1};
    Color sharpnelIconColor{0.9137255f, 0.3529412f, 0.3529412f, 1};
    Color rpgIconColor{1, 0.9098039f, 0.49411765f, 1};
    Color pistolIconColor{0.75686276f, 0.75686276f, 0.75686276f, 1};

private:
    void OnGameUpate();
    void OnSetting();
    void HideSettingButton();
    void OnSetJoystickShow(bool show);
    void BindControls();
    /// Adds or removes every listener of the opened HUD.
    void Subscribe(bool isOn);
    /// The role's active skill, when it has one, lasts across battles: the HUD lets go of the one it heard.
    void ListenToActiveSkill(bool isOn);
    /// The HUD's own controls, the role's data and the settings.
    void SubscribeHud(bool isOn);
    /// The tips and effects that monsters, bosses and the modes raise.
    void SubscribeFoesAndModes(bool isOn);
    /// Adds or removes `handler` as the listener of one event.
    template <class Handler>
    void Listen(bool isOn, const EventKey& type, const char* id, Handler handler);
    /// Adds or removes `handler` on one signal.
    template <class Signal, class Handler>
    void Connect(bool isOn, Signal& to, Handler handler);
    void ClearTimers();
    void RemoveRoleDataHandler();

    // Weapons and ammunition (battle_controls.cpp)
    void OnShootDown();
    void OnShootUp();
    void OnSwitchWeaponStart(WeaponType type);
    void OnSwitchWeaponDone();
    void OnHIdeWeaponCrosshair();
    void OnSetShootType(ShootType type);
    void OnRolePickUpBullet(BulletType type, int count);
    void OnBulletFull(const std::string& text);
    void OnGetWeapon(int id);
    void OnHideGetWeaponShow();
    void HighlightTab(BulletType type, bool keepTween);
    /// The count of the weapon in hand floats up from its counter, at most one at a time.
    void FloatBulletCount(const std::string& count, Color color);
    Ref<Text> TabText(BulletType type) const;

    // Actions (battle_controls.cpp)
    void OnSprint();
    void OnResetRoleSkill();
    void OnSwitchExecuteButton(int show);
    void OnExecute();
    void ShowInteractiveButton(Ref<Object> item);
    void HideInteractiveButton(Ref<Object> item);
    void OnShowUseBtn();
    void OnUse();
    void ShowSkinSkillButton();
    void OnSkillBtn();
    void OnUseSkill(Ref<RoleSkill> skill);
    void OnUseSkillEnterCD(Ref<RoleSkill> skill);
    /// The active skill's cool-down was cut: the skill button counts what is left, in game time.
    void OnCdInBattleChanged(float seconds);
    /// The skill button's count-down; `afterReady` runs when its ready glow goes, half a second after the end.
    void RunSkillCoolDown(float seconds, bool unscaled, Action afterReady);
    void OnUseSkinSkill(RoleSkillName kind);
    /// The skin skill's overlay goes, on hiding and restart.
    void HideSkinSkillOverlay();
    void OnUseOrStopRoleSkill(bool isUse, RoleSkillName kind);
    void OnGudiUnlock(const std::string& what);
    /// The tutorial's steps that point out the sprint button.
    void OnGuidStepStart(const std::string& step, GuideStepType stepType);
    void OnGuidSetpStop(const std::string& step, GuideStepType stepType);
    void ShowPassiveSkill();
    void OnPassiveSkillBtn();

    // Health and armour (battle_status.cpp)
    void OnRoleRunTimeDataChanged(Object& sender, const MPropertyChangedEventArgs& args);
    void ShowHp(const Args& args);
    void ShowArmor();
    void OnBattleRoleRevertHp();
    void OnSetTempArmor(int total, bool show);
    void OnTempArmorChange(int current);
    void ResetStatus(float hpTop);
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType change);
    void ShowBuffEffect(BuffChangeType change, BuffGroup group);
    void OnClearAllBuff();
    void RecycleBuffItems();
    /// The icons of the equipped effects that always act, on opening.
    void SetResidentEffect();
    void OnEntryEffect(Ptr<EntryData> entry);
    void OnEntryEffectShow(Ptr<EntryData> entry, bool isShow);
    void SetEntryEffectShow(const EntryData& entry);
    void OnShowImprisonedChain(bool isSpider);
    void OnHideImprisonedChain(bool isSpider);
    /// A small spider's bite flashes the screen.
    void OnRoleHurt(const Args& args);
    void HideImprisonedChains();
    /// The armour's loss and break flashes, put away when the battle restarts or is left.
    void HideArmourFlashes();
    /// Every effect icon back to its pool, on hiding.
    void RefresEffects();
    /// Every effect icon back to its idle look, on restart.
    void ReFreshEffect();
    Ref<EffectItem> EffectItemOf(int entryId) const;

    // Scene notices (battle_notices.cpp)
    void OnTimeLinePlayBegan(Ref<TimeLineObject> timeline);
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeline);
    void OnShowBlackLoading(bool isCliff);
    void OnShowLoadTips(bool show);
    void OnShowNextNodeTipPosition(const std::string& position, bool isParticle);
    void OnCommonTips(Ref<SceneObject> tipsPos, bool isShow);
    void HideNameTags();
    void OnShowPlot(Ptr<PlotSequence> plot, const std::string& text);
    void OnPlotEnd();
    void OnGetPVPEnergyBall(int value);
    void OnShowNodeDescribe(bool isLastExit, const std::string& content);
    void OnSwitchLanguage();
    void RecycleGuideSceneTip();

    // Boss, tutorial and PVP notices (battle_boss_notices.cpp)
    void OnMammonTransferOpen(bool isOk, float leftTime);
    void OnMammonUseSweepMeleeSkill(bool on);
    void OnMammonSweepTreggerTip(bool on);
    void OnMammonSmoke();
    void OnTransferBlackEffect();
    void OnBelphegorAeroliteStart();
    void OnBelphegorAeroliteStop();
    void OnMountDive(bool on);
    void OnFoodKingSwallow(bool on);
    /// The banner shows the text of that key, or hides and forgets its text.
    void ShowBossBanner(bool on, const std::string& key);
    void OnShowFoodKingSwallowProcess(bool show, Ref<SceneObject> point, float time);
    void OnShowFoodKingSwallowBloodLine(bool show, Ref<SceneObject> point, float fill);
    void OnShowObjFlyText(const std::string& prefab, Ptr<DamageInfo> damageInfo, Ref<SceneObject> followed);
    void OnUnlockDropMonsterDie(FunctionType type);
    /// The unlock card for two seconds, after which the wave panel's count-down comes back.
    void ShowUnlockDrop(const std::string& sprite, const std::string& name, const std::string& describe);
    void HideUnlockDrop();
    void OnBattleGuideTip(int guideId, int stepIndex, int stepCount);
    void OnPVPHotTime();
    void ShowPVPTimeDown();
    /// The banner, its count-down and icon, the bars and the unlock and hot-time notices go, on hiding and restart.
    void HideBossNotices();

    // Kills and hits (battle_feedback.cpp)
    void OnSerialKillStart(int count);
    void OnSerialKillBreak();
    void OnSpecialKillTip(DeadMode mode, int count);
    void OnPickUpSomething(PickableObjetInfo info);
    /// The kill mark, unless the PVP opponent made the kill.
    void ShowKillTip(const DamageInfo& damage);
    void PayKills();
    /// Every pick-up card and notice of earnings goes back to its pool.
    void RecycleNotices();
    /// The execute ring while a monster in view is stunned.
    void OnMonsterStiff(FrameMonster& monster, const Args& args);
    void ShowMonsterUITip(FrameMonster& monster);
    /// A skill that may speak says one of its lines.
    void OnMonsterUseSkill(FrameMonster& monster);
    void OnTalkUITip(Ref<Object> speaker, const std::string& content);
    void OnKlokBorn();
    void OnGetKlokGold(int amount);
    void HideKlokBorn();
    void RecycleMonsterUITips();
    /// Every execute ring, monster arrow and speech bubble goes back to its pool, and the node marker fades.
    void RecycleWorldTips();
    /// The monsters' shots and areas still out are put away, so that none outlasts the battle or its restart.
    void RecycleMonsterSkillEffects();
    void OnMonsterHurt(FrameMonster& monster, const Args& args);
    void ShowDamageNumber(FrameMonster& monster, Ptr<DamageInfo> damage, DeadMode deadMode);
    /// Every monster bar and damage number goes back to its pool.
    void RecycleMonsterWidgets();
    void OnShowMonsterTips(Ref<FrameMonster> monster);
    void OnRefreshMammonWeakPoint(bool isLeft, float cur, float max);
    void OnMonsterImmunityState(MonsterState state, Ref<FrameMonster> monster);
    void OnFlyMonsterSpecialTip(Ref<FrameMonster> monster, const std::string& buffName);
    void RecycleMonsterTips();
    void OnShowShootTips(Ref<SceneObject> target, bool isBigToSmall);
    void OnShootTipsHide(Ref<SceneObject> target);
    void ResectAllShootTip();

    MPropertyChangedEventHandler RoleDataHandler();

    /// The scene item whose use button is showing.
    Ref<Object> interactiveItem;
    Ref<RoleSkill> phaseSprint;
    std::vector<Ref<FrameMonster>> monsterList;
    std::vector<Ref<EffectItem>> effectItems;
    Ptr<ValueTween<float>> hpTopTweener;
    Ptr<ValueTween<float>> hpBottomTweener;
    Ptr<ValueTween<float>> armorTopTweener;
    Ptr<ValueTween<float>> armorBottomTweener;
    Ptr<ValueTween<float>> hpMaxTweener;
    Ptr<TimeTask> armorCloseTask;
    Ptr<TimeTask> armorResidentTask;
    Ptr<TimeTask> hpHurtEffectTask;
    Ptr<TimeTask> spiderHideTask;
    Ptr<TimeTask> hideChainTask;
    Ptr<TimeTask> smallTask;
    Ptr<TimeTask> descTask;
    Ptr<TimeTask> klokBornTask;
    Ptr<TimeTask> mammonTransferTask;
    Ptr<TimeTask> unlockDropTask;
    Ptr<TimeTask> pvpHotTimeTask;
    Ptr<TimeTask> guideTipTask;
    Ptr<TimeTask> guidePopTask;
    Ptr<Tween> maskTweener;
    /// The node's marker when it is a particle in the scene.
    Ref<SceneEffect> guideSceneTip;
    Ref<PopPanel> popguideReward;
    Ptr<Tween> weaponTweener_;
    Ptr<TimeTask> getGrouthCountTT;
    Ptr<TimeTask> addBullutTipTT;
    Ptr<TimeTask> skillCdTask;
    Ptr<TimeTask> skillTT;
    Ptr<TimeTask> skillUsingTt;
    Ptr<TimeTask> skinSkillTt;
    Ptr<TimeTask> guideUnlockTt;
    Ptr<Tween> timePauseTweener;
    /// The overlay of the skin skill in use.
    Ref<SceneObject> skillObj;
    Ref<RoleSkill> passiveSkill;
    Ptr<TimeTask> weaponUnlockTt;
    Ptr<TimeTask> bulletFullTT;
    Ptr<TimeTask> hpEffectTT;
    Ptr<TimeTask> armorTT;
    bool roleDataRegistered_ = false;
    /// The active skill whose cool-down the HUD hears, kept so that the same one lets go of it.
    Ref<RoleSkill> cdSkill_;
};

}  // namespace Game::UI
