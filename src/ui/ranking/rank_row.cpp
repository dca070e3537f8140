/*
 * Drives the leaderboard rows and the lists they stand in, for personal and team boards alike. A
 * fill writes the entry, hides the row's body and starts a short timer that shows it again. A tap
 * asks RankListSystem for the player and opens a card that reports back to the row's OnBtn. Fills
 * and taps share one request counter, so a late answer cannot open the card of a player the row no
 * longer shows. The list helpers work on vectors owned by the caller.
 */
#include "ui/ranking/rank_row.h"

#include <algorithm>
#include <string>

#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "ui/character/wz_message.h"
#include "ui/ranking/person_rank.h"
#include "ui/ranking/rank_pictures.h"
#include "ui/ranking/team_rank.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

// Serves both as the wait before a filled row appears and as the step between rows in Reveal.
constexpr float kAppearDelay = 0.1f;

}  // namespace

template <class Row>
void RankRowPrefab<Row>::SetObjShow() {
    task_.Start(kAppearDelay, Bind(this, [this] { GameObjectEx::Show(obj); }));
}

template <class Row>
void RankRowPrefab<Row>::SetSelect(bool select) {
    isSelect = select;
    GameObjectEx::ShowIfOrHide(selectIcon, select);
}

template <class Row>
void RankRowPrefab<Row>::FillPlace(const RankListInfo& info, const Ref<Image>& pendant, const Ref<Text>& colored) {
    // No request is sent here; raising the number alone makes a pending answer for the previous
    // player stale.
    ++request_;
    rankListInfo = info;
    GameObjectEx::Hide(obj);
    rankText->SetText(std::to_string(info.rank));
    SetPlainName(nameText, info.playerNick);
    scaleText->SetText(info.value);
    ShowHeadPicture(icon, info.playerHead);
    ShowRankFrame(fram, framObj, info.playerHeadFrame);
    ShowHeadPicture(pendant, info.curPendant);

    StylePlace(info.rank, {threeColor, otherColor, {nameColor1, nameColor2, nameColor3, nameColor4}}, bg, rankText,
               {effect1, effect2, effect3, effect4}, colored);
    SetObjShow();
}

template <class Row>
void RankRowPrefab<Row>::OpenCard(RankListType type) {
    const int request = ++request_;
    RankListSystem::Instance().GetPlayerInfo(
        type, rankListInfo.playerId,
        Bind(this, [this, request](const RankListPlayerInfo* info) { OnPlayerInfo(request, info); }));
}

template <class Row>
void RankRowPrefab<Row>::OnPlayerInfo(int request, const RankListPlayerInfo* info) {
    // A second tap, or a refill with another player, has asked since.
    if (request != request_) return;
    if (!info) {
        WzMessage::ShowMsgById("rank46", 1, NotifyType::Top, NotifySubType::Red);
        UI3DShowSystem_Rank::Instance().HideAllItem();
        UI3DShowSystem_Rank::Instance().HideAll();
        return;
    }
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerRankInfo, {Value::Box(*info)})
                   .AddListener(Bind(static_cast<Row*>(this), &Row::OnBtn)),
               PopType::Now);
}

// The template bodies are in this source file, so a further row type needs its own instantiation
// here and below, or linking fails.
template class RankRowPrefab<PresonRankPrefab>;
template class RankRowPrefab<TeamRankPrefab>;

// Rows are added but never removed: with three rows, index 5 adds three more. The returned
// reference points into the vector, so a later call that grows it can invalidate it.
template <class Row>
const Ref<Row>& RankRows<Row>::At(List& rows, std::size_t index, std::string_view prefab,
                                  const Ref<SceneObject>& trans) {
    while (rows.size() <= index) {
        const Ref<Row> row = Row::Allocate(prefab);
        row->SetTrans(trans);
        rows.push_back(row);
    }
    return rows[index];
}

template <class Row>
void RankRows<Row>::SelectOnly(const List& rows, const Row* row) {
    for (const Ref<Row>& each : rows)
        if (each) each->SetSelect(each.Get() == row);
}

// Place 7 of 50 entries sets the bar to 0.86 and taps row 6. Both bounds are needed, since rows
// may still be missing or may be left from a longer list.
template <class Row>
void RankRows<Row>::JumpToOwn(const List& rows, const RankListInfo& own, std::size_t entries, ScrollBar& scrollbar) {
    if (own.rank < 1) return;
    scrollbar.SetValue(ScrollPlace(own.rank, static_cast<int>(entries)));
    const std::size_t index = static_cast<std::size_t>(own.rank - 1);
    if (index < entries && index < rows.size()) rows[index]->OnBtn();
}

template <class Row>
void RankRows<Row>::Reveal(const Object& owner, const List& rows, TimerSlot& timer, bool isFirstShown) {
    const int count = static_cast<int>(rows.size());
    if (count == 0) return;
    if (isFirstShown) GameObjectEx::Show(rows.front());
    // With five rows and the first already shown, the ticks show rows 1 to 4. A single row is just
    // shown again on the first tick, which then stops the timer.
    int shown = isFirstShown ? 0 : -1;
    // The callback holds the rows and the timer by reference and the count by value, so both must
    // outlive the reveal and the list must not shrink during it.
    timer.Repeat(kAppearDelay, Bind(&owner, [&rows, &timer, shown, count]() mutable {
                     shown = std::min(shown + 1, count - 1);
                     GameObjectEx::Show(rows[static_cast<std::size_t>(shown)]);
                     if (shown == count - 1) timer.Stop();
                 }));
}

template class RankRows<PresonRankPrefab>;
template class RankRows<TeamRankPrefab>;

}  // namespace Game::UI
