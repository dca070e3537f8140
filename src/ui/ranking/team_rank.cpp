/*
 * Fills three sub-views of the ranking panel: a team leaderboard, a summary of the player's three
 * teams and the list of running rank tasks. The leaderboard takes cached entries by key, fills one
 * row for each and previews the first; a click on a row comes back to the list, which asks for
 * that player's details. Details and the summary arrive through callbacks, and a request number
 * kept by the view lets it drop replies that a newer request has overtaken. Rows are kept and
 * refilled, with spare ones hidden.
 */
#include "ui/ranking/team_rank.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "ui/character/wz_message.h"
#include "ui/ranking/player_rank_panel.h"
#include "ui/ranking/rank_pictures.h"
#include "ui/ranking/ranked_look.h"
#include "ui/showcase/ui3d_show_system_rank.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

using Rows = RankRows<TeamRankPrefab>;

// Works as a range check, so the score keys must stay next to each other in the enum, from Class
// to Group. A key outside that range is treated as a combat list.
bool IsScoreList(KeyType keyType) {
    return keyType >= KeyType::Score_Team_Class && keyType <= KeyType::Score_Team_Group;
}

void Restart(const std::vector<Ref<TweenAnimation>>& tweens) {
    for (const Ref<TweenAnimation>& tween : tweens)
        if (tween) tween->Restart();
}

void PopDescription(const std::string& title, const std::vector<std::string>& titles,
                    const std::vector<std::string>& texts) {
    UIMgr::Pop(PopPanel::Create(PopName::PopDescInfo, {title, titles, texts}).SetBlur(true), PopType::Now);
}

}  // namespace

TORVEX_TYPE(TeamRankPrefab, Component, obj, rankText, idText, scaleText, nameText, icon, fram, framObj, pendant, bg,
            selectIcon, effect1, effect2, effect3, effect4, btn, infoBtn, threeColor, otherColor, nameColor1,
            nameColor2, nameColor3, nameColor4);
TORVEX_TYPE(TeamRank, Component, teamRankPrefab, trans, rankText, idText, nameText2, scaleText, icon, frame,
            pendantIcon, iconBg, levelText, nameText, text1, scaleTt, titleText, titleNameText, idText1, downImage,
            downImage2, noRankObl, hideObj, scrollbar, selfeBtn, infoBtn, tweens);
TORVEX_TYPE(TeamRankInfo, Component, idTexts, levelTexts, nameTexts, icons, frameIcons, bgs, animations);
TORVEX_TYPE(TeamTaskPrefab, Component, taskName1, taskName2, needText, finishText, fullImage, notFullObj, fullObj,
            infoBtn);
TORVEX_TYPE(RankTeamTask, Component, teamTaskPrefab, trans, tweens);

// A row of the team list.

Ref<TeamRankPrefab> TeamRankPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<TeamRankPrefab>(name);
}

void TeamRankPrefab::OnCreated() {
    // Clicks are bound here and not in Init, which runs again on each refill and would add the
    // same handlers a second time.
    btn->onClick.Add(Bind(this, &TeamRankPrefab::OnBtn));
    infoBtn->onClick.Add(Bind(this, &TeamRankPrefab::OnInfoBtn));
}

void TeamRankPrefab::SetTrans(const Ref<SceneObject>& trans) {
    GameObjectEx::SetParentZero(&Owner(), trans);
}

void TeamRankPrefab::Init(const RankListInfo& info, Ref<TeamRank> owner, RankListType rankList) {
    // The list type and the owner are kept for later clicks: the row button reports to the owner,
    // and the info button opens a card for this list type.
    rankListType = rankList;
    teamRank = owner;
    SetPlainName(idText, info.playerId);
    FillPlace(info, pendant, idText);
}

void TeamRankPrefab::OnBtn() {
    // A row that has not been given an owner ignores the click.
    if (!teamRank) return;
    teamRank->SetRankText(rankListInfo);
    teamRank->SelectOnly(this);
}

void TeamRankPrefab::OnInfoBtn() {
    OpenCard(rankListType);
}

// The team list.

void TeamRank::OnCreated() {
    selfeBtn->onClick.Add(Bind(this, &TeamRank::OnSelfeBtn));
    infoBtn->onClick.Add(Bind(this, &TeamRank::OnInfoBtn));
}

