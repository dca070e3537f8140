/*
 * Holds three battle widgets that work apart from each other. The dialogue box types a step out on
 * one timer, waits on a second one if there is nothing to answer, and reports the end through an
 * event. The earnings notices share a static queue, a list of those on screen and the flag isOk_,
 * which lets one notice slide in at a time; each finished slide-in starts the next. The energy
 * ball widget counts the colours of a set and shows a message when the third ball comes in.
 */
#include "ui/battle/widgets/battle_notices.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/level/level_info.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/startup/audio_system.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

void EndSequence(int answer) {
    EventCenter::SendEvent(EventType::Battle, EventID::PlotSequencesEnd, answer);
}

// The text id of a notice's caption, and the place of its background in bgList.
struct MessageKind {
    const char* key;
    size_t slot;
};

// Two kinds may share a background: SoulFragment and DemonGold both use slot 2. An unknown kind
// gives nothing, so its caption is empty and SetBg leaves the background alone.
std::optional<MessageKind> KindOf(BattleMessageType type) {
    switch (type) {
        case BattleMessageType::Exp:
            return MessageKind{"uit06", 1};
        case BattleMessageType::SoulFragment:
            return MessageKind{"uit21", 2};
        case BattleMessageType::DemonGold:
            return MessageKind{"uit07", 2};
        case BattleMessageType::ConquerCount:
            return MessageKind{"uit22", 0};
        case BattleMessageType::GrowthCount:
            return MessageKind{"uit20", 1};
        case BattleMessageType::MedalCount:
            return MessageKind{"uit30", 3};
        default:
            return std::nullopt;
    }
}

}  // namespace

TORVEX_TYPE(BattleNpcTalk, Component, btnList, btnText, finishBtn, npcNameText, showText, other, space);
TORVEX_TYPE(BattleMessage, Component, bg, content, contentText1, contentText2, effect, tweens, bgList, stayTime,
            durationEnter, durationExit, fadeEnterTime, fadeExitTime);
TORVEX_TYPE(Battle_PvpEnergyBall, Component, blueballs, redballs);

// The dialogue

void BattleNpcTalk::OnCreated() {
    for (size_t i = 0; i < btnList.size(); ++i) {
        // The button's place in the list is the answer sent, so btnList must be in the order of
        // the step's choices.
        btnList[i]->onClick.Add(Bind(this, [this, i] { OnBtn(static_cast<int>(i)); }));
    }
    finishBtn->onClick.Add(Bind(this, &BattleNpcTalk::OnFinishBtn));
}

bool BattleNpcTalk::HasAnswers() const {
    return plotSequence && !plotSequence->choices.empty();
}

void BattleNpcTalk::Init(const Ptr<PlotSequence>& sequence, const std::string& npcName) {
    plotSequence = sequence;
    npcNameText->SetText(ToLocalizationText(npcName));
    isPlayAudio = true;
    // ShowTypewriterText does not reset this itself. Starting at 1 makes the first tick show two
    // letters.
    currentPos = 1;
    isStop = false;
    // A wait left over from the step before would end this one early.
    weatTask_.Stop();
    Show(Owner());
    for (const Ref<Button>& button : btnList)
        Hide(button);
    Show(finishBtn);
    ShowTypewriterText(plotSequence->description);
}

// A text of five letters with a space of 0.1 shows 2, 3, 4 and then 5 letters, and is complete at
// the fourth tick, after about 0.4 seconds.
void BattleNpcTalk::ShowTypewriterText(const std::string& showStr) {
    showStrLoc = ToLocalizationText(showStr);
    showText->SetText("");
    timeTask_.Stop();
    // The first letter shows at the first tick with the second: a shorter text has nothing to wait for.
    if (Utf8Length(showStrLoc) < 2) {
        currentPos = Utf8Length(showStrLoc);
        showText->SetText(showStrLoc);
        Complete();
        return;
    }
    timeTask_.Repeat(space, Bind(this, &BattleNpcTalk::ShowText));
}

void BattleNpcTalk::ShowText() {
    ++currentPos;
    AudioSystem::PlayAudio("us_wenzi");
    // Cut by letters and not by bytes, so a letter of several bytes is not split.
    showText->SetText(Utf8Substring(showStrLoc, 0, currentPos));
    if (currentPos >= Utf8Length(showStrLoc)) Complete();
}

