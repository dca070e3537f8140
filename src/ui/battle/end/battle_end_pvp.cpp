/*
 * Fills the PVP result page and sets the 3D stage beside it from the PVP record and the battle
 * result. Init drives everything in a fixed order: the texts, then the player's tier, the tiers to
 * show, their icons and the slider. Those steps hand data on through members: FindCurrentTier sets
 * rankRewards and curInfo, ChooseShownTiers derives allInfos, index and showInfos from them, and
 * the icons and slider read the results. Sounds and the slider ignore the time scale, so they run
 * even if the game is slowed or paused. The done button and the closing of the parent panel clear
 * the stage again.
 */
#include "ui/battle/end/battle_end_pvp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/item_show.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_season_reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/battle/battle_end_panel.h"
#include "ui/pvp/battle_mode_adversarial_panel.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/skin_stage.h"

namespace Game::UI {

TORVEX_TYPE(BattleEnd_PvP, Component, doneBtn, rawImage, winList, addCupText, addCountText, addExpText, scoreText,
            successIcon, defeatIcon, sliderIcon, iconList, countList, sliderText, getIconList, sliderImage, bigObj);

using namespace GameObjectEx;

namespace {

constexpr char kRenderKey[] = "BattleEnd_PvP";
constexpr int kRenderWidth = 2400;
constexpr int kRenderHeight = 1080;
/// The victory animation of a player who never chose one.
constexpr int kDefaultAnimation = 401;
// Shared by the win or lose sound and the voice of the victory animation, so on a win both are due
// at the same moment.
constexpr float kSoundDelay = 0.5f;
constexpr float kSliderSeconds = 1;
constexpr float kBigScale = 1.25f;
/// The cups between two tiers that fill one piece of the road, and the shares of the road's pieces.
constexpr float kCupsPerPiece = 50;
constexpr float kFirstPiece = 0.47f;
constexpr float kLastPiece = 0.22f;
constexpr float kNearTheEnd = 0.9f;

// A gain of 12 reads "+12" and a loss of 7 reads "-7", its sign coming from the number itself;
// zero has its own form.
std::string CupChange(int cupAdd) {
    if (cupAdd >= 1) return Format("+{0}", cupAdd);
    if (cupAdd == 0) return "-0";
    return std::to_string(cupAdd);
}

/// The battle-end animation that a player wears: the first one when none is recorded.
int WornAnimation(int curAnimation) {
    return curAnimation == 0 ? kDefaultAnimation : curAnimation;
}

std::string AnimationOf(int curAnimation) {
    const Ptr<SkinData> row = PlayerSystem::Instance().GetRoleSkinData(WornAnimation(curAnimation));
    return row ? row->skin : "";
}

}  // namespace

void BattleEnd_PvP::OnCreated() {
    // Added once at creation and not in Init, which may run for each result and would stack up
    // handlers.
    doneBtn->onClick.Add(Bind(this, &BattleEnd_PvP::OnDoneBtn));
}

void BattleEnd_PvP::Init(BattleEndPanelView& parent) {
    Show(&Owner());
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (stage.battleEndPvpCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderKey, stage.battleEndPvpCamera, kRenderWidth, kRenderHeight, 0,
                                                {rawImage});
    }
    // Kept for OnDoneBtn, which closes the page through the parent.
    view = &parent;
    valueData = BattleValueCtrl::Instance().data;

    const PVPSystem& pvp = PVPSystem::Instance();
    if (pvp.LeftChestCount() < 1) Toast::ShowMsgById("pvpend21", 1, NotifyType::Top, NotifySubType::Red);
    pVPMatchData = BattleMode_AdversarialPanelView::pVPMatchData;
    stage.OnBatttleEndOpen();
    stage.HideAllRolePerty();
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);

    // Any result other than a win is treated as a defeat throughout the page.
    const bool isWin = BattleValueCtrl::Instance().result == BattleResult::Win;
    SetTexts(isWin);
    // The order matters from here: the shown tiers need curInfo, the icons need showInfos, and the
    // slider needs curInfo, index and the size of allInfos.
    FindCurrentTier();
    ChooseShownTiers();
    ShowTierIcons();
    FillSlider();

    for (const Ref<SceneObject>& shown : winList)
        ShowIfOrHide(shown, isWin);
    stage.SetBattleEndMode(isWin);
    Celebrate(isWin);
}

