/*
 * Shows one handbook monster with its texts, grade, model and kill rewards, and lets the player
 * claim those rewards and step to the neighbouring entries. OnOpen takes over the entry, its
 * position and the list it came from, and SetText fills the widgets and hands each reward row its
 * threshold. The arrows go through OnBtn to LoadDevil, which replaces the monster data, texts,
 * badges and stage model together. State is kept between openings, so an opening without arguments
 * shows the last entry again.
 */
#include "ui/progression/devil_info_panel.h"

#include <algorithm>
#include <optional>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/monster_data.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_show.h"
#include "game/items/rewards/reward.h"
#include "game/progression/handbook_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/ui_cache.h"
#include "ui/progression/devil_guide_panel.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_devil_guide_system.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(KillDevilInfo, Component, btn, rewardText, countText, icon, rewardImage, finishImage, fillIcon, rewardIcon);
TORVEX_TYPE(DevilInfoPanelViewComponent, PanelViewComponent, modelImage, desc, desc2, rightBtn, leftBtn, jumpBtn,
            nameText, levelText, levelIcon, sprites, killDevilInfo, tweens);
TORVEX_TYPE(DevilInfoPanel, ::Torvex::Panel);
TORVEX_TYPE(DevilInfoPanelModel, ::Torvex::PanelModel);
TORVEX_TYPE(DevilInfoPanelView, ::Torvex::PanelView);
TORVEX_TYPE(DevilInfoPanelCtrl, ::Torvex::PanelCtrl);

namespace {

// A reward may hold several rows, but the threshold shows just the first. A missing reward and one
// without rows both give null, so callers have a single case to test.
Ptr<ItemShow> FirstRow(const Ptr<HandbookReward>& reward) {
    if (!reward || !reward->reward) return nullptr;
    const ItemShows rows = reward->reward->GetAllItemShow();
    return rows.empty() ? nullptr : rows.front();
}

void RefreshBadges() {
    RedDotTree::UpdateRedDot("RedDotHandbook2");
    RedDotTree::UpdateRedDot("RedDotHandbook1");
}

/// The grade after this one; none after S.
std::optional<MonsterLevel> NextGrade(MonsterLevel level) {
    // The step below is plain arithmetic on the enum's number, so it relies on the grades being
    // numbered without gaps; S is stopped before the addition.
    if (level == MonsterLevel::S) return std::nullopt;
    return static_cast<MonsterLevel>(static_cast<int>(level) + 1);
}

}  // namespace

// A reward row

void KillDevilInfo::OnCreated() {
    btn->onClick.Add(Bind(this, &KillDevilInfo::OnBtn));
}

// Called by SetText for each visible row, again on every refresh. The kills are stored unclamped
// because OnBtn compares them with the need; the clamped number is for display.
void KillDevilInfo::Init(const Ptr<Handbook>& entry, int kills, int need, const Ptr<HandbookReward>& reward) {
    handbook = entry;
    killCount = kills;
    needKillCount = need;
    handbookReward = reward;
    icon->sprite = UICache::GetSprite(entry->data->icon2);
    // Surplus kills are cut off: 130 kills of 100 show as 100/100 with a full bar, 40 of 100 as
    // 40/100 with the bar at 0.4.
    const int reached = std::min(kills, need);
    countText->SetText(Format("{0}/{1}", reached, need));
    // The casts keep the fraction, since integer division would leave the bar at 0 until the
    // threshold is reached. A need of 0 gives an empty bar instead of a division by zero.
    fillIcon->fillAmount = need > 0 ? static_cast<float>(reached) / static_cast<float>(need) : 0;

    const Ptr<ItemShow> row = FirstRow(reward);
    rewardText->SetText(row ? IntEx::ToFastString(row->count) : std::string());
    rewardIcon->sprite = row ? UICache::GetSprite(row->icon) : nullptr;
    // With a need of 100, 40 kills show neither image, 100 kills show rewardImage while the reward
    // is untaken, and finishImage once it is taken.
    const bool isReached = kills >= need;
    const bool isTaken = reward && reward->isReward;
    ShowIfOrHide(rewardImage, isReached && !isTaken);
    ShowIfOrHide(finishImage, isReached && isTaken);
}