/// The whole text is shown: the answers, or the wait before the step ends by itself.
void BattleNpcTalk::Complete() {
    timeTask_.Stop();
    isStop = true;
    SetInfoShow();
    if (!HasAnswers()) {
        weatTask_.Start(kWaitSeconds, Bind(this, [this] {
                            if (isPlayAudio) AudioSystem::PlayAudio("us_anjian3");
                            EndSequence(kNoAnswer);
                        }));
    }
    ShowIfOrHide(finishBtn, !HasAnswers());
}

// Unlike Complete, this starts no wait: a skipped text without answers stays until the next press
// ends the step.
void BattleNpcTalk::ShowFinishText() {
    timeTask_.Stop();
    showText->SetText(showStrLoc);
    isStop = true;
}

// Buttons past the last answer are hidden. While plotSequence is null there are no answers, so
// every button is.
void BattleNpcTalk::SetInfoShow() {
    const size_t answers = plotSequence ? plotSequence->choices.size() : 0;
    for (size_t i = 0; i < btnList.size(); ++i) {
        const bool isShown = i < answers;
        ShowIfOrHide(btnList[i], isShown);
        if (isShown && i < btnText.size()) {
            btnText[i]->SetText(ToLocalizationText(plotSequence->choices[i].selectItem));
        }
    }
}

// The first press during typing shows the whole text; a press after that ends the step, but only
// if it has no answers. With answers, the step ends through OnBtn.
void BattleNpcTalk::OnFinishBtn() {
    isPlayAudio = false;
    if (!isStop) {
        ShowFinishText();
    } else if (!HasAnswers()) {
        weatTask_.Stop();
        EndSequence(kNoAnswer);
    }
    // After a skipped text this brings up the answers, since Complete did not run.
    SetInfoShow();
}

void BattleNpcTalk::OnBtn(int index) {
    EndSequence(index);
}

void BattleNpcTalk::OnClose() {
    timeTask_.Stop();
    // Left running, the wait would still report the end of a step whose box is closed.
    weatTask_.Stop();
    Hide(Owner());
    Hide(other);
}

// The notices of earnings

std::string BattleMessage::GetContentString(BattleMessageType type) {
    const std::optional<MessageKind> kind = KindOf(type);
    return kind ? ToLocalizationText(kind->key) : "";
}

// An amount joins a notice of its kind that is sliding in or staying; one that is leaving or still
// queued is passed over. The sum is read back from the text: "+12" splits into "" and "12", and 5
// more make "+17".
Ref<BattleMessage> BattleMessage::Allocate(BattleMessageType type, int count, const Ref<SceneObject>& parent) {
    for (const Ref<BattleMessage>& shown : messageList_) {
        if (!shown || !shown->isStayOrIn || shown->messageType != type) continue;
        const std::vector<std::string> parts = Split(shown->contentText2->GetText(), '+');
        if (parts.size() >= 2) {
            shown->contentText2->SetText(Format("+{0}", TypeCastEx::ToInt(parts[1]) + count));
        }
        // A staying notice gets its full time again. One still sliding in has no timer yet and
        // starts it on arrival.
        if (shown->timeTask_.SecondsLeft() > 0) shown->Stay();
        Hide(shown->effect);
        Show(shown->effect);
        return nullptr;
    }

    const Ref<BattleMessage> notice = PoolableUtil::AllocatePrefab<BattleMessage>(GameConst::BattleMessagePrefab);
    notice->contentText1->SetText(GetContentString(type));
    notice->messageType = type;
    notice->contentText2->SetText(Format("+{0}", count));
    SceneObject& object = notice->Owner();
    object.SetParent(parent, Keep::Local);
    object.SetLocalPosition(firstPosition);
    object.SetLocalEulerAngles(Vector3(0));
    object.SetLocalScale(Vector3(1));

    // Runs at once only if nothing waits and nothing is sliding in; otherwise it would overtake
    // the queue or overlap the newcomer.
    if (messages_.empty() && isOk_) {
        notice->Run();
        // Added after Run, which moves all listed notices down and must not move the new one.
        messageList_.push_back(notice);
    } else {
        messages_.push_back(notice);
    }
    return notice;
}

void BattleMessage::SetBg(BattleMessageType type) {
    const std::optional<MessageKind> kind = KindOf(type);
    if (kind && kind->slot < bgList.size() && bgList[kind->slot]) bg->sprite = bgList[kind->slot];
}