void BattleEnd_PvP::SetTexts(bool isWin) {
    const PVPSystem& pvp = PVPSystem::Instance();
    const PVPRoadSystem& road = PVPRoadSystem::Instance();
    const Ptr<CommonData> common = CommonSystem::Instance().commonData;
    const int roadCount = common ? common->pvpRoadCount : 0;
    // With a pvpRoadCount of 10 a win shows 10, or 20 once the season's high road is unlocked; a
    // defeat shows 0.
    expCount = isWin ? roadCount * (road.isUnlockHigh(road.GetSeasonId()) ? 2 : 1) : 0;
    const int count = isWin ? pvp.winGetBattleCount : pvp.loseGetBattleCount;

    addCupText->SetText(CupChange(pvp.cupAdd));
    addCountText->SetText(Format("+{0}", count));
    addExpText->SetText(Format("+{0}", expCount));
    GameLog::LogFormat("pvp结算界面：count={0},cupadd={1},expCount={2}", count, pvp.cupAdd, expCount);
    // Rounded up, so a score of 1234.2 shows as 1235.
    scoreText->SetText(std::to_string(static_cast<int>(std::ceil(RoleSystem::Instance().GetRoleCombatScore()))));
    ShowIfOrHide(successIcon, isWin);
    ShowIfOrHide(defeatIcon, !isWin);
    // The outcome is captured by value because the sound plays after this method has returned.
    soundTask_.Start(kSoundDelay, Bind(this, [isWin] { AudioSystem::PlayAudio(isWin ? "us_shengli" : "us_shibai"); }))
        .SetIgnoreTimeScale(true);
}

void BattleEnd_PvP::FindCurrentTier() {
    const PVPSystem& pvp = PVPSystem::Instance();
    // The place on the road is measured by maxCup, not by the cups this match added or took.
    curCup = pvp.pvpPlayerData ? pvp.pvpPlayerData->maxCup : 0;
    rankRewards = pvp.rankRewards;
    const PVPRank rank = pvp.pvpPlayerData ? pvp.pvpPlayerData->rank : PVPRank::R1;
    const auto tiers = rankRewards.find(rank);
    if (tiers == rankRewards.end()) return;
    // Searched from the back for the highest tier reached, which relies on each rank's tiers being
    // in ascending minCup. With tiers at 100, 150 and 200, 170 cups pass over 200 and stop at 150.
    for (auto tier = tiers->second.rbegin(); tier != tiers->second.rend(); ++tier) {
        if ((*tier)->minCup <= curCup) {
            curInfo = *tier;
            return;
        }
    }
}

// The road shows four tiers round the player's; near the end it stays on the last four and enlarges the player's.
void BattleEnd_PvP::ChooseShownTiers() {
    showInfos.clear();
    allInfos.clear();
    // The map iterates in the order of the rank values, so joining its lists gives one road across
    // the ranks, and index is a position on that whole road.
    for (const auto& [rank, tiers] : rankRewards)
        allInfos.insert(allInfos.end(), tiers.begin(), tiers.end());
    const auto found = std::ranges::find(allInfos, curInfo);
    // Zero means either the first tier or no tier found, so code that needs the difference has to
    // look at curInfo.
    index = curInfo && found != allInfos.end() ? static_cast<int>(found - allInfos.begin()) : 0;
    if (!sliderImage.empty()) Show(sliderImage.front());

    const int n = static_cast<int>(allInfos.size());
    int first = index;
    // With ten tiers, index 4 shows tiers 4 to 7, beginning at the player's own, while 8 and 9
    // both show tiers 6 to 9 and differ in the enlarged object.
    if (index >= 2 && index < n - 3) {
        Enlarge(0);
    } else if (index >= 2) {
        // The lower bound serves short roads: with three tiers and index 2 the start would be -1.
        first = std::max(0, n - kShownTiers);
        if (index == n - 2) Enlarge(1);
        if (index == n - 1) Enlarge(2);
    }
    // The end is capped by the road, so three tiers with index 1 give two entries, not four.
    for (int i = first; i < std::min(n, first + kShownTiers); ++i)
        showInfos.push_back(allInfos[static_cast<size_t>(i)]);
}

void BattleEnd_PvP::Enlarge(int which) {
    // The other objects go back to scale 1 in the same pass, undoing an enlargement left by an
    // earlier result.
    for (size_t i = 0; i < bigObj.size(); ++i)
        bigObj[i]->SetLocalScale(Vector3(static_cast<int>(i) == which ? kBigScale : 1));
    // The mark of the enlarged tier near the end of the road.
    const size_t mark = static_cast<size_t>(which) + 1;
    // Entry 0 is shown by ChooseShownTiers, and which 0 has no mark of its own. Enlarge(1) shows
    // entry 2 and Enlarge(2) entry 3, if the list reaches that far.
    if (which > 0 && mark < sliderImage.size()) Show(sliderImage[mark]);
}