void KillDevilInfo::OnBtn() {
    if (!handbook || !handbookReward) return;
    // Below the threshold nothing can be claimed. The tap then opens a pop for a divine skill
    // point reward and does nothing for other kinds.
    if (killCount < needKillCount) {
        const Ptr<ItemShow> row = FirstRow(handbookReward);
        if (row && row->itemShowType == ItemShowType::DivineSkillPoint) {
            UIMgr::Pop(PopPanel::Create(PopName::PopVigorAndTalent, {false}).SetBlur(true), PopType::Now);
        }
        return;
    }
    // A reward already taken stops here, so a second tap sends no second claim.
    if (handbookReward->isReward) return;
    // The claim names the reward by its own index, and the pop lists the rows handed to the
    // callback rather than those shown in this row.
    handbook->GetReward(handbookReward->rewardIndex, Bind(this, [](const ItemShows& rows) {
                            UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows, ToLocalizationText("Break5")}),
                                       PopType::Now);
                        }));
    Show(finishImage);
    Hide(rewardImage);
}

// The panel

void DevilInfoPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const DevilInfoPanelViewComponent& widgets = Widgets();
    // The step is passed through a lambda because both arrows share one handler: -1 goes back, 1
    // goes forward.
    widgets.leftBtn->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
    widgets.rightBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
    widgets.jumpBtn->onClick.Add(Bind(this, &DevilInfoPanelView::OnJumBtn));
    // The setting system is a singleton shared beyond this panel, so this handler must be taken
    // off again in OnDestroy; keep the two in step.
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &DevilInfoPanelView::OnSetChanged));
}

void DevilInfoPanelView::OnDestroy() {
    SettingSystem::Instance().onSetChanged.Remove(Bind(this, &DevilInfoPanelView::OnSetChanged));
    PanelView::OnDestroy();
}

void DevilInfoPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    const DevilInfoPanelViewComponent& widgets = Widgets();
    UI3DDevilGuideSystem& stage = UI3DDevilGuideSystem::Instance();
    // Done on both paths below, because the model image needs its texture on a first opening and
    // on a return alike.
    RenderTextureMgr::AllocateRenderTexture(kTextureKey, stage.guideCamera, StagePicture::kSquareSide,
                                            StagePicture::kSquareSide, 0, {widgets.modelImage});
    // The arguments are the entry, its position in the list, and the list itself. With fewer than
    // three, the entry from the last opening is kept.
    if (args.size() >= 3) {
        handbooks.clear();
        handbook = args[0].As<Ptr<Handbook>>();
        index = TypeCastEx::ToInt(args[1]);
        for (const Ptr<Handbook>& entry : args[2].As<std::vector<Ptr<Handbook>>>())
            handbooks.push_back(entry);
        if (!handbook) return;
        monsterBaseData = HandbookSystem::Instance().GetMonsterBaseDataByHandbookId(handbook->data->handbookId);
        SetText();
        return;
    }
    // Shown again: the model was hidden with the panel.
    if (!handbook) return;
    // The texts are filled again on a return, as kills and claims are read afresh from the entry.
    SetText();
    ShowModel();
}

void DevilInfoPanelView::ShowModel() {
    UI3DDevilGuideSystem& stage = UI3DDevilGuideSystem::Instance();
    // Copied so that the callback shows the mode that was asked for, whatever entry handbook
    // points at by then.
    const std::string mode = handbook->data->mode;
    stage.LoadDevilMode(mode, Bind(&stage, [&stage, mode] { stage.SetShowMode(mode); }));
}

