/*
 * Fills three leaderboard views: a list with the player's own line, a strip of ranked players, and
 * a podium. The list looks its entries up by KeyType, lays them out on reused rows, selects the
 * first and then asks RankListSystem for the team labels; the strip and the podium are handed
 * entries by pointer and keep their own copies. Tapping a list row passes its entry to the parent
 * panel, while tapping a strip row requests that player's card. Both requests answer through
 * callbacks, so fill_ and request_ number them and late answers are dropped.
 */
#include "ui/ranking/person_rank.h"

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/player_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/ranking/player_rank_panel.h"
#include "ui/ranking/rank_pictures.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

using Rows = RankRows<PresonRankPrefab>;

// Seconds a tapped row waits for the player's card before OnTimeOut gives up.
constexpr float kCardTimeOut = 10;
constexpr char kNoFrameSprite[] = "kuang1";
constexpr char kNoHeadSprite[] = "HeadPictureIcon_1";

// The test by range needs the cup lists to stay together in KeyType, with PVPCup_Person_Class
// first and PVPCup_Person_Group last.
bool IsCupList(KeyType keyType) {
    return keyType >= KeyType::PVPCup_Person_Class && keyType <= KeyType::PVPCup_Person_Group;
}

void ClearStage() {
    UI3DShowSystem_Rank::Instance().HideAllItem();
    UI3DShowSystem_Rank::Instance().HideAll();
}

}  // namespace

TORVEX_TYPE(PresonRankPrefab, Component, obj, rankText, nameText, scaleText, icon, fram, framObj, pendantIcon, bg,
            selectIcon, effect1, effect2, effect3, effect4, btn, infoBtn, threeColor, otherColor, nameColor1,
            nameColor2, nameColor3, nameColor4);
TORVEX_TYPE(PlayerRankPrefab, Component, rankText, nameText, scoreText, headIcon, frameIcon, effectObj, no1Effect,
            no2Effect, btn, color1, color2, color3, otherColor);
TORVEX_TYPE(PlayerRank_Top50, Component, playerRankPrefab, prefabTrans, loadingIcon, nameText, score, rank, icon, frame,
            horizontalScor, tweens);
TORVEX_TYPE(PlayerRank_TopThree, Component, objList, numTextList, countTextList, nameTextList, iconList, frameList,
            tweens);
TORVEX_TYPE(PersonRank, Component, presonRankPrefab, trans, rank, nameText, scale, icon, frame, pendantIcon, iconBg,
            scaleTt, idText1, idText2, noRankObl, hideObj, scrollbar, selfeBtn, infoBtn, animationList);

// A row.

Ref<PresonRankPrefab> PresonRankPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<PresonRankPrefab>(name);
}

void PresonRankPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &PresonRankPrefab::OnBtn));
    infoBtn->onClick.Add(Bind(this, &PresonRankPrefab::OnInfoBtn));
}

void PresonRankPrefab::SetTrans(const Ref<SceneObject>& trans) {
    GameObjectEx::SetParentZero(&Owner(), trans);
}

void PresonRankPrefab::Init(const RankListInfo& info, Ref<PersonRank> owner) {
    personRank = owner;
    FillPlace(info, pendantIcon, nameText);
}

void PresonRankPrefab::OnBtn() {
    if (!personRank || !personRank->parentPanelView) return;
    PlayerRankPanelView& panel = *personRank->parentPanelView;
    // Hidden before the new request, so that the previous player's picture is not left beside the
    // new selection.
    Hide(panel.Widgets().rawImage);
    panel.DownLoadPlayer(RankListType::Vip, rankListInfo);
    personRank->SelectOnly(this);
}

void PresonRankPrefab::OnInfoBtn() {
    OpenCard(RankListType::Vip);
}

// The list.

void PersonRank::OnCreated() {
    selfeBtn->onClick.Add(Bind(this, &PersonRank::OnSelfeBtn));
    infoBtn->onClick.Add(Bind(this, &PersonRank::OnInfoBtn));
}