// Can be called again for another key. All rows are hidden first, because a shorter list would
// otherwise leave old ones in view: with 10 rows from before and 4 entries now, rows 4 to 9 stay
// hidden.
void TeamRank::Init(KeyType type, const RankDic* rankDic) {
    for (const Ref<TeamRankPrefab>& row : teamRankPrefabs)
        Hide(row);
    keyType = type;
    const bool isScore = IsScoreList(type);
    rankListType = isScore ? RankListType::Score : RankListType::Combat;
    text1->SetKey(isScore ? "rank126" : "rank112");
    // The parent panel may be null, so its uses below are guarded; the list itself is filled
    // either way.
    const Ref<PlayerRankPanelView> panel = parentPanelView;
    idText1->SetText(ToLocalizationTextFormat("rank125", RankListSystem::Instance().serverSeasonId) +
                     ToLocalizationText("rank114"));

    // A null rankDic is handled like a missing key. The default iterator is just a filler: the
    // next line tests rankDic before it compares.
    const auto found = rankDic ? rankDic->find(type) : RankDic::const_iterator{};
    if (rankDic && found != rankDic->end()) {
        // The entries are held in members because rows, clicks and the jump to the own entry need
        // them after this call, and rankDic is not kept.
        cacheDatas = found->second.cacheDatas;
        cacheSelfData = found->second.cacheSelfData;
        hasSelf = true;
        for (std::size_t i = 0; i < cacheDatas.size(); ++i) {
            const Ref<TeamRankPrefab>& row = Rows::At(teamRankPrefabs, i, teamRankPrefab, trans);
            Show(row);
            row->Init(cacheDatas[i], this, rankListType);
        }
        rankText->SetText(OwnRankText(cacheSelfData.rank));
        SetPlainName(idText, cacheSelfData.playerId);
        SetPlainName(nameText2, cacheSelfData.playerNick);
        ShowHeadPicture(icon, cacheSelfData.playerHead);
        ShowHeadPicture(frame, cacheSelfData.playerHeadFrame);
        ShowHeadPicture(pendantIcon, cacheSelfData.curPendant);
        Show(iconBg);
        const bool hasEntries = !cacheDatas.empty();
        // The first entry is previewed as if it had been clicked, which also sends a request for
        // its player's details.
        if (hasEntries) SetRankText(cacheDatas.front());
        if (panel) {
            panel->isHaveInfos = hasEntries;
            if (!hasEntries) Hide(panel->Widgets().rawImage);
        }
        ShowIfOrHide(downImage2, hasEntries);
        ShowIfOrHide(noRankObl, !hasEntries);
        scaleText->SetText(cacheSelfData.value);
        // front() is evaluated just when there are entries, after the loop has asked for a row for
        // each of them. An empty list passes null, so no row is selected.
        SelectOnly(hasEntries ? teamRankPrefabs.front().Get() : nullptr);
    } else {
        // Clearing hasSelf makes OnSelfeBtn do nothing; cacheSelfData may still hold the entry of
        // an earlier list.
        cacheDatas.clear();
        hasSelf = false;
        for (const Ref<Text>& text : {rankText, idText, nameText2, scaleText})
            text->SetKey("uirank34");
        if (panel) Hide(panel->Widgets().rawImage);
        Hide(downImage2);
        Show(noRankObl);
        Hide(iconBg);
    }
    Show(hideObj);
    Show(this);
    static const std::map<RangeType, std::pair<const char*, const char*>> kTitles = {
        {RangeType::Class, {"rank29", "rank91"}},
        {RangeType::Company, {"rank30", "rank92"}},
        {RangeType::Group, {"rank31", "rank93"}}};
    // A key whose range is not in the table leaves both titles as they were.
    if (const auto title = kTitles.find(GetRangeType(type)); title != kTitles.end()) {
        titleText->SetKey(title->second.first);
        titleNameText->SetKey(title->second.second);
    }
    scaleTt->SetKey(isScore ? "rank108" : "rank109");
    Restart(tweens);
    scrollbar->SetValue(1);
}