void DevilInfoPanelView::SetText() {
    const DevilInfoPanelViewComponent& widgets = Widgets();
    // Without monster data the grade and name widgets keep their earlier content; the rest is
    // filled from the handbook entry, which must not be null here.
    if (monsterBaseData) {
        const MonsterLevel grade = monsterBaseData->level;
        widgets.levelText->SetText(std::string(EnumName(grade)));
        const auto gradeIndex = static_cast<std::size_t>(grade);
        widgets.levelIcon->sprite = gradeIndex < widgets.sprites.size() ? widgets.sprites[gradeIndex] : nullptr;
        widgets.nameText->SetText(ToLocalizationText(monsterBaseData->name));
    }
    // The field holds up to two text keys: the first goes to desc, the second to desc2, and a
    // missing one empties its text.
    const std::vector<std::string> keys = Split(handbook->data->describe, SpliteKey::splite1);
    widgets.desc->SetText(keys.empty() ? std::string() : ToLocalizationText(keys[0]));
    widgets.desc2->SetText(keys.size() < 2 ? std::string() : ToLocalizationText(keys[1]));
    playerHandbookData = HandbookSystem::Instance().GetPlayerHandbookDataById(handbook->data->handbookId);

    const std::vector<int> thresholds = ThresholdsOf(*handbook);
    for (std::size_t i = 0; i < widgets.killDevilInfo.size(); ++i) {
        const Ref<KillDevilInfo>& row = widgets.killDevilInfo[i];
        // Row i needs both threshold i and reward i. With three thresholds but two rewards, rows 0
        // and 1 show and row 2 is hidden.
        const bool hasStage = i < thresholds.size() && i < handbook->rewardList.size();
        ShowIfOrHide(row, hasStage);
        if (hasStage) row->Init(handbook, handbook->killCount, thresholds[i], handbook->rewardList[i]);
    }
    for (const Ref<TweenAnimation>& tween : widgets.tweens)
        tween->Restart();
}

// Wraps around the list: with 5 entries, a step of 1 from 4 gives 5 and so 0, and a step of -1
// from 0 gives -1 and so 4. A list of one leads back to itself, so nothing is loaded.
void DevilInfoPanelView::OnBtn(int step) {
    if (handbooks.empty()) return;
    const int count = static_cast<int>(handbooks.size());
    index += step;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    handbook = handbooks[index];
    if (count > 1) LoadDevil();
}

void DevilInfoPanelView::LoadDevil() {
    UI3DDevilGuideSystem& stage = UI3DDevilGuideSystem::Instance();
    // Comes first so that the previous monster does not stay on the stage while the new one loads.
    stage.HideAllMode(nullptr);
    HandbookSystem& system = HandbookSystem::Instance();
    monsterBaseData = system.GetMonsterBaseDataByHandbookId(handbook->data->handbookId);
    // The detail does not wait for the model, which may come late or never.
    SetText();
    // Set before the badges are refreshed, so that they are worked out from the new state.
    system.SetHandbookRedDotState(handbook->data->handbookId);
    RefreshBadges();

    const std::string mode = handbook->data->mode;
    const std::optional<MonsterLevel> next = monsterBaseData ? NextGrade(monsterBaseData->level) : std::nullopt;
    // The models of the next grade are requested from within this callback, after the current one
    // has been shown, so the monster on screen comes first.
    stage.LoadDevilMode(
        mode, Bind(&stage, [&stage, mode, next] {
            stage.SetShowMode(mode);
            if (!next) return;
            std::vector<std::string> modes;
            for (const Ptr<Handbook>& entry : HandbookSystem::Instance().GetHandbookListByMonsterLevel(*next)) {
                modes.push_back(entry->data->mode);
            }
            stage.LoadModes(modes);
        }));
}

void DevilInfoPanelView::OnJumBtn() {
    Back(UICloseMode::Hide);
    UIMgr::OpenUI(UIName::DivineSkill, true);
}

void DevilInfoPanelView::OnSetChanged(SettingItem item) {
    StagePicture::OnSquareSetChanged(kTextureKey, item);
}

void DevilInfoPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    // Done once the hide is complete, which keeps the model visible through the transition. OnOpen
    // asks for it again on a return.
    UI3DDevilGuideSystem::Instance().HideAllMode(nullptr);
}

}  // namespace Game::UI
