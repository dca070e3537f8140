/*
 * Draws the health bars of monsters and bosses. MonsterBarParts holds what the two floating bars
 * share: filling in the monster's data, the fills, the fades and the buff icons. BloodLine and
 * MonsterBloodLine are pooled, listen to battle events for state changes and follow their
 * monster's head each frame; the first goes back to its pool when the monster leaves the view, the
 * second only turns invisible. BossBloodLine stands apart: it is shown and hidden by calls, opens
 * itself at the first hit and uses sliders. In all of them the red fill jumps to the new health
 * and the green one glides after it.
 */
#include "ui/battle/widgets/blood_line.h"

#include <algorithm>
#include <optional>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/monster_data.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "ui/battle/widgets/buff_icons.h"

namespace Game::UI {

TORVEX_TYPE(BossBloodLine, Component, redHpSlider, greenHpSlider, leftWerakSlider, rightWerakSlider, leftWearkObj,
            rightWearkObj, slimeBossObj, buffitem, buffTrans, debuffTrans, nameText, levelText, hp, leftWark, rightWark,
            duration);
TORVEX_TYPE(BloodLine, IPrefabPoolable, redHp, greenHP, redHp2, greenHp2, defoObj, sepcialObj, defoObj2, sepcialObj2,
            slimeBuff, slimeBuff2, monsterName, monsterLevel, levelText, duration, monsterBuffItem, buffTrans,
            debuffTrans, cg);
TORVEX_TYPE(MonsterBloodLine, IPrefabPoolable, redHp, greenHP, redHp2, greenHp2, defoObj, sepcialObj, defoObj2,
            sepcialObj2, slimeBuff, slimeBuff2, monsterName, monsterLevel, levelText, duration, monsterBuffItem,
            buffTrans, debuffTrans, cg, bgCg);
TORVEX_TYPE(MonsterBuffItem, IPrefabPoolable, icon);

namespace {

// The view can be gone while the monster still exists, so each step is checked; callers take null
// as nothing to follow.
Ref<MonsterComponent> ComponentOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->View) return nullptr;
    return monster->View->MonoComponent;
}

/// Puts a bar at the screen point of its monster's head, moved down or sideways as far as it takes to show it whole. A
/// close monster's head lies near or above the top of the screen: there the bar stays at the top. A head that is
/// neither in view nor straight above it is left at the far point.
void PlaceOverHead(SceneObject& bar, const SceneObject& head) {
    const Camera& camera = *BattleMediation::mainCamera->camera;
    const Vector3 real = camera.WorldToScreenPoint(head.Position());
    const Vector2 screen = camera.PixelSize();
    // A positive depth means in front of the camera. Without that test, a head behind it could
    // also project to a point over the screen.
    const bool isAbove = real.z > 0 && real.x >= 0 && real.x <= screen.x && real.y > screen.y;
    const Ref<UIRect> rect = bar.GetComponent<UIRect>();
    const Ref<CanvasScaler> scaler = bar.GetComponentInParent<CanvasScaler>();
    if (!rect || !scaler || (!isAbove && !Vector3Ex::IsInCameraView(head.Position(), camera))) {
        bar.SetPosition(CoordinateEx::WorldToScreenPoint(head.Position(), camera));
        return;
    }
    // The rect is measured in canvas units and the screen in pixels, so the scale factor has to
    // come in before the two are compared.
    const Vector2 size = rect->Size() * scaler->ScaleFactor();
    const Vector2 below = size * rect->Pivot();
    const Vector2 above = size - below;
    Vector3 at = real;
    // A bar 200 pixels wide with its pivot in the middle keeps its x between 100 and 1820 on a
    // screen of 1920. If the bar were wider than the screen, the lower bound would pass the upper
    // one, which std::clamp does not allow; such a bar is left unclamped on that axis.
    if (screen.x >= size.x) at.x = std::clamp(at.x, below.x, screen.x - above.x);
    if (screen.y >= size.y) at.y = std::clamp(at.y, below.y, screen.y - above.y);
    bar.SetPosition(at);
}

