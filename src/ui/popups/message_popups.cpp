/*
 * Shows the game's message and question windows, fitted to the arguments of each opening. PopTip
 * and PopSelect read an optional Hint from argument 1 and choose from it which parts to show;
 * PopSelect first returns to a plain layout and then adds the parts of that hint. Buttons are
 * wired in Init to closing or to numbered callbacks, so the opener decides what an answer does.
 */
#include "ui/popups/message_popups.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/common_data.h"
#include "game/startup/common_system.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// No hint is kept apart from every Hint value, since PopTip gives it a look of its own: the yes
// button alone, on the usual colour.
std::optional<Hint> HintOf(const Args& args) {
    if (ArgumentAt(args, 1).IsNull()) return std::nullopt;
    return ToEnum<Hint>(args[1]);
}

}  // namespace

TORVEX_TYPE(PopTip, PopPanel, contentText, yesBtn, closeBtn, bgIcon, leftObj, noneColor);
TORVEX_TYPE(PopSelect, PopPanel, contentText, yesBtn, noBtn, yesText, backImage, icon, yelSp, blSp, adObj, divineObj,
            sellImage, priceText, hintText, popHintText, obj, itemIcon, countText, vigorIcon, vigorText);
TORVEX_TYPE(PopSkipWindow, PopPanel, skipText, btnText1, btnText2, backBtn, refreshBtn, goOnBtn);
TORVEX_TYPE(PopSkipBuyItem, PopPanel, backBtn, goConquerBtn, goGetBtn);

void PopTip::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Closer());
    closeBtn->onClick.Add(Closer());
}

void PopTip::OnOpen(const Args& args) {
    if (!args.empty()) contentText->SetText(args[0].ToString());

    const std::optional<Hint> hint = HintOf(args);
    const bool isWaiting = hint == Hint::Setting;
    ShowIfOrHide(yesBtn, !isWaiting);
    ShowIfOrHide(leftObj, !isWaiting);
    // No hint and PopNone leave only the yes button, Setting leaves none, and another hint shows
    // both.
    ShowIfOrHide(closeBtn, hint && !isWaiting && hint != Hint::PopNone);
    // Set in either case, so the black of one opening does not stay for the next.
    bgIcon->color = hint == Hint::PopNone ? kBlack : noneColor;
}

void PopSelect::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Answer(0));
    noBtn->onClick.Add(Answer(1));
}

void PopSelect::OnOpen(const Args& args) {
    if (!args.empty()) contentText->SetText(args[0].ToString());

    // Undoes what an earlier opening showed, as ShowLayout touches only the parts of its own hint.
    ShowPlainLayout();
    if (const std::optional<Hint> hint = HintOf(args)) ShowLayout(*hint, args);
}

void PopSelect::ShowPlainLayout() {
    for (const Ref<SceneObject>& part : {backImage, adObj, divineObj, sellImage, obj}) {
        Hide(part);
    }
    Hide(hintText);
    Hide(popHintText);
    Show(contentText);
    Show(yesText);
    icon->color = yelSp;
}

void PopSelect::ShowLayout(Hint hint, const Args& args) {
    const Value detail = ArgumentAt(args, 2);
    switch (hint) {
        case Hint::Restart:
            // Here argument 2 is a ticket count, while the default case reads it as a price text.
            if (!detail.IsNull()) ShowRestartCosts(ToInt(detail), ToInt(ArgumentAt(args, 3)));
            break;
        case Hint::Sign:
        case Hint::EntryWashing:
        case Hint::Pvp1:
            Show(backImage);
            break;
        case Hint::DivineSkill:
            Hide(yesText);
            Show(divineObj);
            break;
        case Hint::Ad:
            Hide(yesText);
            Show(adObj);
            icon->color = blSp;
            break;
        default:
            ShowIfOrHide(backImage, hint == Hint::Setting);
            if (!detail.IsNull()) ShowPrice(detail.ToString());
    }
}

void PopSelect::ShowRestartCosts(int needCount, int needVigor) {
    // The config flag decides whether vigor is shown, not needVigor. With the flag off and 2
    // tickets, obj shows the item icon and "-2"; with neither cost the plain yes text returns.
    const bool costsVigor = CommonSystem::Instance().commonData->isCostVigor;
    const bool costsTickets = needCount > 0;
    ShowIfOrHide(obj, costsVigor || costsTickets);
    ShowIfOrHide(yesText, !costsVigor && !costsTickets);
    ShowIfOrHide(vigorIcon, costsVigor);
    ShowIfOrHide(vigorText, costsVigor);
    ShowIfOrHide(itemIcon, costsTickets);
    ShowIfOrHide(countText, costsTickets);
    countText->SetText(Format("-{0}", needCount));
    vigorText->SetText(Format("-{0}", needVigor));
}

void PopSelect::ShowPrice(const std::string& price) {
    Hide(contentText);
    Show(sellImage);
    Show(hintText);
    priceText->SetText(price);
    // Needs the question already in contentText, which OnOpen writes before it calls ShowLayout.
    hintText->SetText(contentText->GetText());
}

void PopSkipWindow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    goOnBtn->onClick.Add(Answer(0));
    refreshBtn->onClick.Add(Answer(1));
    backBtn->onClick.Add(Closer());
}

void PopSkipWindow::OnOpen(const Args& args) {
    // All three texts are expected, so they are read with at and not through ArgumentAt, which
    // serves the optional ones.
    skipText->SetText(args.at(0).ToString());
    btnText1->SetText(args.at(1).ToString());
    btnText2->SetText(args.at(2).ToString());
}

void PopSkipBuyItem::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    goConquerBtn->onClick.Add(Answer(0));
    goGetBtn->onClick.Add(Answer(1));
    // Leaves without running either callback.
    backBtn->onClick.Add(Closer());
}

}  // namespace Game::UI
