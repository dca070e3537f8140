/*
 * Shows the running scores of a two-sided race and of a tower run. The race half polls both scores
 * on a timer, shows the gain of whichever side has risen, then compares the two to decide whether
 * the cards trade places. Its clock is driven by listeners on a shared timer instead, so it must
 * be attached separately once that timer exists. The tower half does not poll: while enabled it
 * listens to the tower mode, and each streak event refreshes a pop that hides again after a quiet
 * interval.
 */
#include "ui/battle/battle_wave_pvp.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {

TORVEX_TYPE(BattleWave_PvP, Component, nameText1, nameText2, scoreText1, scoreText2, addText1, addText2, headIcon1,
            headIcon2, frameIcon1, frameIcon2, framEffect1, framEffect2, playerObj, aiObj, obj1, obj2, timeTt, backIcon,
            endIcon, endIcon2, plAnimation, plAnimation2, aiAnimation, aiAnimation2, playerAddTween, aiAddTween);
TORVEX_TYPE(BattleWave_Tower, Component, grothCount, scoreCount, parentObjCG, objsCG, cg0, cg1, cg2, cg3, cg4, anims0,
            anims1, anims2, anims3, anims4, achieveTw, curCountTexts, multiples, befoTypeText, damageTypeText,
            spDescBtn, btn);

using namespace GameObjectEx;

namespace {

constexpr float kPollSeconds = 0.5f;
constexpr float kGainSeconds = 2;
constexpr float kNoticeDelay = 1;
constexpr float kNoticeSeconds = 4;
constexpr int kSecondsShownAtStart = 5;
constexpr int kWarningSeconds = 10;
// Timeline of a card swap, in seconds: the leader grows from 0.065 to 0.26, both cards then move
// until 0.78, and the leader shrinks from 0.65 to 0.845. The shrink has to end after the move,
// because its end is what lets SetObj place the cards directly again.
constexpr float kGrowDelay = 0.065f;
constexpr float kGrowSeconds = 0.195f;
constexpr float kMoveSeconds = 0.52f;
constexpr float kShrinkDelay = 0.65f;
/// The frame with a special effect in place of its picture.
constexpr int kSpecialFrame = 64;
constexpr char kTickSound[] = "us_jishi1";

// Both parts are padded to two digits, so 125 gives "02:05". Minutes do not roll over into hours:
// 3725 gives "62:05".
std::string MinutesAndSeconds(int seconds) {
    return Format("{0}:{1}", Format("{0:D2}", seconds / 60), Format("{0:D2}", seconds % 60));
}

void Restart(const Ref<TweenAnimation>& tween) {
    if (tween) tween->Restart();
}

// An id without a row, or a row without a sprite, hides the image rather than leaving the previous
// picture on it.
void ShowPicture(const Ref<Image>& image, int pictureId) {
    const Ptr<HeadPictureData> row = PlayerSystem::Instance().GetHeadPictureDataById(pictureId);
    const Ptr<Sprite> sprite = row ? UICache::GetSprite(row->icon) : nullptr;
    if (!image) return;
    image->sprite = sprite;
    ShowIfOrHide(image, sprite != nullptr);
}

// Frames are looked up in the same table as head pictures. For the special frame the picture is
// made transparent after ShowPicture has set it, so that just the effect is seen.
void ShowFrame(const Ref<Image>& frame, const Ref<SceneObject>& effect, int frameId) {
    ShowPicture(frame, frameId);
    const bool isSpecial = frameId == kSpecialFrame;
    ShowIfOrHide(effect, isSpecial);
    if (frame && isSpecial) frame->color.a = 0;
}

// Rounds down, so a point counts once it is complete: 9.9 shows as 9.
int WholePart(float score) {
    return static_cast<int>(std::floor(score));
}

}  // namespace

// The score strip