// Clearing the pointer lets this be called again at any time, also before the first tween was
// made.
void Kill(Ptr<ValueTween<float>>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

}  // namespace

// Monster buff icons

Ref<MonsterBuffItem> MonsterBuffItem::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<MonsterBuffItem>(name);
}

// The buff is read at once for its icon, so it must not be null.
void MonsterBuffItem::Init(Ptr<Buff> shown, Ref<SceneObject> trans) {
    buff = shown;
    GameObjectEx::SetParentZero(&Owner(), trans);
    icon->sprite = shown->GetIcon();
}

// The parts of both bars

void MonsterBarParts::ShowMonster(SceneObject& bar, const FrameMonster& shown, Ref<SceneObject> trans) {
    // The monster's RunData must be set. Without a monsterData row it counts as an ordinary
    // monster and the level text keeps what it had.
    const bool isSpecial = shown.RunData->monsterData && shown.RunData->monsterData->isSpecial;
    GameObjectEx::ShowIfOrHide(defoObj, !isSpecial);
    GameObjectEx::ShowIfOrHide(defoObj2, !isSpecial);
    GameObjectEx::ShowIfOrHide(sepcialObj, isSpecial);
    GameObjectEx::ShowIfOrHide(sepcialObj2, isSpecial);

    if (const Ptr<MonsterBaseData>& base = shown.RunData->monsterBaseData) {
        monsterName->SetText(ToLocalizationText(base->name));
        levelText->SetText(EnumName(base->level));
    }
    if (shown.RunData->monsterData) monsterLevel->SetText(IntEx::ToFastString(shown.RunData->monsterData->level));
    SetFills(shown.RunData->HpShare());

    GameObjectEx::SetParentZero(&bar, trans);
    const Ref<MonsterComponent> component = shown.View ? shown.View->MonoComponent : nullptr;
    // Placed after the parenting, which would otherwise move the bar away from the head. Doing it
    // here spares the bar from waiting for the first OnFrame.
    if (component && component->bloodLineTrans && BattleMediation::mainCamera) {
        PlaceOverHead(bar, *component->bloodLineTrans);
    }
    // HellDog only stands in as a model that is not a slime, so missing info hides both slime
    // marks.
    const MonsterModel model = shown.MonsterInfo ? shown.MonsterInfo->model : MonsterModel::HellDog;
    const bool isSlime =
        model == MonsterModel::GiantSlime || model == MonsterModel::Slime1 || model == MonsterModel::Slime2;
    GameObjectEx::ShowIfOrHide(slimeBuff, isSlime);
    GameObjectEx::ShowIfOrHide(slimeBuff2, isSlime);
}

// Sets the four fills at once with no glide, for a bar that is being set up or put away.
void MonsterBarParts::SetFills(float fraction) {
    for (const Ref<Image>& fill : {redHp, greenHP, redHp2, greenHp2}) {
        fill->fillAmount = fraction;
    }
}

// At a hit from 0.8 to 0.5 the red fills stand at 0.5 immediately, and the green ones need
// `duration` to get there, which shows the loss. The old tweens go first, or two of them would
// drive the same image when hits follow quickly.
void MonsterBarParts::FillTo(float fraction) {
    redHp->fillAmount = fraction;
    redHp2->fillAmount = fraction;
    Kill(tweener);
    Kill(tweener2);
    tweener = Tweens::Fill(greenHP, fraction, duration);
    tweener2 = Tweens::Fill(greenHp2, fraction, duration);
}

void MonsterBarParts::StopTweens() {
    if (hideTT) hideTT->Stop();
    hideTT = nullptr;
    Kill(tweener);
    Kill(tweener2);
    Kill(tweenerCG);
}

// Stopping the timer and the fade keeps either from changing the alpha afterwards. The fill tweens
// are left alone; StopTweens ends those as well.
void MonsterBarParts::HideNow() {
    cg->alpha = 0;
    if (hideTT) hideTT->Stop();
    Kill(tweenerCG);
}

