/*
 * Takes pop-ups through the states Closed, Opening, Open and Closing, and decides which one opens
 * next. Open and Close run hooks that may themselves open or close the same pop-up, so both check
 * afterwards whether their own showing is still the current one. Both ways of closing end in
 * CompleteClose, which also starts the next turn of the shared sequence. Apart from that, PopMgr
 * keeps a queue for each screen name, and a coroutine serves the one named by curOpenUI.
 */
#include "framework/ui/panels/pop_panel.h"

#include <deque>

#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/panels/transition.h"
#include "framework/ui/panels/ui_manager.h"

namespace Torvex {
namespace {

/// One turn in a sequence.
struct PopPanelQueue {
    Ref<PopPanel> popPanel;
    PopPanelInfo panelInfo;
};

std::vector<Ref<PopPanel>> openPops;
std::deque<PopPanelQueue> sequence;

bool IsGone(const Ref<PopPanel>& pop) {
    return !pop;
}

}  // namespace

PopPanelInfo& PopPanelInfo::SetBack(bool value) {
    isBack = value;
    return *this;
}

PopPanelInfo& PopPanelInfo::SetBlur(bool value) {
    isShowBlur = value;
    return *this;
}

PopPanelInfo& PopPanelInfo::AddListener(const Action& callback) {
    callbacks.push_back(callback);
    return *this;
}

PopPanelInfo& PopPanelInfo::AddListener(const Callback<void(const Args&)>& callback) {
    callbacksWithArgs.push_back(callback);
    return *this;
}

PopPanelInfo& PopPanelInfo::AddListener(const std::vector<Action>& list) {
    callbacks.insert(callbacks.end(), list.begin(), list.end());
    return *this;
}

PopPanelInfo& PopPanelInfo::AddListener(const std::vector<Callback<void(const Args&)>>& list) {
    callbacksWithArgs.insert(callbacksWithArgs.end(), list.begin(), list.end());
    return *this;
}

PopPanelInfo PopPanel::Create(std::string name, Args args) {
    return {.name = std::move(name), .args = std::move(args)};
}

PopPanelInfo PopPanel::Create(EnumValue name, Args args) {
    return Create(name.ToString(), std::move(args));
}

PopPanelInfo PopPanel::CreateWithPriority(EnumValue name, int priority, Args args) {
    return {.name = name.ToString(), .args = std::move(args), .priority = priority};
}

std::vector<Ref<PopPanel>> PopPanel::pops() {
    std::erase_if(openPops, IsGone);
    return openPops;
}

bool PopPanel::TryBackPop() {
    const std::vector<Ref<PopPanel>> open = pops();
    if (open.empty() || !open.back()->popPanelInfo.isBack) return false;

    open.back()->Close();
    return true;
}

void PopPanel::AddToSequence(PopPanel& popPanel, PopPanelInfo info) {
    info.isPopQueue = true;
    sequence.push_back({popPanel, std::move(info)});
}

void PopPanel::PopNext() {
    while (!sequence.empty()) {
        const PopPanelQueue turn = sequence.front();
        sequence.pop_front();
        // A turn that fails here is dropped, not put back. The first that passes opens, and the
        // rest wait until it has closed.
        if (!turn.popPanel || !turn.popPanel->IsPopConditionDone()) continue;

        // The request is set only at its turn, so one pop-up can stand in the sequence several
        // times with different requests.
        turn.popPanel->UpdateInfo(turn.panelInfo);
        return turn.popPanel->Open();
    }
}

void PopPanel::Init(const PopPanelInfo& info) {
    transition_ = Owner().GetComponent<CustomTransition>();
    popPanelInfo = info;
    Owner().SetActive(false);
}

void PopPanel::Open() {
    // Copied because completing the old close runs hooks and a callback, which may replace
    // popPanelInfo.
    const PopPanelInfo request = popPanelInfo;
    if (state_ == State::Closing) {
        // The hide was started without a kill action, so killing it does not complete the close;
        // the next line does.
        if (transition_) transition_->Kill();
        CompleteClose();
        popPanelInfo = request;
    }

    // If this showing is number 5 and OnOpen calls Open again, the count becomes 6. The outer call
    // then sees 5 against 6 and leaves the rest to the inner one.
    const int showing = ++showingCount_;
    state_ = State::Opening;
    // Only ever added to here: a plain reopening must not lose the turn, or CompleteClose would
    // not go on to the next.
    isInSequence_ |= request.isPopQueue;
    GameLog::LogFormat("PopPanel--->>> 打开弹窗：{0}", request.name);
    HoldBlur(request.isShowBlur);
    Owner().MoveToLastSibling();
    std::erase(openPops, this);
    openPops.emplace_back(this);

    RunGuarded(this, [&] { OnOpen(request.args); });
    if (showing != showingCount_ || state_ != State::Opening) return;

    state_ = State::Open;
    Owner().SetActive(true);
    if (state_ != State::Open) return;
    if (!transition_) return OnOpenComplete();
    transition_->DoTransition(ShowOrHide::Show, Bind(this, &PopPanel::OnOpenComplete));
}

void PopPanel::Close(Action callBack) {
    if (state_ == State::Closed || state_ == State::Closing) return;

    const int showing = showingCount_;
    state_ = State::Closing;
    afterClose_ = std::move(callBack);
    RunGuarded(this, [this] { OnClose(); });
    // OnClose has opened it anew, and that Open has already completed this close.
    if (showing != showingCount_) return;

    // A pop-up closed from its first OnOpen is not active yet, so there is nothing to animate and
    // the close completes at once.
    if (!transition_ || !Owner().IsActive()) return CompleteClose();
    transition_->DoTransition(ShowOrHide::Hide, Bind(this, &PopPanel::CompleteClose));
}

Action PopPanel::CallbackAt(size_t index) const {
    return index < popPanelInfo.callbacks.size() ? popPanelInfo.callbacks[index] : nullptr;
}

Action PopPanel::Closer() {
    return Bind(this, [this] { Close(); });
}

Action PopPanel::Answer(size_t index) {
    return Bind(this, [this, index] {
        // A second tap while the pop-up is still fading out is no second answer.
        if (state_ != State::Open) return;

        // Taken before Close, which may complete at once and let a hook replace popPanelInfo. The
        // callback does not wait for the closing animation.
        const Action callback = CallbackAt(index);
        Close();
        callback();
    });
}

void PopPanel::HoldBlur(bool holds) {
    // Acts only on a change, so a pop-up opened twice inserts the blur once and resets it once.
    if (std::exchange(holdsBlur_, holds) == holds) return;

    const UIManager& manager = UIManager::Instance();
    holds ? manager.mBlurBg->Insert(manager.mPopUITrans) : manager.mBlurBg->Reset();
}

void PopPanel::CompleteClose() {
    const int showing = showingCount_;
    // Moved into locals before the hook runs, since a reopening there can set both members for the
    // new showing.
    const Action callBack = std::exchange(afterClose_, nullptr);
    const bool wasInSequence = std::exchange(isInSequence_, false);
    state_ = State::Closed;
    std::erase(openPops, this);

    RunGuarded(this, [this] { OnCloseComplete(); });
    // A pop-up reopened by the hook keeps its blur and stays visible, yet the sequence and the
    // callback of the old showing still go on.
    if (showing == showingCount_) {
        HoldBlur(false);
        Owner().SetActive(false);
    }
    if (wasInSequence) PopNext();
    callBack();
}

namespace PopMgr {
namespace {

std::map<std::string, std::deque<Ref<PopPanel>>> popPanels;
std::string curOpenUI;
Ptr<CoroutineModel> queueRoutine;

Routine ServeQueue() {
    while (true) {
        if (std::deque<Ref<PopPanel>>& queue = popPanels[curOpenUI]; !queue.empty()) {
            const Ref<PopPanel> head = queue.front();
            queue.pop_front();
            if (head) RunGuarded(head.Get(), [&] { head->Open(); });
            // Closed pop-ups have left openPops and destroyed ones count as gone, so neither holds
            // up the queue.
            co_await WaitUntil([] { return std::ranges::all_of(openPops, IsGone); });
        }
        co_await NextFrame();
    }
}

}  // namespace

void SetUIFlag(const std::string& uiName) {
    curOpenUI = uiName;
    // Drops the old routine's wait as well, so the new screen's queue is served even while earlier
    // pop-ups are open. Queues of other screens stay until their name is set again.
    if (queueRoutine) queueRoutine->Dispose();
    queueRoutine = CoroutineMgr::CreatCoroutine(ServeQueue(), CoroutinePriority::Queue);
}

void Add2PopQueue(PopPanel& popPanel) {
    std::deque<Ref<PopPanel>>& queue = popPanels[curOpenUI];
    // Must come before the sort, which reads through each reference. Priorities 99, 5, 99 become
    // 5, 99, 99, with the two equals in order of arrival.
    std::erase_if(queue, IsGone);
    queue.emplace_back(popPanel);
    std::ranges::stable_sort(queue, {}, [](const Ref<PopPanel>& pop) { return pop->popPanelInfo.priority; });
}

}  // namespace PopMgr
}  // namespace Torvex