// A null `rankDic` and one without this list both end in placeholders. The layout has to come
// before the first row is selected, since LayOut is what provides that row.
void PersonRank::Init(KeyType type, const RankDic* rankDic) {
    // Counted up before anything else, so a team answer still on its way from the last fill no
    // longer matches.
    ++fill_;
    keyType = type;
    // The default iterator stands in for a null dictionary and is not compared, because hasList
    // tests the pointer first.
    const auto found = rankDic ? rankDic->find(type) : RankDic::const_iterator{};
    const bool hasList = rankDic && found != rankDic->end();
    if (hasList) {
        cacheDatas = found->second.cacheDatas;
        cacheSelfData = found->second.cacheSelfData;
        hasSelf = true;
        LayOut();
        FillSelf();
        // Unmarks reused rows before the first one is selected below, also when the list is empty
        // and none is.
        SelectOnly(nullptr);
        const bool hasEntries = !cacheDatas.empty();
        if (parentPanelView) parentPanelView->isHaveInfos = hasEntries;
        ShowIfOrHide(noRankObl, !hasEntries);
        if (hasEntries) {
            if (parentPanelView) parentPanelView->DownLoadPlayer(RankListType::Vip, cacheDatas.front());
            SelectOnly(presonRankPrefabs.front().Get());
        }
    } else {
        ShowPlaceholders();
    }
    scaleTt->SetKey(IsCupList(keyType) ? "rank16" : "rank17");
    for (const Ref<TweenAnimation>& tween : animationList)
        if (tween) tween->Restart();
    Show(hideObj);
    // While the panel is on its team task the list is filled but not brought up.
    if (!parentPanelView || !parentPanelView->isTeamTask) Show(this);
    RequestTeamLines();
    scrollbar->SetValue(1);
}

// Rows are reused across lists: 20 entries after a list of 50 fill rows 0 to 19 and hide rows 20
// to 49.
void PersonRank::LayOut() {
    const std::size_t count = cacheDatas.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<PresonRankPrefab>& row = Rows::At(presonRankPrefabs, i, presonRankPrefab, trans);
        Show(row);
        row->Init(cacheDatas[i], this);
    }
    for (std::size_t i = count; i < presonRankPrefabs.size(); ++i)
        Hide(presonRankPrefabs[i]);
}

void PersonRank::FillSelf() {
    rank->SetText(OwnRankText(cacheSelfData.rank));
    SetPlainName(nameText, cacheSelfData.playerNick);
    scale->SetText(RoundedValue(cacheSelfData.value));
    ShowHeadPicture(icon, cacheSelfData.playerHead);
    ShowHeadPicture(frame, cacheSelfData.playerHeadFrame);
    ShowHeadPicture(pendantIcon, cacheSelfData.curPendant);
    Show(iconBg);
}

// Clearing hasSelf turns the jump to the own row off until a list is found again, and the emptied
// cacheDatas keeps no entries of the last one.
void PersonRank::ShowPlaceholders() {
    cacheDatas.clear();
    hasSelf = false;
    for (const Ref<PresonRankPrefab>& row : presonRankPrefabs)
        Hide(row);
    if (parentPanelView) Hide(parentPanelView->Widgets().rawImage);
    rank->SetKey("uirank25");
    nameText->SetKey("uirank34");
    scale->SetKey("uirank34");
    Show(noRankObl);
    Hide(iconBg);
}

void PersonRank::SelectOnly(const PresonRankPrefab* row) {
    Rows::SelectOnly(presonRankPrefabs, row);
}

// `fill` is captured by value when the request is sent: one sent in fill 3 is ignored once Init
// has moved on to 4.
void PersonRank::RequestTeamLines() {
    RankListSystem::Instance().GetPlayerGroupInfo(
        Bind(this, [this, fill = fill_](const std::map<RangeType, RankListPlayerTeamInfo>* teams) {
            // The answer of an earlier fill would label another list.
            if (fill == fill_) OnGroupInfo(teams);
        }));
}

// Both lines are blanked first, so a null answer, a range without a team or one without a label
// leaves them empty rather than with the last list's text.
void PersonRank::OnGroupInfo(const std::map<RangeType, RankListPlayerTeamInfo>* teams) {
    idText1->SetText("");
    idText2->SetText("");
    if (!teams) return;
    const RangeType range = GetRangeType(keyType);
    static const std::map<RangeType, const char*> kLabels = {
        {RangeType::Class, "rank98"}, {RangeType::Company, "rank99"}, {RangeType::Group, "rank100"}};
    const auto team = teams->find(range);
    const auto label = kLabels.find(range);
    if (team == teams->end() || label == kLabels.end()) return;
    const std::string season = ToLocalizationTextFormat("rank125", RankListSystem::Instance().serverSeasonId);
    const std::string name = ToLocalizationText(label->second);
    // Both lines hold the same three parts; the first starts with the season and the second ends
    // with it.
    idText1->SetText(season + team->second.Id + name);
    idText2->SetText(team->second.Id + name + season);
}

