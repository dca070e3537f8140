#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Torvex {

class CustomTransition;

/// Whether a pop-up waits in the current screen's queue or opens at once.
TORVEX_ENUM(PopType, Queue = 0, Now = 1);

/// One request to show a pop-up:
///
///     UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {question}).AddListener(onYes).SetBlur(true), PopType::Now);
struct PopPanelInfo {
    static constexpr int kDefaultPriority = 99;

    PopPanelInfo& SetBack(bool value);
    PopPanelInfo& SetBlur(bool value);
    PopPanelInfo& AddListener(const Action& callback);
    PopPanelInfo& AddListener(const Callback<void(const Args&)>& callback);
    PopPanelInfo& AddListener(const std::vector<Action>& list);
    PopPanelInfo& AddListener(const std::vector<Callback<void(const Args&)>>& list);

    /// Of the pop-up and its template.
    std::string name;
    Args args;
    /// Lower opens first.
    int priority = kDefaultPriority;
    /// The pop-up calls these by position: the first for its confirmation, and the second for the alternative.
    std::vector<Action> callbacks;
    std::vector<Callback<void(const Args&)>> callbacksWithArgs;
    bool isShowBlur = false;
    /// Whether the back key may close it.
    bool isBack = true;
    /// Part of a sequence: closing it opens the next.
    bool isPopQueue = false;
};

/// A window over the screens, on the root of the template of its name. There is one instance of each, which is made at
/// its first showing and kept.
class PopPanel : public Component {
public:
    static PopPanelInfo Create(std::string name, Args args = {});
    static PopPanelInfo Create(EnumValue name, Args args = {});
    static PopPanelInfo CreateWithPriority(EnumValue name, int priority, Args args = {});

    /// The open pop-ups; the last is on top.
    static std::vector<Ref<PopPanel>> pops();
    /// Closes the top one, if it allows the back key.
    static bool TryBackPop();
    /// Adds a showing to the sequence that `PopNext` works through.
    static void AddToSequence(PopPanel& popPanel, PopPanelInfo info);
    static void PopNext();

    /// Once. An override calls the base first, and then wires its buttons.
    virtual void Init(const PopPanelInfo& info);
    void UpdateInfo(PopPanelInfo info) { popPanelInfo = std::move(info); }

    /// One that is open already comes to the top and runs `OnOpen` again.
    void Open();
    /// Does nothing unless it is open and not yet closing. `callBack` runs when it is hidden.
    void Close(Action callBack = nullptr);
    /// From `Open` until the close completes.
    bool isOpen() const { return state_ != State::Closed; }

    /// Of the current or last showing. Every `UIMgr::Pop` replaces it, also one made by a callback.
    PopPanelInfo popPanelInfo;

protected:
    /// Before the object is shown. It may close the pop-up.
    virtual void OnOpen(const Args& args) {}
    virtual void OnOpenComplete() {}
    virtual void OnClose() {}
    virtual void OnCloseComplete() {}
    /// False drops its turn in a sequence.
    virtual bool IsPopConditionDone() { return true; }

    /// A copy of the request's callback; empty, and so harmless to call, when it has none there.
    Action CallbackAt(size_t index) const;
    // For buttons: `closeBtn->onClick.Add(Closer());`.
    Action Closer();
    /// Closes, and then runs that callback of the request.
    Action Answer(size_t index);

private:
    enum class State { Closed, Opening, Open, Closing };

    void HoldBlur(bool holds);
    void CompleteClose();

    State state_ = State::Closed;
    /// Tells a step that a hook has opened the pop-up anew.
    int showingCount_ = 0;
    bool holdsBlur_ = false;
    bool isInSequence_ = false;
    Action afterClose_;
    Ref<CustomTransition> transition_;
};

/// Keeps a queue of pop-ups for each screen, and serves that of the screen opened last. The head opens even over other
/// pop-ups; the next then waits until none is open.
namespace PopMgr {

void SetUIFlag(const std::string& uiName);
/// By priority, and among equals in order of arrival.
void Add2PopQueue(PopPanel& popPanel);

}  // namespace PopMgr
}  // namespace Torvex