void BattleWave_PvP::Init() {
    // Cleared by hand because HideAllText kills the swap tweens and stops their timer, and the
    // flag is otherwise reset just by the completion of the last of those tweens.
    isInTweening = false;
    HideAllText();
    noticeTask_.Start(kNoticeDelay, Bind(this, [] {
                          Toast::ShowMsgById("pvpmatch08", kNoticeSeconds, NotifyType::Top, NotifySubType::Red);
                      }));

    // Must be set before the opponent's name below and before SetHandAndFramIcon, which both read
    // it. Without a match or its player data the opponent gets an empty name and picture id 0.
    curMatchPlayer = PVPSystem::Instance().curMatchPlayer;
    nameText1->SetText(PlayerSystem::Instance().playerData()->nickName);
    nameText2->SetText(curMatchPlayer && curMatchPlayer->playerData ? curMatchPlayer->playerData->nickName : "");
    Hide(backIcon);
    // A placeholder under the hidden icon; the first clock event writes the real time and shows
    // the icon.
    timeTt->SetText(std::to_string(kSecondsShownAtStart));
    isWarned_ = false;

    timeTask_.Repeat(kPollSeconds, Bind(this, &BattleWave_PvP::PollScores));
    SetHandAndFramIcon();
    Show(&Owner());
}

// The player's score goes first because AiScore ends by comparing the two sides, and so sees both
// values of the same poll.
void BattleWave_PvP::PollScores() {
    const BattleValueCtrl& values = BattleValueCtrl::Instance();
    OnScoreChange(WholePart(values.pvpPlayerScore));
    AiScore(WholePart(values.pvpAIScore));
}

// Also resets the shown scores, which are the base that gains are measured from, so the next poll
// counts from 0.
void BattleWave_PvP::HideAllText() {
    for (const Ref<Text>& text : {nameText1, nameText2, addText1, addText2}) {
        if (text) text->SetText("");
    }
    scoreText1->SetText("0");
    scoreText2->SetText("0");
    playerScore = 0;
    aiScore = 0;
    KillSwapTweens();
    Hide(endIcon);
    Hide(endIcon2);
    // The swap timer has to stop along with the tweens, since its callback would start a new scale
    // tween on the leader.
    task1_.Stop();
    task2_.Stop();
    playerAddTask_.Stop();
    aiAddTask_.Stop();
}

void BattleWave_PvP::OnScoreChange(int value) {
    OnSideScore(true, value);
}

void BattleWave_PvP::AiScore(int value) {
    OnSideScore(false, value);
    SetObj();
}

// Each side clears its own gain two seconds after its last gain, whatever the other side does.
void BattleWave_PvP::OnSideScore(bool isPlayer, int value) {
    // A reference to the side's own field, so the assignment further down updates the base for the
    // next gain. With 12 shown and 15 arriving, the text reads "+3" and 15 becomes the new base.
    int& shown = isPlayer ? playerScore : aiScore;
    const int gain = value - shown;
    // An unchanged or lower value leaves the texts, the base and the running gain timer as they
    // are.
    if (gain < 1) return;

    const Ref<Text>& addText = isPlayer ? addText1 : addText2;
    addText->SetText(Format("+{0}", gain));
    (isPlayer ? scoreText1 : scoreText2)->SetText(std::to_string(value));
    shown = value;
    Restart(isPlayer ? playerAddTween : aiAddTween);
    (isPlayer ? playerAddTask_ : aiAddTask_).Start(kGainSeconds, Bind(this, [this, isPlayer] {
                                                       (isPlayer ? addText1 : addText2)->SetText("");
                                                   }));
}