void MonsterBarParts::AddBuffIcon(const Ptr<Buff>& buff) const {
    // Both the row for the icon and the id in the log come from the buff's data, so a buff without
    // data gets no icon.
    if (!buff || !buff->data) return;
    const bool isDebuff = buff->data->subType == BuffSubType::DeBuff;
    MonsterBuffItem::Allocate(monsterBuffItem)->Init(buff, isDebuff ? debuffTrans : buffTrans);
    GameLog::LogFormat("怪物添加buff,buff id={0}", buff->data->ID);
}

void MonsterBarParts::RecycleMonsterBuffItem() {
    for (const Ref<MonsterBuffItem>& icon : PoolableUtil::GetPoolList<MonsterBuffItem>()) {
        PoolableUtil::Recycle(icon);
    }
}

// The HUD's bar

Ref<BloodLine> BloodLine::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<BloodLine>(name);
}

// Matches the very monster object and not its kind, so two monsters of one model have separate
// bars. Gives null if that monster has no bar.
Ref<BloodLine> BloodLine::GetTheSameMonster(const FrameMonster& fm) {
    const auto found = std::ranges::find_if(list, [&fm](const Ref<BloodLine>& bar) { return bar->monster == &fm; });
    return found == list.end() ? nullptr : *found;
}

// What is set up here, the buff listener and the place in `list`, is undone in StopAll. The
// monster has to be kept, because Unsubscribe reaches the listener through it.
void BloodLine::Init(Ref<FrameMonster> shown, Ref<SceneObject> trans) {
    monster = shown;
    ShowMonster(Owner(), *shown, trans);
    if (shown->buffCtrl) shown->buffCtrl->OnBuffListChange.Add(Bind(this, &BloodLine::OnBuffListChange));
    list.push_back(this);
}

// Shows the bar in full for 1.5 seconds and then fades it out within 0.2. A call during that time
// drops the old timer and fade and starts the count anew.
void BloodLine::ReshowBloodLine() {
    cg->alpha = 1;
    if (hideTT) hideTT->Stop();
    Kill(tweenerCG);
    hideTT = TimeTask::Allocate(1.5f, 1)
                 ->AddEndListener(Bind(this, [this] { tweenerCG = Tweens::Fade(cg, 0, 0.2f); }))
                 .Start();
}

void BloodLine::MonsterIsHurtting() {
    if (monster && monster->RunData) FillTo(monster->RunData->HpShare());
}

void BloodLine::QuickHideBloodLIne() {
    HideNow();
    PoolableUtil::Recycle(this);
}

void BloodLine::OnBuffListChange(Ptr<Buff> buff, BuffChangeType change) {
    if (change == BuffChangeType::Add) {
        AddBuffIcon(buff);
    } else if (change == BuffChangeType::Remove && buff && buff->data) {
        GameLog::LogFormat("怪物移除buff,buff id={0}", buff->data->ID);
        for (const Ref<MonsterBuffItem>& icon : IconsOf<MonsterBuffItem>(buff)) {
            PoolableUtil::Recycle(icon);
        }
    }
}

// A hit moves the fills. The states that end the fight with this monster, or that leave it stiff,
// give the bar back to the pool; a new one is needed to show that monster again.
void BloodLine::OnMonsterAddState(FrameMonster&, MonsterState state, const Args&) {
    switch (state) {
        case MonsterState::Hurt:
            MonsterIsHurtting();
            break;
        case MonsterState::Stiff:
        case MonsterState::Executed:
        case MonsterState::Death:
        case MonsterState::Recycled:
        case MonsterState::SpecialDeath:
            QuickHideBloodLIne();
            break;
        default:
            break;
    }
}

void BloodLine::OnBattleFlowGameEnd(BattleResult) {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    PoolableUtil::Recycle(this);
}

