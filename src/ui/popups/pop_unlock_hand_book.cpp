/*
 * Fills a queue with the handbook entries passed at opening and shows them one at a time, for
 * showTime seconds each. ShowTipText takes the front entry, displays it, marks it and starts the
 * timer that leads to ShowNext, which calls ShowTipText again or closes the window on an empty
 * queue. A second timer, set once per opening, bounds the whole showing. Closing empties the queue
 * and stops both timers.
 */
#include <deque>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/progression/handbook_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

constexpr char kSound[] = "us_jiesuo_diaoluo";

}  // namespace

/// Announces newly met monsters of the handbook one after another, and marks each as shown once it is reached.
class PopUnlockHandBook final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        jumpBtn->onClick.Add(Bind(this, &PopUnlockHandBook::JumpAhead));
    }

    Ref<Text> nameText;
    Ref<Image> icon;
    Ref<Button> jumpBtn;
    float showTime = 3;
    std::vector<Ref<TweenAnimation>> entryTweens;

    std::deque<Ptr<Handbook>> showHandBooks;
    Ptr<TimeTask> selfeCloseTask;
    Ptr<TimeTask> showOneTask;

private:
    void OnOpen(const Args& args) override {
        showHandBooks.clear();
        const Value list = ArgumentAt(args, 0);
        if (list.Is<Args>()) {
            for (const Value& entry : list.As<Args>()) {
                // An entry that yields no handbook is skipped, so the queue's size counts only
                // what can be shown.
                if (const auto handbook = entry.As<Ptr<Handbook>>()) showHandBooks.push_back(handbook);
            }
        }
        AudioSystem::PlayAudio(kSound);
        // This must come before ShowTipText, which takes the first entry: with three entries the
        // limit is 3 * 3 = 9 s, but after the take it would be 6 s and cut off the last one.
        SelfeClose();
        ShowTipText();
    }

    void OnClose() override {
        PopPanel::OnClose();
        Hide(jumpBtn);
        showHandBooks.clear();
        StopTimers();
    }

    void StopTimers() {
        // The loop goes over the addresses of the members, so the reset to null reaches the
        // members and not copies.
        for (Ptr<TimeTask>* task : {&selfeCloseTask, &showOneTask}) {
            if (*task) (*task)->Stop();
            *task = nullptr;
        }
    }

    void SelfeClose() {
        if (selfeCloseTask) selfeCloseTask->Stop();
        selfeCloseTask = TimeTask::Allocate(showTime * static_cast<float>(showHandBooks.size()), 1);
        selfeCloseTask->AddEndListener(Bind(this, [this] { Close(); })).Start();
    }

    void ShowTipText() {
        if (showHandBooks.empty()) return Close();
        const Ptr<Handbook> entry = showHandBooks.front();
        showHandBooks.pop_front();
        const Ptr<MonsterBaseData> monster =
            HandbookSystem::Instance().GetMonsterBaseDataByHandbookId(entry->data->handbookId);
        nameText->SetText(monster ? ToLocalizationText(monster->name) : std::string());
        icon->sprite = entry->data->icon2.empty() ? nullptr : UICache::GetSprite(entry->data->icon2);
        entry->SetState();
        Show(jumpBtn);
        // A jump arrives while the current entry's timer still runs; left alone, that timer would
        // cut the next entry short.
        if (showOneTask) showOneTask->Stop();
        showOneTask = TimeTask::Allocate(showTime, 1);
        showOneTask->AddEndListener(Bind(this, &PopUnlockHandBook::ShowNext)).Start();
    }

    void ShowNext() {
        if (showHandBooks.empty()) return Close();
        AudioSystem::PlayAudio(kSound);
        ShowTipText();
        for (const Ref<TweenAnimation>& tween : entryTweens) {
            if (tween) tween->Restart();
        }
    }

    // A jump goes on by two entries: the first is marked shown without staying on screen, so that every entry
    // reached is announced once. With one entry left, that one is marked and the window closes.
    void JumpAhead() {
        if (showHandBooks.empty()) {
            Close();
            Hide(jumpBtn);
            return;
        }
        // With B, C and D waiting, B is taken and marked, then C stays for its full time while D
        // remains in the queue.
        ShowNext();
        ShowTipText();
    }
};

TORVEX_TYPE(PopUnlockHandBook, PopPanel, nameText, icon, jumpBtn, showTime, entryTweens);

}  // namespace Game::UI
