#include "ui/ranking/rank_row.h"

#include <string>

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

template class RankRowPrefab<PresonRankPrefab>;
template class RankRowPrefab<TeamRankPrefab>;

}  // namespace Game::UI