void BloodLine::OnAllocate() {
    PrefabPoolable::OnAllocate();
    // Registered for as long as the bar is in use; StopAll takes it off again. Without this
    // OnMonsterAddState would not be told of hits or deaths.
    BattleListenerMgr::Instance().RegisteListener(this);
}

void BloodLine::OnRecycled() {
    PrefabPoolable::OnRecycled();
    StopAll();
}

void BloodLine::OnRemoved() {
    PrefabPoolable::OnRemoved();
    StopAll();
}

void BloodLine::OnClear() {
    PrefabPoolable::OnClear();
    Unsubscribe();
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void BloodLine::StopAll() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    StopTweens();
    // The list is what GetTheSameMonster searches, and a bar left in it would be found after it
    // was recycled.
    std::erase(list, Ref<BloodLine>(this));
    RecycleMonsterBuffItem();
    // Must run before the monster is cleared below, since it finds the buff list through that
    // pointer. A listener left behind would let the old monster add icons to a bar that already
    // serves another.
    Unsubscribe();
    monster = nullptr;
}

void BloodLine::Unsubscribe() {
    if (monster && monster->buffCtrl)
        monster->buffCtrl->OnBuffListChange.Remove(Bind(this, &BloodLine::OnBuffListChange));
}

// Follows the head as monster and camera move. During Executed and Stiff the bar keeps its place,
// and outside the view it is recycled.
void BloodLine::OnFrame() {
    const Ref<MonsterComponent> component = ComponentOf(monster);
    if (!component || !BattleMediation::mainCamera) return;
    if (component->IsInCameraView()) {
        if (monster->State->ContainsState(MonsterState::Executed) || monster->State->ContainsState(MonsterState::Stiff))
            return;
        if (component->bloodLineTrans) {
            PlaceOverHead(Owner(), *component->bloodLineTrans);
        }
    } else {
        QuickHideBloodLIne();
    }
}

// The other style

Ref<MonsterBloodLine> MonsterBloodLine::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<MonsterBloodLine>(name);
}

void MonsterBloodLine::Init(Ref<FrameMonster> shown, Ref<SceneObject> trans) {
    curMonster = shown;
    ShowMonster(Owner(), *shown, trans);
    // Starts invisible; the first hit, or the first frame with the monster in view, turns it on.
    bgCg->alpha = 0;
    if (shown->buffCtrl) shown->buffCtrl->OnBuffListChange.Add(Bind(this, &MonsterBloodLine::OnBuffListChange));
}

void MonsterBloodLine::QuickHideBloodLIne() {
    HideNow();
    PoolableUtil::Recycle(this);
}

// Differs from BloodLine at removal: the icon is only hidden here and not handed back to the pool.
void MonsterBloodLine::OnBuffListChange(Ptr<Buff> buff, BuffChangeType change) {
    if (change == BuffChangeType::Add) {
        AddBuffIcon(buff);
        // This one buff is also logged at error level, with the name of the bar's object, so that
        // it stands out among the ordinary lines.
        if (buff && buff->data && buff->data->ID == kWatchedBuff) {
            GameLog::LogErrorFormat("怪物添加buff,buff id={0},{1}", buff->data->ID, Owner().Name());
        }
    } else if (change == BuffChangeType::Remove && buff && buff->data) {
        GameLog::LogFormat("怪物移除buff,buff id={0}", buff->data->ID);
        for (const Ref<MonsterBuffItem>& icon : IconsOf<MonsterBuffItem>(buff)) {
            GameObjectEx::Hide(&icon->Owner());
        }
    }
}

// Stiff, Executed and Death only make the bar transparent and keep it with its monster; of the
// states handled here, SpecialDeath alone gives it back to the pool.
void MonsterBloodLine::OnMonsterAddState(FrameMonster&, MonsterState state, const Args&) {
    switch (state) {
        case MonsterState::Hurt:
            if (curMonster && curMonster->RunData) FillTo(curMonster->RunData->HpShare());
            bgCg->alpha = 1;
            break;
        case MonsterState::Stiff:
        case MonsterState::Executed:
        case MonsterState::Death:
            HideNow();
            break;
        case MonsterState::SpecialDeath:
            QuickHideBloodLIne();
            break;
        default:
            break;
    }
}