void BattleWave_PvP::SetObj() {
    const bool playerLeads = playerScore >= aiScore;
    const int leaderPlace = playerLeads ? playerObjTrans : aiObjTrans;
    // The leader's card is not in first place yet, so a swap starts, even in the middle of another
    // one. SwapCards records the new places at once, so later polls with the same leader get past
    // this line.
    if (leaderPlace != 1) return SwapCards(playerLeads);
    // Polls come every 0.5 seconds and a swap takes about 0.85, so without this check a poll would
    // snap the cards to their places in mid-move.
    if (isInTweening) return;

    const Ref<UIRect>& leader = playerLeads ? playerObj : aiObj;
    const Ref<UIRect>& other = playerLeads ? aiObj : playerObj;
    // With no swap running, every poll puts the cards back on their two anchors at normal size,
    // which also corrects what an interrupted swap left behind.
    leader->SetAnchoredPosition(obj1->AnchoredPosition());
    other->SetAnchoredPosition(obj2->AnchoredPosition());
    leader->Owner().SetLocalScale(Vector3(1));
    other->Owner().SetLocalScale(Vector3(1));
}

void BattleWave_PvP::SwapCards(bool playerLeads) {
    task1_.Stop();
    task2_.Stop();
    isInTweening = true;
    // Places are 1 for the front and 2 for the back, and the two fields must stay opposite. They
    // are set before the animation begins, so they tell where the cards are going, not where they
    // are.
    playerObjTrans = playerLeads ? 1 : 2;
    aiObjTrans = playerLeads ? 2 : 1;
    const Ref<UIRect> leader = playerLeads ? playerObj : aiObj;
    const Ref<UIRect> other = playerLeads ? aiObj : playerObj;

    KillSwapTweens();
    scalTween1_ =
        Tweens::Scale(&leader->Owner(), scal, kGrowSeconds)->SetDelay(kGrowDelay).OnComplete(Bind(this, [=, this] {
            // The moves start once the leader has grown, and read the anchors at that moment.
            moveTween1_ = Tweens::AnchoredMove(other, obj2->AnchoredPosition(), kMoveSeconds);
            moveTween2_ = Tweens::AnchoredMove(leader, obj1->AnchoredPosition(), kMoveSeconds);
        }));
    // Runs on its own timer rather than after the moves, so that the shrink overlaps their last
    // part.
    task1_.Start(kShrinkDelay, Bind(this, [=, this] {
                     scalTween2_ = Tweens::Scale(&leader->Owner(), 1.0f, kGrowSeconds)->OnComplete(Bind(this, [this] {
                         isInTweening = false;
                     }));
                 }));
    // The card falling behind may have been the growing leader of a swap that was just cut short,
    // so its size is reset here.
    other->Owner().SetLocalScale(Vector3(1));
    Restart(playerLeads ? plAnimation : aiAnimation);
    Restart(playerLeads ? plAnimation2 : aiAnimation2);
}

void BattleWave_PvP::KillSwapTweens() {
    Tweens::Kill(moveTween1_);
    Tweens::Kill(moveTween2_);
    Tweens::Kill(scalTween1_);
    Tweens::Kill(scalTween2_);
}

// Does nothing outside a duel or before the clock exists, so it has to be called after the clock
// was created.
void BattleWave_PvP::ShowPVPTimeDown() {
    if (!BattleModeSystem::Instance().IsDuel()) return;
    const Ref<TimeTask> clock = BattleMediation::pvpTimeTask;
    if (!clock) return;
    isWarned_ = false;
    clock->AddEndListener(Bind(this, &BattleWave_PvP::OnTimeSecond));
    clock->AddAllCountEndListener(Bind(this, &BattleWave_PvP::OnTimeEnd));
}

void BattleWave_PvP::OnTimeSecond() {
    const Ref<TimeTask> clock = BattleMediation::pvpTimeTask;
    if (!clock) return;
    Show(backIcon);
    timeLong = clock->LeftCount();
    timeTt->SetText(MinutesAndSeconds(timeLong));
    // The last 10 seconds: the warning icons are turned on once, while the tick sound plays on
    // every event from here on.
    if (timeLong > kWarningSeconds) return;
    if (!isWarned_) {
        isWarned_ = true;
        Show(endIcon);
        Show(endIcon2);
    }
    AudioSystem::PlayAudio(kTickSound);
}

void BattleWave_PvP::OnTimeEnd() {
    Hide(endIcon);
    Hide(endIcon2);
}