void PersonRank::OnSelfeBtn() {
    // The number of entries goes along because presonRankPrefabs may also hold hidden spare rows
    // from a longer list.
    if (hasSelf) Rows::JumpToOwn(presonRankPrefabs, cacheSelfData, cacheDatas.size(), *scrollbar);
}

void PersonRank::OnInfoBtn() {
    const bool isCup = IsCupList(keyType);
    UIMgr::Pop(
        PopPanel::Create(PopName::PopDescInfo, {"rank67", std::vector<std::string>{isCup ? "rank116" : "rank115"},
                                                std::vector<std::string>{isCup ? "rank103" : "rank102"}})
            .SetBlur(true),
        PopType::Now);
}

void PersonRank::SetItemShow() {
    Rows::Reveal(*this, presonRankPrefabs, timeTask_, true);
}

// The top-fifty strip.

Ref<PlayerRankPrefab> PlayerRankPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<PlayerRankPrefab>(name);
}

void PlayerRankPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &PlayerRankPrefab::OnBtn));
}

void PlayerRankPrefab::Init(const RankListInfo& info, const Ref<SceneObject>& trans, const Ref<SceneObject>&) {
    GameObjectEx::SetParentZero(&Owner(), trans);
    rankListPlayerInfo = info;
    rankText->SetText(std::to_string(info.rank));
    SetPlainName(nameText, info.playerNick);
    scoreText->SetText(RoundedValue(info.value));
    ShowHeadPicture(headIcon, info.playerHead);
    ShowRankFrame(frameIcon, effectObj, info.playerHeadFrame);
    ShowIfOrHide(no1Effect, info.rank == 1);
    ShowIfOrHide(no2Effect, info.rank == 2);
    // Keeps the colour index in range: rank 1 takes colors[0] and rank 3 colors[2], while 0 or 4
    // takes otherColor.
    const bool isTop = info.rank >= 1 && info.rank <= 3;
    const Color colors[] = {color1, color2, color3};
    rankText->color = isTop ? colors[info.rank - 1] : otherColor;
    rankText->SetWeight(isTop ? FontWeight::Bold : FontWeight::Regular);
    Owner().SetLocalScale(Vector3(1));
}

void PlayerRankPrefab::OnBtn() {
    // Offline the tap ends here with a message, before a loading window or a timer is started.
    if (!NetUtil::IsNet()) {
        ClearStage();
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    popLoading = UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {false, true}), PopType::Now);
    // The timer has to run before the request is sent, since OnPlayerInfo rejects answers when no
    // time is left.
    popOpenTask_.Start(kCardTimeOut, Bind(this, &PlayerRankPrefab::OnTimeOut));
    // After two taps request_ is 2, so the answer to request 1 is dropped and the card opens once.
    const int request = ++request_;
    RankListSystem::Instance().GetPlayerInfo(
        RankListType::Vip, rankListPlayerInfo.playerId,
        Bind(this, [this, request](const RankListPlayerInfo* info) { OnPlayerInfo(request, info); }));
}

void PlayerRankPrefab::OnPlayerInfo(int request, const RankListPlayerInfo* info) {
    // The answer to a tap that timed out or was tapped again opens nothing.
    if (request != request_ || popOpenTask_.SecondsLeft() <= 0) return;
    // Stopped first, as OnTimeOut would otherwise close the card opened below.
    popOpenTask_.Stop();
    if (info) {
        playerInfoPop = UIMgr::Pop(PopPanel::Create(PopName::PopPlayerRankInfo, {Value::Box(*info)}), PopType::Now);
    } else {
        WzMessage::ShowMsgById("rank46", 1, NotifyType::Top, NotifySubType::Red);
        ClearStage();
    }
    if (popLoading) popLoading->Close();
}

// The request itself is not cancelled here; its late answer is turned away in OnPlayerInfo because
// the timer has run out.
void PlayerRankPrefab::OnTimeOut() {
    if (playerInfoPop && playerInfoPop->isOpen()) playerInfoPop->Close();
    if (popLoading && popLoading->isOpen()) popLoading->Close();
    ClearStage();
}

