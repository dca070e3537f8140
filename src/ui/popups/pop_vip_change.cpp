/*
 * Plays the VIP level-up as a timed sequence. OnOpen works out how many levels were gained and
 * starts Turn, a routine that flips the badge once per level and then calls ShowPerks for the
 * texts. befoLevel and needDoCount carry the state of the sequence: Turn raises one and lowers the
 * other, and ShowBadges reads befoLevel to pick the pair of badges. The close button appears only
 * when the turns are over.
 */
#include "ui/popups/pop_vip_change.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/shop_data.h"
#include "game/progression/unlock_function_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/main_panel.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr float kFirstTurnDelay = 1.2f;
constexpr float kTurnSeconds = 0.3f;

/// Row i shows the text of key i; the rows beyond the keys are hidden.
void FillRows(const std::vector<Ref<Text>>& rows, const std::string& keys) {
    // An empty string is caught before Split, so it gives no parts and hides every row. Keys
    // beyond the last row are dropped.
    const std::vector<std::string> parts = keys.empty() ? std::vector<std::string>() : Split(keys, '_');
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShowIfOrHide(rows[i], i < parts.size());
        if (i < parts.size()) rows[i]->SetText(ToLocalizationText(parts[i]));
    }
}

}  // namespace

void PopVipChange::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Bind(this, [this] {
        const Action answer = Answer(0);
        // Hidden before the answer runs, so that a second press cannot answer again.
        Hide(closeBtn);
        answer();
    }));
}

void PopVipChange::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_tianxuan_up");
    befoLevel = TypeCastEx::ToInt(ArgumentAt(args, 0));
    playerCurData = VipSystem::Instance().GetVipDataByPlayerVipId();
    ShowBadges();
    // Without VIP data this is 0, and Turn still makes one turn, since it tests the count after
    // turning.
    needDoCount = (playerCurData ? playerCurData->level : befoLevel) - befoLevel;
    for (const Ref<SceneObject>& shown : {upObj, downObj, oldObj, befoObj}) {
        Show(shown);
    }
    Hide(newObj);
    Hide(textObj);
    Hide(closeBtn);
    Hide(lastObj);
    MainPanelView::ShowHomeButtons(false, false);
    StartRoutine(Turn());
}

void PopVipChange::OnClose() {
    PopPanel::OnClose();
    // Stops Turn if the window closes midway; it would otherwise go on showing objects.
    StopAllRoutines();
    // OnOpen does not touch icon, so hiding it here is what keeps it off until the perks of the
    // next showing.
    for (const Ref<SceneObject>& hidden : {upObj, downObj, icon, textObj, lastObj}) {
        Hide(hidden);
    }
    MainPanelView::ShowHomeButtons(true, UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Pet));
}

// A badge past the list stays empty.
void PopVipChange::ShowBadges() {
    const auto badge = [this](int level) {
        const bool isKnown = level >= 0 && level < static_cast<int>(vipSprites.size());
        return isKnown ? UICache::GetSprite(vipSprites[level]) : nullptr;
    };
    befoIcon->sprite = badge(befoLevel);
    curIcon->sprite = badge(befoLevel + 1);
}

Routine PopVipChange::Turn() {
    co_await WaitForSeconds(kFirstTurnDelay);
    while (true) {
        Hide(oldObj);
        Show(newObj);
        co_await WaitForSeconds(kTurnSeconds);
        ++befoLevel;
        --needDoCount;
        // From level 2 to 5 the count goes 3, 2, 1, 0: three turns show 2 to 3, 3 to 4 and 4 to 5,
        // and the close button comes after 1.2 + 3 * 0.3 = 2.1 s.
        if (needDoCount < 1) break;
        for (const auto& rows : {everyDayTexts, upTexts}) {
            for (const Ref<Text>& row : rows) {
                Hide(row);
            }
        }
        Hide(upObj);
        Hide(downObj);
        Hide(everyText);
        ShowBadges();
        Hide(newObj);
        AudioSystem::PlayAudio("us_tianxuan");
    }
    Hide(befoObj);
    Show(closeBtn);
    Show(lastObj);
    ShowPerks();
}

void PopVipChange::ShowPerks() {
    // Bars part the groups and underscores the keys: "a_b|c" fills two rows of upTexts and one of
    // everyDayTexts, and everyText shows because there is a second group.
    const std::vector<std::string> groups =
        playerCurData ? Split(playerCurData->describe, '|') : std::vector<std::string>();
    FillRows(upTexts, groups.empty() ? std::string() : groups[0]);
    ShowIfOrHide(everyText, groups.size() > 1);
    FillRows(everyDayTexts, groups.size() > 1 ? groups[1] : std::string());
    for (const Ref<SceneObject>& shown : {upObj, downObj, icon, textObj}) {
        Show(shown);
    }
}

TORVEX_TYPE(PopVipChange, PopPanel, befoIcon, curIcon, icon, closeBtn, upObj, downObj, befoObj, lastObj, textObj,
            oldObj, newObj, everyText, upTexts, everyDayTexts, vipSprites);

}  // namespace Game::UI