void MonsterBloodLine::OnAllocate() {
    PrefabPoolable::OnAllocate();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void MonsterBloodLine::OnRecycled() {
    PrefabPoolable::OnRecycled();
    // The tweens have to end before the fills are reset, or a running one would pull the green
    // fills away from 1 again.
    StopTweens();
    SetFills(1);
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void MonsterBloodLine::OnFrame() {
    const Ref<MonsterComponent> component = ComponentOf(curMonster);
    if (!component || !BattleMediation::mainCamera) return;
    // The bar stays allocated out of view and turns visible again by itself when the monster comes
    // back.
    if (!component->IsInCameraView()) {
        if (!IsRecycled) bgCg->alpha = 0;
        return;
    }
    bgCg->alpha = 1;
    if (curMonster->State->ContainsState(MonsterState::Executed) ||
        curMonster->State->ContainsState(MonsterState::Stiff))
        return;
    if (component->bloodLineTrans) {
        PlaceOverHead(Owner(), *component->bloodLineTrans);
    }
}

// Does nothing while a boss is already shown, so Hide must come before another one can take the
// bar. A null boss, or one without RunData, leaves it closed.
void BossBloodLine::Show(Ref<FrameMonster> boss) {
    if (isShowSelf || !boss || !boss->RunData) return;
    const FrameMonsterRunData& data = *boss->RunData;
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    // A mode can bring a boss back with the health it had left. A saved share of 0.5 with 5000 at
    // most sets both sliders to the middle and the text to "2500/5000".
    if (const std::optional<float> share = mode ? mode->SavedBossHealthShare() : std::nullopt) {
        redHpSlider->SetValue(*share);
        greenHpSlider->SetValue(*share);
        hp->SetText(
            Format("{0}/{1}", static_cast<std::int64_t>(data.maxHp * *share), static_cast<std::int64_t>(data.maxHp)));
    } else {
        redHpSlider->SetValue(1);
        greenHpSlider->SetValue(1);
        hp->SetText(Format("{0}/{1}", static_cast<std::int64_t>(data.curHp), static_cast<std::int64_t>(data.maxHp)));
    }
    monster = boss;
    if (data.monsterBaseData) nameText->SetText(ToLocalizationText(data.monsterBaseData->name));
    if (data.monsterData) levelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), data.monsterData->level));
    Owner().SetActive(true);
    isShowSelf = true;

    const MonsterModel model = boss->MonsterInfo ? boss->MonsterInfo->model : MonsterModel::HellDog;
    // Only this model has the left and right weak parts. Their bars start full here and change
    // through SetBossWeakLine.
    const bool isMammon = model == MonsterModel::Mammon;
    if (isMammon) {
        leftWerakSlider->SetValue(1);
        rightWerakSlider->SetValue(1);
        leftWark->SetText("100%");
        rightWark->SetText("100%");
    }
    GameObjectEx::ShowIfOrHide(leftWearkObj, isMammon);
    GameObjectEx::ShowIfOrHide(rightWearkObj, isMammon);
    GameObjectEx::ShowIfOrHide(slimeBossObj, model == MonsterModel::GiantSlime);
}

// Stops the glide still under way and starts the next from where the green slider stands, so quick
// hits do not make it jump.
void BossBloodLine::FollowGreen(float fraction) {
    Kill(tweener);
    redHpSlider->SetValue(fraction);
    tweener = Tweens::Float(greenHpSlider->GetValue(), fraction, duration,
                            Bind(greenHpSlider, [slider = greenHpSlider](float value) { slider->SetValue(value); }));
}