void TeamRank::SetRankText(const RankListInfo& info) {
    if (parentPanelView) parentPanelView->DownLoadPlayer(rankListType, info);
    // The callback carries the number it was sent with. If entry A is chosen as request 1 and
    // entry B as request 2, A's reply no longer matches request_ and is dropped, whichever reply
    // comes first.
    const int request = ++request_;
    RankListSystem::Instance().GetPlayerInfo(
        rankListType, info.playerId,
        Bind(this, [this, request](const RankListPlayerInfo* details) { OnDetails(request, details); }));
}

void TeamRank::OnDetails(int request, const RankListPlayerInfo* info) {
    // Only the entry selected last names its player.
    if (request != request_) return;
    // A null reply is a failed lookup: the message appears, and the level and name texts keep what
    // they had.
    if (!info) return WzMessage::ShowMsgById("rank46", 1, NotifyType::Top, NotifySubType::Red);
    levelText->SetText(ToLocalizationTextFormat("giftpack18", info->playerLevel));
    SetPlainName(nameText, info->playerNick);
}

void TeamRank::SelectOnly(const TeamRankPrefab* row) {
    Rows::SelectOnly(teamRankPrefabs, row);
}

void TeamRank::OnSelfeBtn() {
    // The entry count goes along because teamRankPrefabs can be longer than the current list, with
    // hidden rows at its end.
    if (hasSelf) Rows::JumpToOwn(teamRankPrefabs, cacheSelfData, cacheDatas.size(), *scrollbar);
}

void TeamRank::OnInfoBtn() {
    const bool isScore = IsScoreList(keyType);
    PopDescription("rank67", {isScore ? "rank117" : "rank118"}, {isScore ? "rank104" : "rank106"});
}

void TeamRank::SetItemShow() {
    Rows::Reveal(*this, teamRankPrefabs, timeTask_, false);
}

// The team overview.

void TeamRankInfo::Init() {
    // Numbered like the requests of the team list, so that after two quick calls the reply to the
    // first is ignored.
    const int request = ++request_;
    RankListSystem::Instance().GetPlayerGroupInfo(Bind(
        this,
        [this, request](const std::map<RangeType, RankListPlayerTeamInfo>* teams) { OnGroupInfo(request, teams); }));
    Restart(animations);
}

void TeamRankInfo::OnGroupInfo(int request, const std::map<RangeType, RankListPlayerTeamInfo>* teams) {
    if (request != request_) return;
    // There is no return here on purpose of the flow below: with null teams each block is passed
    // null, which clears it instead of leaving the previous teams in view.
    if (!teams) WzMessage::ShowMsgById("rank59", 1, NotifyType::Top, NotifySubType::Red);
    // The position in this array is the index into the widget lists: 0 is the class, 1 the
    // company, 2 the group. Changing the order here puts teams into the wrong blocks.
    const RangeType ranges[] = {RangeType::Class, RangeType::Company, RangeType::Group};
    for (std::size_t block = 0; block < std::size(ranges); ++block) {
        const auto found =
            teams ? teams->find(ranges[block]) : std::map<RangeType, RankListPlayerTeamInfo>::const_iterator{};
        // teams is tested first, so the filler iterator is not compared when the reply was null. A
        // range absent from the reply also gives null.
        FillBlock(block, teams && found != teams->end() ? &found->second : nullptr);
    }
}

void TeamRankInfo::FillBlock(std::size_t block, const RankListPlayerTeamInfo* team) {
    // The six lists are indexed in parallel, so a block that any of them lacks is skipped whole.
    // The animations list is not indexed by block and is not checked.
    if (block >= bgs.size() || block >= idTexts.size() || block >= levelTexts.size() || block >= nameTexts.size() ||
        block >= icons.size() || block >= frameIcons.size()) {
        return;
    }
    if (!team) {
        Hide(bgs[block]);
        for (const Ref<Text>& text : {levelTexts[block], nameTexts[block], idTexts[block]})
            text->SetText("");
        return;
    }
    SetPlainName(idTexts[block], team->Id);
    // A team can come without a champion entry, so this test must stay ahead of the dereference
    // below.
    if (!team->rankListInfo) return Hide(bgs[block]);
    const RankListInfo& champion = *team->rankListInfo;
    SetPlainName(nameTexts[block], champion.playerNick);
    ShowHeadPicture(icons[block], champion.playerHead);
    ShowHeadPicture(frameIcons[block], champion.playerHeadFrame);
    levelTexts[block]->SetText(ToLocalizationTextFormat("giftpack18", champion.level));
    // Shown after the fields are filled; this also undoes a Hide from an earlier reply that had no
    // team here.
    Show(bgs[block]);
}