void BattleMessage::Run() {
    SetBg(messageType);
    isOk_ = false;
    for (const Ref<TweenAnimation>& tween : tweens) {
        if (tween) tween->Restart();
    }
    // Each newcomer pushes the others down by 50, so a notice that began at height 100 stands at 0
    // once two more have come.
    for (const Ref<BattleMessage>& older : messageList_) {
        if (older) older->Owner().SetLocalPosition(older->Owner().LocalPosition() + downPosition);
    }

    Halt();
    bgTween_ = Tweens::Fade(bg, 1, fadeEnterTime);
    contentTt_ = Tweens::Fade(content, 1, fadeEnterTime);
    isStayOrIn = true;
    tranTt_ = Tweens::LocalMoveX(Owner(), 0, durationEnter);
    tranTt_->OnComplete(Bind(this, [this] {
        // Set before RunNext, because the next notice's Run closes the flag again for its own
        // slide-in.
        isOk_ = true;
        RunNext();
        Stay();
    }));
}

void BattleMessage::RunNext() {
    if (messages_.empty()) return;
    const Ref<BattleMessage> next = messages_.front();
    messages_.pop_front();
    // An empty entry is dropped and the one behind it tried, so it cannot hold up the queue.
    if (!next) return RunNext();
    next->Run();
    messageList_.push_back(next);
}

void BattleMessage::Stay() {
    timeTask_.Start(stayTime, Bind(this, &BattleMessage::Leave));
}

void BattleMessage::Leave() {
    // Cleared first, so that an amount earned during the slide-out gets a notice of its own.
    isStayOrIn = false;
    Tweens::Kill(bgTween_);
    Tweens::Kill(contentTt_);
    bgTween_ = Tweens::Fade(bg, 0, fadeExitTime);
    contentTt_ = Tweens::Fade(content, 0, fadeExitTime);
    Tweens::Kill(tranTt_);
    tranTt_ = Tweens::LocalMoveX(Owner(), -kDistanceX, durationExit);
    tranTt_->OnComplete(Bind(this, [this] {
        // Listed until it is out of sight, so newcomers still push it down while it leaves.
        std::erase(messageList_, Ref<BattleMessage>(this));
        DoRecycle();
    }));
}

void BattleMessage::RecycleAll() {
    messages_.clear();
    for (const Ref<BattleMessage>& notice : SafeObjectPool<BattleMessage>::Instance().GetPoolList(std::nullopt)) {
        if (notice) notice->DoRecycle();
    }
    messageList_.clear();
    // A slide-in cut short does not reach the handler that reopens the flag. Left false, it would
    // make Allocate queue every later notice with none to start them.
    isOk_ = true;
}

void BattleMessage::Halt() {
    Tweens::Kill(bgTween_);
    Tweens::Kill(contentTt_);
    Tweens::Kill(tranTt_);
}

void BattleMessage::OnRecycled() {
    timeTask_.Stop();
    Halt();
    Hide(effect);
    isStayOrIn = false;
    PrefabPoolable::OnRecycled();
}

void BattleMessage::OnRemoved() {
    timeTask_.Stop();
    Halt();
    Hide(effect);
    PrefabPoolable::OnRemoved();
}

// The energy balls

void Battle_PvpEnergyBall::Init(int color, int index) {
    // The index counts from 1. A curIndex of 3 means that the last set was full, so its balls and
    // counts are cleared only when the next ball arrives.
    if (curIndex == kSetSize) {
        HideBalls();
        blueCount = 0;
        redCount = 0;
    }
    const bool isRed = color == kRed;
    (isRed ? redCount : blueCount) += 1;
    const std::vector<Ref<SceneObject>>& row = isRed ? redballs : blueballs;
    if (index >= 1 && index <= static_cast<int>(row.size())) Show(row[static_cast<size_t>(index - 1)]);

    if (index == kSetSize) {
        const char* key = nullptr;
        // Three of a colour are tested before two. Red, blue, red gives redCount 2 and picks
        // "pvp39"; counts that match no case show no message.
        if (redCount == 3) {
            key = "pvp38";
        } else if (blueCount == 3) {
            key = "pvp41";
        } else if (redCount == 2) {
            key = "pvp39";
        } else if (blueCount == 2) {
            key = "pvp40";
        }
        if (key) WzMessage::ShowMsgById(key, kShowSeconds, NotifyType::Top, NotifySubType::Blue);
        task_.Start(kShowSeconds, Bind(this, [this] { Hide(Owner()); }));
    }
    Show(Owner());
    curIndex = index;
}

void Battle_PvpEnergyBall::OnHide() {
    task_.Stop();
    Hide(Owner());
    HideBalls();
}

void Battle_PvpEnergyBall::HideBalls() {
    for (const auto* row : {&blueballs, &redballs}) {
        for (const Ref<SceneObject>& ball : *row)
            Hide(ball);
    }
}

}  // namespace Game::UI