// A road of fewer than four tiers leaves the slots it cannot fill hidden.
void BattleEnd_PvP::ShowTierIcons() {
    // iconList sets the number of slots; the other lists run parallel to it and may be shorter,
    // hence a size check before each use.
    for (size_t i = 0; i < iconList.size(); ++i) {
        const Ptr<PVPSeasonRewardInfo> tier = i < showInfos.size() ? showInfos[i] : nullptr;
        const bool hasTier = tier != nullptr;
        ShowIfOrHide(iconList[i], hasTier);
        if (i < countList.size()) ShowIfOrHide(countList[i], hasTier);
        if (i < sliderText.size()) ShowIfOrHide(sliderText[i], hasTier);
        if (i < getIconList.size()) ShowIfOrHide(getIconList[i], hasTier && tier->IsGet());
        if (!tier) continue;

        const Ptr<Reward>& reward = tier->reward();
        // A tier may grant several items, but the slot has room for the first one; without a
        // reward the sprite is cleared and the count left blank.
        const ItemShows rows = reward ? reward->GetAllItemShow() : ItemShows();
        const Ptr<ItemShow> first = rows.empty() ? nullptr : rows.front();
        iconList[i]->sprite = first ? first->GetSprite() : nullptr;
        if (i < countList.size()) countList[i]->SetText(first && first->count != 0 ? std::to_string(first->count) : "");
        if (i < sliderText.size()) sliderText[i]->SetText(std::to_string(tier->minCup));
    }
}

// The cups past the tier fill at most their piece of the road.
void BattleEnd_PvP::FillSlider() {
    const int n = static_cast<int>(allInfos.size());
    const int minCup = curInfo ? curInfo->minCup : 0;
    // The cast comes before the division, which would otherwise drop the fraction. With 125 cups
    // on a tier of 100 the piece is 25 / 50 = 0.5, and in the first case below the slider goes to
    // 0.5 * 0.47 = 0.235.
    const float piece = std::clamp(static_cast<float>(curCup - minCup) / kCupsPerPiece, 0.0f, 1.0f);
    float target = kNearTheEnd;
    if (index <= n - 4) {
        target = piece * kFirstPiece;
    } else if (index == n - 1) {
        target = kFirstPiece + piece * kLastPiece;
    }
    // The bar refills from empty for each result, and the previous tween is killed so that two do
    // not drive the same fill.
    sliderIcon->fillAmount = 0;
    Tweens::Kill(sliderTween_);
    sliderTween_ = Tweens::Fill(sliderIcon, target, kSliderSeconds)->SetIgnoreTimeScale(true);
}

void BattleEnd_PvP::Celebrate(bool isWin) {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (!isWin) {
        const Ptr<PlayerData> other =
            PVPSystem::Instance().curMatchPlayer ? PVPSystem::Instance().curMatchPlayer->playerData : nullptr;
        // After a defeat the opponent's figure celebrates. An opponent without data counts as 0,
        // which WornAnimation turns into the default animation.
        if (stage.otherPlayer) stage.otherPlayer->OnPlayAnimation(AnimationOf(other ? other->curAnimation : 0));
        return;
    }
    const PlayerSystem& player = PlayerSystem::Instance();
    const int curAnimation = player.playerData()->curAnimation;
    stage.ShowAnimation(AnimationOf(curAnimation));
    const std::string voice = SkinStage::VoiceOfAnimation(WornAnimation(curAnimation));
    if (voice.empty()) return;
    // A slot apart from soundTask_, as both are pending together after a win.
    voiceTask_.Start(kSoundDelay, Bind(this, [voice] { AudioSystem::PlayAudio(voice); })).SetIgnoreTimeScale(true);
}

void BattleEnd_PvP::OnDoneBtn() {
    // The view is null until Init has run.
    if (view) view->OnDoneCLoseBtn();
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    for (const Ref<SceneObject>& shown : stage.battleEndObjs)
        Hide(shown);
    stage.HideAllPlayerMode();
}

// Leaving by way of the parent panel hides this page and the stage's end mode, whether or not the
// done button was pressed.
void BattleEnd_PvP::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(&Owner());
    UI3DShowSystem::Instance().HideAllEndMode();
}

}  // namespace Game::UI