void TeamRankInfo::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(this);
}

// The team tasks.

Ref<TeamTaskPrefab> TeamTaskPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<TeamTaskPrefab>(name);
}

void TeamTaskPrefab::OnCreated() {
    infoBtn->onClick.Add(Bind(this, &TeamTaskPrefab::OnInfoBtn));
}

void TeamTaskPrefab::SetTrans(const Ref<SceneObject>& trans) {
    GameObjectEx::SetParentZero(&Owner(), trans);
}

// Reads the task and its data without null checks, so both must exist; RankTeamTask::Init passes
// on just such tasks.
void TeamTaskPrefab::Init(const Ptr<Task>& value) {
    task = value;
    ShowIfOrHide(notFullObj, !task->isDone());
    ShowIfOrHide(fullObj, task->isDone());
    taskName1->SetKey(task->data()->name);
    taskName2->SetKey(task->data()->name);
    // The progress text has the form "have/need": "3/5" gives haveCount 3 and needCount 5, shown
    // as "3" and "/5" with the bar at 0.6. A missing or unreadable part counts as 0.
    const std::vector<std::string> counts = Split(task->taskAsk(), '/');
    haveCount = counts.empty() ? 0 : IdOf(counts[0]);
    needCount = counts.size() < 2 ? 0 : IdOf(counts[1]);
    needText->SetText(Format("/{0}", needCount));
    finishText->SetText(std::to_string(haveCount));
    // A task that needs nothing is full once it is done.
    const float fill =
        needCount > 0 ? static_cast<float>(haveCount) / static_cast<float>(needCount) : (task->isDone() ? 1.0f : 0.0f);
    // Progress may exceed the need: 7 of 5 would be 1.4 and is held to a full bar.
    fullImage->fillAmount = std::clamp(fill, 0.0f, 1.0f);
    // The row is refilled for other tasks, so the old texts must go before the new ones are added.
    titles.clear();
    descs.clear();
    // The part before the first underscore is the title, the next part the text, and further parts
    // are dropped. Missing parts become empty strings, so both lists end with one entry.
    const std::vector<std::string> parts = Split(task->data()->describe, '_');
    titles.push_back(parts.empty() ? "" : parts[0]);
    descs.push_back(parts.size() < 2 ? "" : parts[1]);
}

void TeamTaskPrefab::OnInfoBtn() {
    PopDescription("rank60", titles, descs);
}

void RankTeamTask::Init() {
    // The list is rebuilt from the running tasks at each call. Null tasks and tasks without data
    // are left out here, which is what lets the rows read them unchecked.
    tasks.clear();
    for (const Ptr<Task>& each : TaskSystem::Instance().doingTaskList)
        if (each && each->data() && each->data()->type == TaskType::RankTask) tasks.push_back(each);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Rows are added when they run out. With 3 rows and 5 tasks, new ones are made at i = 3
        // and i = 4, and since a pass adds its row before using it, index i is valid below.
        if (i == teamTaskPrefabs.size()) {
            const Ref<TeamTaskPrefab> row = TeamTaskPrefab::Allocate(teamTaskPrefab);
            row->SetTrans(trans);
            row->Owner().SetLocalScale(Vector3(1));
            teamTaskPrefabs.push_back(row);
        }
        Show(teamTaskPrefabs[i]);
        teamTaskPrefabs[i]->Init(tasks[i]);
    }
    // Spare rows are hidden and kept, so a later call with more tasks can use them again.
    for (std::size_t i = tasks.size(); i < teamTaskPrefabs.size(); ++i)
        Hide(teamTaskPrefabs[i]);
    Show(this);
    Restart(tweens);
}

void RankTeamTask::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(this);
}

}  // namespace Game::UI