void BossBloodLine::Hurt(Ref<FrameMonster> boss) {
    // The first hit opens the bar. Afterwards the argument is not used: the figures come from the
    // monster kept by Show, whose check below also covers a Show that refused.
    if (!isShowSelf) Show(boss);
    if (!monster || !monster->RunData) return;
    FollowBuffs();
    const FrameMonsterRunData& data = *monster->RunData;
    // A maximum of 0 counts as an empty bar, which avoids a division by zero.
    FollowGreen(data.maxHp > 0 ? data.curHp / data.maxHp : 0);
    // Rounded up, so a boss with 0.3 health left reads 1 and not 0 while it still lives.
    hp->SetText(
        Format("{0}/{1}", static_cast<std::int64_t>(std::ceil(data.curHp)), static_cast<std::int64_t>(data.maxHp)));
}

void BossBloodLine::AddHp() {
    if (!monster || !monster->RunData) return;
    const FrameMonsterRunData& data = *monster->RunData;
    FollowGreen(data.maxHp > 0 ? data.curHp / data.maxHp : 0);
    hp->SetText(Format("{0}/{1}", static_cast<std::int64_t>(data.curHp), static_cast<std::int64_t>(data.maxHp)));
}

// The monster itself is kept, because the listener is removed through it. Clearing
// isFollowingBuffs lets the next Hurt subscribe again.
void BossBloodLine::Hide() {
    isShowSelf = false;
    Owner().SetActive(false);
    Kill(tweener);
    if (monster && monster->buffCtrl)
        monster->buffCtrl->OnBuffListChange.Remove(Bind(this, &BossBloodLine::OnBuffListChange));
    isFollowingBuffs = false;
}

// Called at every hit, so the flag is what keeps it to one listener; a second would handle each
// buff change twice. The caller must have checked that `monster` is set.
void BossBloodLine::FollowBuffs() {
    if (isFollowingBuffs || !monster->buffCtrl) return;
    monster->buffCtrl->OnBuffListChange.Add(Bind(this, &BossBloodLine::OnBuffListChange));
    isFollowingBuffs = true;
}

bool BossBloodLine::IsShowingBoss() const {
    return monster && monster->MonsterInfo && monster->MonsterInfo->isBoss;
}

// Icons are compared by the buff's id, so a second buff with the same id gets none of its own. The
// buff's data must be set, which OnBuffListChange checks before it asks.
bool BossBloodLine::HasRoomForIconOf(const Buff& buff) {
    const std::vector<Ref<BuffItem>> icons = PoolableUtil::GetPoolList<BuffItem>();
    return !icons.empty() && std::ranges::none_of(icons, [&buff](const Ref<BuffItem>& icon) {
        return icon->buff && icon->buff->data && icon->buff->data->ID == buff.data->ID;
    });
}

void BossBloodLine::OnBuffListChange(Ptr<Buff> buff, BuffChangeType change) {
    if (!buff || !buff->data || !IsShowingBoss()) return;
    if (change == BuffChangeType::Add && HasRoomForIconOf(*buff)) {
        const bool isDebuff = buff->data->subType == BuffSubType::DeBuff;
        BuffItem::Allocate(buffitem)->Init(buff, isDebuff ? debuffTrans : buffTrans, panelView, false);
    } else if (change == BuffChangeType::Remove) {
        for (const Ref<BuffItem>& icon : IconsOf<BuffItem>(buff)) {
            icon->DoRecycle();
        }
    }
}

// A part with 45 of 200 left has a share of 0.225: the slider stands there and the text reads
// "23%". Rounding up keeps the text above "0%" until nothing is left, and a maximum of 0 gives an
// empty bar.
void BossBloodLine::SetBossWeakLine(bool isLeft, float curHp, float maxHp) {
    const float fraction = maxHp > 0 ? curHp / maxHp : 0;
    (isLeft ? leftWark : rightWark)->SetText(Format("{0}%", static_cast<int>(std::ceil(fraction * 100))));
    (isLeft ? leftWerakSlider : rightWerakSlider)->SetValue(fraction);
}

}  // namespace Game::UI