// Null entries are skipped without leaving a gap: 50 pointers with 2 nulls fill rows 0 to 47. The
// own line is written just when `own` is given; SetNoneSelfeInfo fills it from PlayerSystem
// instead.
void PlayerRank_Top50::Init(const std::vector<const RankListInfo*>& rankListDatas, const RankListInfo* own) {
    Show(this);
    selfInfo.reset();
    if (own) selfInfo = *own;
    isShow = true;
    if (rankListDatas.empty()) {
        SetNoneDataItem();
    } else {
        std::size_t filled = 0;
        for (const RankListInfo* info : rankListDatas) {
            if (!info) continue;
            if (filled == playerRankPrefabs.size())
                playerRankPrefabs.push_back(PlayerRankPrefab::Allocate(playerRankPrefab));
            Show(playerRankPrefabs[filled]);
            playerRankPrefabs[filled]->Init(*info, prefabTrans, loadingIcon);
            ++filled;
        }
        for (std::size_t i = filled; i < playerRankPrefabs.size(); ++i)
            Hide(playerRankPrefabs[i]);
    }
    if (selfInfo) {
        SetPlainName(nameText, selfInfo->playerNick);
        score->SetText(RoundedValue(selfInfo->value));
        ShowHeadPicture(icon, selfInfo->playerHead);
        ShowHeadPicture(frame, selfInfo->playerHeadFrame);
        rank->SetText(OwnRankText(selfInfo->rank));
    }
    for (const Ref<TweenAnimation>& tween : tweens)
        if (tween) tween->Restart();
    horizontalScor->SetValue(1);
}

void PlayerRank_Top50::SetNoneDataItem() {
    for (const Ref<PlayerRankPrefab>& row : playerRankPrefabs)
        Hide(row);
}

// Shows the player from PlayerSystem, with rank and score left blank as there is no leaderboard
// entry to read them from.
void PlayerRank_Top50::SetNoneSelfeInfo() {
    const PlayerSystem& player = PlayerSystem::Instance();
    SetPlainName(nameText, player.name());
    ShowHeadPicture(icon, player.headPicture());
    // On a false result the default frame is put in and shown instead.
    if (!ShowHeadPicture(frame, player.headFrame())) {
        frame->sprite = UICache::GetSprite(kNoFrameSprite);
        Show(frame);
    }
    rank->SetText("");
    score->SetText("");
}

// The podium.

void PlayerRank_TopThree::Init(const std::vector<const RankListInfo*>& infos, const RankListInfo* own,
                               Ref<PlayerRankPanelView> host) {
    playerInfos.clear();
    // A missing entry is stored as nullopt instead of being skipped, so the index in playerInfos
    // stays the place on the podium.
    for (const RankListInfo* info : infos)
        playerInfos.push_back(info ? std::optional<RankListInfo>(*info) : std::nullopt);
    selfeInfo.reset();
    if (own) selfeInfo = *own;
    view = host;
    // Runs over the places, not the entries: with three places and two entries, the third is
    // filled as empty and shows number 3.
    for (std::size_t place = 0; place < objList.size(); ++place)
        FillPlace(place, place < infos.size() ? infos[place] : nullptr);
    for (const Ref<TweenAnimation>& tween : tweens)
        if (tween) tween->Restart();
}

void PlayerRank_TopThree::SetNoneDataItem() {
    for (std::size_t place = 0; place < objList.size(); ++place) {
        FillPlace(place, nullptr);
        if (place < iconList.size()) iconList[place]->sprite = UICache::GetSprite(kNoHeadSprite);
    }
}

// The five widget lists may differ in length; a place beyond the end of one is left untouched as a
// whole.
void PlayerRank_TopThree::FillPlace(std::size_t place, const RankListInfo* info) {
    if (place >= numTextList.size() || place >= countTextList.size() || place >= nameTextList.size() ||
        place >= iconList.size() || place >= frameList.size()) {
        return;
    }
    // The entry's own rank wins over the position; an empty place at index 0 shows 1.
    const int number = info ? info->rank : static_cast<int>(place) + 1;
    numTextList[place]->SetText(ToLocalizationTextFormat("uirank09", number));
    if (!info) {
        countTextList[place]->SetText("");
        nameTextList[place]->SetText("");
        Hide(iconList[place]);
        frameList[place]->sprite = UICache::GetSprite(kNoFrameSprite);
        return;
    }
    countTextList[place]->SetText(RoundedValue(info->value));
    SetPlainName(nameTextList[place], info->playerNick);
    ShowHeadPicture(iconList[place], info->playerHead);
    ShowHeadPicture(frameList[place], info->playerHeadFrame);
}

}  // namespace Game::UI