// Ends the score polling; the scores and cards stay as last shown.
void BattleWave_PvP::StopTt() {
    Hide(backIcon);
    timeTask_.Stop();
}

void BattleWave_PvP::SetHandAndFramIcon() {
    const Ptr<PlayerData> own = PlayerSystem::Instance().playerData();
    const Ptr<PlayerData> other = curMatchPlayer ? curMatchPlayer->playerData : nullptr;
    ShowPicture(headIcon1, own ? own->curHeadPicture : 0);
    ShowFrame(frameIcon1, framEffect1, own ? own->curHeadFrame : 0);
    ShowPicture(headIcon2, other ? other->curHeadPicture : 0);
    ShowFrame(frameIcon2, framEffect2, other ? other->curHeadFrame : 0);
}

// The tower board

void BattleWave_Tower::OnCreated() {
    spDescBtn->onClick.Add(Bind(this, &BattleWave_Tower::OnSpDescBtn));
    btn->onClick.Add(Bind(this, &BattleWave_Tower::OnBtn));
}

void BattleWave_Tower::OnEnabled() {
    // Kept in a field so that OnDisabled unsubscribes from the same mode object, even if the
    // current mode has changed by then.
    towerMode = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
    befoTempScore = 0;
    const Ptr<CommonData> common = CommonSystem::Instance().commonData;
    serialKillInterval = common ? common->serialKillInterval : 0;
    Follow(true);
}

void BattleWave_Tower::OnDisabled() {
    Follow(false);
}

// Both branches must name the same three handlers, or a subscription would outlive the disabled
// board. Without a tower mode there is nothing to follow.
void BattleWave_Tower::Follow(bool follows) {
    if (!towerMode) return;
    const auto growth = Bind(this, &BattleWave_Tower::OnGrowthCountChanged);
    const auto added = Bind(this, &BattleWave_Tower::OnScoreChanged);
    const auto streak = Bind(this, &BattleWave_Tower::OnTempScoreChanged);
    if (follows) {
        towerMode->onGrowthCountChanged.Add(growth);
        towerMode->onScoreChanged.Add(added);
        towerMode->onTempScoreChanged.Add(streak);
    } else {
        towerMode->onGrowthCountChanged.Remove(growth);
        towerMode->onScoreChanged.Remove(added);
        towerMode->onTempScoreChanged.Remove(streak);
    }
}

void BattleWave_Tower::SetTowerShow(bool isShow) {
    ShowIfOrHide(grothCount, isShow);
    ShowIfOrHide(scoreCount, isShow);
}

// Reads the growth count from the current mode rather than from towerMode, and falls back to 0
// when that is not a tower.
void BattleWave_Tower::Reset() {
    const auto tower = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
    curCount = tower ? tower->curGrowthCount : 0;
    score = 0;
    scoreCount->SetText("0");
    grothCount->SetText(ToLocalizationTextFormat("uic27", curCount));
    HideScorePop();
    for (const Ref<FadeGroup>& tier : Tiers())
        tier->alpha = 0;
    for (const Ref<Text>& text : curCountTexts)
        text->SetText("");
    for (const Ref<Text>& text : multiples)
        text->SetText("");
    befoTypeText->SetText("");
    damageTypeText->SetText("");
}

void BattleWave_Tower::HideScorePop() {
    specialTask_.Stop();
    parentObjCG->alpha = 0;
}

// The event carries the new total, which replaces the old one; OnScoreChanged receives an
// increment and adds it up.
void BattleWave_Tower::OnGrowthCountChanged(int count) {
    curCount = count;
    grothCount->SetText(ToLocalizationTextFormat("uic27", count));
}

void BattleWave_Tower::OnScoreChanged(int added) {
    score += added;
    scoreCount->SetText(std::to_string(score));
    // The logged text means "tower climb, score for killing a single monster".
    GameLog::LogFormat("爬塔击杀单个怪物得分:{0}", added);
}

void BattleWave_Tower::OnTempScoreChanged(DeadMode deadMode, int killScore, float factor, int streakScore,
                                          int streakCount) {
    // Has to come before the befo fields are overwritten below, as it shows the previous kill.
    // After kills worth 10 and then 15, this text holds 10 and damageTypeText holds 15.
    befoTypeText->SetText(ToLocalizationTextFormat(Format("kill0{0}", static_cast<int>(befoDeamode)), befoCount));
    for (const Ref<TweenAnimation>& tween : achieveTw)
        Restart(tween);
    for (const Ref<Text>& text : multiples)
        text->SetText(Format("{0:F1}", factor));

    Ref<Text> countText;
    ShowTier(streakCount, countText);
    CountUp(countText, streakCount, streakScore);

    damageTypeText->SetText(ToLocalizationTextFormat(Format("kill0{0}", static_cast<int>(deadMode)), killScore));
    befoCount = killScore;
    befoDeamode = deadMode;

    parentObjCG->alpha = 1;
    // Each scored kill starts the wait again, so the pop stays up until serialKillInterval passes
    // without one.
    specialTask_.Start(serialKillInterval, Bind(this, [this] {
                           parentObjCG->alpha = 0;
                           for (const Ref<FadeGroup>& tier : Tiers())
                               tier->alpha = 0;
                       }));
}

// A streak of 1 shows in the first group with the fifth count text; longer ones climb the other four in order.
void BattleWave_Tower::ShowTier(int streakCount, Ref<Text>& countText) {
    // The bounds are 2 to 4, 5 to 9, 10 to 19, and 20 or more. A streak of 7 gives tier 2 and
    // count text 1.
    const int tier = streakCount <= 1 ? 0 : streakCount < 5 ? 1 : streakCount < 10 ? 2 : streakCount < 20 ? 3 : 4;
    const size_t textIndex = tier == 0 ? 4 : static_cast<size_t>(tier - 1);
    // Too short a list yields null, and CountUp then skips the number while the tier itself still
    // shows.
    countText = textIndex < curCountTexts.size() ? curCountTexts[textIndex] : nullptr;

    const std::vector<Ref<FadeGroup>> tiers = Tiers();
    for (size_t i = 0; i < tiers.size(); ++i)
        tiers[i]->alpha = static_cast<int>(i) == tier ? 1 : 0;
    const std::vector<Ref<TweenAnimation>>* const anims[] = {&anims0, &anims1, &anims2, &anims3, &anims4};
    for (const Ref<TweenAnimation>& tween : *anims[tier])
        Restart(tween);
}

void BattleWave_Tower::CountUp(const Ref<Text>& countText, int streakCount, int streakScore) {
    if (!countText) return;
    // A new streak counts up from zero instead of from the last streak's score.
    if (streakCount == 1) {
        countText->SetText("0");
        befoTempScore = 0;
    }
    // The previous tween may still be writing to another tier's text, and two of them would also
    // compete over befoTempScore.
    Tweens::Kill(numTween_);
    numTween_ = Tweens::Float(static_cast<float>(befoTempScore), static_cast<float>(streakScore), textTweenTime,
                              Bind(this,
                                   [countText](float value) {
                                       if (countText) countText->SetText(std::to_string(static_cast<int>(value)));
                                   }))
                    ->OnComplete(Bind(this, [this, countText, streakScore] {
                        // Writes the exact integer, since the steps before it are truncated
                        // floats. The stored score is the start of the next count, so a streak
                        // that climbs to another tier carries on there from the same number.
                        if (countText) countText->SetText(std::to_string(streakScore));
                        befoTempScore = streakScore;
                    }));
}

void BattleWave_Tower::OnSpDescBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopSpDesc).SetBlur(true), PopType::Now);
}

void BattleWave_Tower::OnBtn() {
    // Hands the pop the growth count as it is at the moment of the click.
    UIMgr::Pop(PopPanel::Create(PopName::PopShowGetBuff, {curCount}).SetBlur(true), PopType::Now);
}

}  // namespace Game::UI
